// The balance view on the factory file. BM_BalanceTables is the core's part: every kind's table
// and the damage matrix built over the file. BM_OpenBalanceWindow is opening the window (reading
// the file, the filter's tree, the tables, the matrix, the charts) until it is shown and painted.
// BM_BalanceEdit is one edit of a cell: Enter hands it to the callback (a profile write here),
// and the window reads the file again and redraws. The ...InMainWindow cases are the same as the
// user meets them: View > Balance chosen in the main window open on the factory file, until the
// view is shown and painted; and an edit of the medium tank's cost, written by the main window's
// Apply (tree labels, marks, the other views) and shown again in the table and the chart.
#include "core/catalogue/Catalogue.h"
#include "core/insight/BalanceTable.h"
#include "core/insight/DamageMatrix.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "ui/BalanceWindow.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <memory>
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

// A copy of the factory file in a folder of its own, writable.
struct FactoryCopy {
    QTemporaryDir dir;
    QString path = dir.filePath("RULES.INI");
    FactoryCopy() {
        QFile::copy(QString::fromStdString(kFactory), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
};

std::unique_ptr<MainWindow> OpenMainWindow(const QString& path) {
    auto window = std::make_unique<MainWindow>();
    window->SetCommandLine(path);
    if (!window->OnInitDialog())
        return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void BM_OpenBalanceInMainWindow(benchmark::State& state) {
    const FactoryCopy copy;
    const auto window = OpenMainWindow(copy.path);
    if (!window) {
        state.SkipWithError("the main window did not open");
        return;
    }
    auto* balance = window->findChild<QAction*>("balanceAction");
    for (auto _ : state) {
        balance->trigger();
        auto* view = window->findChild<BalanceWindow*>();
        QApplication::processEvents();
        view->repaint();
        state.PauseTiming();
        view->close(); // deleted on close: the next iteration opens it anew
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBalanceInMainWindow)->Unit(benchmark::kMillisecond);

void BM_BalanceEditInMainWindow(benchmark::State& state) {
    const FactoryCopy copy;
    const auto window = OpenMainWindow(copy.path);
    if (!window) {
        state.SkipWithError("the main window did not open");
        return;
    }
    window->findChild<QAction*>("balanceAction")->trigger();
    auto* balance = window->findChild<BalanceWindow*>();
    auto* view = balance->findChild<QTableView*>("vehiclesTable");
    balance->findChild<QTabWidget*>("balanceTabs")->setCurrentWidget(view);
    QApplication::processEvents();
    int cost = 800;
    for (auto _ : state) {
        const QModelIndex at = view->model()->index(3, 2); // the medium tank's cost
        view->setCurrentIndex(at);
        view->edit(at);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(at));
        if (editor == nullptr) {
            state.SkipWithError("the cell took no edit");
            return;
        }
        editor->setText(QString::number(cost = cost == 800 ? 850 : 800));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        balance->repaint();
        window->repaint();
    }
}
BENCHMARK(BM_BalanceEditInMainWindow)->Unit(benchmark::kMillisecond);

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
