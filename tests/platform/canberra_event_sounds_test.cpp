// The sound library costs a start-up nothing: it is not even mapped into the process until
// the first alert.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/canberra_event_sounds.h"

namespace {

bool Mapped(const std::string& library)
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(library) != std::string::npos;
}

TEST(CanberraEventSounds, LoadsNothingUntilTheFirstSound)
{
    ASSERT_TRUE(std::ifstream("/proc/self/maps").good());
    platform::CanberraEventSounds sounds;
    EXPECT_FALSE(Mapped("libcanberra"));
    EXPECT_FALSE(Mapped("libgio-2.0"));
}

}  // namespace
