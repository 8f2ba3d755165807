// Start-up as a player sees it: the time from starting a program to the first pixels that are
// not black on the X screen. Watches the screen's middle row and column (a window centred on
// the screen crosses both), then stops the program.
//   ghosthunt-first-pixels PROGRAM [ARGS...]     prints the milliseconds
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool anyLit(Display* d, Window root, int x, int y, int w, int h) {
    XImage* image = XGetImage(d, root, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) return false;
    bool lit = false;
    for (int j = 0; j < h && !lit; ++j)
        for (int i = 0; i < w && !lit; ++i) lit = (XGetPixel(image, i, j) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return lit;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ghosthunt-first-pixels PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no X display\n");
        return 3;
    }
    const Window root = DefaultRootWindow(d);
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    if (anyLit(d, root, 0, h / 2, w, 1) || anyLit(d, root, w / 2, 0, 1, h)) {
        std::fprintf(stderr, "the screen is not black before the program starts\n");
        return 1;
    }
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double lit = -1;
    int status = 0;
    while (lit < 0) {
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "%s ended before showing anything\n", argv[1]);
            return 1;
        }
        if (anyLit(d, root, 0, h / 2, w, 1) || anyLit(d, root, w / 2, 0, 1, h))
            lit = nowMs() - start;
        else
            usleep(250);
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 500 && waitpid(child, &status, WNOHANG) != child; ++i) usleep(10000);
    if (kill(child, 0) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::printf("%.1f\n", lit);
    XCloseDisplay(d);
    return 0;
}
