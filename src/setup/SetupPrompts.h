#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace tacticon {

// The seam between Setup's windows and the user's answers: message boxes, the folder picker and
// every modal dialog run through here, so a test answers them in advance and never blocks.
class SetupPrompts {
public:
    virtual ~SetupPrompts() = default;
    // A message box with an OK button and an exclamation icon, captioned with the program's name.
    virtual void ShowMessage(QWidget* parent, const QString& text);
    // A folder picker starting at start; empty when cancelled.
    virtual QString PickFolder(QWidget* parent, const QString& start);
    // Runs dialog modally and returns how it ended (QDialog::Accepted or Rejected).
    virtual int ExecDialog(QDialog& dialog);
};

} // namespace tacticon
