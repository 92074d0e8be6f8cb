/*
 * Holds the settings and cached steps of a blend, and turns both into and out of property lists. A
 * spec keeps one master record, a list of records for the pairs, a scope and an order; a record
 * may also carry the steps last drawn for its pair. Codes become text through small name tables,
 * in plain form for files and in localized form for the interface. Loading overlays what a
 * dictionary holds on the values already present, so the starting point matters: the factory
 * settings, or the user's defaults that a default-constructed spec copies. Copies between specs
 * leave the cached steps behind, while CLVBlend::drawWithRect fills those caches and later replays
 * them.
 */
#include "model/group/CLVBlendSpec.h"

#include "attributes/PathColorFill.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "platform/GraphicsContext.h"
#include "platform/UserDefaults.h"

#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace velloran {

Q_LOGGING_CATEGORY(lcBlendSpec, "velloran.model.blend")

namespace {

// The name does double duty: it is the text written to files and the key looked up for the
// localized text. Changing one would make stored blends fall back to another setting on reading.
struct BlendCodeName {
    std::int32_t code;
    const char *name;
};

constexpr std::array<BlendCodeName, 2> kBlendScopeNames = {{{kBlendScopeIndividual, "Individual"},
                                                            {kBlendScopeAll, "All"}}};
// Two codes share the name "Painting". Code to name works for both, but name to code stops at the
// first match, so the lookup by name and the list of names leave out the first entry.
constexpr std::array<BlendCodeName, 11> kBlendOrderNames = {{
    {kBlendOrderNone, "Painting"},
    {kBlendOrderPainting, "Painting"},
    {kBlendOrderLeftEdges, "Left Edges"},
    {kBlendOrderCentersAcross, "Centers Across"},
    {kBlendOrderRightEdges, "Right Edges"},
    {kBlendOrderTops, "Tops"},
    {kBlendOrderCentersDown, "Centers Down"},
    {kBlendOrderBottoms, "Bottoms"},
    {kBlendOrderMinimumRadial, "Minimum Radial"},
    {kBlendOrderAverageRadial, "Average Radial"},
    {kBlendOrderMaximumRadial, "Maximum Radial"},
}};
constexpr std::array<BlendCodeName, 2> kBlendMatchNames = {{{kBlendMatchVertex, "Vertex"}, {kBlendMatchAlong, "Along"}}};
constexpr std::array<BlendCodeName, 3> kBlendSpacingNames = {
    {{kBlendSpacingAuto, "Auto"}, {kBlendSpacingManual, "Manual"}, {kBlendSpacingSpace, "Space"}}};

QString blendCodeText(const char *name, bool localize)
{
    const QString key = QString::fromLatin1(name);
    return localize ? clvLocalizedString(key) : key;
}

// A code outside the table gives no name, and the archive writers then leave its key out instead
// of storing a made-up value.
std::optional<QString> blendNameOfCode(std::span<const BlendCodeName> table, std::int32_t code, bool localize)
{
    for (const BlendCodeName &entry : table) {
        if (entry.code == code)
            return blendCodeText(entry.name, localize);
    }
    return std::nullopt;
}

// The name is compared in the form the caller asks for: with localize false a translated name does
// not match and the fallback is returned. The comparison is exact, including case.
std::int32_t blendCodeOfName(std::span<const BlendCodeName> table, const QString &name, bool localize,
                             std::int32_t fallback)
{
    for (const BlendCodeName &entry : table) {
        if (blendCodeText(entry.name, localize) == name)
            return entry.code;
    }
    return fallback;
}

// The names come in table order, so a position in the list is a position in the span passed in,
// not a code.
QStringList blendNameList(std::span<const BlendCodeName> table)
{
    QStringList names;
    for (const BlendCodeName &entry : table)
        names.append(blendCodeText(entry.name, true));
    return names;
}

QString blendKey(const char *key)
{
    return QString::fromLatin1(key);
}

// A stored integer read as a 32-bit value: number text or a number, out-of-range values held at
// the nearest end and anything that is not a number read as 0.
std::int64_t storedBlendInteger(const PlistValue &value)
{
    const double number = plistDoubleValue(value);
    if (!std::isfinite(number))
        return 0;
    // The range is applied before the cast because converting a double that the integer type can't
    // hold is undefined. The cast drops the fraction: 12.7 gives 12, and 3000000000 gives
    // 2147483647. An infinity has already been read as 0 above, not as the nearest end.
    constexpr double lowest = double(std::numeric_limits<std::int32_t>::min());
    constexpr double highest = double(std::numeric_limits<std::int32_t>::max());
    return std::int64_t(std::clamp(number, lowest, highest));
}

GraphicsColor blendDrawingColor(const Color &color)
{
    return graphicsColorFromColor(color);
}

} // namespace

