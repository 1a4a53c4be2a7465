#include "menus/print_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "environment/environment_printout.h"
#include "hydroprecalc/korpa_writer.h"
#include "linestatics/line_geometry.h"
#include "linestatics/linestatic_lookup.h"
#include "linestatics/mooring_initialisation.h"
#include "model/error_reporter.h"
#include "model/line_characteristic.h"
#include "model/parameter_questions.h"
#include "plots/curves/curve_file.h"
#include "plots/curves/distance_command.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "model/system_writer.h"
#include "model/vessel_data.h"
#include "numerics/angle_reduction.h"
#include "numerics/geometry.h"
#include "plots/curves/horizontal_projection.h"
#include "plots/curves/vertical_projection.h"
#include "response/transfer_printout.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr int work_length = 25000;

const std::array<std::string, 12>& print_items() {
    static const std::array<std::string, 12> items = {
        fixed("POSITIONING SYSTEM PRINTOUT", 72),
        fixed("LINE CHARACTERISTICS PRINTOUT", 72),
        fixed("ENVIRONMENTAL CONDITIONS PRINTOUT", 72),
        fixed("DRAW HORIZONTAL PROJECTION OF VESSEL", 72),
        fixed("DRAW VERTICAL PROJECTION OF VESSEL", 72),
        fixed("MOORING SYSTEM TO FILE", 72),
        fixed("THRUSTER DATA TO FILE", 72),
        fixed("STORE LINE GEOMETRY ON FILE", 72),
        fixed("DISTANCE CALCULATIONS", 72),
        fixed("TRANSFER FUNCTION PRINTOUT", 72),
        fixed("WRITE DATA TO KORPA FILE", 72),
        fixed("SET SCALE AND WATER DENSITY", 72),
    };
    return items;
}

// The curve file name of STORE LINE GEOMETRY ON FILE, kept for the run.
std::string& curve_file_name() {
    static std::string name(72, ' ');
    return name;
}

void environment_printout(DialogueCopies& dialogue) {
    int ifile = 0, iresu = 0;
    GETFSW(ifile, iresu);
    if (iresu > 0) PRENV(IOUNITS.units(2), 1);
    int present = 0, answer = 0, status = 0;
    TEPUYNQ(dialogue.file, dialogue.result, dialogue.print_pair, "Result to file ?", present, answer, status);
    if (status >= 0 && answer == 1 && dialogue.file > 0) PRENV(IOUNITS.units(4), 0);
}

void set_scale_and_density(DialogueCopies& dialogue, ScaleDensity& pair) {
    const std::string intro[3] = {"THE POSITIONING SYSTEM DATA and", "the LINE CHARACTERISTICS data",
                                  "may be printed in model scale"};
    TEPUWBL(1, 0, 3, intro);
    const std::string note[3] = {"If the scale is set to 1.0,", "the density of water will also be 1.0",
                                 "(The input density is then dummy.)"};
    TEPUWBL(1, 1, 3, note);
    if (pair.scale <= 1.0f) pair.scale = 50.0f;
    const std::string types[2] = {"R", "R"};
    const std::string names[2] = {"Scale (Full/model)", "Density of salt water"};
    const double range[4] = {1.0, 1000.0, 1.0, 2.0};
    double reals[2] = {pair.scale, pair.density};
    int ints[2] = {0, 0};
    std::string texts[2] = {std::string(16, ' '), std::string(16, ' ')};
    int status = 0;
    TEPUPAR(dialogue.file, dialogue.result, dialogue.print_pair, "Scale and Density of salt water", 2, types, names,
            range, reals, ints, texts, status);
    if (status < 0) return;
    pair.scale = static_cast<float>(reals[0]);
    pair.density = static_cast<float>(reals[1]);
}

// The share of the work array that STORE LINE GEOMETRY and DISTANCE CALCULATIONS get: the part after
// the first 5 NELMAX + 5 elements, and the count n = (its length) div 3. Returns false, with a message,
// when the largest element count leaves no room.
bool work_share(std::vector<float>& work, std::span<float>& share, int& n) {
    const long nelmax = std::max(0, SYSDIM.max_elements);
    const long skip = 5 * nelmax + 5;
    const long length = static_cast<long>(work.size()) - skip;
    if (length < 3) {
        unit_write(IOUNITS.units(2), " The work area is too small for " + std::to_string(nelmax) +
                                         " elements in a line characteristic");
        return false;
    }
    share = std::span<float>(work).subspan(static_cast<std::size_t>(skip));
    n = static_cast<int>(length / 3);
    return true;
}

