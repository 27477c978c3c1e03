#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/game/GameReads.h"
#include "core/insight/Validator.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tacticon {

// The note beside a key of one file's text, above all a key the catalogue does not describe (the
// tree's "Other keys" and "Other sections"): what the validator finds on the key's line, else what
// the game makes of the key's name, else, in a section the editor does not know, that the game
// reads it only if it names one of the game's own objects. The findings are taken once; the notes
// are looked up by name.
class KeyNotes {
public:
    KeyNotes(const Catalogue& catalogue, std::string_view text, bool withExpansion = false);

    // The note of a key, names compared without regard to letter case; several findings of the
    // key's line are joined with "; ". Empty when there is nothing to say.
    std::string Note(std::string_view section, std::string_view key) const;

    // The validator's findings of the text, in line order.
    const std::vector<Finding>& Findings() const { return m_findings; }

private:
    SectionKinds m_kinds;
    std::vector<Finding> m_findings;
    // "section\nkey", lower case -> the indices of its findings in m_findings.
    std::unordered_map<std::string, std::vector<std::size_t>> m_byKey;
};

} // namespace tacticon
