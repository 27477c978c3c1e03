#pragma once

#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tacticon::test {

struct FixtureKey {
    std::string key;
    std::string descriptor; // the key's descriptor text; empty for a list line without "|"
};

struct FixtureList {
    EntryId listId; // 200 to 209 (General groups), 300 to 315 (flat sections)
    std::vector<FixtureKey> keys;
};

// A small catalogue: the section entries, the key lists given (descriptors numbered from 10000),
// a few choice lists (weapons 2999-3001, explosions 3800-3801, prerequisites 14000-14007,
// power-up animations 9200-9203) and any extra rows; and an editor over a rules file holding
// `fileText` in a fresh folder.
class EditorFixture {
public:
    EditorFixture(std::vector<FixtureList> lists, std::string fileText,
                  std::vector<std::pair<EntryId, std::string>> extraRows = {}) {
        std::vector<std::pair<EntryId, std::string>> rows = {
            {60000, "General="},
            {60001, "Powerups="},
            {60002, "MultiplayerDefaults="},
            {60003, "Recharge="},
            {60014, "Easy="},
            {60015, "Normal="},
            {60016, "Difficult="},
            {2999, "None=None"},
            {3000, "Colt45=Tanya pistol"},
            {3001, "ZSU-23=Anti-aircraft multiple cannon"},
            {3800, "0=NONE"},
            {3801, "1=PIFF"},
            {14000, "none=No Prequisited Required"},
            {14001, "fact=Constuction Yard"},
            {14002, "powr=Power Plant"},
            {14003, "tent=Allied Training Center"},
            {14004, "barr=Soviet Army Barracks"},
            {14005, "proc=Ore Refinery"},
            {14006, "weap=War Factory"},
            {14007, "dome=Radar Dome"},
            {9200, "ARMOR"},
            {9201, "PARABOX"},
            {9202, "DOLLAR"},
            {9203, "NONE"},
            {8103, "Strength =Strength (hit points) of this object"},
        };
        EntryId next = 10000;
        for (const FixtureList& list : lists) {
            std::string text;
            for (const FixtureKey& key : list.keys) {
                if (key.descriptor.empty()) {
                    text += key.key + "\n";
                    continue;
                }
                text += key.key + "|" + std::to_string(next) + "\n";
                rows.emplace_back(next++, key.descriptor);
            }
            rows.emplace_back(list.listId, text);
        }
        for (auto& row : extraRows) {
            rows.push_back(std::move(row));
        }
        m_texts = std::move(rows);
        std::vector<std::pair<EntryId, std::string_view>> views;
        for (const auto& [id, text] : m_texts) {
            views.emplace_back(id, text);
        }
        m_catalogue = std::make_unique<Catalogue>(std::move(views));
        m_path = m_dir.File("RULES.INI");
        WriteBytes(m_path, fileText);
        m_editor = std::make_unique<Editor>(*m_catalogue, m_path);
        m_editor->BuildTree();
    }

    Editor& editor() { return *m_editor; }
    const Catalogue& catalogue() const { return *m_catalogue; }
    const std::string& Path() const { return m_path; }
    std::string FileText() const { return ReadBytes(m_path); }

    // Selects the node at `path` and gives its panel; fails the test when there is none.
    const PanelState& Select(std::string_view path) {
        const NodeId node = m_editor->Tree().FindPath(path);
        EXPECT_NE(node, kNoNode) << path;
        return m_editor->Select(node);
    }
    std::string Label(std::string_view path) const {
        const NodeId node = m_editor->Tree().FindPath(path);
        return node == kNoNode ? std::string("<none>") : m_editor->Tree().Label(node);
    }

private:
    TempFolder m_dir;
    std::vector<std::pair<EntryId, std::string>> m_texts;
    std::unique_ptr<Catalogue> m_catalogue;
    std::string m_path;
    std::unique_ptr<Editor> m_editor;
};

} // namespace tacticon::test
