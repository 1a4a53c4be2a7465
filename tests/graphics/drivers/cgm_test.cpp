// The CGM driver: the element codings of the three encodings against the bytes ISO 8632 parts 2-4
// give by hand, and whole metafiles written through the package and read back by the test decoder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../model/test_support.h"
#include "cgm_decoder.h"
#include "graphics/core/devices.h"
#include "graphics/core/driver_interface.h"
#include "graphics/core/package_state.h"
#include "graphics/core/pictures.h"
#include "graphics/drivers/cgm_driver.h"
#include "graphics/drivers/cgm_encoding.h"
#include "graphics/drivers/install.h"
#include "file_device_fixture.h"
#include "program_run.h"

namespace pelhor {
namespace {

using test::CgmElement;

const char* kClock = "Sat Dec 12 10:20:30 2026";

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// The bytes one CgmWriter session writes.
std::string encode(int encoding, const std::function<void(CgmWriter&)>& body) {
    test::ScratchDir dir;
    const std::string name = dir.file("e.cgm");
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    CgmWriter w;
    w.start(fd, encoding);
    body(w);
    w.write_out();
    ::close(fd);
    return test::file_text(name);
}

// The parameter bytes of one element of the character encoding: without its two opcode bytes and LF.
std::string character_parameters(const std::function<void(CgmWriter&)>& parameters) {
    const std::string e = encode(CGM_CHARACTER, [&](CgmWriter& w) {
        w.begin(1, 1);
        parameters(w);
        w.end();
    });
    return e.substr(2, e.size() - 3);
}
std::string character_integer(int v) {
    return character_parameters([&](CgmWriter& w) { w.integer(v); });
}
std::string character_real(float x) {
    return character_parameters([&](CgmWriter& w) { w.real(x); });
}

TEST(CgmEncoding, CharacterNumbers) {
    // basic format: 5-bit groups, the sign in the first byte, 0x20 while another byte follows; a
    // first group above 15 needs a leading group 0
    struct Case {
        int v;
        std::string expected;
    };
    const Case integers[] = {{1, bytes({0x41})},
                             {-1, bytes({0x51})},
                             {16, bytes({0x60, 0x50})},
                             {31, bytes({0x60, 0x5F})},
                             {32, bytes({0x61, 0x40})},
                             {32767, bytes({0x60, 0x7F, 0x7F, 0x5F})},
                             {-300, bytes({0x79, 0x4C})}};
    for (const Case& c : integers) EXPECT_EQ(character_integer(c.v), c.expected) << c.v;
    // reals: the fixed-point value with 16 fraction bits: 1.0 is 65536 = 2 x 32^3
    EXPECT_EQ(character_real(1.0f), bytes({0x62, 0x60, 0x60, 0x40}));
    EXPECT_EQ(character_real(0.0f), bytes({0x40}));
    EXPECT_EQ(character_real(-0.5f), bytes({0x71, 0x60, 0x60, 0x40}));  // 32768 = 1 x 32^3, negative
}

TEST(CgmEncoding, CharacterOpcodesStringsAndColours) {
    auto element = [](int c, int i) {
        return encode(CGM_CHARACTER, [&](CgmWriter& w) {
            w.begin(c, i);
            w.end();
        });
    };
    EXPECT_EQ(element(4, 1), bytes({0x20, 0x0A}));        // POLYLINE
    EXPECT_EQ(element(0, 1), bytes({0x30, 0x20, 0x0A}));  // BEGIN METAFILE
    EXPECT_EQ(element(5, 34), bytes({0x36, 0x30, 0x0A}));  // COLOUR TABLE
    EXPECT_EQ(element(4, 12), bytes({0x34, 0x20, 0x0A}));  // CIRCLE
    EXPECT_EQ(element(5, 2), bytes({0x35, 0x21, 0x0A}));   // LINE TYPE
    EXPECT_EQ(element(5, 19), bytes({0x35, 0x3A, 0x0A}));  // CHARACTER SET INDEX
    EXPECT_EQ(element(5, 22), bytes({0x36, 0x21, 0x0A}));  // INTERIOR STYLE
    const std::string s = encode(CGM_CHARACTER, [](CgmWriter& w) {
        w.begin(1, 2);
        w.string("AB");
        w.colour(255, 0, 128);
        w.end();
    });
    // colour bits two levels a byte, (r g b r g b): 255/0/128 is 101100, then 100100 three times
    EXPECT_EQ(s, bytes({0x31, 0x21, 0x1B, 'X', 'A', 'B', 0x1B, '\\', 0x40 + 0x2C, 0x40 + 0x24, 0x40 + 0x24, 0x40 + 0x24,
                        0x0A}));
    // point lists: the first point absolute, the others as steps
    const std::string line = encode(CGM_CHARACTER, [](CgmWriter& w) {
        w.begin(4, 1);
        const std::array<float, 4> xy{1.0f, 0.0f, 0.5f, 0.0f};
        w.points(xy);
        w.end();
    });
    EXPECT_EQ(line, bytes({0x20, 0x62, 0x60, 0x60, 0x40, 0x40, 0x71, 0x60, 0x60, 0x40, 0x40, 0x0A}));
}

TEST(CgmEncoding, BinaryHeadersAndNumbers) {
    auto polyline = [](int n) {
        return encode(CGM_BINARY, [&](CgmWriter& w) {
            w.begin(4, 1);
            std::vector<float> xy(static_cast<std::size_t>(2 * n), 0.25f);
            w.points(xy);
            w.end();
        });
    };
    const std::string two = polyline(2);
    ASSERT_EQ(two.size(), 4u + 16u);
    EXPECT_EQ(two.substr(0, 4), bytes({0x00, 0x00, 0x40, 0x30}));  // no-op, then 4/1 with 16 bytes
    EXPECT_EQ(two.substr(4, 4), bytes({0x00, 0x00, 0x40, 0x00}));  // 0.25: whole 0, fraction 0x4000
    const std::string four = polyline(4);
    ASSERT_EQ(four.size(), 4u + 32u);
    EXPECT_EQ(four.substr(0, 4), bytes({0x40, 0x3F, 0x00, 0x20}));  // long form, 32 bytes
    const std::string reals = encode(CGM_BINARY, [](CgmWriter& w) {
        w.begin(2, 1);
        w.enumeration(1, "METRIC");
        w.ieee_real(10.0f);
        w.real(-0.25f);
        w.integer(-2);
        w.string("PIC");
        w.end();
    });
    // 2/1 with 2 + 4 + 4 + 2 + 4 = 16 bytes
    EXPECT_EQ(reals, bytes({0x00, 0x00, 0x20, 0x30, 0x00, 0x01, 0x41, 0x20, 0x00, 0x00, 0xFF, 0xFF, 0xC0, 0x00, 0xFF,
                            0xFE, 0x03, 'P', 'I', 'C'}));
    // an odd parameter count is padded
    const std::string odd = encode(CGM_BINARY, [](CgmWriter& w) {
        w.begin(2, 7);
        w.colour(1, 2, 3);
        w.end();
    });
    EXPECT_EQ(odd, bytes({0x00, 0x00, 0x20, 0xE3, 1, 2, 3, 0}));
}

TEST(CgmEncoding, ClearTextRecords) {
    const std::string t = encode(CGM_CLEAR_TEXT, [](CgmWriter& w) {
        w.begin(1, 1);
        w.integer(1);
        w.end();
        w.begin(1, 4);
        w.integer(-32767);
        w.integer(32767);
        w.end();
        w.begin(2, 6);
        w.point(0.0f, 1.42f);
        w.end();
        w.begin(5, 3);
        w.real(1.42f);
        w.end();
        w.begin(2, 7);
        w.colour(255, 0, 7);
        w.end();
        w.begin(0, 3);
        w.string("PICTURE 001");
        w.end();
        w.begin(5, 22);
        w.enumeration(1, "SOLID");
        w.end();
        const std::array<int, 9> cells{1, 2, 3, 4, 5, 6, 7, 8, 9};
        w.begin(5, 32);
        w.integers(cells);
        w.end();
    });
    const std::string expected = " MF_Version\n         1\n ;\n"
                                 " INTEGER_Prec\n    -32767\n     32767\n ;\n"
                                 " VDC_Ext\n    (0.00000E+00,0.14200E+01)\n ;\n"
                                 " LineWidth\n    0.14200E+01\n ;\n"
                                 " BackColr\n    255,  0,  7\n ;\n"
                                 " BegPic\n    \"PICTURE 001\"\n ;\n"
                                 " IntStyle\n    SOLID\n ;\n"
                                 " PatTable\n         1       2       3       4       5       6       7       8\n"
                                 "         9\n ;\n";
    EXPECT_EQ(t, expected);
}

// ---- whole metafiles through the package ---------------------------------------------------------

class Cgm : public test::FileDeviceTest {
protected:
    Cgm() : FileDeviceTest(35, cgm_reset, "plot.cgm", kClock) {}
    // Opens device 35 on a new file; options 2-10 as given (option 3 the encoding).
    void open(std::vector<int> options) {
        encoding_ = options.size() >= 2 && options[1] >= 2 && options[1] <= 4 ? options[1] : 2;
        open_device(std::move(options));
    }
    std::vector<CgmElement> close() {
        std::string error;
        auto elements = test::decode_cgm(release_device(), encoding_, error);
        EXPECT_EQ(error, "");
        return elements;
    }
    static std::vector<const CgmElement*> all(const std::vector<CgmElement>& e, const std::string& name) {
        std::vector<const CgmElement*> found;
        for (const auto& x : e)
            if (x.name == name) found.push_back(&x);
        return found;
    }
    // The first element of that name; a missing one fails the test.
    static const CgmElement& one(const std::vector<CgmElement>& e, const std::string& name) {
        static const CgmElement missing;
        for (const auto& x : e)
            if (x.name == name) return x;
        ADD_FAILURE() << "no element " << name;
        return missing;
    }
    static void expect_near(const std::vector<double>& got, const std::vector<double>& expected) {
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], expected[k], 1e-4) << k;
    }
    // The element names after the first BegPicBody, up to the EndPic.
    static std::string body(const std::vector<CgmElement>& e) {
        std::vector<CgmElement> part;
        bool in = false;
        for (const auto& x : e) {
            if (x.name == "EndPic") break;
            if (in) part.push_back(x);
            if (x.name == "BegPicBody") in = true;
        }
        return test::cgm_names(part);
    }
    int encoding_ = 2;
};

