/*
 * Turns a JSON request body into a new graphic, or into a status and message that say why it was
 * refused. apiShapeGraphicForBody reads the bounds, style, size mode and shape name in that order,
 * adjusts the bounds for the stroke, and hands body and bounds to a ShapeBuild, which picks one
 * builder by name. Builders report through a shared refusal field and return null, so that field
 * is tested before the graphic. Path, fit and polyline end in shapeWithPath, while the boxed kinds
 * start from a class's default graphic and adjust it. The requested style goes on last, when the
 * geometry is settled.
 */
#include "api/ApiShapeBuilder.h"

#include "api/ApiConduitSpec.h"
#include "api/ApiPathNodes.h"
#include "api/ApiStyleSpec.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/line/CLVLine.h"
#include "model/path/CLVBezier.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/CLVPie.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "model/shapes/ovals/CLVOval.h"
#include "model/shapes/rounded/CLVRoundedRectangle.h"
#include "text/area/CLVTextArea.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Bounds and points farther out than this are refused: geometry that far off has no use and
// overflows the canvas's arithmetic.
constexpr double kShapeCoordinateLimit = 1e9;
// Insets that differ by no more than this many points count as equal, so rounding in the line
// widths does not move the bounds.
constexpr double kShapeInsetTolerance = 0.0001;

// Shared by the builders that need a box. Absent bounds and bounds without area both reach them as
// none, so one message covers both.
const QString kShapeBoundsMessage = QStringLiteral("\"bounds\" with positive width and height is required");
const QString kShapeCannotConstruct = QStringLiteral("Could not construct the requested shape");

// The HTTP status and text of a refused request, held in an optional: an empty one means nothing
// has been refused so far.
struct ShapeRefusal {
    int status;
    QString message;
};

// A number given as a JSON number, a numeric text or a boolean; none for anything else.
std::optional<double> shapeLooseNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isBool())
        return value.toBool() ? 1.0 : 0.0;
    // Surrounding spaces are dropped, so " 12.5 " reads as 12.5. Qt also reads "inf" and "nan" as
    // numbers, so a caller that needs a finite value must test the result with shapeNumberUsable.
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// Reads a JSON boolean, a number (nonzero is true) or a text. The words are tried before the
// numbers: "Yes" is true, "0" is false, "2" is true, and "maybe" gives the fallback, as do null,
// arrays, objects and a missing key.
bool shapeLooseBool(const QJsonValue &value, bool fallback)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("yes"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("no"))
            return false;
        if (const std::optional<double> number = shapeLooseNumber(value))
            return *number != 0;
    }
    return fallback;
}

// The finite test is needed as well as the limit, because the result must be false for NaN and
// infinities alike. Exactly 1e9 and -1e9 are still accepted.
bool shapeNumberUsable(double value)
{
    return std::isfinite(value) && std::abs(value) <= kShapeCoordinateLimit;
}

// The body's "bounds": none when absent or without area; a refusal for numbers no drawing can hold.
std::optional<Rect> shapeBounds(const QJsonObject &body, std::optional<ShapeRefusal> &refusal)
{
    const QJsonValue value = body.value(QStringLiteral("bounds"));
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject bounds = value.toObject();
    // A missing or unreadable number counts as 0. For x and y that is the origin; for width and
    // height it means no area, so the bounds come back as none further down.
    const double x = shapeLooseNumber(bounds.value(QStringLiteral("x"))).value_or(0);
    const double y = shapeLooseNumber(bounds.value(QStringLiteral("y"))).value_or(0);
    const double width = shapeLooseNumber(bounds.value(QStringLiteral("width"))).value_or(0);
    const double height = shapeLooseNumber(bounds.value(QStringLiteral("height"))).value_or(0);
    // This test comes before the area test, so a width of -2e9 is a 422 for its size, while a
    // width of -5 merely yields no bounds. Both return none, and the caller tells them apart by
    // looking at refusal.
    if (!shapeNumberUsable(x) || !shapeNumberUsable(y) || !shapeNumberUsable(width) || !shapeNumberUsable(height)) {
        refusal = ShapeRefusal{422, QStringLiteral("\"bounds\" numbers must be finite and within 1e9 points")};
        return std::nullopt;
    }
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    return Rect(x, y, width, height);
}

