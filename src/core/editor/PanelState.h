#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/RulesTree.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tacticon {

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

// The editor panel as a plain value: what a view shows after a node is selected. The bound values
// (m_str..., m_nCheck, the selections) are what the widgets hold; a view renders them all in one
// step and hands the user's changes back through the Editor's gesture calls (or PullPanel). Fields
// that do not belong to the current editor kind are empty or zero.
struct PanelState {
    // Always shown.
    std::string m_strPath;        // GetNodePath of the selected node
    std::string m_strDescription; // help text of the node's entry
    std::string m_strDefault;     // default-value text ("Def Text"), keys only
    std::string m_strTypeCode;    // first character of the node's entry, empty without one
    EditorKind editor = EditorKind::None;
    int pictureId = 0;               // picture resource id of an object item, 0 for none
    NodeId selectedNode = kNoNode;   // the node the panel was built for
    NodeId m_hSelectedKey = kNoNode; // the key Apply, Default and Match act on
    bool applyEnabled = false;       // Apply and Default: the node has no children
    bool defaultEnabled = false;
    bool matchEnabled = true; // the menu command; a root leaf leaves it as it was
    bool m_bModified = false; // a bound value changed since selection or Apply

    // Integer and Real: the edit; Integer also the up-down.
    std::string m_strNumber;
    // The up-down's range: Integer's number spin, Powerup's chance spin; nullopt for other kinds.
    std::optional<SpinRange> range;
    int spinPosition = 0; // Integer's up-down position (the number of the value, in range)

    // YesNo and TrueFalse.
    int m_nCheck = 0;
    std::string checkCaption; // the key name as the label writes it

    // Percent.
    std::string m_strPercent; // the read-out; Apply writes it
    int sliderPosition = 0;   // 0 to 100

    // Powerup.
    std::string m_strChance;
    std::string m_strAnimation;
    std::string m_strOption;
    std::string m_strOptionLabel;
    bool optionShown = false; // the option field and its caption are up

    // Verses: read-outs None, Wood, Light, Heavy, Concrete, each "N%", and slider positions.
    std::string m_strVersesNone;
    std::string m_strVersesWood;
    std::string m_strVersesLight;
    std::string m_strVersesHeavy;
    std::string m_strVersesConcrete;
    std::array<int, 5> versesPositions{};

    // Choice: the combo's edit-field text.
    std::string m_strChoice;

    // The list of the current editor: Choice and MultiChoice list their entries in id order
    // (display texts "NAME - TEXT" or "NAME"); Powerup lists the animation names sorted.
    std::vector<std::string> choices;
    std::vector<std::string> choiceNames; // the NAME each entry writes, same order
    std::vector<int> selected;            // indices into choices, ascending; Choice/Powerup: 0 or 1

    // The read-out of Verses slider i (0 None ... 4 Concrete).
    std::string& VersesReadout(int slider);
    const std::string& VersesReadout(int slider) const;
};

// Whether an item id has a picture (the units and buildings with artwork).
bool HasPicture(EntryId id);

// Builds the panel for `node` (the selection change). `previous` carries what a new selection
// keeps: m_hSelectedKey when the node sets up no editor, and the Match command's state for a
// childless root node. m_bModified starts cleared.
PanelState BuildPanelState(const RulesTree& tree, const Catalogue& catalogue, NodeId node,
                           const PanelState& previous);

// The index of the first entry whose display text begins with `text`, letters compared without
// regard to case; -1 when none does or `text` is empty.
int FindEntryBeginningWith(const std::vector<std::string>& entries, std::string_view text);

} // namespace tacticon
