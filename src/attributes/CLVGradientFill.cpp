/*
 * Holds gradient fills, reads them from property lists, writes them back and compares them. The
 * kind of a fill is an index into one table, and ranges of that index decide which settings the
 * kind reads, writes and compares. Reading starts from defaults and understands older keys;
 * writing leaves out values close to those defaults. An immutable fill normally carries the
 * dictionary it was read from or one built from its values, while a mutable fill drops it because
 * its values change. Converting a fill to another kind, or flipping its colours, goes through the
 * mutable class.
 */
#include "attributes/CLVGradientFill.h"

#include "attributes/ArchivedColor.h"
#include "attributes/AttributeValues_p.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/Angles.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

// One row of the kind table: the name that can be localized, a short code, and the class name that
// stands for the kind in a stored dictionary.
struct GradientKind {
    const char *name;
    const char *code;
    const char *className;
};

// The position of a row is the numeric value of its GradientFillType, since lookups cast in both
// directions. The ranges given to kindIn count on the same order, so a row inserted in the middle
// would shift the meaning of every range after it; the class names are also what stored
// dictionaries hold.
constexpr std::array<GradientKind, 20> kGradientKinds = {{
    {"None", "None", "CLVGradientFill"},
    {"Vertical", "VT", "CLVVerticalGradientFill"},
    {"Horizontal", "HZ", "CLVHorizontalGradientFill"},
    {"Shade", "SH", "CLVShadeGradientFill"},
    {"Spot", "SP", "CLVSpotGradientFill"},
    {"Conical", "CN", "CLVConicalGradientFill"},
    {"ConicBlend", "CB", "CLVConicBlendGradientFill"},
    {"RadialBlend", "RB", "CLVRadialBlendGradientFill"},
    {"Rectangle", "RT", "CLVRectGradientFill"},
    {"Egg", "EG", "CLVEggGradientFill"},
    {"Contour +", "CO", "CLVContourGradientFill"},
    {"Contour -", "RV", "CLVReverseContourGradientFill"},
    {"RectBurst", "RECT", "CLVRectBurstGradientFill"},
    {"OvalBurst", "OVAL", "CLVOvalBurstGradientFill"},
    {"RoundedRectBurst", "RRect", "CLVRoundedRectBurstGradientFill"},
    {"Burst", "BRST", "CLVBurstGradientFill"},
    {"Bitmap Vertical", "BM_VT", "CLVBitmapVerticalGradientFill"},
    {"Bitmap Horizontal", "BM_HZ", "CLVBitmapHorizontalGradientFill"},
    {"Bitmap Linear", "BM_L", "CLVBitmapLinearGradientFill"},
    {"Bitmap Radial", "BM_R", "CLVBitmapRadialGradientFill"},
}};

// The unlocalized names are what the writer stores. A renamed entry would make dictionaries that
// hold the old name read as code 0, Linear.
constexpr std::array<CodeName, 8> kConvergenceNames = {{
    {0, "Linear"},
    {1, "Quadratic"},
    {2, "Cubic"},
    {3, "Quartic"},
    {4, "Exponential"},
    {5, "Cosine"},
    {6, "Sine"},
    {7, "Sine(x*x)"},
}};

// Written only when they differ from the reader's defaults by more than these.
constexpr double kGradientAngleWriteDegrees = 0.1;
// An overlap of 1.005 is within 0.01 of the reader's default 1, so it is not written and reads
// back as 1.
constexpr double kGradientOverlapWriteTolerance = 0.01;
// Applies to the start and finish values: a finish of 99.9 is left out and reads back as 100,
// while 99.5 is written.
constexpr double kGradientPercentWriteTolerance = 0.2;
constexpr double kGradientRadiusWriteMinimum = 0.01;
// Serves both sides: the reader takes it for a missing level count and the writer omits exactly
// this count, so the two have to use the same constant.
constexpr std::int64_t kGradientDefaultLevels = 100;
// Tolerances of the archive-store equality.
constexpr double kGradientRadiusTolerance = 0.002;
constexpr double kGradientOverlapTolerance = 0.002;
constexpr double kGradientPercentTolerance = 0.0005;
constexpr double kGradientBurstRectTolerance = 0.0002;
constexpr double kGradientBurstPathTolerance = 0.0001;
// Half the width and height of the unit square, centred in it; used when a burst has no finite
// stored rectangle and when a kind without an on-screen centre becomes a burst.
constexpr Rect kGradientDefaultBurstRect{0.25, 0.25, 0.5, 0.5};
constexpr double kGradientBurstCornerRadius = 0.2;
// A radial shape's numbers are stored with this many decimals, enough for a small ellipse on a
// large graphic, and two shapes are one when their numbers are this near.
constexpr int kGradientRadialShapeDigits = 8;
constexpr double kGradientRadialShapeTolerance = 1e-5;
// An ellipse squashed below this determinant (in the bounds' unit square) is no ellipse.
constexpr double kGradientRadialMinimumDeterminant = 1e-12;

// The focus and focal radius need no finiteness test of their own, because a NaN or an infinity
// fails the comparisons below. The determinant does need one: finite entries can still overflow
// when multiplied. An ellipse scaled by 0.000001 both ways has a determinant of about 1e-12, which
// is at the limit and counts as squashed flat.
bool radialShapeIsUsable(const GradientRadialShape &shape)
{
    const AffineTransform &e = shape.ellipse;
    const double determinant = std::fabs(e.determinant());
    return std::isfinite(e.m11) && std::isfinite(e.m12) && std::isfinite(e.m21) && std::isfinite(e.m22)
           && std::isfinite(e.tX) && std::isfinite(e.tY) && std::isfinite(determinant)
           && determinant > kGradientRadialMinimumDeterminant
           && std::hypot(shape.focus.x, shape.focus.y) <= GradientRadialShape::kFarthest
           && shape.focalRadius >= 0 && shape.focalRadius <= GradientRadialShape::kFarthest;
}

// Two missing shapes match, a missing one never matches a present one. The tolerance of 0.00001 is
// far wider than the rounding to eight decimals on writing, so a shape read back still matches the
// one it was written from. The spread is compared exactly.
bool radialShapesMatch(const std::optional<GradientRadialShape> &a, const std::optional<GradientRadialShape> &b)
{
    if (!a || !b)
        return !a && !b;
    const auto near = [](double x, double y) { return std::fabs(x - y) < kGradientRadialShapeTolerance; };
    const AffineTransform &p = a->ellipse;
    const AffineTransform &q = b->ellipse;
    return a->spread == b->spread && near(p.m11, q.m11) && near(p.m12, q.m12) && near(p.m21, q.m21)
           && near(p.m22, q.m22) && near(p.tX, q.tX) && near(p.tY, q.tY) && near(a->focus.x, b->focus.x)
           && near(a->focus.y, b->focus.y) && near(a->focalRadius, b->focalRadius);
}

