/*
 * Translates between a path's arrow attribute and its JSON form, in both directions. Reading
 * copies the settings of an arrow that is on into a dictionary, or answers "none". Writing goes in
 * two steps: apiArrowFromSpec checks the whole value and builds a new immutable arrow without
 * touching the graphic, then apiSetGraphicArrow puts that arrow on the path. Both directions look
 * form names up in the one table, which also feeds the catalogue, so a listed name is an accepted
 * one.
 */
#include "api/ApiArrowSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiBuilderStatus.h"
#include "attributes/CLVMutableArrow.h"
#include "model/path/CLVBezier.h"

#include <QJsonObject>

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The wire names of the arrow forms, by code.
constexpr const char *kApiArrowFormNames[] = {
    "Solid",      "Open",           "Curved",    "Open Curved",   "Pie",           "Open Pie",         "Line",
    "Bar",        "Up Line",        "Down Line", "Dot",           "Open Dot",      "Origin",           "Bullseye",
    "Slash",      "Back Slash",     "X",         "Swept",         "Open Swept",    "Diode",            "Open Diode",
    "Diode Line", "Swept Diode",    "Open Swept Diode", "Solid Feather", "Tail Feather", "Feather", "Tail Feather Lines",
    "Box",        "Open Box",       "Datum",     "Open Datum",    "Integral",      "Diamond",          "Open Diamond",
};

