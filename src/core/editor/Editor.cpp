/*
 * Connects a rules tree, built from a catalogue, to a stack of file layers. Each key node's label
 * shows the value the game reads. The panel for the selected key shows what the edited layer
 * holds. Select must come before the panel setters and Apply, because Apply, Default and the match
 * command act on m_panel.selectedKey and compare with m_panelLabel, both set by Select. Every
 * write goes to the edited layer through WriteKey, which records writes, undo edits, failures and
 * notes in the EditResult and relabels the node from the value now in effect.
 */
#include "core/editor/Editor.h"

#include "core/Text.h"
#include "core/editor/FactoryRules.h"
#include "core/editor/GameSpelling.h"
#include "core/editor/KeyLabel.h"
#include "core/editor/TreeBuilder.h"
#include "core/editor/ValueForms.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace tacticon {

namespace {

// At most this many entries of a multi-selection list are written; the catalogue's lists hold 16.
constexpr std::size_t kMaxMultiSelection = 20;

// The value a list editor writes: the names it composed, or the key's present value when that
// names the same entries in another order or letter case, so an Apply that changes nothing for
// the game leaves the user's own writing alone.
std::string KeepWrittenNames(std::string composed, std::string_view label) {
    // The present value is the text after the label's "=". A label with no value, or a value that
    // trims to nothing, never wins, so the composed names are written.
    if (const std::optional<std::string> present = LabelValue(label)) {
        const std::string_view trimmed = TrimBlanks(*present);
        if (!trimmed.empty() && SameNameList(trimmed, composed)) {
            return std::string(trimmed);
        }
    }
    return composed;
}

// The name of the list entry the panel has chosen (a Choice entry, a power-up animation), when
// there is one.
std::optional<std::string> ChosenName(const PanelState& panel) {
    // Only the first selected index counts. An index past the names gives no name, and callers
    // then fall back to the typed text through value_or.
    if (panel.selected.empty()) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(panel.selected.front());
    if (index >= panel.choiceNames.size()) {
        return std::nullopt;
    }
    return panel.choiceNames[index];
}

// Builds "Cost = 300" from "Cost" and "300", the shape that SaveKey and MatchAllInSection split at
// the first '='.
std::string JoinLabel(std::string_view key, std::string_view value) {
    std::string label(key);
    label += " = ";
    label += value;
    return label;
}

} // namespace

// Opens rulesPath as the stack's layer. m_kinds is derived from the same catalogue and is used
// later for every game-effective lookup.
Editor::Editor(const Catalogue& catalogue, const std::string& rulesPath)
    : m_catalogue(catalogue), m_kinds(catalogue) {
    m_stack.OpenFile(rulesPath);
}

// The stack is moved in as it is. Only an empty stack gets a layer, opened with an empty path, so
// that EditedLayer and Edited always have a layer to return.
Editor::Editor(const Catalogue& catalogue, LayerStack layers)
    : m_catalogue(catalogue), m_stack(std::move(layers)), m_kinds(catalogue) {
    if (m_stack.Empty()) {
        m_stack.OpenFile({}); // an editor always has a file to write to
    }
}

// Rereads every layer from disk and rebuilds the tree in place, then resets the panel. Any earlier
// selection or unapplied panel edit is dropped.
void Editor::BuildTree() {
    m_stack.RefreshAll();
    BuildFrom(m_tree);
    m_panel = PanelState{};
}

// Const and building into a caller's tree, so Refresh can build a scratch tree and compare it with
// m_tree. Labels come through ReadInGame, so they show what the game reads across layers, not only
// the edited file.
void Editor::BuildFrom(RulesTree& tree) const {
    // The keys and sections the catalogue does not describe come from every layer, bottom first.
    std::vector<FileSection> sections;
    for (std::size_t i = 0; i < m_stack.Size(); ++i) {
        AddFileSections(sections, m_stack.At(i).file);
    }
    TreeBuilder builder(tree, m_catalogue, [this](std::string_view section, std::string_view key) {
        return ReadInGame(section, key);
    });
    builder.SetFileSections(std::move(sections));
    builder.BuildTree();
}

// For a key node the given label is discarded. The edited layer is reloaded and the label is
// recomputed from the value in effect. Other nodes take the label as given.
void Editor::Relabel(NodeId node, std::string label) {
    if (!m_tree.Contains(node)) {
        return;
    }
    if (KeyAddress(node)) {
        m_stack.Refresh(m_stack.EditedLayer());
        label = InEffectLabel(node);
    }
    m_tree.SetLabel(node, std::move(label));
}

