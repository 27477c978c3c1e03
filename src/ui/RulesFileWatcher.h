#pragma once

#include "core/rulesfile/AtomicFile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <string_view>

class QFileSystemWatcher;
class QTimer;

namespace tacticon {

// Tells the editor when another program changes or removes the rules file. It keeps the file's
// bytes as the editor last wrote or read them, so that the editor's own writes are told apart
// from another program's. A change the system reports is checked a moment later, once a writer
// that replaces the file in several steps is done; the file's folder is watched too, as it tells
// of a file put back after a writer removed it for a moment. A name the system watch cannot take
// (bytes that are no UTF-8 outside Windows) is looked at once a second instead.
class RulesFileWatcher : public QObject {
    Q_OBJECT
public:
    explicit RulesFileWatcher(QObject* parent = nullptr);

    // Watches the file at `path` (and only it) and remembers its bytes.
    void Watch(const QString& path);
    const QString& Path() const { return m_path; }
    // Remembers the file's bytes as they are now: after the editor's own write.
    void Remember();
    // The same without reading the file: `bytes` are what the editor's write left in it, whose
    // stamp is `stamp`.
    void Remember(std::string_view bytes, const FileStamp& stamp);
    // Compares the file with the remembered bytes now (reading nothing while its stamp is the
    // remembered bytes' one). Bytes that differ become the remembered
    // ones and emit ChangedElsewhere; a file that was there and is gone emits Removed. A file
    // that was not there before either, or cannot be read for a moment, emits nothing.
    void Check();

signals:
    void ChangedElsewhere();
    void Removed();

private:
    void QueueCheck();

    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_poll = nullptr; // for a name the system watch cannot take
    FileStamp m_polledStamp;  // the file as the last look found it
    FileStamp m_knownStamp;   // the stamp of m_knownBytes
    QString m_path;
    QByteArray m_knownBytes;  // the file as the editor last wrote or read it
    bool m_fileKnown = false; // whether the file existed then
    bool m_checkQueued = false;
};

} // namespace tacticon
