// The motion transfer function and wave-drift readers on any file: the first byte chooses the item
// (bit 0: transfer functions or drift coefficients), the kind (bit 1: KORPA vessel file or WAMIT
// record file), the degrees of freedom (bit 2) and the range check (bit 3); the rest is the file. A
// drift item that was read also gets its damping estimate.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/io_units.h"
#include "model/vessel_data.h"
#include "vesseldata/drift_coefficients.h"
#include "vesseldata/drift_damping.h"
#include "vesseldata/transfer_functions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    fuzz::batch_dialogue((mode & 8) != 0);
    const bool wamit = (mode & 2) != 0;
    const std::string file = fuzz::write_input(wamit ? "vessel.4" : "vessel.kor", data + 1, size - 1);
    VESSEL_DAT.reset();
    VESSEL_DAT.DOF6 = (mode & 4) != 0 ? 1 : 0;
    if (!fuzz::open_input(10, file)) return 0;
    const WamitParameters run{9.80665f, 2.0f, 100.0f, 1025.0f};
    int status = 0;
    if ((mode & 1) == 0) {
        RWFMTRA(wamit ? 3 : 1, VESSEL_DAT, run, 10, 6, status);
    } else {
        int state = 0;
        RWACOF(wamit ? 3 : 1, VESSEL_DAT.DOF6, VESSEL_DAT, run, state, IOUNITS.units, status);
        if (status == 0) {
            auto& c = VESSEL_DAT.cwad;
            WDDAMP(c.damping, c.coef, c.dir, c.fre, 50.0f, status);
        }
    }
    units_reset();
    return 0;
}
