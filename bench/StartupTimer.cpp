// Starts a program on the X display and prints the milliseconds until its window is on screen:
// mapped, viewable and painted. Painted means that one of nine points spread over the window
// no longer shows the black root window that lay there before. Then ends the program.
//
// Usage: gravitationslinsen-startup-timer PROGRAM [ARGUMENT...]   (under Xvfb -br)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long PidOf(Display* display, Window window) {
    static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count;
    unsigned long after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && count == 1 && format == 32) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data)
        XFree(data);
    return pid;
}

// The viewable window of `pid` under `parent`, looking two levels down (a window manager
// puts each client into a frame of its own).
Window FindWindow(Display* display, Window parent, long pid, int depth) {
    Window root;
    Window up;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned n = 0; n < count && !found; ++n) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[n], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        if (PidOf(display, children[n]) == pid)
            found = children[n];
        else if (depth > 0)
            found = FindWindow(display, children[n], pid, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

// Windows come and go while the program starts; asking about one that has just gone is no
// error here.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            XImage* image = XGetImage(display, window, attributes.width * i / 4,
                                      attributes.height * j / 4, 1, 1, AllPlanes, ZPixmap);
            if (!image)
                return false;
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            if ((pixel & 0xFFFFFF) != 0)
                return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    Window window = 0;
    bool shown = false;
    while (!shown && Clock::now() < deadline) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its window was shown\n", argv[1]);
            return 1;
        }
        if (!window)
            window = FindWindow(display, root, pid, 2);
        shown = window && Painted(display, window);
        if (!shown)
            std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (!shown) {
        std::fprintf(stderr, "%s showed no window within 30 s\n", argv[1]);
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
