/*
 * Records, removes and lists one program's entries in the desktop's shared list of recently used
 * files, an XML bookmark file that other programs write too. Each operation reads the whole file
 * into a tree of XmlNode; those that change the tree write it back whole through an atomic
 * replace, and no tree is kept between calls. Elements this code does not know travel along in the
 * tree, so other programs' records survive. A file that exists but cannot be parsed ends the
 * operation before any write. Pointers into the tree hold only until the child list they point
 * into changes.
 */
#include "platform/DesktopRecentFiles.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// Namespaces are matched by these exact strings and not by prefix, since a file may bind any
// prefix to them.
constexpr char kBookmarkNamespace[] = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr char kMimeNamespace[] = "http://www.freedesktop.org/standards/shared-mime-info";
constexpr char kMetadataOwner[] = "http://freedesktop.org";

// One node of the bookmark file, kept as it was read: qualified names and namespace
// declarations as written, attributes in their order, text and comments.
struct XmlNode {
    // An Element uses name, attributes and children; Text and Comment use only text.
    enum class Kind { Element, Text, Comment };
    Kind kind = Kind::Element;
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
    // A vector of the type still being defined is allowed since C++17.
    std::vector<XmlNode> children;

    // An absent attribute and one set to nothing both give an empty string.
    [[nodiscard]] QString attribute(const QString &key) const
    {
        for (const auto &[name, value] : attributes) {
            if (name == key)
                return value;
        }
        return {};
    }
    // Replaces in place, so a changed attribute keeps its position; a new one goes last.
    void setAttribute(const QString &key, const QString &value)
    {
        for (auto &[name, old] : attributes) {
            if (name == key) {
                old = value;
                return;
            }
        }
        attributes.emplace_back(key, value);
    }
    // The first direct child element of that qualified name, or null. The pointer must not be kept
    // across an insertion into or removal from children.
    XmlNode *child(const QString &childName)
    {
        for (XmlNode &node : children) {
            if (node.kind == Kind::Element && node.name == childName)
                return &node;
        }
        return nullptr;
    }
    XmlNode &childMade(const QString &childName)
    {
        if (XmlNode *found = child(childName))
            return *found;
        XmlNode made;
        made.name = childName;
        children.push_back(std::move(made));
        return children.back();
    }
};

struct BookmarkFile {
    // Written back as read; empty when the file had none or is new.
    QString dtd;
    XmlNode root;
    // The prefixes the root gives the two namespaces, with a colon.
    QString bookmark;
    QString mime;
};

// Returns the prefix the root binds to uri, ready to put before a local name: an attribute
// "xmlns:bm" gives "bm:", since mid(6) drops the six characters of "xmlns:". When no prefix is
// bound, the wanted one is declared on the root, so that names built with it resolve in the
// written file.
QString prefixDeclaredFor(XmlNode &root, const char *uri, const QString &wanted)
{
    const QString namespaceUri = QString::fromLatin1(uri);
    for (const auto &[name, value] : root.attributes) {
        if (name.startsWith(QLatin1String("xmlns:")) && value == namespaceUri)
            return name.mid(6) + u':';
    }
    root.setAttribute(QStringLiteral("xmlns:") + wanted, namespaceUri);
    return wanted + u':';
}

// Expects the reader on a start tag and returns once the matching end tag is consumed, recursing
// for inner elements. Running out of input first, as with a truncated or malformed file, gives
// none, and the callers pass that up to readBookmarkFile.
std::optional<XmlNode> readElement(QXmlStreamReader &reader)
{
    XmlNode element;
    element.name = reader.qualifiedName().toString();
    // The reader reports namespace declarations apart from ordinary attributes. Both go into one
    // list, declarations first, so that writeNode can put them back without knowing the
    // difference.
    for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations()) {
        const QString prefix = declaration.prefix().toString();
        element.attributes.emplace_back(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                                        declaration.namespaceUri().toString());
    }
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        element.attributes.emplace_back(attribute.qualifiedName().toString(), attribute.value().toString());
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            std::optional<XmlNode> inner = readElement(reader);
            if (!inner)
                return std::nullopt;
            element.children.push_back(std::move(*inner));
            break;
        }
        case QXmlStreamReader::EndElement:
            return element;
        case QXmlStreamReader::Characters:
            // The layout between elements is written afresh.
            if (!reader.isWhitespace()) {
                XmlNode text;
                text.kind = XmlNode::Kind::Text;
                text.text = reader.text().toString();
                element.children.push_back(std::move(text));
            }
            break;
        case QXmlStreamReader::Comment: {
            XmlNode comment;
            comment.kind = XmlNode::Kind::Comment;
            comment.text = reader.text().toString();
            element.children.push_back(std::move(comment));
            break;
        }
        default:
            break;
        }
    }
    return std::nullopt;
}

