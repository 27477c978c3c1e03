#include "ui/RulesFileWatcher.h"

#include "core/rulesfile/AtomicFile.h"
#include "ui/TextBridge.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace tacticon {

namespace {

// Asked through the core, by the file's own bytes: a name that is no UTF-8 is found all the same.
bool RulesFileExists(const QString& path) {
    return StampOf(ToPath(path)).exists;
}

// Whether the system watch reaches the file by this name: it takes the name as Qt encodes it.
bool SystemCanWatch(const QString& path) {
    return QtReachesPath(path);
}

} // namespace

RulesFileWatcher::RulesFileWatcher(QObject* parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this)), m_poll(new QTimer(this)) {
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &RulesFileWatcher::QueueCheck);
    m_poll->setInterval(1000);
    connect(m_poll, &QTimer::timeout, this, [this] {
        const FileStamp stamp = StampOf(ToPath(m_path));
        if (stamp == m_polledStamp)
            return;
        m_polledStamp = stamp;
        QueueCheck();
    });
    // The folder tells of a file put back after a writer removed it for a moment.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!m_watcher->files().contains(m_path) && RulesFileExists(m_path))
            QueueCheck();
    });
}

void RulesFileWatcher::Watch(const QString& path) {
    m_path = path;
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_poll->stop();
    if (!SystemCanWatch(m_path)) {
        m_polledStamp = StampOf(ToPath(m_path));
        m_poll->start();
        Remember();
        return;
    }
    if (RulesFileExists(m_path))
        m_watcher->addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (IsFolder(folder))
        m_watcher->addPath(folder);
    Remember();
}

void RulesFileWatcher::Remember() {
    std::string bytes;
    m_fileKnown = ReadWholeFile(ToPath(m_path), bytes, &m_knownStamp) == 0;
    m_knownBytes = m_fileKnown ? ToByteArray(bytes) : QByteArray();
}

void RulesFileWatcher::Remember(std::string_view bytes, const FileStamp& stamp) {
    m_fileKnown = true;
    m_knownBytes = ToByteArray(bytes);
    m_knownStamp = stamp;
}

void RulesFileWatcher::QueueCheck() {
    // A writer may replace the file in several steps: read it once they are done.
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QTimer::singleShot(50, this, &RulesFileWatcher::Check);
}

void RulesFileWatcher::Check() {
    m_checkQueued = false;
    // A write that replaces the file drops it from the watch: watch the new one.
    if (!m_poll->isActive() && !m_watcher->files().contains(m_path) && RulesFileExists(m_path))
        m_watcher->addPath(m_path);
    // Untouched since the bytes were remembered: nothing to read.
    if (m_fileKnown && m_knownStamp.exists && StampOf(ToPath(m_path)) == m_knownStamp)
        return;
    // Read through the core: no wait on a pipe put in the file's place, no end-less device.
    std::string read;
    FileStamp stamp;
    if (ReadWholeFile(ToPath(m_path), read, &stamp) != 0) {
        if (!m_fileKnown || RulesFileExists(m_path))
            return; // not there before either, unreadable for a moment, or no rules file
        m_fileKnown = false;
        m_knownBytes.clear();
        emit Removed();
        return;
    }
    const QByteArray bytes = ToByteArray(read);
    const bool same = m_fileKnown && bytes == m_knownBytes;
    m_knownStamp = stamp;
    if (same)
        return; // the editor's own write
    m_fileKnown = true;
    m_knownBytes = bytes;
    emit ChangedElsewhere();
}

} // namespace tacticon
