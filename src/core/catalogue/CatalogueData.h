#pragma once

#include "core/catalogue/Catalogue.h"

#include <span>
#include <string_view>

namespace tacticon {

// One compiled-in catalogue entry.
struct CatalogueRow {
    EntryId id;
    std::string_view text;
};

// The program's catalogue content, sorted by id with each id once. The key runs of the items are
// generated from the game's factory rules by tools/gen_catalogue_runs.py into CatalogueRuns.inc.
std::span<const CatalogueRow> CatalogueDataRows();

} // namespace tacticon