// Gives a null string for Pad, which the writer never stores. The two texts have to stay the same
// as those compared in radialShapeFromPropertyList.
QString radialSpreadText(GradientSpread spread)
{
    switch (spread) {
    case GradientSpread::Reflect:
        return QStringLiteral("Reflect");
    case GradientSpread::Repeat:
        return QStringLiteral("Repeat");
    default:
        return {};
    }
}

// The stored shape of a Bitmap Radial dictionary; none without a usable "RadialEllipse".
std::optional<GradientRadialShape> radialShapeFromPropertyList(const PlistDictionary &propertyList,
                                                               QByteArray &scratch)
{
    const auto value = [&propertyList](const char *key) -> const PlistValue & {
        return propertyList.value(keyString(key));
    };
    // The ellipse text decides whether there is a shape at all; without it the focus, focal radius
    // and spread entries are ignored.
    const auto ellipse = text(value(kRadialEllipseKey));
    if (!ellipse)
        return std::nullopt;
    GradientRadialShape shape;
    shape.ellipse = transformFromMatrixString(*ellipse, scratch);
    if (const auto focus = text(value(kRadialFocusKey)))
        shape.focus = pointFromString(*focus);
    shape.focalRadius = finiteDouble(value(kRadialFocalRadiusKey)).value_or(0);
    // A missing or unknown spread text leaves the spread that a new GradientRadialShape starts
    // with.
    if (const auto spread = text(value(kRadialSpreadKey))) {
        if (*spread == QLatin1String("Reflect"))
            shape.spread = GradientSpread::Reflect;
        else if (*spread == QLatin1String("Repeat"))
            shape.spread = GradientSpread::Repeat;
    }
    // Checked last, on the assembled shape: one bad number drops the whole shape instead of being
    // replaced, so a stored shape is either taken entirely or not at all.
    if (!radialShapeIsUsable(shape))
        return std::nullopt;
    return shape;
}

// The static is made on the first call and is the one holder behind both userDefaultGradientFill
// and setUserDefault, so a fill that is set is seen by the next request.
KeptUserDefault<CLVGradientFill> &keptUserDefaultGradientFill()
{
    static KeptUserDefault<CLVGradientFill> kept(kGradientFillDefaultsKey);
    return kept;
}

// Answers -1 for a value outside the table, negative or too large. Callers test for that before
// indexing, since an enum cast from an integer can hold any number.
int kindIndex(GradientFillType type)
{
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < static_cast<std::int32_t>(kGradientKinds.size()) ? index : -1;
}

// Both ends are included. The numbers passed in are row positions of kGradientKinds.
bool kindIn(GradientFillType type, int first, int last)
{
    const auto index = static_cast<std::int32_t>(type);
    return index >= first && index <= last;
}

// True from None through Burst. The four bitmap kinds neither write nor compare overlap, levels,
// convergence, start and finish.
bool hasLevelSettings(GradientFillType type)
{
    return kindIn(type, 0, 15);
}

// The shape of a burst kind that does not store one: moved so that its bounds are centred on
// the origin and scaled so that its longer side is 1.
BezierPath gradientNormalizeAndCenter(const BezierPath &path)
{
    // An empty path goes back unchanged, since it has no bounds to centre or scale.
    if (path.isEmpty())
        return path;
    const Rect bounds = path.bounds();
    const double longer = std::max(bounds.width(), bounds.height());
    // Bounds that are nearly a point keep their size, which avoids dividing by zero or blowing the
    // path up without limit.
    const double scale = longer > 0.00001 ? 1 / longer : 1;
    // The move comes before the scaling because the midpoint is in the path's own units. Bounds at
    // (10, 20) of 200 by 100 move by (-110, -70) and shrink by 1/200, giving a shape 1 wide and
    // 0.5 high around the origin.
    AffineTransform t = AffineTransform::translation(-bounds.midX(), -bounds.midY());
    t.append(AffineTransform::scaling(scale, scale));
    return path.transformed(t);
}

// A Burst, whose shape is normally its own path, also ends in the default branch: the conversion
// constructor asks for a shape here when it has no path to take over, and gets the square.
BezierPath standardBurstShape(GradientFillType type)
{
    const Rect unit{0, 0, 1, 1};
    switch (type) {
    case GradientFillType::OvalBurst:
        return gradientNormalizeAndCenter(BezierPath::withOval(unit));
    case GradientFillType::RoundedRectBurst: {
        const double r = kGradientBurstCornerRadius;
        BezierPath path;
        // Starting one radius in from the corner lets the last arc, around (0, 0), end at (0.2, 0)
        // where the path began, so closing it adds no visible edge.
        path.moveTo({r, 0});
        path.appendArcFromPoint({1, 0}, {1, 1}, r);
        path.appendArcFromPoint({1, 1}, {0, 1}, r);
        path.appendArcFromPoint({0, 1}, {0, 0}, r);
        path.appendArcFromPoint({0, 0}, {1, 0}, r);
        path.closePath();
        return gradientNormalizeAndCenter(path);
    }
    default:
        return gradientNormalizeAndCenter(BezierPath::withRect(unit));
    }
}

