/*
 * Runs the validator once over the text and indexes every finding that names a key under a
 * case-folded section-and-key string. Note joins those findings' messages, and only when a key has
 * none does it ask the game's reading rules about the name.
 */
#include "core/insight/KeyNotes.h"

#include "core/editor/EditorText.h"

namespace tacticon {

namespace {

// Both names are trimmed, lower-cased and joined by a line break; for example, " Tank " and "Cost"
// give "tank", a line break, then "cost", so lookups ignore case and surrounding blanks.
std::string NameKey(std::string_view section, std::string_view key) {
    std::string joined = ToLowerAscii(TrimBlanks(section));
    joined += '\n';
    joined += ToLowerAscii(TrimBlanks(key));
    return joined;
}

} // namespace

KeyNotes::KeyNotes(const Catalogue& catalogue, std::string_view text, bool withExpansion)
    : m_kinds(catalogue), m_findings(Validator(catalogue, withExpansion).Check(text)) {
    for (std::size_t i = 0; i < m_findings.size(); ++i) {
        // Findings with an empty key are not indexed, so they never appear in any note.
        if (!m_findings[i].key.empty()) {
            m_byKey[NameKey(m_findings[i].section, m_findings[i].key)].push_back(i);
        }
    }
}

std::string KeyNotes::Note(std::string_view section, std::string_view key) const {
    if (const auto found = m_byKey.find(NameKey(section, key)); found != m_byKey.end()) {
        std::string note;
        for (const std::size_t index : found->second) {
            if (!note.empty()) {
                note += "; ";
            }
            note += m_findings[index].message;
        }
        return note;
    }
    const GameKeyInfo info = AboutGameKey(m_kinds, TrimBlanks(section), TrimBlanks(key));
    if (!info.kind) {
        // The catalogue lacks a few of the game's own objects ([MISS], [BRL3]), so a section it
        // does not know may still be read.
        return "the editor does not know section [" + std::string(TrimBlanks(section)) +
               "]: the game reads it only if it names one of the game's own objects";
    }
    // For a section the catalogue knows, the game's mark is returned as given, which may be empty.
    return info.mark;
}

} // namespace tacticon
