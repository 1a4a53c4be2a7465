// The Wave and Swell sections of the environment dialogue.
#include "dialogue/lines.h"
#include "dialogue/macros.h"
#include "dialogue/parsing.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "environment/environment_dialogue.h"
#include "environment/environment_questions.h"
#include "environment/spectrum_rows.h"
#include "environment/table_interpolation.h"
#include "environment/wave_spectrum.h"
#include "environment/wave_spectrum_store.h"
#include "model/io_units.h"
#include "services/files.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelhor {

namespace {

constexpr float pi = 3.14159265f;
constexpr float two_pi = 6.2831855f;
constexpr float deg_per_rad = 180.0f / pi;
constexpr float rad_per_deg = pi / 180.0f;

// Capacity of the numeric spectrum table: 500 frequencies and 25 directions with their headers.
constexpr int table_rows = 501;
constexpr int table_columns = 26;
constexpr int spectrum_file_unit = 17;

std::vector<std::string> wave_summary(const SeaState& s) {
    std::vector<std::string> lines;
    const auto& v = s.parameters;
    const float dir = s.wave_direction * deg_per_rad;
    auto hs = [&] { lines.push_back("HS    = " + fmt::F(v[0], 7, 2) + " m   (Significant wave height)"); };
    auto tp = [&] { lines.push_back("TP    = " + fmt::F(v[1], 6, 3) + " s     (Peak period)"); };
    auto direction = [&] { lines.push_back("DIR   = " + fmt::F(dir, 7, 2) + " deg"); };
    switch (s.type) {
    case SPECTRUM_PM1:
        lines = {"WAVE    : PM-1 (One-parameter Pierson-Moskowitz spectrum)", ""};
        hs();
        direction();
        break;
    case SPECTRUM_PM2:
        lines = {"WAVE    : PM-2 (Two-parameter Pierson-Moskowitz spectrum)", ""};
        hs();
        lines.push_back("TZ    = " + fmt::F(v[1], 7, 2) + " s   (Zero crossing period)");
        direction();
        break;
    case SPECTRUM_JONSWAP:
        lines = {"WAVE    : JONSWAP SPECTRUM", ""};
        hs();
        tp();
        lines.push_back("BETA  = " + fmt::F(v[2], 6, 3) + "       (Form parameter)");
        lines.push_back("GAMMA = " + fmt::F(v[3], 6, 3) + "       (Peakedness parameter)");
        lines.push_back("SIGA  = " + fmt::F(v[4], 6, 3) + "       (Spectrum width parameter)");
        lines.push_back("SIGB  = " + fmt::F(v[5], 6, 3) + "       (Spectrum width parameter)");
        direction();
        break;
    case SPECTRUM_DPS:
        lines = {"WAVE    : DPS (Double-Peaked Spectrum)", ""};
        hs();
        tp();
        direction();
        break;
    case SPECTRUM_OCHI_HUBBLE:
        lines = {"WAVE    : OH (Ochi-Hubble Spectrum)", ""};
        lines.push_back("HS1     = " + fmt::F(v[0], 6, 2) + " m   (Significant wave height 1)");
        lines.push_back("TP1     = " + fmt::F(v[1], 6, 2) + " s   (Peak period 1)");
        lines.push_back("LAMBDA1 = " + fmt::F(v[2], 6, 2) + "     (Peakedness 1)");
        lines.push_back("DIR1    = " + fmt::F(dir, 6, 2) + " deg (Propagation direction 1)");
        lines.push_back("HS2     = " + fmt::F(v[3], 6, 2) + " m   (Significant wave height 2)");
        lines.push_back("TP2     = " + fmt::F(v[4], 6, 2) + " s   (Peak period 2)");
        lines.push_back("LAMBDA2 = " + fmt::F(v[5], 6, 2) + "     (Peakedness 2)");
        lines.push_back("DIR2    = " + fmt::F(v[6] * deg_per_rad, 6, 2) + " deg (Propagation direction 2)");
        break;
    default:
        break;
    }
    lines.push_back(fmt::X(10) + "Short-crested representation : COS^(" + fmt::I(s.spreading, 2) + ")");
    return lines;
}

const char* type_keyword(int type) {
    switch (type) {
    case SPECTRUM_PM1: return "PM-1";
    case SPECTRUM_PM2: return "PM-2";
    case SPECTRUM_JONSWAP: return "JONSWAP";
    case SPECTRUM_NUMERIC: return "NUMERIC";
    case SPECTRUM_DPS: return "DPS";
    default: return "OH";
    }
}

// The spectrum type named by an answer, 0 when none.
int type_of_answer(std::string answer) {
    TEPUUPC(answer, static_cast<int>(answer.size()));
    const std::pair<const char*, int> keys[] = {{"PM-1", SPECTRUM_PM1}, {"PM-2", SPECTRUM_PM2}, {"JO", SPECTRUM_JONSWAP},
                                                {"NUM", SPECTRUM_NUMERIC}, {"DPS", SPECTRUM_DPS},
                                                {"OH", SPECTRUM_OCHI_HUBBLE}};
    for (const auto& [key, type] : keys)
        if (answer.starts_with(key)) return type;
    return 0;
}

int ask_type(EnvironmentDialogue& d, int stored) {
    for (;;) {
        std::string answer = type_keyword(stored);
        const int st = d.ask_text("Wave spectrum (PM-1, PM-2, JO, DPS, OH or NUM)", answer);
        if (st != 10) d.status_word = 0;
        if (st < 0) {
            if (EnvironmentDialogue::ask_again(st)) continue;
            return stored;
        }
        const int type = type_of_answer(answer);
        if (type != 0) return type;
        if (st == 10) return stored;
        // asked again; a batch run's next answer was written for another question
        refuse_answer("Wave spectrum (PM-1, PM-2, JO, DPS, OH or NUM)", answer,
                      "not one of PM-1, PM-2, JO, DPS, OH, NUM");
    }
}

// A question asked again while it fails (in an interactive run).
void ask_repeated(EnvironmentDialogue& d, std::string_view question, float& value, double minimum, double maximum) {
    while (EnvironmentDialogue::ask_again(d.ask_real(question, value, minimum, maximum))) {
    }
}

// A sea's answer refused: asked again in an interactive run (true), the reason shown first as an
// answer out of range shows its range. False where nobody can give another: a batch run (which has
// ended unless the answers are an environment record's) or the answers of an environment record,
// which then fails naming the answer; the sea before stays.
bool refused_again(const EnvironmentDialogue& d, std::string_view question, float answer, const std::string& reason) {
    const int out = TEPUGSW(SW_TERM_OUT);
    TEPUWRL(" ", out, " ** WARNING ** ");
    TEPUWRL(" ", out, " The answer " + SpectrumRows::shown(answer) + " is refused: " + reason);
    refuse_answer(question, SpectrumRows::shown(answer), reason);
    if (d.file_mode && TEPUMGD.level > 0) TEPUMGD.closed = true;
    return !d.file_mode && TEPUGSW(SW_BATCH) <= 0;
}

// What refuses a wind sea's answer now: its fault beside the swell in force (`fault` of a swell height,
// m). In a record's answers the sea is judged beside the record's own swell, which may follow its wave
// or take the swell in force away, at the dialogue's end (record_cuts_hold).
std::string cut_fault_now(EnvironmentDialogue& d, std::string_view question, float answer,
                          std::function<std::string(float)> fault) {
    if (!d.file_mode) return fault(GET_SEASTATE().swell_height);
    d.pending_cuts.push_back({std::string(question), answer, std::move(fault)});
    return {};
}

// The period of a sea or swell whose height has been given, asked again (interactive run) while the
// question fails (with `repeat`) or the answer is refused: a period the wave spectrum of the type (0 the
// swell) does not hold whole is no sea the spectrum computes as given (it would take another period,
// or cut the sea at the end of its grid). False when the answer was refused and the dialogue must end.
bool ask_period(EnvironmentDialogue& d, std::string_view question, float& period, float height, int type,
                bool repeat, const std::array<float, 7>& parameters = {}, float other = 0.0f) {
    for (;;) {
        float answer = period;
        const int st = d.ask_real(question, answer, 0.0, 100.0);
        if (st < 0) {
            if (repeat && EnvironmentDialogue::ask_again(st)) continue;
            return true;
        }
        std::array<float, 7> sea = parameters;
        sea[0] = height;
        sea[1] = answer;
        // a JONSWAP sea is judged with the peakedness offered for it (the environment file's)
        if (type == SPECTRUM_JONSWAP) sea[3] = JONSWAP_GAMMA(height, answer);
        const std::string fault =
            type == 0 ? short_period_fault(height, answer, least_swell_period)
                      : cut_fault_now(d, question, answer, [type, sea, other](float swell) {
                            return wind_sea_period_fault(type, sea, std::hypot(other, swell));
                        });
        if (fault.empty()) {
            period = answer;
            return true;
        }
        if (!refused_again(d, question, answer, fault)) return false;
    }
}

// A shape parameter of a wind sea whose height and period have been given (JONSWAP's gamma, an
// Ochi-Hubble component's lambda), asked again (interactive run) while the answer makes the wave
// spectrum cut a material part of the sea (`fault_of` the answer). False when the answer was refused
// and the dialogue must end.
bool ask_shape(EnvironmentDialogue& d, std::string_view question, float& value, double maximum, bool repeat,
               const std::function<std::string(float, float)>& fault_of) {
    for (;;) {
        float answer = value;
        const int st = d.ask_real(question, answer, 0.0, maximum);
        if (st < 0) {
            if (repeat && EnvironmentDialogue::ask_again(st)) continue;
            return true;
        }
        const std::string fault =
            cut_fault_now(d, question, answer, [fault_of, answer](float swell) { return fault_of(answer, swell); });
        if (fault.empty()) {
            value = answer;
            return true;
        }
        if (!refused_again(d, question, answer, fault)) return false;
    }
}

void message_block(const std::vector<std::string>& lines) {
    unit_write(6, "");
    for (const auto& l : lines) unit_write(6, fmt::X(9) + l);
    unit_write(6, "");
}

// The numeric spectrum: a table of densities over frequency (column 1) and direction (row 1) read
// from a file, resampled onto equidistant frequencies and stored as the wave spectrum.
void numeric_spectrum(EnvironmentDialogue& d) {
    std::string name = fixed("numspe.dat", 80);
    int st = 0;
    TEPUTXT(d.file, d.result, d.print_pair, "File containing wave spectrum", 1, 80, name, st);
    if (st < 0) return;
    // a name longer than the answer field would open another file, its first 70 characters
    if (TEPULIO.answer_cut && st == 0) {
        const std::string cut = std::string(trimmed(name)) + "...";
        const std::string reason = "a file name has at most 70 characters";
        message_block({"Wave spectrum file " + cut + ":", reason, "The sea state defined before is kept."});
        refuse_answer("File containing wave spectrum", cut, reason);
        return;
    }
    int n = static_cast<int>(name.size()), significant = 0;
    TEPUCMP(name, n, significant);
    const std::string file(trimmed(name));
    const std::string reason = read_numeric_spectrum_file(file, spectrum_file_unit);
    // a batch run, or an environment record, cannot go on with a sea other than the one asked for
    if (!reason.empty()) refuse_answer("File containing wave spectrum", file, reason);
}

// The densities of every column of a table at w: linear between its rows, its end rows outside it.
std::vector<float> table_row(std::span<const float> X, std::span<const float> T, int rows, int nd, double w) {
    std::vector<float> R(static_cast<std::size_t>(nd)), D(static_cast<std::size_t>(nd));
    INTVEC(R, D, static_cast<float>(w), X, T, rows);
    return R;
}

// The integral of every column's density from the table's first frequency to b: exact between the
// table's rows, where it is linear.
std::vector<double> energy_from_first_row(std::span<const float> X, std::span<const float> T, int rows, int nd,
                                          double b) {
    std::vector<double> energy(static_cast<std::size_t>(nd), 0.0);
    double from = X[0];
    std::vector<float> low = table_row(X, T, rows, nd, from);
    for (int i = 1; i <= rows && from < b; ++i) {
        const double to = i < rows ? std::min<double>(b, X[static_cast<std::size_t>(i)]) : b;
        if (to <= from) continue;
        const std::vector<float> high = table_row(X, T, rows, nd, to);
        for (std::size_t j = 0; j < energy.size(); ++j) energy[j] += 0.5 * (to - from) * (low[j] + high[j]);
        low = high;
        from = to;
    }
    return energy;
}

// The table of a numeric spectrum file as read: frequencies in rad/s, densities in m2 s/rad by
// columns, directions in rad. Refusals name the line, the row and the value in `where`.
struct NumericTable {
    std::vector<float> frequencies, densities, directions;
    std::string where, reason;
    bool refuse(std::string at, std::string why) {
        where = std::move(at);
        reason = std::move(why);
        return false;
    }
};

std::string line_named(int line) { return "line " + std::to_string(line); }
std::string value_named(int line, int row, std::size_t value) {
    return line_named(line) + ", frequency row " + std::to_string(row) + ", value " + std::to_string(value + 1);
}

// Why a line could not be read (a read status other than 0 and the end of the file).
std::string unreadable(int read_status) {
    if (read_status == IOS_RECORD_LENGTH)
        return "the line is longer than " + std::to_string(IOS_LONGEST_RECORD) + " characters";
    return "the line cannot be read: " + iostat_reason(read_status);
}

bool read_table(int unit, NumericTable& t) {
    SpectrumRows rows(unit, 0);
    // comment lines up to the first row: the unit code and the directions, on one line
    std::vector<std::string> words;
    for (;;) {
        if (!rows.significant()) {
            if (rows.read_status() != IOS_EOF) return t.refuse(line_named(rows.line_number() + 1), unreadable(rows.read_status()));
            return t.refuse("", "the file holds no table: no line begins with a number");
        }
        words = SpectrumRows::words(rows.line());
        if (!words.empty() && SpectrumRows::number_word(words[0])) break;
    }
    const int head_line = rows.line_number();
    std::vector<float> head(words.size());
    for (std::size_t k = 0; k < words.size(); ++k)
        if (!SpectrumRows::number(words[k], head[k]))
            return t.refuse(line_named(head_line) + ", first row, value " + std::to_string(k + 1),
                            SpectrumRows::refused_word(words[k]));
    const int nd = static_cast<int>(words.size()) - 1;
    if (nd < 1) return t.refuse(line_named(head_line), "the first row holds no direction after the unit code");
    if (nd > table_columns - 1)
        return t.refuse(line_named(head_line), "the first row holds " + std::to_string(nd) + " directions, more than " +
                                                   std::to_string(table_columns - 1));
    // the code as written (1.5 was once taken for 1)
    const float code = head[0];
    if (code != 1.0f && code != 2.0f)
        return t.refuse(line_named(head_line) + ", first row, value 1",
                        "the unit code " + words[0] + " is neither 1 (rad/s) nor 2 (Hz)");
    const double to_rad = code == 2.0f ? static_cast<double>(two_pi) : 1.0;
    for (int j = 1; j <= nd; ++j) {
        const float direction = head[static_cast<std::size_t>(j)];
        if (const std::string f = SpectrumRows::direction_fault(direction); !f.empty())
            return t.refuse(line_named(head_line) + ", first row, value " + std::to_string(j + 1), f);
        t.directions.push_back(SpectrumRows::within_turn(direction) * rad_per_deg);
    }

    const std::string content = "the frequency and " + std::to_string(nd) + (nd == 1 ? " density" : " densities");
    std::vector<std::vector<float>> table;
    std::vector<float> row;
    int repeated = 0;  // rows written twice: the same sea, read once
    for (;;) {
        const int r = static_cast<int>(table.size()) + repeated + 1;
        const SpectrumRows::Row got = rows.read(row, static_cast<std::size_t>(nd) + 1, content, true);
        if (got == SpectrumRows::Row::none) break;
        if (got == SpectrumRows::Row::failed) {
            const SpectrumRows::Refusal& why = rows.refusal();
            if (rows.read_status() != 0 && rows.read_status() != IOS_EOF)
                return t.refuse(line_named(rows.line_number() + 1), unreadable(rows.read_status()));
            const std::string at = value_named(rows.line_number(), r, why.value);
            if (!why.reason.empty()) return t.refuse(at, why.reason);
            // a row cut by a line that is no row: the table's end inside it
            if (why.word.empty() && rows.read_status() == 0)
                return t.refuse(at, "the row ends before this value, at a line that is not a row of numbers");
            return t.refuse(at, why.word.empty() ? std::string("the file ends before this value")
                                                 : SpectrumRows::refused_word(why.word));
        }
        if (!table.empty() && row == table.back()) {
            ++repeated;
            continue;
        }
        // the table's capacity counts the rows kept, not the rows written twice
        if (static_cast<int>(table.size()) >= table_rows - 1)
            return t.refuse(line_named(rows.line_number()) + ", frequency row " + std::to_string(r),
                            "the table holds more than " + std::to_string(table_rows - 1) + " frequency rows");
        const std::string f = SpectrumRows::frequency_fault(row[0], to_rad, r == 1, r == 1 ? 0.0f : table.back()[0]);
        if (!f.empty()) return t.refuse(value_named(rows.line_number(), r, 0), f);
        for (std::size_t j = 1; j < row.size(); ++j) {
            const std::string dens = SpectrumRows::density_fault(row[j], to_rad);
            if (!dens.empty()) return t.refuse(value_named(rows.line_number(), r, j), dens);
        }
        table.push_back(row);
    }
    if (rows.read_status() == 0) {
        // the table ended at a line that is no row: nothing but comments may follow, else a spoiled
        // row (a word that is no number first) would end the table and drop the sea after it unseen
        rows.significant();
        const int end_line = rows.line_number();
        // (a line of commas alone holds no word: named by itself)
        const auto end_words = SpectrumRows::words(rows.line());
        const std::string end_word = end_words.empty() ? std::string(trimmed(rows.line())) : end_words[0];
        // the row the ending line stands for, counted as written
        const int end_row = static_cast<int>(table.size()) + repeated + 1;
        // the last row with its frequency mistyped (l.20) is no end of the table
        if (SpectrumRows::spoiled_row(rows.line(), static_cast<std::size_t>(nd) + 1))
            return t.refuse(value_named(end_line, end_row, 0), SpectrumRows::refused_word(end_word));
        while (rows.significant()) {
            const auto w = SpectrumRows::words(rows.line());
            if (!w.empty() && SpectrumRows::number_word(w[0]))
                return t.refuse(value_named(end_line, end_row, 0), SpectrumRows::refused_word(end_word));
        }
        if (rows.read_status() != IOS_EOF) return t.refuse(line_named(rows.line_number() + 1), unreadable(rows.read_status()));
    } else if (rows.read_status() != IOS_EOF) {
        return t.refuse(line_named(rows.line_number() + 1), unreadable(rows.read_status()));
    }
    if (table.empty()) return t.refuse(line_named(head_line), "no frequency row follows the first row");
    if (!(table.back()[0] > 0.0f)) return t.refuse(line_named(head_line), "the table's last frequency is not above 0");
    const std::size_t nf = table.size();
    t.frequencies.resize(nf);
    t.densities.assign(nf * static_cast<std::size_t>(nd), 0.0f);
    for (std::size_t i = 0; i < nf; ++i) {
        t.frequencies[i] = static_cast<float>(table[i][0] * to_rad);
        for (std::size_t j = 1; j <= static_cast<std::size_t>(nd); ++j)
            t.densities[(j - 1) * nf + i] = static_cast<float>(table[i][j] / to_rad);
    }
    return true;
}

}  // namespace

