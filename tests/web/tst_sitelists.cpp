// The browser edition's lists of files, headless: what index.html asks for,
// what the service worker keeps for playing offline and what the build
// writes into the site agree, and the page's scripts get every value they
// read from the data the build writes before them.
#include "pagedata.h"
#include "pagemarkup.h"
#include "pagescripts.h"
#include "servednames.h"
#include "sitefiles.h"

#include <QImageReader>
#include <QtTest>

#include <iterator>
#include <set>
#include <sstream>

class TestSiteLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void jsonStringsReadBack_data();
    void jsonStringsReadBack();
    void serviceWorkerKeepsWhatThePageAsksFor();
    void serviceWorkerKeepsOnlyWhatTheSiteCarries();
    void manifestIcons_data();
    void manifestIcons();
    void preloadsAreTheFacesOfTheStyle();
    void dataHoldsWhatTheScriptsRead_data();
    void dataHoldsWhatTheScriptsRead();
};

namespace {

using Names = std::set<std::string>;

QJsonObject parsedObject(const std::string &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qWarning("not a JSON object (%s): %s", qPrintable(error.errorString()), json.c_str());
    return document.object();
}

// Every value of an attribute in the page, for the elements the pattern
// (an element's start tag up to the attribute) finds.
Names attributeValues(const std::string &html, const QString &pattern)
{
    Names values;
    const QRegularExpression find(pattern + R"re(="([^"]*)")re");
    auto matches = find.globalMatch(QString::fromStdString(html));
    while (matches.hasNext())
        values.insert(matches.next().captured(1).toStdString());
    return values;
}

// The addresses of a srcset ("a.webp 1x, a@2x.webp 2x") at one density.
Names sourcesAt(const Names &srcsets, int density)
{
    Names addresses;
    const QString wanted = QString::number(density) + "x";
    for (const std::string &srcset : srcsets)
        for (const QString &source : QString::fromStdString(srcset).split(", ")) {
            const QStringList parts = source.split(' ');
            // A source without a density is drawn at every density.
            if (parts.size() == 1 || parts[1] == wanted)
                addresses.insert(parts[0].toStdString());
        }
    return addresses;
}

// One column of the service worker's files: 0 their own names, 1 the
// served ones, 2 their integrities.
Names keptFiles(const QJsonObject &data, int column)
{
    Names files;
    for (const QJsonValue &file : data["files"].toArray())
        files.insert(file.toArray()[column].toString().toStdString());
    return files;
}

// A build's table of served names, as scripts/web.sh writes it: every file
// of content under a name with a digest, the page and the manifest under
// their own.
std::string servedTable()
{
    std::string table;
    for (const std::string &file : contentNamedFiles()) {
        const auto dot = file.rfind('.');
        table += file + "\t" + file.substr(0, dot) + ".0123abcdef" + file.substr(dot) +
                 "\tsha256-" + file + "\n";
    }
    for (const char *file : {kPageFile, kManifestFile})
        table += std::string(file) + "\t" + file + "\tsha256-" + file + "\n";
    return table;
}

std::string missing(const Names &wanted, const Names &had)
{
    std::string out;
    for (const std::string &name : wanted)
        if (!had.count(name))
            out += " " + name;
    return out;
}

// The names a script reads of its data: siteData.NAME.
Names namesRead(const char *script)
{
    Names names;
    const QRegularExpression read(R"re(\bsiteData\.([A-Za-z_]\w*))re");
    auto matches = read.globalMatch(QString::fromUtf8(script));
    while (matches.hasNext())
        names.insert(matches.next().captured(1).toStdString());
    return names;
}

Names keys(const QJsonObject &object)
{
    Names names;
    for (const QString &key : object.keys())
        names.insert(key.toStdString());
    return names;
}

const std::string kIdentity = "0123456789abcdef";

// What an installing browser or a store takes from the manifest: an icon
// at 192 and at 512 px shown as drawn, and the same at both sizes for a
// launcher to cut to its own shape; each the generator's drawing of that
// size.
struct ManifestIcon {
    const char *file; // in the site, by its own name
    const char *sizes;
    const char *purpose;
    std::string drawing; // in assets/
};
const ManifestIcon kManifestIcons[] = {
    {"icons/icon-192.png", "192x192", "any", desktopIconFile(192)},
    {"icons/icon-512.png", "512x512", "any", desktopIconFile(512)},
    {"icons/maskable-192.png", "192x192", "maskable", maskableIconFile(192)},
    {"icons/maskable-512.png", "512x512", "maskable", maskableIconFile(512)},
};

} // namespace

// The data goes into page.js and sw.js as JSON: whatever a text holds,
// it reads back as written, and never ends the script it stands in.
void TestSiteLists::jsonStringsReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes and backslashes") << R"(say "\n" \ )";
    QTest::newRow("new lines and tabs") << "a\nb\tc\r";
    QTest::newRow("the end of a script") << "</script><script>";
    QTest::newRow("Arabic") << "الجرة الكبرى";
}

void TestSiteLists::jsonStringsReadBack()
{
    QFETCH(QString, text);
    const std::string json = jsonString(text.toStdString());
    QVERIFY2(json.find("</") == std::string::npos, json.c_str());
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString("[" + json + "]"));
    QCOMPARE(document.array().at(0).toString(), text);
}

