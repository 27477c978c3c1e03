/*
 * Builds the editor's rules tree from the catalogue and one rules file, and finds the file's own
 * key and section nodes in a tree once it is built. BuildTree clears the tree and inserts the
 * fixed roots in order: General and its groups, the top sections, countries, difficulties, the
 * item groups, Powerups, Maximums and ThemeControl, then Aftermath when the file sets any of its
 * keys. Each key node's label comes from a read through the ValueReader. Every node that reads a
 * section, and each key it shows, is recorded through NoteSection and NoteKey. InsertFileLines
 * runs last and uses those records, together with the file's sections, to add the "Other keys" and
 * "Other sections" nodes. SetFileSections must come before BuildTree; without it, none of these
 * records are kept.
 */
#include "core/editor/TreeBuilder.h"

#include "core/Text.h"
#include "core/catalogue/CatalogueSections.h"
#include "core/editor/KeyLabel.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/RulesFile.h"
#include "core/stack/LayerStack.h"

#include <algorithm>
#include <unordered_set>

namespace tacticon {

namespace {

// One group node under General: its label and image, the info entry id stored as its node data,
// and the key list entry whose keys fill it.
struct GeneralGroup {
    const char* label;
    int image;
    EntryId infoId;
    EntryId keyListId;
};

// The groups of the General section, in their fixed order (never sorted). Map Controls and
// Computer Controls use the lists 207 and 206, in that order.
constexpr GeneralGroup kGeneralGroups[] = {
    {"Crates", 0, 9900, 200},
    {"Special Weapons", 1, 9902, 201},
    {"Chrono Side Effects", 2, 9903, 202},
    {"Repairing ", 5, 9904, 203},
    {"Combat and Damage", 6, 9905, 204},
    {"Income And Production", 7, 9906, 205},
    {"Map Controls", 8, 9907, 207},
    {"Computer Controls", 10, 9908, 206},
    {"Movement Controls", 9, 9909, 208},
    {"Misc", 11, 9910, 209},
};

// One section node: nameId becomes the first half of its node data, and SectionNameOf uses it to
// name the section that its keys read.
struct SectionRow {
    const char* label;
    int image;
    EntryId nameId;
    EntryId infoId;
    EntryId keyListId;
};

constexpr SectionRow kTopSections[] = {
    {"MultiplayerDefaults", 12, 60002, 9911, 300},
    {"Recharge", 13, 60003, 9912, 301},
    {"AI", 14, 60004, 9913, 302},
    {"IQ", 15, 60005, 9914, 303},
};

// All the countries share info entry 9915, the same id the "Country Statistics" node carries. They
// are sorted by label after insertion.
constexpr SectionRow kCountries[] = {
    {"England", 17, 60006, 9915, 304}, {"Germany", 18, 60007, 9915, 305},
    {"France", 19, 60008, 9915, 306},  {"Ukraine", 20, 60009, 9915, 307},
    {"USSR", 21, 60010, 9915, 308},    {"Greece", 22, 60011, 9915, 309},
    {"Turkey", 23, 60012, 9915, 310},  {"Spain", 24, 60013, 9915, 311},
};

// These are never sorted, so Easy, Normal and Hard keep this order.
constexpr SectionRow kDifficulties[] = {
    {"Easy", 3, 60014, 9916, 312},
    {"Normal", 3, 60015, 9916, 313},
    {"Hard", 3, kHardSectionId, 9916, 314},
};

// Image indices shared by key nodes, groups and section nodes that have no image of their own.
constexpr int kFolderImage = 3;
constexpr int kOpenFolderImage = 4;

// The factory catalogue gives a little under six thousand nodes; reserving them up front keeps
// the node vector from moving while the tree grows.
constexpr std::size_t kExpectedNodes = 6000;

} // namespace

// First indexes what `sections` already holds, names in lower case, so that layers added one after
// another merge. For example, with "General" holding "Foo" and a file of "[general]" with "foo"
// and "Bar", no section is added, "Bar" is appended, "foo" is skipped, and the earlier spelling
// "General" stays.
void AddFileSections(std::vector<FileSection>& sections, const RulesFile& file) {
    std::unordered_map<std::string, std::size_t> index; // lower-case name -> into `sections`
    std::vector<std::unordered_set<std::string>> keysOf(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        index.try_emplace(ToLowerAscii(sections[i].name), i);
        for (const std::string& key : sections[i].keys) {
            keysOf[i].insert(ToLowerAscii(key));
        }
    }
    // Returns a section's index, appending it with no keys the first time its name is seen in any
    // letter case.
    const auto sectionAt = [&](std::string_view name) {
        const auto [it, added] = index.try_emplace(ToLowerAscii(name), sections.size());
        if (added) {
            sections.push_back({std::string(name), {}});
            keysOf.emplace_back();
        }
        return it->second;
    };
    // Section names go first, so a section with no keys is still listed and the order is that of
    // the headers.
    for (const std::string_view name : file.SectionNames()) {
        sectionAt(name);
    }
    for (const RulesFile::Entry& entry : file.Entries()) {
        const std::size_t at = sectionAt(entry.section);
        // insert() reports false for a key already present in any letter case, so only the first
        // spelling is kept.
        if (keysOf[at].insert(ToLowerAscii(entry.key)).second) {
            sections[at].keys.emplace_back(entry.key);
        }
    }
}

// Handles two shapes: a key directly under an OtherSection, whose label is the section name, or a
// key in an "Other keys" group, whose grandparent's catalogue entry gives the section. It returns
// nullopt when that entry is absent or the node has no parent.
std::optional<KeyPlace> OtherKeyPlace(const RulesTree& tree, const Catalogue& catalogue,
                                      NodeId node) {
    if (!tree.Contains(node) || tree.Kind(node) != NodeKind::OtherKey) {
        return std::nullopt;
    }
    const NodeId parent = tree.Parent(node);
    if (parent == kNoNode) {
        return std::nullopt;
    }
    KeyPlace place;
    place.key = LabelKey(tree.Label(node));
    if (tree.Kind(parent) == NodeKind::OtherSection) {
        place.section = tree.Label(parent);
    } else {
        const NodeId owner = tree.Parent(parent);
        if (owner == kNoNode) {
            return std::nullopt;
        }
        const auto entry = catalogue.LoadEntry(tree.Data(owner).nameId);
        if (!entry) {
            return std::nullopt;
        }
        place.section = EntryName(*entry);
    }
    return place;
}

// Scans every node id in order and returns the first match. The key label is compared first, so
// OtherKeyPlace runs only for candidates.
NodeId FindOtherKey(const RulesTree& tree, const Catalogue& catalogue, std::string_view section,
                    std::string_view key) {
    const std::string lowerSection = ToLowerAscii(TrimBlanks(section));
    const std::string lowerKey = ToLowerAscii(TrimBlanks(key));
    for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
        if (tree.Kind(node) != NodeKind::OtherKey ||
            ToLowerAscii(LabelKey(tree.Label(node))) != lowerKey) {
            continue;
        }
        const auto place = OtherKeyPlace(tree, catalogue, node);
        if (place && ToLowerAscii(place->section) == lowerSection) {
            return node;
        }
    }
    return kNoNode;
}

