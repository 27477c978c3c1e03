/*
 * Tests of the rules editor's main window, run against a rules file that WindowTestFiles sets up
 * in a temporary folder. A test opens a window, chooses tree nodes, types into the value panel,
 * presses buttons or triggers actions. It then compares the file's bytes with WithLine's copy of
 * the factory bytes, where one line is replaced. Questions and messages go through m_seam, a
 * ScriptedDialogSeam: the test queues answers before the action and reads the recorded messages
 * afterwards. Modal dialogs are answered from OnNextModal callbacks. init builds fresh files
 * before each test; cleanup gives the rules file its write permission back and tears the files
 * down. Tests that change the current folder or HOME put them back.
 */
#include "ui/MainWindow.h"
#include "core/editor/KeyLabel.h"
#include "core/rulesfile/Profile.h"
#include "core/shell/StartupSearch.h"
#include "ui/AboutDialog.h"
#include "ui/DialogSeam.h"
#include "ui/GameCommands.h"
#include "ui/Launcher.h"
#include "ui/ProgramLocationDialog.h"
#include "ui/QtSettings.h"
#include "ui/RulesTreeModel.h"
#include "ui/SplashDialog.h"
#include "ui/TextBridge.h"

#include "UiTestSupport.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sys/stat.h>

using namespace tacticon;
using namespace tacticon::test;

namespace {

// Reads one key through GetProfileString, with "Empty" as the default for a missing section or
// key. The path is passed as Qt's encoding of the name, so it names the same file on disk.
std::string Value(const QString& path, const char* section, const char* key) {
    return GetProfileString(section, key, "Empty", QFile::encodeName(path).toStdString());
}

// Drags the handle with real press, move and release events rather than setValue, so the slider's
// own drag handling and the window's reaction to it both run.
void DragSliderTo(QSlider* slider, int value) {
    // The option carries the slider's current state, so subControlRect returns the handle and
    // groove where they are actually drawn.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderGroove, slider);
    const bool horizontal = slider->orientation() == Qt::Horizontal;
    // The handle travels the groove's length minus its own. For example, a 220 px groove with a 20
    // px handle gives a span of 200.
    const int span =
        horizontal ? groove.width() - handle.width() : groove.height() - handle.height();
    // Maps a value to a pixel offset within the span. For vertical sliders, the upside-down flag
    // is passed because their values grow upward.
    const auto pixel = [&](int v) {
        return QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), v, span,
                                               !horizontal);
    };
    // Only the difference in offsets matters, because the press starts at the handle's centre.
    // With range 0 to 200 and a span of 200, going from 50 to 45 gives a delta of -5 px.
    const int delta = pixel(value) - pixel(slider->value());
    const QPoint from = handle.center();
    const QPoint to = horizontal ? from + QPoint(delta, 0) : from + QPoint(0, delta);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    // A hand-built move lists the left button as held, which makes the slider treat the move as a
    // drag of the pressed handle.
    QMouseEvent move(QEvent::MouseMove, to, slider->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QString RulesPath() const { return m_files.RulesPath(); }
    std::unique_ptr<MainWindow> OpenWindow(const QString& path);
    // Writes the factory file with the line `factory` of `section` made `changed` as the rules
    // file and opens a window on it; `start` receives the bytes written. Null when the line is
    // not there or the window does not open.
    std::unique_ptr<MainWindow> OpenWithLine(const QByteArray& section, const QByteArray& factory,
                                             const QByteArray& changed, QByteArray& start);
    QModelIndex Reveal(MainWindow& window, const QString& path);
    void Click(MainWindow& window, const QString& path);
    QString Label(MainWindow& window, const QString& path);
    template <typename T> T* Find(MainWindow& window, const char* name);
    void TypeNumber(MainWindow& window, const QString& text);

    // The members below are references into m_files, so they see whatever SetUp puts there for
    // each test.
    WindowTestFiles m_files;
    std::unique_ptr<QTemporaryDir>& m_dir = m_files.dir;
    std::unique_ptr<ScriptedDialogSeam>& m_seam = m_files.seam;
    QByteArray& m_factory = m_files.factory;

private slots:
    void init();
    void cleanup();

    void applyWritesTheTypedIntegerAndNothingElse();
    void percentSliderDragShowsAndWritesThePercentage();
    void defaultPutsBackTheFactoryValueByteForByte();
    void defaultGivesBackTheFactoryBytesOrNoLine_data();
    void defaultGivesBackTheFactoryBytesOrNoLine();
    void matchAllInSectionWritesEveryItemOfTheGroup();
    void buttonsAndMatchFollowTheSelection();
    void eachEditorWritesItsValueForm_data();
    void eachEditorWritesItsValueForm();
    void keyboardAndWheelWriteWhatThePanelShows_data();
    void keyboardAndWheelWriteWhatThePanelShows();
    void applyUnchangedShowsWhatItWouldWriteAndWritesNothing_data();
    void applyUnchangedShowsWhatItWouldWriteAndWritesNothing();
    void readOnlyFileShowsTheSaveFailureAndKeepsTheLabel();
    void closingAsksAboutThePendingEdit_data();
    void closingAsksAboutThePendingEdit();
    void launchFailuresShowTheirMessage_data();
    void launchFailuresShowTheirMessage();
    void launchStartsTheProgramInTheGameFolderWithoutAShell();
    void launchWithFileAsksBeforeReplacingAHandEditAndKeepsDatedBackups();
    void newOpenAndSaveAsEditTheOtherFile();
    void startUpWithoutRulesFileEndsWhenProgramLocationIsCancelled();
    void firstStartWritesAFreshRulesFileInTheOfferedWorkFolder();
    void startUpRefusesWhatIsNoRulesFile_data();
    void startUpRefusesWhatIsNoRulesFile();
    void nameThatIsNoUtf8OpensAndApplyWritesIt();
    void utf16FileOpensWithBareLabelsAndSaysWhy();
    void settingsFileThatIsAPipeIsToldOfAndNotWaitedFor();
    void relativePathKeepsNamingTheSameFileAfterProgramLocation();
    void splashHidesWithinFourSeconds();
    void aboutShowsItsBoldTitle();
};

// A failed QVERIFY here fails the test before it runs, instead of letting it run on missing files.
void MainWindowTest::init() {
    QVERIFY(m_files.SetUp());
}

void MainWindowTest::cleanup() {
    // One test leaves the rules file read-only; owner write permission is restored before
    // TearDown.
    QFile::setPermissions(RulesPath(), QFile::ReadOwner | QFile::WriteOwner);
    m_files.TearDown();
}

std::unique_ptr<MainWindow> MainWindowTest::OpenWindow(const QString& path) {
    return OpenEditorWindow(path);
}

std::unique_ptr<MainWindow> MainWindowTest::OpenWithLine(const QByteArray& section,
                                                         const QByteArray& factory,
                                                         const QByteArray& changed,
                                                         QByteArray& start) {
    start = WithLine(m_factory, section, factory, changed);
    // An empty result or a failed write is reported with the line and section, so the test's
    // QVERIFY(window) failure has a reason in the log.
    if (start.isEmpty() || !WriteBytes(RulesPath(), start)) {
        qWarning("no line %s in [%s]", factory.constData(), section.constData());
        return nullptr;
    }
    return OpenWindow(RulesPath());
}

