/*
 * Turns pen pressure into line widths and keeps the tablet settings that control it. A stroke
 * starts with initForDrawingWithLineWidth, after which lineWidthWithPressure is asked for each
 * pressure and may raise the remembered maximum. The settings travel as a property list of text
 * values, and one shared tablet, read from the user defaults, supplies the starting values of
 * newly constructed tablets.
 */
#include "model/document/CLVTablet.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "platform/UserDefaults.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

// The index of a name is its pen action code, so the order must match the PenAction values.
constexpr std::array<const char *, 3> kPenActionNames{"Off", "Pressure", "Max Pressure"};

constexpr char kPenActionKey[] = "PenAction";
constexpr char kPenMinKey[] = "PenMin";
constexpr char kPenMaxKey[] = "PenMax";
constexpr char kPenPressureFactorKey[] = "PenPressureFactor";
constexpr char kPencilFitKey[] = "PencilFit";
constexpr char kBrushFitKey[] = "BrushFit";
constexpr char kPencilDynamicKey[] = "PencilDynamic";
constexpr char kBrushDynamicKey[] = "BrushDynamic";

QString key(const char *name) { return QString::fromLatin1(name); }

// A stored number is text; anything unreadable reads as 0.
double storedDouble(const PlistValue &value)
{
    if (value.isString())
        return value.toString().toDouble();
    return value.toReal();
}

// Only the exact text "YES" counts; a value of another type, even a true boolean, reads as false.
bool storedYes(const PlistValue &value) { return value.isString() && value.toString() == QLatin1String("YES"); }

PlistValue yesNo(bool flag) { return PlistValue::string(QString::fromLatin1(flag ? "YES" : "NO")); }

PlistValue numberText(double value) { return PlistValue::string(compactNumberString(kDefaultArchivePrecision, value)); }

} // namespace

CLVTablet::CLVTablet() { copyTabletSettings(*this, sharedDefaultTablet()); }

// Must not go through the default constructor: that one calls sharedDefaultTablet, whose first
// call is still waiting for this tablet, and the static initialisation would re-enter itself.
std::unique_ptr<CLVTablet> CLVTablet::initDefaultDefault() { return std::unique_ptr<CLVTablet>(new CLVTablet(FactoryValues{})); }

std::unique_ptr<CLVTablet> CLVTablet::copy() const
{
    // The new tablet first takes the shared defaults, then has them overwritten. The starting line
    // width and maximum pressure of a stroke in progress are not carried over.
    auto tablet = std::make_unique<CLVTablet>();
    copyTabletSettings(*tablet, *this);
    return tablet;
}

bool CLVTablet::sameSettings(const CLVTablet &other) const
{
    // Stroke state is left out, so a tablet in the middle of a stroke can still equal an idle one.
    return penAction_ == other.penAction_ && penMin_ == other.penMin_ && penMax_ == other.penMax_
        && penPressureFactor_ == other.penPressureFactor_ && pencilDynamic_ == other.pencilDynamic_
        && pencilFit_ == other.pencilFit_ && brushDynamic_ == other.brushDynamic_ && brushFit_ == other.brushFit_;
}

void CLVTablet::initForDrawingWithLineWidth(double lineWidth)
{
    // Call this before the first width of a stroke; without the reset, a light stroke would begin
    // at the peak pressure of the one before.
    startingLineWidth_ = lineWidth;
    resetMaxPressure();
}

double CLVTablet::computeLineWidthWithPressure(double pressure) const
{
    // The factor is scaled in single precision, as it is stored.
    const double factor = double(penPressureFactor_ * 100.0F);
    // A stored factor of 0.02 scales to about 2, so pressure 0.5 on a starting width of 4 gives
    // about 2 * 2 = 4, before the limits apply.
    const double width = factor * (pressure * startingLineWidth_);
    if (penMin_ > width)
        return penMin_;
    if (width > penMax_)
        return penMax_;
    return width;
}

double CLVTablet::lineWidthWithPressure(double pressure)
{
    // Written as a negation so that NaN lands here too. Pressures of exactly 0 and 1 also return
    // the starting width and leave the maximum untouched.
    if (!(pressure > 0 && pressure < 1))
        return startingLineWidth_;
    switch (penAction_) {
    case std::int32_t(PenAction::Pressure):
        return computeLineWidthWithPressure(pressure);
    case std::int32_t(PenAction::MaxPressure):
        // The line never thins while the pen stays down.
        if (float(pressure) > maxPressure_)
            maxPressure_ = float(pressure);
        // Pressures 0.3, 0.7, 0.5 are computed as 0.3, 0.7, 0.7.
        return computeLineWidthWithPressure(double(maxPressure_));
    // Covers "Off" and also any code outside the enumeration, which penAction_ can hold as a plain
    // integer.
    default:
        return startingLineWidth_;
    }
}

