/*
 * Starts and changes the settings that the data handling routines share, and prints their
 * messages. The functions reach one common control block through DHS_DAT(), and reset puts that
 * block and the header words of its buffer area back to their starting values. IDHS00 looks a
 * parameter up by name and reads or changes it in place, with special handling for values that
 * live in the buffer area or have limits. Printed lines pass through dhs_print, so a change of IW
 * redirects the error, trace and information lines that follow.
 */
#include "datafile/control.h"

#include <algorithm>

#include "datafile/buffer_pool.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

using fmt::I;

void DataHandlingControl::reset() {
    // no write of the old run may still be running on a file
    wait_for_write_behinds();
    *this = DataHandlingControl{};
    // The assignment above leaves a new area object, so it needs its length before header words
    // can be stored in it.
    area.resize(DEFAULT_LENGT);
    area(HDR_LENGT) = DEFAULT_LENGT;
    area(HDR_NWR) = DEFAULT_NWR;
    area(HDR_FILE_RECORD) = FILE_SLOT_WORDS;
    // The member's own initialiser gives zeros, so the detect option has to be filled in
    // separately.
    swap_option.fill(SWAP_DETECT);
}

// The first DHS_DAT() call runs this while its static object is still being constructed, which is
// why reset is applied to a local object and does not go through DHS_DAT() itself.
DataHandlingControl DataHandlingControl::initial() {
    DataHandlingControl c;
    c.reset();
    return c;
}

void dhs_print(std::string_view line) { unit_write(DHS_DAT().IW, line); }

void error_return_lines(std::string_view routine) {
    for (int i = 0; i < 3; ++i) dhs_print("");
    dhs_print(" *** ERROR RETURN FROM " + std::string(routine) + " ***");
    dhs_print("");
    dhs_print("     ERROR FLAG =" + I(DHS_DAT().IERR, 3));
}

// IERR must be stored first, because error_return_lines prints the flag from the control block and
// takes no code of its own.
void error_return(std::string_view routine, int code) {
    DHS_DAT().IERR = code;
    error_return_lines(routine);
}

namespace {

// A parameter IDHS00 knows: where it lives, the line written when it is set (empty: none) and the
// width of the value in that line.
struct Parameter {
    const char* name;
    // Points into the control block, except for LENGT and NWR, where it points at a local of
    // IDHS00; an entry is therefore valid only during that call.
    int* value;
    const char* set_line;
    int width;
};

void trace_line(const char* what, std::string_view name, int ipar, int iop) {
    dhs_print("");
    dhs_print("     " + std::string(what) + " IDHS00: CPAR=" + std::string(name) + " IPAR=" + I(ipar, 10) +
              " IOP=" + I(iop, 4));
}

// Only prints. IERR keeps its value, so a refused change does not make later routines return on
// entry.
void refuse_change(std::string_view name) {
    dhs_print("");
    dhs_print("     Not allowed to change parameter: " + std::string(name));
    dhs_print("");
    dhs_print("");
    dhs_print(" *** ERROR return from IDHS00 ***");
}

// A new buffer-area length: only before the system is set up (the area's records and buffers are laid
// out for the length in force), and only within what the program can hold.
bool set_buffer_area_length(int length) {
    // The accepted range is 190 (10 slots of 19 words) to MAX_LENGT words, both included. The
    // block size is read before the resize and stored again after it, so an NWR set earlier
    // survives a change of length.
    auto& c = DHS_DAT();
    if (c.area(HDR_NEXT) != 0 || length < 10 * FILE_SLOT_WORDS || length > MAX_LENGT) return false;
    const int nwr = c.area(HDR_NWR);
    c.area.resize(length);
    c.area(HDR_LENGT) = length;
    c.area(HDR_NWR) = nwr;
    c.area(HDR_FILE_RECORD) = FILE_SLOT_WORDS;
    return true;
}

}  // namespace

