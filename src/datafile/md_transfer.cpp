#include "datafile/md_transfer.h"

#include <algorithm>
#include <string>

#include "datafile/block_transfer.h"
#include "datafile/buffer_pool.h"
#include "datafile/catalogue.h"
#include "datafile/cio.h"
#include "datafile/control.h"
#include "services/format.h"
#include "services/messag.h"

namespace pelhor {

using fmt::I;

namespace {

std::int32_t& W(long long i) { return DHS_DAT().area(static_cast<int>(i)); }

enum class Kind { single, integer, real };

struct Call {
    const char* name;
    Kind kind;
    bool write;
};

void error_exit(const Call& call, int code, const std::string& message, int ifile, int ipt, int n) {
    auto& c = DHS_DAT();
    c.IERR = code;
    dhs_print(" *** ERROR RETURN FROM " + std::string(call.name) + " ***");
    if (!message.empty()) dhs_print("     " + message);
    dhs_print("     ERROR FLAG =" + I(code, 5));
    const bool long_form = call.write && call.kind != Kind::single;
    if (long_form)
        dhs_print("     Input arguments: IFILE=" + I(ifile, 4) + "  IPT=" + I(ipt, 12) + "  NW=" + I(n, 10) + "  MRC=" +
                  I(ifile >= 1 && ifile <= c.area(HDR_NMDF) ? W(FILE_SLOT_WORDS * ifile + FR_MRC) : 0, 12));
    else
        dhs_print("     ENTERING " + std::string(call.name) + " : IFILE=" + I(ifile, 4) + " IPT=" + I(ipt, 12) + " NW=" +
                  I(n, 10));
    WALK();
}

// The two words of each real of a byte-swapped double-precision file come in the other order.
void exchange_pairs(std::span<std::int32_t> words) {
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) std::swap(words[i], words[i + 1]);
}

bool swapped_file(int indx) {
    const int indf = W(indx + FR_INDF);
    return indf >= 1 && W(indf + PACKET_IORG) == 2 && cio_swap_flag(W(indf + PACKET_DESCRIPTOR)) != 0;
}

void transfer(const Call& call, int ifile, int& ipt, int n, std::span<std::int32_t> in, std::span<const std::int32_t> out) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    const bool trace = call.kind != Kind::single && call.write ? c.IPSWMD >= 2 : c.IPSWMD > 0;
    if (trace)
        dhs_print("     ENTERING " + std::string(call.name) + " : IFILE=" + I(ifile, 4) + " IPT=" + I(ipt, 12) + " NW=" + I(n, 10));
    const int nmdf = c.area(HDR_NMDF);
    if (ifile < 1 || ifile > nmdf || n < 0 || ipt < 1)
        return error_exit(call, -2, "Error in input argument.", ifile, ipt, n);
    if (n == 0) return;
    const int indx = FILE_SLOT_WORDS * ifile;
    const int kmax = W(indx + FR_KMAX);
    if (call.write && call.kind == Kind::single && kmax < 0)
        return error_exit(call, -219, "File is protected against writing. IFILE=" + I(ifile, 4), ifile, ipt, n);
    const int rl = call.kind == Kind::single ? 1 : W(indx + FR_TYPE) % 1000;
    if (rl < 1) {
        if (call.write) return error_exit(call, -8, "Error in file control information.", ifile, ipt, n);
        return error_exit(call, -2, "Error in input argument.", ifile, ipt, n);
    }
    const long long w = (static_cast<long long>(ipt) - 1) * rl + 1;
    const long long m = static_cast<long long>(n) * rl;
    const std::size_t held = call.write ? out.size() : in.size();
    if (static_cast<unsigned long long>(m) > held || w + m - 1 > 2147483647LL)
        return error_exit(call, -2, "Error in input argument.", ifile, ipt, n);
    if (call.write && call.kind != Kind::single && c.IPSWMD >= 1 && n >= 10000) {
        dhs_print("     Large MD transfer:  IFILE=" + I(ifile, 4) + "  IPT=" + I(ipt, 12) + "  NW=" + I(n, 10));
        WALK();
    }
    const long long mrc = W(indx + FR_MRC);
    const int mode = W(indx + FR_BLOCK_MODE);
    const long long last = w + m - 1;
    long long next_pointer = call.kind == Kind::single ? static_cast<long long>(ipt) + n : last / rl + 1;
    const bool full_disk_code = call.kind != Kind::single;  // MAWS02 and MARS02 keep -6

