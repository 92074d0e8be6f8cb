/*
 * Builds conduit walls and their specs from request bodies, and answers the spec of a wall
 * graphic. apiConduitGraphicForBody makes a new wall by calling apiConduitSpecFromBody without a
 * base; given a base, that builder starts from its copy, so what the body leaves out is kept. Caps
 * and joins go through two name tables that serve reading and writing alike. A refusal carries a
 * status and a message and no object. Where a wall gets a new spec, its hidden bounds are renewed
 * straight after.
 */
#include "api/ApiConduitSpec.h"

#include "api/ApiArrangeSupport.h"
#include "api/ApiAttributeSwap.h"
#include "api/ApiBuilderStatus.h"
#include "api/ApiPathNodes.h"
#include "model/walls/CLVPathPath.h"

#include <QJsonArray>

#include <array>
#include <utility>

namespace velloran {

namespace {

// Both directions use this table, so each code and each name should stand in it once; the search
// stops at the first match. The cap refusals further down list the names by hand.
constexpr std::array<std::pair<std::uint32_t, const char *>, 6> kCapNames{{
    {kWallCornerRelief, "relief"},
    {kWallCornerOpen, "open"},
    {kWallCornerExtend, "extend"},
    {kWallCornerMiter, "miter"},
    {kWallCornerRound, "round"},
    {kWallCornerButt, "butt"},
}};
constexpr std::array<std::pair<std::uint32_t, const char *>, 3> kJoinNames{{
    {kWallJoinBevel, "bevel"},
    {kWallJoinRound, "round"},
    {kWallJoinMiter, "miter"},
}};

template <std::size_t N>
std::optional<std::uint32_t> codeForName(const std::array<std::pair<std::uint32_t, const char *>, N> &names, const QString &text)
{
    // Case is ignored here, so "Round" and "round" give the same code, while the answers use the
    // spelling of the table.
    for (const auto &[code, name] : names) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return code;
    }
    return std::nullopt;
}

template <std::size_t N>
QString nameForCode(const std::array<std::pair<std::uint32_t, const char *>, N> &names, std::uint32_t code, const char *fallback)
{
    for (const auto &[known, name] : names) {
        if (known == code)
            return QString::fromLatin1(name);
    }
    // A code that is not in the table still gets a name: butt for caps, miter for joins.
    return QString::fromLatin1(fallback);
}

std::shared_ptr<const CLVWallSpec> conduitRefusal(int failStatus, const char *failMessage, int *status, QString *message)
{
    return apiBuilderRefuses<CLVWallSpec>(failStatus, QString::fromUtf8(failMessage), status, message);
}

// apiBuilderRefuses answers a pointer to a const object, and a new graphic must stay changeable,
// so graphics have a refusal of their own.
std::shared_ptr<CLVGraphic> graphicRefusal(int failStatus, const QString &failMessage, int *status, QString *message)
{
    if (status)
        *status = failStatus;
    if (message)
        *message = failMessage;
    return nullptr;
}

} // namespace

std::optional<std::uint32_t> apiCapShapeForName(const QString &name)
{
    return codeForName(kCapNames, name);
}

QString apiCapNameForShape(std::uint32_t shape)
{
    return nameForCode(kCapNames, shape, "butt");
}

std::optional<std::uint32_t> apiJoinStyleForName(const QString &name)
{
    return codeForName(kJoinNames, name);
}

QString apiJoinNameForStyle(std::uint32_t style)
{
    return nameForCode(kJoinNames, style, "miter");
}

std::shared_ptr<const CLVWallSpec> apiConduitSpecFromBody(const QJsonObject &body, const CLVWallSpec *base, int *status, QString *message)
{
    apiBuilderStarts(status, message);
    CLVWallSpec spec = base ? *base : CLVWallSpec();
    const QJsonValue thickness = body.value(QStringLiteral("thickness"));
    // NaN and infinities cannot come out of JSON text; "above 0" also keeps out the huge-but-finite.
    const bool goodThickness = thickness.isDouble() && thickness.toDouble() > 0;
    // With a base, a thickness that is missing or not a number keeps the old one, and only a
    // number of 0 or less is refused with 422. Without one there is nothing to fall back on, so
    // the same gap is a 400.
    if (base) {
        if (thickness.isDouble() && !goodThickness)
            return conduitRefusal(422, "\"thickness\" must be positive", status, message);
    } else {
        if (!goodThickness)
            return conduitRefusal(400, "a conduit needs a positive \"thickness\"", status, message);
        // Butt caps and miter joins are the start for a new conduit. They are set before those
        // keys of the body are read, so "join" and the caps below can replace them.
        for (auto setter : {&CLVWallSpec::setStartLeftWallCornerShape, &CLVWallSpec::setStartRightWallCornerShape,
                            &CLVWallSpec::setEndLeftWallCornerShape, &CLVWallSpec::setEndRightWallCornerShape})
            (spec.*setter)(kWallCornerButt);
        for (auto setter : {&CLVWallSpec::setStartWallJoinStyle, &CLVWallSpec::setEndWallJoinStyle, &CLVWallSpec::setNodesWallJoinStyle})
            (spec.*setter)(kWallJoinMiter);
    }
    if (goodThickness)
        spec.setWallThickness(thickness.toDouble());

    if (const QJsonValue join = body.value(QStringLiteral("join")); join.isString()) {
        const std::optional<std::uint32_t> style = apiJoinStyleForName(join.toString());
        if (!style)
            return conduitRefusal(422, "\"join\" must be bevel, round, or miter", status, message);
        // One name sets the start, the end and the nodes; apiConduitSpecForGraphic reads back the
        // one of the nodes.
        spec.setStartWallJoinStyle(*style);
        spec.setEndWallJoinStyle(*style);
        spec.setNodesWallJoinStyle(*style);
    }
    // One cap sets both corners of its end.
    const struct {
        const char *key;
        const char *refusal;
        void (CLVWallSpec::*setLeft)(std::uint32_t);
        void (CLVWallSpec::*setRight)(std::uint32_t);
    } ends[] = {
        {"startCap", "\"startCap\" must be open, butt, relief, extend, miter, or round", &CLVWallSpec::setStartLeftWallCornerShape,
         &CLVWallSpec::setStartRightWallCornerShape},
        {"endCap", "\"endCap\" must be open, butt, relief, extend, miter, or round", &CLVWallSpec::setEndLeftWallCornerShape,
         &CLVWallSpec::setEndRightWallCornerShape},
    };
    for (const auto &end : ends) {
        const QJsonValue cap = body.value(QLatin1String(end.key));
        if (!cap.isString())
            continue;
        const std::optional<std::uint32_t> shape = apiCapShapeForName(cap.toString());
        if (!shape)
            return conduitRefusal(422, end.refusal, status, message);
        (spec.*end.setLeft)(*shape);
        (spec.*end.setRight)(*shape);
    }
    if (const QJsonValue limit = body.value(QStringLiteral("miterLimit")); limit.isDouble())
        spec.setMiterLimit(limit.toDouble());
    // Applies to a base spec too: whatever it held, the new spec has this flag off.
    spec.setAutoMate(false);
    return std::make_shared<const CLVWallSpec>(spec);
}