std::string short_period_fault(float height, float period, float least, bool read) {
    if (!(height > 0.0f) || period >= least) return {};
    return "a height of " + SpectrumRows::shown(height) + " m needs a period of " + SpectrumRows::shown(least) +
           " s or more" + (read ? ", not " + SpectrumRows::shown(period) : std::string()) +
           ": the swell spectrum takes a shorter swell as one of " + SpectrumRows::shown(least) + " s";
}

namespace {

// Why a wind sea whose grid would leave `share` of its variance above 4 pi rad/s cannot be taken, `what`
// naming its height and period: the part cut is material, more than largest_cut_share of the record's
// variance (the sea's, with `other` (m), the significant height of the rest of the record: a swell, the
// other Ochi-Hubble component) and a sea of 0.01 m or more. Empty when it can.
std::string cut_sea_fault(double share, float height, float other, const std::string& what) {
    const double sea = static_cast<double>(height) * height, cut = share * sea;
    const double record = sea + static_cast<double>(other) * other;
    if (!(cut > largest_cut_share * record) || !(std::sqrt(cut) >= least_material_cut_height)) return {};
    std::string percent = fmt::F(100.0 * share, 6, 2);
    percent.erase(0, percent.find_first_not_of(' '));
    return what + " puts " + percent +
           " % of the sea above 4 pi rad/s, where the wave spectrum ends: it would cut more than the " +
           SpectrumRows::shown(static_cast<float>(100.0 * largest_cut_share)) + " % of a record a sea may lose there";
}

}  // namespace

