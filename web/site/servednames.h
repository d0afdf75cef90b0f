// Where each of the site's files is served, and what its bytes must be:
// every file but the page, the service worker and the manifest is served
// under a name that carries a digest of its content
// ("flask-puzzle.wasm" -> "flask-puzzle.3f9a1c20b7.wasm"). A name then
// always means the same bytes: a browser may keep the file for good, a new
// build can never be shown with an old build's picture, and the page and
// the service worker refuse any answer whose bytes are not the ones named.
#pragma once

#include <istream>
#include <map>
#include <string>

struct ServedFile {
    std::string name;      // in the site
    std::string integrity; // "sha256-" and the digest in Base64, as a fetch's integrity
};

// The build's table of served files (scripts/web.sh writes it while it names
// the files), read once by sitedata before it writes the page, the manifest
// and the service worker. Without a table every file is served under its
// own name, with no digest: the tests of the page's markup see it so.
class ServedNames {
public:
    // Lines "file<TAB>served name<TAB>integrity"; false for a line that is
    // not one.
    bool read(std::istream &lines);
    // The file's served name, or the file's own where it has none.
    std::string name(const std::string &file) const;
    // The file's integrity, or "" where it has none.
    std::string integrity(const std::string &file) const;

private:
    std::map<std::string, ServedFile> m_files;
};

// The table the page, the manifest and the service worker are written with.
ServedNames &servedNames();
inline std::string served(const std::string &file)
{
    return servedNames().name(file);
}
