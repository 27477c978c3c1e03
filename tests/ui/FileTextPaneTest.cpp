#include "ui/FileTextPane.h"

#include "UiTestSupport.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace tacticon;

class FileTextPaneTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheFactoryFilesRepariableLineAndItsSection();
    void aClickOnAKeyLineGivesItsSectionAndKey();
    void aNewKeyGoesAfterTheSectionsLastKey();
    void anotherTextKeepsTheHighlightedLine();
    void coloursSectionsKeysValuesAndComments();
    void aChangedTextShowsAsIfShownAfresh_data();
    void aChangedTextShowsAsIfShownAfresh();
};

namespace {

const char kText[] = "; top\r\n"
                     "[CYCL]\r\n"
                     "Strength=1\r\n"
                     "Repariable=false ; sic\r\n"
                     "\r\n"
                     "[BARB]\r\n"
                     "Strength=1\r\n";

// The middle of a line's text on the pane's viewport.
QPoint PointOfLine(FileTextPane& pane, int line) {
    // Document blocks count from 0 and lines from 1.
    const QTextBlock block = pane.document()->findBlockByNumber(line - 1);
    QTextCursor cursor(block);
    // Into the line's text, not past its end into the next line.
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        std::min(2, block.length() - 1));
    // cursorRect gives viewport coordinates, which is where the clicks are sent.
    return pane.cursorRect(cursor).center();
}

} // namespace

void FileTextPaneTest::showsTheFactoryFilesRepariableLineAndItsSection() {
    const QByteArray bytes = test::ReadBytes(QString(TACTICON_DATA_DIR) + "/factory-rules.ini");
    FileTextPane pane;
    pane.resize(500, 300);
    // The string_view is built from the data pointer and size, so the whole byte array is passed.
    pane.ShowText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QVERIFY(pane.isReadOnly());
    QCOMPARE(pane.LineOf("CYCL"), std::size_t{1715});
    // Section and key match regardless of case: "cycl" and "REPARIABLE" still give 1720.
    QCOMPARE(pane.LineOf("cycl", "REPARIABLE"), std::size_t{1720});
    QCOMPARE(pane.ShowKey("CYCL", "Repariable"), std::size_t{1720});
    QCOMPARE(pane.HighlightedLine(), std::size_t{1720});
    QCOMPARE(pane.document()->findBlockByNumber(1719).text(), QString("Repariable=false"));
    QCOMPARE(pane.document()->findBlockByNumber(1714).text(), QString("[CYCL]"));
    // One extra selection marks the highlight, and the text cursor is moved onto the same block.
    QCOMPARE(pane.extraSelections().size(), 1);
    QCOMPARE(pane.extraSelections().front().cursor.blockNumber(), 1719);
    QCOMPARE(pane.textCursor().blockNumber(), 1719);
    // Scrolled to it: the first line is no longer at the top.
    QVERIFY(pane.verticalScrollBar()->value() > 1000);
    // An unknown section gives 0, and ShowLine(0) removes the highlight.
    QCOMPARE(pane.LineOf("NOSUCH"), std::size_t{0});
    pane.ShowLine(0);
    QCOMPARE(pane.extraSelections().size(), 0);
}

void FileTextPaneTest::aClickOnAKeyLineGivesItsSectionAndKey() {
    FileTextPane pane;
    pane.resize(400, 300);
    pane.ShowText(kText);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QSignalSpy clicked(&pane, &FileTextPane::KeyClicked);

    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, PointOfLine(pane, 4));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QString("CYCL"));
    QCOMPARE(clicked.at(0).at(1).toString(), QString("Repariable"));

    // A header line gives its section with an empty key.
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, PointOfLine(pane, 6));
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).toString(), QString("BARB"));
    QCOMPARE(clicked.at(1).at(1).toString(), QString());

    // A comment and a blank line are no key.
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, PointOfLine(pane, 1));
    // Neither click emits anything, so the count stays at 2.
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, PointOfLine(pane, 5));
    QCOMPARE(clicked.count(), 2);
    // The text stays as it was: the pane is read-only.
    QTest::keyClicks(&pane, "xyz");
    QCOMPARE(pane.document()->findBlockByNumber(0).text(), QString("; top"));
}

