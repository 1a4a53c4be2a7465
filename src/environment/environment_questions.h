// What the sections of the environment dialogue share: the questions with a present value and a
// valid range, the rule for asking again, the summary blocks and the offer of new values to the
// long-term result store (with the answer switches of a dialogue driven by the environment file).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelhor {

// The state of one run of the dialogue.
struct EnvironmentDialogue {
    int& status_word;          // the caller's status word: 0 whenever a question takes new values
    bool file_mode = false;    // answers come from the environment file's scratch file
    int file = 0, result = 0;  // the caller's copies of the dialogue switches
    int print_pair[2] = {0, 0};
    // In a record's answers (file mode) the record's own swell may follow its wave: a wind sea's answers
    // wait, with their question and the fault they have beside a swell of a given height (m), to be
    // judged beside the record's swell at the dialogue's end (record_cuts_hold).
    struct PendingCut {
        std::string question;
        float answer = 0.0f;
        std::function<std::string(float)> fault;
    };
    std::vector<PendingCut> pending_cuts{};

    // A real question; `value` holds the present value and receives the answer. Returns the
    // question's status (10 present value kept, 0 new value, negative failure: value unchanged).
    int ask_real(std::string_view question, float& value, double minimum, double maximum);
    int ask_int(std::string_view question, int& value, int minimum, int maximum);
    // A text question of 16 characters (blank-padded in `value`).
    int ask_text(std::string_view question, std::string& value);
    // Asks again after a failure only in an interactive run: at the end of batch input the failure
    // would come back for ever, so there the present value stays and the section goes on.
    static bool ask_again(int status);
    // Offers the values to the long-term store (in a long-term simulation) and, in file mode, points
    // the answers back to the scratch file. False when the store refused them: the failure has been
    // reported and the dialogue must end.
    bool offer(std::span<const float> values, std::span<const std::string> names);
    // Writes summary lines framed by one blank line.
    static void summary(const std::vector<std::string>& lines);
};

// Reads the numeric spectrum file (the wave type NUM) on `unit` and stores its sea. Every line is
// read whole and every row whole or refused; a file that cannot be read, or a table refused, is
// named on the listing (the file, its line, the frequency row and the value) and leaves the sea state
// as it was. Returns an empty text when the sea was stored, else the reason it was refused.
std::string read_numeric_spectrum_file(const std::string& file, int unit);

// Why a swell of `height` (m) cannot take `period` (s): a height above 0 with a period below `least`
// (least_swell_period), which the swell spectrum would compute as another swell; `read` adds the period
// to the reason. Empty when it can.
std::string short_period_fault(float height, float period, float least, bool read = false);
// Why a wind sea of the type (SPECTRUM_*) with the parameters v (as the wave spectrum takes them: the
// height, PM-2's zero-crossing period or the peak period, ...) cannot be taken: the wave spectrum, ending
// at 4 pi rad/s, would cut a material part of the record (share_above_grid_end): more than
// largest_cut_share of the variance of the sea with `other` (m, the significant height of the rest of
// the record, such as its swell), and a sea of 0.01 m or more. Empty when it can.
std::string wind_sea_period_fault(int type, std::span<const float> v, float other);
// The same for a one-parameter Pierson-Moskowitz sea of `height` (m), whose peak period is 5 sqrt(Hs).
std::string one_parameter_height_fault(float height, float other);

// At the end of a record's dialogue: the wind seas that waited for the record's swell judged beside it.
// False (the answer refused, the record failing) when one is cut materially.
bool record_cuts_hold(EnvironmentDialogue& d);

// Phillips constant of a JONSWAP sea: alpha = (wp^2 Hs / 4g)^2 / (0.065 gamma^0.803 + 0.135) with
// wp = 2 pi/Tp (1.25664 rad/s for Hs below 0.01 m or no peak period).
float phillips_constant(float hs, float tp, float gamma);

// Stores a directional spectrum given as a table: X(1..rows) increasing frequencies (rad/s),
// T(rows, nd) densities by columns, directions(1..nd) in rad. The table is resampled onto `count`
// equidistant frequencies dw, 2 dw, ..., X(rows) by linear interpolation and handed to
// SET_WAVESPECTRUM. With nothing_below (a numeric spectrum file) the sea holds nothing below X(1):
// the first frequency at or above X(1) takes half the table's density there plus the table's energy
// between X(1) and it over dw, so that the trapezoidal rule on the steps gives the table's energy
// rather than a ramp from the step below. Without it (the environment file, whose table starts with
// a zero row at frequency 0) every step is interpolated between the table's rows.
void store_resampled_spectrum(std::span<const float> X, std::span<const float> T, int rows, int nd, int count,
                              std::span<const float> directions, bool nothing_below);

// The wave and swell sections. False when the dialogue must end.
bool wave_section(EnvironmentDialogue& d);
bool swell_section(EnvironmentDialogue& d);

}  // namespace pelhor
