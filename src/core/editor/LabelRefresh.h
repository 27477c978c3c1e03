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

// Reads the rules file again into the labels, for when another program changed it: builds a
// fresh tree of the file with the editor's catalogue (the same shape, so the same node ids) and
// relabels every node whose label differs. Gives the relabelled nodes; the panel, the selection
// and a pending edit stay as they were. When the file cannot be read, nothing changes and
// `error` (if given) receives the error number. When the file now sets one of the expansion's items
// the tree lacks (or no longer sets one it has), nothing changes and `shapeChanged` (if given) is
// set: the caller builds the tree again. Over layers, every layer that changed is read again and
// the keys take their values in effect (Editor::RefreshLayers).
std::vector<NodeId> RefreshLabels(Editor& editor, int* error = nullptr,
                                  bool* shapeChanged = nullptr);

} // namespace tacticon