// Replays a recorded edit: forward true redoes it, false undoes it. The stack's error is returned,
// but the node is relabelled from the value in effect even when the replay failed.
int Editor::Revert(NodeId node, const KeyEdit& edit, bool forward) {
    const int error = m_stack.Revert(edit, forward);
    if (error == 0 && m_tree.Contains(node) && m_tree.Kind(node) == NodeKind::OtherKey) {
        // A key of the file's own is named by its label: after a rename is undone or redone the
        // label takes the name the line has now.
        const auto place = OtherKeyPlace(m_tree, m_catalogue, node);
        // The key name the line carries after this step: the inserted text when redoing, the
        // removed text when undoing.
        const std::string& name = forward ? edit.inserted : edit.removed;
        const RulesFile& file = m_stack.Edited().file;
        if (place && !file.Lookup(place->section, place->key) &&
            FileKeySpelling(file, place->section, name) == name) {
            m_tree.SetLabel(node, name);
            const std::string& other = forward ? edit.removed : edit.inserted;
            RelabelNamesakes(node, name);
            RelabelNamesakes(node, other);
        }
    }
    // Runs after any rename relabel above, so the label finally shows the value in effect and the
    // spelling note matches the file.
    if (m_tree.Contains(node)) {
        m_tree.SetLabel(node, InEffectLabel(node));
        NoteSpelling(node);
    }
    return error;
}

// Passes straight to the stack. Neither m_tree nor m_panel is touched, so labels and the panel
// keep their earlier values until they are rebuilt or reselected.
bool Editor::SetEditedLayer(std::size_t index) {
    return m_stack.SetEditedLayer(index);
}

// Only leaf nodes are keys. A key of the file's own is located through OtherKeyPlace first.
// Otherwise the nearest ancestor with a nameId gives the section, and the label's key part gives
// the name. An empty section or key name gives no address, and most methods below stop there.
std::optional<std::pair<std::string, std::string>> Editor::KeyAddress(NodeId key) const {
    if (!m_tree.Contains(key) || m_tree.HasChildren(key)) {
        return std::nullopt;
    }
    if (const auto place = OtherKeyPlace(m_tree, m_catalogue, key)) {
        return std::make_pair(place->section, place->key);
    }
    const NodeId section = SectionNodeOf(key);
    if (section == kNoNode) {
        return std::nullopt;
    }
    std::string sectionName = SectionName(section);
    std::string name = LabelKey(m_tree.Label(key));
    if (sectionName.empty() || name.empty()) {
        return std::nullopt;
    }
    return std::make_pair(std::move(sectionName), std::move(name));
}

std::string Editor::InEffectLabel(NodeId key) const {
    const auto address = KeyAddress(key);
    if (!address) {
        return m_tree.Contains(key) ? m_tree.Label(key) : std::string();
    }
    // Example: no layer holds the key, so the read answers "Empty". The loop finds no line in any
    // layer, and KeyLabelOf gets no value, so the label carries only the key name.
    const std::string value = ValueTextFromFile(ReadInGame(address->first, address->second));
    // "Empty" is also the read's answer for a key no layer holds; a line that says "Empty" is a
    // value the game reads.
    bool held = value != "Empty";
    for (std::size_t i = 0; !held && i < m_stack.Size(); ++i) {
        held = m_stack.At(i).file.Lookup(address->first, address->second).has_value();
    }
    return KeyLabelOf(address->second,
                      held ? std::optional<std::string_view>(value) : std::nullopt);
}

// Lists the layers that set the key, as the stack reports them. A node with no address gives an
// empty list.
std::vector<LayerValue> Editor::KeyLayers(NodeId key) const {
    const auto address = KeyAddress(key);
    if (!address) {
        return {};
    }
    return m_stack.Setters(address->first, address->second);
}

// The index of the layer whose value is effective, or none when no layer sets the key.
std::optional<std::size_t> Editor::KeySource(NodeId key) const {
    const auto address = KeyAddress(key);
    if (!address) {
        return std::nullopt;
    }
    const auto effective = m_stack.Effective(address->first, address->second);
    return effective ? std::optional<std::size_t>(effective->layer) : std::nullopt;
}

std::string Editor::KeyLayerText(NodeId key) const {
    const auto address = KeyAddress(key);
    return address ? m_stack.SetByText(address->first, address->second) : std::string();
}

// The error and shape flags are written whatever happens. When no file changed, nothing is
// rebuilt. Otherwise a fresh tree is built and only its labels are taken; m_tree is never replaced
// here.
std::vector<NodeId> Editor::Refresh(int* error, bool* shapeChanged) {
    std::vector<NodeId> changed;
    if (shapeChanged != nullptr) {
        *shapeChanged = false;
    }
    bool anyChanged = false;
    const int readError = m_stack.RefreshAll(&anyChanged);
    if (error != nullptr) {
        *error = readError;
    }
    if (!anyChanged) {
        return changed;
    }
    RulesTree fresh;
    BuildFrom(fresh);
    return TakeLabels(fresh, shapeChanged);
}

