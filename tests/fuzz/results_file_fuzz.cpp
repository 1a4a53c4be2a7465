// Results files read from any bytes: the input as "x.HDN" (examined for the other byte order) opened
// READ by the toolkit, its first result set selected, and every data group found counted, read by
// references over its extents, read record by record to its end, and TEXT decoded.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafile/control.h"
#include "datafile/md_file.h"
#include "fuzz_support.h"
#include "interfacefile/layout.h"
#include "interfacefile/records.h"
#include "interfacefile/selection.h"
#include "interfacefile/toolkit.h"
#include "services/text.h"

namespace {

// Reads every record of one data group the ways a reader of the toolkit would.
void read_group(const std::string& name) {
    using namespace pelhor;
    int nrec = 0, nref = 0, ierr = 0;
    std::array<int, 3> extent{};
    GNRC73(name, nrec, extent, nref, ierr);
    if (ierr < 0) return;
    std::vector<float> record(36);
    int nwr = 0, calls = 0;
    const int n1 = std::max(extent[0], 1), n2 = nref >= 2 ? extent[1] : 1, n3 = nref >= 3 ? extent[2] : 1;
    for (int i = 1; i <= n1 + 1 && calls < 2000; ++i)
        for (int j = 1; j <= n2 && calls < 2000; ++j)
            for (int k = 1; k <= n3 && calls < 2000; ++k, ++calls) {
                const int refs[] = {i, j, k};
                GRES73(name, nwr, refs, std::max(nref, 1), record, 36, ierr);
            }
    RWDG73(name, 0, ierr);
    for (int n = 0; n < 4000 && ierr != 7303 && ierr >= 0; ++n) GREC73(name, nwr, record, 36, ierr);
    if (trimmed(name) == "TEXT") {
        std::string tname(80, ' ');
        std::vector<std::string> lines(20, std::string(80, ' '));
        int ntname = 0, nline = 0;
        for (int i = 1; i <= std::min(n1, 50); ++i) {
            const int refs[] = {i};
            GTXT73(name, refs, 1, tname, ntname, 20, lines, nline, ierr);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    fuzz::small_data_system();
    fuzz::batch_dialogue(false);
    DHS_DAT().IERR = 0;
    RESULTS_FILES().reset();
    int ncda = 10, ierr = 0;
    const int mcdfu[] = {30, 31}, units[] = {32};
    HDXTOL(6, -1, ncda, mcdfu, 1, units, ierr);
    if (ierr != 0) std::abort();  // the set-up itself never fails
    fuzz::write_input("x.HDN", data, size);
    std::string status = "READ";
    OPEN73(1, fuzz::scratch_folder().string() + "/", "x.HDN", "", status);
    int isel = 0;
    CSEL73(isel, ierr);
    if (ierr >= 0) {
        std::vector<std::string> names;
        const auto& t = RESULTS_FILES();
        for (int n = 1; n <= t.NPTAB; ++n)
            if (!trimmed(t.names[static_cast<std::size_t>(n)]).empty()) names.push_back(t.names[static_cast<std::size_t>(n)]);
        for (const auto& name : names) read_group(name);
    }
    CLOS73(0, ierr);
    MACL02(0);
    units_reset();
    return 0;
}
