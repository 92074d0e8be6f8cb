/*
 * Turns arrow settings into property lists and back, and answers what an arrow draws, what its
 * forms are called and when two arrows count as the same. A dictionary is read over the member
 * defaults, so a missing key leaves a setting alone, and the archive version key decides whether
 * the dictionary itself is kept. Writing, reading and the name lookups rest on one table of forms
 * indexed by the stored code. Comparison goes in layers: the visible head first, then flags and
 * colours, then the custom shapes that are on. The default style, the default arrow and the menu
 * lists are built on first use and shared afterwards.
 */
#include "attributes/CLVArrow.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/LocalizedStrings.h"
#include "attributes/Color.h"

#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

// Both the getter and the setter at the end go through this one object, so they work on the same
// kept value. It is built on first use, which avoids depending on the initialisation order of
// other globals.
KeptUserDefault<CLVArrow> &keptUserDefaultArrow()
{
    static KeptUserDefault<CLVArrow> kept(kArrowDefaultsKey);
    return kept;
}

// Names by code, and the kind that decides filling: solid forms fill, open forms are outlines,
// line forms are strokes only.
enum class FormKind { Solid, Open, Line };
// The name is the unlocalised text written to files and also the key for translation, so changing
// one affects existing archives as well as menus.
struct FormEntry {
    const char *name;
    FormKind kind;
};
// The index is the stored form code, so the rows must stay in the order of the ArrowForm enum: row
// 17 is "Swept", as kArrowFormSwept is 17. The compiler rejects a row too many, but a missing one
// would leave a null name at the end.
constexpr FormEntry kArrowForms[kArrowFormCount] = {
    {"Solid", FormKind::Solid},        {"Open", FormKind::Open},
    {"Curved", FormKind::Solid},       {"Open Curved", FormKind::Open},
    {"Pie", FormKind::Solid},          {"Open Pie", FormKind::Open},
    {"Line", FormKind::Line},          {"Bar", FormKind::Line},
    {"Up Line", FormKind::Line},       {"Down Line", FormKind::Line},
    {"Dot", FormKind::Solid},          {"Open Dot", FormKind::Open},
    {"Origin", FormKind::Open},        {"Bullseye", FormKind::Open},
    {"Slash", FormKind::Line},         {"Back Slash", FormKind::Line},
    {"X", FormKind::Line},             {"Swept", FormKind::Solid},
    {"Open Swept", FormKind::Open},    {"Diode", FormKind::Solid},
    {"Open Diode", FormKind::Open},    {"Diode Line", FormKind::Line},
    {"Swept Diode", FormKind::Solid},  {"Open Swept Diode", FormKind::Open},
    {"Solid Feather", FormKind::Solid}, {"Tail Feather", FormKind::Solid},
    {"Feather", FormKind::Line},       {"Tail Feather Lines", FormKind::Line},
    {"Box", FormKind::Solid},          {"Open Box", FormKind::Open},
    {"Datum", FormKind::Solid},        {"Open Datum", FormKind::Open},
    {"Integral", FormKind::Line},      {"Diamond", FormKind::Solid},
    {"Open Diamond", FormKind::Open},
};

// The field keeps its previous value when the key is missing or its value is refused, so a bad
// "ArrowSize" leaves the default 8.
void readArrowNumber(const PlistDictionary &propertyList, const char *key, double &field)
{
    if (const std::optional<double> number = strictFiniteDouble(propertyList.value(keyString(key))))
        field = *number;
}

// Unlike a number, a flag that is present is overwritten whatever it holds: a value that isYes
// does not accept turns the flag off instead of keeping the default.
void readArrowFlag(const PlistDictionary &propertyList, const char *key, bool &field)
{
    if (propertyList.contains(keyString(key)))
        field = isYes(propertyList.value(keyString(key)));
}