// The file as it stands: an empty bookmark list when there is none; none when it is there but
// is no bookmark file, or cannot be read.
std::optional<BookmarkFile> readBookmarkFile(const QString &path)
{
    BookmarkFile file;
    QFile stored(path);
    if (!stored.exists()) {
        file.root.name = QStringLiteral("xbel");
        file.root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    } else {
        if (!stored.open(QIODevice::ReadOnly))
            return std::nullopt;
        QXmlStreamReader reader(&stored);
        bool haveRoot = false;
        // Reading goes on past the root's end tag, so that an error in what follows it is noticed
        // before the file is accepted.
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::DTD) {
                file.dtd = reader.text().toString();
            } else if (token == QXmlStreamReader::StartElement) {
                if (haveRoot || reader.name() != QLatin1String("xbel"))
                    return std::nullopt;
                std::optional<XmlNode> root = readElement(reader);
                if (!root)
                    return std::nullopt;
                file.root = std::move(*root);
                haveRoot = true;
            }
        }
        if (reader.hasError() || !haveRoot)
            return std::nullopt;
    }
    // Done for new and stored files alike: the functions below build their qualified names from
    // these two prefixes.
    file.bookmark = prefixDeclaredFor(file.root, kBookmarkNamespace, QStringLiteral("bookmark"));
    file.mime = prefixDeclaredFor(file.root, kMimeNamespace, QStringLiteral("mime"));
    return file;
}

void writeNode(QXmlStreamWriter &writer, const XmlNode &node)
{
    switch (node.kind) {
    case XmlNode::Kind::Text:
        writer.writeCharacters(node.text);
        return;
    case XmlNode::Kind::Comment:
        writer.writeComment(node.text);
        return;
    case XmlNode::Kind::Element:
        break;
    }
    // An empty element closes itself, so no writeEndElement may follow it; that would close the
    // parent instead. In both cases the attributes must come straight after the start, while the
    // tag is still open.
    if (node.children.empty())
        writer.writeEmptyElement(node.name);
    else
        writer.writeStartElement(node.name);
    for (const auto &[name, value] : node.attributes)
        writer.writeAttribute(name, value);
    if (node.children.empty())
        return;
    for (const XmlNode &child : node.children)
        writeNode(writer, child);
    writer.writeEndElement();
}

bool writeBookmarkFile(const QString &path, const BookmarkFile &file)
{
    // The document is built in memory first, so a writer error returns before the stored file is
    // touched.
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument(QStringLiteral("1.0"));
    if (!file.dtd.isEmpty())
        writer.writeDTD(file.dtd);
    writeNode(writer, file.root);
    writer.writeEndDocument();
    if (writer.hasError())
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Asked before the write, since afterwards the path exists in either case.
    const bool made = !QFileInfo::exists(path);
    if (!writeFileAtomically(path, bytes))
        return false;
    // What the user opened is the user's business: a new list is readable by the user alone.
    if (made)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// Milliseconds are padded with three zeros: 7 ms past 10:15:30 UTC ends in "10:15:30.007000Z".
QString bookmarkTimeText(const QDateTime &time)
{
    // The desktop's form: UTC with microseconds.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000Z");
}

// Takes the modified text of one program's record or, only when that is empty, its timestamp in
// whole seconds since 1970. The result is invalid when the chosen one cannot be read.
QDateTime bookmarkTime(const XmlNode &application)
{
    QString text = application.attribute(QStringLiteral("modified"));
    if (text.isEmpty()) {
        bool ok = false;
        const qint64 seconds = application.attribute(QStringLiteral("timestamp")).toLongLong(&ok);
        return ok ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC) : QDateTime();
    }
    // Up to milliseconds: Qt reads no more digits than that.
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) {
        qsizetype end = dot + 1;
        while (end < text.size() && text.at(end).isDigit())
            ++end;
        // dot + 4 covers the dot and three digits, and what follows the digits is kept:
        // "10:15:30.123456Z" becomes "10:15:30.123Z". With fewer than three digits end is the
        // smaller, and nothing is cut.
        text = text.left(std::min(end, dot + 4)) + text.mid(end);
    }
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    return time.isValid() ? time.toUTC() : QDateTime();
}

// Empty for an href that is not a file URL. Cleaning gives the same spelling as the paths that
// noteFile and forgetFile compare with.
QString localPathOfHref(const QString &href)
{
    const QUrl url(href);
    return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
}

