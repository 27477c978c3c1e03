#pragma once

#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tacticon::test {

// One line edit of the factory file: in `section`, the first line beginning with `line` becomes
// `replacement` (an empty replacement removes the line with its line end).
struct LineEdit {
    std::string section; // "[E1]"
    std::string line;    // "Strength=50"
    std::string replacement;
};

// The factory file's text with the edits made; fails the test when an edit finds no line.
inline std::string EditedFactoryText(const std::vector<LineEdit>& edits) {
    std::string text = ReadBytes(FactoryRulesPath());
    for (const LineEdit& edit : edits) {
        const std::size_t header = text.find("\r\n" + edit.section + "\r\n");
        EXPECT_NE(header, std::string::npos) << edit.section;
        const std::size_t at = text.find("\r\n" + edit.line, header + 2);
        EXPECT_NE(at, std::string::npos) << edit.section << " " << edit.line;
        if (header == std::string::npos || at == std::string::npos) {
            continue;
        }
        const std::size_t begin = at + 2;
        const std::size_t end = text.find("\r\n", begin);
        if (edit.replacement.empty()) {
            text.erase(begin, end + 2 - begin);
        } else {
            text.replace(begin, end - begin, edit.replacement);
        }
    }
    return text;
}

// A copy of the game's factory rules file, with some lines edited, in a fresh folder, and an
// editor whose tree is built over it.
class FactoryCopy {
public:
    explicit FactoryCopy(const std::vector<LineEdit>& edits = {}) {
        m_path = m_dir.File("RULES.INI");
        WriteBytes(m_path, EditedFactoryText(edits));
        m_editor = std::make_unique<Editor>(Catalogue::Instance(), m_path);
        m_editor->BuildTree();
    }

    Editor& editor() { return *m_editor; }
    const RulesTree& Tree() const { return m_editor->Tree(); }
    const std::string& Path() const { return m_path; }
    std::string FileText() const { return ReadBytes(m_path); }

    // The node at a tree path; fails the test when there is none.
    NodeId At(std::string_view path) const {
        const NodeId node = Tree().FindPath(path);
        EXPECT_NE(node, kNoNode) << path;
        return node;
    }

private:
    TempFolder m_dir;
    std::string m_path;
    std::unique_ptr<Editor> m_editor;
};

} // namespace tacticon::test
