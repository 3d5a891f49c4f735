#include <gtest/gtest.h>

#include <cctype>
#include <set>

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

TEST_F(RosterTest, LookupByNameIsExactAndCaseSensitive)
{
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

TEST_F(RosterTest, EveryNamedIdRoundTripsAndNamesDifferIgnoringCase)
{
    std::set<std::string> folded;
    for (std::int32_t id = 0; id < mdlVorl::kNamedMonsterCount; ++id) {
        const std::string& name = mdlVorl::MonsterName[id];
        EXPECT_EQ(mdlVorl::MonsterIdOfName(name), id) << name;
        EXPECT_GE(name.size(), 3u);
        EXPECT_LE(name.size(), 18u);
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        std::string lower;
        for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        EXPECT_TRUE(folded.insert(lower).second) << "duplicate ignoring case: " << name;
    }
}

}  // namespace
