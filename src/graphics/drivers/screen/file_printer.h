// The printer's drawing layer on this platform: a file printer. The default printer is named by the
// environment setting PELHOR_PRINTER as "printer,driver,port"; the driver "png" prints into the folder
// named by the port. Each print document holds one page, an A4 sheet of a 150 dpi raster printer
// (1240 x 1754 pixels, 210 x 297 mm) drawn with the memory backend's drawing and written at its end as
// "KAVI Printer NNN.png", NNN one above the highest page number in the folder. Positions are integer
// pixels from the lower left corner of the drawing area (y upwards), with a margin of 1 mm on every
// side; colours are colour indices (0 white, 1 black, 2-255 defined by the driver; -1 black, -2 white,
// -3 light grey).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/drivers/screen/display.h"
#include "graphics/drivers/screen/memory_display.h"

namespace pelhor::screen {

inline constexpr const char* PRINTER_VARIABLE = "PELHOR_PRINTER";
inline constexpr const char* PRINT_DOCUMENT = "KAVI Printer";

// The default printer's entry split into the printer name (up to the first comma, blanks kept), the
// driver and the port (each ended by a comma or a blank; empty fields are skipped). False when any of
// the three is missing.
struct PrinterEntry {
    std::string name, driver, port;
};
bool split_printer_entry(std::string_view entry, PrinterEntry& printer);

class FilePrinter {
public:
    // The sheet of the printer: its pixels and millimetres.
    static constexpr int HORZRES = 1240, VERTRES = 1754, HORZSIZE = 210, VERTSIZE = 297;

    // Stores the owner and instance handles (they play no part in printing); no document yet.
    void PrnInit(Handle parent, Handle instance);
    // Finds the default printer and starts the first document and page. colour_option: above 0 the
    // highest colour index, 0 the full table, negative plain colours; orientation_option: 1 portrait,
    // 2 landscape (the drawing turns a quarter turn when the sheet lies the other way). Answers the
    // drawing area's x and y extents in pixels, its width in millimetres, N - 1 and N - 1 (N colours).
    // Status -1 when there is no usable default printer.
    void PrnOpen(int colour_option, int orientation_option, std::array<int, 5>& answers, int& status);
    // Ends the page when it has ink, ends the document.
    void PrnClose();
    // Ends the page when it has ink and the document, and starts a new document and page.
    void PrnNewPage();
    void PrnDefaultFont();
    // As the window layer's operations of the same kind; a polyline's width is in pen units of 0.15 mm.
    void PrnPolyline(std::span<const int> x, std::span<const int> y, int count, const std::array<int, 3>& attributes);
    void PrnPolygon(std::span<const int> x, std::span<const int> y, int count, int colour, int fill_mode);
    void PrnRasterRow(int x, int y, std::span<const int> colours, int count);
    void PrnDefineColours(int first, std::span<const int> rgb, int count);
    void PrnText(std::span<const int> characters, int count, const TextRecord& text, int escapement, int draw,
                 int& width);

    // Inspection: the pages written since the program started, the page rotation (0, 1 or -1), and the
    // pixel of the sheet (x from the left, y from the top) of the page being drawn (0xFFFFFFFF outside).
    const std::vector<std::string>& pages() const { return pages_; }
    int rotation() const { return r_; }
    std::uint32_t sheet_pixel(int x, int y) const;

private:
    // A drawing-area point on the sheet, as the memory page takes it (y upwards from the bottom row).
    void to_sheet(int x, int y, int& sx, int& sy) const;
    void end_page();
    void start_page();

    Handle parent_ = 0, instance_ = 0;
    std::unique_ptr<MemoryDisplay> sheet_;  // the open document's page; none when closed
    std::string folder_;
    int ink_ = 0;
    int r_ = 0;
    int kx_ = 1, ky_ = 1, pen_ = 1;
    std::vector<std::string> pages_;
    std::array<int, 200> wx_{}, wy_{};
};

// The program's printer.
FilePrinter& file_printer();

}  // namespace pelhor::screen