// Reads a point, with 0 for a missing coordinate. It returns a point even when it refuses, so
// callers must test refusal before they use the result. A refusal already set is not cleared by a
// good point that follows.
Point shapePoint(const QJsonObject &object, std::optional<ShapeRefusal> &refusal)
{
    const double x = shapeLooseNumber(object.value(QStringLiteral("x"))).value_or(0);
    const double y = shapeLooseNumber(object.value(QStringLiteral("y"))).value_or(0);
    if (!shapeNumberUsable(x) || !shapeNumberUsable(y))
        refusal = ShapeRefusal{422, QStringLiteral("Point coordinates must be finite and within 1e9 points")};
    return Point{x, y};
}

// The graphic holds the path as its outline and its control-point bounds as its valid bounds.
std::shared_ptr<CLVGraphic> shapeWithPath(const CLVGraphicClass &graphicClass, const BezierPath &path)
{
    const Rect bounds = path.controlPointBounds();
    std::shared_ptr<CLVGraphic> graphic = CLVBezier::defaultGraphicWithBounds(graphicClass, bounds);
    // A class whose graphic has no path role cannot hold the outline. Null goes back without a
    // refusal, and apiShapeGraphicForBody turns that into its general 422.
    auto *bezier = graphic->role<PathRole>();
    if (!bezier)
        return nullptr;
    bezier->setBezPath(path);
    graphic->setHiddenBounds(bounds);
    graphic->setHiddenBoundsValid(true);
    return graphic;
}

// The fitted nodes in the form the node reader takes.
QJsonArray shapeNodesAsJson(const PlistArray &nodes)
{
    QJsonArray json;
    for (const PlistValue &node : nodes) {
        QJsonObject object;
        // Each key of a node keeps its name and its coordinates become a JSON array of reals: a
        // key holding the reals 10 and 20 becomes [10, 20]. This lets fit use the same
        // apiBezierPathFromNodes as path.
        for (const auto &[key, value] : node.toDictionary()) {
            QJsonArray pair;
            for (const PlistValue &coordinate : value.toArray())
                pair.append(coordinate.toReal());
            object.insert(key, pair);
        }
        json.append(object);
    }
    return json;
}

// One build of one shape. A null result with refusal set carries its own status and message; a
// null result without it means the graphic could not be made. The object starts with no refusal
// and never clears one, so each request needs a new one.
class ShapeBuild {
public:
    ShapeBuild(const QJsonObject &body, std::optional<Rect> bounds) : body_(body), bounds_(bounds) {}

    std::shared_ptr<CLVGraphic> build(const QString &kind);
    std::optional<ShapeRefusal> refusal;

private:
    // Records the refusal and returns null, so a builder can stop with a single return statement.
    std::shared_ptr<CLVGraphic> refuse(int status, const QString &message)
    {
        refusal = ShapeRefusal{status, message};
        return nullptr;
    }
    // A missing key gives an undefined value, for which isDouble, isString, isArray and the other
    // type tests are false, so the builders treat it like a value of the wrong type.
    [[nodiscard]] QJsonValue key(const char *name) const { return body_.value(QLatin1String(name)); }
    std::shared_ptr<CLVGraphic> boxed(const CLVGraphicClass &graphicClass);
    std::shared_ptr<CLVGraphic> roundedRectangle();
    std::shared_ptr<CLVGraphic> arc();
    std::shared_ptr<CLVGraphic> polygon();
    std::shared_ptr<CLVGraphic> textBox();
    std::shared_ptr<CLVGraphic> line();
    std::shared_ptr<CLVGraphic> path();
    std::shared_ptr<CLVGraphic> fit();
    std::shared_ptr<CLVGraphic> conduit();
    std::shared_ptr<CLVGraphic> polyline();
    std::shared_ptr<CLVGraphic> diagramBox();

    // A reference, not a copy: the body must outlive this object.
    const QJsonObject &body_;
    // Already adjusted for the stroke by the caller; empty when the body gave no usable box. Line,
    // path, fit, conduit and polyline do not read it.
    std::optional<Rect> bounds_;
};

