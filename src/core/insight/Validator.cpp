#include "core/insight/Validator.h"

#include "core/catalogue/CatalogueSections.h"
#include "core/editor/EditorText.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/RulesFile.h"

#include <unordered_set>

namespace tacticon {

namespace {

struct Line {
    std::size_t number = 0;
    std::string_view text; // without its line end
    bool hasLineEnd = false;
};

std::vector<Line> SplitLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Line line;
        line.number = lines.size() + 1;
        const std::size_t lf = text.find('\n', pos);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        line.hasLineEnd = lf != std::string_view::npos;
        if (line.hasLineEnd && end > pos && text[end - 1] == '\r') {
            --end;
        }
        line.text = text.substr(pos, end - pos);
        pos = lf == std::string_view::npos ? text.size() : lf + 1;
        lines.push_back(line);
    }
    return lines;
}

// Where a line's meaning ends: a section header's "]", a key line's value before its inline
// comment; 0 for lines whose cut changes nothing the game reads.
std::size_t MeaningfulLength(std::string_view line, bool isSection, bool isKey) {
    if (isSection) {
        const std::size_t close = line.find(']');
        return close == std::string_view::npos ? TrimTrailingBlanks(line).size() : close + 1;
    }
    if (isKey) {
        return TrimTrailingBlanks(BeforeFirst(line, ';')).size();
    }
    return 0;
}

// Keys the game reads in every section of a category of items that the catalogue does not
// describe (the factory file sets them); they are known, and their values are not checked.
struct UndescribedKeys {
    ItemCategory category;
    std::initializer_list<std::string_view> keys;
};
const UndescribedKeys kUndescribedKeys[] = {
    {ItemCategory::Projectile, {"AA", "AG", "ASW", "Animates", "Arcing", "Arm", "Dropping"}},
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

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
    }
    return "";
}

Validator::Validator(const Catalogue& catalogue, bool withExpansion)
    : m_check(catalogue, withExpansion) {
    const auto addSection = [this, &catalogue](const std::string& name,
                                               const std::vector<SectionKey>& keys) {
        auto [it, added] = m_sections.try_emplace(ToLowerAscii(name));
        if (!added) {
            return; // the editor, like the catalogue's lookup, takes the first
        }
        it->second.name = name;
        for (const SectionKey& key : keys) {
            KnownKey known;
            known.name = std::string(TrimBlanks(key.name));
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
        for (unsigned id = range.first; id <= range.last; ++id) {
            const auto entry = catalogue.LoadEntry(static_cast<EntryId>(id));
            const auto item = entry ? ParseItemEntry(*entry) : std::nullopt;
            if (!item) {
                continue;
            }
            std::vector<SectionKey> keys;
            for (const EntryId descriptorId : catalogue.KeyRun(item->firstDescriptorId)) {
                if (auto key = catalogue.RunKeyName(descriptorId)) {
                    keys.push_back({std::move(key->name), descriptorId});
                }
            }
            for (const UndescribedKeys& extra : kUndescribedKeys) {
                if (extra.category == range.category) {
                    for (std::string_view key : extra.keys) {
                        keys.push_back({std::string(key), 0});
                    }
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
    const std::vector<Line> lines = SplitLines(text);

    std::string section;                 // as spelled in the file
    const KnownSection* known = nullptr; // the catalogue's section of that name
    std::unordered_map<std::string, std::size_t> sectionLines; // lower-case name -> first line
    std::unordered_map<std::string, std::size_t> keyLines;     // of the current section

    const auto add = [&findings](std::size_t line, FindingKind kind, std::string sectionName,
                                 std::string key, std::string message) {
        findings.push_back(
            {line, kind, std::move(sectionName), std::move(key), std::move(message)});
    };

    for (const Line& line : lines) {
        const std::string_view body = TrimLeadingBlanks(line.text);
        const bool isSection = !body.empty() && body.front() == '[';
        const bool isKey = !isSection && !body.empty() && body.front() != ';' && !section.empty() &&
                           body.find('=') != std::string_view::npos;

        if (line.text.size() > kMaxLineLength &&
            MeaningfulLength(line.text, isSection, isKey) > kMaxLineLength) {
            const std::string_view header = isSection ? body.substr(1) : std::string_view();
            add(line.number, FindingKind::LineCut,
                isSection ? std::string(TrimBlanks(BeforeFirst(header, ']'))) : section,
                isKey ? std::string(TrimBlanks(BeforeFirst(body, '='))) : std::string(),
                "line of " + std::to_string(line.text.size()) +
                    " characters: the game keeps only the first 127, " +
                    Quoted(line.text.substr(0, kMaxLineLength)));
        }

        if (isSection) {
            std::string_view name = body.substr(1);
            name = TrimBlanks(name.substr(0, name.find(']')));
            section = std::string(name);
            keyLines.clear();
            const std::string lower = ToLowerAscii(name);
            const auto found = m_sections.find(lower);
            known = found == m_sections.end() ? nullptr : &found->second;
            if (known != nullptr && known->name != name) {
                add(line.number, FindingKind::NameCase, section, "",
                    "section [" + section + "]: the game spells it [" + known->name +
                        "] and will not find this one");
            }
            const auto [first, isNew] = sectionLines.try_emplace(lower, line.number);
            if (!isNew) {
                add(line.number, FindingKind::Duplicate, section, "",
                    "section [" + section + "] again (first at line " +
                        std::to_string(first->second) + "): the game may take either");
            }
            continue;
        }
        if (!isKey) {
            continue;
        }

        const std::size_t eq = body.find('=');
        const std::string key(TrimBlanks(body.substr(0, eq)));
        const std::string_view value = TrimBlanks(BeforeFirst(body.substr(eq + 1), ';'));
        const std::string lowerKey = ToLowerAscii(key);
        const std::string where = "[" + section + "] " + key;

        const auto [first, isNew] = keyLines.try_emplace(lowerKey, line.number);
        if (!isNew) {
            add(line.number, FindingKind::Duplicate, section, key,
                where + " again (first at line " + std::to_string(first->second) +
                    "): the game may take either");
        }
        if (value.empty()) {
            add(line.number, FindingKind::EmptyValue, section, key,
                where + " has no value: the game skips the line");
        }
        if (known == nullptr) {
            continue;
        }
        const auto knownKey = known->keys.find(lowerKey);
        if (knownKey == known->keys.end()) {
            add(line.number, FindingKind::UnknownKey, section, key,
                where + ": no such key in [" + known->name + "], the game ignores it");
            continue;
        }
        if (knownKey->second.name != key) {
            add(line.number, FindingKind::NameCase, section, key,
                where + ": the game spells it " + knownKey->second.name +
                    " and will not find this one");
        }
        if (value.empty()) {
            continue;
        }
        if (const auto problem = m_check.Check(knownKey->second.descriptor, key, value)) {
            add(line.number,
                problem->fault == ValueFault::UnknownName ? FindingKind::UnknownName
                                                          : FindingKind::BadValue,
                section, key, where + " = " + std::string(value) + ": " + problem->text);
        }
    }

    if (!lines.empty() && !lines.back().hasLineEnd && !TrimBlanks(lines.back().text).empty()) {
        add(lines.back().number, FindingKind::NoFinalLineEnd, section, "",
            "the last line has no line end: the game drops it");
    }
    return findings;
}

} // namespace tacticon