void FileTextPaneTest::aNewKeyGoesAfterTheSectionsLastKey() {
    FileTextPane pane;
    pane.ShowText(kText);
    QCOMPARE(pane.LineOf("CYCL", "Sight"), std::size_t{4});
    QCOMPARE(pane.LineOf("BARB", "Sight"), std::size_t{7});
    pane.ShowText("[A]\n; none yet\n[B]\nx=1\n");
    QCOMPARE(pane.LineOf("A", "x"), std::size_t{1});
    QCOMPARE(pane.LineOf("B", "x"), std::size_t{4});
}

void FileTextPaneTest::anotherTextKeepsTheHighlightedLine() {
    FileTextPane pane;
    pane.ShowText(kText);
    pane.ShowKey("BARB", "Strength");
    QCOMPARE(pane.HighlightedLine(), std::size_t{7});
    std::string changed = kText;
    // The last '1' in kText is the value on [BARB]'s Strength line.
    changed.replace(changed.rfind('1'), 1, "5"); // [BARB] Strength=5
    pane.ShowText(changed);
    QCOMPARE(pane.HighlightedLine(), std::size_t{7});
    QCOMPARE(pane.document()->findBlockByNumber(6).text(), QString("Strength=5"));
    QCOMPARE(pane.extraSelections().size(), 1);
}

void FileTextPaneTest::coloursSectionsKeysValuesAndComments() {
    FileTextPane pane;
    pane.ShowText(kText);
    // Returns the format covering a 0-based column of a 1-based line, or a default format if no
    // range covers it.
    const auto colourAt = [&](int line, int column) {
        const QTextBlock block = pane.document()->findBlockByNumber(line - 1);
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (column >= range.start && column < range.start + range.length)
                return range.format;
        }
        return QTextCharFormat();
    };
    const QColor header = colourAt(2, 1).foreground().color();
    const QColor key = colourAt(4, 0).foreground().color();
    const QColor value = colourAt(4, 12).foreground().color();
    const QTextCharFormat comment = colourAt(4, 18);
    QVERIFY(colourAt(2, 1).fontWeight() == QFont::Bold);
    QVERIFY(header != key);
    QVERIFY(key != value);
    QVERIFY(comment.fontItalic());
    QVERIFY(comment.foreground().color() != value);
    // The whole-line comment "; top" is italic as well.
    QVERIFY(colourAt(1, 0).fontItalic());
}

// Each row gives the text before and after, the plain text expected once both are shown (CR
// removed), and the line LineOf gives for a missing key of [A].
void FileTextPaneTest::aChangedTextShowsAsIfShownAfresh_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("newKeyLine"); // where a new key of [A] would go
    QTest::newRow("value") << QByteArray("[A]\r\nx=10\r\ny=2\r\n")
                           << QByteArray("[A]\r\nx=15\r\ny=2\r\n") << QString("[A]\nx=15\ny=2\n")
                           << 3;
    QTest::newRow("key added") << QByteArray("[A]\nx=1\n") << QByteArray("[A]\nx=1\nz=3\n")
                               << QString("[A]\nx=1\nz=3\n") << 3;
    QTest::newRow("section appended")
        << QByteArray("[A]\r\nx=1\r\n") << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\nx=1\r\n")
        << QString("[A]\nx=1\n\n[B]\nx=1\n") << 2;
    QTest::newRow("key removed") << QByteArray("[A]\nx=1\nx=1\ny=1\n")
                                 << QByteArray("[A]\nx=1\ny=1\n") << QString("[A]\nx=1\ny=1\n")
                                 << 3;
    // With no [A] left, LineOf gives 0.
    QTest::newRow("emptied") << QByteArray("[A]\n") << QByteArray() << QString() << 0;
    QTest::newRow("from empty") << QByteArray() << QByteArray("[A]\n") << QString("[A]\n") << 1;
}

void FileTextPaneTest::aChangedTextShowsAsIfShownAfresh() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, shown);
    QFETCH(int, newKeyLine);
    FileTextPane pane;
    // Showing after over before must give the same text and lines as showing after alone.
    pane.ShowText(before.toStdString());
    pane.ShowText(after.toStdString());
    QCOMPARE(pane.toPlainText(), shown);
    QCOMPARE(pane.LineOf("A", "missing"), static_cast<std::size_t>(newKeyLine));
}

QTEST_MAIN(FileTextPaneTest)
#include "FileTextPaneTest.moc"
