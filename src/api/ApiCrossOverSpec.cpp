/*
 * Translates a path's crossover to and from its JSON form and puts a new one on a path. Reading
 * answers the text "none" or a dictionary. Building an object checks its style, position and
 * direction in turn, and changes the mutable copy only once all three have passed, so a refusal
 * leaves nothing half made. The copy starts from the base, so a key left out mostly keeps the
 * base's value. The result is a new immutable object that reaches the path only through the swap
 * at the end.
 */
#include "api/ApiCrossOverSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiBuilderStatus.h"
#include "api/ApiCrossOverStyles.h"
#include "attributes/CLVCrossOver.h"
#include "model/path/CLVBezier.h"

#include <QJsonObject>

#include <cstdint>
#include <optional>

namespace velloran {

namespace {

// A name is taken when the stored crossover would read it back as the same text, case aside:
// the crossover compares exactly and falls back to one code, so only that fallback's name passes
// in any case.
std::optional<std::uint32_t> acceptedName(const QJsonValue &value, std::uint32_t (*fromName)(QStringView, bool),
                                          QString (*toName)(std::uint32_t, bool))
{
    // The callers deal with a missing key themselves, so what arrives here was sent: an explicit
    // null or a number is refused like an unknown name.
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    const std::uint32_t code = fromName(text, false);
    // This catches the fallback: "percent" gets the code of "Automatic", reads back as "Automatic"
    // and is refused, while "automatic" differs from its name only in case and passes.
    if (toName(code, false).compare(text, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return code;
}

} // namespace

PlistValue apiCrossOverSpecForGraphic(const CLVGraphic &graphic)
{
    const auto *path = graphic.role<PathRole>();
    // The role is tested before anything is read through it. A graphic that is no path, one that
    // takes no crossover and one that has none all end as null here and answer "none".
    const std::shared_ptr<const CLVCrossOver> crossOver = path && graphic.acceptsCrossOver() ? path->crossOver() : nullptr;
    if (!crossOver || !crossOver->activeCrossOver())
        return PlistValue::string(QStringLiteral("none"));
    PlistDictionary spec;
    // A code that no style row reads back leaves the key out. Such an answer cannot be sent back
    // unchanged, because the builder insists on a style.
    if (const std::optional<QString> style = apiCrossOverNameForStyle(int(crossOver->styleCrossOver())))
        spec.insert(QStringLiteral("style"), PlistValue::string(*style));
    spec.insert(QStringLiteral("position"),
                PlistValue::string(CLVCrossOver::nameFromPositionCrossOver(crossOver->positionCrossOver(), false)));
    spec.insert(QStringLiteral("direction"),
                PlistValue::string(CLVCrossOver::nameFromDirectionCrossOver(crossOver->directionCrossOver(), false)));
    spec.insert(QStringLiteral("along"), PlistValue::real(crossOver->alongCrossOver()));
    spec.insert(QStringLiteral("across"), PlistValue::real(crossOver->acrossCrossOver()));
    spec.insert(QStringLiteral("down"), PlistValue::real(crossOver->downCrossOver()));
    PlistDictionary size;
    size.insert(QStringLiteral("width"), PlistValue::real(crossOver->sizeCrossOver().width));
    size.insert(QStringLiteral("height"), PlistValue::real(crossOver->sizeCrossOver().height));
    spec.insert(QStringLiteral("size"), PlistValue(std::move(size)));
    return PlistValue(std::move(spec));
}

std::shared_ptr<const CLVCrossOver> apiCrossOverFromSpec(const QJsonValue &spec, const std::shared_ptr<const CLVCrossOver> &base,
                                                         int *status, QString *message)
{
    apiBuilderStarts(status, message);
    // This refers to the unchanged source, not to the copy, so the defaults chosen below for
    // position and direction come from the former state.
    const CLVCrossOver &from = base ? *base : *CLVCrossOver::sharedDefaultDefault();
    CLVMutableCrossOver crossOver(from);
    if (spec.isString() && spec.toString().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        // Only the switch changes. The offsets, size and direction stay in the result, so a later
        // object that leaves them out can pick them up again.
        crossOver.setActiveCrossOver(false);
        return crossOver.crossOver();
    }
    if (!spec.isObject())
        return apiBuilderRefuses<CLVCrossOver>(
            400, QStringLiteral("crossover must be \"none\" or { style, position, direction, along, across, down, size }"), status, message);
    const QJsonObject object = spec.toObject();
    const QJsonValue styleValue = object.value(QStringLiteral("style"));
    // A missing style, one that is no text and an unknown name all become none and share one
    // answer. The base's style never fills in.
    const std::optional<int> style = styleValue.isString() ? apiCrossOverStyleForName(styleValue.toString()) : std::nullopt;
    if (!style)
        return apiBuilderRefuses<CLVCrossOver>(422, QStringLiteral("crossover needs a \"style\"; GET /v1/crossover-styles for the names"),
                                               status, message);
    const QJsonValue positionValue = object.value(QStringLiteral("position"));
    // With a base at "Percent", an object without the key keeps "Percent" if the base was active
    // and gets Automatic if it was off.
    const std::optional<std::uint32_t> position =
        positionValue.isUndefined()
            ? std::optional<std::uint32_t>(from.activeCrossOver() ? from.positionCrossOver() : kCrossOverPositionAutomatic)
            : acceptedName(positionValue, &CLVCrossOver::positionCrossOverFromName, &CLVCrossOver::nameFromPositionCrossOver);
    if (!position)
        return apiBuilderRefuses<CLVCrossOver>(422, QStringLiteral("unknown \"position\" — use Percent, Across, Down, or Automatic"), status,
                                               message);
    const QJsonValue directionValue = object.value(QStringLiteral("direction"));
    // Unlike the position, the direction is taken from the base even when the base was off.
    const std::optional<std::uint32_t> direction =
        directionValue.isUndefined()
            ? std::optional<std::uint32_t>(from.directionCrossOver())
            : acceptedName(directionValue, &CLVCrossOver::directionCrossOverFromName, &CLVCrossOver::nameFromDirectionCrossOver);
    if (!direction)
        return apiBuilderRefuses<CLVCrossOver>(422, QStringLiteral("unknown \"direction\" — use Path Right, Path Left, or Path Alternate"),
                                               status, message);

    // Nothing is refused from here on: an offset of another type is passed over and the base's
    // number stays.
    crossOver.setActiveCrossOver(true);
    crossOver.setStyleCrossOver(std::uint32_t(*style));
    crossOver.setPositionCrossOver(*position);
    crossOver.setDirectionCrossOver(*direction);
    if (const QJsonValue along = object.value(QStringLiteral("along")); along.isDouble())
        crossOver.setAlongCrossOver(along.toDouble());
    if (const QJsonValue across = object.value(QStringLiteral("across")); across.isDouble())
        crossOver.setAcrossCrossOver(across.toDouble());
    if (const QJsonValue down = object.value(QStringLiteral("down")); down.isDouble())
        crossOver.setDownCrossOver(down.toDouble());
    // Both sides or neither: a size with one side changes nothing.
    const QJsonObject size = object.value(QStringLiteral("size")).toObject();
    // A "size" that is missing or no object became an empty object above, so both sides are
    // undefined and the former size stays.
    const QJsonValue width = size.value(QStringLiteral("width"));
    const QJsonValue height = size.value(QStringLiteral("height"));
    if (width.isDouble() && height.isDouble())
        crossOver.setSizeCrossOver(Size{width.toDouble(), height.toDouble()});
    return crossOver.crossOver();
}

void apiSetGraphicCrossOver(std::shared_ptr<const CLVCrossOver> crossOver, CLVBezier &path, CLVDocument &document)
{
    // Both functions get a plain graphic and follow its path role untested, so they rely on the
    // graphic handed in having one.
    apiSwapAttribute<CLVCrossOver>(
        std::move(crossOver), path, document, [](CLVGraphic &g) { return g.role<PathRole>()->crossOver(); },
        [](CLVGraphic &g, std::shared_ptr<const CLVCrossOver> c) { g.role<PathRole>()->setCrossOver(std::move(c)); });
}

} // namespace velloran