// Tests the text-read burst rectangle; a single NaN or infinite number makes the reader stay with
// the default rectangle.
bool isFiniteRect(const Rect &r)
{
    return std::isfinite(r.minX()) && std::isfinite(r.minY()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// Tells apart the forms a stop colour entry can have. Text and Dictionary are read directly, Other
// is handled as archived data, and Missing sends the reader to the older key.
enum class ColorEntryForm { Missing, Text, Dictionary, Other };

ColorEntryForm colorEntryForm(const PlistValue &value)
{
    if (value.isNone())
        return ColorEntryForm::Missing;
    if (value.isString())
        return ColorEntryForm::Text;
    if (value.isDictionary())
        return ColorEntryForm::Dictionary;
    return ColorEntryForm::Other;
}

// Accepts either stored form of a colour. The scratch buffer belongs to the caller, so one
// allocation can serve all colours of a fill.
std::optional<Color> gradientColor(const PlistValue &value, QByteArray &scratch)
{
    if (value.isString())
        return colorFromComponentString(value.toString(), scratch);
    return colorFromPropertyList(value);
}

} // namespace

// --- names and kinds ----------------------------------------------------------------------------

QString gradientTypeName(GradientFillType type, bool localize)
{
    // An index outside the table gives a null string, not the name of the None kind.
    const int index = kindIndex(type);
    if (index < 0)
        return {};
    const QString name = QString::fromLatin1(kGradientKinds[static_cast<std::size_t>(index)].name);
    return localize ? clvLocalizedString(name) : name;
}

// The flag must say which language the name is in, because each table name is localized, or not,
// before it is compared. An unknown name gives None, which a caller cannot tell from the real name
// "None".
GradientFillType gradientTypeFromString(QStringView name, bool localize)
{
    for (int i = 0; i < static_cast<int>(kGradientKinds.size()); ++i) {
        if (name == gradientTypeName(static_cast<GradientFillType>(i), localize))
            return static_cast<GradientFillType>(i);
    }
    return GradientFillType::None;
}

QString gradientTypeCode(GradientFillType type)
{
    const int index = kindIndex(type);
    return index < 0 ? QString() : QString::fromLatin1(kGradientKinds[static_cast<std::size_t>(index)].code);
}

// Codes are compared exactly, including case: "BM_VT" is found, "bm_vt" falls through to None.
GradientFillType gradientTypeFromCode(QStringView code)
{
    for (int i = 0; i < static_cast<int>(kGradientKinds.size()); ++i) {
        if (code == QLatin1String(kGradientKinds[static_cast<std::size_t>(i)].code))
            return static_cast<GradientFillType>(i);
    }
    return GradientFillType::None;
}

QString gradientTypeClassName(GradientFillType type)
{
    const int index = kindIndex(type);
    return index < 0 ? QString() : QString::fromLatin1(kGradientKinds[static_cast<std::size_t>(index)].className);
}

// This is how a stored dictionary gets its kind. A class name that is not in the table reads as
// None, so such a fill loads without a gradient instead of failing.
GradientFillType gradientTypeFromClassName(QStringView className)
{
    for (int i = 0; i < static_cast<int>(kGradientKinds.size()); ++i) {
        if (className == QLatin1String(kGradientKinds[static_cast<std::size_t>(i)].className))
            return static_cast<GradientFillType>(i);
    }
    return GradientFillType::None;
}

// Shade through Burst, and the linear and radial bitmaps. Only these kinds keep an angle: the
// reader, the writer and the conversion constructor treat it as 0 for the others.
bool gradientTypeAdjustsOnScreen(GradientFillType type)
{
    return kindIn(type, 3, 15) || kindIn(type, 18, 19);
}

// Spot through Burst, and the radial bitmap. All of them also adjust on screen, which is why
// targetMatches can test the radius inside its on-screen branch.
bool gradientTypeHasRadius(GradientFillType type)
{
    return kindIn(type, 4, 15) || type == GradientFillType::BitmapRadial;
}

// Conical, ConicBlend and RadialBlend, then OvalBurst, RoundedRectBurst and Burst. RectBurst is a
// burst but has no symmetry angle.
bool gradientTypeHasSymmetry(GradientFillType type)
{
    return kindIn(type, 5, 7) || kindIn(type, 13, 15);
}

bool isBurstGradientType(GradientFillType type)
{
    return kindIn(type, 12, 15);
}

bool isBitmapGradientType(GradientFillType type)
{
    return kindIn(type, 16, 19);
}

// A code outside the table is named like code 0, so the writer never stores an empty convergence
// name.
QString gradientConvergenceNameForCode(GradientConvergence code, bool localize)
{
    const QString name = nameOfCode(kConvergenceNames, static_cast<std::int32_t>(code), localize);
    return name.isNull() ? nameOfCode(kConvergenceNames, 0, localize) : name;
}

// An unknown name reads as code 0, Linear. The flag must match the language of the name, as in
// gradientTypeFromString.
GradientConvergence gradientConvergenceFromName(QStringView name, bool localize)
{
    return static_cast<GradientConvergence>(codeOfName(kConvergenceNames, name, localize).value_or(0));
}

// --- construction -------------------------------------------------------------------------------

CLVGradientFill::CLVGradientFill(const CLVGradientFill &other, NoKeptPropertyList)
{
    // Every value; the assignment of the protocol base carries no dictionary.
    CLVGradientFill::operator=(other);
    // Intermediate colours count only together with their transitions.
    if (intermediateColors_.empty() || intermediateTransitions_.empty()) {
        // Clearing both means a copy never holds one list without the other. The lists may still
        // differ in length, which is why flipColors works on the shorter of the two.
        intermediateColors_.clear();
        intermediateTransitions_.clear();
    }
}

CLVGradientFill::CLVGradientFill() : startColor_(Color::gray(0, 1)), endColor_(Color::gray(1, 1))
{
    // Built in the body, after all fields have their starting values, because the representation
    // is made from them.
    keptPropertyList_ = propertyListRepresentation();
}

CLVGradientFill::CLVGradientFill(const CLVGradientFill &other) : CLVGradientFill(other, NoKeptPropertyList{})
{
    // A mutable source has no kept dictionary, so one is built from the copied values. This is the
    // step that turns a finished mutable fill into an immutable one with its own dictionary.
    keptPropertyList_ = other.keptPropertyList_ ? *other.keptPropertyList_ : propertyListRepresentation();
}

CLVGradientFill::CLVGradientFill(const PlistDictionary &propertyList)
    : startColor_(Color::gray(0, 1)), endColor_(Color::gray(1, 1))
{
    const bool currentForm = readPropertyList(propertyList, false);
    // The dictionary is kept as read only when the reader found the current form and the newer
    // start colour key is there. Otherwise a fresh one is written from the values just read, which
    // brings older keys into the current form.
    keptPropertyList_ = currentForm && propertyList.contains(keyString(kStartGradientColorKey))
                            ? propertyList
                            : propertyListRepresentation();
}

CLVGradientFill::CLVGradientFill(GradientFillType type, std::shared_ptr<const CLVPDFFunction> function,
                                 std::optional<ColorModel> shadingModel, double startDomain, double endDomain)
    : type_(type), startColor_(Color::gray(0, 1)), endColor_(Color::gray(1, 1))
{
    // A given shading model decides the colour space; otherwise the number of outputs does. Three
    // outputs without a model mean sRGB. With a Gray model the same function has too many outputs
    // for the one component, so it is not used and the fill stays black to white.
    std::optional<CLVSupportedColorSpace> space;
    const int outputs = function ? function->numberOutputValues() : 0;
    const auto spaceOfModel = [](ColorModel model) {
        return model == ColorModel::Gray ? CLVSupportedColorSpace::Gray
               : model == ColorModel::CMYK ? CLVSupportedColorSpace::CMYK
                                           : CLVSupportedColorSpace::SRGB;
    };
    if (shadingModel)
        space = spaceOfModel(*shadingModel);
    else if (outputs == 1)
        space = CLVSupportedColorSpace::Gray;
    else if (outputs == 3)
        space = CLVSupportedColorSpace::SRGB;
    else if (outputs == 4)
        space = CLVSupportedColorSpace::CMYK;
    Color probe;
    if (space)
        probe.space = *space;
    // A function whose outputs do not fill the colour's components cannot give its colours.
    if (space && function && outputs == probe.componentCount()) {
        pdfShading_ = std::move(function);
        // Evaluates the function at one input and copies its outputs into a colour of the chosen
        // space, always opaque. The caller's check that outputs equals the component count is what
        // makes the copying loop fit the colour.
        const auto colorAt = [this, &probe, outputs](double input) {
            std::array<double, 5> values{};
            pdfShading_->load(std::span<double>(values.data(), static_cast<std::size_t>(outputs)), input);
            Color color = probe;
            for (int i = 0; i < outputs; ++i)
                color.components[i] = values[i];
            color.alpha = 1;
            return color;
        };
        startColor_ = colorAt(0);
        endColor_ = colorAt(1);
        start_ = startDomain;
        finish_ = endDomain;
        // The dictionary form is stored beside the function because the writer stores pdfFunction_
        // and never looks at pdfShading_.
        pdfFunction_ = pdfShading_->propertyListRepresentation();
    }
    // The delegated values were set without a dictionary; a copy of this fill builds one from
    // them.
    keptPropertyList_.reset();
}

CLVGradientFill::~CLVGradientFill() = default;

const std::shared_ptr<const CLVGradientFill> &CLVGradientFill::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVGradientFill> shared = makeSharedDefault<CLVGradientFill>();
    return shared;
}