// Scans in node order and returns the first OtherSection whose label matches, letter case aside.
NodeId FindOtherSection(const RulesTree& tree, std::string_view section) {
    const std::string lowerSection = ToLowerAscii(TrimBlanks(section));
    for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
        if (tree.Kind(node) == NodeKind::OtherSection &&
            ToLowerAscii(tree.Label(node)) == lowerSection) {
            return node;
        }
    }
    return kNoNode;
}

TreeBuilder::TreeBuilder(RulesTree& tree, const Catalogue& catalogue, ValueReader reader)
    : m_tree(tree), m_catalogue(catalogue), m_reader(std::move(reader)), m_kinds(catalogue) {}

// Keys are "section\nkey", in lower case with trimmed keys; the separator keeps "ab"+"c" apart
// from "a"+"bc". try_emplace keeps the first spelling when a key repeats.
void TreeBuilder::SetFileSections(std::vector<FileSection> sections) {
    m_fileSections = std::move(sections);
    m_fileKeys.clear();
    for (const FileSection& section : *m_fileSections) {
        for (const std::string& key : section.keys) {
            m_fileKeys.try_emplace(
                ToLowerAscii(section.name) + '\n' + ToLowerAscii(TrimBlanks(key)), TrimBlanks(key));
        }
    }
}

