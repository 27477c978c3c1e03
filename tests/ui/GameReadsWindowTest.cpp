// What the window shows of the game's own reading of the factory file: keys the game never reads
// greyed with the reason, spellings it does not find marked with the one it wants, the panel's
// note, and Apply writing a difficulty's Firepower under the game's spelling with one undo.

#include "ui/DialogSeam.h"
#include "ui/MainWindow.h"

#include "UiTestSupport.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

using namespace tacticon;
using namespace tacticon::test;

namespace {

const QString kEasyFirepower = "Difficulty Settings\\Easy\\Firepower";
const QString kInfantryTracked = "Units\\Infantry\\Rifle soldier\\Tracked";

QVariant Role(MainWindow& window, const QString& path, int role) {
    return RevealNode(window, path).data(role);
}

} // namespace

class GameReadsWindowTest : public QObject {
    Q_OBJECT

private:
    WindowTestFiles m_files;

private slots:
    void init() { QVERIFY(m_files.SetUp()); }
    void cleanup() { m_files.TearDown(); }

    void unreadKeysAreGreyedAndOtherSpellingsMarked();
    void applyWritesTheGamesSpellingAndOneUndoRestoresTheFile();
    void aMapWithTheSectionButNotTheKeyShowsTheBuiltInAndItsCause();
};

void GameReadsWindowTest::unreadKeysAreGreyedAndOtherSpellingsMarked() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);

    // Greyed, with the reason in the tooltip and the panel.
    const QVariant grey = Role(*window, kInfantryTracked, Qt::ForegroundRole);
    QVERIFY(grey.isValid());
    QVERIFY(grey.value<QBrush>().color() != QApplication::palette().color(QPalette::Text));
    QVERIFY(Role(*window, kInfantryTracked, Qt::FontRole).value<QFont>().strikeOut());
    QVERIFY(!Role(*window, "Units\\Land Vehicles\\Light tank\\Tracked", Qt::FontRole)
                 .value<QFont>()
                 .strikeOut());
    const QString why = "the game does not read this key: the game reads Tracked only for vehicles";
    QVERIFY(Role(*window, kInfantryTracked, Qt::ToolTipRole).toString().contains(why));
    ChooseNode(*window, kInfantryTracked);
    auto* note = FindNamed<QLabel>(*window, "gameNoteLabel");
    QVERIFY(note != nullptr);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), why);

    // Another spelling: an icon, and the spelling the game wants.
    const QString spelling = "the game reads FirePower, never Firepower";
    QVERIFY(!Role(*window, kEasyFirepower, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(Role(*window, kEasyFirepower, Qt::ToolTipRole).toString().contains(spelling));
    ChooseNode(*window, kEasyFirepower);
    QCOMPARE(note->text(), spelling);

    // An unset key names the built-in value; a key read as written has no note.
    ChooseNode(*window, "General\\Computer Controls\\GameSpeedBias");
    QCOMPARE(note->text(), QString("not set: the game uses the built-in 1"));
    ChooseNode(*window, "Units\\Infantry\\Rifle soldier\\Strength");
    QVERIFY(!note->isVisible());

    // [Maximums] and [ThemeControl] are nodes of their own.
    QVERIFY(RevealNode(*window, "Maximums\\Players").isValid());
    QVERIFY(RevealNode(*window, "ThemeControl\\BIGF226M").isValid());
}

void GameReadsWindowTest::applyWritesTheGamesSpellingAndOneUndoRestoresTheFile() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    ChooseNode(*window, kEasyFirepower);
    TypeOver(FindNamed<QLineEdit>(*window, "numberLineEdit"), "1.5");
    QTest::mouseClick(FindNamed<QPushButton>(*window, "applyButton"), Qt::LeftButton);

    QByteArray expected = m_files.factory;
    const QByteArray line = "\r\n[Easy]\r\nFirepower=1.2\r\n";
    const qsizetype at = expected.indexOf(line);
    QVERIFY(at >= 0);
    expected.replace(at, line.size(), "\r\n[Easy]\r\nFirePower=1.5\r\n");
    QCOMPARE(ReadBytes(m_files.RulesPath()), expected);
    QCOMPARE(RevealNode(*window, kEasyFirepower).data().toString(), QString("Firepower = 1.5"));
    QCOMPARE(FindNamed<QLabel>(*window, "statusLabel")->text(),
             QString("Firepower written as FirePower, the spelling the game reads"));
    QVERIFY(!FindNamed<QLabel>(*window, "gameNoteLabel")->isVisible());
    QVERIFY(!Role(*window, kEasyFirepower, Qt::ToolTipRole).toString().contains("never"));

    FindNamed<QAction>(*window, "undoAction")->trigger();
    QCOMPARE(ReadBytes(m_files.RulesPath()), m_files.factory);
    QCOMPARE(RevealNode(*window, kEasyFirepower).data().toString(), QString("Firepower = 1.2"));
    QVERIFY(!FindNamed<QAction>(*window, "undoAction")->isEnabled());
}

void GameReadsWindowTest::aMapWithTheSectionButNotTheKeyShowsTheBuiltInAndItsCause() {
    const QString map = m_files.dir->filePath("map.mpr");
    QVERIFY(WriteBytes(map, "[HE]\r\nSpread=2\r\n"));
    auto window = OpenEditorWindow(m_files.RulesPath(), {map});
    QVERIFY(window);
    const QString verses = "Warheads Types\\HE\\Verses";
    QCOMPARE(RevealNode(*window, verses).data().toString(),
             QString("Verses = 100%,100%,100%,100%,100%"));
    ChooseNode(*window, verses);
    const QString cause = "built-in 100%,100%,100%,100%,100%: map.mpr has [HE] without Verses";
    // Said once in the in-effect line, not again in the note below it.
    QCOMPARE(FindNamed<QLabel>(*window, "inEffectLabel")->text(), "In effect: " + cause);
    QVERIFY(!FindNamed<QLabel>(*window, "gameNoteLabel")->isVisible());
    const QString chain = FindNamed<QLabel>(*window, "layerChainLabel")->text();
    QVERIFY2(chain.contains("\nThe game reads " + cause), qPrintable(chain));
    QVERIFY2(!chain.contains("[in effect]"), qPrintable(chain));
}

QTEST_MAIN(GameReadsWindowTest)
#include "GameReadsWindowTest.moc"