std::vector<NodeId> Editor::TakeLabels(const RulesTree& fresh, bool* shapeChanged) {
    std::vector<NodeId> changed;
    if (shapeChanged != nullptr) {
        *shapeChanged = false;
    }
    // Node ids are positions 0 to Size-1. The shape is the same only when the sizes match and
    // every index has equal Data and Parent. On any difference no label is copied, shapeChanged is
    // set and the list is empty.
    bool sameShape = fresh.Size() == m_tree.Size();
    for (NodeId node = 0; sameShape && static_cast<std::size_t>(node) < m_tree.Size(); ++node) {
        sameShape =
            fresh.Data(node) == m_tree.Data(node) && fresh.Parent(node) == m_tree.Parent(node);
    }
    if (!sameShape) {
        if (shapeChanged != nullptr) {
            *shapeChanged = true;
        }
        return changed;
    }
    // Label and spelling are copied together. Changed ids come back in ascending order.
    for (NodeId node = 0; static_cast<std::size_t>(node) < m_tree.Size(); ++node) {
        if (fresh.Label(node) != m_tree.Label(node) ||
            fresh.Spelling(node) != m_tree.Spelling(node)) {
            m_tree.SetLabel(node, fresh.Label(node));
            m_tree.SetSpelling(node, fresh.Spelling(node));
            changed.push_back(node);
        }
    }
    return changed;
}

const PanelState& Editor::Select(NodeId node) {
    // The panel shows, and Apply compares with, what the edited file holds; the tree keeps the
    // value in effect.
    std::optional<std::string> inEffect;
    // For the panel, the node's label is swapped for the edited layer's own label and kept aside
    // only when the two differ. It is restored after the panel is built.
    if (KeyAddress(node)) {
        std::string own = OwnLabel(node);
        if (own != m_tree.Label(node)) {
            inEffect = m_tree.Label(node);
            m_tree.SetLabel(node, std::move(own));
        }
    }
    m_panel = BuildPanelState(m_tree, m_catalogue, node, m_panel);
    if (m_panel.selectedKey == node) {
        // m_panelLabel must be taken while the own label is in place, because HasPendingEdit and
        // the list editors compare against the edited file's text.
        m_panelLabel = m_tree.Label(node);
    }
    if (inEffect) {
        m_tree.SetLabel(node, std::move(*inEffect));
    }
    // GameNoteOf runs after the restore, so its set or unset test reads the value in effect rather
    // than the edited layer's.
    if (m_panel.selectedKey == node) {
        m_panel.gameNote = GameNoteOf(node);
    }
    if (m_panel.editor != EditorKind::None && m_panel.selectedKey == node) {
        // What Default writes, so that the read-out never promises another value.
        const std::optional<std::string> factory = FactoryDefault(node);
        // kFactoryUnsetText stands in when the factory file has no value for the key.
        m_panel.defaultText = factory ? *factory : kFactoryUnsetText;
    }
    return m_panel;
}

// Reads only the edited layer. A key that layer lacks gives just the key name. A value is cut to
// kProfileBufferSize - 1 characters before being put in the label.
std::string Editor::OwnLabel(NodeId key) const {
    const auto address = KeyAddress(key);
    if (!address) {
        return m_tree.Contains(key) ? m_tree.Label(key) : std::string();
    }
    const auto raw = m_stack.Edited().file.Lookup(address->first, address->second);
    if (!raw) {
        return address->second;
    }
    return KeyLabelOf(address->second, ValueTextFromFile(raw->substr(0, kProfileBufferSize - 1)));
}

// Empty unless the panel's selected node is the key itself. With more than one layer, a cause with
// no setter, meaning the built-in value, wins. Otherwise the text is empty when nothing sets the
// key or the edited layer is the source; for example, value 300 from a layer named mod gives "300,
// set by mod".
std::string Editor::InEffectText() const {
    const NodeId key = m_panel.selectedKey;
    const auto address = KeyAddress(key);
    if (!address || m_panel.selectedNode != key) {
        return {};
    }
    if (m_stack.Size() > 1) {
        const GameEffective game =
            m_stack.EffectiveInGame(address->first, address->second, m_kinds);
        if (!game.setter && !game.cause.empty()) {
            return game.cause; // the game's built-in value, put back or kept
        }
    }
    const auto effective = m_stack.Effective(address->first, address->second);
    if (!effective || effective->layer == m_stack.EditedLayer()) {
        return {};
    }
    return effective->value + ", set by " + m_stack.At(effective->layer).name;
}

// The layer-aware answers are tried only with two or more layers. Every other case, including a
// single layer, falls through to ReadRaw.
std::string Editor::ReadInGame(std::string_view section, std::string_view key) const {
    if (m_stack.Size() > 1) {
        const GameEffective game = m_stack.EffectiveInGame(section, key, m_kinds);
        if (game.setter && !game.unread.empty()) {
            return game.setter->value; // a layer above that the game does not read
        }
        if (!game.setter && !game.cause.empty() && !game.value.empty()) {
            return game.value;
        }
    }
    return m_stack.ReadRaw(section, key);
}

std::optional<GameEffective> Editor::GameEffectiveOf(NodeId key) const {
    const auto address = KeyAddress(key);
    if (!address) {
        return std::nullopt;
    }
    return m_stack.EffectiveInGame(address->first, address->second, m_kinds);
}