std::string wind_sea_period_fault(int type, std::span<const float> v, float other) {
    const float height = v.empty() ? 0.0f : v[0], period = v.size() > 1 ? v[1] : 0.0f;
    if (!(height > 0.0f)) return {};
    const std::string what = "a height of " + SpectrumRows::shown(height) + " m with a " +
                             (type == SPECTRUM_PM2 ? "zero crossing" : "peak") + " period of " +
                             SpectrumRows::shown(period) + " s";
    return cut_sea_fault(share_above_grid_end(type, v), height, other, what);
}

std::string one_parameter_height_fault(float height, float other) {
    const float hs[1] = {height};
    const std::string what = "a height of " + SpectrumRows::shown(height) + " m gives a peak period 5 sqrt(Hs) of " +
                             fmt::F(5.0f * std::sqrt(height), 4, 2) + " s, which";
    return cut_sea_fault(share_above_grid_end(SPECTRUM_PM1, hs), height, other, what);
}

std::string read_numeric_spectrum_file(const std::string& file, int unit) {
    NumericTable t;
    UnitOpen spec;
    spec.file = file;
    spec.status = "OLD";
    spec.action = "READ";
    const int opened = unit_open(unit, spec);
    bool read = false;
    if (opened != 0) {
        t.refuse("", "the file cannot be opened: " + iostat_reason(opened));
    } else {
        read = read_table(unit, t);
        unit_close(unit);
    }
    if (!read) {
        std::vector<std::string> lines;
        lines.push_back("Wave spectrum file " + file + (t.where.empty() ? "" : ", " + t.where) + ":");
        lines.push_back(t.reason);
        lines.push_back("*** ERROR in reading wave spectrum");
        lines.push_back("from file: " + file);
        lines.push_back("The sea state defined before is kept.");
        message_block(lines);
        return t.reason;
    }
    unit_write(IOUNITS.units(4), "");
    unit_write(IOUNITS.units(4), fmt::X(9) + "Wave spectrum read from file: " + file);
    unit_write(IOUNITS.units(4), "");
    const int rows = static_cast<int>(t.frequencies.size()), nd = static_cast<int>(t.directions.size());
    store_resampled_spectrum(t.frequencies, t.densities, rows, nd, std::clamp(rows, 100, 500), t.directions, true);
    return {};
}

