// Runs a check in a child process without root's power to ignore file permissions.
#pragma once

#include <functional>

namespace harness {

// Runs `check` in a forked child; when this process is root, the child first switches
// to the unprivileged user "nobody". Returns whether `check` returned true there. On
// Windows, where no account overrides the read-only attribute, it runs in this process.
bool RunUnprivileged(const std::function<bool()>& check);

}  // namespace harness
