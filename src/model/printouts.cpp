/*
 * Writes the positioning system and the line characteristics with their buoys as rows of
 * fixed-width text, and offers chosen values to the long-term store. The two entry points, PRSYS
 * and print_characteristics, fetch the dialogue switches, write a screen copy, ask whether the
 * results go to file, and run the same writing functions again on the report unit. Those functions
 * take their numbers from the shared tables MOORING_DAT and THRUSTER_DAT, held in full scale, and
 * divide them by factors of scale and density when model scale is chosen. Counts and slot numbers
 * from the tables are checked or clamped before they steer a loop.
 */
#include "model/printouts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/long_term_store.h"
#include "model/report.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

using fmt::A;
using fmt::F;
using fmt::G;
using fmt::I;
using fmt::X;

// A printout field that keeps every value the formats accept readable and apart from its neighbours,
// to its printed precision: the field itself where the value fits it (and, when `apart`, leaves a blank
// in front, so that it does not run into the field before it); else the value, with the same
// decimals, in as many columns as it needs behind one blank. The row grows by what the value needs.
std::string widened(const std::string& field, bool apart, const std::string& full) {
    // A star in the field marks a number that did not fit. An integer 12345 in three columns
    // therefore comes out as a blank and 12345, six columns in place of three, while 123 with
    // `apart` set becomes a blank and 123.
    if (field.find('*') == std::string::npos && (!apart || field.empty() || field[0] == ' ')) return field;
    const std::size_t first = full.find_first_not_of(' ');
    return " " + (first == std::string::npos ? full : full.substr(first));
}
// F_wide may return more than w characters. Such a field gets a blank in front even when `apart`
// is false, since it has used up the columns that kept it clear of its neighbour.
std::string Fw(double value, int w, int d, bool apart = true) {
    const std::string field = fmt::F_wide(value, w, d);
    return static_cast<int>(field.size()) > w || (apart && !field.empty() && field[0] != ' ') ? " " + field : field;
}
std::string Iw(long long value, int w, bool apart = true) { return widened(I(value, w), apart, I(value, 30)); }
// The spare form is ten columns wider but has the same d, so a value that overflows its column
// keeps its printed precision.
std::string Gw(double value, int w, int d, bool apart = true) {
    return widened(G(value, w, d), apart, G(value, w + 10, d));
}

constexpr float degrees_per_radian = 57.295776f;

// One copy of a printout: the lines go to `unit`; the continue pauses are made only on the screen.
class Printout {
public:
    Printout(int unit, bool screen, DialogueCopies& dialogue) : unit_(unit), screen_(screen), dialogue_(dialogue) {}
    void line(const std::string& text) { unit_write(unit_, text); }
    void empty(int count = 1) {
        for (int i = 0; i < count; ++i) unit_write(unit_, "");
    }
    void pause() {
        if (!screen_) return;
        // The status of the pause is dropped, so the end of input here does not cut the printout
        // short.
        int status = 0;
        TEPUCON(dialogue_.file, dialogue_.result, dialogue_.print_pair, 1, status);
    }

private:
    int unit_;
    bool screen_;
    // Held by reference: the copies must outlive the Printout, and what TEPUCON changes in them is
    // seen by the questions asked afterwards.
    DialogueCopies& dialogue_;
};

// "Results to file ?" with the present answer NO; true only for a YES given without end of input.
bool results_to_file(DialogueCopies& dialogue) {
    int present = 0, answer = 0, status = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Results to file ?", present, answer, status);
    return status >= 0 && answer == 1;
}

std::string scale_block_line(float scale, int w, int d) { return X(5) + "SCALE     = 1 :" + F(scale, w, d); }

// w and d shape the scale figure only. The positioning printout passes 5 and 1, which shows a
// scale of 50 as 50.0; the characteristics pass 7 and 3, which shows 50.000.
void write_scale_block(Printout& out, const ScaleDensity& pair, int w, int d) {
    out.empty();
    out.line(scale_block_line(pair.scale, w, d));
    out.line(X(5) + "Water density :" + F(pair.density, 5, 3) + " (ton/m**3)");
    out.line(X(5) + "=================================");
}