// A missing shape and a shape that is off count alike.
template <class Shape>
bool shapesMatch(const std::optional<Shape> &a, const std::optional<Shape> &b)
{
    const bool aOn = a && a->onArrowShape();
    const bool bOn = b && b->onArrowShape();
    if (aOn != bOn)
        return false;
    // Past the check above both shapes are on or neither is, so testing aOn alone is enough before
    // dereferencing b. Two shapes that are off match even if their outlines differ.
    return !aOn || a->targetMatches(*b);
}

} // namespace

// --- construction -------------------------------------------------------------------------------

CLVArrow::CLVArrow() : style_(defaultArrowStyle()) {}

// The default style must be in place before reading, because a dictionary without
// "ArrowGraphicStyle" leaves style_ untouched and it must not be null.
CLVArrow::CLVArrow(const PlistDictionary &propertyList) : style_(defaultArrowStyle())
{
    readPropertyList(propertyList);
    if (propertyList.contains(keyString(kArrowArchiveVersionKey)))
        keptPropertyList_ = propertyList;
}

// Copies the settings by name and default-constructs the base, so that the source's kept
// dictionary is not carried over. A new setting has to be added to this list too, or every copy
// made through the other constructors silently falls back to its default.
CLVArrow::CLVArrow(const CLVArrow &other, NoKeptPropertyList)
    : ArchivableAttribute(), referenceArrow_(other.referenceArrow_), form_(other.form_), frontEnd_(other.frontEnd_),
      backEnd_(other.backEnd_), forEachSegment_(other.forEachSegment_), size_(other.size_), pitch_(other.pitch_),
      useCurveColors_(other.useCurveColors_), offset_(other.offset_), lineWidthFraction_(other.lineWidthFraction_),
      style_(other.style_), startShape_(other.startShape_), endShape_(other.endShape_), alongShape_(other.alongShape_)
{
}

CLVArrow::CLVArrow(const CLVArrow &other) : CLVArrow(other, NoKeptPropertyList{})
{
    keptPropertyList_ = other.keptPropertyList_;
}

// The dictionary is stored as given and not read: the settings come from the first argument alone.
CLVArrow::CLVArrow(const CLVArrow &settings, PlistDictionary keptPropertyList)
    : CLVArrow(settings, NoKeptPropertyList{})
{
    keptPropertyList_ = std::move(keptPropertyList);
}

CLVArrow::~CLVArrow() = default;

const std::shared_ptr<const CLVGraphicStyle> &CLVArrow::defaultArrowStyle()
{
    // Assembled in a mutable style, then frozen by building an immutable one from its property
    // list. Arrows share this one object, and a different style is set by replacing the pointer,
    // not by editing what it points to.
    static const std::shared_ptr<const CLVGraphicStyle> style = [] {
        CLVMutableGraphicStyle made;
        made.setLineColor(Color::rgb(CLVSupportedColorSpace::SRGB, 0, 0, 0, 1));
        made.setFillColor(Color::rgb(CLVSupportedColorSpace::SRGB, 0.92, 0.92, 1.0, 1.0));
        made.setDrawsFill(true);
        made.setDrawsLine(true);
        made.setLineWidth(0.25);
        made.setLineCapStyle(LineCap::Butt);
        made.setLineJoinStyle(LineJoin::Miter);
        made.setStrokePosition(StrokePosition::Front);
        made.setMiterLimit(10);
        return std::make_shared<const CLVGraphicStyle>(made.propertyListRepresentation());
    }();
    return style;
}

const std::shared_ptr<const CLVArrow> &CLVArrow::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVArrow> shared = makeSharedDefault<CLVArrow>();
    return shared;
}

