#pragma once

#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/stack/LayerStack.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tacticon::test {

// A file of a stack: its name in the fixture's folder and its bytes.
struct LayerFile {
    std::string name; // "RULES.INI"
    std::string text;
};

// The layer files in a fresh folder, bottom to top, and an editor over their stack with its tree
// built and the top layer edited.
class LayerFixture {
public:
    explicit LayerFixture(const std::vector<LayerFile>& files) {
        std::vector<std::string> paths;
        for (const LayerFile& file : files) {
            paths.push_back(m_dir.File(file.name));
            WriteBytes(paths.back(), file.text);
        }
        LayerStack stack;
        EXPECT_EQ(stack.Open(paths), 0);
        m_editor = std::make_unique<Editor>(Catalogue::Instance(), std::move(stack));
        m_editor->BuildTree();
    }

    Editor& editor() { return *m_editor; }
    const RulesTree& Tree() const { return m_editor->Tree(); }
    std::string Path(const std::string& name) const { return m_dir.File(name); }
    std::string Text(const std::string& name) const { return ReadBytes(m_dir.File(name)); }

    // The node at a tree path; fails the test when there is none.
    NodeId At(std::string_view path) const {
        const NodeId node = Tree().FindPath(path);
        EXPECT_NE(node, kNoNode) << path;
        return node;
    }
    std::string Label(std::string_view path) const {
        const NodeId node = Tree().FindPath(path);
        return node == kNoNode ? std::string("<none>") : Tree().Label(node);
    }
    // Selects the key at `path` and gives its panel.
    const PanelState& Select(std::string_view path) { return m_editor->Select(At(path)); }

private:
    TempFolder m_dir;
    std::unique_ptr<Editor> m_editor;
};

// The two factory files as the game ships them, named as it names them.
inline std::vector<LayerFile> FactoryLayers() {
    return {{"RULES.INI", ReadBytes(FactoryRulesPath())},
            {"AFTRMATH.INI", ReadBytes(ExpansionRulesPath())}};
}

} // namespace tacticon::test