// The check is on the node, not on `added`, because NoteKey may already have created the place
// with no node; the first node to note a section still claims it and enters m_placeOrder.
void TreeBuilder::NoteSection(std::string_view section, NodeId node) {
    if (!m_fileSections) {
        return;
    }
    const auto [it, added] = m_places.try_emplace(ToLowerAscii(section));
    if (it->second.node == kNoNode) {
        it->second.node = node;
        m_placeOrder.push_back(it->first);
    }
}

// operator[] may create a place that no node claims; InsertFileLines then treats that section as
// read by nothing and lists it under "Other sections".
void TreeBuilder::NoteKey(std::string_view section, std::string_view key) {
    if (m_fileSections) {
        m_places[ToLowerAscii(section)].keys.push_back(ToLowerAscii(TrimBlanks(key)));
    }
}

void TreeBuilder::InsertFileLines() {
    if (!m_fileSections) {
        return;
    }
    std::unordered_map<std::string, const FileSection*> inFile;
    for (const FileSection& section : *m_fileSections) {
        inFile.try_emplace(ToLowerAscii(section.name), &section);
    }
    const auto insertKey = [this](NodeId parent, std::string_view section, std::string_view key) {
        const NodeId node =
            m_tree.InsertNode(parent, LabelOf(section, key), kFolderImage, kOpenFolderImage);
        m_tree.SetKind(node, NodeKind::OtherKey);
    };
    // Places are visited in the order their nodes were noted, and sections the file lacks are
    // skipped.
    for (const std::string& lowerName : m_placeOrder) {
        const auto found = inFile.find(lowerName);
        if (found == inFile.end()) {
            continue;
        }
        const SectionPlace& place = m_places[lowerName];
        // The group is made only once a file key is found that the node doesn't show. For example,
        // if a node shows Strength and Cost and the file holds Strength and Speed, the group holds
        // Speed alone, and no empty group is ever added.
        const std::unordered_set<std::string> shown(place.keys.begin(), place.keys.end());
        NodeId group = kNoNode;
        for (const std::string& key : found->second->keys) {
            if (shown.count(ToLowerAscii(TrimBlanks(key))) != 0) {
                continue;
            }
            if (group == kNoNode) {
                group =
                    m_tree.InsertNode(place.node, kOtherKeysLabel, kFolderImage, kOpenFolderImage);
                m_tree.SetKind(group, NodeKind::OtherKeys);
            }
            insertKey(group, found->second->name, key);
        }
    }
    // Sections no node claimed. The category is created on first need at the root, after every
    // other root, and a section with no keys still gets its node.
    NodeId category = kNoNode;
    for (const FileSection& section : *m_fileSections) {
        if (const auto placed = m_places.find(ToLowerAscii(section.name));
            placed != m_places.end() && placed->second.node != kNoNode) {
            continue;
        }
        if (category == kNoNode) {
            category =
                m_tree.InsertNode(kNoNode, kOtherSectionsLabel, kFolderImage, kOpenFolderImage);
            m_tree.SetKind(category, NodeKind::OtherSections);
        }
        const NodeId node =
            m_tree.InsertNode(category, section.name, kFolderImage, kOpenFolderImage);
        m_tree.SetKind(node, NodeKind::OtherSection);
        for (const std::string& key : section.keys) {
            insertKey(node, section.name, key);
        }
    }
}

// Falls back to the node's label when the catalogue has no entry for nameId.
std::string TreeBuilder::SectionNameOf(EntryId nameId, std::string_view label) const {
    if (const auto entry = m_catalogue.LoadEntry(nameId)) {
        return EntryName(*entry);
    }
    return std::string(label);
}

std::string TreeBuilder::ReadValue(std::string_view section, std::string_view key) const {
    return ValueTextFromFile(m_reader(section, key));
}