void store_resampled_spectrum(std::span<const float> X, std::span<const float> T, int rows, int nd, int count,
                              std::span<const float> directions, bool nothing_below) {
    const float dw = X[static_cast<std::size_t>(rows - 1)] / static_cast<float>(count);
    FArray<float> M(count + 1, nd + 1);
    for (int j = 1; j <= nd; ++j) M(1, j + 1) = directions[static_cast<std::size_t>(j - 1)];
    std::vector<float> R(static_cast<std::size_t>(nd)), D(static_cast<std::size_t>(nd));
    // a step that meets the first frequency to within round-off is taken as on it
    const double first = X[0], on_first = first - 1e-4 * dw;
    bool reached = false;
    int interval = 1;
    for (int k = 1; k <= count; ++k) {
        const float w = static_cast<float>(k) * dw;
        M(k + 1, 1) = w;
        if (nothing_below && w < on_first) continue;  // nothing below the table
        if (nothing_below && !reached) {
            // The first step at or above the first frequency: the trapezoidal rule gives it the weight
            // dw, of which the half towards the step below (which holds nothing) must carry only the
            // table's energy between the first frequency and the step, not a ramp from the step below.
            reached = true;
            const double at = std::max<double>(w, first);
            const std::vector<float> density = table_row(X, T, rows, nd, at);
            const std::vector<double> energy = energy_from_first_row(X, T, rows, nd, at);
            for (int j = 1; j <= nd; ++j) {
                const auto c = static_cast<std::size_t>(j - 1);
                M(k + 1, j + 1) = static_cast<float>(0.5 * density[c] + energy[c] / dw);
            }
            continue;
        }
        FNDINT(R, D, w, X, T, rows, interval, rows);
        for (int j = 1; j <= nd; ++j) M(k + 1, j + 1) = R[static_cast<std::size_t>(j - 1)];
    }
    SET_WAVESPECTRUM(M);
}

