/*
 * Builds the editor panel's plain-value state for a selected tree node from the node's catalogue
 * entries and its label. BuildPanelState first decides what kind of panel the node gets. A key the
 * catalogue does not describe, or names without a type, gets a plain text editor. Any other key
 * gets the editor kind given by the first character of its info entry. SetUpEditor then fills that
 * kind's fields from the label's value or from the descriptor's default. FillList builds the pick
 * lists from catalogue entries, and FindChoice maps a written value to an index in them.
 */
#include "core/editor/PanelState.h"

#include "core/Text.h"
#include "core/catalogue/CatalogueSections.h"
#include "core/editor/KeyLabel.h"
#include "core/editor/TreeBuilder.h"
#include "core/editor/ValueForms.h"

#include <algorithm>

namespace tacticon {

// Names match the enumerators except None, which gives lowercase "none"; any unlisted value also
// gives "none".
const char* EditorKindName(EditorKind kind) {
    switch (kind) {
    case EditorKind::Integer:
        return "Integer";
    case EditorKind::Real:
        return "Real";
    case EditorKind::YesNo:
        return "YesNo";
    case EditorKind::TrueFalse:
        return "TrueFalse";
    case EditorKind::Percent:
        return "Percent";
    case EditorKind::Powerup:
        return "Powerup";
    case EditorKind::Verses:
        return "Verses";
    case EditorKind::Choice:
        return "Choice";
    case EditorKind::MultiChoice:
        return "MultiChoice";
    case EditorKind::None:
        break;
    }
    return "none";
}

// The const overload picks the field; casting its result back to non-const is done only where
// *this itself is non-const.
std::string& PanelValues::VersesReadout(int slider) {
    return const_cast<std::string&>(std::as_const(*this).VersesReadout(slider));
}

const std::string& PanelValues::VersesReadout(int slider) const {
    // 0 None, 1 Wood, 2 Light, 3 Heavy; any other index, negative or above 4, gives the Concrete
    // read-out.
    switch (slider) {
    case 0:
        return versesNone;
    case 1:
        return versesWood;
    case 2:
        return versesLight;
    case 3:
        return versesHeavy;
    default:
        return versesConcrete;
    }
}

int FindEntryBeginningWith(const std::vector<std::string>& entries, std::string_view text) {
    // An empty text gives -1 before any entry is compared.
    if (text.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (StartsWithNoCase(entries[i], text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// Maps the key type decoded from the entry's first character to its editor. KeyType::None and any
// unlisted value give EditorKind::None, which leaves the panel without an editor.
EditorKind EditorKindOf(KeyType type) {
    switch (type) {
    case KeyType::Integer:
        return EditorKind::Integer;
    case KeyType::Real:
        return EditorKind::Real;
    case KeyType::Percent:
        return EditorKind::Percent;
    case KeyType::YesNo:
        return EditorKind::YesNo;
    case KeyType::TrueFalse:
        return EditorKind::TrueFalse;
    case KeyType::Choice:
        return EditorKind::Choice;
    case KeyType::MultiChoice:
        return EditorKind::MultiChoice;
    case KeyType::Powerup:
        return EditorKind::Powerup;
    case KeyType::Verses:
        return EditorKind::Verses;
    case KeyType::None:
        break;
    }
    return EditorKind::None;
}

// The entry a value picks in a list: the entry whose NAME is the value (letter case aside, and a
// NAME that lists several names in any order: "soviet,allies" picks "Allies,Soviet"), else the
// first whose display text begins with it.
int FindChoice(const PanelState& panel, std::string_view value) {
    // A blank value picks nothing; otherwise a match on the name list is tried before the prefix
    // search.
    const std::string_view trimmed = TrimBlanks(value);
    if (trimmed.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < panel.choiceNames.size(); ++i) {
        // Entries without a NAME are skipped, so an empty name never matches.
        if (!panel.choiceNames[i].empty() && SameNameList(panel.choiceNames[i], trimmed)) {
            return static_cast<int>(i);
        }
    }
    // The prefix search receives `value` as given, not the trimmed text.
    return FindEntryBeginningWith(panel.choices, value);
}

void FillList(PanelState& panel, const Catalogue& catalogue, const KeyDescriptor& descriptor,
              bool cutAtBar) {
    // One list entry for each id the catalogue offers for the descriptor's f1 and f2. Ids whose
    // entry does not load are skipped, so choices and choiceNames keep the same length and id
    // order.
    for (EntryId id : catalogue.ChoiceIds(descriptor.f1, descriptor.f2)) {
        const auto entry = catalogue.LoadEntry(id);
        if (!entry) {
            continue;
        }
        // cutAtBar is true for Choice and false for MultiChoice; the NAME written is taken from
        // this display text.
        std::string display = ChoiceDisplayText(*entry, cutAtBar);
        panel.choiceNames.push_back(NameOfDisplayText(display));
        panel.choices.push_back(std::move(display));
    }
}

void SetUpPowerup(PanelState& panel, const Catalogue& catalogue, const KeyDescriptor& descriptor,
                  const std::optional<std::string>& labelValue) {
    panel.defaultText = descriptor.f3;
    // The label's value wins; without one, the descriptor's default field is used with its leading
    // blanks removed.
    const std::string value =
        labelValue ? *labelValue : std::string(TrimLeadingBlanks(descriptor.f3));
    const SpinBounds bounds = SpinBoundsOf(descriptor);
    panel.range = SpinRange{bounds.low, bounds.high};

    // The animation names run from the fixed id up to the first absent one; the combo sorts them.
    std::vector<std::string> names;
    // Counting in unsigned against the 0xFFFF bound ends the loop after the last 16-bit id, even
    // if every entry loads.
    for (unsigned id = kPowerupAnimationsId; id <= 0xFFFFu; ++id) {
        const auto entry = catalogue.LoadEntry(static_cast<EntryId>(id));
        if (!entry) {
            break;
        }
        names.emplace_back(*entry);
    }
    // Stable, so names that differ only in letter case keep their id order.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
    // Here the list shows and writes the same text, so both vectors get the sorted names.
    panel.choices = names;
    panel.choiceNames = std::move(names);

    PowerupParts parts = SplitPowerup(value);
    panel.chance = std::move(parts.chance);
    panel.animation = std::move(parts.animation);
    // An animation no name matches leaves the selection empty while the animation field keeps its
    // text.
    if (const int index = FindChoice(panel, panel.animation); index >= 0) {
        panel.selected = {index};
    }
    // An empty option leaves optionShown false and the option field empty.
    if (!parts.option.empty()) {
        panel.option = std::move(parts.option);
        // The description names the option before a "!"; without one the option stays hidden and
        // Apply writes it back unchanged.
        if (const std::size_t bang = panel.description.find('!'); bang != std::string::npos) {
            // For example, the description "Crate type! Picks the crate" gives the caption "Crate
            // type" and the description "Picks the crate".
            panel.optionLabel = panel.description.substr(0, bang);
            panel.description = std::string(
                TrimLeadingBlanks(std::string_view(panel.description).substr(bang + 1)));
            panel.optionShown = true;
        }
    }
}

void SetUpEditor(PanelState& panel, const Catalogue& catalogue, const KeyDescriptor& descriptor,
                 std::string_view label) {
    // When LabelValue gives nullopt, each kind falls back to a default: descriptor.f3 or
    // PanelDefaultText.
    const std::optional<std::string> labelValue = LabelValue(label);
    const std::string defaultText = PanelDefaultText(descriptor, catalogue);
    switch (panel.editor) {
    case EditorKind::Integer: {
        panel.number = labelValue ? *labelValue : std::string(TrimLeadingBlanks(descriptor.f3));
        panel.defaultText = defaultText;
        const SpinBounds bounds = SpinBoundsOf(descriptor);
        panel.range = SpinRange{bounds.low, bounds.high};
        // std::max keeps the upper bound at least the lower one, so bounds 10 and 5 are passed as
        // 10 and 10.
        panel.spinPosition =
            NumberInRange(panel.number, bounds.low, std::max(bounds.low, bounds.high));
        break;
    }
    case EditorKind::Real:
        panel.number = labelValue ? *labelValue : std::string(TrimLeadingBlanks(descriptor.f3));
        panel.defaultText = defaultText;
        break;
    case EditorKind::YesNo:
    case EditorKind::TrueFalse:
        panel.defaultText = defaultText;
        // The check box caption is the key as the label writes it.
        panel.checkCaption = LabelKeyRaw(label);
        // The label's value comes first, else the default; ReadsAsTrue decides the tick.
        panel.checked = ReadsAsTrue(labelValue ? *labelValue : defaultText) ? 1 : 0;
        break;
    case EditorKind::Percent:
        panel.defaultText = defaultText;
        panel.percent = labelValue ? *labelValue : defaultText;
        panel.sliderPosition = NumberInRange(panel.percent, 0, 100);
        break;
    case EditorKind::Powerup:
        SetUpPowerup(panel, catalogue, descriptor, labelValue);
        break;
    case EditorKind::Verses: {
        panel.defaultText = descriptor.f3;
        // The value is split into five fields, with descriptor.f3 passed as the fallback. Each
        // slider gets the field plus "%" as its read-out (field "25" gives "25%") and a position
        // from 0 to 100.
        const auto fields = SplitVerses(labelValue ? *labelValue : descriptor.f3, descriptor.f3);
        for (int i = 0; i < 5; ++i) {
            const std::string& field = fields[static_cast<std::size_t>(i)];
            panel.VersesReadout(i) = field + "%";
            panel.versesPositions[static_cast<std::size_t>(i)] = NumberInRange(field, 0, 100);
        }
        break;
    }
    case EditorKind::Choice:
        // The list is filled first because FindChoice searches it; the edit field keeps the value
        // even when no entry matches.
        FillList(panel, catalogue, descriptor, true);
        panel.defaultText = defaultText;
        panel.choice = labelValue ? *labelValue : defaultText;
        if (const int index = FindChoice(panel, panel.choice); index >= 0) {
            panel.selected = {index};
        }
        break;
    case EditorKind::MultiChoice:
        FillList(panel, catalogue, descriptor, false);
        panel.defaultText = defaultText;
        // Without a label value nothing is selected; the default text is not applied to the list.
        if (labelValue) {
            // FindChoice trims each piece. Sort and unique then collapse pieces that pick the same
            // entry: "Allies,allies" gives [0,0] and then [0]. This keeps `selected` ascending
            // with no repeats.
            for (const std::string_view piece : SplitAtCommas(*labelValue)) {
                if (const int index = FindChoice(panel, piece); index >= 0) {
                    panel.selected.push_back(index);
                }
            }
            std::sort(panel.selected.begin(), panel.selected.end());
            panel.selected.erase(std::unique(panel.selected.begin(), panel.selected.end()),
                                 panel.selected.end());
        }
        break;
    case EditorKind::None:
        break;
    }
}

} // namespace

PanelState BuildPanelState(const RulesTree& tree, const Catalogue& catalogue, NodeId node,
                           const PanelState& previous) {
    PanelState panel;
    // The new state starts from defaults and only these four fields carry over, so each early
    // return below keeps the previous key and command states.
    panel.selectedKey = previous.selectedKey;
    panel.matchEnabled = previous.matchEnabled;
    panel.applyEnabled = previous.applyEnabled;
    panel.defaultEnabled = previous.defaultEnabled;
    // An unknown handle, kNoNode included, gives this empty panel with only the carried-over
    // values.
    if (!tree.Contains(node)) {
        return panel;
    }
    panel.selectedNode = node;
    const NodeData data = tree.Data(node);

    // A node with children is not a key, so Apply, Default and Match go off. A leaf turns Apply
    // and Default on, and Match only when it has a parent; a root leaf keeps the previous Match
    // state.
    if (tree.HasChildren(node)) {
        panel.applyEnabled = false;
        panel.defaultEnabled = false;
        panel.matchEnabled = false;
    } else {
        panel.applyEnabled = true;
        panel.defaultEnabled = true;
        if (tree.Parent(node) != kNoNode) {
            panel.matchEnabled = true;
        }
    }
    panel.path = GetNodePath(tree, node);
    // When OtherKeyPlace finds a section and key for the node, the panel becomes a plain text
    // editor writing there. Its text is the label's value, or empty when the label has none.
    if (const auto place = OtherKeyPlace(tree, catalogue, node)) {
        panel.plainText = true;
        panel.textSection = place->section;
        panel.textKey = place->key;
        panel.text = LabelValue(tree.Label(node)).value_or(std::string());
        panel.selectedKey = node;
        panel.matchEnabled = false;
        panel.description = kPlainTextDescription;
        return panel;
    }
    // Only a childless, non-root node without an info entry reaches the upward walk.
    if (!tree.HasChildren(node) && data.infoId == 0 && tree.Parent(node) != kNoNode) {
        // A key the catalogue names without a type (a piece of music of [ThemeControl], an item's
        // Name): its value is plain text, described by its help entry or else by its section.
        for (NodeId up = tree.Parent(node); up != kNoNode; up = tree.Parent(up)) {
            const NodeData above = tree.Data(up);
            if (above.nameId == 0) {
                continue;
            }
            const auto section = catalogue.LoadEntry(above.nameId);
            if (!section) {
                break;
            }
            panel.plainText = true;
            panel.textSection = EntryName(*section);
            panel.textKey = LabelKey(tree.Label(node));
            panel.text = LabelValue(tree.Label(node)).value_or(std::string());
            panel.selectedKey = node;
            panel.matchEnabled = false;
            // A node with its own name entry gets the help ResolveHelp gives for "~" followed by
            // its decimal nameId, e.g. "~42". Otherwise it takes the section's info entry, and
            // failing that the fixed plain-text description.
            if (data.nameId != 0) {
                panel.description = catalogue.ResolveHelp("~" + std::to_string(data.nameId));
            } else {
                const auto info =
                    above.infoId != 0 ? catalogue.LoadEntry(above.infoId) : std::nullopt;
                panel.description = info ? NodeDescriptionText(*info) : kPlainTextDescription;
            }
            return panel;
        }
    }
    // Set before the entry checks below, so a node with a picture keeps it even when no editor
    // follows.
    if (data.nameId != 0 && HasItemPicture(data.nameId)) {
        panel.pictureId = data.nameId;
    }

    // No info entry, or one that does not load, leaves the panel with its path, flags and picture
    // only.
    const auto entry = data.infoId != 0 ? catalogue.LoadEntry(data.infoId) : std::nullopt;
    if (!entry) {
        return panel;
    }
    const KeyDescriptor descriptor = ParseKeyDescriptor(*entry);
    // The entry's first character serves both as the type code shown and as the key type below.
    panel.typeCode = std::string(1, entry->front());
    // An entry without descriptor fields gets no editor; only a 'C' entry gets a description,
    // taken from its text.
    if (!descriptor.hasFields) {
        if (entry->front() == 'C') {
            panel.description = NodeDescriptionText(*entry);
        }
        return panel;
    }
    panel.description = catalogue.ResolveHelp(descriptor.description);
    panel.editor = EditorKindOf(KeyTypeFromCode(entry->front()));
    // A type code with no editor kind gives a description only, and selectedKey stays as carried
    // over.
    if (panel.editor == EditorKind::None) {
        return panel;
    }
    // Only a node that gets an editor becomes the key that Apply, Default and Match act on.
    panel.selectedKey = node;
    SetUpEditor(panel, catalogue, descriptor, tree.Label(node));
    return panel;
}

} // namespace tacticon
