#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/insight/Validator.h"
#include "core/stack/LayerStack.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tacticon {

// The ways the game puts its layers together.
//  Single: a campaign mission or a single-player map. The game reads RULES.INI, AFTRMATH.INI
//          (when it is in the stack: the expansion is installed) and the scenario; MPLAYER.INI
//          is not read.
//  Multi:  skirmish and network games. The same, and MPLAYER.INI on top, but only with the
//          expansion; without it the game reads no MPLAYER.INI.
enum class GameMode { Single, Multi };

// "single", "multi".
const char* GameModeName(GameMode mode);
std::optional<GameMode> GameModeFromName(std::string_view name);

// Whether the game reads layer `index` of `stack` in `mode`.
bool GameReadsLayer(const LayerStack& stack, std::size_t index, GameMode mode);

struct LayerFinding {
    std::size_t layer = 0;
    Finding finding;
};

// Checks a stack as the game reads it in `mode`, layer by layer, bottom to top:
//  1. each layer the game reads goes through the Validator, which knows the expansion's sections
//     when an AFTRMATH.INI layer is in the stack. A scenario's sections of a rule's name hold
//     settings of their own too (a country's section holds its house's credits and allies), so
//     its unknown keys are not reported;
//  2. a key whose value in effect comes from a layer the game does not read is "not read" when
//     the game reads another value (or none) from the layers it reads;
//  3. without an expansion layer, a section of the expansion's that a read layer sets "needs
//     expansion": the game without it does not know the section.
std::vector<LayerFinding> CheckLayers(const LayerStack& stack, GameMode mode,
                                      const Catalogue& catalogue);

} // namespace tacticon
