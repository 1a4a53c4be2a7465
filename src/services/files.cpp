/*
 * Builds file names, opens and renames files, and turns I/O statuses into texts. OPNSEQ and OPNDIR
 * both form the name through FILNAM, translate their status keyword into a UnitOpen and leave the
 * open itself to unit_open. A NEW open first moves an existing file aside through RENFIL. FILNAM
 * and the error text routines fill fixed-width fields: the size of the string passed in is the
 * room for the result. SCRNAM keeps state between calls, a scratch name formed once and reused
 * until scrnam_reset.
 */
#include "services/files.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/host.h"
#include "platform/system.h"
#include "services/format.h"
#include "services/system_interface.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

// Joins the parts with no separator, so a directory must bring its own closing "/". With room for
// 10 characters, "/tmp/", "data" and ".txt" give "/tmp/data." and the return value 1, as 5 + 4
// leaves one place for the extension.
int FILNAM(std::string_view directory, std::string_view name, std::string_view extension, std::string& result) {
    const std::size_t room = result.size();
    result.assign(room, ' ');
    std::size_t used = 0;
    int cut = 0;
    for (std::string_view part : {directory, name, extension}) {
        part = trimmed(part);
        std::size_t n = part.size();
        if (n > room - used) {
            n = room - used;
            cut = 1;
        }
        result.replace(used, n, part.data(), n);
        used += n;
    }
    return cut;
}

namespace {

// Forms the file name of an open; false when it did not fit.
bool open_name(std::string_view directory, std::string_view name, std::string_view extension, std::string& file) {
    file.assign(FILE_NAME_LENGTH, ' ');
    if (FILNAM(directory, name, extension, file) != 0) return false;
    file = std::string(trimmed(file));
    return true;
}

// Keeps an existing file as "<name>.bak" before a new one of its name is created. A file whose name
// differs only in letter case is another file: it is neither written nor moved.
void keep_backup(const std::string& file) {
    if (!path_exists(file)) return;
    int status = 0;
    RENFIL(file, file + ".bak", status);  // a failed rename shows up as the open's failure
}

}  // namespace

void OPNSEQ(int unit, std::string_view directory, std::string_view name, std::string_view extension,
            std::string_view status, std::string_view form, int& iostat) {
    const std::string_view keyword = trimmed(status);
    const bool known = keyword == "OLD" || keyword == "READ" || keyword == "APPEND" || keyword == "NEW" ||
                       keyword == "PRINT" || keyword == "SCRATCH" || keyword == "UNKNOWN" || keyword == "REPLACE" ||
                       keyword == "REVISE";
    if (!known) return;  // opens nothing, leaves iostat as it was

    std::string file;
    const bool scratch = keyword == "SCRATCH";
    // SCRATCH opens no named file, so a name that does not fit matters only to the other keywords.
    if (!open_name(directory, name, extension, file) && !scratch) {
        iostat = IOS_NAME_ERROR;
        return;
    }

    std::string form_text = fixed(form, 20);
    int recl = 0;
    // The form may carry a record length: "FORMATTED=132" gives recl 132, and blanking from the
    // "=" on leaves "FORMATTED" as the form. At most four characters after the "=" are read.
    if (const std::size_t eq = form_text.find('='); eq != std::string::npos) {
        const std::string digits = form_text.substr(eq + 1, 4);
        long long value = 0;
        // A bad length is refused here, before keep_backup could move an existing file.
        if (!fmt::read_I(digits, value) || value < 0) {
            iostat = IOS_KEYWORD;
            return;
        }
        recl = static_cast<int>(value);
        form_text.replace(eq, std::string::npos, form_text.size() - eq, ' ');
    }
    std::string form_word(trimmed(form_text));
    if (form_word == "IEEE-UNFORMATTED") form_word = "UNFORMATTED";

    UnitOpen spec;
    spec.form = form_word;
    spec.recl = recl > 0 ? recl : 0;
    if (keyword == "OLD" || keyword == "READ" || keyword == "APPEND") {
        spec.status = "OLD";
        spec.file = file;  // found regardless of letter case by a read-only open
        if (keyword == "READ") spec.action = "READ";
        if (keyword == "APPEND") spec.position = "APPEND";
    } else if (keyword == "NEW" || keyword == "PRINT") {
        // Must come before the open, because status NEW refuses a file that already exists.
        keep_backup(file);
        spec.status = "NEW";
        spec.file = file;
    } else if (scratch) {
        spec.status = "SCRATCH";
    } else if (keyword == "REPLACE" || keyword == "REVISE") {
        spec.status = keyword == "REPLACE" ? "REPLACE" : "UNKNOWN";
        spec.file = file;
        spec.whole = true;
    } else {
        spec.status = "UNKNOWN";
        spec.file = file;
    }
    iostat = unit_open(unit, spec);
    // Puts the unit at its first record; an APPEND open must stay at the end, where the next write
    // belongs.
    if (iostat == 0 && keyword != "APPEND") unit_rewind(unit);
}

