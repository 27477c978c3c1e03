#include "ui/MainWindow.h"

#include "core/editor/FactoryRules.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/OpenCheck.h"
#include "core/rulesfile/Profile.h"
#include "ui/DialogSeam.h"
#include "ui/StatusLine.h"
#include "ui/TextBridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

// The main window's file commands: File > New, Open and Save As, and the switch to another rules
// file with the undo steps that stay with each file.

namespace tacticon {

namespace {

constexpr const char* kRulesFilter = "Rules Files (*.ini);;All Files (*)";

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Before a file is written over: false unless the user agrees to lose what it holds.
bool MayReplace(QWidget* parent, const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    const int answer = DialogSeam::Current().Message(
        parent,
        "Replace " + QFileInfo(path).fileName() + "?\n" + QDir::toNativeSeparators(path) +
            " exists. What it holds now is lost: this cannot be undone.",
        kAppCaption, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

} // namespace

void MainWindow::OpenRulesFile(const QString& path, const QStringList& layersAbove) {
    std::string selectedPath;
    if (m_editor != nullptr && m_editor->Panel().selectedNode != kNoNode)
        selectedPath = GetNodePath(m_editor->Tree(), m_editor->Panel().selectedNode);

    // The undo steps stay with their file: back to it in this run, they are there again. The
    // file opened again (written over by New, say) starts without steps, and so does a stack of
    // layers, whose steps belong to the stack as it was.
    const bool layered = m_editor != nullptr && m_editor->Layers().Size() > 1;
    const QString left = layered ? QString() : QFileInfo(m_rulesPath).canonicalFilePath();
    const QString opened =
        layersAbove.isEmpty() ? QFileInfo(AbsolutePath(path)).canonicalFilePath() : QString();
    const bool hadSteps = m_undo.CanUndo() || m_undo.CanRedo();
    if (!left.isEmpty() && opened != left)
        m_undoShelf.Keep(ToPath(left), m_undo, ToText(FileBytes(left)));

    m_rulesPath = AbsolutePath(path);
    m_layerPaths = layersAbove;
    BuildTree();

    QString note;
    if (!opened.isEmpty() && m_undoShelf.Holds(ToPath(opened))) {
        if (std::optional<UndoStack> steps =
                m_undoShelf.Take(ToPath(opened), ToText(FileBytes(opened)))) {
            m_undo = std::move(*steps);
            UpdateUndoActions();
        } else {
            note = "The undo steps of " + QFileInfo(opened).fileName() +
                   " are cleared: the file changed since it was left.";
        }
    } else if (hadSteps && opened != left) {
        note = "The undo steps of " + QFileInfo(left).fileName() +
               " are kept until it is opened again in this run.";
    } else if (hadSteps) {
        note = "The undo steps of " + QFileInfo(left).fileName() + " are cleared.";
    }
    const NodeId again = selectedPath.empty() ? kNoNode : m_editor->Tree().FindPath(selectedPath);
    if (again != kNoNode)
        m_tree->SelectNode(again);
    if (!note.isEmpty())
        m_status->ShowMessage(note);
}

bool MainWindow::MayOpen(const QString& path) {
    const OpenCheck check = CheckFileForOpening(ToPath(path));
    switch (check.verdict) {
    case OpenVerdict::Fine:
        return true;
    case OpenVerdict::Unreadable:
        ShowAppMessage(FromPath(UnreadableFileText(ToPath(path), check.error)));
        return false;
    case OpenVerdict::NotRulesFile:
        break;
    }
    // Every Apply writes into the file at once: a file that is no rules file is opened only when
    // the user wants it so.
    const int answer = DialogSeam::Current().Message(
        isVisible() ? this : nullptr,
        "This does not look like a rules file: open it anyway?\n" + QDir::toNativeSeparators(path) +
            "\nIt holds bytes that are no text, or no [section]. Each Apply writes into it.",
        kAppCaption, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void MainWindow::OnFileNew() {
    if (!SettlePendingEdit())
        return;
    // A new name in the work folder: the open file is never the one offered.
    const QString folder =
        QFileInfo(m_workDir).isDir() ? m_workDir : QFileInfo(m_rulesPath).absolutePath();
    const QString path = DialogSeam::Current().SaveFile(
        this, "New Rules File", FromPath(NewRulesPath(ToPath(folder))), kRulesFilter, "ini");
    if (path.isEmpty() || !MayReplace(this, path))
        return;
    const int error = WriteFactoryRules(ToPath(path));
    if (error != 0) {
        ShowAppMessage("Unable To Save File " + path + "\n" + qt_error_string(error));
        return;
    }
    OpenRulesFile(path);
}

void MainWindow::OnFileOpen() {
    if (!SettlePendingEdit())
        return;
    const QString folder = QFileInfo(m_rulesPath).absolutePath();
    const QString path =
        DialogSeam::Current().OpenFile(this, "Open Rules File", folder, kRulesFilter, "ini");
    if (path.isEmpty())
        return;
    if (const int error = CheckRegularFile(ToPath(path)); error != 0) {
        const std::string refusal = FileRefusalText(error, ToPath(path));
        if (!refusal.empty() || error == ENOENT) {
            ShowAppMessage(refusal.empty() ? "Unable To Open File " + path : FromPath(refusal));
            return;
        }
    }
    // Any other error is told in words.
    if (!MayOpen(path))
        return;
    OpenRulesFile(path);
}

void MainWindow::OnFileSaveAs() {
    if (!SettlePendingEdit())
        return;
    // The file the edits go to: over layers, the edited layer.
    const QString edited = m_editor != nullptr ? FromPath(m_editor->EditedPath()) : m_rulesPath;
    const QString path =
        DialogSeam::Current().SaveFile(this, "Save Rules File As", edited, kRulesFilter, "ini");
    if (path.isEmpty())
        return;
    const bool itself =
        QFileInfo(path).canonicalFilePath() == QFileInfo(edited).canonicalFilePath();
    if (!itself && !MayReplace(this, path))
        return;
    const RulesCopyResult copied = CopyRulesFile(ToPath(edited), ToPath(path));
    // The file itself: every change is in it already.
    if (copied.outcome == RulesCopy::AlreadyThere || !CopySucceeded(copied))
        return;
    if (m_editor == nullptr) {
        OpenRulesFile(path);
        return;
    }
    // The copy takes the edited layer's place in the stack, and stays the edited layer.
    const std::size_t layer = m_editor->Layers().EditedLayer();
    QString bottom = m_rulesPath;
    QStringList above = m_layerPaths;
    if (layer == 0)
        bottom = path;
    else if (layer - 1 < static_cast<std::size_t>(above.size()))
        above[static_cast<qsizetype>(layer - 1)] = path;
    OpenRulesFile(bottom, above);
    EditLayerAgain(layer);
}

} // namespace tacticon