// Moment of a thruster's force about the vessel origin, N m.
float thruster_moment(int t) {
    const auto& th = THRUSTER_DAT;
    const auto i = static_cast<std::size_t>(t);
    // The lever arm crossed with the force, X1 times the X2 component less X2 times the X1
    // component, with tdir in radians from the X1 axis. A force of 1000 N at X1 = 10 m, X2 = 0,
    // directed at 90 degrees gives 10000 N m.
    return th.tforce[i] * (th.ttpx1[i] * std::sin(th.tdir[i]) - th.ttpx2[i] * std::cos(th.tdir[i]));
}

void write_positioning_system(Printout& out, const ScaleDensity& pair, std::span<const float, 6> position) {
    auto& md = MOORING_DAT;
    const bool model = pair.model_scale();
    const float s = pair.scale;
    // Dividing by these turns full scale newtons into model newtons. For scale 50 and density
    // 1.025 the force factor is 125000 * 1.025 = 128125 and the moment factor, one length more, is
    // 6406250.
    const float force_factor = s * s * s * pair.density;
    const float moment_factor = s * s * s * s * pair.density;

    out.empty(3);
    out.line(X(5) + "* POSITIONING SYSTEM *");
    out.line(X(5) + "----------------------");
    if (model) write_scale_block(out, pair, 5, 1);

    out.empty(model ? 1 : 2);
    out.line(X(5) + "VESSEL POSITION :");
    out.line(X(5) + "-----------------");
    out.empty();
    const char* labels[6] = {"X1  (Northwards) ....... :", "X2  (Eastwards) ........ :", "X3  .................... :",
                             "Roll ................... :", "Pitch .................. :", "Heading (rel. North).... :"};
    // The first three entries are lengths and shrink with the scale, so 100 m at scale 50 prints
    // as 2.000 m. The last three are angles in radians, which are the same in both scales and are
    // only turned into degrees.
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        std::string value;
        if (i < 3)
            value = model ? F(position[k] / s, 8, 3) + " m" : F(position[k], 8, 1) + " m";
        else
            value = F(position[k] * degrees_per_radian, 8, 1) + " deg.";
        out.line(X(5) + labels[i] + value);
    }
    out.empty();
    out.pause();

    // The state has three cases: negative for not defined, zero for defined but off, positive for
    // on.
    if (ATA_DAT.state < 0) {
        out.empty();
        out.line(X(5) + "(ATA system has not been defined)");
        out.empty();
    } else if (ATA_DAT.state == 0) {
        out.empty();
        out.line(X(5) + "ATA system has been defined. System is OFF");
        out.empty();
    } else {
        out.empty();
        out.line(X(5) + "ATA system is ON");
    }

    // Without a mooring system both line tables are passed over, but the thruster part below is
    // still written.
    if (STATPAR.ISTATE(IMOODF) != 1) {
        out.empty();
        out.line(X(5) + "NO mooring system !");
    } else {
        const auto lines = listed_lines();
        out.line(X(5) + "LINE DATA:");
        out.line(X(5) + "----------");
        out.empty();
        out.line(X(5) + "Line   Line charac-  Whinch   Line      Fairlead Coordinates");
        out.line(X(5) + "no.    teristic      may be   intact/    X(m)     Y(m)");
        out.line(X(5) + "       data no.      run      broken");
        out.empty();
        for (int l : lines) {
            const std::string winch = md.iwirun(l) == 1 ? "Yes" : "No ";
            const std::string state = md.intact(l) == 0 ? "Broken" : "Intact";
            std::string row = X(5) + I(l, 3) + X(4) + I(md.lichar(l), 3) + X(11) + winch + X(6) + state;
            // Both layouts take nine columns for a coordinate that fits. In full scale the blank
            // comes from X(1), so Fw is told not to demand another one.
            if (model)
                row += Fw(md.tpx1(l) / s, 9, 3) + Fw(md.tpx2(l) / s, 9, 3);
            else
                row += X(1) + Fw(md.tpx1(l), 8, 2, false) + X(1) + Fw(md.tpx2(l), 8, 2, false);
            out.line(row);
        }
        out.empty();
        out.pause();

        out.line(X(5) + "LINE INITIALIZING DATA:");
        out.line(X(5) + "-----------------------");
        out.empty();
        out.line(X(5) + "Line   Dir.    Tension  Horizontal      Anchor coordinates   Run length");
        out.line(X(5) + (model ? "no     (deg)   (N)      " : "no     (deg)   (kN)     ") +
                 "distance (m)    XG(m)    YG(m)       of winch (m)");
        out.empty();
        for (int l : lines) {
            // markers after: direction, tension, distance, anchor X, anchor Y, run length
            std::array<std::string, 6> mark;
            // Four blanks are as wide as the marker text, so rows with and without markers keep
            // their columns in line.
            mark.fill("    ");
            const std::string used = " *) ";
            // The initialization type names the pair of values the line was set up from: direction
            // and tension, direction and distance, or the two anchor coordinates. The run length
            // is marked in all three cases; another type leaves the row without markers.
            switch (md.inilin(l)) {
                case 1: mark[0] = mark[1] = mark[5] = used; break;
                case 2: mark[0] = mark[2] = mark[5] = used; break;
                case 3: mark[3] = mark[4] = mark[5] = used; break;
                default: break;
            }
            const int w = model ? 3 : 2;
            // a state placed beyond the table (by anchor coordinates, say) holds an extrapolated tension
            const float tmax = tabulated_tmax(l);
            // Broken lines are passed over, and so are lines for which no positive table limit is
            // found. The tension is printed as it stands either way.
            if (md.intact(l) != 0 && tmax > 0.0f && md.tens(l) > tmax) note_table_limit(l, md.tens(l));
            // A tension of 500000 N prints as 500.00 kN in full scale; at scale 50 and density
            // 1.025 it is 500000 / 128125 = 3.902 N.
            const double tension = model ? md.tens(l) / force_factor : md.tens(l) / 1000.0;
            const float ls = model ? s : 1.0f;
            // The markers also serve as separators: each ends in a blank, so the Fw fields after
            // them need none of their own. Keep that blank if the marker text is changed.
            out.line(X(4) + I(l, 3) + X(2) + F(ANG2PI(md.alfa(l)) * degrees_per_radian, 6, 1) + mark[0] +
                     Fw(tension, 8, w, false) + mark[1] + Fw(md.xhor(l) / ls, 8, w, false) + mark[2] +
                     Fw(md.x1ganc(l) / ls, 8, w, false) + mark[3] + Fw(md.x2ganc(l) / ls, 8, w, false) + mark[4] +
                     Fw(md.xwinch(l) / ls, 6, w, false) + mark[5]);
        }
        out.empty();
        out.line(X(6) + "*) This parameter is used in initialization");
        out.pause();
    }

    const auto& th = THRUSTER_DAT;
    // A count outside the table is brought into 0..MAX_THRUSTERS before it bounds the loop; a
    // negative one prints as no thrusters.
    const int nthr = std::clamp(th.count, 0, MAX_THRUSTERS);
    if (nthr == 0) {
        out.empty();
        out.line(X(5) + "(NO THRUSTERS)");
        return;
    }
    out.empty();
    out.line("  Thruster  ATA  Type    Coordinates    Force   Dir.   Moment    Capacity");
    out.line(X(10) + "contr.         X(m)   Y(m)     " +
             (model ? "(N)   (deg)    (Nm)       (N)" : "(kN)  (deg)    (kNm)      (kN)"));
    out.empty();
    for (int t = 1; t <= nthr; ++t) {
        const auto i = static_cast<std::size_t>(t);
        const int dp = th.ithrdp[i];
        const std::string ata = dp == 1 ? "n" : dp == 2 ? "y" : " ";
        const int type = th.ithrty[i];
        // The name is looked up only for types 1 and 2. Other types get eight blanks, the width of
        // the name column, so the numbers behind it do not shift.
        const std::string name = type == 1 || type == 2 ? REPORT_HDR.thruster_type_name(type) : std::string(8, ' ');
        const float dir = th.tdir[i] * degrees_per_radian;
        if (model) {
            out.line(X(5) + I(t, 4) + X(3) + ata + X(1) + A(name, 8) + Fw(th.ttpx1[i] / s, 7, 3) +
                     Fw(th.ttpx2[i] / s, 7, 3) + Fw(th.tforce[i] / force_factor, 9, 3) + Fw(dir, 7, 1) +
                     Gw(thruster_moment(t) / moment_factor, 13, 5) + Fw(th.ftmax[i] / force_factor, 9, 3));
        } else {
            out.line(X(5) + I(t, 4) + X(3) + ata + X(2) + A(name, 8) + Fw(th.ttpx1[i], 6, 1, false) +
                     Fw(th.ttpx2[i], 7, 1) + Fw(th.tforce[i] / 1000.0, 9, 1) + Fw(dir, 7, 1) +
                     Gw(thruster_moment(t) / 1000.0, 13, 5) + Fw(th.ftmax[i] / 1000.0, 9, 1));
        }
    }
}