// Compares the name exactly, so the caller must pass it in lower case. Each branch returns at
// once, and a name that matches none is a 400.
std::shared_ptr<CLVGraphic> ShapeBuild::build(const QString &kind)
{
    if (kind == QLatin1String("rectangle"))
        return boxed(CLVRectangle::staticGraphicClass());
    if (kind == QLatin1String("rounded-rectangle"))
        return roundedRectangle();
    if (kind == QLatin1String("oval"))
        return boxed(CLVOval::staticGraphicClass());
    if (kind == QLatin1String("arc"))
        return arc();
    if (kind == QLatin1String("polygon"))
        return polygon();
    if (kind == QLatin1String("text-box"))
        return textBox();
    if (kind == QLatin1String("line"))
        return line();
    if (kind == QLatin1String("path"))
        return path();
    if (kind == QLatin1String("fit"))
        return fit();
    if (kind == QLatin1String("conduit"))
        return conduit();
    if (kind == QLatin1String("polyline"))
        return polyline();
    if (kind == QLatin1String("diagram-box"))
        return diagramBox();
    return refuse(400, QStringLiteral("Unknown \"shape\""));
}

std::shared_ptr<CLVGraphic> ShapeBuild::boxed(const CLVGraphicClass &graphicClass)
{
    if (!bounds_)
        return refuse(400, kShapeBoundsMessage);
    return graphicClass.defaultGraphicWithZone(*bounds_);
}

std::shared_ptr<CLVGraphic> ShapeBuild::roundedRectangle()
{
    if (!bounds_)
        return refuse(400, kShapeBoundsMessage);
    const std::shared_ptr<CLVRoundedRectangle> rounded = CLVRoundedRectangle::defaultGraphicWithZone(*bounds_);
    const QJsonValue radius = key("cornerRadius");
    // Without a numeric radius the graphic keeps the corners its constructor gave it. A null
    // graphic also leaves here and is answered by the caller.
    if (!rounded || !radius.isDouble())
        return rounded;
    if (!std::isfinite(radius.toDouble()))
        return refuse(422, QStringLiteral("\"cornerRadius\" must be a finite number"));
    // The outline the constructor made is the rectangle the corners round.
    const Rect outline = rounded->hiddenBounds();
    // The radius is held between 0 and half the shorter side. In an outline of 60 by 40, a radius
    // of 50 becomes 20, and -5 becomes 0. NaN was refused above because min and max cannot order
    // it.
    const double limited = std::max(0.0, std::min({radius.toDouble(), outline.width() / 2, outline.height() / 2}));
    // The radius goes in before the outline is rebuilt from the same rectangle, and the bounds are
    // invalidated after it, since they must follow the new outline.
    rounded->setCornerRadius(limited);
    rounded->bezCreateWithRect(outline);
    rounded->invalidateBounds();
    return rounded;
}

