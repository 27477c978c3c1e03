#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/editor/UndoStack.h"
#include "core/insight/TreeInsight.h"
#include "core/insight/ValueCheck.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tacticon {

class RulesFileWatcher;

// The rules files open in the window: a stack of files, bottom to top (a plain file is a stack
// of one), with the one the edits write to (the edited file), the Editor and the TreeInsight
// over them, the undo steps, and a watcher on each file. Every edit goes through Record, which
// first takes in a change another program made and then keeps the edit as one undo step. The undo
// steps stay with their files: opening other files keeps them, and opening the same files again
// in this run gives them back when no file changed in between.
class RulesDocument : public QObject {
    Q_OBJECT
public:
    RulesDocument(const Catalogue& catalogue, const ValueCheck& check, QObject* parent = nullptr);
    ~RulesDocument() override;

    // What Open did besides opening.
    struct Opened {
        QString unreadable; // a file over the bottom that could not be read: the bottom alone opens
        QString note;       // what became of the undo steps, for the status line; often empty
    };
    // Opens the stack of `files` (absolute paths, bottom to top) and builds the tree; the edits
    // go to the layer `edited` (the top one when not given). The key at the selected path is
    // selected again when the new tree has it.
    Opened Open(const QStringList& files, std::optional<std::size_t> edited = std::nullopt);
    // Builds the tree again from the same files (another program changed its shape, or a step
    // added a section), keeping the edited layer, the selection and an edit not yet applied; true
    // when such an edit was kept. The undo steps go, since their nodes do, unless `keepSteps`
    // (the file's own sections come last in the tree: the nodes of the steps stay).
    bool Rebuild(bool keepSteps = false);
    // Reads back another program's change to the files: the keys are relabelled (given back),
    // or the tree is built again when items came or went. The selected key shows its value
    // again, unless the user has an edit there not yet applied: that stays. Nullopt when the
    // files could not be read.
    struct OutsideChange {
        std::vector<NodeId> relabelled;
        bool editKept = false;
    };
    std::optional<OutsideChange> TakeOutsideChange();
    bool IsOpen() const { return m_editor != nullptr; }

    // The stack's files, bottom to top; the bottom one (the rules file under any layers); the
    // edited one. Empty before the first Open.
    const QStringList& Files() const { return m_files; }
    QString BottomPath() const { return m_files.isEmpty() ? QString() : m_files.front(); }
    QString EditedPath() const;
    // The edited file's name as the messages give it: "The rules file" alone, its file name over
    // layers.
    QString EditedName() const;
    // Makes the layer `layer` the edited one; the steps recorded so far go (they belong to the
    // layer edited before). False when there is no such layer.
    bool SetEditedLayer(std::size_t layer);

    Editor* GetEditor() { return m_editor.get(); }
    const Editor* GetEditor() const { return m_editor.get(); }
    TreeInsight* Insight() { return m_insight.get(); }
    const TreeInsight* Insight() const { return m_insight.get(); }
    const UndoStack& Steps() const { return m_undo; }

    // Runs `edit` on the editor as one undo step named `name` ("Apply", "Default", ...), after
    // taking in any change another program made (which may build the tree again).
    EditResult Record(const char* name, const std::function<EditResult(Editor&)>& edit);
    // Keeps what an edit made through the editor did (a pasted section) as one undo step named
    // `name`; a step that added a whole section builds the tree again around it.
    void Keep(const EditResult& result, const char* name);
    // Undoes or redoes the last step; nullopt when there is none.
    std::optional<EditResult> UndoLast();
    std::optional<EditResult> RedoLast();
    // Forgets the steps: another program changed or removed the edited file.
    void ForgetSteps();
    // Looks at the edited file now for a change by another program (the signals below).
    void CheckFiles();

signals:
    // The editor and the insight are about to be made anew (Open, Rebuild): nothing may point
    // into them any more. Rebuilt: the new ones are there.
    void AboutToRebuild();
    void Rebuilt();
    // Another program changed the edited file; `name` as EditedName gives it.
    void EditedFileChanged(const QString& name);
    // Another program removed the edited file.
    void EditedFileRemoved();
    // Another program changed a layer that is not edited, named `name`.
    void LayerChanged(const QString& name);
    // The undo or redo steps changed.
    void StepsChanged();

private:
    // Makes the editor of `stack` and the insight, and selects the key at `selectedPath` again.
    void BuildEditor(LayerStack stack, std::optional<std::size_t> edited,
                     const std::string& selectedPath);
    std::string SelectedPath() const;
    // Watches the edited file, and the other layers with watchers of their own.
    void WatchFiles();
    // Which files, with which edited, and what they hold: the undo steps' key and check on the
    // shelf.
    std::string ShelfKey() const;
    // Undoes (or with `forward` redoes) the last step, after taking in another program's change.
    std::optional<EditResult> Replay(bool forward);
    // Tells the edited file's watcher what the editor's own write left in the file.
    void RememberOwnWrite();
    std::string ShelfBytes() const;

    const Catalogue& m_catalogue;
    const ValueCheck& m_check;
    QStringList m_files;
    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<TreeInsight> m_insight;
    UndoStack m_undo;
    UndoShelf m_shelf;                       // the steps of the files left in this run
    RulesFileWatcher* m_watcher = nullptr;   // the edited file
    std::vector<RulesFileWatcher*> m_others; // the other layers
};

} // namespace tacticon