void OPNDIR(int unit, std::string_view directory, std::string_view name, std::string_view extension,
            std::string_view status, int record_length, std::string_view form, int& iostat) {
    const std::string keyword(trimmed(status));
    std::string file;
    if (!open_name(directory, name, extension, file) && keyword != "SCRATCH") {
        iostat = IOS_NAME_ERROR;
        return;
    }
    std::string form_word(trimmed(form));
    if (form_word == "IEEE-UNFORMATTED") form_word = "UNFORMATTED";
    UnitOpen spec;
    spec.access = "DIRECT";
    spec.form = form_word;
    // Unformatted lengths are given in units of 4: a record_length of 128 becomes 512. Other forms
    // use the length as given.
    spec.recl = form_word == "UNFORMATTED" ? 4 * record_length : record_length;
    if (record_length > 0x1fffffff) spec.recl = 0;  // 4 times would overflow: refused as a keyword error
    // The keyword is passed on unchecked, unlike in OPNSEQ, so it is for unit_open to accept or
    // refuse it.
    spec.status = keyword;
    if (keyword == "NEW") keep_backup(file);
    if (keyword != "SCRATCH") spec.file = file;
    iostat = unit_open(unit, spec);
}

void RENFIL(std::string_view old_name, std::string_view new_name, int& status) {
    const std::string_view from = trimmed(old_name);
    const std::string_view to = trimmed(new_name);
    // Names of up to 255 characters are passed on; a longer one gives -2 and no rename is tried.
    if (from.size() >= 256 || to.size() >= 256) {
        status = -2;
        return;
    }
    status = rename_file(from, to);
}

namespace {

// The run-time library's error texts, each with its number right-aligned in 6 columns and a colon.
// (27 is spelled as the program has always printed it.)
constexpr std::array<const char*, 56> error_table = {
    "    21:DUPLICATE FILE SPECIFICATIONS",
    "    22:INPUT RECORD TOO LONG",
    "    23:BACKSPACE ERROR",
    "    24:END-OF-FILE DURING READ",
    "    25:RECORD NUMBER OUTSIDE RANGE",
    "    26:OPEN OR DEFINE FILE REQUIRED",
    "    27:TOO MANY RECORDS IN I/O STATEMEMT",
    "    28:CLOSE ERROR",
    "    29:FILE NOT FOUND",
    "    30:OPEN FAILURE",
    "    31:MIXED FILE ACCESS MODE",
    "    32:INVALID LOGICAL UNIT NUMBER",
    "    33:ENDFILE ERROR",
    "    34:UNIT ALREADY OPEN",
    "    35:SEGMENTED RECORD FORMAT ERROR",
    "    36:ATTEMPT TO ACCESS NON-EXISTENT RECORD",
    "    37:INCONSISTENT RECORD LENGTH",
    "    38:ERROR DURING WRITE",
    "    39:ERROR DURING READ",
    "    40:RECURSIVE I/O OPERATION",
    "    41:INSUFFICIENT VIRTUAL MEMORY",
    "    42:NO SUCH DEVICE",
    "    43:FILE NAME SPECIFICATION ERROR",
    "    44:INCONSISTENT RECORD TYPE",
    "    45:KEYWORD VALUE ERROR IN OPEN STATEMENT",
    "    46:INCONSISTENT OPEN/CLOSE PARAMETERS",
    "    47:WRITE TO READONLY FILE",
    "    48:INVALID ARGUMENT TO FORTRAN RUN-TIME LIBRARY",
    "    49:INVALID KEY SPECIFICATION",
    "    50:INCONSISTENT KEY CHANGE OR DUPLICATE KEY",
    "    51:INCONSISTENT FILE ORGANIZATION",
    "    52:SPECIFIED RECORD LOCKED",
    "    53:NO CURRENT RECORD",
    "    54:REWRITE ERROR",
    "    55:DELETE ERROR",
    "    56:UNLOCK ERROR",
    "    57:FIND ERROR",
    "    59:LIST-DIRECTED I/O SYNTAX ERROR",
    "    60:INFINITE FORMAT LOOP",
    "    61:FORMAT/VARIABLE-TYPE MISMATCH",
    "    62:SYNTAX ERROR IN FORMAT",
    "    63:OUTPUT CONVERSION ERROR",
    "    64:INPUT CONVERSION ERROR",
    "    66:OUTPUT STATEMENT OVERFLOWS RECORD",
    "    67:INPUT STATEMENT REQUIRES TOO MUCH DATA",
    "    68:VARIABLE FORMAT EXPRESSION VALUE ERROR",
    "   600:ACCESS NOT ALLOWED",
    "   601:FILE ALREADY EXISTS",
    "   602:FILE NOT FOUND",
    "   603:TOO MANY OPEN FILES",
    "   605:ILLEGAL STRUCTURE FOR UNFORMATTED FILE",
    "   607:FILE READ-ONLY OR LOCKED AGAINST WRITING",
    "   608:NO SPACE LEFT ON DEVICE",
    "   612:FILE NOT OPEN FOR READING OR FILE LOCKED",
    "   613:END OF FILE ENCOUNTERED",
    "   616:INVALID NUMBER IN INPUT",
};

}  // namespace

