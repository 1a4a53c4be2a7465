// The main program PELHOR: sets up the run-wide data of the system data model, runs the program
// start, starts the dialogue, asks the questions that fix the kind of run, opens the report file
// with its page header and front page, drives the four top-level menus by a menu code until the user
// terminates, and closes down.
#pragma once

#include <array>
#include <string>

#include "model/io_units.h"

namespace pelhor {

// Top-level menu codes.
inline constexpr int CODE_SYSTEM = 1;
inline constexpr int CODE_VESSEL_RESPONSE = 2;
inline constexpr int CODE_SINGLE_LINE = 3;
inline constexpr int CODE_MOORING_SYSTEM = 4;
inline constexpr int CODE_END = 5;

// The run state the main program owns; the menus receive it by reference.
struct PelhorRun {
    std::array<float, 6> position{};          // surge, sway, heave (m), roll, pitch, yaw (rad)
    float duration = 10800.0f;                // short-term duration, s
    std::array<float, 3> reference_point{};   // point in the vessel for results, m
    std::string report_name = std::string(72, ' ');
    std::string title = std::string(100, ' ');
    std::string date_time = std::string(17, ' ');
    std::array<int, 6> date_values{};
    int code = CODE_SYSTEM;
    int status = 0;
    void reset() { *this = PelhorRun{}; }
};

extern PelhorRun PELHOR_RUN;

// The program identification, each text cut or blank-padded to the size() of the caller's field:
// name "PELHOR", title "Mooring Analysis", version "6.3-05", update and notes blank, release date
// "29-OCT-2010".
void PROGID(std::string& name, std::string& title, std::string& version, std::string& update,
            std::string& notes, std::string& date);

// Registers the program's entry points: PROGID as the next version routine and PELHOR as "AppMain".
void REGMAIN();

// The main program; runs once per process. A run that ends on a failure (report file not opened or
// not written out at its close, a fatal status from a menu) stops the process with exit status 2
// after its close-down.
void PELHOR();

}  // namespace pelhor
