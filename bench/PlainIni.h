#pragma once

// The plainest work that could read a rules file: the benchmarks measure the profile functions
// and the tree's build beside it.

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tacticon::bench {

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

inline std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Section -> key -> value, names lower-cased; the first of duplicate keys counts.
using PlainIni = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

// The plainest parse: lines, sections and keys into hash maps.
inline PlainIni PlainParse(const std::string& text) {
    PlainIni ini;
    std::unordered_map<std::string, std::string>* section = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string::npos)
            lf = text.size();
        const std::string_view line = TrimView(std::string_view(text).substr(pos, lf - pos));
        pos = lf + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            section = &ini[Lower(TrimView(line.substr(1, line.find(']') - 1)))];
        } else if (section != nullptr) {
            const auto eq = line.find('=');
            if (eq != std::string_view::npos)
                section->try_emplace(Lower(TrimView(line.substr(0, eq))),
                                     std::string(TrimView(line.substr(eq + 1))));
        }
    }
    return ini;
}

} // namespace tacticon::bench
