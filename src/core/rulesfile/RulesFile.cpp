#include "core/rulesfile/RulesFile.h"

#include "core/Blanks.h"

#include <algorithm>
#include <cstdint>

namespace tacticon {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsIniBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && (IsIniBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

char LowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// FNV-1a over the lower-case bytes, seeded with the section's index for key names.
std::uint64_t HashLower(std::string_view text, std::size_t seed = 0) {
    std::uint64_t hash = 14695981039346656037ULL ^ (seed * 0x9E3779B97F4A7C15ULL);
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(LowerChar(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace

RulesFile::RulesFile(std::string text) : m_text(std::move(text)) {
    Parse();
}

void RulesFile::Parse() {
    m_lines.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_keyIndex.clear();
    const std::string_view text(m_text);
    const auto lineCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    m_lines.reserve(lineCount);
    m_keyIndex.reserve(lineCount);
    std::size_t pos = text.compare(0, kBom.size(), kBom) == 0 ? kBom.size() : 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        const std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) {
            line.end = text.size();
        } else {
            line.end = (lf > pos && text[lf - 1] == '\r') ? lf - 1 : lf;
            line.eolLength = lf + 1 - line.end;
        }
        pos = line.end + line.eolLength;

        const std::string_view body = text.substr(line.begin, line.end - line.begin);
        std::size_t first = 0;
        while (first < body.size() && IsIniBlank(body[first]))
            ++first;
        const std::size_t index = m_lines.size();
        const std::size_t close =
            first < body.size() && body[first] == '[' ? body.find(']', first) : kNone;
        if (close != kNone) {
            line.isSection = true;
            const std::string_view name = Trim(body.substr(first + 1, close - first - 1));
            line.nameBegin = static_cast<std::size_t>(name.data() - text.data());
            line.nameEnd = line.nameBegin + name.size();
            if (!m_sections.empty())
                m_sections.back().endLine = index;
            m_sectionIndex.try_emplace(HashLower(name), m_sections.size());
            m_sections.push_back(Section{index, index + 1, kNone});
        } else if (first < body.size() && body[first] != ';' && !m_sections.empty()) {
            const std::size_t eq = body.find('=');
            if (eq != std::string_view::npos) {
                line.isKey = true;
                const std::string_view name = Trim(body.substr(0, eq));
                line.nameBegin = static_cast<std::size_t>(name.data() - text.data());
                line.nameEnd = line.nameBegin + name.size();
                std::size_t vb = eq + 1;
                while (vb < body.size() && IsIniBlank(body[vb]))
                    ++vb;
                std::size_t ve = body.find(';', vb);
                if (ve == std::string_view::npos)
                    ve = body.size();
                while (ve > vb && (IsIniBlank(body[ve - 1]) || body[ve - 1] == '\r'))
                    --ve;
                if (ve == vb)
                    vb = ve = eq + 1; // nothing to replace: a new value goes right after "="
                line.valueBegin = line.begin + vb;
                line.valueEnd = line.begin + ve;
                const std::size_t section = m_sections.size() - 1;
                m_keyIndex.try_emplace(HashLower(name, section), index);
                m_sections.back().lastKeyLine = index;
            }
        }
        m_lines.push_back(line);
    }
    if (!m_sections.empty())
        m_sections.back().endLine = m_lines.size();
}

bool RulesFile::NameIs(const Line& line, std::string_view lowerName) const {
    const std::string_view name(m_text.data() + line.nameBegin, line.nameEnd - line.nameBegin);
    if (name.size() != lowerName.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (LowerChar(name[i]) != lowerName[i])
            return false;
    }
    return true;
}

std::size_t RulesFile::FindSection(std::string_view name) const {
    const std::string lower = LowerAscii(Trim(name));
    const auto it = m_sectionIndex.find(HashLower(lower));
    if (it == m_sectionIndex.end())
        return kNone;
    if (NameIs(m_lines[m_sections[it->second].headerLine], lower))
        return it->second;
    for (std::size_t i = 0; i < m_sections.size(); ++i) // another name of the same hash
        if (NameIs(m_lines[m_sections[i].headerLine], lower))
            return i;
    return kNone;
}

std::size_t RulesFile::FindKey(std::size_t section, std::string_view key) const {
    const std::string lower = LowerAscii(Trim(key));
    const auto it = m_keyIndex.find(HashLower(lower, section));
    if (it == m_keyIndex.end())
        return kNone;
    if (NameIs(m_lines[it->second], lower))
        return it->second;
    const Section& s = m_sections[section];
    for (std::size_t i = s.headerLine + 1; i < s.endLine; ++i) // another name of the same hash
        if (m_lines[i].isKey && NameIs(m_lines[i], lower))
            return i;
    return kNone;
}

std::optional<std::string_view> RulesFile::Lookup(std::string_view section,
                                                  std::string_view key) const {
    const std::size_t found = FindSection(section);
    if (found == kNone)
        return std::nullopt;
    const std::size_t lineIndex = FindKey(found, key);
    if (lineIndex == kNone)
        return std::nullopt;
    const Line& line = m_lines[lineIndex];
    const std::string_view body(m_text.data() + line.begin, line.end - line.begin);
    return Trim(body.substr(body.find('=') + 1));
}

std::vector<RulesFile::Entry> RulesFile::Entries() const {
    std::vector<Entry> entries;
    for (std::size_t section = 0; section < m_sections.size(); ++section) {
        const Line& header = m_lines[m_sections[section].headerLine];
        const std::string_view sectionName(m_text.data() + header.nameBegin,
                                           header.nameEnd - header.nameBegin);
        if (FindSection(sectionName) != section)
            continue; // a later section of a name the reader finds earlier
        for (std::size_t i = m_sections[section].headerLine + 1; i < m_sections[section].endLine;
             ++i) {
            const Line& line = m_lines[i];
            if (!line.isKey)
                continue;
            const std::string_view key(m_text.data() + line.nameBegin,
                                       line.nameEnd - line.nameBegin);
            if (FindKey(section, key) != i)
                continue;
            const std::string_view body(m_text.data() + line.begin, line.end - line.begin);
            entries.push_back({sectionName, key, Trim(body.substr(body.find('=') + 1)), i + 1});
        }
    }
    return entries;
}

std::string RulesFile::LineEnd() const {
    for (const Line& line : m_lines) {
        if (line.eolLength == 2)
            return "\r\n";
        if (line.eolLength == 1)
            return "\n";
    }
    return "\r\n";
}

bool RulesFile::IsAcceptable(std::string_view section, std::string_view key,
                             std::string_view value) {
    const auto hasLineEnd = [](std::string_view s) {
        return s.find_first_of("\r\n") != std::string_view::npos;
    };
    if (hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value))
        return false;
    if (Trim(section).empty() || Trim(key).empty())
        return false;
    if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos)
        return false;
    const std::string_view trimmedKey = Trim(key);
    return trimmedKey.front() != '[' && trimmedKey.front() != ';';
}

bool RulesFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsAcceptable(section, key, value))
        return false;
    // The reader drops the blanks around a value, so they are not written: kept, a second write of
    // the same value would find the old one without them and add them again.
    value = Trim(value);
    const std::string eol = LineEnd();
    const std::size_t sectionIndex = FindSection(section);
    if (sectionIndex != kNone) {
        const Section& found = m_sections[sectionIndex];
        const std::size_t keyLine = FindKey(sectionIndex, key);
        if (keyLine != kNone) {
            const Line& line = m_lines[keyLine];
            const std::string_view text(m_text);
            const std::string_view current =
                text.substr(line.valueBegin, line.valueEnd - line.valueBegin);
            if (current == value)
                return true;
            // A value with ";" brings an inline comment of its own; where the line already reads
            // so, the value part matches and the rest is that comment: nothing to change. (A value
            // that is only a comment sits after the blanks that follow "=".)
            const std::size_t semicolon = value.find(';');
            if (semicolon != std::string_view::npos &&
                Trim(value.substr(0, semicolon)) == current &&
                Trim(text.substr(line.valueBegin, line.end - line.valueBegin)).starts_with(value))
                return true;
            const std::size_t oldLength = line.valueEnd - line.valueBegin;
            const bool unterminated = line.eolLength == 0;
            m_text.replace(line.valueBegin, oldLength, value);
            // The game drops a last line without a line end, and with it the value just written:
            // that line gets one. A plain value leaves every line where a new parse would find it,
            // only shifted; an empty one or one with ";" moves the value's bounds, so the text is
            // parsed again.
            if (unterminated) {
                m_text += eol;
            } else if (!value.empty() && semicolon == std::string_view::npos) {
                ShiftLines(keyLine, static_cast<std::ptrdiff_t>(value.size()) -
                                        static_cast<std::ptrdiff_t>(oldLength));
                return true;
            }
        } else {
            const std::size_t after =
                found.lastKeyLine != kNone ? found.lastKeyLine : found.headerLine;
            const Line& line = m_lines[after];
            std::string insert;
            std::size_t at = line.end + line.eolLength;
            if (line.eolLength == 0)
                insert += eol;
            insert.append(Trim(key)).append("=").append(value).append(eol);
            m_text.insert(at, insert);
        }
    } else {
        std::string append;
        if (!m_lines.empty()) {
            if (m_lines.back().eolLength == 0)
                append += eol;
            const Line& last = m_lines.back();
            if (!Trim(std::string_view(m_text).substr(last.begin, last.end - last.begin)).empty())
                append += eol;
        }
        std::string_view name = section;
        while (!name.empty() && IsIniBlank(name.front()))
            name.remove_prefix(1);
        append.append("[").append(name).append("]").append(eol);
        append.append(Trim(key)).append("=").append(value).append(eol);
        m_text += append;
    }
    Parse();
    return true;
}

