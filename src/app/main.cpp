// Entry point of the pelhor program.
#include "services/units.h"

int main() {
    pelhor::unit_close_all();
    return 0;
}