// Changes just the settings whose keys are present, so the outcome depends on what the members
// held before the call.
void CLVArrow::readPropertyList(const PlistDictionary &propertyList)
{
    const auto textOf = [&propertyList](const char *key) {
        return text(propertyList.value(keyString(key))).value_or(QString());
    };
    // Presence matters here: without the key the default Relief stays, while a key with unknown or
    // non-text content becomes Offset, the fallback of referenceArrowFromString.
    if (propertyList.contains(QStringLiteral("ReferenceArrow")))
        referenceArrow_ = referenceArrowFromString(textOf("ReferenceArrow"), false);
    if (propertyList.contains(QStringLiteral("ArrowForm")))
        form_ = arrowFormFromString(textOf("ArrowForm"), false);
    readArrowFlag(propertyList, kArrowFrontEndKey, frontEnd_);
    readArrowFlag(propertyList, kArrowBackEndKey, backEnd_);
    readArrowFlag(propertyList, "ArrowForEachSegment", forEachSegment_);
    readArrowFlag(propertyList, "UseCurveFillAndStroke", useCurveColors_);
    readArrowNumber(propertyList, "ArrowSize", size_);
    readArrowNumber(propertyList, "ArrowAngle", pitch_);
    readArrowNumber(propertyList, "ArrowOffset", offset_);
    readArrowNumber(propertyList, "ArrowLineWidthFraction", lineWidthFraction_);
    if (const PlistValue &style = propertyList.value(QStringLiteral("ArrowGraphicStyle")); style.isDictionary())
        style_ = std::make_shared<const CLVGraphicStyle>(style.toDictionary());
    // A value that is not a dictionary is treated like a missing one, so the optional stays as it
    // was, empty for a newly constructed arrow.
    if (const PlistValue &shape = propertyList.value(keyString(kStartArrowShapeKey)); shape.isDictionary())
        startShape_ = CLVArrowShape::fromPropertyList(shape.toDictionary());
    if (const PlistValue &shape = propertyList.value(keyString(kEndArrowShapeKey)); shape.isDictionary())
        endShape_ = CLVArrowShape::fromPropertyList(shape.toDictionary());
    if (const PlistValue &shape = propertyList.value(keyString(kAlongArrowShapeKey)); shape.isDictionary())
        alongShape_ = CLVAlongArrowShape::fromPropertyList(shape.toDictionary());
}

// --- queries ------------------------------------------------------------------------------------

bool CLVArrow::arrowWillDraw() const
{
    if (frontEnd_ || backEnd_)
        return true;
    return alongShape_ && alongShape_->onArrowShape() && alongShape_->repeatAlongArrowShape() > 0;
}

// The pointer leads into this arrow's own optional, so it is valid only while the arrow lives and
// its along shape is not replaced.
const CLVAlongArrowShape *CLVArrow::activeAlongShape() const
{
    return alongShape_ && alongShape_->onArrowShape() ? &*alongShape_ : nullptr;
}

// An inner vertex uses the along shape, seen through its base class, so the caller gets the
// outline without the spacing settings. Standard has no custom shape. Null means that the standard
// form is to be drawn; the lifetime is that of activeAlongShape's result.
const CLVArrowShape *CLVArrow::activeShapeAt(ArrowPosition position) const
{
    const CLVArrowShape *shape = nullptr;
    switch (position) {
    case ArrowPosition::Start:
        shape = startShape_ ? &*startShape_ : nullptr;
        break;
    case ArrowPosition::End:
        shape = endShape_ ? &*endShape_ : nullptr;
        break;
    case ArrowPosition::Vertex:
        shape = alongShape_ ? &*alongShape_ : nullptr;
        break;
    case ArrowPosition::Standard:
        break;
    }
    return shape && shape->onArrowShape() ? shape : nullptr;
}

bool CLVArrow::arrowHasFill() const
{
    // The code is a plain integer and the table has no row outside 0 to 34, so the range is
    // checked before indexing.
    if (form_ < 0 || form_ >= kArrowFormCount)
        return false;
    switch (kArrowForms[form_].kind) {
    case FormKind::Solid:
        return useCurveColors_ || style_->drawsFill();
    case FormKind::Open:
        return !useCurveColors_ && style_->drawsFill();
    case FormKind::Line:
        return false;
    }
    return false;
}

