// Apply of one key and the Undo of it through the core, as the main window runs them (Editor and
// UndoStack, without the window): on the factory file and on a file of 20 MB, the factory file
// repeated with sections of their own names in the later copies. The key is the rifle soldier's
// Strength ([E1], near the file's start); each Apply writes 51 over the factory's 50 and each
// Undo puts 50 back, so every iteration finds the file as the one before did. Writes skip the
// flush to disk, so the figures are the work of the editor and the writer alone.
//
// Beside the time, `readsPerApply` and `readsPerUndo` count the file's reads: the bytes the
// process read (the kernel's rchar, /proc/self/io) while the command ran, divided by the file's
// size. A parse from memory reads nothing; each whole read of the file counts one.
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/editor/KeyLabel.h"
#include "core/editor/UndoStack.h"
#include "core/rulesfile/Profile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tacticon;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path Folder() {
    static const fs::path folder = [] {
        const fs::path made =
            fs::temp_directory_path() / ("tacticon-undo-bench-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

// The factory file repeated to at least `megabytes` MB (0: the factory file once); gives its path.
std::string RulesOf(int megabytes) {
    const std::string path =
        (Folder() / ("rules-" + std::to_string(megabytes) + "MB.ini")).string();
    const std::string factory = Slurp(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini");
    std::ofstream out(path, std::ios::binary);
    std::size_t written = 0;
    for (int i = 0; i == 0 || written < static_cast<std::size_t>(megabytes) << 20; ++i) {
        std::string copy = factory;
        if (i > 0) {
            const std::string prefix = "C" + std::to_string(i) + "_";
            if (copy.starts_with("["))
                copy.insert(1, prefix);
            for (std::size_t at = copy.find("\n["); at != std::string::npos;
                 at = copy.find("\n[", at + 2))
                copy.insert(at + 2, prefix);
        }
        out << copy;
        written += copy.size();
    }
    return path;
}

// The bytes this process has read so far (the kernel's rchar).
double BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value) {
        if (name == "rchar:")
            return value;
    }
    return 0;
}

// An editor over one file with its tree built, its undo steps, and the key node written.
struct Session {
    std::string path;
    double size = 0;
    std::unique_ptr<Editor> editor;
    UndoStack undo;
    NodeId key = kNoNode;

    explicit Session(int megabytes) : path(RulesOf(megabytes)) {
        size = static_cast<double>(fs::file_size(path));
        editor = std::make_unique<Editor>(Catalogue::Instance(), path);
        editor->BuildTree();
        const RulesTree& tree = editor->Tree();
        for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
            if (!tree.HasChildren(node) && LabelKey(tree.Label(node)) == "Strength" &&
                editor->SectionName(editor->SectionNodeOf(node)) == "E1") {
                key = node;
                break;
            }
        }
        if (key == kNoNode)
            std::abort();
    }
    ~Session() {
        std::error_code ec;
        fs::remove(path, ec);
        fs::remove(Folder(), ec); // once the last file is gone
    }

    // The panel's Apply of "51", recorded as one undo step (the window's RecordedEdit).
    void Apply() {
        const EditResult result = editor->Apply();
        if (!undo.Record(*editor, result, "Apply"))
            std::abort();
    }
    // The window's OnUndo.
    void Undo() {
        const EditResult result = undo.Undo(*editor);
        if (!result.messages.empty())
            std::abort();
    }
    // Selects the key and types the new value, as the user does before Apply.
    void Type() {
        editor->Select(key);
        editor->SetNumberText("51");
    }
};

Session& SessionOf(int megabytes) {
    static Session factory(0);
    static Session large(20);
    return megabytes == 0 ? factory : large;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Types a value, applies it and undoes it, again and again; times only Apply or only Undo and
// counts the bytes that step reads, as a share of the file's size.
void MeasureOneKey(benchmark::State& state, bool timeUndo, const char* readsCounter) {
    Session& s = SessionOf(static_cast<int>(state.range(0)));
    SetProfileWriteFlush(false);
    double read = 0;
    for (auto _ : state) {
        s.Type();
        if (timeUndo) {
            s.Apply();
        }
        const double before = BytesRead();
        const auto start = Clock::now();
        if (timeUndo) {
            s.Undo();
        } else {
            s.Apply();
        }
        const auto end = Clock::now();
        read += BytesRead() - before;
        if (!timeUndo) {
            s.Undo();
        }
        state.SetIterationTime(Seconds(start, end));
    }
    SetProfileWriteFlush(true);
    state.counters[readsCounter] = read / s.size / static_cast<double>(state.iterations());
    state.counters["MB"] = s.size / (1 << 20);
}

void BM_ApplyOneKey(benchmark::State& state) {
    MeasureOneKey(state, false, "readsPerApply");
}
BENCHMARK(BM_ApplyOneKey)
    ->Arg(0)
    ->Arg(20)
    ->ArgName("MB")
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

void BM_UndoOneKey(benchmark::State& state) {
    MeasureOneKey(state, true, "readsPerUndo");
}
BENCHMARK(BM_UndoOneKey)
    ->Arg(0)
    ->Arg(20)
    ->ArgName("MB")
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
