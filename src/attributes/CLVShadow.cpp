/*
 * Reads, writes, compares and positions the shadow of a graphic, which is either a vector shape or
 * a blurred bitmap. Reading fills the fields from a property list, writing turns them back into
 * one, and an immutable shadow also keeps a dictionary made or taken at construction. The mutable
 * subclass drops that dictionary, since its fields can change after construction. Colour
 * conversion edits a mutable copy and freezes it into a new immutable shadow. Matching works at
 * three levels: a coarse bin, a key of a few fields, then the full comparison, and a separate
 * check compares directly against a stored dictionary.
 */
#include "attributes/CLVShadow.h"

#include "attributes/ArchivedColor.h"
#include "attributes/AttributeValues_p.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/Angles.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"

#include <array>
#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

// The names are what files store, so changing one makes older files read differently: a name other
// than the bitmap one is taken as Vector.
constexpr std::array<CodeName, 2> kShadowMethodNames = {{{1021, "Vector"}, {1022, "Bitmap"}}};

// Bins of the archive store.
constexpr double kShadowBinDrop = 10.0;
// The bin limits are exclusive: an angle of exactly 270.5 stays in the lower bin. Bloom is tested
// for vector shadows and blur for bitmap ones, so both share one bit of the bin.
constexpr double kShadowBinAngle = 270.5;
constexpr double kShadowBinBloom = 1.1;
constexpr double kShadowBinBlur = 6.1;
// restoreBitmapShadow ignores scales this close to 0.
constexpr double kShadowMinimumRestoreScale = 0.0001;

// Built on the first call, so it does not depend on the initialisation order of other static
// objects. Reading and setting the default both go through this one object.
KeptUserDefault<CLVShadow> &keptUserDefaultShadow()
{
    static KeptUserDefault<CLVShadow> kept(kShadowDefaultsKey);
    return kept;
}

// The limit itself does not count as near. A NaN on either side gives false, and so do two equal
// infinities, because their difference is NaN.
bool shadowNear(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance;
}

// A single NaN or infinite coefficient would spread into every point the matrix moves, so all six
// have to be finite.
bool isFiniteShadowMatrix(const AffineTransform &t)
{
    return std::isfinite(t.m11) && std::isfinite(t.m12) && std::isfinite(t.m21) && std::isfinite(t.m22) &&
           std::isfinite(t.tX) && std::isfinite(t.tY);
}

// A dictionary of coefficients or the matrix text; anything else, and a matrix that is not
// finite, is none.
std::optional<AffineTransform> storedShadowTransform(const PlistValue &value)
{
    AffineTransform matrix;
    if (value.isDictionary()) {
        matrix = transformStructFromPlist(value.toDictionary());
    } else if (value.isString()) {
        // The parser needs a byte buffer from its caller; nothing is read from it afterwards.
        QByteArray scratch;
        matrix = transformFromMatrixString(value.toString(), scratch);
    } else {
        return std::nullopt;
    }
    // The two callers treat none differently: reading falls back to the identity, while matching
    // against a dictionary counts it as a mismatch.
    if (!isFiniteShadowMatrix(matrix))
        return std::nullopt;
    return matrix;
}

// Transform matrices of shadows compare coefficient by coefficient at 1e-4.
bool shadowMatricesMatch(const AffineTransform &a, const AffineTransform &b)
{
    return shadowNear(a.m11, b.m11, kShadowMatrixTolerance) &&
           shadowNear(a.m12, b.m12, kShadowMatrixTolerance) && shadowNear(a.m21, b.m21, kShadowMatrixTolerance) &&
           shadowNear(a.m22, b.m22, kShadowMatrixTolerance) && shadowNear(a.tX, b.tX, kShadowMatrixTolerance) &&
           shadowNear(a.tY, b.tY, kShadowMatrixTolerance);
}

