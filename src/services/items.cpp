#include "services/items.h"

#include <algorithm>

namespace pelhor {

int NITEMS(std::string_view line) {
    std::size_t n = line.size();
    while (n > 0 && line[n - 1] == ' ') --n;
    n = std::min<std::size_t>(n, 300);
    int count = 1;
    bool after_blank = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (line[i] == ' ') {
            after_blank = true;
        } else if (after_blank) {
            ++count;
            after_blank = false;
        }
    }
    return count;
}

}  // namespace pelhor
