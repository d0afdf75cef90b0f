// The control a finger takes; see fingertarget.h.
#include "fingertarget.h"

#include <algorithm>

namespace {

bool holds(const ScreenRect &r, double x, double y)
{
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// The face, widened about its centre to a finger's room along each side
// that is shorter.
ScreenRect fingersRoom(const ScreenRect &face)
{
    const double width = std::max(face.width, kFingerPixels);
    const double height = std::max(face.height, kFingerPixels);
    return {face.left + (face.width - width) / 2, face.top + (face.height - height) / 2, width,
            height};
}

} // namespace

const ControlDesign *fingerTarget(std::span<const ShownButton> buttons, double x, double y,
                                  const ControlDesign *underFinger)
{
    const ControlDesign *near = nullptr;
    int nearCount = 0;
    for (const ShownButton &shown : buttons) {
        if (holds(shown.rect, x, y))
            return shown.button;
        if (holds(fingersRoom(shown.rect), x, y)) {
            near = shown.button;
            ++nearCount;
        }
    }
    return nearCount == 1 ? near : underFinger;
}