// The older "ShadowColor" entry: archived colour bytes, or a colour dictionary (which may hold
// its own archived colour). None when it holds no colour.
std::optional<Color> olderShadowColor(const PlistValue &older)
{
    // The type decides the decoder, because archived bytes and a colour dictionary need different
    // readers.
    if (older.type() == PlistValue::Type::Data)
        return colorFromArchivedData(older);
    return colorFromPropertyList(older);
}

} // namespace

QString shadowMethodName(ShadowMethod method, bool localize)
{
    // Stored names are requested with localize false, so that a file does not depend on the user's
    // language; true is for display.
    return nameOfCode(kShadowMethodNames, static_cast<std::int32_t>(method), localize);
}

ShadowMethod shadowMethodFromString(QStringView name, bool localize)
{
    // The flag has to be the one the name was made with. Every name but that of Bitmap, including
    // an empty or unknown one, gives Vector.
    return name == shadowMethodName(ShadowMethod::Bitmap, localize) ? ShadowMethod::Bitmap : ShadowMethod::Vector;
}

// --- construction -------------------------------------------------------------------------------

CLVShadow::CLVShadow(const CLVShadow &other, NoKeptPropertyList)
{
    // Every value; the assignment of the protocol base carries no dictionary.
    CLVShadow::operator=(other);
}

CLVShadow::CLVShadow() : shadowColor_(defaultShadowColor())
{
    // Built last, because it is made from the fields as they stand at this point.
    keptPropertyList_ = propertyListRepresentation();
}

CLVShadow::CLVShadow(const CLVShadow &other) : CLVShadow(other, NoKeptPropertyList{})
{
    // Taking over the other's dictionary keeps entries this class does not know. A mutable shadow
    // has none, so its copy gets a dictionary built from its current values.
    keptPropertyList_ = other.keptPropertyList_ ? *other.keptPropertyList_ : propertyListRepresentation();
}

// A stored shadow starts from nothing, not from the factory values: what is missing reads as 0
// or off. The bloom is the exception: a vector shadow scaled by 0 would be a point, so a missing
// bloom keeps the factory one.
CLVShadow::CLVShadow(const PlistDictionary &propertyList)
    : shadowMethod_(ShadowMethod::Vector),
      shadowColor_(defaultShadowColor()),
      shadowBlurRadius_(0),
      shadowDrop_(0),
      shadowAngleDegrees_(0),
      edgeFraction_(0),
      shadowPivotRadiusFraction_(0),
      shadowPivotAngleDegrees_(0),
      shadowLinewidthOverlap_(0)
{
    // True lets the older image flag choose the method when no method name is stored. The starting
    // values above matter, since reading leaves most fields alone when their entry is missing.
    readPropertyList(propertyList, true);
    // A dictionary from an older file (its colour not under "ShadowColorString") is stored again
    // in the current form.
    keptPropertyList_ = propertyList.contains(keyString(kShadowColorStringKey)) ? propertyList
                                                                                : propertyListRepresentation();
}

CLVShadow::~CLVShadow() = default;

const std::shared_ptr<const CLVShadow> &CLVShadow::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVShadow> shared = makeSharedDefault<CLVShadow>();
    return shared;
}

Color CLVShadow::defaultShadowColor()
{
    // The default RGB space is looked up on the first call only; the colour then stays the same
    // for the life of the process, even if that default changes. Spaces other than Display P3 give
    // sRGB.
    static const Color color = Color::rgb(defaultRGBColorSpace() == CLVSupportedColorSpace::DisplayP3
                                              ? CLVSupportedColorSpace::DisplayP3
                                              : CLVSupportedColorSpace::SRGB,
                                          0, 0, 0, 0.7);
    return color;
}

// --- reading and writing ------------------------------------------------------------------------

