/*
 * Tests FolderTree, a folder tree filled in only as it is opened, against a real temporary
 * directory and against an in-memory table of Windows drives. Each lister records every full
 * listing and every subfolder test, so the tests can check which paths were read as well as which
 * labels are shown. Roots are added first. Expand then lists a node's folders and gives each
 * folder that has subfolders one placeholder child, and Collapse drops those children again. Other
 * cases check how paths are joined with the native or the Windows separator, the image chosen for
 * each root kind, and which root is opened on a first opening.
 */
#include "core/shell/FolderTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace tacticon {
namespace {

namespace fs = std::filesystem;

// Counts the listings so tests can tell what was read from disk.
class CountingLister : public FolderLister {
public:
    // Records the path before forwarding, so m_listed keeps every full listing in call order,
    // including listings that fail.
    std::optional<std::vector<std::string>> ListFolders(const std::string& path) override {
        m_listed.push_back(path);
        return m_local.ListFolders(path);
    }
    // Subfolder tests are kept apart from listings, so asking whether a folder could be expanded
    // never counts as reading it.
    bool HasSubfolder(const std::string& path) override {
        m_tested.push_back(path);
        return m_local.HasSubfolder(path);
    }
    // Both overrides forward to this real lister; the class adds only the recording.
    LocalFolderLister m_local;
    std::vector<std::string> m_listed;
    std::vector<std::string> m_tested;
};

// A temporary tree:
//   base/
//     alpha/       one/ (holds deep/)   two/
//     beta/        (empty)
//     .hidden/
//     notes.txt
//   files-only/    readme.txt
class FolderTreeOnDisk : public testing::Test {
protected:
    // Builds the tree drawn above under a random name in the system temp folder, so separate runs
    // do not share it. The .hidden folder checks that dotted folders are listed like any other,
    // and notes.txt checks that files never become nodes.
    void SetUp() override {
        std::random_device random;
        m_top = fs::temp_directory_path() / ("tacticon-tree-" + std::to_string(random()));
        m_base = m_top / "base";
        fs::create_directories(m_base / "alpha" / "one" / "deep");
        fs::create_directories(m_base / "alpha" / "two");
        fs::create_directories(m_base / "beta");
        fs::create_directories(m_base / ".hidden");
        // The unnamed stream is closed at the end of the statement, so the file exists on disk
        // before the next step runs.
        std::ofstream(m_base / "notes.txt") << "x";
        fs::create_directories(m_top / "files-only");
        std::ofstream(m_top / "files-only" / "readme.txt") << "x";
    }
    // The error_code overload of remove_all reports a failed cleanup through error instead of
    // throwing out of TearDown.
    void TearDown() override {
        std::error_code error;
        fs::remove_all(m_top, error);
    }

    // pending starts false, so no root added here is flagged to open now; only the node id is
    // kept.
    FolderNodeId AddRoot(const fs::path& path, FolderRootKind kind = FolderRootKind::Fixed) {
        bool pending = false;
        return m_tree.AddRoot({path.string(), kind}, pending).id;
    }
    // Returns the children in tree order and names placeholders "<placeholder>", so a folder that
    // has not been read shows as exactly one such entry.
    std::vector<std::string> ChildLabels(FolderNodeId node) const {
        std::vector<std::string> labels;
        for (const FolderNodeId child : m_tree.Children(node))
            labels.push_back(m_tree.IsPlaceholder(child) ? "<placeholder>" : m_tree.Label(child));
        return labels;
    }
    // On a miss it records a non-fatal failure and returns 0, so the test goes on and reports its
    // later checks as well.
    FolderNodeId Child(FolderNodeId node, const std::string& label) const {
        for (const FolderNodeId child : m_tree.Children(node)) {
            if (m_tree.Label(child) == label)
                return child;
        }
        ADD_FAILURE() << "no child " << label;
        return 0;
    }

