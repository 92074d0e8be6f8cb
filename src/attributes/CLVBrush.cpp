/*
 * Turns a stored brush dictionary into a CLVBrush, copies it, compares it with others for sharing,
 * and writes it back as a dictionary. The brush type steers this work: it is read first, and it
 * decides which fields are copied, compared and written. Reading goes through
 * BrushDictionaryReader, which replaces bad values and remembers that it did; a dictionary that
 * needed no replacement can then be kept in keptPropertyList_ as it came. The set of paths is held
 * by shared pointer to const, so a change means putting a new set in place, and any kept
 * dictionary that described the old one must go. The user's default brush lives in one holder
 * behind defaultBrush and setUserDefault.
 */
#include "attributes/CLVBrush.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/BrushArchiveReading.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableBrush.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/WordCodes.h"
#include "geometry/CLVBezSegment.h"

#include <array>
#include <cmath>
#include <limits>

namespace velloran {

using namespace attributevalues;

namespace {

// Names the kind of entry to look for when a brush refers to its set by a string instead of
// holding the dictionary itself.
constexpr char kCLVBrushPathsStoredClass[] = "CLVBrushPaths";

// Tolerances of the equality: guides, cycle fractions and scales; intervals; and the scale a
// cycle brush writes only when it differs from 1.
constexpr double kBrushFractionTolerance = 0.005;
constexpr double kBrushIntervalTolerance = 0.001;
constexpr double kBrushUnitScaleTolerance = 0.001;
// A stored count above this is damage, not a sequence anyone laid: it reads as no count, so
// that a hostile file cannot make the placement lay billions of copies.
constexpr std::int64_t kBrushMostStoredCount = 1000000;

// The numbers are the BrushType values and their order carries meaning: the range tests below take
// 1 to 4, 5 to 8 and 6 to 8 as families, so a type inserted in the middle would change which
// fields are read, compared and written. The unlocalized names are what the type key stores, so
// changing one makes dictionaries already written read as None.
constexpr std::array<CodeName, 10> kBrushTypeNames{{
    {0, "None"},
    {1, "Artistic"},
    {2, "Stretch"},
    {3, "Stretch Between"},
    {4, "Proportional"},
    {5, "Interval"},
    {6, "Sequence"},
    {7, "Repeat Sequence"},
    {8, "Reflect Sequence"},
    {9, "Cycle"},
}};

// As with the type names, the unlocalized text is what gets stored, and code 0 is also the answer
// for a name that is not found.
constexpr std::array<CodeName, 2> kBrushStyleNames{{
    {0, "From Path"},
    {1, "From Brush"},
}};

// The static sits inside the function so that it is made at the first call and not during program
// start, and so that the getter and the setter at the end work on the same holder.
KeptUserDefault<CLVBrush> &keptDefaultBrush()
{
    static KeptUserDefault<CLVBrush> kept(kBrushDefaultsKey);
    return kept;
}

std::int32_t brushTypeCode(BrushType type)
{
    return std::int32_t(type);
}

// Both ends belong to the range, and the test relies on the enum's values following the table
// above.
bool brushTypeIn(BrushType type, int lowest, int highest)
{
    return brushTypeCode(type) >= lowest && brushTypeCode(type) <= highest;
}

// Interval, Sequence, Repeat Sequence and Reflect Sequence: the types that use an interval, an
// along-reference method, a sequence transform and a phase.
bool brushIsCopyFamily(BrushType type)
{
    return brushTypeIn(type, 5, 8);
}

// Artistic, Stretch, Stretch Between and Proportional: the types for which the curve-linear flag
// is read, compared and written.
bool brushPlacesAlong(BrushType type)
{
    return brushTypeIn(type, 1, 4);
}

// The copy family without Interval, which has no count of its own.
bool brushCounts(BrushType type)
{
    return brushTypeIn(type, 6, 8);
}

// The bound itself still agrees. A NaN on either side never does, since every comparison with NaN
// is false.
bool withinBrushTolerance(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// A stored transform: a dictionary of coefficients or a matrix text; anything else, or numbers
// that are not finite, the identity. A present key always gives a transform.
AffineTransform storedBrushTransform(const PlistValue &value)
{
    AffineTransform transform = AffineTransform::identity();
    if (value.isDictionary()) {
        transform = transformStructFromPlist(value.toDictionary());
    } else if (value.isString()) {
        QByteArray scratch;
        transform = transformFromMatrixString(value.toString(), scratch);
    }
    // One coefficient that is not finite discards the whole transform: keeping the other five
    // would give a map that nobody stored.
    const std::array<double, 6> coefficients{transform.m11, transform.m12, transform.m21,
                                             transform.m22, transform.tX,  transform.tY};
    for (double coefficient : coefficients) {
        if (!std::isfinite(coefficient))
            return AffineTransform::identity();
    }
    return transform;
}

// An absent transform agrees with an identity one.
bool brushTransformsAgree(const std::optional<AffineTransform> &a, const std::optional<AffineTransform> &b)
{
    // Two present transforms go to transformsAreEqual; with just one present, the question is
    // whether that one is the identity. This mirrors insertBrushTransform, which leaves an
    // identity out, so a brush holding an explicit identity still matches itself after being
    // written and read back without one.
    if (!a && !b)
        return true;
    if (!a)
        return !transformIsNotIdentity(*b);
    if (!b)
        return !transformIsNotIdentity(*a);
    return transformsAreEqual(*a, *b);
}

// Writes nothing for an absent or identity transform. Both therefore come back as absent, which
// brushTransformsAgree counts as the same.
void insertBrushTransform(PlistDictionary &dictionary, const char *key, const std::optional<AffineTransform> &transform,
                          int digits)
{
    if (transform && transformIsNotIdentity(*transform))
        dictionary.insert(keyString(key), PlistValue::string(matrixStringFromTransform(*transform, digits)));
}

// The reader's view of one brush dictionary: finite numbers or the default, and whether a
// value had to be replaced (then the brush rebuilds its dictionary).
class BrushDictionaryReader {
public:
    // The dictionary is held by reference and the store by plain pointer, so a reader must not
    // outlive the call that made it. The store may be null; then a set given by a string cannot be
    // looked up.
    BrushDictionaryReader(const PlistDictionary &propertyList, const CLVArchiveStore *store)
        : propertyList_(propertyList), store_(store)
    {
    }

    [[nodiscard]] const PlistValue &value(const char *key) const { return propertyList_.value(keyString(key)); }
    [[nodiscard]] bool has(const char *key) const { return !value(key).isNone(); }

    // A finite number (or number text); the fallback for an absent key, and for anything else,
    // which marks a correction.
    double number(const char *key, double fallback)
    {
        // An absent key is normal and gives the fallback quietly. A key that is present but holds
        // no finite number gives the same fallback and sets corrected_, so that the unusable value
        // is not kept and written out again.
        const PlistValue &stored = value(key);
        if (stored.isNone())
            return fallback;
        if (const std::optional<double> read = strictFiniteDouble(stored))
            return *read;
        corrected_ = true;
        return fallback;
    }

    // A count of copies: a whole number from 0 to the most a file may hold, else none.
    double count(const char *key)
    {
        const PlistValue &stored = value(key);
        if (stored.isNone())
            return 0;
        const std::optional<double> read = strictFiniteDouble(stored);
        // A count of exactly 1000000 passes, while 1000001 or -1 reads as 0 and marks a
        // correction.
        if (!read || *read < 0 || *read > double(kBrushMostStoredCount)) {
            corrected_ = true;
            return 0;
        }
        // A fraction is cut off, not rounded: 2.7 gives 2.
        return std::trunc(*read);
    }

    [[nodiscard]] bool yes(const char *key) const { return isYes(value(key)); }

    // Gives the set from a dictionary held in place or, when there is a store, from the entry a
    // string refers to. Anything else gives null, which the rest of the class treats as a brush
    // without paths.
    CLVBrushPathsPtr brushPaths()
    {
        const PlistValue &stored = value(kBrushPathsKey);
        std::optional<PlistDictionary> dictionary;
        if (stored.isDictionary()) {
            dictionary = stored.toDictionary();
        } else if (stored.isString() && store_) {
            // Counts as a correction even though the value may be perfectly good: propertyListWith
            // writes the set in place, so a dictionary holding a reference must not be kept as
            // this brush's own.
            corrected_ = true;
            if (const BrushArchiveReading *reading = brushArchiveReading())
                dictionary = reading->storedDictionary(keyString(kCLVBrushPathsStoredClass), stored, store_);
        }
        if (!dictionary)
            return nullptr;
        auto paths = std::make_shared<const CLVBrushPaths>(*dictionary, store_);
        // The brush's dictionary contains the set's. If the set did not keep its own as it was
        // read, the brush must not keep the outer one either, or it would write back the very
        // content the set refused.
        corrected_ = corrected_ || !paths->hasImmutablePropertyList();
        return paths;
    }

    // Absent and malformed stay distinct here: no key gives no transform, while a key with an
    // unusable value gives an identity.
    std::optional<AffineTransform> transform(const char *key) const
    {
        const PlistValue &stored = value(key);
        if (stored.isNone())
            return std::nullopt;
        return storedBrushTransform(stored);
    }

    [[nodiscard]] bool corrected() const { return corrected_; }

private:
    const PlistDictionary &propertyList_;
    const CLVArchiveStore *store_;
    bool corrected_ = false;
};

} // namespace

// --- names --------------------------------------------------------------------------------------

BrushType brushTypeFromName(const QString &name, bool localized)
{
    // A name that is not in the table reads as code 0, None, so a brush of an unknown type lays
    // nothing instead of being taken for another type.
    return BrushType(codeOfName(kBrushTypeNames, name, localized).value_or(0));
}

QString brushTypeName(BrushType type, bool localized)
{
    return nameOfCode(kBrushTypeNames, brushTypeCode(type), localized);
}

BrushStyle brushStyleFromName(const QString &name, bool localized)
{
    // An unknown name falls back to From Path. This differs from a missing style key, which
    // readPropertyList takes as From Brush.
    return BrushStyle(codeOfName(kBrushStyleNames, name, localized).value_or(0));
}

QString brushStyleName(BrushStyle style, bool localized)
{
    return nameOfCode(kBrushStyleNames, std::int32_t(style), localized);
}

const QStringList &brushStyleNames()
{
    // Built at the first call and then shared, so the localized texts stay those of that moment
    // even if the language changes later.
    static const QStringList names{brushStyleName(BrushStyle::FromPath, true), brushStyleName(BrushStyle::FromBrush, true)};
    return names;
}

// --- construction -------------------------------------------------------------------------------

CLVBrush::CLVBrush() : work_(std::make_unique<CLVBrushWork>()) {}

// A plain copy of the fields whatever the type, made by the assignment below. The copy
// constructor, in contrast, drops what the type does not use and may turn the paths of a cycle.
CLVBrush::CLVBrush(const CLVBrush &other, FieldCopy) : ArchivableAttribute(other), work_(std::make_unique<CLVBrushWork>())
{
    CLVBrush::operator=(other);
}

// The set of paths is shared with the other brush, not duplicated. work_ is left out because each
// brush owns its own. A field added to the class must be added here and in the copy constructor,
// as neither is generated.
CLVBrush &CLVBrush::operator=(const CLVBrush &other)
{
    if (this == &other)
        return *this;
    brushType_ = other.brushType_;
    brushPaths_ = other.brushPaths_;
    startGuideFraction_ = other.startGuideFraction_;
    endGuideFraction_ = other.endGuideFraction_;
    brushStyle_ = other.brushStyle_;
    brushTransform_ = other.brushTransform_;
    sequenceBrushTransform_ = other.sequenceBrushTransform_;
    alongReferenceMethod_ = other.alongReferenceMethod_;
    intervalSequenceBrush_ = other.intervalSequenceBrush_;
    countSequenceBrush_ = other.countSequenceBrush_;
    phaseFractionBrush_ = other.phaseFractionBrush_;
    startCycleFraction_ = other.startCycleFraction_;
    endCycleFraction_ = other.endCycleFraction_;
    xScaleCycle_ = other.xScaleCycle_;
    yScaleCycle_ = other.yScaleCycle_;
    syncCycle_ = other.syncCycle_;
    curveLinear_ = other.curveLinear_;
    return *this;
}

// Copies by type: fields that the type does not use stay at their defaults. Copying an Artistic
// brush that still carries an interval of 12 from an earlier type, for instance, does not take the
// 12 along.
CLVBrush::CLVBrush(const CLVBrush &other) : ArchivableAttribute(other), work_(std::make_unique<CLVBrushWork>())
{
    startGuideFraction_ = other.startGuideFraction_;
    endGuideFraction_ = other.endGuideFraction_;
    curveLinear_ = other.curveLinear_;
    brushType_ = other.brushType_;
    phaseFractionBrush_ = other.phaseFractionBrush_;
    startCycleFraction_ = other.startCycleFraction_;
    endCycleFraction_ = other.endCycleFraction_;
    xScaleCycle_ = other.xScaleCycle_;
    yScaleCycle_ = other.yScaleCycle_;
    syncCycle_ = other.syncCycle_;
    brushStyle_ = other.brushStyle_;
    // A brush of type None passes on neither its set of paths nor its transform.
    if (brushType_ != BrushType::None) {
        brushPaths_ = other.brushPaths_;
        brushTransform_ = other.brushTransform_;
        if (brushIsCopyFamily(brushType_)) {
            alongReferenceMethod_ = other.alongReferenceMethod_;
            sequenceBrushTransform_ = other.sequenceBrushTransform_;
            intervalSequenceBrush_ = other.intervalSequenceBrush_;
            if (brushCounts(brushType_))
                countSequenceBrush_ = other.countSequenceBrush_;
        }
    }
    // This must come after the set has been copied, since it examines and may replace brushPaths_.
    // The result is kept in a flag because a turned set no longer agrees with the other brush's
    // dictionary, which must then not be taken over on the next line.
    const bool reversed = brushType_ == BrushType::Cycle && runCheckPathDirection();
    if (other.keptPropertyList_ && !reversed)
        keptPropertyList_ = other.keptPropertyList_;
}

// The order matters: the fields are read, a cycle's paths are turned if needed, and just then is
// it decided whether the source dictionary still describes the brush.
CLVBrush::CLVBrush(const PlistDictionary &propertyList, const CLVArchiveStore *store) : work_(std::make_unique<CLVBrushWork>())
{
    endCycleFraction_ = 1;
    const bool corrected = readPropertyList(propertyList, store, false);
    const bool reversed = brushType_ == BrushType::Cycle && runCheckPathDirection();
    // A dictionary with keys of its own (another program's, or damage) is not written back.
    const bool ownKeysOnly = brushDictionaryHasOnlyKeys(
        propertyList, {kBrushTypeKey, kBrushPathsKey, kBrushStartGuideKey, kBrushEndGuideKey, kBrushCurveLinearKey,
                       kBrushStartCycleFractionKey, kBrushEndCycleFractionKey, kBrushXScaleCycleKey, kBrushYScaleCycleKey,
                       kBrushSyncCycleKey, kBrushTransformKey, kBrushCountKey, kBrushIntervalKey, kBrushAlongRefMethodKey,
                       kBrushSequenceTransformKey, kBrushPhaseFractionKey, kBrushStyleKey});
    // All three conditions are needed: no value was replaced, no path was turned, and no foreign
    // key is present. Otherwise nothing is kept, and the dictionary has to be built from the
    // fields.
    if (!corrected && !reversed && ownKeysOnly)
        keptPropertyList_ = propertyList;
}

CLVBrush::~CLVBrush() = default;

const std::shared_ptr<const CLVBrush> &CLVBrush::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVBrush> shared = makeSharedDefault<CLVBrush>();
    return shared;
}

// Fills the fields and answers whether something had to be corrected. With mutableReader, guides,
// cycle values and phase are left untouched for types that do not use them; without it they are
// read for every type.
bool CLVBrush::readPropertyList(const PlistDictionary &propertyList, const CLVArchiveStore *store, bool mutableReader)
{
    BrushDictionaryReader reader(propertyList, store);
    // The type comes first because the branches further down depend on it. A missing type, or one
    // that is not text, is None.
    const std::optional<QString> typeName = text(reader.value(kBrushTypeKey));
    brushType_ = typeName ? brushTypeFromName(*typeName, false) : BrushType::None;
    brushPaths_ = reader.brushPaths();
    brushTransform_ = reader.transform(kBrushTransformKey);
    // Three cases: no key means From Brush, a known name means that style, and an unreadable or
    // unknown value means From Path. The writer therefore always stores the style, since leaving
    // out From Path would turn it into From Brush on reading.
    if (reader.has(kBrushStyleKey)) {
        const std::optional<QString> styleName = text(reader.value(kBrushStyleKey));
        brushStyle_ = styleName ? brushStyleFromName(*styleName, false) : BrushStyle::FromPath;
    } else {
        brushStyle_ = BrushStyle::FromBrush;
    }

    // The mutable reader takes each key only for the types that write it.
    const bool readsGuides = !mutableReader || brushType_ == BrushType::StretchBetween;
    const bool readsCycle = !mutableReader || brushType_ == BrushType::Cycle;
    const bool readsPhase = !mutableReader || brushIsCopyFamily(brushType_);

    bool guideChanged = false;
    if (readsGuides) {
        startGuideFraction_ = reader.number(kBrushStartGuideKey, kBrushDefaultStartGuide);
        endGuideFraction_ = reader.number(kBrushEndGuideKey, kBrushDefaultEndGuide);
        if (startGuideFraction_ < kBrushLowestGuide) {
            startGuideFraction_ = kBrushLowestGuide;
            guideChanged = true;
        }
        if (endGuideFraction_ > kBrushHighestGuide) {
            endGuideFraction_ = kBrushHighestGuide;
            guideChanged = true;
        }
        // Guides that cross are put right by moving the start to its lowest value; the end stays
        // where it is. This runs after both limits were applied, so it compares the values that
        // will really be used.
        if (startGuideFraction_ > endGuideFraction_) {
            startGuideFraction_ = kBrushLowestGuide;
            guideChanged = true;
        }
    }
    if (readsPhase)
        phaseFractionBrush_ = reader.number(kBrushPhaseFractionKey, 0);

    if (readsCycle) {
        startCycleFraction_ = reader.number(kBrushStartCycleFractionKey, 0);
        endCycleFraction_ = reader.number(kBrushEndCycleFractionKey, 1);
        if (startCycleFraction_ < 0)
            startCycleFraction_ = 0;
        if (endCycleFraction_ > 1)
            endCycleFraction_ = 1;
        // The two readers repair crossed fractions differently. A start of 0.8 with an end of 0.3
        // becomes 0.8 to 1 here, but 0 to 0.3 in the other branch. A start above 1, say 1.5 with
        // an end of 0.5, first sends the end to 1 and then falls back to 0 itself.
        if (mutableReader) {
            if (startCycleFraction_ > endCycleFraction_)
                endCycleFraction_ = 1;
            if (startCycleFraction_ > 1)
                startCycleFraction_ = 0;
        } else if (startCycleFraction_ > endCycleFraction_) {
            startCycleFraction_ = 0;
            // The start is already at least 0, so an end below 0 always lands in this branch: 0
            // and -0.2 become the full range 0 to 1.
            if (endCycleFraction_ < 0)
                endCycleFraction_ = 1;
        }
        xScaleCycle_ = reader.number(kBrushXScaleCycleKey, 1);
        yScaleCycle_ = reader.number(kBrushYScaleCycleKey, 1);
        syncCycle_ = reader.yes(kBrushSyncCycleKey);
    }

    if (brushPlacesAlong(brushType_))
        curveLinear_ = reader.yes(kBrushCurveLinearKey);

    if (brushIsCopyFamily(brushType_)) {
        intervalSequenceBrush_ = reader.number(kBrushIntervalKey, 0);
        if (brushType_ != BrushType::Interval)
            countSequenceBrush_ = reader.count(kBrushCountKey);
        // Without the key the method keeps the value the field already has; the writer relies on
        // that by leaving out method 0.
        if (reader.has(kBrushAlongRefMethodKey)) {
            const std::optional<QString> method = text(reader.value(kBrushAlongRefMethodKey));
            alongReferenceMethod_ = std::int32_t(startCenterEndFromString(method.value_or(QString()), false));
        }
        sequenceBrushTransform_ = reader.transform(kBrushSequenceTransformKey);
    }
    // True when a guide was moved or the reader replaced a value; the constructor then does not
    // keep the dictionary.
    return guideChanged || reader.corrected();
}

// Answers whether the set was replaced. checkPathDirection gives null when there is nothing to
// turn and otherwise a new set, so brushes sharing the old one are not affected. Callers test for
// a cycle brush first; this method does not.
bool CLVBrush::runCheckPathDirection()
{
    if (!brushPaths_)
        return false;
    CLVBrushPathsPtr turned = brushPaths_->checkPathDirection();
    if (!turned)
        return false;
    brushPaths_ = std::move(turned);
    // The kept dictionary still holds the paths as they were before turning.
    keptPropertyList_.reset();
    return true;
}

// --- queries ------------------------------------------------------------------------------------

std::uint64_t CLVBrush::countSequenceBrush() const
{
    // The setters hold any unsigned count; a value no unsigned can hold answers 0.
    if (!(countSequenceBrush_ >= 0) || countSequenceBrush_ >= 18446744073709551616.0)
        return 0;
    // The guard above is needed because converting a double that is NaN, negative beyond the
    // fraction or at least 2^64 to this type is undefined in C++. Within the range the fraction is
    // dropped: 3.9 gives 3.
    return std::uint64_t(countSequenceBrush_);
}

// A missing set answers 0 like an empty one, so targetMatches can compare the two without a case
// of its own.
std::int64_t CLVBrush::nBrushPaths() const
{
    return brushPaths_ ? brushPaths_->nBrushPaths() : 0;
}

CLVBrushPathPtr CLVBrush::brushPathWithIndex(std::int64_t index) const
{
    return brushPaths_ ? brushPaths_->brushPathWithIndex(index) : nullptr;
}

QString CLVBrush::nameBrush() const
{
    return brushPaths_ ? brushPaths_->nameBrushPath() : QString();
}

std::shared_ptr<const CLVGraphicStyle> CLVBrush::brushGraphicStyle() const
{
    return brushPaths_ ? brushPaths_->brushGraphicStyle() : nullptr;
}

CLVSupportedColorSpace CLVBrush::clvSupportedColorSpace() const
{
    // A color space is reported just for a brush that has a type, a set of paths and the From
    // Brush style.
    if (brushType_ == BrushType::None || brushStyle_ != BrushStyle::FromBrush || !brushPaths_)
        return CLVSupportedColorSpace::None;
    return brushPaths_->clvSupportedColorSpace();
}

// Works on a mutable copy, so this brush and its shared set stay as they are. Null means there was
// nothing to convert, and callers must be ready for it.
std::shared_ptr<const CLVBrush> CLVBrush::brushConvertedToSupportedColorSpace(CLVSupportedColorSpace space) const
{
    if (!brushPaths_ || brushType_ == BrushType::None)
        return nullptr;
    CLVMutableBrush converted(*this);
    converted.setPathBrushs(brushPaths_->mapToSupportedColorSpace(space));
    return converted.brush();
}

// --- the archive store's identity ---------------------------------------------------------------

int CLVBrush::hashIndex() const
{
    // Brushes that match have the same type and so fall into the same bin, which a lookup by bin
    // depends on. The reverse does not hold: Artistic and Stretch share bin 1, the copy family and
    // Cycle share bin 8, and targetMatches tells them apart.
    switch (brushType_) {
    case BrushType::Artistic:
    case BrushType::Stretch:
        return 1;
    case BrushType::StretchBetween:
        return 2;
    case BrushType::Proportional:
        return 4;
    case BrushType::Interval:
    case BrushType::Sequence:
    case BrushType::RepeatSequence:
    case BrushType::ReflectSequence:
    case BrushType::Cycle:
        return 8;
    case BrushType::None:
        break;
    }
    return 0;
}

bool CLVBrush::targetMatches(const ArchivableAttribute &other, bool matchGraphicStyles, bool matchName) const
{
    if (&other == this)
        return true;
    // The cast gives null for an attribute of another class, which then simply does not match.
    const auto *candidate = dynamic_cast<const CLVBrush *>(&other);
    if (!candidate || candidate->brushType_ != brushType_)
        return false;
    // Without a type nothing is laid, so whatever else the two brushes hold is not compared.
    if (brushType_ == BrushType::None)
        return true;

    bool match = false;
    // No set and an empty one lay the same nothing (and the writer leaves an empty set out).
    if (!brushPaths_ || !candidate->brushPaths_)
        match = nBrushPaths() == 0 && candidate->nBrushPaths() == 0;
    else
        match = brushPaths_->targetMatches(*candidate->brushPaths_, matchGraphicStyles, matchName);
    // The style is compared just when the caller asks for graphic styles to count; otherwise a
    // From Path and a From Brush brush may match.
    if (match && matchGraphicStyles)
        match = brushStyle_ == candidate->brushStyle_;
    if (match && brushType_ == BrushType::StretchBetween) {
        // Guides of 0.250 and 0.254 still match, 0.250 and 0.256 do not. The values are compared
        // for this type alone, as no other type writes them.
        if (!withinBrushTolerance(startGuideFraction_, candidate->startGuideFraction_, kBrushFractionTolerance) ||
            !withinBrushTolerance(endGuideFraction_, candidate->endGuideFraction_, kBrushFractionTolerance))
            return false;
    }
    if (match && brushType_ == BrushType::Cycle) {
        if (!withinBrushTolerance(endCycleFraction_, candidate->endCycleFraction_, kBrushFractionTolerance) ||
            !withinBrushTolerance(startCycleFraction_, candidate->startCycleFraction_, kBrushFractionTolerance) ||
            !withinBrushTolerance(yScaleCycle_, candidate->yScaleCycle_, kBrushFractionTolerance))
            return false;
        // A synchronised cycle stretches its piece to the host, so its own x scale is not used.
        if (syncCycle_ && candidate->syncCycle_)
            return true;
        // Both synchronised has already been answered, so from here on either one is, which is a
        // mismatch, or neither is, and then the x scales decide.
        if (syncCycle_ != candidate->syncCycle_)
            return false;
        return withinBrushTolerance(xScaleCycle_, candidate->xScaleCycle_, kBrushFractionTolerance);
    }
    if (match && brushPlacesAlong(brushType_))
        match = curveLinear_ == candidate->curveLinear_;
    // Codes 1 to 8 leave out Cycle, which has returned above when the sets matched.
    if (match && brushTypeIn(brushType_, 1, 8) && !brushTransformsAgree(brushTransform_, candidate->brushTransform_))
        return false;
    if (!match)
        return false;
    if (brushIsCopyFamily(brushType_)) {
        if (alongReferenceMethod_ != candidate->alongReferenceMethod_)
            return false;
        // Goes through the getter, so counts are compared as the whole numbers that are written,
        // not as the doubles behind them.
        if (brushType_ != BrushType::Interval && countSequenceBrush() != candidate->countSequenceBrush())
            return false;
        if (!withinBrushTolerance(intervalSequenceBrush_, candidate->intervalSequenceBrush_, kBrushIntervalTolerance))
            return false;
        return brushTransformsAgree(sequenceBrushTransform_, candidate->sequenceBrushTransform_);
    }
    return true;
}

// Builds the dictionary from the fields and does not look at keptPropertyList_. The type decides
// which keys appear, so values left over from another type are not stored.
PlistDictionary CLVBrush::propertyListWith(const ArchiveWriting &writing) const
{
    const int digits = writing.digits;
    PlistDictionary dictionary;
    const QString typeName = brushTypeName(brushType_, false);
    // A type code without a name in the table is written as None, so the key always holds a name
    // the reader knows.
    dictionary.insert(keyString(kBrushTypeKey),
                      PlistValue::string(typeName.isNull() ? brushTypeName(BrushType::None, false) : typeName));
    // An empty set is left out altogether; targetMatches counts a missing set as equal to it, so
    // the brush still matches itself when read back.
    if (brushTypeIn(brushType_, 1, 9) && brushPaths_ && brushPaths_->nBrushPaths() > 0) {
        // In place: the readers of every form take the set's dictionary.
        dictionary.insert(keyString(kBrushPathsKey),
                          PlistValue(brushPaths_->hasImmutablePropertyList() ? brushPaths_->immutablePropertyList()
                                                                             : brushPaths_->propertyListWith(writing)));
    }
    if (brushType_ == BrushType::StretchBetween) {
        dictionary.insert(keyString(kBrushStartGuideKey), numberText(startGuideFraction_, digits));
        dictionary.insert(keyString(kBrushEndGuideKey), numberText(endGuideFraction_, digits));
    }
    if (brushPlacesAlong(brushType_) && curveLinear_)
        dictionary.insert(keyString(kBrushCurveLinearKey), yesNo(true));
    if (brushType_ == BrushType::Cycle) {
        dictionary.insert(keyString(kBrushStartCycleFractionKey), numberText(startCycleFraction_, digits));
        dictionary.insert(keyString(kBrushEndCycleFractionKey), numberText(endCycleFraction_, digits));
        // A scale within 0.001 of 1 is omitted and reads back as exactly 1: 1.0005 is not stored,
        // 1.002 is.
        if (std::fabs(xScaleCycle_ - 1) > kBrushUnitScaleTolerance)
            dictionary.insert(keyString(kBrushXScaleCycleKey), numberText(xScaleCycle_, digits));
        if (std::fabs(yScaleCycle_ - 1) > kBrushUnitScaleTolerance)
            dictionary.insert(keyString(kBrushYScaleCycleKey), numberText(yScaleCycle_, digits));
        if (syncCycle_)
            dictionary.insert(keyString(kBrushSyncCycleKey), yesNo(true));
    }
    insertBrushTransform(dictionary, kBrushTransformKey, brushTransform_, digits);
    if (brushCounts(brushType_))
        dictionary.insert(keyString(kBrushCountKey), numberText(double(countSequenceBrush()), digits));
    if (brushIsCopyFamily(brushType_)) {
        dictionary.insert(keyString(kBrushIntervalKey), numberText(intervalSequenceBrush_, digits));
        // Method 0 is left out, as is a value that has no name.
        if (alongReferenceMethod_ != 0) {
            const QString method = stringFromStartCenterEnd(alongReferenceMethod_, false);
            if (!method.isEmpty())
                dictionary.insert(keyString(kBrushAlongRefMethodKey), PlistValue::string(method));
        }
        insertBrushTransform(dictionary, kBrushSequenceTransformKey, sequenceBrushTransform_, digits);
        dictionary.insert(keyString(kBrushPhaseFractionKey), numberText(phaseFractionBrush_, digits));
    }
    // Written for every brush, and any style other than From Brush is stored as From Path.
    dictionary.insert(keyString(kBrushStyleKey),
                      PlistValue::string(brushStyleName(brushStyle_ == BrushStyle::FromBrush ? BrushStyle::FromBrush : BrushStyle::FromPath, false)));
    return dictionary;
}

std::shared_ptr<const CLVBrush> defaultBrush()
{
    return keptDefaultBrush().get();
}

// Replaces the brush that defaultBrush hands out from now on. Pointers obtained earlier keep their
// old brush alive, since ownership is shared.
template <>
void setUserDefault<CLVBrush>(std::shared_ptr<const CLVBrush> brush)
{
    keptDefaultBrush().set(std::move(brush));
}

} // namespace velloran
