// The sound library costs a start-up nothing: it is not even mapped into the process until
// the first alert. The alert follows the desktop's choices, read from GSettings: no sound
// while event sounds are switched off, and the sounds of the theme chosen there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/temp_folder.h"
#include "platform/canberra_event_sounds.h"

namespace {

using Result = platform::EventSounds::Result;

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

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A tenth of a second of silence as 8-bit mono PCM, the smallest sound a theme can hold.
std::vector<std::uint8_t> SilentWave()
{
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kSamples = kRate / 10;
    std::vector<std::uint8_t> wave;
    const auto text = [&](std::string_view four) { wave.insert(wave.end(), four.begin(), four.end()); };
    const auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) wave.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    text("RIFF");
    number(36 + kSamples, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);  // PCM
    number(1, 2);  // mono
    number(kRate, 4);
    number(kRate, 4);
    number(1, 2);
    number(8, 2);
    text("data");
    number(kSamples, 4);
    wave.insert(wave.end(), kSamples, 0x80);
    return wave;
}

// A desktop of its own for one sound, in a child process, since GLib reads its settings
// backend and libcanberra its theme paths once per process: the desktop's sound settings in
// GSettings' key file, a theme "vorl-check" whose one sound only it has, and ALSA's null
// device as the only output, so that the sound is played without a sound server.
Result PlayOnDesktop(const std::string& soundSettings, const char* eventId)
{
    const harness::TempFolder desktop;
    const std::filesystem::path home = desktop.Path();
    WriteText(home / "config/glib-2.0/settings/keyfile", "[org/gnome/desktop/sound]\n" + soundSettings);
    WriteText(home / ".asoundrc", "pcm.!default { type null }\nctl.!default { type null }\n");
    WriteText(home / "data/sounds/vorl-check/index.theme",
              "[Sound Theme]\nName=Vorl check\nInherits=freedesktop\nDirectories=stereo\n\n"
              "[stereo]\nOutputProfile=stereo\n");
    std::filesystem::create_directories(home / "data/sounds/vorl-check/stereo");
    desktop.Write("data/sounds/vorl-check/stereo/vorl-check-only.wav", SilentWave());
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", ((home / "data").string() + ":/usr/local/share:/usr/share").c_str(), 1);
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    // No sound server answers there, and none is started.
    setenv("PULSE_SERVER", (home / "no-server").c_str(), 1);
    WriteText(home / "pulse-client.conf", "autospawn = no\n");
    setenv("PULSE_CLIENTCONFIG", (home / "pulse-client.conf").c_str(), 1);

    platform::CanberraEventSounds sounds;
    return sounds.Play(eventId);
}

struct DesktopCase {
    const char* name;
    std::string soundSettings;
    const char* eventId;
    Result expected;
};

TEST(CanberraEventSounds, FollowsTheDesktopsSoundSettings)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<DesktopCase> cases = {
        {"sounds on, the default theme", "event-sounds=true\n", "bell", Result::Played},
        {"sounds on, a theme without the sound", "event-sounds=true\n", "vorl-check-only", Result::NotFound},
        {"sounds on, the theme chosen", "event-sounds=true\ntheme-name='vorl-check'\n", "vorl-check-only",
         Result::Played},
        {"sounds on, the chosen theme's parent", "event-sounds=true\ntheme-name='vorl-check'\n", "bell",
         Result::Played},
        {"sounds off", "event-sounds=false\n", "bell", Result::Disabled},
        {"sounds off, the theme chosen", "event-sounds=false\ntheme-name='vorl-check'\n", "vorl-check-only",
         Result::Disabled},
    };
    for (const DesktopCase& c : cases) {
        EXPECT_EXIT(std::exit(static_cast<int>(PlayOnDesktop(c.soundSettings, c.eventId))),
                    testing::ExitedWithCode(static_cast<int>(c.expected)), "")
            << c.name;
    }
}

}  // namespace
