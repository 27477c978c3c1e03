#pragma once

#include "core/game/GameReads.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/RulesFile.h"
#include "core/stack/ValueReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// What a layer is to the game, told by its file name: the bottom layer is the rules file,
// AFTRMATH.INI the expansion's file, MPLAYER.INI the rules of skirmish and network games, and any
// other file a scenario (a map or mission, whose sections of a rule's name override it).
enum class LayerRole { Rules, Expansion, Scenario, Multiplayer };

// "rules", "expansion", "scenario", "multiplayer".
const char* LayerRoleName(LayerRole role);

// The role of the file at `path` standing at `index` in a stack (0: the bottom).
LayerRole LayerRoleOf(std::string_view path, std::size_t index);

// The file name of a path: the text after its last "/" (or "\").
std::string LayerFileName(std::string_view path);

// One layer's setting of a key.
struct LayerValue {
    std::size_t layer = 0;
    std::string value; // as a key label shows it: cut at ";", trailing blanks removed
};

// The value the game ends with for one key over a stack, and why.
struct GameEffective {
    std::optional<LayerValue> setter; // the layer whose value is in effect; nullopt when the game's
                                      // built-in value is (or no layer and no built-in is known)
    std::string value;                // the value in effect: the setter's, else the built-in
    bool builtIn = false;             // the game's built-in value is in effect
    std::optional<std::size_t> resetBy; // the layer whose section put the built-in value back
    std::vector<std::size_t> unread;    // layers that set the key where the game does not read it
    std::string resetReason;            // "map.mpr has [HE] without Verses"; empty without a reset
    // Why, in a modder's words: "built-in 100%,100%,100%,100%,100%: map.mpr has [HE] without
    // Verses", "MPLAYER.INI's [Maximums] is not read: the game reads it only from RULES.INI and
    // AFTRMATH.INI at start-up"; empty when the topmost setter simply wins.
    std::string cause;
};

// One write to one layer, as undo needs it: the key, its value before and after (nullopt: the
// file did not hold the key, or no longer does), and the bytes it changed: at `offset`, `removed`
// gave way to `inserted`.
struct KeyEdit {
    std::string path; // the layer's file
    std::string section;
    std::string key;
    std::optional<std::string> before; // the replaceable value text (after "=", before a comment)
    std::optional<std::string> after;
    std::size_t offset = 0;
    std::string removed;
    std::string inserted;
};

// The rules files the editor has open, which the game reads one over another, bottom to top:
// RULES.INI, then AFTRMATH.INI when the expansion is installed, the scenario's file, and
// MPLAYER.INI in skirmish and network games with the expansion. A plain rules file is a stack of
// one. Each file is read once, with the rules file's reader, and written through the stack: a
// write edits the layer's own parse and puts it in place under the writers' lock, reading the file
// again only when another program changed it. A key's value in effect is that of the topmost layer
// that sets it; as the game reads a file, a key whose value is empty once an inline comment is cut
// does not count as set. One layer is the edited one, the top layer at first; choosing another
// reads no file.
class LayerStack {
public:
    struct Layer {
        std::string path;
        std::string name; // the file name
        LayerRole role = LayerRole::Rules;
        RulesFile file;
        FileStamp stamp;   // taken before the read
        int readError = 0; // why the file could not be read (it then reads as empty), or 0
    };

    // Reads the files, bottom to top. Gives 0, or the error number of the first file that cannot
    // be read, with `failedPath` (if given) naming it; the stack then stays as it was.
    int Open(const std::vector<std::string>& paths, std::string* failedPath = nullptr);
    // A stack of one file. A file that cannot be read (missing, refused) is a layer that reads as
    // empty, as the profile read answers with its fallbacks; gives why, or 0. A write makes it.
    int OpenFile(const std::string& path);

    std::size_t Size() const { return m_files.size(); }
    bool Empty() const { return m_files.empty(); }
    const Layer& At(std::size_t index) const { return m_files[index]; }