// Returns the table's spelling, not the caller's, so "open dot" comes back as "Open Dot" and that
// is what gets stored. The whole name must match; nothing is trimmed.
std::optional<QString> arrowFormNamed(const QString &name)
{
    for (const char *form : kApiArrowFormNames) {
        if (name.compare(QLatin1String(form), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(form);
    }
    return std::nullopt;
}

// The defaults are the meaning of a missing "ends": a head at the back end only, the same as
// "end".
struct ApiArrowEnds {
    bool front = false;
    bool back = true;
};

std::optional<ApiArrowEnds> arrowEnds(const QJsonValue &value)
{
    // Only an absent key takes the default. An explicit null is defined but not a string, so it
    // falls to the test below and is refused.
    if (value.isUndefined())
        return ApiArrowEnds{};
    const QString text = value.toString();
    if (!value.isString())
        return std::nullopt;
    if (text.compare(QLatin1String("both"), Qt::CaseInsensitive) == 0)
        return ApiArrowEnds{true, true};
    if (text.compare(QLatin1String("start"), Qt::CaseInsensitive) == 0)
        return ApiArrowEnds{true, false};
    if (text.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0)
        return ApiArrowEnds{false, true};
    return std::nullopt;
}

} // namespace

PlistArray apiArrowFormsCatalog()
{
    PlistArray names;
    for (const char *form : kApiArrowFormNames)
        names.append(PlistValue::string(QString::fromLatin1(form)));
    return names;
}

PlistValue apiArrowSpecForGraphic(const CLVGraphic &graphic)
{
    // A graphic without the path role leaves path null, and the test on it must come first because
    // path->arrow() follows.
    const auto *path = graphic.role<PathRole>();
    const std::shared_ptr<const CLVArrow> arrow = path && graphic.acceptsArrow() ? path->arrow() : nullptr;
    if (!arrow || !arrow->arrowIsOn())
        return PlistValue::string(QStringLiteral("none"));
    const CLVMutableArrow settings(*arrow);
    PlistDictionary spec;
    // A form name outside the table leaves the key out, and apiArrowFromSpec would then refuse the
    // spec if it were sent back, since it needs a form.
    if (const std::optional<QString> form = arrowFormNamed(settings.arrowFormName()))
        spec.insert(QStringLiteral("form"), PlistValue::string(*form));
    const QString ends = settings.arrowAtFrontEnd() && settings.arrowAtBackEnd() ? QStringLiteral("both")
                         : settings.arrowAtFrontEnd()                            ? QStringLiteral("start")
                                                                                 : QStringLiteral("end");
    spec.insert(QStringLiteral("ends"), PlistValue::string(ends));
    spec.insert(QStringLiteral("size"), PlistValue::real(settings.arrowSize()));
    spec.insert(QStringLiteral("angle"), PlistValue::real(settings.arrowPitchInDegrees()));
    spec.insert(QStringLiteral("reference"),
                PlistValue::string(settings.referenceArrow() == kReferenceArrowOffset ? QStringLiteral("offset") : QStringLiteral("relief")));
    spec.insert(QStringLiteral("shift"), PlistValue::real(settings.arrowOffset()));
    return PlistValue(std::move(spec));
}

// Works on a mutable copy, so the base is never altered. On a base with angle 20 and heads at both
// ends, {"form": "dot", "size": 6} gives "Dot", size 6 and angle 20, but a head at the end only: a
// missing "ends" means its default, not the base's ends.
std::shared_ptr<const CLVArrow> apiArrowFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVArrow> &base, int *status,
                                                 QString *message)
{
    apiBuilderStarts(status, message);
    CLVMutableArrow arrow(base ? *base : *CLVArrow::sharedDefaultDefault());
    if (spec.isString() && spec.toString().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        // The answer for "none" is still an arrow object, because callers take a null pointer as a
        // refusal.
        arrow.setArrowAtFrontEnd(false);
        arrow.setArrowAtBackEnd(false);
        return arrow.arrow();
    }
    if (!spec.isObject())
        return apiBuilderRefuses<CLVArrow>(400, QStringLiteral("arrow must be \"none\" or { form, ends, size, angle, reference, shift }"), status, message);
    const QJsonObject object = spec.toObject();
    const QJsonValue formValue = object.value(QStringLiteral("form"));
    if (!formValue.isString())
        return apiBuilderRefuses<CLVArrow>(422, QStringLiteral("arrow needs a \"form\"; GET /v1/arrow-forms for the names"), status, message);
    const std::optional<QString> form = arrowFormNamed(formValue.toString());
    if (!form)
        return apiBuilderRefuses<CLVArrow>(422, QStringLiteral("unknown arrow form; GET /v1/arrow-forms for the names"), status, message);
    const std::optional<ApiArrowEnds> ends = arrowEnds(object.value(QStringLiteral("ends")));
    if (!ends)
        return apiBuilderRefuses<CLVArrow>(422, QStringLiteral("\"ends\" must be \"start\", \"end\", or \"both\""), status, message);
    // Only numbers are tested here. A size sent as text passes, is skipped by the isDouble tests
    // below, and the base's size stays.
    for (const char *key : {"size", "angle", "shift"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isDouble() && !std::isfinite(value.toDouble()))
            return apiBuilderRefuses<CLVArrow>(422, QStringLiteral("arrow %1 must be a finite number").arg(QLatin1String(key)), status, message);
    }

    // Setting starts after the last refusal.
    arrow.setArrowFormName(*form);
    arrow.setArrowAtFrontEnd(ends->front);
    arrow.setArrowAtBackEnd(ends->back);
    if (const QJsonValue size = object.value(QStringLiteral("size")); size.isDouble())
        arrow.setArrowSize(size.toDouble());
    if (const QJsonValue angle = object.value(QStringLiteral("angle")); angle.isDouble())
        arrow.setArrowPitchInDegrees(angle.toDouble());
    // Any text other than "offset" selects relief; a value that is not text keeps the base's
    // reference.
    if (const QJsonValue reference = object.value(QStringLiteral("reference")); reference.isString())
        arrow.setReferenceArrow(reference.toString().compare(QLatin1String("offset"), Qt::CaseInsensitive) == 0 ? kReferenceArrowOffset
                                                                                                              : kReferenceArrowRelief);
    if (const QJsonValue shift = object.value(QStringLiteral("shift")); shift.isDouble())
        arrow.setArrowOffset(shift.toDouble());
    return arrow.arrow();
}

void apiSetGraphicArrow(std::shared_ptr<const CLVArrow> arrow, CLVBezier &path, CLVDocument &document)
{
    // The getter and setter dereference the path role without a test, which holds because the
    // target is given as a CLVBezier.
    apiSwapAttribute<CLVArrow>(
        std::move(arrow), path, document, [](CLVGraphic &g) { return g.role<PathRole>()->arrow(); },
        [](CLVGraphic &g, std::shared_ptr<const CLVArrow> a) { g.role<PathRole>()->setArrow(std::move(a)); });
}

} // namespace velloran