// Kinds that do not adjust on screen answer false whatever the stored flag says, so the flag alone
// must not be used to judge a fill.
bool CLVGradientFill::onScreenAdjust() const
{
    return gradientTypeAdjustsOnScreen(type_) && onScreenAdjust_;
}

// --- reading ------------------------------------------------------------------------------------

bool CLVGradientFill::readPropertyList(const PlistDictionary &propertyList, bool mutableReader)
{
    const auto value = [&propertyList](const char *key) -> const PlistValue & {
        return propertyList.value(keyString(key));
    };
    // Becomes the return value. The immutable constructor uses it to choose between keeping the
    // given dictionary and writing a new one.
    bool currentForm = true;
    QByteArray scratch;
    scratch.reserve(1024);

    // The kind is read before everything else, because burst shape, angles, symmetry and radial
    // shape are each read or reset according to it.
    const auto kind = text(value(kGradientFillClassKey));
    type_ = kind ? gradientTypeFromClassName(*kind) : GradientFillType::None;

    burstPath_ = BezierPath();
    burstPathSVG_.clear();
    if (isBurstGradientType(type_)) {
        if (type_ == GradientFillType::Burst) {
            if (value(kBurstPathKey).isArray()) {
                burstPath_ = bezierPathFromPlist(value(kBurstPathKey).toArray());
                currentForm = false;
            } else if (const auto svg = text(value(kBurstPathSVGKey))) {
                // Kept as text until path data can be parsed here, and written back as it came.
                burstPathSVG_ = *svg;
            }
        } else {
            // The fixed burst kinds do not store their shape, so it is built again on every read.
            burstPath_ = standardBurstShape(type_);
        }
        // The default goes in first and is replaced only by a finite rectangle, so a damaged entry
        // cannot leave the fill without a usable one.
        burstRect_ = kGradientDefaultBurstRect;
        if (const auto rectText = text(value(kBurstRectKey))) {
            const Rect rect = rectFromString(*rectText);
            if (isFiniteRect(rect))
                burstRect_ = rect;
        }
    }

    intermediateColors_.clear();
    // The size is tested before each element, so a longer list is cut at
    // kGradientMaximumIntermediateCount and the remaining elements are not even parsed.
    if (value(kIntermediateColorsKey).isArray()) {
        for (const PlistValue &element : value(kIntermediateColorsKey).toArray()) {
            if (static_cast<int>(intermediateColors_.size()) >= kGradientMaximumIntermediateCount)
                break;
            // Colours in the text form keep the dictionary as read; colour dictionaries are
            // written again by the current writer.
            if (element.isString())
                currentForm = true;
            else if (element.isDictionary())
                currentForm = false;
            if (const auto color = gradientColor(element, scratch))
                intermediateColors_.push_back(*color);
        }
    }
    intermediateTransitions_.clear();
    if (value(kIntermediateTransitionsKey).isArray()) {
        for (const PlistValue &element : value(kIntermediateTransitionsKey).toArray()) {
            if (static_cast<int>(intermediateTransitions_.size()) >= kGradientMaximumIntermediateCount)
                break;
            // An element that is not a finite number still takes a place, as 0, so the transitions
            // after it keep their positions.
            intermediateTransitions_.push_back(finiteDouble(element).value_or(0));
        }
    }

    overlap_ = finiteDouble(value(kGradientOverlapKey)).value_or(1.0);
    const PlistValue &adjust = value(kOnScreenAdjustKey);
    onScreenAdjust_ = adjust.isNone() ? !mutableReader : isYes(adjust);

    // Reads one stop colour. The newer key wins whenever it has an entry; the older key is
    // consulted only when it is missing. An entry that cannot be read gives opaque black. The last
    // argument says whether use of the older key marks the dictionary for rewriting.
    const auto readStopColor = [&](const char *key, const char *olderKey, bool olderRewrites) {
        const PlistValue &entry = value(key);
        switch (colorEntryForm(entry)) {
        case ColorEntryForm::Text:
        case ColorEntryForm::Dictionary:
            currentForm = true;
            return gradientColor(entry, scratch).value_or(Color::gray(0, 1));
        case ColorEntryForm::Other:
            // Archived colour data of older files; the fill is written again in the current form.
            currentForm = false;
            return colorFromArchivedData(entry).value_or(Color::gray(0, 1));
        case ColorEntryForm::Missing:
            break;
        }
        const auto older = colorFromPropertyList(value(olderKey));
        if (older && olderRewrites)
            currentForm = false;
        return older.value_or(Color::gray(0, 1));
    };
    // The start colour needs no rewriting mark for its older key, since the constructor already
    // rewrites any dictionary that lacks the newer start key.
    startColor_ = readStopColor(kStartGradientColorKey, kStartGradientRGBKey, false);
    endColor_ = readStopColor(kEndGradientColorKey, kEndGradientRGBKey, true);

    // Dictionaries hold degrees, the field holds radians. If both angle keys are present the older
    // one wins. An older 90 becomes a full turn less a quarter, the same as 270 degrees in the
    // newer key; an older 0 stays 0 instead of becoming a full turn.
    angle_ = 0;
    if (gradientTypeAdjustsOnScreen(type_)) {
        // The older key measured the other way round.
        if (const auto older = finiteDouble(value(kGradientAngleKey)))
            angle_ = *older == 0 ? 0 : kTwoPi - radiansFromDegrees(*older);
        else if (const auto degrees = finiteDouble(value(kGradientAngleV5Key)))
            angle_ = radiansFromDegrees(*degrees);
    }
    symmetryAngle_ = 0;
    if (gradientTypeHasSymmetry(type_))
        symmetryAngle_ = radiansFromDegrees(finiteDouble(value(kSymmetryAngleKey)).value_or(0));

    // Read for every kind, although the writer stores it only for kinds that have a radius.
    radius_ = finiteDouble(value(kGradientRadiusKey)).value_or(0);
    const auto levels = wholeNumber(value(kLevelsOfGradientKey));
    // Taken as stored and written back so; drawing raises what it cannot draw.
    levels_ = levels.value_or(kGradientDefaultLevels);

    // Changes only the settings that are present in the given dictionary, so it can be applied
    // twice, one layer over the other.
    const auto readConvergenceSettings = [this](const PlistDictionary &settings) {
        if (const auto start = finiteDouble(settings.value(keyString(kStartGradientKey))))
            start_ = *start;
        if (const auto finish = finiteDouble(settings.value(keyString(kFinishGradientKey))))
            finish_ = *finish;
        if (const auto name = text(settings.value(keyString(kGradientConvergenceKey))))
            convergence_ = gradientConvergenceFromName(*name, false);
    };
    // The defaults must be set before the two calls below. The nested dictionary is applied last
    // and wins: a finish of 80 at the top level and 60 in the nested one gives 60, while a start
    // given only at the top level survives.
    start_ = 0;
    finish_ = 100;
    convergence_ = GradientConvergence::Linear;
    readConvergenceSettings(propertyList);
    if (value(kGradientGradientConvergenceKey).isDictionary())
        readConvergenceSettings(value(kGradientGradientConvergenceKey).toDictionary());

    // Comes after the stop colours, because the function is accepted only if it gives as many
    // values as the start colour has components. A function that is refused still stays in
    // pdfFunction_ and is written out again.
    pdfFunction_.reset();
    pdfShading_.reset();
    if (value(kFunctionPDFShadeKey).isDictionary()) {
        // The stored dictionary is written back as it was read; the function made from it draws
        // the colours when it is usable and gives one value per component of the colours.
        pdfFunction_ = value(kFunctionPDFShadeKey).toDictionary();
        std::shared_ptr<const CLVPDFFunction> function = pdfFunctionFromPropertyList(*pdfFunction_);
        if (function && function->validPDFFunction() && startColor_ && !startColor_->isPattern() &&
            function->numberOutputValues() == startColor_->componentCount())
            pdfShading_ = std::move(function);
    }
    // Cleared for every kind, so a second read into the same fill cannot keep a shape from the
    // first.
    radialShape_.reset();
    if (type_ == GradientFillType::BitmapRadial)
        radialShape_ = radialShapeFromPropertyList(propertyList, scratch);
    return currentForm;
}

