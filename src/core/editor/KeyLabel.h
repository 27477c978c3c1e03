#pragma once

#include "core/stack/ValueReader.h"

#include <optional>
#include <string>
#include <string_view>

namespace tacticon {

// A key node's label is the key name, " = " and the value text, or the bare key name when the
// file holds no value for the key (or holds the literal value "Empty"). These helpers are the one
// place that forms and takes apart such labels.

// KEY " = " V, or the bare KEY when V is exactly "Empty" (letter case counts): the profile read's
// answer for a key the file lacks.
std::string MakeKeyLabel(std::string_view key, std::string_view value);

// KEY " = " V for a value the file holds, whatever it is (the word "Empty" included: the game reads
// the word), the bare KEY for nullopt.
std::string KeyLabelOf(std::string_view key, std::optional<std::string_view> value);

// The label's text before its first "=" (the whole label without one), trailing blanks removed.
std::string LabelKey(std::string_view label);

// The label's text before its first "=" as written (the boolean editors' caption).
std::string LabelKeyRaw(std::string_view label);

// The text after the first "=" with leading blanks removed; nullopt for a bare label.
std::optional<std::string> LabelValue(std::string_view label);

} // namespace tacticon
