#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/qt/qt_settings_store.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// Windows keeps a program's settings in the user's registry, where no environment variable
// can point elsewhere: the test uses a program name of its own, so it never touches the
// editor's real settings, and removes its key before and after.
TEST(QtSettingsStore, KeepsTheTextInTheUsersRegistry)
{
    const std::string program = "VorlDW4 settings test";
    const std::wstring key = L"Software\\VorlDW4 settings test";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());

    platform::QtSettingsStore store;
    EXPECT_EQ(store.Get(program, "Files", "Filename", "DW4Hack.nes"), "DW4Hack.nes");
    store.Save(program, "Files", "Filename", "C:\\roms\\My Hack é.nes");

    wchar_t value[256] = {};
    DWORD size = sizeof value;
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, (key + L"\\VorlDW4 settings test\\Files").c_str(),
                                          L"Filename", RRF_RT_REG_SZ, nullptr, value, &size);
    EXPECT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(value), L"C:\\roms\\My Hack \u00e9.nes");
    platform::QtSettingsStore fresh;
    EXPECT_EQ(fresh.Get(program, "Files", "Filename", "DW4Hack.nes"), "C:\\roms\\My Hack é.nes");
    EXPECT_EQ(fresh.Get(program, "Files", "Other", "fallback"), "fallback");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
}
#else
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

// A name that is not UTF-8 comes back byte for byte, not with U+FFFD in place of the byte
// (the name of another file); a UTF-8 one stays a readable text in the file. A program name
// of its own: CTest runs each case of this file at once with the others, in one folder.
TEST(QtSettingsStore, KeepsBytesThatAreNotUtf8)
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(configHome, nullptr);
    const std::string program = "VorlDW4 bytes test";
    const std::filesystem::path file = std::filesystem::path(configHome) / program / (program + ".conf");
    for (const std::string value : {"/roms/bad\xFF.nes", "/roms/bad\xEF\xBF\xBD.nes", "\xC3"}) {
        platform::QtSettingsStore().Save(program, "Files", "Filename", value);
        EXPECT_EQ(platform::QtSettingsStore().Get(program, "Files", "Filename", ""), value);
    }
    platform::QtSettingsStore().Save(program, "Files", "Filename", "/roms/Hack \xC3\xA9.nes");
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("Filename=/roms/Hack"), std::string::npos) << written;
    EXPECT_EQ(written.find("@ByteArray"), std::string::npos) << written;
}
#endif

}  // namespace
