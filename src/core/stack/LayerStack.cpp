/*
 * Keeps an ordered stack of parsed rules files and answers, for each section and key, which
 * layer's value is in effect, both by the plain topmost-setter rule and by the game's own reading
 * rules from GameReads. Open and OpenFile fill m_files through Read, which keeps the file's stamp
 * taken before reading; Refresh and RefreshAll compare that stamp with the disk to reparse changed
 * layers. SetValue, RemoveKey and Revert each hand a lambda to the Write template, which applies
 * it to the layer's parse and commits the new text through FileChange, reading again and retrying
 * when the file changed underneath. KeyEdit records keep enough of each splice for Revert to undo
 * or redo it later.
 */
#include "core/stack/LayerStack.h"

#include "core/Text.h"
#include "core/rulesfile/Profile.h"

#include <cerrno>

#include <filesystem>
#include <system_error>

namespace tacticon {

// Maps each role to its lowercase label; the return after the switch covers a value outside the
// four enumerators, which falls back to the scenario label.
const char* LayerRoleName(LayerRole role) {
    switch (role) {
    case LayerRole::Rules:
        return "rules";
    case LayerRole::Expansion:
        return "expansion";
    case LayerRole::Scenario:
        return "scenario";
    case LayerRole::Multiplayer:
        return "multiplayer";
    }
    return "scenario";
}

// find_last_of takes either separator, so "a/b\\RULES.INI" gives "RULES.INI"; with no separator
// the whole path is the name, and a path ending in a separator gives an empty name.
std::string LayerFileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Position alone decides the bottom layer, whatever its name; above it only the two game file
// names are recognised, compared in lower case, so "AFTRMATH.INI" at index 1 is Expansion while
// "rules.ini" at index 2 is a Scenario.
LayerRole LayerRoleOf(std::string_view path, std::size_t index) {
    if (index == 0) {
        return LayerRole::Rules;
    }
    const std::string name = ToLowerAscii(LayerFileName(path));
    if (name == "aftrmath.ini") {
        return LayerRole::Expansion;
    }
    if (name == "mplayer.ini") {
        return LayerRole::Multiplayer;
    }
    return LayerRole::Scenario;
}

// Example: "700   ; speed" is cut at the first ';' to "700   ", then its trailing blanks are
// removed, giving "700".
std::string ValueTextFromFile(std::string_view raw) {
    return std::string(TrimTrailingBlanks(BeforeFirst(raw, ';')));
}

namespace {

// The bytes a value write replaces: the text after "=" up to an inline comment, blanks trimmed.
std::optional<std::string> ReplaceableValue(const RulesFile& file, std::string_view section,
                                            std::string_view key) {
    // nullopt tells a missing key apart from a key with an empty value, which comes back as an
    // empty string; KeyEdit's before and after depend on that difference.
    const auto raw = file.Lookup(section, key);
    if (!raw) {
        return std::nullopt;
    }
    return ValueTextFromFile(*raw);
}

} // namespace

// On failure the layer is left untouched and only the error is returned; callers decide whether to
// keep it in readError. Only a successful read replaces the parse and the stamp and clears
// readError.
int LayerStack::Read(const std::string& path, Layer& layer) {
    // The stamp taken before the read goes with the text, so a change during the read is seen
    // by the next Refresh.
    const FileStamp stamp = StampOf(path);
    std::string text;
    if (const int error = ReadWholeFile(path, text); error != 0) {
        return error;
    }
    // The game does not read a UTF-16 file; it reads as empty and is never written.
    if (IsUtf16Text(text)) {
        return kUtf16File;
    }
    layer.file = RulesFile(std::move(text));
    layer.stamp = stamp;
    layer.readError = 0;
    return 0;
}

// Unlike Open, the old stack is replaced even when the read fails: the layer stays with its
// default parse and the error in readError, so a later Write can create the file.
int LayerStack::OpenFile(const std::string& path) {
    Layer layer;
    layer.path = path;
    layer.name = LayerFileName(path);
    layer.role = LayerRole::Rules;
    layer.readError = Read(path, layer);
    const int error = layer.readError;
    m_files.clear();
    m_files.push_back(std::move(layer));
    // A single layer is both the bottom layer and the edited one.
    m_edited = 0;
    return error;
}

// Linear search with exact string comparison: the same file under another spelling of its path is
// not found, and the first match wins if a path is listed twice.
std::optional<std::size_t> LayerStack::IndexOf(const std::string& path) const {
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (m_files[i].path == path) {
            return i;
        }
    }
    return std::nullopt;
}

