#include "model/system_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "dialogue/questions.h"
#include "model/file_admin.h"
#include "model/system_data.h"
#include "model/system_file.h"
#include "numerics/angle_reduction.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = 57.2958f;

float radians_read(double degrees, AngleRead rule) {
    const float d = static_cast<float>(degrees);
    switch (rule) {
        case AngleRead::line_direction: return d / 57.295776f;
        case AngleRead::thrust_direction: return d * kPi / 180.0f;
        default: return DEGRAD(d);
    }
}

// The reader's factor from degrees to rad, as the degrees are divided by to find the text of an angle.
double radians_per_degree(AngleRead rule) {
    switch (rule) {
        case AngleRead::line_direction: return 1.0 / 57.295776;
        case AngleRead::thrust_direction: return static_cast<double>(kPi) / 180.0;
        default: return 0.017453292;
    }
}

// The number a written field gives the reader; false for a field the value overflowed (stars).
bool read_back(const std::string& field, double& back) {
    return field.find('*') == std::string::npos && parse_real(datafile::trimmed(stripped(field)), back);
}

// The first text of `value` in 12 columns that `gives_back` takes: G12.5, then the fixed form with
// 0, 1, ... decimals; empty when none does.
template <class Accept>
std::string shortest_field(double value, Accept gives_back) {
    if (std::string g = fmt::G(value, 12, 5); gives_back(g)) return g;
    for (int decimals = 0; decimals <= 10; ++decimals) {
        const std::string f = fmt::F(value, 12, decimals);
        if (f.find('*') != std::string::npos) break;
        if (gives_back(f)) return f;
    }
    return {};
}

// A field's text without its padding.
std::string unpadded(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : datafile::trimmed(text.substr(first));
}

// The shortest free-format text that `accept` takes: the fixed form with 1, 2, ... decimals, then the
// E form with 1, 2, ... digits; empty when none does.
template <class Accept>
std::string shortest_text(double value, Accept accept) {
    for (int decimals = 1; decimals <= 12; ++decimals)
        if (const std::string f = unpadded(fmt::F(value, 40, decimals)); accept(f)) return f;
    for (int digits = 1; digits <= 9; ++digits)
        if (const std::string e = unpadded(fmt::E(value, 24, digits)); accept(e)) return e;
    return {};
}

// How a value is laid out: a 12-column field of the mooring file's (1X,n(G12.5,X)) rows, or an item of
// a thruster row, set apart by blanks and as long as its digits need.
enum class Layout { field, item };

// The shortest text of `value` in the layout that `accept` takes: a field G12.5, the fixed form with
// 0, 1, ... decimals, then the E form with 1, 2, ... digits; an item as shortest_text; empty when none
// does.
template <class Accept>
std::string shortest_in(Layout layout, double value, Accept accept) {
    if (layout == Layout::item) return shortest_text(value, accept);
    if (std::string t = shortest_field(value, accept); !t.empty()) return t;
    for (int digits = 1; digits <= 6; ++digits)
        if (const std::string e = fmt::E(value, 12, digits); accept(e)) return e;
    return {};
}

// The single-precision value the reader stores from the number of a field: the number times the
// field's factor (1000 for a field in kN held in N).
float stored(double back, double factor) { return static_cast<float>(factor * back); }

// The shortest text of held / factor in the layout that the reader stores as `held` exactly; empty when
// none does.
std::string exact_text(float held, double factor, Layout layout) {
    return shortest_in(layout, static_cast<double>(held) / factor, [held, factor](const std::string& f) {
        double back = 0.0;
        return read_back(f, back) && stored(back, factor) == held;
    });
}

std::string exact_field(float held, double factor) { return exact_text(held, factor, Layout::field); }

