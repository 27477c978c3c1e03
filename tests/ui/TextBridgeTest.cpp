/*
 * Tests TextBridge on a real temporary folder whose name holds a byte that is not UTF-8, and runs
 * a table of byte strings through its std::string conversions. The file-system helpers take the
 * QString that FromPath makes from the raw bytes and must still reach the folder. Qt's own path
 * encoding cannot reach it.
 */
#include "ui/TextBridge.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

using namespace tacticon;

// The file-system questions TextBridge answers by a path's own bytes, for names Qt's encoding
// loses, and its crossings of program text and plain bytes.
class TextBridgeTest : public QObject {
    Q_OBJECT

private slots:
    void aNameThatIsNoUtf8IsFoundByItsOwnBytes() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        // A lone 0xE9 byte is not valid UTF-8, so the folder is made with POSIX mkdir on the raw
        // bytes and not through Qt.
        const std::string folder = ToPath(top.path()) + "/Jeu" + '\xE9';
        QVERIFY(::mkdir(folder.c_str(), 0700) == 0);
        // The guard runs on every exit from the function, including the early return of a failed
        // check.
        const auto removeFolder = qScopeGuard([&folder] {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        });
        const std::string file = folder + "/rules.ini";
        std::ofstream(file, std::ios::binary) << "[E1]\n";

        // Qt reports it cannot reach the name, yet the TextBridge helpers below still find both
        // the folder and the file.
        QVERIFY(!QtReachesPath(FromPath(folder)));
        QVERIFY(IsFolder(FromPath(folder)));
        QVERIFY(!IsFile(FromPath(folder)));
        QVERIFY(IsFile(FromPath(file)));
        QVERIFY(PathExists(FromPath(file)));
        // CanonicalPath drops the "/./" and also resolves the temporary root, so both sides are
        // made canonical before they are compared.
        QCOMPARE(ToPath(CanonicalPath(FromPath(folder + "/./rules.ini"))),
                 ToPath(CanonicalPath(top.path())) + "/Jeu\xE9/rules.ini");
        QVERIFY(!PathExists(FromPath(folder + "/missing.ini")));
        // A missing path gives an empty QString rather than a guess, and an empty path is no
        // folder.
        QCOMPARE(CanonicalPath(FromPath(folder + "/missing.ini")), QString());
        QVERIFY(!IsFolder(QString()));
    }

    void aUtf8NameIsReachedByQtToo() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        // True although this path is never created, so the answer here does not depend on the file
        // existing.
        QVERIFY(QtReachesPath(top.path() + "/R\u00e8gles"));
    }

    void utf8TextAndBytesCrossUnchanged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("plain ASCII") << QByteArray("Setting/Game") << true;
        QTest::newRow("an accented letter in UTF-8") << QByteArray("R\xC3\xA8gles") << true;
        QTest::newRow("a Latin-1 byte alone") << QByteArray("R\xE8gles") << false;
        QTest::newRow("a cut sequence at the end") << QByteArray("abc\xC3") << false;
        QTest::newRow("an encoded surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("empty") << QByteArray() << true;
    }
    // Every row must cross FromByteArray and ToByteArray with the same length and bytes, whether
    // or not it is UTF-8. Only the UTF-8 rows, the empty one included, also round-trip through
    // FromUtf8 and ToUtf8.
    void utf8TextAndBytesCrossUnchanged() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        const std::string text = FromByteArray(bytes);
        QCOMPARE(text.size(), std::size_t(bytes.size()));
        QCOMPARE(ToByteArray(text), bytes);
        QCOMPARE(IsUtf8(text), utf8);
        if (utf8)
            QCOMPARE(ToUtf8(FromUtf8(text)), text);
    }
};

QTEST_MAIN(TextBridgeTest)
#include "TextBridgeTest.moc"