// Names with a number right-aligned in two columns: ("Line",I2," Tension (kN)").
std::string numbered_name(const char* word, int n, const char* rest) { return std::string(word) + I(n, 2) + rest; }

// The value buffer offered to the long-term store: 100 values at most. Its room is checked before each
// value; a full buffer is offered and emptied, so any number of lines can be offered in portions.
class PickBuffer {
public:
    static constexpr std::size_t capacity = 100;
    void add(float value, std::string name) {
        // The full buffer is sent before the new value goes in. With 250 values, the 101st and the
        // 201st add send 100 each, and the closing offer sends the last 50.
        if (values_.size() >= capacity) offer();
        values_.push_back(value);
        names_.push_back(std::move(name));
    }
    // Has to be called once more after the last add, as nothing sends the remainder when the
    // buffer goes out of scope. An empty buffer is not offered. The buffer is emptied after a
    // failed call too, so a refused portion is reported once and not offered again.
    void offer() {
        if (values_.empty()) return;
        int status = 0;
        LTS_PICK(values_, names_, status);
        if (status != 0) {
            // a full store is an error of the run: reported, and the program error flag raised
            ERRSET();
            PELERR("PRSYS", 11, " Number of values to be saved is exceeded", SEV_ERROR, IOUNITS.units(11));
        }
        values_.clear();
        names_.clear();
    }

private:
    // Parallel to names_: entry k of one belongs to entry k of the other, so the two are filled
    // and cleared together.
    std::vector<float> values_;
    std::vector<std::string> names_;
};

