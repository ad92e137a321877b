// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

// A key pressed and released through the X server's XTest extension, on a connection of its own,
// so that the server stamps it as it stamps a real keyboard's. Kept apart: Xlib's macros clash with Qt.
class XTestKeys {
public:
    // Opens $DISPLAY; valid() is false without an X server or XTest.
    explicit XTestKeys(unsigned long keysym);
    ~XTestKeys();
    XTestKeys(const XTestKeys &) = delete;
    XTestKeys &operator=(const XTestKeys &) = delete;

    bool valid() const { return display != nullptr; }
    void pressAndRelease();

private:
    void *display = nullptr;
    unsigned char keycode = 0;
};
