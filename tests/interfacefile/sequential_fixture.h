// Sequential results files for tests: formatted files written line by line, unformatted files
// record by record, the toolkit's input and output selected on them, and the records of a file
// counted from its length markers.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "interfacefile/records.h"
#include "interfacefile/selection.h"
#include "interfacefile/toolkit_fixture.h"
#include "services/units.h"

namespace pelhor::interfacefile_test {


// Separate units let an output, an input and a hand-made record file be open together; record_file
// closes its own unit, while the other two stay open after the helper that opens them.
inline constexpr int OUT_UNIT = 40, IN_UNIT = 41, FILE_UNIT = 42;

// An unformatted header record: the 8-character name and four reals.
inline std::vector<std::byte> head(const std::string& name, std::vector<float> v) {
    // Missing values become zeros and values past the fourth are dropped, which keeps the record
    // at 8 + 4 * 4 = 24 bytes: {9} is stored as 9, 0, 0, 0.
    v.resize(4, 0.0f);
    std::vector<std::byte> b(24);
    std::string n = name;
    // An empty name becomes eight blanks, the form the tests use for a continuation record.
    n.resize(8, ' ');
    std::memcpy(b.data(), n.data(), 8);
    std::memcpy(b.data() + 8, v.data(), 16);
    return b;
}
inline std::vector<std::byte> reals(const std::vector<float>& v) {
    std::vector<std::byte> b(4 * v.size());
    std::memcpy(b.data(), v.data(), b.size());
    return b;
}
inline std::vector<std::byte> chars(std::string text) {
    std::vector<std::byte> b(text.size());
    std::memcpy(b.data(), text.data(), text.size());
    return b;
}

// Writing tests call output, write, then lines_of or record_lengths; reading tests create a file,
// then call input and next. A failed ASSERT inside a helper leaves only that helper, so the test
// body goes on.
class SequentialTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        ASSERT_EQ(set_up(10, 1, 32), 0);
    }
    void output(const std::string& file, const std::string& form) {
        UnitOpen spec;
        spec.file = path(file);
        spec.status = "REPLACE";
        spec.form = form;
        ASSERT_EQ(unit_open(OUT_UNIT, spec), 0);
        // ierr starts at -1 so that a call which never sets it fails the check below.
        int none = 0, unit = OUT_UNIT, ierr = -1;
        FSEL73(none, "DEFAULT", unit, form, 0, ierr);
        ASSERT_EQ(ierr, 0);
    }
    void input(const std::string& file, const std::string& form) {
        UnitOpen spec;
        spec.file = path(file);
        // OLD needs the file to exist, so text_file, record_file or output must have made it
        // first.
        spec.status = "OLD";
        spec.form = form;
        ASSERT_EQ(unit_open(IN_UNIT, spec), 0);
        int none = 0, unit = IN_UNIT, ierr = -1;
        FSEL73(unit, form, none, "DEFAULT", 0, ierr);
        ASSERT_EQ(ierr, 0);
    }
    void text_file(const std::string& file, const std::vector<std::string>& lines) {
        std::ofstream f(path(file));
        // The stream closes on return, so the lines are on disk before input opens the file.
        for (const auto& l : lines) f << l << '\n';
    }
    void record_file(const std::string& file, const std::vector<std::vector<std::byte>>& records) {
        UnitOpen spec;
        spec.file = path(file);
        spec.status = "REPLACE";
        spec.form = "UNFORMATTED";
        ASSERT_EQ(unit_open(FILE_UNIT, spec), 0);
        for (const auto& r : records) ASSERT_EQ(unit_write_unformatted(FILE_UNIT, r), 0);
        unit_close(FILE_UNIT);
    }
    std::vector<std::string> lines_of(const std::string& file) {
        unit_flush(OUT_UNIT);
        return services_test::file_lines(dir_ / file);
    }
    // The lengths of the records of an unformatted file, from their length markers.
    std::vector<int> record_lengths(const std::string& file) {
        unit_flush(OUT_UNIT);
        std::ifstream f(path(file), std::ios::binary);
        std::vector<int> out;
        std::int32_t n = 0, m = 0;
        while (f.read(reinterpret_cast<char*>(&n), 4)) {
            // A 24-byte record takes 4 + 24 + 4 bytes: the leading marker gives the step over the
            // data, and reading m only moves past the trailing one.
            f.seekg(n, std::ios::cur);
            f.read(reinterpret_cast<char*>(&m), 4);
            out.push_back(n);
        }
        return out;
    }
    int write(const std::string& group, const std::vector<float>& r, int lenrec = 1028) {
        int ierr = 0;
        PRES73(group, static_cast<int>(r.size()), r, lenrec, ierr);
        return ierr;
    }
    // Releases the input unit and closes it.
    void release_input(const std::string& form) {
        // Frees IN_UNIT so that a loop can call input again; the selection is then dropped by
        // passing the unit number negated.
        unit_close(IN_UNIT);
        int none = 0, unit = -IN_UNIT, ierr = 0;
        FSEL73(unit, form, none, "DEFAULT", 0, ierr);
    }
    int next(std::string& name, std::vector<float>& rec, int lenrec = 1028) {
        // The -99 fill makes words that the read counts but leaves unset show up in comparisons.
        rec.assign(static_cast<std::size_t>(lenrec), -99.0f);
        int nwr = 0, ierr = 0;
        GREC73(name, nwr, rec, lenrec, ierr);
        // Without the clamp a negative count would turn into a huge size.
        rec.resize(static_cast<std::size_t>(std::max(nwr, 0)));
        return ierr;
    }
};

}  // namespace pelhor::interfacefile_test
