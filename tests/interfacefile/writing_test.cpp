// Writing data groups and records to a new direct-access file and reading them back through the
// descriptors kept in memory, as the copy of a sequential results file is read. The values expected
// are the ones written; positions and sizes follow from the references by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "datafile/control.h"
#include "datafile/md_transfer.h"
#include "interfacefile/groups.h"
#include "interfacefile/layout.h"
#include "interfacefile/records.h"
#include "interfacefile/selection.h"
#include "interfacefile/toolkit_fixture.h"

namespace pelhor {
namespace {

using interfacefile_test::ToolkitTest;

class WritingTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        ASSERT_EQ(set_up(10, 1, 32), 0);
        ASSERT_EQ(open("new.dat", "NEW"), "EMPTY");
    }
    // A record of n words: word 1 n, the references in words 2 ... (at `at`), then 1000 + word number.
    static std::vector<float> record(int n, std::vector<int> refs, std::vector<int> at = {2, 3, 4}) {
        std::vector<float> r(static_cast<std::size_t>(n));
        r[0] = static_cast<float>(n);
        for (int k = 2; k <= n; ++k) r[static_cast<std::size_t>(k - 1)] = 1000.0f + static_cast<float>(k);
        for (std::size_t k = 0; k < refs.size(); ++k) r[static_cast<std::size_t>(at[k] - 1)] = static_cast<float>(refs[k]);
        return r;
    }
    int write(const std::string& group, const std::vector<float>& r, int lenrec = 1028) {
        int ierr = 0;
        PRES73(group, static_cast<int>(r.size()), r, lenrec, ierr);
        return ierr;
    }
    // Selects the MD-file as input too, as the copy of a sequential file is read back.
    void read_back() {
        int in = 1, out = 1, ierr = -1;
        FSEL73(in, "TUVELD", out, "TUVELD", 0, ierr);
        ASSERT_EQ(ierr, 0);
    }
    // The record at references refs: its status and words.
    std::vector<float> fetch(const std::string& group, std::vector<int> refs, int& ierr, int lenrec = 36) {
        std::vector<float> r(static_cast<std::size_t>(lenrec));
        int nwr = 0;
        GRES73(group, nwr, refs, static_cast<int>(refs.size()), r, lenrec, ierr);
        r.resize(static_cast<std::size_t>(std::max(nwr, 0)));
        return r;
    }
    int ind_of(const std::string& group) {
        int ind = 0, nref = 0, irec = 0, ierr = 0;
        FDGO73(group, ind, nref, irec, ierr);
        return ind;
    }
};

TEST_F(WritingTest, DeclaringTwiceReducingAndExtending) {
    const int sizes[] = {3, 4, 0};
    int ierr = -1;
    PTAB73("W2GRID", sizes, 2, ierr);
    EXPECT_EQ(ierr, 0);
    for (const auto& refs : std::vector<std::vector<int>>{{1, 2}, {2, 4}, {3, 1}}) EXPECT_EQ(write("W2GRID", record(6, refs)), 0);
    PTAB73("W2GRID", sizes, 2, ierr);
    EXPECT_EQ(ierr, 7310);
    const int smaller[] = {3, 3, 0};
    PTAB73("W2GRID", smaller, 2, ierr);
    EXPECT_EQ(ierr, 7333);
    EXPECT_EQ(lines_with("     Attempt to reduce pointer table size is ignored."), 1);
    const int larger[] = {3, 6, 0};
    PTAB73("W2GRID", larger, 2, ierr);
    EXPECT_EQ(ierr, 7310);
    const int ind = ind_of("W2GRID");
    EXPECT_EQ(descriptor(ind, D_NWALL2), 6);
    read_back();
    for (const auto& refs : std::vector<std::vector<int>>{{1, 2}, {2, 4}, {3, 1}}) {
        const auto r = fetch("W2GRID", refs, ierr);
        EXPECT_EQ(ierr, 0);
        ASSERT_EQ(r.size(), 6u);
        EXPECT_EQ(r[1], static_cast<float>(refs[0]));
        EXPECT_EQ(r[2], static_cast<float>(refs[1]));
        EXPECT_EQ(r[5], 1006.0f);
    }
    int nrec = 0, nref = 0;
    std::array<int, 3> iref{};
    GNRC73("W2GRID", nrec, iref, nref, ierr);
    EXPECT_EQ(nrec, 3);
    EXPECT_EQ(iref, (std::array<int, 3>{3, 4, 0}));
}

