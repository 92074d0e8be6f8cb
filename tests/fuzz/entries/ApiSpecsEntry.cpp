// The automation interface's attribute and path builders on arbitrary JSON: one document of
// {"style", "shadow", "dash", "gradient", "hatch", "arrow", "brush", "pattern", "nodes", "closed", "waypoints", "alpha", "tension",
// "text", "operations"} (any of them, of any type) through every builder on a fixed base, and the
// text attribute operations, when they pass their check, over the text. Each answers a value or a status and message,
// never a crash; a refusal always names its status and message, and whatever a builder made reads
// back through its reader.
#include "FuzzEntries.h"

#include "api/ApiArrowSpec.h"
#include "api/ApiBrushSpec.h"
#include "api/ApiCrossOverSpec.h"
#include "api/ApiDashSpec.h"
#include "api/ApiGradientSpec.h"
#include "api/ApiHatchSpec.h"
#include "api/ApiPathNodes.h"
#include "api/ApiPatternSpec.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiShadowSpec.h"
#include "api/ApiStyleSpec.h"
#include "api/ApiTextRuns.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRectangle.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace velloran::fuzz {

namespace {

// Runs one builder on the body's value for the key, when the body has the key. A refusal must
// name its status (400 or 422) and message, a built object status 0; what was built is answered.
template <class Attribute, class Build>
std::shared_ptr<const Attribute> apiSpecsBuilt(const QJsonObject &body, const char *key, Build build, const QByteArray &bytes)
{
    // A key whose value is null counts as present, so the builder sees the null; only an absent
    // key returns here. The caller gets null for an absent key and for a refusal alike, and skips
    // its block in both cases.
    if (!body.contains(QLatin1String(key)))
        return nullptr;
    // Neither check below accepts -1, so a builder that returns without writing its status fails
    // whether it made an object or not.
    int status = -1;
    QString message;
    std::shared_ptr<const Attribute> made = build(body.value(QLatin1String(key)), &status, &message);
    // A null result needs both parts: 422 with an empty message fails, and so does 404 with a
    // message.
    if (!made && ((status != 400 && status != 422) || message.isEmpty()))
        fuzzFailure("a refused spec without its status and message", bytes.constData(), std::size_t(bytes.size()));
    if (made && status != 0)
        fuzzFailure("a built spec with a status", bytes.constData(), std::size_t(bytes.size()));
    return made;
}

} // namespace

