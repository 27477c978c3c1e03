/*
 * Splits a text at its commas into views, trimmed and filtered as CommaSplit asks.
 */
#include "core/Text.h"

namespace tacticon {

std::vector<std::string_view> SplitAtCommas(std::string_view text, CommaSplit how) {
    std::vector<std::string_view> pieces;
    while (true) {
        // On the last piece find gives npos, and substr(0, npos) takes the whole rest of the text.
        const std::size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        if (how.trim)
            piece = TrimBlanks(piece);
        if (!how.skipEmpty || !piece.empty())
            pieces.push_back(piece);
        if (comma == std::string_view::npos)
            return pieces;
        text.remove_prefix(comma + 1);
    }
}

} // namespace tacticon
