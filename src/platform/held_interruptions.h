// The requests to stop that a user or the system can send a process (Ctrl+C, a hang-up, a
// termination, a closed pipe; Ctrl+C, Ctrl+Break and a closing console on Windows), held
// back for a span of work that must be done whole or not at all.
#pragma once

namespace platform {

// While an object lives, those requests wait instead of ending the process; one that came
// meanwhile takes effect when the last object is released, after the work.
class HeldInterruptions {
public:
    HeldInterruptions();
    HeldInterruptions(const HeldInterruptions&) = delete;
    HeldInterruptions& operator=(const HeldInterruptions&) = delete;
    // Lets a request that waits take effect, which may end the process here.
    ~HeldInterruptions();

    // Whether a request came while held, so that the work can say it was done before the
    // process ends.
    bool Pending() const;
};

}  // namespace platform
