/*
 * Converts tag paths to the inspector's drag text and back. Writing nests the paths as arrays of
 * strings under a single dictionary key. Reading goes through the same levels in turn, from size
 * and format to the tree, each path and each tag, and gives up at the first one that does not fit,
 * so a caller gets all the paths or none.
 */
#include "model/document/inspector/InspectorTagTreeText.h"

#include "platform/PropertyList.h"

namespace velloran {

namespace {

// Returns the empty result itself, so that each check can report and leave in one statement; the
// reason is optional.
std::optional<InspectorTagPaths> refuseTagTree(QString *reason, const char *text)
{
    if (reason)
        *reason = QString::fromLatin1(text);
    return std::nullopt;
}

} // namespace

QByteArray inspectorTagTreeText(const InspectorTagPaths &paths)
{
    PlistArray array;
    for (const InspectorTagPath &path : paths) {
        PlistArray entries;
        for (const QString &tag : path)
            entries.append(PlistValue::string(tag));
        array.append(PlistValue(std::move(entries)));
    }
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kInspectorTagTreeKey), PlistValue(std::move(array)));
    return plistToData(PlistValue(std::move(dictionary)), PlistFormat::Xml);
}

std::optional<InspectorTagPaths> inspectorTagPathsFromText(const QByteArray &text, QString *reason)
{
    if (text.size() > kInspectorTagTreeMaxBytes)
        return refuseTagTree(reason, "The dragged rows' text is too large.");
    // Starts as binary, so the text passes only if the parser reports XML.
    PlistFormat format = PlistFormat::Binary;
    QString error;
    const PlistValue value = plistFromData(text, &format, &error);
    if (value.isNone() || format != PlistFormat::Xml || !value.isDictionary())
        return refuseTagTree(reason, "The dragged text is not the inspector's property list.");
    const PlistValue &tree = value.toDictionary().value(QString::fromLatin1(kInspectorTagTreeKey));
    if (!tree.isArray())
        return refuseTagTree(reason, "The dragged text has no tag tree.");
    InspectorTagPaths paths;
    paths.reserve(std::size_t(tree.toArray().count()));
    for (const PlistValue &entry : tree.toArray()) {
        if (!entry.isArray())
            return refuseTagTree(reason, "A dragged path is not a list.");
        // Checked before memory is reserved for the path: 502 entries pass, 503 are refused.
        if (std::size_t(entry.toArray().count()) > kInspectorTagPathMaxEntries)
            return refuseTagTree(reason, "A dragged path is deeper than a drawing can be.");
        InspectorTagPath path;
        path.reserve(std::size_t(entry.toArray().count()));
        for (const PlistValue &tag : entry.toArray()) {
            if (!tag.isString())
                return refuseTagTree(reason, "A dragged path holds something other than tags.");
            path.push_back(tag.toString());
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace velloran
