#pragma once

// The mouse of the X display, moved and pressed through the XTest extension on a connection
// of its own: events that reach a program as a real hand's do.
class SyntheticMouse {
public:
    SyntheticMouse();  // on $DISPLAY
    ~SyntheticMouse();
    SyntheticMouse(const SyntheticMouse&) = delete;
    SyntheticMouse& operator=(const SyntheticMouse&) = delete;

    bool connected() const { return display_ != nullptr; }
    // Each is sent at once, in screen pixels.
    void moveTo(int x, int y);
    void press();
    void release();

private:
    struct _XDisplay* display_;
};
