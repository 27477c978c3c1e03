#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace tacticon {

class Editor;
class ValueCheck;

// An edit the panel holds and the file does not yet have is never dropped without a word: before
// the selection moves, another file opens or the window closes, the user is asked.

// How the user settled the edit.
enum class PendingAnswer {
    Apply,   // write it, then go on
    Discard, // drop it, then go on
    Cancel,  // stay where you were, the edit kept
};

// Asks "Apply your change to KEY?" with Apply (Enter), Discard and Cancel (Escape); closing the
// box is Cancel. With a `warning` about the value (the game reads another number) the box says
// it, and Cancel is the one Enter presses.
PendingAnswer AskAboutPendingEdit(QWidget* parent, const QString& key, const QString& warning = {});

// While an edit is pending, Apply is the default button (Enter on the tree writes it) and drawn
// in bold; otherwise OK is the default button and Apply looks as the others do.
void ShowPendingOnButtons(QPushButton* apply, QPushButton* ok, bool pending);

// What is wrong with the value the panel holds, in the user's words; empty when nothing is. A
// name being typed that begins an entry of the list (its completion is on offer) is not called
// unknown yet.
QString PanelValueNote(const Editor& editor, const ValueCheck& check);

// "The game reads 12 from '12abc'." for a pending panel value the game reads as another number;
// empty otherwise.
QString MisreadingWarning(const Editor& editor, const ValueCheck& check);

} // namespace tacticon
