#pragma once

#include "core/editor/Editor.h"

#include <string>
#include <tuple>
#include <vector>

namespace tacticon {

// Section, key and value.
using KeyValue = std::tuple<std::string, std::string, std::string>;

// Writes several keys as one command (Replace All, Compare's Take and Take all): each value to
// the edited file in order, as Apply writes it, and each key node that shows the key
// (catalogue keys and the file's own keys alike, names compared without regard to letter case)
// relabelled as Apply relabels it. The result lists the nodes and the writes, so that the undo
// stack records them as one step; a failed write adds its message (once for a file refused as a
// whole) and the others go on. A key no node shows is written all the same and listed nowhere:
// the caller builds the tree again.
EditResult WriteKeyValues(Editor& editor, const std::vector<KeyValue>& writes);

} // namespace tacticon