// The spelling the file writes, when one was noted, is preferred over the key name. The mark's
// unset text is used only when it has no text and the label has no value. A cause is appended on a
// new line, so mark "A" and cause "B" give "A\nB", and an empty mark gives just "B".
std::string Editor::GameNoteOf(NodeId node) const {
    const auto address = KeyAddress(node);
    if (!address) {
        return {};
    }
    const std::string& spelling = m_tree.Spelling(node);
    const bool set = LabelValue(m_tree.Label(node)).has_value();
    GameMark mark =
        MarkOfKey(m_kinds, address->first, spelling.empty() ? address->second : spelling, set);
    std::string note = std::move(mark.text);
    if (note.empty() && !set) {
        note = std::move(mark.unset);
    }
    if (m_stack.Size() > 1) {
        const GameEffective game =
            m_stack.EffectiveInGame(address->first, address->second, m_kinds);
        if (!game.cause.empty()) {
            note += note.empty() ? "" : "\n";
            note += game.cause;
        }
    }
    return note;
}

// Takes the section from the nearest named ancestor and the key from the label. There is no
// OtherKeyPlace path, so a key with no such ancestor has no factory value.
std::optional<std::string> Editor::FactoryDefault(NodeId key) const {
    const NodeId section = SectionNodeOf(key);
    if (section == kNoNode) {
        return std::nullopt;
    }
    return FactoryValue(SectionName(section), LabelKey(m_tree.Label(key)));
}

// Every panel setter ends here. Apply clears the flag, and HasPendingEdit reports nothing while it
// is unset.
void Editor::Modified() {
    m_panel.modified = true;
}

void Editor::SetNumberText(std::string text) {
    m_panel.number = std::move(text);
    Modified();
}

void Editor::SetCheck(bool checked) {
    m_panel.checked = checked ? 1 : 0;
    Modified();
}

void Editor::SetChanceText(std::string text) {
    m_panel.chance = std::move(text);
    Modified();
}

// The typed text selects an entry only on an exact, case-sensitive match. Otherwise the selection
// is cleared and ComposedValue uses the typed text.
void Editor::SetAnimationText(std::string text) {
    m_panel.animation = std::move(text);
    m_panel.selected.clear();
    const auto found =
        std::find(m_panel.choiceNames.begin(), m_panel.choiceNames.end(), m_panel.animation);
    if (found != m_panel.choiceNames.end()) {
        m_panel.selected = {static_cast<int>(found - m_panel.choiceNames.begin())};
    }
    Modified();
}

void Editor::SetPlainText(std::string text) {
    m_panel.text = std::move(text);
    Modified();
}

void Editor::SetOptionText(std::string text) {
    m_panel.option = std::move(text);
    Modified();
}

// An out-of-range index is ignored without marking the panel modified. A valid one also copies the
// entry's display text into the choice text.
void Editor::SelectChoice(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_panel.choices.size()) {
        return;
    }
    m_panel.selected = {index};
    m_panel.choice = m_panel.choices[static_cast<std::size_t>(index)];
    Modified();
}

// Clearing the selection makes ChosenName empty, so the typed text is what ComposedValue writes.
void Editor::SetChoiceText(std::string text) {
    m_panel.choice = std::move(text);
    m_panel.selected.clear();
    Modified();
}

// The indices stay sorted and free of duplicates through lower_bound. The panel is marked modified
// even when the index was already in the wanted state.
void Editor::SetMultiSelected(int index, bool selected) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_panel.choices.size()) {
        return;
    }
    std::vector<int>& indices = m_panel.selected;
    const auto at = std::lower_bound(indices.begin(), indices.end(), index);
    const bool present = at != indices.end() && *at == index;
    if (selected && !present) {
        indices.insert(at, index);
    } else if (!selected && present) {
        indices.erase(at);
    }
    Modified();
}

// Example: with 10 choices, [5, -1, 2, 5, 99] becomes [2, 5]: out-of-range entries dropped, then
// sorted, then duplicates removed.
void Editor::SetMultiSelection(std::vector<int> indices) {
    const auto size = static_cast<int>(m_panel.choices.size());
    std::erase_if(indices, [size](int i) { return i < 0 || i >= size; });
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    m_panel.selected = std::move(indices);
    Modified();
}

void Editor::StepNumber(int position) {
    // Only an Integer has an up-down; a Real's text is never stepped into a whole number.
    if (m_panel.editor != EditorKind::Integer)
        return;
    // The up-down reports a signed 16-bit position.
    const auto value = static_cast<std::int16_t>(position);
    // The cast wraps: since C++20 a position of 40000 becomes -25536, and the text follows the
    // wrapped value.
    m_panel.spinPosition = value;
    m_panel.number = std::to_string(value);
    Modified();
}

void Editor::MovePercentSlider(int position) {
    // Example: 130 is clamped to 100, and the readout shows PercentText(100).
    m_panel.sliderPosition = std::clamp(position, 0, 100);
    m_panel.percent = PercentText(m_panel.sliderPosition);
    Modified();
}