// Picking menus of the long-term store; answer 0 (Return) or the end of input ends each.
int pick_menu(DialogueCopies& dialogue, const char* title_text, std::span<const std::string> items) {
    std::string title = fixed(title_text, 80);
    int choice = 0, status = 0;
    MENU(dialogue.file, dialogue.result, dialogue.print_pair, title, static_cast<int>(items.size()), items, 1, choice,
         status);
    if (status < 0) return 0;
    return choice;
}

// Takes no scale, so the store receives full scale values even when the printout is in model
// scale: a tension of 500000 N goes in as 500 kN. The six position values are offered without a
// question; line and thruster values are chosen by menu.
void pick_long_term_values(DialogueCopies& dialogue, std::span<const float, 6> position) {
    auto& md = MOORING_DAT;
    {
        PickBuffer buffer;
        const char* names[6] = {"X1 POSITION", "X2 POSITION", "X3 POSITION", "ROLL", "PITCH", "HEADING"};
        for (int i = 0; i < 6; ++i) {
            const auto k = static_cast<std::size_t>(i);
            buffer.add(i < 3 ? position[k] : position[k] * degrees_per_radian, names[i]);
        }
        buffer.offer();
    }
    const auto lines = listed_lines();
    if (!lines.empty()) {
        const std::array<std::string, 5> items = {fixed("Line directions", 72), fixed("Tension", 72),
                                                  fixed("Hor. dist. to anchor", 72), fixed("Anchor coord.", 72),
                                                  fixed("Run length of winch", 72)};
        // One pass offers one kind of value for all listed lines, then the menu comes back, so
        // several kinds can be saved in turn. A fresh buffer in each pass keeps the kinds from
        // mixing.
        for (;;) {
            const int choice = pick_menu(dialogue, "SAVE MOORING SYSTEM PARAMETERS", items);
            if (choice < 1 || choice > 5) break;
            PickBuffer buffer;
            for (int l : lines) {
                switch (choice) {
                    case 1: buffer.add(md.alfa(l) * degrees_per_radian, numbered_name("Line", l, " Direction (deg)")); break;
                    case 2:
                        // A broken line is stored with zero tension and not left out, so the
                        // number of values offered matches the number of listed lines.
                        buffer.add(md.intact(l) == 0 ? 0.0f : md.tens(l) / 1000.0f,
                                   numbered_name("Line", l, " Tension (kN)"));
                        break;
                    case 3: buffer.add(md.xhor(l), numbered_name("Line", l, " Hor. dist. to anchor")); break;
                    case 4:
                        // Two values for each line fill the buffer twice as fast: 51 lines would
                        // make 102 values, sent as 100 and then 2.
                        buffer.add(md.x1ganc(l), numbered_name("Anchor", l, " X-pos."));
                        buffer.add(md.x2ganc(l), numbered_name("Anchor", l, " Y-pos."));
                        break;
                    default: buffer.add(md.xwinch(l), numbered_name("Winch", l, " Run-length")); break;
                }
            }
            buffer.offer();
        }
    }
    // The same clamp as in the printout, so the menu covers the same thrusters as the table.
    const int nthr = std::clamp(THRUSTER_DAT.count, 0, MAX_THRUSTERS);
    if (nthr > 0) {
        const std::array<std::string, 3> items = {fixed("Force", 72), fixed("Thrust dir.", 72), fixed("Moment", 72)};
        for (;;) {
            const int choice = pick_menu(dialogue, "SAVE THRUSTER DATA", items);
            if (choice < 1 || choice > 3) break;
            PickBuffer buffer;
            for (int t = 1; t <= nthr; ++t) {
                const auto i = static_cast<std::size_t>(t);
                if (choice == 1)
                    buffer.add(THRUSTER_DAT.tforce[i] / 1000.0f, numbered_name("Thruster", t, " Force (kN)"));
                else if (choice == 2)
                    buffer.add(THRUSTER_DAT.tdir[i] * degrees_per_radian,
                               numbered_name("Thruster", t, " Thrust dir (deg)"));
                else
                    buffer.add(thruster_moment(t) / 1000.0f, numbered_name("Thruster", t, " Moment (kNm)"));
            }
            buffer.offer();
        }
    }
}

