/*
 * Reads a spectrum table from a unit, line by line, and turns its lines into rows of numbers or
 * into a reason for refusing them. Lines come in through significant or next, which keep the
 * current text, the line number and the read status; read gathers words from as many lines as a
 * row needs. The line number must move with the unit's position, so every step back lowers it as
 * well. The fault functions judge single values and return an empty text when there is nothing to
 * report.
 */
#include "environment/spectrum_rows.h"

#include "services/format.h"
#include "services/items.h"
#include "services/units.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace pelhor {

// Passes over blank lines and lines opening with an apostrophe, and reports through comments
// whether it met one. The line kept starts at its first character that is not blank.
bool SpectrumRows::significant(bool& comments) {
    comments = false;
    for (;;) {
        std::string record;
        read_status_ = unit_read_padded(unit_, record);
        if (read_status_ != 0) return false;
        ++line_number_;
        // a line of blanks and tabs is blank in every reader
        const std::size_t first = record.find_first_not_of(" \t\r");
        if (first == std::string::npos || record[first] == '\'') {
            comments = true;
            continue;
        }
        // Tested after the line was counted, so the number reported is that of the long line
        // itself.
        if (too_long(record)) {
            read_status_ = IOS_RECORD_LENGTH;
            return false;
        }
        // Only padding is cut here. The first significant character lies within the limit, or
        // too_long would have refused the line, so substr below stays in range.
        if (line_length_ > 0) record.resize(std::min(record.size(), line_length_));
        line_ = record.substr(first);
        return true;
    }
}

// Cut, a line would lose its last values without a word (blanks beyond are only padding).
bool SpectrumRows::too_long(const std::string& record) const {
    // A limit of 0 means none. With a limit of 80, a 100-character record passes if only spaces
    // follow column 80; a digit or a tab there refuses it.
    return line_length_ > 0 && record.size() > line_length_ &&
           record.find_first_not_of(' ', line_length_) != std::string::npos;
}

void SpectrumRows::step_back() {
    unit_backspace(unit_);
    --line_number_;
}

// Unlike significant it hands over blank and comment lines too, and neither trims nor cuts the
// text.
bool SpectrumRows::next(std::string& record) {
    read_status_ = unit_read_padded(unit_, record);
    if (read_status_ != 0) return false;
    ++line_number_;
    if (too_long(record)) {
        read_status_ = IOS_RECORD_LENGTH;
        return false;
    }
    line_ = record;
    return true;
}

// Looks ahead over two significant lines, tells whether the second opens with a number, and then
// restores position, line number, text and status as if nothing had been read.
bool SpectrumRows::row_after_next() {
    const int mark = line_number_;
    const std::string kept = line_;
    bool row = false;
    if (significant() && significant()) {
        const auto w = words(line_);
        row = !w.empty() && number_word(w[0]);
    }
    // a line that cannot be read leaves the reading inside it: the caller reports it
    if (read_status_ != 0 && read_status_ != IOS_EOF) return false;
    // The read that met the end of the file moved the unit without being counted, so it takes one
    // step back of its own.
    if (read_status_ == IOS_EOF) unit_backspace(unit_);
    for (; line_number_ > mark; --line_number_) unit_backspace(unit_);
    line_ = kept;
    read_status_ = 0;
    return row;
}

// Runs of separators count as one, so "1,,2" gives two words and no empty value.
std::vector<std::string> SpectrumRows::words(const std::string& text) {
    std::vector<std::string> w;
    std::size_t at = 0;
    for (;;) {
        at = text.find_first_not_of(" ,\t\r", at);
        if (at == std::string::npos) return w;
        const std::size_t end = text.find_first_of(" ,\t\r", at);
        w.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) return w;
        at = end;
    }
}

// A number that cannot be held still counts as one, so a row opening with it is refused for its
// value rather than taken for a label that ends the table.
bool SpectrumRows::number_word(const std::string& word) {
    double v = 0.0;
    return parse_real(word, v) || !unheld_number(word).empty();
}

// Recognises a row whose first number is damaged: for length 3, "0.5x 1.2 3.4" is one, while "end
// 1.2 3.4" is not, having no digit in its first word.
bool SpectrumRows::spoiled_row(const std::string& line, std::size_t length) {
    const auto w = words(line);
    if (w.size() < 2 || w.size() != length || number_word(w[0])) return false;
    if (w[0].find_first_of("0123456789") == std::string::npos) return false;
    for (std::size_t i = 1; i < w.size(); ++i)
        if (!number_word(w[i])) return false;
    return true;
}