// The page, the manifest and the service worker are written with the
// build's table of served names.
void TestSiteLists::initTestCase()
{
    std::istringstream table(servedTable());
    QVERIFY(servedNames().read(table));
}

// Offline, on any screen, the page gets nothing but what the service worker
// kept: every file index.html, its scripts, the manifest and the program
// ask for, at both densities, under the names the page asks for them by,
// each with its digest.
void TestSiteLists::serviceWorkerKeepsWhatThePageAsksFor()
{
    const QJsonObject worker = parsedObject(workerData(kIdentity));
    const Names kept = keptFiles(worker, 1);
    const std::string page = pageHtml();

    Names wanted{"./", kManifestFile};
    wanted.merge(attributeValues(page, R"re(<link rel="preload" href)re"));
    wanted.merge(attributeValues(page, R"re(<link rel="stylesheet" href)re"));
    wanted.merge(attributeValues(page, R"re(<script src)re"));
    for (int density : {1, 2})
        wanted.merge(sourcesAt(attributeValues(page, R"re(<img [^>]*srcset)re"), density));
    const QJsonObject data = parsedObject(pageData());
    wanted.insert(data["icon"].toString().toStdString());
    // The program, and the pictures the program holds, at both densities,
    // by the names the page finds them under.
    for (const QJsonValue &file : data["files"].toObject())
        wanted.insert(file.toArray()[0].toString().toStdString());
    for (const QJsonValue &icon : parsedObject(manifestJson())["icons"].toArray())
        wanted.insert(icon["src"].toString().toStdString());
    QCOMPARE(wanted.size(), kept.size());
    QVERIFY2(missing(wanted, kept).empty(), missing(wanted, kept).c_str());
    QVERIFY(!keptFiles(worker, 2).count(""));

    // The worker's own script is fetched by the browser, never from the
    // cache it fills.
    QVERIFY(!kept.count(data["serviceWorker"].toString().toStdString()));
    QCOMPARE(QString::fromStdString(worker["build"].toString().toStdString()),
             QString::fromStdString(kCachePrefix + kIdentity));
}

// A file the worker keeps that the build does not write fails the worker's
// install, and the site is never kept: every file is one that scripts/web.sh
// writes from sitedata's lists.
void TestSiteLists::serviceWorkerKeepsOnlyWhatTheSiteCarries()
{
    Names written{kPageFile,    kManifestFile,  kPageIcon,      kProgramScript,
                  kProgramCode, kPageStyleFile, kPageScriptFile};
    for (const std::string &drawing : siteDrawings())
        written.insert(pictureAddress(drawing));
    for (const SiteFace &face : kSiteFaces)
        written.insert(face.file);
    for (const PageIcon &icon : pageIcons())
        written.insert(icon.file);
    const QJsonObject worker = parsedObject(workerData(kIdentity));
    const Names everyKept = keptFiles(worker, 0);
    QVERIFY2(missing(everyKept, written).empty(), missing(everyKept, written).c_str());
    // And the site carries no picture that no screen keeps.
    QVERIFY2(missing(written, everyKept).empty(), missing(written, everyKept).c_str());
    // All but the page and the manifest go under names of their content.
    Names named{kPageFile, kManifestFile};
    for (const std::string &file : contentNamedFiles())
        named.insert(file);
    QVERIFY2(named == written, (missing(named, written) + " |" + missing(written, named)).c_str());
    // sw.js starts with its data.
    const std::string script = serviceWorkerScript(kIdentity);
    QVERIFY(script.find("const siteData = " + workerData(kIdentity) + ";\n") != std::string::npos);
}