TEST_F(Cgm, MetafileOpenedAndReleasedAtOnceInEachEncoding) {
    for (int encoding : {2, 3, 4}) {
        SCOPED_TRACE(encoding);
        SetUp();
        open({0, encoding});
        const auto e = close();
        // the package opens devices with national character set 2: CHARACTER SET INDEX among the defaults
        EXPECT_EQ(test::cgm_names(e),
                  "Beg_MF MF_Version MF_Desc VDC_Type INTEGER_Prec REAL_Prec INDEX_Prec ColrPrec ColrIndexPrec "
                  "MaxColrIndex ColrValueExt MF_ElemList CharSetList BegMF_Defaults VDC_RealPrec MarkerSizeMode "
                  "VDC_Ext TextPrec CharSetIndex ColrTable EndMF_Defaults BegPic BackColr BegPicBody EndPic End_MF");
        if (HasFailure()) return;
        EXPECT_EQ(one(e, "Beg_MF").texts, std::vector<std::string>{std::string("CGM ") + kClock});
        EXPECT_EQ(one(e, "MF_Desc").texts, std::vector<std::string>{"KAVI-F: CGM driver 1994-06"});
        EXPECT_EQ(one(e, "BegPic").texts, std::vector<std::string>{"PICTURE 001"});
        EXPECT_EQ(one(e, "MF_Version").numbers, std::vector<double>{1});
        EXPECT_EQ(one(e, "CharSetIndex").numbers, std::vector<double>{2});
        // the abstract extents 1.42 x 1.0; black background, white foreground
        expect_near(one(e, "VDC_Ext").numbers, {0, 0, 1.42, 1.0});
        const std::vector<double> table{0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255,
                                        255, 0, 255, 255, 255, 0};
        EXPECT_EQ(one(e, "ColrTable").numbers, table);
        EXPECT_EQ(one(e, "BackColr").numbers, (std::vector<double>{0, 0, 0}));
        // eleven character sets, STD94 each, designations B ` G K f A Y Z L ` H
        std::string designations;
        for (const auto& t : one(e, "CharSetList").texts)
            if (t.size() == 1) designations += t;
        EXPECT_EQ(designations, "B`GKfAYZL`H");
        TearDown();
    }
}