// ---- line characteristics and buoys

void write_characteristic_title(Printout& out) {
    out.empty(4);
    out.line(X(9) + "* LINE CHARACTERISTIC DATA *");
    out.line(X(9) + "-----------------------------");
}

void write_table_size(Printout& out, int c) {
    out.line(X(5) + "Number of points in the line");
    out.line(X(5) + "characteristic table - horizontally  . .:" + I(MOORING_DAT.npocha(c), 5));
    out.line(X(5) + "                      - vertically . . .:" + I(MOORING_DAT.nvl(c), 5));
}

void write_segments(Printout& out, const ScaleDensity& pair, int c) {
    auto& md = MOORING_DAT;
    const bool model = pair.model_scale();
    const float s = pair.scale, rho = pair.density;
    // Stress is force over area and weight is force over length, which takes two powers or one
    // power of the scale from the force factor. For scale 50 and density 1.025 they are 51.25 for
    // stress and 2562.5 for weight.
    const float force_factor = s * s * s * rho, stress_factor = s * rho, weight_factor = s * s * rho;
    // the segments of the characteristic; a count or first slot beyond the segment table gives no rows
    int first = 0, last = -1;
    // A refused characteristic leaves last below first, so both loops over the slots run zero
    // times and the headings stand without rows.
    if (!characteristic_segments(c, first, last)) last = first - 1;
    const int nseg = md.nseg(c);

    out.empty();
    out.line(X(5) + "Segment   Segment   Number of    Buoy   Segment      Breaking");
    out.line(X(5) + "number    type      elements     number length (m)" + (model ? "   load (N)" : "   load (kN)"));
    for (int slot = first; slot <= last; ++slot) {
        // Slots count through the common segment table, while the printed number starts at 1 for
        // each characteristic: slots 7 to 9 appear as segments 1 to 3.
        const int number = slot - first + 1;
        const std::string type = md.ieltyp(slot) == 1 ? "Rigid   " : "Catenary";
        std::string row = X(5) + I(number, 3) + X(7) + type + X(2) + Iw(md.nel(slot), 3, false) + X(8) +
                          Iw(md.ibuoy(slot), 3, false) + X(6);
        if (model)
            row += Fw(md.sleng(slot) / s, 8, 3, false) + Fw(md.brkstr(slot) / force_factor, 13, 3);
        else
            row += Fw(md.sleng(slot), 8, 2, false) + Fw(md.brkstr(slot) / 1000.0, 13, 1);
        out.line(row);
    }
    // The screen stops between the two segment tables only when the first one is long, above six
    // segments.
    if (nseg > 6) out.pause();

    out.empty();
    out.line(X(5) + "Segment  Diameter  Elastic   Factor of  Unit weight  Weight   Drag coeff.");
    if (model) {
        out.line(X(5) + "number   (mm)      modulus   elasticity in water     in water normal");
        out.line(X(5) + "                    (N/(m)2)           (N/m)   (p/m) and air  /longitudinal");
    } else {
        out.line(X(5) + "number   (m)       modulus   elasticity in water     in water normal");
        out.line(X(5) + "                   (kN/(m)2)            (kN/m)       and air  /longitudinal");
    }
    for (int slot = first; slot <= last; ++slot) {
        const int number = slot - first + 1;
        const int nea = md.nea(slot);
        const double weight = model ? md.uwiw(slot) / weight_factor : md.uwiw(slot) / 1000.0;
        // The columns from the weight onwards are the same for both kinds of elasticity, so they
        // are built once here. Model scale has one column more, the weight in p/m: 0.5 N/m gives
        // 0.5 * 1000 / 9.81 = 50.97.
        std::string tail;
        if (model)
            tail = Fw(weight, 9, 3) + Fw(weight * 1000.0 / 9.81, 9, 2) + Fw(md.watfac(slot), 7, 3) +
                   Fw(md.cdn(slot), 7, 3) + Fw(md.cdl(slot), 6, 3);
        else
            tail = Gw(weight, 15, 4) + Fw(md.watfac(slot), 8, 3) + Fw(md.cdn(slot), 9, 3) + Fw(md.cdl(slot), 6, 3);
        // A value of 1 means one elastic modulus, which fits in the row itself. Otherwise the
        // modulus column shows a dash and the stress-strain pairs follow below the row.
        if (nea == 1) {
            if (model)
                out.line(X(5) + I(number, 3) + Fw(md.dia(slot) * 1000.0 / s, 12, 2) +
                         Gw(md.emod(slot) / stress_factor, 14, 4) + Fw(md.emfact(slot), 6, 2) + tail);
            else
                out.line(X(5) + I(number, 3) + Fw(md.dia(slot), 12, 3) + Gw(md.emod(slot) / 1000.0, 14, 4) +
                         Fw(md.emfact(slot), 6, 2) + tail);
            continue;
        }
        const std::string dia = model ? Fw(md.dia(slot) * 1000.0 / s, 12, 1) : Fw(md.dia(slot), 12, 3);
        out.line(X(5) + I(number, 3) + dia + X(9) + "-" + X(4) + Fw(md.emfact(slot), 6, 2) + tail);
        out.line(X(5) + (model ? "Stress(N/(m)2)    Strain" : "Stress(kN/(m)2)   Strain"));
        // the stress-strain table holds at most MAX_STRESS_STRAIN pairs; a count beyond it is not a table
        const int rows = nea >= 0 && nea <= MAX_STRESS_STRAIN ? nea : 0;
        for (int k = 1; k <= rows; ++k) {
            // Only the stress is converted; strain is a ratio and reads the same in both scales.
            const double stress = model ? md.stress(slot, k) / stress_factor : md.stress(slot, k) / 1000.0;
            out.line(Gw(stress, 17, 5) + Gw(md.strain(slot, k), 15, 5));
        }
    }
}

