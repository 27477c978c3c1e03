/*
 * Checks a rules text line by line against the catalogue's sections and keys and the game's
 * reading rules, giving findings that carry a line, section, key and message. The constructor
 * folds every flat section and item section, with the expansion's when asked, into a case-folded
 * map of known sections and keys, the first name winning. Check streams lines through LineCursor
 * and tracks the current section and the keys seen in it. FirstSections catches repeated sections.
 * Each key line runs an ordered chain of tests in which a continue stops the later ones. A UTF-16
 * text gets a single finding and no line checks.
 */
#include "core/insight/Validator.h"

#include "core/Text.h"
#include "core/catalogue/CatalogueSections.h"
#include "core/game/GameValue.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/RulesFile.h"

#include <cstdint>
#include <unordered_set>

namespace tacticon {

namespace {

struct Line {
    std::size_t number = 0;
    std::string_view text; // without its line end
    bool hasLineEnd = false;
    bool hasNul = false; // the line held a NUL byte, where the game's reading of it ends
};

// The lines of a text one at a time, without a list of them: a file of millions of lines is
// checked in the memory of its text.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : m_text(text) {
        // A UTF-8 byte order mark is dropped so the first line parses as a header or a key. Every
        // view handed out later points into this shortened text.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") {
            m_text.remove_prefix(3);
        }
    }
    std::string_view Text() const { return m_text; }
    bool Next(Line& line) {
        if (m_pos >= m_text.size()) {
            return false;
        }
        // Lines are numbered from 1. For a text ending in '\n', m_pos reaches the size after the
        // last line, so no empty extra line is given, and an empty text gives none at all.
        line.number = ++m_number;
        const std::size_t lf = m_text.find('\n', m_pos);
        std::size_t end = lf == std::string_view::npos ? m_text.size() : lf;
        line.hasLineEnd = lf != std::string_view::npos;
        // Only a CR directly before the LF is cut. A final line without an LF keeps any trailing
        // CR.
        if (line.hasLineEnd && end > m_pos && m_text[end - 1] == '\r') {
            --end;
        }
        line.text = m_text.substr(m_pos, end - m_pos);
        // hasNul is read before CutAtNul shortens the text, so the NUL finding can quote the part
        // that is left.
        line.hasNul = line.text.find('\0') != std::string_view::npos;
        line.text = CutAtNul(line.text);
        m_pos = lf == std::string_view::npos ? m_text.size() : lf + 1;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_number = 0;
};

// The first line of each section name (letter case aside): an open hash table of where the names
// lie in the text, 12 bytes a slot, instead of a copy of each name.
class FirstSections {
public:
    // 1024 is a power of two and Grow doubles it, so Find can mask the hash instead of dividing.
    explicit FirstSections(std::string_view text) : m_text(text), m_slots(1024) {}

    // The first line of `name` (a view into the text); `line` when it is the first.
    std::size_t FirstOf(std::string_view name, std::size_t line) {
        // Grows before any lookup that could fill more than half the slots. With 1024 slots, the
        // call made when 512 names are stored doubles the table first, even if the name is already
        // there. This keeps probe chains short and ensures Find always meets an empty slot.
        if ((m_count + 1) * 2 > m_slots.size()) {
            Grow();
        }
        Slot* slot = Find(name);
        // The slot stores an offset and a length into m_text, so name must be a view into that
        // same text.
        if (slot->line == 0) {
            *slot = Slot{static_cast<std::uint32_t>(name.data() - m_text.data()),
                         static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(line)};
            ++m_count;
        }
        return slot->line;
    }

private:
    struct Slot {
        // offset and length locate the name inside the text; line is where it first appeared.
        std::uint32_t offset = 0, length = 0;
        std::uint32_t line = 0; // 0: empty
    };

    // Lower-cases each byte before mixing it in, so names that differ only in case land on the
    // same probe chain.
    static std::uint64_t Hash(std::string_view name) {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(LowerAscii(c));
            hash *= 1099511628211ULL;
        }
        return hash;
    }

    // Linear probing. It walks from the hashed slot until it reaches an empty slot or one whose
    // name equals name, ignoring case. It always ends because the table stays at most half full.
    Slot* Find(std::string_view name) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = Hash(name) & mask;; at = (at + 1) & mask) {
            Slot& slot = m_slots[at];
            if (slot.line == 0 ||
                ToLowerAscii(m_text.substr(slot.offset, slot.length)) == ToLowerAscii(name)) {
                return &slot;
            }
        }
    }

    // Reinserts each filled slot into a table twice the size. The offsets stay valid because they
    // still point into the same text.
    void Grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.line != 0) {
                *Find(m_text.substr(slot.offset, slot.length)) = slot;
            }
        }
    }

    std::string_view m_text;
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