// A real of a G12.5 field (held / factor), written so that it reads back as the single-precision value
// held: G12.5 where its five digits do; otherwise, in the same 12 columns, the fixed form with as few
// decimals as give the value back, or the E form with as few digits. (Five digits wrote a direction of
// 135.0258 degrees as 135.03, and a system saved after a move read back with its anchors 5 cm away.)
// A value that no 12 columns give back (E form: 6 digits, 5 when negative) is written as the value its
// nearest text reads back as, in that value's own text, so that the text read back and written again
// stays the same (4.000002E+28 was written 0.400000E+29, and saved again 0.40000E+29).
std::string g_field(float held, double factor = 1.0) {
    const double value = static_cast<double>(held) / factor;
    if (!std::isfinite(value)) return fmt::G(value, 12, 5);
    if (std::string exact = exact_field(held, factor); !exact.empty()) return exact;
    for (int digits = 6; digits >= 1; --digits) {
        const std::string e = fmt::E(value, 12, digits);
        if (e.find('*') != std::string::npos) continue;
        double back = 0.0;
        if (!read_back(e, back)) return e;
        const std::string settled = exact_field(stored(back, factor), factor);
        return settled.empty() ? e : settled;
    }
    return fmt::G(value, 12, 5);
}

// The nearest text of an angle in degrees that no text gives back exactly: the shortest in the layout
// that reads back as the same single-precision degrees, else (a field too narrow for them) the E form
// with as many digits as fit.
std::string nearest_degrees(double value, Layout layout) {
    if (!std::isfinite(value)) return fmt::G(value, 12, 5);
    const std::string exact = shortest_in(layout, value, [value](const std::string& f) {
        double back = 0.0;
        return read_back(f, back) && static_cast<float>(back) == static_cast<float>(value);
    });
    if (!exact.empty()) return exact;
    for (int digits = 6; digits >= 1; --digits)
        if (const std::string e = fmt::E(value, 12, digits); e.find('*') == std::string::npos) return e;
    return fmt::G(value, 12, 5);
}

// Fw.d of the file layout, so that the file reads back to the model written: a value the field cannot
// hold with d decimals gets fewer, one that would read back as zero (or still not fit) the E form in
// the same width; each begins with a blank, so that no field runs into the one before it and no record
// grows past the columns the reader takes.
std::string f_field(double value, int w, int d) {
    auto reads_back = [value](const std::string& f) {
        if (f.empty() || f[0] != ' ' || f.find('*') != std::string::npos) return false;
        double back = 0.0;
        return value == 0.0 || (parse_real(datafile::trimmed(f.substr(f.find_first_not_of(' '))), back) && back != 0.0);
    };
    for (int decimals = d; decimals >= 0; --decimals)
        if (const std::string f = fmt::F(value, w, decimals); reads_back(f)) return f;
    for (int digits = w - 7; digits >= 1; --digits)
        if (const std::string f = " " + fmt::E(value, w - 1, digits); reads_back(f)) return f;
    return " " + fmt::E(value, 12, 5);
}

// Iw of the file layout; an integer the field cannot hold (or only just) is written in full behind a
// blank.
std::string i_field(long long value, int w) {
    const std::string i = fmt::I(value, w);
    return i.find('*') == std::string::npos && i[0] == ' ' ? i : " " + std::to_string(value);
}

// The single-precision degrees that the reader turns into `target` rad, the one nearest the quotient
// first. The conversion does not reach every single-precision angle, and the degrees that reach one
// lie within a few steps of the quotient by the reader's own factor (not of the angle in degrees: the
// degree routine's factor 0.017453292 is 0.017453292384 in single precision, and the degrees round to
// single precision first, so the text of -79.500051 degrees, the quotient by the exact factor, reads
// back one step off).
std::vector<float> degrees_reaching(float target, AngleRead rule) {
    const double quotient = rule == AngleRead::line_direction     ? static_cast<double>(target) * 57.295776f
                            : rule == AngleRead::thrust_direction ? static_cast<double>(target) * 180.0 / kPi
                                                                  : static_cast<double>(target) / DEGRAD(1.0f);
    std::vector<float> found;
    const float first = static_cast<float>(quotient);
    for (const int step : {0, 1, -1, 2, -2, 3, -3}) {
        float d = first;
        for (int k = 0; k < std::abs(step); ++k) d = std::nextafter(d, step > 0 ? HUGE_VALF : -HUGE_VALF);
        if (radians_read(d, rule) == target) found.push_back(d);
    }
    return found;
}

