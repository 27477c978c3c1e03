#include "core/catalogue/CatalogueSections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using namespace tacticon;

namespace {

// The item ids that have a drawing in the editor's artwork: ID.svg in the items folder.
std::set<unsigned> DrawnItemIds() {
    std::set<unsigned> ids;
    const std::filesystem::path folder =
        std::filesystem::path(TACTICON_SOURCE_DIR) / "src" / "ui" / "resources" / "art" / "items";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(entry.path().extension(), ".svg") << name;
        ids.insert(static_cast<unsigned>(std::stoul(entry.path().stem().string())));
    }
    return ids;
}

TEST(CatalogueItemPictures, AreTheDrawingsOfTheArtworkFolder) {
    std::set<unsigned> listed;
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
        if (HasItemPicture(static_cast<EntryId>(id)))
            listed.insert(id);
    }
    EXPECT_EQ(listed, DrawnItemIds());
}

TEST(CatalogueItemPictures, AreUnitsAndBuildingsOnly) {
    // 78 drawings: infantry, vehicles, ships, aircraft, buildings and the expansion's units.
    std::size_t count = 0;
    for (unsigned id = 0; id <= 0xFFFF; ++id)
        count += HasItemPicture(static_cast<EntryId>(id)) ? 1 : 0;
    EXPECT_EQ(count, 78u);
    EXPECT_TRUE(HasItemPicture(2100));  // the attack dog
    EXPECT_FALSE(HasItemPicture(2102)); // the grenadier has no drawing
    EXPECT_FALSE(HasItemPicture(2901)); // a civilian building
    EXPECT_FALSE(HasItemPicture(4101)); // a weapon
}

} // namespace
