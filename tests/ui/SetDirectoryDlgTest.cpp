/*
 * Drives SetDirectoryDialog's folder tree over fake roots installed through SetRootSource, so the
 * roots are temporary folders and not real drives. A folder with a subfolder starts collapsed with
 * one empty-labelled placeholder child. Expanding it reads the disk, and collapsing it drops the
 * children back to a placeholder. Whether a new dialog selects and expands the first fixed root
 * depends on a first-opening flag shared by all dialogs and cleared by ResetFirstOpening. The
 * tests therefore rely on QtTest running slots in declaration order. The last test swaps in
 * Windows drive roots and a table-backed FolderLister.
 */
#include "ui/SetDirectoryDialog.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <map>
#include <optional>
#include <string>
#include <vector>

using tacticon::FolderRoot;
using tacticon::FolderRootKind;
using tacticon::SetDirectoryDialog;

// Drives the folder browser through its widgets over a temporary tree:
//   base/ alpha/ (one/ (deep/), two/)   beta/
//   other/
//   no-disc        (absent: an optical drive without its disc)
class SetDirectoryDlgTest : public QObject {
    Q_OBJECT

private:
    // Owns the whole temporary tree, which is removed along with the test object.
    QTemporaryDir m_top;
    QString m_base;

    // Joins with '/', the separator the dialog's labels use for these roots.
    QString In(const QString& relative) const { return m_top.path() + '/' + relative; }

