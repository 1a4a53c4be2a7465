// Answer parsing on any line: splitting (TEPUSPL), squeezing, number words (TEPUNUM) and the data-line
// decoder (DECVAL) with every item type; and the same bytes as an answer file read line by line, its
// first line stretched beyond the longest record when the first byte asks.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/parsing.h"
#include "fuzz_support.h"
#include "model/system_file.h"
#include "services/units.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    if (size < 1) return 0;
    static bool ready = false;
    if (!ready) {
        fuzz::batch_dialogue(true);
        ready = true;
    }
    TEPUSW[SW_RANGE] = data[0] & 1;
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string words[12];
    int n = static_cast<int>(line.size()), count = 0;
    TEPUSPL(line, n, words, 50, count, 12);
    for (int k = 0; k < count && k < 12; ++k) {
        std::string w = words[k];
        int wn = TEPULEN(w, static_cast<int>(w.size()));
        double real = 0;
        int integer = 0, status = 0;
        if (wn >= 1) TEPUNUM(real, integer, w, wn, status);
    }
    std::string squeezed_line = line;
    int sn = static_cast<int>(squeezed_line.size()), significant = 0;
    TEPUCMP(squeezed_line, sn, significant);

    const std::string types = "IRCRIRCRIRRR";
    const std::vector<double> ranges(24, 0.0);
    std::vector<double> reals(12, 0.0);
    std::vector<int> integers(12, 0);
    std::vector<std::string> texts(12, std::string(16, ' '));
    int status = 0;
    DECVAL(line, 80, 1, 6, 12, types, ranges, reals, integers, texts, 16, status);

    // the answer file: no record read holds more than the longest record, an overlong one is passed
    // over to the next line whole, and the reading ends at the file's end, one read a line
    std::string text = line;
    if ((data[0] & 2) != 0) text.insert(0, std::string(IOS_LONGEST_RECORD + (data[0] >> 3), (data[0] & 4) ? ' ' : 'x'));
    const std::string file =
        fuzz::write_input("answers.txt", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!fuzz::open_input(30, file)) std::abort();
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::string record;
    for (std::size_t k = 0;; ++k) {
        int s = unit_read(30, record);
        if (s == IOS_EOF) break;
        if (k >= lines || record.size() > IOS_LONGEST_RECORD) std::abort();
        if (s == IOS_RECORD_LENGTH) s = unit_skip_record(30);
        if (s != 0) std::abort();
    }
    unit_close(30);
    return 0;
}
