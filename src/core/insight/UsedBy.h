#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/insight/TreeKeys.h"

#include <string>
#include <vector>

namespace tacticon {

// One user of an item: the item whose key names it, and that key.
struct UsedByEntry {
    NodeId item = kNoNode; // the node to jump to
    NodeId key = kNoNode;  // its key naming the item ("Primary = TeslaZap")
};

// Who names an item, read from the labels: for a weapon, the units and buildings whose Primary
// or Secondary names it; for a warhead or a projectile, the weapons whose Warhead or Projectile
// names it; for a building, the units and buildings whose Prerequisite lists it. Names compare
// without regard to letter case. Empty for any other node.
class UsedBy {
public:
    UsedBy(const TreeKeys& keys, const Catalogue& catalogue);

    // The users of the item node `item`, in the order the tree shows them.
    std::vector<UsedByEntry> Find(NodeId item) const;

    // The text of an entry as the panel lists it: "Tesla Coil (Primary)".
    std::string EntryText(const UsedByEntry& entry) const;

private:
    enum class Kind { Other, Unit, Building, Weapon, Projectile, Warhead };
    Kind KindOf(NodeId item) const;

    const TreeKeys& m_keys;
    const Catalogue& m_catalogue;
};

} // namespace tacticon