int fuzzApiSpecs(const std::uint8_t *data, std::size_t size)
{
    // The length is passed explicitly, so zero bytes inside the input stay part of it.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Malformed JSON gives a null document, which ends here just as a top-level array or an empty
    // input does.
    if (!document.isObject())
        return 0;
    const QJsonObject body = document.object();
    // The blocks below share this one rectangle and run in a fixed order, so each attribute is
    // read back with those set before it still in place.
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(0, 0, 10, 10));
    // Handlers of a program without named dashes or hatches.
    const ApiContext context;

    // This builder reports no status or message, so it does not go through apiSpecsBuilt; a
    // "style" that is no object is skipped.
    if (body.value(QStringLiteral("style")).isObject()) {
        rectangle->setGraphicStyle(apiStyleFromBody(body.value(QStringLiteral("style")).toObject(), CLVGraphicStyle::sharedDefaultDefault()));
        if (apiStyleDictForGraphic(*rectangle).isEmpty())
            fuzzFailure("a built style did not read back", bytes.constData(), size);
    }
    // The attribute type is named at each call because it cannot be deduced from the lambda. The
    // lambda adds the default base and hands on the pointers to the helper's own status and
    // message.
    if (const auto shadow = apiSpecsBuilt<CLVShadow>(
            body, "shadow", [](const QJsonValue &spec, int *status, QString *message) {
                return apiShadowFromSpec(spec, CLVShadow::sharedDefaultDefault(), status, message);
            }, bytes)) {
        rectangle->setGraphicShadow(shadow);
        (void)apiShadowSpecForGraphic(*rectangle);
    }
    if (const auto dash = apiSpecsBuilt<CLVDashPattern>(
            body, "dash", [&context](const QJsonValue &spec, int *status, QString *message) {
                return apiDashPatternFromSpec(spec, context, status, message);
            }, bytes)) {
        rectangle->setDashPattern(dash);
        const PlistValue spec = apiDashSpecForGraphic(*rectangle, context);
        // The phase is looked at only when the built attribute answers that it has a dash; one
        // without a dash may read back without a phase.
        if (dash->dash() && !std::isfinite(spec.toDictionary().value(u"phase").toReal()))
            fuzzFailure("a built dash reads back a phase that is no number", bytes.constData(), size);
    }
    if (const auto fill = apiSpecsBuilt<CLVGradientFill>(
            body, "gradient", [](const QJsonValue &spec, int *status, QString *message) {
                return apiGradientFromSpec(spec, CLVGradientFill::sharedDefaultDefault(), status, message);
            }, bytes)) {
        rectangle->setGradientFill(fill);
        const PlistValue spec = apiGradientSpecForGraphic(*rectangle);
        // A fill that is switched off is not held to this; for one that is on, two stops pass and
        // one or none fails.
        if (fill->gradientFillIsOn() && spec.toDictionary().value(u"stops").toArray().count() < 2)
            fuzzFailure("a built gradient reads back fewer than two stops", bytes.constData(), size);
    }
    if (const auto hatch = apiSpecsBuilt<CLVHatch>(
            body, "hatch", [&context](const QJsonValue &spec, int *status, QString *message) {
                return apiHatchFromSpec(spec, CLVHatch::sharedDefaultDefault(), context, status, message);
            }, bytes)) {
        rectangle->setGraphicHatch(hatch);
        (void)apiHatchSpecForGraphic(*rectangle);
    }
    // The body's "crossover" goes through the crossover builder too.
    if (const auto crossOver = apiSpecsBuilt<CLVCrossOver>(
            body, "crossover", [](const QJsonValue &spec, int *status, QString *message) {
                return apiCrossOverFromSpec(spec, CLVCrossOver::sharedDefaultDefault(), status, message);
            }, bytes)) {
        rectangle->setCrossOver(crossOver);
        // Only an active crossover must name its style; an inactive one is still set on the
        // rectangle above.
        if (crossOver->activeCrossOver() && !apiCrossOverSpecForGraphic(*rectangle).toDictionary().contains(u"style"))
            fuzzFailure("a built crossover reads back without its style", bytes.constData(), size);
    }
    if (const auto arrow = apiSpecsBuilt<CLVArrow>(
            body, "arrow", [](const QJsonValue &spec, int *status, QString *message) {
                return apiArrowFromSpec(spec, CLVArrow::sharedDefaultDefault(), status, message);
            }, bytes)) {
        rectangle->setArrow(arrow);
        if (arrow->arrowIsOn() && !apiArrowSpecForGraphic(*rectangle).toDictionary().contains(u"form"))
            fuzzFailure("a built arrow reads back without its form", bytes.constData(), size);
    }
    if (const auto brush = apiSpecsBuilt<CLVBrush>(
            body, "brush",
            [](const QJsonValue &spec, int *status, QString *message) {
                return apiBrushFromSpec(spec, CLVBrush::sharedDefaultDefault(), status, message);
            },
            bytes)) {
        auto path = std::make_shared<CLVBezier>();
        path->bezPath().moveTo({0, 0});
        path->bezPath().lineTo({100, 0});
        path->setBrush(brush);
        if (brush->brushIsOn() && !apiBrushSpecForGraphic(*path).toDictionary().contains(u"type"))
            fuzzFailure("a built brush reads back without its type", bytes.constData(), size);
    }
    // The pattern builder gets a null base, where the other attribute builders start from a shared
    // default.
    if (const auto pattern = apiSpecsBuilt<CLVPattern>(
            body, "pattern",
            [](const QJsonValue &spec, int *status, QString *message) { return apiPatternFromSpec(spec, nullptr, status, message); },
            bytes)) {
        rectangle->setGraphicPattern(pattern);
        (void)apiPatternSpecForGraphic(*rectangle);
    }
    // The presence test comes first so that an absent key never reaches the validator, whose empty
    // answer means that it found nothing to refuse.
    if (body.contains(QStringLiteral("operations")) && apiValidateTextAttributeOps(body.value(QStringLiteral("operations"))).isEmpty()) {
        // A "text" that is missing or no string becomes the empty string, so the operations are
        // tried on empty text too.
        const QString plain = body.value(QStringLiteral("text")).toString();
        AttributedText text = apiUniformText(plain, AttributedText{}, nullptr);
        int status = 0;
        QString message;
        // Status starts at 0, so a failure that leaves it unset is caught. Failed operations do
        // not end the block: the run checks below hold for the text they leave behind as well.
        if (!apiApplyTextAttributeOps(body.value(QStringLiteral("operations")).toArray(), text, &status, &message)
            && (status != 422 || message.isEmpty()))
            fuzzFailure("failed text operations without their status and message", bytes.constData(), size);
        // This is the end of the runs seen so far. Runs (0, 2) and (2, 3) take it from 0 to 2 to
        // 5; a second run starting at 3 would be a gap, and one starting at 1 an overlap.
        Index covered = 0;
        for (const TextRun &run : text.runs) {
            if (run.location != covered || run.length <= 0)
                fuzzFailure("text operations left runs with gaps or overlaps", bytes.constData(), size);
            covered += run.length;
        }
        // The sum is held against the original string, counted in UTF-16 units, so the operations
        // may not change its length. Empty text passes only with no runs, as a run of length 0
        // fails above.
        if (covered != Index(plain.size()))
            fuzzFailure("text operations left runs that do not cover the text", bytes.constData(), size);
        (void)apiRunsDictForText(text);
    }
    if (body.value(QStringLiteral("nodes")).isArray()) {
        int status = -1;
        QString message;
        const std::optional<BezierPath> path = apiBezierPathFromNodes(body.value(QStringLiteral("nodes")).toArray(),
                                                                      body.value(QStringLiteral("closed")).toBool(), &status, &message);
        // A path has one refusal status, 422; 400 would fail here although apiSpecsBuilt accepts
        // it.
        if (!path && (status != 422 || message.isEmpty()))
            fuzzFailure("a refused path without its status and message", bytes.constData(), size);
        if (path) {
            // This replaces the outline made at the start, while the attributes set above stay on
            // the rectangle.
            rectangle->bezPath() = *path;
            (void)apiPathSpecForGraphic(*rectangle);
        }
    }
    if (body.value(QStringLiteral("waypoints")).isArray()) {
        // A missing or non-numeric alpha becomes 0.5, 3 becomes 1 and -2 becomes 0. NaN would pass
        // through the clamp unchanged, which is why the call below tests for finite values again.
        const double alpha = std::clamp(body.value(QStringLiteral("alpha")).toDouble(0.5), 0.0, 1.0);
        const double tension = std::clamp(body.value(QStringLiteral("tension")).toDouble(0), 0.0, 1.0);
        bool corner = false;
        const std::optional<PlistArray> nodes =
            apiFitNodesForPoints(body.value(QStringLiteral("waypoints")).toArray(), body.value(QStringLiteral("closed")).toBool(),
                                 std::isfinite(alpha) ? alpha : 0.5, std::isfinite(tension) ? tension : 0, &corner);
        // Closing the path must not add a node: four waypoints give four nodes, open or closed. A
        // fit that answers nothing is accepted.
        if (nodes && nodes->count() != body.value(QStringLiteral("waypoints")).toArray().size())
            fuzzFailure("a fit with another number of nodes than waypoints", bytes.constData(), size);
    }
    return 0;
}

} // namespace velloran::fuzz