// An "Empty" answer is ambiguous. It is taken as the file's own value only when m_fileKeys holds
// the key; otherwise MakeKeyLabel decides the label.
std::string TreeBuilder::LabelOf(std::string_view section, std::string_view key) const {
    const std::string value = ReadValue(section, key);
    if (value == "Empty") {
        // The read's answer for a missing key, unless the file's line says so: the game reads the
        // word ("Strength=Empty" is 0).
        std::string name = ToLowerAscii(section);
        name += '\n';
        name += ToLowerAscii(TrimBlanks(key));
        if (m_fileKeys.count(name) != 0) {
            return KeyLabelOf(key, value);
        }
    }
    return MakeKeyLabel(key, value);
}

// An empty map means there is nothing to compare. A spelling is stored only when the file's
// trimmed spelling differs, e.g. catalogue "Strength" with file "strength" stores "strength".
void TreeBuilder::NoteSpelling(NodeId node, std::string_view section, std::string_view key) {
    if (m_fileKeys.empty()) {
        return;
    }
    std::string name = ToLowerAscii(section);
    name += '\n';
    name += ToLowerAscii(TrimBlanks(key));
    if (const auto found = m_fileKeys.find(name);
        found != m_fileKeys.end() && found->second != TrimBlanks(key)) {
        m_tree.SetSpelling(node, found->second);
    }
}

// The places are cleared along with the tree, so that a rebuild doesn't keep node ids from the old
// tree.
void TreeBuilder::BuildTree() {
    m_places.clear();
    m_placeOrder.clear();
    m_tree.Clear();
    m_tree.Reserve(kExpectedNodes);
    InsertGeneralGroups("General");

    for (const SectionRow& row : kTopSections) {
        const NodeId node =
            InsertSection(row.label, row.infoId, row.nameId, row.keyListId, row.image);
        m_tree.SortChildren(node);
    }

    // This node has no section entry (nameId 0) and carries the countries' shared info id.
    const NodeId countries = m_tree.InsertNode(kNoNode, "Country Statistics", 16, 16);
    m_tree.SetNodeData(countries, {0, 9915});
    for (const SectionRow& row : kCountries) {
        InsertChildSection(countries, row.label, row.infoId, row.nameId, row.keyListId, row.image);
    }
    m_tree.SortChildren(countries);

    const NodeId difficulty = m_tree.InsertNode(kNoNode, "Difficulty Settings", 44, 44);
    m_tree.SetNodeData(difficulty, {0, 9916});
    for (const SectionRow& row : kDifficulties) {
        InsertChildSection(difficulty, row.label, row.infoId, row.nameId, row.keyListId, row.image);
    }

    // The item groups: those of a category with a node of its own (Units, Structures) under
    // that node, the others at the root, in the catalogue's order.
    NodeId categoryNode = kNoNode;
    // A new category node is made whenever the label differs from the previous group's. A category
    // that returns after another one would therefore get a second node.
    std::string_view categoryLabel;
    for (const ItemRange& group : kItemRanges) {
        const std::string_view parentLabel = CategoryNodeLabel(group.category);
        NodeId node = kNoNode;
        if (parentLabel.empty()) {
            node = m_tree.InsertNode(kNoNode, std::string(group.group), group.image, group.image);
        } else {
            if (parentLabel != categoryLabel) {
                categoryLabel = parentLabel;
                categoryNode = m_tree.InsertNode(kNoNode, std::string(parentLabel), kFolderImage,
                                                 kOpenFolderImage);
                // The category node carries default NodeData: no section entry and no info.
                m_tree.SetNodeData(categoryNode, {});
            }
            node = m_tree.InsertNode(categoryNode, std::string(group.group), kFolderImage,
                                     kOpenFolderImage);
        }
        // Base items first, then the expansion items the file sets, then one sort over them all.
        m_tree.SetNodeData(node, {0, group.infoId});
        InsertItemGroup(node, group.first, group.last);
        InsertExpansionItems(node, group.group);
        m_tree.SortChildren(node);
    }

    const NodeId powerups = InsertSection("Powerups", 9917, kPowerupsSectionId, 315, kFolderImage);
    m_tree.SortChildren(powerups);

    // Read by the game though no group of General holds them: the sizes of its tables (read at
    // start-up only) and the music's first scenarios.
    const NodeId maximums = InsertSection("Maximums", kMaximumsInfoId, kMaximumsSectionId,
                                          kMaximumsKeyListId, kFolderImage);
    m_tree.SortChildren(maximums);
    const NodeId themes = InsertSection("ThemeControl", kThemeControlInfoId, kThemeControlSectionId,
                                        kThemeControlKeyListId, kFolderImage);
    m_tree.SortChildren(themes);

    // Aftermath is shown only when some key of its list reads as something other than "Empty".
    if (SetsAnyKey("Aftermath", KeyListKeys(kAftermathKeyListId))) {
        const NodeId aftermath = InsertSection("Aftermath", kAftermathInfoId, kAftermathSectionId,
                                               kAftermathKeyListId, kFolderImage);
        m_tree.SortChildren(aftermath);
    }

    // This comes last, so that every reading node has been noted and "Other sections" is the last
    // root.
    InsertFileLines();
}

