/*
 * Menu entry points that compute nothing: all but the silent PRECAL pass a title to not_available,
 * and the only arguments they change are code and status.
 */
#include "model/menus/pending.h"

#include "model/menus/main_program.h"
#include "services/units.h"

namespace pelhor {

void not_available(std::string_view what) {
    std::string line(1, ' ');
    line.append(what).append(" is not available in this version.");
    unit_write(6, line);
}

void VESRES(const UnitList&, std::span<float>, float&, std::span<float, 3>, int& code, int& status) {
    not_available("VESSEL RESPONSE COMPUTATION");
    code = CODE_SYSTEM;
    status = 0;
}

// With no status argument, code is the only result the caller gets.
void SILICO(std::span<float, 6>, int& code) {
    not_available("SINGLE LINE COMPUTATION");
    code = CODE_SYSTEM;
}

void MOORCO(std::span<float, 6>, int, int& code, float&, std::span<float, 3>, const UnitList&, int& status) {
    not_available("MOORING SYSTEM COMPUTATION");
    code = CODE_SYSTEM;
    status = 0;
}

// Status 0 here does not mean data was read: the file name and position keep the caller's values.
void REASYS(const UnitList&, std::string&, std::span<float, 6>, int& status) {
    not_available("READ SYSTEM");
    status = 0;
}

// Nothing is returned, so only the printed line shows that the system is unchanged.
void MODSYS(const UnitList&, std::span<float, 6>, std::span<float, 3>, float&) { not_available("MODIFY SYSTEM"); }

// Nothing to prepare while no line statics or vessel data are read: success.
void PRECAL(std::span<float, 6>, int, int& status) { status = 0; }

void PRDRST(std::span<float, 6>, std::string&) { not_available("PRINT/DRAW/STORE SYSTEM"); }

}  // namespace pelhor
