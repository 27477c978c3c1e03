// The rules tree's build, a key's selection and one Apply, each beside the plainest work that
// could do the same job: one parse of the file into hash maps plus one look-up per key node, and
// one profile write.
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/editor/TreeBuilder.h"
#include "core/rulesfile/Profile.h"

#include "PlainIni.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace tacticon;
using namespace tacticon::bench;

namespace {

// A copy of the factory file in a temporary folder and the (section, key) of every key node.
struct Fixture {
    fs::path folder;
    std::string path;
    std::vector<std::pair<std::string, std::string>> keys;

    Fixture() {
        folder = fs::temp_directory_path() / ("tacticon-tree-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        path = (folder / "RULES.INI").string();
        fs::copy_file(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini", path,
                      fs::copy_options::overwrite_existing);
        RulesTree tree;
        TreeBuilder(tree, Catalogue::Instance(),
                    [this](std::string_view section, std::string_view key) {
                        keys.emplace_back(section, key);
                        return std::string("Empty");
                    })
            .BuildTree();
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

// The build as the program does it at start: the file is new to the profile reader, so the first
// read parses it. Each iteration reads a fresh copy (made outside the timing).
void BM_BuildTreeFreshFile(benchmark::State& state) {
    Fixture& f = TheFixture();
    const std::string text = Slurp(f.path);
    int copy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = (f.folder / ("COPY" + std::to_string(copy++) + ".INI")).string();
        std::ofstream(path, std::ios::binary) << text;
        RulesTree tree;
        state.ResumeTiming();
        BuildTree(tree, Catalogue::Instance(), path);
        benchmark::DoNotOptimize(tree.Size());
    }
    state.counters["keyNodes"] = static_cast<double>(f.keys.size());
}
BENCHMARK(BM_BuildTreeFreshFile)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The build again over a file the reader has parsed already.
void BM_BuildTreeParsedFile(benchmark::State& state) {
    Fixture& f = TheFixture();
    GetProfileString("General", "x", "Empty", f.path);
    for (auto _ : state) {
        RulesTree tree;
        BuildTree(tree, Catalogue::Instance(), f.path);
        benchmark::DoNotOptimize(tree.Size());
    }
}
BENCHMARK(BM_BuildTreeParsedFile)->Unit(benchmark::kMicrosecond);

// The floor: one read and parse of the file, one hash look-up per key node.
void BM_PlainParsePlusLookupPerKeyNode(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        const PlainIni ini = PlainParse(Slurp(f.path));
        for (const auto& [section, key] : f.keys) {
            const auto s = ini.find(Lower(section));
            if (s != ini.end()) {
                benchmark::DoNotOptimize(s->second.find(Lower(key)));
            }
        }
    }
}
BENCHMARK(BM_PlainParsePlusLookupPerKeyNode)->Unit(benchmark::kMicrosecond);

// Selecting a key: the panel state of an Integer key, a 36-entry pick list and a multi-select list.
void BM_SelectKey(benchmark::State& state) {
    static const char* const kPaths[] = {"Units\\Infantry\\Attack dog\\Strength",
                                         "Units\\Infantry\\Attack dog\\Primary",
                                         "Units\\Infantry\\Attack dog\\Prerequisite"};
    Fixture& f = TheFixture();
    Editor editor(Catalogue::Instance(), f.path);
    editor.BuildTree();
    const NodeId node = editor.Tree().FindPath(kPaths[state.range(0)]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.Select(node).path.size());
    }
    state.SetLabel(kPaths[state.range(0)]);
}
BENCHMARK(BM_SelectKey)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// One Apply with its write to the file (flushed to disk, as the program writes).
void BM_ApplyWithWrite(benchmark::State& state) {
    Fixture& f = TheFixture();
    Editor editor(Catalogue::Instance(), f.path);
    editor.BuildTree();
    const NodeId node = editor.Tree().FindPath("Units\\Infantry\\Rifle soldier\\Strength");
    editor.Select(node);
    int value = 0;
    for (auto _ : state) {
        editor.SetNumberText(std::to_string(40 + (value++ % 20)));
        benchmark::DoNotOptimize(editor.Apply().wrote);
    }
}
BENCHMARK(BM_ApplyWithWrite)->Unit(benchmark::kMicrosecond);

// The write alone, as Apply makes it.
void BM_ProfileWriteAlone(benchmark::State& state) {
    Fixture& f = TheFixture();
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            WriteProfileString("E1", "Strength", std::to_string(40 + (value++ % 20)), f.path));
    }
}
BENCHMARK(BM_ProfileWriteAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