// --- writing ------------------------------------------------------------------------------------

PlistDictionary CLVGradientFill::propertyListWith(const ArchiveWriting &writing) const
{
    // Starts empty and takes only what the kind uses and what differs enough from the reader's
    // defaults; a plain fill therefore gives a small dictionary. The tolerances here belong
    // together with the defaults in readPropertyList.
    PlistDictionary dictionary;
    const auto put = [&dictionary](const char *key, PlistValue value) {
        dictionary.insert(keyString(key), std::move(value));
    };
    const auto number = [](double value) { return numberText(value, kGradientNumberDigits); };

    // A kind outside the table has a null class name and is written as the None class, so the
    // dictionary always names a class that the reader knows.
    const QString className = gradientTypeClassName(type_);
    put(kGradientFillClassKey, PlistValue::string(className.isNull() ? gradientTypeClassName(GradientFillType::None)
                                                                    : className));
    if (gradientTypeAdjustsOnScreen(type_) && !onScreenAdjust_)
        put(kOnScreenAdjustKey, yesNo(false));
    if (auto colors = intermediateColorsArchiveArray())
        put(kIntermediateColorsKey, std::move(*colors));
    if (auto transitions = intermediateTransitionsArchiveArray(writing))
        put(kIntermediateTransitionsKey, std::move(*transitions));
    if (auto color = propertyListFromColor(startColor_))
        put(kStartGradientColorKey, std::move(*color));
    if (auto color = propertyListFromColor(endColor_))
        put(kEndGradientColorKey, std::move(*color));
    // An angle of 0.05 degrees is not written and reads back as 0. The older angle key is never
    // written, which matters because the reader would prefer it.
    if (gradientTypeAdjustsOnScreen(type_) && std::fabs(degreesFromRadians(angle_)) > kGradientAngleWriteDegrees)
        put(kGradientAngleV5Key, number(degreesFromRadians(angle_)));
    if (hasLevelSettings(type_)) {
        if (std::fabs(overlap_ - 1) > kGradientOverlapWriteTolerance)
            put(kGradientOverlapKey, number(overlap_));
        if (levels_ != kGradientDefaultLevels)
            put(kLevelsOfGradientKey, PlistValue::string(QString::number(levels_)));
        if (convergence_ != GradientConvergence::Linear)
            put(kGradientConvergenceKey, PlistValue::string(gradientConvergenceNameForCode(convergence_, false)));
        if (std::fabs(finish_ - 100) > kGradientPercentWriteTolerance)
            put(kFinishGradientKey, number(finish_));
        if (std::fabs(start_) > kGradientPercentWriteTolerance)
            put(kStartGradientKey, number(start_));
    }
    if (isBurstGradientType(type_))
        put(kBurstRectKey, PlistValue::string(compactRectString(kGradientNumberDigits, burstRect_)));
    // Only a Burst has a path of its own to store. A real path needs at least two elements;
    // failing that, the path text that came in is passed on, so a fill whose text was never parsed
    // does not lose its shape.
    if (type_ == GradientFillType::Burst) {
        // The element-array form stands in for path data, which this build does not write.
        if (burstPath_.elementCount() >= 2)
            put(kBurstPathKey, plistFromBezierPath(burstPath_, writing));
        else if (!burstPathSVG_.isEmpty())
            put(kBurstPathSVGKey, PlistValue::string(burstPathSVG_));
    }
    if (gradientTypeHasSymmetry(type_) && std::fabs(degreesFromRadians(symmetryAngle_)) > kGradientAngleWriteDegrees)
        put(kSymmetryAngleKey, number(degreesFromRadians(symmetryAngle_)));
    if (gradientTypeHasRadius(type_) && radius_ > kGradientRadiusWriteMinimum)
        put(kGradientRadiusKey, number(radius_));
    // Written from the dictionary, not from the function made of it, so a function that could not
    // be used for drawing is still preserved.
    if (pdfFunction_)
        put(kFunctionPDFShadeKey, *pdfFunction_);
    // Ellipse and focus are written together whenever there is a shape. A focal radius of 0 is
    // left out because the reader takes a missing one as 0.
    if (type_ == GradientFillType::BitmapRadial && radialShape_) {
        put(kRadialEllipseKey, PlistValue::string(matrixStringFromTransform(radialShape_->ellipse, kGradientRadialShapeDigits)));
        put(kRadialFocusKey, PlistValue::string(compactPointString(kGradientRadialShapeDigits, radialShape_->focus)));
        if (radialShape_->focalRadius > 0)
            put(kRadialFocalRadiusKey, numberText(radialShape_->focalRadius, kGradientRadialShapeDigits));
        if (radialShape_->spread != GradientSpread::Pad)
            put(kRadialSpreadKey, PlistValue::string(radialSpreadText(radialShape_->spread)));
    }
    return dictionary;
}