// Negative counts become 0, so -3 steps means no steps; counts above kBlendMaxSteps are held
// there.
std::int64_t cappedBlendSteps(std::int64_t steps)
{
    return std::clamp<std::int64_t>(steps, 0, kBlendMaxSteps);
}

double clampedBlendFillFraction(double fraction)
{
    // NaN needs its own test: its comparisons are all false, so std::clamp would hand it back
    // unchanged.
    if (std::isnan(fraction))
        return kBlendMinFillFraction;
    return std::clamp(fraction, kBlendMinFillFraction, kBlendMaxFillFraction);
}

// --- CLVBlendPath ---------------------------------------------------------------------------------

void CLVBlendPath::setBlendPath(BezierPath path)
{
    blendPath_ = std::move(path);
    if (blendPath_.elementCount() < 1)
        return;
    // Half the stroke lies outside the outline, so a line width of 4 moves each edge of the bounds
    // out by 2. The width is read here once; it must be set on the path before this call, as
    // drawWithRect does by applying the style first.
    const double half = blendPath_.lineWidth() / 2;
    blendBounds_ = rectInset(blendPath_.bounds(), -half, -half);
}

void CLVBlendPath::fillInRect(const Rect &rect) const
{
    // The bounds include the stroke's margin, so a fill may be drawn when only that margin meets
    // the rectangle. A step without a fill colour draws no fill.
    if (!blendFillColor_ || !rectsIntersect(blendBounds_, rect))
        return;
    fillPathWithColor(GraphicsContext::current(), blendPath_, *blendFillColor_);
}

void CLVBlendPath::strokeInRect(const Rect &rect) const
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !blendLineColor_ || !rectsIntersect(blendBounds_, rect))
        return;
    context->setStrokeColor(blendDrawingColor(*blendLineColor_));
    context->strokePath(blendPath_);
}

void CLVBlendPath::movePathWithVector(Point vector)
{
    // Path and bounds must move together: the draw methods test the bounds against the dirty
    // rectangle, and bounds left at the old place would make them skip a step that is visible at
    // the new one.
    blendPath_.transform(AffineTransform::translation(vector.x, vector.y));
    blendBounds_.origin.x += vector.x;
    blendBounds_.origin.y += vector.y;
}

// --- CLVBlendSpecRec ------------------------------------------------------------------------------

CLVBlendSpecRec CLVBlendSpecRec::copyWithoutCache() const
{
    CLVBlendSpecRec copy = *this;
    // No cache and an empty cache differ: without one, drawWithRect computes the pair again, while
    // an empty one counts as drawn and replays nothing.
    copy.blendPathCache_.reset();
    return copy;
}

void CLVBlendSpecRec::drawCacheWithRect(const Rect &rect) const
{
    if (!blendPathCache_)
        return;
    // Each step is filled and stroked before the next one begins, so later steps cover the
    // outlines of earlier ones. Filling the whole run first and stroking it afterwards would let
    // covered outlines show through.
    for (const CLVBlendPath &step : *blendPathCache_) {
        step.fillInRect(rect);
        step.strokeInRect(rect);
    }
}

void CLVBlendSpecRec::moveBlendPathCacheWithVector(Point vector)
{
    if (!blendPathCache_)
        return;
    // Shifting the steps keeps the cache usable after a move, without computing the pair again.
    for (CLVBlendPath &step : *blendPathCache_)
        step.movePathWithVector(vector);
}

std::optional<QString> CLVBlendSpecRec::nameFromBlendMatch(std::int32_t match, bool localize)
{
    return blendNameOfCode(kBlendMatchNames, match, localize);
}

std::int32_t CLVBlendSpecRec::blendMatchFromName(const QString &name, bool localize)
{
    // An unknown name reads as vertex matching.
    return blendCodeOfName(kBlendMatchNames, name, localize, kBlendMatchVertex);
}

