#include "ui/DialogSeam.h"
#include "ui/MainWindow.h"
#include "ui/OpenLayersDialog.h"
#include "ui/RulesTreeModel.h"

#include "UiTestSupport.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace tacticon;
using namespace tacticon::test;

namespace {

const QString kMammothExplodes = "Units\\Land Vehicles\\Mammoth tank\\Explodes";
const QString kLayerData = QString(TACTICON_SOURCE_DIR) + "/tests/data/scenario-layer/";

} // namespace

// The window over a stack of layers: the factory RULES.INI, the factory AFTRMATH.INI and a map
// of our own making that sets [E1] Strength=80, each a file in a temporary game folder.
class LayerWindowTest : public QObject {
    Q_OBJECT
private:
    WindowTestFiles m_files;
    std::unique_ptr<ScriptedDialogSeam>& m_seam = m_files.seam;

    QString PathOf(const QString& name) const { return m_files.dir->filePath(name); }
    std::unique_ptr<MainWindow> OpenLayeredWindow() {
        return OpenEditorWindow(PathOf("RULES.INI"), {PathOf("AFTRMATH.INI"), PathOf("map.mpr")});
    }
    QModelIndex IndexOf(MainWindow& window, const QString& path) {
        return RevealNode(window, path);
    }

private slots:
    void init();
    void cleanup();
    void mapLayerTakesApplyAndDefaultAndTheRestStaysUntouched();
    void keysSetByAnotherLayerAreMarkedWithTheirLayers();
    void scenarioProposesTheGameLayersWithTheExpansionBox();
    void changeToALayerBelowByAnotherProgramIsShown();
    void expansionItemAddedToALayerKeepsTheEditedLayer();
    void saveAsSavesTheEditedLayerAndEditsTheCopy();
    void failedWriteToAMapIsCaptionedWithTheMap();
};

void LayerWindowTest::init() {
    QVERIFY(m_files.SetUp("RULES.INI"));
    QVERIFY(QFile::copy(QString(TACTICON_DATA_DIR) + "/factory-rules-aftermath.ini",
                        PathOf("AFTRMATH.INI")));
    QVERIFY(WriteBytes(PathOf("map.mpr"), ReadBytes(kLayerData + "before.mpr")));
}

void LayerWindowTest::cleanup() {
    m_files.TearDown();
}

void LayerWindowTest::mapLayerTakesApplyAndDefaultAndTheRestStaysUntouched() {
    auto window = OpenLayeredWindow();
    QVERIFY(window);
    const QByteArray rules = ReadBytes(PathOf("RULES.INI"));
    const QByteArray expansion = ReadBytes(PathOf("AFTRMATH.INI"));
    QCOMPARE(IndexOf(*window, kRifleStrength).data().toString(), QString("Strength = 80"));

    // Start from the rules file, then choose the map: the combo reads no file.
    auto* combo = window->findChild<QComboBox*>("layerCombo");
    QVERIFY(combo != nullptr && combo->isVisible());
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), 2);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(window->GetEditor()->EditedPath(), PathOf("RULES.INI").toStdString());
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    QCOMPARE(window->GetEditor()->EditedPath(), PathOf("map.mpr").toStdString());

    ChooseNode(*window, kRifleStrength);
    const QString chain = window->findChild<QLabel*>("layerChainLabel")->text();
    QVERIFY2(chain.contains("1. RULES.INI: 50\n2. AFTRMATH.INI: not set\n3. map.mpr: 80  [edited]  "
                            "[in effect]"),
             qPrintable(chain));
    TypeOver(window->findChild<QLineEdit*>("numberLineEdit"), "90");
    QTest::mouseClick(window->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
    QCOMPARE(ReadBytes(PathOf("map.mpr")), ReadBytes(kLayerData + "apply-90.mpr"));
    QCOMPARE(IndexOf(*window, kRifleStrength).data().toString(), QString("Strength = 90"));

    QTest::mouseClick(window->findChild<QPushButton*>("defaultButton"), Qt::LeftButton);
    QCOMPARE(ReadBytes(PathOf("map.mpr")), ReadBytes(kLayerData + "default.mpr"));
    QCOMPARE(IndexOf(*window, kRifleStrength).data().toString(), QString("Strength = 50"));
    const QString status = window->findChild<QLabel*>("statusLabel")->text();
    QVERIFY2(status.contains("RULES.INI"), qPrintable(status));
    QVERIFY(m_seam->m_messages.empty());

    QCOMPARE(ReadBytes(PathOf("RULES.INI")), rules);
    QCOMPARE(ReadBytes(PathOf("AFTRMATH.INI")), expansion);
}