// --- colour spaces ------------------------------------------------------------------------------

CLVSupportedColorSpace CLVGradientFill::clvSupportedColorSpace() const
{
    // With intermediate colours present, every one of them has to share the space of both ends; a
    // single exception makes the answer Various.
    if (intermediateColors_.empty())
        return supportedColorSpaceOfColors(startColor_, endColor_);
    const CLVSupportedColorSpace start = supportedColorSpaceOfColor(startColor_);
    const bool shared = supportedColorSpaceOfColor(endColor_) == start &&
                        std::all_of(intermediateColors_.begin(), intermediateColors_.end(),
                                    [start](const Color &c) { return supportedColorSpaceOfColor(c) == start; });
    return shared ? start : CLVSupportedColorSpace::Various;
}

std::shared_ptr<const CLVGradientFill> CLVGradientFill::mapToColorSpace(CLVSupportedColorSpace space) const
{
    // Only the codes 2 to 7 are accepted as targets; for others the answer is null, which a caller
    // has to check before using the fill.
    if (static_cast<std::int32_t>(space) < 2 || static_cast<std::int32_t>(space) > 7)
        return nullptr;
    CLVMutableGradientFill mapped(*this);
    const auto convert = [space](const std::optional<Color> &color) -> std::optional<Color> {
        return color ? colorConvertedToSupportedColorSpace(*color, space) : std::nullopt;
    };
    mapped.setStartGradientColor(convert(startColor_));
    mapped.setEndGradientColor(convert(endColor_));
    std::vector<Color> colors;
    colors.reserve(intermediateColors_.size());
    // An intermediate colour that cannot be converted keeps its old value, so the number of
    // colours still fits the transitions. An end colour that cannot be converted becomes none
    // instead.
    for (const Color &color : intermediateColors_)
        colors.push_back(colorConvertedToSupportedColorSpace(color, space).value_or(color));
    mapped.setIntermediateColors(std::move(colors));
    return std::make_shared<const CLVGradientFill>(mapped);
}

// --- identity -----------------------------------------------------------------------------------

int CLVGradientFill::hashIndex() const
{
    // The intermediate count gives 0 to 3 and the kind adds 0, 4, 8 or 12, so the index lies in 0
    // to 15. A Shade with five intermediate colours gives 1 + 12 = 13.
    int bin = static_cast<int>(intermediateColors_.size() % 4);
    if (isBitmapGradientType(type_))
        bin += 4;
    else if (type_ == GradientFillType::Vertical || type_ == GradientFillType::Horizontal)
        bin += 8;
    else if (type_ == GradientFillType::Shade)
        bin += 12;
    return bin;
}

// Holds only the kind and the two end colours. Fills that differ in angle, radius or levels share
// a key, so an equal key does not mean equal fills; targetMatches has to decide.
bool CLVGradientFill::addArchiveMatchKey(ArchiveMatchKey &key) const
{
    key.addWhole(std::uint64_t(type_));
    addColorToArchiveMatchKey(key, startColor_);
    addColorToArchiveMatchKey(key, endColor_);
    return true;
}

bool CLVGradientFill::targetMatches(const ArchivableAttribute &object) const
{
    if (&object == this)
        return true;
    const CLVGradientFill *other = matchCandidate<CLVGradientFill, CLVMutableGradientFill>(*this, object);
    if (!other || type_ != other->type_)
        return false;
    if (!colorsAreEqual(startColor_, other->startColor_) || !colorsAreEqual(endColor_, other->endColor_))
        return false;
    // The colours between the ends come from one source, tried in order: a usable function, a
    // stored function dictionary, then the intermediate colours. Once either fill has the earlier
    // source, the later ones are not compared.
    if (pdfShading_ || other->pdfShading_) {
        if (!pdfShading_ || !other->pdfShading_ || !pdfShading_->targetMatches(*other->pdfShading_))
            return false;
    } else if (pdfFunction_ || other->pdfFunction_) {
        if (pdfFunction_ != other->pdfFunction_)
            return false;
    } else if (!intermediateColors_.empty() || !other->intermediateColors_.empty()) {
        if (intermediateColors_.size() != other->intermediateColors_.size() ||
            intermediateTransitions_ != other->intermediateTransitions_)
            return false;
        for (std::size_t i = 0; i < intermediateColors_.size(); ++i) {
            if (!colorsAreEqual(intermediateColors_[i], other->intermediateColors_[i]))
                return false;
        }
    }
    // Angles and radius are compared only for kinds that use them, so a leftover value cannot make
    // two otherwise equal fills differ.
    if (gradientTypeAdjustsOnScreen(type_)) {
        if (angleTurnSign(angle_, other->angle_) != 0)
            return false;
        if (gradientTypeHasSymmetry(type_) && angleTurnSign(symmetryAngle_, other->symmetryAngle_) != 0)
            return false;
        // Written as a negated comparison so that a NaN radius counts as different; a plain test
        // for a larger difference would let it pass as equal. The level settings and the burst
        // rectangle below use the same form.
        if (gradientTypeHasRadius(type_) && !(std::fabs(radius_ - other->radius_) <= kGradientRadiusTolerance))
            return false;
    }
    // Bitmap kinds end here, since their level settings are not stored; comparing them would make
    // a fill differ from its own stored form.
    if (isBitmapGradientType(type_))
        return type_ != GradientFillType::BitmapRadial || radialShapesMatch(radialShape_, other->radialShape_);
    if (levels_ != other->levels_ || !(std::fabs(overlap_ - other->overlap_) < kGradientOverlapTolerance) ||
        convergence_ != other->convergence_ || !(std::fabs(start_ - other->start_) < kGradientPercentTolerance) ||
        !(std::fabs(finish_ - other->finish_) < kGradientPercentTolerance))
        return false;
    if (!isBurstGradientType(type_))
        return true;
    const auto rectNear = [](double a, double b) { return std::fabs(a - b) < kGradientBurstRectTolerance; };
    if (!rectNear(burstRect_.minX(), other->burstRect_.minX()) || !rectNear(burstRect_.minY(), other->burstRect_.minY()) ||
        !rectNear(burstRect_.width(), other->burstRect_.width()) ||
        !rectNear(burstRect_.height(), other->burstRect_.height()))
        return false;
    // The fixed burst shapes follow from the kind, so only a Burst compares paths. Its path text
    // is compared as well, because a fill with unparsed text has an empty path.
    return type_ != GradientFillType::Burst ||
           (burstPath_.sameElementsWithin(other->burstPath_, kGradientBurstPathTolerance) && burstPathSVG_ == other->burstPathSVG_);
}

