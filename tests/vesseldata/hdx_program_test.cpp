// Whole-program runs (`pelhor -L`, batch, 6 degrees of freedom) of READ SYSTEM ALL DATA on one
// hydrodynamic results file in each of its forms: feet and slugs, two bodies (body 1 turned half a
// turn about the vertical), headings numbered out of their order of first appearance, wave-drift
// damping present. The depth line follows by hand from 300 ft = 91.44 m.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "../model/test_support.h"
#include "program_run.h"
#include "vesseldata/hdx_fixture.h"

namespace {

using pelhor::test::has_line;
using pelhor::test::HdxModel;
using pelhor::test::index_of;
using pelhor::test::ProgramFolder;

std::vector<std::string> session(std::initializer_list<std::string> more) {
    std::vector<std::string> answers = {"@BATCH ON", "n", "6", "REPORT.DAT", "n", "Results file run", "/"};
    answers.insert(answers.end(), more);
    return answers;
}

HdxModel ship(float g, float rho, float depth) {
    HdxModel m;
    m.globals(g, rho, 1, depth);
    m.body(1, 1, {-1, 0, 0, 0, -1, 0, 0, 0, 1});
    m.body(2, 2);
    // headings 180, 0 and 90 degrees numbered 3, 1 and 2 as they first appear; frequencies 0.5, 0.8
    const float pi = 3.14159265f;
    const int index[3] = {3, 1, 2};
    const float heading[3] = {pi, 0.0f, pi / 2};
    int r = 0;
    for (int f = 1; f <= 2; ++f)
        for (int h = 0; h < 3; ++h) {
            m.result(++r, index[h], heading[h], f, f == 1 ? 0.5f : 0.8f);
            std::array<std::complex<float>, 6> v{};
            for (int k = 0; k < 6; ++k) v[static_cast<std::size_t>(k)] = std::complex<float>(0.1f * static_cast<float>(k + 1), 0.02f);
            m.motion(1, r, v);
            m.drift("W2MDRIFT", 1, r, {1, 2, 3, 4, 5, 6});
            m.drift("W2WDDMAT", 1, r, std::vector<float>(18, 0.5f));
        }
    std::array<float, 36> mass{};
    for (int k = 0; k < 6; ++k) mass[static_cast<std::size_t>(7 * k)] = 1000.0f;
    m.matrix(1, 1, 0, 11, mass);
    m.matrix(2, 1, 1, 12, mass);
    m.matrix(3, 1, 0, 31, mass);
    return m;
}

std::string bytes_of(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The 4-byte words of a direct-access file written in the machine's byte order, 1-based as the
// file's pointers count.
struct FileWords {
    std::vector<std::int32_t> w;
    explicit FileWords(const std::filesystem::path& path) {
        const std::string b = bytes_of(path);
        w.resize(b.size() / 4);
        std::memcpy(w.data(), b.data(), w.size() * 4);
    }
    std::int32_t& operator()(long long pointer) { return w[static_cast<std::size_t>(pointer - 1)]; }
    void save(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.data()), static_cast<std::streamsize>(w.size() * 4));
    }
    // The pointer of the PTAB entry that holds the header address of data group `name`: the RESULTS
    // packet (second packet, words 9 to 14) points at PTAB, whose name record of 2 words is followed by
    // its 5-word header with the table address third; each group header begins with its name record.
    long long group_entry(const std::string& name) {
        const long long ptab = (*this)(14);
        const long long table = (*this)(ptab + 4);
        for (long long n = 1; n <= (*this)(ptab + 5); ++n) {
            const long long header = (*this)(table + n);
            const int chars = (*this)(header) / 256;
            std::string text(static_cast<std::size_t>(4 * ((*this)(header) % 256 - 1)), ' ');
            std::memcpy(text.data(), &(*this)(header + 1), text.size());
            if (text.substr(0, static_cast<std::size_t>(chars)) == name) return table + n;
        }
        return 0;
    }
    // The pointer of the table entry of the first record of data group `name`.
    long long first_record_entry(const std::string& name) {
        const long long header = (*this)(group_entry(name));
        const long long table = (*this)(header + (*this)(header) % 256 + 2);
        return table + 1;
    }
};

