/*
 * Checks the control values held in DHS_DAT() and the text routines around them. Most tests go
 * through IDHS00, where option 1 stores the caller's int under a name and option 2 writes the
 * current value back into that same int. Its messages are compared with printed(), whose lines
 * pile up during a test, so a check depends on the calls made before it. The last tests take the
 * error report, the version texts and the line printer, which also blanks the line it is given.
 */
#include "datafile/control.h"

#include "datafile_fixture.h"

namespace pelhor {
namespace {

using datafile_test::DataFileTest;
using datafile_test::PRINT_UNIT;
class ControlTest : public DataFileTest {};

TEST_F(ControlTest, InitialState) {
    const auto& c = DHS_DAT();
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(c.DIRTRA, 16000);
    EXPECT_EQ(c.LZERO, 1);
    // The length is held twice, as the vector's size and in the header word HDR_LENGT.
    EXPECT_EQ(c.area.size(), 1000000u);
    EXPECT_EQ(c.area(HDR_LENGT), 1000000);
    EXPECT_EQ(c.area(HDR_NEXT), 0);  // not set up
    EXPECT_EQ(c.area(HDR_NWR), 1024);
    EXPECT_EQ(c.area(HDR_FILE_RECORD), 19);
}

TEST_F(ControlTest, SettingParameters) {
    struct Case {
        const char* name;
        int value;
        const char* line;  // written after the change; empty: none
    };
    const Case cases[] = {
        {"IW", PRINT_UNIT, "     Print unit:        IW     =    77"},
        {"MAXSUB", 48, "     Submatrix size:    MAXSUB =    48"},
        {"NWORK", 30000, "     Real work area:    NWORK  =   30000"},
        {"NIWORK", 9000, "     Integer work area: NIWORK =    9000"},
        {"NWR", 2048, "     Buffer size:       NWR    =  2048"},
        {"LENGT", 500000, "     Buffer area:       LENGT  =      500000"},
        {"LENEXT", 70000, "     Extended buffer:   LENEXT =       70000"},
        {"DIRTRA", 8000, "     Direct transfer:   IDRTRA =  8000"},
        {"IPSWMD", 2, ""},
        {"IZERO", -1, ""},
        {"LASY", 1, ""},
        {"IERR", -4, "     Error Flag:        IERR = -4"},
    };
    for (const auto& c : cases) {
        int v = c.value;
        // Output accumulates, so the count before the call separates this row's message from those
        // of earlier rows: exactly one line more, or none where the row's text is empty.
        const auto before = printed().size();
        IDHS00(c.name, v, 1);
        const auto lines = printed();
        if (*c.line) {
            ASSERT_EQ(lines.size(), before + 1) << c.name;
            EXPECT_EQ(lines.back(), c.line);
        } else {
            EXPECT_EQ(lines.size(), before) << c.name;
        }
        int got = 0;
        IDHS00(c.name, got, 2);
        EXPECT_EQ(got, c.value) << c.name;
    }
    // NWR and LENGT act on the pool itself: one lands in its header, the other resizes the area.
    // The resize is accepted here because HDR_NEXT is still 0.
    EXPECT_EQ(DHS_DAT().area(HDR_NWR), 2048);
    EXPECT_EQ(DHS_DAT().area.size(), 500000u);
    EXPECT_EQ(DHS_DAT().IERR, -4);
    // names are compared without trailing blanks
    int v = 0;
    IDHS00("DIRTRA  ", v, 2);
    EXPECT_EQ(v, 8000);
}

TEST_F(ControlTest, RefusedChanges) {
    int v = 7;
    IDHS00("NCDA", v, 1);
    auto lines = printed();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "     Not allowed to change parameter: NCDA");
    EXPECT_EQ(lines[4], " *** ERROR return from IDHS00 ***");
    // Reading the name is allowed although setting it is not, and the 0 shows that the refused 7
    // was not stored.
    IDHS00("NCDA", v, 2);
    EXPECT_EQ(v, 0);

    v = 123;
    IDHS00("XYZ", v, 2);
    EXPECT_EQ(v, 123);
    // Index 6 is the second line after the five printed by the first refusal, so an added message
    // above shifts it.
    EXPECT_EQ(printed()[6], "     Parameter name not recognized :XYZ");

    v = 5;
    IDHS00("LASY", v, 1);
    IDHS00("LASY", v, 2);
    EXPECT_EQ(v, 0);

    // integers are one word or two: 3 is refused, 2 taken
    v = 3;
    IDHS00("NSPI", v, 1);
    EXPECT_EQ(printed().back(), " *** ERROR return from IDHS00 ***");
    IDHS00("NSPI", v, 2);
    EXPECT_EQ(v, 1);
    v = 2;
    IDHS00("NSPI", v, 1);
    v = 0;
    IDHS00("NSPI", v, 2);
    EXPECT_EQ(v, 2);
    v = 1;
    IDHS00("NSPI", v, 1);

