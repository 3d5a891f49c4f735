// Starts the editor: one window, whose Form_Load has run before it is first shown.
#include <QApplication>
#include <QStringList>

#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/qt/application.h"
#include "editor/editor_logic.h"
#include "editor/qt/frm_vorl.h"
#include "picker/picker_flows.h"
#include "picker/qt/qt_picker_presenter.h"
#include "platform/file_size_limit.h"
#include "platform/native_file_system.h"
#ifdef VORL_SOUND_THEME
#include "platform/canberra_event_sounds.h"
#include "platform/sound_theme_beeper.h"
#endif
#include "platform/qt/qt_beeper.h"
#include "platform/qt/qt_file_open_dialog.h"
#include "platform/qt/qt_settings_store.h"
#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#endif

namespace {

// The program's own arguments as UTF-8. On Windows argv is in the ANSI code page, which
// cannot hold every file name, so the arguments come from Qt, which reads them as UTF-16.
std::vector<std::string> ProgramArguments(int argc, char** argv)
{
#ifdef _WIN32
    static_cast<void>(argc);
    static_cast<void>(argv);
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
    return arguments;
#else
    return {argv + 1, argv + argc};
#endif
}

// Text for standard output: a desktop program on Windows has no console of its own, so
// where its output is not redirected the text goes to the console it was started from.
std::ostream& StandardOutput()
{
#ifdef _WIN32
    if (GetStdHandle(STD_OUTPUT_HANDLE) == nullptr && AttachConsole(ATTACH_PARENT_PROCESS)) {
        static_cast<void>(std::freopen("CONOUT$", "w", stdout));
    }
#endif
    return std::cout;
}

}  // namespace

int main(int argc, char** argv)
{
    // Help, the version and bad usage are answered before the toolkit starts, which needs a
    // display.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    switch (app::ParseCommandLine(arguments).request) {
    case app::CommandLineRequest::Help: StandardOutput() << app::kHelp; return 0;
    case app::CommandLineRequest::Version: StandardOutput() << "vorl " VORL_VERSION "\n"; return 0;
    case app::CommandLineRequest::Edit:
    case app::CommandLineRequest::Refused: break;
    }
    if (app::ParseCommandLine(app::WithoutToolkitOptions(arguments)).request == app::CommandLineRequest::Refused) {
        std::cerr << app::kUsage << '\n';
        return 2;
    }
    // QApplication takes the options it knows out of argv; the rest is the program's own.
    QApplication app(argc, argv);
    const app::CommandLine commandLine = app::ParseCommandLine(ProgramArguments(argc, argv));
    if (commandLine.request == app::CommandLineRequest::Refused) {
        std::cerr << app::kUsage << '\n';
        return 2;
    }
    app::ApplyApplicationDefaults();

    platform::ReportFileSizeLimit();
    platform::NativeFileSystem files;
    platform::QtSettingsStore settings;
#ifdef VORL_SOUND_THEME
    platform::CanberraEventSounds eventSounds;
    platform::QtBeeper toolkitBeeper;
    platform::SoundThemeBeeper beeper(eventSounds, toolkitBeeper);
#else
    platform::QtBeeper beeper;
#endif
    platform::QtFileOpenDialog fileDialog;
    picker::QtPickerPresenter pickerDialog;
    picker::PickerFlows picker(pickerDialog);
    editor::EditorLogic logic(files, settings, beeper, fileDialog, picker);
    if (commandLine.path) logic.SetStartPath(*commandLine.path);
    editor::frmVorl window(logic);
    // The dialogs open over the window, which owns them; the window is destroyed first.
    fileDialog.setOwner(&window);
    pickerDialog.setOwner(&window);
    window.show();
    return app.exec();
}