TEST(HdxProgram, AllDataFromOneResultsFileInEveryForm) {
    const HdxModel m = ship(32.174f, 1.9905f, 300.0f);
    struct Form {
        const char* file;
        int kind;  // 0 formatted, 1 unformatted, 2 direct, 3 direct in the other byte order
    };
    for (const Form& f : {Form{"ship.hdx", 0}, Form{"ship.HDU", 1}, Form{"ship.hdn", 2}, Form{"ship.HDN", 3}}) {
        SCOPED_TRACE(f.file);
        ProgramFolder dir;
        const auto path = dir.path() / f.file;
        if (f.kind == 0) pelhor::test::write_file(path.string(), m.formatted());
        else if (f.kind == 1) m.unformatted(path.string());
        else m.direct(path.string(), f.kind == 3);
        const std::string before = bytes_of(path);
        const auto run = dir.run_line_mode(session({"READ SYSTEM", "ALL DATA", f.file, "1", "1", "1", "0", "99"}));
        EXPECT_EQ(run.status, 0);
        const auto report = dir.lines("REPORT.DAT");
        for (const char* line : {"        * Vessel mass and added mass", "        Test vessel from a hydrodynamic analysis",
                                 "        * Current force coefficients not included from HDX file",
                                 "        * Wind force coefficients not included from HDX file",
                                 "        * WF-motion transfer functions",
                                 "        * Transfer functions correspond to a water depth of    91. m",
                                 "        * Wave drift force coefficients", "        Wave-drift damping coefficients found"})
            EXPECT_GE(index_of(report, line), 0) << line;
        if (f.kind >= 2) {
            EXPECT_EQ(bytes_of(path), before);
        }
    }
}

// The table file of the pre-calculation at report detail 5 holds the transfer functions as the
// program keeps them, the same whichever form the results file came in. Hand values for the motion
// (0.1 k, 0.02) of degree of freedom k per foot of wave amplitude on body 1, turned half a turn:
// into global axes surge, sway, roll and pitch change sign; rotations per foot become per metre
// (/ 0.3048); headings 0 to 180 degrees take the signs (-1, -1, +1, +1, +1, -1) of the program's
// convention. So surge 0.1 + 0.02i, sway 0.2 + 0.02i, heave 0.3 + 0.02i, roll -(0.4 + 0.02i) / 0.3048
// = -1.312336 - 0.0656168i, pitch -1.640420 - 0.0656168i, yaw -1.968504 - 0.0656168i.
TEST(HdxProgram, TransferFunctionTableIsTheSameForEveryForm) {
    const HdxModel m = ship(32.174f, 1.9905f, 300.0f);
    const std::complex<double> expected[6] = {{0.1, 0.02}, {0.2, 0.02}, {0.3, 0.02},
                                              {-1.312336, -0.0656168}, {-1.640420, -0.0656168}, {-1.968504, -0.0656168}};
    std::string first;
    for (int kind = 0; kind < 4; ++kind) {
        const char* file = kind == 0 ? "ship.hdx" : (kind == 1 ? "ship.hdu" : "ship.hdn");
        SCOPED_TRACE(kind);
        ProgramFolder dir;
        const auto path = dir.path() / file;
        if (kind == 0) pelhor::test::write_file(path.string(), m.formatted());
        else if (kind == 1) m.unformatted(path.string());
        else m.direct(path.string(), kind == 3);
        const auto run = dir.run_line_mode(
            session({"READ SYSTEM", "MOTION TRANSFER FUNCTIONS", file, "1", "0", "@FILE 5", "4", "0", "99"}));
        EXPECT_EQ(run.status, 0);
        const std::string table = dir.text("wfmtran.out");
        if (kind == 0) first = table;
        else EXPECT_EQ(table, first);
        // rows: period (s), direction (deg), motion, modulus, argument, real and imaginary parts
        int found = 0;
        for (const auto& row : pelhor::test::text_lines(table)) {
            const auto v = pelhor::test::row_numbers(row);
            if (v.size() != 7 || std::abs(v[0] - 12.57) > 0.005 || std::abs(v[1]) > 0.005) continue;
            const auto k = static_cast<std::size_t>(v[2]) - 1;
            ASSERT_LT(k, 6u);
            EXPECT_NEAR(v[5], expected[k].real(), 1e-4 * std::abs(expected[k].real())) << row;
            EXPECT_NEAR(v[6], expected[k].imag(), 1e-4 * std::abs(expected[k].imag())) << row;
            ++found;
        }
        EXPECT_EQ(found, 6) << table;
    }
}

