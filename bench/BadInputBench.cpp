// The tree build on a 50 MB rules file (the factory file followed by filler sections) against one
// parse of the same file: the build must read the file once, not once per key. The factory file
// gives the same pair at its own size, and one Apply-sized write on the large file is timed too.
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/rulesfile/RulesFile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tacticon;

namespace {

std::string FactoryText() {
    std::string text;
    if (ReadWholeFile(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini", text) != 0) {
        std::fprintf(stderr, "cannot read the factory rules file\n");
        std::exit(1);
    }
    return text;
}

// A folder of this run with the two files, removed at exit.
struct BenchFiles {
    std::string folder;
    std::string factory;
    std::string large;

    BenchFiles() {
        std::string pattern = (fs::temp_directory_path() / "tacticon-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        factory = folder + "/factory.ini";
        large = folder + "/large.ini";
        const std::string text = FactoryText();
        std::string filler;
        for (int section = 0; text.size() + filler.size() < 50u << 20; ++section) {
            filler += "\r\n; filler " + std::to_string(section) + "\r\n[Filler" +
                      std::to_string(section) + "]\r\n";
            for (int key = 0; key < 20; ++key)
                filler +=
                    "Key" + std::to_string(key) + "=" + std::to_string(section * key) + "\r\n";
        }
        if (ReplaceFile(factory, text, false) != 0 || ReplaceFile(large, text + filler, false) != 0)
            std::exit(1);
    }
    ~BenchFiles() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const BenchFiles& Files() {
    static const BenchFiles files;
    return files;
}

// A new modification time, so the profile read's cache takes the file for a changed one and
// parses it again, as after another program's edit; then a pause past the time within which a
// read re-uses the last check without asking the file system.
void Touch(const std::string& path) {
    static long long seconds = 1000000;
    const struct timespec times[2] = {{++seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void TreeBuild(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        state.PauseTiming();
        Touch(path);
        Editor editor(Catalogue::Instance(), path);
        state.ResumeTiming();
        editor.BuildTree();
        benchmark::DoNotOptimize(editor.Tree().Size());
    }
}

void OneParse(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        std::string text;
        ReadWholeFile(path, text);
        RulesFile file(std::move(text));
        benchmark::DoNotOptimize(file.Text().size());
    }
}

void BM_TreeBuild_Large(benchmark::State& state) {
    TreeBuild(state, Files().large);
}
void BM_OneParse_Large(benchmark::State& state) {
    OneParse(state, Files().large);
}
void BM_TreeBuild_Factory(benchmark::State& state) {
    TreeBuild(state, Files().factory);
}
void BM_OneParse_Factory(benchmark::State& state) {
    OneParse(state, Files().factory);
}

// One key written into the large file (the write re-checks the file, copies its parse, changes
// one value and replaces the file), without the flush to disk.
void BM_Write_Large(benchmark::State& state) {
    SetProfileWriteFlush(false);
    const std::string& path = Files().large;
    int value = 0;
    for (auto _ : state) {
        const int error =
            WriteProfileString("General", "CrateMinimum", std::to_string(++value % 9 + 1), path);
        if (error != 0)
            state.SkipWithError("write failed");
    }
    SetProfileWriteFlush(true);
}

} // namespace

BENCHMARK(BM_TreeBuild_Large)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneParse_Large)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Write_Large)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeBuild_Factory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneParse_Factory)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
