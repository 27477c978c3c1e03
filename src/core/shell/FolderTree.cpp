/*
 * Builds a folder tree for a folder picker that reads folders only when asked. Roots come from
 * drive letters or are given whole, and children are read through a FolderLister when a node is
 * expanded. Nodes are kept in m_nodes by ids from m_nextId, each holding its parent and its
 * children's ids; a node's path is rebuilt by joining labels up to its root. A placeholder child
 * stands for "may have subfolders", so a view can show an expander without reading the folder:
 * Expand replaces it with the listing, and Collapse drops the children and puts a placeholder
 * back. LocalFolderLister lists through std::filesystem.
 */
#include "core/shell/FolderTree.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tacticon {

namespace fs = std::filesystem;

namespace {

// Children returns a reference, so an unknown id needs an empty vector that outlives the call.
const std::vector<FolderNodeId> kNoChildren;

bool EndsWithSeparator(const std::string& path, PathStyle style) {
    return !path.empty() && IsPathSeparator(path.back(), style);
}

bool IsFolder(const fs::directory_entry& entry) {
    std::error_code error;
    // With the error_code overload, a failing check counts as "not a folder" and does not throw.
    return entry.is_directory(error);
}

} // namespace

std::string JoinFolderPath(const std::string& path, const std::string& name, PathStyle style) {
    // The separator is added only when missing, so a root label that already ends in one gets
    // nothing added before the name.
    return EndsWithSeparator(path, style) ? path + name : path + PreferredSeparator(style) + name;
}

std::vector<FolderRoot> DriveRoots(unsigned long driveMask,
                                   const std::function<unsigned(const std::string&)>& driveType) {
    std::vector<FolderRoot> roots;
    // Bit 0 stands for A: and bit 25 for Z:, and higher bits are ignored. A drive whose type code
    // is not one of the five below is left out.
    for (int bit = 0; bit < 26; ++bit) {
        if ((driveMask & (1UL << bit)) == 0)
            continue;
        const std::string root = std::string(1, static_cast<char>('A' + bit)) + ":\\";
        std::optional<FolderRootKind> kind;
        switch (driveType(root)) {
        case 2:
            kind = FolderRootKind::Removable;
            break;
        case 3:
            kind = FolderRootKind::Fixed;
            break;
        case 4:
            kind = FolderRootKind::Network;
            break;
        case 5:
            kind = FolderRootKind::Optical;
            break;
        case 6:
            kind = FolderRootKind::RamDisk;
            break;
        default:
            break;
        }
        if (kind)
            roots.push_back({root, *kind, PathStyle::Windows});
    }
    return roots;
}

std::string FolderRootKindName(FolderRootKind kind) {
    switch (kind) {
    case FolderRootKind::Fixed:
        return "fixed";
    case FolderRootKind::Removable:
        return "removable";
    case FolderRootKind::Optical:
        return "compact disc";
    case FolderRootKind::Network:
        return "network";
    case FolderRootKind::RamDisk:
        return "RAM disk";
    }
    return {};
}

std::optional<std::vector<std::string>> LocalFolderLister::ListFolders(const std::string& path) {
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error)
        return std::nullopt;
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (IsFolder(*it))
            names.push_back(it->path().filename().string());
    }
    // A listing that breaks off part way still shows what it found.
    std::sort(names.begin(), names.end());
    return names;
}

bool LocalFolderLister::HasSubfolder(const std::string& path) {
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error)
        return false;
    // The search stops at the first folder, so a large folder is not read in full; a folder that
    // cannot be opened counts as having none.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (IsFolder(*it))
            return true;
    }
    return false;
}

FolderTree::FolderTree(FolderLister& lister) : m_lister(lister) {}

FolderTree::AddedRoot FolderTree::AddRoot(const FolderRoot& root, bool& firstFixedPending) {
    Node node;
    // The root label ends with a separator, so Path gives a usable root path and JoinFolderPath
    // adds no second separator.
    node.label = EndsWithSeparator(root.path, root.style)
                     ? root.path
                     : root.path + PreferredSeparator(root.style);
    node.kind = root.kind;
    node.style = root.style;
    const FolderNodeId rootId = AddNode(std::move(node));
    m_roots.push_back(rootId);

    // A removable or optical medium is not touched until the user asks for it; a network drive
    // or a RAM disk is looked at like a fixed one.
    if (root.kind != FolderRootKind::Removable && root.kind != FolderRootKind::Optical)
        AddPlaceholderIfSubfolder(rootId);
    else
        AddPlaceholder(rootId);

    // firstFixedPending is the caller's flag across calls: only the first Fixed root added while
    // it is true reports true, and that root clears it.
    if (root.kind == FolderRootKind::Fixed && firstFixedPending) {
        firstFixedPending = false;
        return {rootId, true};
    }
    return {rootId, false};
}

bool FolderTree::Expand(FolderNodeId node) {
    if (Find(node) == nullptr || IsPlaceholder(node))
        return false;
    // Every Expand throws the old children away and reads again, so the ids of the earlier
    // children stop being valid. It returns false when the listing fails or finds no folders.
    RemoveChildren(node);
    return ReadFolder(node) > 0;
}

void FolderTree::Collapse(FolderNodeId node) {
    if (Find(node) == nullptr || IsPlaceholder(node))
        return;
    RemoveChildren(node);
    // A root always gets its placeholder back without touching the drive; another folder gets one
    // only when the lister still finds a subfolder.
    if (IsRoot(node))
        AddPlaceholder(node);
    else
        AddPlaceholderIfSubfolder(node);
}

