/*
 * Lets the user pick a folder from a tree of roots and their subfolders: drives on Windows, and
 * elsewhere the home folder, / and removable or optical mounts. A FolderTree holds the nodes and
 * decides what expanding or collapsing a node yields. The QTreeWidget only mirrors it: each item
 * carries its node id under kNodeRole, and each expand or collapse rebuilds the item's children
 * from the FolderTree. Selecting an item writes its path into the label and m_folder, and OK takes
 * the label's text. The root source and folder lister are process-wide slots set by the static
 * setters; the lister is read when a dialog is built, and the roots when it is first shown.
 */
#include "ui/SetDirectoryDialog.h"

#include "ui/TextBridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#ifdef _WIN32
// Qt's own headers may have asked for these already.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace tacticon {

namespace {

// Lives for the whole run: only the first opening selects and expands the first fixed root.
bool g_bFirstFixedPending = true;

// A function-local static shared by every dialog in the process; an empty source makes
// OnInitDialog use PlatformRoots.
SetDirectoryDialog::RootSource& RootSourceSlot() {
    static SetDirectoryDialog::RootSource source;
    return source;
}

// Null until SetFolderLister sets it; while it is null, each dialog uses its own lister.
FolderLister*& ListerSlot() {
    static FolderLister* lister = nullptr;
    return lister;
}

constexpr int kNodeRole = Qt::UserRole;

#ifndef _WIN32

// Ends the path with '/', so a mount point and the home folder compare equal however Qt writes
// them.
QString WithSeparator(QString path) {
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

// The kernel's removable flag of the disk behind a device such as /dev/sdb1.
bool KernelSaysRemovable(const QByteArray& device) {
    // Only device nodes under /dev/ can be looked up under /sys/class/block; any other device
    // counts as not removable.
    if (!device.startsWith("/dev/"))
        return false;
    // For /dev/sdb1 the name is sdb1, whose sysfs entry resolves to the partition's folder inside
    // its disk's folder.
    const QString name = FromPath(FromByteArray(device.mid(5)));
    QString sysPath = QFileInfo("/sys/class/block/" + name).canonicalFilePath();
    // At most two levels are tried: the device's own folder, then the folder above it for a
    // partition. For sdb1 the first read fails and the second reads the disk's flag. A path that
    // does not resolve is empty, and the result is false.
    for (int level = 0; level < 2 && !sysPath.isEmpty(); ++level) {
        QFile flag(sysPath + "/removable");
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
        // A partition has no flag of its own; its disk is the folder above.
        sysPath = QFileInfo(sysPath).path();
    }
    return false;
}

std::optional<FolderRootKind> MediumKind(const QStorageInfo& volume) {
    const QByteArray device = volume.device();
    const QByteArray type = volume.fileSystemType();
    // A volume counts as optical by its device name or its file system type, checked before the
    // removable test.
    if (device.startsWith("/dev/sr") || device.startsWith("/dev/cdrom") || type == "iso9660" ||
        type == "udf")
        return FolderRootKind::Optical;
    const QString mountPoint = volume.rootPath();
    // Removable when mounted under the usual desktop media folders, or when the kernel flags the
    // disk.
    if (mountPoint.startsWith("/media/") || mountPoint.startsWith("/run/media/") ||
        KernelSaysRemovable(device))
        return FolderRootKind::Removable;
    // Any other volume is left out of the roots.
    return std::nullopt;
}

#endif

} // namespace

SetDirectoryDialog::SetDirectoryDialog(QWidget* parent)
    : QDialog(parent), m_tree(ListerSlot() != nullptr ? *ListerSlot() : m_lister) {
    setWindowTitle("Set Directory");

    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName("folderLabel");
    m_folderLabel->setTextFormat(Qt::PlainText);
    m_folderLabel->setMinimumWidth(360);

    m_folderTree = new QTreeWidget(this);
    m_folderTree->setObjectName("folderTreeWidget");
    m_folderTree->setHeaderHidden(true);
    m_folderTree->setRootIsDecorated(true);
    m_folderTree->setColumnCount(1);
    m_folderTree->setMinimumSize(260, 320);

    auto* okButton = new QPushButton("OK", this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_folderLabel, 0, 0, 1, 2);
    layout->addWidget(m_folderTree, 1, 0);
    layout->addLayout(buttons, 1, 1);

    QStyle* look = style();
    // Indexed by FolderImage, so MakeItem can look up a node's image by its enum value.
    m_images[static_cast<int>(FolderImage::HardDisk)] = look->standardIcon(QStyle::SP_DriveHDIcon);
    m_images[static_cast<int>(FolderImage::Removable)] = look->standardIcon(QStyle::SP_DriveFDIcon);
    m_images[static_cast<int>(FolderImage::Optical)] = look->standardIcon(QStyle::SP_DriveCDIcon);
    m_images[static_cast<int>(FolderImage::ClosedFolder)] =
        look->standardIcon(QStyle::SP_DirClosedIcon);
    m_images[static_cast<int>(FolderImage::OpenFolder)] =
        look->standardIcon(QStyle::SP_DirOpenIcon);
    m_images[static_cast<int>(FolderImage::Network)] = look->standardIcon(QStyle::SP_DriveNetIcon);

    connect(okButton, &QPushButton::clicked, this, &SetDirectoryDialog::OnOK);
    connect(cancelButton, &QPushButton::clicked, this, &SetDirectoryDialog::reject);
    connect(m_folderTree, &QTreeWidget::itemExpanded, this, &SetDirectoryDialog::OnItemExpanded);
    connect(m_folderTree, &QTreeWidget::itemCollapsed, this, &SetDirectoryDialog::OnItemCollapsed);
    // The selection, not the keyboard's current item: a tree that merely receives the focus
    // makes its first item current without selecting it, and that must not choose a folder.
    connect(m_folderTree, &QTreeWidget::itemSelectionChanged, this,
            &SetDirectoryDialog::OnSelChanged);
}

// Stored for every later dialog and read when a dialog is first shown.
void SetDirectoryDialog::SetRootSource(RootSource source) {
    RootSourceSlot() = std::move(source);
}

// Read only when a dialog is constructed, so it must be set before the dialog is built.
void SetDirectoryDialog::SetFolderLister(FolderLister* lister) {
    ListerSlot() = lister;
}

std::vector<FolderRoot> SetDirectoryDialog::PlatformRoots() {
#ifdef _WIN32
    // The kind of a floppy drive is known without touching its medium.
    return DriveRoots(::GetLogicalDrives(), [](const std::string& root) {
        return static_cast<unsigned>(::GetDriveTypeA(root.c_str()));
    });
#else
    std::vector<FolderRoot> roots;
    // Qt decodes these names; a name that is no UTF-8 is matched back to its own bytes.
    const QString home = WithSeparator(FromDialogPath(QDir::homePath()));
    // A home of / would repeat the root added next, so it is left out.
    if (home != "/")
        roots.push_back({ToPath(home), FolderRootKind::Fixed});
    roots.push_back({"/", FolderRootKind::Fixed});

    std::vector<FolderRoot> media;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString mountPoint = WithSeparator(FromDialogPath(volume.rootPath()));
        // The root and the home are already listed, and an invalid volume is skipped.
        if (!volume.isValid() || mountPoint == "/" || mountPoint == home)
            continue;
        if (const std::optional<FolderRootKind> kind = MediumKind(volume))
            media.push_back({ToPath(mountPoint), *kind});
    }
    // Sorted by path so the media appear in a stable order after home and /.
    std::sort(media.begin(), media.end(),
              [](const FolderRoot& a, const FolderRoot& b) { return a.path < b.path; });
    roots.insert(roots.end(), media.begin(), media.end());
    return roots;
#endif
}

