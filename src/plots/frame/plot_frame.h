// The plot frame: every result plot asks for its plot code, opens the device (screen, plotter or a
// numbered plot file "pel021.ps"), lays the page out in four boxes (header with the run title,
// plot-number box with the plot's heading, the square diagram area, the title strip with up to four
// captions) and ends the plot, keeping the code of the next hardcopy plot in the unit list.
//
// Plot code: magnitude below 100 a device number (72 the screen); from 100 upwards device = magnitude
// mod 100 and plot-file number = magnitude div 100; negative for a rotated page.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "model/io_units.h"

namespace pelhor {

// A rectangle of the display surface, used as a viewport: left x, right x, bottom y, top y.
using PlotRect = std::array<float, 4>;

// The four caption lines of a plot's title strip, 64 characters each, each ending in "*.".
struct PlotCaptions {
    std::array<std::string, 4> line;
    PlotCaptions() { blank(); }
    void blank() { line.fill(std::string(64, ' ')); }
    // Caption i (1-4) becomes the text, blank-filled or cut to 64 characters.
    void set(int i, std::string_view text);
    void reset() { blank(); }
};
extern PlotCaptions PLTTXT;

// What the frame keeps between plots: the plot-file series (first file number and files made in it),
// and, for the plot under way, the device opened, the plot file's handle and whether the plot is drawn
// on the null device because its own device or file cannot be had.
struct PlotFrameState {
    int series_first = 0, series_count = 0;
    int opened_device = -1;
    int file_handle = -1;
    std::string file_name;     // the plot file the handle writes
    bool null_device = false;
    bool in_dialogue = false;  // a screen plot drawn in the graphics area of the dialogue window
    bool told_no_display = false;  // the user was told once that screen plots are not shown
    void reset() { *this = PlotFrameState{}; }
};
extern PlotFrameState PLOT_FRAME;

// The page layout that PLTLAY hands out.
struct PageLayout {
    std::array<float, 4> surface{};
    int rotation = 0;
    PlotRect number{}, diagram{}, title{}, header{};
};

// Asks "Plotting device (Negative value gives rotated plot)" (range -10000 to 10000) with the code as
// default, until an answer is taken; the prompt text receives the question.
void ASKPDV(std::string& prompt, int& code);
// Hands its arguments to SETPDV.
void OPNPLT(UnitList& units, int& code, int& file_number);
// Makes the plot file and sets the device options; the code comes back as the signed device number,
// file_number as the number of the series' next file (0 for a device plot). A plot that cannot have
// its device or file is said so on the screen unit and goes to the null device.
void SETPDV(UnitList& units, int& code, int& file_number);
// Starts graphics on the device (the magnitude of the plot code).
void GRAFON(int device);
// Lays out the page on the current device: surface receives the display-surface size (nreal values,
// at most 4), rotation 1 for a rotated page (negative code on a landscape surface).
void PLTLAY(std::span<float> surface, int nreal, int& rotation, PlotRect& number, PlotRect& diagram, PlotRect& title,
            PlotRect& header, int code);
// The run title in the header box (picture 4).
void PLTHDR(const PlotRect& header, int rotation);
// The plot-number box (picture 1) with the heading (its first `length` characters) and the plot
// number; a positive number is echoed to the report unit in a box of its own.
void PLTNUM(int report_unit, const PlotRect& box, std::string_view heading, int length, int rotation, int number);
// The title strip (picture 3) with n caption lines (their first `length` characters), per_line
// character cells to a caption line.
void PLTSTR(const PlotRect& strip, std::span<const std::string> captions, int length, int per_line, int n,
            int rotation);
// Ends graphics: a hardcopy plot (number above 0) keeps its code as the next default and releases
// its device; a screen plot pauses first.
void GRAFOF(UnitList& units, int code, int file_number, int number);

// Sets up a box of the page as viewport with the window 0..k by 0..k a (a its aspect), and on a
// rotated page the turn that puts the page's top at the surface's left. Returns the box's own frame:
// w by h (k by k a upright, k a by k rotated).
void box_frame(const PlotRect& box, float k, int rotation, float& w, float& h);
// The three-sided border of a diagram: left, bottom and right sides of the frame w by h.
void open_border(float w, float h);
// Begins the diagram picture (2) in the diagram area: the box frame with k = 1, the marker size,
// characters a / 70 wide and 1 / rows high (a the area's aspect), the border. Returns a.
float begin_diagram(const PlotRect& area, int rotation, float marker, float rows, float& w, float& h);
// The diagram layer's page range along an axis direction (DEFPAG), lower..upper of the diagram's extent
// 0..extent that way, for text asked `height` high (user units; the size set). The margin below (or
// left of) the axes' box holds `rows` rows of text of the height as drawn and half a row clear of the
// frame, the one above (right) a row (the opposite axis's ticks): where a raster device draws the text
// taller than asked (its legible minimum, in a small window or graphics area) the margins grow beyond
// lower and extent - upper to hold it, the box keeping at least a third of the extent.
void diagram_page(float lower, float upper, int axis, float extent, float height, float rows);
// After diagram_page for both axes: the box of the axes made square, its longer side shrunk to the
// shorter one from its low end (the margin of the labelled side grows: on a plot file the plan's
// 0.1 across becomes the 0.13 it has up the page), so that limits of equal length on the two axes draw
// a metre as long across as up.
void square_axes_box();
// Rows of text beside an axis drawn by axis_with_title (ticks half a row, the labels and the title half
// a row high each, the gaps the diagram layer leaves between them), and by an axis with labels only.
inline constexpr float AXIS_TITLED_ROWS = 3.0f, AXIS_LABELLED_ROWS = 1.75f;
// After both axes are defined, before the horizontal one is drawn: on the screen the box of the axes
// gives up room on its left for the vertical axis's labels where they stand level (level_label_room),
// a square box staying square; `beyond`: the room more that the level labels of a second vertical axis
// outside the first need (level_label_room taken while that axis was defined).
void room_for_level_labels(float beyond = 0.0f);
// An axis drawn at its page end with its labels and title, and its opposite number on the other side;
// the horizontal axis (1) first makes room for the vertical one's level labels (and `beyond`, as
// room_for_level_labels).
void axis_with_title(int axis, std::string_view title, float beyond = 0.0f);
// After the axes: lines drawn from here on are clipped at the box of the axes (the page range of the
// diagram layer) rather than at the whole diagram area, so none runs across the axes' labels.
void clip_at_axes(const PlotRect& area);

// The plot number of a plot: 0 on the screen; for a hardcopy plot the report page counter advanced
// by one.
int plot_number(const UnitList& units, bool screen);
// The default plot code: the screen device or the kept code of the next hardcopy plot.
inline int default_plot_code(const UnitList& units, bool screen) { return screen ? units(10) : units(5); }

// Runs the plot from the device opening to its end, once the code is asked: OPNPLT, GRAFON, PLTLAY,
// PLTHDR, PLTNUM with the heading (50 characters), the diagram drawn by `diagram` into the diagram
// area, PLTSTR with the captions of PLTTXT and GRAFOF. A screen plot that goes to windows no one sees
// (no display, and the screen not kept in memory on purpose by PELHOR_SCREEN) is said so once per run
// on the screen unit.
void draw_framed_plot(UnitList& units, int code, int number, std::string_view heading, int caption_lines,
                      const std::function<void(int rotation, const PlotRect& area)>& diagram);

// A 50-character plot heading: the text from the column (1-based), blanks around it.
std::string plot_heading(std::string_view text, int column);

}  // namespace pelhor
