// SPDX-License-Identifier: GPL-3.0-or-later
#include "xtestkeys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XTestKeys::XTestKeys(unsigned long keysym)
{
    Display *x = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!x)
        return;
    if (!XTestQueryExtension(x, &event, &error, &major, &minor)) {
        XCloseDisplay(x);
        return;
    }
    // Set only once XTest has answered, so that after either early return valid() is false and the
    // destructor closes nothing.
    display = x;
    keycode = XKeysymToKeycode(x, keysym);
}

XTestKeys::~XTestKeys()
{
    if (display)
        XCloseDisplay(static_cast<Display *>(display));
}

// Call only when valid(): the display is not checked here. The flush sends both buffered events
// without waiting for the server to handle them.
void XTestKeys::pressAndRelease()
{
    auto *x = static_cast<Display *>(display);
    XTestFakeKeyEvent(x, keycode, True, CurrentTime);
    XTestFakeKeyEvent(x, keycode, False, CurrentTime);
    XFlush(x);
}
