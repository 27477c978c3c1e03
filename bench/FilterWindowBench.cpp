// The filter box on a large rules file (14 MB, made at the start: the factory file followed by
// copies of its unit and weapon sections under names of their own, as a large mod holds them).
// BM_FilterQuery is the core's work for one keystroke; BM_FilterKeystrokeInWindow is what a
// keystroke costs in the window until the tree shows its result (KeyClickMs: the part that holds
// up typing): the text typed into the box,
// then the events handled until the filter is applied (after the type-ahead pause, which is
// waited out, not counted) and the tree laid out and painted again, with the groups as the window
// opens them and with every group open.
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/insight/TreeFilter.h"
#include "core/insight/TreeInsight.h"
#include "core/rulesfile/AtomicFile.h"
#include "ui/MainWindow.h"
#include "ui/RulesTreeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace tacticon;

namespace {

constexpr std::size_t kFileSize = 14u << 20;

// The keystrokes of typing "tesla zap" and taking it back to nothing, each a query of its own.
const std::vector<std::string>& Keystrokes() {
    static const std::vector<std::string> queries = [] {
        const std::string typed = "tesla zap";
        std::vector<std::string> all;
        for (std::size_t n = 1; n <= typed.size(); ++n)
            all.push_back(typed.substr(0, n));
        for (std::size_t n = typed.size() - 1;; --n) {
            all.push_back(typed.substr(0, n));
            if (n == 0)
                break;
        }
        return all;
    }();
    return queries;
}

// The factory file, then copies of its sections from [E1] on, renamed, until kFileSize.
std::string LargeRulesText() {
    std::string factory;
    ReadWholeFile(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini", factory);
    const std::size_t from = factory.find("\r\n[E1]\r\n");
    const std::string sections = factory.substr(from + 2);
    std::string text = factory;
    text.reserve(kFileSize + sections.size() * 2);
    for (int copy = 1; text.size() < kFileSize; ++copy) {
        std::string renamed = sections;
        const std::string mark = "_" + std::to_string(copy) + "]";
        for (std::size_t at = renamed.find("]\r\n"); at != std::string::npos;
             at = renamed.find("]\r\n", at + mark.size()))
            renamed.replace(at, 1, mark);
        text += renamed;
    }
    return text;
}

class LargeFile {
public:
    LargeFile() {
        m_path = m_dir.filePath("RULES.INI");
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly)) {
            const std::string text = LargeRulesText();
            file.write(text.data(), static_cast<qint64>(text.size()));
        }
    }
    const QString& Path() const { return m_path; }
    std::string StdPath() const { return QFile::encodeName(m_path).toStdString(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

const LargeFile& Large() {
    static const LargeFile file;
    return file;
}

void BM_FilterQuery(benchmark::State& state) {
    Editor editor(Catalogue::Instance(), Large().StdPath());
    editor.BuildTree();
    TreeFilter filter(editor.Tree(), Catalogue::Instance());
    std::size_t next = 0;
    for (auto _ : state) {
        filter.SetQuery(Keystrokes()[next]);
        next = (next + 1) % Keystrokes().size();
        benchmark::DoNotOptimize(filter.VisibleCount());
    }
    state.counters["FileMB"] = static_cast<double>(QFile(Large().Path()).size()) / (1 << 20);
    state.counters["Nodes"] = static_cast<double>(editor.Tree().Size());
}
BENCHMARK(BM_FilterQuery)->Unit(benchmark::kMillisecond);

void BM_FilterKeystrokeInWindow(benchmark::State& state) {
    MainWindow window;
    window.SetCommandLine(Large().Path());
    if (!window.OnInitDialog()) {
        state.SkipWithError("the window did not open");
        return;
    }
    window.resize(1000, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    // Expand All before the filter: every group open, as a user who reads the whole file has it.
    if (state.range(0) != 0)
        window.Tree()->expandAll();
    auto* box = window.findChild<QLineEdit*>("filterLineEdit");
    auto* typeAhead = window.findChild<QTimer*>("filterTypeAheadTimer");
    RulesTreeView* tree = window.Tree();
    box->setFocus();
    std::size_t next = 0;
    double waitedMs = 0;
    double keyClickMs = 0; // the keystroke alone: how long typing is held up
    for (auto _ : state) {
        // A keystroke: the text typed, its letter or its Backspace.
        const std::string& query = Keystrokes()[next];
        const bool backspace = box->text().size() > static_cast<int>(query.size());
        QElapsedTimer stroke;
        stroke.start();
        if (backspace)
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClick(box, query.back());
        keyClickMs += static_cast<double>(stroke.nsecsElapsed()) / 1e6;
        // The pause in typing is the user's, not the filter's.
        if (typeAhead != nullptr && typeAhead->isActive()) {
            state.PauseTiming();
            QElapsedTimer waited;
            waited.start();
            while (typeAhead->remainingTime() > 0)
                QTest::qSleep(typeAhead->remainingTime());
            waitedMs += static_cast<double>(waited.elapsed());
            state.ResumeTiming();
        }
        QApplication::processEvents();
        QApplication::processEvents();
        tree->viewport()->repaint();
        next = (next + 1) % Keystrokes().size();
    }
    if (box->text().toStdString() !=
        Keystrokes()[(next + Keystrokes().size() - 1) % Keystrokes().size()])
        state.SkipWithError("the box does not hold the typed text");
    state.counters["TypeAheadWaitMs"] =
        benchmark::Counter(waitedMs, benchmark::Counter::kAvgIterations);
    state.counters["KeyClickMs"] =
        benchmark::Counter(keyClickMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FilterKeystrokeInWindow)
    ->ArgName("expandedAll")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of a throw-away user: the search must not read the real user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
