// The work the main window adds to a tree build and to a keystroke in the filter box, each next to
// the tree build it follows: the build alone, the build with the marks (and the rest of the tree's
// insight), and the filter over the whole factory tree.
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/insight/KeyMarks.h"
#include "core/insight/TreeFilter.h"
#include "core/insight/TreeInsight.h"
#include "core/insight/TreeKeys.h"
#include "core/insight/Validator.h"
#include "core/insight/ValueCheck.h"
#include "core/rulesfile/AtomicFile.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace tacticon;

namespace {

const std::string kFactory = std::string(TACTICON_DATA_DIR) + "/factory-rules.ini";

// A copy of the factory file in the temporary folder, so reads see an ordinary local file.
const std::string& RulesPath() {
    static const std::string path = [] {
        const fs::path copy = fs::temp_directory_path() / "tacticon-insight-bench.ini";
        fs::copy_file(kFactory, copy, fs::copy_options::overwrite_existing);
        return copy.string();
    }();
    return path;
}

void BM_BuildTree(benchmark::State& state) {
    Editor editor(Catalogue::Instance(), RulesPath());
    for (auto _ : state) {
        editor.BuildTree();
        benchmark::DoNotOptimize(editor.Tree().Size());
    }
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

// A rebuild: the value check, made once per program like the window's, already knows the
// catalogue's descriptors.
void BM_BuildTreeWithMarks(benchmark::State& state) {
    Editor editor(Catalogue::Instance(), RulesPath());
    const ValueCheck check(Catalogue::Instance());
    for (auto _ : state) {
        editor.BuildTree();
        const TreeKeys keys(editor.Tree(), Catalogue::Instance());
        const KeyMarks marks(keys, check);
        benchmark::DoNotOptimize(marks.ChangedCount());
    }
}
BENCHMARK(BM_BuildTreeWithMarks)->Unit(benchmark::kMillisecond);

// The first build of a run: the value check (made with the window, before any tree) learns the
// catalogue's descriptors on the way.
void BM_FirstBuildTreeWithMarks(benchmark::State& state) {
    Editor editor(Catalogue::Instance(), RulesPath());
    std::unique_ptr<ValueCheck> check;
    for (auto _ : state) {
        state.PauseTiming();
        check.reset(); // the last one goes outside the timing too
        check = std::make_unique<ValueCheck>(Catalogue::Instance());
        state.ResumeTiming();
        editor.BuildTree();
        const TreeKeys keys(editor.Tree(), Catalogue::Instance());
        const KeyMarks marks(keys, *check);
        benchmark::DoNotOptimize(marks.ChangedCount());
    }
}
BENCHMARK(BM_FirstBuildTreeWithMarks)->Unit(benchmark::kMillisecond);

// Everything the window makes after a rebuild: the marks, the filter's texts, the "used by".
void BM_BuildTreeWithInsight(benchmark::State& state) {
    Editor editor(Catalogue::Instance(), RulesPath());
    const ValueCheck check(Catalogue::Instance());
    for (auto _ : state) {
        editor.BuildTree();
        const TreeInsight insight(editor.Tree(), Catalogue::Instance(), check);
        benchmark::DoNotOptimize(insight.Marks().ChangedCount());
    }
}
BENCHMARK(BM_BuildTreeWithInsight)->Unit(benchmark::kMillisecond);

// One keystroke: the whole tree filtered by a query, from one letter to two words.
void BM_FilterKeystroke(benchmark::State& state) {
    static const char* const kQueries[] = {"s", "strength", "tesla", "e1 strength", "= 50"};
    Editor editor(Catalogue::Instance(), RulesPath());
    editor.BuildTree();
    TreeFilter filter(editor.Tree(), Catalogue::Instance());
    const char* query = kQueries[state.range(0)];
    state.SetLabel(query);
    for (auto _ : state) {
        filter.SetQuery(query);
        benchmark::DoNotOptimize(filter.VisibleCount());
    }
}
BENCHMARK(BM_FilterKeystroke)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_ValidateFactory(benchmark::State& state) {
    std::string text;
    ReadWholeFile(kFactory, text);
    const Validator validator(Catalogue::Instance());
    for (auto _ : state) {
        benchmark::DoNotOptimize(validator.Check(text).size());
    }
}
BENCHMARK(BM_ValidateFactory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
