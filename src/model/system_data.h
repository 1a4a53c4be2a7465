// The system data model: the dimension limits and counts (SYSDIM), the mooring lines, line
// characteristics, segments and buoys (MOORING_DAT), the thrusters (THRUSTER_DAT) and the controller
// data of dynamic positioning and automatic thruster assistance (ATA_DAT). All values are SI inside
// (m, N, Nm, N/m2, N/m, kg, rad); files and printouts use kN, kNm, kN/m2, kN/m and degrees.
// Lines, characteristics, segments, buoys and thrusters are numbered from 1 and a number is the index
// in its table (lines may be numbered with gaps; loops over lines go through the line list).
// Every table has the fixed capacity of the limits below: readers and editors check a number against
// its limit before they store.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "services/farray.h"

namespace pelhor {

// Capacities of the tables (the limits SYSDIM holds).
inline constexpr int MAX_LINES = 100;
inline constexpr int MAX_CHARACTERISTICS = 100;
inline constexpr int MAX_TABLE_POINTS = 40;
inline constexpr int MAX_SEGMENTS = 200;
inline constexpr int MAX_BUOYS = 20;
inline constexpr int MAX_SEGMENTS_PER_CHAR = 20;
inline constexpr int MAX_STRESS_STRAIN = 10;
inline constexpr int MAX_VERTICAL_LEVELS = 2;
inline constexpr int MAX_CURVES = 10;
inline constexpr int MAX_CURVE_POINTS = 500;
inline constexpr int MAX_BUOY_FORCE_POINTS = 6;
inline constexpr int MAX_THRUSTERS = 12;
inline constexpr int MAX_ELEMENTS_PER_SEGMENT = 1000;
// Record layouts (fields per table entry).
inline constexpr int LINE_INTS = 6;
inline constexpr int LINE_REALS = 12;
inline constexpr int CHAR_INTS = 9;
inline constexpr int CHAR_REALS = 5;
inline constexpr int SEG_INTS = 5;
inline constexpr int SEG_REALS = 9 + 2 * MAX_STRESS_STRAIN;        // 29
inline constexpr int BUOY_INTS = 2;
inline constexpr int BUOY_REALS = 5 + 2 * MAX_BUOY_FORCE_POINTS;   // 17
inline constexpr int CURVE_INTS = 4;

// The limits of the model and its counts. The counts read are set by the readers and editors; the
// counts in use, which the computations see, are copied from them before computations.
struct SysDim {
    int buoys_in_use = 0;
    int chars_in_use = 0;
    int lines_in_use = 0;
    int max_lines = 0;
    int lines_read = 0;
    int max_chars = 0;
    int chars_read = 0;
    int max_table_points = 0;
    int max_segments = 0;
    int segments_read = 0;           // segment slots used (next free slot minus 1)
    int max_buoys = 0;
    int buoys_read = 0;
    int max_elements = 0;            // largest element total of any one characteristic read
    int max_segments_per_char = 0;
    int current_levels = 0;          // saved NLCUR of the environment data
    int max_stress_strain = 0;
    int line_ints = 0, line_reals = 0;
    int char_ints = 0, char_reals = 0;
    int seg_ints = 0, seg_reals = 0;
    int buoy_ints = 0, buoy_reals = 0;
    int max_curves = 0;
    int curves_read = 0;
    int max_curve_points = 0;
    int curve_ints = 0;
    int max_vertical_levels = 0;
    int left_inconsistent = 0;       // 1: MODIFY SYSTEM was left with the system inconsistent (not defined)

