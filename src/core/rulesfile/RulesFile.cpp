#include "core/rulesfile/RulesFile.h"

#include "core/Text.h"

#include <algorithm>
#include <cstdint>

namespace tacticon {

namespace {

// A name of the file: INI blanks off its start, and off its end with a carriage return that is not
// part of the line end ("Cost \r" of a file with LF ends).
std::string_view Trim(std::string_view text) {
    return TrimTrailing(TrimLeading(text, IsIniBlank),
                        [](char c) { return IsIniBlank(c) || c == '\r'; });
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// FNV-1a over the lower-case bytes, seeded with the section's index for key names.
std::uint64_t HashLower(std::string_view text, std::size_t seed = 0) {
    std::uint64_t hash = 14695981039346656037ULL ^ (seed * 0x9E3779B97F4A7C15ULL);
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

RulesFile::RulesFile(std::string text, Indexing indexing) : m_text(std::move(text)) {
    if (indexing == Indexing::Now)
        Parse();
}

void RulesFile::Index() {
    if (!m_indexed)
        Parse();
}

RulesFile::Line RulesFile::ParseLine(std::string_view text, std::size_t pos, bool inSection) {
    Line line;
    line.begin = static_cast<std::uint32_t>(pos);
    const std::size_t lf = text.find('\n', pos);
    std::size_t end = text.size();
    if (lf != std::string_view::npos) {
        end = (lf > pos && text[lf - 1] == '\r') ? lf - 1 : lf;
        line.eolLength = static_cast<std::uint8_t>(lf + 1 - end);
    }
    line.end = static_cast<std::uint32_t>(end);
    switch (KindOfLine(text.substr(pos, end - pos), inSection)) {
    case LineKind::Section:
        line.kind = kSection;
        break;
    case LineKind::Key:
        line.kind = kKey;
        break;
    case LineKind::Other:
        break;
    }
    return line;
}

RulesFile::LineKind RulesFile::KindOfLine(std::string_view line, bool inSection) {
    const std::string_view body = TrimLeading(line, IsIniBlank);
    if (!body.empty() && body.front() == '[' && body.find(']') != std::string_view::npos)
        return LineKind::Section;
    if (inSection && !body.empty() && body.front() != ';' &&
        body.find('=') != std::string_view::npos)
        return LineKind::Key;
    return LineKind::Other;
}

std::string_view RulesFile::NameOfLine(std::string_view line, LineKind kind) {
    if (kind == LineKind::Section) {
        const std::size_t open = line.find('[');
        return Trim(line.substr(open + 1, line.find(']', open) - open - 1));
    }
    return kind == LineKind::Key ? Trim(line.substr(0, line.find('='))) : std::string_view();
}

RulesFile::Parts RulesFile::PartsOf(const Line& line) const {
    Parts parts;
    const std::string_view text(m_text);
    const std::string_view body = text.substr(line.begin, line.end - line.begin);
    const auto at = [&](std::string_view piece) {
        return static_cast<std::size_t>(piece.data() - text.data());
    };
    if (line.kind == kSection) {
        const std::size_t open = body.find('[');
        const std::size_t close = body.find(']', open);
        const std::string_view name = Trim(body.substr(open + 1, close - open - 1));
        parts.nameBegin = at(name);
        parts.nameEnd = parts.nameBegin + name.size();
    } else if (line.kind == kKey) {
        const std::size_t eq = body.find('=');
        const std::string_view name = Trim(body.substr(0, eq));
        parts.nameBegin = at(name);
        parts.nameEnd = parts.nameBegin + name.size();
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
        parts.valueBegin = line.begin + vb;
        parts.valueEnd = line.begin + ve;
    }
    return parts;
}

std::string_view RulesFile::NameOf(const Line& line) const {
    const std::string_view body(m_text.data() + line.begin, line.end - line.begin);
    return NameOfLine(body, line.kind == kSection ? LineKind::Section
                            : line.kind == kKey   ? LineKind::Key
                                                  : LineKind::Other);
}

namespace {

// The smallest power of two with room for `count` entries at half load at most.
std::size_t SlotCount(std::size_t count) {
    std::size_t slots = 16;
    while (slots < count * 2)
        slots *= 2;
    return slots;
}

// Makes room for `count` entries in a vector whose entries are no longer needed: a vector too
// small gives its buffer back before it takes a larger one, so that a large file's index is never
// held twice during a parse.
void MakeRoom(std::vector<std::uint32_t>& entries, std::size_t count) {
    entries.clear();
    if (count > entries.capacity()) {
        std::vector<std::uint32_t>().swap(entries);
        entries.reserve(count);
    }
}

} // namespace

void RulesFile::Parse() const {
    const std::string_view text(m_text);
    const auto lineCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    // A little room over the count, for the lines that later changes add (each one parses the
    // text again).
    MakeRoom(m_lines, lineCount + lineCount / 64 + 16);
    m_sections.clear();
    std::size_t keyCount = 0;
    std::size_t pos = text.compare(0, kBom.size(), kBom) == 0 ? kBom.size() : 0;
    while (pos < text.size()) {
        const Line line = ParseLine(text, pos, !m_sections.empty());
        pos = line.end + line.eolLength;
        if (line.kind == kSection)
            m_sections.push_back(static_cast<std::uint32_t>(m_lines.size()));
        else if (line.kind == kKey)
            ++keyCount;
        m_lines.push_back(line.begin | (static_cast<std::uint32_t>(line.kind) << kKindShift));
    }

    // The hash tables: the first of each name only, as the reader finds them (rule 7).
    MakeRoom(m_sectionSlots, SlotCount(m_sections.size()));
    m_sectionSlots.resize(SlotCount(m_sections.size()), kFree);
    MakeRoom(m_keySlots, SlotCount(keyCount));
    m_keySlots.resize(SlotCount(keyCount), kFree);
    const std::size_t sectionMask = m_sectionSlots.size() - 1, keyMask = m_keySlots.size() - 1;
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        const std::uint32_t head = m_sections[s], end = SectionEnd(s);
        const std::string_view name = NameOf(LineAt(head));
        for (std::size_t slot = HashLower(name) & sectionMask;; slot = (slot + 1) & sectionMask) {
            const std::uint32_t taken = m_sectionSlots[slot];
            if (taken == kFree) {
                m_sectionSlots[slot] = static_cast<std::uint32_t>(s);
                break;
            }
            if (EqualsNoCase(NameOf(LineAt(m_sections[taken])), name))
                break; // a later section of a name found earlier
        }
        for (std::uint32_t i = head + 1; i < end; ++i) {
            if (KindAt(i) != kKey)
                continue;
            const std::string_view key = NameOf(LineAt(i));
            for (std::size_t slot = HashLower(key, s) & keyMask;; slot = (slot + 1) & keyMask) {
                const std::uint32_t taken = m_keySlots[slot];
                if (taken == kFree) {
                    m_keySlots[slot] = i;
                    break;
                }
                if (taken > head && taken < end && EqualsNoCase(NameOf(LineAt(taken)), key))
                    break; // a later key of a name found earlier in this section
            }
        }
    }
    m_indexed = true;
}

void RulesFile::Changed() {
    ++m_revision;
    if (m_indexed)
        Parse();
}

bool RulesFile::NameIs(const Line& line, std::string_view lowerName) const {
    const std::string_view name = NameOf(line);
    if (name.size() != lowerName.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (LowerAscii(name[i]) != lowerName[i])
            return false;
    }
    return true;
}

std::size_t RulesFile::FindSection(std::string_view lowerName) const {
    const std::size_t mask = m_sectionSlots.size() - 1;
    for (std::size_t slot = HashLower(lowerName) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = m_sectionSlots[slot];
        if (taken == kFree)
            return kNone;
        if (NameIs(LineAt(m_sections[taken]), lowerName))
            return taken;
    }
}

std::size_t RulesFile::FindKey(std::size_t section, std::string_view lowerKey) const {
    const std::uint32_t head = m_sections[section], end = SectionEnd(section);
    const std::size_t mask = m_keySlots.size() - 1;
    for (std::size_t slot = HashLower(lowerKey, section) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = m_keySlots[slot];
        if (taken == kFree)
            return kNone;
        if (taken > head && taken < end && NameIs(LineAt(taken), lowerKey))
            return taken;
    }
}

RulesFile::Spot RulesFile::Locate(std::string_view section, std::string_view key) const {
    Spot spot;
    const std::string lowerSection = ToLowerAscii(Trim(section));
    const std::string lowerKey = ToLowerAscii(Trim(key));
    if (m_indexed) {
        if (!m_lines.empty()) {
            spot.anyLine = true;
            spot.last = LineAt(m_lines.size() - 1);
        }
        const std::size_t found = m_sections.empty() ? kNone : FindSection(lowerSection);
        if (found == kNone)
            return spot;
        spot.sectionFound = true;
        // A new key goes after the section's last key line, or after its header.
        std::uint32_t after = SectionEnd(found) - 1;
        while (after > m_sections[found] && KindAt(after) != kKey)
            --after;
        spot.after = LineAt(after);
        const std::size_t line = FindKey(found, lowerKey);
        if (line != kNone) {
            spot.keyFound = true;
            spot.key = LineAt(line);
            spot.keyIndex = line;
        }
        return spot;
    }
    // No index: one pass over the lines, up to the key or the end of its section.
    const std::string_view text(m_text);
    std::size_t pos = text.compare(0, kBom.size(), kBom) == 0 ? kBom.size() : 0;
    bool inSection = false, inTarget = false;
    while (pos < text.size()) {
        const Line line = ParseLine(text, pos, inSection);
        pos = line.end + line.eolLength;
        if (line.kind == kSection) {
            inSection = true;
            if (inTarget)
                return spot; // the end of the first section of the name
            if (!spot.sectionFound && NameIs(line, lowerSection)) {
                inTarget = spot.sectionFound = true;
                spot.after = line;
            }
        } else if (line.kind == kKey && inTarget) {
            spot.after = line;
            if (NameIs(line, lowerKey)) {
                spot.keyFound = true;
                spot.key = line;
                return spot;
            }
        }
        spot.anyLine = true;
        spot.last = line;
    }
    return spot;
}

std::optional<std::string_view> RulesFile::Lookup(std::string_view section,
                                                  std::string_view key) const {
    const Spot spot = Locate(section, key);
    if (!spot.keyFound)
        return std::nullopt;
    const std::string_view body(m_text.data() + spot.key.begin, spot.key.end - spot.key.begin);
    return Trim(body.substr(body.find('=') + 1));
}

std::vector<RulesFile::Entry> RulesFile::Entries() const {
    if (!m_indexed)
        Parse();
    std::vector<Entry> entries;
    for (std::size_t section = 0; section < m_sections.size(); ++section) {
        const std::string_view sectionName = NameOf(LineAt(m_sections[section]));
        if (FindSection(ToLowerAscii(sectionName)) != section)
            continue; // a later section of a name the reader finds earlier
        for (std::size_t i = m_sections[section] + 1; i < SectionEnd(section); ++i) {
            const Line line = LineAt(i);
            if (line.kind != kKey)
                continue;
            const std::string_view key = NameOf(line);
            if (FindKey(section, ToLowerAscii(key)) != i)
                continue;
            const std::string_view body(m_text.data() + line.begin, line.end - line.begin);
            entries.push_back({sectionName, key, Trim(body.substr(body.find('=') + 1)), i + 1});
        }
    }
    return entries;
}

std::vector<std::string_view> RulesFile::SectionNames() const {
    if (!m_indexed)
        Parse();
    std::vector<std::string_view> names;
    for (std::size_t section = 0; section < m_sections.size(); ++section) {
        const std::string_view name = NameOf(LineAt(m_sections[section]));
        if (FindSection(ToLowerAscii(name)) == section)
            names.push_back(name);
    }
    return names;
}

std::string RulesFile::LineEnd() const {
    // The first line end of the file.
    const std::size_t lf = m_text.find('\n');
    if (lf == std::string::npos)
        return "\r\n";
    const std::size_t start = m_text.compare(0, kBom.size(), kBom) == 0 ? kBom.size() : 0;
    return lf > start && m_text[lf - 1] == '\r' ? "\r\n" : "\n";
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
    const Spot spot = Locate(section, key);
    if (spot.keyFound) {
        const Line& line = spot.key;
        const Parts parts = PartsOf(line);
        const std::string_view text(m_text);
        const std::string_view current =
            text.substr(parts.valueBegin, parts.valueEnd - parts.valueBegin);
        if (current == value)
            return true;
        // A value with ";" brings an inline comment of its own; where the line already reads so,
        // the value part matches and the rest is that comment: nothing to change. (A value that
        // is only a comment sits after the blanks that follow "=".)
        const std::size_t semicolon = value.find(';');
        if (semicolon != std::string_view::npos && Trim(value.substr(0, semicolon)) == current &&
            Trim(text.substr(parts.valueBegin, line.end - parts.valueBegin)).starts_with(value))
            return true;
        const std::size_t oldLength = parts.valueEnd - parts.valueBegin;
        const bool unterminated = line.eolLength == 0;
        // An unterminated last line also gets its line end: one splice from the value to the end.
        const std::size_t spliceEnd = unterminated ? m_text.size() : parts.valueEnd;
        m_lastChange.offset = parts.valueBegin;
        m_lastChange.removed = m_text.substr(parts.valueBegin, spliceEnd - parts.valueBegin);
        // The game drops a last line without a line end, and with it the value just written: that
        // line gets one. Otherwise a new value leaves every line what it was, only shifted (the
        // index holds where lines begin and end and what they are, not where values lie).
        m_text.replace(parts.valueBegin, oldLength, value);
        if (unterminated) {
            m_text += eol;
        }
        m_lastChange.inserted =
            m_text.substr(parts.valueBegin, spliceEnd - parts.valueBegin + value.size() -
                                                oldLength + (unterminated ? eol.size() : 0));
        if (!unterminated && m_indexed) {
            ++m_revision;
            ShiftLines(spot.keyIndex, static_cast<std::ptrdiff_t>(value.size()) -
                                          static_cast<std::ptrdiff_t>(oldLength));
            return true;
        }
    } else if (spot.sectionFound) {
        const Line& line = spot.after;
        std::string insert;
        if (line.eolLength == 0)
            insert += eol;
        insert.append(Trim(key)).append("=").append(value).append(eol);
        m_lastChange = {line.end + line.eolLength, {}, insert};
        m_text.insert(line.end + line.eolLength, insert);
    } else {
        std::string append;
        if (spot.anyLine) {
            const Line& last = spot.last;
            if (last.eolLength == 0)
                append += eol;
            if (!Trim(std::string_view(m_text).substr(last.begin, last.end - last.begin)).empty())
                append += eol;
        }
        std::string_view name = section;
        while (!name.empty() && IsIniBlank(name.front()))
            name.remove_prefix(1);
        append.append("[").append(name).append("]").append(eol);
        append.append(Trim(key)).append("=").append(value).append(eol);
        m_lastChange = {m_text.size(), {}, append};
        m_text += append;
    }
    Changed();
    return true;
}

void RulesFile::ShiftLines(std::size_t changedLine, std::ptrdiff_t delta) {
    // The changed line's end follows from where the next one begins.
    for (std::size_t i = changedLine + 1; i < m_lines.size(); ++i) {
        const std::uint32_t begin = m_lines[i] & kBeginMask;
        m_lines[i] = (m_lines[i] & ~kBeginMask) |
                     static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(begin) + delta);
    }
}

RulesFile::Line RulesFile::LineAt(std::size_t index) const {
    Line line;
    line.begin = m_lines[index] & kBeginMask;
    line.kind = static_cast<Kind>(m_lines[index] >> kKindShift);
    // The bytes before the next line's start are this line's line end.
    const std::size_t next =
        index + 1 < m_lines.size() ? (m_lines[index + 1] & kBeginMask) : m_text.size();
    std::size_t end = next;
    if (next > line.begin && m_text[next - 1] == '\n') {
        end = next - 1;
        if (end > line.begin && m_text[end - 1] == '\r')
            --end;
    }
    line.end = static_cast<std::uint32_t>(end);
    line.eolLength = static_cast<std::uint8_t>(next - end);
    return line;
}

RulesFile::Kind RulesFile::KindAt(std::size_t index) const {
    return static_cast<Kind>(m_lines[index] >> kKindShift);
}

std::uint32_t RulesFile::SectionEnd(std::size_t section) const {
    return section + 1 < m_sections.size() ? m_sections[section + 1]
                                           : static_cast<std::uint32_t>(m_lines.size());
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
    const Spot spot = Locate(section, key);
    if (!spot.keyFound)
        return false;
    const Line& line = spot.key;
    const std::size_t length = line.end + line.eolLength - line.begin;
    m_lastChange = {line.begin, m_text.substr(line.begin, length), {}};
    m_text.erase(line.begin, length);
    Changed();
    return true;
}

bool RulesFile::Replace(std::size_t offset, std::size_t length, std::string_view text) {
    if (offset > m_text.size() || length > m_text.size() - offset)
        return false;
    m_lastChange = {offset, m_text.substr(offset, length), std::string(text)};
    // Within one key's value (as undo puts a value back) every line stays what it was, only
    // shifted: the index follows without parsing the text again.
    const auto breaksLine = [](std::string_view piece) {
        return piece.find_first_of("\r\n") != std::string_view::npos;
    };
    if (m_indexed && !m_lines.empty() && !breaksLine(m_lastChange.removed) && !breaksLine(text)) {
        const auto after = std::upper_bound(
            m_lines.begin(), m_lines.end(), static_cast<std::uint32_t>(offset),
            [](std::uint32_t at, std::uint32_t entry) { return at < (entry & kBeginMask); });
        const auto index = static_cast<std::size_t>(after - m_lines.begin());
        if (index > 0) {
            const Line line = LineAt(index - 1);
            if (line.kind == kKey && line.eolLength != 0 && offset >= PartsOf(line).valueBegin &&
                offset + length <= line.end) {
                m_text.replace(offset, length, text);
                ++m_revision;
                ShiftLines(index - 1, static_cast<std::ptrdiff_t>(text.size()) -
                                          static_cast<std::ptrdiff_t>(length));
                return true;
            }
        }
    }
    m_text.replace(offset, length, text);
    Changed();
    return true;
}

} // namespace tacticon