// Where a line's meaning ends: a section header's "]", a key line's value before its inline
// comment; 0 for lines whose cut changes nothing the game reads.
std::size_t MeaningfulLength(std::string_view line, bool isSection, bool isKey) {
    // A header line holds its ']', so find plus one is the length up to and including the bracket.
    // For "[E1] ; long comment" that is 4, and a long trailing comment is not reported.
    if (isSection) {
        return line.find(']') + 1;
    }
    if (isKey) {
        // Counts up to the last non-blank before ';', so only a value that runs past the limit is
        // reported.
        return TrimTrailingBlanks(BeforeFirst(line, ';')).size();
    }
    return 0;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

// A short label for each finding kind. The empty string is only for a value outside the
// enumerators.
const char* FindingKindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::LineCut:
        return "line cut";
    case FindingKind::NameCase:
        return "letter case";
    case FindingKind::UnknownKey:
        return "unknown key";
    case FindingKind::EmptyValue:
        return "empty value";
    case FindingKind::UnknownName:
        return "unknown name";
    case FindingKind::Duplicate:
        return "duplicate";
    case FindingKind::BadValue:
        return "bad value";
    case FindingKind::NoFinalLineEnd:
        return "no final line end";
    case FindingKind::NotRead:
        return "not read";
    case FindingKind::NeedsExpansion:
        return "needs expansion";
    case FindingKind::Utf16:
        return "encoding";
    case FindingKind::Spelling:
        return "spelling";
    case FindingKind::IgnoredKey:
        return "ignored key";
    case FindingKind::GameReading:
        return "game reads";
    case FindingKind::Reset:
        return "reset";
    }
    return "";
}

Validator::Validator(const Catalogue& catalogue, bool withExpansion)
    : m_check(catalogue, withExpansion), m_kinds(catalogue) {
    const auto addSection = [this, &catalogue](const std::string& name,
                                               const std::vector<SectionKey>& keys) {
        // Sections are keyed by lower-cased name, and so are the keys inside each one. A repeated
        // key keeps its first descriptor.
        auto [it, added] = m_sections.try_emplace(ToLowerAscii(name));
        if (!added) {
            return; // the editor, like the catalogue's lookup, takes the first
        }
        it->second.name = name;
        for (const SectionKey& key : keys) {
            KnownKey known;
            known.name = std::string(TrimBlanks(key.name));
            // A key whose descriptor entry fails to load keeps a default descriptor.
            if (const auto entry = catalogue.LoadEntry(key.descriptorId)) {
                known.descriptor = ParseKeyDescriptor(*entry);
            }
            it->second.keys.try_emplace(ToLowerAscii(known.name), std::move(known));
        }
    };
    std::vector<FlatSection> flats(kFlatSections.begin(), kFlatSections.end());
    std::vector<ItemRange> ranges(kItemRanges.begin(), kItemRanges.end());
    if (withExpansion) {
        flats.insert(flats.end(), kExpansionFlatSections.begin(), kExpansionFlatSections.end());
        ranges.insert(ranges.end(), kExpansionItemRanges.begin(), kExpansionItemRanges.end());
    }
    for (const FlatSection& flat : flats) {
        const auto entry = catalogue.LoadEntry(flat.sectionId);
        if (!entry) {
            continue;
        }
        std::vector<SectionKey> keys;
        // keyLists ends at the first 0 id; ids after it are not read.
        for (const EntryId listId : flat.keyLists) {
            if (listId == 0) {
                break;
            }
            if (const auto list = catalogue.LoadEntry(listId)) {
                for (KeyListLine& line : SplitKeyList(*list)) {
                    keys.push_back({std::move(line.key), line.descriptorId});
                }
            }
        }
        addSection(EntryName(*entry), keys);
    }
    for (const ItemRange& range : ranges) {
        // Every id in the inclusive range is tried. Ids whose entry is missing or does not parse
        // as an item are skipped.
        for (unsigned id = range.first; id <= range.last; ++id) {
            const auto entry = catalogue.LoadEntry(static_cast<EntryId>(id));
            const auto item = entry ? ParseItemEntry(*entry) : std::nullopt;
            if (!item) {
                continue;
            }
            std::vector<SectionKey> keys;
            // An item's keys are the catalogue's run of descriptors starting at the item's first
            // one. Descriptors without a key name add nothing.
            for (const EntryId descriptorId : catalogue.KeyRun(item->firstDescriptorId)) {
                if (auto key = catalogue.RunKeyName(descriptorId)) {
                    keys.push_back({std::move(key->name), descriptorId});
                }
            }
            addSection(item->section, keys);
        }
    }
}