void Editor::MoveVersesSlider(int slider, int position) {
    // Only sliders 0 to 4 exist, one for each of the five verses fields ComposeVerses takes. Any
    // other index is ignored.
    if (slider < 0 || slider > 4) {
        return;
    }
    const int clamped = std::clamp(position, 0, 100);
    m_panel.versesPositions[static_cast<std::size_t>(slider)] = clamped;
    m_panel.VersesReadout(slider) = PercentText(clamped);
    Modified();
}

void Editor::StepChance(int position) {
    // Unlike StepNumber, this does not check the editor kind, and the position wraps to a signed
    // 16-bit value the same way.
    m_panel.chance = std::to_string(static_cast<std::int16_t>(position));
    Modified();
}

void Editor::PullPanel(const PanelValues& pulled) {
    PanelValues& values = m_panel;
    // The comparison uses the pulled values as given, before checked is forced to 0 or 1. Modified
    // is marked only when something differs.
    const bool changed = values != pulled;
    values = pulled;
    values.checked = pulled.checked != 0 ? 1 : 0;
    if (changed) {
        Modified();
    }
}

// Gives the text Apply would write, or none when no key is selected or the panel has no editor. A
// plain-text panel takes priority over the editor kind.
std::optional<std::string> Editor::ComposedValue() const {
    const NodeId key = m_panel.selectedKey;
    if (m_panel.plainText) {
        // A key the catalogue does not describe is written as typed.
        return m_tree.Contains(key)
                   ? std::optional<std::string>(std::string(TrimBlanks(m_panel.text)))
                   : std::nullopt;
    }
    if (m_panel.editor == EditorKind::None || !m_tree.Contains(key)) {
        return std::nullopt;
    }
    const PanelState& p = m_panel;
    std::string value;
    switch (p.editor) {
    case EditorKind::Integer:
    case EditorKind::Real:
        value = TrimBlanks(p.number);
        break;
    case EditorKind::Choice:
        // The combo shows the chosen entry (the value "Colt" picks "Colt45 - Tanya pistol"), or
        // the text typed or read when no entry is chosen; Apply writes what it shows. "None" is an
        // ordinary answer here and is written like any other name.
        value = KeepWrittenNames(ChosenName(p).value_or(NameOfDisplayText(p.choice)), m_panelLabel);
        break;
    case EditorKind::Percent:
        value = TrimBlanks(p.percent);
        break;
    case EditorKind::Powerup:
        value = ComposePowerup(p.chance, ChosenName(p).value_or(p.animation), p.option);
        break;
    case EditorKind::Verses:
        value = ComposeVerses(
            {p.versesNone, p.versesWood, p.versesLight, p.versesHeavy, p.versesConcrete});
        break;
    // Names are joined in ascending index order, because the selection is kept sorted. For
    // example, selected {1, 3} gives the names of choices 1 and 3 separated by a comma, with no
    // space. At most kMaxMultiSelection names are taken.
    case EditorKind::MultiChoice: {
        std::size_t taken = 0;
        for (int index : p.selected) {
            if (taken == kMaxMultiSelection) {
                break;
            }
            if (!value.empty()) {
                value += ',';
            }
            value += NameOfDisplayText(p.choices[static_cast<std::size_t>(index)]);
            ++taken;
        }
        // Nothing selected is an answer too: the game reads "none" as no prerequisite, while an
        // empty value would make it keep its built-in list.
        if (value.empty()) {
            value = "none";
        }
        value = KeepWrittenNames(std::move(value), m_panelLabel);
        break;
    }
    case EditorKind::YesNo:
        value = BoolText(KeyType::YesNo, p.checked != 0);
        break;
    case EditorKind::TrueFalse:
        value = BoolText(KeyType::TrueFalse, p.checked != 0);
        break;
    case EditorKind::None:
        return std::nullopt;
    }
    return value;
}

// An edit is pending only when the panel was touched, composes a value, and that value differs
// from the trimmed value in m_panelLabel, or the label had none. For example, label "Cost = 300 "
// and composed "300" is not pending.
bool Editor::HasPendingEdit() const {
    if (!m_panel.modified) {
        return false;
    }
    const std::optional<std::string> value = ComposedValue();
    if (!value) {
        return false;
    }
    const std::optional<std::string> present = LabelValue(m_panelLabel);
    return !present || TrimBlanks(*present) != *value;
}

std::string Editor::SelectedKeyName() const {
    const NodeId key = m_panel.selectedKey;
    return m_tree.Contains(key) ? LabelKey(m_tree.Label(key)) : std::string();
}

