// Every picture the program carries, each named once, here. The generator
// writes each picture to the file named here, the packer packs them in this
// order and the window finds a picture by its id, so a misspelt picture does
// not compile.
#pragma once

#include "buildinfo.h"
#include "flaskamounts.h"

#include <array>
#include <cassert>
#include <string>

inline constexpr int kHintCount = 6;
inline constexpr int kIconFrameCount = 3;

// The list's order: the flasks, each from empty to full, then the hints, the
// background and the icon's images. The icon's images come last because
// they alone have no drawing for dense screens.
namespace pictureorder {
constexpr int firstHint()
{
    int count = 0;
    for (FlaskIndex i : kAllFlasks)
        count += kCapacity[i] + 1;
    return count;
}
inline constexpr int kFirstHint = firstHint();
inline constexpr int kBackground = kFirstHint + kHintCount;
inline constexpr int kFirstIconFrame = kBackground + 1;
inline constexpr int kCount = kFirstIconFrame + kIconFrameCount;
} // namespace pictureorder

// A flask holding some litres, a pour hint, the background, or one image of
// the window icon. Only the named constructors make one, so every id is a
// picture the program has.
class PictureId {
public:
    // Precondition: 0 <= litres <= kCapacity[flask].
    static constexpr PictureId flask(FlaskIndex flask, int litres)
    {
        assert(litres >= 0 && litres <= kCapacity[flask]);
        int index = litres;
        for (FlaskIndex before : kAllFlasks)
            if (before < flask)
                index += kCapacity[before] + 1;
        return PictureId(index);
    }
    // Precondition: 0 <= k < kHintCount.
    static constexpr PictureId hint(int k)
    {
        assert(k >= 0 && k < kHintCount);
        return PictureId(pictureorder::kFirstHint + k);
    }
    static constexpr PictureId background() { return PictureId(pictureorder::kBackground); }
    // Precondition: 0 <= frame < kIconFrameCount.
    static constexpr PictureId icon(int frame)
    {
        assert(frame >= 0 && frame < kIconFrameCount);
        return PictureId(pictureorder::kFirstIconFrame + frame);
    }

    static constexpr int kCount = pictureorder::kCount;
    static constexpr std::array<PictureId, kCount> all()
    {
        std::array<PictureId, kCount> ids{};
        for (int i = 0; i < kCount; ++i)
            ids[i] = PictureId(i);
        return ids;
    }

    // The place in the list.
    constexpr int index() const { return m_index; }
    constexpr bool hasDenseDrawing() const { return m_index < pictureorder::kFirstIconFrame; }
    friend constexpr bool operator==(PictureId, PictureId) = default;

    // The file the picture is drawn into, relative to the assets folder:
    // "middle-flask-3.png", "hint-2@2x.png", "icon.ico". Precondition: scale
    // is 1, or 2 where hasDenseDrawing().
    std::string file(int scale = 1) const
    {
        assert(scale == 1 || (scale == 2 && hasDenseDrawing()));
        if (!hasDenseDrawing())
            return "icon.ico";
        return stem() + (scale == 1 ? ".png" : "@2x.png");
    }
    // The image's place in its file: icon.ico holds three.
    constexpr int frame() const
    {
        return hasDenseDrawing() ? 0 : m_index - pictureorder::kFirstIconFrame;
    }

private:
    constexpr PictureId() = default;
    explicit constexpr PictureId(int index) : m_index(index) {}

    std::string stem() const
    {
        static constexpr const char *kFlaskStems[kFlaskCount] = {"largest-flask", "middle-flask",
                                                                 "smallest-flask"};
        if (m_index >= pictureorder::kBackground)
            return "background";
        if (m_index >= pictureorder::kFirstHint)
            return "hint-" + std::to_string(m_index - pictureorder::kFirstHint);
        int litres = m_index;
        for (FlaskIndex i : kAllFlasks) {
            if (litres <= kCapacity[i])
                return kFlaskStems[i] + ('-' + std::to_string(litres));
            litres -= kCapacity[i] + 1;
        }
        return {};
    }

    int m_index = 0;
};

// Every picture of one flask's store side by side, empty on the left, in
// one file: the page fetches one file a flask rather than one an amount,
// and similar pictures compress together.
inline std::string flaskSheetFile(FlaskIndex flask, int scale = 1)
{
    static constexpr const char *kStems[kFlaskCount] = {"largest-flask", "middle-flask",
                                                        "smallest-flask"};
    return std::string(kStems[flask]) + (scale == 1 ? "-sheet.png" : "-sheet@2x.png");
}

// The desktop icons, installed with the program rather than packed into it.
inline std::string desktopIconFile(int size)
{
    const std::string edge = std::to_string(size);
    return "icons/hicolor/" + edge + "x" + edge + "/apps/" + kAppId + ".png";
}

// The installable page's maskable icons: a launcher cuts them to its own
// shape (a circle, a rounded square), keeping at least the circle of
// kMaskableSafeRadius times the edge around the centre. Their drawing is the
// desktop icon's, made small enough to lie inside that circle, on the
// window's colour out to the edges.
inline constexpr std::array<int, 2> kMaskableIconSizes{192, 512};
inline constexpr double kMaskableSafeRadius = 0.4;

inline std::string maskableIconFile(int size)
{
    return "icons/maskable/icon-" + std::to_string(size) + ".png";
}