TEST(HdxProgram, SecondFileInMetresReportsItsOwnDepth) {
    ProgramFolder dir;
    ship(32.174f, 1.9905f, 300.0f).direct((dir.path() / "feet.hdn").string(), false);
    pelhor::test::write_file((dir.path() / "metre.hdx").string(), ship(9.80665f, 1025.0f, 120.0f).formatted());
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "MOTION TRANSFER FUNCTIONS", "feet.hdn", "1",
                                                "MOTION TRANSFER FUNCTIONS", "metre.hdx", "1", "0", "99"}));
    EXPECT_EQ(run.status, 0);
    const auto report = dir.lines("REPORT.DAT");
    EXPECT_TRUE(has_line(report, "        * Transfer functions correspond to a water depth of    91. m"));
    EXPECT_TRUE(has_line(report, "        * Transfer functions correspond to a water depth of   120. m"));
}

TEST(HdxProgram, DamagedFilesEndTheBatchRun) {
    ProgramFolder dir;
    pelhor::test::write_file((dir.path() / "cut.hdx").string(), ship(9.80665f, 1025.0f, 120.0f).formatted(false));
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "MASS", "cut.hdx", "1", "0", "99"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_GE(index_of(dir.lines("PELHOR.LIS"), "    ** Cannot transfer global Result data"), 0);
}