std::vector<Finding> Validator::Check(std::string_view text) const {
    std::vector<Finding> findings;
    if (IsUtf16Text(text)) {
        findings.push_back({1, FindingKind::Utf16, "", "", kUtf16Message});
        return findings;
    }
    LineCursor lines(text);

    // section, known, sectionKind and keyLines all describe the section most recently opened, and
    // are replaced at each header.
    std::string section;                    // as spelled in the file
    const KnownSection* known = nullptr;    // the catalogue's section of that name
    std::optional<SectionKind> sectionKind; // what the game reads the section as
    FirstSections sectionLines(lines.Text());
    std::unordered_map<std::string, std::size_t> keyLines; // of the current section

    const auto add = [&findings](std::size_t line, FindingKind kind, std::string sectionName,
                                 std::string key, std::string message) {
        findings.push_back(
            {line, kind, std::move(sectionName), std::move(key), std::move(message)});
    };

    Line line;
    // anyLine separates an empty text from one whose last line has no line end. inSection tells
    // KindOfLine whether a header has been seen.
    bool anyLine = false;
    bool inSection = false;
    while (lines.Next(line)) {
        anyLine = true;
        // The NUL finding comes before all other tests, and those tests then run on the text cut
        // at the NUL.
        if (line.hasNul) {
            add(line.number, FindingKind::GameReading, section, "",
                "a NUL byte ends this line for the game: it reads only " + Quoted(line.text));
        }
        // The reader's grammar: "[E2" without "]" opens no section, and the keys after it stay
        // in the section before.
        const RulesFile::LineKind kind = RulesFile::KindOfLine(line.text, inSection);
        const bool isSection = kind == RulesFile::LineKind::Section;
        const bool isKey = kind == RulesFile::LineKind::Key;
        const std::string_view name = RulesFile::NameOfLine(line.text, kind);

        // Only reported when the part the game reads is longer than kMaxLineLength. A key whose
        // value fits but whose inline comment runs past the limit gives no finding, and comment or
        // blank lines never do.
        if (line.text.size() > kMaxLineLength &&
            MeaningfulLength(line.text, isSection, isKey) > kMaxLineLength) {
            // A header line reports its own name as the section, because section still holds the
            // previous one at this point.
            add(line.number, FindingKind::LineCut, isSection ? std::string(name) : section,
                std::string(isKey ? name : std::string_view()),
                "line of " + std::to_string(line.text.size()) +
                    " characters: the game keeps only the first 127, " +
                    Quoted(line.text.substr(0, kMaxLineLength)));
        }

        if (isSection) {
            inSection = true;
            // section keeps the file's spelling for messages, while lookups use the lower-cased
            // name.
            section = std::string(name);
            keyLines.clear();
            const std::string lower = ToLowerAscii(name);
            const auto found = m_sections.find(lower);
            known = found == m_sections.end() ? nullptr : &found->second;
            sectionKind = m_kinds.Of(name);
            // A section the catalogue knows, written in other letter case: the message quotes the
            // catalogue's spelling.
            if (known != nullptr && known->name != name) {
                add(line.number, FindingKind::NameCase, section, "",
                    "section [" + section + "]: the game spells it [" + known->name +
                        "] and will not find this one");
            }
            // FirstOf records this header if it is the first with its name. Otherwise it returns
            // the earlier line, and since names are compared ignoring case, [e1] after [E1] counts
            // as a repeat.
            if (const std::size_t first = sectionLines.FirstOf(name, line.number);
                first != line.number) {
                add(line.number, FindingKind::Duplicate, section, "",
                    "section [" + section + "] again (first at line " + std::to_string(first) +
                        "): the game may take either");
            }
            // Header lines get no key tests.
            continue;
        }
        // Every line that is neither a header nor a key stops here.
        if (!isKey) {
            continue;
        }

        const std::string key(name);
        // The value runs from after the first '=' up to the first ';', with blanks trimmed:
        // "Strength = 300 ; note" gives "300".
        const std::string_view value =
            TrimBlanks(BeforeFirst(line.text.substr(line.text.find('=') + 1), ';'));
        const std::string lowerKey = ToLowerAscii(key);
        const std::string where = "[" + section + "] " + key;

        // Keys are compared lower-cased within the current section. The first line is kept, so
        // every repeat points back to it.
        const auto [first, isNew] = keyLines.try_emplace(lowerKey, line.number);
        if (!isNew) {
            add(line.number, FindingKind::Duplicate, section, key,
                where + " again (first at line " + std::to_string(first->second) +
                    "): the game may take either");
        }
        // Reported here, but the tests below still run; the later value checks skip an empty
        // value.
        if (value.empty()) {
            add(line.number, FindingKind::EmptyValue, section, key,
                where + " has no value: the game skips the line");
        }
        // Without a section kind the game's rules say nothing, and a default verdict makes each
        // test below that needs it false.
        const KeyVerdict verdict = sectionKind ? JudgeKey(*sectionKind, key) : KeyVerdict{};
        const KnownKey* offered = nullptr;
        if (known != nullptr) {
            if (const auto it = known->keys.find(lowerKey); it != known->keys.end()) {
                offered = &it->second;
            }
        }
        // Another spelling: a slip in the letters, or letter case the editor itself offers
        // ("Firepower" in a difficulty section). Letter case alone is the "letter case" finding.
        if (sectionKind && verdict.reading == KeyReading::OtherSpelling &&
            (ToLowerAscii(verdict.gameSpelling) != lowerKey ||
             (offered != nullptr && offered->name == key))) {
            // Reported as Spelling when the game's spelling differs by more than case, or when the
            // catalogue offers this exact spelling, since the later NameCase test would then stay
            // silent. No other test runs for the key.
            add(line.number, FindingKind::Spelling, section, key,
                where + ": the game reads " + verdict.gameSpelling + ", never " + key);
            continue;
        }
        // A key the catalogue offers but the game never reads is reported once. An unread key the
        // catalogue does not offer goes on to the tests below.
        if (sectionKind && verdict.reading == KeyReading::NotRead && offered != nullptr) {
            add(line.number, FindingKind::IgnoredKey, section, key,
                where + ": the game does not read this key (" + verdict.reason + ")");
            continue;
        }
        if (sectionKind && verdict.key != nullptr && offered == nullptr) {
            // A key the game reads that the catalogue does not describe: its reader alone
            // says what the game makes of the value.
            if (verdict.reading == KeyReading::OtherSpelling) {
                // Here the difference can only be letter case, because the Spelling test above
                // took every other OtherSpelling verdict.
                add(line.number, FindingKind::NameCase, section, key,
                    where + ": the game spells it " + verdict.gameSpelling +
                        " and will not find this one");
            } else if (!value.empty()) {
                if (auto note = GameReadingNote(*verdict.key, value); !note.empty()) {
                    add(line.number, FindingKind::GameReading, section, key,
                        where + " = " + std::string(value) + ": " + note);
                }
            }
            continue;
        }
        // Without a catalogue section nothing more is known of the key.
        if (known == nullptr) {
            continue;
        }
        const auto knownKey = known->keys.find(lowerKey);
        // A section the catalogue knows but a key it does not list there.
        if (knownKey == known->keys.end()) {
            add(line.number, FindingKind::UnknownKey, section, key,
                where + ": no such key in [" + known->name + "], the game ignores it");
            continue;
        }
        // A case-only difference is reported, but the value is still checked below.
        if (knownKey->second.name != key) {
            add(line.number, FindingKind::NameCase, section, key,
                where + ": the game spells it " + knownKey->second.name +
                    " and will not find this one");
        }
        // An empty value was already reported above.
        if (value.empty()) {
            continue;
        }
        if (verdict.key != nullptr && verdict.key->reader == GameReader::YesNo) {
            // Yes or no: what the game keeps depends on the key's built-in value.
            if (auto note = GameReadingNote(*verdict.key, value); !note.empty()) {
                add(line.number, FindingKind::GameReading, section, key,
                    where + " = " + std::string(value) + ": " + note);
            }
            continue;
        }
        // The catalogue descriptor judges the value, and the kind of fault picks the finding: any
        // fault other than UnknownName or ReadsOtherwise is BadValue.
        if (const auto problem = m_check.Check(knownKey->second.descriptor, key, value)) {
            const FindingKind found =
                problem->fault == ValueFault::UnknownName      ? FindingKind::UnknownName
                : problem->fault == ValueFault::ReadsOtherwise ? FindingKind::GameReading
                                                               : FindingKind::BadValue;
            add(line.number, found, section, key,
                where + " = " + std::string(value) + ": " + problem->text);
        } else if (verdict.key != nullptr && knownKey->second.descriptor.type != KeyType::Percent &&
                   knownKey->second.descriptor.type != KeyType::Real &&
                   verdict.key->reader == GameReader::Fixed) {
            // The catalogue offers a number the game reads in fixed point.
            if (auto note = GameReadingNote(*verdict.key, value); !note.empty()) {
                // Reached only when the descriptor check found nothing. Percent and Real
                // descriptors get no fixed-point note.
                add(line.number, FindingKind::GameReading, section, key,
                    where + " = " + std::string(value) + ": " + note);
            }
        }
    }

    // line still holds the last line read. A final line that has no line end and is not blank is
    // reported, while an empty text leaves anyLine false and gives no finding.
    if (anyLine && !line.hasLineEnd && !TrimBlanks(line.text).empty()) {
        add(line.number, FindingKind::NoFinalLineEnd, section, "",
            "the last line has no line end: the game drops it");
    }
    return findings;
}

} // namespace tacticon