QModelIndex MainWindowTest::Reveal(MainWindow& window, const QString& path) {
    return RevealNode(window, path);
}

void MainWindowTest::Click(MainWindow& window, const QString& path) {
    ChooseNode(window, path);
}

// Reads the model's display text for the node found by its path in the editor's tree, without
// changing the selection.
QString MainWindowTest::Label(MainWindow& window, const QString& path) {
    const NodeId node = window.GetEditor()->Tree().FindPath(path.toStdString());
    return window.Model()->IndexOf(node).data().toString();
}

template <typename T> T* MainWindowTest::Find(MainWindow& window, const char* name) {
    return FindNamed<T>(window, name);
}

void MainWindowTest::TypeNumber(MainWindow& window, const QString& text) {
    TypeOver(Find<QLineEdit>(window, "numberLineEdit"), text);
}

// The title names the opened file; the factory value of the rifle soldier's Strength is 50.
void MainWindowTest::applyWritesTheTypedIntegerAndNothingElse() {
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), "Tacticon - " + RulesPath());
    QCOMPARE(Label(*window, kRifleStrength), QString("Strength = 50"));

    Click(*window, kRifleStrength);
    QCOMPARE(Find<QStackedWidget>(*window, "editorStackedWidget")->currentWidget()->objectName(),
             QString("numberPage"));
    QCOMPARE(Find<QLineEdit>(*window, "numberLineEdit")->text(), QString("50"));
    QCOMPARE(Find<QLabel>(*window, "defaultLabel")->text().trimmed(), QString("50"));
    // The path label ends with a blank after the path.
    QCOMPARE(Find<QLabel>(*window, "pathLabel")->text(), kRifleStrength + " ");

    TypeNumber(*window, "45");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);

    QCOMPARE(Label(*window, kRifleStrength), QString("Strength = 45"));
    QVERIFY(m_seam->m_messages.empty());
    // The whole file is compared, so any byte changed beyond the Strength line fails the test.
    QCOMPARE(ReadBytes(RulesPath()), WithLine(m_factory, "E1", "Strength=50", "Strength=45"));
}

void MainWindowTest::percentSliderDragShowsAndWritesThePercentage() {
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    // The tree's name for the section keeps a blank after "Repairing".
    const QString path = "General\\Repairing \\RefundPercent";
    Click(*window, path);
    auto* slider = Find<QSlider>(*window, "percentSlider");
    auto* readout = Find<QLabel>(*window, "percentLabel");
    QVERIFY(slider->isVisible());
    QCOMPARE(slider->value(), 50);
    QCOMPARE(readout->text(), QString("50%"));

    // Dragging must update both the slider and its readout before Apply.
    DragSliderTo(slider, 45);
    QCOMPARE(slider->value(), 45);
    QCOMPARE(readout->text(), QString("45%"));
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);

    // The tree label keeps the percent sign of the written value.
    QCOMPARE(Label(*window, path), QString("RefundPercent = 45%"));
    // The inline comment after the value stays.
    QCOMPARE(ReadBytes(RulesPath()),
             WithLine(m_factory, "General", "RefundPercent=50%", "RefundPercent=45%"));
}

void MainWindowTest::defaultPutsBackTheFactoryValueByteForByte() {
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    Click(*window, kRifleStrength);
    TypeNumber(*window, "45");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    // The applied edit must really differ from the factory file; otherwise the Default check below
    // would prove nothing.
    QVERIFY(ReadBytes(RulesPath()) != m_factory);

    QTest::mouseClick(Find<QPushButton>(*window, "defaultButton"), Qt::LeftButton);
    QCOMPARE(Label(*window, kRifleStrength), QString("Strength = 50"));
    QCOMPARE(Find<QLineEdit>(*window, "numberLineEdit")->text(), QString("50"));
    // The whole file equals the factory bytes, so Default puts back the line's exact form, not
    // only its value.
    QCOMPARE(ReadBytes(RulesPath()), m_factory);
}

// For each row: the node path, its section, the factory line, the line the user's file has in its
// place, the default text shown, and the tree label after Default.
void MainWindowTest::defaultGivesBackTheFactoryBytesOrNoLine_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("factory");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("label");

    // The user's line adds Prerequisite under Points=5, where the factory file sets none, so
    // Default must remove the line.
    QTest::newRow("a key the factory file leaves to the game loses its line")
        << "Units\\Infantry\\Rifle soldier\\Prerequisite" << QByteArray("E1")
        << QByteArray("Points=5") << QByteArray("Points=5\r\nPrerequisite=proc")
        << "not set: the game's built-in value"
        << "Prerequisite";
    // The factory file sets Warhead=HollowPoint, so Default writes that value back over HE.
    QTest::newRow("a key the factory file sets gets the factory value")
        << "Weapon Types\\Colt 45 Pistol\\Warhead" << QByteArray("Colt45")
        << QByteArray("Warhead=HollowPoint") << QByteArray("Warhead=HE") << "HollowPoint"
        << "Warhead = HollowPoint";
}

void MainWindowTest::defaultGivesBackTheFactoryBytesOrNoLine() {
    QFETCH(QString, path);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, factory);
    QFETCH(QByteArray, user);
    QFETCH(QString, shown);
    QFETCH(QString, label);
    QByteArray start;
    // start receives the user's bytes, which Undo must restore later.
    auto window = OpenWithLine(section, factory, user, start);
    QVERIFY(window);
    Click(*window, path);
    QCOMPARE(Find<QLabel>(*window, "defaultLabel")->text(), shown);
    QTest::mouseClick(Find<QPushButton>(*window, "defaultButton"), Qt::LeftButton);
    QVERIFY(m_seam->m_messages.empty());
    QCOMPARE(Label(*window, path), label);
    // In both rows the file becomes the factory bytes again: either the added line is gone or the
    // factory value is back.
    QCOMPARE(ReadBytes(RulesPath()), m_factory);

    // Undo puts the user's line back where it was.
    Find<QAction>(*window, "undoAction")->trigger();
    // Undo must restore the exact bytes the test started from, including where the user's line
    // stood.
    QCOMPARE(ReadBytes(RulesPath()), start);
}

