#include "ui/QtSettings.h"

namespace tacticon {

namespace {

QString KeyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

} // namespace

QtSettings::QtSettings() : m_settings("Tacticon", "tacticon") {}

std::string QtSettings::Read(const std::string& section, const std::string& key,
                             const std::string& fallback) const {
    // Another program may have written the store since it was opened.
    m_settings.sync();
    const QVariant value = m_settings.value(KeyPath(section, key));
    if (!value.isValid())
        return fallback;
    return value.toString().toStdString();
}

void QtSettings::Write(const std::string& section, const std::string& key,
                       const std::string& value) {
    m_settings.setValue(KeyPath(section, key), QString::fromStdString(value));
    m_settings.sync();
}

} // namespace tacticon
