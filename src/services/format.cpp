#include "services/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/units.h"

namespace pelhor::fmt {
namespace {

std::string stars(int w) { return std::string(w > 0 ? static_cast<std::size_t>(w) : 0, '*'); }

std::string right(const std::string& s, int w) {
    if (w <= 0) return {};
    if (static_cast<int>(s.size()) > w) return stars(w);
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

bool all_zero_digits(const std::string& s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

std::string not_finite(double v, int w) {
    std::string s;
    if (std::isnan(v)) s = "NaN";
    else s = std::string(v < 0 ? "-" : (w >= 9 ? "+" : "")) + (w >= 9 ? "Infinity" : "Inf");
    return right(s, w);
}

// Rounds a string of decimal digits to its first `keep` digits, ties away from zero (the rounding
// of the edit descriptors). Returns true when the rounding carried into a new leading digit.
bool round_digits(std::string& digits, std::size_t keep) {
    if (digits.size() <= keep) {
        digits.append(keep - digits.size(), '0');
        return false;
    }
    bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return false;
    for (std::size_t i = keep; i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return false;
        }
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// Extra digits printed before rounding by hand: 40 more digits tell a value just beside a rounding
// tie from the tie itself in all but extreme cases; when the guard digits read as an exact tie
// ("5000..."), the number is printed again in full (a double's decimal expansion is finite: at most
// 767 significant digits, at most 1074 decimals), so the rounding is always that of the exact value.
constexpr int kGuardDigits = 40;
constexpr int kExactSignificant = 780;
constexpr int kExactDecimals = 1080;

bool reads_as_tie(const std::string& digits, std::size_t keep) {
    if (digits.size() <= keep || digits[keep] != '5') return false;
    for (std::size_t i = keep + 1; i < digits.size(); ++i)
        if (digits[i] != '0') return false;
    return true;
}

// The digits of |v| in "%.*e" form with `precision` digits after the first, and the exponent x of
// the form 0.d1d2... * 10^x.
void exponent_digits(double v, int precision, std::string& digits, int& x) {
    std::vector<char> buf(static_cast<std::size_t>(precision + 32));
    std::snprintf(buf.data(), buf.size(), "%.*e", precision, std::fabs(v));
    const std::string s(buf.data());
    const auto epos = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < epos; ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) digits += s[i];
    x = std::atoi(s.c_str() + epos + 1) + 1;
}

// Decimal digits of |v| rounded to `sig` significant digits, and the decimal exponent x such that
// |v| = 0.d1d2...  * 10^x (0 for zero).
void significant(double v, int sig, std::string& digits, int& x) {
    if (v == 0.0) {
        digits.assign(static_cast<std::size_t>(sig), '0');
        x = 0;
        return;
    }
    exponent_digits(v, sig - 1 + kGuardDigits, digits, x);
    if (reads_as_tie(digits, static_cast<std::size_t>(sig)))
        exponent_digits(v, std::max(sig - 1 + kGuardDigits, kExactSignificant), digits, x);
    if (round_digits(digits, static_cast<std::size_t>(sig))) {
        digits.pop_back();
        ++x;
    }
}

// The integer part and the decimals of |v| printed with `decimals` decimals.
void fixed_digits(double v, int decimals, std::string& digits, std::size_t& nint) {
    std::vector<char> buf(static_cast<std::size_t>(decimals + 330));
    std::snprintf(buf.data(), buf.size(), "%.*f", decimals, std::fabs(v));
    const std::string s(buf.data());
    const auto dot = s.find('.');
    nint = dot;
    digits = s.substr(0, dot) + s.substr(dot + 1);
}

// |v| in fixed form with d decimals, rounded ties away from zero: "123.456", "0.500", "3." (d = 0).
std::string fixed(double v, int d) {
    std::string digits;
    std::size_t nint = 0;
    fixed_digits(v, d + kGuardDigits, digits, nint);
    if (reads_as_tie(digits, nint + static_cast<std::size_t>(d)))
        fixed_digits(v, std::max(d + kGuardDigits, kExactDecimals), digits, nint);
    if (round_digits(digits, nint + static_cast<std::size_t>(d))) ++nint;
    return digits.substr(0, nint) + "." + digits.substr(nint);
}

}  // namespace

std::string I(long long value, int w, int m) {
    if (w <= 0) return {};
    unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    std::string digits = (mag == 0 && m == 0) ? std::string() : std::to_string(mag);
    while (static_cast<int>(digits.size()) < m) digits.insert(digits.begin(), '0');
    if (value < 0) digits.insert(digits.begin(), '-');
    return right(digits, w);
}

std::string F(double value, int w, int d, int k) {
    if (w <= 0) return {};
    if (!std::isfinite(value)) return not_finite(value, w);
    if (d < 0) d = 0;
    double v = k == 0 ? value : value * std::pow(10.0, k);
    if (std::fabs(v) >= 1e300) return stars(w);
    std::string s = fixed(v, d);
    const bool negative = v < 0 && !all_zero_digits(s);
    if (static_cast<int>(s.size()) + (negative ? 1 : 0) > w && s.size() > 1 && s[0] == '0' && s[1] == '.') {
        // the zero before the point is optional and goes first when room is short
        s.erase(0, 1);
    }
    if (negative) s.insert(s.begin(), '-');
    return right(s, w);
}

std::string F_wide(double value, int w, int d) {
    const std::string field = F(value, w, d);
    if (field.find('*') == std::string::npos) return field;
    const std::string full = F(value, 60, d);
    return full.substr(std::min(full.find_first_not_of(' '), full.size()));
}

std::string E(double value, int w, int d, int k, int e) {
    if (w <= 0) return {};
    if (!std::isfinite(value)) return not_finite(value, w);
    if (d < 0) d = 0;
    // significant digits: d for k <= 0, d + 1 for k > 0 (k digits before the point, d - k + 1 after)
    int sig = k > 0 ? d + 1 : d + k;
    if (k > d + 1 || sig <= 0) return stars(w);
    std::string digits;
    int x = 0;
    significant(value, sig, digits, x);
    int exponent = value == 0.0 ? 0 : x - k;
    std::string mant;
    if (k > 0) {
        mant = digits.substr(0, static_cast<std::size_t>(k)) + "." + digits.substr(static_cast<std::size_t>(k));
    } else {
        mant = "0." + std::string(static_cast<std::size_t>(-k), '0') + digits;
    }
    bool negative = value < 0 && !all_zero_digits(digits);
    int ae = std::abs(exponent);
    std::string ex;
    char sign = exponent < 0 ? '-' : '+';
    if (e > 0) {
        std::string ed = std::to_string(ae);
        if (static_cast<int>(ed.size()) > e) return stars(w);
        ex = std::string("E") + sign + std::string(static_cast<std::size_t>(e) - ed.size(), '0') + ed;
    } else if (ae <= 99) {
        ex = std::string("E") + sign + (ae < 10 ? "0" : "") + std::to_string(ae);
    } else if (ae <= 999) {
        ex = std::string(1, sign) + std::to_string(ae);
    } else {
        return stars(w);
    }
    std::string out = (negative ? "-" : "") + mant + ex;
    if (static_cast<int>(out.size()) > w && k <= 0) out = (negative ? "-" : "") + mant.substr(1) + ex;
    return right(out, w);
}

std::string G(double value, int w, int d, int e) {
    if (w <= 0) return {};
    if (!std::isfinite(value)) return not_finite(value, w);
    int n = e > 0 ? e + 2 : 4;
    if (d <= 0) return E(value, w, d, 0, e);
    // the fixed form: F(w-n).(d-x) and n blanks; a fixed part that does not fit fills the whole
    // field with asterisks
    auto fixed_form = [&](int decimals) {
        if (w - n <= 0) return stars(w);
        std::string f = F(value, w - n, decimals);
        if (f.find('*') != std::string::npos) return stars(w);
        return f + X(n);
    };
    if (value == 0.0) return fixed_form(d - 1);
    std::string digits;
    int x = 0;
    significant(value, d, digits, x);
    // x is the exponent of 0.ddd after rounding to d digits: fixed form for 0.1 <= |v| < 10^d
    if (x >= 0 && x <= d) return fixed_form(d - x);
    return E(value, w, d, 0, e);
}

std::string A(std::string_view text, int w) {
    if (w <= 0) return {};
    if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, static_cast<std::size_t>(w)));
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + std::string(text);
}

std::string L(bool value, int w) { return right(value ? "T" : "F", w); }

std::string brief(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

std::string_view field(std::string_view record, int column, int width) {
    if (column < 1 || width <= 0) return {};
    std::size_t start = static_cast<std::size_t>(column - 1);
    if (start >= record.size()) return {};
    return record.substr(start, static_cast<std::size_t>(width));
}

bool read_I(std::string_view f, long long& value) {
    std::string s;
    for (char c : f)
        if (c != ' ' && c != '\t') s += c;
    if (s.empty()) {
        value = 0;
        return true;
    }
    return parse_integer(s, value);
}

bool read_F(std::string_view f, int d, double& value) {
    std::string s;
    for (char c : f)
        if (c != ' ' && c != '\t') s += c;
    if (s.empty()) {
        value = 0.0;
        return true;
    }
    // split off an exponent: a letter E/D/Q, or a sign after the first character
    std::size_t epos = std::string::npos;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        if (c == 'E' || c == 'D' || c == 'Q' || c == '+' || c == '-') {
            epos = i;
            break;
        }
    }
    const std::string mant = s.substr(0, epos);
    std::string expo = epos == std::string::npos ? std::string() : s.substr(epos);
    if (!expo.empty() && expo[0] != '+' && expo[0] != '-') {
        expo.erase(0, 1);
        if (expo.empty()) return false;  // a letter without an exponent
    }
    // the mantissa: optional sign, digits with at most one point, at least one digit
    std::size_t i = (mant[0] == '+' || mant[0] == '-') ? 1 : 0;
    int digits = 0, points = 0;
    for (std::size_t k = i; k < mant.size(); ++k) {
        if (mant[k] == '.') ++points;
        else if (std::isdigit(static_cast<unsigned char>(mant[k]))) ++digits;
        else return false;
    }
    if (digits == 0 || points > 1) return false;
    long long ev = 0;
    if (!expo.empty() && (!parse_integer(expo, ev) || ev > 100000 || ev < -100000)) return false;
    // without a point the last d digits are decimals: shift the exponent instead of dividing, so the
    // value is the correctly rounded one
    if (points == 0) ev -= d;
    const std::string number = mant + "e" + std::to_string(ev);
    const double v = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace pelhor::fmt

namespace pelhor {

bool parse_integer(std::string_view w, long long& value) {
    if (w.empty()) return false;
    std::size_t i = 0;
    bool neg = false;
    if (w[0] == '+' || w[0] == '-') {
        neg = w[0] == '-';
        i = 1;
    }
    if (i >= w.size()) return false;
    constexpr unsigned long long largest = 9223372036854775807ULL;
    unsigned long long acc = 0;
    for (; i < w.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(w[i]))) return false;
        const auto digit = static_cast<unsigned long long>(w[i] - '0');
        // checked before the step: a product past 2^64 would wrap round to a small, wrong number
        if (acc > (largest - digit) / 10) return false;
        acc = acc * 10 + digit;
    }
    value = neg ? -static_cast<long long>(acc) : static_cast<long long>(acc);
    return true;
}

bool parse_real(std::string_view w, double& value) {
    std::string s;
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) s += w[i++];
    int mant_digits = 0;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) {
        s += w[i++];
        ++mant_digits;
    }
    if (i < w.size() && w[i] == '.') {
        s += w[i++];
        while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) {
            s += w[i++];
            ++mant_digits;
        }
    }
    if (mant_digits == 0) return false;
    if (i < w.size()) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(w[i])));
        if (c == 'E' || c == 'D' || c == 'Q') ++i;
        else if (c != '+' && c != '-') return false;
        s += 'e';
        if (i < w.size() && (w[i] == '+' || w[i] == '-')) s += w[i++];
        int exp_digits = 0;
        while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) {
            s += w[i++];
            ++exp_digits;
        }
        if (exp_digits == 0 || i != w.size()) return false;
    }
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