float phillips_constant(float hs, float tp, float gamma) {
    // no peak period has no peak frequency; the fallback frequency keeps alpha finite
    const float wp = hs >= 0.01f && tp > 0.0f ? two_pi / tp : 1.25664f;
    const float a = wp * wp * hs / 39.24f;
    return a * a / (0.065f * std::pow(gamma, 0.803f) + 0.135f);
}

bool wave_section(EnvironmentDialogue& d) {
    EnvironmentDialogueMemory& m = MODENV_MEMORY;
    SeaState s = GET_SEASTATE();
    if (s.type == SPECTRUM_NUMERIC)
        EnvironmentDialogue::summary({fmt::X(10) + "Short-crested representation : COS^(" + fmt::I(s.spreading, 2) + ")"});
    else
        EnvironmentDialogue::summary(wave_summary(s));
    s.type = ask_type(d, s.type);
    // a wave given again replaces the one given before, and what it waited for
    d.pending_cuts.clear();
    auto& v = s.parameters;
    std::vector<float> values;
    std::vector<std::string> names;
    switch (s.type) {
    case SPECTRUM_PM1:
        for (;;) {
            float height = v[0];
            ask_repeated(d, "Significant wave height  (m)", height, 0.0, 100.0);
            const std::string fault = cut_fault_now(d, "Significant wave height  (m)", height, [height](float swell) {
                return one_parameter_height_fault(height, swell);
            });
            if (fault.empty()) {
                v[0] = height;
                break;
            }
            if (!refused_again(d, "Significant wave height  (m)", height, fault)) return false;
        }
        v[1] = 5.0f * std::sqrt(v[0]) / 1.408f;
        values = {v[0], v[1]};
        names = {"SIGNIFICANT WAVE HEIGHT", "ZERO CROSSING PERIOD"};
        break;
    case SPECTRUM_PM2:
        ask_repeated(d, "Significant wave height (m)", v[0], 0.0, 100.0);
        if (!ask_period(d, "Zero crossing period (s)", v[1], v[0], SPECTRUM_PM2, false, v))
            return false;
        values = {v[0], v[1]};
        names = {"SIGNIFICANT WAVE HEIGHT", "ZERO CROSSING PERIOD"};
        break;
    case SPECTRUM_JONSWAP: {
        d.ask_real("Significant wave height (m)", v[0], 0.0, 100.0);
        if (!ask_period(d, "Peak period (s)", v[1], v[0], SPECTRUM_JONSWAP, false,
                        {v[0], v[1], m.beta, 0.0f, m.sigma_a, m.sigma_b, 0.0f}))
            return false;
        d.ask_real("Beta", m.beta, 0.0, 10.0);
        v[2] = m.beta;
        float gamma = JONSWAP_GAMMA(v[0], v[1]);
        const std::array<float, 7> judged{v[0], v[1], m.beta, 0.0f, m.sigma_a, m.sigma_b, 0.0f};
        if (!ask_shape(d, "Gamma", gamma, 10.0, false, [judged](float answer, float swell) {
                std::array<float, 7> sea = judged;
                sea[3] = answer;
                return wind_sea_period_fault(SPECTRUM_JONSWAP, sea, swell);
            }))
            return false;
        v[3] = gamma;
        d.ask_real("Sigma A", m.sigma_a, 0.0, 1.0);
        v[4] = m.sigma_a;
        d.ask_real("Sigma B", m.sigma_b, 0.0, 1.0);
        v[5] = m.sigma_b;
        v[6] = phillips_constant(v[0], v[1], v[3]);
        values = {v[0], v[1], v[2], v[3]};
        names = {"SIGNIFICANT WAVE HEIGHT", "PEAK PERIOD", "BETA", "GAMMA"};
        break;
    }
    case SPECTRUM_NUMERIC:
        numeric_spectrum(d);
        return true;
    case SPECTRUM_DPS:
        d.ask_real("Significant wave height (m)", v[0], 0.0, 100.0);
        if (!ask_period(d, "Peak period (s)", v[1], v[0], SPECTRUM_DPS, false, v)) return false;
        values = {v[0], v[1]};
        names = {"SIGNIFICANT WAVE HEIGHT", "PEAK PERIOD"};
        break;
    default: {
        ask_repeated(d, "Significant wave height 1 (m)", v[0], 0.0, 100.0);
        // each component is judged with the peakedness offered for it, beside the swell (and the first)
        if (!ask_period(d, "Peak period 1 (s)", v[1], v[0], SPECTRUM_OCHI_HUBBLE, true,
                        {v[0], v[1], m.lambda1, 0.0f, 0.0f, 0.0f, 0.0f}))
            return false;
        if (!ask_shape(d, "Peakedness parameter Lambda 1", m.lambda1, 100.0, true,
                       [h = v[0], t = v[1]](float answer, float swell) {
                           return wind_sea_period_fault(SPECTRUM_OCHI_HUBBLE,
                                                        std::array<float, 7>{h, t, answer, 0.0f, 0.0f, 0.0f, 0.0f}, swell);
                       }))
            return false;
        v[2] = m.lambda1;
        float direction = s.wave_direction * deg_per_rad;
        if (d.ask_real("Direction 1 (deg)", direction, -360.0, 360.0) == 0) s.wave_direction = direction * rad_per_deg;
        ask_repeated(d, "Significant wave height 2 (m)", m.height2, 0.0, 100.0);
        v[3] = m.height2;
        if (!ask_period(d, "Peak period 2 (s)", m.period2, m.height2, SPECTRUM_OCHI_HUBBLE, true,
                        {m.height2, m.period2, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f}, v[0]))
            return false;
        v[4] = m.period2;
        float lambda2 = 6.0f;
        if (!ask_shape(d, "Peakedness parameter Lambda 2", lambda2, 100.0, false,
                       [h1 = v[0], h = v[3], t = v[4]](float answer, float swell) {
                           return wind_sea_period_fault(SPECTRUM_OCHI_HUBBLE,
                                                        std::array<float, 7>{h, t, answer, 0.0f, 0.0f, 0.0f, 0.0f},
                                                        std::hypot(h1, swell));
                       }))
            return false;
        v[5] = lambda2;
        float direction2 = m.direction2 * deg_per_rad;
        if (d.ask_real("Direction 2 (deg)", direction2, -360.0, 360.0) == 0) m.direction2 = direction2 * rad_per_deg;
        v[6] = m.direction2;
        values = {v[0], v[1], v[2], s.wave_direction * deg_per_rad, v[3], v[4], v[5], v[6] * deg_per_rad};
        names = {"SIGNIFICANT WAVE 1", "PEAK PERIOD 1", "LAMBDA 1", "WAVE DIR 1",
                 "SIGNIFICANT WAVE 2", "PEAK PERIOD 2", "LAMBDA 2", "WAVE DIR 2"};
        break;
    }
    }
    if (!d.offer(values, names)) return false;
    if (s.type != SPECTRUM_OCHI_HUBBLE) {
        float direction = s.wave_direction * deg_per_rad;
        int st = 0;
        do {
            st = d.ask_real("Wave direction (deg)", direction, -360.0, 360.0);
        } while (EnvironmentDialogue::ask_again(st));
        if (st == 0) s.wave_direction = direction * rad_per_deg;
    }
    const std::vector<std::string> spreading = {"Short-crested representation (COS^" + fmt::I(s.spreading, 2) + ")",
                                                "     0 => Long crested waves"};
    TEPUWBL(0, 0, 2, spreading);
    d.ask_int("Short-crested representation", s.spreading, 0, 100);
    SeaStateUpdate update;
    update.type = s.type;
    update.parameters = s.parameters;
    update.spreading = s.spreading;
    update.wave_direction = s.wave_direction;
    SET_SEASTATE(update);
    const float more[2] = {s.wave_direction * deg_per_rad, static_cast<float>(s.spreading)};
    const std::string more_names[2] = {"WAVE DIRECTION", "SHORT-CRESTED PARAMETER"};
    return d.offer(more, more_names);
}