// Sets one infantry Strength to 45, then Match All must give the same value to every item of that
// group.
void MainWindowTest::matchAllInSectionWritesEveryItemOfTheGroup() {
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    Click(*window, kRifleStrength);
    TypeNumber(*window, "45");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    auto* match = Find<QAction>(*window, "matchAllAction");
    QVERIFY(match->isEnabled());
    match->trigger();
    QVERIFY(m_seam->m_messages.empty());

    const RulesTree& tree = window->GetEditor()->Tree();
    const NodeId infantry = tree.FindPath("Units\\Infantry");
    int written = 0;
    // An item counts only if it has a Strength key, found either already relabelled or by the key
    // name of any child; items without one are skipped.
    for (NodeId item : tree.Children(infantry)) {
        const NodeId key = tree.FindChild(item, "Strength = 45");
        const std::string section = window->GetEditor()->SectionName(item);
        bool hasStrength = key != kNoNode;
        for (NodeId child : tree.Children(item))
            hasStrength = hasStrength || LabelKey(tree.Label(child)) == "Strength";
        if (!hasStrength)
            continue;
        // An item with a Strength key but no "Strength = 45" child fails, and its section name
        // appears in the failure.
        QVERIFY2(key != kNoNode, section.c_str());
        QCOMPARE(Value(RulesPath(), section.c_str(), "Strength"), std::string("45"));
        ++written;
    }
    // At least nine infantry items must have been written.
    QVERIFY(written >= 9);
    // Another group keeps its values.
    QCOMPARE(Value(RulesPath(), "C1", "Strength"), std::string("25"));
    QCOMPARE(Label(*window, "Units\\Civilians\\Civilian 1\\Strength"), QString("Strength = 25"));
}

void MainWindowTest::buttonsAndMatchFollowTheSelection() {
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    auto* apply = Find<QPushButton>(*window, "applyButton");
    auto* byDefault = Find<QPushButton>(*window, "defaultButton");
    auto* match = Find<QAction>(*window, "matchAllAction");
    // With nothing chosen, Apply and Default are off but Match All is on.
    QVERIFY(!apply->isEnabled());
    QVERIFY(!byDefault->isEnabled());
    QVERIFY(match->isEnabled());

    // A group node has no value, so all three are off and the default caption is hidden.
    Click(*window, "Units\\Infantry");
    QVERIFY(!apply->isEnabled());
    QVERIFY(!byDefault->isEnabled());
    QVERIFY(!match->isEnabled());
    QVERIFY(!Find<QLabel>(*window, "defaultCaptionLabel")->isVisible());

    // Apply waits for an edit.
    Click(*window, kRifleStrength);
    QVERIFY(!apply->isEnabled());
    QVERIFY(byDefault->isEnabled());
    QVERIFY(match->isEnabled());
    QVERIFY(Find<QLabel>(*window, "defaultCaptionLabel")->isVisible());

    // An item shows its picture and description; the key under it hides the picture again.
    Click(*window, "Units\\Infantry\\Rifle soldier");
    QVERIFY(Find<QLabel>(*window, "pictureLabel")->isVisible());
    Click(*window, kRifleStrength);
    QVERIFY(!Find<QLabel>(*window, "pictureLabel")->isVisible());
}

// For each row: the node path, its section, the factory line, and the line expected after the
// edit; the test body chooses the widget by data tag.
void MainWindowTest::eachEditorWritesItsValueForm_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("a yes/no box unticked writes no")
        << "Units\\Land Vehicles\\SCUD launcher\\Crewed" << QByteArray("V2RL")
        << QByteArray("Crewed=yes") << QByteArray("Crewed=no");
    // Wood is the second of the five percentages; only it goes from 50% to 0%.
    QTest::newRow("the Wood slider at 0 writes five percentages")
        << "Warheads Types\\SA\\Verses" << QByteArray("SA")
        << QByteArray("Verses=100%,50%,60%,25%,25%") << QByteArray("Verses=100%,0%,60%,25%,25%");
    // Clicking powr adds it to weap and dome, and the written order follows the list, not the
    // click order.
    QTest::newRow("a multiple choice writes the names in list order")
        << "Units\\Land Vehicles\\SCUD launcher\\Prerequisite" << QByteArray("V2RL")
        << QByteArray("Prerequisite=weap,dome") << QByteArray("Prerequisite=powr,weap,dome");
    QTest::newRow("a choice picked from the list writes its name")
        << "Units\\Infantry\\Rifle soldier\\Primary" << QByteArray("E1")
        << QByteArray("Primary=M1Carbine") << QByteArray("Primary=Colt45");
    // The Up arrow raises the chance from 10 to 11; the other fields stay as they were.
    QTest::newRow("the power-up chance arrow steps the chance")
        << "Powerups\\Armor" << QByteArray("Powerups") << QByteArray("Armor=10,ARMOR,2.0")
        << QByteArray("Armor=11,ARMOR,2.0");
}

void MainWindowTest::eachEditorWritesItsValueForm() {
    QFETCH(QString, path);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // The line must start a line of the factory file (after CRLF); otherwise the WithLine
    // expectation would not describe a real edit.
    QVERIFY2(m_factory.contains("\r\n" + before), before.constData());

    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    Click(*window, path);
    const QString tag = QTest::currentDataTag();
    // The tags are tested in this order because "a multiple choice" also contains "choice";
    // testing "multiple" first keeps that row away from the combo branch.
    if (tag.contains("yes/no")) {
        auto* box = Find<QCheckBox>(*window, "valueCheckBox");
        QCOMPARE(box->text(), QString("Crewed "));
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
    } else if (tag.contains("Wood")) {
        auto* wood = Find<QSlider>(*window, "versesWoodSlider");
        DragSliderTo(wood, 0);
        QCOMPARE(Find<QLineEdit>(*window, "versesWoodLineEdit")->text(), QString("0%"));
        // The Light field next to Wood keeps 60%, so the drag moved only one of the five values.
        QCOMPARE(Find<QLineEdit>(*window, "versesLightLineEdit")->text(), QString("60%"));
    } else if (tag.contains("multiple")) {
        auto* list = Find<QListWidget>(*window, "multiChoiceListWidget");
        // The factory value selects two entries, weap and dome.
        QCOMPARE(list->selectedItems().size(), 2);
        // Entries read "name - description", and exactly one starts with "powr - ".
        const QList<QListWidgetItem*> power = list->findItems("powr - ", Qt::MatchStartsWith);
        QCOMPARE(power.size(), 1);
        // Scrolling first puts the item's rectangle inside the viewport, so the click lands on it.
        list->scrollToItem(power.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(power.front()).center());
    } else if (tag.contains("choice")) {
        auto* combo = Find<QComboBox>(*window, "choiceComboBox");
        QVERIFY(combo->currentText().startsWith("M1Carbine"));
        const int colt = combo->findText("Colt45 - ", Qt::MatchStartsWith);
        QVERIFY(colt >= 0);
        combo->setFocus();
        // Keyboard picks in a combo go through its activation like a click in the list.
        combo->setCurrentIndex(colt);
        emit combo->activated(colt);
    } else if (tag.contains("power-up")) {
        auto* chance = Find<QLineEdit>(*window, "chanceLineEdit");
        QCOMPARE(chance->text(), QString("10"));
        chance->setFocus();
        // The key goes to the focused chance field.
        QTest::keyClick(chance, Qt::Key_Up);
        QCOMPARE(chance->text(), QString("11"));
    }
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    QVERIFY(m_seam->m_messages.empty());
    // Every branch ends with the same Apply and the same whole-file comparison.
    QCOMPARE(ReadBytes(RulesPath()), WithLine(m_factory, section, before, after));
}

