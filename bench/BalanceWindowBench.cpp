// The balance view on the factory file. BM_BalanceTables is the core's part: every kind's table
// and the damage matrix built over the file. BM_OpenBalanceWindow is opening the window (reading
// the file, the filter's tree, the tables, the matrix, the charts) until it is shown and painted.
// BM_BalanceEdit is one edit of a cell: Enter hands it to the callback (a profile write here),
// and the window reads the file again and redraws.
#include "core/catalogue/Catalogue.h"
#include "core/insight/BalanceTable.h"
#include "core/insight/DamageMatrix.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "ui/BalanceWindow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <string>

using namespace tacticon;

namespace {

const std::string kFactory = std::string(TACTICON_DATA_DIR) + "/factory-rules.ini";

void BM_BalanceTables(benchmark::State& state) {
    LayerStack stack;
    stack.Open({kFactory});
    const SectionKinds kinds(Catalogue::Instance());
    for (auto _ : state) {
        for (const BalanceKind kind : kBalanceKinds) {
            benchmark::DoNotOptimize(BuildBalanceTable(stack, kind, Catalogue::Instance(), kinds));
        }
        benchmark::DoNotOptimize(BuildDamageMatrix(stack, Catalogue::Instance(), kinds));
    }
}
BENCHMARK(BM_BalanceTables)->Unit(benchmark::kMillisecond);

void BM_OpenBalanceWindow(benchmark::State& state) {
    for (auto _ : state) {
        BalanceWindow window({kFactory}, 0, {});
        window.show();
        QApplication::processEvents();
        window.repaint();
    }
}
BENCHMARK(BM_OpenBalanceWindow)->Unit(benchmark::kMillisecond);

void BM_BalanceEdit(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("RULES.INI").toStdString();
    QFile::copy(QString::fromStdString(kFactory), QString::fromStdString(path));
    QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner);
    BalanceWindow window(
        {path}, 0,
        [&path](const std::string& section, const std::string& key, const std::string& value,
                std::string*) { return WriteProfileString(section, key, value, path) == 0; });
    window.show();
    auto* view = window.findChild<QTableView*>("vehiclesTable");
    QApplication::processEvents();
    int cost = 800;
    for (auto _ : state) {
        const QModelIndex at = view->model()->index(3, 2); // the medium tank's cost
        view->setCurrentIndex(at);
        view->edit(at);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(at));
        editor->setText(QString::number(cost = cost == 800 ? 850 : 800));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        window.repaint();
    }
}
BENCHMARK(BM_BalanceEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
