#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/PanelState.h"
#include "core/editor/RulesTree.h"
#include "core/game/GameReads.h"
#include "core/stack/LayerStack.h"

#include <optional>
#include <string>
#include <vector>

namespace tacticon {

// The "Default:" read-out of a key the factory file does not set.
inline constexpr const char* kFactoryUnsetText = "not set: the game's built-in value";

// One key an edit wrote: the value the file now holds, or nullopt when the key was removed.
struct KeyWritten {
    NodeId node = kNoNode;
    std::optional<std::string> value;
};

// What an edit did: the nodes whose labels changed (a view emits dataChanged for them) and the
// messages to show, in order, each in a box with an OK button captioned with the rules path.
struct EditResult {
    std::vector<NodeId> changedNodes;
    std::vector<std::string> messages;
    bool wrote = false; // at least one write to the file succeeded
    // The writes that succeeded, in order. A label shows the value in effect, which need not be
    // the value written when a layer above sets the key.
    std::vector<KeyWritten> writes;
    // What each of those writes did to the file, in the same order (undo records them).
    std::vector<KeyEdit> edits;
    // The writes that failed, with the key's value before and the value wanted: undo puts the
    // label back, redo tries the write again.
    std::vector<std::pair<NodeId, KeyEdit>> failed;
    // What an edit over layers tells the user beside its success (the panel shows them): a layer
    // above the edited one keeps its own value, or a removed key shows the value below.
    std::vector<std::string> notes;
};

// The editor logic behind the main window: owns the rules tree and the panel state, turns the
// user's gestures into panel changes, and writes each change at once to the edited file through
// its stack of rules files. Only what the user changed is written: a key selected and applied
// without an edit writes nothing. No call throws; failed writes come back as messages.
//
// The files open are a stack (a plain rules file is a stack of one; over RULES.INI, AFTRMATH.INI,
// a scenario and MPLAYER.INI there are several): the labels show the values in effect, the panel
// the edited layer's own value (with the value in effect beside it when another layer decides
// it), and every write goes to the edited layer, whose path EditedPath() gives. Apply, Match All
// In Section and Undo write there; Default on a layer above the bottom one removes the key from it
// so the value below shows through.
class Editor {
public:
    // An editor over a plain rules file, a stack of one. The file is read here; one that cannot
    // be read reads as empty (Layers().At(0).readError says why).
    Editor(const Catalogue& catalogue, const std::string& rulesPath);
    // An editor over an opened stack (see LayerStack::Open); its edited layer is edited.
    Editor(const Catalogue& catalogue, LayerStack layers);

    // Clears the tree and builds it from the catalogue and the rules file; the panel returns to
    // its start state.
    void BuildTree();

    const RulesTree& Tree() const { return m_tree; }
    const Catalogue& GetCatalogue() const { return m_catalogue; }
    // The file the edits write to: the edited layer's.
    const std::string& EditedPath() const { return m_stack.Edited().path; }
    const PanelState& Panel() const { return m_panel; }

    // The selection changed to `node`: rebuilds the panel (a pending edit is dropped).
    const PanelState& Select(NodeId node);

    // Undo and redo: puts back what `edit` did (or does it again) through the stack, and
    // relabels `node` with the key's value in effect. The panel is not rebuilt (Select does
    // that). Gives 0 or the write's error.
    int Revert(NodeId node, const KeyEdit& edit, bool forward);
    // Puts a node's label back to what the files give (a key) or to `label` (another node),
    // without writing.
    void Relabel(NodeId node, std::string label);

    // The open files: one layer for a plain rules file.
    const LayerStack& Layers() const { return m_stack; }
    // Chooses the layer that the edits write to; EditedPath() follows. Reads no file and changes
    // no label. False, and no change, for an index outside the stack.
    bool SetEditedLayer(std::size_t index);
    // The layers that set a key node's key, bottom to top; empty for another node.
    std::vector<LayerValue> KeyLayers(NodeId key) const;
    // The layer whose value a key node shows; nullopt when no layer sets it.
    std::optional<std::size_t> KeySource(NodeId key) const;
    // The layers that set a key, top first: "set by AFTRMATH.INI: 60; RULES.INI: 50", or
    // "set by no layer"; empty for a node that is not a key.
    std::string KeyLayerText(NodeId key) const;
    // Reads again every file that changed since it was read and relabels the keys whose value in
    // effect changed (the panel stays); gives them. `error` (if given) receives the first read
    // error. When the change adds or drops one of the expansion's items or its section, no label
    // is changed and `shapeChanged` (if given) is set: the caller builds the tree again.
    std::vector<NodeId> Refresh(int* error = nullptr, bool* shapeChanged = nullptr);
    // Takes the labels of `fresh`, a tree built anew from the files, where they differ; gives the
    // nodes relabelled. A tree of another shape (an expansion item came or went) changes nothing
    // and sets `shapeChanged` (if given): the caller builds the tree again.
    std::vector<NodeId> TakeLabels(const RulesTree& fresh, bool* shapeChanged = nullptr);

    // Gestures on the panel's fields. Each changes only its own bound value and sets modified.
    void SetNumberText(std::string text);
    void SetCheck(bool checked);
    void SetChanceText(std::string text);
    void SetAnimationText(std::string text); // typed into, or picked from, the animation combo
    void SetOptionText(std::string text);
    void SetPlainText(std::string text);  // a key the catalogue does not describe
    void SelectChoice(int index);         // picks entry `index` of the Choice list
    void SetChoiceText(std::string text); // types into the Choice combo's edit field
    void SetMultiSelected(int index, bool selected);
    void SetMultiSelection(std::vector<int> indices);

