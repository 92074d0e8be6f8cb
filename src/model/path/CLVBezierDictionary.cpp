// The graphic dictionary of a path graphic: the shared path storage and the decorations. Reading
// runs on the loading threads: nothing here keeps state between calls, posts a notification or
// registers undo. A path key that cannot be read leaves a valid path (empty, or what was read
// before the fault) and the graphic loads on.
#include "model/path/CLVBezier.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "foundation/CLVError.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/SvgPathData.h"
#include "geometry/PathText.h"
#include "model/archive/ArchivedBezierPath.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/StoredKey.h"
#include "model/archive/TypedstreamBezierPath.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/path/CLVBrushTrail.h"
#include "model/path/PathDictionaryKeys.h"

#include <QDebug>

#include <type_traits>

namespace velloran {

namespace {

bool allPointsFinite(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i) {
        for (const Point &point : path.elementPoints(i)) {
            if (!isFinitePoint(point))
                return false;
        }
    }
    return true;
}

// The stored archive placement of a path of 10 elements or more, or none when the path cannot
// be normalised for the file type (the SVG form is used then).
std::optional<PlistValue> pathArchiveValue(const BezierPath &path, CLVArchiveStore &store, const ArchiveWriting &writing)
{
    CLVBezPathArchive archive;
    if (store.fileType() == std::int32_t(FileTypeCode::NativeJSON)) {
        archive = CLVBezPathArchive::makeNormalized(path);
        if (archive.bezPathArchiveMethod() != BezPathArchiveMethod::Normalized)
            return std::nullopt;
    } else {
        archive = CLVBezPathArchive(path);
        if (archive.bezPathArchiveMethod_Apply() == BezPathArchiveMethod::AsGiven)
            return std::nullopt;
    }
    archive.setArchiveStoreRef(&store);
    PlistValue value = archive.propertyListRepresentation(writing);
    archive.setArchiveStoreRef(nullptr);
    if (value.isNone())
        return std::nullopt;
    return value;
}

// The attribute rule of path decorations: the store's shared object for an index text, else a
// dictionary read in place; any other value keeps the attribute as it is.
template <class Attribute>
void readDecoration(const PlistValue &value, const QString &className, const CLVArchiveStore *store,
                    std::shared_ptr<const Attribute> &attribute)
{
    if (store) {
        if (auto found = std::dynamic_pointer_cast<const Attribute>(store->objectWithClass(className, value))) {
            attribute = std::move(found);
            return;
        }
    }
    if (!value.isDictionary())
        return;
    // Brushes resolve the index texts inside their dictionary through the store.
    if constexpr (std::is_constructible_v<Attribute, const PlistDictionary &, const CLVArchiveStore *>)
        attribute = std::make_shared<const Attribute>(value.toDictionary(), store);
    else
        attribute = std::make_shared<const Attribute>(value.toDictionary());
}

void insertDecoration(PlistDictionary &propertyList, const QString &name, const ArchivableAttribute &attribute,
                      CLVArchiveStore *store, const ArchiveWriting &writing)
{
    PlistValue value = propertyListRepresentationWithArichiveStore(attribute, store, writing);
    if (!value.isNone())
        propertyList.insert(name, std::move(value));
}

void warnPathFault(const char *key, const QString &reason)
{
    qWarning().noquote() << QStringLiteral("A path graphic's \"%1\" could not be read (%2); the path keeps what was read.")
                                .arg(QLatin1String(key), reason);
}

} // namespace

void CLVBezier::setArchiveStoreRef(CLVArchiveStore *store)
{
    if (annotation_)
        annotation_->setArchiveStoreRef(store);
    CLVGraphic::setArchiveStoreRef(store);
}

// --- writing ---------------------------------------------------------------------------------------

