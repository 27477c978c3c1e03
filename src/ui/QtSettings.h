#pragma once

#include "core/shell/Settings.h"

#include <QSettings>

namespace tacticon {

// The editor's settings in the user's QSettings store: organisation "Tacticon", application
// "tacticon", one group per section ("Setting"). Values are kept as text; a missing value reads
// as the fallback. Each write is flushed at once, since the settings are written rarely and
// another program (the installer) reads the same store.
class QtSettings final : public Settings {
public:
    QtSettings();

    std::string Read(const std::string& section, const std::string& key,
                     const std::string& fallback) const override;
    void Write(const std::string& section, const std::string& key,
               const std::string& value) override;

private:
    mutable QSettings m_settings;
};

} // namespace tacticon
