// The automation interface's routes: the fixed table of 104 entries in registration order, and
// the router that matches a request against the routes registered on one server.
//
// A route matches the method exactly and the path ignoring case: an exact path by comparison, a
// pattern by a regular expression anchored at both ends, whose groups become the captures. The
// routes are searched from the last registered to the first. A request that matches no route is
// answered 501 by the server before anything else, with nothing written to the wire log.
#pragma once

#include "api/ApiRequest.h"

#include <QRegularExpression>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace velloran {

struct ApiContext;

using ApiHandler = std::function<ApiResponse(const ApiRequest &, const ApiContext &)>;

enum class ApiRouteKind { Exact, Pattern, Resource };

// Whether the server asks for the token as soon as a request's head is in, before it reads any
// body: every route of the table does; only test and bench routes are open.
enum class ApiRouteAccess { Token, Open };

// One row of the table. The path names its captures by placeholders: {drawing}, {layer},
// {library}, {element}, {format} (one segment each), {chain} (segments joined by "/graphics/"),
// {path} (the rest up to the fixed suffix) and {elements} (an optional "/elements/<uuid>").
struct ApiRouteEntry {
    int number;
    const char *method;
    const char *path;
    bool hasBody;
    ApiRouteKind kind;
};

inline constexpr int kApiRouteCount = 104;
[[nodiscard]] const std::array<ApiRouteEntry, kApiRouteCount> &apiRouteTable();
// The regular expression of a pattern path ("^/v1/drawings/([^/]+)$").
[[nodiscard]] QString apiRoutePattern(const char *path);

// The handler each table route has once its issue has built it; none for a route still to come.
// Routes without a handler are not registered, so they answer 501 like any unknown path.
[[nodiscard]] ApiHandler apiTableRouteHandler(int number);

class ApiRouter {
public:
    // Registers every table route that has a handler, in the table's order.
    void addTableRoutes();
    // Registers one route; exact paths are compared ignoring case, patterns anchored and
    // matched ignoring case.
    void add(const QByteArray &method, const QString &path, ApiRouteKind kind, bool hasBody, ApiHandler handler,
             ApiRouteAccess access = ApiRouteAccess::Token);

    struct Match {
        const ApiHandler *handler;
        bool hasBody;
        QStringList captures;
        ApiRouteAccess access = ApiRouteAccess::Token;
    };
    // The route serving method and path (HEAD is served as GET), or none.
    [[nodiscard]] std::optional<Match> match(const QByteArray &method, const QString &path) const;
    [[nodiscard]] std::size_t routeCount() const { return routes_.size(); }

private:
    struct Route {
        QByteArray method;
        QString exactPath;
        QRegularExpression pattern;
        bool hasBody;
        ApiHandler handler;
        ApiRouteAccess access;
    };
    std::vector<Route> routes_;
};

} // namespace velloran
