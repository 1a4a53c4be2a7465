#include "model/file_admin.h"

#include <array>
#include <filesystem>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/parsing.h"
#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "model/report.h"
#include "services/files.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr std::size_t name_length = 73;

// State kept between calls.
struct FiladmState {
    std::string file = std::string(name_length, ' ');
    int append = 0;      // answer of the last append question
    bool exists = false; // existence of the file at the last inquiry
    int iostat = 0;      // I/O status of the last open, rewind or backspace
    int ifile = 1, iresu = 1;
    std::array<int, 2> print_pair{0, 0};
};
FiladmState state;

std::string kind_name(int ifil) {
    switch (ifil) {
    case 3: return "External read file  ";
    case 4: return "Report file         ";
    case 5: return "Response ID file    ";
    case 7: return "Environment file    ";
    case 8: return "Response file       ";
    case 9: return "External print file ";
    default: return std::string(20, ' ');
    }
}

std::string question_text(int ifil, const std::string& prompt) {
    switch (ifil) {
    case 3: return "External read file name";
    case 4: return "Name of report file ";
    case 5: return "File for identification of stored data";
    case 7: return "Environment file ";
    case 8: return "Response file ";
    case 9: return "External print file name";
    default: return prompt;
    }
}

struct Call {
    int iop, ifil, lfu, iquest, iftyp, nrec;
    const std::string& name;
    int msgunit;
};

// What follows the message line of a failure report.
enum class Detail {
    none,       // nothing
    dump,       // the parameter dump
    dump_name,  // the dump, and the file name when it was asked
    dump_ios,   // the dump, the file name when it was asked, and the I/O status
    written,    // the dump, the file name, the I/O status and its text (a file that could not be written)
};

// The framed report of a failure (with the reason `why` below its message, where given) with the details
// the error table gives it, then the continue pause.
void report(const Call& c, int number, const std::string& text, int severity, Detail detail,
            const std::string& why = "") {
    const bool dump = detail != Detail::none;
    std::vector<std::string> lines{text};
    if (!why.empty()) lines.push_back(why);
    if (dump) {
        const std::string indent(4, ' ');  // PELERR adds one more blank
        lines.push_back(indent + "ROUTINE OPTION.............IOP     = " + fmt::I(c.iop, 5));
        lines.push_back(indent + "FILE NUMBER................IFIL    = " + fmt::I(c.ifil, 5) + " " + kind_name(c.ifil));
        lines.push_back(indent + "FILE UNIT..................LFU     = " + fmt::I(c.lfu, 5));
        lines.push_back(indent + "QUESTION OF FILE NAME......IQUEST  = " + fmt::I(c.iquest, 5));
        lines.push_back(indent + "FILE TYPE..................IFTYP   = " + fmt::I(c.iftyp, 5));
        lines.push_back(indent + "NUMBER OF WORDS PR RECORD..NREC    = " + fmt::I(c.nrec, 5));
        if ((c.iquest == 1 && detail != Detail::dump) || detail == Detail::written)
            lines.push_back(indent + "FILE NAME: " + std::string(trimmed(c.name)));
        if (detail == Detail::dump_ios || detail == Detail::written)
            lines.push_back(indent + "ERROR CODE..................IOSTAT = " + fmt::I(state.iostat, 5));
        if (detail == Detail::written) lines.push_back(indent + iostat_text(state.iostat));
    }
    PELERR("FILADM", number, lines, severity, c.msgunit);
    int pause_status = 0;
    TEPUCON(state.ifile, state.iresu, state.print_pair, 1, pause_status);
}

// True when `unit` is connected to the file `wanted` (whole names compared, or the same file).
bool connected_to(int unit, std::string_view wanted) {
    if (!unit_is_open(unit)) return false;
    std::string connected(trimmed(unit_file_name(unit)));
    std::string name(trimmed(wanted));
    if (connected.empty() || name.empty()) return false;
    if (connected == name) return true;
    std::error_code ec;
    return std::filesystem::equivalent(connected, name, ec);
}

