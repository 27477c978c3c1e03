// The details a long sitting meets: the keys of the File menu, a first window that fits the
// screen and a window that comes back as it was left, Match All In Section saying what it did,
// and a name being typed that is not called unknown while its completion is on offer.

#include "ui/DialogSeam.h"
#include "ui/MainWindow.h"

#include "UiTestSupport.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>

using namespace tacticon;
using namespace tacticon::test;

class WindowDetailsTest : public QObject {
    Q_OBJECT

private:
    WindowTestFiles m_files;

private slots:
    void init() { QVERIFY(m_files.SetUp()); }
    void cleanup() { m_files.TearDown(); }

    void fileCommandsHaveTheirKeysAndMnemonicsOfTheirOwn();
    void firstWindowFitsTheScreenAndTheWindowComesBackAsLeft();
    void matchAllInSectionSaysHowManySectionsItChanged();
    void aNameBeingTypedIsNotCalledUnknownWhileItsCompletionIsOffered();
};

void WindowDetailsTest::fileCommandsHaveTheirKeysAndMnemonicsOfTheirOwn() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const auto action = [&window](const char* name) { return FindNamed<QAction>(*window, name); };
    QCOMPARE(action("newAction")->shortcut(), QKeySequence(QKeySequence::New));
    QCOMPARE(action("openAction")->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(action("exitAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Each command of the File menu has a mnemonic, and no two share one.
    QSet<QChar> mnemonics;
    for (QAction* each : FindNamed<QMenu>(*window, "fileMenu")->actions()) {
        if (each->isSeparator())
            continue;
        const QString text = each->text();
        const qsizetype at = text.indexOf('&');
        QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(text));
        const QChar letter = text[at + 1].toLower();
        QVERIFY2(!mnemonics.contains(letter), qPrintable(text));
        mnemonics.insert(letter);
    }
    QCOMPARE(mnemonics.size(),
             9); // New, Open, Open Layers, Save As, the two Compares, the two Launches, Exit
    QVERIFY(window->findChild<QAction*>("guideAction") != nullptr);
}

void WindowDetailsTest::firstWindowFitsTheScreenAndTheWindowComesBackAsLeft() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const QRect room = window->screen()->availableGeometry();
    QVERIFY2(window->width() <= room.width() && window->height() <= room.height(),
             qPrintable(QString("%1x%2 on %3x%4")
                            .arg(window->width())
                            .arg(window->height())
                            .arg(room.width())
                            .arg(room.height())));
    window->resize(room.width() / 2, room.height() / 2);
    window->move(room.topLeft() + QPoint(13, 17));
    const QSize left = window->size();
    window->reject();
    window.reset();

    auto again = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(again);
    QCOMPARE(again->size(), left);
}

void WindowDetailsTest::matchAllInSectionSaysHowManySectionsItChanged() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    ChooseNode(*window, kRifleStrength);
    FindNamed<QAction>(*window, "matchAllAction")->trigger();
    const QString status = FindNamed<QLabel>(*window, "statusLabel")->text();
    QVERIFY2(
        QRegularExpression("^Strength matched in \\d+ other sections\\.$").match(status).hasMatch(),
        qPrintable(status));
}

void WindowDetailsTest::aNameBeingTypedIsNotCalledUnknownWhileItsCompletionIsOffered() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    ChooseNode(*window, "Units\\Infantry\\Rifle soldier\\Primary");
    auto* combo = FindNamed<QComboBox>(*window, "choiceComboBox");
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "dra");
    QVERIFY(!FindNamed<QWidget>(*window, "valueProblemWidget")->isVisible());
}

QTEST_MAIN(WindowDetailsTest)
#include "WindowDetailsTest.moc"
