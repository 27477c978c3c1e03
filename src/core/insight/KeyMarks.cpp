/*
 * Builds and maintains the marks of every node in the rules tree. The constructor computes each
 * key's flags and caches its factory text, problem text and game text, then adds each changed or
 * problem key to counters on every ancestor. Update recomputes the given keys and pushes only the
 * change in their changed and problem bits up the parent chain, so the counters and the two totals
 * stay equal to a fresh build. The Holds flags of a node come only from those counters, and the
 * accessors and ToolTip read the cached state without recomputing anything.
 */
#include "core/insight/KeyMarks.h"

#include "core/Text.h"
#include "core/editor/FactoryRules.h"
#include "core/editor/GameSpelling.h"
#include "core/editor/KeyLabel.h"

namespace tacticon {

namespace {

// Returned by reference from the text accessors for nodes without a state, so the returned
// reference stays valid after the call.
const std::string kNoText;

} // namespace

// Called only by the constructor; Update reuses the cached KeyState::factory instead of looking
// the value up again.
std::optional<std::string> FactoryText(const TreeKey& key) {
    return FactoryValue(key.section, key.name);
}

bool DiffersFromFactory(const ValueCheck& check, const KeyDescriptor& descriptor,
                        const std::optional<std::string>& factory,
                        std::optional<std::string_view> value) {
    // An unset value, a blank value and a key of type None are all tested before the factory text,
    // so such a key is never changed whatever the factory file holds.
    if (!value || TrimBlanks(*value).empty() || descriptor.type == KeyType::None) {
        return false;
    }
    // Any non-blank value over a factory key that is unset or blank counts as changed; only when
    // both sides hold text does SameToGame decide.
    if (!factory || TrimBlanks(*factory).empty()) {
        return true;
    }
    return !check.SameToGame(descriptor, *factory, *value);
}

// Delegates with a SectionKinds built in place from the catalogue, which turns on the game marks
// in GameFlags.
KeyMarks::KeyMarks(const TreeKeys& keys, const ValueCheck& check, const Catalogue& catalogue)
    : KeyMarks(keys, check, std::optional<SectionKinds>(std::in_place, catalogue)) {}

// Without the catalogue m_kinds stays empty, so GameFlags gives kMarkNone and GameText stays
// empty.
KeyMarks::KeyMarks(const TreeKeys& keys, const ValueCheck& check)
    : KeyMarks(keys, check, std::optional<SectionKinds>()) {}

// m_states has one entry per key, while the flag and counter vectors have one per tree node, so a
// NodeId indexes them directly; every node starts with kMarkNone and zero counts.
KeyMarks::KeyMarks(const TreeKeys& keys, const ValueCheck& check, std::optional<SectionKinds> kinds)
    : m_keys(keys), m_check(check), m_kinds(std::move(kinds)), m_states(keys.Keys().size()),
      m_flags(keys.Tree().Size(), kMarkNone), m_changedBelow(keys.Tree().Size(), 0),
      m_problemsBelow(keys.Tree().Size(), 0) {
    const RulesTree& tree = keys.Tree();
    for (std::size_t i = 0; i < keys.Keys().size(); ++i) {
        const TreeKey& key = keys.Keys()[i];
        // The factory text must be cached before Compute, which reads it through
        // DiffersFromFactory.
        m_states[i].factory = FactoryText(key);
        const unsigned flags = Compute(key, m_states[i]);
        m_flags[static_cast<std::size_t>(key.node)] = flags;
        const int changed = (flags & kMarkChanged) != 0 ? 1 : 0;
        const int problem = (flags & kMarkProblem) != 0 ? 1 : 0;
        m_changedTotal += changed;
        m_problemTotal += problem;
        // A key with neither bit adds nothing to its ancestors, so the walk up the tree is
        // skipped.
        if (changed == 0 && problem == 0) {
            continue;
        }
        // Each ancestor up to the root gets the key's 0 or 1; for example, a changed key two
        // levels deep adds 1 to its parent and 1 to its grandparent.
        for (NodeId up = tree.Parent(key.node); up != kNoNode; up = tree.Parent(up)) {
            m_changedBelow[static_cast<std::size_t>(up)] += changed;
            m_problemsBelow[static_cast<std::size_t>(up)] += problem;
        }
    }
    // The Holds bits are set in a second pass, after every key has added its counts, so each node
    // sees its final sums.
    for (std::size_t node = 0; node < m_flags.size(); ++node) {
        if (m_changedBelow[node] > 0) {
            m_flags[node] |= kMarkHoldsChanged;
        }
        if (m_problemsBelow[node] > 0) {
            m_flags[node] |= kMarkHoldsProblem;
        }
    }
}

unsigned KeyMarks::GameFlags(const TreeKey& key, bool set, KeyState& state) const {
    // Cleared first so that a key that loses its game mark after an Update also loses its old
    // text.
    state.game.clear();
    if (!m_kinds) {
        return kMarkNone;
    }
    // The name the game meets: the file's own spelling of the line, else the name the tree
    // offers (the one Apply writes).
    const std::string& spelling = m_keys.Tree().Spelling(key.node);
    const std::string name = spelling.empty() ? LabelKey(m_keys.Tree().Label(key.node)) : spelling;
    GameMark mark = MarkOfKey(*m_kinds, key.section, name, set);
    state.game = std::move(mark.text);
    // Only the kind decides the flag, but the text is kept for every kind, so a None mark that
    // carries text still shows in the tooltip.
    switch (mark.kind) {
    case GameMarkKind::None:
        break;
    case GameMarkKind::NotRead:
        return kMarkNotRead;
    case GameMarkKind::Spelling:
        return kMarkSpelling;
    }
    return kMarkNone;
}

// An unset key gets kMarkUnset plus any game mark and nothing else: no factory comparison and no
// check run, so it is never changed and never has a problem.
unsigned KeyMarks::Compute(const TreeKey& key, KeyState& state) const {
    const std::optional<std::string_view> value = m_keys.Value(key);
    // Cleared up front so that an unset or now valid key does not keep the problem text of an
    // earlier Compute.
    state.problem.clear();
    const unsigned game = GameFlags(key, value.has_value(), state);
    if (!value) {
        return kMarkUnset | game;
    }
    unsigned flags = game;
    const ValueCheck::KeyFacts& facts = m_check.Facts(key.descriptorId);
    if (DiffersFromFactory(m_check, facts.descriptor, state.factory, value)) {
        flags |= kMarkChanged;
    }
    if (const auto problem = m_check.Check(facts.descriptor, key.name, *value, facts.defaultText)) {
        state.problem = problem->text;
        flags |= kMarkProblem;
    }
    return flags;
}

std::vector<NodeId> KeyMarks::Update(const std::vector<NodeId>& nodes) {
    const RulesTree& tree = m_keys.Tree();
    std::vector<NodeId> repaint;
    for (NodeId node : nodes) {
        const TreeKey* key = m_keys.Find(node);
        if (key == nullptr) {
            continue;
        }
        repaint.push_back(node);
        // The state index is the key's offset in m_keys.Keys(), so Find must return a pointer into
        // that same vector.
        KeyState& state = m_states[static_cast<std::size_t>(key - m_keys.Keys().data())];
        unsigned& flags = m_flags[static_cast<std::size_t>(node)];
        const unsigned old = flags;
        flags = Compute(*key, state);
        // Each delta is -1, 0 or +1; for example, a key that was changed and no longer is gives
        // -1, which every ancestor's count then loses.
        const int changed =
            ((flags & kMarkChanged) != 0 ? 1 : 0) - ((old & kMarkChanged) != 0 ? 1 : 0);
        const int problem =
            ((flags & kMarkProblem) != 0 ? 1 : 0) - ((old & kMarkProblem) != 0 ? 1 : 0);
        m_changedTotal += changed;
        m_problemTotal += problem;
        // Each given key node is already in the result even when its bits did not flip, because
        // its texts may still differ.
        if (changed == 0 && problem == 0) {
            continue;
        }
        for (NodeId up = tree.Parent(node); up != kNoNode; up = tree.Parent(up)) {
            const auto at = static_cast<std::size_t>(up);
            m_changedBelow[at] += changed;
            m_problemsBelow[at] += problem;
            const unsigned before = m_flags[at];
            // Both Holds bits are cleared and rebuilt from the new counts, so a count falling to 0
            // drops its bit. An ancestor is added for repaint only when its flags differ, and an
            // ancestor shared by several given keys can appear more than once.
            m_flags[at] &= ~static_cast<unsigned>(kMarkHoldsChanged | kMarkHoldsProblem);
            if (m_changedBelow[at] > 0) {
                m_flags[at] |= kMarkHoldsChanged;
            }
            if (m_problemsBelow[at] > 0) {
                m_flags[at] |= kMarkHoldsProblem;
            }
            if (m_flags[at] != before) {
                repaint.push_back(up);
            }
        }
    }
    return repaint;
}

unsigned KeyMarks::Flags(NodeId node) const {
    // A negative or out-of-range id gives kMarkNone rather than indexing past the vector.
    if (node < 0 || static_cast<std::size_t>(node) >= m_flags.size()) {
        return kMarkNone;
    }
    return m_flags[static_cast<std::size_t>(node)];
}

const KeyMarks::KeyState* KeyMarks::StateOf(NodeId node) const {
    const TreeKey* key = m_keys.Find(node);
    // Null for any node that is not a key; the text accessors turn that into the empty kNoText.
    if (key == nullptr) {
        return nullptr;
    }
    return &m_states[static_cast<std::size_t>(key - m_keys.Keys().data())];
}

const std::string& KeyMarks::DefaultText(NodeId node) const {
    const KeyState* state = StateOf(node);
    return state == nullptr || !state->factory ? kNoText : *state->factory;
}

const std::string& KeyMarks::ProblemText(NodeId node) const {
    const KeyState* state = StateOf(node);
    return state == nullptr ? kNoText : state->problem;
}

const std::string& KeyMarks::GameText(NodeId node) const {
    const KeyState* state = StateOf(node);
    return state == nullptr ? kNoText : state->game;
}

// Lines are joined with line breaks in a fixed order: game text, problem, factory default of a
// changed key, then the unset note.
std::string KeyMarks::ToolTip(NodeId node) const {
    const unsigned flags = Flags(node);
    std::string tip;
    const auto line = [&tip](const std::string& text) {
        if (!tip.empty()) {
            tip += '\n';
        }
        tip += text;
    };
    // A key node returns here, so the counts of keys below a node never appear on a key's tooltip.
    if (const KeyState* state = StateOf(node)) {
        const std::string& defaultText = DefaultText(node);
        if (!state->game.empty()) {
            line(state->game);
        }
        if ((flags & kMarkProblem) != 0) {
            line(state->problem);
        }
        if ((flags & kMarkChanged) != 0) {
            // Reaching "not set" needs a changed key whose factory text is missing or empty, which
            // DiffersFromFactory counts as changed for any non-blank value.
            line(defaultText.empty() ? std::string("Factory default: not set")
                                     : "Factory default: " + defaultText);
        }
        if ((flags & kMarkUnset) != 0) {
            line(defaultText.empty()
                     ? std::string("Not set in the file: the game keeps its own value")
                     : "Not set in the file: the game keeps its own value (factory default " +
                           defaultText + ")");
        }
        return tip;
    }
    // For example, a group with counts 3 and 1 gives "3 keys changed" and then "1 key with a
    // problem".
    const auto at = static_cast<std::size_t>(node);
    if (node >= 0 && at < m_flags.size()) {
        if (m_changedBelow[at] > 0) {
            line(std::to_string(m_changedBelow[at]) +
                 (m_changedBelow[at] == 1 ? " key changed" : " keys changed"));
        }
        if (m_problemsBelow[at] > 0) {
            line(std::to_string(m_problemsBelow[at]) +
                 (m_problemsBelow[at] == 1 ? " key with a problem" : " keys with problems"));
        }
    }
    return tip;
}

} // namespace tacticon
