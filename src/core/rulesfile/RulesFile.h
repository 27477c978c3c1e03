#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// Holds one INI text as lines and finds sections and keys in it; a change replaces the bytes of
// one value (or inserts one line, or appends one section) and keeps every other byte.
//
// The rules of the format, as the game's file uses it (each pinned by a test in RulesFileTest):
//  1. Lines end with LF or CR LF; the line end is not part of the line. A lone CR is an ordinary
//     byte. The last line may lack a line end.                       "a=1\r\nb=2" is two lines
//  2. A UTF-8 byte-order mark at the start is kept and not part of the first line's text.
//  3. A line whose first non-blank byte is "[" and that holds a "]" opens a section; its name is
//     the text between them, blanks trimmed. Without "]" it opens none (the game reads the keys
//     after it as the previous section's).                          "[ E1 ]" opens E1
//  4. A line whose first non-blank byte is ";" is a comment.          "; tanks" is ignored
//  5. Any other line with "=" is a key: its name is the text before the first "=", blanks trimmed;
//     its value is the text after it, blanks trimmed, an inline comment included.
//                                                       "Strength=50 ; hp" reads "50 ; hp"
//  6. Lines before the first section and lines without "=" belong to no key.
//  7. Section and key names match without regard to ASCII letter case; the first section of a name
//     is the one read and written, and the first key of a name inside it.   [e1] matches E1
//  8. Writing an existing key replaces only its value: the text after "=" up to an inline comment,
//     without the blanks around it; the comment and the blanks stay.
//                                                       "Strength=50 ; hp" -> "Strength=45 ; hp"
//     A value is written without blanks around it (the reader drops them anyway); a value with ";"
//     brings its own inline comment, and writing it where the line already reads so changes
//     nothing.                          "x=1" + "5 ; new" -> "x=5 ; new", and again: no change
//  9. Writing a missing key adds "KEY=VALUE" after the last key line of its section (or right after
//     its header when it has none), not after the blank lines and comments that follow.
// 10. Writing a key of a missing section appends, after one blank line, "[SECTION]" and the key.
// 11. New lines use the file's own line end (the first one found; CR LF for a file without one).
//     When a line is added after a last line that lacks its line end, that line end is added first;
//     a value written on such a last line gets it too (the game drops an unterminated last line).
// 12. Names and values that would break the format (a line end anywhere, "]" in a section name,
//     "=" in a key name, a key or section name that is empty) are refused.
// 13. Removing a key takes out the whole line the key is read from (rule 7), with its line end;
//     nothing else moves: the section's header, comments, blank lines and the other keys stay, and
//     so does a line end the line before it already has. A missing key changes nothing.
//                                                   "[A]\r\nx=1 ; c\r\ny=2\r\n" -> "[A]\r\ny=2\r\n"
//
// Memory: the text, and for an indexed file 4 bytes a line, 4 a section and 4 to 8 a key and a
// section for the hash tables (offsets are 30 bits: a file holds at most 256 MB and a little). A
// file made with Indexing::Later keeps no index at all: each lookup and change reads the text from
// the start to the key (for a single read or write of a large file, where building an index would
// cost more than it saves).
class RulesFile {
public:
    enum class Indexing { Now, Later };

    RulesFile() = default;
    explicit RulesFile(std::string text, Indexing indexing = Indexing::Now);

    const std::string& Text() const { return m_text; }
    // Counts the changes of the text: it differs after a change and not otherwise.
    std::uint64_t Revision() const { return m_revision; }

    // Builds the index of a file made with Indexing::Later; the lookups after it are fast.
    void Index();
    bool Indexed() const { return m_indexed; }

    // The value text of a key (rule 5), or nullopt when the section or key is missing.
    std::optional<std::string_view> Lookup(std::string_view section, std::string_view key) const;

    // Whether the file has a section of that name (letter case ignored, as Lookup finds it).
    bool HasSection(std::string_view section) const { return Locate(section, {}).sectionFound; }

    // Sets a key (rules 8 to 11). False when a name or the value is refused (rule 12); the text
    // is then unchanged.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Removes the key's line (rule 13); false when the section or the key is missing.
    bool RemoveKey(std::string_view section, std::string_view key);

    // What the last change did to the text: at `offset`, the bytes `removed` gave way to
    // `inserted`. Every change above is one such splice, so undoing it is one splice back.
    struct Splice {
        std::size_t offset = 0;
        std::string removed;
        std::string inserted;
    };
    const Splice& LastChange() const { return m_lastChange; }
    // Replaces `length` bytes at `offset` with `text` (the inverse of a change). False, and no
    // change, when the range lies outside the text.
    bool Replace(std::size_t offset, std::size_t length, std::string_view text);