    if (mode < 0) {
        // unbuffered: straight between the caller's array and the file, whole sectors
        const long long s = -static_cast<long long>(mode);
        if ((w - 1) % s != 0) return error_exit(call, -5, "Pointer is not a sector boundary on direct transfer.", ifile, ipt, n);
        if (!call.write && last > mrc + 1) return error_exit(call, -3, "Attempt to read outside written data.", ifile, ipt, n);
        if (call.write && last > static_cast<long long>(kmax) + 1)
            return error_exit(call, -4, "Attempt to write outside file limit.", ifile, ipt, n);
        const int indf = W(indx + FR_INDF);
        W(indx + FR_STATUS) = static_cast<int>(m);
        const int r = call.write ? IOUT00(indf, static_cast<int>(m), out, static_cast<int>(w - 1), indf)
                                 : IINP00(indf, static_cast<int>(m), in, static_cast<int>(w - 1), indf);
        W(indx + FR_STATUS) = 0;
        if (r < 1) {
            const int code = c.IERR == -7 && full_disk_code ? -7 : -6;
            return error_exit(call, code, "Error status from direct transfer routine." + I(r, 10), ifile, ipt, n);
        }
        W(indx + FR_MRC) = static_cast<int>(std::max<long long>(mrc, w - 1 + std::min<long long>(r, m)));
        const long long next_word = (w - 1 + m + s - 1) / s * s + 1;
        next_pointer = (next_word - 1) / rl + 1;
    } else {
        if (!call.write && last > mrc) return error_exit(call, -3, "Attempt to read outside written data.", ifile, ipt, n);
        if (call.write && last > kmax) {
            if (call.kind == Kind::integer) return error_exit(call, -4, "Attempt to write outside file limit.", ifile, ipt, n);
            if (kmax < 0)
                return error_exit(call, -219, "File is protected against writing. IFILE=" + I(ifile, 4), ifile, ipt, n);
            if (kmax == 0) return error_exit(call, -218, "File is not open. IFILE" + I(ifile, 4), ifile, ipt, n);
            return error_exit(call, -4, "Attempt to write outside file limit.", ifile, ipt, n);
        }
        int wp = static_cast<int>(w);
        const int r = call.write ? IBWT02(indx, static_cast<int>(m), out, wp) : IBRD02(indx, static_cast<int>(m), in, wp);
        if (r < 0) {
            if (c.IERR == -7 && full_disk_code) {
                dhs_print("     Unable to increase file size. " + I(r, 6) + I(W(indx + FR_INDF), 8) + I(mrc, 12) + I(kmax, 12));
                return error_exit(call, -7, "", ifile, ipt, n);
            }
            return error_exit(call, -1, "", ifile, ipt, n);
        }
    }
    if (!call.write && call.kind == Kind::real && rl == 2 && swapped_file(indx))
        exchange_pairs(in.first(static_cast<std::size_t>(m)));
    ipt = static_cast<int>(next_pointer);
    if (trace) dhs_print("     LEAVING " + std::string(call.name) + " : IPT=" + I(ipt, 12));
}

int file_info(const char* name, int ifile, bool low_bound) {
    auto& c = DHS_DAT();
    if (ifile > c.area(HDR_NMDF) || (low_bound && ifile < 1) || ifile < 1) {
        c.IERR = -1;
        dhs_print(" *** ERROR RETURN FROM " + std::string(name) + " ***");
        dhs_print("     ERROR FLAG =" + I(c.IERR, 4) + (std::string(name) == "NWSI02" ? " IFILE=" + I(ifile, 6) : ""));
        return -1;
    }
    return FILE_SLOT_WORDS * ifile;
}

}  // namespace

void MARS02(int ifile, int& ipt, int n, std::span<std::int32_t> array) {
    transfer({"MARS02", Kind::single, false}, ifile, ipt, n, array, {});
}
void MAWS02(int ifile, int& ipt, int n, std::span<const std::int32_t> array) {
    transfer({"MAWS02", Kind::single, true}, ifile, ipt, n, {}, array);
}
void MARI02(int ifile, int& ipt, int n, std::span<std::int32_t> array) {
    transfer({"MARI02", Kind::integer, false}, ifile, ipt, n, array, {});
}
void MAWI02(int ifile, int& ipt, int n, std::span<const std::int32_t> array) {
    transfer({"MAWI02", Kind::integer, true}, ifile, ipt, n, {}, array);
}
void MARD02(int ifile, int& ipt, int n, std::span<std::int32_t> array) {
    transfer({"MARD02", Kind::real, false}, ifile, ipt, n, array, {});
}
void MAWT02(int ifile, int& ipt, int n, std::span<const std::int32_t> array) {
    transfer({"MAWT02", Kind::real, true}, ifile, ipt, n, {}, array);
}

int MDIP02(int ifile) {
    const int indx = file_info("MDIP02", ifile, false);
    return indx < 0 ? 0 : W(indx + FR_TYPE) / 1000;
}

int MDPR02(int ifile) {
    const int indx = file_info("MDPR02", ifile, false);
    return indx < 0 ? 0 : W(indx + FR_TYPE) % 1000;
}

int NWSI02(int ifile) {
    const int indx = file_info("NWSI02", ifile, true);
    if (indx < 0) return 0;
    if (W(indx + FR_KMAX) == 0) return 0;
    const int rl = W(indx + FR_TYPE) % 1000;
    const int mode = W(indx + FR_BLOCK_MODE);
    // block mode 1 stands for sectors of NWR words
    const int sector = mode == 1 ? DHS_DAT().area(HDR_NWR) : mode;
    const int v = rl > 0 ? sector / rl : sector;
    return v == 0 ? 1 : v;
}

}  // namespace pelhor
