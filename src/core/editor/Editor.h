#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/PanelState.h"
#include "core/editor/RulesTree.h"

#include <optional>
#include <string>
#include <vector>

namespace tacticon {

// The "Default:" read-out of a key the factory file does not set.
inline constexpr const char* kFactoryUnsetText = "not set: the game's built-in value";

// What an edit did: the nodes whose labels changed (a view emits dataChanged for them) and the
// messages to show, in order, each in a box with an OK button captioned with the rules path.
struct EditResult {
    std::vector<NodeId> changedNodes;
    std::vector<std::string> messages;
    bool wrote = false; // at least one write to the file succeeded
};

// The editor logic behind the main window: owns the rules tree and the panel state, turns the
// user's gestures into panel changes, and writes each change to the rules file at once through
// the profile write. The labels are the only in-memory copy of the current values: nothing reads
// the file after BuildTree. No call throws; failed writes come back as messages.
class Editor {
public:
    Editor(const Catalogue& catalogue, std::string rulesPath);

    // Clears the tree and builds it from the catalogue and the rules file; the panel returns to
    // its start state.
    void BuildTree();

    const RulesTree& Tree() const { return m_tree; }
    const Catalogue& GetCatalogue() const { return m_catalogue; }
    const std::string& RulesPath() const { return m_strRulesPath; }
    const PanelState& Panel() const { return m_panel; }

    // The selection changed to `node`: rebuilds the panel (a pending edit is dropped).
    const PanelState& Select(NodeId node);

    // Sets a node's label without writing the file: undo and redo write the file themselves and
    // put the labels back through this. The panel is not rebuilt (Select does that).
    void Relabel(NodeId node, std::string label) {
        if (m_tree.Contains(node)) {
            m_tree.SetLabel(node, std::move(label));
        }
    }

    // Gestures on the panel's fields. Each changes only its own bound value and sets m_bModified.
    void SetNumberText(std::string text);
    void SetCheck(bool checked);
    void SetChanceText(std::string text);
    void SetAnimationText(std::string text); // typed into, or picked from, the animation combo
    void SetOptionText(std::string text);
    void SelectChoice(int index);         // picks entry `index` of the Choice list
    void SetChoiceText(std::string text); // types into the Choice combo's edit field
    void SetMultiSelected(int index, bool selected);
    void SetMultiSelection(std::vector<int> indices);

    // Tracking: a slider moved or an up-down stepped. Each sets only the read-out that moved (and
    // its position); text typed into other fields stays.
    void StepNumber(int position);        // Integer up-down: m_strNumber = "%d"
    void MovePercentSlider(int position); // m_strPercent = "%u%", position clamped 0..100
    void MoveVersesSlider(int slider, int position); // slider 0 None ... 4 Concrete: "%d%"
    void StepChance(int position);                   // Powerup up-down: m_strChance = "%d"

    // Takes every bound value of `pulled` at once (the pull of the view's data exchange); sets
    // m_bModified when any differs.
    void PullPanel(const PanelValues& pulled);

    // Apply: composes the value of m_hSelectedKey from the bound values in its value text form,
    // relabels the key and writes it. Does nothing when the selection set up no editor. Clears
    // m_bModified. A failed write keeps the new label and gives the message.
    EditResult Apply();
    // The OK button's first step: Apply only when m_bModified is set.
    EditResult OkStep();
    // Default: puts the key back as the game's factory file has it. Where that file sets the key,
    // the key is relabelled with the factory value text and written, so its line reads as the
    // factory line (an inline comment of the line stays); where it does not, the key's line is
    // removed, so the game uses its built-in value, and the label becomes the bare key.
    EditResult Default();
    // Match All In Section: writes the selected key's value to the same key, of the same type,
    // in every other section of its group (earlier siblings first, nearest outward, then later
    // ones). A key without a value in the file matches nothing and gives a message.
    EditResult MatchAllInSection();

    // Writes one key node's label under its section. Gives the section node, or kNoNode when the
    // node has no parent or no section ancestor (nothing written). A failure adds
    // "Unable To Save Changes, Error NUmber: %d \n[SECTION]KEY" to `result`.
    NodeId SaveKey(NodeId key, EditResult& result);

    // The nearest node from `node`'s parent upward (the parent included) with a non-zero nameId;
    // kNoNode when there is none.
    NodeId SectionNodeOf(NodeId node) const;
    // The INI section a node with a nameId names (its entry before "="); empty when no entry.
    std::string SectionName(NodeId sectionNode) const;

    // The value the factory file gives a key node (FactoryValue of its section and key); nullopt
    // when it does not set the key or the node has no section.
    std::optional<std::string> FactoryDefault(NodeId key) const;

    // The failure text of a write: "Unable To Save Changes, Error NUmber: %d \n[SECTION]KEY", or
    // for a file refused as a whole (a device, a pipe, too large, UTF-16) its refusal ("Not a
    // regular file - PATH", AtomicFile.h).
    static std::string SaveErrorText(int error, std::string_view section, std::string_view key,
                                     const std::string& path = {});

private:
    void Modified();
    bool WriteKey(std::string_view section, std::string_view key, std::string_view value,
                  EditResult& result);

    const Catalogue& m_catalogue;
    std::string m_strRulesPath;
    RulesTree m_tree;
    PanelState m_panel;
};

} // namespace tacticon
