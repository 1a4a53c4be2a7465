// The vessel data model: the hydrodynamic description of the vessel for the whole run (3 or 6 degrees
// of freedom, mass and added mass, hydrostatic stiffness, current force and damping coefficients,
// wind coefficients, mean wave-drift coefficients with their damping, wave-frequency motion transfer
// functions). Each item has an identification text and a read flag or state. Values are SI (N, m, s,
// kg, rad); frequencies rad/s, directions rad. Degrees of freedom: 1 surge, 2 sway, 3 heave, 4 roll,
// 5 pitch, 6 yaw; n = 6 when DOF6 is set, else 3 (surge, sway, yaw). Items never read have arrays of
// extent 0; the readers size them from the file.
#pragma once

#include <array>
#include <complex>
#include <string>

#include "services/farray.h"

namespace pelhor {

inline constexpr std::size_t vessel_id_length = 132;

// A coefficient table by direction: dir(1..ndir) (rad, increasing) and table(direction, component).
struct DirectionTable {
    FArray<float> dir;
    FArray<float> table;
    void clear() { dir.clear(); table.clear(); }
};

struct VesselDat {
    // --- state record, in this order (handed as one block to the pre-calculation and printouts)
    float wfm_depth = 1000.0f;  // water depth of the motion transfer functions, m; >= 100000 infinite
    int wfm_count = 0;          // raised by 1 at every successful read of transfer functions
    int wfm_state = 0;          // 2 after a successful read, else 0
    int wdamp_state = 0;        // wave-drift damping: 0 none, 1 present, 2 to be estimated
    int drift_flag = 0;         // 1 when wave-drift coefficients have been read
    int wind_flag = 0;          // 1 when wind coefficients have been read
    int current_flag = 0;       // 1 when current and damping coefficients have been read
    int mass_flag = 0;          // 1 when mass, added mass and stiffness have been read
    int DOF6 = 0;               // 0: 3 degrees of freedom; 1: 6

    // WAMIT run parameters taken over with WAMIT vessel data
    float wamit_length_scale = 1.0f;
    float wamit_density = 1025.0f;
    float wamit_gravity = 9.81f;

    // --- mass, added mass and hydrostatic stiffness
    std::string mass_id = std::string(vessel_id_length, ' ');
    struct {
        std::array<float, 3> values{};
        FArray<float> matrix;           // total mass n x n (structural plus low-frequency added mass)
        FArray<float> added_mass;       // n x n
        FArray<float> structural_mass;  // n x n; extent 0 after an old-type KORPA file
    } mass_r;
    std::string stif_id = std::string(vessel_id_length, ' ');
    struct {
        std::array<float, 2> values{};  // the two reals of the stiffness record
        FArray<float> matrix{3, 3};     // heave, roll, pitch; column-major 3 x 3
    } stif_r;

    // --- current force and low-frequency damping
    std::string ccurd_id = std::string(vessel_id_length, ' ');
    DirectionTable ccurq;  // quadratic current coefficients, N/(m/s)^2
    DirectionTable ccurl;  // linear current coefficients, N/(m/s)
    struct {
        std::array<float, 3> values{};  // reference point
        FArray<float> matrix;           // n x n
    } cdmpl_r;
    struct {
        std::array<float, 3> values{};  // reference point (x, y, z) in vessel axes
        FArray<float> coef;             // one coefficient per degree of freedom
    } cdmpq_r;

    // --- wind force coefficients, N/(m/s)^2
    std::string cwin_id = std::string(vessel_id_length, ' ');
    DirectionTable cwin;

    // --- mean wave-drift coefficients and wave-drift damping
    std::string cwad_id = std::string(vessel_id_length, ' ');
    struct {
        FArray<float> dir;     // wave directions, rad, increasing, relative to the vessel
        FArray<float> fre;     // frequencies, rad/s, increasing
        FArray<float> coef;    // drift coefficient (frequency, direction, component)
        // damping coefficients COEFF(ifre, idir, idof, k): damping[k - 1](ifre, idir, idof), k = 1..3
        std::array<FArray<float>, 3> damping;
    } cwad;
    float wdamp_length = 0.0f;                  // characteristic length of the damping estimate, m
    int interaction_flag = 0;                   // 1: the wave-drift/current interaction is used
    std::array<float, 2> interaction{};         // surge and sway, 1/(m/s)

    // --- wave-frequency motion transfer functions
    std::string wfm_id = std::string(vessel_id_length, ' ');
    FArray<std::complex<float>> wfm;  // (frequency, direction, motion 1..6)
    FArray<float> fre;                // nfre frequencies, rad/s
    FArray<float> dir;                // ndir wave directions, rad
    int isympr = 0;                   // symmetry code of the data
    int nfre = 0;
    int ndir = 0;
    std::array<float, 3> wfm_values{};

    // --- wave excitation with frequency-dependent added mass and damping, from which the motion
    // transfer functions above are computed when the SYSTEM menu is left
    FArray<std::complex<float>> wff;  // (motion 1..6, heading, frequency), per unit wave amplitude
    FArray<float> wff_fre;            // frequencies, rad/s, increasing
    FArray<float> wff_dir;            // headings, rad, increasing
    int wff_isympr = 0;               // 0 no symmetry, 1 one symmetry plane, 2 two
    FArray<float> wff_added_mass;     // 6 x 6 x frequency
    FArray<float> wff_damping;        // 6 x 6 x frequency
    std::string element_file = "wam.inp" + std::string(vessel_id_length - 7, ' ');  // slender members
    int wff_state = 0;                // 1: excitation present, motions not yet computed; 2: computed

    // Everything to its state at program load (out of line, by a swap with a fresh one: assigning a
    // temporary inlined into each caller drew false uninitialised-use warnings from GCC).
    void reset();
};

// The vessel data of the run.
extern VesselDat VESSEL_DAT;

// Every array of the vessel data becomes unallocated (extent 0). Called first of all at start-up.
void VESINI();

}  // namespace pelhor