    // Tracking: a slider moved or an up-down stepped. Each sets only the read-out that moved (and
    // its position); text typed into other fields stays.
    void StepNumber(int position);                   // Integer up-down: number = "%d"
    void MovePercentSlider(int position);            // percent = "%u%", position clamped 0..100
    void MoveVersesSlider(int slider, int position); // slider 0 None ... 4 Concrete: "%d%"
    void StepChance(int position);                   // Powerup up-down: chance = "%d"

    // Takes every bound value of `pulled` at once (the pull of the view's data exchange); sets
    // modified when any differs.
    void PullPanel(const PanelValues& pulled);

    // Apply: composes the value of selectedKey from the bound values in its value text form,
    // relabels the key and writes it. Does nothing unless the panel holds an edit
    // (HasPendingEdit). Clears modified. A failed write keeps the new label and gives the
    // message.
    EditResult Apply();
    // The value Apply would write for the bound values, in the file's form; nullopt when the
    // selection set up no editor.
    std::optional<std::string> ComposedValue() const;
    // Whether the panel holds an edit not yet applied: the user changed a bound value and Apply
    // would write something else than the edited file holds for the key (a value typed and typed
    // back counts as no edit; a value given to a key the file lacks counts as one). Apply and OK
    // write only such an edit.
    bool HasPendingEdit() const;
    // What the game reads for the selected key when the edited layer is not the one that decides
    // it ("80, set by map.mpr"); empty otherwise.
    std::string InEffectText() const;
    // What the game reads for a key node over the stack, with the reset rule and the sections
    // read only at start-up (LayerStack::EffectiveInGame); nullopt for another node.
    std::optional<GameEffective> GameEffectiveOf(NodeId key) const;
    // The key name of selectedKey as its label shows it; empty without one.
    std::string SelectedKeyName() const;

    // The OK button's first step: Apply when the panel holds an edit.
    EditResult OkStep();
    // Default: puts the key back as the game's factory file has it. Where that file sets the key,
    // the key is relabelled with the factory value text and written, so its line reads as the
    // factory line (an inline comment of the line stays); where it does not, the key's line is
    // removed, so the game uses its built-in value, and the label becomes the bare key.
    // With an edited layer above the bottom one, removes the key from the edited layer instead,
    // relabels it with the value in effect now and says so in a note.
    EditResult Default();
    // Match All In Section: writes the selected key's value to the same key, of the same type,
    // in every other section of its group (earlier siblings first, nearest outward, then later
    // ones). A key without a value in the file matches nothing and gives a message.
    EditResult MatchAllInSection();

    // Writes `value` to a key of the edited file as Apply does, relabelling `node` (kNoNode: no
    // node shows the key) with the value in effect; records it in `result`. False when it failed
    // (the message is in `result`).
    bool WriteKeyValue(NodeId node, std::string_view section, std::string_view key,
                       std::string_view value, EditResult& result) {
        return WriteKey(node, section, key, value, result);
    }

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
    // Writes one key of `node` (nullopt: removes it) to the edited file; on success records it,
    // relabels `node` with the value in effect and notes a layer above that keeps its own value.
    bool WriteKey(NodeId node, std::string_view section, std::string_view key,
                  const std::optional<std::string_view>& value, EditResult& result);
    // The section and key of a key node; nullopt for another node.
    std::optional<std::pair<std::string, std::string>> KeyAddress(NodeId key) const;
    // The label of a key node as the files give it now: the value in effect.
    std::string InEffectLabel(NodeId key) const;
    // The label of a key node as the edited file alone gives it.
    std::string OwnLabel(NodeId key) const;
    EditResult RemoveFromEditedLayer();
    // After a value written to a key node: when the game reads the key under another spelling
    // than the line's, renames the line (its name's bytes alone), records the rename in `result`
    // as a write of its own and says so in a note. A key the tree shows under the catalogue's
    // name is renamed only when the spellings differ in letter case (the node keeps finding its
    // line); a key of the file's own is renamed and relabelled.
    void RenameToGameSpelling(NodeId node, EditResult& result);
    // Relabels the key nodes of the item or section above `node`'s "Other keys" group that are
    // named `name` (letter case aside) with their values in effect; gives them. A key of the
    // file's own that a rename gives the catalogue's name shows the same line as they do.
    std::vector<NodeId> RelabelNamesakes(NodeId node, std::string_view name);
    // Takes a key node's spelling (TreeNode::spelling) from the layer whose value it shows.
    void NoteSpelling(NodeId node);
    // PanelState::gameNote of a key node.
    std::string GameNoteOf(NodeId node) const;
    // The raw text a label shows over the stack: as LayerStack::ReadRaw, except where the game
    // puts a built-in value back (EffectiveInGame): that value.
    std::string ReadInGame(std::string_view section, std::string_view key) const;
    // Builds a tree of the stack as it is read now, with the files' own keys and sections.
    void BuildFrom(RulesTree& tree) const;

    const Catalogue& m_catalogue;
    LayerStack m_stack;
    RulesTree m_tree;
    PanelState m_panel;
    // The label the panel was built from: the selected key as the edited file holds it.
    std::string m_panelLabel;
    SectionKinds m_kinds; // what the game makes of each section (RenameToGameSpelling)
};

} // namespace tacticon
