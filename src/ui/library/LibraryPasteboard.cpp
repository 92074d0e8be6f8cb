/*
 * Turns clipboard and drag data into library pastes, and library elements into data for the
 * clipboard and for drags. Incoming data is matched against one ordered table of kinds, and the
 * first kind it offers decides both whether a drop is accepted and which paste function gets the
 * bytes. Paste Special uses a second table instead, from the chosen item to the one kind it needs.
 * Going out, the elements travel as a property list; a copy adds the attributes of the focus
 * graphic, a drag adds the same elements as JSON.
 */
#include "ui/library/LibraryPasteboard.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "ui/context/BrushDragSource.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/PasteSpecialKinds.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "foundation/PlaneGeometry.h"
#include "library/CLVLibElement.h"
#include "library/LibraryPaste.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVTransfer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/roles/PathRole.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QMimeData>

namespace velloran {

namespace {

// The format under which Qt itself stores colour data and which hasColor() looks for.
constexpr char kLibraryColorMimeType[] = "application/x-color";
// What the writer is given before it starts, as the drags out of a grid size it.
constexpr qsizetype kLibraryDragJSONBytes = 2097152;

struct LibraryDropEntry {
    LibraryDropType type;
    const char *identifier;
};

// The order of the rows matters twice. It is the priority when data offers several kinds: graphics
// that come with a pattern paste as graphics. It must also follow the values of LibraryDropType,
// because the table is indexed by the type; a row moved alone would make other types look up the
// wrong identifier.
constexpr std::array<LibraryDropEntry, kLibraryDropTypeCount> kLibraryDropEntries{{
    {LibraryDropType::Library, kLibraryPasteboardType},
    {LibraryDropType::Copy, kCopyPasteboardType},
    {LibraryDropType::CopyJSON, kCopyJSONPasteboardType},
    {LibraryDropType::Pattern, kPatternPasteboardType},
    {LibraryDropType::Hatch, kHatchPasteboardType},
    {LibraryDropType::Brush, kBrushPasteboardType},
    {LibraryDropType::Color, kLibraryColorMimeType},
    {LibraryDropType::GraphicStyle, kGraphicStylePasteboardType},
    {LibraryDropType::GradientFill, kGradientFillPasteboardType},
    {LibraryDropType::Arrow, kArrowPasteboardType},
    {LibraryDropType::Dashes, kDashesPasteboardType},
    {LibraryDropType::CrossOver, kCrossOverPasteboardType},
    {LibraryDropType::Shadow, kShadowPasteboardType},
    {LibraryDropType::Annotation, kAnnotationPasteboardType},
    {LibraryDropType::Dimension, kDimensionPasteboardType},
    {LibraryDropType::Tool, kToolPasteboardType},
    {LibraryDropType::ArrangeTool, kArrangeToolPasteboardType},
}};

struct LibraryPasteSpecialEntry {
    LibraryPasteSpecial item;
    int tag;
    const char *action;
    // The kind the item needs; the style items need the graphic style.
    const char *type;
};

// The tags start at 2 because the menu uses 0 and 1 for Copy and Paste, and each must be unique,
// as the menu finds an item by its tag. The first three rows need the same data and differ in what
// the paste takes from it.
constexpr std::array<LibraryPasteSpecialEntry, 13> kLibraryPasteSpecialEntries{{
    {LibraryPasteSpecial::FillColor, 2, "pasteSpecialFillColorCLVLibAction:", kGraphicStylePasteboardType},
    {LibraryPasteSpecial::LineStyle, 3, "pasteSpecialLineStyleCLVLibAction:", kGraphicStylePasteboardType},
    {LibraryPasteSpecial::Style, 4, "pasteSpecialStyleCLVLibAction:", kGraphicStylePasteboardType},
    {LibraryPasteSpecial::Gradient, 5, "pasteSpecialGradientCLVLibAction:", kGradientFillPasteboardType},
    {LibraryPasteSpecial::Pattern, 6, "pasteSpecialPatternCLVLibAction:", kPatternPasteboardType},
    {LibraryPasteSpecial::Hatch, 7, "pasteSpecialHatchCLVLibAction:", kHatchPasteboardType},
    {LibraryPasteSpecial::Arrow, 8, "pasteSpecialArrowCLVLibAction:", kArrowPasteboardType},
    {LibraryPasteSpecial::Brush, 9, "pasteSpecialBrushCLVLibAction:", kBrushPasteboardType},
    {LibraryPasteSpecial::Dashes, 10, "pasteSpecialDashesCLVLibAction:", kDashesPasteboardType},
    {LibraryPasteSpecial::CrossOver, 11, "pasteSpecialCrossOverCLVLibAction:", kCrossOverPasteboardType},
    {LibraryPasteSpecial::Shadow, 12, "pasteSpecialShadowCLVLibAction:", kShadowPasteboardType},
    {LibraryPasteSpecial::Annotation, 13, "pasteSpecialAnnotationCLVLibAction:", kAnnotationPasteboardType},
    {LibraryPasteSpecial::Dimension, 14, "pasteSpecialDimensionCLVLibAction:", kDimensionPasteboardType},
}};

const LibraryPasteSpecialEntry &libraryPasteSpecialEntry(LibraryPasteSpecial item)
{
    for (const LibraryPasteSpecialEntry &entry : kLibraryPasteSpecialEntries) {
        if (entry.item == item)
            return entry;
    }
    // An item without a row is treated as Fill Color, so a new item needs its row here before it
    // is used.
    return kLibraryPasteSpecialEntries.front();
}

bool libraryDataOffers(const QMimeData &data, LibraryDropType type)
{
    // Colour is asked of Qt's own test; the other kinds are looked up by their identifiers.
    if (type == LibraryDropType::Color)
        return data.hasColor();
    return hasPasteboardData(data, kLibraryDropEntries[std::size_t(type)].identifier);
}

std::optional<Color> libraryPastedColor(const QMimeData &data)
{
    if (!data.hasColor())
        return std::nullopt;
    // The format can be present and still hold no readable colour; the result is then invalid and
    // counts as none.
    const QColor color = qvariant_cast<QColor>(data.colorData());
    if (!color.isValid())
        return std::nullopt;
    // The colour may be in another model, such as HSV or CMYK, so it is converted before its red,
    // green and blue parts are read, each from 0 to 1.
    const QColor rgb = color.toRgb();
    return Color::srgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

// The graphics copy dictionary of the copy kind or its JSON form, whichever comes first.
std::optional<PlistDictionary> libraryCopiedGraphics(const QMimeData &data, LibraryDropType type)
{
    const QByteArray bytes = pasteboardData(data, type == LibraryDropType::Copy ? kCopyPasteboardType : kCopyJSONPasteboardType);
    if (bytes.isEmpty())
        return std::nullopt;
    if (type == LibraryDropType::Copy) {
        QString error;
        const PlistValue parsed = plistFromData(bytes, nullptr, &error);
        // A list that parses but is no dictionary at its top, such as an array, is refused like
        // one that does not parse.
        if (!error.isEmpty() || !parsed.isDictionary())
            return std::nullopt;
        return parsed.toDictionary();
    }
    PlistDictionary dictionary;
    if (!jsonDictionaryWithData(bytes, dictionary))
        return std::nullopt;
    return dictionary;
}

std::optional<LibraryAttributeKind> libraryAttributeOfDropType(LibraryDropType type)
{
    // The kinds not named here (library, both copy forms, colour and both tools) are no single
    // attribute. They give none, and pasteGraphicsWithPasteboard handles them in branches of its
    // own.
    switch (type) {
    case LibraryDropType::Pattern:
        return LibraryAttributeKind::Pattern;
    case LibraryDropType::Hatch:
        return LibraryAttributeKind::Hatch;
    case LibraryDropType::Brush:
        return LibraryAttributeKind::Brush;
    case LibraryDropType::GraphicStyle:
        return LibraryAttributeKind::ColorAndStyle;
    case LibraryDropType::GradientFill:
        return LibraryAttributeKind::Gradient;
    case LibraryDropType::Arrow:
        return LibraryAttributeKind::Arrow;
    case LibraryDropType::Dashes:
        return LibraryAttributeKind::Dashes;
    case LibraryDropType::CrossOver:
        return LibraryAttributeKind::CrossOver;
    case LibraryDropType::Shadow:
        return LibraryAttributeKind::Shadow;
    case LibraryDropType::Annotation:
        return LibraryAttributeKind::Annotation;
    case LibraryDropType::Dimension:
        return LibraryAttributeKind::Dimension;
    default:
        return std::nullopt;
    }
}

QByteArray libraryAttributeData(const PlistValue &value, bool binary)
{
    return plistToData(value, binary ? PlistFormat::Binary : PlistFormat::Xml);
}

// The attribute kinds of the focus graphic, in the order they are declared.
void addLibraryCopyAttributes(CLVGraphic &graphic, QMimeData &data)
{
    const std::shared_ptr<CLVTransfer> &transfer = graphic.clvTransfer();
    // Scoped means that the graphic has a transfer with both its instructions and its scope
    // switched on. Only then do the scopes limit which kinds are written; otherwise every kind the
    // graphic has is a candidate. The same flag selects the format in put: binary when scoped, XML
    // when not.
    const bool scoped = transfer && transfer->useInstructionsTransfer() && transfer->graphicScopeTransfer();
    // The transfer may be null, but not when scoped is true, so the short circuit keeps it from
    // being used while null.
    const auto inScope = [&](TransferScope scope) { return !scoped || transfer->scope(scope); };
    const auto put = [&data, scoped](const char *type, const PlistValue &value) {
        // A value that could not be written gives no bytes, and its kind is then not declared at
        // all.
        const QByteArray bytes = libraryAttributeData(value, scoped);
        if (!bytes.isEmpty())
            data.setData(mimeTypeForPasteboardType(QString::fromLatin1(type)), bytes);
    };
    const auto putBinary = [&data](const char *type, const QByteArray &bytes) {
        if (!bytes.isEmpty())
            data.setData(mimeTypeForPasteboardType(QString::fromLatin1(type)), bytes);
    };
    // Null for a graphic that has no path; the steps below that need one test it and add nothing.
    PathRole *path = graphic.role<PathRole>();
    const auto style = [&] {
        if (inScope(TransferScope::ColorAndStyle) && graphic.acceptsStyle() && graphic.graphicStyle())
            put(kGraphicStylePasteboardType, PlistValue(graphic.graphicStyle()->immutablePropertyList()));
    };
    const auto gradient = [&] {
        if (inScope(TransferScope::Gradient) && graphic.gradientFillIsOn() && graphic.gradientFill())
            put(kGradientFillPasteboardType, PlistValue(graphic.gradientFill()->immutablePropertyList()));
    };
    const auto pattern = [&] {
        if (inScope(TransferScope::Pattern) && graphic.patternIsOn() && graphic.graphicPattern())
            put(kPatternPasteboardType, PlistValue(graphic.graphicPattern()->immutablePropertyList()));
    };
    const auto hatch = [&] {
        if (inScope(TransferScope::Hatch) && graphic.hatchIsOn() && graphic.graphicHatch())
            put(kHatchPasteboardType, PlistValue(graphic.graphicHatch()->immutablePropertyList()));
    };
    const auto brush = [&] {
        // The brush must be accepted by the graphic, present and switched on. One that is set but
        // off is not copied.
        if (inScope(TransferScope::Brush) && path && graphic.acceptsBrush() && path->brush() && path->brushIsOn()) {
            // The brush kind carries a list, so even this single brush is wrapped in an array.
            PlistArray brushes;
            brushes.append(PlistValue(path->brush()->immutablePropertyList()));
            put(kBrushPasteboardType, PlistValue(std::move(brushes)));
        }
    };
    const auto dashes = [&] {
        const std::shared_ptr<const CLVDashPattern> pattern = graphic.dashPattern();
        if (inScope(TransferScope::Dashes) && graphic.acceptsDashes() && pattern && pattern->dash())
            put(kDashesPasteboardType, PlistValue(pattern->immutablePropertyList()));
    };
    const auto crossOver = [&] {
        if (inScope(TransferScope::CrossOver) && path && graphic.acceptsCrossOver() && path->activeCrossOver() && path->crossOver())
            put(kCrossOverPasteboardType, PlistValue(path->crossOver()->immutablePropertyList()));
    };
    const auto arrow = [&] {
        if (inScope(TransferScope::Arrows) && path && graphic.acceptsArrow() && path->arrow() && path->arrowIsOn())
            put(kArrowPasteboardType, PlistValue(path->arrow()->immutablePropertyList()));
    };
    const auto shadow = [&] {
        if (inScope(TransferScope::Shadow) && graphic.shadowIsOn() && graphic.graphicShadow())
            put(kShadowPasteboardType, PlistValue(graphic.graphicShadow()->immutablePropertyList()));
    };
    // Annotations and dimensions are binary property lists in either case.
    const auto annotation = [&] {
        // The annotation belongs to the path, while the dimension below is found through the
        // graphic itself and needs no path here.
        CLVAnnotation *carried = path ? path->annotation() : nullptr;
        if (inScope(TransferScope::Annotation) && graphic.acceptsAnnotation() && carried && carried->hasAnnotation())
            putBinary(kAnnotationPasteboardType, plistToData(carried->propertyListRepresentation(), PlistFormat::Binary));
    };
    const auto dimension = [&] {
        CLVDimensionAnnotation *carried = graphicDimensionAnnotation(graphic);
        if (inScope(TransferScope::Dimension) && carried && carried->hasAnnotation()) {
            // The list is made from a copy, so producing it works on that and not on the graphic's
            // own dimension.
            CLVDimensionAnnotation copy(*carried);
            putBinary(kDimensionPasteboardType, plistToData(copy.propertyListRepresentation(), PlistFormat::Binary));
        }
    };
    // The steps above are only defined there and run here. The data lists its formats in the order
    // they are added, so the two sequences declare the kinds in different orders. The scoped one
    // also ends without the transform and the path.
    if (scoped) {
        style();
        gradient();
        pattern();
        hatch();
        brush();
        dashes();
        crossOver();
        arrow();
        shadow();
        annotation();
        dimension();
        return;
    }
    style();
    annotation();
    dimension();
    // A transform that changes nothing is not declared.
    if (graphic.acceptsFreeTransform())
        if (const CLVAffineTrans *transform = graphic.graphicTransform(); transform && transformIsNotIdentity(*transform))
            put(kTransformPasteboardType, plistFromTransform(transform, ArchiveWriting{}));
    arrow();
    dashes();
    crossOver();
    gradient();
    pattern();
    hatch();
    shadow();
    brush();
    // Declared, as the drawings declare it; what a library's path would supply is not settled,
    // so the kind carries no data.
    if (path) {
        // A path needs at least two elements to be declared; a lone starting point draws nothing.
        const std::optional<BezierPath> drawn = path->bezPathForDrawing();
        if (drawn && drawn->elementCount() >= 2)
            data.setData(mimeTypeForPasteboardType(QString::fromLatin1(kBezierPathPasteboardType)), QByteArray());
    }
}

} // namespace

const QStringList &dragTypesAllowedLibPresentationView()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList types = [] {
        QStringList list;
        for (const LibraryDropEntry &entry : kLibraryDropEntries)
            list.append(QString::fromLatin1(entry.identifier));
        return list;
    }();
    return types;
}

const QStringList &libraryDropMimeTypes()
{
    static const QStringList types = [] {
        QStringList list;
        for (const QString &type : dragTypesAllowedLibPresentationView()) {
            const QString mime = mimeTypeForPasteboardType(type);
            list.append(mime);
            // Each kind is listed in its MIME form and under its bare identifier, so data that
            // uses either is recognised; where the two are equal it is listed once.
            if (mime != type)
                list.append(type);
        }
        return list;
    }();
    return types;
}

std::optional<LibraryDropType> firstLibraryDropType(const QMimeData &data)
{
    // The walk follows the table and not the order of formats in the data, so the same set of
    // kinds gives the same answer whatever the source declared first.
    for (const LibraryDropEntry &entry : kLibraryDropEntries) {
        if (libraryDataOffers(data, entry.type))
            return entry.type;
    }
    return std::nullopt;
}

bool pasteBrushesFromBrushSource(LibraryPasteHost &host, const QMimeData &data, const QObject *source, Index index)
{
    // This has to be tried before pasteGraphicsWithPasteboard, where graphics in the same drag
    // come ahead of brushes and would be pasted instead. False means the drag is not one of
    // brushes and the general paste may have it.
    const BrushDragSource *brushes = brushDragSourceOf(source);
    if (!brushes || !brushes->dragCarriesBrushes() || !hasPasteboardData(data, kBrushPasteboardType))
        return false;
    // The drop is the brushes' whatever they read as: their paths are not pasted in their place.
    (void)pasteAttributeWithData(host, LibraryAttributeKind::Brush, pasteboardData(data, kBrushPasteboardType), index);
    return true;
}

bool pasteGraphicsWithPasteboard(LibraryPasteHost &host, const QMimeData &data, Index index)
{
    const std::optional<LibraryDropType> type = firstLibraryDropType(data);
    if (!type)
        return false;
    switch (*type) {
    case LibraryDropType::Library:
        return pasteGraphicsWithLibData(host, pasteboardData(data, kLibraryPasteboardType), index);
    case LibraryDropType::Copy:
    case LibraryDropType::CopyJSON: {
        const std::optional<PlistDictionary> copied = libraryCopiedGraphics(data, *type);
        if (!copied)
            return false;
        // The icon pictures are a separate kind beside the graphics and are read for both forms,
        // property list and JSON.
        const PlistArray iconImages = iconImageRecordsFromData(pasteboardData(data, kIconGraphicPasteboardType));
        return pasteGraphicsWithDictionary(host, *copied, &iconImages, index);
    }
    case LibraryDropType::Color:
        // Colour stands ahead of the graphic style in the table, so data with both arrives here.
        // The style's bytes are passed along with the colour and are empty when there is no style.
        return pasteColor(host, libraryPastedColor(data), pasteboardData(data, kGraphicStylePasteboardType), index);
    case LibraryDropType::Tool:
        // Tool stands ahead of ArrangeTool, so an arrange tool that comes with its tool data lands
        // in this case. Its own kind has to be tested first, or it would be pasted as a creation
        // tool.
        if (hasPasteboardData(data, kArrangeToolPasteboardType))
            return pasteArrangeToolWithData(host, pasteboardData(data, kArrangeToolPasteboardType), index);
        return pasteToolWithData(host, pasteboardData(data, kToolPasteboardType), index);
    case LibraryDropType::ArrangeTool:
        // An arrange tool comes with its tool data; alone it is no element.
        return false;
    default:
        break;
    }
    // What reaches this point is a single attribute. Hatch, for example, maps to the hatch
    // attribute, and its bytes are then read under the hatch identifier from the same table.
    const std::optional<LibraryAttributeKind> attribute = libraryAttributeOfDropType(*type);
    if (!attribute)
        return false;
    return pasteAttributeWithData(host, *attribute, pasteboardData(data, kLibraryDropEntries[std::size_t(*type)].identifier),
                                  index);
}

int libraryPasteSpecialTag(LibraryPasteSpecial item)
{
    return libraryPasteSpecialEntry(item).tag;
}

const char *libraryPasteSpecialAction(LibraryPasteSpecial item)
{
    return libraryPasteSpecialEntry(item).action;
}

bool canPasteSpecial(LibraryPasteSpecial item, const QMimeData &data)
{
    // A plain colour offers no graphic style, the kind this item's row names, so it needs a test
    // of its own.
    if (item == LibraryPasteSpecial::FillColor && data.hasColor())
        return true;
    return hasPasteboardData(data, libraryPasteSpecialEntry(item).type);
}

bool pasteSpecialWithPasteboard(LibraryPasteHost &host, LibraryPasteSpecial item, const QMimeData &data, Index index)
{
    if (!canPasteSpecial(item, data))
        return false;
    // Empty for Fill Color when only a plain colour is offered; the colour then comes from
    // libraryPastedColor alone.
    const QByteArray bytes = pasteboardData(data, libraryPasteSpecialEntry(item).type);
    switch (item) {
    case LibraryPasteSpecial::FillColor:
        // A plain colour offered alone pastes too: the item is enabled for it.
        return pasteColor(host, libraryPastedColor(data), bytes, index);
    // Line Style and Style hand over the same graphic style bytes; the attribute kind tells the
    // paste which of the two is meant.
    case LibraryPasteSpecial::LineStyle:
        return pasteAttributeWithData(host, LibraryAttributeKind::LineStyle, bytes, index);
    case LibraryPasteSpecial::Style:
        return pasteAttributeWithData(host, LibraryAttributeKind::ColorAndStyle, bytes, index);
    case LibraryPasteSpecial::Gradient:
        return pasteAttributeWithData(host, LibraryAttributeKind::Gradient, bytes, index);
    case LibraryPasteSpecial::Pattern:
        return pasteAttributeWithData(host, LibraryAttributeKind::Pattern, bytes, index);
    case LibraryPasteSpecial::Hatch:
        return pasteAttributeWithData(host, LibraryAttributeKind::Hatch, bytes, index);
    case LibraryPasteSpecial::Arrow:
        return pasteAttributeWithData(host, LibraryAttributeKind::Arrow, bytes, index);
    case LibraryPasteSpecial::Brush:
        return pasteAttributeWithData(host, LibraryAttributeKind::Brush, bytes, index);
    case LibraryPasteSpecial::Dashes:
        return pasteAttributeWithData(host, LibraryAttributeKind::Dashes, bytes, index);
    case LibraryPasteSpecial::CrossOver:
        return pasteAttributeWithData(host, LibraryAttributeKind::CrossOver, bytes, index);
    case LibraryPasteSpecial::Shadow:
        return pasteAttributeWithData(host, LibraryAttributeKind::Shadow, bytes, index);
    case LibraryPasteSpecial::Annotation:
        return pasteAttributeWithData(host, LibraryAttributeKind::Annotation, bytes, index);
    case LibraryPasteSpecial::Dimension:
        return pasteAttributeWithData(host, LibraryAttributeKind::Dimension, bytes, index);
    }
    // Reached for a value that none of the cases names; nothing is pasted.
    return false;
}

std::unique_ptr<QMimeData> libraryCopyMimeData(const std::optional<PlistDictionary> &elements, const CLVLibElement *focusElement)
{
    auto data = std::make_unique<QMimeData>();
    // Without elements the copy kind is still declared, but with no bytes, which
    // libraryCopiedGraphics reads as nothing copied.
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)),
                  elements ? plistToData(PlistValue(*elements), PlistFormat::Xml) : QByteArray());
    // Attributes are added for a graphic element only; with a tool or collection in focus, or no
    // focus at all, the data holds just the elements.
    if (focusElement && focusElement->elementClass() == LibElementClass::Graphic)
        if (const std::shared_ptr<CLVGraphic> graphic = focusElement->graphicElement())
            addLibraryCopyAttributes(*graphic, *data);
    return data;
}