// The shortest text in the layout that the reader turns into exactly `target` rad, over all the
// degrees that reach it (the first found where two are as short); empty when none does.
std::string exact_angle_text(float target, AngleRead rule, Layout layout) {
    std::string best;
    for (const float d : degrees_reaching(target, rule)) {
        const std::string t = shortest_in(layout, d, [d](const std::string& f) {
            double back = 0.0;
            return read_back(f, back) && static_cast<float>(back) == d;
        });
        if (!t.empty() && (best.empty() || datafile::trimmed(t).size() < datafile::trimmed(best).size())) best = t;
    }
    return best;
}

// The G12.5 text of a number as an item: without its padding and the zeros that end its digits
// ("90.000" is "90.0").
std::string g_item(const std::string& g) {
    std::string t = unpadded(g);
    const std::size_t e = t.find('E');
    std::string digits = t.substr(0, e), exponent = e == std::string::npos ? std::string() : t.substr(e);
    if (digits.find('.') != std::string::npos)
        while (digits.size() > 2 && digits.back() == '0' && digits[digits.size() - 2] != '.') digits.pop_back();
    return digits + exponent;
}

// An angle in rad as a text in degrees, first reduced to -180..180, with the digits that give the
// reduced angle back through the reader's conversion (five digits turned a line direction by up to
// 0.005 degrees, a 900 m line's anchor by 8 cm). The text depends on the angle alone and reads back as
// an angle whose text is the same, so a file read back and written again is the same text:
// - five digits (G12.5) where they give the angle back to the last bit or two of the reduction
//   (2.5e-7 rad, a quarter of a millimetre at a kilometre: 270 degrees reduced is a hair beyond -90 and
//   stays -90.000);
// - else the shortest text that gives it back exactly (a shorter text within those bits is no fixed
//   point: a thrust direction of -311.91419 degrees went 48.08581, then 48.0858);
// - an angle that no text gives back (the conversion does not reach every single-precision value) as
//   the angle its nearest text reaches, in that angle's own text.
// A direction written -180.00 is written 180.00: the two are one direction, and a file read and
// written again must not swap them (a field's five digits take every angle within 0.005 degrees).
std::string angle_text(float radians, AngleRead rule, Layout layout, bool once_more = true) {
    const float reduced = ANGRED(kPi, radians);
    const auto laid_out = [layout](const std::string& g) { return layout == Layout::field ? g : g_item(g); };
    if (layout == Layout::field && static_cast<double>(reduced * kDeg) <= -179.995) return fmt::G(180.0, 12, 5);
    const double degrees = static_cast<double>(reduced) / radians_per_degree(rule);
    double back = 0.0;
    if (const std::string g = fmt::G(degrees, 12, 5);
        read_back(g, back) && std::fabs(radians_read(back, rule) - reduced) <= 2.5e-7f)
        return laid_out(g == fmt::G(-180.0, 12, 5) ? fmt::G(180.0, 12, 5) : g);
    if (std::string t = exact_angle_text(reduced, rule, layout); !t.empty()) return t;
    const std::string nearest = nearest_degrees(degrees, layout);
    if (!read_back(nearest, back)) return nearest;
    // the angle the file will hold is written in its own text, the one it gets when it is saved
    // again (its exact text here put five digits off at the second save: a heading of 286.6220378
    // degrees went -73.37798, then -73.378)
    const float reached = radians_read(back, rule);
    if (once_more && reached != reduced && ANGRED(kPi, reached) == reached)
        return angle_text(reached, rule, layout, false);
    const std::string t = exact_angle_text(reached, rule, layout);
    return t.empty() ? nearest : t;
}

std::string angle_field(float radians, AngleRead rule) { return angle_text(radians, rule, Layout::field); }

// (1X,n(G12.5,X)), each value as g_field writes it: values separated by one blank; a trailing X adds
// nothing to the record.
std::string g_row(std::initializer_list<std::string> fields) {
    std::string s = " ";
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) s += ' ';
        s += f;
        first = false;
    }
    return s;
}

// (1X,n(I6,X)).
std::string i_row(std::initializer_list<long long> values) {
    std::string s = " ";
    bool first = true;
    for (long long v : values) {
        if (!first) s += ' ';
        s += i_field(v, 6);
        first = false;
    }
    return s;
}

struct Writer {
    int out;
    int msg;
    void text(std::string_view t) { unit_write(out, " " + datafile::trimmed(t)); }
    void row(const std::string& r) { unit_write(out, r); }
    void dashes() { unit_write(out, " " + std::string(78, '-')); }
    void note(std::string_view t) {
        unit_write(msg, "");
        unit_write(msg, "     " + std::string(t));
        unit_write(msg, "");
        datafile::pause();
    }
};

