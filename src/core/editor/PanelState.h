#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/RulesTree.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tacticon {

// The description of a key the catalogue does not describe.
inline constexpr const char* kPlainTextDescription =
    "A key the editor does not describe: its value is written as typed.";

// Which editor the panel shows for the selected node.
enum class EditorKind {
    None,
    Integer,
    Real,
    YesNo,
    TrueFalse,
    Percent,
    Powerup,
    Verses,
    Choice,
    MultiChoice,
};

// "none", "Integer", "Real", "YesNo", "TrueFalse", "Percent", "Powerup", "Verses", "Choice",
// "MultiChoice".
const char* EditorKindName(EditorKind kind);

struct SpinRange {
    int low = 0;
    int high = 0;
    friend bool operator==(const SpinRange&, const SpinRange&) = default;
};

// The values the panel's widgets hold and the user changes: what a view's data exchange moves
// between its widgets and the panel state, in one step each way. Fields that do not belong to the
// current editor kind are empty or zero.
struct PanelValues {
    // Integer and Real: the edit; Integer also the up-down's position (the number of the value,
    // in range).
    std::string number;
    int spinPosition = 0;

    // YesNo and TrueFalse.
    int checked = 0;

    // Percent: the read-out (Apply writes it) and the slider, 0 to 100.
    std::string percent;
    int sliderPosition = 0;

    // Powerup.
    std::string chance;
    std::string animation;
    std::string option;

    // Verses: read-outs None, Wood, Light, Heavy, Concrete, each "N%", and slider positions.
    std::string versesNone;
    std::string versesWood;
    std::string versesLight;
    std::string versesHeavy;
    std::string versesConcrete;
    std::array<int, 5> versesPositions{};

    // Choice: the combo's edit-field text.
    std::string choice;

    // The plain text editor of a key the catalogue does not describe (PanelState::plainText): the
    // value as typed, without an inline comment.
    std::string text;

    // Indices into the list of the current editor (PanelState::choices), ascending; Choice and
    // Powerup: 0 or 1.
    std::vector<int> selected;

    // The read-out of Verses slider i (0 None ... 4 Concrete).
    std::string& VersesReadout(int slider);
    const std::string& VersesReadout(int slider) const;

    friend bool operator==(const PanelValues&, const PanelValues&) = default;
};

// The editor panel as a plain value: what a view shows after a node is selected. The bound values
// (PanelValues: m_str..., checked, the selections) are what the widgets hold; a view renders
// them all in one step and hands the user's changes back through the Editor's gesture calls (or
// PullPanel). Fields that do not belong to the current editor kind are empty or zero.
struct PanelState : PanelValues {
    // Always shown.
    std::string path;        // GetNodePath of the selected node
    std::string description; // help text of the node's entry
    std::string defaultText; // default-value text ("Def Text"), keys only
    std::string typeCode;    // first character of the node's entry, empty without one
    EditorKind editor = EditorKind::None;
    int pictureId = 0;             // picture resource id of an object item, 0 for none
    NodeId selectedNode = kNoNode; // the node the panel was built for
    NodeId selectedKey = kNoNode;  // the key Apply, Default and Match act on
    bool applyEnabled = false;     // Apply and Default: the node has no children
    bool defaultEnabled = false;
    bool matchEnabled = true; // the menu command; a root leaf leaves it as it was
    bool modified = false;    // a bound value changed since selection or Apply
    // What the game makes of the selected key, when that is not simply its value: "the game does
    // not read this key: ...", "the game reads FirePower, never Firepower", "not set: the game
    // uses the built-in 1", over layers "built-in 100%,...: map.mpr has [HE] without Verses".
    // Set by the Editor; empty otherwise.
    std::string gameNote;

    // A key the catalogue does not describe (NodeKind::OtherKey): the panel offers its value as
    // plain text in `text`, written as typed to textKey of textSection. editor stays None: no
    // editor kind composes it, and Match All In Section is off.
    bool plainText = false;
    std::string textSection;
    std::string textKey;

    // The up-down's range: Integer's number spin, Powerup's chance spin; nullopt for other kinds.
    std::optional<SpinRange> range;

    // YesNo and TrueFalse: the key name as the label writes it.
    std::string checkCaption;

    // Powerup: the option field's caption, and whether it and its field are up.
    std::string optionLabel;
    bool optionShown = false;

    // The list of the current editor: Choice and MultiChoice list their entries in id order
    // (display texts "NAME - TEXT" or "NAME"); Powerup lists the animation names sorted.
    std::vector<std::string> choices;
    std::vector<std::string> choiceNames; // the NAME each entry writes, same order
};

// Builds the panel for `node` (the selection change). `previous` carries what a new selection
// keeps: selectedKey when the node sets up no editor, and the Match command's state for a
// childless root node. modified starts cleared.
PanelState BuildPanelState(const RulesTree& tree, const Catalogue& catalogue, NodeId node,
                           const PanelState& previous);

// The index of the first entry whose display text begins with `text`, letters compared without
// regard to case; -1 when none does or `text` is empty.
int FindEntryBeginningWith(const std::vector<std::string>& entries, std::string_view text);

} // namespace tacticon
