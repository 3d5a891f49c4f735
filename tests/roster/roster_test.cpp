/*
 * Checks the monster name table and the lookups in both directions, from ID to name and from name
 * to ID. The table is a global that InitMonsterNames fills, so the fixture fills it before each
 * test and a test that alters slots leaves nothing behind for the next. Spot checks cover the
 * edges, a digest covers the whole content, and the last test covers the form of the names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "platform/letter_case.h"
#include "roster/monster_names.h"

namespace {

class RosterTest : public ::testing::Test {
protected:
    void SetUp() override { mdlVorl::InitMonsterNames(); }
};

TEST_F(RosterTest, NamesByIdAtTheBoundsOfTheTable)
{
    EXPECT_EQ(mdlVorl::MonsterName[0], "Slime");
    EXPECT_EQ(mdlVorl::MonsterName[48], "King Slime");
    EXPECT_EQ(mdlVorl::MonsterName[89], "Man-Eater Chest");
    EXPECT_EQ(mdlVorl::MonsterName[194], "Bakor");
    for (int id = 195; id <= 255; ++id) EXPECT_EQ(mdlVorl::MonsterName[id], "") << "ID " << id;
}

TEST_F(RosterTest, TheConstantNamesAreTheFilledSlots)
{
    for (std::int32_t id = 0; id < mdlVorl::kMonsterIdCount; ++id) {
        EXPECT_EQ(mdlVorl::RosterName(id), mdlVorl::MonsterName[id]) << "ID " << id;
    }
    // An ID outside the table gives an empty name instead of reading before its start.
    EXPECT_EQ(mdlVorl::RosterName(-1), "");
}

TEST_F(RosterTest, LookupByNameIsExactAndCaseSensitive)
{
    // 255 is the answer for a name that isn't found. The empty name gets it too, although slot 195
    // is the first empty one, so empty slots don't count as matches.
    const struct {
        const char* name;
        std::int32_t id;
    } cases[] = {
        {"King Slime", 48},
        {"Slime (King Slime)", 4},
        {"Bakor", 194},
        {"Balzack-Chapter 4", 180},
        {"Balzack-Chapter 5", 181},
        {"slime", 255},
        {"Slime ", 255},
        {"", 255},
        {"Saro's Shadow", 179},
    };
    for (const auto& c : cases) EXPECT_EQ(mdlVorl::MonsterIdOfName(c.name), c.id) << '"' << c.name << '"';
}

// FNV-1a over every slot's ID and name: a typo, a change of case or two swapped names
// anywhere in the table changes it.
TEST_F(RosterTest, TheWholeTableHasItsDigest)
{
    std::uint64_t digest = 14695981039346656037u;
    const auto mix = [&digest](unsigned char byte) {
        digest ^= byte;
        digest *= 1099511628211u;
    };
    for (std::int32_t id = 0; id < mdlVorl::kMonsterIdCount; ++id) {
        mix(static_cast<unsigned char>(id));
        for (const char c : mdlVorl::MonsterName[id]) mix(static_cast<unsigned char>(c));
        // The line break marks where a name ends, so letters moved between neighbouring slots
        // change the digest.
        mix('\n');
    }
    EXPECT_EQ(digest, 8916767243858670565u);
}

// Names are all different, so only a name put twice into the table shows which match the
// lookup takes: the smallest ID, as the search runs upwards.
TEST_F(RosterTest, LookupByNameGivesTheSmallestIdOfTwoEqualNames)
{
    const struct {
        std::int32_t original;
        std::int32_t copy;
    } cases[] = {{0, 194}, {48, 100}, {193, 194}};
    for (const auto& c : cases) {
        // Undoes the copy made by the case before.
        mdlVorl::InitMonsterNames();
        mdlVorl::MonsterName[c.copy] = mdlVorl::MonsterName[c.original];
        EXPECT_EQ(mdlVorl::MonsterIdOfName(mdlVorl::MonsterName[c.original]), c.original) << "ID " << c.copy;
    }
    // Slot 194 still holds a copied name here, so the table is put right for code that runs later
    // without this fixture.
    mdlVorl::InitMonsterNames();
}

TEST_F(RosterTest, EveryNamedIdRoundTripsAndNamesDifferIgnoringCase)
{
    std::set<std::string> folded;
    for (std::int32_t id = 0; id < mdlVorl::kNamedMonsterCount; ++id) {
        const std::string& name = mdlVorl::MonsterName[id];
        EXPECT_EQ(mdlVorl::MonsterIdOfName(name), id) << name;
        EXPECT_GE(name.size(), 3u);
        // "Slime (King Slime)" has exactly 18 characters.
        EXPECT_LE(name.size(), 18u);
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        // insert gives false in second when the lower-case form is already there.
        EXPECT_TRUE(folded.insert(platform::LowerAscii(name)).second) << "duplicate ignoring case: " << name;
    }
}

}  // namespace