int iostat_table_size() { return static_cast<int>(error_table.size()); }

void IOSTXT(int iostat, std::string& text) {
    text.assign(text.size(), ' ');
    // Six columns match the number field that begins each table text: 29 becomes four blanks and
    // "29", which finds "FILE NOT FOUND".
    const std::string number = fmt::I(iostat, 6);
    for (const char* entry : error_table) {
        if (std::strncmp(entry, number.c_str(), 6) == 0) {
            assign_fixed(text, entry);
            return;
        }
    }
    std::string message = "OPERATING SYSTEM MESSAGE NO.: ";
    // The message is 30 characters and the number 6, so the number is added only to a field of 36
    // or more; a shorter one would show it cut.
    if (text.size() >= 36) message = fixed(message, 30) + number;
    assign_fixed(text, message);
}

std::string iostat_text(int iostat) {
    std::string text(72, ' ');
    IOSTXT(iostat, text);
    return std::string(trimmed(text));
}

std::string iostat_reason(int iostat) { return std::string(stripped(iostat_text(iostat))); }

std::string line_read_failure(int iostat) {
    return iostat == IOS_RECORD_LENGTH ? "it is longer than " + std::to_string(IOS_LONGEST_RECORD) + " characters"
                                       : iostat_reason(iostat);
}

namespace {

// Empty means not formed yet. Once set, the name serves every later SCRNAM call, so a change of
// TMPDIR has no effect until scrnam_reset.
std::string& scratch_name() {
    static std::string name;
    return name;
}

}  // namespace

void scrnam_reset() { scratch_name().clear(); }

// The name is made of TMPDIR, the login name and four digits: "/tmp", "user" and "2345" give
// "/tmp/user2345". Without TMPDIR it has no folder part and so lies in the current folder.
void SCRNAM(std::string& name) {
    std::string& stored = scratch_name();
    if (stored.empty()) {
        // the whole of TMPDIR, however long: a name cut to a fixed length would lie in another folder,
        // and one formed in the current folder instead put a 6-DOF read's scratch files there unsaid
        const auto folder = environment_value("TMPDIR");
        std::string dir(trimmed(folder ? *folder : std::string()));
        if (!dir.empty() && dir.back() != '/') dir += '/';

        std::string user = fixed(host_login_name(), 20);
        if (LENTRM(user) == 0) user = "TMP";

        int id = 0;
        PROCID(id);
        // Ten digits with leading zeros, of which the last four are kept: process 12345 gives
        // "0000012345" and the extension "2345".
        const std::string digits = fmt::I(id, 10, 10);
        const std::string extension = digits.substr(6, 4);

        // Sized from the parts so that FILNAM cannot cut the name and its return value needs no
        // test; 80 is the least width.
        stored.assign(std::max<std::size_t>(80, dir.size() + static_cast<std::size_t>(LENTRM(user)) + extension.size()), ' ');
        FILNAM(dir, user, extension, stored);
    }
    // the caller's field, widened where the name is longer
    name.assign(std::max(name.size(), stored.size()), ' ');
    name.replace(0, stored.size(), stored);
}

void GetErrorText(int error_number, std::string& text) {
    const std::size_t room = text.size();
    char buf[256] = {};
    // The GNU form may return a fixed text and leave buf unused, so the returned pointer is read,
    // not buf.
    const char* message = ::strerror_r(error_number, buf, sizeof buf);  // GNU form: returns the text
    std::string m = message ? message : "";
    if (m.size() > room) m.resize(room);
    // Padded with zero bytes rather than blanks, so the result reads as a C string; its size stays
    // as the caller set it.
    text.assign(room, '\0');
    text.replace(0, m.size(), m);
}

}  // namespace pelhor
