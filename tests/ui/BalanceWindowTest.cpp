/*
 * Drives the balance window as a user would, over a copy of the factory rules file in a temporary
 * folder. It covers the tables by tab, the filter with its delay timer, cell edits applied with
 * Enter or left pending, the damage matrix, the time-to-kill label, CSV export, the charts and the
 * prompt on closing. Each window is built with a callback that records every edit in m_edits. The
 * callback then either writes the edit with WriteProfileString or, when m_refuse is set, refuses
 * it with a message. Message boxes and save dialogs are answered by a ScriptedDialogSeam made
 * fresh in init. init also rewrites the factory bytes, so every test starts from the same file.
 */
#include "ui/BalanceWindow.h"
#include "core/rulesfile/Profile.h"
#include "ui/AboutDialog.h"
#include "ui/BalanceCharts.h"
#include "ui/BalanceModel.h"
#include "ui/DialogSeam.h"
#include "ui/TextBridge.h"

#include "BalanceTestSupport.h"
#include "UiTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

using namespace tacticon;
using namespace tacticon::test;

// The balance window over a copy of the factory file, with a callback that stands in for the
// main window's Apply: it records each edit and writes it with the profile write, or refuses it.
class BalanceWindowTest : public QObject {
    Q_OBJECT

private:
    // Holds one call of the edit callback: the section, key and value exactly as the window passed
    // them.
    struct Edit {
        std::string section, key, value;
    };

    // Builds and shows a window over the single rules file, using the recording callback.
    std::unique_ptr<BalanceWindow> OpenWindow();
    void Filter(BalanceWindow& window, const QString& text);

    QTemporaryDir m_dir;
    QString m_rules;
    // Keeps the factory bytes to compare the file against, so a test can prove that nothing, or
    // only one line, was written.
    QByteArray m_factory;
    std::vector<Edit> m_edits;
    // When true, the callback still records the edit but returns false and writes nothing.
    bool m_refuse = false;
    std::unique_ptr<ScriptedDialogSeam> m_seam;

private slots:
    void init();
    void cleanup();

    void opensOnTheFactoryFileWithEveryVehicle();
    void modelPassesTheModelTester();
    void sortsByNumbersWithEmptyCellsLast();
    void filterTakesTheTreesQuery_data();
    void filterTakesTheTreesQuery();
    void enterAppliesACellThroughTheCallbackAndTheChartMoves();
    void escapeDropsAnEditAndLeavingTheCellKeepsItMarked();
    void aRefusedEditStaysPendingWithTheMessage();
    void aCellAnUpperLayerSetsIsDrawnAsTheTreeDrawsIt();
    void damageMatrixIsAHeatMapWithTheHandWorkedCells();
    void timeToKillNamesTheWeaponAndTheShots();
    void exportWritesTheShownRowsAsCsv();
    void chartsOrTheirNoteAreThere();
    void closingWithAPendingEditAsksFirst();
};

void BalanceWindowTest::init() {
    QVERIFY(m_dir.isValid());
    m_factory = ReadBytes(QStringLiteral(TACTICON_DATA_DIR "/factory-rules.ini"));
    QVERIFY(!m_factory.isEmpty());
    m_rules = m_dir.filePath(QStringLiteral("RULES.INI"));
    // Each test gets a fresh copy, so edits written by one test never reach the next.
    QVERIFY(WriteBytes(m_rules, m_factory));
    m_edits.clear();
    m_refuse = false;
    m_seam = std::make_unique<ScriptedDialogSeam>();
}

void BalanceWindowTest::cleanup() {
    m_seam.reset();
}

std::unique_ptr<BalanceWindow> BalanceWindowTest::OpenWindow() {
    // The 0 picks the first path as the edited layer, as the two-layer test below shows with
    // RULES.INI.
    auto window = std::make_unique<BalanceWindow>(
        std::vector<std::string>{ToPath(m_rules)}, 0,
        [this](const std::string& section, const std::string& key, const std::string& value,
               std::string* message) {
            m_edits.push_back({section, key, value});
            // The refusal fills the message through the pointer the window passes, and the window
            // then shows it through the seam.
            if (m_refuse) {
                *message = "Cost takes a whole number from 0 to 65535";
                return false;
            }
            // The edit is accepted only when the profile write returns 0. It always goes into
            // m_rules, whatever the section.
            return WriteProfileString(section, key, value, ToPath(m_rules)) == 0;
        });
    // The window is shown so that cell editors open and key clicks reach the views.
    window->show();
    return window;
}