void LayerWindowTest::keysSetByAnotherLayerAreMarkedWithTheirLayers() {
    auto window = OpenLayeredWindow();
    QVERIFY(window);
    const QModelIndex explodes = IndexOf(*window, kMammothExplodes);
    QVERIFY(explodes.isValid());
    QCOMPARE(explodes.data(RulesTreeModel::LayerSourceRole).toString(), QString("AFTRMATH.INI"));
    QVERIFY2(explodes.data(Qt::ToolTipRole).toString().contains("set by AFTRMATH.INI: no"),
             qPrintable(explodes.data(Qt::ToolTipRole).toString()));
    QVERIFY(explodes.data(Qt::ForegroundRole).isValid());
    // The map's own key, in effect from the edited layer, is not marked.
    QVERIFY(!IndexOf(*window, kRifleStrength).data(RulesTreeModel::LayerSourceRole).isValid());
    QCOMPARE(IndexOf(*window, kRifleStrength).data(Qt::ToolTipRole).toString(),
             QString("Strength = 80\nFactory default: 50\nset by map.mpr: 80; RULES.INI: 50"));

    // With the expansion's file edited, its own key is no longer marked.
    auto* combo = window->findChild<QComboBox*>("layerCombo");
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QVERIFY(!explodes.data(RulesTreeModel::LayerSourceRole).isValid());
}

void LayerWindowTest::scenarioProposesTheGameLayersWithTheExpansionBox() {
    OpenLayersDialog dialog(nullptr, m_files.dir->path(), {});
    dialog.ChooseScenario(PathOf("map.mpr"));
    auto* expansion = dialog.findChild<QCheckBox*>("expansionCheck");
    QVERIFY(expansion != nullptr && expansion->isChecked());
    const QStringList all{PathOf("RULES.INI"), PathOf("AFTRMATH.INI"), PathOf("map.mpr")};
    QCOMPARE(dialog.Paths(), all);
    expansion->setChecked(false);
    QCOMPARE(dialog.Paths(), QStringList({PathOf("RULES.INI"), PathOf("map.mpr")}));

    // As every dialog, it opens with the focus in its first field.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.findChild<QWidget*>("rulesLayerEdit"));
}

void LayerWindowTest::changeToALayerBelowByAnotherProgramIsShown() {
    auto window = OpenLayeredWindow();
    QVERIFY(window);
    const QModelIndex explodes = IndexOf(*window, kMammothExplodes);
    QCOMPARE(explodes.data().toString(), QString("Explodes = no"));
    QCOMPARE(window->GetEditor()->EditedPath(), PathOf("map.mpr").toStdString());

    // The expansion's file, not the edited map, changes on disk: the label follows.
    const QByteArray expansion = ReadBytes(PathOf("AFTRMATH.INI"));
    QByteArray changed = expansion;
    const qsizetype mammoth = changed.indexOf("[4TNK]");
    QVERIFY(mammoth >= 0);
    const qsizetype line = changed.indexOf("Explodes=no", mammoth);
    QVERIFY(line >= 0);
    changed.replace(line, 11, "Explodes=yes");
    QVERIFY(WriteBytes(PathOf("AFTRMATH.INI"), changed));
    QTRY_COMPARE(explodes.data().toString(), QString("Explodes = yes"));
    const QString status = window->findChild<QLabel*>("statusLabel")->text();
    QVERIFY2(status.contains("AFTRMATH.INI"), qPrintable(status));
}