// A call that changes nothing still clears the modified flag. Otherwise m_panelLabel takes the
// applied text, so an immediate second Apply finds nothing pending.
EditResult Editor::Apply() {
    EditResult result;
    const std::optional<std::string> value = ComposedValue();
    if (!value || !HasPendingEdit()) {
        m_panel.modified = false;
        return result;
    }
    const NodeId key = m_panel.selectedKey;
    m_panelLabel = JoinLabel(LabelKey(m_tree.Label(key)), *value);
    m_tree.SetLabel(key, m_panelLabel);
    result.changedNodes.push_back(key);
    m_panel.modified = false;
    // SaveKey returns a node even when the write failed, so result.wrote decides whether the
    // spelling rename runs.
    if (SaveKey(key, result) != kNoNode && result.wrote) {
        RenameToGameSpelling(key, result);
    }
    m_panel.gameNote = GameNoteOf(key);
    return result;
}

EditResult Editor::OkStep() {
    // Does the same as Apply.
    return Apply();
}

// Above the base layer, Default removes the key from the edited layer instead of writing the
// factory value. On layer 0, the factory value is written when there is one; otherwise the key's
// line is removed.
EditResult Editor::Default() {
    EditResult result;
    const NodeId key = m_panel.selectedKey;
    if (m_panel.editor == EditorKind::None || !m_tree.Contains(key)) {
        return result;
    }
    if (m_stack.EditedLayer() > 0) {
        return RemoveFromEditedLayer();
    }
    const std::string name = LabelKey(m_tree.Label(key));
    if (const std::optional<std::string> factory = FactoryDefault(key)) {
        m_tree.SetLabel(key, JoinLabel(name, *factory));
        result.changedNodes.push_back(key);
        SaveKey(key, result);
    } else if (const NodeId section = SectionNodeOf(key); section != kNoNode) {
        // The factory file leaves the key to the game's built-in value: so does the file, by not
        // holding it. An empty value or "none" would mean something else to the game.
        m_tree.SetLabel(key, name);
        result.changedNodes.push_back(key);
        WriteKey(key, SectionName(section), name, std::nullopt, result);
    }
    // The panel shows what the key now holds, so a later OK cannot put back a stale edit.
    Select(m_panel.selectedNode);
    return result;
}

// If the key is absent, nothing is written and only a note is given. A failed removal returns with
// the failure recorded, with no note and no reselect. Example note: "Cost removed from mod; the
// game reads 300 from base".
EditResult Editor::RemoveFromEditedLayer() {
    EditResult result;
    const NodeId key = m_panel.selectedKey;
    const auto address = KeyAddress(key);
    if (!address) {
        return result;
    }
    const auto& [section, name] = *address;
    const std::string layerName = m_stack.Edited().name;
    const bool present = m_stack.Edited().file.Lookup(section, name).has_value();
    if (present && !WriteKey(key, section, name, std::nullopt, result)) {
        return result;
    }
    m_tree.SetLabel(key, InEffectLabel(key));
    result.changedNodes.push_back(key);
    std::string note =
        present ? name + " removed from " + layerName : layerName + " does not set " + name;
    if (const auto effective = m_stack.Effective(section, name)) {
        note +=
            "; the game reads " + effective->value + " from " + m_stack.At(effective->layer).name;
    } else {
        note += "; no layer sets it, so the game keeps its built-in value";
    }
    result.notes.push_back(std::move(note));
    Select(m_panel.selectedNode);
    return result;
}

// Copies the selected key's value into same-named keys of the sections beside its section. Each
// target's write stands alone, so one refusal does not stop the rest.
EditResult Editor::MatchAllInSection() {
    EditResult result;
    const NodeId selectedKey = m_panel.selectedKey;
    if (m_panel.editor == EditorKind::None || !m_tree.Contains(selectedKey) ||
        m_tree.Parent(selectedKey) == kNoNode) {
        return result;
    }
    const std::string& label = m_tree.Label(selectedKey);
    // The key name is the trimmed text before the first "=" of the label, which shows the value in
    // effect.
    const std::string key(TrimBlanks(BeforeFirst(label, '=')));
    const std::optional<std::string> labelValue = LabelValue(label);
    const std::string value(labelValue ? TrimBlanks(*labelValue) : std::string_view());
    if (value.empty()) {
        // Matching a key the file lacks, or holds with nothing after "=", would blank that key
        // everywhere else.
        result.messages.push_back(key + " has no value in the file: apply a value first");
        return result;
    }
    const NodeId group = SectionNodeOf(selectedKey);
    if (group == kNoNode) {
        return result;
    }
    // A node's type is the first character of its catalogue entry. Nodes with no entry all get
    // '\0' and so match each other.
    const auto typeOf = [this](NodeId node) -> char {
        const auto entry = m_catalogue.LoadEntry(m_tree.Data(node).infoId);
        return entry ? entry->front() : '\0';
    };
    const char type = typeOf(selectedKey);

    // Siblings of the key's section are visited outward from it. For example, a section at row 2
    // of 5 visits rows 1, 0, 3 and then 4, skipping itself.
    const std::vector<NodeId>& siblings = m_tree.Children(m_tree.Parent(group));
    const int row = m_tree.Row(group);
    std::vector<NodeId> order;
    for (int i = row - 1; i >= 0; --i) {
        order.push_back(siblings[static_cast<std::size_t>(i)]);
    }
    for (std::size_t i = static_cast<std::size_t>(row) + 1; i < siblings.size(); ++i) {
        order.push_back(siblings[i]);
    }

    for (NodeId sibling : order) {
        const std::string section = SectionName(sibling);
        // Siblings with no section name or no children hold no keys to match.
        if (section.empty() || !m_tree.HasChildren(sibling)) {
            continue;
        }
        // Only a key node of the same type: a group that shares the key's name, or a key of the
        // same name that means something else in that section, is left alone.
        NodeId target = kNoNode;
        for (NodeId child : m_tree.Children(sibling)) {
            if (TrimBlanks(BeforeFirst(m_tree.Label(child), '=')) == key &&
                !m_tree.HasChildren(child) && typeOf(child) == type) {
                target = child;
                break;
            }
        }
        if (target == kNoNode) {
            continue;
        }
        // The label is set before the write. On success WriteKey replaces it with the label in
        // effect. The target is listed as changed whether or not the write succeeded.
        m_tree.SetLabel(target, JoinLabel(key, value));
        if (WriteKey(target, section, key, std::string_view(value), result)) {
            RenameToGameSpelling(target, result);
        }
        result.changedNodes.push_back(target);
    }
    return result;
}

