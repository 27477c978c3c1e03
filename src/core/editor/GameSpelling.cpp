/*
 * Finds the bytes of a key's name in a RulesFile's text by working back from the view that Lookup
 * returns. That place is then used to report the file's spelling and to build a rename edit that
 * replaces only those bytes. FindKeyName is the shared step for FileKeySpelling and RenameKeyEdit,
 * and both give nullopt when it finds nothing. GameSpellingOf and MarkOfKey take the game's
 * verdict from SectionKinds through JudgeKey and AboutGameKey, and MarkOfKey turns that verdict
 * into the tree's mark.
 */
#include "core/editor/GameSpelling.h"

#include "core/Text.h"

namespace tacticon {

namespace {

// Where the name of the key's line lies in the file's text; nullopt when the file lacks the key.
struct NamePlace {
    std::size_t offset = 0;
    std::string_view name;
};

std::optional<NamePlace> FindKeyName(const RulesFile& file, std::string_view section,
                                     std::string_view key) {
    const std::optional<std::string_view> value = file.Lookup(section, key);
    if (!value) {
        return std::nullopt;
    }
    const std::string_view text = file.Text();
    // The value is a view into the text; its line starts after the line end before it.
    const char* begin = text.data();
    // This guards the pointer arithmetic below: a value view that does not lie inside Text() gives
    // nullopt rather than a bogus offset.
    if (value->data() < begin || value->data() > begin + text.size()) {
        return std::nullopt;
    }
    const auto valueAt = static_cast<std::size_t>(value->data() - begin);
    // The search runs backward from the byte before the value. At valueAt 0, rfind may find a '\n'
    // at offset 0 itself, and the lineEnd >= valueAt test treats that as no line end, so the line
    // starts at 0.
    const std::size_t lineEnd = text.rfind('\n', valueAt == 0 ? 0 : valueAt - 1);
    const std::size_t lineBegin =
        (lineEnd == std::string_view::npos || lineEnd >= valueAt) ? 0 : lineEnd + 1;
    // The line is taken only up to the value's first byte, so it holds the name and the "=" but
    // not the value.
    const std::string_view line = text.substr(lineBegin, valueAt - lineBegin);
    if (RulesFile::KindOfLine(line, true) != RulesFile::LineKind::Key) {
        return std::nullopt;
    }
    const std::string_view name = RulesFile::NameOfLine(line, RulesFile::LineKind::Key);
    // Lookup matches without regard to letter case, so the name only has to equal the key with
    // case aside. The offset is the name's first byte within the whole text.
    if (!EqualsNoCase(name, TrimBlanks(key))) {
        return std::nullopt;
    }
    return NamePlace{lineBegin + static_cast<std::size_t>(name.data() - line.data()), name};
}

} // namespace

std::optional<std::string> FileKeySpelling(const RulesFile& file, std::string_view section,
                                           std::string_view key) {
    const auto place = FindKeyName(file, section, key);
    return place ? std::optional<std::string>(std::string(place->name)) : std::nullopt;
}

std::optional<std::string> GameSpellingOf(const SectionKinds& kinds, std::string_view section,
                                          std::string_view key) {
    // A section whose kind is unknown gives no spelling.
    const std::optional<SectionKind> kind = kinds.Of(section);
    if (!kind) {
        return std::nullopt;
    }
    KeyVerdict verdict = JudgeKey(*kind, TrimBlanks(key));
    // Only the OtherSpelling verdict carries a spelling to rename to; Read and NotRead leave the
    // key as it is.
    if (verdict.reading != KeyReading::OtherSpelling) {
        return std::nullopt;
    }
    return std::move(verdict.gameSpelling);
}

std::optional<KeyEdit> RenameKeyEdit(const RulesFile& file, const std::string& path,
                                     std::string_view section, std::string_view written,
                                     std::string_view wanted) {
    const auto place = FindKeyName(file, section, written);
    // Nothing is done when the name already is `wanted` byte for byte, or when `wanted` is not
    // accepted as a key name in that section.
    if (!place || place->name == wanted || !RulesFile::IsAcceptable(section, wanted, {})) {
        return std::nullopt;
    }
    const std::string value = ValueTextFromFile(*file.Lookup(section, written));
    KeyEdit edit;
    edit.path = path;
    edit.section = std::string(section);
    edit.key = std::string(wanted);
    // A change of letter case alone keeps the value on both sides. For a different spelling,
    // `before` stays unset, so undo reads as the wanted key not existing. A separate line already
    // under `wanted` refuses the rename.
    if (EqualsNoCase(place->name, wanted)) {
        edit.before = value;
    } else if (file.Lookup(section, wanted)) {
        return std::nullopt;
    }
    edit.after = value;
    // The replacement itself: at the offset, the old name's bytes come out and the wanted name's
    // bytes go in. For example, "Firepower" at offset 120 becomes "FirePower" there, and no other
    // byte moves.
    edit.offset = place->offset;
    edit.removed = std::string(place->name);
    edit.inserted = std::string(wanted);
    return edit;
}

GameMark MarkOfKey(const SectionKinds& kinds, std::string_view section, std::string_view name,
                   bool set) {
    GameMark mark;
    GameKeyInfo info = AboutGameKey(kinds, TrimBlanks(section), TrimBlanks(name));
    // A key of no known section kind gets the empty mark: None, with no text and no unset note.
    if (!info.kind) {
        return mark;
    }
    mark.unset = std::move(info.unset);
    switch (info.reading) {
    case KeyReading::Read:
        break;
    case KeyReading::NotRead:
        mark.kind = GameMarkKind::NotRead;
        mark.text = std::move(info.mark);
        break;
    case KeyReading::OtherSpelling:
        // A key the file sets is always marked. An unset key is marked only when its offered name
        // differs from the game's spelling beyond letter case, so an unset "firepower" against
        // "FirePower" stays unmarked.
        if (set || !EqualsNoCase(TrimBlanks(name), info.gameSpelling)) {
            mark.kind = GameMarkKind::Spelling;
            mark.text = std::move(info.mark);
        }
        break;
    }
    return mark;
}

std::string RenameNote(std::string_view written, std::string_view wanted) {
    std::string note(written);
    note += " written as ";
    note += wanted;
    note += ", the spelling the game reads";
    return note;
}

} // namespace tacticon
