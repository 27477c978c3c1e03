#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// The two crossings between the core's std::string and the windows' QString.
//  - A path goes to the file system in the file system's own encoding, so every name the system
//    gives comes back the same.
//  - A text of the rules file or the catalogue is 8-bit; Latin-1 carries every byte of it to one
//    character and back unchanged.

inline std::string ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

inline QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline QString FromText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToText(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QStringList FromTexts(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list.append(FromText(text));
    return list;
}

} // namespace tacticon