// For each row: the node path, its section, the factory line, the line the file starts with, and
// the line expected after Apply.
void MainWindowTest::keyboardAndWheelWriteWhatThePanelShows_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("factory");
    QTest::addColumn<QByteArray>("inFile");
    QTest::addColumn<QByteArray>("written");

    // Arrow keys, Page Up and the wheel must not change the real number .016.
    const QByteArray rate = "RepairRate=.016";
    QTest::newRow("arrows and the wheel leave a real number alone")
        << "General\\Repairing \\RepairRate" << QByteArray("General") << rate << rate << rate;
    const QByteArray carbine = "Primary=M1Carbine";
    // Typing "M1C" completes to the full entry, so the written line is unchanged.
    QTest::newRow("a choice typed short and completed writes the entry")
        << "Units\\Infantry\\Rifle soldier\\Primary" << QByteArray("E1") << carbine << carbine
        << carbine;
    const QByteArray armor = "Armor=10,ARMOR,2.0";
    QTest::newRow("an animation typed short and completed writes the name")
        << "Powerups\\Armor" << QByteArray("Powerups") << armor << armor << armor;
    // The file holds 150% while the slider's range ends at 100. End writes 100%, as the readout
    // then shows.
    QTest::newRow("End on a slider already at its end shows and writes the end")
        << "General\\Repairing \\RefundPercent" << QByteArray("General")
        << QByteArray("RefundPercent=50%") << QByteArray("RefundPercent=150%")
        << QByteArray("RefundPercent=100%");
}

void MainWindowTest::keyboardAndWheelWriteWhatThePanelShows() {
    QFETCH(QString, path);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, factory);
    QFETCH(QByteArray, inFile);
    QFETCH(QByteArray, written);
    QByteArray start;
    auto window = OpenWithLine(section, factory, inFile, start);
    QVERIFY(window);
    Click(*window, path);
    const QString tag = QTest::currentDataTag();
    // Each tag picks one branch: "real", "choice" or "animation", and otherwise the slider.
    if (tag.contains("real")) {
        auto* edit = Find<QLineEdit>(*window, "numberLineEdit");
        QCOMPARE(edit->text(), QString(".016"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_PageUp);
        // The wheel event goes to the line edit's parent; {0, 120} is one wheel notch upward.
        QWidget* spin = edit->parentWidget();
        const QPointF at = QPointF(spin->rect().center());
        QWheelEvent wheel(at, spin->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &wheel);
        QCOMPARE(edit->text(), QString(".016"));
    } else if (tag.contains("choice") || tag.contains("animation")) {
        auto* combo = Find<QComboBox>(*window, tag.contains("choice") ? "choiceComboBox"
                                                                      : "animationComboBox");
        combo->setFocus();
        // Selecting everything makes the typed letters replace the shown text instead of adding to
        // it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), tag.contains("choice") ? "M1C" : "ARM");
    } else {
        auto* slider = Find<QSlider>(*window, "percentSlider");
        auto* readout = Find<QLabel>(*window, "percentLabel");
        // The slider is clamped at its maximum of 100, while the readout still shows the file's
        // 150%.
        QCOMPARE(slider->value(), 100);
        QCOMPARE(readout->text(), QString("150%"));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(readout->text(), QString("100%"));
    }
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    QVERIFY(m_seam->m_messages.empty());
    // The expectation starts from start, since the file already held the row's line before any
    // edit.
    QCOMPARE(ReadBytes(RulesPath()), WithLine(start, section, inFile, written));
}

// For each row, the file's line differs in form from what Apply would write: the control shows the
// normalised value, yet Apply without an edit must leave the file alone.
void MainWindowTest::applyUnchangedShowsWhatItWouldWriteAndWritesNothing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("factory");
    QTest::addColumn<QByteArray>("inFile");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("written");

    const QString rifle = "Units\\Infantry\\Rifle soldier\\Primary";
    const QByteArray carbine = "Primary=M1Carbine";
    // "Colt" matches the Colt45 entry, which the combo shows with its description and would write
    // as Colt45.
    QTest::newRow("a choice named short shows and writes the entry it picks")
        << rifle << QByteArray("E1") << carbine << QByteArray("Primary=Colt") << "choiceComboBox"
        << "Colt45 - Tanya pistol" << QByteArray("Primary=Colt45");
    QTest::newRow("a choice matching no entry shows and writes its own text")
        << rifle << QByteArray("E1") << carbine << QByteArray("Primary=Colt46") << "choiceComboBox"
        << "Colt46" << QByteArray("Primary=Colt46");
    const QByteArray armor = "Armor=10,ARMOR,2.0";
    // "ARM" picks the ARMOR animation, so the composed line equals the factory one.
    QTest::newRow("an animation named short shows and writes the name it picks")
        << "Powerups\\Armor" << QByteArray("Powerups") << armor << QByteArray("Armor=10,ARM,2.0")
        << "animationComboBox"
        << "ARMOR" << armor;
    // Blanks before the commas still give five fields; Wood shows the second one, 50%.
    QTest::newRow("armour values with blanks around the commas stay five fields")
        << "Warheads Types\\SA\\Verses" << QByteArray("SA")
        << QByteArray("Verses=100%,50%,60%,25%,25%")
        << QByteArray("Verses=100% ,50% ,60% ,25% ,25%") << "versesWoodLineEdit"
        << "50%" << QByteArray("Verses=100%,50%,60%,25%,25%");
}

void MainWindowTest::applyUnchangedShowsWhatItWouldWriteAndWritesNothing() {
    QFETCH(QString, path);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, factory);
    QFETCH(QByteArray, inFile);
    QFETCH(QString, widget);
    QFETCH(QString, shown);
    QFETCH(QByteArray, written);
    QByteArray start;
    auto window = OpenWithLine(section, factory, inFile, start);
    QVERIFY(window);
    Click(*window, path);
    QWidget* control = Find<QWidget>(*window, qPrintable(widget));
    QVERIFY(control != nullptr && control->isVisible());
    // A combo is checked by its current text; every other row's control is a line edit.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        QCOMPARE(combo->currentText(), shown);
    else
        QCOMPARE(qobject_cast<QLineEdit*>(control)->text(), shown);
    // Apply would write the value in its form, but without an edit it writes nothing.
    QCOMPARE(window->GetEditor()->ComposedValue(),
             std::optional<std::string>(written.mid(written.indexOf('=') + 1).toStdString()));
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    QVERIFY(m_seam->m_messages.empty());
    // The file keeps the bytes it started with, short forms included.
    QCOMPARE(ReadBytes(RulesPath()), start);
}

