#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tacticon {

class Editor;

// Puts a value, written as the file would hold it, into the editor of the selected key as a user
// would: the number typed, the yes/no box ticked by the first letter, the slider moved, the entry
// of a pick list chosen by its name. Apply then writes it with every check of the panel. Gives
// nullopt when the value went in, else why not ("Not a percentage: lots", "No entry named
// tank"); the panel is then as it was for a field that refused, or partly filled for a list.
std::optional<std::string> EnterPanelValue(Editor& editor, std::string_view value);

} // namespace tacticon