const QStringList &CLVBlendSpecRec::blendMatchNameStrings()
{
    // The list is built on the first call and kept, so its language is the one in force at that
    // moment.
    static const QStringList names = blendNameList(kBlendMatchNames);
    return names;
}

std::optional<QString> CLVBlendSpecRec::nameFromBlendSpacing(std::int32_t spacing, bool localize)
{
    return blendNameOfCode(kBlendSpacingNames, spacing, localize);
}

std::int32_t CLVBlendSpecRec::blendSpacingFromName(const QString &name, bool localize)
{
    // An unknown name reads as automatic spacing.
    return blendCodeOfName(kBlendSpacingNames, name, localize, kBlendSpacingAuto);
}

const QStringList &CLVBlendSpecRec::blendSpacingNameStrings()
{
    static const QStringList names = blendNameList(kBlendSpacingNames);
    return names;
}

PlistDictionary CLVBlendSpecRec::propertyListWith(const ArchiveWriting &writing) const
{
    // The cached steps are not written; they are computed again on drawing. Numbers are stored as
    // text, which storedBlendInteger and plistDoubleValue read back.
    PlistDictionary propertyList;
    propertyList.insert(blendKey(kBlendStartKey), PlistValue::string(QString::number(blendStart_)));
    propertyList.insert(blendKey(kBlendStepsKey), PlistValue::string(QString::number(blendSteps_)));
    propertyList.insert(blendKey(kBlendFillFractionKey),
                        PlistValue::string(compactNumberString(writing.digits, blendFillFraction_)));
    // Names are written unlocalized so that a file reads the same under any interface language.
    if (const std::optional<QString> match = nameFromBlendMatch(blendMatch_, false))
        propertyList.insert(blendKey(kBlendMatchKey), PlistValue::string(*match));
    if (const std::optional<QString> spacing = nameFromBlendSpacing(blendSpacing_, false))
        propertyList.insert(blendKey(kBlendSpacingKey), PlistValue::string(*spacing));
    return propertyList;
}

void CLVBlendSpecRec::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // A missing key leaves the field as it is, which lets a partial dictionary change only some
    // settings. Values that are present are brought into range first: a stored step count of "-5"
    // becomes 0.
    if (const PlistValue &fraction = propertyList.value(blendKey(kBlendFillFractionKey)); !fraction.isNone())
        blendFillFraction_ = clampedBlendFillFraction(plistDoubleValue(fraction));
    if (const PlistValue &steps = propertyList.value(blendKey(kBlendStepsKey)); !steps.isNone())
        blendSteps_ = cappedBlendSteps(storedBlendInteger(steps));
    if (const PlistValue &match = propertyList.value(blendKey(kBlendMatchKey)); !match.isNone())
        blendMatch_ = blendMatchFromName(match.toString(), false);
    if (const PlistValue &spacing = propertyList.value(blendKey(kBlendSpacingKey)); !spacing.isNone())
        blendSpacing_ = blendSpacingFromName(spacing.toString(), false);
    // A start that no path has (negative, or past a member that lost segments) is read as it
    // stands and taken as 0 where the blend uses it.
    if (const PlistValue &start = propertyList.value(blendKey(kBlendStartKey)); !start.isNone())
        blendStart_ = storedBlendInteger(start);
}

// --- CLVBlendSpec ---------------------------------------------------------------------------------

CLVBlendSpec::CLVBlendSpec(FactoryTag)
{
    // This path must not go through the default constructor, which copies userDefaultBlendSpec():
    // that function builds its object from these factory settings, and would re-enter its own
    // initialisation. The result has a master with 8 steps and no records.
    CLVBlendSpecRec master;
    master.setBlendSteps(8);
    masterBlendSpecRec_ = master;
}

CLVBlendSpec CLVBlendSpec::makeDefaultDefault()
{
    return CLVBlendSpec(FactoryTag{});
}

// Delegating to the factory settings means that keys missing from the dictionary take factory
// values, not the user's defaults.
CLVBlendSpec::CLVBlendSpec(const PlistDictionary &propertyList) : CLVBlendSpec(FactoryTag{})
{
    loadPropertyListRepresentation(propertyList);
}