// Percent-encodes the absolute path, so a space becomes %20; localPathOfHref decodes it, which
// lets a later call find the entry again.
QString hrefOfPath(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

// Names are compared with their prefix, so a "bookmark:applications" element is not taken for an
// entry.
bool isBookmark(const XmlNode &node)
{
    return node.kind == XmlNode::Kind::Element && node.name == QLatin1String("bookmark");
}

// The list of programs in the entry; none when it has no freedesktop metadata.
XmlNode *applicationsOf(XmlNode &bookmark, const BookmarkFile &file)
{
    XmlNode *info = bookmark.child(QStringLiteral("info"));
    if (!info)
        return nullptr;
    // Metadata of other owners is passed over. The first freedesktop block decides, even when it
    // holds no applications element.
    for (XmlNode &metadata : info->children) {
        if (metadata.kind == XmlNode::Kind::Element && metadata.name == QLatin1String("metadata")
            && metadata.attribute(QStringLiteral("owner")) == QLatin1String(kMetadataOwner))
            return metadata.child(file.bookmark + QStringLiteral("applications"));
    }
    return nullptr;
}

// Finds or makes the info element and the freedesktop metadata in it, leaving other owners' blocks
// alone. The reference ends when info gains another child.
XmlNode &metadataMade(XmlNode &bookmark)
{
    XmlNode &info = bookmark.childMade(QStringLiteral("info"));
    for (XmlNode &metadata : info.children) {
        if (metadata.kind == XmlNode::Kind::Element && metadata.name == QLatin1String("metadata")
            && metadata.attribute(QStringLiteral("owner")) == QLatin1String(kMetadataOwner))
            return metadata;
    }
    XmlNode metadata;
    metadata.name = QStringLiteral("metadata");
    metadata.setAttribute(QStringLiteral("owner"), QString::fromLatin1(kMetadataOwner));
    info.children.push_back(std::move(metadata));
    return info.children.back();
}

bool isApplicationNamed(const XmlNode &node, const BookmarkFile &file, const QString &name)
{
    return node.kind == XmlNode::Kind::Element && node.name == file.bookmark + QStringLiteral("application")
           && node.attribute(QStringLiteral("name")) == name;
}

// Takes the program's record off the entry; true when the entry names no program any more and
// goes too.
bool dropApplication(XmlNode &bookmark, const BookmarkFile &file, const QString &name, bool *changed)
{
    XmlNode *applications = applicationsOf(bookmark, file);
    if (!applications)
        return false;
    auto &list = applications->children;
    // The size tells whether a record was removed. An entry without this program's record returns
    // false and stays, even if it names no program at all.
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const XmlNode &node) { return isApplicationNamed(node, file, name); }),
               list.end());
    if (list.size() == before)
        return false;
    *changed = true;
    // By now *changed is set, whether or not the entry goes. With records of A and B, dropping A
    // returns false yet the file must be written; dropping B next returns true and the entry is
    // erased.
    return std::none_of(list.begin(), list.end(), [&](const XmlNode &node) {
        return node.kind == XmlNode::Kind::Element && node.name == file.bookmark + QStringLiteral("application");
    });
}

} // namespace

DesktopRecentFiles::DesktopRecentFiles(QString filePath, Application application)
    : filePath_(std::move(filePath)), application_(std::move(application))
{
}

QString DesktopRecentFiles::defaultFilePath()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value counts as unset, as the XDG base directory specification asks.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/recently-used.xbel");
}

