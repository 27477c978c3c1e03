#include "setup/QtSetupSettings.h"

#include "core/Version.h"
#include "ui/TextBridge.h"

#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace tacticon {

namespace {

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
        for (const QString& name : {QString(kOrganisation) + "/" + kSettingsApplication + ".conf",
                                    QString(kOrganisation) + ".conf"}) {
            const std::string path = ToPath(folder + "/" + name);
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
    QSettings settings(kOrganisation, kSettingsApplication);
    settings.beginGroup(kSection);
    for (const SetupSetting& value : values) {
        // Text where it is text; a folder name that is no UTF-8 as its bytes, which the editor
        // reads back unchanged.
        if (IsUtf8(value.value)) {
            settings.setValue(FromUtf8(value.key), FromUtf8(value.value));
        } else {
            settings.setValue(FromUtf8(value.key), ToByteArray(value.value));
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
    return ToPath(QSettings(kOrganisation, kSettingsApplication).fileName());
}

} // namespace tacticon
