// MD-files opened by name on any bytes: the input as "x.dat" and as "x.HDN" (examined for the other
// byte order), each opened OLD and READ after the system start, an area asked for, and closed with
// every file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datafile/allocation.h"
#include "datafile/control.h"
#include "datafile/md_file.h"
#include "datafile/setup.h"
#include "fuzz_support.h"
#include "services/messag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    fuzz::small_data_system();
    for (const char* name : {"x.dat", "x.HDN"})
        for (const char* keyword : {"OLD", "READ"}) {
            fuzz::batch_dialogue(false);
            MESSAG(6, 5, 2);
            auto& c = DHS_DAT();
            c.IPSWAL = c.IPSWCD = c.IPSWMD = c.IPSWSA = -1;
            int nwr = 0;
            const int mnws[] = {1}, mcdfu[] = {30, 31}, mmdfu[] = {0};
            OPEN00(30, 1, 0, nwr, {}, mnws, mcdfu, mmdfu, {});
            if (c.IERR != 0) std::abort();  // the start itself never fails
            std::string cname = fuzz::write_input(name, data, size), cstat = keyword;
            int nws = 1;
            MAOP02(1, nws, 32, cname, cstat);
            if (c.IERR == 0) {
                int f = 1;
                IAMS03(f, 10);
            }
            MACL02(0);
            units_reset();
        }
    return 0;
}
