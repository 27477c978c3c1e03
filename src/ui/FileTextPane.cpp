/*
 * Shows a rules file read-only, coloured line by line, and keeps a record of each line's kind,
 * section and key built by Classify. ShowText swaps in new text by replacing only its changed
 * middle, and keeps the scroll and the marked line. LineOf and ShowKey map a section and key to a
 * 1-based line, and a left click on a header or key line emits KeyClicked.
 */
#include "ui/FileTextPane.h"

#include "ui/TextBridge.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace tacticon {

namespace {

// Only spaces and tabs count as blanks; a CR or other whitespace stays.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Names match after trimming, ignoring the case of ASCII letters only: " Foo " and "fOO" match,
// and all other bytes must be equal.
bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// Colours one line of a rules file at a time: a section's header, a key's name, its value and a
// comment, whole or inline.
class RulesTextHighlighter : public QSyntaxHighlighter {
public:
    explicit RulesTextHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
        m_header.setForeground(QColor(0x1F, 0x4E, 0x9E));
        m_header.setFontWeight(QFont::Bold);
        m_key.setForeground(QColor(0x8B, 0x1A, 0x1A));
        m_value.setForeground(QColor(0x1A, 0x6B, 0x1A));
        m_comment.setForeground(QColor(0x6E, 0x6E, 0x6E));
        m_comment.setFontItalic(true);
    }

protected:
    // Formats only the first header or key=value of the line and one comment after it; a line
    // holding neither stays uncoloured, even with a ';' in it.
    void highlightBlock(const QString& text) override {
        qsizetype start = 0;
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
            ++start;
        }
        if (start == text.size()) {
            return;
        }
        if (text[start] == ';') {
            setFormat(static_cast<int>(start), static_cast<int>(text.size() - start), m_comment);
            return;
        }
        qsizetype rest = 0;
        // The header runs from '[' through the first ']' after it, and the rest of the line is
        // searched for a comment.
        if (text[start] == '[' && text.indexOf(']', start) >= 0) {
            const qsizetype close = text.indexOf(']', start);
            setFormat(static_cast<int>(start), static_cast<int>(close - start + 1), m_header);
            rest = close + 1;
        } else if (const qsizetype eq = text.indexOf('='); eq >= 0) {
            setFormat(static_cast<int>(start), static_cast<int>(eq - start), m_key);
            const qsizetype semicolon = text.indexOf(';', eq);
            const qsizetype end = semicolon < 0 ? text.size() : semicolon;
            setFormat(static_cast<int>(eq + 1), static_cast<int>(end - eq - 1), m_value);
            rest = end;
        } else {
            return;
        }
        if (const qsizetype semicolon = text.indexOf(';', rest); semicolon >= 0) {
            setFormat(static_cast<int>(semicolon), static_cast<int>(text.size() - semicolon),
                      m_comment);
        }
    }

private:
    QTextCharFormat m_header, m_key, m_value, m_comment;
};

FileTextPane::FileTextPane(QWidget* parent)
    : QPlainTextEdit(parent), m_highlighter(new RulesTextHighlighter(document())) {
    setObjectName("fileTextPane");
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
}

// Builds one LineInfo per line, split at LF with a CR before it dropped. Text that ends in a
// newline gives an empty last entry, as the document has an empty last block, so entry i matches
// block i.
void FileTextPane::Classify(std::string_view text) {
    m_lines.clear();
    std::string section;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t lf = text.find('\n', pos);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        if (end > pos && text[end - 1] == '\r') {
            --end;
        }
        const std::string_view line = text.substr(pos, end - pos);
        const std::string_view body = Trim(line);
        LineInfo info;
        if (!body.empty() && body.front() == ';') {
            info.kind = LineInfo::Comment;
        } else if (!body.empty() && body.front() == '[' &&
                   body.find(']') != std::string_view::npos) {
            // The section name is the trimmed text between '[' and the first ']'; every later line
            // carries it until the next header.
            section = std::string(Trim(body.substr(1, body.find(']') - 1)));
            info.kind = LineInfo::Header;
        } else if (const std::size_t eq = body.find('=');
                   eq != std::string_view::npos && !section.empty()) {
            info.kind = LineInfo::Key;
            info.key = std::string(Trim(body.substr(0, eq)));
        }
        info.section = section;
        m_lines.push_back(std::move(info));
        if (lf == std::string_view::npos) {
            break;
        }
        pos = lf + 1;
    }
}