// --- the mutable fill ---------------------------------------------------------------------------

// A mutable fill changes under its pictures, so it keeps none.
CLVMutableGradientFill::CLVMutableGradientFill()
{
    // The base constructor has just built a dictionary. It has to go, since the setters would
    // change the values without changing it.
    keptPropertyList_.reset();
    drawing_.keepsPictures = false;
}

CLVMutableGradientFill::CLVMutableGradientFill(const CLVGradientFill &other)
    : CLVGradientFill(other, NoKeptPropertyList{})
{
    drawing_.keepsPictures = false;
}

CLVMutableGradientFill::CLVMutableGradientFill(const CLVMutableGradientFill &other)
    : CLVGradientFill(other, NoKeptPropertyList{})
{
    drawing_.keepsPictures = false;
}

CLVMutableGradientFill::CLVMutableGradientFill(const PlistDictionary &propertyList)
{
    keptPropertyList_.reset();
    drawing_.keepsPictures = false;
    // The base part starts as a default fill and is then overwritten here. The returned form is
    // not needed, because no dictionary is kept.
    readPropertyList(propertyList, true);
}

// The fill must already be a Bitmap Radial when this is called. For another kind, or with an
// unusable shape, the call leaves no shape, even if there was one before.
void CLVMutableGradientFill::setRadialShape(std::optional<GradientRadialShape> shape)
{
    radialShape_.reset();
    if (shape && type_ == GradientFillType::BitmapRadial && radialShapeIsUsable(*shape))
        radialShape_ = shape;
}

// The path text is dropped so that the fill never holds two different descriptions of its shape.
void CLVMutableGradientFill::setBurstPath(BezierPath path)
{
    burstPath_ = std::move(path);
    burstPathSVG_.clear();
}

// Makes a fill of another kind from the values of an existing one. It begins as a default fill and
// takes over only what is assigned here, with angle and symmetry angle set to 0 where the new kind
// has none. For None it stops after the radius and angle, leaving the default black and white. A
// radial shape is not carried over.
CLVMutableGradientFill::CLVMutableGradientFill(const CLVGradientFill &other, GradientFillType type)
{
    keptPropertyList_.reset();
    drawing_.keepsPictures = false;
    type_ = type;
    radius_ = other.gradientRadius();
    angle_ = gradientTypeAdjustsOnScreen(type) ? other.gradientAngle() : 0;
    if (type == GradientFillType::None)
        return;
    const GradientFillType from = other.gradientFillType();
    if (isBurstGradientType(type)) {
        if (!isBurstGradientType(from)) {
            if (gradientTypeAdjustsOnScreen(from)) {
                // The burst rectangle sits where the old centre was moved to, kept inside the
                // bounds with a small margin.
                constexpr double kSide = 0.5;
                constexpr double kMargin = 0.01;
                // The radius is a percentage of the unit square. A radius of 20 at angle 0 puts
                // the left edge at 0.5 + 0.2 - 0.25 = 0.45 with the full width of 0.5. A radius of
                // 40 gives 0.65, which would reach 1.15, so the width is cut to 0.34. At the
                // opposite angle the edge would be at -0.15 and is raised to 0.01.
                const double r = radius_ / 100;
                double x = std::max(kMargin, 0.5 + r * std::cos(angle_) - kSide / 2);
                double y = std::max(kMargin, 0.5 + r * std::sin(angle_) - kSide / 2);
                double width = kSide;
                double height = kSide;
                if (x + width > 1 - kMargin)
                    width = 1 - kMargin - x;
                if (y + height > 1 - kMargin)
                    height = 1 - kMargin - y;
                burstRect_ = Rect{x, y, width, height};
            } else {
                // The old kind has no movable centre, so its radius and angle would mean nothing
                // to the burst; it starts centred.
                radius_ = 0;
                angle_ = 0;
                burstRect_ = kGradientDefaultBurstRect;
            }
        } else {
            // Between bursts the rectangle is kept, but the path only when the kind stays the
            // same, as another kind has a shape of its own. The check for an empty path below then
            // supplies it.
            burstRect_ = other.burstRect();
            if (from == type)
                burstPath_ = other.burstPath();
        }
        if (burstPath_.isEmpty())
            burstPath_ = standardBurstShape(type);
    }
    startColor_ = other.startGradientColor() ? other.startGradientColor() : Color::gray(0, 1);
    endColor_ = other.endGradientColor() ? other.endGradientColor() : Color::gray(1, 1);
    symmetryAngle_ = gradientTypeHasSymmetry(type) ? other.symmetryAngle() : 0;
    levels_ = other.levelsOfGradient();
    overlap_ = other.overlap();
    convergence_ = other.gradientConvergence();
    start_ = other.startGradient();
    finish_ = other.finishGradient();
    // A kind that cannot adjust on screen answers false from onScreenAdjust whatever it stores, so
    // its answer says nothing and adjusting is switched on.
    onScreenAdjust_ = gradientTypeAdjustsOnScreen(from) ? other.onScreenAdjust() : true;
    if (!other.intermediateColors().empty() && !other.intermediateTransitions().empty()) {
        intermediateColors_ = other.intermediateColors();
        intermediateTransitions_ = other.intermediateTransitions();
    }
    pdfFunction_ = other.pdfFunctionPropertyList();
    pdfShading_ = other.pdfFunction();
}