const std::shared_ptr<const CLVBlendSpec> &CLVBlendSpec::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVBlendSpec> factory = std::make_shared<const CLVBlendSpec>(makeDefaultDefault());
    return factory;
}

CLVBlendSpec::CLVBlendSpec()
{
    // The defaults are copied at this moment; later changes to them do not reach a spec that
    // already exists.
    copyBlendSpecContents(userDefaultBlendSpec());
}

CLVBlendSpec::CLVBlendSpec(const CLVBlendSpec &other)
{
    // A memberwise copy would take the cached steps along, so the contents go through the copy
    // that drops them.
    copyBlendSpecContents(other);
}

CLVBlendSpec &CLVBlendSpec::operator=(const CLVBlendSpec &other)
{
    // Assigning a spec to itself keeps its caches, whereas copyBlendSpecContents called directly
    // with itself drops them.
    if (this != &other)
        copyBlendSpecContents(other);
    return *this;
}

void CLVBlendSpec::copyBlendSpecContents(const CLVBlendSpec &source)
{
    // Without this branch the clear() below would empty the very list about to be copied. Dropping
    // the caches gives the same outcome as copying from another spec.
    if (this == &source) {
        clearBlendPathCache();
        return;
    }
    blendSpecRecs_.clear();
    blendSpecRecs_.reserve(source.blendSpecRecs_.size());
    for (const CLVBlendSpecRec &record : source.blendSpecRecs_)
        blendSpecRecs_.push_back(record.copyWithoutCache());
    // The reset matters when the source has no master: the old one must not survive the copy.
    masterBlendSpecRec_.reset();
    if (source.masterBlendSpecRec_)
        masterBlendSpecRec_ = source.masterBlendSpecRec_->copyWithoutCache();
    blendScope_ = source.blendScope_;
    blendOrder_ = source.blendOrder_;
}

void CLVBlendSpec::clearBlendPathCache()
{
    for (CLVBlendSpecRec &record : blendSpecRecs_)
        record.setBlendPathCache(std::nullopt);
    // The master can hold a cache too, since the drawing pass falls back on it for a pair without
    // a record.
    if (masterBlendSpecRec_)
        masterBlendSpecRec_->setBlendPathCache(std::nullopt);
}

std::optional<QString> CLVBlendSpec::nameFromBlendScope(std::int32_t scope, bool localize)
{
    return blendNameOfCode(kBlendScopeNames, scope, localize);
}

std::int32_t CLVBlendSpec::blendScopeFromName(const QString &name, bool localize)
{
    return blendCodeOfName(kBlendScopeNames, name, localize, kBlendScopeIndividual);
}

const QStringList &CLVBlendSpec::blendScopeNameStrings()
{
    static const QStringList names = blendNameList(kBlendScopeNames);
    return names;
}

std::optional<QString> CLVBlendSpec::nameFromBlendOrder(std::int32_t order, bool localize)
{
    return blendNameOfCode(kBlendOrderNames, order, localize);
}

std::int32_t CLVBlendSpec::blendOrderFromName(const QString &name, bool localize)
{
    // From 7077 on: a stored "Painting" is the painting order proper, never the unsorted mark.
    return blendCodeOfName(std::span(kBlendOrderNames).subspan(1), name, localize, kBlendOrderPainting);
}

const QStringList &CLVBlendSpec::blendOrderNameStrings()
{
    // The first entry is skipped so that "Painting" appears once; position 0 stands for
    // kBlendOrderPainting.
    static const QStringList names = blendNameList(std::span(kBlendOrderNames).subspan(1));
    return names;
}

std::optional<PlistArray> CLVBlendSpec::blendSpecRecsDicts(const ArchiveWriting &writing) const
{
    // With no records the caller leaves the key out, and a later load then keeps whatever records
    // the spec already has.
    if (blendSpecRecs_.empty())
        return std::nullopt;
    PlistArray array;
    array.reserve(Index(blendSpecRecs_.size()));
    for (const CLVBlendSpecRec &record : blendSpecRecs_)
        array.append(PlistValue(record.propertyListWith(writing)));
    return array;
}

