// A started data handling system for the pool and transfer tests: one MD-file on unit 32, the master
// file and the CD-file on units 30 and 31 with 30 CD-arrays, then the buffer pool, in the order the
// system start uses. Scratch files go to the test's folder.
#pragma once

#include <cstdlib>

#include "datafile/block_transfer.h"
#include "datafile/buffer_pool.h"
#include "datafile/md_transfer.h"
#include "datafile/setup.h"
#include "datafile_fixture.h"

namespace pelhor::datafile_test {

class PoolTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        setenv("TMPDIR", dir_.c_str(), 1);
        scrnam_reset();
    }
    void TearDown() override {
        unsetenv("TMPDIR");
        scrnam_reset();
        DataFileTest::TearDown();
    }
    // Starts the system; lengt 0 keeps the default buffer area.
    void start(int lengt = 0, int print = -1) {
        auto& c = DHS_DAT();
        c.IPSWAL = c.IPSWCD = c.IPSWMD = print;
        if (lengt > 0) {
            int v = lengt;
            IDHS00("LENGT", v, 1);
        }
        const int mnws[] = {1}, mmdfu[] = {32}, mcdfu[] = {30, 31};
        int mxphys[] = {0};
        MDOP00(1, 1024, mnws, mmdfu, mxphys);
        CDOP00(30, 1024, mcdfu);
        BUOP01();
    }
    static constexpr int MD1 = FILE_SLOT_WORDS;  // the file record of MD-file 1
    int& mrc() const { return DHS_DAT().area(MD1 + FR_MRC); }
};

}  // namespace pelhor::datafile_test