// Opens sequentially after closing whatever else the unit holds.
int open_seq(int unit, const std::string& file, std::string_view status, std::string_view form) {
    if (unit_is_open(unit) && !connected_to(unit, file)) unit_close(unit);
    int ios = 0;
    OPNSEQ(unit, "", file, "", status, form, ios);
    return ios;
}

// Positions an open print file in front of its END line, or at its end when it has none. Only a
// regular file has an end to search for (a device may give lines for ever); elsewhere the data are
// written where the file stands.
int position_before_end(int unit) {
    if (!unit_is_regular_file(unit)) return 0;
    std::string line(80, ' ');
    for (;;) {
        int status = 0;
        REALIN(unit, line, status);
        if (status == -1) return 0;      // end of the file: new data go after the last line
        if (status != 0) return -status;  // a read error (a record longer than any the program writes)
        int n_key = 20, n_line = static_cast<int>(line.size()), identical = 0;
        TEPUIDM(1, "END                 ", n_key, line, n_line, identical);
        if (identical == 1) return unit_backspace(unit);
    }
}

}  // namespace

int filadm_append_answer() { return state.append; }

void filadm_reset() { state = FiladmState{}; }

void refuse_print_file(std::string_view name) {
    const std::string reason = state.iostat != 0 ? iostat_reason(state.iostat) : std::string("the file cannot be opened");
    refuse_answer(question_text(9, ""), trimmed(name), reason);
}

