// Times programs from start to first frame on the X server they run on,
// from outside: no hook in the program measured.
//
//   bench_startup RUNS NAME:CHECK:PROGRAM[:ARGUMENT] ...
//
// For each run, each program in turn (so that drift hits all alike):
//   t0       just before fork/exec;
//   mapped   first poll that finds a viewable top-level window whose
//            _NET_WM_PID is the child's pid (XQueryTree on the root);
//   painted  CHECK=yellow: first poll whose XGetImage of the client
//            rectangle (544,56) 41x49 - the game's yellow "10" - holds more
//            than 20 yellow pixels; CHECK=mapped: the same as mapped.
// The server is polled every 0.5 ms. The child then runs 300 ms more, is
// sent SIGTERM, and its peak resident memory is ru_maxrss from wait4.
//
// Prints one line per run and program ("run NAME MAPPED_MS PAINTED_MS
// PEAK_MIB") and, at the end, one line of medians per program ("median NAME
// MAPPED_MS PAINTED_MS PEAK_MIB"). The first run of each program only warms
// caches and is left out of the medians.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

Window findMappedWindow(Display *display, pid_t pid)
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.width >= 100 &&
            windowPid(display, children[i]) == pid)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool showsYellow(Display *display, Window window)
{
    XImage *image = XGetImage(display, window, 544, 56, 41, 49, AllPlanes, ZPixmap);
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

bool measure(Display *display, Program &program)
{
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
    while (painted < 0 && millisecondsSince(t0) < 20000) {
        if (!window && (window = findMappedWindow(display, pid)))
            mapped = millisecondsSince(t0);
        if (window && (!program.checkYellow || showsYellow(display, window)))
            painted = millisecondsSince(t0);
        if (painted < 0)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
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
    XSetErrorHandler(ignoreErrors); // windows come and go while we poll
    for (int run = 0; run <= runs; ++run)
        for (Program &program : programs) {
            if (!measure(display, program)) {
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