std::shared_ptr<CLVGraphic> ShapeBuild::arc()
{
    const QJsonValue type = key("arcType");
    // Tested before the bounds, so a chord is answered 422 even when the box is missing too. Any
    // other value except "pie" gives a plain arc.
    if (type.isString() && type.toString() == QLatin1String("chord"))
        return refuse(422, QStringLiteral("arcType \"chord\" is not yet supported"));
    if (!bounds_)
        return refuse(400, kShapeBoundsMessage);
    const bool pie = type.isString() && type.toString() == QLatin1String("pie");
    std::optional<double> start, end;
    // Each name is paired with a pointer to its variable, so one loop reads both. Degrees become
    // radians: 90 is stored as about 1.5708. An angle that is not given stays empty, and the
    // constructor's own angle is then kept.
    for (const auto &[name, angle] : {std::pair{"startAngle", &start}, std::pair{"endAngle", &end}}) {
        const QJsonValue value = key(name);
        if (!value.isDouble())
            continue;
        if (!std::isfinite(value.toDouble()))
            return refuse(422, QStringLiteral("Arc angles must be finite numbers"));
        *angle = value.toDouble() * std::numbers::pi / 180;
    }
    const std::shared_ptr<CLVArc> made = CLVArc::defaultGraphicWithZone(*bounds_);
    if (!made)
        return nullptr;
    made->setCenterArc(bounds_->center());
    // The arc is circular even in an oblong box: bounds of 100 by 60 give a radius of 30 about the
    // centre of the box.
    made->setRadiusArc(std::min(bounds_->width(), bounds_->height()) / 2);
    if (start)
        made->setStartAngleArc(*start);
    if (end)
        made->setEndAngleArc(*end);
    const QJsonValue clockwise = key("clockwise");
    // Clockwise unless a boolean or a number says otherwise: false and 0 turn it off. Texts are
    // not read here, so "no" leaves the arc clockwise.
    made->setClockwiseArc(clockwise.isDouble() || clockwise.isBool() ? shapeLooseBool(clockwise, true) : true);
    // Centre, radius, angles and direction are all set by now, so the path is made from the final
    // values. The conversion to a pie below starts from this finished arc.
    made->bezCreate();
    std::shared_ptr<CLVGraphic> shape = made;
    if (pie) {
        // The same numbers closed through the centre.
        const CLVGraphic::GraphicList pies = made->convertToClass(CLVPie::staticGraphicClass());
        // The conversion answers a list, and exactly one graphic is expected; an empty list or
        // several pieces cannot stand for the one shape asked for.
        if (pies.size() != 1)
            return refuse(500, kShapeCannotConstruct);
        shape = pies.front();
    }
    // The bounds are generated from the final shape, after any conversion, and then marked valid.
    // Taken earlier, they would describe the open arc and not the pie.
    shape->setHiddenBounds(shape->generateHiddenBounds());
    shape->setHiddenBoundsValid(true);
    return shape;
}

std::shared_ptr<CLVGraphic> ShapeBuild::polygon()
{
    const QJsonValue sides = key("sides");
    const QString sidesMessage = QStringLiteral("\"sides\" must be 3 or more");
    // When both the sides and the box are missing, the message names the box; when the box is
    // there, it names the sides.
    if (!sides.isDouble())
        return refuse(400, bounds_ ? sidesMessage : kShapeBoundsMessage);
    if (!bounds_)
        return refuse(400, kShapeBoundsMessage);
    const double count = sides.toDouble();
    if (!std::isfinite(count) || count > double(kApiMaximumPolygonSides))
        return refuse(422, QStringLiteral("\"sides\" must be at most %1").arg(kApiMaximumPolygonSides));
    // Read as an integer: 2.9 sides are 2.
    const auto whole = static_cast<long long>(std::trunc(count));
    if (whole <= 2)
        return refuse(400, sidesMessage);
    const std::shared_ptr<CLVEquilateralPolygon> made = CLVEquilateralPolygon::defaultGraphicWithZone(*bounds_);
    if (!made)
        return nullptr;
    // The side count and the start angle go in before bezCreate, and the bounds are generated
    // after it, so that path and bounds both match the requested polygon.
    made->setSidesStellate(Index(whole));
    // An orientation in degrees is stored in radians. One that is absent or not a finite number is
    // ignored, and the polygon keeps its default start angle.
    if (const QJsonValue orientation = key("orientation"); orientation.isDouble() && std::isfinite(orientation.toDouble()))
        made->setStartAngleStellate(orientation.toDouble() * std::numbers::pi / 180);
    made->bezCreate();
    made->setHiddenBounds(made->generateHiddenBounds());
    made->setHiddenBoundsValid(true);
    return made;
}

std::shared_ptr<CLVGraphic> ShapeBuild::textBox()
{
    if (!bounds_)
        return refuse(400, kShapeBoundsMessage);
    std::shared_ptr<CLVGraphic> graphic = CLVTextArea::staticGraphicClass().defaultGraphicWithZone(*bounds_);
    auto *text = graphic ? graphic->role<TextAreaRole>() : nullptr;
    // The text is optional: without a "string" text the box keeps the contents it was made with.
    // An empty string is still passed on.
    if (text && key("string").isString())
        text->setCLVContentsWithString(key("string").toString());
    return graphic;
}

std::shared_ptr<CLVGraphic> ShapeBuild::line()
{
    if (!key("start").isObject() || !key("end").isObject())
        return refuse(400, QStringLiteral("\"line\" requires \"start\" and \"end\" points {x,y}"));
    // Both points are read before refusal is tested. If both are out of range the second refusal
    // replaces the first, with the same status and message.
    const Point start = shapePoint(key("start").toObject(), refusal);
    const Point end = shapePoint(key("end").toObject(), refusal);
    if (refusal)
        return nullptr;
    return CLVLine::defaultLineWithStart(CLVLine::staticGraphicClass(), start, end);
}

