#include "plots/curves/curve_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dialogue/lines.h"
#include "dialogue/prompt.h"
#include "dialogue/questions.h"
#include "model/file_admin.h"
#include "model/report.h"
#include "model/system_file.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

using fmt::E;
using fmt::I;
using fmt::X;

namespace {

constexpr int kLineLength = 80;
// Coordinates and node numbers of a curve file lie within this magnitude.
constexpr double kLargestValue = 1.0e10;
// The file as the messages name it.
constexpr std::string_view kKind = "curve data file";

enum class Read { ok, end_of_file, error };

struct CurveReader {
    int unit;
    int msg;
    std::string& line;

    // a line that cannot be read is named with its file, number and reason before the group's error
    int next() { return datafile::fetch(unit, line, msg, kKind); }
    bool is(int split, std::string_view keyword) const { return identifier_matches(split, line, keyword, kLineLength); }

    void end_of_file() const {
        unit_write(msg, "");
        unit_write(msg, " No curve data found in file");
        datafile::pause();
    }
    void too_many(int max_curves) const {
        unit_write(msg, "");
        unit_write(msg, "*****            WARNING               *****");
        unit_write(msg, "***** NUMBER OF CURVE DATA EXCEED " + I(max_curves, 2) + " *****");
        unit_write(msg, "***** NO MORE CURVE DATA WILL BE READ  *****");
        datafile::pause();
    }
    void bad_group() const {
        unit_write(msg, "");
        unit_write(msg, "  Error in reading CURVE DATA");
        unit_write(msg, "");
        datafile::pause();
    }

    // One group after its CURVE DATA line: curve c from index `first` of the points, at most `room`
    // nodes. The counts are checked here whatever the range switch says: they index the store.
    bool group(CurveDat& store, int c, int first, int room) {
        if (next() != 0) return false;
        store.CURTXT[static_cast<std::size_t>(c - 1)] = fixed(line, CURVE_TEXT_LENGTH);

        if (next() != 0) return false;
        datafile::Values v;
        if (datafile::decode(unit, line, c, msg, "IC", {1.0, static_cast<double>(room), 0.0, 0.0}, v, kKind) != 0)
            return false;
        const int n = v.i[0];
        if (n < 1 || n > room) return false;
        // the kind word as written: only its first six (GLOBAL) or five (LOCAL) characters count
        int kind = -1;
        if (v.c[1].compare(0, 6, "GLOBAL") == 0) kind = CURVE_GLOBAL;
        else if (v.c[1].compare(0, 5, "LOCAL") == 0) kind = CURVE_LOCAL;
        if (kind < 0) return false;
        store.CURHDR(CH_NODES, c) = n;
        store.CURHDR(CH_KIND, c) = kind;
        store.CURHDR(CH_FIRST_INDEX, c) = first;

        int first_node = 0;
        for (int k = 1; k <= n; ++k) {
            if (next() != 0) return false;
            const double expected = k == 1 ? 0.0 : static_cast<double>(first_node) + k - 1;
            const double lo = k == 1 ? -kLargestValue : expected, hi = k == 1 ? kLargestValue : expected;
            datafile::Values p;
            p.i[0] = static_cast<int>(expected);
            if (datafile::decode(unit, line, k, msg, "IRRR",
                                 {lo, hi, -kLargestValue, kLargestValue, -kLargestValue, kLargestValue,
                                  -kLargestValue, kLargestValue},
                                 p, kKind) != 0)
                return false;
            if (k == 1) {
                first_node = p.i[0];
                store.CURHDR(CH_FIRST_NODE, c) = first_node;
            } else if (p.i[0] != expected) {
                return false;
            }
            for (int i = 0; i < 3; ++i) {
                const double x = p.r[static_cast<std::size_t>(i + 1)];
                if (x < -kLargestValue || x > kLargestValue) return false;
                store.CURPTS(i + 1, first + k - 1) = static_cast<float>(x);
            }
        }
        return true;
    }
};

}  // namespace