    // All zero, as at program load (set_limits gives the start-up values).
    void reset() { *this = SysDim{}; }
    // The dimension limits and record layouts of the start-up; counts to 0.
    void set_limits();
};

// Field numbers of the per-line, per-characteristic, per-segment and per-buoy records.
enum LineInt : int { LI_LICHAR = 1, LI_INILIN, LI_IWIRUN, LI_INTACT, LI_INIREQ, LI_ILCSET };
enum LineReal : int {
    LR_ALFA = 1, LR_TENS, LR_TXLC, LR_XHOR, LR_SUSPLC, LR_TENALC,
    LR_TPX1, LR_TPX2, LR_X1GANC, LR_X2GANC, LR_XWINCH, LR_BRKLIN
};
enum CharInt : int {
    CI_LINPTY = 1, CI_NPOCHA, CI_NSEG, CI_FIRSTSEG, CI_NNEL, CI_IBOTCO, CI_ICURLI, CI_ICHMOD, CI_NVL
};
enum CharReal : int { CR_ANBOT = 1, CR_TPX3, CR_X3GANC, CR_TMAX, CR_FRIC };
enum SegInt : int { SI_IELTYP = 1, SI_NEL, SI_IBUOY, SI_NEA, SI_ISTRAIN };
enum SegReal : int {
    SR_SLENG = 1, SR_DIA, SR_EMOD, SR_EMFACT, SR_UWIW, SR_WATFAC, SR_CDN, SR_CDL, SR_BRKSTR
    // then nea stresses and, directly after them, nea strains
};
enum BuoyInt : int { BI_NFZ = 1, BI_IBDTY };

struct MooringDat {
    // Per line: line_int(field, line), line_real(field, line).
    FArray<int> line_int{LINE_INTS, MAX_LINES};
    FArray<float> line_real{LINE_REALS, MAX_LINES};
    // Line numbers in the order their LINE DATA groups were read; 1..lines read are valid.
    FArray<int> line_list{MAX_LINES};
    // Per characteristic: char_int(field, characteristic), char_real(field, characteristic).
    FArray<int> char_int{CHAR_INTS, MAX_CHARACTERISTICS};
    FArray<float> char_real{CHAR_REALS, MAX_CHARACTERISTICS};
    // Per segment slot: seg_int(field, slot), seg_real(field, slot).
    FArray<int> seg_int{SEG_INTS, MAX_SEGMENTS};
    FArray<float> seg_real{SEG_REALS, MAX_SEGMENTS};
    // Per buoy: buoy_int(field, buoy), buoy_real(field, buoy).
    FArray<int> buoy_int{BUOY_INTS, MAX_BUOYS};
    FArray<float> buoy_real{BUOY_REALS, MAX_BUOYS};
    // Characteristic tables, per LINE: (point, level, line).
    FArray<float> xllc{MAX_TABLE_POINTS, MAX_VERTICAL_LEVELS, MAX_LINES};    // horizontal distance, m
    FArray<float> tenslc{MAX_TABLE_POINTS, MAX_VERTICAL_LEVELS, MAX_LINES};  // tension, N
    FArray<float> txlc{MAX_TABLE_POINTS, MAX_VERTICAL_LEVELS, MAX_LINES};    // components, N
    FArray<float> tylc{MAX_TABLE_POINTS, MAX_VERTICAL_LEVELS, MAX_LINES};
    FArray<float> tzlc{MAX_TABLE_POINTS, MAX_VERTICAL_LEVELS, MAX_LINES};
    FArray<float> susplc{MAX_TABLE_POINTS, MAX_VERTICAL_LEVELS, MAX_LINES};  // suspended length, m
    FArray<float> tenalc{MAX_TABLE_POINTS, MAX_VERTICAL_LEVELS, MAX_LINES};  // anchor tension, N
    FArray<float> auxlc{MAX_TABLE_POINTS, MAX_VERTICAL_LEVELS, MAX_LINES};   // auxiliary values of the line statics
    // Vertical fairlead-to-anchor distance of each level: (level, characteristic), m.
    FArray<float> zllc{MAX_VERTICAL_LEVELS, MAX_CHARACTERISTICS};

    // Named access to the record fields.
    int& lichar(int l) { return line_int(LI_LICHAR, l); }
    int& inilin(int l) { return line_int(LI_INILIN, l); }
    int& iwirun(int l) { return line_int(LI_IWIRUN, l); }
    int& intact(int l) { return line_int(LI_INTACT, l); }
    int& inireq(int l) { return line_int(LI_INIREQ, l); }   // 1: initialise the line
    int& ilcset(int l) { return line_int(LI_ILCSET, l); }   // 1: the line's slot holds its tables
    float& alfa(int l) { return line_real(LR_ALFA, l); }
    float& tens(int l) { return line_real(LR_TENS, l); }
    float& state_tx(int l) { return line_real(LR_TXLC, l); }     // state tension component, N
    float& xhor(int l) { return line_real(LR_XHOR, l); }
    float& state_susp(int l) { return line_real(LR_SUSPLC, l); } // state suspended length, m
    float& state_tenal(int l) { return line_real(LR_TENALC, l); }// state anchor tension, N
    float& tpx1(int l) { return line_real(LR_TPX1, l); }
    float& tpx2(int l) { return line_real(LR_TPX2, l); }
    float& x1ganc(int l) { return line_real(LR_X1GANC, l); }
    float& x2ganc(int l) { return line_real(LR_X2GANC, l); }
    float& xwinch(int l) { return line_real(LR_XWINCH, l); }
    float& brklin(int l) { return line_real(LR_BRKLIN, l); }

