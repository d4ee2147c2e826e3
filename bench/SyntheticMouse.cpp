#include "SyntheticMouse.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

SyntheticMouse::SyntheticMouse() : display_(XOpenDisplay(nullptr)) {}

SyntheticMouse::~SyntheticMouse() {
    if (display_)
        XCloseDisplay(display_);
}

void SyntheticMouse::moveTo(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XFlush(display_);
}

void SyntheticMouse::press() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XFlush(display_);
}

void SyntheticMouse::release() {
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}