void REACUR(int unit, int msg_unit, std::string& line_buffer, int max_curves, int& curves, int max_points,
            CurveDat& store, int& status) {
    status = 0;
    curves = 0;
    store.reset();
    const int most_curves = std::clamp(max_curves, 0, MAX_CURVES);
    const int most_points = std::clamp(max_points, 0, MAX_CURVE_POINTS);
    CurveReader r{unit, msg_unit, line_buffer};
    int count = 0;
    for (;;) {
        if (r.next() != 0) {
            // a file without END, however many groups it held
            r.end_of_file();
            status = -1;
            store.reset();
            return;
        }
        if (r.is(1, "END")) break;
        if (!r.is(0, "CURVE DATA")) continue;
        if (count + 1 > most_curves) {
            r.too_many(most_curves);
            break;
        }
        ++count;
        const int first = count == 1 ? 1 : store.first_index(count - 1) + store.nodes(count - 1);
        if (!r.group(store, count, first, most_points - first + 1)) {
            r.bad_group();
            status = -1;
            store.reset();
            return;
        }
        store.NCURV = count;
    }
    store.NCURV = count;
    curves = count;
}

void STCUDA(const UnitList& units, int n, std::span<float> work, std::span<const float, 6> position,
            std::string& /*system_file*/, std::string& curve_file, std::string& title, int& status) {
    status = 0;
    const int out = units(9), screen = units(2);
    if (trimmed(curve_file).empty()) curve_file = "CURVFI.DAT";
    curve_file.resize(72, ' ');
    title.resize(80, ' ');
    for (;;) {
        int iftyp = 0, nrec = 0, st = 0;
        FILADM(FILADM_OPEN, 9, out, 1, curve_file, iftyp, nrec, title, screen, st);
        if (st == 0) break;
        // the name is asked again after a failed open; an end of input cannot be answered again
        if (st == -1) {
            status = -1;
            return;
        }
        refuse_print_file(curve_file);
    }
    // the close writes the file out and puts it in place of an old one of its name: a write that
    // failed on the way (a full disk) is reported there and fails the command
    auto close = [&] {
        int iftyp = 0, nrec = 0, st = 0;
        FILADM(FILADM_CLOSE, 9, out, 0, curve_file, iftyp, nrec, title, screen, st);
        if (st < 0) status = -1;
    };
    auto field = [](std::string_view text) { return " " + fixed(text, 72); };
    DialogueCopies d;
    for (;;) {
        const std::string heading[1] = {"CHOOSE CURVE DATA TO BE WRITTEN TO FILE"};
        TEPUWBL(1, 1, 1, heading);
        int capacity = n, first_node = 0, count = 0, start = 0, st = 0;
        float arc = 0;
        std::string text;
        GETCUR(screen, 1, CURVE_DAT, position, capacity, first_node, count,
               start, arc, text, work, st);
        int asked = 0;
        if (st == 0) {
            TEPUTXT(d.file, d.result, d.print_pair, "Text describing curve data to be written to file", 1, 72, text,
                    asked);
            if (asked < 0) st = asked;
        }
        if (st != 0) {
            unit_write(screen, "");
            unit_write(screen, X(3) + "ERROR IN ROUTINE STCUDA IERR =" + I(st, 6));
            unit_write(screen, "");
            status = -1;
            // the file is left unfinished: an old file of its name stays as it was
            unit_close(out, "ABANDON");
            return;
        }
        if (trimmed(text).empty()) text = "Curve data";

        unit_write(out, field("CURVE DATA"));
        unit_write(out, field("'Text describing the curve data"));
        unit_write(out, field(text));
        unit_write(out, field("'nod       coord"));
        unit_write(out, " " + I(count, 3) + X(5) + "GLOBAL    ");
        unit_write(out, field("'icnod     xnod       ynod       znod"));
        if (count < 1) {
            unit_write(screen, "");
            unit_write(screen, X(5) + "No curve nodes read !");
            unit_write(screen, "");
            TEPUCON(d.file, d.result, d.print_pair, 1, st);
        } else {
            for (int k = 0; k < count; ++k) {
                std::string row = " " + I(start + k, 6) + X(2);
                for (int i = 0; i < 3; ++i) row += E(work[static_cast<std::size_t>(3 * k + i)], 10, 4) + X(2);
                unit_write(out, row);
            }
        }
        int present = 0, more = 0;
        TEPUYNQ(d.file, d.result, d.print_pair, "One more curve data set to file ?", present, more, st);
        if (st < 0 || more != 1) break;
    }
    unit_write(out, " END");
    close();
}

}  // namespace pelhor
