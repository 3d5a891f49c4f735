#include <atomic>

#include <windows.h>

#include "platform/held_interruptions.h"

namespace platform {
namespace {

// The console's events arrive on a thread of their own; the handler only notes them.
std::atomic<bool> eventCame{false};
int holders = 0;

BOOL WINAPI NoteEvent(DWORD)
{
    eventCame = true;
    // Handled: the process goes on until the work is done. A closing console waits for the
    // handler's return no longer than a few seconds, which the work takes no part of.
    return TRUE;
}

}  // namespace

HeldInterruptions::HeldInterruptions()
{
    if (holders++ > 0) return;
    ::SetConsoleCtrlHandler(NoteEvent, TRUE);
}

HeldInterruptions::~HeldInterruptions()
{
    if (--holders > 0) return;
    ::SetConsoleCtrlHandler(NoteEvent, FALSE);
    // As the console's default handler would have ended the process.
    if (eventCame.exchange(false)) ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

bool HeldInterruptions::Pending() const { return eventCame; }

}  // namespace platform