const std::vector<FolderNodeId>& FolderTree::Children(FolderNodeId node) const {
    const Node* found = Find(node);
    return found != nullptr ? found->children : kNoChildren;
}

std::optional<FolderNodeId> FolderTree::Parent(FolderNodeId node) const {
    const Node* found = Find(node);
    return found != nullptr ? found->parent : std::nullopt;
}

bool FolderTree::Contains(FolderNodeId node) const {
    return Find(node) != nullptr;
}

bool FolderTree::IsPlaceholder(FolderNodeId node) const {
    const Node* found = Find(node);
    return found != nullptr && found->placeholder;
}

bool FolderTree::IsRoot(FolderNodeId node) const {
    const Node* found = Find(node);
    // Only roots carry a kind, which is what marks them as roots.
    return found != nullptr && found->kind.has_value();
}

std::optional<FolderRootKind> FolderTree::RootKind(FolderNodeId node) const {
    const Node* found = Find(node);
    return found != nullptr ? found->kind : std::nullopt;
}

std::string FolderTree::Label(FolderNodeId node) const {
    const Node* found = Find(node);
    return found != nullptr ? found->label : std::string();
}

std::string FolderTree::Path(FolderNodeId node) const {
    const Node* found = Find(node);
    if (found == nullptr)
        return {};
    if (!found->parent)
        return found->label;
    // The path is built up from the root: root "C:\" and child "Games" give "C:\Games".
    return JoinFolderPath(Path(*found->parent), found->label, found->style);
}

FolderImage FolderTree::Image(FolderNodeId node) const {
    const Node* found = Find(node);
    if (found == nullptr || !found->kind)
        return FolderImage::ClosedFolder;
    switch (*found->kind) {
    case FolderRootKind::Removable:
        return FolderImage::Removable;
    case FolderRootKind::Optical:
        return FolderImage::Optical;
    case FolderRootKind::Network:
        return FolderImage::Network;
    // Fixed and RAM disk roots share the hard disk image; any node that is not a root,
    // placeholders included, shows a closed folder.
    case FolderRootKind::Fixed:
    case FolderRootKind::RamDisk:
        break;
    }
    return FolderImage::HardDisk;
}

FolderImage FolderTree::SelectedImage(FolderNodeId node) const {
    const Node* found = Find(node);
    // Only a real folder switches to the open image when selected; roots and placeholders keep
    // their own image.
    if (found != nullptr && !found->kind && !found->placeholder)
        return FolderImage::OpenFolder;
    return Image(node);
}

FolderNodeId FolderTree::AddNode(Node node) {
    // Ids only grow, so a removed node's id is never given out again. The node is stored even when
    // its parent id is unknown, but then no parent lists it.
    const FolderNodeId id = m_nextId++;
    if (node.parent) {
        if (Node* parent = Find(*node.parent))
            parent->children.push_back(id);
    }
    m_nodes.emplace(id, std::move(node));
    return id;
}

void FolderTree::AddPlaceholder(FolderNodeId parent) {
    Node node;
    node.parent = parent;
    node.placeholder = true;
    // The placeholder has an empty label and copies its parent's style.
    if (const Node* above = Find(parent))
        node.style = above->style;
    AddNode(std::move(node));
}

void FolderTree::AddPlaceholderIfSubfolder(FolderNodeId node) {
    if (m_lister.HasSubfolder(Path(node)))
        AddPlaceholder(node);
}

void FolderTree::RemoveChildren(FolderNodeId node) {
    Node* found = Find(node);
    if (found == nullptr)
        return;
    // The list is moved out first, so the loop walks a local copy while the recursion and erase
    // change m_nodes. The clear leaves the moved-from vector empty. Grandchildren are erased
    // before their parent.
    const std::vector<FolderNodeId> children = std::move(found->children);
    found->children.clear();
    for (const FolderNodeId child : children) {
        RemoveChildren(child);
        m_nodes.erase(child);
    }
}

int FolderTree::ReadFolder(FolderNodeId node) {
    const std::string path = Path(node);
    const std::optional<std::vector<std::string>> names = m_lister.ListFolders(path);
    if (!names) {
        // A drive without its medium keeps a way to try again.
        if (IsRoot(node))
            AddPlaceholder(node);
        return 0;
    }
    int added = 0;
    for (const std::string& name : *names) {
        // Empty, "." and ".." names are skipped and not counted in the result.
        if (name.empty() || name == "." || name == "..")
            continue;
        Node folder;
        folder.label = name;
        folder.parent = node;
        folder.style = Find(node)->style;
        const FolderNodeId id = AddNode(std::move(folder));
        // Each new folder is probed once more for a subfolder of its own, so reading a folder
        // costs one listing per child.
        AddPlaceholderIfSubfolder(id);
        ++added;
    }
    return added;
}

const FolderTree::Node* FolderTree::Find(FolderNodeId node) const {
    const auto it = m_nodes.find(node);
    return it != m_nodes.end() ? &it->second : nullptr;
}

FolderTree::Node* FolderTree::Find(FolderNodeId node) {
    const auto it = m_nodes.find(node);
    return it != m_nodes.end() ? &it->second : nullptr;
}

} // namespace tacticon