void MainWindowTest::readOnlyFileShowsTheSaveFailureAndKeepsTheLabel() {
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    // Owner write permission is removed after opening, so only the save fails.
    QVERIFY(QFile::setPermissions(RulesPath(), QFile::ReadOwner | QFile::ReadGroup));
    Click(*window, kRifleStrength);
    TypeNumber(*window, "45");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);

    // One message, with the rules path as its caption and the window as its parent.
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    const auto& message = m_seam->m_messages.front();
    QCOMPARE(message.text, QString("Unable To Save Changes, Error NUmber: 13 \n[E1]Strength"));
    QCOMPARE(message.caption, RulesPath());
    QCOMPARE(message.parent, window.get());
    // The label keeps the typed 45, but the file stays as the factory bytes.
    QCOMPARE(Label(*window, kRifleStrength), QString("Strength = 45"));
    QCOMPARE(ReadBytes(RulesPath()), m_factory);
}

// For each row: how the window is left, the queued answer, whether the window stays open, its
// result when closed, and whether 45 reaches the file.
void MainWindowTest::closingAsksAboutThePendingEdit_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer"); // to "Apply your change to Strength?"; 0: not asked
    QTest::addColumn<bool>("open");  // the window stays open
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("applied");
    const int none = 0;
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    QTest::newRow("OK applies the edited value") << "ok" << none << false << accepted << true;
    QTest::newRow("Ctrl+Enter is OK") << "ctrl+enter" << none << false << accepted << true;
    // Enter applies but keeps the window open, so the result column is not checked for this row.
    QTest::newRow("Enter applies and the window stays")
        << "enter" << none << true << rejected << true;
    QTest::newRow("File Exit asks; Discard drops it")
        << "exit" << int(QMessageBox::Discard) << false << accepted << false;
    QTest::newRow("Cancel asks; Apply writes it")
        << "cancel" << int(QMessageBox::Apply) << false << rejected << true;
    QTest::newRow("Escape asks; Discard drops it")
        << "escape" << int(QMessageBox::Discard) << false << rejected << false;
    QTest::newRow("the close box asks; Cancel keeps the window and the edit")
        << "close" << int(QMessageBox::Cancel) << true << rejected << false;
}

void MainWindowTest::closingAsksAboutThePendingEdit() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, open);
    QFETCH(int, result);
    QFETCH(bool, applied);
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    Click(*window, kRifleStrength);
    TypeNumber(*window, "45");
    auto* edit = Find<QLineEdit>(*window, "numberLineEdit");
    // An answer is queued only for the ways of leaving that ask.
    if (answer != 0)
        m_seam->m_messageAnswers.push_back(answer);
    if (how == "ok")
        QTest::mouseClick(Find<QPushButton>(*window, "okButton"), Qt::LeftButton);
    else if (how == "ctrl+enter")
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    else if (how == "enter")
        QTest::keyClick(edit, Qt::Key_Return);
    else if (how == "exit")
        Find<QAction>(*window, "exitAction")->trigger();
    else if (how == "cancel")
        QTest::mouseClick(Find<QPushButton>(*window, "cancelButton"), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(edit, Qt::Key_Escape);
    else
        window->close();

    // Each asking way shows exactly one question, with Apply, Discard and Cancel.
    if (answer != 0) {
        QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
        QCOMPARE(m_seam->m_messages.front().text, QString("Apply your change to Strength?"));
        QCOMPARE(m_seam->m_messages.front().buttons,
                 QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel);
    } else {
        QVERIFY(m_seam->m_messages.empty());
    }
    QCOMPARE(window->isVisible(), open);
    // A closed window is checked by its result; one left open still shows the typed 45.
    if (!open)
        QCOMPARE(window->result(), result);
    else
        QCOMPARE(edit->text(), QString("45"));
    // The file holds 45 only when the edit was applied.
    QCOMPARE(ReadBytes(RulesPath()),
             applied ? WithLine(m_factory, "E1", "Strength=50", "Strength=45") : m_factory);
}

// For each row: the program name inside the temporary folder, the message prefix, and whether the
// Program Location dialog follows.
void MainWindowTest::launchFailuresShowTheirMessage_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("asksForProgramLocation");
    QTest::newRow("a missing program is File Not Found") << "RA95"
                                                         << "File Not Found -" << true;
    QTest::newRow("a program in a missing folder is Path Not Found") << "gone/RA95"
                                                                     << "Path Not Found -" << true;
    // The test creates "folder" and the plain text "readme.txt" without execute permission.
    QTest::newRow("a folder is not a program") << "folder"
                                               << "File Not An EXE -" << false;
    QTest::newRow("a file nobody may run is not a program") << "readme.txt"
                                                            << "File Not An EXE -" << false;
}

void MainWindowTest::launchFailuresShowTheirMessage() {
    QFETCH(QString, program);
    QFETCH(QString, message);
    QFETCH(bool, asksForProgramLocation);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QVERIFY(WriteBytes(m_dir->filePath("readme.txt"), "text"));
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    // The game's program and folder are set directly on the window's Game settings, bypassing any
    // dialog.
    window->Game().m_gameExe = m_dir->filePath(program);
    window->Game().m_gameDir = m_dir->path();

    QString modalSeen;
    QString focusSeen;
    QString selectedSeen;
    if (asksForProgramLocation) {
        // The callback records the dialog's class, its focused field and that field's selected
        // text, then rejects the dialog.
        OnNextModal([&](QWidget* modal) {
            modalSeen = modal->metaObject()->className();
            // The program that failed comes first, selected, so that typing replaces it.
            if (auto* field = qobject_cast<QLineEdit*>(modal->focusWidget())) {
                focusSeen = field->objectName();
                selectedSeen = field->selectedText();
            }
            qobject_cast<QDialog*>(modal)->reject();
        });
    }
    Find<QAction>(*window, "launchAction")->trigger();

    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    // The message is the prefix followed directly by the program path, under a warning icon.
    QCOMPARE(m_seam->m_messages.front().text, message + window->Game().m_gameExe);
    QCOMPARE(m_seam->m_messages.front().caption, QString("Tacticon"));
    QCOMPARE(m_seam->m_messages.front().icon, QMessageBox::Warning);
    QCOMPARE(modalSeen,
             asksForProgramLocation ? QString("tacticon::ProgramLocationDialog") : QString());
    QCOMPARE(focusSeen, asksForProgramLocation ? QString("gameProgramLineEdit") : QString());
    QCOMPARE(selectedSeen, asksForProgramLocation ? window->Game().m_gameExe : QString());
    // The window stays open after any of these failures.
    QVERIFY(window->isVisible());
}

void MainWindowTest::launchStartsTheProgramInTheGameFolderWithoutAShell() {
    // A folder name with a blank and a quote: a command line would split or choke on it.
    const QString game = m_dir->filePath("Red Alert's game");
    QVERIFY(QDir().mkpath(game));
    const QString program = game + "/RA95";
    // The script records only its working folder.
    QVERIFY(WriteBytes(program, "#!/bin/sh\npwd > ran.txt\n"));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    window->Game().m_gameExe = program;
    window->Game().m_gameDir = game;

    Find<QAction>(*window, "launchAction")->trigger();
    QVERIFY(m_seam->m_messages.empty());
    QTRY_VERIFY(QFile::exists(game + "/ran.txt"));
    // trimmed drops pwd's newline; the bytes must equal the game folder's encoded name.
    QTRY_COMPARE(ReadBytes(game + "/ran.txt").trimmed(), QFile::encodeName(game));

    // A Windows program runs through the wine found on the PATH.
    const QString bin = m_dir->filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(WriteBytes(bin + "/wine", "#!/bin/sh\n"));
    QVERIFY(QFile::setPermissions(bin + "/wine", QFile::ReadOwner | QFile::ExeOwner));
    // Only bin is searched, and no arguments are given, so the program name alone follows wine.
    const LaunchCommand viaWine = LaunchCommandFor(game + "/RA95.EXE", {bin});
    QCOMPARE(viaWine.program, bin + "/wine");
    QCOMPARE(viaWine.arguments, QStringList{game + "/RA95.EXE"});
    // With ".exe" in lower case and a search folder that holds no wine, the command has no
    // program.
    QCOMPARE(LaunchCommandFor(game + "/RA95.exe", {m_dir->filePath("nowhere")}).program, QString());
}

