// Takes the pictures of the user's guide from the real windows on the offscreen platform. With
// TACTICON_SCREENSHOT_DIR set (scripts/screenshots.sh sets it to docs/images) the pictures go
// there; without it they go to a temporary folder, so that every run checks they can still be
// taken. The last case checks that each picture the guide and the README show is committed.

#include "core/catalogue/Catalogue.h"
#include "core/editor/FactoryRules.h"
#include "core/rulesfile/Profile.h"
#include "ui/DialogSeam.h"
#include "ui/MainWindow.h"
#include "ui/ProgramLocationDialog.h"
#include "ui/RulesTreeModel.h"

#include "UiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

using namespace tacticon;
using namespace tacticon::test;

namespace {

// The size of the main window in every picture: wide enough for the tree and the panel side by
// side, small enough to read in a page.
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 640;

std::string ToPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

} // namespace

class GuideScreenshotsTest : public QObject {
    Q_OBJECT

private:
    QString m_outDir;
    std::unique_ptr<QTemporaryDir> m_tempOut;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<ScriptedDialogSeam> m_seam;

    QString RulesPath() const { return m_files->filePath("rules.ini"); }
    std::unique_ptr<MainWindow> OpenWindow();
    void Select(MainWindow& window, const QString& path);
    // Saves the picture of `widget`, or of its `area` when one is given.
    void Save(QWidget& widget, const QString& name, const QRect& area = QRect());

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindow();
    void filter();
    void editors_data();
    void editors();
    void marks();
    void layers();
    void programLocation();
    void everyPictureTheGuideShowsIsCommitted();
};

void GuideScreenshotsTest::initTestCase() {
    m_outDir = qEnvironmentVariable("TACTICON_SCREENSHOT_DIR");
    if (m_outDir.isEmpty()) {
        m_tempOut = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tempOut->isValid());
        m_outDir = m_tempOut->path();
    }
    QVERIFY(QDir().mkpath(m_outDir));
}

void GuideScreenshotsTest::init() {
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    QCOMPARE(WriteFactoryRules(ToPath(RulesPath())), 0);
    QSettings settings("Tacticon", "tacticon");
    settings.clear();
    settings.setValue("Setting/RA_dir", "/home/ann/.wine/drive_c/Westwood/Redalert");
    settings.setValue("Setting/Game", "/home/ann/.wine/drive_c/Westwood/Redalert/RA95.exe");
    settings.setValue("Setting/Work", "/home/ann/Tacticon/Files");
    m_seam = std::make_unique<ScriptedDialogSeam>();
}

void GuideScreenshotsTest::cleanup() {
    m_seam.reset();
    QSettings("Tacticon", "tacticon").clear();
    m_files.reset();
}