// For iop 1 ipar is the new value, for iop 2 it receives the present one. A refused change or an
// unknown name returns without the leaving trace, while an unknown iop is reported and still
// reaches it.
void IDHS00(std::string_view cpar, int& ipar, int iop) {
    auto& c = DHS_DAT();
    const std::string name(trimmed(cpar));
    if (c.IPSWAL >= 3) trace_line("Entering", name, ipar, iop);

    // Copies of two header words, so that the table can serve them for reading; storing through
    // the table would change only these copies, hence the separate LENGT and NWR branches below.
    int lengt = c.area(HDR_LENGT), nwr = c.area(HDR_NWR);
    Parameter table[] = {
        {"IERR", &c.IERR, "Error Flag:        IERR =", 3},
        {"IW", &c.IW, "Print unit:        IW     =", 6},
        {"MAXSUB", &c.MAXSUB, "Submatrix size:    MAXSUB =", 6},
        {"NWORK", &c.NWORK, "Real work area:    NWORK  =", 8},
        {"NIWORK", &c.NIWORK, "Integer work area: NIWORK =", 8},
        {"IPSW01", &c.IPSW[0], "", 0}, {"IPSW02", &c.IPSW[1], "", 0}, {"IPSW03", &c.IPSW[2], "", 0},
        {"IPSW04", &c.IPSW[3], "", 0}, {"IPSW05", &c.IPSW[4], "", 0}, {"IPSW06", &c.IPSW[5], "", 0},
        {"IPSW07", &c.IPSW[6], "", 0}, {"IPSW08", &c.IPSW[7], "", 0}, {"IPSW09", &c.IPSW[8], "", 0},
        {"IPSWCD", &c.IPSWCD, "", 0}, {"IPSWMD", &c.IPSWMD, "", 0},
        {"IPSWAL", &c.IPSWAL, "", 0}, {"IPSWSA", &c.IPSWSA, "", 0},
        {"LENGT", &lengt, "Buffer area:       LENGT  =", 12},
        {"NWR", &nwr, "Buffer size:       NWR    =", 6},
        {"NWS", &c.NWS, "", 0}, {"NIPRL", &c.NIPRL, "", 0}, {"NBYIN", &c.NBYIN, "", 0},
        {"IZERO", &c.IZERO, "", 0}, {"FSAVE", &c.FSAVE, "", 0}, {"NSPI", &c.NSPI, "", 0},
        {"MEMA", &c.MEMA, "", 0}, {"MEMH", &c.MEMH, "", 0}, {"MEMR", &c.MEMR, "", 0},
        {"MEMP", &c.MEMP, "", 0}, {"MEMV", &c.MEMV, "", 0},
        {"LENEXT", &c.LENEXT, "Extended buffer:   LENEXT =", 12},
        {"LMASY", &c.LMASY, "", 0}, {"LASY", &c.LASY, "", 0}, {"LZERO", &c.LZERO, "", 0},
        {"DIRTRA", &c.DIRTRA, "Direct transfer:   IDRTRA =", 6},
        {"IUMSG", &c.message_log_unit, "Message log unit:  IUMSG  =", 6},
    };
    Parameter* found = nullptr;
    for (auto& p : table)
        if (name == p.name) found = &p;

    if (iop == 1) {
        // NMDF, NSF, NCDF and NCDA are not in the table, so they can be read but an attempt to set
        // them ends here.
        if (!found) {
            refuse_change(name);
            return;
        }
        // A std::string, so that the comparisons below compare text and not pointers.
        const std::string key = found->name;
        if (key == "LMASY" || key == "LASY") {
            // Another value is ignored without a message, and the old setting stays; LZERO below
            // does the same.
            if (ipar == 0 || ipar == 1) *found->value = ipar;
        } else if (key == "LZERO") {
            if (ipar == 0) {
                c.LZERO = 0;
                dhs_print("     Files Not cleared: LZERO  =" + fmt::L(false, 8));
            } else if (ipar == 1) {
                c.LZERO = 1;
                dhs_print("     Zeroing of files:  IZERO  =" + I(c.IZERO, 6));
            }
        } else if (key == "NSPI" && ipar != 1 && ipar != 2) {
            // integers are one word or two
            refuse_change(name);
            return;
        } else if (key == "LENGT") {
            if (!set_buffer_area_length(ipar)) {
                refuse_change(name);
                return;
            }
            dhs_print("     " + std::string(found->set_line) + I(ipar, found->width));
        } else if (key == "NWR") {
            c.area(HDR_NWR) = ipar;
            dhs_print("     " + std::string(found->set_line) + I(ipar, found->width));
        } else {
            *found->value = ipar;
            // the line goes to the print unit in force after the change
            if (*found->set_line) dhs_print("     " + std::string(found->set_line) + I(ipar, found->width));
        }
    } else if (iop == 2) {
        if (found) {
            ipar = *found->value;
        } else if (name == "NMDF") {
            // The file counts come from the area's header words, not from the control block
            // members of the same name.
            ipar = c.area(HDR_NMDF);
        } else if (name == "NSF") {
            ipar = c.area(HDR_NSF);
        } else if (name == "NCDF") {
            ipar = c.area(HDR_NCDF);
        } else if (name == "NCDA") {
            ipar = c.NCDA;
        } else {
            dhs_print("");
            dhs_print("     Parameter name not recognized :" + name);
            dhs_print("");
            dhs_print("");
            dhs_print(" *** ERROR return from IDHS00 ***");
            return;
        }
    } else {
        dhs_print("");
        dhs_print("     Option value not recognized :" + I(iop, 10));
    }
    // Tests the switch as it is now: setting IPSWAL from 0 to 3 prints this trace without an
    // entering one.
    if (c.IPSWAL >= 3) trace_line("Leaving", name, ipar, iop);
}

void VERS00(std::string& id, std::string& title, std::string& version, std::string& f1, std::string& f2,
            std::string& date) {
    assign_fixed(id, DHS_DAT().version_id);
    assign_fixed(title, "General Finite Element Library");
    assign_fixed(version, DHS_VERSION);
    assign_fixed(f1, "");
    assign_fixed(f2, "");
    assign_fixed(date, DHS_RELEASE_DATE);
}

void VSTR00(std::string& text) {
    // The sizes fix the field widths: version 4.3-2 fills 5 of 7 places, so two blanks stand
    // before the slash. The id has to be exactly 7 wide, as padding would make the comparison with
    // TUVELDS fail.
    std::string id(7, ' '), title(100, ' '), version(7, ' '), f1(50, ' '), f2(100, ' '), date(11, ' ');
    VERS00(id, title, version, f1, f2, date);
    const std::string s = "TUVELD " + version + "/" + date + (id == "TUVELDS" ? "/SP" : "/DP");
    assign_fixed(text, s);
}

void PRTL00(std::string& line, int len) {
    // Keeps the count inside the string: a negative len prints an empty line, and a len beyond the
    // text prints what is there. With len 150 and a line of 140 characters n is 140, and 132 are
    // printed after the warning.
    const int n = std::clamp(len, 0, static_cast<int>(line.size()));
    if (len > 132) {
        for (int i = 0; i < 3; ++i) dhs_print("");
        dhs_print(" ** WARNING ** From print routine. ");
        dhs_print(" Next line has " + I(len, 4) + " characters - truncated to" + I(132, 4));
    }
    dhs_print(std::string_view(line).substr(0, static_cast<std::size_t>(std::min(n, 132))));
    // Blanked at its full size, not emptied, so the caller can fill the same positions again.
    line.assign(line.size(), ' ');
}

}  // namespace pelhor
