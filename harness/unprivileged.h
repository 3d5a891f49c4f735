// Runs a check in a child process without root's power to ignore file permissions, and
// makes the read-only files such a check meets.
#pragma once

#include <functional>
#include <string>

namespace harness {

// Runs `check` in a forked child; when this process is root, the child first switches
// to the unprivileged user "nobody". Returns whether `check` returned true there. On
// Windows, where no account overrides the read-only attribute, it runs in this process.
bool RunUnprivileged(const std::function<bool()>& check);

// Makes the file at `path` (UTF-8) readable by everyone and writable by no one (on Windows,
// gives it the read-only attribute). Its folder becomes readable and searchable by everyone
// and writable by its owner alone, so that RunUnprivileged's user reaches the file but can
// neither write it nor replace it.
void MakeReadOnly(const std::string& path);

}  // namespace harness