// Asks a one-line text of at most 72 characters; blank gives `fallback`.
std::string ask_text(std::string_view question, const char* fallback, int& status) {
    int file = 0, result = 0;
    std::array<int, 2> pair{0, 0};
    std::string text(72, ' ');
    status = 0;
    TEPUTXT(file, result, pair, question, 1, 72, text, status);
    if (datafile::trimmed(text).empty()) {
        text = fallback;
        text.resize(72, ' ');
    }
    text.resize(72, ' ');
    return text;
}

void write_mooring(Writer& w, float x1, float x2, float x3, float heading) {
    MooringDat& m = MOORING_DAT;
    int status = 0;
    const std::string description =
        ask_text("Text describing positioning system to be written to file ", "Mooring system", status);
    w.text("VESSEL POSITION");
    w.text("'Text describing positioning system");
    w.row(" " + description);
    w.text("'  x1ves        x2ves        x3ves        head");
    w.row(g_row({g_field(x1), g_field(x2), g_field(x3), angle_field(heading, AngleRead::degree_routine)}));

    const int nlines = std::min(SYSDIM.lines_in_use, MAX_LINES);
    // the file is refused before it is asked without lines (write_system_file)
    for (int e = 1; e <= nlines; ++e) {
        const int l = m.line_list(e);
        if (l < 1 || l > MAX_LINES) continue;
        w.dashes();
        w.text("LINE DATA");
        w.text("'  iline lichar inilin iwirun intact");
        w.row(i_row({l, m.lichar(l), m.inilin(l), m.iwirun(l), m.intact(l)}));
        w.text("'  tpx1         tpx2");
        w.row(g_row({g_field(m.tpx1(l)), g_field(m.tpx2(l))}));
        switch (m.inilin(l)) {
            case 2:
                w.text("' alfa         xhor         xwinch");
                w.row(g_row({angle_field(m.alfa(l), AngleRead::line_direction), g_field(m.xhor(l)), g_field(m.xwinch(l))}));
                break;
            case 3:
                w.text("' x1ganc       x2ganc       xwinch");
                w.row(g_row({g_field(m.x1ganc(l)), g_field(m.x2ganc(l)), g_field(m.xwinch(l))}));
                break;
            default:
                // mode 1, and any other mode the reader took (range check off) in the layout of 1
                w.text("' alfa         tens         xwinch");
                w.row(g_row({angle_field(m.alfa(l), AngleRead::line_direction), g_field(m.tens(l), 1000.0),
                             g_field(m.xwinch(l))}));
                break;
        }
    }

    const int nchars = std::min(SYSDIM.chars_in_use, MAX_CHARACTERISTICS);
    if (nchars <= 0) {
        w.note("No line characteristic data !");
    } else {
        for (int c = 1; c <= nchars; ++c) {
            w.dashes();
            w.text("LINE CHARACTERISTIC DATA");
            w.text("' lichar");
            w.row(i_row({c}));
            w.text("'linpty  npocha   nvl");
            w.row(i_row({m.linpty(c), m.npocha(c), m.nvl(c)}));
            // the reader takes a table for every type but 2 and 3 (any type passes with the range check off)
            if (m.linpty(c) != 2 && m.linpty(c) != 3) {
                w.text("'     xllc    tenslc      txlc      tylc      tzlc    susplc    tenalc");
                // the table is held by the lowest-numbered line using the characteristic (where the
                // reader stores it; the first line of the list may be another one, with an empty
                // table); without such a line, the last line's
                int owner = 0, last = 0;
                for (int e = 1; e <= nlines; ++e) {
                    const int l = m.line_list(e);
                    if (l < 1 || l > MAX_LINES) continue;
                    last = l;
                    if (m.lichar(l) == c && (owner == 0 || l < owner)) owner = l;
                }
                if (owner == 0) owner = last;
                const int np = std::clamp(m.npocha(c), 0, MAX_TABLE_POINTS);
                for (int p = 1; owner > 0 && p <= np; ++p) {
                    w.row(" " + f_field(m.xllc(p, 1, owner), 10, 2) + f_field(m.tenslc(p, 1, owner) / 1000.0, 10, 1) +
                          f_field(m.txlc(p, 1, owner) / 1000.0, 10, 1) + f_field(m.tylc(p, 1, owner) / 1000.0, 10, 1) +
                          f_field(m.tzlc(p, 1, owner) / 1000.0, 10, 1) + f_field(m.susplc(p, 1, owner), 10, 2) +
                          f_field(m.tenalc(p, 1, owner) / 1000.0, 10, 1));
                }
            } else if (m.linpty(c) == 2 || m.linpty(c) == 3) {
                w.text("' nseg    ibotco icurli");
                w.row(i_row({m.nseg(c), m.ibotco(c), m.icurli(c)}));
                w.text("'anbot        tpx3          x3ganc       tmax         fric");
                w.row(g_row({angle_field(m.anbot(c), AngleRead::degree_routine), g_field(m.tpx3(c)), g_field(m.x3ganc(c)),
                              g_field(m.tmax(c), 1000.0), g_field(m.fric(c))}));
                const int first = m.firstseg(c);
                const int nseg = m.nseg(c);
                auto slot_ok = [&](int s) { return s >= 1 && s <= MAX_SEGMENTS; };
                w.text("' iseg    ieltyp  nel   ibuoy  sleng     nea   brkstr   istrain");
                for (int j = 1; j <= nseg; ++j) {
                    const int s = first + j - 1;
                    if (!slot_ok(s)) break;
                    w.row(" " + i_field(j, 6) + " " + i_field(m.ieltyp(s), 6) + " " + i_field(m.nel(s), 6) + " " +
                          i_field(m.ibuoy(s), 6) + " " + g_field(m.sleng(s)) + i_field(m.nea(s), 3) +
                          f_field(m.brkstr(s) / 1000.0, 11, 1) + i_field(m.istrain(s), 6));
                }
                w.text("'iseg  dia     emod      emfact   uwiw       watfac   cdn      cdl");
                for (int j = 1; j <= nseg; ++j) {
                    const int s = first + j - 1;
                    if (!slot_ok(s)) break;
                    w.row(" " + i_field(j, 3) + f_field(m.dia(s), 8, 4) + " " + fmt::G(m.emod(s) / 1000.0, 11, 4) + " " +
                          f_field(m.emfact(s), 7, 4) + " " + fmt::G(m.uwiw(s) / 1000.0, 11, 4) + " " +
                          f_field(m.watfac(s), 7, 4) + " " + f_field(m.cdn(s), 7, 4) + " " + f_field(m.cdl(s), 7, 4));
                    const int nea = std::min(m.nea(s), MAX_STRESS_STRAIN);
                    if (nea > 1) {
                        w.text("'    stress            strain");
                        for (int q = 1; q <= nea; ++q)
                            w.row(fmt::G(m.stress(s, q) / 1000.0, 18, 5) + fmt::G(m.strain(s, q), 16, 5));
                    }
                }
            }
        }
    }

    const int nbuoys = std::min(SYSDIM.buoys_in_use, MAX_BUOYS);
    for (int b = 1; b <= nbuoys; ++b) {
        const int nfz = std::clamp(m.nfz(b), 0, MAX_BUOY_FORCE_POINTS);
        w.dashes();
        w.text("BUOY DATA");
        w.text("'  ibuoy   nfz   ibdty");
        w.row(i_row({b, m.nfz(b), m.ibdty(b)}));
        w.text("'zbuoy(i)    fbuoy(i)");
        for (int p = 1; p <= nfz; ++p) w.row(g_row({g_field(m.zbuoy(b, p)), g_field(m.fbuoy(b, p), 1000.0)}));
        w.text("'cdh           cdv          bmass         cmh          cmv");
        w.row(g_row({g_field(m.cdh(b), 1000.0), g_field(m.cdv(b), 1000.0), g_field(m.bmass(b), 1000.0),
                     g_field(m.cmh(b)), g_field(m.cmv(b))}));
    }
    w.text("'End of data");
    w.text("END");
}