// --- names --------------------------------------------------------------------------------------

QString CLVArrow::arrowFormName(std::int32_t code, bool localize)
{
    if (code < 0 || code >= kArrowFormCount)
        return {};
    const QString name = QString::fromLatin1(kArrowForms[code].name);
    return localize ? clvLocalizedString(name) : name;
}

// Tries the codes in ascending order, comparing against names in the language asked for.
std::int32_t CLVArrow::arrowFormFromString(QStringView text, bool localize)
{
    for (std::int32_t code = 0; code < kArrowFormCount; ++code) {
        if (text.compare(arrowFormName(code, localize), Qt::CaseInsensitive) == 0)
            return code;
    }
    // This alternative spelling is compared in English even when localised names were requested.
    if (text.compare(QLatin1String("Bulls eye"), Qt::CaseInsensitive) == 0)
        return kArrowFormBullseye;
    return kArrowFormSolid;
}

// The position in this list is not the form code: "Swept" stands at index 2 here but has code 17.
// A menu choice therefore has to go back through arrowFormFromString with localize set. The names
// are translated on the first call and then kept.
const QStringList &CLVArrow::arrowFormNameStrings()
{
    static const QStringList names = [] {
        static const char *const order[] = {
            "Solid",        "Open",       "Swept",       "Open Swept",   "Curved",       "Open Curved",
            "Pie",          "Open Pie",   "Line",        "Up Line",      "Down Line",    "Bar",
            "Diode",        "Open Diode", "Swept Diode", "Open Swept Diode", "Diode Line", "Dot",
            "Open Dot",     "Box",        "Open Box",    "Diamond",      "Open Diamond", "Datum",
            "Open Datum",   "Origin",     "Bullseye",    "Slash",        "Back Slash",   "Integral",
            "X",            "Feather",    "Tail Feather Lines", "Solid Feather", "Tail Feather"};
        QStringList list;
        for (const char *name : order)
            list.append(clvLocalizedString(QString::fromLatin1(name)));
        return list;
    }();
    return names;
}

const QStringList &CLVArrow::arrowFormNameStringsShort()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : {"Solid", "Swept", "Curved", "Pie", "Diode", "Dot", "Feather"})
            list.append(clvLocalizedString(QString::fromLatin1(name)));
        return list;
    }();
    return names;
}

QString CLVArrow::referenceArrowName(std::int32_t code, bool localize)
{
    static const CodeName names[] = {{kReferenceArrowOffset, "Offset"}, {kReferenceArrowRelief, "Relief"}};
    return nameOfCode(names, code, localize);
}

std::int32_t CLVArrow::referenceArrowFromString(QStringView text, bool localize)
{
    // Only Relief is tested, so an empty text also gives Offset.
    return text == referenceArrowName(kReferenceArrowRelief, localize) ? kReferenceArrowRelief : kReferenceArrowOffset;
}

// --- identity -----------------------------------------------------------------------------------

bool CLVArrow::isEqualToArrow(const CLVArrow &other) const
{
    if (form_ != other.form_ || frontEnd_ != other.frontEnd_ || referenceArrow_ != other.referenceArrow_
        || backEnd_ != other.backEnd_)
        return false;
    // With no head at either end, size and pitch have no visible effect here, so arrows of size 8
    // and 20 are equal. With an end on, 8 and 8.005 still match, but 8 and 8.02 do not.
    if (!frontEnd_ && !backEnd_)
        return true;
    return std::abs(size_ - other.size_) < 0.01 && std::abs(pitch_ - other.pitch_) <= 0.01;
}

// Each condition adds its own power of two, giving 0 to 15. An "Open" arrow of size 10 with both
// ends on gives 1 + 2 + 4 + 8 = 15; the default arrow gives 0, since size 8 itself is not above 8.
int CLVArrow::hashIndex() const
{
    return (form_ != kArrowFormSolid ? 1 : 0) + (backEnd_ ? 2 : 0) + (frontEnd_ ? 4 : 0) + (size_ > 8 ? 8 : 0);
}