bool DesktopRecentFiles::noteFile(const QString &path, const QString &mimeType, const QDateTime &now)
{
    std::optional<BookmarkFile> file = readBookmarkFile(filePath_);
    // An unreadable list is refused rather than replaced by a fresh one, which would lose the
    // other programs' entries.
    if (!file || path.isEmpty())
        return false;
    // The same form as localPathOfHref gives, so "/a/../b.txt" and "/b.txt" lead to one entry.
    const QString wanted = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString time = bookmarkTimeText(now);
    XmlNode *bookmark = nullptr;
    for (XmlNode &node : file->root.children) {
        if (isBookmark(node) && localPathOfHref(node.attribute(QStringLiteral("href"))) == wanted) {
            bookmark = &node;
            break;
        }
    }
    if (!bookmark) {
        XmlNode made;
        made.name = QStringLiteral("bookmark");
        made.setAttribute(QStringLiteral("href"), hrefOfPath(wanted));
        made.setAttribute(QStringLiteral("added"), time);
        file->root.children.push_back(std::move(made));
        // Taken after the push, which may move the entries in memory.
        bookmark = &file->root.children.back();
    }
    // "added" is set only on a new entry; these two move with each use.
    bookmark->setAttribute(QStringLiteral("modified"), time);
    bookmark->setAttribute(QStringLiteral("visited"), time);
    XmlNode &metadata = metadataMade(*bookmark);
    const QString mimeElement = file->mime + QStringLiteral("mime-type");
    // A type already recorded is kept. The insertion shifts the children of metadata, so it must
    // come before the reference to applications is taken below.
    if (!metadata.child(mimeElement) && !mimeType.isEmpty()) {
        XmlNode mime;
        mime.name = mimeElement;
        mime.setAttribute(QStringLiteral("type"), mimeType);
        metadata.children.insert(metadata.children.begin(), std::move(mime));
    }
    XmlNode &applications = metadata.childMade(file->bookmark + QStringLiteral("applications"));
    XmlNode *mine = nullptr;
    for (XmlNode &node : applications.children) {
        if (isApplicationNamed(node, *file, application_.name))
            mine = &node;
    }
    if (!mine) {
        XmlNode made;
        made.name = file->bookmark + QStringLiteral("application");
        made.setAttribute(QStringLiteral("name"), application_.name);
        made.setAttribute(QStringLiteral("exec"), application_.exec);
        made.setAttribute(QStringLiteral("modified"), time);
        // Starts at 0 because the step shared with existing records adds one: a first use is
        // written as 1.
        made.setAttribute(QStringLiteral("count"), QStringLiteral("0"));
        applications.children.push_back(std::move(made));
        mine = &applications.children.back();
    }
    // Text that is no number reads as 0 and a negative count is raised to 0, so both are written
    // as 1; "4" becomes "5".
    const int count = std::max(0, mine->attribute(QStringLiteral("count")).toInt());
    mine->setAttribute(QStringLiteral("count"), QString::number(count + 1));
    mine->setAttribute(QStringLiteral("modified"), time);
    return writeBookmarkFile(filePath_, *file);
}

bool DesktopRecentFiles::forgetFile(const QString &path)
{
    // Without a list there is nothing to forget, and returning here avoids creating one.
    if (!QFileInfo::exists(filePath_))
        return true;
    std::optional<BookmarkFile> file = readBookmarkFile(filePath_);
    if (!file)
        return false;
    const QString wanted = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    bool changed = false;
    auto &entries = file->root.children;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](XmlNode &node) {
                                     // dropApplication edits the entry it is given, so it must
                                     // stay last: the tests before it keep it off entries for
                                     // other files. It answers true only for an entry left with no
                                     // program, which is then erased.
                                     return isBookmark(node)
                                            && localPathOfHref(node.attribute(QStringLiteral("href"))) == wanted
                                            && dropApplication(node, *file, application_.name, &changed);
                                 }),
                  entries.end());
    // When no record was dropped the file is not rewritten, and that counts as success.
    return !changed || writeBookmarkFile(filePath_, *file);
}

bool DesktopRecentFiles::forgetAllFiles()
{
    if (!QFileInfo::exists(filePath_))
        return true;
    std::optional<BookmarkFile> file = readBookmarkFile(filePath_);
    if (!file)
        return false;
    bool changed = false;
    auto &entries = file->root.children;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](XmlNode &node) {
                                     // With no path to match, this program's record is taken off
                                     // each bookmark; entries that another program still names
                                     // stay in the list.
                                     return isBookmark(node)
                                            && dropApplication(node, *file, application_.name, &changed);
                                 }),
                  entries.end());
    return !changed || writeBookmarkFile(filePath_, *file);
}

QStringList DesktopRecentFiles::filesOfApplication() const
{
    // Missing, empty and unreadable lists all give an empty answer.
    std::optional<BookmarkFile> file = readBookmarkFile(filePath_);
    if (!file)
        return {};
    std::vector<std::pair<QDateTime, QString>> files;
    // Not const only because applicationsOf hands out a mutable pointer; this tree is dropped
    // without being written.
    for (XmlNode &node : file->root.children) {
        if (!isBookmark(node))
            continue;
        const QString path = localPathOfHref(node.attribute(QStringLiteral("href")));
        XmlNode *applications = path.isEmpty() ? nullptr : applicationsOf(node, *file);
        if (!applications)
            continue;
        for (const XmlNode &application : applications->children) {
            if (isApplicationNamed(application, *file, application_.name)) {
                // The time is that of this program's own record. The entry's modified attribute
                // would not do, as other programs' use of the file may move it too.
                files.emplace_back(bookmarkTime(application), path);
                break;
            }
        }
    }
    // Newest first, with equal times in the order of the file. An invalid time compares less than
    // a valid one, so entries without a readable time come last.
    std::stable_sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList paths;
    for (const auto &[time, path] : files)
        paths.append(path);
    return paths;
}

} // namespace velloran
