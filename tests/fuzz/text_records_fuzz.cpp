// Text records on any bytes: the input is opened as a direct-access file ("x.dat", and "x.HDN", which
// is examined for the other byte order), read sector by sector, and every word taken as the header of
// a text record that is turned back into reading order and unpacked; the same words are unpacked
// straight from memory with texts of every declared length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "datafile/catalogue.h"
#include "datafile/control.h"
#include "datafile/text_record.h"
#include "fuzz_support.h"
#include "services/units.h"

namespace {

constexpr int INDU = 10;  // the packet of the first file slot
constexpr int NWS = 16;   // sector length in words

void unpack_all(std::vector<std::int32_t>& words, int ifile) {
    using namespace pelhor;
    // the words and the text are new allocations of their exact size each time, so that a step past
    // their end meets the sanitizer's guard; the packed record is always 21 words
    std::vector<std::int32_t> packed;
    for (std::size_t start = 0; start < words.size(); ++start) {
        // a record is at most 21 words; a few more let a header that claims more meet the record's end
        const std::size_t length = std::min<std::size_t>(words.size() - start, 32);
        std::vector<std::int32_t> copy(words.begin() + static_cast<std::ptrdiff_t>(start),
                                       words.begin() + static_cast<std::ptrdiff_t>(start + length));
        if (ifile > 0) TXSW00(ifile, copy);
        std::string text(static_cast<std::size_t>(start % (TEXT_RECORD_CHARACTERS + 5)), ' ');
        int nchar = 0, nw = 0;
        TXCV00(text, nchar, copy, nw, 2);
        if (nchar < 0 || nchar > TEXT_RECORD_CHARACTERS) std::abort();
        // a text packed again fits the record it came from
        packed.assign(21, 0);
        int nchar2 = 0, nw2 = 0;
        TXCV00(text, nchar2, packed, nw2, 1);
        if (nw2 > 21) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    fuzz::small_data_system();
    // straight from memory
    std::vector<std::int32_t> words((size + 3) / 4, 0);
    if (size > 0) std::memcpy(words.data(), data, size);
    unpack_all(words, 0);
    // through the catalogue, as the readers meet a file
    for (const char* name : {"x.dat", "x.HDN"}) {
        fuzz::batch_dialogue(false);
        fuzz::restart_small_data_system();
        const std::string cname = fuzz::write_input(name, data, size);
        int mxphys = 0, istat = 6;
        if (ICAT00(INDU, NWS, mxphys, 32, cname, istat, 2) == 0) {
            std::vector<std::int32_t> sector(NWS, 0), all;
            for (int address = 0; address < 1 << 16; address += NWS) {
                const int got = IINP00(INDU, NWS, sector, address, INDU);
                if (got <= 0) break;
                all.insert(all.end(), sector.begin(), sector.begin() + got);
            }
            unpack_all(all, file_slot(INDU));
            ICLO00(INDU);
        }
        units_reset();
    }
    return 0;
}
