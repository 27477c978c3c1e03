/*
 * Keeps the editor's settings in a QSettings store, one "section/key" entry per value. The
 * constructor opens the store only when UnreadableFile finds no folder or non-regular file among
 * its files. Without a store, Read gives the fallback and Write does nothing. Read syncs first, so
 * that another program's writes are seen. Write keeps UTF-8 as text and other bytes as a
 * QByteArray, which Read gives back unchanged, then syncs at once.
 */
#include "ui/QtSettings.h"

#include "core/Version.h"
#include "core/rulesfile/AtomicFile.h"
#include "ui/TextBridge.h"

#include <QLibraryInfo>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>

namespace tacticon {

namespace {

// Section "Setting" and key "Work" give "Setting/Work", which QSettings keeps as key Work in group
// Setting.
QString KeyPath(const std::string& section, const std::string& key) {
    return FromUtf8(section) + '/' + FromUtf8(key);
}

} // namespace

QtSettings::QtSettings() {
    if (UnreadableFile().empty())
        m_settings = std::make_unique<QSettings>(kOrganisation, kSettingsApplication);
}

std::string QtSettings::UnreadableFile() {
#ifdef _WIN32
    return {};
#else
    // The user's config folders come first and Qt's settings folder last; in each, the
    // application's file is tried before the organisation's, and the first hit is returned.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.append(QLibraryInfo::path(QLibraryInfo::SettingsPath));
    for (const QString& folder : folders) {
        for (const QString& name : {QString(kOrganisation) + "/" + kSettingsApplication + ".conf",
                                    QString(kOrganisation) + ".conf"}) {
            const std::string path = ToPath(folder + "/" + name);
            const int error = CheckRegularFile(path);
            // Only a folder or a non-regular file keeps the store shut; any other result of the
            // check lets the search go on.
            if (error == EISDIR || error == kNotRegularFile)
                return path;
        }
    }
    return {};
#endif
}

std::string QtSettings::Read(const std::string& section, const std::string& key,
                             const std::string& fallback) const {
    if (!m_settings)
        return fallback;
    // Another program may have written the store since it was opened.
    m_settings->sync();
    const QVariant value = m_settings->value(KeyPath(section, key));
    if (!value.isValid())
        return fallback;
    if (value.typeId() == QMetaType::QByteArray)
        return FromByteArray(value.toByteArray());
    return ToUtf8(value.toString());
}

void QtSettings::Write(const std::string& section, const std::string& key,
                       const std::string& value) {
    if (!m_settings)
        return;
    // Text where it is text, so the store stays readable; the bytes themselves otherwise.
    if (IsUtf8(value))
        m_settings->setValue(KeyPath(section, key), FromUtf8(value));
    else
        m_settings->setValue(KeyPath(section, key), ToByteArray(value));
    m_settings->sync();
}

} // namespace tacticon
