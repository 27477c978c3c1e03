/*
 * Builds key labels as "KEY = VALUE" and splits them back at the first '=', trimming blanks only
 * on the side next to it.
 */
#include "core/editor/KeyLabel.h"

#include "core/Text.h"

namespace tacticon {

std::string MakeKeyLabel(std::string_view key, std::string_view value) {
    // This is an exact match with letter case counted: "empty" still gives "KEY = empty".
    if (value == "Empty") {
        return std::string(key);
    }
    std::string label(key);
    label += " = ";
    label += value;
    return label;
}

std::string KeyLabelOf(std::string_view key, std::optional<std::string_view> value) {
    if (!value) {
        return std::string(key);
    }
    std::string label(key);
    label += " = ";
    label += *value;
    return label;
}

std::string LabelKey(std::string_view label) {
    // "Speed = 5" gives "Speed"; a label without "=" comes back whole, less its trailing blanks.
    return std::string(TrimTrailingBlanks(BeforeFirst(label, '=')));
}

std::string LabelKeyRaw(std::string_view label) {
    return std::string(BeforeFirst(label, '='));
}

std::optional<std::string> LabelValue(std::string_view label) {
    const std::size_t eq = label.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    // A value that contains "=" keeps everything after the first one: "A = b=c" gives "b=c".
    return std::string(TrimLeadingBlanks(label.substr(eq + 1)));
}

} // namespace tacticon