void FILADM(int iop, int ifil, int lfu, int iquest, std::string& name, int& iftyp, int& nrec,
            std::string& prompt, int msgunit, int& status) {
    const Call call{iop, ifil, lfu, iquest, iftyp, nrec, name, msgunit};

    if (iop < FILADM_OPEN || iop > FILADM_ASK) {
        status = -3;
        report(call, 3, "Wrong routine option number, IOP", SEV_ERROR, Detail::dump_name);
        return;
    }
    if (iop == FILADM_CLOSE) {
        // what is still buffered is written now: a full disk shows here (or showed at an earlier
        // write), and must not pass as a complete file. The file was open: the failure is a write's.
        state.iostat = unit_is_open(lfu) ? unit_close(lfu) : 0;
        if (state.iostat > 0) {
            status = -10;
            report(call, 4, "Error writing file - the data could not all be written", SEV_ERROR, Detail::written);
        }
        return;
    }
    if (iop == FILADM_REWIND || iop == FILADM_BACKSPACE) {
        state.iostat = iop == FILADM_REWIND ? unit_rewind(lfu) : unit_backspace(lfu);
        if (state.iostat > 0) {
            status = -10;
            report(call, 4, "Error opening file - confer operative system manuals", SEV_ERROR, Detail::dump_ios);
        }
        return;
    }
    if (ifil < 3 || ifil > 9) {
        status = -2;
        report(call, 2, "File number out of range", SEV_ERROR, Detail::dump_name);
        return;
    }

    // The file name: asked, or the caller's.
    if (iquest == 1) {
        if (ifil != 6) assign_fixed(prompt, question_text(ifil, prompt));
        std::string answer = fixed(name, 70);
        int ask_status = 0;
        TEPUTXT(state.ifile, state.iresu, state.print_pair, prompt, 1, 72, answer, ask_status);
        if (ask_status < 0) {
            status = -1;
            report(call, 8, "Error returned from TEPU routine", SEV_RETURNED, Detail::none);
            return;
        }
        status = 0;
        // a name that does not fit the field would open another file (its first 70 characters), a
        // NUL inside it the file named by its first part: neither is the file the user named
        const bool cut = TEPULIO.answer_cut && ask_status == 0;
        if (cut) refuse_answer(prompt, std::string(trimmed(answer)) + "...", "a file name has at most 70 characters");
        if (cut || trimmed(answer).find('\0') != std::string_view::npos) {
            state.iostat = IOS_NAME_ERROR;
            status = -10;
            report(call, 4, "Error opening file - confer operative system manuals", SEV_ERROR, Detail::dump_ios);
            return;
        }
        int n = static_cast<int>(answer.size()), significant = 0;
        TEPUCMP(answer, n, significant);
        state.file = fixed(answer, name_length);
        assign_fixed(name, answer);
    } else {
        state.file = ifil == 6 ? fixed("MTEMPO", name_length) : fixed(name, name_length);
    }
    const std::string file(trimmed(state.file));
    // files 3 and 7 are read, found regardless of letter case where the name as written finds none;
    // the others are written under the name as written, and only a file of that name is appended to
    const bool read_only = ifil == 3 || ifil == 7;
    state.exists = !file.empty() && (read_only ? file_exists(file) : file_exists_as_written(file));

    if (ifil == 4 || ifil == 9) {
        std::string question = fixed("Append data to file if it already exists ?", 64);
        int present = 0, answer = 0, ask_status = 0;
        TEPUYNQ(state.ifile, state.iresu, state.print_pair, question, present, answer, ask_status);
        if (ask_status < 0) {
            status = -1;
            report(call, 8, "Error returned from TEPU routine", SEV_RETURNED, Detail::none);
            return;
        }
        status = 0;
        state.append = answer;
    }
    if (iop == FILADM_ASK) return;

    const bool append = (ifil == 4 || ifil == 9) && state.exists && state.append == 1;
    bool opened = true;
    switch (ifil) {
    case 3:
        if (!state.exists) {
            status = -11;
            // a name that several files match in other letters names none of them: the report says which
            report(call, 7, "System data file is not found : " + state.file.substr(0, 20), SEV_ERROR, Detail::none,
                   several_files_named(file));
            return;
        }
        // a file that is only read is opened for reading only: one the user may read but not write
        // (a shared library's, a write-protected one) is read as any other
        state.iostat = open_seq(lfu, file, "READ", "FORMATTED");
        break;
    case 4:
        // a report is appended to at its end, however long it is
        state.iostat = open_seq(lfu, file, append ? "APPEND" : "UNKNOWN", "FORMATTED");
        break;
    case 5:
        state.iostat = open_seq(lfu, file, "UNKNOWN", "FORMATTED");
        break;
    case 9:
        // a print file is written beside the old one (from a copy of it, which an append adds to)
        // and replaces it at the close only when complete: a failure or a killed run leaves the old
        // file whole
        state.iostat = open_seq(lfu, file, "REVISE", "FORMATTED");
        break;
    case 6:
        state.iostat = open_seq(lfu, file, "SCRATCH", "UNFORMATTED");
        break;
    case 7:
        iftyp = 1;
        state.append = 1;
        assign_fixed(prompt, trimmed(unit_file_name(lfu)));
        // the file the unit reads, however the name is written (P.ENV for p.env), goes on where it stands
        if (unit_of_file(file) == lfu) opened = false;
        else state.iostat = open_seq(lfu, file, "READ", "FORMATTED");
        break;
    case 8: {
        assign_fixed(prompt, trimmed(unit_file_name(lfu)));
        const bool same = connected_to(lfu, file);
        if (iftyp == 0) {
            if (same) {
                nrec = unit_recl(lfu) / 4;
                opened = false;
            } else {
                if (unit_is_open(lfu)) unit_close(lfu);
                state.iostat = 0;
                OPNDIR(lfu, "", file, "", "UNKNOWN", nrec, "UNFORMATTED", state.iostat);
            }
        } else if (iftyp == 1) {
            if (same) opened = false;
            else state.iostat = open_seq(lfu, file, "UNKNOWN", "FORMATTED");
        } else {
            status = -1;
            report(call, 1, "Input parameters out of range", SEV_ERROR, Detail::dump);
            return;
        }
        break;
    }
    default:
        break;
    }
    // any non-zero status of an open is a failure (a positive one is the usual kind)
    if (opened && state.iostat != 0) {
        status = -10;
        report(call, 4, "Error opening file - confer operative system manuals", SEV_ERROR, Detail::dump_ios);
        return;
    }

    if (ifil == 9 && append) {
        state.iostat = position_before_end(lfu);
        if (state.iostat > 0) {
            status = -10;
            report(call, 4, "Error opening file - confer operative system manuals", SEV_ERROR, Detail::dump_ios);
        }
    }
}

}  // namespace pelhor
