#pragma once

#include <string>

namespace tacticon {

// The editor's persisted settings ("Setting"/"Work", "RA_dir", "Game"), kept per user. Reads
// never fail: a missing or unreadable value gives the fallback.
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::string Read(const std::string& section, const std::string& key,
                             const std::string& fallback) const = 0;
    virtual void Write(const std::string& section, const std::string& key,
                       const std::string& value) = 0;
};

} // namespace tacticon