// The shortest item text that the reader stores as `held` exactly (held / factor in the file's unit);
// the 12-column field, trimmed, when none does.
std::string item_text(float held, double factor) {
    const std::string t = exact_text(held, factor, Layout::item);
    return t.empty() ? unpadded(g_field(held, factor)) : t;
}

// One thruster in the layout of nine items, the only one that holds every field (the third coordinate
// too): ithrus ttpx1 ttpx2 z tforce tdir ithrty ftmax ithrdp, each real with the digits that read back as
// the value held (whole kN lost thrusts and capacities, and the 8-item layout the z). The items stand in
// columns where the row then fits the 80 columns of the file's other lines; else they are set apart by
// one blank, and a row of values that need all their digits runs on past column 80 (the reader reads
// a thruster row whole).
std::string thruster_row(const ThrusterDat& t, int i) {
    const auto k = static_cast<std::size_t>(i);
    const std::array<std::string, 9> items{std::to_string(i),
                                           item_text(t.ttpx1[k], 1.0),
                                           item_text(t.ttpx2[k], 1.0),
                                           item_text(t.ttpx3[k], 1.0),
                                           item_text(t.tforce[k], 1000.0),
                                           angle_text(t.tdir[k], AngleRead::thrust_direction, Layout::item),
                                           std::to_string(t.ithrty[k]),
                                           item_text(t.ftmax[k], 1000.0),
                                           std::to_string(t.ithrdp[k])};
    constexpr std::array<std::size_t, 9> columns{5, 9, 9, 8, 10, 9, 3, 10, 3};
    std::string aligned, tight;
    for (std::size_t n = 0; n < items.size(); ++n) {
        const std::size_t width = std::max(columns[n], items[n].size() + 1);
        aligned += std::string(width - items[n].size(), ' ') + items[n];
        tight += " " + items[n];
    }
    return aligned.size() <= 80 ? aligned : tight;
}