void SetDirectoryDialog::ResetFirstOpening() {
    // The next dialog to open selects and expands its first fixed root again.
    g_bFirstFixedPending = true;
}

void SetDirectoryDialog::accept() {
    // Accepting through this override goes through OnOK, so m_folder takes the label's text.
    OnOK();
}

void SetDirectoryDialog::showEvent(QShowEvent* event) {
    // Roots are read once, on the first show, so m_folder and the root source can still be set
    // between construction and showing.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void SetDirectoryDialog::OnInitDialog() {
    m_folderLabel->setText(m_folder);
    const RootSource& source = RootSourceSlot();
    const std::vector<FolderRoot> roots = source ? source() : PlatformRoots();
    for (const FolderRoot& root : roots) {
        // g_bFirstFixedPending is passed to AddRoot, whose openNow answer marks the root to select
        // and open.
        const FolderTree::AddedRoot added = m_tree.AddRoot(root, g_bFirstFixedPending);
        QTreeWidgetItem* item = MakeItem(added.id);
        m_folderTree->addTopLevelItem(item);
        if (added.openNow) {
            // In the tree's single-selection mode, making the item current also selects it, which
            // sets the label to its path; expanding it then loads its children through
            // OnItemExpanded.
            m_folderTree->setCurrentItem(item);
            item->setExpanded(true);
        }
    }
}

