#include "ui/FileCommands.h"

#include "core/editor/FactoryRules.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/OpenCheck.h"
#include "ui/DialogSeam.h"
#include "ui/GameCommands.h"
#include "ui/MainWindow.h"
#include "ui/OpenLayersDialog.h"
#include "ui/RulesDocument.h"
#include "ui/TextBridge.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace tacticon {

namespace {

constexpr const char* kRulesFilter = "Rules Files (*.ini);;All Files (*)";

// Before a file is written over: false unless the user agrees to lose what it holds.
bool MayReplace(QWidget* parent, const QString& path) {
    if (!PathExists(path))
        return true;
    const int answer = DialogSeam::Current().Message(
        parent,
        "Replace " + QFileInfo(path).fileName() + "?\n" + QDir::toNativeSeparators(path) +
            " exists. What it holds now is lost: this cannot be undone.",
        kAppCaption, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

} // namespace

FileCommands::FileCommands(MainWindow& window) : QObject(&window), m_window(window) {}

bool FileCommands::MayOpen(const QString& path) {
    const OpenCheck check = CheckFileForOpening(ToPath(path));
    switch (check.verdict) {
    case OpenVerdict::Fine:
        return true;
    case OpenVerdict::Unreadable:
        ShowProgramMessage(&m_window, FromPath(UnreadableFileText(ToPath(path), check.error)));
        return false;
    case OpenVerdict::NotRulesFile:
        break;
    }
    // Every Apply writes into the file at once: a file that is no rules file is opened only when
    // the user wants it so.
    const int answer = DialogSeam::Current().Message(
        m_window.isVisible() ? &m_window : nullptr,
        "This does not look like a rules file: open it anyway?\n" + QDir::toNativeSeparators(path) +
            "\nIt holds bytes that are no text, or no [section]. Each Apply writes into it.",
        kAppCaption, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void FileCommands::New() {
    if (!m_window.SettlePendingEdit())
        return;
    // A new name in the work folder: the open file is never the one offered.
    const QString workDir = m_window.Game().m_workDir;
    const QString folder =
        IsFolder(workDir) ? workDir : QFileInfo(m_window.Document().BottomPath()).absolutePath();
    const QString path = DialogSeam::Current().SaveFile(
        &m_window, "New Rules File", FromPath(NewRulesPath(ToPath(folder))), kRulesFilter, "ini");
    if (path.isEmpty() || !MayReplace(&m_window, path))
        return;
    const int error = WriteFactoryRules(ToPath(path));
    if (error != 0) {
        ShowProgramMessage(&m_window,
                           "Unable To Save File " + path + "\n" + qt_error_string(error));
        return;
    }
    m_window.OpenFiles({path});
}

void FileCommands::Open() {
    if (!m_window.SettlePendingEdit())
        return;
    const QString folder = QFileInfo(m_window.Document().BottomPath()).absolutePath();
    const QString path =
        DialogSeam::Current().OpenFile(&m_window, "Open Rules File", folder, kRulesFilter, "ini");
    if (path.isEmpty())
        return;
    if (const int error = CheckRegularFile(ToPath(path)); error != 0) {
        const std::string refusal = FileRefusalText(error, ToPath(path));
        if (!refusal.empty() || error == ENOENT) {
            ShowProgramMessage(&m_window,
                               refusal.empty() ? "Unable To Open File " + path : FromPath(refusal));
            return;
        }
    }
    // Any other error is told in words.
    if (!MayOpen(path))
        return;
    m_window.OpenFiles({path});
}

void FileCommands::OpenLayers() {
    if (!m_window.SettlePendingEdit())
        return;
    OpenLayersDialog dialog(&m_window, m_window.Game().m_gameDir, m_window.Document().Files());
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const QString& path : dialog.Paths()) {
        if (!IsFile(path)) {
            ShowProgramMessage(&m_window, "Unable To Open File " + path);
            return;
        }
        if (!MayOpen(path))
            return;
    }
    if (!dialog.Paths().isEmpty())
        m_window.OpenFiles(dialog.Paths());
}

void FileCommands::SaveAs() {
    if (!m_window.SettlePendingEdit())
        return;
    // The file the edits go to: over layers, the edited layer.
    const RulesDocument& document = m_window.Document();
    const QString edited = document.EditedPath();
    const QString path = DialogSeam::Current().SaveFile(&m_window, "Save Rules File As", edited,
                                                        kRulesFilter, "ini");
    if (path.isEmpty())
        return;
    const bool itself = CanonicalPath(path) == CanonicalPath(edited);
    if (!itself && !MayReplace(&m_window, path))
        return;
    const RulesCopyResult copied = CopyRulesFile(ToPath(edited), ToPath(path));
    // The file itself: every change is in it already.
    if (copied.outcome == RulesCopy::AlreadyThere || !CopySucceeded(&m_window, copied))
        return;
    if (!document.IsOpen()) {
        m_window.OpenFiles({path});
        return;
    }
    // The copy takes the edited layer's place in the stack, and stays the edited layer.
    const std::size_t layer = document.GetEditor()->Layers().EditedLayer();
    QStringList files = document.Files();
    files[static_cast<qsizetype>(layer)] = path;
    m_window.OpenFiles(files, layer);
}

} // namespace tacticon
