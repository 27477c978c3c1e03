#pragma once

#include "core/catalogue/Catalogue.h"

#include <string>

namespace tacticon {

// A complete rules file made from the catalogue alone: every section and key the rules tree shows,
// sections in tree order (the General groups share [General]), keys in tree order, each holding
// its factory default in the file form of its type (FileDefaultText: Choice as the entry's NAME).
// Lines end in CR LF like the game's own file.
std::string FactoryRulesText(const Catalogue& catalogue);

// Writes FactoryRulesText to `path`, replacing any file there. Gives 0 or the error number.
int WriteFactoryRules(const Catalogue& catalogue, const std::string& path);

} // namespace tacticon