    std::size_t EditedLayer() const { return m_edited; }
    // False, and no change, for an index outside the stack.
    bool SetEditedLayer(std::size_t index);
    const Layer& Edited() const { return m_files[m_edited]; }

    // The layer whose value is in effect and its value; nullopt when no layer sets the key.
    std::optional<LayerValue> Effective(std::string_view section, std::string_view key) const;
    // The value the game reads over the stack: as Effective, and also
    //  - a key the game reads with a fixed default whenever its section is present (GameReads.h)
    //    goes back to its built-in value in a layer that has the section but not the key;
    //  - a section the game reads only at start-up counts only in RULES.INI and AFTRMATH.INI.
    // `kinds` tells what kind of section `section` is; a section it does not know is read as
    // Effective reads it.
    GameEffective EffectiveInGame(std::string_view section, std::string_view key,
                                  const SectionKinds& kinds) const;

    // Every layer that sets the key, bottom to top.
    std::vector<LayerValue> Setters(std::string_view section, std::string_view key) const;

    // The layers that set a key, top first, in the words of the tree's tooltips: "set by MAP.INI:
    // 700; RULES.INI: 800", or "set by no layer".
    std::string SetByText(std::string_view section, std::string_view key) const;

    // The raw text a tree label is made from, as the profile read gives it: the value in effect,
    // else (no layer sets the key) the topmost empty value, else "Empty". The reader refers to
    // this stack, which must outlive it and keep its place.
    ValueReader Reader() const;
    std::string ReadRaw(std::string_view section, std::string_view key) const;

    // Reads a layer again when its file changed since it was read. Gives 0 or the error number
    // (the layer then keeps what it held); `changed` (if given) tells whether it was read again.
    int Refresh(std::size_t index, bool* changed = nullptr);
    // Refreshes every layer; gives the first error and tells whether any layer was read again.
    int RefreshAll(bool* changed = nullptr);

    // Writes one key into a layer (RulesFile::SetValue's rules), or removes it. Gives 0, or the
    // error number (EINVAL for a refused name or value, kUtf16File, a write's error); the file is
    // then untouched. `edit` (if given) receives what the write did; a write that changes no byte
    // leaves `edit->removed` and `edit->inserted` equal.
    int SetValue(std::size_t index, std::string_view section, std::string_view key,
                 std::string_view value, KeyEdit* edit = nullptr);
    int RemoveKey(std::size_t index, std::string_view section, std::string_view key,
                  KeyEdit* edit = nullptr);
    // Puts back what `edit` did to the layer whose file it names (`forward` false: undo; true:
    // redo). Where the file still holds the bytes the edit left, they are spliced back, so the
    // file is byte for byte what it was; where another program changed them since, the key's
    // value is written back instead (or the key removed). Gives 0, ENOENT when no layer has that
    // file, or the write's error.
    int Revert(const KeyEdit& edit, bool forward);
    // The layer whose file is `path`; nullopt when none.
    std::optional<std::size_t> IndexOf(const std::string& path) const;

    // Whether a raw value counts as set: something before an inline comment.
    static bool Sets(std::string_view raw);

private:
    static int Read(const std::string& path, Layer& layer);
    // Applies `change` to layer `index` and writes it, all under the writers' lock (see the class).
    template <typename Change> int Write(std::size_t index, Change change, KeyEdit* edit);

    std::vector<Layer> m_files;
    std::size_t m_edited = 0;
};

// The game's own layer files in its folder, file names matched without regard to letter case;
// each path is empty when the folder lacks the file.
struct GameLayerFiles {
    std::string rules;       // RULES.INI
    std::string expansion;   // AFTRMATH.INI: the expansion is installed
    std::string multiplayer; // MPLAYER.INI
};
GameLayerFiles FindGameLayerFiles(const std::string& gameFolder);

// The stack the game reads for a scenario: RULES.INI, AFTRMATH.INI when `withExpansion` is set
// and the folder holds it, then the scenario on top. Without a RULES.INI the stack is empty.
std::vector<std::string> ScenarioStack(const GameLayerFiles& files, const std::string& scenario,
                                       bool withExpansion);

} // namespace tacticon