void write_characteristics(Printout& out, const ScaleDensity& pair, int chars_read) {
    auto& md = MOORING_DAT;
    const bool model = pair.model_scale();
    const float s = pair.scale;
    const int nchar = std::clamp(chars_read, 0, MAX_CHARACTERISTICS);
    if (nchar == 0) {
        write_characteristic_title(out);
        out.line(X(5) + "(No line characteristic data)");
        out.pause();
        return;
    }
    // Comes after the check for an empty table, so the scale block is written once ahead of the
    // title and is absent when there is nothing to scale.
    if (model) write_scale_block(out, pair, 7, 3);
    write_characteristic_title(out);
    for (int c = 1; c <= nchar; ++c) {
        out.empty();
        out.line(X(5) + "DATA FOR LINE CHARACTERISTIC NUMBER. . :" + I(c, 5));
        out.empty();
        // A table given as direct input is described by its type and size alone. The continue
        // skips the geometry and segment rows, which belong to characteristics computed from
        // segments.
        if (md.linpty(c) == 1) {
            out.line(X(5) + "Input type . . . . . . . . . . . . . . .:" + I(1, 5) + X(1) + "Table is direct input");
            write_table_size(out, c);
            out.empty();
            out.line(X(5) + "NOTE: Line characteristic data can be printed and");
            out.line(X(5) + "plotted by module SINGLE LINE COMPUTATION");
            out.empty();
            out.pause();
            continue;
        }
        out.line(X(5) + "Input type . . . . . . . . . . . . . . .:" + I(md.linpty(c), 5) + X(1) + " (Computed by PELHOR)");
        write_table_size(out, c);
        const int ibotco = md.ibotco(c);
        // Only 1 and 0 have a text; another option value is printed as a bare number.
        const std::string bottom = ibotco == 1 ? " (Bottom tangent possible)" : ibotco == 0 ? " (No bottom tangent)" : "";
        out.line(X(5) + "Number of segments . . . . . . . . . . .:" + I(md.nseg(c), 5));
        out.line(X(5) + "Bottom tangent option. . . . . . . . . .:" + I(ibotco, 5) + X(1) + bottom);
        out.line(X(5) + "Current forces included. . . . . . . . .:" + (md.icurli(c) == 1 ? "Yes" : "No "));
        const int d = model ? 3 : 2;
        // Dividing by 1 in full scale lets the two coordinate rows share one expression for both
        // scales.
        const float ls = model ? s : 1.0f;
        out.line(X(5) + "Angle from horizontal to bottom (deg). .:" + Fw(md.anbot(c) * degrees_per_radian, 7, 2, false));
        out.line(X(5) + "Z-coordinate of fairlead (m) . . . . . .:" + Fw(md.tpx3(c) / ls, 7, d, false));
        out.line(X(5) + "Z-coordinate of anchor (m) . . . . . . .:" + Fw(md.x3ganc(c) / ls, 7, d, false));
        if (model)
            out.line(X(5) + "Max tension in line charct. table (N). .:" +
                     Fw(md.tmax(c) / (s * s * s * pair.density), 9, 3, false));
        else
            out.line(X(5) + "Max tension in line charct. table (kN) .:" + Fw(md.tmax(c) / 1000.0, 9, 2, false));
        out.line(X(5) + "Friction coefficient at bottom . . . . .:" + Fw(md.fric(c), 7, 2, false));
        out.pause();
        // The pauses around this call split the screen output into general data and segments, so
        // one does not scroll away before the other is read.
        write_segments(out, pair, c);
        out.pause();
    }
}