std::unique_ptr<MainWindow> GuideScreenshotsTest::OpenWindow() {
    auto window = std::make_unique<MainWindow>();
    window->SetCommandLine(RulesPath());
    if (!window->OnInitDialog())
        return nullptr;
    window->resize(kWindowWidth, kWindowHeight);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void GuideScreenshotsTest::Select(MainWindow& window, const QString& path) {
    const NodeId node = window.GetEditor()->Tree().FindPath(path.toStdString());
    QVERIFY2(node != kNoNode, qPrintable(path));
    window.SelectNode(node);
    window.Tree()->scrollTo(window.Tree()->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void GuideScreenshotsTest::Save(QWidget& widget, const QString& name, const QRect& area) {
    QCoreApplication::processEvents();
    const QPixmap picture = area.isValid() ? widget.grab(area) : widget.grab();
    QVERIFY(!picture.isNull());
    QVERIFY2(picture.save(m_outDir + '/' + name, "PNG"), qPrintable(name));
}

void GuideScreenshotsTest::mainWindow() {
    auto window = OpenWindow();
    QVERIFY(window);
    Select(*window, kRifleStrength);
    Save(*window, "main-window.png");
}

void GuideScreenshotsTest::filter() {
    auto window = OpenWindow();
    QVERIFY(window);
    auto* filterEdit = window->findChild<QLineEdit*>("filterLineEdit");
    QTest::keyClicks(filterEdit, "tesla damage");
    QTest::keyClick(filterEdit, Qt::Key_Return);
    Select(*window, "Weapon Types\\Tesla Zap\\Damage");
    Save(*window, "filter.png");
}

void GuideScreenshotsTest::editors_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("a whole number") << kRifleStrength << "editor-number.png";
    QTest::newRow("a percentage") << "General\\Crates\\WaterCrateChance"
                                  << "editor-percent.png";
    QTest::newRow("yes or no") << "General\\Special Weapons\\ChronoKillCargo"
                               << "editor-yesno.png";
    QTest::newRow("one name from a list") << "Units\\Infantry\\Rifle soldier\\Primary"
                                          << "editor-choice.png";
    QTest::newRow("several names")
        << "Units\\Land Vehicles\\Armored Personnel Carrier\\Prerequisite"
        << "editor-multichoice.png";
    QTest::newRow("a crate power-up") << "Powerups\\Armor"
                                      << "editor-powerup.png";
    QTest::newRow("a warhead's armour") << "Warheads Types\\AP\\Verses"
                                        << "editor-verses.png";
}

void GuideScreenshotsTest::editors() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    auto window = OpenWindow();
    QVERIFY(window);
    Select(*window, path);
    auto* panel = window->findChild<QWidget*>("editorPanel");
    QVERIFY(panel);
    // The panel without the empty space below its last line, once the layout has settled.
    QCoreApplication::processEvents();
    int bottom = 0;
    for (const QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            bottom = std::max(bottom, child->geometry().bottom());
    }
    Save(*panel, name, QRect(0, 0, panel->width(), bottom + 8));
}

void GuideScreenshotsTest::marks() {
    // A changed key is bold, and so are the item and the groups above it; a value the game
    // cannot take carries a warning sign; a key the file does not set is grey.
    const std::string rules = ToPath(RulesPath());
    QCOMPARE(WriteProfileString("E1", "Strength", "45", rules), 0);
    QCOMPARE(WriteProfileString("E1", "Primary", "RailGun", rules), 0);
    auto window = OpenWindow();
    QVERIFY(window);
    Select(*window, "Units\\Infantry\\Rifle soldier\\Primary");
    Save(*window, "marks.png");
}

void GuideScreenshotsTest::layers() {
    // The game's two factory files and a map of our own that sets the rifle soldier's strength,
    // the map edited; the tree filtered to the rifle soldier.
    QDir game(m_files->filePath("game"));
    QVERIFY(game.mkpath("."));
    QCOMPARE(WriteFactoryRules(ToPath(game.filePath("RULES.INI"))), 0);
    QVERIFY(WriteBytes(game.filePath("AFTRMATH.INI"),
                       ReadBytes(QString(TACTICON_DATA_DIR) + "/factory-rules-aftermath.ini")));
    QVERIFY(WriteBytes(
        game.filePath("map.mpr"),
        ReadBytes(QString(TACTICON_SOURCE_DIR) + "/tests/data/scenario-layer/before.mpr")));
    auto window = std::make_unique<MainWindow>();
    window->SetCommandLine(game.filePath("RULES.INI"),
                           {game.filePath("AFTRMATH.INI"), game.filePath("map.mpr")});
    QVERIFY(window->OnInitDialog());
    window->resize(kWindowWidth, kWindowHeight);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::keyClicks(window->findChild<QLineEdit*>("filterLineEdit"), "Rifle soldier");
    QTest::keyClick(window->findChild<QLineEdit*>("filterLineEdit"), Qt::Key_Return);
    Select(*window, kRifleStrength);
    Save(*window, "layers.png");
}

void GuideScreenshotsTest::programLocation() {
    // As at a first start from the menu: no rules file found, the fresh one offered.
    ProgramLocationDialog dialog;
    dialog.m_programDir = "/home/ann";
    dialog.m_workDir = "/home/ann/Tacticon/Files";
    dialog.m_gameExe = "/home/ann/.wine/drive_c/Westwood/Redalert/RA95.exe";
    dialog.m_gameDir = "/home/ann/.wine/drive_c/Westwood/Redalert";
    dialog.m_offerFreshRules = true;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.findChild<QCheckBox*>("freshRulesCheckBox")->isVisible());
    Save(dialog, "program-location.png");
}

void GuideScreenshotsTest::everyPictureTheGuideShowsIsCommitted() {
    const QString docs = TACTICON_DOCS_DIR;
    QSet<QString> shown;
    for (const QString& page : {docs + "/guide.md", docs + "/../README.md"}) {
        const QString text = QString::fromUtf8(ReadBytes(page));
        QVERIFY2(!text.isEmpty(), qPrintable(page));
        const QRegularExpression image(R"(!\[[^\]]*\]\((?:docs/)?images/([a-z0-9-]+\.png)\))");
        for (const QRegularExpressionMatch& match : image.globalMatch(text))
            shown.insert(match.captured(1));
    }
    QVERIFY(shown.contains("main-window.png"));
    for (const QString& name : shown) {
        const QImage picture(docs + "/images/" + name);
        QVERIFY2(!picture.isNull(), qPrintable("docs/images/" + name + " is missing"));
        QVERIFY(picture.width() >= 200 && picture.height() >= 100);
    }
}

QTEST_MAIN(GuideScreenshotsTest)
#include "GuideScreenshotsTest.moc"
