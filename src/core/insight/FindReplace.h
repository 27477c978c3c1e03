#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/RulesTree.h"
#include "core/rulesfile/RulesFile.h"
#include "core/stack/LayerStack.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tacticon {

// What to look for across the keys of a file.
struct FindQuery {
    std::string pattern;
    bool regex = false;     // an ECMAScript regular expression; else the text as written
    bool wholeWord = false; // a match must not touch a letter, digit or "_" on either side
    bool matchCase = false; // else letters match without regard to case
    // Where to look. Both: the text KEY=VALUE, so that "Cost=(\d+)" finds the costs. Keys alone:
    // the key's name. Values alone: the value. A value is taken without its inline comment,
    // blanks trimmed, and the comment stays when it is written.
    bool inKeys = false;
    bool inValues = true;
    // The sections looked in, letter case aside; empty: every section.
    std::vector<std::string> sections;
};

// One key that matches, with the value Replace All gives it.
struct ReplaceRow {
    std::string section; // as the file spells them
    std::string key;
    std::string oldValue; // without its inline comment
    std::string newValue; // equal to oldValue when the replacement changes nothing
    std::size_t line = 0; // 1-based; over a stack, in the edited layer (0 when it lacks the key)
    std::string problem;  // why the row cannot be written; empty when it can
};

struct ReplacePreview {
    std::vector<ReplaceRow> rows; // in file order (over a stack: bottom layer's order first)
    std::string error; // a pattern that is no regular expression; the rows are then empty
};

// Every key that matches `query`, with its value after `replacement`, in the file's order. The
// replacement is text in which
//   $&          stands for the whole match, $1 to $99 for a group of a regular expression,
//   $$          for "$",
//   ${EXPR}     for a number worked out from numbers, $& and $1 to $99, + - * / and brackets:
//               "${$1*1.1}" is a tenth more. The result is rounded half away from zero to as
//               many decimals as the most of the groups it reads have (none: a whole number),
//               and written as they are (".15" where they start with ".").
// A row has a problem, and is not written, when the replacement would change the key's name,
// put ";" or a line end into the value, or work out a group that is not a number.
ReplacePreview PreviewReplace(const RulesFile& file, const FindQuery& query,
                              std::string_view replacement);

// The same over a stack: every key any layer sets (each once, bottom layer's order first), with
// the value in effect; Replace All writes to the edited layer.
ReplacePreview PreviewReplace(const LayerStack& stack, const FindQuery& query,
                              std::string_view replacement);

// What Replace All writes: section, key and new value of each row that changes a value and has
// no problem, in row order.
std::vector<std::tuple<std::string, std::string, std::string>>
ReplaceWrites(const ReplacePreview& preview);

// The INI sections of a node and of every node below it, each once in tree order: what "within
// the selection" searches. A key node gives its own section; "Vehicles" gives every vehicle's.
std::vector<std::string> SectionsBelow(const RulesTree& tree, const Catalogue& catalogue,
                                       NodeId node);

} // namespace tacticon