void RulesFile::ShiftLines(std::size_t changedLine, std::ptrdiff_t delta) {
    const auto shift = [delta](std::size_t& offset) {
        offset = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + delta);
    };
    shift(m_lines[changedLine].end);
    shift(m_lines[changedLine].valueEnd);
    for (std::size_t i = changedLine + 1; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        shift(line.begin);
        shift(line.end);
        shift(line.nameBegin);
        shift(line.nameEnd);
        shift(line.valueBegin);
        shift(line.valueEnd);
    }
}

bool IsUtf16Text(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return true;
    // Without a mark: ASCII text in UTF-16 has a NUL in one byte of nearly every pair, and the
    // other byte is not NUL. A few NULs in an 8-bit file are no such pattern.
    const std::size_t pairs = std::min<std::size_t>(text.size(), 4096) / 2;
    if (pairs < 2)
        return false;
    std::size_t nulFirst = 0, nulSecond = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const bool first = text[2 * i] == '\0', second = text[2 * i + 1] == '\0';
        nulFirst += first && !second ? 1 : 0;
        nulSecond += second && !first ? 1 : 0;
    }
    return std::max(nulFirst, nulSecond) * 10 >= pairs * 9;
}

bool RulesFile::RemoveKey(std::string_view section, std::string_view key) {
    const std::size_t sectionIndex = FindSection(section);
    if (sectionIndex == kNone)
        return false;
    const std::size_t keyLine = FindKey(sectionIndex, key);
    if (keyLine == kNone)
        return false;
    const Line& line = m_lines[keyLine];
    m_text.erase(line.begin, line.end + line.eolLength - line.begin);
    Parse();
    return true;
}

} // namespace tacticon
