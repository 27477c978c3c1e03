/*
 * Builds find-and-replace previews over one rules file or over the values in effect of a layer
 * stack. Compile turns the query into a regex, escaping the pattern unless regex mode is on.
 * MatchKey runs ReplaceIn on the key, the value or "key=value". Expand fills in $n, $&, $$ and
 * ${EXPR}, where the arithmetic is done by Expression. Each match becomes a ReplaceRow, with a
 * problem when the result cannot be written. ReplaceWrites then keeps only the writable changes of
 * a preview. SectionsBelow lists the section names under a tree node.
 */
#include "core/insight/FindReplace.h"

#include "core/editor/EditorText.h"
#include "core/editor/KeyLabel.h"
#include "core/editor/TreeBuilder.h"
#include "core/insight/TreeKeys.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <regex>
#include <unordered_map>
#include <unordered_set>

namespace tacticon {

namespace {

// Only ASCII letters, digits and underscore count as word bytes, so any other byte, including
// bytes above 127, is a boundary for whole-word matching.
bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Prefixes each ECMAScript special character with a backslash so a plain search text matches
// literally, e.g. "a.b" becomes "a\.b".
std::string EscapeForRegex(std::string_view text) {
    static constexpr std::string_view kSpecial = "\\^$.|?*+()[]{}/";
    std::string escaped;
    for (const char c : text) {
        if (kSpecial.find(c) != std::string_view::npos) {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// A value's text as the tree shows it: before an inline comment, blanks trimmed.
std::string PlainValue(std::string_view raw) {
    // E.g. " 12 ; note" becomes "12".
    return std::string(TrimBlanks(BeforeFirst(raw, ';')));
}

// Works out one ${EXPR} against a match.
class Expression {
public:
    // A recursive-descent parser: Sum handles + and -, Product handles * and /, and Factor handles
    // unary minus, parentheses, $ groups and literals.
    Expression(std::string_view text, const std::smatch& match) : m_text(text), m_match(match) {}

    // The number, or nullopt with the reason in `error`.
    std::optional<std::string> Evaluate(std::string& error) {
        // Any text left unread fails the whole expression, e.g. "1 2" stops before "2". A message
        // set by a deeper step is kept in preference to the generic one.
        const std::optional<double> value = Sum();
        Skip();
        if (!value || m_pos != m_text.size()) {
            error = m_error.empty() ? "cannot work out ${" + std::string(m_text) + "}" : m_error;
            return std::nullopt;
        }
        // The negated comparison also rejects NaN and infinity, which can arise from overflowing
        // operations.
        if (!(std::fabs(*value) < kLargest)) {
            error = "${" + std::string(m_text) + "} is too large a number";
            return std::nullopt;
        }
        return Format(*value);
    }

private:
    void Skip() {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ') {
            ++m_pos;
        }
    }
    bool Take(char c) {
        Skip();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Operators are left-associative, so "10-3-2" gives 5. A failed right operand makes the whole
    // result nullopt and ends the loop.
    std::optional<double> Sum() {
        std::optional<double> value = Product();
        while (value) {
            if (Take('+')) {
                const auto right = Product();
                value = right ? std::optional<double>(*value + *right) : std::nullopt;
            } else if (Take('-')) {
                const auto right = Product();
                value = right ? std::optional<double>(*value - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    // Division by zero gets its own message before any division is done.
    std::optional<double> Product() {
        std::optional<double> value = Factor();
        while (value) {
            if (Take('*')) {
                const auto right = Factor();
                value = right ? std::optional<double>(*value * *right) : std::nullopt;
            } else if (Take('/')) {
                const auto right = Factor();
                if (right && *right == 0) {
                    m_error = "${" + std::string(m_text) + "} divides by zero";
                    return std::nullopt;
                }
                value = right ? std::optional<double>(*value / *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    std::optional<double> Factor() {
        // Recursive, so "--2" gives 2.
        if (Take('-')) {
            const auto value = Factor();
            return value ? std::optional<double>(-*value) : std::nullopt;
        }
        if (Take('(')) {
            const auto value = Sum();
            return value && Take(')') ? value : std::nullopt;
        }
        Skip();
        // "$&" is the whole match. Otherwise up to two digits are read greedily, unlike Expand, so
        // "$12" against a match of three groups is an error rather than group 1 followed by "2".
        if (Take('$')) {
            std::size_t group = 0;
            if (m_pos < m_text.size() && m_text[m_pos] == '&') {
                ++m_pos;
            } else {
                const std::size_t start = m_pos;
                while (m_pos < m_text.size() && m_pos - start < 2 && m_text[m_pos] >= '0' &&
                       m_text[m_pos] <= '9') {
                    group = group * 10 + static_cast<std::size_t>(m_text[m_pos++] - '0');
                }
                if (m_pos == start || group >= m_match.size()) {
                    m_error = "${" + std::string(m_text) + "} names no group of the match";
                    return std::nullopt;
                }
            }
            const std::string whole = m_match[static_cast<int>(group)].str();
            const std::string captured(TrimBlanks(whole));
            const auto value = Number(captured);
            if (!value) {
                m_error = "\"" + captured + "\" is not a number";
                return std::nullopt;
            }
            // Only captured numbers set the decimals, not literals. E.g. a capture "1.25" makes
            // the result show at least two decimals.
            const std::size_t point = captured.find('.');
            if (point != std::string::npos) {
                m_decimals = std::max(m_decimals, captured.size() - point - 1);
            }
            // A capture written like ".5" makes a result below one drop its leading zero, e.g.
            // ".75". The capture is never empty here, because Number rejects empty text.
            m_bareDot = m_bareDot || captured.front() == '.';
            return value;
        }
        const std::size_t start = m_pos;
        // A literal is only digits and dots, with no sign or exponent. "1.2.3" is rejected by
        // Number because from_chars stops before the end.
        while (m_pos < m_text.size() &&
               ((m_text[m_pos] >= '0' && m_text[m_pos] <= '9') || m_text[m_pos] == '.')) {
            ++m_pos;
        }
        return Number(m_text.substr(start, m_pos - start));
    }
    static std::optional<double> Number(std::string_view text) {
        if (text.empty()) {
            return std::nullopt;
        }
        std::string digits(text);
        // A bare ".5" is read as "0.5".
        if (digits.front() == '.') {
            digits.insert(digits.begin(), '0');
        }
        double value = 0;
        const char* end = digits.data() + digits.size();
        const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
        if (ec != std::errc() || ptr != end) {
            return std::nullopt;
        }
        return value;
    }
    // Scales the value by 10^decimals, rounds to a whole number and splits it again. E.g. with two
    // decimals, 0.07 becomes 7, then fraction "7" padded to "07" and integer "0", giving "0.07".
    // With one decimal, -0.5 gives whole -5, so the output is "-" + "0" + "." + "5".
    std::string Format(double value) const {
        const double scale = std::pow(10.0, static_cast<double>(m_decimals));
        // A product such as 75 * 1.1 lands a hair beside the half it means (82.50000000000001);
        // rounding to nine decimals first takes it back to the half.
        const double tidy = std::round(value * scale * 1e9) / 1e9;
        // With no decimals, 75 * 1.1 gives tidy 82.5, which rounds to 83.
        const double rounded = std::round(tidy); // halves away from zero
        const auto whole = static_cast<long long>(rounded);
        if (m_decimals == 0) {
            return std::to_string(whole);
        }
        const auto unit = static_cast<long long>(scale);
        const long long magnitude = whole < 0 ? -whole : whole;
        std::string fraction = std::to_string(magnitude % unit);
        // The fraction never has more digits than m_decimals, because the remainder is below unit.
        fraction.insert(fraction.begin(), m_decimals - fraction.size(), '0');
        std::string integer = std::to_string(magnitude / unit);
        if (integer == "0" && m_bareDot) {
            integer.clear();
        }
        return (whole < 0 ? "-" : "") + integer + "." + fraction;
    }

    // Beyond it a result would not fit the whole numbers it is written from.
    static constexpr double kLargest = 1e15;

    std::string_view m_text;
    // A reference: the Expression must not outlive the match it was built with. Expand uses each
    // one only within a single statement.
    const std::smatch& m_match;
    std::size_t m_pos = 0;
    std::size_t m_decimals = 0;
    bool m_bareDot = false;
    std::string m_error;
};

// The replacement text for one match; nullopt with the reason in `error`.
std::optional<std::string> Expand(std::string_view format, const std::smatch& match,
                                  std::string& error) {
    // Walks the format. "$$" writes one "$" and a trailing lone "$" is copied. "$" followed by
    // anything else not listed is kept as is.
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '$' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char next = format[i + 1];
        if (next == '$') {
            out += '$';
            ++i;
        } else if (next == '&') {
            out += match[0].str();
            ++i;
        } else if (next >= '0' && next <= '9') {
            // A second digit is taken only when that group exists. E.g. with groups 0 to 2, "$12"
            // writes group 1 and then the literal "2". A group that does not exist writes nothing.
            std::size_t group = static_cast<std::size_t>(next - '0');
            std::size_t used = 1;
            if (i + 2 < format.size() && format[i + 2] >= '0' && format[i + 2] <= '9' &&
                group * 10 + static_cast<std::size_t>(format[i + 2] - '0') < match.size()) {
                group = group * 10 + static_cast<std::size_t>(format[i + 2] - '0');
                used = 2;
            }
            if (group < match.size()) {
                out += match[static_cast<int>(group)].str();
            }
            i += used;
        } else if (next == '{') {
            // The expression ends at the first "}", so it cannot contain a brace of its own.
            const std::size_t close = format.find('}', i + 2);
            if (close == std::string_view::npos) {
                error = "\"${\" without \"}\" in the replacement";
                return std::nullopt;
            }
            const auto number =
                Expression(format.substr(i + 2, close - i - 2), match).Evaluate(error);
            if (!number) {
                return std::nullopt;
            }
            out += *number;
            // The loop's increment then moves past the "}".
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

// The whole-word rule is not part of the regex; ReplaceIn checks it around each match.
struct Matcher {
    std::regex regex;
    bool wholeWord = false;
};

// Replaces every match in `subject`; nullopt when nothing matched. `error` receives a problem of
// the replacement.
std::optional<std::string> ReplaceIn(const std::string& subject, const Matcher& matcher,
                                     std::string_view replacement, std::string& error) {
    // `copied` marks how far the subject has been copied to `out`, and `from` is where the next
    // search starts.
    std::string out;
    bool any = false;
    auto copied = subject.cbegin();
    auto from = subject.cbegin();
    std::smatch match;
    while (from <= subject.cend()) {
        // match_prev_avail lets ^ and \b see the byte before `from`, which is not the subject's
        // start after the first search.
        const auto flags = from == subject.cbegin() ? std::regex_constants::match_default
                                                    : std::regex_constants::match_prev_avail;
        if (!std::regex_search(from, subject.cend(), match, matcher.regex, flags)) {
            break;
        }
        const auto start = match[0].first;
        const auto stop = match[0].second;
        // E.g. whole-word "cat" in "concat cat": the match at 3 follows "n", so it is skipped and
        // the search resumes at 4, finding the match at 7.
        const bool touches =
            matcher.wholeWord && ((start != subject.cbegin() && IsWordByte(*(start - 1))) ||
                                  (stop != subject.cend() && IsWordByte(*stop)));
        if (!touches) {
            any = true;
            out.append(copied, start);
            const auto expanded = Expand(replacement, match, error);
            if (!expanded) {
                // On a bad replacement the subject comes back unchanged, with the reason in
                // `error`, so MatchKey still reports the row with its problem.
                return subject;
            }
            out += *expanded;
            copied = stop;
        }
        // Past an empty or skipped match, the search moves one byte on, so it cannot loop. E.g.
        // "x*" on "ab" matches empty at 0, 1 and 2, and the match at the end stops the loop after
        // it is replaced.
        if (stop != start && !touches) {
            from = stop;
        } else if (start == subject.cend()) {
            break;
        } else {
            from = start + 1;
        }
    }
    if (!any) {
        return std::nullopt;
    }
    out.append(copied, subject.cend());
    return out;
}

bool InSections(const FindQuery& query, const std::unordered_set<std::string>& sections,
                std::string_view section) {
    // An empty section list means every section. Names are compared trimmed and in lower case.
    return query.sections.empty() || sections.count(ToLowerAscii(TrimBlanks(section))) != 0;
}

// One key checked against the query; nullopt when it does not match.
std::optional<ReplaceRow> MatchKey(const FindQuery& query, const Matcher& matcher,
                                   std::string_view replacement, std::string_view section,
                                   std::string_view key, std::string_view value, std::size_t line) {
    // newValue starts equal to oldValue, so a row without a writable change is left out by
    // ReplaceWrites.
    ReplaceRow row{
        std::string(section), std::string(key), std::string(value), std::string(value), line, {}};
    const bool both = query.inKeys && query.inValues;
    // Searching both searches "key=value", so a pattern may span the "=".
    const std::string subject =
        both ? row.key + "=" + row.oldValue : (query.inKeys ? row.key : row.oldValue);
    const auto replaced = ReplaceIn(subject, matcher, replacement, row.problem);
    if (!replaced) {
        return std::nullopt;
    }
    // A replacement error is reported as the row's problem, with nothing written.
    if (!row.problem.empty()) {
        return row;
    }
    if (both) {
        const std::string prefix = row.key + "=";
        // The text before "=" must come back unchanged, since only values are written.
        if (replaced->compare(0, prefix.size(), prefix) != 0) {
            row.problem = "the replacement changes the key's name; only values are written";
            return row;
        }
        row.newValue = replaced->substr(prefix.size());
    } else if (query.inKeys) {
        // In keys-only mode a row never gets a new value; it only shows the match, or the problem
        // if the key would change.
        if (*replaced != row.key) {
            row.problem = "the replacement changes the key's name; only values are written";
        }
        return row;
    } else {
        row.newValue = *replaced;
    }
    // A ";" would be cut off as an inline comment when the value is read back, as PlainValue does.
    if (row.newValue.find(';') != std::string::npos) {
        row.problem = "the new value holds \";\", which would start a comment";
    } else if (!RulesFile::IsAcceptable(row.section, row.key, row.newValue)) {
        row.problem = "the new value holds a line end";
    } else {
        row.newValue = std::string(TrimBlanks(row.newValue));
    }
    return row;
}

// The compiled query, or the error of its pattern.
std::optional<Matcher> Compile(const FindQuery& query, std::string& error) {
    // Case is ignored through the icase flag unless matchCase is set.
    auto flags = std::regex::ECMAScript;
    if (!query.matchCase) {
        flags |= std::regex::icase;
    }
    try {
        return Matcher{
            std::regex(query.regex ? query.pattern : EscapeForRegex(query.pattern), flags),
            query.wholeWord};
    } catch (const std::regex_error& e) {
        error = "not a regular expression: " + std::string(e.what());
        return std::nullopt;
    }
}

// Normalised once, so that InSections can look names up by their trimmed lower-case form.
std::unordered_set<std::string> LowerSections(const FindQuery& query) {
    std::unordered_set<std::string> sections;
    for (const std::string& section : query.sections) {
        sections.insert(ToLowerAscii(TrimBlanks(section)));
    }
    return sections;
}

} // namespace

ReplacePreview PreviewReplace(const RulesFile& file, const FindQuery& query,
                              std::string_view replacement) {
    ReplacePreview preview;
    // An empty pattern, or a query that searches neither keys nor values, gives an empty preview
    // with no error.
    if (query.pattern.empty() || (!query.inKeys && !query.inValues)) {
        return preview;
    }
    const auto matcher = Compile(query, preview.error);
    if (!matcher) {
        return preview;
    }
    const auto sections = LowerSections(query);
    // Values are matched as the tree shows them, with any inline comment removed.
    for (const RulesFile::Entry& entry : file.Entries()) {
        if (!InSections(query, sections, entry.section)) {
            continue;
        }
        if (auto row = MatchKey(query, *matcher, replacement, entry.section, entry.key,
                                PlainValue(entry.value), entry.line)) {
            preview.rows.push_back(std::move(*row));
        }
    }
    return preview;
}

ReplacePreview PreviewReplace(const LayerStack& stack, const FindQuery& query,
                              std::string_view replacement) {
    ReplacePreview preview;
    if (query.pattern.empty() || (!query.inKeys && !query.inValues) || stack.Empty()) {
        return preview;
    }
    const auto matcher = Compile(query, preview.error);
    if (!matcher) {
        return preview;
    }
    // Sections are gathered from every layer, and each key is matched against its value in effect
    // across the stack; a key with none is matched as empty text.
    std::vector<FileSection> all;
    for (std::size_t i = 0; i < stack.Size(); ++i) {
        AddFileSections(all, stack.At(i).file);
    }
    std::unordered_map<std::string, std::size_t> editedLines;
    for (const RulesFile::Entry& entry : stack.Edited().file.Entries()) {
        editedLines.try_emplace(ToLowerAscii(entry.section) + "\n" + ToLowerAscii(entry.key),
                                entry.line);
    }
    const auto sections = LowerSections(query);
    for (const FileSection& section : all) {
        if (!InSections(query, sections, section.name)) {
            continue;
        }
        for (const std::string& key : section.keys) {
            const auto effective = stack.Effective(section.name, key);
            const std::string value = effective ? effective->value : std::string();
            const auto line =
                editedLines.find(ToLowerAscii(section.name) + "\n" + ToLowerAscii(key));
            if (auto row = MatchKey(query, *matcher, replacement, section.name, key, value,
                                    line == editedLines.end() ? 0 : line->second)) {
                preview.rows.push_back(std::move(*row));
            }
        }
    }
    return preview;
}

// Returns section, key and new value for each row that has no problem and whose value changes.
std::vector<std::tuple<std::string, std::string, std::string>>
ReplaceWrites(const ReplacePreview& preview) {
    std::vector<std::tuple<std::string, std::string, std::string>> writes;
    for (const ReplaceRow& row : preview.rows) {
        if (row.problem.empty() && row.newValue != row.oldValue) {
            writes.emplace_back(row.section, row.key, row.newValue);
        }
    }
    return writes;
}

// Returns nothing for a node not in the tree. Empty names are skipped and duplicates are dropped
// regardless of letter case.
std::vector<std::string> SectionsBelow(const RulesTree& tree, const Catalogue& catalogue,
                                       NodeId node) {
    std::vector<std::string> sections;
    if (!tree.Contains(node)) {
        return sections;
    }
    std::unordered_set<std::string> seen;
    const auto add = [&](std::string section) {
        if (!section.empty() && seen.insert(ToLowerAscii(section)).second) {
            sections.push_back(std::move(section));
        }
    };
    // For a leaf, the result is one section: the place of its other key, the label of an
    // other-section node, or its key's section.
    if (!tree.HasChildren(node)) {
        if (const auto place = OtherKeyPlace(tree, catalogue, node)) {
            add(place->section);
        } else if (tree.Kind(node) == NodeKind::OtherSection) {
            add(tree.Label(node));
        } else {
            add(KeySectionOf(tree, catalogue, node));
        }
        return sections;
    }
    // A depth-first walk in tree order, since the children are pushed reversed so the first child
    // is taken first. Only nodes with children add a name, either an other-section's label or a
    // catalogue entry's name.
    std::vector<NodeId> stack{node};
    while (!stack.empty()) {
        const NodeId at = stack.back();
        stack.pop_back();
        if (!tree.HasChildren(at)) {
            continue;
        }
        if (tree.Kind(at) == NodeKind::OtherSection) {
            add(tree.Label(at));
        } else if (tree.Kind(at) == NodeKind::Catalogue && tree.Data(at).nameId != 0) {
            if (const auto entry = catalogue.LoadEntry(tree.Data(at).nameId)) {
                add(EntryName(*entry));
            }
        }
        const auto& children = tree.Children(at);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return sections;
}

} // namespace tacticon