void write_thrusters(Writer& w) {
    const ThrusterDat& t = THRUSTER_DAT;
    if (t.count <= 0) {
        w.note("No thrusters !");
        return;
    }
    int status = 0;
    const std::string description =
        ask_text("Text to be written to file for describing thruster data", "Thruster data", status);
    w.dashes();
    w.text("THRUSTER DATA");
    w.text("'Text describing thruster system");
    w.row(" " + description);
    w.text("'Number of thrusters");
    w.row(" " + i_field(t.count, 5));
    w.text("' ithrus ttpx1(m) ttpx2(m) z(m) tforce(kN) tdir(deg) ithrty ftmax(kN) ithrdp");
    const int n = std::min(t.count, MAX_THRUSTERS);
    for (int i = 1; i <= n; ++i) w.row(thruster_row(t, i));
    w.text("'End of data");
    w.text("END");
}

}  // namespace

float written_real(float held, double factor) {
    double back = 0.0;
    return read_back(g_field(held, factor), back) ? stored(back, factor) : held;
}

float written_angle(float radians, AngleRead rule) {
    double back = 0.0;
    return read_back(angle_field(radians, rule), back) ? radians_read(back, rule) : radians;
}

int write_system_file(float x1, float x2, float x3, float heading, std::string& file_name, const UnitList& units,
                      int kind) {
    const int out = units(9);
    const int msg = units(2);
    if (kind == 1 && std::min(SYSDIM.lines_in_use, MAX_LINES) <= 0) {
        Writer{out, msg}.note("No line data ! - the mooring system is not written to file");
        return -2;
    }
    std::string prompt(80, ' ');
    for (;;) {
        file_name = "new_moor.pel";
        file_name.resize(72, ' ');
        int iftyp = 0, nrec = 0, status = 0;
        FILADM(FILADM_OPEN, 9, out, 1, file_name, iftyp, nrec, prompt, msg, status);
        if (status == 0) break;
        // the name is asked again after a failed open; an end of input cannot be answered again
        if (status == -1) return -1;
        refuse_print_file(file_name);
    }
    Writer w{out, msg};
    if (kind == 1) write_mooring(w, x1, x2, x3, heading);
    else write_thrusters(w);
    int iftyp = 0, nrec = 0, status = 0;
    // a file that could not be written completely (full disk) is reported by the close and fails
    FILADM(FILADM_CLOSE, 9, out, 0, file_name, iftyp, nrec, prompt, msg, status);
    return status < 0 ? status : 0;
}

}  // namespace pelhor
