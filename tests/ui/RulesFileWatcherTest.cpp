/*
 * Runs RulesFileWatcher against a real file in a fresh temporary folder. Each test starts with a
 * watcher already watching a file of known contents, changes the file on disk, then either calls
 * Check itself or waits for the system's notice. A spy counts the ChangedElsewhere or Removed
 * signals that result. A Remember after the editor's own write marks that write as expected.
 */
#include "ui/RulesFileWatcher.h"

#include "UiTestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tacticon;
using namespace tacticon::test;

// The watcher over a file in a temporary folder: the editor's own writes are remembered, another
// program's change or removal is reported once.
class RulesFileWatcherTest : public QObject {
    Q_OBJECT

private:
    QString Path() const { return m_dir->filePath("rules.ini"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RulesFileWatcher> m_watcher;

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        // The file exists before Watch is called, so the watcher starts from a seen file; the
        // removal test relies on this.
        QVERIFY(WriteBytes(Path(), "[General]\r\nCrateMinimum=2\r\n"));
        m_watcher = std::make_unique<RulesFileWatcher>();
        m_watcher->Watch(Path());
    }

    void cleanup() {
        // The watcher is reset before the folder, in reverse order of creation, so it goes before
        // the file it watches.
        m_watcher.reset();
        m_dir.reset();
    }

    void aRememberedWriteIsNoChange() {
        QSignalSpy changed(m_watcher.get(), &RulesFileWatcher::ChangedElsewhere);
        QVERIFY(WriteBytes(Path(), "[General]\r\nCrateMinimum=3\r\n"));
        // Remember comes after the write and before Check, so Check finds the file as it was last
        // remembered.
        m_watcher->Remember();
        m_watcher->Check();
        QCOMPARE(changed.count(), 0);
    }

    void anotherProgramsChangeIsReportedOnce() {
        QSignalSpy changed(m_watcher.get(), &RulesFileWatcher::ChangedElsewhere);
        QVERIFY(WriteBytes(Path(), "[General]\r\nCrateMinimum=3\r\n"));
        m_watcher->Check();
        // The second Check finds the same state as the first, so the count stays at one.
        m_watcher->Check();
        QCOMPARE(changed.count(), 1);
    }

    void theSystemsReportLeadsToACheck() {
        QSignalSpy changed(m_watcher.get(), &RulesFileWatcher::ChangedElsewhere);
        QVERIFY(WriteBytes(Path(), "[General]\r\nCrateMinimum=4\r\n"));
        // No Check is called here; QTRY_COMPARE keeps processing events until the count reaches
        // one or its timeout passes.
        QTRY_COMPARE(changed.count(), 1);
    }

    void aRemovedFileIsReportedAndANeverSeenOneIsNot() {
        QSignalSpy removed(m_watcher.get(), &RulesFileWatcher::Removed);
        QVERIFY(QFile::remove(Path()));
        m_watcher->Check();
        m_watcher->Check();
        QCOMPARE(removed.count(), 1);

        // A path that never existed starts with nothing seen, so its absence raises no Removed
        // signal.
        m_watcher->Watch(m_dir->filePath("missing.ini"));
        m_watcher->Check();
        QCOMPARE(removed.count(), 1);
    }
};

QTEST_MAIN(RulesFileWatcherTest)
#include "RulesFileWatcherTest.moc"