PlistDictionary CLVBezier::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVGraphic::propertyListWith(writing);
    CLVArchiveStore *store = archiveStoreRef();
    if (reversedPath())
        propertyList.insert(storedKey<kReversedPathKey>(), PlistValue::string(storedKey<kGraphicFlagYes>()));
    if (!implementsBezCreate())
        writePathToPropertyList(propertyList, writing);
    if (decorations_->arrow && decorations_->arrow->arrowWillDraw())
        insertDecoration(propertyList, storedKey<kClBezArrowKey>(), *decorations_->arrow, store, writing);
    if (decorations_->brush && decorations_->brush->brushIsOn())
        insertDecoration(propertyList, storedKey<kClBezBrushKey>(), *decorations_->brush, store, writing);
    if (annotation_ && annotation_->hasAnnotation()) {
        // A plain path's dimension is written whole, so that reading knows it by its keys.
        const bool dimension = annotation_->asDimensionAnnotation() != nullptr;
        annotation_->setArchiveStoreRef(dimension ? nullptr : store);
        PlistValue value = annotation_->propertyListRepresentation();
        if (!value.isNone())
            propertyList.insert(storedKey<kClBezAnnotateKey>(), std::move(value));
    }
    if (decorations_->dashPattern && decorations_->dashPattern->dash() && decorations_->dashPattern->countDash() > 0)
        insertDecoration(propertyList, storedKey<kClBezDashPatternKey>(), *decorations_->dashPattern, store, writing);
    if (activeCrossOver())
        insertDecoration(propertyList, storedKey<kClBezCrossOverKey>(), *decorations_->crossOver, store, writing);
    if (const CLVBrushTrail *trail = bezierRare().recordedTrail.get())
        propertyList.insert(storedKey<kRecordedMouseTrailKey>(), trail->propertyListRepresentation());
    return propertyList;
}

bool CLVBezier::writesBoundsKey() const
{
    return implementsBezCreate() || (bezierRare().legacyPathData && bezPath_.isEmpty()) || !allPointsFinite(bezPath_);
}

void CLVBezier::writePathToPropertyList(PlistDictionary &propertyList, const ArchiveWriting &writing)
{
    // Older archived path data that could not be decoded is written back as it was read, as
    // long as nothing replaced the path.
    if (bezierRare().legacyPathData && bezPath_.isEmpty()) {
        propertyList.insert(storedKey<kClBezPathKey>(), PlistValue::data(*bezierRare().legacyPathData));
        return;
    }
    CLVArchiveStore *store = archiveStoreRef();
    if (store && bezPath_.elementCount() >= kPathArchiveMinimumElements) {
        if (std::optional<PlistValue> archive = pathArchiveValue(bezPath_, *store, writing)) {
            propertyList.insert(storedKey<kPathArchiveKey>(), std::move(*archive));
            propertyList.remove(storedKey<kGraphicBoundsKey>());
            return;
        }
    }
    if (allPointsFinite(bezPath_)) {
        propertyList.insert(storedKey<kSVGPathKey>(),
                            PlistValue::string(svgPathWithPrecision(bezPath_, writing.digits)));
        propertyList.remove(storedKey<kGraphicBoundsKey>());
        return;
    }
    propertyList.insert(storedKey<kClBezierPathKey>(), PlistValue(plistFromBezierPath(bezPath_, writing)));
}

// --- reading ---------------------------------------------------------------------------------------

