#pragma once

// Helpers the window tests share: the bytes of a rules file on disk, and the factory text with one
// key line changed.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tacticon::test {

inline const QString kRifleStrength = "Units\\Infantry\\Rifle soldier\\Strength";

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The text with one key line of one section changed, every other byte as it was; empty when the
// section or the line is not there.
inline QByteArray WithLine(QByteArray text, const QByteArray& section, const QByteArray& before,
                           const QByteArray& after) {
    const qsizetype start = text.indexOf("[" + section + "]\r\n");
    const qsizetype at = text.indexOf("\r\n" + before, start);
    if (start < 0 || at < 0)
        return {};
    return text.replace(at + 2, before.size(), after);
}

} // namespace tacticon::test
