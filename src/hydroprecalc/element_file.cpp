/*
 * Fills a slender-member model from free-format numbers, one list read per group.
 * read_slender_members takes the three counts, checks them against the table sizes, then takes the
 * reference height and the three tables in file order through read_records. read_group turns a
 * failed or short read into a message, which stops the reading and leaves the model empty.
 */
#include "hydroprecalc/element_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "services/units.h"

namespace pelhor {

namespace {

// One list read of exactly values.size() numbers.
bool read_group(int unit, std::span<double> values, std::string& message) {
    int count = 0;
    const int ios = unit_read_list(unit, values, count);
    if (ios == IOS_EOF || (ios == 0 && count < static_cast<int>(values.size()))) {
        message = "ends before all its numbers were read";
        return false;
    }
    if (ios != 0) {
        message = ios == IOS_LIST_SYNTAX ? "holds a word that is not a number" : "cannot be read";
        return false;
    }
    return true;
}

bool read_records(int unit, int count, FArray<float>& table, std::string& message) {
    std::array<double, 9> record{};
    // The span is cut to the table's first extent, 6 for columns and 9 for the others, so a table
    // may have at most 9 fields.
    const std::span<double> values(record.data(), static_cast<std::size_t>(table.extent(1)));
    for (int r = 1; r <= count; ++r) {
        if (!read_group(unit, values, message)) return false;
        for (int f = 1; f <= table.extent(1); ++f) table(f, r) = static_cast<float>(values[f - 1]);
    }
    return true;
}

}  // namespace

int read_slender_members(int unit, SlenderModel& model, std::string& message) {
    model.clear();
    message.clear();
    std::array<double, 3> counts{};
    if (!read_group(unit, counts, message)) return -1;
    struct Group { const char* what; int limit; };
    const Group groups[3] = {{"pontoons", MAX_PONTOONS}, {"columns", MAX_COLUMNS},
                             {"inclined columns", MAX_INCLINED_COLUMNS}};
    std::array<int, 3> n{};
    for (int g = 0; g < 3; ++g) {
        const double c = counts[static_cast<std::size_t>(g)];
        // NaN also stops here, since it compares unequal to itself; positive infinity passes and
        // meets the limit below.
        if (c != std::floor(c)) {
            message = "holds a member count that is not a whole number";
            return -1;
        }
        // every count is checked against the room of its table before any record is read
        if (c > groups[g].limit) {
            // Capping at 1e15 keeps the cast to long long defined for huge or infinite counts.
            message = std::string("has ") + std::to_string(static_cast<long long>(std::min(c, 1e15))) + " " + groups[g].what +
                      "; at most " + std::to_string(groups[g].limit) + " are allowed";
            return -1;
        }
        n[static_cast<std::size_t>(g)] = c > 0 ? static_cast<int>(c) : 0;
    }
    std::array<double, 1> zref{};
    if (!read_group(unit, zref, message)) return -1;
    model.zref = static_cast<float>(zref[0]);
    if (!read_records(unit, n[0], model.pontoon, message) || !read_records(unit, n[1], model.column, message) ||
        !read_records(unit, n[2], model.inclined, message)) {
        model.clear();
        return -1;
    }
    // The counts are set only once all records are in, so a failed read leaves them at 0.
    model.npontoon = n[0];
    model.ncolumn = n[1];
    model.ninclined = n[2];
    return 0;
}

}  // namespace pelhor