void CLVShadow::readPropertyList(const PlistDictionary &propertyList, bool olderMethodFlag)
{
    // A method name wins over the older flag. With neither a name nor permission to use the flag,
    // the method set by the constructor stays.
    if (const auto name = text(propertyList.value(keyString(kShadowMethodKey))))
        shadowMethod_ = shadowMethodFromString(*name, false);
    else if (olderMethodFlag)
        shadowMethod_ = isYes(propertyList.value(keyString(kShadowUseImageKey))) ? ShadowMethod::Bitmap
                                                                                  : ShadowMethod::Vector;

    // A missing or non-finite number leaves the field as the constructor set it: 0 for most fields
    // of an immutable shadow, the factory value for a mutable one.
    const auto readNumber = [&propertyList](const char *key, double &field) {
        if (const auto number = finiteDouble(propertyList.value(keyString(key))))
            field = *number;
    };
    readNumber(kShadowPivotRadiusFractionKey, shadowPivotRadiusFraction_);
    readNumber(kShadowPivotAngleKey, shadowPivotAngleDegrees_);
    readNumber(kShadowLinewidthOverlapKey, shadowLinewidthOverlap_);
    readNumber(kShadowHeightKey, shadowDrop_);
    readNumber(kShadowAngleKey, shadowAngleDegrees_);
    readNumber(kBloomFractionKey, bloomFraction_);
    readNumber(kEdgeFractionKey, edgeFraction_);
    // A negative blur is ignored like a missing one, so the earlier radius stays.
    if (const auto blur = nonNegativeDouble(propertyList.value(keyString(kShadowBlurRadiusKey))))
        shadowBlurRadius_ = *blur;

    // A missing flag changes nothing, but a present one that does not read as yes switches the
    // shadow off. The matrix flag below follows the same rule.
    const PlistValue &on = propertyList.value(keyString(kShadowOnKey));
    if (!on.isNone())
        shadowOn_ = isYes(on);
    const PlistValue &matrixOn = propertyList.value(keyString(kShadowAffineMatrixOnKey));
    if (!matrixOn.isNone())
        shadowAffineMatrixOn_ = isYes(matrixOn);

    // The older entry comes first when it reads as a colour; otherwise the current one applies.
    // With neither readable, a present entry gives no colour.
    const PlistValue &older = propertyList.value(keyString(kShadowColorKey));
    const PlistValue &current = propertyList.value(keyString(kShadowColorStringKey));
    // When both entries are absent neither branch runs, and the colour given by the constructor
    // stays.
    if (auto olderColor = olderShadowColor(older))
        shadowColor_ = olderColor;
    else if (!current.isNone() || !older.isNone())
        shadowColor_ = colorFromPropertyList(current);

    // Unlike the numbers, a missing matrix resets the field, because the writer omits an identity
    // matrix and its absence therefore has a meaning.
    const PlistValue &matrix = propertyList.value(keyString(kShadowTransformKey));
    shadowTransformStruct_ = matrix.isNone() ? AffineTransform::identity()
                                             : storedShadowTransform(matrix).value_or(AffineTransform::identity());
}

PlistDictionary CLVShadow::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary dictionary;
    dictionary.insert(keyString(kShadowMethodKey), PlistValue::string(shadowMethodName(shadowMethod_, false)));
    dictionary.insert(keyString(kShadowPivotRadiusFractionKey), numberText(shadowPivotRadiusFraction_, writing.digits));
    dictionary.insert(keyString(kShadowPivotAngleKey), numberText(shadowPivotAngleDegrees_, writing.digits));
    dictionary.insert(keyString(kShadowLinewidthOverlapKey), numberText(shadowLinewidthOverlap_, writing.digits));
    dictionary.insert(keyString(kShadowOnKey), yesNo(shadowOn_));
    // Writes the effective flag, not the field: a shadow that is off, or a bitmap one, stores no
    // here even when its own flag is set. The pivot and matrix entries are written regardless.
    dictionary.insert(keyString(kShadowAffineMatrixOnKey), yesNo(shadowAffineMatrixActive()));
    // A shadow without a colour (its stored colour was damaged) is drawn in the default colour,
    // and a dictionary without one reads back as that default: write it, so that what is written
    // reads back to what was drawn and a conversion of a conversion equals the conversion.
    if (auto color = propertyListFromColor(shadowColor_ ? shadowColor_ : std::optional<Color>(defaultShadowColor())))
        dictionary.insert(keyString(kShadowColorStringKey), std::move(*color));
    if (transformIsNotIdentity(shadowTransformStruct_))
        dictionary.insert(keyString(kShadowTransformKey),
                          PlistValue::string(matrixStringFromTransform(shadowTransformStruct_, writing.digits)));
    // Blur, bloom and edge are stored whatever the method is, so values that the current method
    // does not use also survive a save.
    dictionary.insert(keyString(kShadowBlurRadiusKey), numberText(shadowBlurRadius_, writing.digits));
    dictionary.insert(keyString(kShadowHeightKey), numberText(shadowDrop_, writing.digits));
    dictionary.insert(keyString(kShadowAngleKey), numberText(shadowAngleDegrees_, writing.digits));
    dictionary.insert(keyString(kBloomFractionKey), numberText(bloomFraction_, writing.digits));
    dictionary.insert(keyString(kEdgeFractionKey), numberText(edgeFraction_, writing.digits));
    return dictionary;
}

