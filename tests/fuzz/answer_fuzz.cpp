// Answer parsing on any line: splitting (TEPUSPL), squeezing, number words (TEPUNUM) and the data-line
// decoder (DECVAL) with every item type.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/parsing.h"
#include "fuzz_support.h"
#include "model/system_file.h"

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
    return 0;
}