    int& linpty(int c) { return char_int(CI_LINPTY, c); }
    int& npocha(int c) { return char_int(CI_NPOCHA, c); }
    int& nseg(int c) { return char_int(CI_NSEG, c); }
    int& firstseg(int c) { return char_int(CI_FIRSTSEG, c); }
    int& nnel(int c) { return char_int(CI_NNEL, c); }
    int& ibotco(int c) { return char_int(CI_IBOTCO, c); }
    int& icurli(int c) { return char_int(CI_ICURLI, c); }
    int& ichmod(int c) { return char_int(CI_ICHMOD, c); }   // 1: tables to be (re)computed
    int& nvl(int c) { return char_int(CI_NVL, c); }
    float& anbot(int c) { return char_real(CR_ANBOT, c); }
    float& tpx3(int c) { return char_real(CR_TPX3, c); }
    float& x3ganc(int c) { return char_real(CR_X3GANC, c); }
    float& tmax(int c) { return char_real(CR_TMAX, c); }
    float& fric(int c) { return char_real(CR_FRIC, c); }

    int& ieltyp(int s) { return seg_int(SI_IELTYP, s); }
    int& nel(int s) { return seg_int(SI_NEL, s); }
    int& ibuoy(int s) { return seg_int(SI_IBUOY, s); }
    int& nea(int s) { return seg_int(SI_NEA, s); }
    int& istrain(int s) { return seg_int(SI_ISTRAIN, s); }
    float& sleng(int s) { return seg_real(SR_SLENG, s); }
    float& dia(int s) { return seg_real(SR_DIA, s); }
    float& emod(int s) { return seg_real(SR_EMOD, s); }
    float& emfact(int s) { return seg_real(SR_EMFACT, s); }
    float& uwiw(int s) { return seg_real(SR_UWIW, s); }
    float& watfac(int s) { return seg_real(SR_WATFAC, s); }
    float& cdn(int s) { return seg_real(SR_CDN, s); }
    float& cdl(int s) { return seg_real(SR_CDL, s); }
    float& brkstr(int s) { return seg_real(SR_BRKSTR, s); }
    // Stress k and strain k (1..nea) of segment slot s; the strains follow the nea stresses directly.
    float& stress(int s, int k) { return seg_real(SR_BRKSTR + k, s); }
    float& strain(int s, int k) { return seg_real(SR_BRKSTR + nea(s) + k, s); }

    int& nfz(int b) { return buoy_int(BI_NFZ, b); }
    int& ibdty(int b) { return buoy_int(BI_IBDTY, b); }
    // Buoyancy characteristic point k (1..nfz): vertical position (m) and force (N).
    float& zbuoy(int b, int k) { return buoy_real(k, b); }
    float& fbuoy(int b, int k) { return buoy_real(nfz(b) + k, b); }
    // The five values after the force points: drag coefficients, mass, added-mass coefficients.
    float& cdh(int b) { return buoy_real(2 * nfz(b) + 1, b); }
    float& cdv(int b) { return buoy_real(2 * nfz(b) + 2, b); }
    float& bmass(int b) { return buoy_real(2 * nfz(b) + 3, b); }
    float& cmh(int b) { return buoy_real(2 * nfz(b) + 4, b); }
    float& cmv(int b) { return buoy_real(2 * nfz(b) + 5, b); }

