// The window writes only what the user asked for: no Apply without an edit, the panel over layers
// shows the edited layer's own value, Open Layers opens exactly the files given, a file that is
// no rules file is refused or asked about before anything is written to it, and a value the game
// misreads is written only once the user agreed. Message boxes are answered through the seam.

#include "ui/DialogSeam.h"
#include "ui/GameCommands.h"
#include "ui/MainWindow.h"
#include "ui/OpenLayersDialog.h"
#include "ui/RulesTreeModel.h"

#include "UiTestSupport.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace tacticon;
using namespace tacticon::test;

namespace {

const QString kLayerData = QString(TACTICON_SOURCE_DIR) + "/tests/data/scenario-layer/";
const QString kRifleAmmo = "Units\\Infantry\\Rifle soldier\\Ammo";

} // namespace

class AskedWritesTest : public QObject {
    Q_OBJECT

private:
    WindowTestFiles m_files;
    std::unique_ptr<ScriptedDialogSeam>& m_seam = m_files.seam;

    QString PathOf(const QString& name) const { return m_files.dir->filePath(name); }
    template <typename T> T* Find(MainWindow& window, const char* name) const {
        return FindNamed<T>(window, name);
    }
    void ClickApply(MainWindow& window) {
        QTest::mouseClick(Find<QPushButton>(window, "applyButton"), Qt::LeftButton);
    }
    // Opens the layers dialog from the menu and lets `fill` set its fields before OK.
    void OpenLayersThroughTheDialog(MainWindow& window,
                                    std::function<void(OpenLayersDialog&)> fill) {
        OnNextModal([fill](QWidget* modal) {
            auto* dialog = qobject_cast<OpenLayersDialog*>(modal);
            QVERIFY(dialog != nullptr);
            fill(*dialog);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        Find<QAction>(window, "openLayersAction")->trigger();
    }

private slots:
    void init() {
        QVERIFY(m_files.SetUp("RULES.INI"));
        QVERIFY(WriteBytes(PathOf("map.mpr"), ReadBytes(kLayerData + "before.mpr")));
    }
    void cleanup() { m_files.TearDown(); }

    void openLayersWithAFilterKeepsTheWindowAlive();
    void openLayersOpensExactlyTheFilesGiven();
    void applyWithoutAnEditWritesNothing();
    void panelOverLayersShowsTheEditedLayersOwnValue();
    void filesThatAreNoRulesFilesAreRefusedOrAskedAbout();
    void valueTheGameMisreadsIsWrittenOnlyWhenTheUserAgrees();
};

void AskedWritesTest::openLayersWithAFilterKeepsTheWindowAlive() {
    auto window = OpenEditorWindow(PathOf("RULES.INI"));
    QVERIFY(window);
    auto* filter = Find<QLineEdit>(*window, "filterLineEdit");
    filter->setFocus();
    QTest::keyClicks(filter, "Strength");
    QTest::qWait(400); // the filter's type-ahead delay, where there is one
    // The expansion's file brings items of its own: the tree changes shape under the filter.
    QVERIFY(QFile::copy(QString(TACTICON_DATA_DIR) + "/factory-rules-aftermath.ini",
                        PathOf("AFTRMATH.INI")));
    window->Game().m_gameDir = m_files.dir->path();
    OpenLayersThroughTheDialog(
        *window, [this](OpenLayersDialog& dialog) { dialog.ChooseScenario(PathOf("map.mpr")); });
    QCOMPARE(window->GetEditor()->Layers().Size(), std::size_t{3});
    QCOMPARE(window->GetEditor()->EditedPath(), PathOf("map.mpr").toStdString());
    // Over layers already, with the filter still on, the stack is opened again.
    QVERIFY(!filter->text().isEmpty());
    OpenLayersThroughTheDialog(*window, [](OpenLayersDialog&) {});
    QCOMPARE(window->GetEditor()->Layers().Size(), std::size_t{3});
    ChooseNode(*window, kRifleStrength);
    QCOMPARE(Find<QLineEdit>(*window, "numberLineEdit")->text(), QString("80"));
}

void AskedWritesTest::openLayersOpensExactlyTheFilesGiven() {
    // The game folder holds a RULES.INI of its own; the user's rules layer is elsewhere.
    QVERIFY(QDir(m_files.dir->path()).mkdir("mod"));
    const QString modRules = PathOf("mod/RULES.INI");
    QVERIFY(WriteBytes(modRules, WithLine(m_files.factory, "E1", "Strength=50", "Strength=60")));
    auto window = OpenEditorWindow(modRules);
    QVERIFY(window);
    window->Game().m_gameDir = m_files.dir->path();
    OpenLayersThroughTheDialog(*window, [this](OpenLayersDialog& dialog) {
        // The scenario is typed after the rules file the dialog proposed.
        auto* scenario = dialog.findChild<QLineEdit*>("scenarioLayerEdit");
        scenario->setFocus();
        scenario->setText(PathOf("map.mpr"));
        emit scenario->editingFinished();
    });
    const LayerStack* layers = &window->GetEditor()->Layers();
    QVERIFY(layers != nullptr);
    QCOMPARE(layers->Size(), std::size_t{2});
    QCOMPARE(layers->At(0).path, modRules.toStdString());
    QVERIFY2(window->windowTitle().contains(modRules), qPrintable(window->windowTitle()));

    // Opened again, the dialog proposes the stack that is open.
    OpenLayersDialog again(window.get(), window->Game().m_gameDir, window->Document().Files());
    QCOMPARE(again.Paths(), QStringList({modRules, PathOf("map.mpr")}));
}

void AskedWritesTest::applyWithoutAnEditWritesNothing() {
    auto window = OpenEditorWindow(PathOf("RULES.INI"));
    QVERIFY(window);
    auto* apply = Find<QPushButton>(*window, "applyButton");
    // A key the file does not set: neither Apply nor OK writes its default.
    ChooseNode(*window, kRifleAmmo);
    QVERIFY(!apply->isEnabled());
    ClickApply(*window);
    ChooseNode(*window, kRifleStrength);
    QVERIFY(!apply->isEnabled());
    TypeOver(Find<QLineEdit>(*window, "numberLineEdit"), "51");
    QVERIFY(apply->isEnabled());
    TypeOver(Find<QLineEdit>(*window, "numberLineEdit"), "50");
    QVERIFY(!apply->isEnabled());
    QTest::mouseClick(Find<QPushButton>(*window, "okButton"), Qt::LeftButton);
    QCOMPARE(ReadBytes(PathOf("RULES.INI")), m_files.factory);
}

void AskedWritesTest::panelOverLayersShowsTheEditedLayersOwnValue() {
    auto window = OpenEditorWindow(PathOf("RULES.INI"), {PathOf("map.mpr")});
    QVERIFY(window);
    const QByteArray map = ReadBytes(PathOf("map.mpr"));
    auto* combo = Find<QComboBox>(*window, "layerCombo");
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    ChooseNode(*window, kRifleStrength);
    // The rules file's own 50, with the map's 80 in effect beside it.
    QCOMPARE(Find<QLineEdit>(*window, "numberLineEdit")->text(), QString("50"));
    const QString inEffect = Find<QLabel>(*window, "inEffectLabel")->text();
    QVERIFY2(inEffect.contains("80") && inEffect.contains("map.mpr"), qPrintable(inEffect));
    ClickApply(*window);
    QCOMPARE(ReadBytes(PathOf("RULES.INI")), m_files.factory);

    // An edit in the rules file shows at once in the panel's list of layers.
    TypeOver(Find<QLineEdit>(*window, "numberLineEdit"), "55");
    ClickApply(*window);
    QCOMPARE(ReadBytes(PathOf("RULES.INI")),
             WithLine(m_files.factory, "E1", "Strength=50", "Strength=55"));
    QCOMPARE(ReadBytes(PathOf("map.mpr")), map);
    const QString chain = Find<QLabel>(*window, "layerChainLabel")->text();
    QVERIFY2(chain.contains("1. RULES.INI: 55"), qPrintable(chain));
}

void AskedWritesTest::filesThatAreNoRulesFilesAreRefusedOrAskedAbout() {
    // A picture: asked about on File > Open; "No" leaves the open file and writes nothing.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QVERIFY(WriteBytes(PathOf("picture.png"), png));
    auto window = OpenEditorWindow(PathOf("RULES.INI"));
    QVERIFY(window);
    m_seam->m_openFileAnswers = {PathOf("picture.png")};
    m_seam->m_messageAnswers = {QMessageBox::No};
    Find<QAction>(*window, "openAction")->trigger();
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QVERIFY2(m_seam->m_messages.back().text.contains("This does not look like a rules file"),
             qPrintable(m_seam->m_messages.back().text));
    QCOMPARE(window->GetEditor()->EditedPath(), PathOf("RULES.INI").toStdString());
    QCOMPARE(ReadBytes(PathOf("picture.png")), png);

    // A file that cannot be read (a loop of links) is refused with the reason, also on the
    // command line.
    QVERIFY(QFile::link(PathOf("loop-b.ini"), PathOf("loop-a.ini")));
    QVERIFY(QFile::link(PathOf("loop-a.ini"), PathOf("loop-b.ini")));
    m_seam->m_messages.clear();
    m_seam->m_openFileAnswers = {PathOf("loop-a.ini")};
    Find<QAction>(*window, "openAction")->trigger();
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QCOMPARE(m_seam->m_messages.back().text, "Unable To Open File - " + PathOf("loop-a.ini") +
                                                 ": too many levels of symbolic links");
    QCOMPARE(window->GetEditor()->EditedPath(), PathOf("RULES.INI").toStdString());
    window.reset();
    m_seam->m_messages.clear();
    MainWindow fromCommandLine;
    fromCommandLine.SetCommandLine(PathOf("loop-a.ini"));
    fromCommandLine.m_askProgramLocation = false;
    QVERIFY(!fromCommandLine.OnInitDialog());
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QCOMPARE(m_seam->m_messages.back().text, "Unable To Open File - " + PathOf("loop-a.ini") +
                                                 ": too many levels of symbolic links");
}

void AskedWritesTest::valueTheGameMisreadsIsWrittenOnlyWhenTheUserAgrees() {
    auto window = OpenEditorWindow(PathOf("RULES.INI"));
    QVERIFY(window);
    ChooseNode(*window, kRifleStrength);
    TypeOver(Find<QLineEdit>(*window, "numberLineEdit"), "12abc");
    // Edit, the default answer: nothing is written and the edit stays.
    m_seam->m_messageAnswers = {QMessageBox::Cancel};
    ClickApply(*window);
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QCOMPARE(m_seam->m_messages.back().text,
             QString("The game reads 12 from '12abc'. Write it anyway?"));
    QCOMPARE(m_seam->m_messages.back().defaultButton, QMessageBox::Cancel);
    QCOMPARE(ReadBytes(PathOf("RULES.INI")), m_files.factory);
    QCOMPARE(Find<QLineEdit>(*window, "numberLineEdit")->text(), QString("12abc"));
    // Write: the value goes in as typed.
    m_seam->m_messageAnswers = {QMessageBox::Yes};
    ClickApply(*window);
    QCOMPARE(ReadBytes(PathOf("RULES.INI")),
             WithLine(m_files.factory, "E1", "Strength=50", "Strength=12abc"));

    // The pending-edit prompt repeats the warning and does not offer Apply as its default.
    TypeOver(Find<QLineEdit>(*window, "numberLineEdit"), "3,5x");
    m_seam->m_messages.clear();
    m_seam->m_messageAnswers = {QMessageBox::Cancel};
    ClickNode(*window, "Units\\Infantry\\Rifle soldier\\Sight");
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QVERIFY2(m_seam->m_messages.back().text.contains("The game reads 3 from '3,5x'"),
             qPrintable(m_seam->m_messages.back().text));
    QVERIFY(m_seam->m_messages.back().defaultButton != QMessageBox::Apply);
}

QTEST_MAIN(AskedWritesTest)
#include "AskedWritesTest.moc"
