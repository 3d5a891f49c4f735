#include <csignal>

#include <pthread.h>

#include "platform/held_interruptions.h"

namespace platform {
namespace {

// The catchable signals whose default action ends the process.
constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};

sigset_t Interruptions()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kInterruptions) sigaddset(&set, signal);
    return set;
}

thread_local sigset_t before;
thread_local int holders = 0;

}  // namespace

HeldInterruptions::HeldInterruptions()
{
    if (holders++ > 0) return;
    const sigset_t set = Interruptions();
    pthread_sigmask(SIG_BLOCK, &set, &before);
}

HeldInterruptions::~HeldInterruptions()
{
    if (--holders > 0) return;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool HeldInterruptions::Pending() const
{
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0) return false;
    for (const int signal : kInterruptions) {
        if (sigismember(&pending, signal) != 1 || sigismember(&before, signal) == 1) continue;
        // An ignored signal waits while blocked all the same, and is dropped at the release:
        // it ends nothing (a background job of a shell without job control ignores SIGINT).
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) return true;
    }
    return false;
}

}  // namespace platform
