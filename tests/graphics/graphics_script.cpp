// graphics_script: runs graphics package calls from a text file (or standard input), one call a line:
// the routine's name, then its in-arguments separated by blanks. Integers and reals are numbers, texts
// stand in double quotes (\ddd, three octal digits, for any byte; \" for a quote), arrays are
// comma-separated values without blanks (one value is an array of one), and the word H stands for the
// last result of DEVFIL. Out-arguments are left out (the counts that size them are given) and printed
// as one line: the routine's name, then the values (integers in decimal, reals as %.9g).
// Lines starting with # and empty lines are skipped. Usage: graphics_script [--clock TEXT] [FILE]
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "graphics/core/colour.h"
#include "graphics/core/device_windows.h"
#include "graphics/core/devices.h"
#include "graphics/core/diagram/axes.h"
#include "graphics/core/diagram/curves.h"
#include "graphics/core/diagram/diagram_state.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/core/lines.h"
#include "graphics/core/markers.h"
#include "graphics/core/pictures.h"
#include "graphics/core/polygons.h"
#include "graphics/core/text.h"
#include "graphics/core/transformations.h"
#include "graphics/drivers/install.h"
#include "graphics/drivers/screen/memory_display.h"
#include "services/program.h"

namespace {

using namespace pelhor;

// DEVFIL's handler stores its result here and integer_of reads it for the word H, so a later line
// can use a number known only at run time. It starts at 0, which is what H yields before the first
// DEVFIL line.
int last_devfil = 0;

struct Arguments {
    std::vector<std::string> words;
    bool bad = false;

