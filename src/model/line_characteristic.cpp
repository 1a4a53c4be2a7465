#include "model/line_characteristic.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/questions.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "services/format.h"
#include "services/units.h"

namespace pelhor {

namespace {

// Characteristic number of a line; line and characteristic numbers are kept in range by the readers
// and editors that store them.
int characteristic_of(int line) {
    assert(line >= 1 && line <= MAX_LINES);
    const int c = MOORING_DAT.lichar(line);
    assert(c >= 1 && c <= MAX_CHARACTERISTICS);
    return c;
}

// The seven per-line tables in the module's column order.
std::array<FArray<float>*, 7> module_tables() {
    MooringDat& m = MOORING_DAT;
    return {&m.xllc, &m.tenslc, &m.txlc, &m.tylc, &m.tzlc, &m.tenalc, &m.susplc};
}

void refuse_set(const char* what, int count) {
    const std::array<std::string, 1> lines{std::string("Wrong number of ") + what + "-points (" + fmt::I(count, 3) +
                                           ") in line characteristic"};
    ERRTXT("set_characteristic (line_characteristic)", lines, SEV_RETURNED);
}

}  // namespace

LineTables line_tables(int line) {
    MooringDat& m = MOORING_DAT;
    const int c = characteristic_of(line);
    LineTables lt;
    lt.xl = LevelTable::of_line(m.xllc, line);
    lt.t = LevelTable::of_line(m.tenslc, line);
    lt.tx = LevelTable::of_line(m.txlc, line);
    lt.ty = LevelTable::of_line(m.tylc, line);
    lt.tz = LevelTable::of_line(m.tzlc, line);
    lt.susp = LevelTable::of_line(m.susplc, line);
    lt.tanch = LevelTable::of_line(m.tenalc, line);
    lt.zl = std::span<const float>(&m.zllc(1, c), MAX_VERTICAL_LEVELS);
    lt.npocha = m.npocha(c);
    lt.nvl = m.nvl(c);
    return lt;
}

void set_characteristic(int line, std::span<const float> zl, const FArray<float>& xl, const FArray<float>* t,
                        const FArray<float>* tx, const FArray<float>* ty, const FArray<float>* tz,
                        const FArray<float>* tanch, const FArray<float>* susp) {
    MooringDat& m = MOORING_DAT;
    const int p = xl.size1();
    const int q = xl.size2();
    const int c = characteristic_of(line);
    // A count beyond the table capacity would write past the line's block: refuse it like a mismatch.
    if (p != m.npocha(c) || p > MAX_TABLE_POINTS) {
        refuse_set("XL", p);
        return;
    }
    if (q > m.nvl(c) || q > MAX_VERTICAL_LEVELS) {
        refuse_set("ZL", q);
        return;
    }
    if (!zl.empty()) {
        assert(static_cast<int>(zl.size()) >= q);
        for (int k = 1; k <= q; ++k) m.zllc(k, c) = zl[static_cast<std::size_t>(k - 1)];
    }
    const std::array<const FArray<float>*, 7> given{&xl, t, tx, ty, tz, tanch, susp};
    const auto tables = module_tables();
    for (std::size_t n = 0; n < given.size(); ++n) {
        const FArray<float>* a = given[n];
        if (a == nullptr) continue;
        assert(a->size1() >= p && a->size2() >= q);
        for (int k = 1; k <= q; ++k)
            for (int i = 1; i <= p; ++i) (*tables[n])(i, k, line) = (*a)(i, k);
    }
}

void get_characteristic(int line, std::span<float> zl, FArray<float>* xl, FArray<float>* t, FArray<float>* tx,
                        FArray<float>* ty, FArray<float>* tz, FArray<float>* tanch, FArray<float>* susp) {
    MooringDat& m = MOORING_DAT;
    const int c = characteristic_of(line);
    const int nz = std::min(static_cast<int>(zl.size()), MAX_VERTICAL_LEVELS);
    for (int k = 1; k <= nz; ++k) zl[static_cast<std::size_t>(k - 1)] = m.zllc(k, c);
    const std::array<FArray<float>*, 7> wanted{xl, t, tx, ty, tz, tanch, susp};
    const auto tables = module_tables();
    for (std::size_t n = 0; n < wanted.size(); ++n) {
        FArray<float>* a = wanted[n];
        if (a == nullptr) continue;
        const int np = std::min(a->size1(), MAX_TABLE_POINTS);
        const int nl = std::min(a->size2(), MAX_VERTICAL_LEVELS);
        for (int k = 1; k <= nl; ++k)
            for (int i = 1; i <= np; ++i) (*a)(i, k) = (*tables[n])(i, k, line);
    }
}

void copy_characteristic(int destination, int source) {
    MooringDat& m = MOORING_DAT;
    const int s = characteristic_of(source);
    const int d = characteristic_of(destination);
    if (m.npocha(s) != m.npocha(d) || m.nvl(s) != m.nvl(d)) {
        const std::array<std::string, 1> lines{"Lines" + fmt::I(source, 3) + " and" + fmt::I(destination, 3) +
                                               " have different numbers of points in their characteristics"};
        ERRTXT("copy_characteristic (line_characteristic)", lines, SEV_ERROR);
        return;
    }
    // Counts beyond the tables cannot be stored; they come only from bad data and are clipped here.
    const int np = std::clamp(m.npocha(s), 0, MAX_TABLE_POINTS);
    const int nl = std::clamp(m.nvl(s), 0, MAX_VERTICAL_LEVELS);
    for (int k = 1; k <= nl; ++k) m.zllc(k, d) = m.zllc(k, s);
    // The two lines' blocks are either the same or disjoint, so a direct copy is the copy through a
    // temporary.
    for (FArray<float>* table : module_tables())
        for (int k = 1; k <= nl; ++k)
            for (int i = 1; i <= np; ++i) (*table)(i, k, destination) = (*table)(i, k, source);
}

namespace {

// The tensions noted by the open watches: the largest per line, the nesting depth and the routine
// name of the outermost watch.
struct TableLimits {
    std::array<float, MAX_LINES> largest{};
    std::array<LevelOverrun, MAX_LINES> overrun{};
    std::array<bool, MAX_LINES> noted{};
    int depth = 0;
    int paused = 0;
    std::string routine;
};

TableLimits& table_limits() {
    static TableLimits limits;
    return limits;
}

}  // namespace

float tabulated_tmax(int line) {
    if (line < 1 || line > MAX_LINES) return 0.0f;
    MooringDat& m = MOORING_DAT;
    const int c = m.lichar(line);
    if (c < 1 || c > MAX_CHARACTERISTICS) return 0.0f;
    const int np = m.npocha(c), nvl = m.nvl(c);
    // a tabulated characteristic has no tmax of its own; a generated one ends its table at tmax
    if (np < 1 || np > MAX_TABLE_POINTS || nvl < 1 || nvl > MAX_VERTICAL_LEVELS) return m.tmax(c);
    float top = m.tenslc(np, 1, line);
    for (int k = 2; k <= nvl; ++k) top = std::max(top, m.tenslc(np, k, line));
    // tables not yet filled
    return top > 0.0f ? top : m.tmax(c);
}

namespace {

// A warning on the message unit and on the report file (when open): results read from the report
// alone would otherwise rest on it unawares.
void warn_listing_and_report(std::string_view routine, std::span<const std::string> lines) {
    ERRTXT(routine, lines, SEV_WARNING);
    const int report = IOUNITS.units(4);
    if (report != IOUNITS.message && unit_is_open(report)) PELERR(routine, std::nullopt, lines, SEV_WARNING, report);
}

bool& single_level_remarked() {
    static bool done = false;
    return done;
}

}  // namespace

namespace {

// The tension a warning says exceeds tmax: the line's own, unless a level's table was overrun and the
// blend between the levels lies at or below that table's end (outside the levels' band the other
// level's weight is negative), where "exceeds" holds of the level's own tension only.
float exceeding(float tension, const LevelOverrun& overrun) {
    return overrun.level > 0 && tension <= overrun.tmax ? overrun.tension : tension;
}

}  // namespace

void TABWARN(int line, float tension, std::string_view routine, const LevelOverrun& overrun) {
    const bool level = overrun.level > 0;
    std::vector<std::string> lines{"Tension in Line" + fmt::I(line, 3) + " (" +
                                       fmt::F_wide(exceeding(tension, overrun) / 1000.0f, 6, 0) + " kN) exceeds max",
                                   "tabulated value (tmax) in characteristic.",
                                   "tmax =" + fmt::F_wide((level ? overrun.tmax : tabulated_tmax(line)) / 1000.0f, 7, 0) +
                                       " kN; beyond it the table is extrapolated."};
    if (level) {
        lines.push_back("Table of level" + fmt::I(overrun.level, 2) + " (ZL =" + fmt::F_wide(overrun.zl, 8, 2) +
                        " m) at the line's distance:" + fmt::F_wide(overrun.tension / 1000.0f, 7, 0) + " kN;");
        lines.push_back("blended between the levels at the fairlead's depth:" +
                        fmt::F_wide(tension / 1000.0f, 7, 0) + " kN.");
    }
    warn_listing_and_report(routine, lines);
    DialogueCopies d;
    int status = 0;
    TEPUCON(d.file, d.result, d.print_pair, 1, status);
}

TableLimitWatch::TableLimitWatch(std::string_view routine) {
    TableLimits& t = table_limits();
    if (t.depth++ > 0) return;
    t.noted.fill(false);
    t.routine = routine;
}

TableLimitWatch::~TableLimitWatch() {
    TableLimits& t = table_limits();
    if (--t.depth > 0) return;
    // the report may pause for the dialogue; what it notes meanwhile belongs to no command
    const std::array<float, MAX_LINES> largest = t.largest;
    const std::array<LevelOverrun, MAX_LINES> overrun = t.overrun;
    const std::array<bool, MAX_LINES> noted = t.noted;
    const std::string routine = t.routine;
    t.noted.fill(false);
    for (int line = 1; line <= MAX_LINES; ++line) {
        const auto k = static_cast<std::size_t>(line - 1);
        if (noted[k]) TABWARN(line, largest[k], routine, overrun[k]);
    }
}

void note_table_limit(int line, float tension, const LevelOverrun& overrun) {
    TableLimits& t = table_limits();
    if (t.paused > 0) return;
    if (t.depth == 0) {
        TABWARN(line, tension, "DYNTEN", overrun);
        return;
    }
    if (line < 1 || line > MAX_LINES) return;
    const auto k = static_cast<std::size_t>(line - 1);
    if (!t.noted[k] || exceeding(tension, overrun) > exceeding(t.largest[k], t.overrun[k])) {
        t.largest[k] = tension;
        t.overrun[k] = overrun;
    }
    t.noted[k] = true;
}

TableLimitPause::TableLimitPause() { ++table_limits().paused; }

TableLimitPause::~TableLimitPause() { --table_limits().paused; }

void note_single_level_lines(std::string_view routine) {
    if (single_level_remarked()) return;
    MooringDat& m = MOORING_DAT;
    const int count = std::clamp(SYSDIM.lines_in_use, 0, MAX_LINES);
    std::vector<int> single;
    for (int i = 1; i <= count; ++i) {
        const int j = m.line_list(i);
        if (j < 1 || j > MAX_LINES || m.intact(j) == 0) continue;
        const int c = m.lichar(j);
        if (c >= 1 && c <= MAX_CHARACTERISTICS && m.nvl(c) == 1) single.push_back(j);
    }
    if (single.empty()) return;
    single_level_remarked() = true;
    std::vector<std::string> lines{"Line tables of one vertical level (nvl 1) in 6 DOF, lines:"};
    for (std::size_t k = 0; k < single.size(); k += 20) {
        std::string row;
        for (std::size_t i = k; i < std::min(single.size(), k + 20); ++i) row += fmt::I(single[i], 4);
        lines.push_back(row);
    }
    lines.insert(lines.end(), {"For these lines the fairleads' vertical motion is ignored: heave, roll and",
                               "pitch change no line force, the static tensions miss the set-down and the",
                               "quasi-static WF tensions the fairleads' vertical motion. Two levels (nvl 2",
                               "in the line characteristic) make the tensions follow it."});
    warn_listing_and_report(routine, lines);
}

void single_level_remark_reset() { single_level_remarked() = false; }

}  // namespace pelhor