// Each pass takes the writers' lock, brings the parse up to date if it is stale, applies change,
// and stops without writing if the revision did not move. A kFileChanged commit clears the stamp
// so the next pass reads again and applies change again; because change can run more than once,
// each lambda rebuilds its KeyEdit from scratch. Any other error leaves the loop, and the layer is
// then read again so its parse drops the uncommitted edit.
template <typename Change> int LayerStack::Write(std::size_t index, Change change, KeyEdit* edit) {
    // An out-of-range index gives ENOENT, as Revert does for an unknown path.
    if (index >= m_files.size()) {
        return ENOENT;
    }
    Layer& layer = m_files[index];
    FileChange file;
    int error = file.Begin(layer.path, ProfileWriteFlush());
    while (error == 0) {
        // The layer's own parse is the file's text while the stamps agree; otherwise another
        // program wrote the file (or it is new) and it is read under the lock.
        if (!file.Stamp().exists) {
            // A missing file starts from an empty parse, so the write creates it holding only the
            // new key.
            layer.file = RulesFile();
        } else if (!(layer.stamp == file.Stamp()) || layer.readError != 0) {
            std::string text;
            if (error = file.Read(text); error != 0) {
                break;
            }
            if (IsUtf16Text(text)) {
                return kUtf16File;
            }
            layer.file = RulesFile(std::move(text));
            layer.stamp = file.Stamp();
            layer.readError = 0;
        }
        // Comparing revisions before and after change tells whether the parse was altered; an
        // unchanged revision writes nothing and leaves the edit's removed and inserted as the
        // lambda set them, both empty.
        const std::uint64_t revision = layer.file.Revision();
        // A nonzero verdict such as EINVAL returns before Commit, so the file on disk is
        // untouched.
        if (const int verdict = change(layer.file); verdict != 0) {
            return verdict;
        }
        if (layer.file.Revision() == revision) {
            return 0; // nothing to write
        }
        error = file.Commit(layer.file.Text());
        if (error == 0) {
            // The stamp taken at Commit matches the new text, so the next Refresh of this layer
            // reads nothing.
            layer.stamp = file.Stamp();
            if (edit != nullptr) {
                const RulesFile::Splice& splice = layer.file.LastChange();
                edit->offset = splice.offset;
                edit->removed = splice.removed;
                edit->inserted = splice.inserted;
            }
            return 0;
        }
        // The parse holds a change the file does not: it is read again.
        layer.stamp = FileStamp{};
        // Only kFileChanged starts another pass; any other Commit error ends the loop with error
        // still set.
        if (error == kFileChanged) {
            error = 0; // read and edit again
        }
    }
    // If this read fails too, the cleared stamp makes the next Refresh or Write read the file.
    if (Read(layer.path, layer) != 0) {
        layer.stamp = FileStamp{};
    }
    return error;
}

// Because the lambda rebuilds *edit on every pass, a retry after kFileChanged records the before
// value of the freshly read file, not of the stale parse.
int LayerStack::SetValue(std::size_t index, std::string_view section, std::string_view key,
                         std::string_view value, KeyEdit* edit) {
    return Write(
        index,
        [&](RulesFile& file) {
            if (edit != nullptr) {
                *edit = KeyEdit{m_files[index].path,
                                std::string(section),
                                std::string(key),
                                ReplaceableValue(file, section, key),
                                std::nullopt,
                                0,
                                {},
                                {}};
            }
            // A refused set returns before after is filled, so the edit holds only its before
            // value.
            if (!file.SetValue(section, key, value)) {
                return EINVAL;
            }
            if (edit != nullptr) {
                edit->after = ReplaceableValue(file, section, key);
            }
            return 0;
        },
        edit);
}

// The edit's after stays nullopt since the key is gone; if removing an absent key leaves the
// revision as it was, Write writes nothing.
int LayerStack::RemoveKey(std::size_t index, std::string_view section, std::string_view key,
                          KeyEdit* edit) {
    return Write(
        index,
        [&](RulesFile& file) {
            if (edit != nullptr) {
                *edit = KeyEdit{m_files[index].path,
                                std::string(section),
                                std::string(key),
                                ReplaceableValue(file, section, key),
                                std::nullopt,
                                0,
                                {},
                                {}};
            }
            file.RemoveKey(section, key);
            return 0;
        },
        edit);
}