std::shared_ptr<CLVGraphic> ShapeBuild::path()
{
    const QJsonValue nodes = key("nodes");
    if (!nodes.isArray() || nodes.toArray().size() < 2)
        return refuse(400, QStringLiteral("\"path\" requires a \"nodes\" array of at least 2 nodes"));
    int status = 0;
    QString message;
    const std::optional<BezierPath> built = apiBezierPathFromNodes(nodes.toArray(), shapeLooseBool(key("closed"), false), &status, &message);
    // The node reader's own status and message are used when it gives them; a status of 0 means it
    // gave no reason, and the general 400 stands in.
    if (!built)
        return refuse(status ? status : 400, status ? message : QStringLiteral("\"path\" nodes did not form a valid path"));
    if (built->elementCount() < 2)
        return refuse(400, QStringLiteral("\"path\" nodes did not form a valid path"));
    // The extent of the finished path is measured with its control points, because a curve's
    // handles can reach well beyond its nodes.
    if (!shapeNumberUsable(built->controlPointBounds().width()) || !shapeNumberUsable(built->controlPointBounds().height()))
        return refuse(422, QStringLiteral("Point coordinates must be finite and within 1e9 points"));
    return shapeWithPath(CLVBezier::staticGraphicClass(), *built);
}

// The conduit's own messages pass through unchanged.
std::shared_ptr<CLVGraphic> ShapeBuild::conduit()
{
    int status = 0;
    QString message;
    std::shared_ptr<CLVGraphic> graphic = apiConduitGraphicForBody(body_, &status, &message);
    // No fallback status is put in here, unlike in path and fit: what apiConduitGraphicForBody
    // reports is what the client gets.
    if (!graphic)
        return refuse(status, message);
    const Rect outline = graphic->hiddenBounds();
    if (!shapeNumberUsable(outline.width()) || !shapeNumberUsable(outline.height()))
        return refuse(422, QStringLiteral("Point coordinates must be finite and within 1e9 points"));
    return graphic;
}

std::shared_ptr<CLVGraphic> ShapeBuild::fit()
{
    const bool closed = shapeLooseBool(key("closed"), false);
    // Reads a setting from 0 to 1. A number outside is moved to the nearer end, so 1.7 becomes 1
    // and -0.2 becomes 0; a missing or non-finite value takes the fallback.
    const auto limited = [this](const char *name, double fallback) {
        const QJsonValue value = key(name);
        const double number = value.isDouble() && std::isfinite(value.toDouble()) ? value.toDouble() : fallback;
        return std::clamp(number, 0.0, 1.0);
    };
    const double alpha = limited("alpha", 0.5);
    const double tension = limited("tension", 0);
    const QJsonValue points = key("points");
    if (!points.isArray() || points.toArray().size() < 2)
        return refuse(400, QStringLiteral("\"fit\" requires a \"points\" array of at least 2 waypoints ([x,y] or {point:[x,y], corner?, ...})"));
    // The count is checked before the fitting starts, so an oversized list costs no curve work.
    if (points.toArray().size() > kApiMaximumPathEntries)
        return refuse(422, QStringLiteral("\"points\" holds more than %1 waypoints").arg(kApiMaximumPathEntries));
    bool hasCorner = false;
    const std::optional<PlistArray> nodes = apiFitNodesForPoints(points.toArray(), closed, alpha, tension, &hasCorner);
    if (!nodes)
        return refuse(400, QStringLiteral("each \"fit\" waypoint must be an [x, y] pair or { \"point\": [x, y], ... }"));
    int status = 0;
    QString message;
    const std::optional<BezierPath> built = apiBezierPathFromNodes(shapeNodesAsJson(*nodes), closed, &status, &message);
    if (!built || built->elementCount() < 2)
        return refuse(status ? status : 400, status ? message : QStringLiteral("\"fit\" waypoints did not form a valid path"));
    if (!shapeNumberUsable(built->controlPointBounds().width()) || !shapeNumberUsable(built->controlPointBounds().height()))
        return refuse(422, QStringLiteral("Point coordinates must be finite and within 1e9 points"));
    // A fit with a corner is stored as a plain Bezier, and one without as a continuous Bezier;
    // hasCorner was filled in by apiFitNodesForPoints.
    return shapeWithPath(hasCorner ? CLVBezier::staticGraphicClass() : CLVContinuousBezier::staticGraphicClass(), *built);
}

