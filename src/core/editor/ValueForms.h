#pragma once

#include "core/catalogue/Catalogue.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// The value text forms: how each key type's value is written into RULES.INI and into a key label,
// how the panel reads a value back, and the default-value text of a descriptor. The panel, Apply,
// Default, Match All In Section and the factory rules writer all use these and nothing else.
//
//  type         written                              read by the panel
//  Integer      the edit's text, trimmed             the text; the up-down at its number
//  Real         the edit's text, trimmed             the text
//  YesNo        "yes" / "no"                         true when the first non-blank is y, t or 1
//  TrueFalse    "true" / "false"                     the same rule, as the game reads it
//  Percent      "45%" (the read-out)                 slider at the number; read-out = the text
//  Powerup      chance,animation[,option]            split at the first two commas
//  Verses       five "N%" joined by ","              five fields each ended by "%"
//  Choice       the chosen entry's NAME ("None" too) the first entry that begins with the value
//  MultiChoice  NAMEs joined by ","; "none" if none  each piece picks the first entry it begins

// The game's reading of a boolean: the first non-blank character is y, t or 1 (any case).
bool ReadsAsTrue(std::string_view value);

// "yes"/"no" for YesNo, "true"/"false" for TrueFalse.
std::string BoolText(KeyType type, bool value);

// The slider read-out of a percentage: the number followed by "%".
std::string PercentText(int position);

// The number of a text as the spin and slider controls take it (ReadNumber), clamped to
// [low, high].
int NumberInRange(std::string_view text, int low, int high);

// The spin range of an Integer or Powerup descriptor: "." stands for -32767 below, 32767 above.
struct SpinBounds {
    int low = -32767;
    int high = 32767;
};
SpinBounds SpinBoundsOf(const KeyDescriptor& descriptor);

// A choice entry as a list shows it: NAME " - " TEXT when the counted text holds "=", else the
// counted text. A Choice list counts the text up to the first "|"; a MultiChoice list counts it
// all (cutAtBar false).
std::string ChoiceDisplayText(std::string_view entry, bool cutAtBar);

// The name part of a list's display text: the text before its first " - ", blanks trimmed.
std::string NameOfDisplayText(std::string_view display);

// Whether two lists of names mean the same to the game: the same names, each blank-trimmed,
// letters in any case, in any order ("soviet,allies" is "Allies,Soviet"). Empty pieces and
// repeats do not count.
bool SameNameList(std::string_view a, std::string_view b);

// The default-value text the panel shows for a descriptor (static "Def Text"): Integer, Real,
// Powerup and Verses f3 unchanged; YesNo "yes"/"no" and TrueFalse "true"/"false" by f3 "Y"/"T";
// Percent f3 and "%"; Choice the display text of the default entry; MultiChoice the default
// entries' names joined by ",".
std::string PanelDefaultText(const KeyDescriptor& descriptor, const Catalogue& catalogue);

// The factory default in the form the file holds, as Default writes it and the factory rules
// writer uses it: PanelDefaultText with blanks trimmed, except Choice gives the default entry's
// NAME, Verses is joined by "," (the catalogue separates its fields by blanks) and MultiChoice
// without default entries gives "none".
std::string FileDefaultText(const KeyDescriptor& descriptor, const Catalogue& catalogue);

// A power-up value split as the panel does: chance before the first comma (empty when there is
// none), animation up to the next comma, option after it.
struct PowerupParts {
    std::string chance;
    std::string animation;
    std::string option;
};
PowerupParts SplitPowerup(std::string_view value);
// chance "," animation, and "," option when the option is not empty; trimmed as a whole.
std::string ComposePowerup(std::string_view chance, std::string_view animation,
                           std::string_view option);

// The five Verses fields (None, Wood, Light, Heavy, Concrete), each without its "%" and without
// the blanks around it or around the comma after it: taken from `value` while it holds a "%",
// then from `fallback` (the default), then "0". "100% ,50%" gives 100 and 50.
std::array<std::string, 5> SplitVerses(std::string_view value, std::string_view fallback);
// The five read-outs, each trimmed, joined by ",".
std::string ComposeVerses(const std::array<std::string, 5>& readouts);

} // namespace tacticon