// The value is the label's text after "=". A bare label takes the catalogue entry's file default,
// or the panel's default text when there is no entry. The returned node is the parent for a key of
// the file's own, the section otherwise, and kNoNode when no write was tried. It does not say the
// write succeeded.
NodeId Editor::SaveKey(NodeId key, EditResult& result) {
    if (!m_tree.Contains(key)) {
        return kNoNode;
    }
    const std::string& label = m_tree.Label(key);
    std::string name;
    std::string value;
    if (const std::optional<std::string> labelValue = LabelValue(label)) {
        name = TrimBlanks(BeforeFirst(label, '='));
        value = TrimBlanks(*labelValue);
    } else {
        name = TrimBlanks(label);
        const auto entry = m_catalogue.LoadEntry(m_tree.Data(key).infoId);
        value = entry ? FileDefaultText(ParseKeyDescriptor(*entry), m_catalogue)
                      : std::string(TrimBlanks(m_panel.defaultText));
    }
    // The root node has no section to write to, so nothing is written for it.
    if (m_tree.Parent(key) == kNoNode) {
        return kNoNode;
    }
    if (const auto place = OtherKeyPlace(m_tree, m_catalogue, key)) {
        WriteKey(key, place->section, name, std::string_view(value), result);
        return m_tree.Parent(key);
    }
    const NodeId section = SectionNodeOf(key);
    if (section == kNoNode) {
        return kNoNode;
    }
    WriteKey(key, SectionName(section), name, std::string_view(value), result);
    return section;
}

// A missing value removes the key instead of setting it. Returns false when the stack refuses.
// Either way the outcome is recorded in result, which callers gather across several keys.
bool Editor::WriteKey(NodeId node, std::string_view section, std::string_view key,
                      const std::optional<std::string_view>& value, EditResult& result) {
    const std::size_t edited = m_stack.EditedLayer();
    KeyEdit edit;
    const int error = value ? m_stack.SetValue(edited, section, key, *value, &edit)
                            : m_stack.RemoveKey(edited, section, key, &edit);
    if (error != 0) {
        // A file refused as a whole is told once, however many keys a command writes.
        std::string message = SaveErrorText(error, section, key, EditedPath());
        if (std::find(result.messages.begin(), result.messages.end(), message) ==
            result.messages.end()) {
            result.messages.push_back(std::move(message));
        }
        // A failure records the line the file now holds next to the value that was wanted, so both
        // are available for display or a retry.
        const auto raw = m_stack.Edited().file.Lookup(section, key);
        result.failed.push_back(
            {node, KeyEdit{EditedPath(),
                           std::string(section),
                           std::string(key),
                           raw ? std::optional<std::string>(ValueTextFromFile(*raw)) : std::nullopt,
                           value ? std::optional<std::string>(std::string(*value)) : std::nullopt,
                           0,
                           {},
                           {}}});
        return false;
    }
    result.wrote = true;
    result.writes.push_back(
        {node, value ? std::optional<std::string>(std::string(*value)) : std::nullopt});
    result.edits.push_back(std::move(edit));
    const auto address = KeyAddress(node);
    if (!address) {
        return true;
    }
    // A node whose address cannot be worked out keeps the label its caller gave it.
    m_tree.SetLabel(node, InEffectLabel(node));
    NoteSpelling(node);
    const auto effective = m_stack.Effective(address->first, address->second);
    // Example note: "Cost written to mod; patch above sets 500, which the game reads". It appears
    // only for a set, not a removal, when a higher layer is the source.
    if (value && effective && effective->layer > edited) {
        result.notes.push_back(address->second + " written to " + m_stack.Edited().name + "; " +
                               m_stack.At(effective->layer).name + " above sets " +
                               effective->value + ", which the game reads");
    }
    return true;
}