std::shared_ptr<CLVGraphic> apiConduitGraphicForBody(const QJsonObject &body, int *status, QString *message)
{
    apiBuilderStarts(status, message);
    const QJsonValue nodes = body.value(QStringLiteral("nodes"));
    if (!nodes.isArray() || nodes.toArray().size() < 2)
        return graphicRefusal(400, QStringLiteral("a conduit needs a \"nodes\" array of at least 2 nodes (the centerline path)"), status,
                              message);
    const bool closed = apiJsonTruth(body.value(QStringLiteral("closed")));
    const std::shared_ptr<const CLVWallSpec> spec = apiConduitSpecFromBody(body, nullptr, status, message);
    if (!spec)
        return nullptr;
    int nodeStatus = 0;
    QString nodeMessage;
    const std::optional<BezierPath> centreLine = apiBezierPathFromNodes(nodes.toArray(), closed, &nodeStatus, &nodeMessage);
    // Two causes end here: the node reader refused with its own status, or it gave no path of at
    // least 2 elements and no status, which gets the general 400.
    if (!centreLine || centreLine->elementCount() < 2) {
        if (nodeStatus)
            return graphicRefusal(nodeStatus, nodeMessage, status, message);
        return graphicRefusal(400, QStringLiteral("the centerline \"nodes\" did not form a valid path"), status, message);
    }
    const Rect bounds = centreLine->controlPointBounds();
    const std::shared_ptr<CLVPathPath> wall = CLVPathPath::wallWithZone(bounds);
    wall->setBezPath(*centreLine);
    wall->setWallSpec(*spec);
    // Worked out last, when the path and the spec are both in place, and then marked valid.
    wall->setHiddenBounds(wall->generateHiddenBounds());
    wall->setHiddenBoundsValid(true);
    return wall;
}

PlistValue apiConduitSpecForGraphic(const CLVGraphic &graphic)
{
    const CLVWallPath *wall = wallGraphicOf(&graphic);
    if (!wall)
        return PlistValue::string(QStringLiteral("none"));
    const CLVWallSpec &spec = wall->wallSpec();
    PlistDictionary answer;
    answer.insert(QStringLiteral("thickness"), PlistValue::real(spec.wallThickness()));
    answer.insert(QStringLiteral("join"), PlistValue::string(apiJoinNameForStyle(spec.nodesWallJoinStyle())));
    // Only the left corner is read for each end. Caps set through this interface give both corners
    // the same shape; a wall whose corners differ is told by its left ones.
    answer.insert(QStringLiteral("startCap"), PlistValue::string(apiCapNameForShape(spec.startLeftWallCornerShape())));
    answer.insert(QStringLiteral("endCap"), PlistValue::string(apiCapNameForShape(spec.endLeftWallCornerShape())));
    answer.insert(QStringLiteral("miterLimit"), PlistValue::real(spec.miterLimit()));
    return PlistValue(std::move(answer));
}

// The getter hands out a fresh copy, so the undo keeps the former spec after the wall's own has
// been replaced. The new spec must not be null, since the setter reads it through the pointer.
void apiSetGraphicConduitSpec(std::shared_ptr<const CLVWallSpec> spec, CLVWallPath &wall, CLVDocument &document)
{
    // The getter and setter are only called with the wall itself (its undo holds it weakly and
    // calls them while it lives).
    apiSwapAttribute<CLVWallSpec>(
        std::move(spec), wall, document,
        [target = &wall](CLVGraphic &) { return std::make_shared<const CLVWallSpec>(target->wallSpec()); },
        [target = &wall](CLVGraphic &, std::shared_ptr<const CLVWallSpec> next) {
            // Runs for undo and redo as well, so the hidden bounds follow the spec each time.
            target->setWallSpec(*next);
            target->setHiddenBounds(target->generateHiddenBounds());
            target->setHiddenBoundsValid(true);
        });
}

} // namespace velloran