void CLVBezier::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVGraphic::loadPropertyListRepresentation(propertyList);
    const CLVArchiveStore *store = archiveStoreRef();

    const PlistValue &reversed = propertyList.value(storedKey<kReversedPathKey>());
    setReversedPath(reversed.isString() && reversed.toString() == QLatin1String(kGraphicFlagYes));

    loadPathFromPropertyList(propertyList);

    const PlistValue &annotation = propertyList.value(storedKey<kClBezAnnotateKey>());
    if (!annotation.isNone()) {
        const bool dimension = CLVDimensionAnnotation::isStoredDimension(annotation);
        if (!annotation_ || dimension != (annotation_->asDimensionAnnotation() != nullptr))
            annotation_ = dimension ? std::make_unique<CLVDimensionAnnotation>() : CLVAnnotation::makeAnnotation();
        annotation_->setArchiveStoreRef(archiveStoreRef());
        annotation_->loadPropertyListRepresentation(annotation);
    } else if (annotation_) {
        annotation_->setAnnotationShow(false);
    }

    // A missing key gives the factory default, not the one the palettes give new graphics.
    // Read beside the path's own, then taken as one set: a path whose dictionary leaves them out
    // shares the factory defaults' set rather than having one of its own.
    PathDecorationSet read = *decorations_;
    const PlistValue &brush = propertyList.value(storedKey<kClBezBrushKey>());
    if (brush.isNone())
        read.brush = CLVBrush::sharedDefaultDefault();
    else
        readDecoration(brush, storedKey<kCLVBrushClassName>(), store, read.brush);
    // The path's bounds were made before its brush was read: a brush lays its outlines beside it.
    if (read.brush && read.brush->brushIsOn()) {
        setBrush(read.brush);
        generateHiddenBounds();
    }
    const PlistValue &arrow = propertyList.value(storedKey<kClBezArrowKey>());
    if (arrow.isNone())
        read.arrow = CLVArrow::sharedDefaultDefault();
    else
        readDecoration(arrow, storedKey<kCLVArrowClassName>(), store, read.arrow);
    const PlistValue &dash = propertyList.value(storedKey<kClBezDashPatternKey>());
    if (dash.isNone())
        read.dashPattern = CLVDashPattern::sharedDefaultDefault();
    else
        readDecoration(dash, storedKey<kCLVDashPatternClassName>(), store, read.dashPattern);
    const PlistValue &crossOver = propertyList.value(storedKey<kClBezCrossOverKey>());
    if (crossOver.isNone()) {
        if (read.crossOver && read.crossOver->activeCrossOver())
            read.crossOver.reset();
    } else {
        readDecoration(crossOver, storedKey<kCLVCrossOverClassName>(), store, read.crossOver);
    }
    decorations_.assign(std::move(read), factoryDecorationSet());

    const PlistValue &trail = propertyList.value(storedKey<kRecordedMouseTrailKey>());
    // Anything but a dictionary is damage: no trail.
    if (trail.isDictionary())
        bezierRareToChange().recordedTrail = std::make_unique<CLVBrushTrail>(trail);
}

void CLVBezier::loadPathFromPropertyList(const PlistDictionary &propertyList)
{
    if (const PlistValue &svg = propertyList.value(storedKey<kSVGPathKey>()); !svg.isNone()) {
        if (!svg.isString()) {
            warnPathFault(kSVGPathKey, QStringLiteral("not a text"));
        } else {
            thread_local QByteArray scratch;
            std::uint64_t flags = 0;
            CLVError error;
            if (!parseSVGPathData(svg.toString(), bezPath_, scratch, flags, &error, 1.0))
                warnPathFault(kSVGPathKey, error.description());
        }
        generateHiddenBounds();
        return;
    }
    if (const PlistValue &archived = propertyList.value(storedKey<kPathArchiveKey>()); !archived.isNone()) {
        CLVBezPathArchive archive;
        archive.setArchiveStoreRef(archiveStoreRef());
        archive.loadPropertyListRepresentation(archived);
        archive.setArchiveStoreRef(nullptr);
        if (archive.bezierPath())
            bezPath_ = *archive.bezierPath();
        else
            warnPathFault(kPathArchiveKey, QStringLiteral("no stored path for its index"));
        return;
    }
    if (const PlistValue &legacy = propertyList.value(storedKey<kClBezPathKey>()); !legacy.isNone()) {
        // An older archived path object. Bytes that do not decode are kept and written back
        // unchanged, so that saving loses nothing the reader could not make sense of.
        if (legacy.type() != PlistValue::Type::Data) {
            warnPathFault(kClBezPathKey, QStringLiteral("not data"));
            return;
        }
        QString reason;
        if (std::optional<BezierPath> path = bezierPathFromTypedstream(legacy.toData(), &reason)) {
            bezPath_ = std::move(*path);
            if (bezierRare_)
                bezierRare_->legacyPathData.reset();
        } else {
            bezierRareToChange().legacyPathData = legacy.toData();
            warnPathFault(kClBezPathKey, reason);
        }
        return;
    }
    if (const PlistValue &elements = propertyList.value(storedKey<kClBezierPathKey>()); !elements.isNone()) {
        if (elements.isArray())
            bezPath_ = bezierPathFromPlist(elements.toArray(), bezPath_);
        else
            warnPathFault(kClBezierPathKey, QStringLiteral("not an array"));
    }
}

} // namespace velloran
