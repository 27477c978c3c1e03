#pragma once

#include "core/shell/FolderTree.h"

#include <QDialog>
#include <QIcon>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace tacticon {

// The "Set Directory" folder picker: a tree of roots and folders, each folder's subfolders read
// from disk only while it is expanded, and the chosen path shown above the tree. On OK the caller
// takes m_folder, which is empty when nothing was selected. The tree widget mirrors the
// FolderTree model: after every expansion or collapse the node's items are rebuilt from it.
class SetDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetDirectoryDialog(QWidget* parent = nullptr);

    // The roots every opening lists; an empty source gives the platform's roots.
    using RootSource = std::function<std::vector<FolderRoot>()>;
    static void SetRootSource(RootSource source);
    // Where the dialogs built from now on list folders; null gives the disk itself. The lister
    // must outlive them.
    static void SetFolderLister(FolderLister* lister);
    // On Windows the drives, in letter order, each with its kind (DriveRoots over the system's
    // drive mask). Elsewhere the home folder first (so the first opening of a run opens it), then
    // "/", then each mounted removable or optical medium, by mount point.
    static std::vector<FolderRoot> PlatformRoots();
    // Makes the next opening behave as the first of the run again.
    static void ResetFirstOpening();

    void accept() override;

    QString m_folder;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnOK();
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnItemCollapsed(QTreeWidgetItem* item);
    void OnSelChanged();
    QTreeWidgetItem* SelectedItem() const;
    // Replaces the item's children with the model's children of its node.
    void RebuildChildren(QTreeWidgetItem* item);
    // An item for the node and, below it, items for the node's children.
    QTreeWidgetItem* MakeItem(FolderNodeId node) const;
    static FolderNodeId NodeOf(const QTreeWidgetItem* item);

    LocalFolderLister m_lister;
    FolderTree m_tree;
    std::array<QIcon, 6> m_images;
    QLabel* m_folderLabel = nullptr;
    QTreeWidget* m_folderTree = nullptr;
    bool m_initialised = false;
};

} // namespace tacticon
