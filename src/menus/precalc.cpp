#include "menus/precalc.h"
#include "menus/precalc_motions.h"

#include <algorithm>
#include <array>
#include <complex>
#include <string>

#include "dialogue/lines.h"
#include "dialogue/switches.h"
#include "environment/environment_data.h"
#include "linestatics/mooring_initialisation.h"
#include "model/statpar.h"
#include "model/system_data.h"
#include "numerics/geometry.h"
#include "services/files.h"
#include "services/format.h"
#include "services/text.h"
#include "services/units.h"

namespace pelhor {

namespace {

constexpr float two_pi = 6.2831855f;
constexpr float degrees_per_radian = 57.29578f;

}  // namespace

int write_transfer_function_table(const VesselDat& vessel, int unit, const char* file) {
    UnitOpen spec;
    spec.file = file;
    spec.status = "REPLACE";
    spec.whole = true;  // put in place of the old table only when complete
    if (const int ios = unit_open(unit, spec); ios != 0) return ios;

    unit_write(unit, " ============= Wave-to-motion transfer functions (WAMIT form) ============");
    unit_write(unit, " ");
    unit_write(unit, " Order: Period (s), Direction (deg), Motion No., (Mod,Arg), (Re,Im)");
    unit_write(unit, " ");

    // The transfer functions are sized (frequency, direction, motion); the frequency and direction
    // arrays may not be shorter than that, or the table would read past them.
    const auto& wfm = vessel.wfm;
    const int nfre = std::min(wfm.size() == 0 ? 0 : wfm.extent(1), static_cast<int>(vessel.fre.size()));
    const int ndir = std::min(wfm.size() == 0 ? 0 : wfm.extent(2), static_cast<int>(vessel.dir.size()));
    const int nmot = std::min(wfm.size() == 0 ? 0 : wfm.extent(3), 6);
    std::string record;
    for (int i = nfre; i >= 1; --i) {
        const float omega = vessel.fre(i);
        // a zero frequency has no period; its field shows as not fitting
        const std::string period = omega != 0.0f ? fmt::F(two_pi / omega, 8, 2) : std::string(8, '*');
        for (int j = 1; j <= ndir; ++j) {
            const std::string direction = fmt::F(vessel.dir(j) * degrees_per_radian, 8, 2);
            for (int k = 1; k <= nmot; ++k) {
                const std::complex<float> h = wfm(i, j, k);
                const std::array<float, 2> v{h.real(), h.imag()};
                record = period;
                record += direction;
                record += fmt::I(k, 5);
                record += fmt::E(VLEN2D(v), 14, 5, 1);
                record += fmt::E(VDIRDG(v), 14, 5, 1);
                record += fmt::E(h.real(), 14, 5, 1);
                record += fmt::E(h.imag(), 14, 5, 1);
                unit_write(unit, record);
            }
        }
    }
    unit_write(unit, " ");
    // the first write that failed (a full disk) shows at the close
    return unit_close(unit);
}

void initialise_mooring_system(int& status, std::span<const float, 6> position, int mode) {
    EnvironmentDat& env = ENVIRONMENT_DAT;
    INIMOOR(status, position, mode, env.NLCUR, env.ZLEV.span(), env.CURVEL.span(), env.CURDIR.span(),
            env.profile_changed);
}

void PRECAL(VesselDat& vessel, std::span<const float, 6> position, int mode, int& status) {
    status = 0;
    // first, so that the table and the mooring system see the computed motions
    precalculate_motions(vessel);
    if (TEPUGSW(SW_FILE) >= 5) {
        if (const int ios = write_transfer_function_table(vessel); ios != 0) {
            // a file asked for and not written is the failure of the pre-calculation
            unit_write(6, " Transfer function table file wfmtran.out not written: " + iostat_text(ios));
            status = -1;
            return;
        }
    }
    if (STATPAR.ISTATE(IMOODF) == 1) initialise_mooring_system(status, position, mode);
}

}  // namespace pelhor
