#include "environment/environment_file.h"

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
#include "model/error_reporter.h"
#include "model/file_admin.h"
#include "model/long_term_store.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/items.h"
#include "services/program.h"
#include "services/text.h"
#include "services/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace pelhor {

EnvironmentFileState REAENV_STATE;

namespace {

constexpr float pi = 3.14159265f;
constexpr float two_pi = 6.2831855f;
constexpr float rad_per_deg = pi / 180.0f;
constexpr float deg_per_rad = 180.0f / pi;
constexpr int max_directions = 36;
constexpr int max_rows = 499;
constexpr int max_words = 400;
constexpr std::size_t line_length = 400;
constexpr std::size_t longest_answer = 70;  // characters of the dialogue's shortest answer field (a file name)

// A direction in degrees as the stored propagation direction in [0, 2 pi); one beyond a turn is
// brought within it in degrees first, where nothing rounds.
float stored_direction(float degrees) {
    float a = ANG2PI(SpectrumRows::within_turn(degrees) * rad_per_deg);
    if (a < 0.0f) a += two_pi;
    return a;
}
// A direction the wind or the waves come from, in degrees, as the propagation direction.
float from_direction(float degrees) { return stored_direction(SpectrumRows::within_turn(degrees) + 180.0f); }

// The words of a line as the dialogue splits an answer (at blanks and commas, an empty field between
// two commas a word of its own), each whole whatever its length: a word cut would be read as another
// value (1.500000000000000000e+01 as 1.5) or name another file.
std::vector<std::string> split(std::string_view text, int limit = 60) {
    return data_items(text, static_cast<std::size_t>(limit + 1));
}

// The lines a keyed record gives the dialogue, from its words after the five time values: one answer a
// line, but each current depth's ZLEV, CURVEL and CURDIR together on one line, as the dialogue asks them
// (after `CU`, its speed, direction and NLCUR, which `/` leaves at levels_in_force). An NLCUR the
// dialogue refuses leaves the words after it one a line, and the refusal names it.
// first_words (out): for each line, the number (from 0) of its first word.
std::vector<std::string> answer_lines(const std::vector<std::string>& words, int levels_in_force,
                                      std::vector<std::size_t>& first_words) {
    std::vector<std::string> lines;
    first_words.clear();
    const auto current_item = [](const std::string& w) {
        const std::string u = upper(w);
        return u.size() >= 2 && std::string_view("CURRENT").starts_with(u);
    };
    for (std::size_t i = 5; i < words.size(); ++i) {
        first_words.push_back(i);
        lines.push_back(words[i]);
        if (!current_item(words[i]) || i + 3 >= words.size()) continue;
        for (int k = 0; k < 3; ++k) {
            first_words.push_back(i + 1);
            lines.push_back(words[++i]);
        }
        int levels = levels_in_force;
        if (const std::string& n = words[i]; n != "/") {
            double v = 0.0;
            int whole = 0;
            levels = decode_number(n, v, whole) && v >= 0.0 && v <= MAX_CURRENT_LEVELS && v == std::trunc(v) ? whole : 0;
        }
        for (int l = 0; l < levels && i + 1 < words.size(); ++l) {
            first_words.push_back(i + 1);
            std::string level = words[++i];
            for (int k = 1; k < 3 && i + 1 < words.size(); ++k) level += " " + words[++i];
            lines.push_back(level);
        }
    }
    return lines;
}

// A word of the file as a single-precision value: false when it is no number, or none that a
// single-precision real holds (NaN, infinity, beyond 3.4E38), which would be carried into the forces.
bool number(const std::string& word, float& value) { return SpectrumRows::number(word, value); }

// The first word of a record of list-directed numbers that is no number (a repeat count "r*" before
// it passed over); the record itself when there is none.
std::string unreadable_word(const std::string& record) {
    for (const auto& w : split(record, 60)) {
        const std::size_t star = w.find('*');
        const std::string value = star == std::string::npos ? w : w.substr(star + 1);
        double v = 0.0;
        if (!value.empty() && value != "/" && !parse_real(value, v)) return value;
    }
    return record;
}

// A value read as a real shown in a message.
std::string shown(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    std::string t = fmt::G(v, 15, 8);
    return t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

std::string numbered(const std::string& what, int n) { return what + " " + std::to_string(n); }

// Why a value of a record cannot be taken: outside the range that DEFINE ENVIRONMENT's question for it
// takes (a wind speed of 3.4E38 m/s would give an infinite wind force); empty when it can.
std::string range_fault(float value, double minimum, double maximum, const char* question) {
    if (value >= minimum && value <= maximum) return {};
    return "the value " + SpectrumRows::shown(value) + " lies outside " + SpectrumRows::shown(minimum) + " to " +
           SpectrumRows::shown(maximum) + ", the range of \"" + question + "\"";
}

// A record's current: a speed written negative flows the other way and is read as its size towards
// the opposite direction (deg), which is what its forces have always been. Empty when it can be
// taken, else why not: a size beyond the 10 m/s of DEFINE ENVIRONMENT's "Current speed (m/s)".
std::string current_fault(float& speed, float& degrees) {
    if (!(std::fabs(speed) <= 10.0f))
        return "the value " + SpectrumRows::shown(speed) +
               " lies outside -10 to 10: whichever way it flows, a current is at most the 10 of \"Current "
               "speed (m/s)\"";
    if (speed < 0.0f) {
        speed = -speed;
        degrees += 180.0f;
    }
    return {};
}

// What the environment dialogue may change, kept so that a keyed record that fails leaves nothing of
// itself behind. (The other forms change nothing before their record has been read whole.)
struct Kept {
    EnvironmentDat environment = ENVIRONMENT_DAT;
    SeaStateDat sea = SEASTATE_DAT;
    WavespecDat spectrum = WAVESPEC_DAT;
    float time[5];
    float wind_speed = REAENV_STATE.wind_speed, wind_direction = REAENV_STATE.wind_direction;
    int picked = LTS_DAT.count;
    Kept() { std::copy(REAENV_STATE.time, REAENV_STATE.time + 5, time); }
    void restore() const {
        ENVIRONMENT_DAT = environment;
        // the sea-state counter only grows: the state kept is a change of its own
        const int counter = SEASTATE_DAT.counter;
        SEASTATE_DAT = sea;
        SEASTATE_DAT.counter = std::max(counter, sea.counter) + 1;
        WAVESPEC_DAT = spectrum;
        std::copy(time, time + 5, REAENV_STATE.time);
        REAENV_STATE.wind_speed = wind_speed;
        REAENV_STATE.wind_direction = wind_direction;
        LTS_DAT.count = picked;
    }
};

class Reader {
public:
    Reader(int unit, int form, int& status) : unit_(unit), form_(form), status_(status) {
        out_ = TEPUGSW(SW_TERM_OUT);
    }
    int run(std::span<std::string> items, std::string& title);

private:
    // The next significant line (leading blanks removed; apostrophe and blank lines passed over) into
    // the kept line. comments (out): whether a comment line came before it. False at the end of the
    // file or on a read error (read_status_ tells which).
    bool significant(bool& comments) {
        const bool found = rows_.significant(comments);
        read_status_ = rows_.read_status();
        if (found) REAENV_STATE.line = rows_.line();
        return found;
    }
    bool significant() {
        bool c = false;
        return significant(c);
    }
    using Row = SpectrumRows::Row;
    // One row of `length` numbers (SpectrumRows::read); a refusal is reported with the file, the
    // record and the value, field(i) naming value i (from 0), and the reading ends (Row::failed).
    template <typename Field>
    Row read_row(std::vector<float>& row, std::size_t length, Field field, const std::string& content, bool may_end);
    // Why a frequency row (Hz, m2/Hz) cannot be taken: its frequency negative, too high or (after the
    // first row) not above the frequency of the row before, a density too large; the value at fault
    // (from 0) in fault_value_. Empty when it can.
    std::string row_fault(const std::vector<float>& row, bool first, float previous) {
        fault_value_ = 0;
        if (std::string f = SpectrumRows::frequency_fault(row[0], two_pi, first, previous); !f.empty()) return f;
        for (std::size_t j = 1; j < row.size(); ++j) {
            fault_value_ = j;
            if (std::string f = SpectrumRows::density_fault(row[j], two_pi); !f.empty()) return f;
        }
        return {};
    }
    std::size_t fault_value_ = 0;
    int position_record();
    int storm_record();
    void complete_spectrum(int nf, int nd);
    int keyed_record();
    int plain_record(std::span<std::string> items, std::string& title);
    // The end of the reading: the count of the records read and file 7 closed; at the planned end
    // ENVFILE_END, otherwise, after the reason (if any) and the error lines, ENVFILE_FAILED.
    int finish(bool planned, const std::string& reason = "");
    // A position record that fails at one of its lines (error 2 to 4): the line (or where the file
    // ended) named with the reason, and the error reported.
    int spectrum_error(int number, int line, const std::string& reason);
    // The reason a position record lacks its line holding key: the file ended before it, or the line
    // read does not hold it.
    static std::string lacking(const char* key, bool ended) {
        return std::string(ended ? "the file ends before the line holding \"" : "the line does not hold \"") + key + "\"";
    }
    // A record that fails at the named value: word, the value as written, is no single-precision
    // number; an empty word: the record ends before the value.
    int refused(const std::string& field, const std::string& word);
    // The same with the reason given.
    int refused_because(const std::string& field, const std::string& reason) {
        name_record(field);
        unit_write(out_, fmt::X(5) + reason);
        return finish(false);
    }
    // The next line of the file into record; read_status_ tells how it went, IOS_RECORD_LENGTH for a
    // line longer than a line of the file may be (cut, its last values would be lost without a word).
    bool line(std::string& record) {
        const bool read = rows_.next(record);
        read_status_ = rows_.read_status();
        return read;
    }
    // The first line of a message on a record: the file, the record and the value's name (none when
    // field is empty).
    void name_record(const std::string& field);
    void raise() {
        ++LTS_DAT.env_records;
        raised_ = true;
    }
    bool offer(std::span<const float> v, std::span<const std::string> names, bool report);

    int unit_, form_, out_;
    int& status_;
    SpectrumRows rows_{unit_, line_length};
    int read_status_ = 0;
    bool raised_ = false;
    FArray<float> table_;  // the spectrum of a position or storm record
};

template <typename Field>
Reader::Row Reader::read_row(std::vector<float>& row, std::size_t length, Field field, const std::string& content,
                             bool may_end) {
    const Row r = rows_.read(row, length, content, may_end);
    read_status_ = rows_.read_status();
    if (r != Row::failed) return r;
    const SpectrumRows::Refusal& why = rows_.refusal();
    if (read_status_ != 0 && read_status_ != IOS_EOF) finish(false);
    else if (!why.reason.empty()) refused_because(field(why.value), why.reason);
    else refused(field(why.value), why.word);
    return Row::failed;
}

int Reader::finish(bool planned, const std::string& reason) {
    // a line too long to be read is named with its record (the one being read, or the next)
    if (!planned && reason.empty() && read_status_ == IOS_RECORD_LENGTH) {
        name_record("");
        unit_write(out_, fmt::X(5) + "a line is longer than " + std::to_string(line_length) + " characters");
    }
    if (raised_) --LTS_DAT.env_records;
    if (!reason.empty()) unit_write(out_, fmt::X(5) + reason);
    unit_write(out_, "");
    unit_write(out_, fmt::X(7) + fmt::I(LTS_DAT.env_records, 8) + " records read from file unit" + fmt::I(unit_, 4));
    std::string name(72, ' '), prompt(80, ' ');
    int iftyp = 1, nrec = 0, st = 0;
    FILADM(FILADM_CLOSE, 7, unit_, 0, name, iftyp, nrec, prompt, out_, st);
    unit_write(out_, "");
    if (planned) {
        unit_write(out_, fmt::X(5) + "End of the file containing environmental data");
        return ENVFILE_END;
    }
    unit_write(out_, fmt::X(5) + "*** Error in reading from file containing environmental data ***");
    unit_write(out_, fmt::X(5) + "Program terminated in routine ** REAENV **");
    return ENVFILE_FAILED;
}

int Reader::spectrum_error(int number, int line, const std::string& reason) {
    name_record("line " + std::to_string(line));
    unit_write(out_, fmt::X(5) + reason);
    unit_write(out_, "");
    unit_write(out_, fmt::X(7) + " *** ERROR in reading spectrum record No." + fmt::I(LTS_DAT.env_records, 5));
    PELERR("REAENV", number, std::span<const std::string>(), SEV_ERROR, out_);
    return ENVFILE_FAILED;
}

void Reader::name_record(const std::string& field) {
    const std::string file = unit_file_leaf(unit_);
    unit_write(out_, "");
    const int record = LTS_DAT.env_records + (raised_ ? 0 : 1);
    unit_write(out_, fmt::X(5) + "Environment file " + file + ", record " + std::to_string(record) +
                         (field.empty() ? "" : ", " + field) + ":");
}

int Reader::refused(const std::string& field, const std::string& word) {
    return refused_because(field, SpectrumRows::refused_word(word));
}

bool Reader::offer(std::span<const float> v, std::span<const std::string> names, bool report) {
    std::vector<std::string> long_names;
    for (const auto& n : names) long_names.push_back(fixed(n, LtsDat::name_length));
    int st = 0;
    LTS_PICK(v, long_names, st);
    if (st != 0 && report) PELERR("REAENV", 1, "LTS: Too many values to be saved", SEV_ERROR, out_);
    return st == 0;
}

int Reader::position_record() {
    EnvironmentFileState& s = REAENV_STATE;
    EnvironmentDat& e = ENVIRONMENT_DAT;
    raise();
    // "Year" and "Wind dir": one line without the word may stand before each (the line that ended
    // the rows of the record before), unless a comment line came first.
    // The end of the file before the first line of the record is the planned end; after it, the
    // record is incomplete.
    auto find = [&](const char* key, int error, bool first) {
        bool comments = false;
        if (!significant(comments)) {
            if (first && read_status_ == IOS_EOF) return finish(true);
            if (read_status_ == IOS_EOF) return spectrum_error(error, rows_.line_number() + 1, lacking(key, true));
            return finish(false);
        }
        if (s.line.find(key) != std::string::npos) return ENVFILE_RECORD;
        if (comments) return spectrum_error(error, rows_.line_number(), lacking(key, false));
        if (!significant(comments)) {
            if (read_status_ == IOS_EOF) return spectrum_error(error, rows_.line_number() + 1, lacking(key, true));
            return finish(false);
        }
        if (s.line.find(key) == std::string::npos)
            return spectrum_error(error, rows_.line_number(), lacking(key, false));
        return ENVFILE_RECORD;
    };
    auto after_colon = [&]() {
        const std::size_t colon = s.line.find(':');
        return split(colon == std::string::npos ? std::string() : s.line.substr(colon + 1), 60);
    };
    // the values are applied once the whole record has been read
    if (const int f = find("Year", 2, true); f != ENVFILE_RECORD) return f;
    float time[4] = {};
    const bool new_time = after_colon().size() >= 4;
    if (new_time) {
        const auto w = after_colon();
        for (int i = 0; i < 4; ++i)
            if (!number(w[static_cast<std::size_t>(i)], time[i]))
                return refused("TIME" + std::to_string(i + 1) + " on the Year line", w[static_cast<std::size_t>(i)]);
    }
    if (const int f = find("Wind dir", 3, false); f != ENVFILE_RECORD) return f;
    float wind[9] = {};
    const std::size_t wind_words = after_colon().size();
    {
        const auto w = after_colon();
        static const char* const names[9] = {"wind direction", "wind speed", "word 3", "word 4", "word 5",
                                              "word 6", "word 7", "current speed", "current direction"};
        for (std::size_t i = 0; i < std::min<std::size_t>(w.size(), 9); ++i) {
            if (!number(w[i], wind[i])) return refused(std::string(names[i]) + " on the Wind dir line", w[i]);
            if (i != 0 && i != 8) continue;
            if (const std::string f = SpectrumRows::direction_fault(wind[i]); !f.empty())
                return refused_because(std::string(names[i]) + " on the Wind dir line", f);
        }
        const std::string fault = w.size() >= 2 ? range_fault(wind[1], 0.0, 500.0, "Mean wind speed (m/s)") : "";
        if (!fault.empty()) return refused_because("wind speed on the Wind dir line", fault);
        const std::string current = w.size() >= 9 ? current_fault(wind[7], wind[8]) : "";
        if (!current.empty()) return refused_because("current speed on the Wind dir line", current);
    }
    table_.resize(501, 37);
    // the directions line is the next significant one: blank and comment lines before it are passed
    // over, as everywhere in the file
    if (!significant()) {
        if (read_status_ != IOS_EOF) return finish(false);
        return spectrum_error(4, rows_.line_number() + 1, lacking("fr / dir", true));
    }
    const std::string record = rows_.line();
    const std::size_t at = record.find("fr / dir");
    if (at == std::string::npos) return spectrum_error(4, rows_.line_number(), lacking("fr / dir", false));
    const auto dirs = split(record.substr(at + 8), max_directions + 1);
    const int nd = static_cast<int>(dirs.size());
    if (nd > max_directions)
        return refused_because("line " + std::to_string(rows_.line_number()),
                               "the line holds more than 36 directions after \"fr / dir\"");
    if (nd == 0) return spectrum_error(4, rows_.line_number(), "the line holds no direction after \"fr / dir\"");
    for (int j = 1; j <= nd; ++j) {
        float d = 0.0f;
        const std::string& word = dirs[static_cast<std::size_t>(j - 1)];
        if (!number(word, d)) return refused(numbered("direction", j) + " on the fr / dir line", word);
        if (const std::string f = SpectrumRows::direction_fault(d); !f.empty())
            return refused_because(numbered("direction", j) + " on the fr / dir line", f);
        table_(1, j + 1) = from_direction(d);
    }
    // frequency rows (Hz, densities per Hz) up to the first line that is not a row of numbers; the end of
    // the file closes it and ends the reading after this record
    const std::size_t row_length = static_cast<std::size_t>(nd) + 1;
    const std::string content = "the frequency and " + std::to_string(nd) + " densities";
    int rows = 0, repeated = 0;
    std::vector<float> row, last;
    for (;;) {
        const auto field = [&](std::size_t i) {
            return "frequency row " + std::to_string(rows + repeated + 1) + ", value " + std::to_string(i + 1);
        };
        const Row r = read_row(row, row_length, field, content, true);
        if (r == Row::failed) return ENVFILE_FAILED;
        if (r == Row::none) {
            if (read_status_ == IOS_EOF) {
                // a record cut after its fr / dir line is named before the file is closed
                if (rows == 0) return refused(field(0), "");
                std::string name(72, ' '), prompt(80, ' ');
                int iftyp = 1, nrec = 0, st = 0;
                FILADM(FILADM_CLOSE, 7, unit_, 0, name, iftyp, nrec, prompt, out_, st);
                s.at_end = 1;
            } else if (rows_.line().find("Year") == std::string::npos) {
                // A row whose frequency was mistyped (O.10) ended the rows unseen, the rest of the sea
                // dropped and the next record failing, if any: a line shaped as a row, or one that rows
                // follow, is refused as the row it stands for.
                const auto w = SpectrumRows::words(rows_.line());
                if (SpectrumRows::spoiled_row(rows_.line(), row_length) || rows_.row_after_next())
                    return refused(field(0), w.empty() ? rows_.line() : w[0]);
                read_status_ = rows_.read_status();
                if (read_status_ != 0) return finish(false);
            }
            break;
        }
        // a row written twice is the same sea: read once
        if (rows > 0 && row == last) {
            ++repeated;
            continue;
        }
        if (rows == max_rows) return refused_because(field(0), "the record holds more than 499 frequency rows");
        if (const std::string f = row_fault(row, rows == 0, table_(rows + 2, 1) / two_pi); !f.empty())
            return refused_because(field(fault_value_), f);
        last = row;
        ++rows;
        table_(rows + 2, 1) = row[0] * two_pi;
        for (int j = 1; j <= nd; ++j) table_(rows + 2, j + 1) = row[static_cast<std::size_t>(j)] / two_pi;
    }
    // no row before the next record's line
    if (rows == 0) return refused("frequency row 1, value 1", "");
    if (new_time) {
        std::copy(time, time + 4, s.time);
        s.time[4] = 0.0f;
    }
    if (wind_words >= 9) {
        e.current_speed = wind[7];
        e.current_direction = stored_direction(wind[8]);
    }
    if (wind_words >= 2) {
        s.wind_direction = from_direction(wind[0]);
        s.wind_speed = wind[1];
    }
    e.wind_direction = s.wind_direction;
    e.wind_speed = s.wind_speed;
    e.wind_spectrum = 'I';
    e.reference_height = 10.0f;
    complete_spectrum(rows + 1, nd);
    const float v[9] = {s.time[0], s.time[1], s.time[2], s.time[3], 0.0f, e.wind_speed,
                        e.wind_direction * deg_per_rad, e.current_speed, e.current_direction * deg_per_rad};
    const std::string names[9] = {"TIME1 on ENVFIL", "TIME2 on ENVFIL", "TIME3 on ENVFIL", "TIME4 on ENVFIL",
                                  "TIME5 (dummy)", "Wind speed (m/s)", "Wind propagation direction (deg)",
                                  "Current speed (m/s)", "Current propagation direction from (deg)"};
    offer(v, names, false);
    return ENVFILE_RECORD;
}

int Reader::storm_record() {
    EnvironmentDat& e = ENVIRONMENT_DAT;
    raise();
    const std::string names[15] = {"LON", "LAT", "YEAR_ANA", "MONTH_ANA", "DAY_ANA", "TIME_ANA", "YEAR_VALID",
                                   "MONTH_VALID", "DAY_VALID", "TIME_VALID", "FC_HOURS", "CURSPEED (m/s)",
                                   "CURDIR (deg) - going to", "WINSPEED (m/s)", "WINDIR(deg) - coming from"};
    float head[15] = {};
    // Each of the record's lines (its six header lines, the directions, the 36 frequency rows) is a row
    // of numbers under the position form's rule: it may go on over lines, and ends with the line of its
    // last value. A row short of a value would otherwise take the next row's first value, and every
    // value after it would shift, into the next record.
    // LON LAT; analysis date and time; valid date and time; forecast hours; current; wind
    const int counts[6] = {2, 4, 4, 1, 2, 2};
    std::vector<float> row;
    int k = 0;
    for (int line = 0; line < 6; ++line) {
        const std::size_t c = static_cast<std::size_t>(counts[line]);
        std::string content;
        for (std::size_t i = 0; i < c; ++i)
            content += (i == 0 ? "" : ", ") + names[static_cast<std::size_t>(k) + i];
        const auto field = [&](std::size_t i) {
            return i < c ? names[static_cast<std::size_t>(k) + i]
                         : "header line " + std::to_string(line + 1) + ", value " + std::to_string(i + 1);
        };
        const Row r = read_row(row, c, field, content, false);
        if (r == Row::failed) return ENVFILE_FAILED;
        if (r == Row::none) {
            // the end of the file where the next record would begin is the file's planned end; inside
            // a record it is a failure
            if (k == 0) return finish(true);
            return refused(field(0), "");
        }
        std::copy(row.begin(), row.end(), head + k);
        k += counts[line];
    }
    table_.resize(501, 37);
    float dirs[37] = {};
    const auto direction_field = [](std::size_t i) { return "line of directions, value " + std::to_string(i + 1); };
    const Row d = read_row(row, 37, direction_field, "a value not used and 36 directions", false);
    if (d == Row::failed) return ENVFILE_FAILED;
    if (d == Row::none) return refused(direction_field(0), "");
    std::copy(row.begin(), row.end(), dirs);
    // the rows kept: a row written twice is the same sea, read once
    int rows = 0;
    std::vector<float> last;
    for (int i = 1; i <= 36; ++i) {
        const auto field = [i](std::size_t v) {
            return "frequency row " + std::to_string(i) + ", value " + std::to_string(v + 1);
        };
        const Row r = read_row(row, 37, field, "the frequency and 36 densities", false);
        if (r == Row::failed) return ENVFILE_FAILED;
        if (r == Row::none) return refused(field(0), "");
        if (rows > 0 && row == last) continue;
        if (const std::string f = row_fault(row, rows == 0, table_(rows + 2, 1) / two_pi); !f.empty())
            return refused_because(field(fault_value_), f);
        last = row;
        ++rows;
        table_(rows + 2, 1) = row[0] * two_pi;
        for (int j = 1; j <= 36; ++j) table_(rows + 2, j + 1) = row[static_cast<std::size_t>(j)] / two_pi;
    }
    for (int j = 1; j <= 36; ++j)
        if (const std::string f = SpectrumRows::direction_fault(dirs[j]); !f.empty())
            return refused_because(direction_field(static_cast<std::size_t>(j)), f);
    for (const std::size_t k : {std::size_t{12}, std::size_t{14}})
        if (const std::string f = SpectrumRows::direction_fault(head[k]); !f.empty()) return refused_because(names[k], f);
    for (int j = 1; j <= 36; ++j) table_(1, j + 1) = from_direction(dirs[j]);
    if (const std::string f = current_fault(head[11], head[12]); !f.empty())
        return refused_because(names[11], f);
    if (const std::string f = range_fault(head[13], 0.0, 500.0, "Mean wind speed (m/s)"); !f.empty())
        return refused_because(names[13], f);
    e.current_speed = head[11];
    e.current_direction = stored_direction(head[12]);
    e.wind_speed = head[13];
    e.wind_direction = from_direction(head[14]);
    e.wind_spectrum = 'I';
    e.reference_height = 10.0f;
    complete_spectrum(rows + 1, 36);
    float offered[15];
    std::copy(head, head + 15, offered);
    offered[12] = e.current_direction * deg_per_rad;
    offered[14] = stored_direction(head[14]) * deg_per_rad;
    offer(offered, names, false);
    return ENVFILE_RECORD;
}

// Rows 2..nf+1 of the table (row 2 the zero row) resampled onto max(nf, 100) equidistant
// frequencies and stored as the wave spectrum; densities rise linearly from 0 at frequency 0.
void Reader::complete_spectrum(int nf, int nd) {
    for (int j = 1; j <= nd + 1; ++j) table_(2, j) = 0.0f;
    const int rows = nf;
    std::vector<float> X(static_cast<std::size_t>(rows)), T(static_cast<std::size_t>(rows * nd));
    for (int i = 1; i <= rows; ++i) {
        X[static_cast<std::size_t>(i - 1)] = table_(i + 1, 1);
        for (int j = 1; j <= nd; ++j) T[static_cast<std::size_t>((j - 1) * rows + (i - 1))] = table_(i + 1, j + 1);
    }
    std::vector<float> directions(static_cast<std::size_t>(nd));
    for (int j = 1; j <= nd; ++j) directions[static_cast<std::size_t>(j - 1)] = table_(1, j + 1);
    store_resampled_spectrum(X, T, rows, nd, std::max(nf, 100), directions, false);
    status_ = 0;
}

int Reader::keyed_record() {
    EnvironmentFileState& s = REAENV_STATE;
    raise();
    const auto words = split(s.line, max_words);
    if (static_cast<int>(words.size()) > max_words) return finish(false, "More than 400 words in a keyed record");
    const std::string names[5] = {"TIME1 on ENVFIL", "TIME2 on ENVFIL", "TIME3 on ENVFIL", "TIME4 on ENVFIL",
                                  "TIME5 on ENVFIL"};
    float time[5] = {};
    for (std::size_t i = 0; i < 5; ++i)
        if (i >= words.size() || !number(words[i], time[i])) return refused(names[i], i < words.size() ? words[i] : "");
    // an answer longer than the dialogue's answer field would be cut, and read as another answer
    for (std::size_t i = 5; i < words.size(); ++i)
        if (words[i].size() > longest_answer)
            return refused_because("word " + std::to_string(i + 1),
                                   "the word " + words[i].substr(0, 24) + "... has more than " +
                                       std::to_string(longest_answer) + " characters, the most an answer holds");
    const Kept kept;
    std::copy(time, time + 5, s.time);
    if (!offer(s.time, names, true)) return ENVFILE_RECORD;

    // The answers go to the dialogue as the next macro level: a scratch file of one word a line. The
    // level is guarded: when it closes before the dialogue has ended (an answer refused, too few
    // answers) nothing more is read, from the input below or the terminal, and the record fails.
    const int level = TEPUGSW(SW_MACRO_LEVEL);
    const int replay = TEPUGSW(SW_REPLAY);
    const int record = TEPUGSW(SW_RECORD);
    const int batch = TEPUGSW(SW_BATCH);
    const int scratch = TEPUGSW(SW_FIRST_MACRO) + level;
    UnitOpen spec;
    spec.status = "SCRATCH";
    if (level + 1 > std::min(TEPUGSW(SW_MAX_NESTING), 3)) {
        kept.restore();
        return finish(false, "No macro level left for a keyed record");
    }
    if (unit_open(scratch, spec) != 0) {
        kept.restore();
        return finish(false);
    }
    // the record's dialogue is DEFINE ENVIRONMENT's, on the number of current depths kept with the system
    // dimensions, where a profile the record gives is kept for the computations and printouts after it
    ENVIRONMENT_DAT.NLCUR = SYSDIM.current_levels;
    std::vector<std::size_t> first_words;
    const std::vector<std::string> answers = answer_lines(words, ENVIRONMENT_DAT.NLCUR, first_words);
    const int answered = static_cast<int>(answers.size());
    for (const std::string& a : answers) unit_write(scratch, a);
    unit_write(scratch, "0");
    unit_rewind(scratch);
    MacroLevel& lv = TEPUMLV.level[level + 1];
    const MacroLevel kept_level = lv;
    lv.remaining = lv.total = 1;
    lv.name = fixed("ENVIRONMENT RECORD", 50);
    TEPUSSW(SW_MACRO_LEVEL, level + 1);
    TEPUSSW(SW_REPLAY, 1);
    TEPUSSW(SW_RECORD, 0);
    const MacroGuard outer = TEPUMGD;
    TEPUMGD = MacroGuard{};
    TEPUMGD.level = level + 1;
    // the 0 after the record's answers: a question other than the menu's that takes it is the one
    // whose answer the record lacks
    TEPUMGD.watched_line = answered + 1;
    const int mode[4] = {1, level, replay, record};
    MODENV(status_, mode);
    const MacroGuard guard = TEPUMGD;
    TEPUMGD = outer;
    TEPUSSW(SW_BATCH, int{batch});
    TEPUSSW(SW_MACRO_LEVEL, int{level});
    TEPUSSW(SW_REPLAY, int{replay});
    TEPUSSW(SW_RECORD, int{record});
    lv = kept_level;
    unit_close(scratch, "DELETE");
    // The dialogue left before the record's last answer: a word too many (a decimal comma, 15,5 as 15
    // and 5) was taken for the menu's Return, and every item after it would be dropped without a word.
    // A record whose own last word is the menu's Return (WA NUM file 0) loses nothing.
    const auto left_after = [&](int line) {
        const std::size_t at = static_cast<std::size_t>(line - 1);
        return at < first_words.size() ? words.size() - first_words[at] - 1 : std::size_t{0};
    };
    if (!guard.closed && guard.lines >= 1 && guard.lines <= answered && left_after(guard.lines) > 0) {
        kept.restore();
        const std::size_t at = static_cast<std::size_t>(guard.lines - 1);
        const std::size_t word = first_words[at];
        std::string rest;
        for (std::size_t i = word + 1; i < words.size() && i < word + 9; ++i) rest += (rest.empty() ? "" : " ") + words[i];
        if (words.size() > word + 9) rest += " ...";
        const std::size_t left = words.size() - word - 1;
        name_record("word " + std::to_string(word + 1));
        unit_write(out_, fmt::X(5) + "the answer " + guard.answer.substr(0, 24) + " leaves DEFINE ENVIRONMENT " +
                             "with the record's last " + std::to_string(left) + " words unread (" + rest + ")" +
                             ": a word too many before it (a decimal comma?)");
        return finish(false);
    }
    if (!guard.closed) {
        SYSDIM.current_levels = ENVIRONMENT_DAT.NLCUR;
        return ENVFILE_RECORD;
    }
    kept.restore();
    // the last line of the scratch file is the 0 that leaves the menu: an answer needed after it, or
    // the 0 refused, means the record ended too soon
    const bool ended = guard.answer.empty() || guard.lines > answered;
    // the record's answers ended at the question that took the 0 meant for the menu
    const std::string question = ended && !guard.watched_question.empty() ? guard.watched_question : guard.question;
    name_record("the answer to \"" + question + "\"");
    // the dialogue decodes numbers of at most 16 characters (1.500000000000000000E+01 is refused)
    const bool long_number = guard.answer.size() > 16 && SpectrumRows::number_word(guard.answer);
    unit_write(out_, fmt::X(5) + (ended ? std::string("the record ends before this answer")
                                        : "the answer " + guard.answer.substr(0, 24) + " is refused" +
                                              (long_number ? ": a number has at most 16 characters" : "")));
    return finish(false);
}

int Reader::plain_record(std::span<std::string> items, std::string& title) {
    EnvironmentFileState& s = REAENV_STATE;
    EnvironmentDat& e = ENVIRONMENT_DAT;
    const char* names_of_types[3] = {"Pierson Moskowitz", "Jonswap", "Double-peaked Spectrum"};
    std::vector<std::string> menu;
    for (std::size_t i = 0; i < 3; ++i)
        menu.push_back(fixed(names_of_types[i], 72));
    if (items.size() >= 3)
        for (std::size_t i = 0; i < 3; ++i) items[i] = menu[i];
    title = fixed("SPECTRUM TYPE", 80);
    int choice = 3, st = 0, file = 0, result = 0;
    std::array<int, 2> pair{0, 0};
    MENU(file, result, pair, title, 3, menu, 0, choice, st);
    // no answer: the record stays for the next call
    if (st < 0 || choice < 1 || choice > 3) return ENVFILE_RECORD;
    const int type = choice == 1 ? SPECTRUM_PM2 : choice == 2 ? SPECTRUM_JONSWAP : SPECTRUM_DPS;
    const std::string names[12] = {"TIME1 on ENVFIL", "TIME2 on ENVFIL", "TIME3 on ENVFIL", "TIME4 on ENVFIL",
                                   "TIME5 on ENVFIL", "Wind speed (m/s)",
                                   "Wind propagation direction from global X1 dir. (deg)", "Sign. wave height (m)",
                                   type == SPECTRUM_PM2 ? "Zero crossing period (s)" : "Peak wave period (s)",
                                   "Wave propagation direction from global X1 dir. (deg)", "Current speed (m/s)",
                                   "Current propagation direction from global X1 dir. (deg)"};
    raise();
    float v[12] = {};
    if (form_ == 0) {
        std::vector<std::byte> data;
        const int ios = unit_read_unformatted(unit_, data);
        if (ios == IOS_EOF) return finish(true);
        if (ios != 0 || data.size() < sizeof v) return finish(false);
        std::memcpy(v, data.data(), sizeof v);
        for (std::size_t i = 0; i < 12; ++i)
            if (!std::isfinite(v[i])) return refused(names[i], shown(v[i]));
    } else {
        // room for a 13th value: the record's last line must end with its twelfth
        double d[13] = {};
        ListRead list;
        std::string text, all;
        int ios = 0;
        while (ios == 0 && list.count < 12 && !list.ended) {
            line(text);
            ios = read_status_;
            // a comment line inside the record is passed over, as between records
            if (const std::size_t first = text.find_first_not_of(" \t\r");
                ios == 0 && first != std::string::npos && text[first] == '\'')
                continue;
            if (ios == 0) ios = list_read(text, d, list);
            all += text + ' ';
        }
        // a label after the twelfth value is dropped
        if (ios == IOS_LIST_SYNTAX && list.count >= 12) ios = 0;
        const std::size_t at = static_cast<std::size_t>(std::clamp(list.count, 0, 11));
        if (ios == IOS_LIST_SYNTAX) return refused(names[at], unreadable_word(text));
        // A record short of a value would take the first value of the next record's line, and the
        // next record would be lost; a 13th value would be dropped unseen.
        if (ios == 0 && list.count > 12)
            return refused_because("", "the record's last line holds more than its 12 values");
        if (ios == IOS_EOF || (ios == 0 && list.count < 12)) return refused(names[at], "");
        if (ios != 0) return finish(false);
        for (std::size_t i = 0; i < 12; ++i) {
            if (!fits_single(d[i])) {
                const std::string word = unheld_number(all);
                return refused(names[i], word.empty() ? shown(d[i]) : word);
            }
            v[i] = static_cast<float>(d[i]);
        }
    }
    const struct {
        std::size_t value;
        double minimum, maximum;
        const char* question;
    } ranges[] = {{5, 0.0, 500.0, "Mean wind speed (m/s)"},
                  {7, 0.0, 100.0, "Significant wave height (m)"},
                  {8, 0.0, 100.0, type == SPECTRUM_PM2 ? "Zero crossing period (s)" : "Peak period (s)"}};
    for (const auto& r : ranges)
        if (const std::string f = range_fault(v[r.value], r.minimum, r.maximum, r.question); !f.empty())
            return refused_because(names[r.value], f);
    for (const std::size_t k : {std::size_t{6}, std::size_t{9}, std::size_t{11}})
        if (const std::string f = SpectrumRows::direction_fault(v[k]); !f.empty()) return refused_because(names[k], f);
    // a period so short that the spectrum, ending at 4 pi rad/s, would cut a material part of the sea is
    // refused (beside the swell in force: a plain record has none of its own); a calm record (height 0)
    // needs none. The period of every type is the peak period here, and the refusal names it so: the
    // Pierson-Moskowitz sea is judged as the JONSWAP sea of peakedness 1.
    {
        const SeaState in_force = GET_SEASTATE();
        std::array<float, 7> judged = in_force.parameters;
        judged[0] = v[7];
        judged[1] = v[8];
        int judged_type = type;
        if (type == SPECTRUM_JONSWAP) judged[3] = JONSWAP_GAMMA(v[7], v[8]);
        if (type == SPECTRUM_PM2) {
            judged_type = SPECTRUM_JONSWAP;
            judged = {v[7], v[8], 1.25f, 1.0f, 0.07f, 0.09f, 0.0f};
        }
        const std::string f = wind_sea_period_fault(judged_type, judged, in_force.swell_height);
        if (!f.empty()) return refused_because("Peak wave period (s)", f);
    }
    if (const std::string f = current_fault(v[10], v[11]); !f.empty()) return refused_because(names[10], f);
    std::copy(v, v + 5, s.time);
    e.wind_speed = v[5];
    e.wind_direction = stored_direction(v[6]);
    e.current_speed = v[10];
    e.current_direction = stored_direction(v[11]);
    SeaState sea = GET_SEASTATE();
    const float hs = v[7], period = v[8];
    sea.type = type;
    sea.wave_direction = stored_direction(v[9]);
    sea.parameters[0] = hs;
    if (type == SPECTRUM_PM2) {
        sea.parameters[1] = period / 1.408f;
    } else if (type == SPECTRUM_JONSWAP) {
        sea.parameters[1] = period;
        sea.parameters[3] = JONSWAP_GAMMA(hs, period);
        // the printout shows the Phillips constant of the sea state in force
        sea.parameters[6] = phillips_constant(hs, period, sea.parameters[3]);
    } else {
        sea.parameters[1] = period;
    }
    SeaStateUpdate update;
    update.type = sea.type;
    update.parameters = sea.parameters;
    update.wave_direction = sea.wave_direction;
    SET_SEASTATE(update);
    status_ = 0;
    const float offered[12] = {v[0], v[1], v[2], v[3], v[4], e.wind_speed, e.wind_direction * deg_per_rad, hs, period,
                               sea.wave_direction * deg_per_rad, e.current_speed, e.current_direction * deg_per_rad};
    offer(offered, names, true);
    return ENVFILE_RECORD;
}

int Reader::run(std::span<std::string> items, std::string& title) {
    EnvironmentFileState& s = REAENV_STATE;
    // the position form's last record was applied at the end of the file
    if (s.at_end != 0) return finish(true);
    if (form_ == 0) return plain_record(items, title);
    bool have_line = false;
    if (s.first_call != 0) {
        s.first_call = 0;
        if (!significant()) return finish(read_status_ == IOS_EOF);
        std::string upper = s.line;
        TEPUUPC(upper, static_cast<int>(upper.size()));
        if (upper.starts_with("POSITION")) s.position_form = 1;
        else if (upper.starts_with("STORM")) s.storm_form = 1;
        else have_line = true;
    }
    if (s.position_form != 0) return position_record();
    if (s.storm_form != 0) return storm_record();
    // the end of the file where a record would begin is the planned end of the simulation
    if (!have_line && !significant()) return finish(read_status_ == IOS_EOF);
    std::string upper = s.line;
    TEPUUPC(upper, static_cast<int>(upper.size()));
    // a keyed record's words reach the dialogue as written: its questions take any letter case, and a
    // file name (WA NUM seas/numspe.dat) names the file written before one that differs in case only
    for (const char* key : {"WI", "CU", "WA", "SW"})
        if (upper.find(key) != std::string::npos) return keyed_record();
    unit_backspace(unit_);
    return plain_record(items, title);
}

}  // namespace

void REAENV_FILE_OPENED(const std::string& file) {
    EnvironmentFileState& s = REAENV_STATE;
    std::error_code ec;
    if (!s.file.empty() && (s.file == file || std::filesystem::equivalent(s.file, file, ec))) return;
    s.file = file;
    s.at_end = 0;
    s.position_form = 0;
    s.storm_form = 0;
    s.first_call = 1;
    s.line.clear();
    LTS_DAT.env_records = 0;
}

int REAENV(int unit, int form, std::span<std::string> items, std::string& title, int, int& status) {
    Reader reader(unit, form, status);
    return reader.run(items, title);
}

}  // namespace pelhor
