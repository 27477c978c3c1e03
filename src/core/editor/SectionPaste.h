#pragma once

#include "core/editor/Editor.h"
#include "core/editor/UndoStack.h"

#include <string>
#include <string_view>

namespace tacticon {

// Paste As New Section as an edit undo knows: the lines of `text` (a section as Copy Section gives
// it, or key lines alone) appended to the edited file as the new section `newName`
// (PasteSectionText's bytes and refusals), written through the editor's stack as one splice at the
// end of the file. The result holds that splice as one write (no node shows the new section until
// the tree is built again), keyed by the new section's first key, so that UndoStack::Record takes
// it as one step: Undo removes exactly the appended bytes, Redo appends them again. A refusal
// (a name the file has, a text of several sections) or a failed write is the result's message,
// and the file is untouched.
EditResult PasteNewSection(Editor& editor, std::string_view text, std::string_view newName);

// Whether an undo step added a whole section at the end of the file (such a paste, or a key
// written to a section the file lacked): undoing or redoing it takes the section away or puts it
// back, so the tree is built again after it.
bool AddsSection(const UndoStep& step);

} // namespace tacticon