void CLVMutableGradientFill::flipColors()
{
    std::swap(startColor_, endColor_);
    // Only pairs of colour and transition are turned round; entries beyond the shorter list stay
    // where they are.
    const std::size_t n = std::min(intermediateColors_.size(), intermediateTransitions_.size());
    if (n >= 1) {
        std::reverse(intermediateColors_.begin(), intermediateColors_.begin() + static_cast<std::ptrdiff_t>(n));
        std::reverse(intermediateTransitions_.begin(),
                     intermediateTransitions_.begin() + static_cast<std::ptrdiff_t>(n));
        // Each transition is measured from the other end after the flip. The values 0.2 and 0.7
        // are first reversed to 0.7 and 0.2, then become 0.3 and 0.8, so their ascending order is
        // kept.
        for (std::size_t i = 0; i < n; ++i)
            intermediateTransitions_[i] = 1 - intermediateTransitions_[i];
    }
    if (pdfShading_) {
        if (auto flipped = pdfShading_->flipOutputs()) {
            // Function and stored dictionary are replaced together, since drawing uses the first
            // and writing the second.
            pdfShading_ = std::move(flipped);
            pdfFunction_ = pdfShading_->propertyListRepresentation();
        }
    }
    // The drawn bitmap shows the colours in the old order and must not be used again.
    drawing_.bitmapGradient.reset();
}

namespace {

std::shared_ptr<const CLVGradientFill> convertedGradient(const std::shared_ptr<const CLVGradientFill> &fill,
                                                         GradientFillType type)
{
    // A fill that already has the kind is returned as the same shared object, so callers can
    // compare pointers to see whether anything was converted.
    if (type == fill->gradientFillType())
        return fill;
    return std::make_shared<const CLVGradientFill>(CLVMutableGradientFill(*fill, type));
}

} // namespace

// Kinds without a bitmap counterpart, such as Egg, the contours and Burst, come back as the same
// object, as do None and fills that are bitmaps already. A null pointer is passed through.
std::shared_ptr<const CLVGradientFill> convertGradientToBitmap(const std::shared_ptr<const CLVGradientFill> &fill)
{
    if (!fill)
        return fill;
    switch (fill->gradientFillType()) {
    case GradientFillType::Vertical:
        return convertedGradient(fill, GradientFillType::BitmapVertical);
    case GradientFillType::Horizontal:
        return convertedGradient(fill, GradientFillType::BitmapHorizontal);
    case GradientFillType::Shade:
        return convertedGradient(fill, GradientFillType::BitmapLinear);
    case GradientFillType::Spot:
    case GradientFillType::Conical:
    case GradientFillType::ConicBlend:
    case GradientFillType::RadialBlend:
    case GradientFillType::RectBurst:
    case GradientFillType::OvalBurst:
        return convertedGradient(fill, GradientFillType::BitmapRadial);
    default:
        return fill;
    }
}

std::shared_ptr<const CLVGradientFill> convertGradientToVector(const std::shared_ptr<const CLVGradientFill> &fill)
{
    if (!fill)
        return fill;
    switch (fill->gradientFillType()) {
    case GradientFillType::None:
        return fill;
    case GradientFillType::BitmapVertical:
        return convertedGradient(fill, GradientFillType::Vertical);
    case GradientFillType::BitmapHorizontal:
        return convertedGradient(fill, GradientFillType::Horizontal);
    case GradientFillType::BitmapLinear:
        return convertedGradient(fill, GradientFillType::Shade);
    // Several kinds share the radial bitmap, so the way back is not exact: a Conical fill turned
    // into a bitmap returns as a Spot.
    case GradientFillType::BitmapRadial:
        return convertedGradient(fill, GradientFillType::Spot);
    default:
        return convertedGradient(fill, GradientFillType::Vertical);
    }
}

bool gradientPropertyListsMatch(const PlistDictionary &a, const PlistDictionary &b)
{
    // Values compare as the texts they were stored as; a missing class never matches.
    const auto textOf = [](const PlistDictionary &d, const char *key) { return text(d.value(keyString(key))); };
    const auto kindA = textOf(a, kGradientFillClassKey);
    if (!kindA || kindA != textOf(b, kGradientFillClassKey))
        return false;
    // The newer angle key decides when both dictionaries have it, then the older key when both
    // have that. If only one has the newer key they do not match, even if the angles mean the
    // same. As texts, "45" and "45.0" differ.
    const auto angleA = textOf(a, kGradientAngleV5Key);
    const auto angleB = textOf(b, kGradientAngleV5Key);
    if (angleA && angleB) {
        if (*angleA != *angleB)
            return false;
    } else if (textOf(a, kGradientAngleKey) && textOf(b, kGradientAngleKey)) {
        if (*textOf(a, kGradientAngleKey) != *textOf(b, kGradientAngleKey))
            return false;
    } else if (angleA.has_value() != angleB.has_value()) {
        return false;
    }
    const auto sameOrBothAbsent = [&textOf](const PlistDictionary &x, const PlistDictionary &y, const char *key) {
        // Two absent entries compare equal, and an absent one differs from any text, so a value
        // left out as a default does not match the same value written out.
        return textOf(x, key) == textOf(y, key);
    };
    for (const char *key : {kGradientRadiusKey, kSymmetryAngleKey, kStartGradientKey, kFinishGradientKey}) {
        if (!sameOrBothAbsent(a, b, key))
            return false;
    }
    const PlistValue &settingsA = a.value(keyString(kGradientGradientConvergenceKey));
    const PlistValue &settingsB = b.value(keyString(kGradientGradientConvergenceKey));
    // The nested settings count only when both dictionaries have them; if either lacks them, the
    // comparison ends here with a match.
    if (!settingsA.isDictionary() || !settingsB.isDictionary())
        return true;
    if (!sameOrBothAbsent(settingsA.toDictionary(), settingsB.toDictionary(), kGradientConvergenceKey))
        return false;
    return sameOrBothAbsent(settingsA.toDictionary(), settingsB.toDictionary(), kFinishGradientKey);
}

// --- defaults for new graphics ------------------------------------------------------------------

std::shared_ptr<const CLVGradientFill> userDefaultGradientFill()
{
    return keptUserDefaultGradientFill().get();
}

template <>
void setUserDefault<CLVGradientFill>(std::shared_ptr<const CLVGradientFill> fill)
{
    keptUserDefaultGradientFill().set(std::move(fill));
}

// Changes only the class entry. Colours, angle and the other settings stay in the dictionary.
void setGradientOffInPropertyList(PlistDictionary &propertyList)
{
    propertyList.insert(keyString(kGradientFillClassKey), PlistValue::string(gradientTypeClassName(GradientFillType::None)));
}

} // namespace velloran
