// Printouts of the system data: the positioning system (vessel position, ATA state, lines, line
// initialising data, thrusters) and the line characteristics with their segments, stress-strain
// tables and buoys. Both are written in full scale (m, deg, kN, kNm) or, after the PRINT/DRAW/STORE
// menu has set a scale above 1.0, in model scale (m, deg, N, Nm after division by the scale factors:
// length s, force s^3 rho, moment s^4 rho, stress s rho, weight per length and drag s^2 rho).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "model/io_units.h"

namespace pelhor {

// The scale and water density pair of the PRINT/DRAW/STORE menu: scale = full scale / model scale
// (1.0 or less is full scale), density of salt water in t/m3.
struct ScaleDensity {
    float scale = 1.0f;
    float density = 1.025f;
    bool model_scale() const { return scale > 1.0f; }
};

// The dialogue copies that the question routines refresh (IFILE, IRESU, the print-unit pair).
struct DialogueCopies {
    int file = 0;
    int result = 0;
    std::array<int, 2> print_pair{0, 0};
};

// The line numbers of the line list in use (SYSDIM lines in use), in list order; a number outside the
// line table is left out.
std::vector<int> listed_lines();

// The segment slots first..last of characteristic c; false (no segments to use) when c is outside the
// characteristic table or its segments do not lie inside the segment table (at most
// MAX_SEGMENTS_PER_CHAR of them, from slot 1 to MAX_SEGMENTS).
bool characteristic_segments(int c, int& first, int& last);

// POSITIONING SYSTEM PRINTOUT. Written on the standard output unit when IRESU is above 0, then offered
// for the report file ("Results to file ?"); in a long-term simulation the user may save chosen values
// in the long-term store. position: X1, X2, X3 (m), roll, pitch, heading (rad).
void PRSYS(const ScaleDensity& pair, std::span<const float, 6> position);

// LINE CHARACTERISTICS PRINTOUT: every characteristic read (input type, table size, segments,
// geometry, segment properties, stress-strain tables) and every buoy read, on the standard output unit
// and, when asked, again on the report file. units: the unit list (2 standard output, 4 report).
void print_characteristics(const ScaleDensity& pair, int chars_read, int buoys_read, const UnitList& units);

}  // namespace pelhor