// For undo (forward false) the bytes expected at offset are edit.inserted, they give way to
// edit.removed, and the fallback value is edit.before; redo swaps each pair.
int LayerStack::Revert(const KeyEdit& edit, bool forward) {
    const std::optional<std::size_t> index = IndexOf(edit.path);
    if (!index) {
        return ENOENT;
    }
    const std::string& present = forward ? edit.removed : edit.inserted;
    const std::string& wanted = forward ? edit.inserted : edit.removed;
    const std::optional<std::string>& value = forward ? edit.after : edit.before;
    return Write(
        *index,
        [&](RulesFile& file) {
            const std::string_view text = file.Text();
            // The byte splice is used only when all hold: the edit changed bytes, the offset and
            // length fit in the current text (checked as a subtraction so the sum cannot wrap),
            // the expected bytes sit there, and the key still reads the value the edit left (after
            // for undo, before for redo).
            if (edit.removed != edit.inserted && edit.offset <= text.size() &&
                text.size() - edit.offset >= present.size() &&
                text.substr(edit.offset, present.size()) == present &&
                ReplaceableValue(file, edit.section, edit.key) ==
                    (forward ? edit.before : edit.after)) {
                file.Replace(edit.offset, present.size(), wanted);
                return 0;
            }
            // Otherwise the value is written by key; a nullopt value means the key did not exist
            // at that point, so it is removed.
            if (value) {
                return file.SetValue(edit.section, edit.key, *value) ? 0 : EINVAL;
            }
            file.RemoveKey(edit.section, edit.key);
            return 0;
        },
        nullptr);
}

// Layers are built in a local vector and moved in only after every read succeeds, which is how a
// failure leaves m_files and m_edited as they were.
int LayerStack::Open(const std::vector<std::string>& paths, std::string* failedPath) {
    std::vector<Layer> layers(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Layer& layer = layers[i];
        layer.path = paths[i];
        layer.name = LayerFileName(paths[i]);
        layer.role = LayerRoleOf(paths[i], i);
        if (const int error = Read(paths[i], layer); error != 0) {
            if (failedPath != nullptr) {
                *failedPath = paths[i];
            }
            return error;
        }
    }
    m_files = std::move(layers);
    // The top layer becomes the edited one; an empty path list gives an empty stack with m_edited
    // 0.
    m_edited = m_files.empty() ? 0 : m_files.size() - 1;
    return 0;
}

bool LayerStack::SetEditedLayer(std::size_t index) {
    if (index >= m_files.size()) {
        return false;
    }
    m_edited = index;
    return true;
}

// Example: "  ; note" is cut to "  " and trims to empty, so it does not count as set, while "0"
// does.
bool LayerStack::Sets(std::string_view raw) {
    return !TrimBlanks(BeforeFirst(raw, ';')).empty();
}

std::optional<LayerValue> LayerStack::Effective(std::string_view section,
                                                std::string_view key) const {
    // Counting down with i-- > 0 visits top to bottom without wrapping below zero; the first
    // setter found is the topmost.
    for (std::size_t i = m_files.size(); i-- > 0;) {
        const auto raw = m_files[i].file.Lookup(section, key);
        if (raw && Sets(*raw)) {
            return LayerValue{i, ValueTextFromFile(*raw)};
        }
    }
    return std::nullopt;
}

// Walks bottom to top so each later reading layer overrides the result: a setting layer takes
// over, and a layer holding the section without setting a resetting key puts its built-in value
// back and clears any earlier setter. Example: RULES.INI sets Verses and map.mpr at index 1 has
// [HE] without it, so builtIn is true and resetBy is 1. Layers whose section the game does not
// read go into unread and are otherwise skipped.
GameEffective LayerStack::EffectiveInGame(std::string_view section, std::string_view key,
                                          const SectionKinds& kinds) const {
    GameEffective result;
    const std::optional<SectionKind> kind = kinds.Of(section);
    // A section kinds does not know gives no kind, so no layer is skipped and no reset applies,
    // which matches Effective.
    const GameKey* gameKey = kind ? FindGameKey(*kind, key) : nullptr;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const Layer& layer = m_files[i];
        const auto raw = layer.file.Lookup(section, key);
        const bool sets = raw && Sets(*raw);
        if (kind && !LayerReadsSection(*kind, i, layer.name)) {
            if (sets) {
                result.unread.push_back(i);
            }
            continue;
        }
        if (sets) {
            result.setter = LayerValue{i, ValueTextFromFile(*raw)};
            result.value = result.setter->value;
            result.builtIn = false;
            result.resetBy.reset();
        } else if (gameKey != nullptr && gameKey->resets && layer.file.HasSection(section)) {
            result.setter.reset();
            result.value = std::string(gameKey->builtIn);
            result.builtIn = true;
            result.resetBy = i;
        }
    }
    // A reset outranks unread layers in cause; the unread explanation names the topmost unread
    // setter.
    if (result.resetBy) {
        result.resetReason = m_files[*result.resetBy].name + " has [" + std::string(section) +
                             "] without " + std::string(key);
        result.cause = "built-in " + result.value + ": " + result.resetReason;
    } else if (!result.unread.empty()) {
        const Layer& ignored = m_files[result.unread.back()];
        result.cause = ignored.name + "'s [" + std::string(section) +
                       "] is not read: the game reads it only from RULES.INI and AFTRMATH.INI "
                       "at start-up";
    }
    return result;
}

