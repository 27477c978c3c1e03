#include "setup/QtSetupSettings.h"

#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace tacticon {

namespace {

constexpr const char* kOrganisation = "Tacticon";
constexpr const char* kApplication = "tacticon";
constexpr const char* kSection = "Setting";

// The first file of the store that exists and is no regular file (QSettings would wait for ever
// on a pipe there); empty when there is none, and always on Windows, whose store is the registry.
std::string UnreadableStore() {
#ifdef _WIN32
    return {};
#else
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.append(QLibraryInfo::path(QLibraryInfo::SettingsPath));
    for (const QString& folder : folders) {
        for (const QString& name : {QString(kOrganisation) + "/" + kApplication + ".conf",
                                    QString(kOrganisation) + ".conf"}) {
            const std::string path = QFile::encodeName(folder + "/" + name).toStdString();
            std::error_code error;
            const auto status = std::filesystem::status(path, error);
            if (!error && std::filesystem::exists(status) &&
                !std::filesystem::is_regular_file(status)) {
                return path;
            }
        }
    }
    return {};
#endif
}

} // namespace

bool QtSetupSettings::Write(const std::vector<SetupSetting>& values) {
    if (!UnreadableStore().empty()) {
        return false;
    }
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(kSection);
    for (const SetupSetting& value : values) {
        // Text where it is text; a folder name that is no UTF-8 as its bytes, which the editor
        // reads back unchanged.
        const QString text = QString::fromStdString(value.value);
        if (text.toStdString() == value.value) {
            settings.setValue(QString::fromStdString(value.key), text);
        } else {
            settings.setValue(QString::fromStdString(value.key),
                              QByteArray::fromStdString(value.value));
        }
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError && settings.isWritable();
}

std::string QtSetupSettings::Location() const {
    if (std::string unreadable = UnreadableStore(); !unreadable.empty()) {
        return unreadable;
    }
    return QSettings(kOrganisation, kApplication).fileName().toStdString();
}

} // namespace tacticon
