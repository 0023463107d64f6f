#pragma once

namespace platform {

// The modal progress indicator of the key window: a grey square with a spinner in the middle of the
// screen, without dimming. When it blocks touches, taps anywhere in the window are swallowed.
class ProgressHud final
{
public:
    static void show(bool blocksTouches = true);
    static void hide();
    static bool isVisible();
};

} // namespace platform