    // All tables zero, as at program load.
    void reset();
    // What reading a mooring system file clears first: every table and the line list, not the
    // level positions zllc. The tables keep their storage (they are zeroed in place).
    void clear_for_read();
};

// The set-up of a weighted force distribution (OPTFOR): the columns of the thrusters (two slots each)
// and of the lines, the column matrix A (3 by ncol, by columns, rows of uncontrolled degrees of
// freedom zero), the distribution matrix G (ncol by 3, by columns), the normalised weights and the
// thruster weight factors it was built with. Its owner keeps it between calls: a solution without a
// new set-up uses the counts of the set-up that built G. The work vectors are sized with it, so a
// solution allocates nothing.
struct AllocationSetup {
    int ready = 0;        // 1: A, G and the counts hold a valid set-up
    int ncol = 0;         // 2 nt + nl
    int nt2 = 0;          // 2 nt
    std::vector<float> A, G, h;
    std::vector<float> thruster_weight;   // weight factors of the set-up; > 0 selects the thrusters written
    std::vector<int> thruster_type;       // types of the set-up: 1 azimuth, otherwise fixed
    std::vector<float> At, P, f0, f;      // work of the set-up and the solution

    void reset() { *this = AllocationSetup{}; }
};

// What the DP allocation set-up was built from; a layout that differs from it makes THRALL set up
// again, so no read or edit of the thruster or DP data leaves a stale distribution matrix.
struct DpLayout {
    int count = -1;
    std::array<float, MAX_THRUSTERS + 1> x{}, y{}, capacity{}, fixed_direction{};
    std::array<int, MAX_THRUSTERS + 1> type{}, control{};
    std::array<int, 3> mask{};

    bool operator==(const DpLayout&) const = default;
};

struct ThrusterDat {
    int count = 0;                                   // number of thrusters, 0..12
    std::array<float, MAX_THRUSTERS + 1> ttpx1{};    // x in vessel axes, m; index 1..12
    std::array<float, MAX_THRUSTERS + 1> ttpx2{};    // y in vessel axes, m
    std::array<float, MAX_THRUSTERS + 1> ttpx3{};    // vertical position, m
    std::array<float, MAX_THRUSTERS + 1> tforce{};   // present thrust, N
    std::array<float, MAX_THRUSTERS + 1> tdir{};     // thrust direction relative to the vessel, rad
    std::array<float, MAX_THRUSTERS + 1> ftmax{};    // capacity, N
    std::array<int, MAX_THRUSTERS + 1> ithrty{};     // 1 azimuth, 2 fixed
    std::array<int, MAX_THRUSTERS + 1> ithrdp{};     // 1 user thrust, 2 controlled by DP/ATA
    int heading_priority = 0;                        // 1: heading has priority
    std::array<int, 3> dp_mask{};                    // surge, sway, yaw: 1 controlled
    std::array<float, MAX_THRUSTERS + 1> weight{};   // weight factor of each thruster in a force distribution
    AllocationSetup dp_setup;                        // the DP allocation set-up
    DpLayout dp_layout;                              // the layout dp_setup was built from

    void reset() { *this = ThrusterDat{}; }
};

struct AtaDat {
    FArray<float> stiffness{3, 3};   // K over surge, sway, yaw; by columns
    FArray<float> damping{3, 3};     // D
    std::array<float, 3> ref_position{};  // x, y (m), heading (rad), global axes
    std::array<float, 2> ref_point{};     // x, y on the vessel, m
    std::array<float, 3> static_force{};  // surge, sway (N), yaw (Nm)
    int state = -1;                       // -1 not defined, 0 off, 1 on, 2 on with controlled thrust

    void reset() { *this = AtaDat{}; }
};

extern SysDim SYSDIM;
extern MooringDat MOORING_DAT;
extern ThrusterDat THRUSTER_DAT;
extern AtaDat ATA_DAT;

// Clears the DP and ATA data: all values 0, ATA state -1.
void THRINI();

// Start-up of the system data model: the SYSDIM limits and the saved number of current levels 0.
void system_data_startup();

// Sets the counts in use from the counts read (lines, characteristics, buoys) and aims the views of
// the line characteristic module at MOORING_DAT.
void init_characteristic();

// Consistency check of a mooring system: every line of the line list must use a characteristic that
// has been read, and every segment of the characteristics read (by their first slot and count) a buoy
// that has been read (0 is no buoy), named by its characteristic and its own segment number. Each
// violation is reported on msg_unit; a bad characteristic also pauses. status: 0 consistent, -1 otherwise.
void check_mooring_consistency(int msg_unit, const FArray<int>& line_list, int nlines, int max_lines,
                               int chars_read, int segments_read, int buoys_read,
                               const FArray<int>& line_int, const FArray<int>& char_int, const FArray<int>& seg_int,
                               int& status);

}  // namespace pelhor
