// Skips a test that needs what a build's tests do not have where they run as WebAssembly
// under Node: processes of their own (a fork, RunUnprivileged), or the host's file system as
// the system itself gives it rather than through emscripten's emulation.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define VORL_SKIP_WITHOUT_PROCESSES() GTEST_SKIP() << "WebAssembly under Node starts no process"
#define VORL_SKIP_WITHOUT_HOST_FILES() \
    GTEST_SKIP() << "WebAssembly under Node reaches the host's files through emscripten's emulation"
#else
#define VORL_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#define VORL_SKIP_WITHOUT_HOST_FILES() static_cast<void>(0)
#endif