// What a line is written with, so that the file lays its anchor where it is. The file keeps no roll or
// pitch: the reader rebuilds the vessel level at the written x1, x2, x3 and heading and lays a line
// placed by its direction (initialisation modes 1 and 2) from that level fairlead, along the direction
// written, at the distance written or at the distance its tension gives through the tables. So a placed
// line is written with the direction and distance from its level fairlead to its anchor, and one
// placed by its tension with the tension that gives that distance at the level fairlead's depth. (A
// tilted vessel's fairlead stands up to decimetres from the level one: the semi saved at its 6-DOF
// trim read back with its anchors 5 to 11 cm away. And the look-up from tension to distance is not the
// exact inverse of the one from distance to tension: a moved barge's lines read back with the tension
// printed for them placed their anchors a few centimetres away.) What the line holds is kept where it
// lays the anchor within a tenth of a millimetre, and wherever the line has not been placed (no tables
// yet, or marked to be placed again after an edit), is placed by its anchor (mode 3), or where no
// tension within a millimetre is found (a distance off its table).
struct Placement {
    float alfa, tens, xhor;
};

// True when the line's tables were computed with the vessel at heave x3 (or are given, not computed).
bool tables_at_heave(int line, float x3) {
    MooringDat& m = MOORING_DAT;
    const int c = m.lichar(line);
    if (c < 1 || c > MAX_CHARACTERISTICS || (m.linpty(c) != 2 && m.linpty(c) != 3)) return true;
    std::array<float, MAX_VERTICAL_LEVELS> levels{};
    get_characteristic(line, levels);
    return levels[0] == m.x3ganc(c) - m.tpx3(c) - x3;
}

// stale: the line's tables were computed at another heave than the position's (told by the caller,
// as the placement of an earlier line of the same characteristic moves its levels)
Placement level_placement(int line, std::span<const float, 6> position, bool stale) {
    MooringDat& m = MOORING_DAT;
    const Placement present{m.alfa(line), m.tens(line), m.xhor(line)};
    const int c = m.lichar(line);
    const int mode = m.inilin(line);
    if (c < 1 || c > MAX_CHARACTERISTICS || (mode != 1 && mode != 2) || m.ilcset(line) != 1 || m.inireq(line) != 0)
        return present;
    // the distance, direction and vertical distance from the level fairlead, as the line
    // initialisation figures them when the file is read
    const std::array<float, 6> level{position[0], position[1], position[2], 0.0f, 0.0f, position[5]};
    const std::array<float, 3> fairlead{m.tpx1(line), m.tpx2(line), m.tpx3(c)};
    const std::array<float, 3> anchor{m.x1ganc(line), m.x2ganc(line), m.x3ganc(c)};
    float xl = 0.0f, direction = 0.0f, zl = 0.0f;
    if (ANDIST_D(fairlead, level, anchor, xl, direction, zl) != 0) return present;
    Placement p = present;
    if (xl * std::fabs(ANGRED(PI_F, position[5] + present.alfa - direction)) >= 1.0e-4f)
        p.alfa = direction - position[5];
    if (mode == 2) {
        if (std::fabs(present.xhor - xl) >= 1.0e-4f) p.xhor = xl;
        return p;
    }
    // the reader computes the tables anew at the written heave: where this line's were computed at
    // another one (the vessel has heaved since), the tension is sought on tables computed as the reader
    // will (between levels 5 m apart the tables are straight lines in the vertical distance: the semi at
    // its 6-DOF heave of 0.65 m read back with an anchor 3 mm away). The caller puts the line's own
    // tables back.
    if (stale) {
        const EnvironmentDat& env = ENVIRONMENT_DAT;
        if (!generate_line_tables(line, level, env.NLCUR, env.ZLEV.span(), env.CURVEL.span(), env.CURDIR.span()))
            return p;
    }
    const float target = xl - m.xwinch(line);
    const auto distance = [&](float t) {
        float d = 0.0f;
        GET_LINESTATICS_FROM_TENSION(line, t, zl, &d);
        return d;
    };
    float t0 = present.tens;
    // a line without a tension of its own (a broken one) starts from the tension its distance gives
    if (!(t0 > 0.0f)) GET_LINESTATIC_FROM_DISTANCE(line, target, zl, &t0);
    float x0 = distance(t0);
    if (std::fabs(x0 - target) < 1.0e-4f) {
        p.tens = t0;
        return p;
    }
    float t1 = t0 * 1.001f + 1.0f, x1 = distance(t1);
    for (int i = 0; i < 30 && std::fabs(x1 - target) >= 1.0e-4f && x1 != x0; ++i) {
        const float t2 = t1 + (target - x1) * (t1 - t0) / (x1 - x0);
        t0 = t1;
        x0 = x1;
        t1 = t2;
        x1 = distance(t1);
    }
    if (std::isfinite(t1) && t1 > 0.0f && std::fabs(x1 - target) < 1.0e-3f) p.tens = t1;
    return p;
}

}  // namespace

std::string menu_banner(std::string_view text, int column, int width) {
    std::string banner = fixed(text, static_cast<std::size_t>(width));
    banner.replace(static_cast<std::size_t>(column - 1), 6, "PELHOR");
    return banner;
}