    std::size_t size() const { return words.size(); }
    // one value of a word: H is the last DEVFIL result
    static bool integer_of(const std::string& w, int& v) {
        // Taking H at this level makes it work both alone and inside an integer array, as in
        // "H,1". The real conversions do not pass through here, so H in a real argument is marked
        // bad.
        if (w == "H") {
            v = last_devfil;
            return true;
        }
        char* end = nullptr;
        // Base 10 is fixed, so "0x10" stops at the x and is refused. The wider type lets the range
        // test see the true value: 2147483648 is refused rather than wrapped, and numbers too long
        // even for long long saturate outside the int range and are refused too.
        const long long x = std::strtoll(w.c_str(), &end, 10);
        // The empty test is needed because strtoll on an empty string leaves end at the
        // terminator, which would otherwise pass as 0. An empty word arises from an array such as
        // "1,,2".
        if (w.empty() || *end != '\0' || x < INT32_MIN || x > INT32_MAX) return false;
        v = static_cast<int>(x);
        return true;
    }
    int integer(std::size_t i) {
        int v = 0;
        // The order of the two tests keeps words[i] from being read when the argument is absent.
        // On either failure v stays 0.
        if (i >= words.size() || !integer_of(words[i], v)) bad = true;
        return v;
    }
    float real(std::size_t i) {
        if (i >= words.size()) {
            bad = true;
            return 0.0f;
        }
        char* end = nullptr;
        const float v = std::strtof(words[i].c_str(), &end);
        // Anything left after the number marks the word bad, so an array such as "1,2" given where
        // a single real is expected is refused at the comma. No empty test is needed, since
        // split_line never produces an empty word.
        if (*end != '\0') bad = true;
        return v;
    }
    // Returns one part more than there are commas, empty parts included: "1,,2" gives "1", "" and
    // "2", and "1," gives "1" and "". The callers refuse the empty parts, so a stray comma is
    // reported instead of shortening the array.
    static std::vector<std::string> split_commas(const std::string& w) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = w.find(',', from);
            // When no comma is left, comma is npos and the length npos - from is larger than the
            // rest of the word, so substr stops at the end and returns the last part whole.
            parts.push_back(w.substr(from, comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        return parts;
    }
    std::vector<int> integers(std::size_t i) {
        std::vector<int> v;
        if (i >= words.size()) {
            bad = true;
            return v;
        }
        for (const auto& part : split_commas(words[i])) {
            int x = 0;
            if (!integer_of(part, x)) bad = true;
            // A part that failed still adds its 0, so the vector's length matches the number of
            // parts even when bad is set.
            v.push_back(x);
        }
        return v;
    }
    std::vector<float> reals(std::size_t i) {
        std::vector<float> v;
        if (i >= words.size()) {
            bad = true;
            return v;
        }
        for (const auto& part : split_commas(words[i])) {
            char* end = nullptr;
            v.push_back(std::strtof(part.c_str(), &end));
            // As with integers, strtof on an empty part would leave end at the terminator and pass
            // as 0, hence the separate test for emptiness.
            if (part.empty() || *end != '\0') bad = true;
        }
        return v;
    }
    // a text word keeps its quotes until here; texts in an array are separated by commas
    std::vector<std::string> texts(std::size_t i) {
        // Walks the word with p, one quoted text per turn of the outer loop. The word "ab","c"
        // (quotes included) gives the two texts ab and c, and a pair of quotes with nothing
        // between gives one empty text.
        std::vector<std::string> v;
        if (i >= words.size()) {
            bad = true;
            return v;
        }
        const std::string& w = words[i];
        std::size_t p = 0;
        while (p < w.size()) {
            // Each text has to begin with a quote, so a bare word such as abc is refused here, and
            // the texts gathered so far are returned with bad set.
            if (w[p] != '"') {
                bad = true;
                return v;
            }
            std::string text;
            ++p;
            while (p < w.size() && w[p] != '"') {
                if (w[p] == '\\' && p + 1 < w.size() && w[p + 1] == '"') {
                    text += '"';
                    p += 2;
                } else if (w[p] == '\\' && p + 3 < w.size() && std::isdigit(static_cast<unsigned char>(w[p + 1]))) {
                    // The three characters after the backslash are read as one octal number: \101
                    // is 64 + 1 = 65, the letter A. The cast to char keeps the byte, so codes from
                    // \200 to \377 can be given as well.
                    text += static_cast<char>(std::stoi(w.substr(p + 1, 3), nullptr, 8));
                    p += 4;
                } else {
                    text += w[p++];
                }
            }
            ++p;  // closing quote
            v.push_back(text);
            if (p < w.size() && w[p] == ',') ++p;
        }
        return v;
    }
    std::string text(std::size_t i) {
        auto v = texts(i);
        // A routine with a single text argument takes exactly one, so an array of two is marked
        // bad. The empty string returned when there is none only keeps the handler going until it
        // tests bad.
        if (v.size() != 1) bad = true;
        return v.empty() ? std::string() : v[0];
    }
};

// Splits a line into words at blanks outside double quotes.
std::vector<std::string> split_line(const std::string& line) {
    // The quotes and backslashes stay in the words because Arguments::texts needs them to find
    // where each text begins and ends. The line CHARC "a b" gives two words, the second still in
    // its quotes. Runs of blanks add no empty words, which main relies on when it looks at the
    // first character of the first word.
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (std::size_t p = 0; p < line.size(); ++p) {
        const char c = line[p];
        // Inside quotes a backslash and the character after it are copied as a pair, so \" does
        // not reach the toggle below and does not end the quoted stretch.
        if (quoted && c == '\\' && p + 1 < line.size()) {
            word += c;
            word += line[++p];
            continue;
        }
        if (c == '"') quoted = !quoted;
        // The carriage return counts as a blank because getline removes only the newline; without
        // it the last word of a line ending in CR LF would keep the CR and fail to convert.
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Integers are printed before reals, whatever the order of the routine's own out-arguments. The
// line is rebuilt from the values passed in, so a handler that sizes its vectors by the script's
// counts also fixes how many values appear.
void print_values(const std::string& name, const std::vector<int>& ints, const std::vector<float>& reals) {
    std::string line = name;
    char buffer[64];
    for (int v : ints) line += " " + std::to_string(v);
    for (float v : reals) {
        // Nine significant digits are enough to tell any two floats apart, so a value read back
        // gives the same float. The float nearest 0.1 prints as 0.100000001.
        std::snprintf(buffer, sizeof buffer, " %.9g", static_cast<double>(v));
        line += buffer;
    }
    // The flush matters when standard output is a pipe: a program reading line by line, as the X11
    // test does, must see each result before the script goes into its next wait, not when a buffer
    // fills.
    std::cout << line << "\n" << std::flush;
}

using Handler = std::function<void(Arguments&)>;

std::map<std::string, Handler> routines() {
    std::map<std::string, Handler> r;
    r["KAVI"] = [](Arguments&) { KAVI(); };
    r["DEVFIL"] = [](Arguments& a) {
        const int type = a.integer(0);
        const std::string name = a.text(1);
        if (a.bad) return;
        // The length comes from the unquoted text, so the script does not state it. The result is
        // kept for H as well as printed.
        last_devfil = DEVFIL(type, name, static_cast<int>(name.size()));
        print_values("DEVFIL", {last_devfil}, {});
    };
    r["NITDEV"] = [](Arguments& a) { const int n = a.integer(0); if (!a.bad) NITDEV(n); };
    r["RLSDEV"] = [](Arguments& a) { const int n = a.integer(0); if (!a.bad) RLSDEV(n); };
    r["SELDEV"] = [](Arguments& a) { const int n = a.integer(0); if (!a.bad) SELDEV(n); };
    r["CLRDEV"] = [](Arguments& a) {
        const int n = a.integer(0), mode = a.integer(1);
        if (!a.bad) CLRDEV(n, mode);
    };
    r["DATDEV"] = [](Arguments& a) {
        const int ni = a.integer(0), nr = a.integer(1);
        if (a.bad) return;
        // A negative count gives an empty vector here, since converting it straight to size_t
        // would ask for a huge one. The routine still receives the count as the script wrote it.
        std::vector<int> ints(static_cast<std::size_t>(std::max(ni, 0)));
        std::vector<float> reals(static_cast<std::size_t>(std::max(nr, 0)));
        DATDEV(ints, ni, reals, nr);
        print_values("DATDEV", ints, reals);
    };
    r["DATDNO"] = [](Arguments&) {
        int type = 0;
        DATDNO(type);
        print_values("DATDNO", {type}, {});
    };
    r["NITOPT"] = [](Arguments& a) {
        const auto v = a.integers(0);
        const int n = a.integer(1);
        // The count is a separate word and is not compared with the array's length, so the script
        // has to keep the two in step, as "NITOPT 0,0,0,400,0,300,1,0,1,15 10" does with ten
        // values and the count 10.
        if (!a.bad) NITOPT(v, n);
    };
    r["DEVOPT"] = [](Arguments& a) {
        const auto ints = a.integers(0);
        const int ni = a.integer(1);
        const auto reals = a.reals(2);
        const int nr = a.integer(3);
        const auto texts = a.texts(4);
        const int nt = a.integer(5);
        if (!a.bad) DEVOPT(ints, ni, reals, nr, texts, 40, nt);
    };
    r["BGNPIC"] = [](Arguments& a) { const int n = a.integer(0); if (!a.bad) BGNPIC(n); };
    r["ENDPIC"] = [](Arguments&) { ENDPIC(); };
    r["GETHDT"] = [](Arguments& a) {
        const int code = a.integer(0);
        if (a.bad) return;
        std::vector<std::int32_t> chars(32);
        int count = 0;
        GETHDT(code, chars, count);
        // The buffer is cut to the count the routine reported, so only the characters it returned
        // are printed.
        chars.resize(static_cast<std::size_t>(count));
        print_values("GETHDT", std::vector<int>(chars.begin(), chars.end()), {});
    };
    // device windows and input
    r["NITDWI"] = [](Arguments& a) {
        const int w = a.integer(0), kind = a.integer(1), parent = a.integer(2);
        if (!a.bad) NITDWI(w, kind, parent);
    };
    r["CLRDWI"] = [](Arguments& a) { const int w = a.integer(0); if (!a.bad) CLRDWI(w); };
    r["SELDWI"] = [](Arguments& a) { const int w = a.integer(0); if (!a.bad) SELDWI(w); };
    r["VISDWI"] = [](Arguments& a) { const int w = a.integer(0), show = a.integer(1); if (!a.bad) VISDWI(w, show); };
    r["MOVDWI"] = [](Arguments& a) {
        const int w = a.integer(0), x = a.integer(1), y = a.integer(2), unit = a.integer(3), place = a.integer(4);
        if (!a.bad) MOVDWI(w, x, y, unit, place);
    };
    r["RSZDWI"] = [](Arguments& a) {
        const int w = a.integer(0), width = a.integer(1), height = a.integer(2), unit = a.integer(3);
        if (!a.bad) RSZDWI(w, width, height, unit);
    };
    r["INPDWI"] = [](Arguments& a) { const int w = a.integer(0), mode = a.integer(1); if (!a.bad) INPDWI(w, mode); };
    r["DATDWI"] = [](Arguments& a) {
        const int w = a.integer(0), ni = a.integer(1), nr = a.integer(2);
        if (a.bad) return;
        // The vectors are held to 0 to 80 integers and 0 to 40 reals, while ni and nr go on to the
        // routine unchanged. A count of -1 therefore reaches DATDWI together with an empty vector.
        std::vector<int> ints(static_cast<std::size_t>(std::clamp(ni, 0, 80)));
        std::vector<float> reals(static_cast<std::size_t>(std::clamp(nr, 0, 40)));
        DATDWI(w, ints, ni, reals, nr);
        print_values("DATDWI", ints, reals);
    };
    r["WRITOL"] = [](Arguments& a) {
        const int code = a.integer(0);
        const auto ints = a.integers(1);
        const int ni = a.integer(2);
        const auto reals = a.reals(3);
        const int nr = a.integer(4);
        if (!a.bad) WRITOL(code, ints, ni, reals, nr);
    };
    // INWAIT wait kinds ni nr: prints the integers and reals read
    r["INWAIT"] = [](Arguments& a) {
        // "INWAIT -1.0 201,-1 4 0" gives a wait of -1.0, the kinds 201 and -1, four integers and
        // no reals, so its result line has the name and four numbers, such as "INWAIT 66 2 1 0".
        const float wait = a.real(0);
        const auto kinds = a.integers(1);
        const int ni = a.integer(2), nr = a.integer(3);
        if (a.bad) return;
        std::vector<int> ints(static_cast<std::size_t>(std::clamp(ni, 0, 80)));
        std::vector<float> reals(static_cast<std::size_t>(std::clamp(nr, 0, 40)));
        INWAIT(wait, kinds, ints, ni, reals, nr);
        print_values("INWAIT", ints, reals);
    };
    r["READWI"] = [](Arguments&) {
        int w = 0;
        READWI(w);
        print_values("READWI", {w}, {});
    };
    // EVENT kind code x y window: queues an input event on the memory screen
    r["EVENT"] = [](Arguments& a) {
        const int kind = a.integer(0), code = a.integer(1), x = a.integer(2), y = a.integer(3), w = a.integer(4);
        if (a.bad) return;
        // Where memory_display() returns null the event is dropped and the line still counts as
        // good, since bad is not set.
        if (auto* memory = screen::memory_display()) memory->queue({kind, code, x, y, w});
    };
    // transformations and coordinate spaces
    r["WINDW"] = [](Arguments& a) { const auto b = a.reals(0); if (!a.bad) WINDW(b); };
    r["VPORT"] = [](Arguments& a) { const auto b = a.reals(0); if (!a.bad) VPORT(b); };
    r["MODTRN"] = [](Arguments& a) { const int m = a.integer(0); if (!a.bad) MODTRN(m); };
    // The matrix must have 16 values. Any other length sets bad here, so main reports the line
    // just as it does for a word that fails to convert.
    r["COMP"] = [](Arguments& a) { const auto m = a.reals(0); if (!a.bad && m.size() == 16) COMP(m); else a.bad = true; };
    r["IDEN"] = [](Arguments&) { IDEN(); };
    r["XLAT"] = [](Arguments& a) { const float x = a.real(0), y = a.real(1); if (!a.bad) XLAT(x, y); };
    r["ROTAD"] = [](Arguments& a) { const float d = a.real(0); const int ax = a.integer(1); if (!a.bad) ROTAD(d, ax); };
    r["SAVTRN"] = [](Arguments&) {
        // Sixteen reals, the same number that COMP takes. They are printed separated by blanks,
        // whereas COMP expects them joined by commas.
        std::vector<float> m(16);
        SAVTRN(m);
        print_values("SAVTRN", {}, m);
    };
    r["BGNTRN"] = [](Arguments&) { BGNTRN(); };
    r["ENDTRN"] = [](Arguments&) { ENDTRN(); };
    // Makes the handler for a routine that turns three reals into three others. The name is kept
    // as a pointer, which is sound because the callers pass string literals. WINUSR has its own
    // handler since it takes a flag first.
    auto convert = [](const char* name, auto routine) {
        return [name, routine](Arguments& a) {
            const float x = a.real(0), y = a.real(1), z = a.real(2);
            if (a.bad) return;
            float u = 0, v = 0, w = 0;
            routine(x, y, z, u, v, w);
            print_values(name, {}, {u, v, w});
        };
    };
    r["NDCWIN"] = convert("NDCWIN", NDCWIN);
    r["WINNDC"] = convert("WINNDC", WINNDC);
    r["USRWIN"] = convert("USRWIN", USRWIN);
    r["WINUSR"] = [](Arguments& a) {
        const int flag = a.integer(0);
        const float x = a.real(1), y = a.real(2), z = a.real(3);
        if (a.bad) return;
        float u = 0, v = 0, w = 0;
        WINUSR(flag, x, y, z, u, v, w);
        print_values("WINUSR", {}, {u, v, w});
    };
    r["DATUSR"] = [](Arguments&) {
        float x = 0, y = 0, z = 0;
        DATUSR(x, y, z);
        print_values("DATUSR", {}, {x, y, z});
    };
    // lines, colour, markers and polygons
    r["LINE"] = [](Arguments& a) { const float x = a.real(0), y = a.real(1); const int c = a.integer(2); if (!a.bad) LINE(x, y, c); };
    r["LINER"] = [](Arguments& a) { const float x = a.real(0), y = a.real(1); const int c = a.integer(2); if (!a.bad) LINER(x, y, c); };
    r["LINE3"] = [](Arguments& a) {
        const float x = a.real(0), y = a.real(1), z = a.real(2);
        const int c = a.integer(3);
        if (!a.bad) LINE3(x, y, z, c);
    };
    r["CLICTL"] = [](Arguments& a) { const int on = a.integer(0); if (!a.bad) CLICTL(on); };
    r["COTIND"] = [](Arguments& a) { const int i = a.integer(0); if (!a.bad) COTIND(i); };
    r["COTRGB"] = [](Arguments& a) {
        const int first = a.integer(0);
        const auto red = a.reals(1), green = a.reals(2), blue = a.reals(3);
        const int n = a.integer(4);
        if (!a.bad) COTRGB(first, red, green, blue, n);
    };
    r["MARKER"] = [](Arguments& a) { const int t = a.integer(0); if (!a.bad) MARKER(t); };
    r["MSIZE"] = [](Arguments& a) { const float size = a.real(0); if (!a.bad) MSIZE(size); };
    r["DATMAR"] = [](Arguments&) {
        float size = 0;
        DATMAR(size);
        print_values("DATMAR", {}, {size});
    };
    r["POLY"] = [](Arguments& a) {
        // "POLY 0.1,0.5,0.3 0.1,0.1,0.5 3 1" gives three x values, three y values, the count 3 and
        // the style 1. The coordinates are given as two arrays, not as pairs.
        const auto x = a.reals(0), y = a.reals(1);
        const int n = a.integer(2), style = a.integer(3);
        if (!a.bad) POLY(x, y, n, style);
    };
    // text
    r["SOFCHA"] = [](Arguments& a) { const int on = a.integer(0); if (!a.bad) SOFCHA(on); };
    r["CESCAP"] = [](Arguments& a) { const int c = a.integer(0); if (!a.bad) CESCAP(c); };
    r["CHARI"] = [](Arguments& a) {
        const int v = a.integer(0), w = a.integer(1);
        if (!a.bad) CHARI(v, w);
    };
    r["CHARF"] = [](Arguments& a) {
        const float v = a.real(0);
        const int w = a.integer(1), d = a.integer(2);
        if (!a.bad) CHARF(v, w, d);
    };
    r["CHARC"] = [](Arguments& a) { const auto t = a.text(0); if (!a.bad) CHARC(t); };
    r["CSIZES"] = [](Arguments& a) { const float w = a.real(0), h = a.real(1); if (!a.bad) CSIZES(w, h); };
    r["CSHEA"] = [](Arguments& a) { const float s = a.real(0); if (!a.bad) CSHEA(s); };
    r["CROTA"] = [](Arguments& a) { const float angle = a.real(0); if (!a.bad) CROTA(angle); };
    r["CJUST"] = [](Arguments& a) { const float h = a.real(0), v = a.real(1); if (!a.bad) CJUST(h, v); };
    r["CFONT"] = [](Arguments& a) { const int f = a.integer(0); if (!a.bad) CFONT(f); };
    r["CLANG"] = [](Arguments& a) { const int l = a.integer(0); if (!a.bad) CLANG(l); };
    r["DATCHR"] = [](Arguments& a) {
        const int n = a.integer(0), m = a.integer(1);
        if (a.bad) return;
        std::vector<int> ints(static_cast<std::size_t>(std::clamp(n, 0, 4)));
        std::vector<float> reals(static_cast<std::size_t>(std::clamp(m, 0, 10)));
        DATCHR(ints, n, reals, m);
        print_values("DATCHR", ints, reals);
    };
    r["DATCXC"] = [](Arguments& a) {
        const auto t = a.text(0);
        if (a.bad) return;
        float extent = 0;
        int lines = 0;
        DATCXC(t, extent, lines);
        // The line count is printed before the extent, the reverse of the order in which DATCXC
        // returns them, because print_values puts integers first.
        print_values("DATCXC", {lines}, {extent});
    };
    // the diagram layer
    r["DEFPAG"] = [](Arguments& a) {
        const float lo = a.real(0), hi = a.real(1);
        const int axis = a.integer(2);
        if (!a.bad) DEFPAG(lo, hi, axis);
    };
    r["DEFAX"] = [](Arguments& a) {
        const float start = a.real(0), end = a.real(1), step = a.real(2);
        const int axis = a.integer(3);
        if (!a.bad) DEFAX(start, end, step, axis);
    };
    r["DEFAXA"] = [](Arguments& a) {
        const auto x = a.reals(0);
        const int n = a.integer(1), axis = a.integer(2);
        if (!a.bad) DEFAXA(x, n, axis);
    };
    r["NICLAB"] = [](Arguments& a) {
        const float lo = a.real(0), hi = a.real(1);
        const int k = a.integer(2);
        if (a.bad) return;
        float start = 0, end = 0, step = 0;
        NICLAB(lo, hi, k, start, end, step);
        print_values("NICLAB", {}, {start, end, step});
    };
    r["SELAX"] = [](Arguments& a) { const int n = a.integer(0); if (!a.bad) SELAX(n); };
    r["AXIS"] = [](Arguments& a) { const int mode = a.integer(0), n = a.integer(1); if (!a.bad) AXIS(mode, n); };
    r["AXLAB"] = [](Arguments& a) {
        const int type = a.integer(0), width = a.integer(1), decimals = a.integer(2);
        if (!a.bad) AXLAB(type, width, decimals);
    };
    r["AXALAB"] = [](Arguments&) { AXALAB(); };
    r["NICFMT"] = [](Arguments& a) {
        const float x = a.real(0), y = a.real(1), z = a.real(2);
        if (a.bad) return;
        int type = 0, width = 0, decimals = 0;
        NICFMT(x, y, z, type, width, decimals);
        print_values("NICFMT", {type, width, decimals}, {});
    };
    r["AXTIT"] = [](Arguments& a) { const auto t = a.text(0); if (!a.bad) AXTIT(t); };
    // Makes the handler for routines taking two real arrays and two integers. The arrays are
    // passed as spans over the handler's local vectors, so they are valid only while the call
    // runs. PLOSMO takes a third integer and so has its own handler.
    auto table_routine = [](void (*routine)(std::span<const float>, std::span<const float>, int, int)) {
        return [routine](Arguments& a) {
            const auto x = a.reals(0), y = a.reals(1);
            const int n = a.integer(2), k = a.integer(3);
            if (!a.bad) routine(x, y, n, k);
        };
    };
    r["PLOTAB"] = table_routine(PLOTAB);
    r["PLOMAR"] = table_routine(PLOMAR);
    r["PLOSMO"] = [](Arguments& a) {
        const auto x = a.reals(0), y = a.reals(1);
        const int n = a.integer(2), m = a.integer(3), code = a.integer(4);
        if (!a.bad) PLOSMO(x, y, n, m, code);
    };
    r["PLOLIN"] = [](Arguments& a) {
        const float x = a.real(0), y = a.real(1);
        const int code = a.integer(2);
        if (!a.bad) PLOLIN(x, y, code);
    };
    r["MIMATB"] = [](Arguments& a) {
        const auto x = a.reals(0);
        const int n = a.integer(1), stride = a.integer(2);
        if (a.bad) return;
        float lo = 0, hi = 0;
        MIMATB(x, n, stride, lo, hi);
        print_values("MIMATB", {}, {lo, hi});
    };
    r["PLOPAG"] = [](Arguments& a) {
        const float x = a.real(0), y = a.real(1);
        if (a.bad) return;
        float px = 0, py = 0;
        PLOPAG(x, y, px, py);
        print_values("PLOPAG", {}, {px, py});
    };
    r["MMLENG"] = [](Arguments& a) {
        const auto option = a.text(0);
        if (a.bad) return;
        float mx = 0, my = 0;
        // The option's length is taken from the unquoted text, as for DEVFIL, so it is not an
        // argument in the script.
        MMLENG(option, static_cast<int>(option.size()), mx, my);
        print_values("MMLENG", {}, {mx, my});
    };
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--clock" && i + 1 < argc) {
            set_graphics_clock(argv[++i]);
        } else {
            // If several file names are given, the last one is used; with none, the script is read
            // from standard input.
            file = arg;
        }
    }
    // Declared outside the block that opens it because the reference in below may refer to it
    // until the last line is read.
    std::ifstream in_file;
    if (!file.empty()) {
        in_file.open(file);
        if (!in_file) {
            std::cerr << "graphics_script: cannot open " << file << "\n";
            return 2;
        }
    }
    std::istream& in = file.empty() ? std::cin : in_file;
    install_graphics_drivers();
    // Built once, before the loop, and only searched afterwards; what one line leaves for later
    // ones is in last_devfil and the graphics package, not in the table.
    const auto table = routines();
    int line_number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before the skip below, so comments and empty lines are included and the number
        // in a message matches the one an editor shows.
        ++line_number;
        auto words = split_line(line);
        // The test looks at the first word, not the first character of the line, so a comment may
        // be indented.
        if (words.empty() || words[0][0] == '#') continue;
        const auto routine = table.find(words[0]);
        if (routine == table.end()) {
            std::cerr << "graphics_script: line " << line_number << ": unknown routine " << words[0] << "\n";
            // The script is not checked beforehand: the calls on earlier lines have already been
            // made and their results printed when a bad line ends the run with status 2.
            return 2;
        }
        Arguments args;
        // The name is left out, so position 0 in a handler is the first word after it. A fresh
        // Arguments for each line also starts with bad cleared.
        args.words.assign(words.begin() + 1, words.end());
        routine->second(args);
        // Tested after the handler because only the handler knows which words it converts and to
        // what type.
        if (args.bad) {
            std::cerr << "graphics_script: line " << line_number << ": bad arguments of " << words[0] << "\n";
            return 2;
        }
    }
    // Reached only when the input has been read to its end; the error exits above return 2 without
    // coming through here.
    STOPRUN(0);
}