namespace {

template <class T>
bool parse_value(std::string_view word, T& out);
template <>
bool parse_value<double>(std::string_view word, double& out) { return parse_real(word, out); }
template <>
bool parse_value<long long>(std::string_view word, long long& out) { return parse_integer(word, out); }

template <class T>
int list_read_any(std::string_view text, std::span<T> values, ListRead& st) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    bool after_comma = true;  // a comma here would mark a null value
    while (i < n && static_cast<std::size_t>(st.count) < values.size()) {
        while (i < n && is_blank(text[i])) ++i;
        if (i >= n) break;
        char c = text[i];
        if (c == '/') {
            st.ended = true;
            return 0;
        }
        if (c == ',') {
            if (after_comma) ++st.count;  // null value: leaves it as it was
            after_comma = true;
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < n && !is_blank(text[i]) && text[i] != ',' && text[i] != '/') ++i;
        std::string_view word = text.substr(start, i - start);
        auto star = word.find('*');
        if (star != std::string_view::npos) {
            long long r = 0;
            if (!parse_integer(word.substr(0, star), r) || r <= 0) return IOS_LIST_SYNTAX;
            std::string_view cword = word.substr(star + 1);
            T v{};
            bool null_value = cword.empty();
            if (!null_value && !parse_value(cword, v)) return IOS_LIST_SYNTAX;
            for (long long k = 0; k < r && static_cast<std::size_t>(st.count) < values.size(); ++k) {
                if (!null_value) values[static_cast<std::size_t>(st.count)] = v;
                ++st.count;
            }
        } else {
            T v{};
            if (!parse_value(word, v)) return IOS_LIST_SYNTAX;
            values[static_cast<std::size_t>(st.count)] = v;
            ++st.count;
        }
        after_comma = false;
    }
    return 0;
}

}  // namespace

int list_read(std::string_view text, std::span<double> values, ListRead& state) {
    return list_read_any(text, values, state);
}
int list_read(std::string_view text, std::span<long long> values, ListRead& state) {
    return list_read_any(text, values, state);
}

}  // namespace pelhor