void TestSiteLists::manifestIcons_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < std::size(kManifestIcons); ++row)
        QTest::newRow(kManifestIcons[row].file) << int(row);
}

// The manifest names the icon under its served name with its size and
// purpose, scripts/web.sh copies it from the drawing of that size, and the
// manifest names no other icon.
void TestSiteLists::manifestIcons()
{
    QFETCH(int, row);
    const ManifestIcon &wanted = kManifestIcons[row];
    const QJsonArray icons = parsedObject(manifestJson())["icons"].toArray();
    QCOMPARE(icons.size(), qsizetype(std::size(kManifestIcons)));
    QJsonObject entry;
    for (const QJsonValue &icon : icons)
        if (icon["src"].toString().toStdString() == served(wanted.file))
            entry = icon.toObject();
    QVERIFY2(!entry.isEmpty(), served(wanted.file).c_str());
    QCOMPARE(entry["sizes"].toString(), QString::fromLatin1(wanted.sizes));
    QCOMPARE(entry["type"].toString(), QStringLiteral("image/png"));
    QCOMPARE(entry["purpose"].toString(), QString::fromLatin1(wanted.purpose));

    std::string copied;
    for (const PageIcon &icon : pageIcons())
        if (icon.file == wanted.file)
            copied = icon.drawing;
    QCOMPARE(QString::fromStdString(copied), QString::fromStdString(wanted.drawing));
    const QImageReader drawing(
        QDir(QStringLiteral(ASSETS_DIR)).filePath(QString::fromStdString(copied)));
    const QSize size = drawing.size();
    QCOMPARE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
             QString::fromLatin1(wanted.sizes));
}

// The first frame waits for the faces: each face the style sheet has is
// preloaded, and nothing else is preloaded as a face.
void TestSiteLists::preloadsAreTheFacesOfTheStyle()
{
    const std::string page = pageHtml();
    const Names preloaded = attributeValues(page, R"re(<link rel="preload" href)re");
    Names styled;
    const QRegularExpression face(R"re(@font-face\{[^}]*src:url\("([^"]+)"\))re");
    auto matches = face.globalMatch(QString::fromStdString(pageStyleSheet()));
    while (matches.hasNext())
        styled.insert(matches.next().captured(1).toStdString());
    QCOMPARE(styled.size(), kSiteFaces.size());
    QVERIFY2(preloaded == styled,
             (missing(styled, preloaded) + " |" + missing(preloaded, styled)).c_str());
}

void TestSiteLists::dataHoldsWhatTheScriptsRead_data()
{
    QTest::addColumn<QString>("scripts");
    QTest::addColumn<QString>("data");
    QTest::newRow("page.js") << QString::fromUtf8(kStartScript) + kArrangeScript
                             << QString::fromStdString(pageData());
    QTest::newRow("sw.js") << QString::fromUtf8(kServiceWorkerScript)
                           << QString::fromStdString(workerData(kIdentity));
}

// A value a script reads and the build does not write is undefined in the
// page; one the build writes and no script reads is a value that does
// nothing where it seems to.
void TestSiteLists::dataHoldsWhatTheScriptsRead()
{
    QFETCH(QString, scripts);
    QFETCH(QString, data);
    const Names read = namesRead(scripts.toUtf8().constData());
    const Names written = keys(parsedObject(data.toStdString()));
    QVERIFY(!read.empty());
    QVERIFY2(read == written, ("read, not written:" + missing(read, written) +
                               "; written, not read:" + missing(written, read))
                                  .c_str());
    // page.js defines its data before the scripts that read it.
    const std::string script = pageScript();
    const auto defined = script.find("const siteData = " + pageData() + ";");
    QVERIFY(defined != std::string::npos);
    QVERIFY(defined < script.find(kStartScript));
    QVERIFY(defined < script.find(kArrangeScript));
}

QTEST_APPLESS_MAIN(TestSiteLists)
#include "tst_sitelists.moc"
