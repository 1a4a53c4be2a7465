/*
 * Prints by drawing on an in-memory window the size of an A4 sheet and writing it as a PNG file
 * when the page ends. PrnInit comes first, then PrnOpen, which finds the folder and calls
 * start_page; while there is no sheet_ the drawing calls return at once. Otherwise they turn their
 * points into sheet positions with to_sheet, hand them to sheet_ and set ink_. PrnNewPage and
 * PrnClose go through end_page, which writes the sheet when ink_ is set and adds the path to
 * pages_.
 */
#include "graphics/drivers/screen/file_printer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/message_box.h"
#include "platform/system.h"

namespace pelhor::screen {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The next token of `s` from `from` as strtok finds it: leading delimiters skipped, ended by the next
// delimiter.
std::string_view next_token(std::string_view s, std::size_t& from, std::string_view delimiters) {
    const std::size_t start = s.find_first_not_of(delimiters, from);
    if (start == std::string_view::npos) {
        from = s.size();
        return {};
    }
    const std::size_t end = std::min(s.find_first_of(delimiters, start), s.size());
    // Steps over the delimiter that ended the token; at the end of the text `from` stays at the
    // size, where the next call finds nothing and answers an empty token.
    from = end == s.size() ? end : end + 1;
    return s.substr(start, end - start);
}

bool same_letters(std::string_view a, std::string_view b) {
    // The cast matters: std::tolower is undefined for negative char values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool split_printer_entry(std::string_view entry, PrinterEntry& printer) {
    // "My Printer, png ,/tmp/out" gives "My Printer", "png" and "/tmp/out": blanks end the last
    // two fields but not the name.
    std::size_t from = 0;
    printer.name = next_token(entry, from, ",");
    printer.driver = next_token(entry, from, ", ");
    printer.port = next_token(entry, from, ", ");
    return !printer.name.empty() && !printer.driver.empty() && !printer.port.empty();
}

void FilePrinter::PrnInit(Handle parent, Handle instance) {
    parent_ = parent;
    instance_ = instance;
    sheet_.reset();
}

void FilePrinter::PrnOpen(int colour_option, int orientation_option, std::array<int, 5>& answers, int& status) {
    status = 0;
    PrinterEntry printer;
    // An unset variable becomes three commas, which split into three empty fields, so it takes the
    // same way out as an incomplete entry.
    const std::string entry = environment_value(PRINTER_VARIABLE).value_or(",,,");
    // a printer this platform cannot print on would lose every page without a word: refuse it as a
    // missing printer
    std::error_code error;
    if (!split_printer_entry(entry, printer) || !same_letters(printer.driver, "png") ||
        !std::filesystem::is_directory(printer.port, error)) {
        status = -1;
        return;
    }
    folder_ = printer.port;
    start_page();

    // 1240 / 210 / 10 * 1.5 is 0.89 pixels, which truncates to 0; the lower bound of 1 keeps lines
    // from losing their width.
    pen_ = std::max(1, static_cast<int>(static_cast<double>(HORZRES) / HORZSIZE / 10.0 * 1.5));
    r_ = 0;
    if (orientation_option == 1 && VERTSIZE < HORZSIZE) r_ = 1;
    // The sheet is higher than wide (297 against 210), so option 2 sets -1 and swaps the extents
    // below.
    if (orientation_option == 2 && VERTSIZE > HORZSIZE) r_ = -1;
    const int XP = r_ == 0 ? HORZRES : VERTRES, YP = r_ == 0 ? VERTRES : HORZRES;
    kx_ = HORZRES / HORZSIZE;
    ky_ = VERTRES / VERTSIZE;

    // 24 bits a pixel, so 8 for the colour count; the table has 256 entries, whatever the option asks
    int colours = 256;
    if (colour_option > 0) colours = std::min(colour_option + 1, 256);
    const int along_x = r_ == 0 ? kx_ : ky_, along_y = r_ == 0 ? ky_ : kx_;
    // One millimetre (5 pixels, truncated) goes off at both ends: 1230 x 1744 and 208 mm unturned,
    // 1744 x 1230 and 295 mm turned. A colour option of 15 answers 15, an option of 0 answers 255.
    answers = {XP - 2 * along_x, YP - 2 * along_y, (r_ == 0 ? HORZSIZE : VERTSIZE) - 2, colours - 1, colours - 1};
}

void FilePrinter::start_page() {
    sheet_ = std::make_unique<MemoryDisplay>(RasterDisplay::Screen{HORZRES, VERTRES, HORZSIZE, VERTSIZE, 8});
    sheet_->ScrInitDisplay(parent_, instance_);
    std::array<int, 5> answers{};
    int status = 0;
    sheet_->ScrOpenDisplay(0, 1, answers, status);  // the light scheme: index 0 white, 1 black
    Geometry g{};
    g[geometry::BACKGROUND] = -2;  // white paper, whatever colour 0 becomes
    g[geometry::WIDTH] = HORZRES;
    g[geometry::HEIGHT] = VERTRES;
    std::array<int, 12> title{};
    const std::string_view document = PRINT_DOCUMENT;
    // The name's 12 characters fill `title` exactly; a longer PRINT_DOCUMENT needs a larger array.
    for (std::size_t i = 0; i < document.size(); ++i) title[i] = document[i];
    sheet_->ScrCreateWindow(1, 1, 0, g, title, static_cast<int>(document.size()), {}, 0);
    sheet_->ScrSelectWindow(1);
    int xmax = 0, ymax = 0, x0 = 0, y0 = 0;
    // Store flag 1 records the height (1753) against which the sheet's drawing calls flip y, so
    // this has to come before any drawing.
    sheet_->ScrClientExtent(0, 1, 1, xmax, ymax, x0, y0);
    ink_ = 0;
}

// The page number after the highest of the document's pages in the folder, so that pages sort in the
// order printed and earlier ones are kept.
static int next_page_number(const std::string& folder) {
    const std::string prefix = std::string(PRINT_DOCUMENT) + " ";
    int highest = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // At least one character must stand between the prefix and ".png", otherwise the substr
        // below would have nothing to cut out.
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".png") != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        // Nine digits always fit an int; a longer number could make std::stoi throw. "KAVI Printer
        // 007.png" gives 7, so the next page is 8.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        highest = std::max(highest, std::stoi(digits));
    }
    return highest + 1;
}