void copyLibraryElementsToClipboard(const std::optional<PlistDictionary> &elements, const CLVLibElement *focusElement)
{
    // The clipboard takes ownership of the data, hence the release. Without a clipboard the data
    // is not even built.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(libraryCopyMimeData(elements, focusElement).release());
}

std::unique_ptr<QMimeData> libraryDragMimeData(const PlistDictionary &elementsDictionary)
{
    QString error;
    const QByteArray xml = plistToData(PlistValue(elementsDictionary), PlistFormat::Xml, &error);
    // A drag needs both forms: if either the property list or the JSON cannot be written, the
    // result is null and the caller has nothing to drag. A copy, by contrast, always returns data.
    if (xml.isEmpty() || !error.isEmpty())
        return nullptr;
    QByteArray json;
    // This is room set aside, not a limit; longer JSON makes the array grow.
    json.reserve(kLibraryDragJSONBytes);
    if (!jsonDataWithDictionary(elementsDictionary, json))
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), xml);
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyJSONPasteboardType)), json);
    return data;
}

Qt::DropAction clvDragOperationForDraggingInfo(const QMimeData &data, const QObject *source, const QObject *view,
                                               Qt::DropActions possible)
{
    // A view does not take its own drag back. The source is null for a drag from another program,
    // and testing it first keeps a null source from matching a null view.
    if (source && source == view)
        return Qt::IgnoreAction;
    const std::optional<LibraryDropType> type = firstLibraryDropType(data);
    // A drop here is always a copy, so a source that allows only a move or a link is refused.
    if (!type || !(possible & Qt::CopyAction))
        return Qt::IgnoreAction;
    switch (*type) {
    // Data whose first kind is the library's own is refused as a drag, although
    // pasteGraphicsWithPasteboard does paste it.
    case LibraryDropType::Library:
        return Qt::IgnoreAction;
    case LibraryDropType::Copy:
    case LibraryDropType::CopyJSON: {
        // The graphics are read already while the drag is under way, so unreadable ones, or ones
        // the library would not take, show as refused before the drop. The other kinds are
        // accepted on being offered, without a look at their bytes.
        const std::optional<PlistDictionary> copied = libraryCopiedGraphics(data, *type);
        return copied && canDropWithGraphicsDictionary(*copied) ? Qt::CopyAction : Qt::IgnoreAction;
    }
    default:
        return Qt::CopyAction;
    }
}

} // namespace velloran
