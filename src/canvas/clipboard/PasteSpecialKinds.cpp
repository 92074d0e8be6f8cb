/*
 * Reads one attribute of a requested kind from clipboard data or from a graphic, and tells whether
 * a graphic can receive that kind. PasteSpecialSource looks for the kind's own type first and
 * parses its property list; only when that type is absent does it decode the native copy and take
 * the attribute from its first graphic. Both routes end in a PastedAttribute whose pointer is
 * never null, absence being an empty optional. The source remembers the decoding result, so one
 * object should serve all kinds of a single paste.
 */
#include "canvas/clipboard/PasteSpecialKinds.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/BrushPasteboardData.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/DrawingReadBudget.h"
#include "model/hosts/GraphicRoles.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/path/CLVBezier.h"
#include "platform/PropertyList.h"

#include <QMimeData>

namespace velloran {

namespace {

using Kind = PasteSpecialKind;

// The pointer's static type selects the variant alternative. Dimensions have no alternative of
// their own, which is why callers name CLVAnnotation explicitly for them; the object behind the
// pointer is still a CLVDimensionAnnotation.
template <typename Attribute>
PastedAttribute pasted(Kind kind, std::shared_ptr<const Attribute> attribute)
{
    return {kind, PastedAttributeValue(std::move(attribute))};
}

// The kind, not the list, decides the class built: Annotation makes a plain CLVAnnotation, while
// Dimension first insists on a stored dimension. A failed load gives none, so a partly loaded
// object is never handed on.
std::optional<PastedAttribute> annotationFromPropertyList(Kind kind, const PlistValue &value)
{
    if (kind == Kind::Dimension) {
        // Only a dimension's own form reads as one.
        if (!CLVDimensionAnnotation::isStoredDimension(value))
            return std::nullopt;
        auto dimension = std::make_shared<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault());
        if (!dimension->loadPropertyListRepresentation(value))
            return std::nullopt;
        return pasted<CLVAnnotation>(kind, std::move(dimension));
    }
    auto annotation = std::make_shared<CLVAnnotation>();
    if (!annotation->loadPropertyListRepresentation(value))
        return std::nullopt;
    return pasted<CLVAnnotation>(kind, std::move(annotation));
}

// The attribute of the kind's own type; none for a property list of another shape.
std::optional<PastedAttribute> attributeFromPropertyList(Kind kind, const PlistValue &value)
{
    if (kind == Kind::Annotation || kind == Kind::Dimension)
        return annotationFromPropertyList(kind, value);
    // Brush and the annotation kinds are settled before the dictionary check because their readers
    // judge the list's shape themselves. A brush list is an array, which that check would refuse.
    if (kind == Kind::Brush) {
        // An array of the copied graphics' brushes; the first is pasted.
        std::shared_ptr<const CLVBrush> brush = firstBrushOfPasteboardList(value);
        return brush ? std::optional<PastedAttribute>(pasted(kind, std::move(brush))) : std::nullopt;
    }
    if (!value.isDictionary())
        return std::nullopt;
    const PlistDictionary &dictionary = value.toDictionary();
    // Any dictionary gives an attribute for the kinds listed here, except that a pattern must also
    // pass its tile budget. The keys are not checked at this point.
    switch (kind) {
    case Kind::Style:
        return pasted(kind, std::make_shared<const CLVGraphicStyle>(dictionary));
    case Kind::Arrows:
        return pasted(kind, std::make_shared<const CLVArrow>(dictionary));
    case Kind::Dashes:
        return pasted(kind, std::make_shared<const CLVDashPattern>(dictionary));
    case Kind::GradientFill:
        return pasted(kind, std::make_shared<const CLVGradientFill>(dictionary));
    case Kind::Pattern: {
        // Tiles are decoded only within what a drawing of the smallest size may hold.
        DrawingReadBudget budget(DrawingReadBudget::kFloorBytes);
        if (!CLVPattern::chargeStoredTiles(dictionary, budget))
            return std::nullopt;
        return pasted(kind, std::make_shared<const CLVPattern>(dictionary));
    }
    case Kind::Shadow:
        return pasted(kind, std::make_shared<const CLVShadow>(dictionary));
    case Kind::CrossOver:
        return pasted(kind, std::make_shared<const CLVCrossOver>(dictionary));
    case Kind::Hatch:
        return pasted(kind, std::make_shared<const CLVHatch>(dictionary));
    default:
        return std::nullopt;
    }
}

// Turns a null pointer into an empty optional, so that callers need only test the optional.
template <typename Attribute>
std::optional<PastedAttribute> present(Kind kind, const std::shared_ptr<const Attribute> &attribute)
{
    return attribute ? std::optional<PastedAttribute>(pasted(kind, attribute)) : std::nullopt;
}

// Most kinds hand out the path's own attribute, shared as const; annotation and dimension are
// copied. Style falls to the default because attributeOfGraphic answers it before a path is asked
// for.
std::optional<PastedAttribute> attributeOfPath(Kind kind, const CLVBezier &path)
{
    switch (kind) {
    case Kind::Arrows:
        return present(kind, path.arrow());
    case Kind::Dashes:
        return present(kind, path.dashPattern());
    case Kind::GradientFill:
        return present(kind, path.gradientFill());
    case Kind::Pattern:
        return present(kind, path.graphicPattern());
    case Kind::Shadow:
        return present(kind, path.graphicShadow());
    case Kind::CrossOver:
        return present(kind, path.crossOver());
    case Kind::Hatch:
        return present(kind, path.graphicHatch());
    case Kind::Brush:
        return present(kind, path.brush());
    case Kind::Annotation:
        // A copy of the path's annotation, so the pasted one never shares the copied graphic's.
        if (CLVAnnotation *annotation = path.annotation())
            return annotationFromPropertyList(kind, annotation->propertyListRepresentation());
        return std::nullopt;
    case Kind::Dimension:
        // The path's annotation counts only if it really is a dimension. It is duplicated by its
        // copy constructor, without the property list round trip used for annotations.
        if (const CLVDimensionAnnotation *dimension = path.annotation() ? path.annotation()->asDimensionAnnotation() : nullptr)
            return pasted<CLVAnnotation>(kind, std::make_shared<const CLVDimensionAnnotation>(*dimension));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// The search goes by kind, so the table need not follow the order of the enum. Every enumerator
// has an entry; the first entry is only a fallback for a value outside the enum. The reference
// points into a constant table and stays valid.
const PasteSpecialKindInfo &pasteSpecialKindInfo(PasteSpecialKind kind)
{
    for (const PasteSpecialKindInfo &info : kPasteSpecialKinds)
        if (info.kind == kind)
            return info;
    return kPasteSpecialKinds.front();
}

const QStringList &pasteAnnotationTypesAllowed()
{
    // Built once, on the first call. The annotation type goes through the name table, since mime
    // data may list it under its MIME name.
    static const QStringList types{mimeTypeForPasteboardType(QString::fromLatin1(kAnnotationPasteboardType)),
                                   QStringLiteral("com.apple.flat-rtfd"), QString::fromLatin1(kRichTextMimeType),
                                   QStringLiteral("text/plain")};
    return types;
}

std::optional<PastedAttribute> attributeOfGraphic(PasteSpecialKind kind, const CLVGraphic &graphic)
{
    if (kind == Kind::Style)
        return present(kind, graphic.graphicStyle());
    const auto *path = graphic.role<PathRole>();
    return path ? attributeOfPath(kind, path->pathGraphic()) : std::nullopt;
}

std::optional<PastedAttribute> PasteSpecialSource::attribute(PasteSpecialKind kind)
{
    const char *type = pasteSpecialKindInfo(kind).type;
    // The check and the read both try the MIME name and then the pasteboard name, so they settle
    // on the same entry.
    if (hasPasteboardData(data_, type))
        return attributeFromPropertyList(kind, plistFromData(pasteboardData(data_, type)));
    const CLVGraphic *first = firstCopiedGraphic();
    return first ? attributeOfGraphic(kind, *first) : std::nullopt;
}

const CLVGraphic *PasteSpecialSource::firstCopiedGraphic()
{
    if (!decoded_) {
        // Set before the attempt, so a missing document, absent graphics or an empty result is
        // remembered too and not tried again for the next kind. The returned pointer is owned by
        // firstCopied_ and lives as long as this source.
        decoded_ = true;
        if (document_ && mimeDataOffersGraphics(data_)) {
            const ClipboardGraphics graphics = graphicsFromMimeData(*document_, data_);
            if (!graphics.empty())
                firstCopied_ = graphics.front();
        }
    }
    return firstCopied_.get();
}

// A path's annotation is tried before the graphic's AutoDimensionRole. The result belongs to the
// graphic and is mutable although the graphic comes in as const, so a change through it changes
// the graphic.
CLVDimensionAnnotation *graphicDimensionAnnotation(const CLVGraphic &graphic)
{
    auto &measured = const_cast<CLVGraphic &>(graphic);
    if (auto *path = measured.role<PathRole>(); path && path->annotation()) {
        if (CLVDimensionAnnotation *dimension = path->annotation()->asDimensionAnnotation())
            return dimension;
    }
    AutoDimensionRole *role = measured.role<AutoDimensionRole>();
    return role ? role->dimension() : nullptr;
}

bool graphicAcceptsPasteSpecial(PasteSpecialKind kind, const CLVGraphic &graphic)
{
    switch (kind) {
    case Kind::Style:
        return graphic.acceptsStyle();
    case Kind::Arrows:
        return graphic.acceptsArrow();
    case Kind::Dashes:
        return graphic.acceptsDashes();
    case Kind::GradientFill:
        return graphic.acceptsGradientFill();
    case Kind::Pattern:
        return graphic.acceptsPattern();
    case Kind::Shadow:
        return graphic.acceptsShadow();
    case Kind::CrossOver:
        return graphic.acceptsCrossOver();
    case Kind::Hatch:
        return graphic.acceptsHatch();
    case Kind::Brush:
        return graphic.acceptsBrush();
    case Kind::Annotation:
        return graphic.acceptsAnnotation();
    case Kind::Dimension: {
        if (graphic.acceptsDimension() || graphicDimensionAnnotation(graphic))
            return true;
        // Only direct connections are examined, without following theirs. A graphic that takes no
        // dimension itself still accepts the paste when one neighbour takes or already has one.
        for (const auto &connected : graphic.connectedGraphics())
            if (connected && (connected->acceptsDimension() || graphicDimensionAnnotation(*connected)))
                return true;
        return false;
    }
    }
    // Reached only by a value outside the enum. Without a default case, compilers that check enum
    // switches can report a newly added kind.
    return false;
}

} // namespace velloran