bool swell_section(EnvironmentDialogue& d) {
    SeaState s = GET_SEASTATE();
    EnvironmentDialogue::summary({"SWELL  : Gauss distribution in frequency-domain", "",
                                  "HSS   = " + fmt::F(s.swell_height, 7, 2) + " m   (Swell height)",
                                  "TPS   = " + fmt::F(s.swell_period, 7, 2) + " s   (Peak period)",
                                  "SIGS  = " + fmt::F(s.swell_deviation, 6, 2) + " s   (Standard deviation of TPS)",
                                  "DIR   = " + fmt::F(s.swell_direction * deg_per_rad, 7, 2) + " deg "});
    d.ask_real("Significant swell height (m)", s.swell_height, 0.0, 100.0);
    if (!ask_period(d, "Peak period of swell (s)", s.swell_period, s.swell_height, 0, false))
        return false;
    // the width sigma_omega = pi (1/(Tp - sigma_T) - 1/(Tp + sigma_T)) needs sigma_T below Tp: a swell
    // without it would be listed and then left out of every force
    for (;;) {
        float deviation = 0.1f * s.swell_period;
        d.ask_real("Standard dev. in period (s)", deviation, 0.0, 10.0);
        if (!(s.swell_height > 0.0f) || deviation < s.swell_period) {
            s.swell_deviation = deviation;
            break;
        }
        if (!refused_again(d, "Standard dev. in period (s)", deviation,
                           "the deviation must be less than the peak period of " +
                               SpectrumRows::shown(s.swell_period) + " s"))
            return false;
    }
    float direction = s.swell_direction * deg_per_rad;
    if (d.ask_real("Swell direction (deg)", direction, -360.0, 360.0) == 0) s.swell_direction = direction * rad_per_deg;
    SeaStateUpdate update;
    update.swell_height = s.swell_height;
    update.swell_period = s.swell_period;
    update.swell_deviation = s.swell_deviation;
    update.swell_direction = s.swell_direction;
    SET_SEASTATE(update);
    const float values[4] = {s.swell_height, s.swell_period, s.swell_deviation, s.swell_direction * deg_per_rad};
    const std::string names[4] = {"SIGN SWELL HEIGHT", "SWELL PEAK PERIOD", "STANDARD DEVIATION IN PERIOD",
                                  "SWELL DIRECTION"};
    return d.offer(values, names);
}

bool record_cuts_hold(EnvironmentDialogue& d) {
    const float swell = GET_SEASTATE().swell_height;
    for (const EnvironmentDialogue::PendingCut& cut : d.pending_cuts) {
        const std::string fault = cut.fault(swell);
        if (fault.empty()) continue;
        refused_again(d, cut.question, cut.answer, fault);
        // the record fails naming this answer, not the menu's 0 that ended its answers
        TEPUMGD.question = cut.question;
        TEPUMGD.answer = SpectrumRows::shown(cut.answer);
        TEPUMGD.lines = 0;
        d.pending_cuts.clear();
        return false;
    }
    d.pending_cuts.clear();
    return true;
}

}  // namespace pelhor
