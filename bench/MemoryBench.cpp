// Peak memory of tacticon-cli's commands on large rules files: each command runs once in a
// process of its own, and the kernel's record of that process's largest resident set
// (getrusage's ru_maxrss) is reported beside the file's size. The files are made at run time in
// the temporary folder and removed at the end: the factory file repeated to 20, 100 and 200 MB
// (later copies with sections of their own names), and one million small sections. The goal is
// a peak of at most three times the file's size (x_file <= 3) for every command.
//
// The program run is the one built beside this benchmark, or the one TACTICON_CLI names (to
// measure another build of it on the same files).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string CliBinary() {
    const char* named = std::getenv("TACTICON_CLI");
    return named != nullptr && *named != '\0' ? named : TACTICON_CLI_BINARY;
}

// A made file: its path, its size, and the last copy's name of a section (the rifle soldier's,
// "E1" in the first copy), whose keys lie near the file's end.
struct BigFile {
    std::string path;
    double megabytes = 0;
    std::string lastE1;
};

fs::path Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "tacticon-memory-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

// The factory file repeated to at least `megabytes` MB.
BigFile RulesOf(int megabytes) {
    BigFile file;
    file.path = (Folder() / ("rules-" + std::to_string(megabytes) + "MB.ini")).string();
    const std::string factory = Slurp(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini");
    std::ofstream out(file.path, std::ios::binary);
    std::size_t written = 0;
    for (int i = 0; written < static_cast<std::size_t>(megabytes) << 20; ++i) {
        std::string copy = factory;
        if (i > 0) {
            const std::string prefix = "C" + std::to_string(i) + "_";
            if (copy.starts_with("["))
                copy.insert(1, prefix);
            for (std::size_t at = copy.find("\n["); at != std::string::npos;
                 at = copy.find("\n[", at + 2))
                copy.insert(at + 2, prefix);
            file.lastE1 = prefix + "E1";
        }
        out << copy;
        written += copy.size();
    }
    file.megabytes = static_cast<double>(written) / (1 << 20);
    return file;
}

// One million sections of one key each: "[S1]\r\nKey=1\r\n" and on.
BigFile SmallSections() {
    BigFile file;
    file.path = (Folder() / "small-sections.ini").string();
    std::ofstream out(file.path, std::ios::binary);
    std::size_t written = 0;
    for (int i = 1; i <= 1000000; ++i) {
        const std::string section =
            "[S" + std::to_string(i) + "]\r\nKey=" + std::to_string(i) + "\r\n";
        out << section;
        written += section.size();
    }
    file.megabytes = static_cast<double>(written) / (1 << 20);
    file.lastE1 = "S1000000";
    return file;
}

const BigFile& FileOf(const std::string& name) {
    static std::map<std::string, BigFile> s_files;
    auto it = s_files.find(name);
    if (it == s_files.end()) {
        BigFile made = name == "1M-sections" ? SmallSections()
                                             : RulesOf(std::stoi(name.substr(0, name.find('M'))));
        it = s_files.emplace(name, made).first;
    }
    return it->second;
}

// Runs the tool with `args` and gives its peak resident set in MB, or -1 when it did not run.
double PeakOf(const std::vector<std::string>& args, int& status) {
    const std::string binary = CliBinary();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string name = "tacticon-cli";
        argv.push_back(name.data());
        std::vector<std::string> copies = args;
        for (std::string& arg : copies)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            _exit(126);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int raw = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &raw, 0, &usage) != pid)
        return -1;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The command's words; FILE, E1 and the rest stand for the file and its sections.
void Peak(benchmark::State& state, const std::string& fileName,
          const std::vector<std::string>& words) {
    const BigFile& file = FileOf(fileName);
    std::vector<std::string> args;
    for (const std::string& word : words) {
        if (word == "FILE")
            args.push_back(file.path);
        else if (word == "LAST")
            args.push_back(file.lastE1);
        else
            args.push_back(word);
    }
    double peak = 0;
    int status = 0;
    for (auto _ : state)
        peak = PeakOf(args, status);
    state.counters["file_MB"] = file.megabytes;
    state.counters["peak_MB"] = peak;
    state.counters["x_file"] = peak / file.megabytes;
    state.counters["exit"] = status;
}

void RemoveFiles() {
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
}

// Every command that reads a file, on each file, in an order that leaves each later one its key
// to find.
void Register() {
    const std::string rifle = "Units\\Infantry\\Rifle soldier";
    const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
        {"get", {"get", "FILE", "LAST", "Key"}},
        {"effective", {"effective", "--layer", "FILE", "LAST", "Key"}},
        {"set", {"set", "FILE", "LAST", "Key", "7"}},
        {"set_new_section", {"set", "FILE", "NewSection", "Key", "1"}},
        {"show", {"show", "FILE", rifle}},
        {"apply", {"apply", "FILE", rifle + "\\Strength", "51"}},
        {"default", {"default", "FILE", rifle + "\\Strength"}},
        {"match", {"match", "FILE", rifle + "\\Strength"}},
        {"diff", {"diff", "FILE"}},
        {"tree", {"tree", "FILE"}},
        {"validate", {"validate", "FILE"}},
        {"unset", {"unset", "FILE", "LAST", "Key"}},
        // Last: it writes the factory file over the large one.
        {"new", {"new", "FILE"}},
    };
    for (const std::string file : {"20MB", "100MB", "200MB", "1M-sections"}) {
        for (const auto& [name, words] : commands) {
            std::vector<std::string> fixed = words;
            // The rules files' key of the last copy is the rifle soldier's Strength.
            if (file != "1M-sections") {
                for (std::string& word : fixed) {
                    if (word == "Key" && name != "set_new_section")
                        word = "Strength";
                }
            }
            benchmark::RegisterBenchmark(
                ("Memory/" + file + "/" + name).c_str(),
                [file, fixed](benchmark::State& state) { Peak(state, file, fixed); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveFiles();
    return 0;
}
