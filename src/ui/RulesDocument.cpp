#include "ui/RulesDocument.h"

#include "core/editor/SectionPaste.h"
#include "core/rulesfile/AtomicFile.h"
#include "ui/RulesFileWatcher.h"
#include "ui/TextBridge.h"

#include <algorithm>

namespace tacticon {

RulesDocument::RulesDocument(const Catalogue& catalogue, const ValueCheck& check, QObject* parent)
    : QObject(parent), m_catalogue(catalogue), m_check(check),
      m_watcher(new RulesFileWatcher(this)) {
    connect(m_watcher, &RulesFileWatcher::ChangedElsewhere, this,
            [this] { emit EditedFileChanged(EditedName()); });
    connect(m_watcher, &RulesFileWatcher::Removed, this, &RulesDocument::EditedFileRemoved);
}

RulesDocument::~RulesDocument() = default;

QString RulesDocument::EditedPath() const {
    return m_editor != nullptr ? FromPath(m_editor->EditedPath()) : BottomPath();
}

QString RulesDocument::EditedName() const {
    if (m_editor == nullptr || m_editor->Layers().Size() == 1)
        return "The rules file";
    return FromPath(m_editor->Layers().Edited().name);
}

RulesDocument::Opened RulesDocument::Open(const QStringList& files,
                                          std::optional<std::size_t> edited) {
    Opened opened;
    const std::string left = m_editor != nullptr ? ShelfKey() : std::string();
    const std::string leftBytes = m_editor != nullptr ? ShelfBytes() : std::string();
    const QString leftName = IsOpen() ? FromPath(m_editor->Layers().Edited().name) : QString();
    const bool hadSteps = m_undo.CanUndo() || m_undo.CanRedo();
    const std::string selectedPath = SelectedPath();

    m_files = files;
    std::vector<std::string> paths;
    for (const QString& path : files)
        paths.push_back(ToPath(path));
    LayerStack stack;
    std::string unreadable;
    if (stack.Open(paths, &unreadable) != 0) {
        // The bottom file alone, as if no layer had been asked for; a bottom file that cannot be
        // read opens empty, and the window says why.
        if (unreadable != paths.front())
            opened.unreadable = FromPath(unreadable);
        m_files = files.mid(0, 1);
        stack.OpenFile(paths.front());
        edited.reset();
    }
    BuildEditor(std::move(stack), edited, selectedPath);

    // The undo steps stay with their files: back to them in this run, they are there again. The
    // same files opened again (written over by New, say) start without steps.
    const std::string key = ShelfKey();
    if (!left.empty() && key != left)
        m_shelf.Keep(left, std::move(m_undo), leftBytes);
    m_undo.Clear();
    if (m_shelf.Holds(key)) {
        if (std::optional<UndoStack> steps = m_shelf.Take(key, ShelfBytes()))
            m_undo = std::move(*steps);
        else
            opened.note = "The undo steps of " + FromPath(m_editor->Layers().Edited().name) +
                          " are cleared: the file changed since it was left.";
    } else if (hadSteps && key != left) {
        opened.note =
            "The undo steps of " + leftName + " are kept until it is opened again in this run.";
    } else if (hadSteps) {
        opened.note = "The undo steps of " + leftName + " are cleared.";
    }
    emit Rebuilt();
    emit StepsChanged();
    return opened;
}

bool RulesDocument::Rebuild(bool keepSteps) {
    // Node numbers change with the tree: the selection and the edit are carried by the path.
    const PanelState before = m_editor->Panel();
    const bool pending = m_editor->HasPendingEdit();
    BuildEditor(m_editor->Layers(), m_editor->Layers().EditedLayer(), SelectedPath());
    if (pending && m_editor->Panel().selectedNode != kNoNode)
        m_editor->PullPanel(before);
    if (!keepSteps)
        m_undo.Clear();
    emit Rebuilt();
    emit StepsChanged();
    return m_editor->HasPendingEdit();
}

std::optional<RulesDocument::OutsideChange> RulesDocument::TakeOutsideChange() {
    int error = 0;
    bool shapeChanged = false;
    OutsideChange change;
    change.relabelled = m_editor->Refresh(&error, &shapeChanged);
    if (error != 0)
        return std::nullopt;
    if (shapeChanged) {
        change.relabelled.clear(); // the nodes of the tree that went
        change.editKept = Rebuild();
        return change;
    }
    const PanelState& panel = m_editor->Panel();
    change.editKept = panel.modified;
    if (!change.editKept && panel.selectedNode != kNoNode)
        m_editor->Select(panel.selectedNode);
    return change;
}

std::string RulesDocument::SelectedPath() const {
    if (m_editor == nullptr || m_editor->Panel().selectedNode == kNoNode)
        return {};
    return GetNodePath(m_editor->Tree(), m_editor->Panel().selectedNode);
}

void RulesDocument::BuildEditor(LayerStack stack, std::optional<std::size_t> edited,
                                const std::string& selectedPath) {
    emit AboutToRebuild();
    m_insight.reset();
    m_editor = std::make_unique<Editor>(m_catalogue, std::move(stack));
    if (edited)
        m_editor->SetEditedLayer(*edited);
    m_editor->BuildTree();
    m_insight = std::make_unique<TreeInsight>(m_editor->Tree(), m_catalogue, m_check);
    WatchFiles();
    const NodeId again = selectedPath.empty() ? kNoNode : m_editor->Tree().FindPath(selectedPath);
    if (again != kNoNode)
        m_editor->Select(again);
}

bool RulesDocument::SetEditedLayer(std::size_t layer) {
    if (m_editor == nullptr || !m_editor->SetEditedLayer(layer))
        return false;
    m_undo.Clear();
    WatchFiles();
    emit StepsChanged();
    return true;
}

void RulesDocument::WatchFiles() {
    m_watcher->Watch(EditedPath());
    // A layer watched already keeps its watcher: watching anew reads the whole file.
    std::vector<RulesFileWatcher*> watchers;
    const LayerStack& layers = m_editor->Layers();
    for (std::size_t i = 0; i < layers.Size(); ++i) {
        if (i == layers.EditedLayer())
            continue;
        const QString path = FromPath(layers.At(i).path);
        const auto kept =
            std::find_if(m_others.begin(), m_others.end(),
                         [&path](const RulesFileWatcher* each) { return each->Path() == path; });
        if (kept != m_others.end()) {
            watchers.push_back(*kept);
            m_others.erase(kept);
            continue;
        }
        auto* watcher = new RulesFileWatcher(this);
        watcher->Watch(path);
        const QString name = FromPath(layers.At(i).name);
        connect(watcher, &RulesFileWatcher::ChangedElsewhere, this,
                [this, name] { emit LayerChanged(name); });
        watchers.push_back(watcher);
    }
    // This may run from a watcher's own signal: the ones left go silent now and away later.
    for (RulesFileWatcher* watcher : m_others) {
        watcher->disconnect(this);
        watcher->deleteLater();
    }
    m_others = std::move(watchers);
}

std::string RulesDocument::ShelfKey() const {
    std::string key;
    for (const QString& path : m_files)
        key += ToPath(CanonicalPath(path)) + '\n';
    return key + std::to_string(m_editor->Layers().EditedLayer());
}

std::string RulesDocument::ShelfBytes() const {
    std::string bytes;
    for (const QString& path : m_files) {
        std::string text;
        ReadWholeFile(ToPath(path), text);
        bytes += std::to_string(text.size()) + '\n' + text;
    }
    return bytes;
}

EditResult RulesDocument::Record(const char* name, const std::function<EditResult(Editor&)>& edit) {
    // A change by another program that the watcher has not yet read back is taken in first, so
    // that it is neither taken for this window's own write nor written over by an undo.
    CheckFiles();
    EditResult result = edit(*m_editor);
    Keep(result, name);
    return result;
}

void RulesDocument::Keep(const EditResult& result, const char* name) {
    const bool recorded = m_undo.Record(*m_editor, result, name);
    RememberOwnWrite();
    if (recorded && AddsSection(m_undo.UndoSteps().back()))
        Rebuild(true);
    emit StepsChanged();
}

std::optional<EditResult> RulesDocument::UndoLast() {
    return Replay(false);
}

std::optional<EditResult> RulesDocument::RedoLast() {
    return Replay(true);
}

std::optional<EditResult> RulesDocument::Replay(bool forward) {
    CheckFiles(); // another program's change clears the steps
    const std::vector<UndoStep>& steps = forward ? m_undo.RedoSteps() : m_undo.UndoSteps();
    if (steps.empty())
        return std::nullopt;
    const bool section = AddsSection(steps.back());
    EditResult result = forward ? m_undo.Redo(*m_editor) : m_undo.Undo(*m_editor);
    RememberOwnWrite();
    if (section) {
        result.changedNodes.clear(); // the tree is made anew around the section
        Rebuild(true);
    }
    emit StepsChanged();
    return result;
}

void RulesDocument::RememberOwnWrite() {
    // The edited layer's parse is the file as the write left it, while its stamp is known: the
    // watcher takes it from there instead of reading the file again.
    const LayerStack::Layer& edited = m_editor->Layers().Edited();
    if (edited.stamp.exists && edited.readError == 0)
        m_watcher->Remember(edited.file.Text(), edited.stamp);
    else
        m_watcher->Remember();
}

void RulesDocument::ForgetSteps() {
    m_undo.Clear();
    emit StepsChanged();
}

void RulesDocument::CheckFiles() {
    if (m_editor != nullptr)
        m_watcher->Check();
}

} // namespace tacticon