TEST_F(Cgm, EveryClearBeginsAPictureWithItsBackgroundAndScale) {
    open({1, 2, 0, 0, 0, 0, 1});  // metric, character encoding, white background
    KVEMIA(8, 4, 0);
    KVEMIA(8, 4, 0);
    const auto e = close();
    const auto pictures = all(e, "BegPic");
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[1]->texts[0], "PICTURE 002");
    EXPECT_EQ(pictures[2]->texts[0], "PICTURE 003");
    const auto scales = all(e, "ScaleMode");
    ASSERT_EQ(scales.size(), 3u);
    expect_near(scales[2]->numbers, {1, 10.0});
    for (const auto* b : all(e, "BackColr")) EXPECT_EQ(b->numbers, (std::vector<double>{255, 255, 255}));
    // the metric default extents 27 x 19 (units of 10 mm), and the default table with 0 and 1 exchanged
    expect_near(one(e, "VDC_Ext").numbers, {0, 0, 27, 19});
    const auto& table = one(e, "ColrTable").numbers;
    EXPECT_EQ(std::vector<double>(table.begin(), table.begin() + 7), (std::vector<double>{0, 255, 255, 255, 0, 0, 0}));
    EXPECT_EQ(all(e, "EndPic").size(), 3u);
}

TEST_F(Cgm, LinesWriteAttributesOnlyWhenTheyChange) {
    open({0, 3});
    BGNPIC(1);
    point(1, 0.1f, 0.2f);
    point(3, 0.5f, 0.2f);
    point(3, 0.5f, 0.6f);
    ENDPIC();
    BGNPIC(1);
    KVEMIA(8, 1, 4);  // dashed: CGM line type 2
    const std::array<std::int32_t, 1> red{2};
    KVEMID(11, 0, std::span<const std::int32_t>(red), 1);
    point(3, 0.7f, 0.6f);
    KVEMIA(8, 1, 2);  // points drawn as dots
    point(3, 0.1f, 0.1f);
    point(3, 0.2f, 0.1f);
    point(3, 0.3f, 0.1f);
    ENDPIC();
    const auto e = close();
    // the first polyline names its colour and width (readers such as LibreOffice keep a white hairline
    // as their own default), the picture-start line type 1 stands; the unit square maps onto the 1.0
    // high extent
    EXPECT_EQ(body(e), "LineColr LineWidth Line LineColr LineType Line LineType Line Line Line");
    const auto lines = all(e, "Line");
    ASSERT_EQ(lines.size(), 5u);
    expect_near(lines[0]->numbers, {0.1, 0.2, 0.5, 0.2, 0.5, 0.6});
    const auto colours = all(e, "LineColr");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0]->numbers, (std::vector<double>{1}));
    EXPECT_EQ(colours[1]->numbers, (std::vector<double>{2}));
    EXPECT_EQ(one(e, "LineWidth").numbers, (std::vector<double>{1}));
    EXPECT_EQ(one(e, "LineType").numbers, (std::vector<double>{2}));
    // the dashed line starts at the current point
    EXPECT_NEAR(lines[1]->numbers[0], 0.5, 1e-4);
    EXPECT_NEAR(lines[1]->numbers[2], 0.7, 1e-4);
    for (int k = 2; k < 5; ++k) {
        ASSERT_EQ(lines[k]->numbers.size(), 4u);
        EXPECT_EQ(lines[k]->numbers[0], lines[k]->numbers[2]);
        EXPECT_NEAR(lines[k]->numbers[0], 0.1 * (k - 1), 1e-4);
    }
}