// A value of the file that is no finite single-precision number, as stored or once converted to SI
// units (feet and slugs here: a rotation per foot times 1 / 0.3048, a mass in slugs times 14.593903),
// is refused where it is read, the record and the value named, and fails the item. 1.2E38 / 0.3048 =
// 3.9E38 and 3.0E37 x 14.593903 = 4.4E38 lie beyond the largest single-precision value, 3.4028E38.
TEST(HdxProgram, NonFiniteValuesFailTheItem) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        const char* file;  // .hdu unformatted, .hdn direct access
        const char* item;
        const char* group;
        int word;          // the word of the group's first record (from 1, the length word 1)
        float value;
        std::vector<std::string> lines;  // the lines of the listing that name it
    };
    const Case cases[] = {
        {"NaN motion", "ship.hdn", "MOTION TRANSFER FUNCTIONS", "W1MOTION", 5, nan,
         {" Error reading Halko Hydrodynamic Results File in RWFMHDX. Data type W1MOTION", " Record 1 1, word 5: value NaN"}},
        {"roll beyond single precision per metre", "ship.hdu", "MOTION TRANSFER FUNCTIONS", "W1MOTION", 11, 1.2e38f,
         {" Error reading Halko Hydrodynamic Results File in RWFMHDX. Data type W1MOTION",
          " Record 1 1, word 11: value 0.12000000E+39"}},
        {"NaN depth", "ship.hdn", "MOTION TRANSFER FUNCTIONS", "WGLOBDEF", 5, nan,
         {" Error reading Halko Hydrodynamic Results File in RWFMHDX. Data type WGLOBDEF", " Record 1, word 5: value NaN"}},
        {"mass beyond single precision in kg", "ship.hdn", "MASS", "W1MATRIX", 7, 3.0e37f,
         {" Error reading Halko Hydrodynamic Results File in RMASHDX. Data type W1MATRIX",
          " Record 1, word 7: value 0.30000001E+38"}},
        {"infinite drift force", "ship.hdu", "WAVE-DRIFT COEFFICIENTS", "W2MDRIFT", 4, -inf,
         {" Error reading Halko Hydrodynamic Results File in RWDCHDX. Data type W2MDRIFT", " Record 1 1, word 4: value -Infinity"}},
        {"NaN heading", "ship.hdn", "MOTION TRANSFER FUNCTIONS", "WDRESREF", 7, nan,
         {" Error reading Halko Hydrodynamic Results File in RWFMHDX. Data type WDRESREF", " Wave heading: value NaN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HdxModel m = ship(32.174f, 1.9905f, 300.0f);
        for (auto& r : m.records)
            if (r.group == c.group) {
                r.words[static_cast<std::size_t>(c.word - 1)] = c.value;
                break;
            }
        ProgramFolder dir;
        const auto path = dir.path() / c.file;
        if (std::string(c.file).ends_with(".hdu")) m.unformatted(path.string());
        else m.direct(path.string(), false);
        const auto run = dir.run_line_mode(session({"READ SYSTEM", c.item, c.file, "1", "0", "99"}));
        EXPECT_EQ(run.status, 2);
        const auto listing = dir.lines("PELHOR.LIS");
        // the first line follows the answer to the body number on its line
        EXPECT_TRUE(pelhor::test::has_line_ending(listing, c.lines[0])) << c.lines[0] << "\n" << dir.text("PELHOR.LIS");
        EXPECT_GE(index_of(listing, c.lines[1]), 0) << c.lines[1] << "\n" << dir.text("PELHOR.LIS");
        EXPECT_GE(index_of(listing, " The value is not a finite single-precision number in SI units."), 0);
        EXPECT_GE(index_of(listing, " Fatal error - program terminates"), 0);
    }
}

// A roll whose real and imaginary parts each fit single precision while its amplitude does not
// (hand value: 3.0E38 x sqrt 2 = 4.2426407E38, beyond 3.4028E38) was read, and tabled as +Infinity by
// WRITE DATA TO KORPA FILE: it is refused where it is read, the record named.
TEST(HdxProgram, MotionAmplitudeBeyondSinglePrecisionFailsTheItem) {
    HdxModel m = ship(9.80665f, 1025.0f, 120.0f);
    for (auto& r : m.records)
        if (r.group == "W1MOTION") {
            r.words[10] = r.words[11] = 3.0e38f;  // words 11 and 12: roll of body 1, result 1
            break;
        }
    ProgramFolder dir;
    pelhor::test::write_file((dir.path() / "ship.hdx").string(), m.formatted());
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "ALL DATA", "ship.hdx", "1", "1", "1", "0",
                                                "PRINT/DRAW/STORE SYSTEM", "WRITE DATA TO KORPA FILE", "check.kor", "0",
                                                "99"}));
    EXPECT_EQ(run.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_TRUE(pelhor::test::has_line_ending(
        listing, " Error reading Halko Hydrodynamic Results File in RWFMHDX. Data type W1MOTION"))
        << dir.text("PELHOR.LIS");
    EXPECT_GE(index_of(listing, " Record 1 1, amplitude of motion 4 (roll): value 0.42426407E+39"), 0);
    EXPECT_GE(index_of(listing, " The amplitude is not a finite single-precision number in SI units."), 0);
    EXPECT_GE(index_of(listing, " Fatal error - program terminates"), 0);
    EXPECT_FALSE(dir.exists("check.kor"));
    if (dir.exists("wfmtran.out")) {
        EXPECT_EQ(dir.text("wfmtran.out").find("Infinity"), std::string::npos);
    }
}