// Renames the edited file's line for the key to the spelling GameSpellingOf gives. A catalogue key
// node is renamed only when that spelling equals its name ignoring case. A node for a line of the
// file's own is renamed whenever there is a spelling.
void Editor::RenameToGameSpelling(NodeId node, EditResult& result) {
    const auto address = KeyAddress(node);
    if (!address) {
        return;
    }
    const auto& [section, name] = *address;
    const RulesFile& file = m_stack.Edited().file;
    const std::optional<std::string> written = FileKeySpelling(file, section, name);
    if (!written) {
        return;
    }
    const std::optional<std::string> wanted = GameSpellingOf(m_kinds, section, *written);
    const bool ownLine = m_tree.Kind(node) == NodeKind::OtherKey;
    if (!wanted || (!ownLine && !EqualsNoCase(*wanted, name))) {
        return;
    }
    const std::optional<KeyEdit> rename =
        RenameKeyEdit(file, EditedPath(), section, *written, *wanted);
    if (!rename || m_stack.Revert(*rename, true) != 0) {
        return;
    }
    result.writes.push_back({node, rename->after});
    result.edits.push_back(*rename);
    result.notes.push_back(RenameNote(*written, *wanted));
    if (ownLine) {
        // The node names the line it shows; a key node of the catalogue's beside it that names
        // the game's spelling now finds the line too.
        m_tree.SetLabel(node, KeyLabelOf(*wanted, rename->after.value_or(std::string())));
        const std::vector<NodeId> namesakes = RelabelNamesakes(node, *wanted);
        result.changedNodes.insert(result.changedNodes.end(), namesakes.begin(), namesakes.end());
    }
    NoteSpelling(node);
    // The node is listed once, even if an earlier step already listed it.
    if (std::find(result.changedNodes.begin(), result.changedNodes.end(), node) ==
        result.changedNodes.end()) {
        result.changedNodes.push_back(node);
    }
}

// Looks among the children of the node's grandparent, the siblings of its group, for leaf nodes
// whose key equals name ignoring case, and relabels each from the value in effect. A node without
// a grandparent has none.
std::vector<NodeId> Editor::RelabelNamesakes(NodeId node, std::string_view name) {
    std::vector<NodeId> relabelled;
    const NodeId group = m_tree.Parent(node);
    const NodeId owner = group == kNoNode ? kNoNode : m_tree.Parent(group);
    if (owner == kNoNode) {
        return relabelled;
    }
    for (const NodeId sibling : m_tree.Children(owner)) {
        if (!m_tree.HasChildren(sibling) && EqualsNoCase(LabelKey(m_tree.Label(sibling)), name)) {
            m_tree.SetLabel(sibling, InEffectLabel(sibling));
            relabelled.push_back(sibling);
        }
    }
    return relabelled;
}

// The spelling is read from the layer in effect, or from the edited layer when nothing sets the
// key. It is stored only when it differs exactly, case included, from the key name, and cleared
// otherwise.
void Editor::NoteSpelling(NodeId node) {
    const auto address = KeyAddress(node);
    if (!address) {
        return;
    }
    const auto effective = m_stack.Effective(address->first, address->second);
    const std::size_t layer = effective ? effective->layer : m_stack.EditedLayer();
    const std::optional<std::string> written =
        FileKeySpelling(m_stack.At(layer).file, address->first, address->second);
    m_tree.SetSpelling(node, written && *written != address->second ? *written : std::string());
}

// Only ancestors are tested, never the node itself. A nonzero nameId marks a section node.
NodeId Editor::SectionNodeOf(NodeId node) const {
    if (!m_tree.Contains(node)) {
        return kNoNode;
    }
    for (NodeId up = m_tree.Parent(node); up != kNoNode; up = m_tree.Parent(up)) {
        if (m_tree.Data(up).nameId != 0) {
            return up;
        }
    }
    return kNoNode;
}

// Gives an empty name for a node outside the tree or one whose entry cannot be loaded.
std::string Editor::SectionName(NodeId sectionNode) const {
    if (!m_tree.Contains(sectionNode)) {
        return {};
    }
    const auto entry = m_catalogue.LoadEntry(m_tree.Data(sectionNode).nameId);
    return entry ? EntryName(*entry) : std::string();
}

// A non-empty refusal text is used for every error but EISDIR. The fallback gives the error
// number, then a newline, then the section in brackets directly followed by the key, as in
// "[Infantry]Cost".
std::string Editor::SaveErrorText(int error, std::string_view section, std::string_view key,
                                  const std::string& path) {
    // A folder in the file's place keeps the error number it has always been told with.
    if (std::string refusal = FileRefusalText(error, path); !refusal.empty() && error != EISDIR) {
        return refusal;
    }
    std::string text = "Unable To Save Changes, Error NUmber: " + std::to_string(error) + " \n[";
    text += section;
    text += ']';
    text += key;
    return text;
}

} // namespace tacticon