std::optional<QString> CLVTablet::penActionName(std::int32_t action, bool localize)
{
    if (action < 0 || action >= std::int32_t(kPenActionNames.size()))
        return std::nullopt;
    const QString name = key(kPenActionNames[std::size_t(action)]);
    return localize ? clvLocalizedString(name) : name;
}

std::int32_t CLVTablet::penActionFromString(const QString &text, bool localize)
{
    for (std::int32_t action = 0; action < std::int32_t(kPenActionNames.size()); ++action) {
        // The dereference relies on the loop staying inside the name table, where penActionName
        // always returns a value.
        if (text == *penActionName(action, localize))
            return action;
    }
    return 0;
}

QStringList CLVTablet::penActionNameStrings()
{
    QStringList names;
    for (std::int32_t action = 0; action < std::int32_t(kPenActionNames.size()); ++action)
        names.append(*penActionName(action, true));
    return names;
}

PlistDictionary CLVTablet::propertyListRepresentation() const
{
    PlistDictionary propertyList;
    // The unlocalized name is stored so that it reads back under another language. A code without
    // a name is written as "Off".
    propertyList.insert(key(kPenActionKey), PlistValue::string(penActionName(penAction_, false).value_or(key(kPenActionNames[0]))));
    propertyList.insert(key(kPenMinKey), numberText(penMin_));
    propertyList.insert(key(kPenMaxKey), numberText(penMax_));
    propertyList.insert(key(kPenPressureFactorKey), numberText(double(penPressureFactor_)));
    propertyList.insert(key(kPencilFitKey), numberText(pencilFit_));
    propertyList.insert(key(kBrushFitKey), numberText(brushFit_));
    propertyList.insert(key(kPencilDynamicKey), yesNo(pencilDynamic_));
    propertyList.insert(key(kBrushDynamicKey), yesNo(brushDynamic_));
    return propertyList;
}

void CLVTablet::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // An absent key yields null and its setting keeps its current value, so a partial dictionary
    // overlays what is there. The pointer leads into propertyList and must not outlive it.
    const auto present = [&propertyList](const char *name) -> const PlistValue * {
        return propertyList.contains(key(name)) ? &propertyList.value(key(name)) : nullptr;
    };
    // A key that is present with an unknown name does change the setting: it becomes 0, "Off".
    if (const PlistValue *value = present(kPenActionKey))
        penAction_ = penActionFromString(value->toString(), false);
    if (const PlistValue *value = present(kPenMinKey))
        penMin_ = storedDouble(*value);
    if (const PlistValue *value = present(kPenMaxKey))
        penMax_ = storedDouble(*value);
    if (const PlistValue *value = present(kPenPressureFactorKey))
        penPressureFactor_ = float(storedDouble(*value));
    if (const PlistValue *value = present(kPencilDynamicKey))
        pencilDynamic_ = storedYes(*value);
    if (const PlistValue *value = present(kBrushDynamicKey))
        brushDynamic_ = storedYes(*value);
    if (const PlistValue *value = present(kPencilFitKey))
        pencilFit_ = storedDouble(*value);
    if (const PlistValue *value = present(kBrushFitKey))
        brushFit_ = storedDouble(*value);
}

CLVTablet &sharedDefaultTablet()
{
    // Built once, on the first call, and never deleted, so it remains usable during static
    // destruction. Stored values overlay the factory ones; later changes to the user defaults are
    // not read again here.
    static CLVTablet *shared = [] {
        CLVTablet *tablet = CLVTablet::initDefaultDefault().release();
        const PlistValue &stored = UserDefaults::standard().value(key(kTabletDefaultsKey));
        if (stored.isDictionary())
            tablet->loadPropertyListRepresentation(stored.toDictionary());
        return tablet;
    }();
    return *shared;
}

void copyTabletSettings(CLVTablet &destination, const CLVTablet &source)
{
    // A new setting must be added here as well as in sameSettings and both property list methods;
    // otherwise copies and new tablets would miss it.
    destination.setPenAction(source.penAction());
    destination.setPenMin(source.penMin());
    destination.setPenMax(source.penMax());
    destination.setPenPressureFactor(source.penPressureFactor());
    destination.setPencilDynamic(source.pencilDynamic());
    destination.setPencilFit(source.pencilFit());
    destination.setBrushDynamic(source.brushDynamic());
    destination.setBrushFit(source.brushFit());
}

} // namespace velloran
