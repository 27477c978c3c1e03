/*
 * Helpers for an edit the panel holds but has not written: the question asked before it is
 * dropped, how the Apply and OK buttons show it, and the notes about its value, both built on
 * PanelValueProblem.
 */
#include "ui/PendingEdit.h"

#include "core/editor/Editor.h"
#include "core/insight/ValueCheck.h"
#include "ui/DialogSeam.h"
#include "ui/TextBridge.h"

#include <QPushButton>

namespace tacticon {

// Without a warning the box is a question and Enter applies; with one it is a warning and Enter
// means Cancel, so Enter alone never writes a value the game would misread. Any answer but Apply
// or Discard, closing the box included, is Cancel.
PendingAnswer AskAboutPendingEdit(QWidget* parent, const QString& key, const QString& warning) {
    QString text = "Apply your change to " + key + "?";
    if (!warning.isEmpty())
        text += "\n" + warning;
    const int answer = DialogSeam::Current().Message(
        parent, text, kAppCaption, warning.isEmpty() ? QMessageBox::Question : QMessageBox::Warning,
        QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel,
        warning.isEmpty() ? QMessageBox::Apply : QMessageBox::Cancel);
    if (answer == QMessageBox::Apply)
        return PendingAnswer::Apply;
    if (answer == QMessageBox::Discard)
        return PendingAnswer::Discard;
    return PendingAnswer::Cancel;
}

void ShowPendingOnButtons(QPushButton* apply, QPushButton* ok, bool pending) {
    apply->setDefault(pending);
    ok->setDefault(!pending);
    QFont font = apply->font();
    font.setBold(pending);
    apply->setFont(font);
}

// An unknown name is not reported while it still begins some entry of the choice list, so the note
// stays empty until no completion is left; every other problem gives its text.
QString PanelValueNote(const Editor& editor, const ValueCheck& check) {
    const std::optional<ValueProblem> problem = PanelValueProblem(editor, check);
    if (!problem)
        return {};
    const PanelState& panel = editor.Panel();
    if (problem->fault == ValueFault::UnknownName && panel.editor == EditorKind::Choice &&
        FindEntryBeginningWith(panel.choices, panel.choice) >= 0)
        return {};
    return FromText(problem->text);
}

// Only a pending edit with a NotANumber problem and a composed value warns; gameReads is the
// number the game takes, quoted beside the value as written.
QString MisreadingWarning(const Editor& editor, const ValueCheck& check) {
    if (!editor.HasPendingEdit())
        return {};
    const std::optional<ValueProblem> problem = PanelValueProblem(editor, check);
    const std::optional<std::string> value = editor.ComposedValue();
    if (!problem || problem->fault != ValueFault::NotANumber || !value)
        return {};
    return "The game reads " + FromText(problem->gameReads) + " from '" + FromText(*value) + "'.";
}

} // namespace tacticon