void FileTextPane::ShowText(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    if (text == m_text && !document()->isEmpty()) {
        return;
    }
    // Both scroll positions are taken before the edit moves them, and they are restored after it.
    const int scroll = verticalScrollBar()->value();
    const int across = horizontalScrollBar()->value();
    m_text = std::string(text);
    Classify(m_text);
    // QPlainTextEdit takes each line end as a line: a CR before it would show as a glyph.
    QString shown = FromText(m_text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (document()->isEmpty() || m_shown.isEmpty()) {
        setPlainText(shown);
    } else {
        // A write changes a few bytes: only the lines between the common start and end are
        // replaced, so only they are laid out and coloured again. A document position counts a
        // line end as one character, as the shown text does.
        const qsizetype oldSize = m_shown.size();
        const qsizetype newSize = shown.size();
        // head is the common prefix, and tail is the common suffix kept short enough not to
        // overlap it. Old "a=1\nb=2" and new "a=10\nb=2" give head 3 and tail 4, so an empty range
        // at 3 is replaced with "0".
        qsizetype head = 0;
        while (head < oldSize && head < newSize && m_shown[head] == shown[head]) {
            ++head;
        }
        qsizetype tail = 0;
        while (tail < oldSize - head && tail < newSize - head &&
               m_shown[oldSize - 1 - tail] == shown[newSize - 1 - tail]) {
            ++tail;
        }
        QTextCursor cursor(document());
        cursor.setPosition(static_cast<int>(head));
        cursor.setPosition(static_cast<int>(oldSize - tail), QTextCursor::KeepAnchor);
        cursor.insertText(shown.mid(head, newSize - tail - head));
    }
    m_shown = std::move(shown);
    verticalScrollBar()->setValue(scroll);
    horizontalScrollBar()->setValue(across);
    // The line marked before is marked again if it still exists. ShowLine sets m_highlighted anew
    // and centres the line, so the scroll is restored once more afterwards.
    const std::size_t line = m_highlighted;
    m_highlighted = 0;
    if (line != 0 && line <= m_lines.size()) {
        ShowLine(line);
        verticalScrollBar()->setValue(scroll);
    } else {
        setExtraSelections({});
    }
}

// Takes a 1-based line. 0, or a line past the last block, clears the mark; any other line has its
// full width tinted, and the cursor is moved to it and centred.
void FileTextPane::ShowLine(std::size_t line) {
    if (line == 0 || line > static_cast<std::size_t>(document()->blockCount())) {
        m_highlighted = 0;
        setExtraSelections({});
        return;
    }
    m_highlighted = line;
    const QTextBlock block = document()->findBlockByNumber(static_cast<int>(line - 1));
    QTextCursor cursor(block);
    QTextEdit::ExtraSelection selection;
    selection.cursor = cursor;
    selection.format.setBackground(palette().color(QPalette::Highlight).lighter(170));
    selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    setExtraSelections({selection});
    setTextCursor(cursor);
    centerCursor();
}

// Returns a 1-based line: the first key of that name in the first section so named, else that
// section's last key line, else its header, and 0 when no such section exists. With "[A]", "x=1",
// "y=2", ("a","z") gives 3.
std::size_t FileTextPane::LineOf(std::string_view section, std::string_view key) const {
    std::size_t header = 0;
    std::size_t lastKey = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const LineInfo& info = m_lines[i];
        if (info.kind == LineInfo::Header) {
            if (header != 0) {
                break; // the next section: the key is not in this one
            }
            if (SameName(info.section, section)) {
                header = i + 1;
            }
            continue;
        }
        if (header == 0 || info.kind != LineInfo::Key) {
            continue;
        }
        if (!key.empty() && SameName(info.key, key)) {
            return i + 1;
        }
        lastKey = i + 1;
    }
    if (header == 0 || key.empty()) {
        return header;
    }
    return lastKey != 0 ? lastKey : header;
}

// Returns the line marked, or 0 when the section is not found, in which case the mark is cleared.
std::size_t FileTextPane::ShowKey(std::string_view section, std::string_view key) {
    const std::size_t line = LineOf(section, key);
    ShowLine(line);
    return line;
}

// The base handles the click first, so a drag's selection is known. Only a left click with no
// selection picks a line, and its 0-based block number indexes m_lines.
void FileTextPane::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || textCursor().hasSelection()) {
        return;
    }
    const auto line =
        static_cast<std::size_t>(cursorForPosition(event->position().toPoint()).blockNumber());
    if (line >= m_lines.size()) {
        return;
    }
    const LineInfo& info = m_lines[line];
    if (info.kind == LineInfo::Header || info.kind == LineInfo::Key) {
        emit KeyClicked(FromText(info.section), FromText(info.key));
    }
}

} // namespace tacticon
