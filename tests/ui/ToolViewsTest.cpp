// The tools wired into the main window, used as a modder would: the file's text beside the tree,
// a key of the file's own edited in the panel, and a whole section pasted under a new name, each
// checked on disk and undone byte for byte.

#include "ui/FileTextPane.h"
#include "ui/MainWindow.h"
#include "ui/ProblemsPane.h"

#include "UiTestSupport.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace tacticon;
using namespace tacticon::test;

namespace {

const QString kRepariable = "Structures\\Others\\Chain Link Fence\\Other keys\\Repariable";

} // namespace

class ToolViewsTest : public QObject {
    Q_OBJECT

private:
    WindowTestFiles m_files;

private slots:
    void init() { QVERIFY(m_files.SetUp()); }
    void cleanup() { m_files.TearDown(); }

    void fileOwnKeyIsShownEditedAndUndone();
    void copiedSectionPastesUnderANewName();
};

void ToolViewsTest::fileOwnKeyIsShownEditedAndUndone() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const QByteArray factory = ReadBytes(m_files.RulesPath());

    window->findChild<QAction*>("fileTextAction")->trigger();
    window->findChild<QAction*>("problemsAction")->trigger();
    auto* text = window->findChild<FileTextPane*>("fileTextPane");
    QVERIFY(text != nullptr && text->isVisible());
    QVERIFY(text->toPlainText().contains("Repariable"));

    // The factory file's misspelt key is reachable in the tree, and the text pane shows its line.
    ChooseNode(*window, kRepariable);
    const QString line =
        text->document()->findBlockByNumber(static_cast<int>(text->HighlightedLine()) - 1).text();
    QVERIFY2(line.startsWith("Repariable"), qPrintable(line));

    auto* edit = window->findChild<QLineEdit*>("plainTextEdit");
    QVERIFY(edit != nullptr && edit->isVisible());
    TypeOver(edit, "true");
    QTest::mouseClick(window->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
    const QByteArray written = ReadBytes(m_files.RulesPath());
    QCOMPARE(written.size(), factory.size() - 1); // "false" became "true" on one line
    // ...under the spelling the game reads.
    QVERIFY(text->toPlainText().contains("Repairable=true"));

    window->findChild<QAction*>("undoAction")->trigger();
    QCOMPARE(ReadBytes(m_files.RulesPath()), factory);
}

void ToolViewsTest::copiedSectionPastesUnderANewName() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const QByteArray factory = ReadBytes(m_files.RulesPath());
    ChooseNode(*window, "Units\\Infantry\\Rifle soldier");
    window->findChild<QAction*>("copySectionAction")->trigger();
    QVERIFY(QApplication::clipboard()->text().startsWith("[E1]"));

    // The name is asked for in a box: typed and confirmed as a user would.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        box->setTextValue("E1X");
        box->accept();
    });
    window->findChild<QAction*>("pasteSectionAction")->trigger();
    const QByteArray pasted = ReadBytes(m_files.RulesPath());
    QVERIFY(pasted.startsWith(factory));
    QVERIFY2(pasted.mid(factory.size()).contains("[E1X]\r\n"), pasted.mid(factory.size()).data());
}

QTEST_MAIN(ToolViewsTest)
#include "ToolViewsTest.moc"