void LayerWindowTest::expansionItemAddedToALayerKeepsTheEditedLayer() {
    // Without the expansion's file, a map that gains one of its units gains a tree item; the
    // tree is built again and the rules file stays the edited layer.
    auto window = OpenEditorWindow(PathOf("RULES.INI"), {PathOf("map.mpr")});
    QVERIFY(window);
    auto* combo = window->findChild<QComboBox*>("layerCombo");
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(window->GetEditor()->EditedPath(), PathOf("RULES.INI").toStdString());
    const QString phase = "Units\\Land Vehicles\\Phase transport\\Strength";
    QCOMPARE(window->GetEditor()->Tree().FindPath(phase.toStdString()), kNoNode);

    QVERIFY(
        WriteBytes(PathOf("map.mpr"), ReadBytes(PathOf("map.mpr")) + "[STNK]\r\nStrength=250\r\n"));
    QTRY_VERIFY(window->GetEditor()->Tree().FindPath(phase.toStdString()) != kNoNode);
    QCOMPARE(IndexOf(*window, phase).data().toString(), QString("Strength = 250"));
    QCOMPARE(window->GetEditor()->EditedPath(), PathOf("RULES.INI").toStdString());
    QCOMPARE(combo->currentIndex(), 0);
}

void LayerWindowTest::saveAsSavesTheEditedLayerAndEditsTheCopy() {
    auto window = OpenLayeredWindow();
    QVERIFY(window);
    const QByteArray rules = ReadBytes(PathOf("RULES.INI"));
    const QByteArray map = ReadBytes(PathOf("map.mpr"));

    // Save As offers the edited map, copies it, and the copy takes its place in the stack.
    m_seam->m_saveFileAnswers = {PathOf("map-copy.mpr")};
    window->findChild<QAction*>("saveAsAction")->trigger();
    QCOMPARE(m_seam->m_fileCalls.back().directory, PathOf("map.mpr"));
    QCOMPARE(ReadBytes(PathOf("map-copy.mpr")), map);
    QCOMPARE(window->GetEditor()->EditedPath(), PathOf("map-copy.mpr").toStdString());
    QCOMPARE(window->GetEditor()->Layers().Size(), std::size_t{3});
    QCOMPARE(window->findChild<QComboBox*>("layerCombo")->currentIndex(), 2);
    QCOMPARE(IndexOf(*window, kRifleStrength).data().toString(), QString("Strength = 80"));

    // The next Apply writes the copy; the map and the rules file stay as they were.
    ChooseNode(*window, kRifleStrength);
    TypeOver(window->findChild<QLineEdit*>("numberLineEdit"), "90");
    QTest::mouseClick(window->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
    QCOMPARE(ReadBytes(PathOf("map-copy.mpr")), ReadBytes(kLayerData + "apply-90.mpr"));
    QCOMPARE(ReadBytes(PathOf("map.mpr")), map);
    QCOMPARE(ReadBytes(PathOf("RULES.INI")), rules);
}

// A write refused in the map layer is the map's failure: its message names the map, not the rules
// file under it.
void LayerWindowTest::failedWriteToAMapIsCaptionedWithTheMap() {
    auto window = OpenLayeredWindow();
    QVERIFY(window);
    ChooseNode(*window, kRifleStrength);
    // A folder in the map's place refuses the write, for root too.
    QVERIFY(QFile::remove(PathOf("map.mpr")));
    QVERIFY(QDir(m_files.dir->path()).mkdir("map.mpr"));
    TypeOver(window->findChild<QLineEdit*>("numberLineEdit"), "90");
    QTest::mouseClick(window->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
    QVERIFY(!m_seam->m_messages.empty());
    const auto& message = m_seam->m_messages.back();
    QVERIFY2(message.text.contains("Unable To Save Changes"), qPrintable(message.text));
    QCOMPARE(message.caption, PathOf("map.mpr"));
}

QTEST_MAIN(LayerWindowTest)
#include "LayerWindowTest.moc"
