#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace tacticon {

// Section, key and value of each key to write.
using KeyValueWrites = std::vector<std::tuple<std::string, std::string, std::string>>;

// Writes several keys as one step (one Apply, one Undo): true when every write went in, else
// false with the reason in `message`. The window that owns the editor provides it.
using ApplyWrites = std::function<bool(const KeyValueWrites& writes, std::string* message)>;

} // namespace tacticon