    // A key as the reader finds it: the first of its name in the first section of its name.
    struct Entry {
        std::string_view section; // as the file spells them
        std::string_view key;
        std::string_view value; // as Lookup gives it
        std::size_t line = 0;   // 1-based
    };
    // Every key Lookup finds, in file order; the views live as long as the text is unchanged.
    // Indexes a file made with Indexing::Later first.
    std::vector<Entry> Entries() const;

    // The name of each section the reader finds (the first of its name), in file order, as the
    // file spells it; a section without keys included. The views live as long as the text is
    // unchanged. Indexes a file made with Indexing::Later first.
    std::vector<std::string_view> SectionNames() const;

    static bool IsAcceptable(std::string_view section, std::string_view key,
                             std::string_view value);

    // What one line is to the reader (rules 3 to 6), from its text without the line end and
    // whether a section opened on an earlier line: "[E2" is Other, "x=1" before any section too.
    enum class LineKind { Other, Section, Key };
    static LineKind KindOfLine(std::string_view line, bool inSection);
    // The name of a Section or Key line as the reader matches it (rules 3 and 5), a view into
    // `line`; empty for an Other line.
    static std::string_view NameOfLine(std::string_view line, LineKind kind);

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::uint32_t kFree = 0xFFFFFFFFu;
    enum Kind : std::uint8_t { kOther, kSection, kKey };
    struct Line {
        std::uint32_t begin = 0;    // first byte of the line's text
        std::uint32_t end = 0;      // one past its last byte, before the line end
        std::uint8_t eolLength = 0; // 0, 1 (LF) or 2 (CR LF)
        Kind kind = kOther;
    };
    // The name of a section or key line and the replaceable bytes of a key's value.
    struct Parts {
        std::size_t nameBegin = 0, nameEnd = 0;
        std::size_t valueBegin = 0, valueEnd = 0;
    };
    // Where a change goes: the key's line, the line a new key goes after (the section's last key
    // line, or its header), and the file's last line.
    struct Spot {
        bool sectionFound = false, keyFound = false, anyLine = false;
        Line key, after, last;
        std::size_t keyIndex = kNone; // the key's line number, in an indexed file
    };

    // An indexed line is 32 bits: where it begins, and in the top two bits its Kind. Where it
    // ends follows from where the next one begins.
    static constexpr unsigned kKindShift = 30;
    static constexpr std::uint32_t kBeginMask = (1u << kKindShift) - 1;
    Line LineAt(std::size_t index) const;
    Kind KindAt(std::size_t index) const;
    // One past a section's last line: the next section's header, or the end.
    std::uint32_t SectionEnd(std::size_t section) const;

    // One line from `pos`; `inSection` tells whether a section opened before it (rule 6).
    static Line ParseLine(std::string_view text, std::size_t pos, bool inSection);
    Parts PartsOf(const Line& line) const;
    std::string_view NameOf(const Line& line) const;
    bool NameIs(const Line& line, std::string_view lowerName) const;

    void Parse() const;
    void Changed();
    // After the value of `changedLine` changed length by `delta`: moves the offsets that follow.
    void ShiftLines(std::size_t changedLine, std::ptrdiff_t delta);
    std::size_t FindSection(std::string_view lowerName) const; // into m_sections, or kNone
    std::size_t FindKey(std::size_t section, std::string_view lowerKey) const; // line, or kNone
    Spot Locate(std::string_view section, std::string_view key) const;
    std::string LineEnd() const;

    std::string m_text;
    std::uint64_t m_revision = 0;
    Splice m_lastChange;
    // The index: every line, every section, and open hash tables of the first section of each
    // lower-case name (indices into m_sections) and of the first key of each name in a section
    // (line numbers), kFree where empty. Built on demand for a file made with Indexing::Later.
    mutable bool m_indexed = false;
    mutable std::vector<std::uint32_t> m_lines;    // packed: LineAt
    mutable std::vector<std::uint32_t> m_sections; // each section's header line
    mutable std::vector<std::uint32_t> m_sectionSlots;
    mutable std::vector<std::uint32_t> m_keySlots;
};

// Whether a text is UTF-16, which the game does not read: it starts with a UTF-16 byte-order
// mark, or every other byte of its start is NUL ("[\0G\0e\0n\0"). Such a file is reported,
// never written.
bool IsUtf16Text(std::string_view text);

} // namespace tacticon