void ask_real(DialogueCopies& dialogue, std::string_view question, float& value, double minimum, double maximum,
              int& status) {
    double v = value;
    ask_real_parameter(dialogue.file, dialogue.result, dialogue.print_pair, question, v, minimum, maximum, status);
    if (status >= 0) value = static_cast<float>(v);
}

int PRDRST(std::span<float, 6> position, std::string& system_file) {
    const UnitList& units = IOUNITS.units;
    ScaleDensity pair;  // full scale at every entry
    DialogueCopies dialogue;
    std::vector<float> work(work_length, 0.0f);
    const std::string banner[1] = {menu_banner("PRINT/DRAW/STORE SYSTEM DATA", 54, 72)};
    const auto& items = print_items();
    for (;;) {
        TEPUWBL(2, 0, 1, banner);
        std::string title = fixed("PRINT/DRAW/STORE POSITIONING SYSTEM DATA", 80);
        const int count = TEPUGSW(SW_RESULT) == 5 ? 12 : 11;
        int choice = 0, menu_status = 0;
        MENU(dialogue.file, dialogue.result, dialogue.print_pair, title, count, items, 1, choice, menu_status);
        // the end of the input (or an answer refused in a batch run) leaves as Return does
        if (menu_status < 0 || choice == 0) return 0;
        int status = 0;
        switch (choice) {
            case 1: PRSYS(pair, position); break;
            case 2:
                if (STATPAR.ISTATE(IMOODF) != 1) {
                    unit_write(units(2), "");
                    unit_write(units(2), "      NO MOORING SYSTEM !");
                    unit_write(units(2), "");
                    unit_write(units(2), "");
                    TEPUCON(dialogue.file, dialogue.result, dialogue.print_pair, 1, status);
                } else {
                    print_characteristics(pair, SYSDIM.chars_read, SYSDIM.buoys_read, units);
                }
                break;
            case 3: environment_printout(dialogue); break;
            case 4: HORMOO(position, status); break;
            case 5: VRTMOO(position, status); break;
            case 6:
            case 7: {
                // lines are written with what lays their anchors where they are from the level vessel
                // the file keeps, and keep their own direction, tension and distance afterwards
                std::vector<std::pair<int, Placement>> kept, written_as;
                MooringDat& m = MOORING_DAT;
                if (choice == 6) {
                    // the placements may compute tables of their own: the system is kept whole meanwhile
                    const MooringDat held = m;
                    std::vector<std::pair<int, bool>> lines;
                    for (int k = 1; k <= std::clamp(SYSDIM.lines_in_use, 0, MAX_LINES); ++k)
                        if (const int l = m.line_list(k); l >= 1 && l <= MAX_LINES)
                            lines.emplace_back(l, !tables_at_heave(l, position[2]));
                    for (const auto& [l, stale] : lines) {
                        kept.emplace_back(l, Placement{m.alfa(l), m.tens(l), m.xhor(l)});
                        written_as.emplace_back(l, level_placement(l, position, stale));
                    }
                    m = held;
                    for (const auto& [l, p] : written_as) {
                        m.alfa(l) = p.alfa;
                        m.tens(l) = p.tens;
                        m.xhor(l) = p.xhor;
                    }
                }
                const int written = write_system_file(position[0], position[1], position[2], position[5], system_file,
                                                      units, choice == 6 ? 1 : 0);
                for (const auto& [l, p] : kept) {
                    m.alfa(l) = p.alfa;
                    m.tens(l) = p.tens;
                    m.xhor(l) = p.xhor;
                }
                // a file that could not be written ends a batch run as a failure
                if (written < 0 && TEPUGSW(SW_BATCH) != 0) return -1;
                break;
            }
            case 8:
            case 9: {
                std::span<float> share;
                int n = 0;
                if (!work_share(work, share, n)) break;
                if (choice == 8) {
                    STCUDA(units, n, share, position, system_file, curve_file_name(), title, status);
                    if (status < 0 && TEPUGSW(SW_BATCH) != 0) return -1;
                } else {
                    std::vector<std::string> texts(14, std::string(72, ' '));
                    DISTCA(units, n, share, title, texts, position, status);
                }
                break;
            }
            case 10:
                if (STATPAR.ISTATE(IMTFST) == 0) {
                    const std::string line[1] = {"Motion transfer functions are not read"};
                    TEPUWBL(2, 0, 1, line);
                } else {
                    const VesselDat& v = VESSEL_DAT;
                    PRTRFU(units.span(), v.nfre, v.ndir, v.nfre, v.ndir, v.fre.span(), v.dir.span(), v.wfm, v.wfm_depth,
                           v.wfm_id);
                }
                break;
            case 11:
                // a file that could not be written ends a batch run as a failure
                if ((VESSEL_DAT.DOF6 != 0 ? WRKOR6() : WRKOR3()) < 0 && TEPUGSW(SW_BATCH) != 0) return -1;
                break;
            case 12: set_scale_and_density(dialogue, pair); break;
            default: break;  // an answer outside the items: the menu again
        }
    }
}

}  // namespace pelhor
