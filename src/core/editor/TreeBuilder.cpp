#include "core/editor/TreeBuilder.h"

#include "core/catalogue/CatalogueSections.h"
#include "core/editor/KeyLabel.h"
#include "core/rulesfile/Profile.h"

#include <algorithm>

namespace tacticon {

namespace {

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

constexpr SectionRow kCountries[] = {
    {"England", 17, 60006, 9915, 304}, {"Germany", 18, 60007, 9915, 305},
    {"France", 19, 60008, 9915, 306},  {"Ukraine", 20, 60009, 9915, 307},
    {"USSR", 21, 60010, 9915, 308},    {"Greece", 22, 60011, 9915, 309},
    {"Turkey", 23, 60012, 9915, 310},  {"Spain", 24, 60013, 9915, 311},
};

constexpr SectionRow kDifficulties[] = {
    {"Easy", 3, 60014, 9916, 312},
    {"Normal", 3, 60015, 9916, 313},
    {"Hard", 3, kHardSectionId, 9916, 314},
};

constexpr int kFolderImage = 3;
constexpr int kOpenFolderImage = 4;

// The factory catalogue gives a little under six thousand nodes; reserving them up front keeps
// the node vector from moving while the tree grows.
constexpr std::size_t kExpectedNodes = 6000;

} // namespace

ValueReader ProfileValueReader(std::string path) {
    return [path = std::move(path)](std::string_view section, std::string_view key) {
        return GetProfileString(section, key, "Empty", path);
    };
}

TreeBuilder::TreeBuilder(RulesTree& tree, const Catalogue& catalogue, ValueReader reader)
    : m_tree(tree), m_catalogue(catalogue), m_reader(std::move(reader)) {}

std::string TreeBuilder::SectionNameOf(EntryId nameId, std::string_view label) const {
    if (const auto entry = m_catalogue.LoadEntry(nameId)) {
        return EntryName(*entry);
    }
    return std::string(label);
}

std::string TreeBuilder::ReadValue(std::string_view section, std::string_view key) const {
    return ValueTextFromFile(m_reader(section, key));
}

void TreeBuilder::BuildTree() {
    m_tree.Clear();
    m_tree.Reserve(kExpectedNodes);
    InsertGeneralGroups("General");

    for (const SectionRow& row : kTopSections) {
        const NodeId node =
            InsertSection(row.label, row.infoId, row.nameId, row.keyListId, row.image);
        m_tree.SortChildren(node);
    }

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
                m_tree.SetNodeData(categoryNode, {});
            }
            node = m_tree.InsertNode(categoryNode, std::string(group.group), kFolderImage,
                                     kOpenFolderImage);
        }
        m_tree.SetNodeData(node, {0, group.infoId});
        InsertItemGroup(node, group.first, group.last);
        InsertExpansionItems(node, group.group);
        m_tree.SortChildren(node);
    }

    const NodeId powerups = InsertSection("Powerups", 9917, kPowerupsSectionId, 315, kFolderImage);
    m_tree.SortChildren(powerups);

    if (SetsAnyKey("Aftermath", KeyListKeys(kAftermathKeyListId))) {
        const NodeId aftermath = InsertSection("Aftermath", kAftermathInfoId, kAftermathSectionId,
                                               kAftermathKeyListId, kFolderImage);
        m_tree.SortChildren(aftermath);
    }
}

NodeId TreeBuilder::InsertGeneralGroups(std::string_view section) {
    const NodeId general = m_tree.InsertNode(kNoNode, std::string(section), 39, 39);
    m_tree.SetNodeData(general, {kGeneralSectionId, 9901});
    const std::string sectionName = SectionNameOf(kGeneralSectionId, section);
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

NodeId TreeBuilder::InsertChildSection(NodeId parent, std::string_view name, EntryId infoId,
                                       EntryId nameId, EntryId keyListId, int image) {
    const NodeId node = m_tree.InsertNode(parent, std::string(name), image, image);
    m_tree.SetNodeData(node, {nameId, infoId});
    InsertKeyList(SectionNameOf(nameId, name), node, keyListId);
    return node;
}

void TreeBuilder::InsertKeyList(std::string_view section, NodeId node, EntryId keyListId) {
    const auto list = m_catalogue.LoadEntry(keyListId);
    if (!list) {
        return;
    }
    for (const KeyListLine& line : SplitKeyList(*list)) {
        const NodeId key = m_tree.InsertNode(node, line.key, kFolderImage, kOpenFolderImage);
        m_tree.SetNodeData(key, {0, line.descriptorId});
        m_tree.SetLabel(key, MakeKeyLabel(line.key, ReadValue(section, line.key)));
    }
}

void TreeBuilder::InsertItemGroup(NodeId parent, EntryId firstId, EntryId lastId) {
    for (unsigned id = firstId; id <= lastId; ++id) {
        const auto entryId = static_cast<EntryId>(id);
        if (const auto item = ItemAt(entryId)) {
            InsertItem(parent, entryId, *item);
        }
    }
}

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

void TreeBuilder::InsertItem(NodeId parent, EntryId id, const ItemEntry& item) {
    const NodeId node = m_tree.InsertNode(parent, item.display, item.image, item.image);
    m_tree.SetNodeData(node, {id, item.helpId});
    if (item.firstDescriptorId != 0) {
        InsertItemKeys(node, item.section, item.firstDescriptorId);
    }
}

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

bool TreeBuilder::SetsAnyKey(std::string_view section, const std::vector<std::string>& keys) const {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::string& key) { return m_reader(section, key) != "Empty"; });
}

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
            m_tree.InsertNode(item, MakeKeyLabel(runKey->name, ReadValue(section, runKey->name)),
                              kFolderImage, kOpenFolderImage);
        m_tree.SetNodeData(key, {runKey->helpId, descriptorId});
    }
    m_tree.SortChildren(item);
}

void BuildTree(RulesTree& tree, const Catalogue& catalogue, const std::string& rulesPath) {
    TreeBuilder(tree, catalogue, ProfileValueReader(rulesPath)).BuildTree();
}

} // namespace tacticon