void BalanceWindowTest::Filter(BalanceWindow& window, const QString& text) {
    auto* edit = window.findChild<QLineEdit*>("filterEdit");
    // The text is set in one go rather than typed. The function then waits until the delay timer
    // has fired and stopped, which means the filter has run.
    edit->setText(text);
    // The filter runs 60 ms after the last keystroke; on a loaded machine later.
    auto* timer = window.findChild<QTimer*>("filterTimer");
    QVERIFY(timer != nullptr);
    // QTRY_VERIFY polls with processed events until the condition holds, or fails after its
    // default timeout.
    QTRY_VERIFY(!timer->isActive());
}

void BalanceWindowTest::opensOnTheFactoryFileWithEveryVehicle() {
    QElapsedTimer clock;
    clock.start();
    const auto window = OpenWindow();
    QTableView* vehicles = Table(*window, "vehicles");
    QVERIFY(vehicles != nullptr);
    // Each of the 14 land vehicles in the factory file has one row.
    QCOMPARE(vehicles->model()->rowCount(), 14);
    QCOMPARE(Cell(vehicles, "2TNK", "Name"), QStringLiteral("Medium tank"));
    QCOMPARE(Cell(vehicles, "2TNK", "Cost"), QStringLiteral("800"));
    QCOMPARE(Cell(vehicles, "2TNK", "Primary ROF"), QStringLiteral("50"));
    QCOMPARE(Cell(Table(*window, "infantry"), "E1", "Strength"), QStringLiteral("50"));
    // The game reads 30% as 76/256.
    QCOMPARE(Cell(Table(*window, "warheads"), "AP", "vs none"), QStringLiteral("29.69%"));
}

void BalanceWindowTest::modelPassesTheModelTester() {
    const auto window = OpenWindow();
    QTableView* view = Table(*window, "buildings");
    QAbstractItemModelTester tester(view->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The tester watches every signal the model emits while the filter and the sort change its
    // rows, and it fails the test on any inconsistency.
    Filter(*window, "power");
    view->sortByColumn(ColumnOf(view, "Power"), Qt::DescendingOrder);
}

void BalanceWindowTest::sortsByNumbersWithEmptyCellsLast() {
    const auto window = OpenWindow();
    QTableView* view = Table(*window, "vehicles");
    // Sorting uses the numeric SortRole, so 2500 comes before 1700 and 800.
    view->sortByColumn(ColumnOf(view, "Cost"), Qt::DescendingOrder);
    // The MCV costs 2500, the most of the land vehicles: as text "800" would come first.
    QCOMPARE(view->model()->index(0, 1).data().toString(), QStringLiteral("MCV"));
    QCOMPARE(view->model()->index(1, 1).data().toString(), QStringLiteral("4TNK"));
    // Cells with no damage go last even in ascending order, so the last row is empty and the first
    // is a number.
    view->sortByColumn(ColumnOf(view, "Primary Damage"), Qt::AscendingOrder);
    const int last = view->model()->rowCount() - 1;
    const int damage = ColumnOf(view, "Primary Damage");
    QCOMPARE(view->model()->index(last, damage).data().toString(), QString());
    QVERIFY(!view->model()->index(0, damage).data().toString().isEmpty());
    QVERIFY(view->model()->index(0, damage).data(BalanceModel::SortRole).toDouble() <=
            view->model()->index(1, damage).data(BalanceModel::SortRole).toDouble());
}

void BalanceWindowTest::filterTakesTheTreesQuery_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("sections");
    // Each row gives a query, the tab to check and the sections expected, listed sorted because
    // the shown sections are sorted before the comparison.
    QTest::newRow("an item's own name") << "mammoth"
                                        << "vehicles" << QStringList{"4TNK"};
    QTest::newRow("a weapon a key names") << "90mm"
                                          << "vehicles" << QStringList{"2TNK"};
    QTest::newRow("a key and its value")
        << "owner soviet"
        << "infantry" << QStringList{"DOG", "E1", "E2", "E4", "E6", "E7", "GNRL"};
    QTest::newRow("no match shows nothing") << "zzzz"
                                            << "vehicles" << QStringList{};
}

