#pragma once

#include "core/game/GameReads.h"
#include "core/rulesfile/RulesFile.h"
#include "core/stack/LayerStack.h"

#include <optional>
#include <string>
#include <string_view>

namespace tacticon {

// The game finds a key only under the exact spelling its engine asks for, while the editor (and
// the file's own reader) match names without regard to letter case. These helpers tell the two
// apart and put a key's line under the game's spelling.

// The key's name as the file writes it on the line the reader finds (the first key of that name,
// letter case aside, in the first section of that name); nullopt when the file lacks the key.
std::optional<std::string> FileKeySpelling(const RulesFile& file, std::string_view section,
                                           std::string_view key);

// The spelling the game reads a key under, when the key as written is one the game reads under
// another spelling ("FirePower" for "Firepower" in [Easy], "Inaccuate" for "Inaccurate" in a
// projectile, "Repairable" for "Repariable"); nullopt when the game reads the spelling as it is,
// or does not read the key at all.
std::optional<std::string> GameSpellingOf(const SectionKinds& kinds, std::string_view section,
                                          std::string_view key);

// The edit that renames the key's line from `written` to `wanted`: the bytes of the name alone
// are replaced, the rest of the file stays byte for byte. In the form of a value write, so that
// LayerStack::Revert redoes it (forward) and undoes it: for a change of letter case alone the key
// keeps its value on both sides; otherwise the edit is the game's spelling coming into being with
// the line's value. nullopt when the file lacks the key, or already has a line under `wanted`
// apart from it (two lines of one key would leave the game a choice).
std::optional<KeyEdit> RenameKeyEdit(const RulesFile& file, const std::string& path,
                                     std::string_view section, std::string_view written,
                                     std::string_view wanted);

// What the tree marks beside a key and the panel says of it.
enum class GameMarkKind {
    None,
    NotRead,  // no reader of the key's kind of section asks for it: drawn greyed
    Spelling, // the game reads it under another spelling
};

struct GameMark {
    GameMarkKind kind = GameMarkKind::None;
    // "the game does not read this key: the game reads Tracked only for vehicles", "the game
    // reads FirePower, never Firepower"; empty for None.
    std::string text;
    // "not set: the game uses the built-in 1"; empty for a key of no known reader.
    std::string unset;
};

// The mark of the key `name` (as the file writes it, else as the tree offers it) of `section`;
// `set`: the file sets it. A key the file does not set, offered under a spelling that differs from
// the game's in letter case alone, is not marked: Apply writes it under the game's spelling.
GameMark MarkOfKey(const SectionKinds& kinds, std::string_view section, std::string_view name,
                   bool set);

// The status line's words for a rename: "Firepower written as FirePower, the spelling the game
// reads".
std::string RenameNote(std::string_view written, std::string_view wanted);

} // namespace tacticon
