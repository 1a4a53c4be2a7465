#include "model/long_term_store.h"

#include <algorithm>
#include <array>

#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "model/file_admin.h"
#include "model/parameter_questions.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

LtsDat LTS_DAT;

namespace {

// "Response file " as one text parameter with the present name; status 10 when it was kept.
void ask_file_name(std::string& name, int& status) {
    LtsDat& s = LTS_DAT;
    status = 0;
    ask_text_parameter(s.ifile, s.iresu, s.print_pair, "Response file ", name, status);
}

void report_open_failure(int unit, const std::string& file) {
    unit_write(unit, "");
    unit_write(unit, " *** ERROR *** in routine LTS_STORE");
    unit_write(unit, " Opening of file: " + std::string(trimmed(file)) + " failed");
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

void LTS_STORE(int message_unit, int response_unit, int id_unit) {
    LtsDat& s = LTS_DAT;
    const int n = std::clamp(s.count, 0, LtsDat::capacity);
    if (s.response_open == 0) assign_fixed(s.response_file, "RES.DAT");

    const std::string before = s.response_file;
    int ask_status = 0;
    ask_file_name(s.response_file, ask_status);
    if (ask_status < 0) return;
    const bool was_open = s.response_open == 1;
    if (!was_open) {
        if (ask_status == 10) s.response_file = before;
        s.values_per_record = 5;
        int iftyp = 1, nrec = n, status = 0;
        std::string prompt(80, ' ');
        FILADM(FILADM_OPEN, 8, response_unit, 0, s.response_file, iftyp, nrec, prompt, message_unit, status);
        if (status < 0) {
            report_open_failure(message_unit, s.response_file);
            return;
        }
    } else {
        // the file opened first stays the response file for the rest of the run
        s.response_file = before;
    }

    int per_record = s.values_per_record;
    ask_status = 0;
    ask_int_parameter(s.ifile, s.iresu, s.print_pair, "Values per record", per_record, 1, 9999, ask_status);
    if (ask_status < 0) return;
    per_record = std::clamp(per_record, 1, 9999);
    if (s.id_written == 0) s.values_per_record = per_record;

    // one blank and per_record values in G13.6 form per record
    for (int first = 0; first < n; first += per_record) {
        std::string record(1, ' ');
        const int last = std::min(n, first + per_record);
        for (int i = first; i < last; ++i) record += fmt::G(s.values[static_cast<std::size_t>(i)], 13, 6);
        unit_write(response_unit, record);
    }
    unit_flush(response_unit);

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
            return;
        }
        for (int i = 0; i < n; ++i) {
            // item numbers beyond 999 get the room they need instead of a field of stars
            const int width = i + 1 > 999 ? 4 : 3;
            unit_write(id_unit, fmt::X(2) + fmt::I(i + 1, width) + fmt::X(2) + stored[static_cast<std::size_t>(i)]);
        }
        s.id_written = 1;
        FILADM(FILADM_CLOSE, 5, id_unit, 0, s.id_file, iftyp, nrec, prompt, message_unit, status);
    } else {
        FILADM(FILADM_ASK, 5, id_unit, 1, s.id_file, iftyp, nrec, prompt, message_unit, status);
    }
}

}  // namespace pelhor
