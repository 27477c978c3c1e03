// The rules tree's build over a stack of three layers (the factory RULES.INI, the factory
// AFTRMATH.INI and a map of 100 KB) beside the build over the factory file alone, in one run.
// BM_LayeredAgainstOneFile builds both in turn and reports their ratio; the goal is 2 or less.
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/stack/LayerStack.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace tacticon;

namespace {

// A map of about 100 KB as the game's maps are made: its own sections, a few rules it overrides,
// and the packed map data on lines of 70 characters, CR LF.
std::string MakeMap() {
    std::string map = "[Basic]\r\nName=Bench\r\nPlayer=Greece\r\n\r\n[Map]\r\nTheater=SNOW\r\n"
                      "X=1\r\nY=1\r\nWidth=126\r\nHeight=126\r\n\r\n[Waypoints]\r\n";
    for (int i = 0; i < 99; ++i) {
        map += std::to_string(i) + "=" + std::to_string(1000 + 37 * i) + "\r\n";
    }
    map += "\r\n[E1]\r\nStrength=80\r\n\r\n[General]\r\nOreGrows=no\r\n\r\n[4TNK]\r\nCost=2000\r\n"
           "\r\n[MapPack]\r\n";
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    unsigned seed = 19;
    for (int line = 1; map.size() < 100 * 1024; ++line) {
        map += std::to_string(line) + "=";
        for (int i = 0; i < 70; ++i) {
            seed = seed * 1103515245u + 12345u;
            map += kDigits[(seed >> 16) % 64];
        }
        map += "\r\n";
    }
    return map;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Files {
    fs::path folder;
    std::string rules, expansion, map;

    Files() {
        folder = fs::temp_directory_path() / ("tacticon-layer-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        rules = (folder / "RULES.INI").string();
        expansion = (folder / "AFTRMATH.INI").string();
        map = (folder / "BENCH.MPR").string();
        fs::copy_file(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini", rules,
                      fs::copy_options::overwrite_existing);
        fs::copy_file(std::string(TACTICON_DATA_DIR) + "/factory-rules-aftermath.ini", expansion,
                      fs::copy_options::overwrite_existing);
        std::ofstream(map, std::ios::binary) << MakeMap();
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::vector<std::string> Stack() const { return {rules, expansion, map}; }
};

Files& TheFiles() {
    static Files files;
    return files;
}

Editor LayeredEditor() {
    LayerStack stack;
    stack.Open(TheFiles().Stack());
    return Editor(Catalogue::Instance(), std::move(stack));
}

// The one-file build as the program repeats it: the profile reader has the file parsed.
void BM_OneFileBuildTree(benchmark::State& state) {
    Editor editor(Catalogue::Instance(), TheFiles().rules);
    for (auto _ : state) {
        editor.BuildTree();
        benchmark::DoNotOptimize(editor.Tree().Size());
    }
    state.counters["nodes"] = static_cast<double>(editor.Tree().Size());
}
BENCHMARK(BM_OneFileBuildTree)->Unit(benchmark::kMicrosecond);

// The build over the three layers, read once when the stack was opened.
void BM_ThreeLayerBuildTree(benchmark::State& state) {
    Editor editor = LayeredEditor();
    for (auto _ : state) {
        editor.BuildTree();
        benchmark::DoNotOptimize(editor.Tree().Size());
    }
    state.counters["nodes"] = static_cast<double>(editor.Tree().Size());
    state.counters["mapBytes"] = static_cast<double>(Slurp(TheFiles().map).size());
}
BENCHMARK(BM_ThreeLayerBuildTree)->Unit(benchmark::kMicrosecond);

// Opening the stack (reading and parsing the three files) and building its tree, as the editor
// does when the user opens layers.
void BM_ThreeLayerOpenAndBuild(benchmark::State& state) {
    for (auto _ : state) {
        Editor editor = LayeredEditor();
        editor.BuildTree();
        benchmark::DoNotOptimize(editor.Tree().Size());
    }
}
BENCHMARK(BM_ThreeLayerOpenAndBuild)->Unit(benchmark::kMicrosecond);

// Both builds in turn, each timed alone; "ratio" is the layered build's time over the one-file
// build's.
void BM_LayeredAgainstOneFile(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Editor oneFile(Catalogue::Instance(), TheFiles().rules);
    Editor layered = LayeredEditor();
    Clock::duration oneFileTime{};
    Clock::duration layeredTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        oneFile.BuildTree();
        const auto middle = Clock::now();
        layered.BuildTree();
        const auto end = Clock::now();
        oneFileTime += middle - start;
        layeredTime += end - middle;
        benchmark::DoNotOptimize(layered.Tree().Size());
    }
    const auto us = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["oneFileUs"] = us(oneFileTime);
    state.counters["layeredUs"] = us(layeredTime);
    state.counters["ratio"] = us(layeredTime) / us(oneFileTime);
}
BENCHMARK(BM_LayeredAgainstOneFile)->Unit(benchmark::kMicrosecond);

// Choosing another edited layer: no file is read, no label changes.
void BM_SwitchEditedLayer(benchmark::State& state) {
    Editor editor = LayeredEditor();
    editor.BuildTree();
    std::size_t layer = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.SetEditedLayer(layer++ % 3));
    }
}
BENCHMARK(BM_SwitchEditedLayer);

} // namespace

BENCHMARK_MAIN();
