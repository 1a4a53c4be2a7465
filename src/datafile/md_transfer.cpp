#include "datafile/md_transfer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "datafile/allocation.h"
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

// Integers of a one-word file seen by a library of two-word integers: each moves as a single value,
// widened when read and narrowed when written, through a work array of 1024 words.
constexpr int CONVERT_LIMIT = 1024;

void convert_integers(const Call& call, int ifile, int& ipt, int n, std::span<std::int32_t> in,
                      std::span<const std::int32_t> out) {
    auto& c = DHS_DAT();
    const std::size_t held = call.write ? out.size() : in.size();
    if (static_cast<unsigned long long>(n) * 2 > held) return error_exit(call, -2, "Error in input argument.", ifile, ipt, n);
    if (n > CONVERT_LIMIT) return error_exit(call, -9, "Unable to convert integer data.", ifile, ipt, n);
    std::array<std::int32_t, CONVERT_LIMIT> work{};
    const auto k = static_cast<std::size_t>(n);
    if (call.write) {
        for (std::size_t i = 0; i < k; ++i) {
            std::int64_t v = 0;
            std::memcpy(&v, out.data() + 2 * i, sizeof v);
            // a value beyond one word cannot be kept on this file
            if (v < INT32_MIN || v > INT32_MAX) return error_exit(call, -9, "Unable to convert integer data.", ifile, ipt, n);
            work[i] = static_cast<std::int32_t>(v);
        }
        MAWS02(ifile, ipt, n, std::span<const std::int32_t>(work.data(), k));
    } else {
        MARS02(ifile, ipt, n, std::span<std::int32_t>(work.data(), k));
        wait_md_transfer(ifile);  // the words are used here
        if (c.IERR < 0) return;
        for (std::size_t i = 0; i < k; ++i) {
            const std::int64_t v = work[i];
            std::memcpy(in.data() + 2 * i, &v, sizeof v);
        }
    }
}

// The call that left each file's unbuffered transfer running (LMASY 1), by file record.
struct Outstanding {
    Call call;
    int ipt = 0, n = 0;
};
std::map<int, Outstanding>& started_by() {
    static std::map<int, Outstanding> calls;
    return calls;
}

// The unbuffered transfer still outstanding on the file, recorded in its status word, is waited for
// and collected: the words the unit counted are compared with those recorded, a difference is warned
// about under the routine's name. Returns the unit I/O's result of that transfer (below 1 a failure),
// or 1 when none was outstanding.
int collect_outstanding(const char* routine, int ifile, int indx) {
    const int expected = W(indx + FR_STATUS);
    if (expected <= 0) return 1;
    const int indf = W(indx + FR_INDF);
    const UnbufferedResult r = finish_unbuffered_transfer(indx);
    started_by().erase(indx);
    int moved = r.moved;
    if (!r.pending) {
        moved = ICHK00(indf, indf);
        IWAT00(indf);
    }
    if (moved != expected) {
        dhs_print(" *** WARNING FROM " + std::string(routine) + " ***");
        dhs_print("     Incomplete asynchronous transfer from MD-file" + I(ifile, 4) + " FILE IDENTIFIER" + I(indf, 8) +
                  " STATUS=" + I(expected, 10) + " NWTR=" + I(moved, 10));
    }
    W(indx + FR_STATUS) = 0;
    return r.pending ? r.status : 1;
}

// The error exit of a failed direct transfer, r the unit I/O's result.
void direct_failure(const Call& call, int r, int ifile, int ipt, int n) {
    // MAWS02 and MARS02 keep -6 for a full device
    const int code = DHS_DAT().IERR == -7 && call.kind != Kind::single ? -7 : -6;
    error_exit(call, code, "Error status from direct transfer routine." + I(r, 10), ifile, ipt, n);
}

