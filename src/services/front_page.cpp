/*
 * Composes a title page in memory and writes it to a unit, and supplies the host, date and time
 * texts printed on it. FRONTPG places texts on a Page grid, and only its final loop writes rows
 * out, so a later put overwrites an earlier one. The host routines share the one facts object: the
 * first request fetches a value and later ones reuse it until a reset. INSTINF builds on COMPNM,
 * CPUTYP and OSVERS, and its letter-case flag decides how FRONTPG writes the finished rows.
 */
#include "services/front_page.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/host.h"
#include "platform/system.h"
#include "services/configuration.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {
HostFacts facts;

// The family name in block letters, 10 rows.
constexpr std::array<const char*, 10> kBlockLetters = {
    "**    **     **     **        **    **   ******  ",
    "**    **    ****    **        **   **   ******** ",
    "**    **   **  **   **        **  **    **    ** ",
    "**    **  **    **  **        ** **     **    ** ",
    "********  **    **  **        ****      **    ** ",
    "********  ********  **        ****      **    ** ",
    "**    **  ********  **        ** **     **    ** ",
    "**    **  **    **  **        **  **    **    ** ",
    "**    **  **    **  ********  **   **   ******** ",
    "**    **  **    **  ********  **    **   ******  ",
};

constexpr std::size_t kShortWidth = 79;
constexpr std::size_t kMaxRows = 70;
// Rows are stored wider than the printed page; the width passed to put must not exceed this
// length, or its replace could run past the row.
constexpr std::size_t kRowLength = 131;

// The page being composed: rows of kRowLength characters, numbered from 1.
struct Page {
    std::vector<std::string> rows = std::vector<std::string>(kMaxRows, std::string(kRowLength, ' '));
    // Highest row addressed so far. Only rows up to here are written, so moving a row counter on
    // without a put adds nothing at the end.
    std::size_t used = 0;
    // Puts a text at a row and column (from 1), cut at the page width.
    void put(std::size_t row, long column, std::string_view text, std::size_t width) {
        // Rows outside 1 to 70 are dropped without notice, while a column below 1 becomes 1, so an
        // over-long centred text starts at the left edge.
        if (row < 1 || row > kMaxRows) return;
        used = std::max(used, row);
        if (column < 1) column = 1;
        const std::size_t at = static_cast<std::size_t>(column - 1);
        if (at >= width) return;
        // Replacing as many characters as are put in keeps the row length constant. At column 75
        // with width 79, at is 74 and 5 characters of the text are kept.
        const std::string_view part = text.substr(0, std::min(text.size(), width - at));
        rows[row - 1].replace(at, part.size(), part);
    }
};

std::string cached(std::optional<std::string>& slot, std::size_t length, std::string (*fetch)()) {
    // An empty slot means not fetched yet; a blank answer still fills the slot, so it is not asked
    // for again.
    if (!slot) slot = fixed(fetch(), length);
    return *slot;
}

std::string fetch_processor() { return std::to_string(host_processor_type()); }
}  // namespace

void HostFacts::reset() { *this = HostFacts{}; }
HostFacts& HOST_DAT() { return facts; }

void COMPNM(std::string& text) { assign_fixed(text, cached(facts.computer, 80, host_computer_name)); }
void CPUTYP(std::string& text) { assign_fixed(text, cached(facts.processor, 80, fetch_processor)); }
void OSVERS(std::string& text) { assign_fixed(text, cached(facts.os_version, 80, host_os_version)); }
void USRNAM(std::string& text) { assign_fixed(text, cached(facts.login, 20, host_login_name)); }

void USRINF(std::string& user, int& batch) {
    USRNAM(user);
    batch = ISBTCH();
}

void INSTINF(std::string& installation, std::string& processor, std::string& os_version, int& letter_case) {
    if (!facts.installation) {
        HostFacts::Installation record;
        std::string first(50, ' ');
        int n = 0;
        CFGGET("GET", "INSTALLATION", std::span<std::string>(&first, 1), 1, n);
        std::string computer(80, ' ');
        COMPNM(computer);
        const std::string_view name = trimmed(computer);
        const std::size_t used = static_cast<std::size_t>(LENTRM(first));
        // One blank separates the two parts: with 1 character used, an 8-character name goes to
        // offsets 2 to 9. A name that would pass 50 characters is left out whole rather than cut.
        if (used + 1 + name.size() <= 50) first.replace(used + 1, name.size(), name);
        record.text = first;
        record.processor = std::string(50, ' ');
        CPUTYP(record.processor);
        record.os_version = std::string(50, ' ');
        OSVERS(record.os_version);
        record.letter_case = LCASEF();
        facts.installation = record;
    }
    assign_fixed(installation, facts.installation->text);
    assign_fixed(processor, facts.installation->processor);
    assign_fixed(os_version, facts.installation->os_version);
    letter_case = facts.installation->letter_case;
}

void DATSTR(std::string& text) {
    static constexpr std::string_view months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    const ClockReading now = clock_now();
    // Keeps the offset into months within the string: 1 gives 0 for JAN and 12 gives 33 for DEC.
    const int month = std::clamp(now.month, 1, 12);
    char buffer[32];
    // The precision in %.3s is essential, because data() points into the whole month list, which
    // runs on after the three letters.
    std::snprintf(buffer, sizeof buffer, "%02d-%.3s-%04d", now.day,
                  months.substr(static_cast<std::size_t>(month - 1) * 3, 3).data(), now.year);
    assign_fixed(text, buffer);
}