// All ten groups read the one section named through kGeneralSectionId. Only the General node is
// noted, so its "Other keys" group hangs under General. Each group is sorted, while the groups
// keep their table order.
NodeId TreeBuilder::InsertGeneralGroups(std::string_view section) {
    const NodeId general = m_tree.InsertNode(kNoNode, std::string(section), 39, 39);
    m_tree.SetNodeData(general, {kGeneralSectionId, 9901});
    const std::string sectionName = SectionNameOf(kGeneralSectionId, section);
    NoteSection(sectionName, general);
    for (const GeneralGroup& group : kGeneralGroups) {
        const NodeId node = m_tree.InsertNode(general, group.label, group.image, group.image);
        m_tree.SetNodeData(node, {0, group.infoId});
        InsertKeyList(sectionName, node, group.keyListId);
        m_tree.SortChildren(node);
    }
    return general;
}

NodeId TreeBuilder::InsertSection(std::string_view name, EntryId infoId, EntryId nameId,
                                  EntryId keyListId, int image) {
    return InsertChildSection(kNoNode, name, infoId, nameId, keyListId, image);
}

// The keys read the section the entry names, so "Hard" reads the section its entry gives rather
// than its label.
NodeId TreeBuilder::InsertChildSection(NodeId parent, std::string_view name, EntryId infoId,
                                       EntryId nameId, EntryId keyListId, int image) {
    const NodeId node = m_tree.InsertNode(parent, std::string(name), image, image);
    m_tree.SetNodeData(node, {nameId, infoId});
    const std::string section = SectionNameOf(nameId, name);
    NoteSection(section, node);
    InsertKeyList(section, node, keyListId);
    return node;
}

// A missing key list leaves the node with no keys. Each key is inserted under its bare name and
// then relabelled with its read value, and NoteKey records the keys in list order.
void TreeBuilder::InsertKeyList(std::string_view section, NodeId node, EntryId keyListId) {
    const auto list = m_catalogue.LoadEntry(keyListId);
    if (!list) {
        return;
    }
    for (const KeyListLine& line : SplitKeyList(*list)) {
        const NodeId key = m_tree.InsertNode(node, line.key, kFolderImage, kOpenFolderImage);
        m_tree.SetNodeData(key, {0, line.descriptorId});
        m_tree.SetLabel(key, LabelOf(section, line.key));
        NoteSpelling(key, section, line.key);
        NoteKey(section, line.key);
    }
}

// The range is inclusive. Ids with no entry, or whose entry doesn't parse as an item, are skipped.
void TreeBuilder::InsertItemGroup(NodeId parent, EntryId firstId, EntryId lastId) {
    for (unsigned id = firstId; id <= lastId; ++id) {
        const auto entryId = static_cast<EntryId>(id);
        if (const auto item = ItemAt(entryId)) {
            InsertItem(parent, entryId, *item);
        }
    }
}

// Every expansion range labelled `group` is walked, and an item is inserted only when the file
// sets one of its run keys.
void TreeBuilder::InsertExpansionItems(NodeId parent, std::string_view group) {
    for (const ItemRange& range : kExpansionItemRanges) {
        if (range.group != group) {
            continue;
        }
        for (unsigned id = range.first; id <= range.last; ++id) {
            const auto entryId = static_cast<EntryId>(id);
            const auto item = ItemAt(entryId);
            if (item && SetsAnyKey(item->section, RunKeys(item->firstDescriptorId))) {
                InsertItem(parent, entryId, *item);
            }
        }
    }
}

