#pragma once
// Waits for what the window manager does with the windows, as a person waits before reading where a
// window stands: a window's place is read after this, never after a fixed moment.

#include <functional>

namespace testkit {

// Waits until the condition holds (a frame placed, a window moved into the screen), tested as each
// answer of the display arrives, five seconds at most; false when it never holds. Offscreen, where
// nothing waits on a window manager, the condition is tested once.
bool esperarJanelas(const std::function<bool()>& feito);

} // namespace testkit
