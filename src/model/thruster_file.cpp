#include "model/thruster_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue/parsing.h"
#include "model/error_reporter.h"
#include "model/system_data.h"
#include "model/system_file.h"
#include "services/format.h"
#include "services/items.h"
#include "services/units.h"

namespace pelhor {

namespace {

using datafile::decode;
using datafile::fetch;
using datafile::pause;
using datafile::trimmed;
using Values = datafile::Values;

constexpr float kPi = 3.14159265f;

void say(int unit, std::string_view text) { unit_write(unit, text); }
void blank(int unit) { unit_write(unit, ""); }

// Whether a line ends a group rather than being one of its data lines: END or the identifier of a
// group of the file frame, its first word of three characters or more (one or two letters are more
// likely a mistyped 1 or 0, "l" or "O", than an abbreviated identifier).
bool ends_group(const std::string& line) {
    if (const auto words = datafile::items(line, 1); words.empty() || words[0].size() < 3) return false;
    static const std::array<std::pair<const char*, int>, 9> ids{{{"END", 20},
                                                                {"VESSEL POSITION", 20},
                                                                {"LINE DATA", 20},
                                                                {"LINE CHARACTERISTICS", 20},
                                                                {"BUOY DATA", 20},
                                                                {"THRUSTER DATA", 20},
                                                                {"CURVE DATA", 20},
                                                                {"AUTOMATIC THRUSTER ASSISTANCE DATA", 34},
                                                                {"DYNAMIC POSITIONING DATA", 24}}};
    return std::any_of(ids.begin(), ids.end(),
                       [&line](const auto& id) { return identifier_matches(1, line, id.first, id.second); });
}

// The items of a DP control line (the mask, or the heading priority flag) that lie outside 0 to 1,
// named with the file's line and the item as a fraction is: the range warning alone names neither.
void name_flags_out_of_range(int input_unit, const std::string& line, int count, int msg_unit,
                             std::string_view what) {
    const long at = unit_line_read(input_unit);
    if (at <= 0) return;
    const auto words = datafile::items(line, count);
    for (std::size_t k = 0; k < words.size(); ++k) {
        char* end = nullptr;
        const double value = std::strtod(words[k].c_str(), &end);
        if (end == words[k].c_str() || *end != '\0' || (value >= 0.0 && value <= 1.001)) continue;
        say(msg_unit, " " + datafile::line_named(at, input_unit, "system data file") + ", item " +
                          std::to_string(k + 1) + ": the value " + words[k] + " is not 0 or 1 (" + std::string(what) +
                          ")");
    }
}

void thruster_error(int msg) {
    blank(msg);
    say(msg, "  Error in reading THRUSTER DATA");
    blank(msg);
}

}  // namespace

void RTHRUS(int input_unit, int msg_unit, ThrusterDat& t, std::string& description, int& status) {
    std::string line;
    status = 0;
    for (;;) {
        const int s = fetch(input_unit, line, msg_unit);
        if (s != 0) {
            // a line that could not be read has been named: the group may lie beyond it
            if (s == IOS_EOF) {
                blank(msg_unit);
                say(msg_unit, " No thruster data found in file");
            }
            pause();
            status = s < 0 ? s : -s;
            t.count = 0;
            return;
        }
        if (identifier_matches(1, line, "THRUSTER DATA")) break;
    }
    Values n;
    if (fetch(input_unit, line, msg_unit) != 0) {
        status = -1;
        thruster_error(msg_unit);
        t.count = 0;
        return;
    }
    description = line.substr(0, 72);
    if (fetch(input_unit, line, msg_unit) != 0 ||
        decode(input_unit, line, 1, msg_unit, "I", {1, MAX_THRUSTERS}, n) != 0 ||
        n.i[0] < 1 || n.i[0] > MAX_THRUSTERS) {
        // the count sizes the thruster tables: it is held to their capacity whatever the range switch says
        status = -1;
        thruster_error(msg_unit);
        t.count = 0;
        return;
    }
    const int count = n.i[0];
    bool failed = false;
    for (int i = 1; i <= count; ++i) {
        if (fetch(input_unit, line, msg_unit) != 0) {
            status = -1;
            thruster_error(msg_unit);
            break;
        }
        // a decimal comma parts a value into two items and reads the row in another layout (40,5 as
        // y 5 and the y written as z): refused with its line and item before the items are counted
        if (const std::string fault = datafile::comma_fault(line); !fault.empty()) {
            blank(msg_unit);
            say(msg_unit, " " + datafile::line_named(unit_line_read(input_unit), input_unit, "system data file") +
                              ", " + fault);
            status = -1;
            thruster_error(msg_unit);
            break;
        }
        // one item more than any layout holds is counted, so that a row with a tenth is refused
        // rather than read without it
        const std::vector<std::string> words = datafile::items(line, 10);
        const int items = static_cast<int>(words.size());
        // layouts by item count: 7 plain, 8 with ithrdp (eighth item 1 or 2) or with a third
        // coordinate, 9 with both
        bool has_z = false, has_dp = false;
        if (items == 7) {
        } else if (items == 8) {
            // the eighth item as a whole number in any form ("2", "2.0", "2e0": "2e0" was taken for no
            // flag and the row shifted), truncated where it has a fraction (1.5 is taken for the flag,
            // and refused as one below); a value beyond the integer range is no layout flag
            double v = 0;
            int eighth = 0;
            if (decode_number(words[7], v, eighth)) datafile::whole_number(v, eighth);
            if (eighth == 1 || eighth == 2) has_dp = true;
            else has_z = true;
        } else if (items == 9) {
            has_z = has_dp = true;
        } else {
            std::vector<std::string> lines{"Obscure data specification for thruster number " +
                                           (words.empty() ? std::string() : words[0])};
            PELERR("RTHRUS", std::nullopt, lines, SEV_ERROR, msg_unit);
            status = -1;
            break;
        }
        Values v;
        std::string types = "IRR";
        std::vector<double> ranges{1, MAX_THRUSTERS, -1e12, 1e12, -1e12, 1e12};
        const auto add_range = [&ranges](double low, double high) {
            ranges.push_back(low);
            ranges.push_back(high);
        };
        v.r = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        int k = 3;
        if (has_z) {
            types += 'R';
            add_range(-1e12, 1e12);
            ++k;
        }
        const int i_force = k, i_dir = k + 1, i_type = k + 2, i_max = k + 3, i_dp = k + 4;
        types += "RRIR";
        add_range(-1e12, 1e12);
        add_range(-360, 360);
        add_range(1, 2);
        add_range(-1e12, 1e12);
        v.i[static_cast<std::size_t>(i_type)] = 2;
        v.r[static_cast<std::size_t>(i_max)] = 800;
        if (has_dp) {
            types += 'I';
            add_range(1, 2);
            v.i[static_cast<std::size_t>(i_dp)] = 1;
        }
        if (decode(input_unit, line, 1 + i, msg_unit, types, ranges, v) != 0) {
            status = -1;
            thruster_error(msg_unit);
            break;
        }
        const auto at = [](int idx) { return static_cast<std::size_t>(idx); };
        t.ttpx1[at(i)] = static_cast<float>(v.r[1]);
        t.ttpx2[at(i)] = static_cast<float>(v.r[2]);
        t.ttpx3[at(i)] = has_z ? static_cast<float>(v.r[3]) : 0.0f;
        t.tforce[at(i)] = static_cast<float>(1000.0 * v.r[at(i_force)]);
        t.tdir[at(i)] = static_cast<float>(v.r[at(i_dir)]) * kPi / 180.0f;
        t.ithrty[at(i)] = v.i[at(i_type)];
        t.ftmax[at(i)] = static_cast<float>(1000.0 * v.r[at(i_max)]);
        t.ithrdp[at(i)] = has_dp ? v.i[at(i_dp)] : 1;
        const int ithrus = v.i[0];
        if (ithrus != i) {
            say(msg_unit, "     Error in reading THRUSTER DATA. The thrusters must ");
            say(msg_unit, "     must be given in increasing order and begin with 1.");
            say(msg_unit, "     Expected thruster number = " + fmt::I(i, 3) + "  Read number = " + fmt::I(ithrus, 3));
            pause();
            failed = true;
        }
    }
    if (status == 0 && failed) status = -1;
    t.count = status < 0 ? 0 : count;
}

void read_dp_ata(int input_unit, int msg_unit, std::string& description, AtaDat& ata, ThrusterDat& thrusters,
                 int& status) {
    std::string line;
    status = 0;
    thrusters.dp_mask = {1, 1, 1};
    thrusters.heading_priority = 1;
    for (;;) {
        const int s = fetch(input_unit, line, msg_unit);
        if (s != 0) {
            if (s == IOS_EOF) {
                blank(msg_unit);
                say(msg_unit, " No ATA data found in file");
            }
            pause();
            status = s < 0 ? s : -s;
            return;
        }
        if (identifier_matches(1, line, "AUTOMATIC THRUSTER ASSISTANCE DATA", 34) ||
            identifier_matches(1, line, "DYNAMIC POSITIONING DATA", 24))
            break;
    }
    auto failure = [&]() {
        status = -1;
        blank(msg_unit);
        say(msg_unit, "  Error during reading of ATA data");
        blank(msg_unit);
        pause();
    };
    if (fetch(input_unit, line, msg_unit) != 0) return failure();
    description = line.substr(0, 72);
    int inderr = 1;
    for (auto* matrix : {&ata.stiffness, &ata.damping}) {
        for (int row = 1; row <= 3; ++row, ++inderr) {
            Values v;
            if (fetch(input_unit, line, msg_unit) != 0 ||
                decode(input_unit, line, inderr, msg_unit, "RRR", {-1e20, 1e20, -1e20, 1e20, -1e20, 1e20}, v) != 0)
                return failure();
            for (int col = 1; col <= 3; ++col)
                (*matrix)(row, col) = static_cast<float>(1000.0 * v.r[static_cast<std::size_t>(col - 1)]);
        }
    }
    Values ref;
    if (fetch(input_unit, line, msg_unit) != 0 ||
        decode(input_unit, line, inderr++, msg_unit, "RRR", {-1000, 1000, -1000, 1000, -1000, 1000}, ref) != 0)
        return failure();
    ata.ref_position = {static_cast<float>(ref.r[0]), static_cast<float>(ref.r[1]),
                        static_cast<float>(ref.r[2]) / 57.295776f};
    Values point;
    if (fetch(input_unit, line, msg_unit) != 0 ||
        decode(input_unit, line, inderr++, msg_unit, "RR", {-1000, 1000, -1000, 1000}, point) != 0)
        return failure();
    ata.ref_point = {static_cast<float>(point.r[0]), static_cast<float>(point.r[1])};
    Values force;
    if (fetch(input_unit, line, msg_unit) != 0 ||
        decode(input_unit, line, inderr++, msg_unit, "RRR", {-2e8, 2e8, -2e8, 2e8, -5e9, 5e9}, force) != 0)
        return failure();
    ata.static_force = {static_cast<float>(1000.0 * force.r[0]), static_cast<float>(1000.0 * force.r[1]),
                        static_cast<float>(1000.0 * force.r[2])};

    // The mask and the heading priority may be left out: the group then ends with the file, END or
    // the next group. A line that is there must read (a typo taken as left out put all three motions
    // under control where surge alone was written).
    const auto present = [&](int& read) {
        read = fetch(input_unit, line, msg_unit);
        return read == 0 && !ends_group(line);
    };
    int read = 0;
    Values mask;
    mask.i = {1, 1, 1};
    const bool mask_read = present(read);
    if (read < IOS_EOF) return failure();
    if (mask_read) {
        if (decode(input_unit, line, 10, msg_unit, "III", {0, 1.001, 0, 1.001, 0, 1.001}, mask) != 0) {
            name_flags_out_of_range(input_unit, line, 3, msg_unit, "the DP control mask");
            return failure();
        }
        thrusters.dp_mask = {mask.i[0], mask.i[1], mask.i[2]};
        Values prio;
        prio.i = {1};
        const bool priority_read = present(read);
        if (read < IOS_EOF) return failure();
        if (priority_read) {
            if (decode(input_unit, line, 11, msg_unit, "I", {0, 1.001}, prio) != 0) {
                name_flags_out_of_range(input_unit, line, 1, msg_unit, "the heading priority flag");
                return failure();
            }
            thrusters.heading_priority = prio.i[0];
            status = 0;
            return;
        }
    } else {
        blank(msg_unit);
        say(msg_unit, " **** DP control mask not read. ");
        say(msg_unit, " **** Control of all motions (surge, sway and yaw) assumed.");
        blank(msg_unit);
    }
    blank(msg_unit);
    say(msg_unit, " **** Heading priority flag not read.");
    say(msg_unit, " **** A value of 1.0 assumed (i.e. heading priority)");
    blank(msg_unit);
    pause();
    status = 0;
}

}  // namespace pelhor