    // Widgets are found by object name, so a renamed widget makes these helpers find nothing.
    static QTreeWidget* Tree(SetDirectoryDialog& dialog) {
        return dialog.findChild<QTreeWidget*>("folderTreeWidget");
    }
    static QString Shown(SetDirectoryDialog& dialog) {
        return dialog.findChild<QLabel*>("folderLabel")->text();
    }
    // Returns the first child whose column 0 reads label, or nullptr when none does.
    static QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& label) {
        for (int i = 0; i < item->childCount(); ++i) {
            if (item->child(i)->text(0) == label)
                return item->child(i);
        }
        return nullptr;
    }
    // An empty text marks the dialog's expansion placeholder and is listed as "<placeholder>"; for
    // example, an unexpanded alpha gives {"<placeholder>"}.
    static QStringList ChildLabels(QTreeWidgetItem* item) {
        QStringList labels;
        for (int i = 0; i < item->childCount(); ++i)
            labels << (item->child(i)->text(0).isEmpty() ? "<placeholder>"
                                                         : item->child(i)->text(0));
        return labels;
    }
    // Root order follows the root source: 0 is no-disc, 1 is base, 2 is other.
    static QTreeWidgetItem* Root(SetDirectoryDialog& dialog, int index) {
        return Tree(dialog)->topLevelItem(index);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_top.isValid());
        m_base = In("base");
        // mkpath creates every missing parent, so this also makes base, alpha and one.
        QVERIFY(QDir().mkpath(In("base/alpha/one/deep")));
        QVERIFY(QDir().mkpath(In("base/alpha/two")));
        QVERIFY(QDir().mkpath(In("base/beta")));
        QVERIFY(QDir().mkpath(In("other")));
        const QString top = m_top.path();
        // The lambda captures top by value because it is called after initTestCase returns. Paths
        // are converted to bytes with QFile::encodeName because FolderRoot holds a std::string.
        SetDirectoryDialog::SetRootSource([top] {
            return std::vector<FolderRoot>{
                {QFile::encodeName(top + "/no-disc").toStdString(), FolderRootKind::Optical},
                {QFile::encodeName(top + "/base").toStdString(), FolderRootKind::Fixed},
                {QFile::encodeName(top + "/other").toStdString(), FolderRootKind::Fixed}};
        });
        // Clears the first-opening flag so the next dialog counts as the run's first.
        SetDirectoryDialog::ResetFirstOpening();
    }

    // Runs first: the first opening of a run.
    void firstOpeningSelectsAndExpandsTheFirstFixedRoot() {
        SetDirectoryDialog dialog;
        QAbstractItemModelTester tester(Tree(dialog)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        dialog.show();

        // Root 0 is optical and absent, so the first fixed root is base at index 1.
        QTreeWidgetItem* base = Root(dialog, 1);
        QCOMPARE(Tree(dialog)->selectedItems(), QList<QTreeWidgetItem*>{base});
        QVERIFY(base->isExpanded());
        QCOMPARE(ChildLabels(base), QStringList({"alpha", "beta"}));
        // Only a folder with a subfolder offers to expand.
        QCOMPARE(ChildLabels(Child(base, "alpha")), QStringList({"<placeholder>"}));
        QCOMPARE(Child(base, "beta")->childCount(), 0);
        // A root's label, and the path shown for it, end with the separator.
        QCOMPARE(Shown(dialog), m_base + '/');
        QVERIFY(!Root(dialog, 0)->isExpanded());
        QVERIFY(!Root(dialog, 2)->isExpanded());
    }

    void laterOpeningSelectsNothingAndOkGivesTheEmptyPath() {
        SetDirectoryDialog dialog;
        dialog.show();
        // The focus makes the tree's first item current, which is not a choice of folder.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        Tree(dialog)->setFocus();

        // The first opening already happened in the previous test, so nothing is selected, base
        // stays closed and the label is empty.
        QVERIFY(Tree(dialog)->selectedItems().isEmpty());
        QVERIFY(!Root(dialog, 1)->isExpanded());
        QCOMPARE(Shown(dialog), QString());

        dialog.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // An accept with nothing chosen leaves m_folder empty.
        QCOMPARE(dialog.m_folder, QString());
    }

    void rootsAreLabelledWithTheirPathAndTheSeparator() {
        SetDirectoryDialog dialog;
        dialog.show();

        QCOMPARE(Tree(dialog)->topLevelItemCount(), 3);
        // A root's label is its path plus '/', even when the path does not exist.
        QCOMPARE(Root(dialog, 0)->text(0), In("no-disc/"));
        QCOMPARE(Root(dialog, 1)->text(0), m_base + '/');
        // "other" has no subfolder, so it offers no expansion from the start.
        QCOMPARE(Root(dialog, 2)->childCount(), 0);
    }

    void selectedFolderIsShownWithoutSeparatorAndTakenOnOk() {
        SetDirectoryDialog dialog;
        dialog.show();
        QTreeWidgetItem* base = Root(dialog, 1);
        // Expanding reads the disk and replaces the placeholder with real children, so Child finds
        // alpha only after this.
        base->setExpanded(true);
        QTreeWidgetItem* alpha = Child(base, "alpha");
        QVERIFY(alpha != nullptr);
        alpha->setExpanded(true);
        QTreeWidgetItem* one = Child(alpha, "one");
        QVERIFY(one != nullptr);

        // Making an item current is enough to update the label. A folder below a root is shown
        // without a trailing separator, unlike a root.
        Tree(dialog)->setCurrentItem(one);
        QCOMPARE(Shown(dialog), m_base + "/alpha/one");

        dialog.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(dialog.m_folder, m_base + "/alpha/one");
    }

    void collapseDropsFoldersAndTheNextExpansionReadsTheDiskAgain() {
        SetDirectoryDialog dialog;
        // The tester checks the row removals and insertions made as placeholders and folders are
        // swapped.
        QAbstractItemModelTester tester(Tree(dialog)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        dialog.show();
        QTreeWidgetItem* base = Root(dialog, 1);
        base->setExpanded(true);
        QTreeWidgetItem* alpha = Child(base, "alpha");
        alpha->setExpanded(true);
        // Children are listed in name order, as the place of "three" between "one" and "two" shows
        // below.
        QCOMPARE(ChildLabels(alpha), QStringList({"one", "two"}));

        alpha->setExpanded(false);
        QCOMPARE(ChildLabels(alpha), QStringList({"<placeholder>"}));

        // Created after alpha's first read; it shows up only because the collapse threw the old
        // children away.
        QVERIFY(QDir().mkpath(In("base/alpha/three")));
        alpha->setExpanded(true);
        QCOMPARE(ChildLabels(alpha), QStringList({"one", "three", "two"}));
        // Removed again so later tests see the tree described at the top.
        QVERIFY(QDir().rmdir(In("base/alpha/three")));
    }

    void collapsingAboveTheSelectionMovesTheSelectionUp() {
        SetDirectoryDialog dialog;
        dialog.show();
        QTreeWidgetItem* base = Root(dialog, 1);
        base->setExpanded(true);
        QTreeWidgetItem* alpha = Child(base, "alpha");
        alpha->setExpanded(true);
        Tree(dialog)->setCurrentItem(Child(alpha, "two"));

        // Collapsing base deletes its children, including the selected two, so the selection and
        // the label move up to base.
        base->setExpanded(false);

        QCOMPARE(Tree(dialog)->selectedItems(), QList<QTreeWidgetItem*>{base});
        QCOMPARE(Shown(dialog), m_base + '/');
    }

    void folderThatLostItsSubfoldersRefusesToExpand() {
        // Created before the dialog opens, so beta gets a placeholder when base is read.
        QVERIFY(QDir().mkpath(In("base/beta/gone")));
        SetDirectoryDialog dialog;
        dialog.show();
        QTreeWidgetItem* base = Root(dialog, 1);
        base->setExpanded(true);
        QTreeWidgetItem* beta = Child(base, "beta");
        QCOMPARE(ChildLabels(beta), QStringList({"<placeholder>"}));
        QVERIFY(QDir().rmdir(In("base/beta/gone")));

        // This expansion reads the disk again and finds no subfolder, so beta stays collapsed and
        // its placeholder is dropped.
        beta->setExpanded(true);

        QVERIFY(!beta->isExpanded());
        QCOMPARE(beta->childCount(), 0);
    }

    void opticalRootWithoutDiscRefusesToExpandAndKeepsItsPlaceholder() {
        SetDirectoryDialog dialog;
        dialog.show();
        QTreeWidgetItem* disc = Root(dialog, 0);

        // The path cannot be listed, so the item stays collapsed. Unlike beta above, it keeps its
        // placeholder.
        disc->setExpanded(true);

        QVERIFY(!disc->isExpanded());
        QCOMPARE(ChildLabels(disc), QStringList({"<placeholder>"}));
    }

    void platformRootsStartWithTheHomeFolderThenTheFileSystemRoot() {
        // Called directly, so the root source set in initTestCase plays no part. The expected "/"
        // root assumes a platform where the file system has one.
        const std::vector<FolderRoot> roots = SetDirectoryDialog::PlatformRoots();
        QVERIFY(roots.size() >= 2);
        QCOMPARE(QFile::decodeName(QByteArray::fromStdString(roots[0].path)),
                 QDir::homePath() + '/');
        QCOMPARE(roots[1].path, std::string("/"));
        QVERIFY(roots[0].kind == FolderRootKind::Fixed && roots[1].kind == FolderRootKind::Fixed);
    }

    // The Windows roots through the seams: the drives of a mask with their kinds, over a disk
    // given as a table. Runs last: it opens as the first opening of a run again.
    void windowsDrivesAreRootsWithTheirKindAndBackslashPaths() {
        // Answers from an in-memory map keyed by the exact path string. A path not in the map is a
        // failed listing (nullopt) with no subfolder. C:\Westwood\Redalert maps to an empty list,
        // so it lists fine but has no subfolder.
        struct TableLister : tacticon::FolderLister {
            std::map<std::string, std::vector<std::string>> folders{{"C:\\", {"Westwood"}},
                                                                    {"C:\\Westwood", {"Redalert"}},
                                                                    {"C:\\Westwood\\Redalert", {}}};
            std::optional<std::vector<std::string>> ListFolders(const std::string& path) override {
                const auto it = folders.find(path);
                return it != folders.end() ? std::optional(it->second) : std::nullopt;
            }
            bool HasSubfolder(const std::string& path) override {
                const auto it = folders.find(path);
                return it != folders.end() && !it->second.empty();
            }
        } lister;
        // A: floppy, C: fixed, D: compact disc, N: network, Z: fixed (Wine's view of "/").
        SetDirectoryDialog::SetRootSource([] {
            const std::map<std::string, unsigned> types = {
                {"A:\\", 2}, {"C:\\", 3}, {"D:\\", 5}, {"N:\\", 4}, {"Z:\\", 3}};
            // Bit n stands for drive letter 'A'+n, so bits 0, 2, 3, 13 and 25 give A, C, D, N and
            // Z, as the labels below expect.
            const unsigned long mask =
                (1UL << 0) | (1UL << 2) | (1UL << 3) | (1UL << 13) | (1UL << 25);
            // types.at throws for a root not in the table, so DriveRoots must ask only about
            // drives in the mask.
            return tacticon::DriveRoots(mask,
                                        [&](const std::string& root) { return types.at(root); });
        });
        // The lister is local to this function, so it is installed only for the dialog below and
        // set back to nullptr at the end.
        SetDirectoryDialog::SetFolderLister(&lister);
        // The flag is cleared again so this dialog selects and expands the first fixed drive, C:.
        SetDirectoryDialog::ResetFirstOpening();
        SetDirectoryDialog dialog;
        dialog.show();

        QStringList labels;
        QStringList tips;
        for (int i = 0; i < Tree(dialog)->topLevelItemCount(); ++i) {
            labels << Root(dialog, i)->text(0);
            tips << Root(dialog, i)->toolTip(0);
        }
        // Labels are the drive roots with a backslash; tooltips add the drive's kind in
        // parentheses.
        QCOMPARE(labels, QStringList({"A:\\", "C:\\", "D:\\", "N:\\", "Z:\\"}));
        QCOMPARE(tips, QStringList({"A:\\ (removable)", "C:\\ (fixed)", "D:\\ (compact disc)",
                                    "N:\\ (network)", "Z:\\ (fixed)"}));
        // The first fixed drive opens; the floppy and the disc keep their placeholder unread.
        QTreeWidgetItem* drive = Root(dialog, 1);
        QVERIFY(drive->isExpanded());
        QCOMPARE(Shown(dialog), QString("C:\\"));
        QCOMPARE(ChildLabels(Root(dialog, 0)), QStringList({"<placeholder>"}));
        QCOMPARE(ChildLabels(Root(dialog, 2)), QStringList({"<placeholder>"}));

        QTreeWidgetItem* westwood = Child(drive, "Westwood");
        QVERIFY(westwood != nullptr);
        // A child path is the parent path joined with a backslash, giving C:\Westwood, a key the
        // table has.
        westwood->setExpanded(true);
        Tree(dialog)->setCurrentItem(Child(westwood, "Redalert"));
        // Like any folder below a root, it is shown without a trailing separator.
        QCOMPARE(Shown(dialog), QString("C:\\Westwood\\Redalert"));
        dialog.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(dialog.m_folder, QString("C:\\Westwood\\Redalert"));
        SetDirectoryDialog::SetFolderLister(nullptr);
    }
};

QTEST_MAIN(SetDirectoryDlgTest)
#include "SetDirectoryDlgTest.moc"
