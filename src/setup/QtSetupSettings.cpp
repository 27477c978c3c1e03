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
        // Text where it is text; a folder name that is no UTF-8 as its bytes, which the editor
        // reads back unchanged.
        const QString text = QString::fromStdString(value.strValue);
        if (text.toStdString() == value.strValue) {
            settings.setValue(QString::fromStdString(value.strKey), text);
        } else {
            settings.setValue(QString::fromStdString(value.strKey),
                              QByteArray::fromStdString(value.strValue));
        }
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError && settings.isWritable();
}

std::string QtSetupSettings::Location() const {
    return QSettings(kOrganisation, kApplication).fileName().toStdString();
}

} // namespace tacticon
