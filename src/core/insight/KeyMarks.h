#pragma once

#include "core/editor/RulesTree.h"
#include "core/game/GameReads.h"
#include "core/insight/TreeKeys.h"
#include "core/insight/ValueCheck.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// The marks of a node, or-ed together.
enum KeyMark : unsigned {
    kMarkNone = 0,
    kMarkChanged = 1,       // a key whose value differs from the factory file's
    kMarkProblem = 2,       // a key whose value breaks the catalogue's bounds or lists
    kMarkUnset = 4,         // a key the file does not set (a bare label)
    kMarkHoldsChanged = 8,  // a node above at least one changed key
    kMarkHoldsProblem = 16, // a node above at least one key with a problem
    kMarkNotRead = 32,      // a key the game never reads for that item (drawn greyed)
    kMarkSpelling = 64,     // a key written in a spelling the game does not find
};

// The value the factory file (the one the game ships, FactoryRules) gives a key, as the editor's
// panel shows it as the default; nullopt when the factory file leaves the key to the game's
// built-in value.
std::optional<std::string> FactoryText(const TreeKey& key);

// Whether a key's value (nullopt: the file does not set it) changes the game from the factory
// file's value `factory`. A key the file leaves unset, or sets to nothing (the game skips the
// line), keeps the game's own value; a key without a descriptor is never counted changed; any value
// of a key the factory file does not set is a change. Values compare as the game reads them.
bool DiffersFromFactory(const ValueCheck& check, const KeyDescriptor& descriptor,
                        const std::optional<std::string>& factory,
                        std::optional<std::string_view> value);

// The marks the tree shows beside the labels: which keys the file changes from the factory
// file, which break the catalogue's bounds or lists (and why), which the file leaves unset,
// and which items, groups and sections hold changed keys. Everything comes from the labels, the
// factory file and the catalogue; nothing reads the file. The marks follow the labels only through
// Update.
class KeyMarks {
public:
    KeyMarks(const TreeKeys& keys, const ValueCheck& check);
    // The same with what the game reads (GameReads): a key no reader of its section asks for is
    // marked kMarkNotRead, and a key the file writes (or the tree offers) in a spelling the game
    // does not find is marked kMarkSpelling, each with its reason in the tooltip (GameText).
    KeyMarks(const TreeKeys& keys, const ValueCheck& check, const Catalogue& catalogue);

    // Recomputes the marks of the given nodes after their labels changed (an edit, an undo);
    // nodes that are not keys are ignored. Gives the nodes whose marks or tooltips may have
    // changed: those keys and every ancestor whose marks flipped, for the view to repaint.
    std::vector<NodeId> Update(const std::vector<NodeId>& nodes);

    unsigned Flags(NodeId node) const;
    bool Has(NodeId node, KeyMark mark) const { return (Flags(node) & mark) != 0; }

    // A key's value in the factory file (FactoryText); empty for other nodes or a key the factory
    // file does not set.
    const std::string& DefaultText(NodeId node) const;
    // Why a key's value breaks the bounds or lists ("above 32767"); empty when it does not.
    const std::string& ProblemText(NodeId node) const;
    // What the game makes of a key's name, when it does not read it as written: "the game does
    // not read this key: the game reads Tracked only for vehicles", "the game reads FirePower,
    // never Firepower"; empty otherwise, for other nodes, and without the catalogue.
    const std::string& GameText(NodeId node) const;
    // The tooltip of a node: the problem, the factory file's value of a changed key, the note on an
    // unset key, the count of changed keys below a node; empty when there is nothing to say.
    std::string ToolTip(NodeId node) const;

    // Changed keys, and keys with problems, in the whole tree.
    int ChangedCount() const { return m_changedTotal; }
    int ProblemCount() const { return m_problemTotal; }

private:
    struct KeyState {
        std::string problem;
        std::optional<std::string> factory; // FactoryText, found once
        std::string game;                   // GameText
    };
    KeyMarks(const TreeKeys& keys, const ValueCheck& check, std::optional<SectionKinds> kinds);
    unsigned Compute(const TreeKey& key, KeyState& state) const;
    // kMarkNotRead or kMarkSpelling, with the state's GameText; `set`: the file sets the key.
    unsigned GameFlags(const TreeKey& key, bool set, KeyState& state) const;
    const KeyState* StateOf(NodeId node) const;

    const TreeKeys& m_keys;
    const ValueCheck& m_check;
    std::optional<SectionKinds> m_kinds;              // with the catalogue: the game's marks
    std::vector<KeyState> m_states;                   // per key, in the order of m_keys.Keys()
    std::vector<unsigned> m_flags;                    // per node
    std::vector<int> m_changedBelow, m_problemsBelow; // per node
    int m_changedTotal = 0;
    int m_problemTotal = 0;
};

} // namespace tacticon