void write_buoys(Printout& out, const ScaleDensity& pair, int buoys_read) {
    auto& md = MOORING_DAT;
    const bool model = pair.model_scale();
    const float s = pair.scale;
    // A drag coefficient is force over velocity squared. With velocity scaled by the square root
    // of the length scale, one power of s drops out of the force factor: 2500 * 1.025 = 2562.5 for
    // scale 50.
    const float force_factor = s * s * s * pair.density, drag_factor = s * s * pair.density;
    const int nbuoy = std::clamp(buoys_read, 0, MAX_BUOYS);
    auto title = [&out] {
        out.empty(4);
        out.line(X(9) + "* BUOY DATA *");
        out.line(X(9) + "--------------");
    };
    if (nbuoy == 0) {
        title();
        out.line(X(5) + "(No buoy data)");
        out.pause();
        return;
    }
    title();
    for (int b = 1; b <= nbuoy; ++b) {
        out.line(X(5) + "Data for buoy number. . . . . . . . . . :" + I(b, 5));
        out.empty();
        out.line(X(5) + "Number of points in vert.force table . .:" + I(md.nfz(b), 5));
        out.line(X(5) + "Type of drag forces. . . . . . . . . . .:" + I(md.ibdty(b), 5));
        out.empty();
        out.line(X(5) + "Vertical force - vertical postion table");
        out.line(X(5) + (model ? "ZBUOY (m)         FBUOY (N)" : "ZBUOY (m)         FBUOY (kN)"));
        // the force table holds at most MAX_BUOY_FORCE_POINTS points; a count beyond it is not a table
        const bool table_valid = md.nfz(b) >= 0 && md.nfz(b) <= MAX_BUOY_FORCE_POINTS;
        const int nfz = table_valid ? md.nfz(b) : 0;
        for (int k = 1; k <= nfz; ++k) {
            // Heights are divided by the length scale and forces by the force factor; in full
            // scale the height stays in metres and the force goes from N to kN.
            const float z = model ? md.zbuoy(b, k) / s : md.zbuoy(b, k);
            const double f = model ? md.fbuoy(b, k) / force_factor : md.fbuoy(b, k) / 1000.0;
            out.line(X(5) + Gw(z, 10, 4, false) + X(9) + Gw(f, 10, 4, false));
        }
        out.empty();
        // A point count that is not accepted holds back the drag coefficients as well as the table
        // rows. The count itself has already been printed above.
        if (table_valid) {
            if (model) {
                out.line(X(5) + "Horizontal dragforce coeff. (N/(m/s)2) .:" + Gw(md.cdh(b) / drag_factor, 10, 4, false));
                out.line(X(5) + "Vertical dragforce coeff. (N/(m/s)2) . .:" + Gw(md.cdv(b) / drag_factor, 10, 4, false));
            } else {
                out.line(X(5) + "Horizontal dragforce coeff.(kN/(m/s)2) .:" + Gw(md.cdh(b) / 1000.0, 10, 4, false));
                out.line(X(5) + "Vertical dragforce coeff.(kN/(m/s)2) . .:" + Gw(md.cdv(b) / 1000.0, 10, 4, false));
            }
        }
        out.empty();
        out.pause();
    }
}

}  // namespace

