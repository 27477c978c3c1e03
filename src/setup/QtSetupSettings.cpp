#include "setup/QtSetupSettings.h"

#include <QSettings>
#include <QString>

namespace tacticon {

namespace {

constexpr const char* kOrganisation = "Tacticon";
constexpr const char* kApplication = "tacticon";
constexpr const char* kSection = "Setting";

} // namespace

bool QtSetupSettings::Write(const std::vector<SetupSetting>& values) {
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(kSection);
    for (const SetupSetting& value : values) {
        settings.setValue(QString::fromStdString(value.strKey),
                          QString::fromStdString(value.strValue));
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError && settings.isWritable();
}

std::string QtSetupSettings::Location() const {
    return QSettings(kOrganisation, kApplication).fileName().toStdString();
}

} // namespace tacticon
