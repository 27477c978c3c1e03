#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tacticon {

// Gives the raw text the profile read returns for one key ("Empty" when the file, the section or
// the key is missing). The editor reads its stack of rules files through one (LayerStack::Reader),
// and a text in memory through another (RulesTextReader).
using ValueReader = std::function<std::string(std::string_view section, std::string_view key)>;

// The value text the profile read returned, as the tree shows it: cut at the first ";" (an inline
// comment) and trailing blanks removed.
std::string ValueTextFromFile(std::string_view raw);

} // namespace tacticon
