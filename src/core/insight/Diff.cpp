#include "core/insight/Diff.h"

#include "core/Text.h"
#include "core/insight/KeyMarks.h"

#include <map>

namespace tacticon {

namespace {

std::string Shown(const std::optional<std::string>& value) {
    return value ? *value : std::string("(not set)");
}

// What the game uses for a key: the file's value, or the factory default when the file leaves
// the key unset or empty.
std::string Effective(const std::optional<std::string>& value, const std::string& defaultText) {
    if (value && !TrimBlanks(*value).empty()) {
        return *value;
    }
    return defaultText;
}

} // namespace

std::vector<DiffEntry> DiffAgainstDefaults(const TreeKeys& file, const ValueCheck& check) {
    std::vector<DiffEntry> entries;
    for (const TreeKey& key : file.Keys()) {
        const std::optional<std::string_view> value = file.Value(key);
        if (!value) {
            continue;
        }
        const KeyDescriptor& descriptor = check.Facts(key.descriptorId).descriptor;
        const std::optional<std::string> factory = FactoryText(key);
        if (!DiffersFromFactory(check, descriptor, factory, value)) {
            continue;
        }
        entries.push_back({key.section, key.name, factory, std::string(*value),
                           factory ? *factory : std::string()});
    }
    return entries;
}

std::vector<DiffEntry> DiffTrees(const TreeKeys& file, const TreeKeys& other,
                                 const ValueCheck& check) {
    std::vector<DiffEntry> entries;
    for (const TreeKey& key : file.Keys()) {
        // Trees of one catalogue have the same shape, so the node is the same key in both.
        const TreeKey* base = other.Find(key.node);
        if (base == nullptr || base->section != key.section || base->name != key.name) {
            base = other.Find(other.FindNode(key.section, key.name));
        }
        if (base == nullptr) {
            continue;
        }
        const auto text = [](std::optional<std::string_view> view) {
            return view ? std::optional<std::string>(*view) : std::nullopt;
        };
        const std::optional<std::string> value = text(file.Value(key));
        const std::optional<std::string> baseValue = text(other.Value(*base));
        const auto& [descriptor, defaultText] = check.Facts(key.descriptorId);
        const std::string mine = Effective(value, defaultText);
        const std::string theirs = Effective(baseValue, defaultText);
        // An unset key of unknown default is the game's own value; of a choice key, that is the
        // factory value the catalogue could not list, so it may well be the other's.
        const bool unknown = mine.empty() || theirs.empty();
        const bool same =
            unknown ? (mine.empty() && theirs.empty()) || descriptor.type == KeyType::Choice
                    : check.SameToGame(descriptor, mine, theirs);
        if (same) {
            continue;
        }
        entries.push_back({key.section, key.name, baseValue, value, defaultText});
    }
    return entries;
}

std::string FormatDiff(const std::vector<DiffEntry>& entries) {
    std::string text;
    for (const DiffEntry& entry : entries) {
        text += "[" + entry.section + "] " + entry.key + ": " + Shown(entry.before) + " -> " +
                Shown(entry.after) + "\n";
    }
    return text;
}

std::string FormatIniFragment(const std::vector<DiffEntry>& entries) {
    // Sections in the order they first appear, each with its keys.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const DiffEntry*>> bySection;
    for (const DiffEntry& entry : entries) {
        auto [it, added] = bySection.try_emplace(entry.section);
        if (added) {
            order.push_back(entry.section);
        }
        it->second.push_back(&entry);
    }
    std::string text;
    for (const std::string& section : order) {
        if (!text.empty()) {
            text += "\n";
        }
        text += "[" + section + "]\n";
        for (const DiffEntry* entry : bySection[section]) {
            const std::string value = Effective(entry->after, entry->defaultText);
            if (value.empty()) {
                text += "; " + entry->key + " is not set\n";
            } else {
                text += entry->key + "=" + value + "\n";
            }
        }
    }
    return text;
}

} // namespace tacticon
