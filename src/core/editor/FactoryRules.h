#pragma once

#include "core/rulesfile/RulesFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace tacticon {

// The rules file the game ships (data/factory-rules.ini), compiled in byte for byte: its comments,
// its CR LF line ends and every value as the game's makers wrote it. New files, the installer's
// rules file and Default all come from these bytes.
std::string_view FactoryRulesBytes();

// FactoryRulesBytes, parsed once for the life of the program.
const RulesFile& FactoryRules();

// The value a key has in the factory file, as a value write puts it there: the text after "=" up
// to an inline comment, blanks trimmed ("HollowPoint", "90%,75%,60%,25%,100%"). nullopt when the
// factory file does not set the key, so that the game uses its built-in value.
std::optional<std::string> FactoryValue(std::string_view section, std::string_view key);

// Writes FactoryRulesBytes to `path`, replacing any file there. Gives 0 or the error number.
int WriteFactoryRules(const std::string& path);

} // namespace tacticon
