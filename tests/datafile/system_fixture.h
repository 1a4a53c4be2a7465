// A data handling system started as the program starts it: OPEN00 with 30 CD-arrays on units 30 and
// 31, one MD-file (block mode 1) reserved for an open by name, the default buffer size, print switches
// -1; files opened by name in the test's folder; and a writer of MD-files word by word (packets with
// 8-character names), in the machine's byte order or the other one.
#pragma once

#include <string>

#include "datafile/allocation.h"
#include "datafile/md_file.h"
#include "datafile/setup.h"
#include "md_file_words.h"
#include "pool_fixture.h"
#include "services/messag.h"

namespace pelhor::datafile_test {

class SystemTest : public PoolTest {
protected:
    // Starts the system with MD-file unit `unit` (0: reserved) and all print switches at `print`.
    void start_system(int unit = 0, int print = -1) {
        auto& c = DHS_DAT();
        c.IPSWAL = c.IPSWCD = c.IPSWMD = c.IPSWSA = print;
        int nwr = 0;
        const int mnws[] = {1}, mcdfu[] = {30, 31}, mmdfu[] = {unit};
        OPEN00(30, 1, 0, nwr, {}, mnws, mcdfu, mmdfu, {});
        ASSERT_EQ(c.IERR, 0);
    }
    // A new run's system: the state of the library gone, the print unit kept.
    void restart_system(int print = -1) {
        DHS_DAT().reset();
        DHS_DAT().IW = PRINT_UNIT;
        start_system(0, print);
    }
    // Opens MD-file 1 by name on unit 32; returns the status keyword out.
    std::string open_file(const std::string& name, const std::string& keyword, int nws = 1, int unit = 32) {
        std::string cname = path(name), cstat = keyword;
        MAOP02(1, nws, unit, cname, cstat);
        return cstat;
    }
    AllocationAccount account() {
        AllocationAccount a{};
        read_account(1, a);
        return a;
    }
};

}  // namespace pelhor::datafile_test
