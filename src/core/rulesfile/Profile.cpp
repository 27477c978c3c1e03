#include "core/rulesfile/Profile.h"

namespace tacticon {

std::string GetProfileString(std::string_view, std::string_view, std::string_view fallback,
                             const std::string&) {
    return std::string(fallback);
}

int WriteProfileString(std::string_view, std::string_view, std::string_view, const std::string&) {
    return 38; // ENOSYS until the writer lands
}

int DeleteProfileKey(std::string_view, std::string_view, const std::string&) {
    return 38;
}

} // namespace tacticon
