#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/qt/qt_settings_store.h"

namespace {

// CTest points XDG_CONFIG_HOME at a folder of the build tree, so the user's own
// settings are never touched.
TEST(QtSettingsStore, KeepsTheTextInTheProgramsOwnSettingsFile)
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(configHome, nullptr);
    const std::filesystem::path file = std::filesystem::path(configHome) / "VorlDW4" / "VorlDW4.conf";
    std::filesystem::remove(file);

    platform::QtSettingsStore store;
    EXPECT_EQ(store.Get("VorlDW4", "Files", "Filename", "DW4Hack.nes"), "DW4Hack.nes");

    store.Save("VorlDW4", "Files", "Filename", "/roms/My Hack é.nes");
    EXPECT_TRUE(std::filesystem::exists(file));
    platform::QtSettingsStore fresh;
    EXPECT_EQ(fresh.Get("VorlDW4", "Files", "Filename", "DW4Hack.nes"), "/roms/My Hack é.nes");
    EXPECT_EQ(fresh.Get("VorlDW4", "Files", "Other", "fallback"), "fallback");
}

}  // namespace
