// Skips a test that starts a process of its own (a fork, RunUnprivileged) where the build
// runs none: WebAssembly under Node.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define VORL_SKIP_WITHOUT_PROCESSES() GTEST_SKIP() << "WebAssembly under Node starts no process"
#else
#define VORL_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#endif
