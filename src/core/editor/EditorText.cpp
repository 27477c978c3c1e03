#include "core/editor/EditorText.h"

#include "core/Blanks.h"

#include <algorithm>

namespace tacticon {

std::string_view TrimLeadingBlanks(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsTrimBlank(text[begin])) {
        ++begin;
    }
    return text.substr(begin);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsTrimBlank(text[end - 1])) {
        --end;
    }
    return text.substr(0, end);
}

std::string_view TrimBlanks(std::string_view text) {
    return TrimTrailingBlanks(TrimLeadingBlanks(text));
}

static char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

std::string_view BeforeFirst(std::string_view text, char c) {
    return text.substr(0, text.find(c));
}

} // namespace tacticon