// A file that holds no motion record for the body asked (none for body 2 of the ship; none at all;
// result references that are negative and so lead to no record) fails the item as a KORPA file
// without its transfer-function block does, instead of giving zero motions.
TEST(HdxProgram, NoMotionRecordsForTheBodyFailTheItem) {
    const float pi = 3.14159265f;
    auto without_motions = [&](bool negative) {
        HdxModel m;
        m.globals(9.80665f, 1025.0f, 1, 120.0f);
        m.body(1, 1);
        int r = 0;
        for (int h = 1; h <= 2; ++h) {
            ++r;
            const int ref = negative ? -r : r;
            m.result(ref, h, h == 1 ? 0.0f : pi, 1, 0.5f);
            if (negative) m.motion(1, ref, {std::complex<float>(0.1f, 0.02f)});
        }
        return m;
    };
    struct Case {
        const char* what;
        HdxModel model;
        const char* body;
        const char* file;  // .hdx formatted, .hdn direct access (the copy of a sequential file refuses
                           // negative references itself)
    };
    const Case cases[] = {{"motions of body 1 only", ship(9.80665f, 1025.0f, 120.0f), "2", "ship.hdx"},
                          {"no motion records", without_motions(false), "1", "ship.hdx"},
                          {"negative result references", without_motions(true), "1", "ship.hdn"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        const auto path = dir.path() / c.file;
        if (std::string(c.file).ends_with(".hdx")) pelhor::test::write_file(path.string(), c.model.formatted());
        else c.model.direct(path.string(), false);
        const auto run = dir.run_line_mode(session({"READ SYSTEM", "MOTION TRANSFER FUNCTIONS", c.file, c.body, "0", "99"}));
        EXPECT_EQ(run.status, 2);
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_GE(index_of(listing, std::string(" HDX file holds no motion transfer functions for body ") + c.body + "."), 0)
            << dir.text("PELHOR.LIS");
        EXPECT_GE(index_of(listing, " Fatal error - program terminates"), 0);
        EXPECT_LT(index_of(dir.lines("REPORT.DAT"), "        * WF-motion transfer functions"), 0);
    }
}

// A direct-access file whose list of results names one result reference (99) under which the body has
// no motion or drift record: that result was read as zero motions and zero drift (twelve zero rows of
// the KORPA file, status 0). The item fails, the reference and the result named.
TEST(HdxProgram, ResultReferenceWithoutRecordsFailsTheItem) {
    // A negative reference, too, once gave twelve zero rows with status 0. The direct-access table has
    // no place for it: the list of results lacks that result, and its heading the frequency.
    for (const int reference : {99, -5}) {
        HdxModel m = ship(9.80665f, 1025.0f, 120.0f);
        for (auto& r : m.records)
            if (r.group == "WDRESREF" && static_cast<int>(r.words[1]) == 2) {
                r.words[1] = static_cast<float>(reference);  // result 2: heading index 1 (0 degrees), 0.5 rad/s
                break;
            }
        for (const char* item : {"MOTION TRANSFER FUNCTIONS", "WAVE-DRIFT COEFFICIENTS"}) {
            SCOPED_TRACE(std::string(item) + " " + std::to_string(reference));
            ProgramFolder dir;
            m.direct((dir.path() / "ship.hdn").string(), false);
            const auto run = dir.run_line_mode(session({"READ SYSTEM", item, "ship.hdn", "1", "0", "99"}));
            EXPECT_EQ(run.status, 2);
            const auto listing = dir.lines("PELHOR.LIS");
            if (reference > 0) {
                EXPECT_GE(index_of(listing, " No record of body 1 for result reference no. 99,"), 0) << dir.text("PELHOR.LIS");
                EXPECT_GE(index_of(listing, " wave direction no. 1, frequency no. 1 (1 such results)."), 0);
            } else {
                EXPECT_GE(index_of(listing, " Wave direction no. 1 has results at 1 of the 2 frequencies on the file:"), 0)
                    << dir.text("PELHOR.LIS");
                EXPECT_GE(index_of(listing, " a result reference of the file leads to no record."), 0);
            }
            EXPECT_GE(index_of(listing, " Fatal error - program terminates"), 0);
            EXPECT_LT(index_of(dir.lines("REPORT.DAT"), "        * WF-motion transfer functions"), 0);
        }
    }
}

// More results at the first heading than the mass reader takes (200): the message gives the file's
// number, 1000, and the limit; it once gave the limit as the file's number.
TEST(HdxProgram, TooManyFrequenciesAreCountedInTheMessage) {
    HdxModel m;
    m.globals(9.80665f, 1025.0f, 1, 120.0f);
    m.body(1, 1);
    for (int f = 1; f <= 1000; ++f) m.result(f, 1, 0.0f, f, 0.001f * static_cast<float>(f));
    std::array<float, 36> mass{};
    for (int k = 0; k < 6; ++k) mass[static_cast<std::size_t>(7 * k)] = 1000.0f;
    m.matrix(1, 1, 0, 11, mass);
    ProgramFolder dir;
    m.direct((dir.path() / "many.hdn").string(), false);
    const auto run = dir.run_line_mode(session({"READ SYSTEM", "MASS", "many.hdn", "1", "0", "99"}));
    EXPECT_EQ(run.status, 2);
    const auto listing = dir.lines("PELHOR.LIS");
    EXPECT_GE(index_of(listing, " Number of frequencies on HDX file: 1000"), 0) << dir.text("PELHOR.LIS");
    EXPECT_GE(index_of(listing, " Limit on frequencies array       : 200"), 0);
}

// Damaged files end a batch run as a failure with the message of the step that met the damage,
// promptly: a length marker claiming more than the file holds, a packet chain that loops, and
// pointers to the table of data groups, to a group's header and to a record beyond the file's end.
TEST(HdxProgram, DamagedPointersEndTheBatchRun) {
    const HdxModel m = ship(9.80665f, 1025.0f, 120.0f);
    struct Case {
        const char* what;
        const char* file;  // .hdu unformatted, .hdn direct access
        std::function<void(FileWords&)> damage;
        const char* message;  // the line of the listing that says why
    };
    const Case cases[] = {
        {"record marker past the end", "ship.hdu",
         [](FileWords& f) {
             // the last record (IEND: 24 bytes behind their markers) loses its closing marker and claims 1000 bytes
             f.w.pop_back();
             f(static_cast<long long>(f.w.size()) - 6) = 1000;
         },
         "    ** Cannot transfer global Result data"},
        {"looping packet chain", "ship.hdn",
         [](FileWords& f) {
             // the RESULTS packet at word 9 becomes an IEXT packet continuing at word 9
             std::memcpy(&f(10), "IEXT    ", 8);
             f(14) = 9;
         },
         "    ** Cannot open Results Interface File"},
        {"pointer-table position past the end", "ship.hdn", [](FileWords& f) { f(14) = 1000000; },
         "    ** Cannot set current Result Interface File"},
        {"group header past the end", "ship.hdn",
         [](FileWords& f) {
             const long long entry = f.group_entry("W1MATRIX");
             ASSERT_GT(entry, 0);
             f(entry) = 1000000;
         },
         "    ** Cannot set current Result Interface File"},
        {"record pointer past the end", "ship.hdn",
         [](FileWords& f) {
             ASSERT_GT(f.group_entry("W1MATRIX"), 0);
             f(f.first_record_entry("W1MATRIX")) = 1000000;
         },
         " Error in reading mass data from HDX file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder dir;
        const auto path = dir.path() / c.file;
        if (std::string(c.file).ends_with(".hdu")) m.unformatted(path.string());
        else m.direct(path.string(), false);
        FileWords words(path);
        c.damage(words);
        words.save(path);
        const auto t0 = std::chrono::steady_clock::now();
        pelhor::test::RunOptions limit;
        limit.seconds = 20;  // a hang shows as status 124
        const auto run = dir.run_line_mode(session({"READ SYSTEM", "MASS", c.file, "1", "0", "99"}), limit);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
        EXPECT_EQ(run.status, 2);
        const auto listing = dir.lines("PELHOR.LIS");
        EXPECT_GE(index_of(listing, c.message), 0) << c.message;
        EXPECT_GE(index_of(listing, " Fatal error - program terminates"), 0);
    }
}

}  // namespace