// --- geometry -----------------------------------------------------------------------------------

bool CLVShadow::shadowAffineMatrixActive() const
{
    // The matrix belongs to vector shadows, so the field alone is not enough to decide whether it
    // applies.
    return shadowOn_ && shadowMethod_ == ShadowMethod::Vector && shadowAffineMatrixOn_;
}

Point CLVShadow::shadowShift() const
{
    // The stored angle turns the other way round from the canvas, whose y axis points down.
    const double theta = normalizeAngle(-radiansFromDegrees(shadowAngleDegrees_));
    // With a drop of 10 and a stored angle of 270, theta is equivalent to 90 degrees and the shift
    // is (0, 10), straight down the page. An angle of 0 gives (10, 0), to the right.
    return {shadowDrop_ * std::cos(theta), shadowDrop_ * std::sin(theta)};
}

// Each appended step acts after those before it: bloom about the centre, then the shift, then the
// matrix about its pivot. The order matters, since the matrix also acts on the shift. With centre
// (100, 50), bloom 1.1, drop 10, angle 270 and no matrix, the point (110, 50) goes to (111, 50)
// and then to (111, 60).
AffineTransform CLVShadow::transformForVectorShadowWithGraphicCenter(Point center, double radius, bool useBloom) const
{
    AffineTransform result;
    if (useBloom) {
        result = AffineTransform::translation(-center.x, -center.y);
        result.append(AffineTransform::scaling(bloomFraction_, bloomFraction_));
        result.append(AffineTransform::translation(center.x, center.y));
    }
    const Point shift = shadowShift();
    result.append(AffineTransform::translation(shift.x, shift.y));
    if (shadowAffineMatrixActive()) {
        const double theta = normalizeAngle(-radiansFromDegrees(shadowPivotAngleDegrees_));
        // The pivot is measured from the centre of the graphic, not of the shifted shadow. A
        // fraction of 0.5 with radius 40 and angle 90 puts it 20 above the centre; a fraction of 0
        // puts it on the centre.
        const double distance = shadowPivotRadiusFraction_ * radius;
        const Point pivot{center.x + std::cos(theta) * distance, center.y + std::sin(theta) * distance};
        // Moving the pivot to the origin and back makes the scaling, turning or skewing part of
        // the matrix leave the pivot in place; only the matrix's own translation moves it.
        result.append(AffineTransform::translation(-pivot.x, -pivot.y));
        result.append(shadowTransformStruct_);
        result.append(AffineTransform::translation(pivot.x, pivot.y));
    }
    return result;
}

// --- colour spaces ------------------------------------------------------------------------------

CLVSupportedColorSpace CLVShadow::clvSupportedColorSpace() const
{
    // A shadow that is off reports None whatever colour it holds.
    if (!shadowOn_)
        return CLVSupportedColorSpace::None;
    return supportedColorSpaceOfColor(shadowColor_);
}