void MainWindowTest::launchWithFileAsksBeforeReplacingAHandEditAndKeepsDatedBackups() {
    const QString game = m_dir->filePath("game");
    QVERIFY(QDir().mkpath(game));
    QVERIFY(WriteBytes(game + "/rules.ini", "the game's own\r\n"));
    QVERIFY(WriteBytes(game + "/RA95", "#!/bin/sh\n"));
    QVERIFY(QFile::setPermissions(game + "/RA95", QFile::ReadOwner | QFile::ExeOwner));
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    window->Game().m_gameDir = game;
    window->Game().m_gameExe = game + "/RA95";
    // Lists the dated backups (rules.ini.2…bak) sorted by name.
    const auto backups = [&game] {
        return QDir(game).entryList({"rules.ini.2*.bak"}, QDir::Files, QDir::Name);
    };
    // Moves the file's modification time back by whole hours; for example, 2 gives 7200 seconds
    // earlier. The file is opened because setFileTime works on an open file.
    const auto setModified = [](const QString& path, int hoursAgo) {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) &&
               file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursAgo),
                                QFileDevice::FileModificationTime);
    };

    // A file no copy of the editor's put there: asked, and No keeps it and launches nothing.
    QVERIFY(setModified(RulesPath(), 2));
    QVERIFY(setModified(game + "/rules.ini", 1));
    m_seam->m_messageAnswers.push_back(QMessageBox::No);
    Find<QAction>(*window, "launchWithFileAction")->trigger();
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    const auto& asked = m_seam->m_messages.front();
    QVERIFY2(asked.text.startsWith("The game's rules.ini was not put there by Tacticon.\n"),
             qPrintable(asked.text));
    QVERIFY(asked.text.contains(
        "Game's file: " + game + "/rules.ini\n  modified " +
        QFileInfo(game + "/rules.ini").lastModified().toString("yyyy-MM-dd hh:mm:ss") +
        " (newer)\n"));
    QVERIFY(asked.text.contains("Edited file: " + RulesPath() + "\n  modified "));
    QVERIFY(asked.text.contains("\n\nReplace the game's file with the edited one? The game's "
                                "file is kept as rules.ini.20"));
    // Yes and No are offered, with No as the default.
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    QCOMPARE(ReadBytes(game + "/rules.ini"), QByteArray("the game's own\r\n"));
    // Answering No leaves the game's file as it was and makes no backup.
    QVERIFY(backups().isEmpty());

    // Yes: the file goes in, the game's own kept in a dated backup.
    m_seam->m_messageAnswers.push_back(QMessageBox::Yes);
    Find<QAction>(*window, "launchWithFileAction")->trigger();
    QCOMPARE(m_seam->m_messages.size(), std::size_t{2});
    // The rules file is still the factory bytes, and those now sit in the game folder.
    QCOMPARE(ReadBytes(game + "/rules.ini"), m_factory);
    QCOMPARE(backups().size(), 1);
    // The single backup holds the game's former content.
    QCOMPARE(ReadBytes(game + "/" + backups().front()), QByteArray("the game's own\r\n"));

    // The game's file as the last launch left it: replaced without a question, backed up again.
    Click(*window, kRifleStrength);
    TypeNumber(*window, "45");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    Find<QAction>(*window, "launchWithFileAction")->trigger();
    // Still two messages: a file that matches the last launch is replaced without asking.
    QCOMPARE(m_seam->m_messages.size(), std::size_t{2});
    QCOMPARE(ReadBytes(game + "/rules.ini"), ReadBytes(RulesPath()));
    QCOMPARE(backups().size(), 2);
    // Launching does not change which file the window edits.
    QCOMPARE(window->Document().BottomPath(), RulesPath());

    // A hand edit since: asked again; No keeps it.
    QVERIFY(WriteBytes(game + "/rules.ini", "a hand edit\r\n"));
    m_seam->m_messageAnswers.push_back(QMessageBox::No);
    Find<QAction>(*window, "launchWithFileAction")->trigger();
    // The hand edit is detected and asked about; No keeps it.
    QCOMPARE(m_seam->m_messages.size(), std::size_t{3});
    QVERIFY2(m_seam->m_messages.back().text.startsWith(
                 "The game's rules.ini was changed since Tacticon last put a copy there.\n"),
             qPrintable(m_seam->m_messages.back().text));
    QCOMPARE(ReadBytes(game + "/rules.ini"), QByteArray("a hand edit\r\n"));

    // A game file nobody may write stays as it is, whoever runs the editor.
    QVERIFY(QFile::setPermissions(game + "/rules.ini", QFile::ReadOwner));
    m_seam->m_messageAnswers.push_back(QMessageBox::Yes);
    Find<QAction>(*window, "launchWithFileAction")->trigger();
    // Two new messages: the question, then the save failure after Yes.
    QCOMPARE(m_seam->m_messages.size(), std::size_t{5});
    QVERIFY(
        m_seam->m_messages.back().text.startsWith("Unable To Save File " + game + "/rules.ini\n"));
    QCOMPARE(ReadBytes(game + "/rules.ini"), QByteArray("a hand edit\r\n"));
    // The owner write bit is still off, so the launch did not change the file's permissions.
    QCOMPARE(QFile::permissions(game + "/rules.ini") & QFile::WriteOwner,
             QFileDevice::Permissions());
}