    // the buffer area keeps its length once the system is set up
    DHS_DAT().area(HDR_NEXT) = 1;
    v = 2000;
    IDHS00("LENGT", v, 1);
    IDHS00("LENGT", v, 2);
    EXPECT_EQ(v, 1000000);

    v = 1;
    IDHS00("NWR", v, 3);
    EXPECT_EQ(printed().back(), "     Option value not recognized :         3");
    EXPECT_EQ(DHS_DAT().IERR, 0);  // nothing here sets the error flag
}

TEST_F(ControlTest, ZeroingSwitch) {
    int v = 0;
    IDHS00("LZERO", v, 1);
    EXPECT_EQ(printed().back(), "     Files Not cleared: LZERO  =       F");
    IDHS00("LZERO", v, 2);
    EXPECT_EQ(v, 0);
    v = 1;
    IDHS00("LZERO", v, 1);
    EXPECT_EQ(printed().back(), "     Zeroing of files:  IZERO  =     0");
    // 9 is not kept as such: the switch still reads 1, the value set just before.
    v = 9;
    IDHS00("LZERO", v, 1);
    IDHS00("LZERO", v, 2);
    EXPECT_EQ(v, 1);
}

TEST_F(ControlTest, Traces) {
    // The switch is set directly in the control block, not through IDHS00, so the four lines
    // counted below come from the single call.
    DHS_DAT().IPSWAL = 3;
    int v = 3;
    IDHS00("NWS", v, 1);
    const auto lines = printed();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "     Entering IDHS00: CPAR=NWS IPAR=         3 IOP=   1");
    EXPECT_EQ(lines[3], "     Leaving IDHS00: CPAR=NWS IPAR=         3 IOP=   1");
}

TEST_F(ControlTest, ErrorReturnLines) {
    error_return("MDOP00", -6);
    EXPECT_EQ(DHS_DAT().IERR, -6);
    const std::vector<std::string> expected = {"", "", "", " *** ERROR RETURN FROM MDOP00 ***", "",
                                               "     ERROR FLAG = -6"};
    EXPECT_EQ(printed(), expected);
}

TEST_F(ControlTest, Version) {
    std::string text(30, '?');
    VSTR00(text);
    // The version is padded to 7 characters and may not be longer, because 7 - size() is unsigned
    // and would wrap. The fixed parts take 7 + 7 + 1 + 4 = 19 of the 30 characters, leaving 11 for
    // the date.
    EXPECT_EQ(text, "TUVELD " + std::string(DHS_VERSION) + std::string(7 - std::string(DHS_VERSION).size(), ' ') + "/" +
                        DHS_RELEASE_DATE + "/SP ");
    // The x fill makes the check on f1 meaningful: blanks can only come from VERS00.
    std::string id(7, ' '), title(100, ' '), version(7, ' '), f1(50, 'x'), f2(100, 'x'), date(11, ' ');
    VERS00(id, title, version, f1, f2, date);
    EXPECT_EQ(id, "TUVELDS");
    EXPECT_EQ(title.substr(0, 31), "General Finite Element Library ");
    EXPECT_EQ(title.size(), 100u);
    EXPECT_EQ(f1, std::string(50, ' '));
    EXPECT_EQ(date.size(), 11u);
    EXPECT_EQ(date[2], '-');
    EXPECT_EQ(date[6], '-');
}

TEST_F(ControlTest, PrintRoutine) {
    std::string line(200, 'a');
    // Cycling letters make a cut at the wrong place visible: the 132nd character has i = 131, and
    // 131 % 26 = 1 gives 'b'. The copy is needed because PRTL00 overwrites its argument.
    for (int i = 0; i < 200; ++i) line[static_cast<std::size_t>(i)] = static_cast<char>('a' + i % 26);
    const std::string original = line;
    PRTL00(line, 200);
    const auto lines = printed();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], " ** WARNING ** From print routine. ");
    EXPECT_EQ(lines[4], " Next line has  200 characters - truncated to 132");
    EXPECT_EQ(lines[5], original.substr(0, 132));
    EXPECT_EQ(line, std::string(200, ' '));

    std::string short_line = "     a short line";
    // 17 is the exact length of the text, 5 blanks and 12 characters, so the whole string is
    // blanked afterwards.
    PRTL00(short_line, 17);
    EXPECT_EQ(printed().back(), "     a short line");
    EXPECT_EQ(short_line, std::string(17, ' '));
    // a length beyond the line prints the line only
    std::string s = "abc";
    PRTL00(s, 10);
    EXPECT_EQ(printed().back(), "abc");
}

}  // namespace
}  // namespace pelhor