std::shared_ptr<CLVGraphic> ShapeBuild::polyline()
{
    const QJsonValue points = key("points");
    if (!points.isArray() || points.toArray().size() < 2)
        return refuse(400, QStringLiteral("\"polyline\" requires a \"points\" array of at least 2 {x,y} points"));
    const QJsonArray list = points.toArray();
    if (list.size() > kApiMaximumPathEntries)
        return refuse(422, QStringLiteral("\"points\" holds more than %1 points").arg(kApiMaximumPathEntries));
    BezierPath line;
    for (const QJsonValue &entry : list) {
        // Entries that are not objects are skipped, not refused, so the array's length does not
        // prove there are two points. The element count after the loop does.
        if (!entry.isObject())
            continue;
        const Point point = shapePoint(entry.toObject(), refusal);
        if (refusal)
            return nullptr;
        if (line.isEmpty())
            line.moveTo(point);
        else
            line.lineTo(point);
    }
    // The first point adds a move and each later one a line. [{"x":0,"y":0}, 5] passes the length
    // test above but leaves one element, and is refused here.
    if (line.elementCount() < 2)
        return refuse(400, QStringLiteral("\"polyline\" points must be {x,y} objects (need at least 2)"));
    return shapeWithPath(CLVPath::staticGraphicClass(), line);
}

std::shared_ptr<CLVGraphic> ShapeBuild::diagramBox()
{
    if (!bounds_)
        return refuse(400, kShapeBoundsMessage);
    // Each figure is paired with a class name in which {D} marks the place of the direction. The
    // place varies: "triangle" with "up" gives CLVTriangleUp, while "flame" with "left" gives
    // CLVLeftFlameArrow.
    static const char *const kFigures[][2] = {
        {"triangle", "CLVTriangle{D}"}, {"box-arrow", "CLV{D}BoxArrow"}, {"fat-arrow", "CLV{D}FatArrow"},
        {"flame", "CLV{D}FlameArrow"},  {"mushroom", "CLV{D}Mushroom"},  {"nose", "CLV{D}NoseRect"},
        {"trapezoid", "CLV{D}Trapezoid"}, {"brace", "CLV{D}Brace"},     {"drum", "CLV{D}Drum"},
        {"tear-off", "CLV{D}TearOff"},
    };
    static const char *const kDirections[][2] = {{"up", "Up"}, {"down", "Down"}, {"left", "Left"}, {"right", "Right"}};
    const QString figure = key("figure").isString() ? key("figure").toString().toLower() : QString();
    const QString direction = key("direction").isString() ? key("direction").toString().toLower() : QString();
    const char *templateName = nullptr;
    const char *directionWord = nullptr;
    for (const auto &entry : kFigures)
        if (figure == QLatin1String(entry[0]))
            templateName = entry[1];
    for (const auto &entry : kDirections)
        if (direction == QLatin1String(entry[0]))
            directionWord = entry[1];
    // Both words must be found, in any letter case. A missing or non-text key became an empty
    // string above, which matches no entry.
    if (!templateName || !directionWord)
        return refuse(400, QStringLiteral("\"diagram-box\" requires a known \"figure\" and \"direction\" (up/down/left/right)"));
    const QString className = QString::fromLatin1(templateName).replace(QLatin1String("{D}"), QLatin1String(directionWord));
    const CLVGraphicClass *graphicClass = graphicClassNamed(className);
    if (!graphicClass || !graphicClass->makeDefault)
        // Every figure of the table is a registered kind; a program built without one refuses it.
        return refuse(500, kShapeCannotConstruct);
    return graphicClass->defaultGraphicWithZone(*bounds_);
}

} // namespace