void MainWindowTest::newOpenAndSaveAsEditTheOtherFile() {
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    Click(*window, kRifleStrength);

    // Save As: a byte-for-byte copy, edited from then on; the original stays as it was.
    const QString copy = m_dir->filePath("copy.ini");
    // The queued name answers the Save As dialog.
    m_seam->m_saveFileAnswers.push_back(copy);
    Find<QAction>(*window, "saveAsAction")->trigger();
    QCOMPARE(ReadBytes(copy), m_factory);
    QCOMPARE(window->windowTitle(), "Tacticon - " + copy);
    // After switching to the copy, the selection stays on the Strength key.
    QCOMPARE(window->Tree()->currentIndex().data().toString(), QString("Strength = 50"));
    TypeNumber(*window, "45");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    QCOMPARE(ReadBytes(copy), WithLine(m_factory, "E1", "Strength=50", "Strength=45"));
    // The edit went to the copy; the original file is unchanged.
    QCOMPARE(ReadBytes(RulesPath()), m_factory);

    // Open: the original again, with its own values.
    m_seam->m_openFileAnswers.push_back(RulesPath());
    Find<QAction>(*window, "openAction")->trigger();
    QCOMPARE(window->Document().BottomPath(), RulesPath());
    QCOMPARE(Label(*window, kRifleStrength), QString("Strength = 50"));

    // New: the game's factory file, byte for byte, then edited.
    const QString fresh = m_dir->filePath("fresh.ini");
    // New asks for a name to save under before writing the factory file.
    m_seam->m_saveFileAnswers.push_back(fresh);
    Find<QAction>(*window, "newAction")->trigger();
    QVERIFY(m_seam->m_messages.empty());
    QCOMPARE(window->windowTitle(), "Tacticon - " + fresh);
    QCOMPARE(ReadBytes(fresh), m_factory);
    // The digest pins the exact bytes that New writes.
    QCOMPARE(QCryptographicHash::hash(ReadBytes(fresh), QCryptographicHash::Md5).toHex(),
             QByteArray("3e5ec9f943ee2b3daabf08484b7d43fd"));
    QCOMPARE(Label(*window, kRifleStrength), QString("Strength = 50"));

    // A file that cannot be read is refused with its message; the window keeps its file.
    m_seam->m_openFileAnswers.push_back(m_dir->filePath("missing.ini"));
    Find<QAction>(*window, "openAction")->trigger();
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QCOMPARE(m_seam->m_messages.front().text,
             "Unable To Open File " + m_dir->filePath("missing.ini"));
    // After the refusal, the window still edits the fresh file.
    QCOMPARE(window->Document().BottomPath(), fresh);
    // A pipe is refused by what it is, without a wait for a writer.
    const QString pipe = m_dir->filePath("pipe.ini");
    // mkfifo returns 0 on success; the pipe has no writer.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    m_seam->m_openFileAnswers.push_back(pipe);
    Find<QAction>(*window, "openAction")->trigger();
    QCOMPARE(m_seam->m_messages.size(), std::size_t{2});
    QCOMPARE(m_seam->m_messages.back().text, "Not a regular file - " + pipe);
    QCOMPARE(window->Document().BottomPath(), fresh);
}

void MainWindowTest::startUpWithoutRulesFileEndsWhenProgramLocationIsCancelled() {
    // An empty current folder holds no rules.ini, and the stored game folder does not exist.
    const QString empty = m_dir->filePath("empty");
    QVERIFY(QDir().mkpath(empty));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(empty));
    QSettings settings("Tacticon", "tacticon");
    settings.setValue("Setting/RA_dir", m_dir->filePath("nogame"));
    settings.sync();

    MainWindow window;
    QString modalSeen;
    OnNextModal([&modalSeen](QWidget* modal) {
        modalSeen = modal->metaObject()->className();
        qobject_cast<QDialog*>(modal)->reject();
    });
    // DoModal runs the start-up search; the Program Location dialog it opens is rejected.
    const int result = window.DoModal();
    // The folder is restored before the checks, so a failing check does not leave it changed.
    QDir::setCurrent(before);

    QCOMPARE(result, MainWindow::kSearchCancelled);
    QCOMPARE(modalSeen, QString("tacticon::ProgramLocationDialog"));
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    // The warning names rules.ini in the missing game folder.
    QCOMPARE(m_seam->m_messages.front().text,
             "Failed To Load - " + m_dir->filePath("nogame") + "/rules.ini");
    QCOMPARE(m_seam->m_messages.front().icon, QMessageBox::Warning);
}