TEST_F(WritingTest, TemporaryTableIsCompletedToItsHighestReferences) {
    const int open_sizes[] = {-1, 0, 0};
    int ierr = -1;
    PTAB73("W2TEMP", open_sizes, 2, ierr);
    EXPECT_EQ(ierr, 0);
    const int ind = ind_of("W2TEMP");
    EXPECT_EQ(descriptor(ind, D_NWALL), -1);
    EXPECT_EQ(write("W2TEMP", record(5, {2, 3})), 0);
    EXPECT_EQ(write("W2TEMP", record(5, {1, 5})), 0);
    EXPECT_EQ(write("W2TEMP", record(5, {2, 3})), 0);  // entered in the list, refused on completion
    PTCL73("W2TEMP", ierr);
    EXPECT_EQ(ierr, 7307);
    EXPECT_EQ(descriptor(ind, D_NWALL), 2);
    EXPECT_EQ(descriptor(ind, D_NWALL2), 5);
    EXPECT_EQ(descriptor(ind, D_IATAB), 0);
    read_back();
    for (const auto& refs : std::vector<std::vector<int>>{{2, 3}, {1, 5}}) {
        const auto r = fetch("W2TEMP", refs, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(r.size(), 5u);
    }
    int nrec = 0, nref = 0;
    std::array<int, 3> iref{};
    GNRC73("W2TEMP", nrec, iref, nref, ierr);
    EXPECT_EQ(nrec, 2);
}

TEST_F(WritingTest, DescriptorsAndSizesAreBounded) {
    int ierr = 0;
    const int big[] = {50000, 50000, 0};  // 2,500,000,000 entries
    PTAB73("W2BIG", big, 2, ierr);
    EXPECT_EQ(ierr, -7335);
    const int one[] = {1, 0, 0};
    for (int n = 1; n <= 200; ++n) {
        PTAB73("G" + std::to_string(n), one, 1, ierr);
        ASSERT_EQ(ierr, 0) << n;
    }
    PTAB73("G201", one, 1, ierr);
    EXPECT_EQ(ierr, -7334);
    EXPECT_EQ(RESULTS_FILES().NPTAB, 200);
    EXPECT_EQ(lines_with("     Too many pointer tables. IDGR: G201"), 1);
}

TEST_F(WritingTest, SameReferencesChainedOrRefused) {
    // kind 5 (references in words 2 and 6): chained, the entry at the first
    EXPECT_EQ(write("BNDISPL", record(8, {1, 2}, {2, 6})), 0);
    EXPECT_EQ(write("BNDISPL", record(9, {1, 2}, {2, 6})), 0);
    // kind 2 on a table of known size: the second is refused and the first stays
    const int sizes[] = {2, 2, 0};
    int ierr = 0;
    PTAB73("KIND2", sizes, 22, ierr);
    EXPECT_EQ(write("KIND2", record(5, {1, 1})), 0);
    EXPECT_EQ(write("KIND2", record(7, {1, 1})), 7307);
    read_back();
    auto r = fetch("BNDISPL", {1, 2}, ierr);
    EXPECT_EQ(ierr, 7351);
    EXPECT_EQ(r.size(), 8u);
    std::vector<float> rec(36);
    int nwr = 0;
    GREC73("BNDISPL", nwr, rec, 36, ierr);
    EXPECT_EQ(ierr, 7352);
    EXPECT_EQ(nwr, 9);
    r = fetch("KIND2", {1, 1}, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(r.size(), 5u);
}

TEST_F(WritingTest, ChunksHoldRecordsOneAfterAnother) {
    const auto nwr = DHS_DAT().area(HDR_NWR);
    ASSERT_EQ(nwr, 1024);
    long long first = 0, ipt = 0;
    int ierr = 0;
    CHNK73("W2HDRIFT", 1, 0, 1, first, 100, ierr);
    ASSERT_EQ(ierr, 0);
    // the chunk ends where a multiple of 1024 words ends
    const long long chunk_end = (first + 1023) / 1024 * 1024;
    for (int k = 1; k < 10; ++k) {
        CHNK73("W2HDRIFT", 1, 0, 1, ipt, 100, ierr);
        EXPECT_EQ(ipt, first + 100 * k);
    }
    long long own = 0;
    CHNK73("W2HDRIFT", 1, 0, 1, own, 1024, ierr);
    EXPECT_TRUE(own > chunk_end || own + 1023 < first) << own;
    // the next 100 words go on in the chunk while it has room for them, else into a new chunk
    CHNK73("W2HDRIFT", 1, 0, 1, ipt, 100, ierr);
    if (first + 1000 + 100 - 1 <= chunk_end) EXPECT_EQ(ipt, first + 1000);
    else EXPECT_GT(ipt, chunk_end);
    CHNK73("", 0, 0, 0, ipt, 0, ierr);
    EXPECT_EQ(ierr, 0);
}

TEST_F(WritingTest, ReferencesBeyondTheTableExtendIt) {
    const int ten[] = {10, 0, 0};
    int ierr = 0;
    PTAB73("W1ONE", ten, 1, ierr);
    EXPECT_EQ(write("W1ONE", record(4, {12})), 7305);
    const int ind = ind_of("W1ONE");
    EXPECT_EQ(descriptor(ind, D_NWTAB), 12);
    const int grid[] = {10, 10, 0};
    PTAB73("W2TEN", grid, 2, ierr);
    EXPECT_EQ(write("W2TEN", record(4, {3, 15})), 7305);
    EXPECT_EQ(write("W2TEN", record(4, {2, 2})), 0);
    // a group without references: appended at 1, 2, 3
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(write("CPDATA", record(3 + n, {})), 0);
    read_back();
    auto r = fetch("W1ONE", {12}, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(r.size(), 4u);
    r = fetch("W2TEN", {3, 15}, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2], 15.0f);
    r = fetch("W2TEN", {2, 2}, ierr);
    EXPECT_EQ(ierr, 0);
    // record by record in loop order 1: (2, 2) before (3, 15), then the end
    RWDG73("W2TEN", 0, ierr);
    std::vector<float> rec(36);
    int nwr = 0;
    const float seen[][2] = {{2, 2}, {3, 15}};
    for (const auto& s : seen) {
        GREC73("W2TEN", nwr, rec, 36, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(rec[1], s[0]);
        EXPECT_EQ(rec[2], s[1]);
    }
    GREC73("W2TEN", nwr, rec, 36, ierr);
    EXPECT_EQ(ierr, 7303);
    for (int n = 1; n <= 3; ++n) {
        r = fetch("CPDATA", {n}, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(r.size(), static_cast<std::size_t>(3 + n));
    }
}

TEST_F(WritingTest, LongRecordsInPieces) {
    const int sizes[] = {5, 0, 0};
    int ierr = 0;
    PTAB73("W1LONG", sizes, 1, ierr);
    const auto whole = record(2500, {1});
    EXPECT_EQ(write("W1LONG", whole, 1028), 7304);
    const int ref[] = {1};
    const std::vector<float> second(whole.begin() + 1028, whole.begin() + 2052), third(whole.begin() + 2052, whole.end());
    PREM73("W1LONG", 1024, ref, 1, 1029, second, 1028, ierr);
    EXPECT_EQ(ierr, 0);
    PREM73("W1LONG", 448, ref, 1, 2053, third, 1028, ierr);
    EXPECT_EQ(ierr, 0);
    // a piece of 10 words at 21 of a 100-word record leaves 31 ... 100 as they were
    EXPECT_EQ(write("W1LONG", record(100, {2})), 0);
    const int two[] = {2};
    const std::vector<float> piece(10, -5.0f);
    PREM73("W1LONG", 10, two, 1, 21, piece, 1028, ierr);
    EXPECT_EQ(ierr, 0);
    // a piece reaching past the record moves it to a larger area
    const std::vector<float> tail(20, -7.0f);
    PREM73("W1LONG", 20, two, 1, 91, tail, 1028, ierr);
    EXPECT_EQ(ierr, 0);
    // and beyond the record's end a piece has nowhere to go
    PREM73("W1LONG", 1, two, 1, 200, tail, 1028, ierr);
    EXPECT_EQ(ierr, 7332);
    read_back();
    auto r = fetch("W1LONG", {1}, ierr, 2600);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(r, whole);
    r = fetch("W1LONG", {2}, ierr, 200);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(r.size(), 110u);
    EXPECT_EQ(r[0], 110.0f);
    EXPECT_EQ(r[19], 1020.0f);
    EXPECT_EQ(r[20], -5.0f);
    EXPECT_EQ(r[29], -5.0f);
    EXPECT_EQ(r[30], 1031.0f);
    EXPECT_EQ(r[89], 1090.0f);
    EXPECT_EQ(r[90], -7.0f);
    EXPECT_EQ(r[109], -7.0f);
}

TEST_F(WritingTest, SelectionsAndClosing) {
    // the MD-file is output and input in one entry
    read_back();
    int used = 0;
    for (const auto& e : RESULTS_FILES().entries) used += e.unit != 0;
    EXPECT_EQ(used, 1);
    // the same selection again changes nothing
    const auto before = RESULTS_FILES().IIN;
    read_back();
    EXPECT_EQ(RESULTS_FILES().IIN, before);
    int mode = 4;
    EXPECT_FALSE(RMOD73("PUT", "", mode));
    mode = 0;
    EXPECT_TRUE(RMOD73("GET", "MATRIX", mode));
    EXPECT_EQ(mode, 4);
    EXPECT_FALSE(RMOD73("GET", "SUPER", mode));
    EXPECT_FALSE(RMOD73("GET", "OTHER", mode));
    EXPECT_EQ(mode, 0);
    int ierr = -1;
    CLOS73(0, ierr);
    EXPECT_EQ(ierr, 0);
    CLOS73(0, ierr);  // nothing current any more
    EXPECT_EQ(ierr, 0);
}

TEST_F(WritingTest, AnMdFileBeyondThoseSetUpIsRefused) {
    EXPECT_EQ(open("other.dat", "NEW", 2), "ERROR");
    EXPECT_EQ(lines_with(" Error from OPEN73: Could not open file."), 1);
    EXPECT_EQ(lines_with(" Illegal MD-file number=    2"), 1);
    EXPECT_FALSE(std::filesystem::exists(path("other.dat")));
}

// The same writing with a library of two-word integers: the file is made with two-word integers
// (records allocated in pairs of words, chain fields of two words) and reads back what was written.
class TwoWordWritingTest : public WritingTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        int nspi = 2;
        IDHS00("NSPI", nspi, 1);
        ASSERT_EQ(set_up(10, 1, 32), 0);
        ASSERT_EQ(open("new.dat", "NEW"), "EMPTY");
    }
};

TEST_F(TwoWordWritingTest, RecordsReadBackAsWritten) {
    EXPECT_EQ(MDIP02(1), 2);
    for (int k = 1; k <= 30; ++k) EXPECT_EQ(write("W1MOTION", record(5 + k % 7, {k})), 0) << k;
    EXPECT_EQ(write("BNDISPL", record(8, {1, 2}, {2, 6})), 0);
    EXPECT_EQ(write("BNDISPL", record(9, {1, 2}, {2, 6})), 0);
    EXPECT_EQ(write("LONG", record(3000, {1}), 3000), 0);
    read_back();
    int ierr = 0;
    for (int k = 1; k <= 30; ++k) {
        const auto r = fetch("W1MOTION", {k}, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(r, record(5 + k % 7, {k})) << k;
    }
    auto r = fetch("BNDISPL", {1, 2}, ierr);
    EXPECT_EQ(ierr, 7351);  // the first of a chain of two
    EXPECT_EQ(r, record(8, {1, 2}, {2, 6}));
    std::vector<float> rec(36);
    int nwr = 0;
    GREC73("BNDISPL", nwr, rec, 36, ierr);
    EXPECT_EQ(ierr, 7352);
    rec.resize(9);
    EXPECT_EQ(rec, record(9, {1, 2}, {2, 6}));
    r = fetch("LONG", {1}, ierr, 3000);
    EXPECT_EQ(ierr, 0);
    const auto want = record(3000, {1});
    ASSERT_EQ(r.size(), want.size());
    for (std::size_t k = 0; k < r.size(); ++k)
        if (r[k] != want[k]) {
            ADD_FAILURE() << "word " << k + 1 << ": " << r[k] << " not " << want[k];
            break;
        }
}

}  // namespace
}  // namespace pelhor
