#pragma once

#include "core/shell/Settings.h"

#include <QSettings>

#include <memory>

namespace tacticon {

// The editor's settings in the user's QSettings store: organisation "Tacticon", application
// "tacticon", one group per section ("Setting"). Values are kept as text; a missing value reads
// as the fallback. Each write is flushed at once, since the settings are written rarely and
// another program (the installer) reads the same store. A folder name that is no UTF-8 is kept
// as its bytes. When a file of the store is no regular file (QSettings would wait for ever on a
// pipe), the store is not opened: reads give the fallbacks and writes are dropped.
class QtSettings final : public Settings {
public:
    QtSettings();

    std::string Read(const std::string& section, const std::string& key,
                     const std::string& fallback) const override;
    void Write(const std::string& section, const std::string& key,
               const std::string& value) override;

    // The first file of the store (the user's or the system's, the application's or the
    // organisation's) that exists and is no regular file; empty when there is none. Outside
    // Windows only: there the store is the registry.
    static std::string UnreadableFile();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tacticon
