#include "datafile/catalogue.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "datafile/buffer_pool.h"
#include "datafile/cio.h"
#include "datafile/control.h"
#include "datafile/message_log.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "services/files.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

using fmt::I;

namespace {

std::int32_t& packet(int indu, int field) { return DHS_DAT().area(indu + field); }

// True when the seven words of a packet at indu lie inside the buffer area.
bool packet_in_area(int indu) {
    return indu >= 1 && static_cast<long long>(indu) + PACKET_WORDS - 1 <= static_cast<long long>(DHS_DAT().area.size());
}

bool open_packet(int indu, int iorg) { return packet_in_area(indu) && packet(indu, PACKET_IORG) == iorg; }

const char* status_text(int istat) {
    switch (istat) {
        case 1: return "NEW     ";
        case 2: return "OLD     ";
        case 3: return "UNKNOWN ";
        case 5: return "SCRATCH ";
        case 6: return "READ    ";
        default: return "        ";
    }
}

// The system's message for an error number, up to its terminating NUL.
std::string os_error_text(int err) {
    std::string text(131, '\0');
    GetErrorText(err, text);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// A detail line of the unit routines: to the message log, and on IW after a headline.
void report_detail(std::string_view headline, const std::string& detail, bool marked) {
    dhs_print(headline);
    send_to_message_log(detail);
    // marked: the detail's first five characters give way to " *** "
    dhs_print(marked && detail.size() >= 5 ? " *** " + detail.substr(5) : detail);
}

void report_os_text(const std::string& text) {
    send_to_message_log("     " + text);
    dhs_print("     " + text);
}

std::string iostat_message(int s) {
    std::string text(72, ' ');
    IOSTXT(s, text);
    return std::string(trimmed(text.substr(std::min<std::size_t>(text.find_first_not_of(' '), text.size()))));
}

void fill_packet(int indu, int extent, int iunit, int nws, int iorg, int descriptor) {
    packet(indu, PACKET_EXTENT) = extent;
    packet(indu, PACKET_POSITION) = 1;
    packet(indu, PACKET_UNIT) = iunit;
    packet(indu, PACKET_NWS) = nws;
    packet(indu, PACKET_IORG) = iorg;
    packet(indu, PACKET_COUNTER) = -1;
    packet(indu, PACKET_DESCRIPTOR) = descriptor;
}

int clamp_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// After n words moved at iadr: credit the counter of indc and raise the extent of indu.
void account_transfer(int indu, int indc, long long iadr, int n, bool write) {
    if (packet_in_area(indc) && packet(indc, PACKET_COUNTER) >= 0)
        packet(indc, PACKET_COUNTER) = clamp_int(static_cast<long long>(packet(indc, PACKET_COUNTER)) + n);
    const long long end = iadr + n;
    std::int32_t& extent = packet(indu, PACKET_EXTENT);
    if (extent >= 0) {
        if (write && end > extent) extent = clamp_int(end);
    } else if (end > -static_cast<long long>(extent)) {
        extent = clamp_int(-end);
    }
}

int sequential_open(int iunit, int nws, int& mxphys, const std::string& name, int& istat, int indu) {
    const int requested = istat;
    UnitOpen spec;
    spec.file = name;
    spec.form = "UNFORMATTED";
    switch (requested) {
        case 5: spec.status = "SCRATCH"; break;
        case 6: spec.status = "OLD"; spec.action = "READ"; break;
        case 1: {
            int renamed = 0;
            RENFIL(name, name + ".bak", renamed);
            spec.status = "NEW";
            break;
        }
        case 2: spec.status = "OLD"; break;
        default: spec.status = "UNKNOWN"; break;
    }
    const int s = unit_open(iunit, spec);
    if (s != 0) {
        const std::string detail = "    Seq. FORTRAN OPEN failed, IOSTAT = " + I(s, 10);
        report_detail(" *** ERROR *** ICAT00 has detected Fortran I/O  error:", detail, false);
        report_os_text(iostat_message(s));
        return s > 0 ? -s : s;
    }
    istat = requested == 5 ? 5 : 0;
    mxphys = MXPHYS_SEQUENTIAL;
    const int extent = (requested == 2 || requested == 6) ? -1 : 0;
    if (DHS_DAT().IPSWSA >= 0)
        dhs_print(" Sequential file opened (CNAME,IU,NWS,STATUS) : " + name + " " + I(iunit, 6) + I(nws, 10) + "   " +
                  status_text(requested));
    fill_packet(indu, extent, iunit, nws, 1, iunit);
    return 0;
}

// Where a scratch file of the data files was to be made: its folder (TMPDIR, else the current
// folder), then the system's temporary folder, which serves when the first cannot take it.
std::string scratch_folder_text(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : name.substr(0, slash == 0 ? 1 : slash);
    return "The scratch file " + name.substr(slash == std::string::npos ? 0 : slash + 1) +
           " could be made neither in the scratch folder " + folder + " nor in " +
           system_temporary_folder();
}

bool hdn_name(const std::string& name) {
    const std::string u = upper(name);
    return u.size() > 4 && u.compare(u.size() - 4, 4, ".HDN") == 0;
}

int direct_open(int iunit, int nws, int& mxphys, std::string name, int& istat, int indu) {
    auto& c = DHS_DAT();
    const int requested = istat;
    const bool old = requested == 2 || requested == 6;
    // a file only read is found regardless of letter case; one opened to be written (2) is the one named
    if (requested == 6) name = case_blind_path(name);
    int err = 0, fd = 0, nwords = 0;
    CioOpen(requested, err, fd, nwords, name, static_cast<int>(name.size()));
    if (fd < 0) {
        const std::string detail = "     Direct access CIO OPEN failed, IOSTAT = " + I(fd, 10);
        report_detail(" *** ERROR ***, ICAT00 has detected CIO I/O  error:", detail, false);
        // the layer refuses an over-long name without a system error
        report_os_text(os_error_text(err != 0 ? err : ENAMETOOLONG));
        // a scratch file's name is the program's own: the folder that failed is what the user can mend
        if (requested == 5) report_os_text(scratch_folder_text(name));
        return fd;
    }
    CioSetSwap(fd, 0);
    int extent = nwords;
    if (requested == 5)
        istat = 5;
    else if (nwords > 0)
        istat = 3;
    else
        istat = 4;
    if (old && nwords == 0) {
        istat = 0;
        extent = -1;
    }
    mxphys = MXPHYS_DIRECT;
    if (c.IPSWMD >= 0) {
        dhs_print(" Direct file opened: " + name);
        dhs_print(" (IUINP,NWS,IUIDNT,MXPHYS,STATUS) :  " + I(iunit, 10) + I(nws, 10) + I(fd, 6) + I(extent, 20) + "   " +
                  status_text(requested));
    }

    // Byte order. Every data file begins with the text record of its first packet name: a header
    // word below 65536 followed by "TUVE". Written in the other byte order the header reads above 65535.
    const int slot = file_slot(indu);
    int option = ISWP00(0, slot);
    if (option == SWAP_SWAPPED) option = ISWP00(SWAP_DETECT, slot);
    if (old && hdn_name(name) && option == SWAP_DETECT) {
        std::int32_t first[2] = {0, 0};
        int e = 0;
        if (cio_read_words(fd, 0, first, e) == 2 && first[0] > 65535 && std::memcmp(&first[1], "TUVE", 4) == 0) {
            option = ISWP00(SWAP_SWAPPED, slot);
            CioSetSwap(fd, 1);
            if (requested == 2) {
                istat = 6;
                dhs_print(" File is swapped, only read access is allowed.");
            }
        }
    }
    if (c.IPSWMD >= 0) {
        if (option == SWAP_SWAPPED)
            dhs_print(" File is swapped (autodetect)");
        else if (option < 0)
            dhs_print(" File is native");
    }
    fill_packet(indu, extent, iunit, nws, 2, fd);
    return 0;
}

// Checks a direct-access request of IINP00 or IOUT00. Returns an empty text when it may go ahead, or
// the detail line of the refusal with `status` set to the result (a zero-word request: 0, else -1).
std::string refused_request(bool write, int k, int nw, std::size_t held, long long iadr, int& status) {
    status = -1;
    if (k == 0) return "     INDU equal 0 " + I(k, 10);
    // only an open direct-access packet of the area has a descriptor to transfer on
    if (!open_packet(k, 2) || packet(k, PACKET_NWS) < 1) return "     INDU is not an open direct-access unit " + I(k, 10);
    if (iadr < 0 || iadr % packet(k, PACKET_NWS) != 0) return "     Transfer address not at start of sector : " + I(iadr, 10);
    if (nw == 0) {
        status = 0;
        return "     Warning: Called with zero words";
    }
    if (nw < 0 || static_cast<std::size_t>(nw) > held) return "     Word count outside the caller's array : " + I(nw, 10);
    // whole sectors are written: the rounded count must stay within the largest count handled
    if (write) {
        const long long nws = packet(k, PACKET_NWS);
        if ((static_cast<long long>(nw) + nws - 1) / nws * nws > INT_MAX) return "     Word count outside the caller's array : " + I(nw, 10);
    }
    return {};
}

const char* headline_of(bool write) {
    return write ? " ** ERROR ** : Error detected in IOUT00 " : " ** ERROR ** : Error detected in IOUT00( module IINP00) ";
}

}  // namespace

int prepare_direct_write(int indu, int nw, std::span<const std::int32_t> buf, int iadr, PreparedWrite& w) {
    int status = -1;
    const std::string detail = refused_request(true, indu, nw, buf.size(), iadr, status);
    if (!detail.empty()) {
        report_detail(headline_of(true), detail, true);
        return status;
    }
    // whole sectors, the last one padded with zero words
    const long long nws = packet(indu, PACKET_NWS);
    w.fd = packet(indu, PACKET_DESCRIPTOR);
    w.iadr = iadr;
    w.words.assign(static_cast<std::size_t>((static_cast<long long>(nw) + nws - 1) / nws * nws), 0);
    std::copy(buf.begin(), buf.begin() + nw, w.words.begin());
    return 1;
}

int complete_direct_write(int indu, int indc, const PreparedWrite& w, int r, int err) {
    if (r <= 0) {
        int result = r == 0 ? -100 : r;
        const std::string d = "     Error status from direct access CIO write:" + I(r, 10) + " Errno:" + I(err, 10);
        report_detail(" *** ERROR ***  Error detected in IOUT00 ", d, true);
        report_os_text(os_error_text(err));
        // a scratch file is the program's own: the folder that failed is what the user can mend
        if (const std::string place = cio_scratch_place(w.fd); !place.empty()) {
            const std::string said = place + " could not be written: " + iostat_reason(iostat_from_errno(err));
            report_os_text(said);
            // where the operator of a batch run looks, as for the scratch file of a file written in place
            if (!unit_is_terminal(6)) ShowMessageBox(MB_ERROR, said);
        }
        if (err == ENOSPC) {
            result = -7;
            DHS_DAT().IERR = -7;
        }
        return result;
    }
    account_transfer(indu, indc, w.iadr, r, true);
    return r;
}

int prepare_direct_read(int indu, int nw, std::span<std::int32_t> buf, int iadr, PreparedRead& r) {
    int status = -1;
    const std::string detail = refused_request(false, indu, nw, buf.size(), iadr, status);
    if (!detail.empty()) {
        report_detail(headline_of(false), detail, true);
        return status;
    }
    const int nws = packet(indu, PACKET_NWS);
    const std::int32_t extent = packet(indu, PACKET_EXTENT);
    long long n = nw;
    if (extent >= 0) {
        if (iadr >= extent) return -3;  // nothing left to read there
        n = std::min<long long>(n, extent - iadr);
        // the read stops short of a whole sector at the end of the file's data: marked whatever the print
        // switch (files of one-word sectors, as the results files are, are never cut below a sector)
        if (n < nw && n < nws) dhs_print("     END of DATA");
    }
    r.fd = packet(indu, PACKET_DESCRIPTOR);
    r.iadr = iadr;
    r.swap = cio_swap_flag(r.fd) != 0;
    r.words = buf.first(static_cast<std::size_t>(n));
    return 1;
}

int complete_direct_read(int indu, int indc, const PreparedRead& r, int got, int err) {
    if (got == 0) return -3;
    if (got < 0) {
        const std::string d = "     Error status from direct access CIO read:" + I(got, 10) + " Errno:" + I(err, 10);
        report_detail(" *** ERROR ***  Error detected in IOUT00( module IINP00) ", d, true);
        report_os_text(os_error_text(err));
        return got;
    }
    account_transfer(indu, indc, r.iadr, got, false);
    return got;
}

namespace {

// The direct-access transfer of IINP00 (write false: into `in`) and IOUT00 (write true: from `out`).
int direct_transfer(bool write, int k, int nw, std::span<std::int32_t> in, std::span<const std::int32_t> out,
                    long long iadr, int indc) {
    if (write) {
        PreparedWrite w;
        const int r = prepare_direct_write(k, nw, out, static_cast<int>(iadr), w);
        if (r < 1) return r;
        int err = 0;
        const int written = cio_write_words(w.fd, w.iadr, w.words, err);
        return complete_direct_write(k, indc, w, written, err);
    }
    PreparedRead r;
    const int go = prepare_direct_read(k, nw, in, static_cast<int>(iadr), r);
    if (go < 1) return go;
    int err = 0;
    const int got = cio_read_words(r.fd, r.iadr, r.words, r.swap, err);
    return complete_direct_read(k, indc, r, got, err);
}

// The sequential record transfer of ITPI00 (write false) and ITPO00 (write true).
int sequential_transfer(bool write, int indu, std::span<std::int32_t> in, std::span<const std::int32_t> out) {
    const char* routine = write ? "ITPO00" : "ITPI00";
    if (!open_packet(indu, 1)) {
        report_detail(std::string(" *** ERROR ***  Error detected in ") + routine,
                      "     INDU is not an open sequential unit " + I(indu, 10), true);
        return -1;
    }
    const int unit = packet(indu, PACKET_UNIT);
    const int nws = packet(indu, PACKET_NWS);
    const std::size_t held = write ? out.size() : in.size();
    int s = 0;
    if (nws > 0 && static_cast<std::size_t>(nws) > held) {
        s = IOS_OVERFLOW;  // the caller's array does not hold a record
    } else if (nws >= 0 && write) {
        s = unit_write_unformatted(unit, std::as_bytes(out.first(static_cast<std::size_t>(nws))));
    } else if (nws >= 0) {
        std::vector<std::byte> record;
        s = unit_read_unformatted(unit, record);
        const std::size_t bytes = static_cast<std::size_t>(nws) * 4;
        if (s == 0 && record.size() < bytes) s = IOS_UNFORMATTED;  // the record is shorter than NWS words
        if (s == 0 && bytes > 0) std::memcpy(in.data(), record.data(), bytes);
    }
    if (s != 0) {
        const std::string detail = write ? "     Error writing on unit : " + I(unit, 10) + ". Status is :" + I(s, 10)
                                         : "     Error reading on unit:" + I(unit, 10) + ". Status is:" + I(s, 10);
        report_detail(std::string(" *** ERROR ***  Error detected in ") + routine, detail, true);
        report_os_text(iostat_message(s));
        return s > 0 ? -s : s;
    }
    const long long last = static_cast<long long>(packet(indu, PACKET_POSITION)) + nws - 1;
    if (write)
        packet(indu, PACKET_EXTENT) = clamp_int(last);
    else if (packet(indu, PACKET_EXTENT) < 0 && last > -static_cast<long long>(packet(indu, PACKET_EXTENT)))
        packet(indu, PACKET_EXTENT) = clamp_int(-last);
    if (packet(indu, PACKET_COUNTER) >= 0)
        packet(indu, PACKET_COUNTER) = clamp_int(static_cast<long long>(packet(indu, PACKET_COUNTER)) + nws);
    packet(indu, PACKET_POSITION) = clamp_int(static_cast<long long>(packet(indu, PACKET_POSITION)) + nws);
    return nws;
}

// Rewind (backspace false) or backspace of a sequential unit.
int sequential_position(bool backspace, int indu) {
    const char* headline = backspace ? "  ** ERROR **  Error detected in ITPB00" : "  ** ERROR **   Error detected in ITPR00";
    if (!open_packet(indu, 1)) {
        report_detail(headline, "     INDU is not an open sequential unit " + I(indu, 10), true);
        return -1;
    }
    const int unit = packet(indu, PACKET_UNIT);
    const int s = backspace ? unit_backspace(unit) : unit_rewind(unit);
    if (s != 0) {
        const std::string detail =
            (backspace ? "     Error backspaceing unit:" : "     Error rewinding unit:") + I(unit, 10) + ". Status is:" + I(s, 10);
        report_detail(headline, detail, true);
        report_os_text(iostat_message(s));
        return s > 0 ? -s : s;
    }
    packet(indu, PACKET_POSITION) =
        backspace ? std::max(1, clamp_int(static_cast<long long>(packet(indu, PACKET_POSITION)) - packet(indu, PACKET_NWS))) : 1;
    return 0;
}

}  // namespace

int ICAT00(int indu, int nws, int& mxphys, int iunit, std::string_view cname, int& istat, int iorg) {
    std::string detail;
    int code = 0;
    if (indu < 1) {
        code = -1;
        detail = "     INDU less equal 0 " + I(indu, 10);
    } else if (!packet_in_area(indu)) {
        code = -1;
        detail = "     INDU beyond the buffer area " + I(indu, 10);
    } else if (nws < 1) {
        code = -2;
        detail = "     NWS less equal 0 " + I(nws, 10);
    } else if (istat != 1 && istat != 2 && istat != 3 && istat != 5 && istat != 6) {
        code = -3;
        detail = "     Illegal ISTAT :" + I(istat, 10);
    } else if (iorg != 1 && iorg != 2) {
        code = -4;
        detail = "     Illegal IORG : " + I(iorg, 10);
    } else if (iunit < 0) {
        code = -5;
        detail = "     Negative unit number :" + I(iunit, 10);
    }
    if (code != 0) {
        report_detail("  ** ERROR **, ICAT00 has detected an error ", detail, false);
        return code;
    }

    // the whole name: a cut name could open another file
    std::string name(trimmed(cname));
    if (name.empty()) name = (istat == 5 ? "SCR" : "DHS") + I(iunit, 4, 4);
    if (istat == 5 && name.find('/') == std::string::npos) {
        std::string prefix(80, ' ');
        SCRNAM(prefix);
        name = std::string(trimmed(prefix)) + name;
    }
    return iorg == 1 ? sequential_open(iunit, nws, mxphys, name, istat, indu)
                     : direct_open(iunit, nws, mxphys, name, istat, indu);
}

int ICAS00(int& iunit, int nws, int& mxphys) {
    // the packet lies in the second half of the 19-word slot at the cursor
    const int cursor = DHS_DAT().area(HDR_NEXT);
    const int indu = cursor >= 1 ? cursor + 9 : 0;
    int istat = 5;
    const int r = ICAT00(indu, nws, mxphys, std::abs(iunit), "", istat, iunit < 0 ? 1 : 2);
    iunit = indu;
    return r;
}

int ICAU00(int& iunit, int nws, int& mxphys, std::string_view cname) {
    const int cursor = DHS_DAT().area(HDR_NEXT);
    const int indu = cursor >= 1 ? cursor + 9 : 0;
    int istat = 3;
    const int r = ICAT00(indu, nws, mxphys, std::abs(iunit), cname, istat, iunit < 0 ? 1 : 2);
    iunit = indu;
    return r;
}

int IINP00(int indu, int nw, std::span<std::int32_t> buf, int iadr, int indc) {
    return direct_transfer(false, indu, nw, buf, {}, iadr, indc);
}

int IOUT00(int indu, int nw, std::span<const std::int32_t> buf, int iadr, int indc) {
    return direct_transfer(true, indu, nw, {}, buf, iadr, indc);
}

int ITPI00(int indu, std::span<std::int32_t> a) { return sequential_transfer(false, indu, a, {}); }
int ITPO00(int indu, std::span<const std::int32_t> a) { return sequential_transfer(true, indu, {}, a); }
int ITPR00(int indu) { return sequential_position(false, indu); }
int ITPB00(int indu) { return sequential_position(true, indu); }

int ICLO00(int indu) {
    if (!packet_in_area(indu)) return 0;
    const int iorg = packet(indu, PACKET_IORG);
    if (iorg == 1) {
        unit_close(packet(indu, PACKET_UNIT));
    } else if (iorg == 2) {
        int err = 0, status = 0;
        CioClose(packet(indu, PACKET_DESCRIPTOR), err, status);
    }
    // closed once: a second close must not close a descriptor the system has since handed to another file
    packet(indu, PACKET_IORG) = 0;
    return 0;
}

int DAOP00(std::string_view cname, int istat) {
    const std::string name(trimmed(cname));
    if (istat != 1 || name.empty()) return 0;
    const std::string backup = name + ".bak";
    int err = 0, status = 0;
    CioRename(name, static_cast<int>(name.size()), backup, static_cast<int>(backup.size()), err, status);
    if (status >= 0) return 0;
    const std::string headline = " *** ERROR ***, DAOP00 has detected CIO Rename  error:";
    dhs_print(headline);
    send_to_message_log(headline);
    report_os_text(os_error_text(err != 0 ? err : ENAMETOOLONG));
    return -205;
}

int ISWP00(int value, int islot) {
    auto& table = DHS_DAT().swap_option;
    if (islot < 1 || islot > SWAP_OPTION_SLOTS) return 0;
    if (value != 0) table[static_cast<std::size_t>(islot - 1)] = value;
    return table[static_cast<std::size_t>(islot - 1)];
}

void IOTR00(int op) {
    static const char* const kinds[] = {"IBWT", "IBRD", "IERR", "MAWT", "MARD", "FLSH", "IAWT", "IARD", "ICHK"};
    auto& c = DHS_DAT();
    auto& t = c.trace;
    if (op < 1 || op > 9) return;
    const int md = std::abs(c.IPSWMD), cd = std::abs(c.IPSWCD);
    if (op != 3) ++t.calls[static_cast<std::size_t>(op)];
    bool line = false;
    if (op <= 6 && op != 3) {
        if (md >= 2 || cd >= 2) t.words[static_cast<std::size_t>(op)] += t.n;
        line = md >= 3 || cd >= 3;
    } else if (op == 3) {
        line = true;
    } else {
        line = md >= 3;
    }
    if (!line) return;
    if (t.lines % 25 == 0) dhs_print(" TEXT OP UNIT INDX    N      IP   IA    LAD     IST     MRC");
    ++t.lines;
    dhs_print(" " + std::string(kinds[op - 1]) + I(op, 3) + I(t.unit, 5) + I(t.indx, 5) + I(t.n, 5) + I(t.ip, 8) +
              I(t.ia, 5) + I(t.lad, 7) + I(t.ist, 8) + I(t.mrc, 8));
    if (op >= 7 && md >= 4) print_buffer_chain(t.indx);
}

void print_buffer_chain(int indx) {
    auto& c = DHS_DAT();
    const long long size = static_cast<long long>(c.area.size());
    if (indx < 1 || indx + 8 > size) return;
    auto W = [&](long long i) { return c.area(static_cast<int>(i)); };
    dhs_print("     BUFFER CHAIN OF FILE INDX=" + I(indx, 6) + "   (LAD, ADDRESS, OWNER, STAMP, most recent first)");
    long long steps = 0;
    for (int lad = W(indx + FR_HEAD); lad != indx; lad = W(lad + 8)) {
        // an unbuffered file's chain holds the work descriptor of its transfer left running
        if (work_descriptor(lad) && ++steps <= c.area(HDR_NBUF)) {
            dhs_print("     WORK DESCRIPTOR AT" + I(lad, 10) + " WORDS" + I(W(lad + FR_STATUS), 10));
            continue;
        }
        // a chain that leaves the pool or runs longer than the pool is reported and left
        if (!pool_buffer(lad) || ++steps > c.area(HDR_NBUF)) {
            dhs_print("     CHAIN BROKEN AT LAD=" + I(lad, 10));
            return;
        }
        dhs_print("     " + I(lad, 10) + I(W(lad + BUF_ADDRESS), 12) + I(W(lad + BUF_OWNER), 8) + I(W(lad + BUF_STAMP), 10));
    }
    // a buffer in transit is out of the chain
    if (W(indx + FR_PENDING) < 0) dhs_print("     IN TRANSIT: LAD=" + I(-W(indx + FR_PENDING), 10));
}

}  // namespace pelhor
