/*
 * Holds the table of routes and finds the handler for a method and path. addTableRoutes walks the
 * table once, turns paths with placeholders into anchored regular expressions and stores the
 * routes that have a handler; add() can append further ones. match() then searches the stored
 * routes from the last to the first and returns the first hit with its captures. The order of
 * registration therefore decides between overlapping routes, and the order of placeholders in a
 * path decides the index at which a handler finds each capture.
 */
#include "api/ApiRouter.h"

namespace velloran {

namespace {

// Registration order is the table's order: where two patterns match one path, the later wins.
constexpr std::array<ApiRouteEntry, kApiRouteCount> kApiRoutes{{
    {1, "GET", "/status", false, ApiRouteKind::Exact},
    {2, "GET", "/v1/drawings", false, ApiRouteKind::Exact},
    {3, "POST", "/v1/drawings", true, ApiRouteKind::Exact},
    {4, "DELETE", "/v1/drawings/{drawing}", false, ApiRouteKind::Pattern},
    {5, "GET", "/v1/drawings/{drawing}/undo", false, ApiRouteKind::Pattern},
    {6, "POST", "/v1/drawings/{drawing}/undo", false, ApiRouteKind::Pattern},
    {7, "POST", "/v1/drawings/{drawing}/redo", false, ApiRouteKind::Pattern},
    {8, "GET", "/v1/drawings/{drawing}/selection", false, ApiRouteKind::Pattern},
    {9, "PUT", "/v1/drawings/{drawing}/selection", true, ApiRouteKind::Pattern},
    {10, "POST", "/v1/drawings/{drawing}/save", true, ApiRouteKind::Pattern},
    {11, "GET", "/v1/libraries", false, ApiRouteKind::Exact},
    {12, "POST", "/v1/libraries", true, ApiRouteKind::Exact},
    {13, "GET", "/v1/libraries/{library}", false, ApiRouteKind::Resource},
    {14, "GET", "/v1/libraries/{library}/elements", false, ApiRouteKind::Resource},
    {15, "GET", "/v1/libraries/{library}/state", false, ApiRouteKind::Resource},
    {16, "GET", "/v1/libraries/{library}/elements/{element}/state", false, ApiRouteKind::Pattern},
    {17, "DELETE", "/v1/libraries/{library}", false, ApiRouteKind::Pattern},
    {18, "GET", "/v1/drawings/{drawing}", false, ApiRouteKind::Resource},
    {19, "GET", "/v1/drawings/{drawing}/pages", false, ApiRouteKind::Resource},
    {20, "GET", "/v1/drawings/{drawing}/graphics", false, ApiRouteKind::Pattern},
    {21, "PATCH", "/v1/drawings/{drawing}/pages", true, ApiRouteKind::Pattern},
    {22, "GET", "/v1/drawings/{drawing}/pages/setup", false, ApiRouteKind::Resource},
    {23, "GET", "/v1/drawings/{drawing}/pages/layout", false, ApiRouteKind::Resource},
    {24, "GET", "/v1/drawings/{drawing}/grids", false, ApiRouteKind::Resource},
    {25, "GET", "/v1/drawings/{drawing}/properties", false, ApiRouteKind::Resource},
    {26, "PATCH", "/v1/drawings/{drawing}/properties", true, ApiRouteKind::Pattern},
    {27, "GET", "/v1/drawings/{drawing}/scale", false, ApiRouteKind::Resource},
    {28, "GET", "/v1/drawings/{drawing}/window", false, ApiRouteKind::Resource},
    {29, "GET", "/v1/drawings/{drawing}/viewport", false, ApiRouteKind::Resource},
    {30, "GET", "/v1/drawings/{drawing}/layer-configurations", false, ApiRouteKind::Resource},
    {31, "GET", "/v1/drawings/{drawing}/layers", false, ApiRouteKind::Resource},
    {32, "GET", "/v1/drawings/{drawing}/layers/{layer}", false, ApiRouteKind::Resource},
    {33, "GET", "/v1/drawings/{drawing}/layers/{layer}/scale", false, ApiRouteKind::Resource},
    {34, "GET", "/v1/drawings/{drawing}/layers/{layer}/color-modification", false, ApiRouteKind::Resource},
    {35, "GET", "/v1/drawings/{drawing}/layers/{layer}/state", false, ApiRouteKind::Resource},
    {36, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics", false, ApiRouteKind::Resource},
    {37, "DELETE", "/v1/drawings/{drawing}/layers/{layer}/graphics", false, ApiRouteKind::Pattern},
    {38, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics", true, ApiRouteKind::Pattern},
    {39, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/attributes", true, ApiRouteKind::Pattern},
    {40, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}", true, ApiRouteKind::Pattern},
    {41, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}", false, ApiRouteKind::Pattern},
    {42, "DELETE", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}", false, ApiRouteKind::Pattern},
    {43, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/text", false, ApiRouteKind::Pattern},
    {44, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/text", true, ApiRouteKind::Pattern},
    {45, "POST", "/v1/measure-text", true, ApiRouteKind::Pattern},
    {46, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/text/measure", true, ApiRouteKind::Pattern},
    {47, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/texts", true, ApiRouteKind::Pattern},
    {48, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/text", true, ApiRouteKind::Pattern},
    {49, "DELETE", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/text", false, ApiRouteKind::Pattern},
    {50, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/text/runs", false, ApiRouteKind::Pattern},
    {51, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/text/attributes", true, ApiRouteKind::Pattern},
    {52, "PUT", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/text/runs", true, ApiRouteKind::Pattern},
    {53, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/annotation", false, ApiRouteKind::Pattern},
    {54, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/annotation/text", true, ApiRouteKind::Pattern},
    {55, "POST", "/v1/drawings/{drawing}/layers/{layer}/images", true, ApiRouteKind::Pattern},
    {56, "POST", "/v1/drawings/{drawing}/layers/{layer}/shapes", true, ApiRouteKind::Pattern},
    {57, "POST", "/v1/drawings/{drawing}/layers/{layer}/groups", true, ApiRouteKind::Pattern},
    {58, "POST", "/v1/drawings/{drawing}/layers/{layer}/combine", true, ApiRouteKind::Pattern},
    {59, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/ungroup", false, ApiRouteKind::Pattern},
    {60, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/lock", false, ApiRouteKind::Pattern},
    {61, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/lock", true, ApiRouteKind::Pattern},
    {62, "PUT", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/image", true, ApiRouteKind::Pattern},
    {63, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/flip", true, ApiRouteKind::Pattern},
    {64, "PATCH", "/v1/drawings/{drawing}/layers/{layer}", true, ApiRouteKind::Pattern},
    {65, "DELETE", "/v1/drawings/{drawing}/layers/{layer}", false, ApiRouteKind::Pattern},
    {66, "PATCH", "/v1/drawings/{drawing}", true, ApiRouteKind::Pattern},
    {67, "POST", "/v1/drawings/{drawing}/layers", true, ApiRouteKind::Pattern},
    {68, "POST", "/v1/drawings/{drawing}/layers/{layer}/order", true, ApiRouteKind::Pattern},
    {69, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/style", true, ApiRouteKind::Pattern},
    {70, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/style", false, ApiRouteKind::Pattern},
    {71, "GET", "/v1/dash-patterns", false, ApiRouteKind::Exact},
    {72, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/dash", false, ApiRouteKind::Pattern},
    {73, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/dash", true, ApiRouteKind::Pattern},
    {74, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/shadow", false, ApiRouteKind::Pattern},
    {75, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/shadow", true, ApiRouteKind::Pattern},
    {76, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/gradient", false, ApiRouteKind::Pattern},
    {77, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/gradient", true, ApiRouteKind::Pattern},
    {78, "GET", "/v1/pattern-sets", false, ApiRouteKind::Exact},
    {79, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/pattern", false, ApiRouteKind::Pattern},
    {80, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/pattern", true, ApiRouteKind::Pattern},
    {81, "GET", "/v1/hatch-patterns", false, ApiRouteKind::Exact},
    {82, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/hatch", false, ApiRouteKind::Pattern},
    {83, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/hatch", true, ApiRouteKind::Pattern},
    {84, "GET", "/v1/arrow-forms", false, ApiRouteKind::Exact},
    {85, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/arrow", false, ApiRouteKind::Pattern},
    {86, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/arrow", true, ApiRouteKind::Pattern},
    {87, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/brush", false, ApiRouteKind::Pattern},
    {88, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/brush", true, ApiRouteKind::Pattern},
    {89, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/conduit", false, ApiRouteKind::Pattern},
    {90, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/conduit", true, ApiRouteKind::Pattern},
    {91, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/offset", true, ApiRouteKind::Pattern},
    {92, "GET", "/v1/crossover-styles", false, ApiRouteKind::Exact},
    {93, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/crossover", false, ApiRouteKind::Pattern},
    {94, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/crossover", true, ApiRouteKind::Pattern},
    {95, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/path", false, ApiRouteKind::Pattern},
    {96, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/duplicate", true, ApiRouteKind::Pattern},
    {97, "PATCH", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/name", true, ApiRouteKind::Pattern},
    {98, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/order", true, ApiRouteKind::Pattern},
    {99, "POST", "/v1/drawings/{drawing}/layers/{layer}/graphics/{chain}/move-to-layer", true, ApiRouteKind::Pattern},
    {100, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{path}/graphics", false, ApiRouteKind::Pattern},
    {101, "GET", "/v1/drawings/{drawing}/export/{format}", false, ApiRouteKind::Pattern},
    {102, "GET", "/v1/drawings/{drawing}/layers/{layer}/export/{format}", false, ApiRouteKind::Pattern},
    {103, "GET", "/v1/drawings/{drawing}/layers/{layer}/graphics/{path}/export/{format}", false, ApiRouteKind::Pattern},
    {104, "GET", "/v1/libraries/{library}{elements}/export/{format}", false, ApiRouteKind::Pattern},
}};

// A placeholder of the table's paths and the regular expression put in its place. The group must
// hold exactly one capturing group, because match() numbers captures across the whole pattern and
// a second one would shift the indexes of those after it.
struct Placeholder {
    const char *name;
    const char *group;
};

// {chain} takes nested graphics as one capture: its inner group does not capture, so
// "A/graphics/B" arrives whole. {path} accepts slashes anywhere. {elements} is optional and brings
// its own leading slash, which is why route 104 writes it directly after {library}. The closing
// brace keeps {element} from being found inside {elements}.
constexpr Placeholder kPlaceholders[] = {
    {"{drawing}", "([^/]+)"},  {"{layer}", "([^/]+)"},   {"{library}", "([^/]+)"},
    {"{element}", "([^/]+)"},  {"{format}", "([^/]+)"},  {"{chain}", "([^/]+(?:/graphics/[^/]+)*)"},
    {"{path}", "(.+)"},        {"{elements}", "(/elements/[^/]+)?"},
};

} // namespace

// Gives the whole table, including rows that addTableRoutes skipped for want of a handler. The
// reference is to a constant that lasts as long as the program.
const std::array<ApiRouteEntry, kApiRouteCount> &apiRouteTable()
{
    return kApiRoutes;
}

// Turns a table path into the expression that add() expects: "/v1/drawings/{drawing}/undo" becomes
// "^/v1/drawings/([^/]+)/undo$". The groups contain no braces, so a replacement made early in the
// loop cannot be hit by a later one.
QString apiRoutePattern(const char *path)
{
    QString pattern = QString::fromLatin1(path);
    // The fixed words hold no character special to a regular expression but "-" and "/", which
    // stand for themselves outside brackets.
    for (const Placeholder &placeholder : kPlaceholders)
        pattern.replace(QLatin1String(placeholder.name), QLatin1String(placeholder.group));
    // Without the anchors a pattern would also be found inside a longer path: the one for
    // "/v1/drawings/{drawing}" would match "/v1/drawings/D/undo" and capture "D".
    return QLatin1Char('^') + pattern + QLatin1Char('$');
}

// Appends to the routes already present, so a route given to add() before this call loses against
// an overlapping table route, and one added after it wins.
void ApiRouter::addTableRoutes()
{
    for (const ApiRouteEntry &entry : kApiRoutes) {
        // The handler is chosen by the row's number, not its position, so moving a row changes its
        // precedence but not its handler.
        ApiHandler handler = apiTableRouteHandler(entry.number);
        // A row without a handler is not stored, so match() cannot return an empty handler for it;
        // an earlier route that fits the same path would be found instead.
        if (!handler)
            continue;
        // An exact path is kept as plain text; the other kinds have to be turned into an
        // expression first, since add() compiles what it is given.
        const QString path = entry.kind == ApiRouteKind::Exact ? QString::fromLatin1(entry.path) : apiRoutePattern(entry.path);
        add(QByteArray(entry.method), path, entry.kind, entry.hasBody, std::move(handler));
    }
}

// For a kind other than Exact the path must already be a regular expression, anchors included.
// Nothing here checks for duplicates: a second route with the same method and path simply hides
// the first.
void ApiRouter::add(const QByteArray &method, const QString &path, ApiRouteKind kind, bool hasBody, ApiHandler handler,
                    ApiRouteAccess access)
{
    // The two empty members are the exact path and the pattern. One of them is filled below, and
    // match() tells the two sorts of route apart by whether exactPath is empty, so an exact route
    // needs a non-empty path.
    Route route{method, {}, {}, hasBody, std::move(handler), access};
    if (kind == ApiRouteKind::Exact)
        route.exactPath = path;
    else
        route.pattern = QRegularExpression(path, QRegularExpression::CaseInsensitiveOption);
    routes_.push_back(std::move(route));
}

// The method is compared byte for byte, so "get" does not find a "GET" route. The path is taken as
// given: nothing is decoded or trimmed here, and a slash at the end makes "/status/" miss
// "/status".
std::optional<ApiRouter::Match> ApiRouter::match(const QByteArray &method, const QString &path) const
{
    // A HEAD request is served by the GET route. Because of this mapping, a route registered under
    // "HEAD" itself would not be found.
    const QByteArray routed = method == "HEAD" ? QByteArrayLiteral("GET") : method;
    // Walking backwards is what lets the later route win. For GET
    // "/v1/drawings/D/layers/L/graphics/A/export/graphics", route 100 fits with {path} as
    // "A/export" and route 103 fits with {path} as "A" and {format} as "graphics"; when both are
    // registered, 103 is met first and answers.
    for (auto route = routes_.rbegin(); route != routes_.rend(); ++route) {
        if (route->method != routed)
            continue;
        if (!route->exactPath.isEmpty()) {
            if (route->exactPath.compare(path, Qt::CaseInsensitive) == 0)
                return Match{&route->handler, route->hasBody, {}, route->access};
            // An exact route has no pattern set, so it must not fall through to the expression
            // test below: an empty expression matches any path.
            continue;
        }
        const QRegularExpressionMatch found = route->pattern.match(path);
        if (!found.hasMatch())
            continue;
        QStringList captures;
        // Counting starts at 1 because 0 is the whole match. An optional group that took no part
        // still adds an empty string, which keeps the later indexes fixed: for route 104,
        // "/v1/libraries/L/export/svg" gives "L", "" and "svg", and with "/elements/E" in the path
        // the middle one is "/elements/E".
        for (int i = 1; i <= route->pattern.captureCount(); ++i)
            captures.append(found.captured(i));
        // The handler is passed as a pointer into routes_, so the match has to be used while the
        // router lives and before more routes are added.
        return Match{&route->handler, route->hasBody, captures, route->access};
    }
    // No route fits. The caller cannot tell from this whether the path is unknown or is known
    // under another method.
    return std::nullopt;
}

} // namespace velloran
