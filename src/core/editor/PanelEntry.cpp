/*
 * Turns a value written as the rules file would hold it into the gestures a user would make on the
 * selected key's editor. EnterPanelValue reads the editor kind from the Editor's current
 * PanelState and parses the text for that kind. It then calls the Editor's gesture methods: number
 * text, check box, sliders, powerup fields or list selection. List names come from that same panel
 * state, so the panel must already be built for the key. A refusal comes back as text, and writing
 * is left to Apply.
 */
#include "core/editor/PanelEntry.h"

#include "core/Text.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"

#include <vector>

namespace tacticon {

namespace {

// Exact, case-sensitive match against the NAMEs the list writes, with no trimming or case folding;
// -1 when none matches.
int NameIndex(const PanelState& panel, std::string_view name) {
    for (std::size_t i = 0; i < panel.choiceNames.size(); ++i) {
        if (panel.choiceNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A slider's value: a number, blanks and a trailing "%" aside.
bool IsSliderNumber(std::string_view text) {
    // Only the first non-blank character is checked, so "50%" passes and so does any text that
    // starts with a digit; a leading sign or dot does not.
    text = TrimBlanks(text);
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

std::string Refusal(std::string_view what, std::string_view value) {
    return "Not " + std::string(what) + ": " + std::string(value);
}

} // namespace

std::optional<std::string> EnterPanelValue(Editor& editor, std::string_view value) {
    const PanelState& panel = editor.Panel();
    switch (panel.editor) {
    case EditorKind::Integer:
    case EditorKind::Real:
        // Any text goes in as typed; the number is not checked here.
        editor.SetNumberText(std::string(value));
        return std::nullopt;
    case EditorKind::YesNo:
    case EditorKind::TrueFalse: {
        // By the first character, as the game and the tree read the file's own values.
        const std::string lower = ToLowerAscii(TrimBlanks(value));
        // Blank input gives '\0', which falls to the refusal. For example, " Yes" lowers to "yes",
        // and 'y' ticks the box; "maybe" is refused.
        const char first = lower.empty() ? '\0' : lower.front();
        if (first == 'y' || first == 't' || first == '1') {
            editor.SetCheck(true);
        } else if (first == 'n' || first == 'f' || first == '0') {
            editor.SetCheck(false);
        } else {
            return Refusal("a yes/no value", value);
        }
        return std::nullopt;
    }
    case EditorKind::Percent:
        if (!IsSliderNumber(value)) {
            return Refusal("a percentage", value);
        }
        editor.MovePercentSlider(static_cast<int>(ReadNumber(value)));
        return std::nullopt;
    case EditorKind::Verses: {
        const auto pieces = SplitAtCommas(value, {.trim = true});
        for (std::string_view piece : pieces) {
            // Every piece is checked before any slider moves, so one bad piece leaves all five
            // sliders as they were.
            if (!IsSliderNumber(piece)) {
                return Refusal("five percentages", value);
            }
        }
        // Pieces beyond the fifth are ignored; with fewer than five, only that many sliders move
        // and the rest keep their positions.
        for (std::size_t i = 0; i < pieces.size() && i < 5; ++i) {
            editor.MoveVersesSlider(static_cast<int>(i), static_cast<int>(ReadNumber(pieces[i])));
        }
        return std::nullopt;
    }
    case EditorKind::Powerup: {
        std::string_view rest = value;
        const std::size_t first = rest.find(',');
        // Split at the first two commas only, without trimming. "10,Spin,a,b" gives chance "10",
        // animation "Spin" and option "a,b". With no comma at all the animation and option become
        // empty.
        editor.SetChanceText(std::string(rest.substr(0, first)));
        rest = first == std::string_view::npos ? std::string_view() : rest.substr(first + 1);
        const std::size_t second = rest.find(',');
        editor.SetAnimationText(std::string(rest.substr(0, second)));
        editor.SetOptionText(second == std::string_view::npos
                                 ? std::string()
                                 : std::string(rest.substr(second + 1)));
        return std::nullopt;
    }
    case EditorKind::Choice:
        // A name no entry writes goes into the combo's edit field as typed instead of being
        // refused.
        if (const int index = NameIndex(panel, value); index >= 0) {
            editor.SelectChoice(index);
        } else {
            editor.SetChoiceText(std::string(value));
        }
        return std::nullopt;
    case EditorKind::MultiChoice: {
        std::vector<int> indices;
        // A blank value clears the selection. Otherwise each comma piece must name an entry
        // exactly, and the first unknown name returns before SetMultiSelection is called.
        if (!TrimBlanks(value).empty()) {
            for (const std::string_view name : SplitAtCommas(value, {.trim = true})) {
                const std::string piece(name);
                const int index = NameIndex(panel, piece);
                if (index < 0) {
                    return "No entry named " + piece;
                }
                indices.push_back(index);
            }
        }
        editor.SetMultiSelection(std::move(indices));
        return std::nullopt;
    }
    case EditorKind::None:
        break;
    }
    // Reached for EditorKind::None and for any kind value the switch does not list.
    return "The key has no editor";
}

} // namespace tacticon
