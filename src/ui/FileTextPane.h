#pragma once

#include <QPlainTextEdit>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

class RulesTextHighlighter;

// The rules file's own lines beside the tree, read-only: sections, keys, values and comments
// coloured, one line highlighted (the selected key's, a section's header, or where a new key
// would go). A click on a key line emits KeyClicked with its section and key, a click on a
// section's header KeyClicked with the section and an empty key.
class FileTextPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FileTextPane(QWidget* parent = nullptr);

    // Shows the text (the file's bytes). The same text again changes nothing; another replaces
    // only the lines that differ and keeps the highlighted line number and the scroll position
    // where they still fit.
    void ShowText(std::string_view text);

    // Scrolls to a line (1-based) and highlights it; 0 takes the highlight away.
    void ShowLine(std::size_t line);
    std::size_t HighlightedLine() const { return m_highlighted; }

    // The line of a key as the reader finds it (the first section of a name, the first key of a
    // name in it, letter case aside); without `key` the section's header. For a key the section
    // lacks, the line a new key would go after (its last key line, or its header). 0 when the
    // text has no such section.
    std::size_t LineOf(std::string_view section, std::string_view key = {}) const;

    // Shows the line of a key or section (LineOf) and gives it.
    std::size_t ShowKey(std::string_view section, std::string_view key = {});

signals:
    void KeyClicked(const QString& section, const QString& key);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct LineInfo {
        enum Kind : unsigned char { Other, Header, Key, Comment } kind = Other;
        std::string section; // the section the line is in, or a header's own name
        std::string key;     // a key line's key
    };
    void Classify(std::string_view text);

    RulesTextHighlighter* m_highlighter;
    std::string m_text;
    QString m_shown; // m_text as the document holds it, line ends as LF
    std::vector<LineInfo> m_lines;
    std::size_t m_highlighted = 0;
};

} // namespace tacticon
