// The vessel data readers of the hydrodynamic results file on any bytes: the input as a direct-access
// file (examined for the other byte order) opened by OPNHYD, then the mass, the motion transfer
// functions and the wave-drift coefficients of body 1, each counted first and read with the arrays
// the count sizes, as READ SYSTEM reads them.
#include <algorithm>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <string>

#include "hdx_support.h"
#include "vesseldata/hdx_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    fuzz::small_data_system();
    fuzz::batch_dialogue(false);
    fuzz::write_input("x.HDN", data, size);
    if (fuzz::open_hdx("HDN") == 0) {
        std::array<std::string, 4> msg;
        std::string text(132, ' ');
        int lt = 0, ierr = 0;
        for (int ndof : {3, 6}) {
            FArray<float> smass, add, damp, rest;
            RMASHDX(smass, add, damp, rest, 1, 200, ndof, lt, text, msg, ierr);
        }
        FArray<std::complex<float>> tf;
        FArray<float> fre, dir;
        int nf = 0, nd = 0, nf2 = 0, nd2 = 0;
        float depth = 0;
        RWFMHDX(tf, fre, dir, 1, 1, 1, nf, nd, depth, lt, text, msg, ierr);
        RWFMHDX(tf, fre, dir, 1, nf, nd + 1, nf2, nd2, depth, lt, text, msg, ierr);
        FArray<float> coef;
        std::array<FArray<float>, 3> wdamp;
        int dflag = 0;
        RWDCHDX(coef, wdamp, dflag, fre, dir, 1, 1, 1, 6, nf, nd, lt, text, msg, ierr);
        if (ierr >= 0) RWDCHDX(coef, wdamp, dflag, fre, dir, 1, nf, nd + 1, 6, nf2, nd2, lt, text, msg, ierr);
    }
    fuzz::close_hdx();
    return 0;
}