void SetDirectoryDialog::OnOK() {
    m_folder = m_folderLabel->text();
    // Calls the base class's accept, not the override, which would call back into OnOK.
    QDialog::accept();
}

void SetDirectoryDialog::OnItemExpanded(QTreeWidgetItem* item) {
    const bool expanded = m_tree.Expand(NodeOf(item));
    // The children are rebuilt whether or not the expansion was allowed, so the items match the
    // FolderTree either way.
    RebuildChildren(item);
    if (!expanded) {
        // Refused: fold the item back without treating it as the user's collapse.
        const QSignalBlocker blocker(m_folderTree);
        item->setExpanded(false);
    }
}

void SetDirectoryDialog::OnItemCollapsed(QTreeWidgetItem* item) {
    // A selection inside the folded part moves up to the folded item, as it would on screen.
    for (QTreeWidgetItem* selected = SelectedItem(); selected != nullptr;
         selected = selected->parent()) {
        // Climbs from the selected item: once an ancestor's parent is the folded item, the
        // selection lay inside it. This runs before RebuildChildren deletes the child items,
        // because otherwise the selection would vanish with them and leave the label on the old
        // path.
        if (selected->parent() == item) {
            m_folderTree->setCurrentItem(item);
            break;
        }
    }
    // Collapse first, then rebuild, so the item's children become whatever the FolderTree keeps
    // for a folded node.
    m_tree.Collapse(NodeOf(item));
    RebuildChildren(item);
}

void SetDirectoryDialog::OnSelChanged() {
    const QTreeWidgetItem* selected = SelectedItem();
    // An empty selection leaves the label and m_folder as they were.
    if (selected == nullptr)
        return;
    m_folder = FromPath(m_tree.Path(NodeOf(selected)));
    m_folderLabel->setText(m_folder);
}

void SetDirectoryDialog::RebuildChildren(QTreeWidgetItem* item) {
    // takeChildren detaches the old items, and qDeleteAll frees them since the tree no longer owns
    // them.
    const QList<QTreeWidgetItem*> old = item->takeChildren();
    qDeleteAll(old);
    for (const FolderNodeId child : m_tree.Children(NodeOf(item)))
        item->addChild(MakeItem(child));
}

QTreeWidgetItem* SetDirectoryDialog::MakeItem(FolderNodeId node) const {
    auto* item = new QTreeWidgetItem;
    item->setText(0, FromPath(m_tree.Label(node)));
    // The node id is stored as qulonglong and read back by NodeOf.
    item->setData(0, kNodeRole, QVariant::fromValue<qulonglong>(node));
    const QIcon& normal = m_images[static_cast<int>(m_tree.Image(node))];
    const QIcon& selected = m_images[static_cast<int>(m_tree.SelectedImage(node))];
    // One icon per node: the closed folder normally, the open folder while selected.
    QIcon icon;
    // Pixmaps are added at three sizes so the icon stays sharp at the common small icon sizes.
    for (const int size : {16, 24, 32}) {
        icon.addPixmap(normal.pixmap(size), QIcon::Normal);
        icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    }
    item->setIcon(0, icon);
    // Only roots have a kind, and their tooltip names it after the label.
    if (const std::optional<FolderRootKind> kind = m_tree.RootKind(node))
        item->setToolTip(0, FromPath(m_tree.Label(node)) + " (" +
                                FromText(FolderRootKindName(*kind)) + ")");
    // New folders come with their placeholder, which gives them their expand button.
    for (const FolderNodeId child : m_tree.Children(node))
        item->addChild(MakeItem(child));
    return item;
}

QTreeWidgetItem* SetDirectoryDialog::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = m_folderTree->selectedItems();
    // Returns the first selected item, or null when none is selected.
    return selected.isEmpty() ? nullptr : selected.first();
}

FolderNodeId SetDirectoryDialog::NodeOf(const QTreeWidgetItem* item) {
    // A null item gives node id 0.
    return item != nullptr ? static_cast<FolderNodeId>(item->data(0, kNodeRole).toULongLong())
                           : FolderNodeId{0};
}

} // namespace tacticon