std::shared_ptr<const CLVShadow> CLVShadow::mapToColorSpace(CLVSupportedColorSpace space) const
{
    CLVMutableShadow mapped(*this);
    // Stays empty when the shadow has no colour or the conversion yields no dictionary, and that
    // empty value is then set on the copy.
    std::optional<Color> color;
    if (shadowColor_) {
        if (const auto dictionary = propertyListFromColorInSupportedColorSpace(*shadowColor_, space))
            color = colorFromPropertyList(*dictionary);
    }
    mapped.setShadowColor(color);
    // Copies only the CLVShadow part of the mutable object. The copy constructor finds no kept
    // dictionary there, so it builds one from the converted colour.
    return std::make_shared<const CLVShadow>(mapped);
}

// --- identity -----------------------------------------------------------------------------------

int CLVShadow::hashIndex() const
{
    // Gives a bin from 0 to 15. A vector shadow with drop 12, angle 300 and bloom 1.2 gets 1 + 2 +
    // 4 + 8 = 15; a bitmap shadow with drop 5, angle 90 and blur 4 gets 0.
    const bool vector = shadowMethod_ == ShadowMethod::Vector;
    int bin = vector ? 1 : 0;
    if (shadowDrop_ > kShadowBinDrop)
        bin += 2;
    if (shadowAngleDegrees_ > kShadowBinAngle)
        bin += 4;
    if (vector ? bloomFraction_ > kShadowBinBloom : shadowBlurRadius_ > kShadowBinBlur)
        bin += 8;
    return bin;
}

bool CLVShadow::targetMatches(const ArchivableAttribute &object) const
{
    if (&object == this)
        return true;
    // Yields null when the other object cannot be compared as a shadow, which counts as no match.
    const CLVShadow *other = matchCandidate<CLVShadow, CLVMutableShadow>(*this, object);
    if (!other)
        return false;
    if (shadowMethod_ != other->shadowMethod_ ||
        !shadowNear(shadowAngleDegrees_, other->shadowAngleDegrees_, kShadowLengthTolerance) ||
        !shadowNear(shadowDrop_, other->shadowDrop_, kShadowLengthTolerance) ||
        !colorsAreEqual(shadowColor_, other->shadowColor_) || shadowAffineMatrixOn_ != other->shadowAffineMatrixOn_)
        return false;
    // Pivot and matrix count only while the flag is set. Testing this shadow's flag is enough,
    // because the check above has already found both flags equal.
    if (shadowAffineMatrixOn_ &&
        (!shadowNear(shadowPivotRadiusFraction_, other->shadowPivotRadiusFraction_, kShadowLengthTolerance) ||
         !shadowNear(shadowPivotAngleDegrees_, other->shadowPivotAngleDegrees_, kShadowLengthTolerance) ||
         !shadowMatricesMatch(shadowTransformStruct_, other->shadowTransformStruct_)))
        return false;
    // Both methods are equal by now, so only the fields that method uses are compared: two bitmap
    // shadows match even when their blooms differ.
    switch (shadowMethod_) {
    case ShadowMethod::Bitmap:
        return shadowNear(shadowBlurRadius_, other->shadowBlurRadius_, kShadowLengthTolerance);
    case ShadowMethod::Vector:
        return shadowNear(shadowLinewidthOverlap_, other->shadowLinewidthOverlap_, kShadowLengthTolerance) &&
               shadowNear(bloomFraction_, other->bloomFraction_, kShadowLengthTolerance) &&
               shadowNear(edgeFraction_, other->edgeFraction_, kShadowLengthTolerance);
    }
    return false;
}

