// Reads and writes of the rules file through the profile interface, each against the plainest
// work that could do the same job: a parse into hash maps plus look-ups, and a file copy.
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/rulesfile/RulesFile.h"

#include "PlainIni.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace tacticon;
using namespace tacticon::bench;

namespace {

constexpr int kReads = 5000;

// A rules file of `copies` times the factory file in a temporary folder, and 5,000 of its keys.
struct Fixture {
    std::string path;
    std::string text;
    std::vector<std::pair<std::string, std::string>> keys;

    explicit Fixture(int copies) {
        const std::string factory = Slurp(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini");
        for (int i = 0; i < copies; ++i) {
            // Later copies get their own section names so that every key stays reachable.
            std::string copy = factory;
            if (i > 0) {
                for (std::size_t at = copy.find("\n["); at != std::string::npos;
                     at = copy.find("\n[", at + 2))
                    copy.insert(at + 2, "C" + std::to_string(i) + "_");
            }
            text += copy;
        }
        path = (fs::temp_directory_path() / ("tacticon-bench-" + std::to_string(copies) + ".ini"))
                   .string();
        std::ofstream(path, std::ios::binary) << text;
        const PlainIni ini = PlainParse(text);
        std::vector<std::pair<std::string, std::string>> all;
        for (const auto& [section, entries] : ini)
            for (const auto& [key, value] : entries)
                all.emplace_back(section, key);
        for (int i = 0; i < kReads; ++i)
            keys.push_back(all[static_cast<std::size_t>(i) * 7919 % all.size()]);
    }
};

Fixture& FixtureOf(int copies) {
    static Fixture one(1);
    static Fixture ten(10);
    return copies == 1 ? one : ten;
}

void BM_ProfileReads(benchmark::State& state) {
    Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
    GetProfileString("General", "x", "Empty", f.path); // the first parse is the tree's, not ours
    for (auto _ : state) {
        for (const auto& [section, key] : f.keys)
            benchmark::DoNotOptimize(GetProfileString(section, key, "Empty", f.path));
    }
}
BENCHMARK(BM_ProfileReads)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_PlainParsePlusLookups(benchmark::State& state) {
    Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string text = Slurp(f.path);
        const PlainIni ini = PlainParse(text);
        for (const auto& [section, key] : f.keys) {
            const auto s = ini.find(Lower(section));
            if (s != ini.end())
                benchmark::DoNotOptimize(s->second.find(Lower(key)));
        }
    }
}
BENCHMARK(BM_PlainParsePlusLookups)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_ProfileWrite(benchmark::State& state) {
    Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
    SetProfileWriteFlush(state.range(1) != 0);
    int value = 0;
    for (auto _ : state)
        WriteProfileString("E1", "Strength", std::to_string(40 + (value++ % 20)), f.path);
    SetProfileWriteFlush(true);
}
BENCHMARK(BM_ProfileWrite)
    ->ArgsProduct({{1, 10}, {0, 1}})
    ->ArgNames({"copies", "flush"})
    ->Unit(benchmark::kMicrosecond);

void BM_PlainCopy(benchmark::State& state) {
    Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
    const std::string target = f.path + ".copy";
    for (auto _ : state) {
        const std::string text = Slurp(f.path);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << text;
    }
    std::remove(target.c_str());
}
BENCHMARK(BM_PlainCopy)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
