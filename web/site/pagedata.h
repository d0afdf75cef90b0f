// The values the build decides for the page's own scripts (web/js/), each
// script's as one JSON object, written before the script as the constant
// siteData: file names, bounds of time, the faces, the arrangements, the
// cache's name. Its shape is the scripts' type of it (web/js/page.d.ts,
// web/js/serviceworker.d.ts).
#pragma once

#include <string>
#include <string_view>

// A JSON string, safe inside a <script> element too.
std::string jsonString(std::string_view text);

// For index.html's start script and arrangement (PageData).
std::string pageData();

// For the service worker (WorkerData): the build's page is kept under a
// name that carries the build's identity, every file of content in one
// cache that all builds share (a name there always means the same bytes).
std::string workerData(const std::string &identity);

// What every build's cache name begins with, and the shared one's name.
inline constexpr const char *kCachePrefix = "flask-puzzle-build-";
inline constexpr const char *kContentCache = "flask-puzzle-files";
