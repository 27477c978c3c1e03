#pragma once

#include "core/shell/PathRules.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tacticon {

// Lists folders for the folder tree. Implementations report folders only (hidden ones too),
// never "." or "..".
class FolderLister {
public:
    virtual ~FolderLister() = default;
    // The names of the subfolders of `path`, in the order they are to be shown; nullopt when the
    // listing cannot start (missing, unreadable, no medium).
    virtual std::optional<std::vector<std::string>> ListFolders(const std::string& path) = 0;
    // Whether `path` holds at least one subfolder; false when the listing cannot start. Stops at
    // the first folder found, so a large folder is not read to its end.
    virtual bool HasSubfolder(const std::string& path) = 0;
};

// The real file system. Folders come sorted by name (byte order), since a directory listing on
// this platform has no useful order of its own; links to folders count as folders.
class LocalFolderLister final : public FolderLister {
public:
    std::optional<std::vector<std::string>> ListFolders(const std::string& path) override;
    bool HasSubfolder(const std::string& path) override;
};

// The kinds of drive, as Windows tells them apart; elsewhere a root is fixed, removable or
// optical.
enum class FolderRootKind { Fixed, Removable, Optical, Network, RamDisk };

// The pictures of the tree, in the order of the tree's image strip.
enum class FolderImage {
    HardDisk = 0,
    Removable = 1,
    Optical = 2,
    ClosedFolder = 3,
    OpenFolder = 4,
    Network = 5
};

// One root of the tree: a path that ends with the separator of its style ("/", "/home/ann/",
// "/media/stick/"; a Windows drive "C:\"). The folders below it are joined the root's way.
struct FolderRoot {
    std::string path;
    FolderRootKind kind = FolderRootKind::Fixed;
    PathStyle style = kNativePathStyle;

    friend bool operator==(const FolderRoot&, const FolderRoot&) = default;
};

// The drives of a Windows system as roots, in letter order: `driveMask` has bit 0 set for drive
// A, bit 1 for B and so on (as GetLogicalDrives gives it), and `driveType` answers for a root
// such as "C:\" with GetDriveType's number: 2 removable, 3 fixed, 4 network, 5 compact disc,
// 6 RAM disk. A drive of any other number (unknown, no root) is left out.
std::vector<FolderRoot> DriveRoots(unsigned long driveMask,
                                   const std::function<unsigned(const std::string&)>& driveType);

// A drive's kind in words, for a tree's tooltip: "fixed", "removable", "network", "compact disc",
// "RAM disk".
std::string FolderRootKindName(FolderRootKind kind);

using FolderNodeId = std::size_t;

// The model behind the folder browser: roots and folders, read lazily through a FolderLister.
//
// What stays true:
// 1. A node that may have subfolders but has not been read holds exactly one placeholder child
//    (empty label). "/home/ann" with a subfolder, collapsed: one placeholder under it.
// 2. Expanding a node replaces its placeholder with its subfolders, read now; each new folder
//    gets a placeholder when it has a subfolder itself. An expansion that adds no folder is
//    refused; a root whose listing cannot start gets its placeholder back (a medium may come).
// 3. Collapsing a node drops all its children; a folder gets its placeholder back when it still
//    has a subfolder, a root always does. The next expansion reads the disk again.
// 4. A root's path is its label and ends with its separator; any other node's path is its
//    parent's path, the separator unless that ends with one, and its own name:
//    "/home/ann/games/ra" or "C:\Westwood\Redalert", never a trailing separator.
// 5. Removable and optical roots are never read when added; a fixed, network or RAM-disk root is
//    tested for a subfolder.
// Ids are never reused; an id of a dropped node is simply unknown and every query on it gives
// an empty answer.
class FolderTree {
public:
    explicit FolderTree(FolderLister& lister);

    struct AddedRoot {
        FolderNodeId id = 0;
        bool openNow = false; // the caller selects and expands this root
    };
    // Adds a root below the existing ones. When `firstFixedPending` is set and the root is fixed,
    // the flag is cleared and the root is to be opened now: the first opening in a run selects
    // and expands its first fixed root.
    AddedRoot AddRoot(const FolderRoot& root, bool& firstFixedPending);

    // The tree is about to expand `node`: returns false when the expansion is refused.
    bool Expand(FolderNodeId node);
    // The tree is about to collapse `node`.
    void Collapse(FolderNodeId node);

    const std::vector<FolderNodeId>& Roots() const { return m_roots; }
    const std::vector<FolderNodeId>& Children(FolderNodeId node) const;
    std::optional<FolderNodeId> Parent(FolderNodeId node) const;
    bool Contains(FolderNodeId node) const;
    bool IsPlaceholder(FolderNodeId node) const;
    bool IsRoot(FolderNodeId node) const;
    // A root's kind; nullopt for any other node.
    std::optional<FolderRootKind> RootKind(FolderNodeId node) const;
    std::string Label(FolderNodeId node) const;
    std::string Path(FolderNodeId node) const;
    FolderImage Image(FolderNodeId node) const;
    FolderImage SelectedImage(FolderNodeId node) const;

private:
    struct Node {
        std::string label;
        std::optional<FolderNodeId> parent;
        std::optional<FolderRootKind> kind; // set for roots only
        PathStyle style = kNativePathStyle; // the root's, for every node below it
        bool placeholder = false;
        std::vector<FolderNodeId> children;
    };

    FolderNodeId AddNode(Node node);
    void AddPlaceholder(FolderNodeId parent);
    void AddPlaceholderIfSubfolder(FolderNodeId node);
    void RemoveChildren(FolderNodeId node);
    int ReadFolder(FolderNodeId node);
    const Node* Find(FolderNodeId node) const;
    Node* Find(FolderNodeId node);

    FolderLister& m_lister;
    std::map<FolderNodeId, Node> m_nodes;
    std::vector<FolderNodeId> m_roots;
    FolderNodeId m_nextId = 1;
};

// Joins a folder path and a name with one separator of the style, keeping a separator the path
// already ends with.
std::string JoinFolderPath(const std::string& path, const std::string& name,
                           PathStyle style = kNativePathStyle);

} // namespace tacticon
