// Which alert sounds: the theme's most fitting sound when a sound server answers, the
// toolkit's beep when none does, and silence when the desktop's event sounds are off;
// never two sounds for one alert.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "harness/fake_services.h"
#include "platform/sound_theme_beeper.h"

namespace {

using Result = platform::EventSounds::Result;

// Stands in for libcanberra: answers each event id as the case says, NotFound for others.
class FakeEventSounds final : public platform::EventSounds {
public:
    std::map<std::string, Result> answers;
    std::vector<std::string> asked;

    Result Play(const char* eventId) override
    {
        asked.emplace_back(eventId);
        const auto found = answers.find(eventId);
        return found == answers.end() ? Result::NotFound : found->second;
    }
};

struct Case {
    const char* name;
    std::map<std::string, Result> answers;
    std::vector<std::string> asked;
    int toolkitBeeps;
};

TEST(SoundThemeBeeper, PlaysExactlyOneSoundOrHonoursTheSwitch)
{
    const std::vector<Case> cases = {
        {"the theme has the window-system bell", {{"bell-window-system", Result::Played}}, {"bell-window-system"}, 0},
        {"the theme has a plain bell", {{"bell", Result::Played}}, {"bell-window-system", "bell"}, 0},
        {"the theme has only the error sound",
         {{"dialog-error", Result::Played}},
         {"bell-window-system", "bell", "dialog-error"},
         0},
        {"the theme has none of them", {}, {"bell-window-system", "bell", "dialog-error"}, 1},
        {"no sound server answers", {{"bell-window-system", Result::Unavailable}}, {"bell-window-system"}, 1},
        {"the server fails the sound", {{"bell-window-system", Result::Failed}}, {"bell-window-system"}, 1},
        {"the server goes away at the second sound",
         {{"bell", Result::Unavailable}},
         {"bell-window-system", "bell"},
         1},
        {"the desktop's event sounds are off", {{"bell-window-system", Result::Disabled}}, {"bell-window-system"}, 0},
    };
    for (const Case& c : cases) {
        FakeEventSounds sounds;
        sounds.answers = c.answers;
        harness::CountingBeeper toolkit;
        platform::SoundThemeBeeper beeper(sounds, toolkit);
        beeper.Beep();
        EXPECT_EQ(sounds.asked, c.asked) << c.name;
        EXPECT_EQ(toolkit.beeps, c.toolkitBeeps) << c.name;
    }
}

}  // namespace
