#include "engine/core/relative_path.h"

#include <algorithm>

namespace engine {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        // An empty segment is also how a leading "/" (an absolute path) or a trailing one shows.
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        const bool plain = std::none_of(segment.begin(), segment.end(), [](char c) {
            return c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
        });
        if (!plain) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace engine