void BalanceWindowTest::filterTakesTheTreesQuery() {
    QFETCH(QString, query);
    QFETCH(QString, kind);
    QFETCH(QStringList, sections);
    const auto window = OpenWindow();
    QTableView* view = Table(*window, kind.toLatin1().constData());
    // The unfiltered row count is kept so that clearing the filter can be checked to restore every
    // row.
    const int all = view->model()->rowCount();
    Filter(*window, query);
    QStringList shown;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        shown.append(view->model()->index(row, 1).data().toString());
    shown.sort();
    QCOMPARE(shown, sections);
    Filter(*window, QString());
    QCOMPARE(view->model()->rowCount(), all);
}

void BalanceWindowTest::enterAppliesACellThroughTheCallbackAndTheChartMoves() {
    const auto window = OpenWindow();
    auto* charts = window->findChild<BalanceChartsPanel*>("chartsPanel");
    // Series 0 puts the cost on x: the Medium tank moves from 800 to 850 once its cost is edited.
    QCOMPARE(charts->PointOf("Medium tank", 0), std::optional<QPointF>(QPointF(800, 400)));
    QTableView* view = Table(*window, "vehicles");
    // Return ends the editor and applies the cell at once, through a single callback call.
    TypeIntoCell(view, "2TNK", "Cost", "850", Qt::Key_Return);
    QCOMPARE(m_edits.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(m_edits[0].section), QStringLiteral("2TNK"));
    QCOMPARE(QString::fromStdString(m_edits[0].key), QStringLiteral("Cost"));
    QCOMPARE(QString::fromStdString(m_edits[0].value), QStringLiteral("850"));
    // The file changed in that line only, and the window read it again.
    QCOMPARE(ReadBytes(m_rules), WithLine(m_factory, "2TNK", "Cost=800", "Cost=850"));
    QCOMPARE(Cell(view, "2TNK", "Cost"), QStringLiteral("850"));
    QVERIFY(!window->HasPendingEdit());
    QCOMPARE(charts->PointOf("Medium tank", 0), std::optional<QPointF>(QPointF(850, 400)));
    // A weapon column of a unit edits the weapon: the damage per minute follows.
    TypeIntoCell(view, "2TNK", "Primary ROF", "45", Qt::Key_Enter);
    // The ROF belongs to the unit's primary weapon, so the edit goes to the 90mm section and not
    // to 2TNK.
    QCOMPARE(QString::fromStdString(m_edits.back().section), QStringLiteral("90mm"));
    QCOMPARE(Cell(view, "2TNK", "Damage/min"), QStringLiteral("600")); // 30 x 900 / 45
}