void MainWindowTest::firstStartWritesAFreshRulesFileInTheOfferedWorkFolder() {
    // As from the desktop menu: no argument, no settings, started in the home folder.
    const QString home = m_dir->filePath("home");
    QVERIFY(QDir().mkpath(home));
    // The old HOME and WINEPREFIX are kept, so they can be restored after the start-up.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldPrefix = qgetenv("WINEPREFIX");
    qputenv("HOME", QFile::encodeName(home));
    // With WINEPREFIX unset, the expected game folder lies under HOME's .wine.
    qunsetenv("WINEPREFIX");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(home));

    MainWindow window;
    bool offered = false;
    QString workShown;
    // The callback checks that the fresh-rules box is shown and ticked, reads the proposed work
    // folder, then presses OK.
    OnNextModal([&offered, &workShown](QWidget* modal) {
        auto* fresh = modal->findChild<QCheckBox*>("freshRulesCheckBox");
        offered = fresh != nullptr && fresh->isVisible() && fresh->isChecked();
        workShown = modal->findChild<QLineEdit*>("workFolderLineEdit")->text();
        QTest::mouseClick(modal->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    const bool opened = window.OnInitDialog();
    QDir::setCurrent(before);
    qputenv("HOME", oldHome);
    // WINEPREFIX is set again only when it held a value before.
    if (!oldPrefix.isEmpty())
        qputenv("WINEPREFIX", oldPrefix);

    QVERIFY(opened);
    QVERIFY(offered);
    // The proposed work folder is Tacticon/Files under the test's HOME.
    const QString work = home + "/Tacticon/Files";
    QCOMPARE(workShown, work);
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    // A first start is welcomed, not warned.
    QCOMPARE(m_seam->m_messages.front().text,
             FromPath(FirstStartWelcome(ToPath(home + "/.wine/drive_c/Westwood/Redalert"))));
    QCOMPARE(m_seam->m_messages.front().icon, QMessageBox::Information);
    QCOMPARE(window.windowTitle(), "Tacticon - " + work + "/rules.ini");
    // The written file holds the factory Strength of 50, and the work folder is stored in the
    // settings.
    QCOMPARE(Value(work + "/rules.ini", "E1", "Strength"), std::string("50"));
    QCOMPARE(Label(window, kRifleStrength), QString("Strength = 50"));
    QCOMPARE(QSettings("Tacticon", "tacticon").value("Setting/Work").toString(), work);
}

// "pipe" and the empty path are placeholders that the test replaces with a fresh pipe and the
// temporary folder.
void MainWindowTest::startUpRefusesWhatIsNoRulesFile_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("a pipe, which would wait for a writer") << "pipe";
    QTest::newRow("an endless device") << "/dev/zero";
    QTest::newRow("a folder") << "";
}

void MainWindowTest::startUpRefusesWhatIsNoRulesFile() {
    QFETCH(QString, path);
    if (path == "pipe") {
        path = m_dir->filePath("pipe.ini");
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (path.isEmpty()) {
        path = m_dir->path();
    }
    MainWindow window;
    window.SetCommandLine(path);
    // Turning off the Program Location dialog makes the failure end start-up without a dialog.
    window.m_askProgramLocation = false;
    // OnInitDialog returns false for each of these paths, after a single message.
    QVERIFY(!window.OnInitDialog());
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QCOMPARE(m_seam->m_messages.front().text, "Not a regular file - " + path);
}

void MainWindowTest::nameThatIsNoUtf8OpensAndApplyWritesIt() {
    // "règles.ini" as a Latin-1 system names it: the byte E8 alone is no UTF-8.
    const std::string bytes = QFile::encodeName(m_dir->path()).toStdString() + "/r\xE8gles.ini";
    std::ofstream(bytes, std::ios::binary) << m_factory.toStdString();
    // FromPath gives the QString the editor uses for these bytes.
    const QString path = FromPath(bytes);
    // Qt's file dialogs show the name with U+FFFD for the byte E8; it is found again.
    const QString shown = QFile::decodeName(QByteArray::fromStdString(bytes));
    QVERIFY(shown.contains(QChar(0xFFFD)));
    // FromDialogPath maps the dialog's U+FFFD form back to that same QString.
    QCOMPARE(FromDialogPath(shown), path);
    auto window = OpenWindow(path);
    QVERIFY(window);
    QVERIFY(m_seam->m_messages.empty());
    QCOMPARE(window->Document().BottomPath(), path);
    Click(*window, kRifleStrength);
    TypeNumber(*window, "45");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    QVERIFY(m_seam->m_messages.empty());
    // Read back through the raw byte name, since Qt's encoding of the QString would not reach this
    // file.
    std::ifstream in(bytes, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    QCOMPARE(QByteArray::fromStdString(written),
             WithLine(m_factory, "E1", "Strength=50", "Strength=45"));

    // Another program's change to the file under that name reaches the labels too (once the
    // window's look at its own write is over).
    QTest::qWait(300);
    std::ofstream(bytes, std::ios::binary)
        << WithLine(m_factory, "E1", "Strength=50", "Strength=70").toStdString();
    // QTRY polls until the window's watch on the file updates the label to 70.
    QTRY_COMPARE(Label(*window, kRifleStrength), QString("Strength = 70"));
}

void MainWindowTest::utf16FileOpensWithBareLabelsAndSaysWhy() {
    // FF FE starts little-endian UTF-16; each ASCII byte is followed by a zero byte.
    QByteArray wide("\xFF\xFE", 2);
    for (const char c : QByteArray("[E1]\r\nStrength=45\r\n"))
        wide.append(c).append('\0');
    QVERIFY(WriteBytes(RulesPath(), wide));
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    // The label shows only the key name, because no value is read from the wide file.
    QCOMPARE(Label(*window, kRifleStrength), QString("Strength"));
    auto* status = Find<QLabel>(*window, "statusLabel");
    const QString why =
        "UTF-16 files are not read by the game; save it as plain text - " + RulesPath();
    // The status label says why and names the file.
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), why);
    Click(*window, kRifleStrength);
    TypeNumber(*window, "60");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    // Apply is refused with the same text, and the file keeps its wide bytes.
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QCOMPARE(m_seam->m_messages.front().text, why);
    QCOMPARE(ReadBytes(RulesPath()), wide);
}

void MainWindowTest::settingsFileThatIsAPipeIsToldOfAndNotWaitedFor() {
    // The settings store is replaced by a named pipe at its usual place under the generic config
    // folder.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tacticon";
    const QString store = folder + "/tacticon.conf";
    QVERIFY(QDir().mkpath(folder));
    QFile::remove(store);
    QCOMPARE(mkfifo(QFile::encodeName(store).constData(), 0644), 0);
    // Both calls must return rather than wait: one gives the pipe's path as unreadable, the other
    // gives the supplied default.
    const std::string unreadable = QtSettings::UnreadableFile();
    const std::string fallback = QtSettings().Read("Setting", "Work", "fallback");
    auto window = OpenWindow(RulesPath());
    // The pipe is removed before the checks, so a failing check does not leave it behind.
    QFile::remove(store);
    QCOMPARE(QString::fromStdString(unreadable), store);
    QCOMPARE(fallback, std::string("fallback"));
    QVERIFY(window);
    QCOMPARE(Label(*window, kRifleStrength), QString("Strength = 50"));
}

void MainWindowTest::relativePathKeepsNamingTheSameFileAfterProgramLocation() {
    // Program Location makes the work folder current; a file named relative to the start folder
    // must still be the one edited, not a file of that name in the work folder.
    const QString work = m_dir->filePath("work");
    QVERIFY(QDir().mkpath(work));
    QVERIFY(WriteBytes(work + "/rules.ini", m_factory));
    const QString before = QDir::currentPath();
    // With the temporary folder current, "rules.ini" names the test's rules file.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    auto window = OpenWindow("rules.ini");
    QVERIFY(window);
    // The relative name is turned into the full path when the file is opened.
    QCOMPARE(window->Document().BottomPath(), RulesPath());
    QCOMPARE(window->windowTitle(), "Tacticon - " + RulesPath());

    // The callback sets the work folder and presses OK.
    OnNextModal([&work](QWidget* modal) {
        modal->findChild<QLineEdit*>("workFolderLineEdit")->setText(work);
        QTest::mouseClick(modal->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    const bool confirmed = window->OnProgramLocation();
    // The current folder is read before it is restored, so the test can check what Program
    // Location made current.
    const QString current = QDir::currentPath();
    QDir::setCurrent(before);
    QVERIFY(confirmed);
    // Canonical paths are compared so that symbolic links in the temporary path do not matter.
    QCOMPARE(QDir(current).canonicalPath(), QDir(work).canonicalPath());

    Click(*window, kRifleStrength);
    TypeNumber(*window, "45");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    QCOMPARE(ReadBytes(RulesPath()), WithLine(m_factory, "E1", "Strength=50", "Strength=45"));
    // The work folder's rules.ini of the same name stays as the factory bytes.
    QCOMPARE(ReadBytes(work + "/rules.ini"), m_factory);
}

void MainWindowTest::splashHidesWithinFourSeconds() {
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    Find<QAction>(*window, "splashAction")->trigger();
    SplashDialog* splash = window->Splash();
    QVERIFY(splash != nullptr);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->windowTitle(), QString("Tacticon "));
    // Polls for up to the splash timer's period plus 500 ms of slack.
    QTRY_VERIFY_WITH_TIMEOUT(!splash->isVisible(), SplashDialog::kTimerPeriodMs + 500);
    // Hiding the splash leaves the main window shown.
    QVERIFY(window->isVisible());
}

void MainWindowTest::aboutShowsItsBoldTitle() {
    auto window = OpenWindow(RulesPath());
    QVERIFY(window);
    QString caption;
    QFont font;
    // The callback records the caption and the title label's font, then closes the dialog with OK.
    OnNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        if (auto* title = modal->findChild<QLabel*>("aboutTitleLabel"))
            font = title->font();
        QTest::mouseClick(modal->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    Find<QAction>(*window, "aboutAction")->trigger();
    QCOMPARE(caption, QString("About Tacticon"));
    // The title is 32 pixels high and bold.
    QCOMPARE(font.pixelSize(), 32);
    QCOMPARE(font.weight(), QFont::Bold);
}

// QTEST_MAIN creates the application object and runs every private slot, each between init and
// cleanup.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