    fs::path m_top;
    fs::path m_base;
    // Declared before m_tree, so it is constructed first and destroyed last; m_tree is constructed
    // from it.
    CountingLister m_lister;
    FolderTree m_tree{m_lister};
};

using Labels = std::vector<std::string>;

// Adding a fixed root only tests it for a subfolder. base has folders, so the root gets one
// placeholder and nothing is listed.
TEST_F(FolderTreeOnDisk, FixedRootWithSubfoldersHoldsOnePlaceholder) {
    const FolderNodeId root = AddRoot(m_base);

    EXPECT_EQ(ChildLabels(root), Labels{"<placeholder>"});
    EXPECT_TRUE(m_lister.m_listed.empty());
}

TEST_F(FolderTreeOnDisk, FixedRootWithoutSubfoldersHasNoChildren) {
    // files-only holds just readme.txt, so the subfolder test fails and the root gets no
    // placeholder at all.
    const FolderNodeId root = AddRoot(m_top / "files-only");

    EXPECT_TRUE(m_tree.Children(root).empty());
}

// Removable and optical roots get a placeholder without any disk access, even for a path that does
// not exist. Both recorders stay empty.
TEST_F(FolderTreeOnDisk, RemovableAndOpticalRootsAreNotReadWhenAdded) {
    const FolderNodeId removable = AddRoot(m_top / "files-only", FolderRootKind::Removable);
    const FolderNodeId optical = AddRoot(m_top / "no-disc", FolderRootKind::Optical);

    EXPECT_EQ(ChildLabels(removable), Labels{"<placeholder>"});
    EXPECT_EQ(ChildLabels(optical), Labels{"<placeholder>"});
    EXPECT_TRUE(m_lister.m_listed.empty());
    EXPECT_TRUE(m_lister.m_tested.empty());
}

// Expanding lists base once and drops notes.txt. The children come back as .hidden, alpha, beta.
// alpha, which holds folders, gets a placeholder, and the empty beta gets none.
TEST_F(FolderTreeOnDisk, ExpandingListsFoldersOnlyEachWithAPlaceholderWhenItHasSubfolders) {
    const FolderNodeId root = AddRoot(m_base);

    ASSERT_TRUE(m_tree.Expand(root));

    EXPECT_EQ(ChildLabels(root), (Labels{".hidden", "alpha", "beta"}));
    EXPECT_EQ(ChildLabels(Child(root, "alpha")), Labels{"<placeholder>"});
    EXPECT_TRUE(m_tree.Children(Child(root, "beta")).empty());
    // Only the expanded folder was listed in full; its folders were merely tested.
    EXPECT_EQ(m_lister.m_listed.size(), 1u);
}

// Collapse discards alpha's child nodes, so one's old id leaves the tree, and it puts a
// placeholder back. The next Expand reads the disk again.
TEST_F(FolderTreeOnDisk, CollapsingDropsChildrenAndTheNextExpansionReadsTheDiskAgain) {
    const FolderNodeId root = AddRoot(m_base);
    ASSERT_TRUE(m_tree.Expand(root));
    const FolderNodeId alpha = Child(root, "alpha");
    ASSERT_TRUE(m_tree.Expand(alpha));
    ASSERT_EQ(ChildLabels(alpha), (Labels{"one", "two"}));
    const FolderNodeId one = Child(alpha, "one");

    m_tree.Collapse(alpha);
    EXPECT_EQ(ChildLabels(alpha), Labels{"<placeholder>"});
    EXPECT_FALSE(m_tree.Contains(one));

    // Created after the collapse, so "three" can appear only if Expand rereads the disk rather
    // than restoring the old children.
    fs::create_directories(m_base / "alpha" / "three");
    ASSERT_TRUE(m_tree.Expand(alpha));
    EXPECT_EQ(ChildLabels(alpha), (Labels{"one", "three", "two"}));
}

// On Collapse a non-root folder is tested for subfolders again. With one and two gone, alpha is
// left with no placeholder.
TEST_F(FolderTreeOnDisk, CollapsedFolderThatLostItsSubfoldersLosesItsPlaceholder) {
    const FolderNodeId root = AddRoot(m_base);
    ASSERT_TRUE(m_tree.Expand(root));
    const FolderNodeId alpha = Child(root, "alpha");
    ASSERT_TRUE(m_tree.Expand(alpha));

    fs::remove_all(m_base / "alpha" / "one");
    fs::remove_all(m_base / "alpha" / "two");
    m_tree.Collapse(alpha);

    EXPECT_TRUE(m_tree.Children(alpha).empty());
}

TEST_F(FolderTreeOnDisk, CollapsedRootAlwaysGetsItsPlaceholderBack) {
    // A removable root is given its placeholder back on Collapse, with no subfolder test like the
    // folder case above.
    const FolderNodeId root = AddRoot(m_base, FolderRootKind::Removable);
    ASSERT_TRUE(m_tree.Expand(root));

    m_tree.Collapse(root);

    EXPECT_EQ(ChildLabels(root), Labels{"<placeholder>"});
}

// alpha still holds the placeholder it got when root was expanded, but its subfolders are removed
// before Expand. Expand returns false and takes the placeholder away.
TEST_F(FolderTreeOnDisk, FolderThatNoLongerHasSubfoldersRefusesToExpandAndIsLeftEmpty) {
    const FolderNodeId root = AddRoot(m_base);
    ASSERT_TRUE(m_tree.Expand(root));
    const FolderNodeId alpha = Child(root, "alpha");
    fs::remove_all(m_base / "alpha" / "one");
    fs::remove_all(m_base / "alpha" / "two");

    EXPECT_FALSE(m_tree.Expand(alpha));
    EXPECT_TRUE(m_tree.Children(alpha).empty());
}

// Here alpha itself is deleted, so the listing fails instead of coming back empty. The result is
// the same: false and no children.
TEST_F(FolderTreeOnDisk, FolderThatCanNoLongerBeListedRefusesToExpandAndIsLeftEmpty) {
    const FolderNodeId root = AddRoot(m_base);
    ASSERT_TRUE(m_tree.Expand(root));
    const FolderNodeId alpha = Child(root, "alpha");
    fs::remove_all(m_base / "alpha");

    EXPECT_FALSE(m_tree.Expand(alpha));
    EXPECT_TRUE(m_tree.Children(alpha).empty());
}

TEST_F(FolderTreeOnDisk, RootWithoutMediumRefusesToExpandAndKeepsItsPlaceholder) {
    // The missing path stands for a drive with no disc. Expand fails but keeps the placeholder, so
    // once SETUP exists a second Expand succeeds.
    const FolderNodeId root = AddRoot(m_top / "no-disc", FolderRootKind::Optical);

    EXPECT_FALSE(m_tree.Expand(root));
    EXPECT_EQ(ChildLabels(root), Labels{"<placeholder>"});

    fs::create_directories(m_top / "no-disc" / "SETUP");
    EXPECT_TRUE(m_tree.Expand(root));
    EXPECT_EQ(ChildLabels(root), Labels{"SETUP"});
}

TEST_F(FolderTreeOnDisk, RemovableRootHoldingOnlyFilesLosesItsPlaceholderOnFirstExpansion) {
    // The listing succeeds but finds only a file. So, unlike the unlistable optical path above,
    // Expand returns false and the placeholder goes.
    const FolderNodeId root = AddRoot(m_top / "files-only", FolderRootKind::Removable);

    EXPECT_FALSE(m_tree.Expand(root));
    EXPECT_TRUE(m_tree.Children(root).empty());
}

// The root's path and label end in the separator, and each deeper level adds exactly one, e.g.
// base, separator, alpha, separator, one.
TEST_F(FolderTreeOnDisk, RootPathKeepsItsSeparatorAndNoOtherPathHasOne) {
    const FolderNodeId root = AddRoot(m_base);
    ASSERT_TRUE(m_tree.Expand(root));
    const FolderNodeId alpha = Child(root, "alpha");
    ASSERT_TRUE(m_tree.Expand(alpha));
    const FolderNodeId one = Child(alpha, "one");

    // kNativePathStyle gives the separator of the running system, so the expected strings hold
    // under either style.
    const std::string separator(1, PreferredSeparator(kNativePathStyle));
    EXPECT_EQ(m_tree.Path(root), m_base.string() + separator);
    EXPECT_EQ(m_tree.Label(root), m_base.string() + separator);
    EXPECT_EQ(m_tree.Path(alpha), m_base.string() + separator + "alpha");
    EXPECT_EQ(m_tree.Path(one), m_base.string() + separator + "alpha" + separator + "one");
}

// The root "/" already ends in a separator, so its child's path is "/" plus the label, never
// "//label". This reads the real root and expects at least one folder there.
TEST(FolderTreePath, FolderBelowTheFileSystemRootHasASingleSeparator) {
    CountingLister lister;
    FolderTree tree(lister);
    bool pending = false;
    const FolderNodeId root = tree.AddRoot({"/", FolderRootKind::Fixed}, pending).id;
    ASSERT_TRUE(tree.Expand(root));
    ASSERT_FALSE(tree.Children(root).empty());
    const FolderNodeId first = tree.Children(root).front();

    EXPECT_EQ(tree.Path(root), "/");
    EXPECT_EQ(tree.Path(first), "/" + tree.Label(first));
}

// pending is carried across calls. A removable root leaves it set, the first fixed root is opened
// and clears it, and later fixed roots are not opened. A new tree given the cleared flag opens
// nothing.
TEST(FolderTreeFirstOpening, OnlyTheFirstFixedRootOfARunIsOpened) {
    CountingLister lister;
    FolderTree tree(lister);
    bool pending = true;

    EXPECT_FALSE(
        tree.AddRoot({"/nonexistent-removable/", FolderRootKind::Removable}, pending).openNow);
    EXPECT_TRUE(pending);
    EXPECT_TRUE(tree.AddRoot({"/nonexistent-home/", FolderRootKind::Fixed}, pending).openNow);
    EXPECT_FALSE(pending);
    EXPECT_FALSE(tree.AddRoot({"/nonexistent-other/", FolderRootKind::Fixed}, pending).openNow);

    FolderTree secondOpening(lister);
    EXPECT_FALSE(
        secondOpening.AddRoot({"/nonexistent-home/", FolderRootKind::Fixed}, pending).openNow);
}

TEST_F(FolderTreeOnDisk, ImagesFollowTheRootKindAndTheFolderSelection) {
    const FolderNodeId fixed = AddRoot(m_base);
    const FolderNodeId removable = AddRoot(m_base, FolderRootKind::Removable);
    const FolderNodeId optical = AddRoot(m_base, FolderRootKind::Optical);
    // The optical root has not been expanded, so its only child is the placeholder.
    const FolderNodeId placeholder = m_tree.Children(optical).front();
    ASSERT_TRUE(m_tree.Expand(fixed));
    const FolderNodeId alpha = Child(fixed, "alpha");

    // A root's image follows its kind, selected or not. A folder is closed, and open when
    // selected. A placeholder stays a closed folder even when selected.
    EXPECT_EQ(m_tree.Image(fixed), FolderImage::HardDisk);
    EXPECT_EQ(m_tree.SelectedImage(fixed), FolderImage::HardDisk);
    EXPECT_EQ(m_tree.Image(removable), FolderImage::Removable);
    EXPECT_EQ(m_tree.SelectedImage(optical), FolderImage::Optical);
    EXPECT_EQ(m_tree.Image(alpha), FolderImage::ClosedFolder);
    EXPECT_EQ(m_tree.SelectedImage(alpha), FolderImage::OpenFolder);
    EXPECT_EQ(m_tree.SelectedImage(placeholder), FolderImage::ClosedFolder);
}

// A Windows disk as a table of folders, so the drive rules are tested on any system.
class TableLister : public FolderLister {
public:
    // Keys are full paths spelled exactly as the tree asks for them. A path missing from the map
    // is a folder that cannot be listed.
    explicit TableLister(std::map<std::string, std::vector<std::string>> folders)
        : m_folders(std::move(folders)) {}
    // Records every request, found or not, then returns the stored names in their stored order, or
    // nullopt for an unknown path.
    std::optional<std::vector<std::string>> ListFolders(const std::string& path) override {
        m_listed.push_back(path);
        const auto it = m_folders.find(path);
        if (it == m_folders.end())
            return std::nullopt;
        return it->second;
    }
    // True only for a known path with at least one entry. It is not recorded, so m_listed holds
    // listings alone.
    bool HasSubfolder(const std::string& path) override {
        const auto it = m_folders.find(path);
        return it != m_folders.end() && !it->second.empty();
    }
    std::map<std::string, std::vector<std::string>> m_folders;
    std::vector<std::string> m_listed;
};

TEST(FolderTreeDrives, DriveMaskGivesOneRootPerKnownDriveInLetterOrder) {
    // A: floppy, C: fixed, D: compact disc, E: unknown (0), F: network, R: RAM disk, Z: fixed.
    const std::map<std::string, unsigned> types = {
        {"A:\\", 2}, {"C:\\", 3}, {"D:\\", 5}, {"E:\\", 0}, {"F:\\", 4}, {"R:\\", 6}, {"Z:\\", 3}};
    // Bit n of the mask is the drive letter 'A' + n, so bits 0, 2, 3, 4, 5, 17 and 25 are A, C, D,
    // E, F, R and Z.
    const unsigned long mask =
        (1UL << 0) | (1UL << 2) | (1UL << 3) | (1UL << 4) | (1UL << 5) | (1UL << 17) | (1UL << 25);
    std::vector<std::string> asked;
    // The lambda answers from the table and logs each question. types.at throws for a root not in
    // the table, so only drives with a set bit may be asked about.
    const std::vector<FolderRoot> roots = DriveRoots(mask, [&](const std::string& root) {
        asked.push_back(root);
        return types.at(root);
    });

    const std::vector<FolderRoot> expected = {
        {"A:\\", FolderRootKind::Removable, PathStyle::Windows},
        {"C:\\", FolderRootKind::Fixed, PathStyle::Windows},
        {"D:\\", FolderRootKind::Optical, PathStyle::Windows},
        {"F:\\", FolderRootKind::Network, PathStyle::Windows},
        {"R:\\", FolderRootKind::RamDisk, PathStyle::Windows},
        {"Z:\\", FolderRootKind::Fixed, PathStyle::Windows}};
    EXPECT_EQ(roots, expected);
    // E is asked about too, so each set bit's type is queried, and the drive of unknown type is
    // dropped only afterwards.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"A:\\", "C:\\", "D:\\", "E:\\", "F:\\", "R:\\", "Z:\\"}));
    EXPECT_EQ(FolderRootKindName(FolderRootKind::Network), "network");
    EXPECT_EQ(FolderRootKindName(FolderRootKind::Optical), "compact disc");
}

TEST(FolderTreeDrives, FoldersBelowADriveAreJoinedWithBackslashes) {
    // The table's keys are the paths the tree is expected to ask for: the drive ends in a
    // backslash, folders are joined by one backslash, and nothing trails them.
    TableLister lister({{"C:\\", {"Westwood", "Windows"}},
                        {"C:\\Westwood", {"Redalert"}},
                        {"C:\\Westwood\\Redalert", {}},
                        {"C:\\Windows", {}}});
    FolderTree tree(lister);
    // The removable floppy leaves pending set, so the fixed drive added next is the one opened.
    bool pending = true;
    const FolderTree::AddedRoot floppy =
        tree.AddRoot({"A:\\", FolderRootKind::Removable, PathStyle::Windows}, pending);
    const FolderTree::AddedRoot drive =
        tree.AddRoot({"C:", FolderRootKind::Fixed, PathStyle::Windows}, pending);
    const FolderTree::AddedRoot share =
        tree.AddRoot({"F:\\", FolderRootKind::Network, PathStyle::Windows}, pending);

    EXPECT_FALSE(floppy.openNow);
    EXPECT_TRUE(drive.openNow);
    EXPECT_EQ(tree.Label(drive.id), "C:\\");
    EXPECT_EQ(tree.Image(share.id), FolderImage::Network);
    EXPECT_EQ(tree.Image(drive.id), FolderImage::HardDisk);
    EXPECT_EQ(tree.Image(floppy.id), FolderImage::Removable);
    // The floppy is not read; the fixed and the network drive are tested for a subfolder.
    EXPECT_TRUE(lister.m_listed.empty());
    ASSERT_TRUE(tree.Expand(drive.id));
    const FolderNodeId westwood = tree.Children(drive.id).front();
    ASSERT_TRUE(tree.Expand(westwood));
    const FolderNodeId redalert = tree.Children(westwood).front();

    EXPECT_EQ(tree.Path(drive.id), "C:\\");
    EXPECT_EQ(tree.Path(westwood), "C:\\Westwood");
    EXPECT_EQ(tree.Path(redalert), "C:\\Westwood\\Redalert");
    EXPECT_TRUE(tree.Children(redalert).empty());
    // Only the drive and its first folder were listed. The innermost folder was never expanded;
    // only the empty table entry is behind it.
    EXPECT_EQ(lister.m_listed, (std::vector<std::string>{"C:\\", "C:\\Westwood"}));
}

} // namespace
} // namespace tacticon
