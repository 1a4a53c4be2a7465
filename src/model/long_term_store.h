// The long-term result store: in a long-term simulation the result routines offer their values after
// printing them, the user picks items one by one, and each picked value and its name are collected
// here. "WRITE RESPONSE FILE" then writes the store as one block to the response file (default
// "RES.DAT"; one blank and N values in G13.6 form per record) and empties it; the first time it
// also writes the item names to the identification file ("ID_" followed by the response file name).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace pelhor {

struct LtsDat {
    static constexpr int capacity = 2000;
    static constexpr std::size_t name_length = 64;
    int longterm = 0;                  // 1 in a long-term simulation (set at start-up)
    int count = 0;                     // values in the store
    std::vector<float> values = std::vector<float>(capacity, 0.0f);
    std::vector<std::string> names = std::vector<std::string>(capacity, std::string(name_length, ' '));
    std::string response_file = std::string(80, ' ');
    std::string id_file = std::string(83, ' ');
    int response_open = 0;             // 1 once the response file is open (it stays open)
    int id_written = 0;                // 1 once the identification file has been written
    int values_per_record = 5;
    int env_records = 0;               // environment records read by the environment file reader
    // The environment record whose pass runs ("record 2 of semisub.env (2026 1 1 6 0)"); empty
    // before the first record and while a record is read.
    std::string pass_record;
    int ifile = 1, iresu = 1;          // own copies of the dialogue switches
    int print_pair[2] = {0, 0};

    void reset() { *this = LtsDat{}; }
};

extern LtsDat LTS_DAT;

// The long-term flag.
int LTS_ISON();

// Offers the first m names (m: the room left in the store, at most the number of names) for picking,
// until "Return"; each pick appends the value and its name (cut or padded to 64 characters).
// status: 0, or -1 when nothing could be offered or the store became full.
void LTS_PICK(std::span<const float> values, std::span<const std::string> names, int& status);

// Writes the store as one block to the response file (opened at the first call, file 8 of FILADM on
// response_unit) and empties it; at the first call also writes the identification file (file 5 on
// id_unit). The response file's name may have up to 67 characters; a longer one is refused.
// Failures to open or write are reported on message_unit with the file's name (and for a write the
// system's reason); the store then keeps its values. Returns 0, 1 when a question ended without an
// answer (the end of the input), or -1 after a failure.
int LTS_STORE(int message_unit, int response_unit, int id_unit);

}  // namespace pelhor