bool characteristic_segments(int c, int& first, int& last) {
    // The empty range is set before the checks, so a caller that loops from first to last does
    // nothing after a false return.
    first = 0;
    last = -1;
    // Must stand before the table reads below, which use c as their index.
    if (c < 1 || c > MAX_CHARACTERISTICS) return false;
    const int f = MOORING_DAT.firstseg(c), n = MOORING_DAT.nseg(c);
    // f is tested first, so the last comparison works with the slots left from f to the end of the
    // table. If the table had 100 slots, f = 98 would leave 100 - 98 + 1 = 3: n = 3 ends at slot
    // 100 and n = 4 is refused.
    if (f < 1 || f > MAX_SEGMENTS || n < 1 || n > MAX_SEGMENTS_PER_CHAR || n > MAX_SEGMENTS - f + 1) return false;
    first = f;
    last = f + n - 1;
    return true;
}

std::vector<int> listed_lines() {
    std::vector<int> lines;
    const int n = std::clamp(SYSDIM.lines_in_use, 0, MAX_LINES);
    for (int k = 1; k <= n; ++k) {
        // The list is read from position 1. A number that occurs twice in it is returned twice,
        // and an empty list gives an empty vector.
        const int l = MOORING_DAT.line_list(k);
        if (l >= 1 && l <= MAX_LINES) lines.push_back(l);
    }
    return lines;
}

void PRSYS(const ScaleDensity& pair, std::span<const float, 6> position) {
    // Declared first and so destroyed last: it spans both the screen copy and the report copy, and
    // with them the note_table_limit calls they make.
    const TableLimitWatch table_limits("PRSYS");
    DialogueCopies dialogue;
    int ifile = 0, iresu = 0;
    GETFSW(ifile, iresu);
    dialogue.file = ifile;
    dialogue.result = iresu;
    if (iresu > 0) {
        Printout screen(IOUNITS.units(2), true, dialogue);
        write_positioning_system(screen, pair, position);
    }
    // The answer is kept until the store menus are done, so the report is written last. Both steps
    // use the same dialogue copies, which carry over what the earlier questions left in them.
    const bool to_file = results_to_file(dialogue);
    if (LTS_ISON() != 0) pick_long_term_values(dialogue, position);
    if (to_file) {
        Printout report(IOUNITS.units(4), false, dialogue);
        write_positioning_system(report, pair, position);
    }
}

// The screen copy is written here whatever the result switch says, unlike in PRSYS. The unit
// numbers come from the caller's list, and a NO to the file question, or the end of input,
// finishes the printout after the screen copy.
void print_characteristics(const ScaleDensity& pair, int chars_read, int buoys_read, const UnitList& units) {
    DialogueCopies dialogue;
    GETFSW(dialogue.file, dialogue.result);
    Printout screen(units(2), true, dialogue);
    write_characteristics(screen, pair, chars_read);
    write_buoys(screen, pair, buoys_read);
    if (!results_to_file(dialogue)) return;
    Printout report(units(4), false, dialogue);
    write_characteristics(report, pair, chars_read);
    write_buoys(report, pair, buoys_read);
}

}  // namespace pelhor
