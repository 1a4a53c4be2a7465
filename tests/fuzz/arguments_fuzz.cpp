// The argument parser on any words and an argument file of any content: the input up to its first
// NUL byte is the command line (words at blanks), the rest the argument file it names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "services/arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelhor;
    const std::string all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(all.find('\0'), all.size());
    const std::string file = fuzz::write_input("args.arg", data + std::min(split + 1, size),
                                               size - std::min(split + 1, size));
    std::vector<std::string> words = {"PELHOR", "/ARGFILE=\"" + file + "\""};
    std::string word;
    for (char c : all.substr(0, split)) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    ParseCommandLine("PELHOR", words);
    return 0;
}