void TIMSTR(std::string& text) {
    const ClockReading now = clock_now();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    assign_fixed(text, buffer);
}

void LISLIN(int flag, std::string_view text) {
    if (flag == 0) unit_write(standard_output_unit(), text);
}

void FRONTPG(int unit, std::string_view program_name, std::string_view title, std::string_view version,
             std::string_view update, std::string_view notes, std::string_view release_date,
             std::string_view style) {
    if (!same_padded(upper(style), "SHORT")) return;  // "NONE" and the styles this program never uses
    std::string user(20, ' ');
    int batch = 0;
    USRINF(user, batch);
    const std::size_t width = kShortWidth;
    Page page;

    for (std::size_t i = 0; i < kBlockLetters.size(); ++i) page.put(4 + i, 7, kBlockLetters[i], width);

    // Program name spaced out on row 18, title centred on row 20, a box of asterisks around both.
    const std::string_view name = trimmed(program_name);
    std::string spaced;
    for (char c : name) {
        if (!spaced.empty()) spaced += ' ';
        spaced += c;
    }
    // Spaced out, n letters take 2n - 1 columns, so starting at 40 - n centres them on column 39:
    // 6 letters fill columns 34 to 44.
    const long name_column = 40 - static_cast<long>(name.size());
    const std::string_view title_1 = trimmed(title.substr(0, std::min<std::size_t>(title.size(), 80)));
    const long title_column = 40 - static_cast<long>(title_1.size()) / 2;
    page.put(18, name_column, spaced, width);
    page.put(20, title_column, title_1, width);
    const long left = std::max(1L, std::min(name_column, title_column) - 4);
    // The column sums are one past the last character, so + 3 leaves three blanks before the right
    // wall, as - 4 does at the left. A 6-letter name and a 20-character title give left 26 and
    // right 53.
    const long right = std::min(static_cast<long>(width),
                                std::max(name_column + static_cast<long>(spaced.size()),
                                         title_column + static_cast<long>(title_1.size())) + 3);
    const std::string edge(static_cast<std::size_t>(right - left + 1), '*');
    page.put(16, left, edge, width);
    page.put(22, left, edge, width);
    for (std::size_t row = 17; row <= 21; ++row) {
        page.put(row, left, "*", width);
        page.put(row, right, "*", width);
    }
    std::size_t row = 24;
    // Characters 81 to 160 of the title go below the box; when not blank they push the labelled
    // lines from row 24 to row 26.
    if (title.size() > 80) {
        const std::string_view title_2 = trimmed(title.substr(80, 80));
        if (!title_2.empty()) {
            page.put(row, 40 - static_cast<long>(title_2.size()) / 2, title_2, width);
            row += 2;
        }
    }

    // The labelled lines.
    constexpr long column = 7;
    std::string date(11, ' '), time(8, ' ');
    DATSTR(date);
    TIMSTR(time);
    page.put(row++, column, "Program id   : " + std::string(trimmed(version)), width);
    page.put(row++, column, "Release date : " + std::string(trimmed(release_date)), width);
    page.put(row++, column, "Access time  : " + date + " " + time, width);
    // Without a login name no gap remains, since row advances only together with the put.
    if (LENTRM(user) > 0) page.put(row++, column, "User id      : " + std::string(trimmed(user)), width);
    ++row;
    std::string installation(25, ' '), processor(25, ' '), os_version(25, ' ');
    int letter_case = 0;
    // Must come before the writing loop, which needs letter_case. The 25-character texts receive
    // the front part of the 50-character record.
    INSTINF(installation, processor, os_version, letter_case);
    page.put(row++, column, "Computer         : " + processor, width);
    page.put(row++, column, "Impl. update     : " + std::string(trimmed(update)), width);
    page.put(row++, column, "Operating system : " + os_version, width);
    page.put(row++, column, "Installation     : " + installation, width);
    if (LENTRM(notes) > 0) {
        ++row;
        page.put(row++, column, "Special notes for this program version :", width);
        page.put(row++, column + 2, trimmed(notes), width);
    }
    std::vector<std::string> addresses(5, std::string(50, ' '));
    int count = 0;
    CFGGET("GET", "LOCAL-ADDRESSES", addresses, 5, count);
    if (count > 0) ++row;
    for (int i = 0; i < count; ++i) page.put(row++, column + 2, trimmed(addresses[static_cast<std::size_t>(i)]), width);

    const int output_unit = standard_output_unit();
    for (std::size_t r = 0; r < page.used; ++r) {
        std::string line = page.rows[r].substr(0, width);
        if (letter_case != 0) UPCSIP(line);
        // A blank row is kept as one blank, so the empty rows 1 to 3 and the gaps between blocks
        // still produce records.
        const std::size_t length = std::max<std::size_t>(1, static_cast<std::size_t>(LENTRM(line)));
        line.resize(length);
        if (unit == output_unit) {
            LISLIN(0, line);
        } else {
            unit_write(unit, line);
        }
    }
}

}  // namespace pelhor