void FilePrinter::end_page() {
    // A page without ink leaves no file, so closing right after PrnNewPage adds no blank page.
    if (!sheet_ || ink_ == 0) return;
    ink_ = 0;
    const auto& page = sheet_->window(1);
    // created exclusively: a page another run writes at the same time takes the next number
    int number = next_page_number(folder_);
    for (int tries = 0; tries < 1000; ++tries, ++number) {
        char tail[24];
        std::snprintf(tail, sizeof tail, " %03d.png", number);
        const std::string path = (std::filesystem::path(folder_) / (std::string(PRINT_DOCUMENT) + tail)).string();
        // Mode "x" makes fopen fail on an existing file instead of emptying it; that failure moves
        // on to the next number, any other one ends in the message below.
        std::FILE* f = std::fopen(path.c_str(), "wbx");
        if (f == nullptr && errno == EEXIST) continue;
        bool written = f != nullptr && write_png(f, page.width, page.height, page.pixels);
        // fclose stands first so that the file is closed even when write_png failed, and its own
        // result counts because buffered data may be written there.
        if (f != nullptr) written = std::fclose(f) == 0 && written;
        if (written) {
            pages_.push_back(path);
        } else {
            // A partly written file is removed, but only when this call created it.
            if (f != nullptr) remove_path(path);
            ShowMessageBox(MB_ERROR, "Printer page not written: " + path);
        }
        return;
    }
    ShowMessageBox(MB_ERROR, "Printer page not written: no free page number in " + folder_);
}

void FilePrinter::PrnClose() {
    end_page();
    sheet_.reset();
}

void FilePrinter::PrnNewPage() {
    if (!sheet_) return;
    // The page must be written before the window is cleared. Clearing keeps the colour table, so
    // colours defined for one page hold on the next.
    end_page();
    sheet_->ScrClearWindow(1);
    ink_ = 0;
}

void FilePrinter::PrnDefaultFont() {
    if (sheet_) sheet_->ScrDefaultFont();
}

