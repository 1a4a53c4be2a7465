// Opening the hydrodynamic results file in its three forms, the units inferred from gravity and water
// density (factors by hand: e = 9.80665 / g against the length units, m = L^3 1025 / rho against the
// mass units), and the frequency and heading lists of its result references.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vesseldata/hdx_fixture.h"
#include "vesseldata/hdx_readers.h"

namespace pelhor::test {
namespace {

bool screen_has(const std::vector<std::string>& screen, const std::string& text) {
    for (const auto& l : screen)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string bytes_of(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(HdxTest, UnitsOfEachFileFromItsGravityAndDensity) {
    struct Case {
        float g, rho;
        int status;
        float lenf, massf;
        std::string length, mass, fourth;
    };
    const std::string converted = "HDX data converted to SI units before being used in Pelhor.";
    const std::string metre = "Assumed length unit of HDX data is meter (m).", feet = "Assumed length unit of HDX data is feet (ft).";
    const Case cases[] = {
        {9.80665f, 1025.0f, 0, 1.0f, 1.0f, metre, "Assumed mass unit of HDX data is kilogramme (kg).", ""},
        // 0.3048^3 x 1025 / 1.9905 = 14.58: the slug
        {32.174f, 1.9905f, 0, 0.3048f, 14.593903f, feet, "Assumed mass unit of HDX data is slug (slug).", converted},
        {9.80665f, 1.025f, 0, 1.0f, 1000.0f, metre, "Assumed mass unit of HDX data is metric ton (tonne).", converted},
        // 0.3048^3 x 1025 / 0.028568 = 1016: within 5 % of the tonne first, feet make it the long ton
        {32.174f, 0.028568f, 0, 0.3048f, 1016.047f, feet, "Assumed mass unit of HDX data is UK long ton (ton).", converted},
        // e = 1.961 is no length unit
        {5.0f, 1025.0f, -2, 1.0f, 1.0f, "Unknown length unit of HDX data.", "Mass unit not tested.",
         "SI units assumed. No conversion of HDX data."},
    };
    // one run, one file after the other: each file is read in its own units
    for (const auto& c : cases) {
        SCOPED_TRACE(c.g);
        HdxModel m;
        m.globals(c.g, c.rho);
        ASSERT_EQ(open_model(m, HdxForm::formatted), 0);
        float lenf = 0, massf = 0;
        std::array<std::string, 2> text;
        int st = 99;
        HYDUNT(lenf, massf, text, st);
        EXPECT_EQ(st, c.status);
        EXPECT_FLOAT_EQ(lenf, c.lenf);
        EXPECT_FLOAT_EQ(massf, c.massf);
        std::array<std::string, 4> msg;
        HYDUMS(st, text, msg);
        EXPECT_EQ(msg[0], pelhor::fixed("Reading WGLOBEDF record of the Halko Hydrodynamic Results File (HDX).", 80));
        EXPECT_EQ(msg[1], pelhor::fixed(c.length, 80));
        EXPECT_EQ(msg[2], pelhor::fixed(c.mass, 80));
        EXPECT_EQ(msg[3], pelhor::fixed(c.fourth, 80));
    }
}

TEST_F(HdxTest, FileWithoutGlobalRecordIsTakenInSiUnits) {
    HdxModel m;
    m.body(1, 1);
    ASSERT_EQ(open_model(m, HdxForm::direct), 0);
    float lenf = 0, massf = 0;
    std::array<std::string, 2> text;
    int st = 0;
    HYDUNT(lenf, massf, text, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(lenf, 1.0f);
    std::array<std::string, 4> msg;
    HYDUMS(st, text, msg);
    EXPECT_EQ(msg[1], pelhor::fixed("No WGLOBDEF record found. SI units assumed. No conversion of HDX data.", 80));
}

TEST_F(HdxTest, RefusedFilesAndKeywords) {
    HdxModel m;
    m.globals(9.80665f, 1025.0f);
    // the keyword is compared in upper case
    EXPECT_EQ(open_hdx("ship", "hdx "), -1);
    // a direct-access file without data
    write_file(file("empty.HDN"), "");
    EXPECT_EQ(open_hdx("empty", "HDN "), -1);
    // a formatted file that stops without its end record
    write_file(file("cut.HDX"), m.formatted(false));
    EXPECT_EQ(open_hdx("cut", "HDX "), -1);
    // a file that is not there
    EXPECT_EQ(open_hdx("missing", "HDU "), -1);
    const auto s = screen();
    EXPECT_TRUE(screen_has(s, "Result file hdx type does not exist"));
    EXPECT_TRUE(screen_has(s, "Result Interface File"));
    EXPECT_TRUE(screen_has(s, "Cannot transfer global Result data"));
    EXPECT_TRUE(screen_has(s, "Cannot open Result Interface File"));
}

TEST_F(HdxTest, EveryFormOpensWithLowerCaseExtensionsAndTheDirectFileStaysUnchanged) {
    HdxModel m;
    m.globals(9.80665f, 1025.0f, 1, 250.0f);
    m.body(1, 1);
    m.result(1, 1, 0.0f, 1, 0.5f);
    for (HdxForm f : all_forms) {
        SCOPED_TRACE(form_name(f));
        const std::string ext = f == HdxForm::formatted ? "hdx" : (f == HdxForm::unformatted ? "hdu" : "hdn");
        ASSERT_EQ(open_model(m, f, "ship", ext), 0);
        const std::string before = bytes_of(file("ship." + ext));
        FArray<std::complex<float>> tf;
        FArray<float> fre, dir;
        int nfre = 0, ndir = 0, lt = 0, ierr = 0;
        float depth = 0;
        std::string text(132, ' ');
        std::array<std::string, 4> msg;
        RWFMHDX(tf, fre, dir, 1, 1, 1, nfre, ndir, depth, lt, text, msg, ierr);
        EXPECT_EQ(depth, 250.0f);
        EXPECT_EQ(nfre, 1);
        // a later open closes the file; at the end of the run every file is closed
        ASSERT_EQ(open_hdx("ship", "HDX "), f == HdxForm::formatted ? 0 : -1);
        MACL02(0);
        EXPECT_EQ(bytes_of(file("ship." + ext)), before);
        // the next form in a run of its own
        TearDown();
        SetUp();
    }
}

TEST_F(HdxTest, ListsOfFrequenciesAndHeadings) {
    HdxModel m;
    m.globals(9.80665f, 1025.0f);
    for (int k = 1; k <= 20; ++k) m.result(k, 1, 0.0f, k, 0.1f * static_cast<float>(k));
    // a record of three parameters: its heading is listed, no result of it is
    m.add("WDRESREF", {21, 1, 3, 1, 2, 1.5f, 2, 1, 0.1f, 3, 1, 0});
    ASSERT_EQ(open_model(m, HdxForm::direct), 0);
    int n = 0, st = 0;
    std::vector<int> idx;
    std::vector<float> val;
    HYDFHL("FREQ", 1, n, idx, val, st);
    EXPECT_EQ(n, 20);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(idx, std::vector<int>{1});
    HYDFHL("HEAD", 5, n, idx, val, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(idx, (std::vector<int>{1, 2}));
    EXPECT_EQ(val, (std::vector<float>{0.0f, 1.5f}));
    std::vector<int> refs;
    HYDRRF("HEAD", 2, 50, n, refs, val, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(n, 0);
    HYDRRF("HEAD", 1, 50, n, refs, val, st);
    EXPECT_EQ(n, 20);
    EXPECT_EQ(refs[19], 20);
    EXPECT_FLOAT_EQ(val[19], 2.0f);
    HYDRRF("HEAD", 1, 19, n, refs, val, st);
    EXPECT_EQ(st, 1);
    // the file's number of results is counted past the capacity, for the message
    EXPECT_EQ(n, 20);
    EXPECT_EQ(refs.size(), 19u);
}

}  // namespace
}  // namespace pelhor::test