std::optional<ItemEntry> TreeBuilder::ItemAt(EntryId id) const {
    const auto entry = m_catalogue.LoadEntry(id);
    return entry ? ParseItemEntry(*entry) : std::nullopt;
}

// The node data is {item id, help id}. Since the first node to note a section keeps it, a later
// item reading the same section gets no "Other keys". When the section kind reads "Name", that key
// is added after the run keys and the children are sorted again.
void TreeBuilder::InsertItem(NodeId parent, EntryId id, const ItemEntry& item) {
    const NodeId node = m_tree.InsertNode(parent, item.display, item.image, item.image);
    m_tree.SetNodeData(node, {id, item.helpId});
    NoteSection(item.section, node);
    if (item.firstDescriptorId != 0) {
        InsertItemKeys(node, item.section, item.firstDescriptorId);
    }
    // The name the game shows for a unit or building: text, without a descriptor.
    if (const std::optional<SectionKind> kind = m_kinds.Of(item.section);
        kind && FindGameKey(*kind, "Name") != nullptr) {
        const NodeId key =
            m_tree.InsertNode(node, LabelOf(item.section, "Name"), kFolderImage, kOpenFolderImage);
        m_tree.SetNodeData(key, {kNameHelpId, 0});
        NoteSpelling(key, item.section, "Name");
        NoteKey(item.section, "Name");
        m_tree.SortChildren(node);
    }
}

// Only run members that name a key contribute; SetsAnyKey uses these names to test the expansion
// items.
std::vector<std::string> TreeBuilder::RunKeys(EntryId firstDescriptorId) const {
    std::vector<std::string> keys;
    for (const EntryId id : m_catalogue.KeyRun(firstDescriptorId)) {
        if (auto key = m_catalogue.RunKeyName(id)) {
            keys.push_back(std::move(key->name));
        }
    }
    return keys;
}

std::vector<std::string> TreeBuilder::KeyListKeys(EntryId keyListId) const {
    std::vector<std::string> keys;
    if (const auto list = m_catalogue.LoadEntry(keyListId)) {
        for (KeyListLine& line : SplitKeyList(*list)) {
            keys.push_back(std::move(line.key));
        }
    }
    return keys;
}

// An empty `keys` gives false.
bool TreeBuilder::SetsAnyKey(std::string_view section, const std::vector<std::string>& keys) const {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::string& key) { return m_reader(section, key) != "Empty"; });
}

// Walks descriptor ids upward. An id that names no key but exists is skipped, the first absent id
// ends the run, and 0xFFFF caps it. For example, with ids 500 and 501 naming keys, 502 present
// without a key and 503 absent, two key nodes result.
void TreeBuilder::InsertItemKeys(NodeId item, std::string_view section, EntryId firstDescriptorId) {
    for (unsigned id = firstDescriptorId; id <= 0xFFFFu; ++id) {
        const auto descriptorId = static_cast<EntryId>(id);
        // Naming the member first saves a look-up on the common path; only a member that names
        // no key needs the check whether the run has ended.
        const auto runKey = m_catalogue.RunKeyName(descriptorId);
        if (!runKey) {
            if (!m_catalogue.Has(descriptorId)) {
                break;
            }
            continue;
        }
        const NodeId key =
            m_tree.InsertNode(item, LabelOf(section, runKey->name), kFolderImage, kOpenFolderImage);
        m_tree.SetNodeData(key, {runKey->helpId, descriptorId});
        NoteSpelling(key, section, runKey->name);
        NoteKey(section, runKey->name);
    }
    m_tree.SortChildren(item);
}

// The file sections are read from layer 0 and handed to the builder before BuildTree, which needs
// them to add the "Other" nodes.
void BuildTree(RulesTree& tree, const Catalogue& catalogue, const std::string& rulesPath) {
    // The file as the editor reads it: a stack of one.
    LayerStack stack;
    stack.OpenFile(rulesPath);
    std::vector<FileSection> sections;
    AddFileSections(sections, stack.At(0).file);
    TreeBuilder builder(tree, catalogue, stack.Reader());
    builder.SetFileSections(std::move(sections));
    builder.BuildTree();
}

} // namespace tacticon