// Works out column dx and row dy from the top, then flips dy for the sheet's upward y. Unturned,
// (0, 0) falls on column 5, row 1749. With r_ at -1 the drawing's x runs down the sheet and its y
// to the right, so (0, 0) falls on column 5, row 5.
void FilePrinter::to_sheet(int x, int y, int& sx, int& sy) const {
    // on the sheet, y downwards
    int dx = x + kx_, dy = VERTRES - y - ky_;
    if (r_ == 1) {
        dx = HORZRES - y - kx_;
        dy = VERTRES - x - ky_;
    } else if (r_ == -1) {
        dx = y + kx_;
        dy = x + ky_;
    }
    sx = dx;
    sy = VERTRES - 1 - dy;
}

void FilePrinter::PrnPolyline(std::span<const int> x, std::span<const int> y, int count,
                              const std::array<int, 3>& attributes) {
    if (!sheet_) return;
    // wx_ and wy_ hold 200 points; points beyond that are dropped.
    count = std::clamp(count, 0, std::min({static_cast<int>(x.size()), static_cast<int>(y.size()), 200}));
    for (int i = 0; i < count; ++i) to_sheet(x[at(i)], y[at(i)], wx_[at(i)], wy_[at(i)]);
    // A width of 0 or less counts as one pen unit.
    sheet_->ScrPolyline(wx_, wy_, count, {attributes[0], attributes[1], std::max(attributes[2], 1) * pen_});
    ink_ = 1;
}

void FilePrinter::PrnPolygon(std::span<const int> x, std::span<const int> y, int count, int colour, int fill_mode) {
    if (!sheet_) return;
    count = std::clamp(count, 0, std::min({static_cast<int>(x.size()), static_cast<int>(y.size()), 200}));
    for (int i = 0; i < count; ++i) to_sheet(x[at(i)], y[at(i)], wx_[at(i)], wy_[at(i)]);
    sheet_->ScrPolygon(wx_, wy_, count, colour, fill_mode);
    ink_ = 1;
}

void FilePrinter::PrnRasterRow(int x, int y, std::span<const int> colours, int count) {
    if (!sheet_) return;
    count = std::clamp(count, 0, std::min(200, static_cast<int>(colours.size())));
    if (r_ == 0) {
        int sx = 0, sy = 0;
        to_sheet(x, y, sx, sy);
        sheet_->ScrRasterRow(sx, sy, colours, count);
    } else {
        // the row runs along the drawing's x axis, up or down the sheet: each pixel where its point falls
        for (int i = 0; i < count; ++i) {
            int sx = 0, sy = 0;
            to_sheet(x + i, y, sx, sy);
            sheet_->ScrRasterRow(sx, sy, colours.subspan(at(i), 1), 1);
        }
    }
    ink_ = 1;
}

void FilePrinter::PrnDefineColours(int first, std::span<const int> rgb, int count) {
    if (sheet_) sheet_->ScrDefineColours(first, rgb, count);
}

void FilePrinter::PrnText(std::span<const int> characters, int count, const TextRecord& text, int escapement,
                          int draw, int& width) {
    width = 0;
    if (!sheet_) return;
    TextRecord on_sheet = text;
    to_sheet(text.x, text.y, on_sheet.x, on_sheet.y);
    // Escapement is in tenths of a degree, so a turned page adds a quarter turn (-900 for r_ -1)
    // and the text follows the turned x axis.
    sheet_->ScrText(characters, count, on_sheet, escapement + 900 * r_, draw, width);
    // With draw 0 the call just measures the width, which must not make a blank page count as
    // printed.
    if (draw != 0) ink_ = 1;
}

std::uint32_t FilePrinter::sheet_pixel(int x, int y) const {
    // 0xFFFFFFFF cannot be mistaken for a pixel, as the sheet's colours fill the low 24 bits only.
    if (!sheet_ || x < 0 || y < 0 || x >= HORZRES || y >= VERTRES) return 0xFFFFFFFFu;
    return sheet_->window(1).pixels[at(y) * at(HORZRES) + at(x)];
}

FilePrinter& file_printer() {
    // Created at the first call and shared by all callers, so an open page and the list of pages
    // carry over between them.
    static FilePrinter printer;
    return printer;
}

}  // namespace pelhor::screen
