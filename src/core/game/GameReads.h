#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// What the game's engine reads from its rules files: for each kind of section, every key it asks
// for, spelled as the engine spells it, how the engine reads the value, the value the engine holds
// before any file is read, and whether a file that has the section but not the key puts that value
// back. The catalogue says what the editor offers; this table says what the game does with it.
// The facts come from the engine's released source (GPL v3); each group of rows names the file
// and the function whose reads it lists.

// How the engine turns a value's text into what it uses.
enum class GameReader {
    WholeNumber, // "$" before or "h"/"H" after: hexadecimal; else decimal as C's atoi reads it
    Fixed,       // 8.8 fixed point: a real number, or a percentage when "%" follows the digits
    YesNo,       // by its first character; anything else keeps the value the game had
    Name,        // the name of one item or of one fixed value, letter case ignored
    NameList,    // names split at commas, blanks kept, each matched without regard to case
    Text,        // taken as written (a picture's file name, a theme's scenario and owner)
    Verses,      // five fixed-point values split at commas; a missing one is 0
    Powerup,     // share, animation and an optional number, split at commas
};

// "whole number", "fixed-point number", "yes/no", "name", "list of names", "text", "verses",
// "power-up".
const char* GameReaderName(GameReader reader);

enum class SectionKind {
    General,
    Recharge,
    AI,
    IQ,
    Country,
    Difficulty,
    Infantry,
    Vehicle,
    Ship,
    Aircraft,
    Building,
    Weapon,
    Projectile,
    Warhead,
    Land,
    Mission,
    Powerups,
    Aftermath,
    Maximums,
    MultiplayerDefaults,
    ThemeControl,
};

// "general", "recharge", ..., "vehicle", ..., "theme control": the kind in a modder's words.
const char* SectionKindName(SectionKind kind);

// One key the engine reads.
struct GameKey {
    std::string_view name;    // exactly as the engine asks for it
    GameReader reader;        // how it reads the value
    std::string_view builtIn; // the value before any file, in the file's notation; empty when
                              // each item has its own (the engine's built-in tables)
    bool resets = false;      // read with a fixed default whenever its section is present: a file
                              // with the section but without the key puts `builtIn` back
};

// The keys of one kind of section.
struct GameSectionReads {
    SectionKind kind;
    std::string_view source;                       // the engine's file and function that read it
    bool startUpOnly;                              // read once at start-up, from RULES.INI and
                                                   // AFTRMATH.INI only
    std::array<std::span<const GameKey>, 3> parts; // the keys, in up to three shared parts
};

// Every kind of section, in the order of SectionKind.
std::span<const GameSectionReads> AllGameSections();
const GameSectionReads& GameSectionOf(SectionKind kind);

// The key `key` of a kind of section, spelled exactly as the engine asks for it; nullptr when the
// engine does not ask for that spelling.
const GameKey* FindGameKey(SectionKind kind, std::string_view key);

// The names of the fixed sections: General, Recharge, AI, IQ, the eight countries, the three
// difficulty levels, Powerups, Aftermath, Maximums, MultiplayerDefaults and ThemeControl; the
// land types. Letter case is ignored. Item sections (units, buildings, weapons, ...) are known
// by their catalogue groups (ItemSectionKinds).
std::optional<SectionKind> FixedSectionKind(std::string_view section);

// Whether the game reads a key written in a file, and how.
enum class KeyReading {
    Read,          // the engine asks for exactly this spelling
    OtherSpelling, // it asks for another spelling (letter case, or a slip of the engine's or the
                   // file's own): the line is never read
    NotRead,       // no reader of this kind of section asks for it
};

struct KeyVerdict {
    KeyReading reading = KeyReading::NotRead;
    const GameKey* key = nullptr; // the key the engine reads (Read, OtherSpelling)
    std::string gameSpelling;     // the engine's spelling (Read, OtherSpelling)
    std::string reason;           // for NotRead: "the game reads Tracked only for vehicles",
                                  // "the game reads Reload for no kind of section"
};

KeyVerdict JudgeKey(SectionKind kind, std::string_view key);

// Whether a file at `layer` (0: the bottom) named `fileName` is read for sections of `kind`:
// start-up-only sections are read from RULES.INI and AFTRMATH.INI alone.
bool LayerReadsSection(SectionKind kind, std::size_t layer, std::string_view fileName);

} // namespace tacticon

namespace tacticon {

class Catalogue;
class SectionKinds;

// What the game does with one key of one section, in the terms the tree and the panel show.
struct GameKeyInfo {
    std::optional<SectionKind> kind; // nullopt: a section the game does not read by a rule
    KeyReading reading = KeyReading::NotRead;
    const GameKey* key = nullptr; // the key the game reads (Read, OtherSpelling)
    std::string gameSpelling;     // the line the game finds: "FirePower" for "Firepower"
    // One sentence for a tooltip or the panel; empty when the game reads the key as written:
    // "the game does not read this key: the game reads Tracked only for vehicles",
    // "the game reads FirePower, never Firepower".
    std::string mark;
    // What the game uses while no file sets the key: "not set: the game uses the built-in 1",
    // "not set: the game uses the item's own built-in value"; empty for an unknown key.
    std::string unset;
};

GameKeyInfo AboutGameKey(const SectionKinds& kinds, std::string_view section, std::string_view key);

// What the game makes of `value` for a key it reads, in a modder's words ("the game reads 75 %,
// that is 7500%", "the game drops ' tent': ..."); empty when it reads the value as it looks.
// Names are not looked up here (the value check knows the items).
std::string GameReadingNote(const GameKey& key, std::string_view value);

// The kind of every section the game reads: the fixed sections by name, the items by the group
// the catalogue files them in (the expansion's included), letter case ignored.
class SectionKinds {
public:
    explicit SectionKinds(const Catalogue& catalogue);
    std::optional<SectionKind> Of(std::string_view section) const;

private:
    std::vector<std::pair<std::string, SectionKind>> m_items; // lower-case name, sorted
};

} // namespace tacticon
