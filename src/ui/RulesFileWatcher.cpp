#include "ui/RulesFileWatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace tacticon {

RulesFileWatcher::RulesFileWatcher(QObject* parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this)) {
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &RulesFileWatcher::QueueCheck);
    // The folder tells of a file put back after a writer removed it for a moment.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!m_watcher->files().contains(m_path) && QFileInfo::exists(m_path))
            QueueCheck();
    });
}

void RulesFileWatcher::Watch(const QString& path) {
    m_path = path;
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    if (QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
    Remember();
}

void RulesFileWatcher::Remember() {
    QFile file(m_path);
    m_bFileKnown = file.open(QIODevice::ReadOnly);
    m_knownBytes = m_bFileKnown ? file.readAll() : QByteArray();
}

void RulesFileWatcher::QueueCheck() {
    // A writer may replace the file in several steps: read it once they are done.
    if (m_bCheckQueued)
        return;
    m_bCheckQueued = true;
    QTimer::singleShot(50, this, &RulesFileWatcher::Check);
}

void RulesFileWatcher::Check() {
    m_bCheckQueued = false;
    // A write that replaces the file drops it from the watch: watch the new one.
    if (!m_watcher->files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!m_bFileKnown || QFileInfo::exists(m_path))
            return; // not there before either, or unreadable for a moment
        m_bFileKnown = false;
        m_knownBytes.clear();
        emit Removed();
        return;
    }
    const QByteArray bytes = file.readAll();
    if (m_bFileKnown && bytes == m_knownBytes)
        return; // the editor's own write
    m_bFileKnown = true;
    m_knownBytes = bytes;
    emit ChangedElsewhere();
}

} // namespace tacticon
