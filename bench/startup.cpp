// Times programs from start to first frame on the X server they run on,
// from outside: no hook in the program measured.
//
//   bench_startup RUNS NAME:CHECK:PROGRAM[:ARGUMENT] ...
//
// For each run, each program in turn (so that drift hits all alike):
//   t0       just before fork/exec;
//   mapped   the MapNotify of a top-level window whose _NET_WM_PID is the
//            child's pid;
//   painted  CHECK=yellow: the first change of that window's content
//            (a DAMAGE event) after which an XGetImage of the largest
//            flask's amount box - the game's yellow "10" - holds more than
//            20 yellow pixels; CHECK=mapped: the same as mapped.
// The launcher waits for the server's events and asks it nothing between
// them, so that it takes neither CPU nor server time from the program it
// measures. The child then runs 300 ms more, is sent SIGTERM, and its peak
// resident memory is ru_maxrss from wait4.
//
// Prints one line per run and program ("run NAME MAPPED_MS PAINTED_MS
// PEAK_MIB") and, at the end, one line of medians per program ("median NAME
// MAPPED_MS PAINTED_MS PEAK_MIB"). The first run of each program only warms
// caches and is left out of the medians.
#include "designedge.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    bool checkYellow;
    std::string path;
    std::string argument; // empty: none
    std::vector<double> mapped, painted, peak;
};

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

long windowPid(Display *display, Window window)
{
    static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<long *>(data);
    if (data)
        XFree(data);
    return pid;
}

// The server tells the launcher when a window maps and when its content
// changes (DAMAGE), so the launcher sleeps in between and takes no CPU or
// server time from the program it measures.
struct Observer {
    Display *display;
    int damageEvent;
};

bool showsYellow(Display *display, Window window)
{
    // The programs inherit QT_SCALE_FACTOR: at a scale of 2 the box lies at
    // twice its designed place in the window's pixels.
    static const QRect box = [] {
        const char *factor = std::getenv("QT_SCALE_FACTOR");
        const double scale = factor ? std::strtod(factor, nullptr) : 1.0;
        for (const ControlDesign &design : controlTable())
            if (design.role.role == Role::Amount && design.role.flask == LargestFlask) {
                const QRect designed = pixelRect(design);
                return QRect(designed.topLeft() * scale, designed.size() * scale);
            }
        return QRect();
    }();
    XImage *image = XGetImage(display, window, box.x(), box.y(), unsigned(box.width()),
                              unsigned(box.height()), AllPlanes, ZPixmap);
    if (!image)
        return false;
    int yellow = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const unsigned r = (p & image->red_mask) >> 16, g = (p & image->green_mask) >> 8,
                           b = p & image->blue_mask;
            yellow += r > 200 && g > 200 && b < 80;
        }
    XDestroyImage(image);
    return yellow > 20;
}

double millisecondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bool measure(const Observer &observer, Program &program)
{
    Display *display = observer.display;
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (program.argument.empty())
            execl(program.path.c_str(), program.path.c_str(), static_cast<char *>(nullptr));
        else
            execl(program.path.c_str(), program.path.c_str(), program.argument.c_str(),
                  static_cast<char *>(nullptr));
        _exit(127);
    }
    double mapped = -1, painted = -1;
    Window window = 0;
    const auto check = [&] {
        if (painted < 0 && (!program.checkYellow || showsYellow(display, window)))
            painted = millisecondsSince(t0);
    };
    while (painted < 0 && millisecondsSince(t0) < 20000) {
        // The child's exit is looked at every 10 ms; X events wake at once.
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (!XPending(display))
            poll(&connection, 1, 10);
        while (XPending(display) && painted < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && program.checkYellow) {
                // Watched from its creation, so that no drawing is missed;
                // the damage object goes with the window.
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && !window) {
                XWindowAttributes attributes;
                const Window candidate = event.xmap.window;
                if (XGetWindowAttributes(display, candidate, &attributes) &&
                    attributes.width >= 100 && windowPid(display, candidate) == pid) {
                    window = candidate;
                    mapped = millisecondsSince(t0);
                    check();
                }
            } else if (event.type == observer.damageEvent + XDamageNotify) {
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                XDamageSubtract(display, damage.damage, None, None);
                if (window && damage.drawable == window)
                    check();
            }
        }
        if (painted < 0 && waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // Drops the events this program's windows left, so that the next
    // measurement sees only its own.
    XSync(display, True);
    if (painted < 0)
        return false;
    const double peak = usage.ru_maxrss / 1024.0;
    std::printf("run %s %.1f %.1f %.1f\n", program.name.c_str(), mapped, painted, peak);
    std::fflush(stdout);
    program.mapped.push_back(mapped);
    program.painted.push_back(painted);
    program.peak.push_back(peak);
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS NAME:yellow|mapped:PROGRAM[:ARGUMENT] ...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t a = argument.find(':'), b = argument.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) {
            std::fprintf(stderr, "bad program %s\n", argv[i]);
            return 2;
        }
        const size_t c = argument.find(':', b + 1);
        programs.push_back({argument.substr(0, a),
                            argument.substr(a + 1, b - a - 1) == "yellow",
                            argument.substr(b + 1, c == std::string::npos ? c : c - b - 1),
                            c == std::string::npos ? std::string() : argument.substr(c + 1),
                            {},
                            {},
                            {}});
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors); // windows come and go while we watch
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const Observer observer{display, damageEvent};
    for (int run = 0; run <= runs; ++run)
        for (Program &program : programs) {
            if (!measure(observer, program)) {
                std::fprintf(stderr, "%s: no window or no first frame\n", program.name.c_str());
                return 1;
            }
            if (run == 0) { // warm-up
                program.mapped.clear();
                program.painted.clear();
                program.peak.clear();
            }
        }
    for (const Program &program : programs)
        std::printf("median %s %.1f %.1f %.1f\n", program.name.c_str(), median(program.mapped),
                    median(program.painted), median(program.peak));
    XCloseDisplay(display);
    return 0;
}