std::optional<PlistDictionary> CLVBlendSpec::propertyListWith(const ArchiveWriting &writing) const
{
    // Without a master nothing is written at all, not even the scope and order.
    if (!masterBlendSpecRec_)
        return std::nullopt;
    PlistDictionary propertyList;
    propertyList.insert(blendKey(kMasterBlendSpecRecKey), PlistValue(masterBlendSpecRec_->propertyListWith(writing)));
    if (const std::optional<QString> scope = nameFromBlendScope(blendScope_, false))
        propertyList.insert(blendKey(kBlendScopeKey), PlistValue::string(*scope));
    if (const std::optional<QString> order = nameFromBlendOrder(blendOrder_, false))
        propertyList.insert(blendKey(kBlendOrderKey), PlistValue::string(*order));
    if (std::optional<PlistArray> records = blendSpecRecsDicts(writing))
        propertyList.insert(blendKey(kBlendSpecRecordsKey), PlistValue(std::move(*records)));
    return propertyList;
}

void CLVBlendSpec::setBlendSpecRecsFromArray(const PlistArray &array)
{
    // The stored list replaces the present one, so an empty array removes every record.
    blendSpecRecs_.clear();
    for (const PlistValue &entry : array) {
        // A skipped entry leaves no gap: from a dictionary, a text and a dictionary come two
        // records, and the third entry's settings land at index 1. Each record starts from its own
        // defaults, not from the master.
        if (!entry.isDictionary())
            continue;
        CLVBlendSpecRec record;
        record.loadPropertyListRepresentation(entry.toDictionary());
        blendSpecRecs_.push_back(std::move(record));
    }
}

void CLVBlendSpec::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // Records are replaced as a whole, but the master below is merged key by key into the existing
    // one, or into a new record when there is none.
    if (const PlistValue &records = propertyList.value(blendKey(kBlendSpecRecordsKey)); records.isArray())
        setBlendSpecRecsFromArray(records.toArray());
    if (const PlistValue &scope = propertyList.value(blendKey(kBlendScopeKey)); !scope.isNone())
        blendScope_ = blendScopeFromName(scope.toString(), false);
    if (const PlistValue &order = propertyList.value(blendKey(kBlendOrderKey)); !order.isNone())
        blendOrder_ = blendOrderFromName(order.toString(), false);
    if (const PlistValue &master = propertyList.value(blendKey(kMasterBlendSpecRecKey)); master.isDictionary()) {
        if (!masterBlendSpecRec_)
            masterBlendSpecRec_ = CLVBlendSpecRec();
        masterBlendSpecRec_->loadPropertyListRepresentation(master.toDictionary());
    }
}

void CLVBlendSpec::dumpBlendSpec() const
{
    // Codes without a name print as this empty text.
    const QString none;
    qCDebug(lcBlendSpec, "_blendScope = %s", qUtf8Printable(nameFromBlendScope(blendScope_, false).value_or(none)));
    qCDebug(lcBlendSpec, "_blendOrder = %s", qUtf8Printable(nameFromBlendOrder(blendOrder_, false).value_or(none)));
    qCDebug(lcBlendSpec, "number blendSpecRecords = %ld", long(blendSpecRecs_.size()));
    for (std::size_t i = 0; i < blendSpecRecs_.size(); ++i) {
        const CLVBlendSpecRec &record = blendSpecRecs_[i];
        qCDebug(lcBlendSpec, "blendSpecRec %ld, nSteps: %ld  blendMatch = %s blendSpacing = %s", long(i),
                long(record.blendSteps()),
                qUtf8Printable(CLVBlendSpecRec::nameFromBlendMatch(record.blendMatch(), false).value_or(none)),
                qUtf8Printable(CLVBlendSpecRec::nameFromBlendSpacing(record.blendSpacing(), false).value_or(none)));
    }
}

CLVBlendSpec &userDefaultBlendSpec()
{
    // The object is built on the first call, with the stored settings laid over the factory ones,
    // and is never deleted, so the reference stays valid even while other static objects are
    // destroyed at exit. Callers get it modifiable: a change shows in specs default-constructed
    // afterwards, and nothing here writes it back to the user defaults.
    static CLVBlendSpec *shared = [] {
        auto *spec = new CLVBlendSpec(CLVBlendSpec::makeDefaultDefault());
        const PlistValue &stored = UserDefaults::standard().value(blendKey(kBlendUserDefaultsKey));
        if (stored.isDictionary())
            spec->loadPropertyListRepresentation(stored.toDictionary());
        return spec;
    }();
    return *shared;
}

} // namespace velloran
