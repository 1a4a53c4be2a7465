// What the two results-file fuzz targets share: a clean toolkit and message module for every input,
// and the hydrodynamic results file opened as READ SYSTEM opens it, on the units 30 to 33.
#pragma once

#include <array>
#include <string>

#include "datafile/control.h"
#include "datafile/md_file.h"
#include "fuzz_support.h"
#include "interfacefile/toolkit.h"
#include "services/messag.h"
#include "services/text.h"
#include "vesseldata/hdx_file.h"

namespace pelhor::fuzz {

// Opens scratch-folder file "x.<keyword>" with OPNHYD after resetting the toolkit; its status.
inline int open_hdx(const std::string& keyword) {
    DHS_DAT().IERR = 0;
    RESULTS_FILES().reset();
    MESSAG_DAT().reset();
    hdx_reset();
    const std::array<int, 4> units{30, 31, 32, 33};
    int ierr = 0;
    OPNHYD(6, units, std::string(72, ' '), fixed((scratch_folder() / "x").string(), 72), keyword + " ", ierr);
    return ierr;
}

// Closes every file of the data file system and the units, as the end of a run does.
inline void close_hdx() {
    MACL02(0);
    units_reset();
}

}  // namespace pelhor::fuzz