void BalanceWindowTest::escapeDropsAnEditAndLeavingTheCellKeepsItMarked() {
    const auto window = OpenWindow();
    QTableView* view = Table(*window, "vehicles");
    // Escape cancels the editor: the callback is never called, and the cell shows the file's 9
    // again.
    TypeIntoCell(view, "1TNK", "Speed", "12", Qt::Key_Escape);
    QVERIFY(m_edits.empty());
    QVERIFY(!window->HasPendingEdit());
    QCOMPARE(Cell(view, "1TNK", "Speed"), QStringLiteral("9"));

    // A final key of 0 moves the current cell instead. The view commits the editor's text into the
    // model as a pending value, but nothing is applied.
    TypeIntoCell(view, "1TNK", "Speed", "12", 0);
    QVERIFY(m_edits.empty());
    QVERIFY(window->HasPendingEdit());
    const QModelIndex at = view->model()->index(RowOf(view, "1TNK"), ColumnOf(view, "Speed"));
    QCOMPARE(at.data().toString(), QStringLiteral("12"));
    // A pending cell is marked three ways: by the PendingRole, an italic font and a tooltip. The
    // file stays untouched.
    QVERIFY(at.data(BalanceModel::PendingRole).toBool());
    QVERIFY(at.data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(at.data(Qt::ToolTipRole).toString().contains("not applied yet"));
    QCOMPARE(ReadBytes(m_rules), m_factory);
    // Enter on the marked cell applies it.
    view->setCurrentIndex(at);
    // Return on the view itself, with no editor open, applies the pending cell.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(m_edits.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(m_edits[0].value), QStringLiteral("12"));
    QVERIFY(!window->HasPendingEdit());
}

void BalanceWindowTest::aRefusedEditStaysPendingWithTheMessage() {
    const auto window = OpenWindow();
    // The flag is read only when a cell is applied, so setting it after opening the window is
    // enough.
    m_refuse = true;
    QTableView* view = Table(*window, "vehicles");
    TypeIntoCell(view, "2TNK", "Cost", "lots", Qt::Key_Return);
    QCOMPARE(m_edits.size(), std::size_t{1});
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QCOMPARE(m_seam->m_messages[0].text,
             QStringLiteral("Cost takes a whole number from 0 to 65535"));
    QVERIFY(window->HasPendingEdit());
    // The refused text stays in the cell as a pending value, so the user can correct it.
    QCOMPARE(Cell(view, "2TNK", "Cost"), QStringLiteral("lots"));
    QCOMPARE(ReadBytes(m_rules), m_factory);
}

void BalanceWindowTest::aCellAnUpperLayerSetsIsDrawnAsTheTreeDrawsIt() {
    const QString map = m_dir.filePath("MAP.INI");
    // The map layer sets the 2TNK Cost to 700, above the rules file's 800.
    QVERIFY(WriteBytes(map, "[2TNK]\r\nCost=700\r\n"));
    // RULES.INI is the edited layer: the map's value is drawn in the link colour.
    BalanceWindow window({ToPath(m_rules), ToPath(map)}, 0, {});
    QTableView* view = Table(window, "vehicles");
    const QModelIndex cost = view->model()->index(RowOf(view, "2TNK"), ColumnOf(view, "Cost"));
    QCOMPARE(cost.data().toString(), QStringLiteral("700"));
    QCOMPARE(cost.data(Qt::ForegroundRole).value<QBrush>(),
             QApplication::palette().brush(QPalette::Link));
    QVERIFY(cost.data(Qt::ToolTipRole).toString().contains("set by MAP.INI: 700; RULES.INI: 800"));
    const QModelIndex strength =
        view->model()->index(RowOf(view, "2TNK"), ColumnOf(view, "Strength"));
    // Strength is set only by the edited layer, so the cell carries no foreground colour.
    QVERIFY(!strength.data(Qt::ForegroundRole).isValid());
}

void BalanceWindowTest::damageMatrixIsAHeatMapWithTheHandWorkedCells() {
    const auto window = OpenWindow();
    auto* matrix = window->findChild<QTableWidget*>("damageMatrix");
    QVERIFY(matrix != nullptr);
    int cannon = -1;
    // Finds the 90mm row by the weapon name in column 0. It stays -1 when the name is missing.
    for (int row = 0; row < matrix->rowCount(); ++row) {
        if (matrix->item(row, 0)->text() == "90mm")
            cannon = row;
    }
    QVERIFY(cannon >= 0);
    // Returns the column whose header text matches the heading, or -1 when no header does.
    auto column = [&](const QString& heading) {
        for (int c = 0; c < matrix->columnCount(); ++c) {
            if (matrix->horizontalHeaderItem(c)->text() == heading)
                return c;
        }
        return -1;
    };
    // 30 x 100% = 30 a shot against heavy armour, 18 shots a minute; 30 x 30% = 9 against none.
    QCOMPARE(matrix->item(cannon, column("heavy /shot"))->text(), QStringLiteral("30"));
    QCOMPARE(matrix->item(cannon, column("heavy /min"))->text(), QStringLiteral("540"));
    QCOMPARE(matrix->item(cannon, column("none /min"))->text(), QStringLiteral("162"));
    const QColor hot = matrix->item(cannon, column("heavy /min"))->background().color();
    const QColor cool = matrix->item(cannon, column("none /min"))->background().color();
    // The heat map colours a cell more strongly the higher its value: the 540 cell must be more
    // saturated than the 162 cell.
    QVERIFY(hot.saturationF() > cool.saturationF());
    QVERIFY(window->findChild<QLabel*>("damageNote")->text().contains("Left out: range"));
}

void BalanceWindowTest::timeToKillNamesTheWeaponAndTheShots() {
    const auto window = OpenWindow();
    // The medium tank against the heavy tank at first: 14 shots, 13 waits of 50 ticks.
    QCOMPARE(window->findChild<QLabel*>("timeToKillLabel")->text(),
             QStringLiteral("43.3 s: 14 shots of 90mm, 30 damage each"));
}

void BalanceWindowTest::exportWritesTheShownRowsAsCsv() {
    const auto window = OpenWindow();
    Table(*window, "vehicles");
    Filter(*window, "mammoth");
    const QString out = m_dir.filePath("vehicles.csv");
    // The save dialog's answer is queued, so the export writes to this path without asking.
    m_seam->m_saveFileAnswers.push_back(out);
    QTest::mouseClick(window->findChild<QPushButton*>("exportButton"), Qt::LeftButton);
    const QByteArray csv = ReadBytes(out);
    QVERIFY(csv.startsWith("Name,Section,Cost,Strength,Armor,"));
    // Two newlines mean the header plus one row, since the filter leaves only 4TNK.
    QCOMPARE(csv.count('\n'), 2);
    // A value holding a comma is quoted, so it stays a single CSV field.
    QVERIFY(csv.contains("\nMammoth tank,4TNK,1700,600,heavy,4,6,10,soviet,\"weap,stek\","));
}

void BalanceWindowTest::chartsOrTheirNoteAreThere() {
    const auto window = OpenWindow();
    auto* charts = window->findChild<BalanceChartsPanel*>("chartsPanel");
    QVERIFY(charts != nullptr);
    // The About box says so too, in a build without charts.
    AboutDialog about;
    about.AddNote(BalanceChartsAboutLine());
    auto* note = about.findChild<QLabel*>("aboutNoteLabel");
    // Only one branch runs in a given build: the chart views and no About note, or the charts note
    // and an About note.
    if (BalanceWindow::HasCharts()) {
        QVERIFY(window->findChild<QWidget*>("strengthChartView") != nullptr);
        QVERIFY(BalanceChartsAboutLine().isEmpty());
        QVERIFY(note == nullptr);
    } else {
        QCOMPARE(window->findChild<QLabel*>("chartsNote")->text(),
                 QStringLiteral("Charts are not in this build."));
        QVERIFY(note != nullptr);
        QCOMPARE(note->text(), QStringLiteral("This build has no charts: View > Balance shows its "
                                              "tables and the damage matrix without them."));
    }
    // Every land vehicle has a cost and a strength; the filter thins the chart out.
    QCOMPARE(charts->PointCount(0), 14);
    Filter(*window, "tank");
    QVERIFY(charts->PointCount(0) < 14);
    QVERIFY(charts->PointOf("Medium tank", 0).has_value());
    QVERIFY(!charts->PointOf("Harvester", 0).has_value());
    // The harvester has no weapon, so no point on the damage chart.
    Filter(*window, QString());
    QVERIFY(!charts->PointOf("Harvester", 1).has_value());
    // Series 1 puts damage per minute on y: 540, the same value as the 90mm's heavy-armour cell in
    // the matrix.
    QCOMPARE(charts->PointOf("Medium tank", 1), std::optional<QPointF>(QPointF(800, 540)));
}

void BalanceWindowTest::closingWithAPendingEditAsksFirst() {
    const auto window = OpenWindow();
    QTableView* view = Table(*window, "vehicles");
    TypeIntoCell(view, "1TNK", "Speed", "12", 0);
    // Cancel keeps the window open and the edit pending. The second close, answered with Apply,
    // writes Speed=12 and hides the window.
    m_seam->m_messageAnswers.push_back(QMessageBox::Cancel);
    window->reject();
    QVERIFY(window->isVisible());
    QCOMPARE(m_seam->m_messages.back().text,
             QStringLiteral("Apply your change to the balance table?"));
    m_seam->m_messageAnswers.push_back(QMessageBox::Apply);
    window->reject();
    QVERIFY(!window->isVisible());
    QCOMPARE(ReadBytes(m_rules), WithLine(m_factory, "1TNK", "Speed=9", "Speed=12"));
}

QTEST_MAIN(BalanceWindowTest)
#include "BalanceWindowTest.moc"
