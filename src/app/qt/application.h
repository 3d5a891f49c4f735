// The application object as the editor starts it, before its first window: the style it
// paints with and the names the desktop and the settings know it by. The window tests and
// benchmarks start theirs the same way, so they see the window users see.
#pragma once

namespace app {

// Call once, after the QApplication is made.
void ApplyApplicationDefaults();

}  // namespace app
