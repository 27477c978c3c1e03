#pragma once

#include "core/editor/Editor.h"
#include "core/editor/TreeBuilder.h"

#include <string>
#include <vector>

namespace tacticon {

// A value reader over a rules file's text, answering as the profile read does (the value after
// "=", blanks trimmed, cut to 511 characters; "Empty" for a missing section or key). Each call
// looks the key up in one parse of the text, made when the reader is made.
ValueReader RulesTextReader(std::string text);

} // namespace tacticon