// Bottom to top, so SetByText walks it in reverse to list the value in effect first.
std::vector<LayerValue> LayerStack::Setters(std::string_view section, std::string_view key) const {
    std::vector<LayerValue> setters;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const auto raw = m_files[i].file.Lookup(section, key);
        if (raw && Sets(*raw)) {
            setters.push_back({i, ValueTextFromFile(*raw)});
        }
    }
    return setters;
}

std::string LayerStack::SetByText(std::string_view section, std::string_view key) const {
    const std::vector<LayerValue> setters = Setters(section, key);
    if (setters.empty()) {
        return "set by no layer";
    }
    std::string text = "set by ";
    // Reverse iteration puts the winner first; "; " goes between entries but not before the first.
    for (auto it = setters.rbegin(); it != setters.rend(); ++it) {
        if (it != setters.rbegin()) {
            text += "; ";
        }
        text += m_files[it->layer].name + ": " + it->value;
    }
    return text;
}

// Unlike Effective, the raw text is returned with its comment: the topmost setting layer wins; if
// none sets the key, the topmost layer holding it at all gives its unset text; else "Empty". Each
// result is cut to kProfileBufferSize - 1 bytes, the most a buffer of that size holds with its
// terminator.
std::string LayerStack::ReadRaw(std::string_view section, std::string_view key) const {
    std::optional<std::string_view> unset;
    for (std::size_t i = m_files.size(); i-- > 0;) {
        const auto raw = m_files[i].file.Lookup(section, key);
        if (!raw) {
            continue;
        }
        if (Sets(*raw)) {
            return std::string(raw->substr(0, kProfileBufferSize - 1));
        }
        // Only the first unset hit, which is the topmost, is kept.
        if (!unset) {
            unset = raw;
        }
    }
    return unset ? std::string(unset->substr(0, kProfileBufferSize - 1)) : std::string("Empty");
}

// The lambda holds only the pointer, so each call sees the stack's current layers, including later
// refreshes and writes.
ValueReader LayerStack::Reader() const {
    return [this](std::string_view section, std::string_view key) { return ReadRaw(section, key); };
}

// Any error, including one from is_regular_file, ends the loop and keeps whatever was found so
// far.
GameLayerFiles FindGameLayerFiles(const std::string& gameFolder) {
    GameLayerFiles files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(gameFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        const std::string name = ToLowerAscii(it->path().filename().string());
        // Names other than the three give a null slot and are ignored.
        std::string* slot = name == "rules.ini"      ? &files.rules
                            : name == "aftrmath.ini" ? &files.expansion
                            : name == "mplayer.ini"  ? &files.multiplayer
                                                     : nullptr;
        // Of two names that differ only in letter case, the first in name order is taken.
        if (slot != nullptr && (slot->empty() || it->path().string() < *slot)) {
            *slot = it->path().string();
        }
    }
    return files;
}

// MPLAYER.INI is never added here, and the scenario path is pushed as given. Example: rules and
// expansion present with withExpansion true gives {rules, expansion, scenario}.
std::vector<std::string> ScenarioStack(const GameLayerFiles& files, const std::string& scenario,
                                       bool withExpansion) {
    if (files.rules.empty()) {
        return {};
    }
    std::vector<std::string> paths{files.rules};
    if (withExpansion && !files.expansion.empty()) {
        paths.push_back(files.expansion);
    }
    paths.push_back(scenario);
    return paths;
}

// Every layer is refreshed even after an error; only the first nonzero error is kept.
int LayerStack::RefreshAll(bool* changed) {
    int first = 0;
    bool any = false;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        bool layerChanged = false;
        const int error = Refresh(i, &layerChanged);
        if (error != 0 && first == 0) {
            first = error;
        }
        any = any || layerChanged;
    }
    if (changed != nullptr) {
        *changed = any;
    }
    return first;
}

// An out-of-range index is not an error. A file that does not exist never counts as unchanged, so
// it is read again on each call.
int LayerStack::Refresh(std::size_t index, bool* changed) {
    if (changed != nullptr) {
        *changed = false;
    }
    if (index >= m_files.size()) {
        return 0;
    }
    Layer& layer = m_files[index];
    const FileStamp stamp = StampOf(layer.path);
    // Stamp equality is the only change test; a matching stamp of an existing file skips the read.
    if (stamp.exists && stamp == layer.stamp) {
        return 0;
    }
    if (const int error = Read(layer.path, layer); error != 0) {
        // The parse from the last good read stays; readError makes the next Write read the file
        // before editing it.
        layer.readError = error;
        return error;
    }
    if (changed != nullptr) {
        *changed = true;
    }
    return 0;
}

} // namespace tacticon