// The file record of the open, buffered extension file of file record indx, or 0.
int open_extension(int indx) {
    const int link = W(indx - 1);
    if (link <= 0 || link == indx || link % FILE_SLOT_WORDS != 0 || link / FILE_SLOT_WORDS > DHS_DAT().area(HDR_NMDF)) return 0;
    return W(link + FR_KMAX) != 0 && W(link + FR_BLOCK_MODE) > 0 ? link : 0;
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
    const int itype = W(indx + FR_TYPE) / 1000;
    int nspi = 1;
    IDHS00("NSPI", nspi, 2);
    if (call.kind == Kind::integer && nspi != 1 && itype <= 1) {
        convert_integers(call, ifile, ipt, n, in, out);
        if (trace && c.IERR >= 0) dhs_print("     LEAVING " + std::string(call.name) + " : IPT=" + I(ipt, 12));
        return;
    }
    int rl = call.kind == Kind::single ? 1 : W(indx + FR_TYPE) % 1000;
    if (rl < 1) {
        if (call.write) return error_exit(call, -8, "Error in file control information.", ifile, ipt, n);
        return error_exit(call, -2, "Error in input argument.", ifile, ipt, n);
    }
    // the integers of a file of two-word integers take two words each, whatever its real length
    if (call.kind == Kind::integer && itype >= 2) rl = itype;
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
        // the transfer left running on the file ends first; it may have failed
        if (const int r = collect_outstanding(call.name, ifile, indx); r < 1) return direct_failure(call, r, ifile, ipt, n);
        const long long next_word = (w - 1 + m + s - 1) / s * s + 1;
        next_pointer = (next_word - 1) / rl + 1;
        // the words about to move
        W(indx + FR_STATUS) = static_cast<int>(m);
        if (c.LMASY == 1) {
            // left running: the status word keeps the words the unit is to move until the file's next
            // transfer, its close or wait_md_transfer collects them
            const bool pairs = !call.write && call.kind != Kind::single && rl == 2 && swapped_file(indx);
            const int started = start_unbuffered_transfer(indx, call.write, in, out, static_cast<int>(m), static_cast<int>(w - 1), pairs);
            if (started > 0) {
                W(indx + FR_STATUS) = started;
                started_by()[indx] = Outstanding{call, ipt, n};
                W(indx + FR_MRC) = static_cast<int>(std::max<long long>(mrc, w - 1 + std::min<long long>(started, m)));
                ipt = static_cast<int>(next_pointer);
                if (trace) dhs_print("     LEAVING " + std::string(call.name) + " : IPT=" + I(ipt, 12));
                return;
            }
            // refused, or no descriptor to be had (the area's last buffer may have failed to go back)
            if (started < 0 || c.IERR < 0) {
                W(indx + FR_STATUS) = 0;
                return direct_failure(call, started < 0 ? started : c.IERR, ifile, ipt, n);
            }
        }
        const int r = call.write ? IOUT00(indf, static_cast<int>(m), out, static_cast<int>(w - 1), indf)
                                 : IINP00(indf, static_cast<int>(m), in, static_cast<int>(w - 1), indf);
        W(indx + FR_STATUS) = 0;
        if (r < 1) return direct_failure(call, r, ifile, ipt, n);
        W(indx + FR_MRC) = static_cast<int>(std::max<long long>(mrc, w - 1 + std::min<long long>(r, m)));
    } else if (const int ext = open_extension(indx);
               ext != 0 && last > std::abs(static_cast<long long>(kmax)) && (!call.write || call.kind == Kind::single)) {
        // the run passes the file's maximum length: the rest lies in the extension file, word L + j
        // of the file being word NWR + j of the extension
        const long long boundary = std::abs(static_cast<long long>(kmax));
        const long long nwr = c.area(HDR_NWR);
        const long long here = std::max(0LL, boundary - w + 1);  // words of the run in this file
        if (!call.write && here > 0 && w + here - 1 > mrc)
            return error_exit(call, -3, "Attempt to read outside written data.", ifile, ipt, n);
        const long long ext_first = nwr + (w + here - boundary);
        const long long ext_last = ext_first + (m - here) - 1;
        if (!call.write && ext_last > W(ext + FR_MRC))
            return error_exit(call, -3, "Attempt to read outside written data.", ifile, ipt, n);
        if (call.write && W(ext + FR_KMAX) < 0)
            return error_exit(call, -219, "File is protected against writing. IFILE=" + I(ifile, 4), ifile, ipt, n);
        if (call.write && ext_last > W(ext + FR_KMAX))
            return error_exit(call, -4, "Attempt to write outside file limit.", ifile, ipt, n);
        auto move = [&](int file, long long first, long long count, std::size_t at) {
            int wp = static_cast<int>(first);
            const int k = static_cast<int>(count);
            return call.write ? IBWT02(file, k, out.subspan(at, static_cast<std::size_t>(count)), wp)
                              : IBRD02(file, k, in.subspan(at, static_cast<std::size_t>(count)), wp);
        };
        const int r1 = here > 0 ? move(indx, w, here, 0) : 0;
        const int r2 = r1 >= 0 ? move(ext, ext_first, m - here, static_cast<std::size_t>(here)) : r1;
        if (r1 < 0 || r2 < 0) return error_exit(call, -1, "", ifile, ipt, n);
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
    if (!call.write && call.kind != Kind::single && rl == 2 && swapped_file(indx))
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

int finish_md_transfer(int ifile, const char* routine) {
    if (ifile < 1 || ifile > DHS_DAT().area(HDR_NMDF)) return 1;
    return collect_outstanding(routine, ifile, FILE_SLOT_WORDS * ifile);
}

void wait_md_transfer(int ifile) {
    auto& c = DHS_DAT();
    if (ifile < 1 || ifile > c.area(HDR_NMDF)) return;
    const int indx = FILE_SLOT_WORDS * ifile;
    if (W(indx + FR_STATUS) <= 0) return;
    const auto it = started_by().find(indx);
    // reported as by the routine that started the transfer, with its arguments
    const Outstanding o = it != started_by().end() ? it->second : Outstanding{{"MARS02", Kind::single, false}, 0, 0};
    // waited for even while IERR is negative: the caller may be about to give the array up
    const bool quiet = c.IERR < 0;
    if (const int r = collect_outstanding(o.call.name, ifile, indx); r < 1 && !quiet) direct_failure(o.call, r, ifile, o.ipt, o.n);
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
    // block mode 1 (the system's buffer size) gives one value per sector: such files are allocated
    // word by word
    const int v = rl > 0 ? mode / rl : mode;
    return v == 0 ? 1 : v;
}

void MDCI02(int ifile, int& ipt, int n, int ival) {
    auto& c = DHS_DAT();
    if (c.IERR < 0) return;
    const std::string entry =
        "     ENTERING MDCI02 : IFILE=" + I(ifile, 4) + " IP=" + I(ipt, 12) + " NW=" + I(n, 10) + " I =" + I(ival, 12);
    if (c.IPSWMD > 2) dhs_print(entry);
    auto fail = [&] {
        c.IERR = -1;
        dhs_print(" *** ERROR RETURN FROM MDCI02 ***");
        dhs_print("     ERROR FLAG =" + I(c.IERR, 4));
        dhs_print(entry);
    };
    if (n < 0 || ifile < 1 || ifile > c.area(HDR_NMDF)) return fail();
    if (n == 0) return;
    const int per_sector = NWSI02(ifile);
    if (c.IERR < 0 || per_sector == 0) return fail();
    const long long s = std::abs(per_sector);
    const int rl = std::max(MDPR02(ifile), 1);
    // the largest multiple of the values per sector not above `most` (`most` itself for larger sectors)
    auto chunk_of = [&](long long most) { return s > most ? most : most / s * s; };
    auto write_run = [&](std::span<const std::int32_t> words, long long chunk) {
        for (long long left = n; left > 0 && c.IERR >= 0; left -= chunk)
            MAWI02(ifile, ipt, static_cast<int>(std::min(left, chunk)), words);
    };
    if (n <= 10LL * c.NWORK) {
        const long long chunk = chunk_of(1024);
        const std::vector<std::int32_t> words(static_cast<std::size_t>(chunk * rl), ival);
        write_run(words, chunk);
        if (c.IERR < 0) return fail();
    } else {
        // the work area is lent as the chunk; its contents wait in a borrowed area of the file
        const int nwork = std::max(c.NWORK, rl);
        auto& work = c.integer_work;
        if (static_cast<int>(work.size()) < nwork) work.resize(static_cast<std::size_t>(nwork), 0);
        const int held = nwork / rl;  // integers the work area holds
        const int switch_before = c.IPSWAL;
        c.IPSWAL = -1;
        int file = -ifile;
        const int area = IAMI03(file, held);
        c.IPSWAL = switch_before;
        if (c.IERR < 0) return fail();
        int q = area;
        MAWI02(file, q, held, work);
        if (c.IERR < 0) return fail();
        std::fill(work.begin(), work.begin() + static_cast<long>(held) * rl, ival);
        write_run(work, chunk_of(held));
        const int write_status = c.IERR;
        if (write_status < 0) c.IERR = 0;  // the work area comes back whatever happened
        q = area;
        MARI02(file, q, held, work);
        wait_md_transfer(file);  // the work area is the library's own: back before anyone uses it
        c.IPSWAL = -1;
        REMI03(file, area, held);
        c.IPSWAL = switch_before;
        if (write_status < 0 || c.IERR < 0) return fail();
    }
    if (c.IPSWMD > 2) dhs_print("     LEAVING MDCI02 : IP=" + I(ipt, 12));
}

}  // namespace pelhor