bool CLVShadow::addArchiveMatchKey(ArchiveMatchKey &key) const
{
    // The key holds only part of what targetMatches compares; blur, bloom, pivot and matrix are
    // left out, so equal keys do not prove a match. Add only fields that targetMatches always
    // compares, with the same tolerance, or matching shadows could get different keys.
    key.addWhole(std::uint64_t(shadowMethod_));
    key.addWhole(std::uint64_t(shadowAffineMatrixOn_ ? 1 : 0));
    key.addNear(shadowAngleDegrees_, kShadowLengthTolerance);
    key.addNear(shadowDrop_, kShadowLengthTolerance);
    addColorToArchiveMatchKey(key, shadowColor_);
    return true;
}

bool CLVShadow::shadowMatches(const PlistDictionary &propertyList) const
{
    // A missing or unreadable number is a mismatch here, whereas reading the same dictionary would
    // fall back to a starting value.
    const auto numberNear = [&propertyList](const char *key, double value, double tolerance) {
        const auto number = finiteDouble(propertyList.value(keyString(key)));
        return number && shadowNear(*number, value, tolerance);
    };
    // The method name has to be present; the older image flag is not consulted.
    const auto method = text(propertyList.value(keyString(kShadowMethodKey)));
    if (!method || shadowMethodFromString(*method, false) != shadowMethod_)
        return false;
    if (!numberNear(kShadowAngleKey, shadowAngleDegrees_, kShadowLengthTolerance) ||
        !numberNear(kShadowHeightKey, shadowDrop_, kShadowLengthTolerance))
        return false;
    if (shadowMethod_ == ShadowMethod::Bitmap &&
        !numberNear(kShadowBlurRadiusKey, shadowBlurRadius_, kShadowMatrixTolerance))
        return false;
    if (shadowMethod_ == ShadowMethod::Vector &&
        (!numberNear(kShadowLinewidthOverlapKey, shadowLinewidthOverlap_, kShadowLengthTolerance) ||
         !numberNear(kBloomFractionKey, bloomFraction_, kShadowLengthTolerance) ||
         !numberNear(kEdgeFractionKey, edgeFraction_, kShadowLengthTolerance)))
        return false;
    const PlistValue &matrixOn = propertyList.value(keyString(kShadowAffineMatrixOnKey));
    if (matrixOn.isNone())
        return false;
    // When the stored flag is yes, this shadow's flag has to be set too, and only then are pivot
    // and matrix compared. The branch below refuses the opposite case.
    if (isYes(matrixOn)) {
        if (!shadowAffineMatrixOn_ ||
            !numberNear(kShadowPivotRadiusFractionKey, shadowPivotRadiusFraction_, kShadowLengthTolerance) ||
            !numberNear(kShadowPivotAngleKey, shadowPivotAngleDegrees_, kShadowLengthTolerance))
            return false;
        // The writer leaves an identity matrix out; a missing matrix is that identity.
        const PlistValue &stored = propertyList.value(keyString(kShadowTransformKey));
        const auto matrix = stored.isNone() ? AffineTransform::identity() : storedShadowTransform(stored);
        // An entry that is present but unreadable fails here, although reading it would give the
        // identity.
        if (!matrix || !shadowMatricesMatch(*matrix, shadowTransformStruct_))
            return false;
    } else if (shadowAffineMatrixOn_) {
        return false;
    }
    // Same precedence as in readPropertyList: the older entry wins when it holds a colour.
    std::optional<Color> stored = olderShadowColor(propertyList.value(keyString(kShadowColorKey)));
    if (!stored)
        stored = colorFromPropertyList(propertyList.value(keyString(kShadowColorStringKey)));
    return colorsAreEqual(stored, shadowColor_);
}

// --- the mutable shadow -------------------------------------------------------------------------

CLVMutableShadow::CLVMutableShadow()
{
    // The base constructor has just built a dictionary; it is dropped because the first edit would
    // make it out of date.
    keptPropertyList_.reset();
}

CLVMutableShadow::CLVMutableShadow(const CLVShadow &other) : CLVShadow(other, NoKeptPropertyList{}) {}

CLVMutableShadow::CLVMutableShadow(const CLVMutableShadow &other) : CLVShadow(other, NoKeptPropertyList{}) {}

