#include "model/long_term_store.h"

#include <algorithm>
#include <array>

#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "model/file_admin.h"
#include "model/parameter_questions.h"
#include "services/files.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

LtsDat LTS_DAT;

namespace {

// The longest response file name: its identification file "ID_" and the name must fit in the 70
// characters of the file question's answer; a longer name is refused rather than cut to another file.
constexpr std::size_t longest_name = 67;

// "Response file " as one text parameter with the present name; status 10 when it was kept.
// False when the answer was too long.
bool ask_file_name(std::string& name, int& status) {
    LtsDat& s = LTS_DAT;
    status = 0;
    return ask_file_name_parameter(s.ifile, s.iresu, s.print_pair, "Response file ", name, longest_name, status);
}

void report_open_failure(int unit, const std::string& file) {
    unit_write(unit, "");
    unit_write(unit, " *** ERROR *** in routine LTS_STORE");
    unit_write(unit, " Opening of file: " + std::string(trimmed(file)) + " failed");
}

void report_write_failure(int unit, const std::string& file, int iostat) {
    unit_write(unit, "");
    unit_write(unit, " *** ERROR *** in routine LTS_STORE");
    unit_write(unit, " Writing of file: " + std::string(trimmed(file)) + " failed: " + iostat_text(iostat));
}

}  // namespace

int LTS_ISON() { return LTS_DAT.longterm; }

void LTS_PICK(std::span<const float> values, std::span<const std::string> names, int& status) {
    LtsDat& s = LTS_DAT;
    status = 0;
    if (s.longterm == 0) return;
    const int offered = static_cast<int>(std::min(names.size(), values.size()));
    const int m = std::min(LtsDat::capacity - s.count, offered);
    if (m <= 0) {
        status = -1;
        return;
    }
    std::string title = fixed("PICK ONE ITEM FOR SAVING ; Return = End input", 80);
    const std::span<const std::string> items = names.first(static_cast<std::size_t>(m));
    for (;;) {
        int choice = -1, menu_status = 0;
        MENU(s.ifile, s.iresu, s.print_pair, title, m, items, 1, choice, menu_status);
        if (menu_status < 0 || choice < 1 || choice > m) return;
        // the user may pick more items than there was room for when the list was offered
        if (s.count >= LtsDat::capacity) {
            PELERR("LTS_PICK", std::nullopt, "The long-term store is full: no more values can be saved",
                   SEV_WARNING, 6);
            status = -1;
            return;
        }
        const auto k = static_cast<std::size_t>(choice - 1);
        const auto slot = static_cast<std::size_t>(s.count);
        s.values[slot] = values[k];
        s.names[slot] = fixed(names[k], LtsDat::name_length);
        ++s.count;
    }
}

int LTS_STORE(int message_unit, int response_unit, int id_unit) {
    LtsDat& s = LTS_DAT;
    const int n = std::clamp(s.count, 0, LtsDat::capacity);
    if (s.response_open == 0) assign_fixed(s.response_file, "RES.DAT");

    const std::string before = s.response_file;
    int ask_status = 0;
    if (!ask_file_name(s.response_file, ask_status)) {
        unit_write(message_unit, "");
        unit_write(message_unit, " *** ERROR *** in routine LTS_STORE");
        unit_write(message_unit,
                   " The name of the response file is longer than " + std::to_string(longest_name) + " characters");
        return -1;
    }
    if (ask_status < 0) return 1;
    const bool was_open = s.response_open == 1;
    if (!was_open) {
        if (ask_status == 10) s.response_file = before;
        s.values_per_record = 5;
        int iftyp = 1, nrec = n, status = 0;
        std::string prompt(80, ' ');
        FILADM(FILADM_OPEN, 8, response_unit, 0, s.response_file, iftyp, nrec, prompt, message_unit, status);
        if (status < 0) {
            report_open_failure(message_unit, s.response_file);
            return -1;
        }
    } else {
        // the file opened first stays the response file for the rest of the run
        s.response_file = before;
    }

    int per_record = s.values_per_record;
    ask_status = 0;
    ask_int_parameter(s.ifile, s.iresu, s.print_pair, "Values per record", per_record, 1, 9999, ask_status);
    if (ask_status < 0) return 1;
    per_record = std::clamp(per_record, 1, 9999);
    if (s.id_written == 0) s.values_per_record = per_record;

    // one blank and per_record values in G13.6 form per record
    for (int first = 0; first < n; first += per_record) {
        std::string record(1, ' ');
        const int last = std::min(n, first + per_record);
        for (int i = first; i < last; ++i) record += fmt::G(s.values[static_cast<std::size_t>(i)], 13, 6);
        unit_write(response_unit, record);
    }
    // every write of the block is checked (the first failure is kept): a full disk loses the block,
    // which the store then keeps
    if (const int written = unit_flush(response_unit); written != 0) {
        report_write_failure(message_unit, s.response_file, written);
        return -1;
    }

    std::vector<std::string> stored(s.names.begin(), s.names.begin() + n);
    std::fill(s.values.begin(), s.values.begin() + n, 0.0f);
    s.count = 0;

    if (!was_open) {
        s.id_file = fixed("ID_" + s.response_file, 83);
        s.response_open = 1;
    }
    std::string prompt(80, ' ');
    int iftyp = 1, nrec = 0, status = 0;
    if (s.id_written == 0) {
        FILADM(FILADM_OPEN, 5, id_unit, 1, s.id_file, iftyp, nrec, prompt, message_unit, status);
        if (status < 0) {
            report_open_failure(message_unit, s.id_file);
            return -1;
        }
        for (int i = 0; i < n; ++i) {
            // item numbers beyond 999 get the room they need instead of a field of stars
            const int width = i + 1 > 999 ? 4 : 3;
            unit_write(id_unit, fmt::X(2) + fmt::I(i + 1, width) + fmt::X(2) + stored[static_cast<std::size_t>(i)]);
        }
        s.id_written = 1;
        // a file that could not be written completely is reported by the close and fails the store
        FILADM(FILADM_CLOSE, 5, id_unit, 0, s.id_file, iftyp, nrec, prompt, message_unit, status);
    } else {
        FILADM(FILADM_ASK, 5, id_unit, 1, s.id_file, iftyp, nrec, prompt, message_unit, status);
    }
    return status < 0 ? -1 : 0;
}

}  // namespace pelhor
