#include "statics/restoring_force.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/questions.h"
#include "dialogue/switches.h"
#include "graphics/core/diagram/axes.h"
#include "graphics/core/diagram/curves.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/markers.h"
#include "graphics/core/pictures.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "linestatics/line_geometry.h"
#include "model/error_reporter.h"
#include "model/io_units.h"
#include "model/line_characteristic.h"
#include "model/parameter_questions.h"
#include "model/printouts.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "plots/frame/result_plots.h"
#include "services/format.h"
#include "services/units.h"
#include "statics/mooring_force.h"
#include "statics/thruster_force.h"

namespace pelhor {

namespace {

using fmt::E;
using fmt::F;
using fmt::I;
using fmt::X;

constexpr int ROWS = 11;
constexpr float to_degrees = 180.0f / PI_F;

// The dialogue switches as the questions hand them back (IFILE, IRESU).
struct Dialogue {
    int file = 0, result = 0;
    std::array<int, 2> print_pair{0, 0};

    // A yes/no question; false for NO and at the end of batch input.
    bool yes(std::string_view question, int present) {
        int answer = 0, status = 0;
        TEPUYNQ(file, result, print_pair, question, present, answer, status);
        return status >= 0 && answer == 1;
    }
    // One real within [low, high]; value: present value in, answer out. False at the end of batch
    // input, where asking again would never get an answer.
    bool real(std::string_view question, float& value, double low, double high) {
        int status = 0;
        double answer = value;
        ask_real_parameter(file, result, print_pair, question, answer, low, high, status);
        value = static_cast<float>(answer);
        return status >= 0;
    }
};

// The result of the sweep: per row the abscissa (m or deg), two force columns (N, or deg for the
// direction), the yaw moment (Nm), the largest tension (N) and its line; per line in use its tension
// at every row (N).
struct Sweep {
    bool rotation = false;
    bool thrust = false;
    float direction_deg = 0;  // offset direction as answered
    std::array<float, ROWS> abscissa{}, force{}, second{}, moment{}, largest{};
    std::array<int, ROWS> largest_line{};
    std::vector<int> lines;                 // lines in use, in list order
    std::vector<float> tensions;            // ROWS x lines, row by row
    float thrust_magnitude = 0, thrust_direction = 0, thrust_moment = 0;  // of the last point
};

// Mooring force at p (3 or 6 components) into force; false after a failure (reported).
bool mooring_force(std::span<const float> p, std::span<float> force, std::span<float> tensions) {
    int status = 0;
    FMMOOR(p, force, IOUNITS.message, status, tensions);
    if (status < 0 || ERRGET() != 0) {
        // a failed look-up leaves only the sum of the lines before it: nothing of it is shown
        PELERR("PDRES", 2, "Error in routine FMMOOR", SEV_RETURNED, IOUNITS.message);
        return false;
    }
    return true;
}

// One point of the sweep at the working position p: the columns of row i and the line tensions.
bool sweep_point(Sweep& s, int i, std::span<const float> p, std::span<float> tension_list) {
    const std::size_t n = p.size();
    std::array<float, 6> mooring{}, thrust{}, total{};
    std::fill(tension_list.begin(), tension_list.end(), 0.0f);
    if (!mooring_force(p, std::span<float>(mooring).first(n), tension_list)) return false;
    const auto row = static_cast<std::size_t>(i);
    // with no line in tension the row shows 0 on line 0
    s.largest[row] = 0.0f;
    s.largest_line[row] = 0;
    for (std::size_t k = 0; k < s.lines.size(); ++k) {
        const float t = tension_list[static_cast<std::size_t>(s.lines[k] - 1)];
        s.tensions[row * s.lines.size() + k] = t;
        if (t > s.largest[row]) {
            s.largest[row] = t;
            s.largest_line[row] = s.lines[k];
        }
    }
    if (s.thrust) {
        const std::array<float, 6> velocity{};
        int status = 0;
        FMTHRU(p, std::span<const float>(velocity).first(n), std::span<float>(thrust).first(n), IOUNITS.message,
               status);
        if (status < 0) return false;
        s.thrust_magnitude = std::sqrt(thrust[0] * thrust[0] + thrust[1] * thrust[1]);
        s.thrust_direction = ANGVEC(PI_F, thrust[1], thrust[0]);
        s.thrust_moment = thrust[n - 1];
    }
    for (std::size_t k = 0; k < n; ++k) total[k] = mooring[k] + thrust[k];
    float g1 = 0, g2 = 0, mz = 0;
    if (n == 6) {
        const Vec3 f = VESPTR(std::span<const float>(total).first(3), p[3], p[4], p[5]);
        const Vec3 m = VESPTR(std::span<const float>(total).subspan(3, 3), p[3], p[4], p[5]);
        g1 = f[0];
        g2 = f[1];
        mz = m[2];
    } else {
        const auto f = ROTANG(std::array<float, 2>{total[0], total[1]}, p[2]);
        g1 = f[0];
        g2 = f[1];
        mz = total[2];
    }
    if (s.rotation) {
        s.force[row] = std::sqrt(g1 * g1 + g2 * g2);
        s.second[row] = ANGVEC(PI_F, g2, g1) * to_degrees;
    } else {
        const float theta = s.direction_deg * DEGREE_F;
        s.force[row] = std::cos(theta) * g1 + std::sin(theta) * g2;
        s.second[row] = std::cos(theta) * g2 - std::sin(theta) * g1;
    }
    s.moment[row] = mz;
    return true;
}

void write_lines(int unit, const std::vector<std::string>& lines) {
    for (const auto& l : lines) unit_write(unit, l);
}

void print_table(const Sweep& s, int unit) {
    const std::string nine = X(9);
    if (s.rotation)
        write_lines(unit, {"", "", "", "", nine + "* RESTORING MOMENT *", nine + "--------------------"});
    else
        write_lines(unit, {"", "", "", "", nine + "* RESTORING FORCE *", nine + "-------------------"});
    if (s.thrust)
        unit_write(unit, nine + "Thrust" + F(s.thrust_magnitude / 1000.0f, 9, 1) + " kN in" +
                             F(s.thrust_direction * to_degrees, 7, 1) + " deg. rel. vessel. " + "Moment =" +
                             E(s.thrust_moment / 1000.0f, 10, 4) + " kNm");
    const std::string rule = nine + " -----------------------------------------------" + "------------------ ";
    if (s.rotation) {
        write_lines(unit, {"", nine + " ---------------------------------------------" + "-------------------- ",
                           nine + "  Rotation   Force   in Direction    Moment   " + "   Max.       Line   ",
                           nine + "                       rel. North             " + "  Tension    number  ",
                           nine + "    (deg)     (kN)        (deg)       (kNm)   " + "    (kN)             ",
                           nine + " ---------------------------------------------" + "-------------------- "});
        for (std::size_t i = 0; i < ROWS; ++i)
            unit_write(unit, nine + " " + F(s.abscissa[i], 8, 1) + "   " + F(s.force[i] / 1000.0f, 9, 1) + "  " +
                                 F(s.second[i], 10, 1) + "  " + E(s.moment[i] / 1000.0f, 10, 4) + " " +
                                 F(s.largest[i] / 1000.0f, 10, 1) + "  " + I(s.largest_line[i], 5) + "    ");
    } else {
        write_lines(unit, {"", nine + "Offset in Direction" + F(s.direction_deg, 6, 0) + " deg. rel. " + "North", rule,
                           nine + "  Offset    Force in    Force in       Moment   " + " Maximum    Line   ",
                           nine + "            given       transverse              " + " Tension   number  ",
                           nine + "            direction   direction               " + "                   ",
                           nine + "   (m)        (kN)        (kN)          (kNm)   " + "  (kN)             ", rule});
        for (std::size_t i = 0; i < ROWS; ++i)
            unit_write(unit, nine + " " + F(s.abscissa[i], 7, 1) + "  " + F(s.force[i] / 1000.0f, 11, 1) + "  " +
                                 F(s.second[i] / 1000.0f, 11, 1) + "  " + E(s.moment[i] / 1000.0f, 10, 4) + "  " +
                                 F(s.largest[i] / 1000.0f, 8, 1) + "  " + I(s.largest_line[i], 5) + "    ");
    }
    unit_write(unit, rule);
}

// The unit of the plot-data files: the unit list's run-file unit, unless a file (the environment file
// of a long-term run) is open on it, which opening the plot file there would close.
int plot_file_unit() {
    const int unit = IOUNITS.units(7);
    if (!unit_is_open(unit)) return unit;
    for (int u = 90; u < 100; ++u)
        if (!unit_is_open(u)) return u;
    return unit;
}

// Opens a plot-data file from its start; false (with the warning on the screen) when it cannot be.
bool open_plot_file(int unit, const std::string& name, int screen) {
    UnitOpen spec;
    spec.file = name;
    spec.status = "REPLACE";
    spec.action = "WRITE";
    if (unit_open(unit, spec) == 0) return true;
    write_lines(screen, {"", " *** WARNING ***", " Unsuccessful attempt to open file" + fmt::A(name, 12)});
    return false;
}

void write_plot_files(const Sweep& s, int unit, int screen) {
    using fmt::A;
    const std::string restor = "restor.npl", ten_res = "ten_res.npl";
    if (open_plot_file(unit, restor, screen)) {
        std::vector<std::string> titles;
        if (s.rotation) {
            unit_write(unit, " Restoring moment");
            titles = {" Rotation (deg)", " Force (kN)", " Force dir. (deg)", " Moment (kNm)", " Max. tens. (kN)",
                      " Line number"};
        } else {
            unit_write(unit, " Restoring force in" + F(s.direction_deg, 7, 1) + " deg.");
            titles = {" Offset (m)", " Force (kN) in" + F(s.direction_deg, 7, 1) + " deg.",
                      " Force in transv. dir. (kN)", " Moment (kNm)", " Max. tens. (kN)", " Line number"};
        }
        unit_write(unit, X(2) + I(6, 5) + I(1, 5));
        for (const auto& t : titles) unit_write(unit, A(t, 28));
        unit_write(unit, I(ROWS, 5));
        for (std::size_t i = 0; i < ROWS; ++i) {
            if (s.rotation)
                unit_write(unit, F(s.abscissa[i], 9, 2) + F(s.force[i] / 1000.0f, 11, 1) + F(s.second[i], 12, 1) +
                                     E(s.moment[i] / 1000.0f, 12, 4) + F(s.largest[i] / 1000.0f, 12, 1) +
                                     I(s.largest_line[i], 5));
            else
                unit_write(unit, F(s.abscissa[i], 8, 2) + F(s.force[i] / 1000.0f, 13, 1) +
                                     F(s.second[i] / 1000.0f, 13, 1) + E(s.moment[i] / 1000.0f, 12, 4) +
                                     F(s.largest[i] / 1000.0f, 10, 1) + I(s.largest_line[i], 5));
        }
        unit_close(unit);
        write_lines(screen, {"", " *** Restoring force has been written to file : " + restor, ""});
    }
    if (open_plot_file(unit, ten_res, screen)) {
        unit_write(unit, s.rotation ? std::string(" Line tens. as a function of rot. about z-axis")
                                    : " Line tens. as a function of offset in" + F(s.direction_deg, 7, 1) + " deg.");
        unit_write(unit, X(2) + I(static_cast<long long>(s.lines.size()), 5) + I(1, 5));
        unit_write(unit, A(s.rotation ? " Rotation (deg)" : " Offset (m)", 28));
        for (const int l : s.lines) unit_write(unit, " Tension in line" + I(l, 3) + " (kN)");
        unit_write(unit, I(ROWS, 5));
        for (std::size_t i = 0; i < ROWS; ++i) {
            // ten values to a text line
            std::string record = E(s.abscissa[i], 13, 5);
            int on_line = 1;
            for (std::size_t k = 0; k < s.lines.size(); ++k) {
                if (on_line == 10) {
                    unit_write(unit, record);
                    record.clear();
                    on_line = 0;
                }
                record += E(s.tensions[i * s.lines.size() + k] / 1000.0f, 13, 5);
                ++on_line;
            }
            unit_write(unit, record);
        }
        unit_close(unit);
        write_lines(screen, {"", " *** Line tensions have been written to file : " + ten_res, ""});
    }
}

// The 6 x 6 stiffness of the mooring system at the base state g (global position of the vessel origin
// and the vessel's angles) by central differences of step h: column j holds -dF/d(x_j), forces in the
// axes of the base state. A displacement j <= 3 moves the vessel along its own axis j; an angle j >= 4
// turns the vessel about its own origin, which keeps its global position (turned about the global
// origin, the vessel origin would swing with the angle and the matrix would change with where the
// global axes lie). False after a failed mooring force.
bool stiffness_matrix(const std::array<float, 6>& g, std::array<std::array<float, 6>, 6>& k,
                      std::span<float> tension_list) {
    const float degree = 2.0f / to_degrees;
    const std::array<float, 6> h{2.0f, 2.0f, 2.0f, degree, degree, degree};
    std::array<float, 6> force{};
    if (!mooring_force(g, force, tension_list)) return false;
    // force at the displaced global state d, in the axes of the base state
    const auto force_in_base = [&](const std::array<float, 6>& d, std::array<float, 6>& out) {
        std::array<float, 6> f{};
        if (!mooring_force(d, f, tension_list)) return false;
        for (std::size_t part = 0; part < 6; part += 3) {
            const Vec3 v = VESPTR(std::span<const float>(f).subspan(part, 3), d[3], d[4], d[5]);
            FIXTRF(std::span<float>(out).subspan(part, 3), v, g[3], g[4], g[5]);
        }
        return true;
    };
    // the global state displaced by `amount` in degree of freedom j
    const auto displaced = [&](std::size_t j, float amount) {
        std::array<float, 6> d = g;
        if (j < 3) {
            std::array<float, 3> step{};
            step[j] = amount;
            const Vec3 s = VESPTR(step, g[3], g[4], g[5]);
            for (std::size_t c = 0; c < 3; ++c) d[c] += s[c];
        } else {
            d[j] += amount;
        }
        return d;
    };
    for (std::size_t j = 0; j < 6; ++j) {
        std::array<float, 6> f_plus{}, f_minus{};
        if (!force_in_base(displaced(j, h[j] / 2.0f), f_plus) || !force_in_base(displaced(j, -h[j] / 2.0f), f_minus))
            return false;
        for (std::size_t r = 0; r < 6; ++r) k[j][r] = (f_minus[r] - f_plus[r]) / h[j];
    }
    return true;
}

void print_stiffness(const std::array<std::array<float, 6>, 6>& k, std::span<const float, 6> x, int unit) {
    std::string head = " ***** Mooring stiffness at position";
    for (const float v : x) head += " " + fmt::G(v, 15, 7);
    head += " *****";
    write_lines(unit, {" ", head, " "});
    for (const auto& column : k) {
        std::string record;
        for (const float v : column) record += E(v, 13, 5, 1);
        unit_write(unit, record);
    }
    unit_write(unit, " ");
}

}  // namespace

void PDRES(int dof6, std::span<const float, 6> position) {
    // every tension found beyond a characteristic table is reported once per line when the command ends
    const TableLimitWatch table_limits("PDRES");
    const std::size_t ndof = dof6 != 0 ? 6 : 3;
    const int screen = IOUNITS.units(2), report = IOUNITS.units(4);
    Dialogue dialogue;
    Sweep s;
    s.lines = listed_lines();
    s.tensions.assign(ROWS * s.lines.size(), 0.0f);
    std::vector<float> tension_list(MAX_LINES, 0.0f);
    // the sweep offsets the vessel on paper only: the lines keep the state of the present position
    const LineStateKeeper keep;
    // a flag left by an earlier command would fail the first point
    ERRCLR();

    std::array<float, 6> p{};
    if (ndof == 6)
        std::copy(position.begin(), position.end(), p.begin());
    else
        p = {position[0], position[1], position[5], 0, 0, 0};
    const std::span<float> working(p.data(), ndof);

    if (THRUSTER_DAT.count >= 1) s.thrust = dialogue.yes("Include forces from thrusters ? ", 1);
    s.rotation = dialogue.yes("Do you want rotation about vertical axis ? ", 0);
    if (s.rotation) {
        float maximum = 10.0f;
        if (!dialogue.real("Maximum rotation (deg)", maximum, -360.0, 360.0)) return;
        const float step = maximum / 10.0f;
        for (int i = 0; i < ROWS; ++i) {
            s.abscissa[static_cast<std::size_t>(i)] = static_cast<float>(i) * step;
            if (!sweep_point(s, i, working, tension_list)) return;
            working[ndof - 1] += step * DEGREE_F;
        }
    } else {
        float direction = 0.0f, maximum = 10.0f;
        if (!dialogue.real("Global offset direction (deg)", direction, -180.0, 360.0)) return;
        if (!dialogue.real("Maximum offset (m)", maximum, 0.0, 1000.0)) return;
        s.direction_deg = direction;
        const float theta = direction * DEGREE_F, step = maximum / 10.0f;
        for (int i = 0; i < ROWS; ++i) {
            s.abscissa[static_cast<std::size_t>(i)] = static_cast<float>(i) * step;
            if (!sweep_point(s, i, working, tension_list)) return;
            working[0] += step * std::cos(theta);
            working[1] += step * std::sin(theta);
        }
    }

    print_table(s, screen);
    if (screen != report && dialogue.yes("Results to file ?", 0)) {
        if (dialogue.file >= 5) write_plot_files(s, plot_file_unit(), screen);
        print_table(s, report);
    }

    std::string question(80, ' ');
    for (const int device : {1, 0}) {
        if (!dialogue.yes(device == 1 ? "Plot on screen ?" : "Plot to file ?", 0)) continue;
        PLTRES(PI_F, IOUNITS.units, question, 72, s.rotation ? 1 : 0, s.thrust ? 1 : 0, s.direction_deg, position[0],
               position[1], position[5], s.abscissa, s.force, s.moment, s.largest, device, PLREST);
    }

    if (dialogue.result <= 3) return;
    if (!dialogue.yes("Compute stiffness matrix of mooring system? ", 0)) return;
    // the base state: the vessel's global position and angles; with three degrees of freedom the
    // vessel floats level at the vertical position the line computations use
    std::array<float, 6> g{};
    if (ndof == 6)
        std::copy(position.begin(), position.end(), g.begin());
    else
        g = {position[0], position[1], reference_vertical_position(), 0, 0, position[5]};
    std::array<std::array<float, 6>, 6> k{};
    if (!stiffness_matrix(g, k, tension_list)) return;
    print_stiffness(k, position, screen);
    if (dialogue.yes("Print to file? ", 0)) print_stiffness(k, position, report);
}

void PLREST(int rotation, int kind, int n, std::span<const float> abscissa, std::span<const float> force,
            std::span<const float> moment, std::span<const float> tension, std::span<float> work,
            const PlotRect& area) {
    // a count beyond any column would read past it
    n = std::min({n, static_cast<int>(abscissa.size()), static_cast<int>(force.size()),
                  static_cast<int>(moment.size()), static_cast<int>(tension.size()), static_cast<int>(work.size())});
    float w = 0.0f, h = 0.0f;
    begin_diagram(area, rotation, 0.01f, 40.0f, w, h);
    // the force or moment axis stands outside the tension axis: the page leaves room on the left for
    // both with their labels and titles, which would otherwise run over the page's border, and below
    // for the offset's labels and title
    diagram_page(0.24f, 0.9f, 1, w, 1.0f / 40.0f, 2.0f * AXIS_TITLED_ROWS);
    diagram_page(0.13f, 0.9f, 2, h, 1.0f / 40.0f, AXIS_TITLED_ROWS);
    const auto restoring = [&] {
        for (int k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            work[i] = kind == 0 ? -force[i] / 1000.0f : moment[i] / 1000.0f;
        }
        DEFAXA(work, n, 2);
    };
    if (n >= 2) {
        DEFAXA(abscissa, n, 1);
        // on the screen the force's or moment's labels, standing level where too few fit along its
        // axis, need room on the left beside the tension's
        float outer = 0.0f;
        if (kind == 0 || kind == 1) {
            restoring();
            outer = level_label_room(2);
        }
        for (int k = 0; k < n; ++k) work[static_cast<std::size_t>(k)] = tension[static_cast<std::size_t>(k)] / 1000.0f;
        DEFAXA(work, n, 2);
        axis_with_title(1, kind == 1 ? "Rotation from current position  (deg)*." : "Offset from current position  (m)*.", outer);
        axis_with_title(2, "Tension (kN)*.");
        PLOSMO(abscissa, work, n, 1, 4);
        if (kind == 0 || kind == 1) {
            restoring();
            AXIS(2, 2);
            AXALAB();
            AXTIT(kind == 0 ? "Restoring force  (kN)*." : "Restoring moment  (KNm)*.");
            AXIS(2, -2);
            PLOSMO(abscissa, work, n, 1, 1);
        }
    }
    ENDPIC();
    IDEN();
}

}  // namespace pelhor