// Moves the edges by the difference between the half stroke wanted (g) and that of the user's
// default style (f). With a default line of 1 and a requested line of 5, f is 0.5, g is 2.5 and
// the inset is 2: a 100 by 50 box at (10, 10) becomes 96 by 46 at (12, 12). In path mode g is 0,
// so the same box grows by 0.5 on each side.
Rect apiConstructorRectForRequestedRect(const Rect &requested, const CLVGraphicStyle *requestedStyle, bool pathSizeMode)
{
    const std::shared_ptr<const CLVGraphicStyle> defaults = userDefaultGraphicStyle();
    const double f = defaults && defaults->drawsLine() ? defaults->lineWidth() / 2 : 0;
    // Without a requested style g stays equal to f, and the rectangle comes back unchanged unless
    // path mode is on. A style that draws no line counts as a width of 0.
    double g = f;
    if (pathSizeMode)
        g = 0;
    else if (requestedStyle)
        g = requestedStyle->drawsLine() ? requestedStyle->lineWidth() / 2 : 0;
    if (std::abs(g - f) <= kShapeInsetTolerance)
        return requested;
    const double inset = g - f;
    const Rect adjusted(requested.minX() + inset, requested.minY() + inset, requested.width() - 2 * inset, requested.height() - 2 * inset);
    // A box too small for its stroke is not turned inside out: with an inset of 2, a 4 by 4 box
    // would have no area left, so the requested box is used as it is.
    if (!(adjusted.width() > 0) || !(adjusted.height() > 0))
        return requested;
    return adjusted;
}

std::shared_ptr<CLVGraphic> apiShapeGraphicForBody(const QJsonObject &body, int *status, QString *message)
{
    const auto refuse = [&](int failStatus, const QString &failMessage) -> std::shared_ptr<CLVGraphic> {
        if (status)
            *status = failStatus;
        if (message)
            *message = failMessage;
        return nullptr;
    };
    if (status)
        *status = 0;
    if (message)
        message->clear();

    std::optional<ShapeRefusal> refusal;
    std::optional<Rect> bounds = shapeBounds(body, refusal);
    // Out-of-range bounds refuse the request here whatever the shape is, even a line, which does
    // not use them. Missing bounds are no refusal yet, since the need for them depends on the
    // kind.
    if (refusal)
        return refuse(refusal->status, refusal->message);
    std::shared_ptr<const CLVGraphicStyle> style;
    if (const QJsonValue requested = body.value(QStringLiteral("style")); requested.isObject())
        style = apiStyleFromBody(requested.toObject(), userDefaultGraphicStyle());
    bool pathMode = false;
    // An absent key means "painted". A JSON null is not absent: it reads as an empty word and is
    // refused, like any other value that is not one of the two words.
    if (const QJsonValue mode = body.value(QStringLiteral("sizeMode")); !mode.isUndefined()) {
        const QString word = mode.isString() ? mode.toString().toLower() : QString();
        if (word != QLatin1String("path") && word != QLatin1String("painted"))
            return refuse(400, QStringLiteral("\"sizeMode\" must be \"painted\" or \"path\""));
        pathMode = word == QLatin1String("path");
    }
    const QJsonValue shape = body.value(QStringLiteral("shape"));
    if (!shape.isString() || shape.toString().isEmpty())
        return refuse(400, QStringLiteral("Missing \"shape\""));
    const QString kind = shape.toString().toLower();
    // A text box keeps exactly the bounds asked for; every other kind is fitted to the stroke.
    if (bounds && kind != QLatin1String("text-box"))
        bounds = apiConstructorRectForRequestedRect(*bounds, style.get(), pathMode);

    ShapeBuild build(body, bounds);
    std::shared_ptr<CLVGraphic> graphic = build.build(kind);
    // The refusal is tested before the graphic, so a specific status and message win over the
    // general 422 below.
    if (build.refusal)
        return refuse(build.refusal->status, build.refusal->message);
    if (!graphic)
        return refuse(422, kShapeCannotConstruct);
    // A new shape is a graphic as drawn, with no transfer rules: copied and pasted, or kept in a
    // library, it goes in at its own size, never resized to the visible canvas and centred.
    if (style)
        graphic->setGraphicStyle(style);
    return graphic;
}

} // namespace velloran
