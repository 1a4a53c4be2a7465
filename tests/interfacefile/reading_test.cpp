// Reading results files written word by word from their layout (results_writer.h), in both byte
// orders: every expected value is the one the writer put at those references.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "datafile/control.h"
#include "interfacefile/groups.h"
#include "interfacefile/layout.h"
#include "interfacefile/records.h"
#include "interfacefile/results_writer.h"
#include "interfacefile/selection.h"
#include "interfacefile/toolkit_fixture.h"
#include "services/text.h"

namespace pelhor {
namespace {

using interfacefile_test::ResultsFileWriter;
using interfacefile_test::ToolkitTest;

class ReadingTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        ASSERT_EQ(set_up(10, 1, 32), 0);
    }
    // Writes the file, opens it with `keyword` and selects its first result set.
    void open_file(ResultsFileWriter& w, bool swapped, const std::string& keyword = "READ", int expected_set = 3) {
        w.write(path("x.HDN"), swapped);
        ASSERT_EQ(open("x.HDN", keyword), "RESULTS");
        int isel = 0, ierr = -1;
        CSEL73(isel, ierr);
        ASSERT_EQ(ierr, 0);
        ASSERT_EQ(isel, expected_set);
    }
    // The records GREC73 returns until the end of the group: their first reference words (2, 3, 4).
    std::vector<std::array<int, 3>> all_records(const std::string& group, int nref) {
        std::vector<std::array<int, 3>> got;
        std::vector<float> rec(36);
        for (int n = 0; n < 50; ++n) {
            int nwr = 0, ierr = 0;
            GREC73(group, nwr, rec, 36, ierr);
            if (ierr == 7303) break;
            EXPECT_GE(ierr, 0);
            std::array<int, 3> r{};
            for (int k = 0; k < nref; ++k) r[static_cast<std::size_t>(k)] = static_cast<int>(rec[static_cast<std::size_t>(k + 1)]);
            got.push_back(r);
        }
        return got;
    }
    static std::vector<float> values(long long i, int n) {
        std::vector<float> v(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = static_cast<float>(100 * i + k);
        return v;
    }
};

TEST_F(ReadingTest, RecordsByReferenceInBothByteOrders) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        ResultsFileWriter w({.set = 3});
        const int g = w.group("W1MOTION", 1, {6, 0, 0});
        for (long long i : {1, 2, 4}) w.record(g, {i, 0, 0}, values(i, 6));
        // a record whose reference word does not match its entry: entry 5 holds a record that says 3
        const long long bad = w.record(g, {3, 0, 0}, values(3, 6));
        w.poke(w.group_of(g).table + 3, 0);
        w.poke(w.group_of(g).table + 5, static_cast<std::int32_t>(bad));
        w.record(g, {6, 0, 0}, values(6, 6));
        open_file(w, swapped, swapped ? "OLD" : "READ");