bool CLVArrow::targetMatches(const ArchivableAttribute &other) const
{
    const auto *arrow = dynamic_cast<const CLVArrow *>(&other);
    if (!arrow || !isEqualToArrow(*arrow))
        return false;
    // These are compared exactly, the offset without tolerance, and also when neither end has a
    // head.
    if (forEachSegment_ != arrow->forEachSegment_ || offset_ != arrow->offset_ || useCurveColors_ != arrow->useCurveColors_)
        return false;
    // Both arrows have the same colour flag by now, so this one's flag picks the comparison for
    // both: the width fraction with the path's colours, the style otherwise.
    if (useCurveColors_ ? lineWidthFraction_ != arrow->lineWidthFraction_ : !style_->targetMatches(*arrow->style_))
        return false;
    return shapesMatch(startShape_, arrow->startShape_) && shapesMatch(endShape_, arrow->endShape_)
           && shapesMatch(alongShape_, arrow->alongShape_);
}

PlistDictionary CLVArrow::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary dictionary;
    // A reference code without a name is left out, and reading the result then gives the default
    // Relief.
    if (const QString reference = referenceArrowName(referenceArrow_, false); !reference.isNull())
        dictionary.insert(QStringLiteral("ReferenceArrow"), PlistValue::string(reference));
    // A shape that is off stays with the arrow in memory but is not written.
    if (startShape_ && startShape_->onArrowShape())
        dictionary.insert(keyString(kStartArrowShapeKey), startShape_->propertyListWith(writing));
    if (endShape_ && endShape_->onArrowShape())
        dictionary.insert(keyString(kEndArrowShapeKey), endShape_->propertyListWith(writing));
    if (alongShape_ && alongShape_->onArrowShape())
        dictionary.insert(keyString(kAlongArrowShapeKey), alongShape_->propertyListWith(writing));
    // A code outside the table is written as an empty name, which reads back as "Solid".
    dictionary.insert(QStringLiteral("ArrowForm"), PlistValue::string(arrowFormName(form_, false)));
    dictionary.insert(keyString(kArrowFrontEndKey), yesNo(frontEnd_));
    dictionary.insert(keyString(kArrowBackEndKey), yesNo(backEnd_));
    dictionary.insert(QStringLiteral("ArrowForEachSegment"), yesNo(forEachSegment_));
    dictionary.insert(QStringLiteral("UseCurveFillAndStroke"), yesNo(useCurveColors_));
    // The style is written only when the heads use it. Read back from a dictionary written with
    // the path's colours, an arrow has the default style.
    if (!useCurveColors_)
        dictionary.insert(QStringLiteral("ArrowGraphicStyle"), style_->immutablePropertyList());
    dictionary.insert(QStringLiteral("ArrowSize"), numberText(size_, writing.digits));
    dictionary.insert(QStringLiteral("ArrowAngle"), numberText(pitch_, writing.digits));
    dictionary.insert(QStringLiteral("ArrowOffset"), numberText(offset_, writing.digits));
    dictionary.insert(QStringLiteral("ArrowLineWidthFraction"), numberText(lineWidthFraction_, writing.digits));
    // Marks the dictionary as current: the reading constructor looks for the presence of this key,
    // not its value, when deciding whether to keep the dictionary.
    dictionary.insert(keyString(kArrowArchiveVersionKey), PlistValue::string(QStringLiteral("9")));
    return dictionary;
}

std::shared_ptr<const CLVArrow> userDefaultArrow()
{
    return keptUserDefaultArrow().get();
}

template <>
void setUserDefault<CLVArrow>(std::shared_ptr<const CLVArrow> arrow)
{
    keptUserDefaultArrow().set(std::move(arrow));
}

} // namespace velloran