TEST_F(Cgm, PolygonKeepsItsFirst128Vertices) {
    open({0, 3});
    BGNPIC(1);
    KVEMIA(8, 11, 1);
    point(1, 0.0f, 0.0f);
    for (int k = 1; k <= 130; ++k) point(3, 0.005f * static_cast<float>(k), 0.5f);
    KVEMIA(8, 11, 0);
    ENDPIC();
    const auto e = close();
    const auto polygons = all(e, "Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0]->numbers.size(), 256u);
    EXPECT_NEAR(polygons[0]->numbers[254], 0.64, 1e-4);
    EXPECT_EQ(one(e, "IntStyle").numbers, (std::vector<double>{1}));  // SOLID
    EXPECT_EQ(all(e, "Line").size(), 0u);
}

TEST_F(Cgm, ColourPatternsAreDefinedOncePerPicture) {
    open({0, 4});
    BGNPIC(1);
    KVEMIA(12, 1, 2);   // pattern mode 2
    KVEMIA(8, 11, 128);  // bitmap 1 in colours 0 and 1
    point(3, 0.1f, 0.1f);
    point(3, 0.2f, 0.1f);
    point(3, 0.2f, 0.2f);
    KVEMIA(8, 11, 0);
    KVEMIA(8, 11, 128);
    KVEMIA(8, 11, 0);
    KVEMIA(8, 11, 128 + 24 + 12);  // the inverse of bitmap 1 in colours 0 and 2
    KVEMIA(8, 11, 0);
    ENDPIC();
    KVEMIA(8, 4, 0);
    BGNPIC(1);
    KVEMIA(12, 1, 2);
    KVEMIA(8, 11, 128);
    KVEMIA(8, 11, 0);
    ENDPIC();
    const auto e = close();
    const auto tables = all(e, "PatTable");
    ASSERT_EQ(tables.size(), 3u);
    // index 9, 8 x 8, local precision 0; first row of bitmap 0x88 = 10001000 with a = 0, b = 1
    const std::vector<double> head{9, 8, 8, 0, 0, 1, 1, 1, 0, 1, 1, 1};
    EXPECT_EQ(std::vector<double>(tables[0]->numbers.begin(), tables[0]->numbers.begin() + 12), head);
    EXPECT_EQ(tables[0]->numbers.size(), 4u + 64u);
    // pattern 13 (index 21): bitmap 1 inverted, colours 0 and 2 exchanged: set bits 2, clear bits 0
    const std::vector<double> inverse{21, 8, 8, 0, 2, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(std::vector<double>(tables[1]->numbers.begin(), tables[1]->numbers.begin() + 12), inverse);
    EXPECT_EQ(tables[2]->numbers[0], 9);  // the next picture defines it again
    const auto sizes = all(e, "PatSize");
    ASSERT_GE(sizes.size(), 1u);
    // 8 cells of 1/512 of the 1.0 side: height vector (0, 8/512), width vector (8/512, 0)
    EXPECT_NEAR(sizes[0]->numbers[1], 8.0 / 512.0, 1e-6);
    EXPECT_NEAR(sizes[0]->numbers[2], 8.0 / 512.0, 1e-6);
    EXPECT_EQ(one(e, "IntStyle").texts, std::vector<std::string>{"PAT"});
    EXPECT_EQ(one(e, "PatIndex").numbers, (std::vector<double>{9}));
}

TEST_F(Cgm, TextGeometryArcsCirclesAndCells) {
    open({0, 2});
    BGNPIC(1);
    // two characters from (0.1, 0.5) to (0.3, 0.5), up to (0.1, 0.55): height 0.05, pitch 0.1; with the
    // width factor 0.7 the expansion is 0.1 / 0.05 = 2 and the spacing 0
    point(1, 0.1f, 0.5f);
    point(5, 0.3f, 0.5f);
    point(9, 0.1f, 0.55f);
    send_text("OK");
    // an arc of radius 0.1 around (0.5, 0.5) from (0.6, 0.5) to (0.5, 0.6), and a full circle
    point(1, 0.6f, 0.5f);
    point(5, 0.5f, 0.6f);
    point(9, 0.5f, 0.5f);
    KVEMIA(8, 8, 0);
    point(5, 0.5f, 0.6f);
    KVEMIA(8, 8, 0);
    // a row of three cells at pixel (10, 20)
    const std::array<std::int32_t, 5> row{10, 20, 1, 2, 300};
    KVEMID(11, 6, std::span<const std::int32_t>(row), 5);
    ENDPIC();
    const auto e = close();
    // the text, the arc and the circle each name their colour at its first use in the picture
    EXPECT_EQ(body(e), "CharHeight CharExpan TextColr Text LineColr LineWidth ArcCtr FillColr Circle CellArray");
    const double q = 1.0 / 65536.0;
    EXPECT_NEAR(one(e, "CharHeight").numbers[0], 0.05, 2 * q);
    EXPECT_NEAR(one(e, "CharExpan").numbers[0], 2.0, 1e-3);
    const auto* text = all(e, "Text")[0];
    EXPECT_EQ(text->texts, std::vector<std::string>{"OK"});
    EXPECT_NEAR(text->numbers[0], 0.1, q);
    EXPECT_EQ(text->numbers[2], 1);  // FINAL
    const auto& arc = one(e, "ArcCtr").numbers;
    const std::vector<double> expected_arc{0.5, 0.5, 0.1, 0, 0, 0.1, 0.1};
    ASSERT_EQ(arc.size(), expected_arc.size());
    for (std::size_t k = 0; k < arc.size(); ++k) EXPECT_NEAR(arc[k], expected_arc[k], 2 * q) << k;
    const auto& circle = one(e, "Circle").numbers;
    EXPECT_NEAR(circle[2], 0.1, 2 * q);  // from (0.5, 0.6) around (0.5, 0.5)
    // P = (10, 20) pixels of 1/512, Q = P + (3, -1) pixels, R = (Q.x, P.y); 300 becomes colour 1
    const auto& cells = one(e, "CellArray").numbers;
    const std::vector<double> expected_cells{10 / 512.0, 20 / 512.0, 13 / 512.0, 19 / 512.0, 13 / 512.0, 20 / 512.0,
                                             3, 1, 0, 0, 1, 2, 1};
    ASSERT_EQ(cells.size(), expected_cells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) EXPECT_NEAR(cells[k], expected_cells[k], q) << k;
}

TEST_F(Cgm, UserPatternsAndDeviceData) {
    open({0, 3, 0, 0, 200, 100});  // abstract extents 2.0 x 1.0
    std::array<int, 1> none{};
    std::array<float, 4> reals{};
    DATDEV(none, 0, reals, 4);
    EXPECT_FLOAT_EQ(reals[0], 2.0f);
    EXPECT_FLOAT_EQ(reals[1], 1.0f);
    EXPECT_FLOAT_EQ(reals[3], 1.0f);
    BGNPIC(1);
    // style 3 (slot 1), 2 x 2 cells in two instructions
    const std::array<std::int32_t, 5> first{3 + 256, 2, 2, 4, 5};
    const std::array<std::int32_t, 5> last{3, 2, 2, 6, 7};
    KVEMID(11, 2, std::span<const std::int32_t>(first), 5);
    KVEMID(11, 2, std::span<const std::int32_t>(last), 5);
    KVEMIA(12, 1, 2);
    KVEMIA(8, 11, 3);
    point(3, 0.1f, 0.1f);
    point(3, 0.2f, 0.1f);
    point(3, 0.2f, 0.2f);
    KVEMIA(8, 11, 0);
    ENDPIC();
    const auto e = close();
    expect_near(one(e, "VDC_Ext").numbers, {0, 0, 2, 1});
    const auto tables = all(e, "PatTable");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->numbers, (std::vector<double>{1, 2, 2, 0, 4, 5, 6, 7}));
    // pattern index 1 is the picture-start value: only the style and the 2 x 2 cell size are written
    EXPECT_EQ(one(e, "IntStyle").numbers, (std::vector<double>{2}));
    EXPECT_EQ(all(e, "PatIndex").size(), 0u);
    expect_near(one(e, "PatSize").numbers, {0, 2 / 512.0, 2 / 512.0, 0});
}

TEST_F(Cgm, OpenWithoutAFileFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto open_on_standard_output = [] {
        const std::array<int, 1> none{1};
        NITOPT(none, 1);
        NITDEV(35);
    };
    EXPECT_EXIT(open_on_standard_output(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace pelhor