        int nrec = 0, nref = 0, ierr = 0;
        std::array<int, 3> iref{};
        GNRC73("W1MOTION", nrec, iref, nref, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(nrec, 5);  // entries 1, 2, 4, 5, 6
        EXPECT_EQ(nref, 1);
        EXPECT_EQ(iref[0], 6);

        std::vector<float> rec(36, -1.0f);
        int nwr = 0;
        const int two[] = {2};
        GRES73("W1MOTION", nwr, two, 1, rec, 36, ierr);
        EXPECT_EQ(ierr, 0);
        ASSERT_EQ(nwr, 7);
        // word 1 the length, word 2 the reference, then 100 i + 1 ...
        const std::vector<float> expected = {7, 2, 201, 202, 203, 204, 205};
        EXPECT_EQ(std::vector<float>(rec.begin(), rec.begin() + 7), expected);

        // one past the used entries: outside, the reading position stays at 2
        const int seven[] = {7};
        GRES73("W1MOTION", nwr, seven, 1, rec, 36, ierr);
        EXPECT_EQ(ierr, 7305);
        int ind = 0, r = 0, irec = 0;
        FDGI73("W1MOTION", ind, r, irec, ierr);
        EXPECT_EQ(descriptor(ind, D_IDSEQ), 2);

        const int three[] = {3};
        GRES73("W1MOTION", nwr, three, 1, rec, 36, ierr);
        EXPECT_EQ(ierr, 7306);

        const int five[] = {5};
        GRES73("W1MOTION", nwr, five, 1, rec, 36, ierr);
        EXPECT_EQ(ierr, -7356);
        EXPECT_GE(lines_with("     Record is empty or destroyed."), 1);

        // two references given to a one-reference group: the notice, and the record of the first
        const int four_one[] = {4, 1};
        GRES73("W1MOTION", nwr, four_one, 2, rec, 36, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(rec[1], 4.0f);
        EXPECT_EQ(rec[2], 401.0f);
        EXPECT_GE(lines_with("     Wrong number of Reference values."), 1);

        int isel = 0;
        CLOS73(0, isel);
        EXPECT_EQ(isel, 0);
    }
}

TEST_F(ReadingTest, UnknownAndPredefinedNames) {
    ResultsFileWriter w({.set = 3});
    w.group("W1MOTION", 1, {2, 0, 0});
    open_file(w, false);
    struct Case {
        const char* name;
        int ierr;
    };
    const Case cases[] = {{"NOSUCH  ", 7331}, {"GNODE   ", 7309}};
    for (const auto& c : cases) {
        int nrec = 9, nref = 9, ierr = 0;
        std::array<int, 3> iref{9, 9, 9};
        GNRC73(c.name, nrec, iref, nref, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.name;
        EXPECT_EQ(nrec, 0) << c.name;
        EXPECT_EQ(iref[0], 0) << c.name;
    }
    // a group declared on the file without records: no records, its extents used 0
    int nrec = 9, nref = 0, ierr = 0;
    std::array<int, 3> iref{};
    GNRC73("W1MOTION", nrec, iref, nref, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nrec, 0);
    RWDG73("W1MOTION", 0, ierr);
    EXPECT_EQ(ierr, 7303);
}

TEST_F(ReadingTest, LoopOrdersVisitEveryRecordOnce) {
    ResultsFileWriter w({.set = 3});
    const int two = w.group("W2HDRIFT", 2, {3, 4, 0});
    w.record(two, {2, 3, 0}, values(23, 5));
    w.record(two, {1, 1, 0}, values(11, 5));
    const int three = w.group("AMATRIX3", 3, {2, 2, 2});
    for (const auto& r : std::vector<std::array<long long, 3>>{{1, 1, 2}, {2, 1, 1}, {1, 2, 1}, {1, 1, 1}})
        w.record(three, r, values(1, 5));
    open_file(w, false);

    int ierr = 0;
    RWDG73("W2HDRIFT", 0, ierr);
    EXPECT_EQ(ierr, 0);
    using R = std::vector<std::array<int, 3>>;
    EXPECT_EQ(all_records("W2HDRIFT", 2), (R{{1, 1, 0}, {2, 3, 0}}));
    // after the end the group starts again
    EXPECT_EQ(all_records("W2HDRIFT", 2), (R{{1, 1, 0}, {2, 3, 0}}));

    // three references: loop order 1 runs the third fastest, then the second, then the first;
    // 2 the third, then the first, then the second; 3 the first, then the second, then the third
    const R by_order[] = {{{1, 1, 1}, {1, 1, 2}, {1, 2, 1}, {2, 1, 1}},
                          {{1, 1, 1}, {1, 1, 2}, {2, 1, 1}, {1, 2, 1}},
                          {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {1, 1, 2}}};
    for (int order = 1; order <= 3; ++order) {
        RWDG73("AMATRIX3", order, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(all_records("AMATRIX3", 3), by_order[order - 1]) << order;
    }
}

TEST_F(ReadingTest, LongRecordsAreCutAndReadingMovesOn) {
    ResultsFileWriter w({.set = 3});
    const int g = w.group("W1MOTION", 1, {3, 0, 0});
    w.record(g, {1, 0, 0}, values(1, 39));  // 40 words
    w.record(g, {2, 0, 0}, values(2, 5));
    open_file(w, true, "OLD");
    int ierr = 0, nwr = 0;
    RWDG73("W1MOTION", 0, ierr);
    std::vector<float> rec(36);
    GREC73("W1MOTION", nwr, rec, 36, ierr);
    EXPECT_EQ(ierr, 7304);
    EXPECT_EQ(nwr, 36);
    EXPECT_EQ(rec[0], 40.0f);
    EXPECT_EQ(rec[35], 134.0f);  // word 36: 100 + 34
    GREC73("W1MOTION", nwr, rec, 36, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nwr, 6);
    EXPECT_EQ(rec[1], 2.0f);
    GREC73("W1MOTION", nwr, rec, 36, ierr);
    EXPECT_EQ(ierr, 7303);
}

TEST_F(ReadingTest, TextRecordsInBothByteOrders) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        ResultsFileWriter w({.set = 3});
        const int g = w.group("TEXT", 40, {2, 0, 0});
        w.text(g, 1, {"First line of the text", "Second line", "Third"}, 40);
        open_file(w, swapped, "OLD");
        std::string tname(80, '?');
        std::vector<std::string> lines(2, std::string(80, '?'));
        int ntname = 9, nline = 0, ierr = -1;
        const int one[] = {1};
        GTXT73("TEXT", one, 0, tname, ntname, 2, lines, nline, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(ntname, 0);
        EXPECT_EQ(nline, 2);
        EXPECT_EQ(lines[0], fixed("First line of the text", 80));
        EXPECT_EQ(lines[1], fixed("Second line", 80));
        int done = 0;
        CLOS73(0, done);
    }
}

TEST_F(ReadingTest, ChainedRecordsFollowTheirChain) {
    ResultsFileWriter w({.set = 3});
    const int g = w.group("BNDISPL", 52, {2, 2, 0});
    // kind 5: the references stand in words 2 and 6
    w.record(g, {1, 2, 0}, {1, 0, 0, 0, 0, 71}, {2, 6, 0}, true);
    w.record(g, {1, 2, 0}, {1, 0, 0, 0, 0, 72}, {2, 6, 0}, true);
    w.record(g, {2, 1, 0}, {1, 0, 0, 0, 0, 73}, {2, 6, 0}, true);
    open_file(w, false);
    std::vector<float> rec(36);
    int nwr = 0, ierr = 0;
    const int ref[] = {1, 2};
    GRES73("BNDISPL", nwr, ref, 2, rec, 36, ierr);
    EXPECT_EQ(ierr, 7351);  // another record follows in the chain
    EXPECT_EQ(rec[6], 71.0f);
    RWDG73("BNDISPL", 0, ierr);
    const int seen[][2] = {{7351, 71}, {7352, 72}, {7352, 73}};
    for (const auto& s : seen) {
        GREC73("BNDISPL", nwr, rec, 36, ierr);
        EXPECT_EQ(ierr, s[0]);
        EXPECT_EQ(rec[6], static_cast<float>(s[1]));
    }
    GREC73("BNDISPL", nwr, rec, 36, ierr);
    EXPECT_EQ(ierr, 7303);
}

TEST_F(ReadingTest, ExpandedHeadersAreRead) {
    // 21474 rows need the 7-word header; a third reference of 1000 the 9-word one
    ResultsFileWriter w({.set = 3});
    const int two = w.group("W2MDRIFT", 2, {21474, 1, 0});
    const int three = w.group("AMATRIX3", 3, {1, 1, 1000});
    EXPECT_EQ(w.group_of(two).hlen, 7);
    EXPECT_EQ(w.group_of(three).hlen, 9);
    w.record(two, {21470, 1, 0}, values(7, 5));
    w.record(three, {1, 1, 999}, values(9, 5));
    open_file(w, true, "OLD");
    std::vector<float> rec(36);
    int nwr = 0, ierr = 0;
    const int r2[] = {21470, 1}, r3[] = {1, 1, 999};
    GRES73("W2MDRIFT", nwr, r2, 2, rec, 36, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rec[3], 702.0f);  // words 2 and 3 hold the references, 702 is the third value
    GRES73("AMATRIX3", nwr, r3, 3, rec, 36, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rec[4], 903.0f);
    int nrec = 0, nref = 0;
    std::array<int, 3> iref{};
    GNRC73("AMATRIX3", nrec, iref, nref, ierr);
    EXPECT_EQ(nrec, 1);
    EXPECT_EQ(iref, (std::array<int, 3>{1, 1, 999}));
}

TEST_F(ReadingTest, ResultSetsAndPacketWalks) {
    // the only set is 7: asking for set 1 falls back to it; asking again returns at once
    {
        ResultsFileWriter w({.set = 7, .iext = true});
        w.group("W1MOTION", 1, {2, 0, 0});
        w.write(path("x.HDN"), false);
        ASSERT_EQ(open("x.HDN", "READ"), "RESULTS");
        int isel = 1, ierr = -1;
        CSEL73(isel, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(isel, 7);
        int nrec = 0, nref = 0;
        std::array<int, 3> iref{};
        GNRC73("W1MOTION", nrec, iref, nref, ierr);
        EXPECT_EQ(ierr, 0);  // restored through the IEXT packet's continuation
        CSEL73(isel, ierr);
        EXPECT_EQ(ierr, 0);
        CLOS73(0, ierr);
    }
    // a RESULTS packet whose PTAB header bears another name
    {
        ResultsFileWriter w({.set = 3, .ptab_name = "XTAB"});
        w.group("W1MOTION", 1, {2, 0, 0});
        w.write(path("y.HDN"), false);
        ASSERT_EQ(open("y.HDN", "READ"), "RESULTS");
        int isel = 0, ierr = 0;
        CSEL73(isel, ierr);
        EXPECT_EQ(ierr, -7337);
        CLOS73(0, ierr);
    }
    // only control packets: empty, still RESULTS, and no result set
    {
        ResultsFileWriter w({.results = false, .pad_to = 0});
        w.write(path("z.HDN"), false);
        EXPECT_EQ(open("z.HDN", "OLD"), "RESULTS");
        EXPECT_EQ(lines_with(" Warning from OPEN73: Old file is empty."), 1);
        int isel = 0, ierr = 0;
        CSEL73(isel, ierr);
        EXPECT_EQ(ierr, 7345);
        CLOS73(0, ierr);
        EXPECT_EQ(ierr, 0);
    }
}

TEST_F(ReadingTest, TwoWordIntegerFilesReadLikeOneWordFiles) {
    // The same records in a file of one-word integers read with NSPI 1 and in a file of two-word
    // integers (its end of data a two-word integer) read with NSPI 2, in both byte orders: the record
    // at reference 2 holds what the writer put there, 7 words: length, reference, 201 ... 205.
    const std::vector<float> expected = {7, 2, 201, 202, 203, 204, 205};
    for (int itype : {1, 2}) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << "integer type " << itype << (swapped ? ", other byte order" : ""));
            int nspi = itype;
            IDHS00("NSPI", nspi, 1);
            ResultsFileWriter w({.set = 3, .pad_to = 3000, .integer_type = itype});
            const int g = w.group("W1MOTION", 1, {6, 0, 0});
            for (long long i : {1, 2, 4}) w.record(g, {i, 0, 0}, values(i, 6));
            // a file of two-word integers keeps its PTAB address where the result set's identifier was
            open_file(w, swapped, swapped ? "OLD" : "READ", itype == 2 ? static_cast<int>(w.ptab_address()) : 3);
            // the whole file is readable: its end of data came through
            EXPECT_EQ(DHS_DAT().area(FILE_SLOT_WORDS + 9), 3000);
            std::vector<float> rec(36, -1.0f);
            int nwr = 0, ierr = 0;
            const int two[] = {2};
            GRES73("W1MOTION", nwr, two, 1, rec, 36, ierr);
            EXPECT_EQ(ierr, 0);
            ASSERT_EQ(nwr, 7);
            EXPECT_EQ(std::vector<float>(rec.begin(), rec.begin() + 7), expected);
            int isel = 0;
            CLOS73(0, isel);
        }
    }
}

}  // namespace
}  // namespace pelhor
