/*
 * Turns a pattern's tile into a "pattern" element in the definitions and returns the id a fill can
 * refer to. svgPatternStyleLoadDefs encodes the tile as PNG, links it as data text or as a file,
 * and adds a definition only when the lookup finds none with the same picture at the same
 * position. The definitions are the only record of earlier patterns, so the lookups read back the
 * attributes written here. svgPatternLatticeOrigin works out such a position from the drawn
 * bounds.
 */
#include "formats/svg/PatternSvg.h"

#include "attributes/CLVPattern.h"
#include "attributes/ImageColorSpace.h"
#include "foundation/ImageDataURI.h"
#include "foundation/NumberText.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velloran {

// Letters outside ASCII are replaced too: "é/1" becomes "__1". The tag can therefore add no folder
// to the file name built from it.
QString svgPatternFileSafeTag(const QString &tag)
{
    QString safe = tag;
    for (QChar &c : safe) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        if (!plain)
            c = u'_';
    }
    return safe;
}

namespace {

// The pattern's x and y as written: left out at (0, 0), as every file before the phase was written.
std::pair<std::optional<QString>, std::optional<QString>> svgPatternLatticeTexts(Point origin)
{
    if (origin.x == 0 && origin.y == 0)
        return {};
    const int digits = kExportNumberDigits;
    return {compactNumberString(digits, origin.x), compactNumberString(digits, origin.y)};
}

// Compares the written texts, not the numbers, so origins that differ only past the export digits
// count as equal. At (0, 0) both texts are none, which matches only a pattern without x and y.
bool svgPatternAtLattice(const CLVXMLElement &pattern, Point origin)
{
    const auto [x, y] = svgPatternLatticeTexts(origin);
    return pattern.valueForName(u"x") == x && pattern.valueForName(u"y") == y;
}

// The link of the first "image" of a "pattern" child of the definitions.
std::optional<QString> svgPatternImageLink(const CLVXMLElement &pattern)
{
    // The first image decides: when it has no link the search ends with none, even if another
    // image follows.
    for (const auto &child : pattern.children()) {
        if (!child || child->name() != u"image")
            continue;
        for (const CLVXMLElement::Attribute &attribute : child->attributes()) {
            if (attribute.name == u"xlink:href" || attribute.name == u"href")
                return attribute.value;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The id of a "pattern" child of the definitions whose tile is embedded as exactly this URI.
std::optional<QString> svgPatternCheckEmbeddedDefs(const CLVXMLElement &defs, const QString &uri, Point origin)
{
    for (const auto &child : defs.children()) {
        if (child && child->name() == u"pattern" && svgPatternAtLattice(*child, origin) && svgPatternImageLink(*child) == uri)
            return child->valueForName(u"id");
    }
    return std::nullopt;
}

} // namespace

// Steps back from the corner of the bounds by the phase, so that the corner shows the point that
// far into the tile. Bounds starting at (10, 20) with a phase of (3, 4) give (7, 16).
Point svgPatternLatticeOrigin(const CLVPattern &pattern, const Rect &drawnBounds)
{
    const Point phase = pattern.drawnPhase();
    return {drawnBounds.minX() - phase.x, drawnBounds.minY() - phase.y};
}

std::optional<QString> svgPatternCheckDefs(const CLVXMLElement &defs, const QByteArray &png, const QString &folder,
                                           Point latticeOrigin)
{
    const QDir directory(folder);
    for (const auto &child : defs.children()) {
        if (!child || child->name() != u"pattern" || !svgPatternAtLattice(*child, latticeOrigin))
            continue;
        // Embedded data text contains a "/", as in "image/png", so the test below passes over it
        // as well.
        const std::optional<QString> link = svgPatternImageLink(*child);
        // Only plain names of files beside the SVG file are ours to read.
        if (!link || link->isEmpty() || link->contains(u'/') || link->contains(u'\\'))
            continue;
        // The sizes are compared first, so contents are read only when they could match. A file
        // that cannot be opened is passed over.
        QFile file(directory.filePath(*link));
        if (!file.open(QIODevice::ReadOnly) || file.size() != png.size())
            continue;
        if (file.readAll() == png)
            return child->valueForName(u"id");
    }
    return std::nullopt;
}

// Each step that can fail, the file write included, comes before defs is changed, so a result of
// none leaves the definitions as they were.
std::optional<QString> svgPatternStyleLoadDefs(const CLVPattern &pattern, CLVXMLElement &defs, const QString &tag,
                                               bool embedImages, const QString &destinationPath, Point latticeOrigin)
{
    const QImage &tile = pattern.imagePattern().image;
    if (tile.isNull())
        return std::nullopt;
    const QString &exportPath = destinationPath;
    if (!embedImages && exportPath.isEmpty())
        return std::nullopt;
    // A failed encoding is turned into empty data, so the one test below covers both.
    const QByteArray png = pngDataForImage(tile).value_or(QByteArray());
    if (png.isEmpty())
        return std::nullopt;
    QString link;
    if (embedImages) {
        link = QString::fromLatin1(base64EncodeWithImageData(png, QStringLiteral("png")));
        if (std::optional<QString> shared = svgPatternCheckEmbeddedDefs(defs, link, latticeOrigin))
            return shared;
    } else {
        const QFileInfo exported(exportPath);
        const QString folder = exported.absolutePath();
        if (std::optional<QString> shared = svgPatternCheckDefs(defs, png, folder, latticeOrigin))
            return shared;
        // Only the last suffix is dropped: "plan.v2.svg" with the tag "a b" gives
        // "plan.v2_svg_ptrn_a_b.png". The link holds the bare name, since svgPatternCheckDefs
        // refuses one with a folder.
        link = QStringLiteral("%1_svg_ptrn_%2.png").arg(exported.completeBaseName(), svgPatternFileSafeTag(tag));
        if (!writeFileAtomically(QDir(folder).filePath(link), png))
            return std::nullopt;
    }
    const int digits = kExportNumberDigits;
    const QString width = compactNumberString(digits, tile.width());
    const QString height = compactNumberString(digits, tile.height());
    const QString id = QStringLiteral("ptrn_") + tag;
    auto definition = std::make_shared<CLVXMLElement>(QStringLiteral("pattern"));
    definition->appendAttribute(QStringLiteral("id"), id);
    // These are the texts svgPatternAtLattice compares; formatted in another way, they would keep
    // a later lookup from finding this definition.
    if (const auto [x, y] = svgPatternLatticeTexts(latticeOrigin); x && y) {
        definition->appendAttribute(QStringLiteral("x"), *x);
        definition->appendAttribute(QStringLiteral("y"), *y);
    }
    definition->appendAttribute(QStringLiteral("width"), width);
    definition->appendAttribute(QStringLiteral("height"), height);
    // Makes the position and size drawing units; by default SVG reads them as fractions of the
    // filled shape's box.
    definition->appendAttribute(QStringLiteral("patternUnits"), QStringLiteral("userSpaceOnUse"));
    auto image = std::make_shared<CLVXMLElement>(QStringLiteral("image"));
    image->appendAttribute(QStringLiteral("id"), QStringLiteral("ptrn_image_") + tag);
    image->appendAttribute(QStringLiteral("style"), QStringLiteral("fill:none;stroke:none"));
    image->appendAttribute(QStringLiteral("x"), QStringLiteral("0"));
    image->appendAttribute(QStringLiteral("y"), QStringLiteral("0"));
    // The image has the pattern's own size, so neighbouring tiles meet without a gap or a cut
    // edge.
    image->appendAttribute(QStringLiteral("width"), width);
    image->appendAttribute(QStringLiteral("height"), height);
    image->appendAttribute(QStringLiteral("xlink:href"), link);
    definition->addChild(std::move(image));
    defs.addChild(std::move(definition));
    return id;
}

} // namespace velloran
