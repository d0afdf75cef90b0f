// The page's scripts' values; see pagedata.h.
#include "pagedata.h"

#include "pagelayout.h"
#include "sitefiles.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

// How long the page waits for its program before it says that it did not
// arrive: far beyond a slow connection's few seconds for the site.
constexpr int kLoadingBoundMilliseconds = 60000;
// How long the program waits for the first frame of a page out of sight.
constexpr int kFirstFrameWaitMilliseconds = 500;
// How long the window waits for its pictures before it is shown without
// them: as long as a browser waits for a face before it draws the text in
// another.
constexpr int kShowBoundMilliseconds = 3000;

// The faces the window starts with, as the start script loads them: the
// size and weight, the family, and a letter the face draws.
struct StartFace {
    const char *font, *family, *sample;
};
constexpr std::array<StartFace, 4> kStartFaces{{
    {"400 12px", kArabicFace, "ا"},
    {"700 19px", kArabicFace, "ا"},
    {"400 32px", kLatinFace, "0"},
    {"700 19px", kLatinFace, "0"},
}};

// One object's members, written in order.
class JsonObject {
public:
    JsonObject &member(std::string_view name, const std::string &json)
    {
        m_json += (m_json.empty() ? "{" : ", ") + jsonString(name) + ": " + json;
        return *this;
    }
    std::string json() const { return m_json.empty() ? "{}" : m_json + "}"; }

private:
    std::string m_json;
};

std::string jsonArray(const std::vector<std::string> &items)
{
    std::string json;
    for (const std::string &item : items)
        json += (json.empty() ? "[" : ", ") + item;
    return json.empty() ? "[]" : json + "]";
}

std::string jsonStrings(const std::vector<std::string> &texts)
{
    std::vector<std::string> items;
    items.reserve(texts.size());
    for (const std::string &text : texts)
        items.push_back(jsonString(text));
    return jsonArray(items);
}

std::vector<std::string> addresses(const std::vector<std::string> &drawings)
{
    std::vector<std::string> files;
    files.reserve(drawings.size());
    for (const std::string &drawing : drawings)
        files.push_back(pictureAddress(drawing));
    return files;
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            json += std::string("\\") + c;
        else if (c == '\n')
            json += "\\n";
        else if (c == '<') // never a </script> inside the page's script
            json += "\\u003c";
        else if (static_cast<unsigned char>(c) < 0x20) {
            std::array<char, 7> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04x", unsigned(c));
            json += escaped.data();
        } else
            json += c;
    }
    return json + "\"";
}

std::string pageData()
{
    std::vector<std::string> faces;
    faces.reserve(kStartFaces.size());
    for (const StartFace &face : kStartFaces)
        faces.push_back(jsonStrings(
            {std::string(face.font) + " \"" + face.family + "\"", std::string(face.sample)}));
    std::vector<std::string> all;
    for (const Arrangement &a : arrangements())
        all.push_back(JsonObject()
                          .member("name", jsonString(a.name))
                          .member("width", std::to_string(a.width))
                          .member("height", std::to_string(a.height))
                          .member("style", jsonString(arrangementStyle(a)))
                          .json());
    return JsonObject()
        .member("program", jsonString(kProgramScript))
        .member("code", jsonString(kProgramCode))
        .member("icon", jsonString(kPageIcon))
        .member("manifest", jsonString(kManifestFile))
        .member("serviceWorker", jsonString(kServiceWorkerFile))
        .member("loadingBound", std::to_string(kLoadingBoundMilliseconds))
        .member("firstFrameWait", std::to_string(kFirstFrameWaitMilliseconds))
        .member("showBound", std::to_string(kShowBoundMilliseconds))
        .member("faces", jsonArray(faces))
        .member("arrangements", jsonArray(all))
        .member("leastTouchScale", std::to_string(leastTouchScale()))
        .member("leastPointerScale", std::to_string(kLeastPointerScale))
        .member("toolsHeight", std::to_string(kToolsHeight))
        .json();
}

std::string workerData(const std::string &identity)
{
    std::array<std::string, 2> first;
    std::array<std::string, 2> held;
    for (int scale : {1, 2}) {
        first[scale - 1] = jsonStrings(addresses(firstFrameFlasks(scale)));
        held[scale - 1] = jsonStrings(addresses(heldDrawings(scale)));
    }
    return JsonObject()
        .member("cache", jsonString(kCachePrefix + identity))
        .member("cachePrefix", jsonString(kCachePrefix))
        .member("files", jsonStrings(siteFiles()))
        .member("firstFrame", jsonArray({first[0], first[1]}))
        .member("held", jsonArray({held[0], held[1]}))
        .json();
}
