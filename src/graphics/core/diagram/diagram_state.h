// The diagram layer's frame: its state KAVDIA, the entry and exit of every layer routine with the call
// trace that error reports show, the page ranges, the plot-to-page transformation with its tick grid,
// and the millimetre inquiry. Page coordinates are the user coordinates of the open picture; plot
// coordinates are the data values along the axes (direction 1 horizontal, 2 vertical).
#pragma once

#include <array>
#include <string_view>

#include "services/farray.h"

namespace pelhor {

namespace diagram_routine {
inline constexpr int DEFPAG = 600, DEFAX = 601, SELAX = 603, AXIS = 610, AXLAB = 611, AXTIT = 614, PLOTAB = 621,
                     PLOSMO = 622, PLOMAR = 624, PLOLIN = 625, MIMATB = 640, NICLAB = 642, NICFMT = 644,
                     PLOPAG = 650, DEFAXA = 670, AXALAB = 672, MMLENG = 699;
}

namespace diagram_error {
inline constexpr int STACK = 163;             // more than five nested layer routines, or an exit without entry
inline constexpr int MISSING_AXIS = 613;      // an axis direction is not defined
inline constexpr int DIMENSIONING = 623;      // empty page or axis range, or a step of the wrong sign
inline constexpr int NO_CURRENT_AXIS = 633;
inline constexpr int NO_PREVIOUS_AXIS = 642;  // mode 2 with no axis drawn on that side before
inline constexpr int TITLE_ANGLE = 651;
inline constexpr int OPTION_NAME = 682;
}

// The current axis: selected by SELAX or AXIS, advanced by its ticks, labels and title.
struct CurrentAxis {
    int direction = 0;      // 0 none, 1 or 2
    int side = 0;           // 1 or 2; 0 for an axis through the current point
    float outward = -1.0f;  // sign of the local v on which ticks, labels and title go
    float offset = 0.0f;    // how far the drawn items reach from the axis line (local v)
    FArray<float> frame;    // axis-local (u along, v across) to page coordinates
    float start = 0.0f, end = 0.0f, step = 0.0f, page_length = 0.0f;
    float first_tick = 0.0f, first_offset = 0.0f, spacing = 0.0f;
    int count = 0;
};

struct KavDia {
    int first_call = 0;   // 1 once PLINIT has run after the package start
    int initialised = 0;  // 2 after PLINIT
    int depth = 0;
    std::array<int, 5> trace{};  // routine numbers of the open layer routines, outermost first
    int saved_call_count = 0;
    std::array<int, 3> axis_map{1, 2, 3};
    // per direction 1-3
    std::array<std::array<float, 2>, 3> page_range{{{0.15f, 0.85f}, {0.15f, 0.85f}, {0.15f, 0.85f}}};
    std::array<int, 3> page_changed{1, 1, 1};
    std::array<std::array<float, 2>, 3> axis_range{};
    std::array<float, 3> tick_step{};
    std::array<int, 3> axis_defined{}, axis_changed{};
    int transformation_ready = 0;
    FArray<float> transformation;  // plot to page: scale on the diagonal, offset in column 4
    std::array<float, 3> first_tick{}, first_tick_offset{}, tick_spacing{};
    std::array<int, 3> tick_count{};
    // per direction 1, 2: the label an axis wrote at its start where the two labelled axes meet (its
    // reach along the axis and from where to where it stands out from it, page units), forgotten
    // when a page range is set (a new diagram)
    struct CornerLabel {
        bool written = false;
        float along = 0.0f, from = 0.0f, to = 0.0f;
    };
    std::array<CornerLabel, 2> corner_labels{};
    float undefined = 1.0e30f;
    // per side (1, 2) and direction (1, 2): an axis drawn with mode 1 or 2, and the offset it reached
    std::array<std::array<int, 2>, 2> drawn{};
    std::array<std::array<float, 2>, 2> saved_offset{};
    CurrentAxis axis;
    int axis_line_code = 1;
    std::array<float, 10> text{};  // the text attributes as DATCHR gives them
    int last_decimals = 0;
    int hatch_families = 1;
    float hatch_family_offset = 0.0f;
    // per direction: where a title along an axis of that direction may stand, page from and to (none
    // where to is not above from: the title ends at the axis's end)
    std::array<std::array<float, 2>, 3> title_span{};
    // per direction: the page span of the diagram's frame, inside which the labels along an axis of
    // that direction stay (none where to is not above from)
    std::array<std::array<float, 2>, 3> label_bounds{};

    KavDia();
    void reset() { *this = KavDia{}; }
};

extern KavDia KAVDIA;

// Page range (lower < upper) of the axis number's direction (1-3).
void DEFPAG(float lower, float upper, int axis);
// A plot point in page coordinates.
void PLOPAG(float x, float y, float& px, float& py);
// Units per millimetre on the device along x and y of the system named by the option: "PLO" plot,
// "PAG" page, "WIN" window, "NDC" normalised device coordinates (at least the three letters, any case).
void MMLENG(std::string_view option, int length, float& mx, float& my);

// Entry and exit of every layer routine.
void PLENTR(int routine);
void PLEXIT();
// The argument a following range check or error refers to.
void PLARG(int argument);
// The layer's defaults.
void PLINIT();
// The plot-to-page transformation and the tick grid of directions 1 and 2.
void PLTRAN();
// Marks a direction's axis as defined and changed.
void PLAXDF(int direction);
// 1-based index of the option name (names side by side, each `length` long) that the argument
// matches, 0 when none.
int PLOPTM(std::string_view names, int length, int count, std::string_view argument, int argument_length);
// Saves the current axis's offset for its side and direction, and makes no axis current.
void save_current_axis();
// The open layer routines as "* Called by" lines, for the error report.
void diagram_trace(std::array<int, 7>& block);

}  // namespace pelhor
