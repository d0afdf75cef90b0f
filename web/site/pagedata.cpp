// The page's scripts' values; see pagedata.h.
#include "pagedata.h"

#include "pagelayout.h"
#include "servednames.h"
#include "sitefiles.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr const char *kSiteAddress = "./";

// How long the page waits for its program before it says that it did not
// arrive: far beyond a slow connection's few seconds for the site.
constexpr int kLoadingBoundMilliseconds = 60000;
// How long the program may take to arrive before the loading note says
// that the connection is slow: a few times what the whole site takes on an
// ordinary phone's connection.
constexpr int kSlowBoundMilliseconds = 5000;
// How long a program whose files have all come may take to start before
// the page says that this browser could not start it: many times what a
// slow phone takes.
constexpr int kStartBoundMilliseconds = 8000;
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

// What the page's scripts fetch or check themselves: the program, the
// pictures it holds, and the first frame's pictures and faces, which the
// page checks once the game is ready; at both densities (a window may be
// drawn at either).
std::vector<std::string> pageFetches()
{
    std::vector<std::string> files{kProgramScript, kProgramCode,
                                   pictureAddress(backgroundDrawing())};
    for (const SiteFace &face : kSiteFaces)
        files.emplace_back(face.file);
    for (int scale : {1, 2}) {
        for (const std::string &drawing : firstFrameFlasks(scale))
            files.push_back(pictureAddress(drawing));
        for (const std::string &drawing : heldDrawings(scale))
            files.push_back(pictureAddress(drawing));
    }
    return files;
}

// A file as the page's scripts find it: [served name, integrity].
std::string servedFile(const std::string &file)
{
    return jsonStrings({servedNames().name(file), servedNames().integrity(file)});
}

// Files by their own names, as the scripts ask for them.
std::string servedFiles(const std::vector<std::string> &files)
{
    JsonObject table;
    for (const std::string &file : files)
        table.member(file, servedFile(file));
    return table.json();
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
    std::vector<std::string> held;
    for (int scale : {1, 2}) {
        std::vector<std::string> addresses;
        for (const std::string &drawing : heldDrawings(scale))
            addresses.push_back(pictureAddress(drawing));
        held.push_back(jsonStrings(addresses));
    }
    return JsonObject()
        .member("files", servedFiles(pageFetches()))
        .member("held", jsonArray(held))
        .member("program", jsonString(kProgramScript))
        .member("code", jsonString(kProgramCode))
        .member("icon", jsonString(served(kPageIcon)))
        .member("manifest", jsonString(kManifestFile))
        .member("serviceWorker", jsonString(kServiceWorkerFile))
        .member("contentCache", jsonString(kContentCache))
        .member("loadingBound", std::to_string(kLoadingBoundMilliseconds))
        .member("slowBound", std::to_string(kSlowBoundMilliseconds))
        .member("startBound", std::to_string(kStartBoundMilliseconds))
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
    std::vector<std::string> files;
    // The page is asked for at the site's address: "index.html" is its
    // other name.
    for (const std::string &file : siteFiles())
        files.push_back(jsonStrings({file, file == kPageFile ? kSiteAddress : served(file),
                                     servedNames().integrity(file)}));
    return JsonObject()
        .member("build", jsonString(kCachePrefix + identity))
        .member("cachePrefix", jsonString(kCachePrefix))
        .member("contentCache", jsonString(kContentCache))
        .member("page", jsonString(kSiteAddress))
        .member("manifest", jsonString(kManifestFile))
        .member("files", jsonArray(files))
        .json();
}
