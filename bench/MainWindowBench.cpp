// The main window's start-up beside the bare tree build it wraps: a window made, initialised on
// a rules file (search, title, tree) and shown, against Editor::BuildTree alone on the same file.
// Each iteration uses a fresh copy of the factory file, so both parse it cold as a start-up does.
// The first window of the process also reports the time from main() to the window shown, with
// Qt's one-time set-up (fonts, style, platform) and the start-up splash in it.
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "ui/MainWindow.h"
#include "ui/SplashDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace tacticon;

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_mainEntered;
double g_firstWindowMs = 0;

class FactoryCopies {
public:
    FactoryCopies() { m_factory = QString(TACTICON_DATA_DIR) + "/factory-rules.ini"; }
    QString Next() {
        const QString path = m_dir.filePath(QString("rules-%1.ini").arg(m_count++));
        QFile::copy(m_factory, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

private:
    QTemporaryDir m_dir;
    QString m_factory;
    int m_count = 0;
};

FactoryCopies& Copies() {
    static FactoryCopies copies;
    return copies;
}

bool ShowWindow(const QString& path) {
    MainWindow window;
    window.SetCommandLine(path);
    if (!window.OnInitDialog())
        return false;
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

void BM_BareBuildTree(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = QFile::encodeName(Copies().Next()).toStdString();
        state.ResumeTiming();
        Editor editor(Catalogue::Instance(), path);
        editor.BuildTree();
        benchmark::DoNotOptimize(editor.Tree().Size());
    }
}
BENCHMARK(BM_BareBuildTree)->Unit(benchmark::kMillisecond);

void BM_WindowShownWithTree(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = Copies().Next();
        state.ResumeTiming();
        if (!ShowWindow(path))
            state.SkipWithError("the window did not open");
    }
    state.counters["FirstWindowFromMainMs"] = g_firstWindowMs;
}
BENCHMARK(BM_WindowShownWithTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    g_mainEntered = Clock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of a throw-away user: the search must not read the real user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);

    {
        // As the program starts: the splash, then the main window on the factory file.
        SplashDialog splash;
        splash.ShowNow();
        ShowWindow(Copies().Next());
        g_firstWindowMs =
            std::chrono::duration<double, std::milli>(Clock::now() - g_mainEntered).count();
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