// The base default constructor runs first, so missing entries keep the factory values instead of
// the zeros an immutable shadow starts from. Passing false also keeps the factory method when no
// method name is stored.
CLVMutableShadow::CLVMutableShadow(const PlistDictionary &propertyList)
{
    keptPropertyList_.reset();
    readPropertyList(propertyList, false);
}

void CLVMutableShadow::applyTransform(const AffineTransform &transform)
{
    // Written as negated comparisons so that a NaN in either field also returns here.
    if (!(std::fabs(shadowDrop_) > kShadowMinimumDrop) || !(std::fabs(shadowAngleDegrees_) > kShadowMinimumAngleDegrees))
        return;
    const double a = radiansFromDegrees(shadowAngleDegrees_);
    // The shift as a vector: a translation in the transform cancels between its two ends.
    const Size moved = transform.transformSize({shadowDrop_ * std::cos(a), -shadowDrop_ * std::sin(a)});
    const double dx = moved.width;
    const double dy = moved.height;
    // An overflowing or NaN result leaves both fields as they were, instead of storing an unusable
    // angle or drop.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    // Negating dy returns from the canvas direction to the stored angle convention. A drop of 10
    // at 270 is the vector (0, 10); scaling by 2 gives (0, 20), so the drop becomes 20 and the
    // direction stays. The new drop is a length and cannot be negative: a negative one comes back
    // positive with its angle turned by half a circle.
    shadowAngleDegrees_ = degreesFromRadians(normalizeAngle(angleOfVector(dx, -dy)));
    shadowDrop_ = std::hypot(dx, dy);
}

void CLVMutableShadow::scaleBitmapShadow(double scale)
{
    // The negated test refuses a NaN scale along with zero and negative ones.
    if (shadowMethod_ != ShadowMethod::Bitmap || !shadowOn_ || !(scale > 0) || !std::isfinite(scale))
        return;
    // Has to be saved before the radius changes. Only one value is held, so each scaling needs its
    // restoreBitmapShadow, with the same scale, before the next.
    holdBlurRadius_ = shadowBlurRadius_;
    shadowDrop_ *= scale;
    // The blur grows more slowly than the drop: at scale 4 a drop of 10 becomes 40, but a blur of
    // 5 becomes about 15.2, as 4 to the power 0.8 is about 3.03. Because of the upper limit the
    // old radius cannot always be computed back, hence the held copy.
    shadowBlurRadius_ = std::min(kShadowMaximumScaledBlur, shadowBlurRadius_ * std::pow(scale, 0.8));
}

void CLVMutableShadow::restoreBitmapShadow(double scale)
{
    if (shadowMethod_ != ShadowMethod::Bitmap || !shadowOn_ || !(std::fabs(scale) > kShadowMinimumRestoreScale))
        return;
    shadowDrop_ /= scale;
    // Zero means nothing is held. That also fits an original blur of 0, which scaling leaves at 0,
    // so there is nothing to bring back.
    if (holdBlurRadius_ > 0) {
        shadowBlurRadius_ = holdBlurRadius_;
        // Cleared so that a later restore does not overwrite a newer blur with this one.
        holdBlurRadius_ = 0;
    }
}

// --- defaults for new graphics ------------------------------------------------------------------

std::shared_ptr<const CLVShadow> userDefaultShadow()
{
    return keptUserDefaultShadow().get();
}

template <>
void setUserDefault<CLVShadow>(std::shared_ptr<const CLVShadow> shadow)
{
    // Replaces what userDefaultShadow returns from now on, since both use the same kept object.
    keptUserDefaultShadow().set(std::move(shadow));
}

void setShadowOffInPropertyList(PlistDictionary &propertyList)
{
    // Touches only the on flag; method, colour and measurements stay in the dictionary for when
    // the shadow is switched on again.
    propertyList.insert(keyString(kShadowOnKey), yesNo(false));
}

} // namespace velloran