bool SpectrumRows::number(const std::string& word, float& value) {
    double v = 0.0;
    if (!parse_real(word, v) || !fits_single(v)) return false;
    value = static_cast<float>(v);
    return true;
}

std::string SpectrumRows::refused_word(const std::string& word) {
    const std::string w = word.substr(0, 24);
    if (word.empty()) return "the record ends before this value";
    if (unheld_number(word).empty()) return "the value " + w + " is not a number";
    return "the value " + w + " is not a finite single-precision number";
}

std::string SpectrumRows::direction_fault(float degrees) {
    // Just below 131072 neighbouring single-precision values lie 0.0078 apart, just above it
    // 0.0156. A NaN fails the comparison and is reported too.
    if (std::fabs(degrees) <= largest_direction) return {};
    return "the direction " + shown(degrees) + " deg lies outside -131072 to 131072 deg: beyond them single "
           "precision does not hold a direction to a hundredth of a degree";
}

// Keeps the sign and leaves 360 itself alone: 725 becomes 5, -725 becomes -5, and a table that
// closes at 360 keeps that direction distinct from 0.
float SpectrumRows::within_turn(float degrees) {
    // (a whole number of turns gives +0, not -0)
    return std::fabs(degrees) > 360.0f ? std::fmod(degrees, 360.0f) + 0.0f : degrees;
}

std::string SpectrumRows::shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", value);
    return text;
}

// The limit is held in rad/s and shown in the table's own unit. Frequencies must rise strictly, so
// a repeated one is refused; for the first row previous is ignored.
std::string SpectrumRows::frequency_fault(float value, double to_rad, bool first, float previous) {
    const std::string unit = to_rad == 1.0 ? " rad/s" : " Hz";
    if (value < 0.0f) return "the frequency " + shown(value) + unit + " is negative";
    if (static_cast<double>(value) * to_rad > highest_frequency)
        return "the frequency " + shown(value) + unit + " is above " + shown(highest_frequency / to_rad) + unit +
               ", the highest a spectrum table takes";
    if (!first && !(value > previous))
        return "the frequency " + shown(value) + unit + " does not rise above that of the row before (" +
               shown(previous) + unit + ")";
    return {};
}

std::string SpectrumRows::density_fault(float value, double to_rad) {
    // A density per Hz is divided by to_rad to compare it per rad/s: with to_rad = 2 pi, 62.8
    // m2/Hz counts as 10 m2 s/rad.
    if (!(static_cast<double>(value) / to_rad > largest_density)) return {};
    const std::string unit = to_rad == 1.0 ? " m2 s/rad" : " m2/Hz";
    return "the density " + shown(value) + unit + " is above " + shown(largest_density * to_rad) + unit +
           ", the largest a spectrum table takes";
}

SpectrumRows::Row SpectrumRows::fail(std::size_t value, std::string word, std::string reason) {
    refusal_ = Refusal{value, std::move(word), std::move(reason)};
    return Row::failed;
}

// Ends in whole, none (the table ended before the row began) or failed. For length 3 the lines
// "0.5 1.2" and "3.4 end" make one whole row.
SpectrumRows::Row SpectrumRows::read(std::vector<float>& row, std::size_t length, const std::string& content,
                                     bool may_end) {
    row.clear();
    refusal_ = Refusal{};
    while (row.size() < length) {
        if (!significant()) {
            // Here the refusal stays empty; the cause is in the read status.
            if (read_status_ != IOS_EOF) return Row::failed;
            if (row.empty()) return Row::none;
            return fail(row.size(), "");
        }
        const auto w = words(line_);
        if (may_end && (w.empty() || !number_word(w[0]))) {
            // The line belongs to what follows the table, so it is put back for the next reader.
            step_back();
            if (row.empty()) return Row::none;
            // the next record, or the end of the table, begins inside this row
            return fail(row.size(), "");
        }
        for (const auto& word : w) {
            if (row.size() == length) {
                // a label after the row's last value is dropped; a number there belongs to no row
                if (!number_word(word)) break;
                return fail(row.size(), word,
                            "the row's last line holds more than its " + std::to_string(length) +
                                (length == 1 ? " value (" : " values (") + content + ")");
            }
            float v = 0.0f;
            if (!number(word, v)) return fail(row.size(), word);
            row.push_back(v);
        }
    }
    return Row::whole;
}

}  // namespace pelhor
