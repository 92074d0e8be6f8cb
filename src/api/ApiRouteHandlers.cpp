/*
 * Picks the handler for a route number by testing numbers and ranges from top to bottom and asking
 * the module that builds it. ApiRouter::addTableRoutes calls it for the rows of the table and
 * registers those for which a handler comes back.
 */
#include "api/ApiAttributeRoutes.h"
#include "api/ApiCatalogueRoutes.h"
#include "api/ApiDrawingRoutes.h"
#include "api/ApiExportRoutes.h"
#include "api/ApiGraphicArrangeRoutes.h"
#include "api/ApiGraphicRoutes.h"
#include "api/ApiInsertionRoutes.h"
#include "api/ApiLayerClearRoute.h"
#include "api/ApiLayerRoutes.h"
#include "api/ApiLibraryRoutes.h"
#include "api/ApiLockRoutes.h"
#include "api/ApiRouter.h"
#include "api/ApiStructureRoutes.h"
#include "api/ApiTextRoutes.h"
#include "api/ApiTextRunRoutes.h"

namespace velloran {

// The handlers of the table's routes, by route number. Each route's handler lands with the
// work that builds it; until then its row stays empty and its path answers 501.
ApiHandler apiTableRouteHandler(int number)
{
    // Both ends of a range count. The gap from 11 to 17 is taken by the library test below, which
    // also has 38 and 39.
    if ((number >= 1 && number <= 10) || (number >= 18 && number <= 36))
        return apiDrawingRouteHandler(number);
    if (number == 71 || number == 81 || number == 84 || number == 92)
        return apiCatalogueRouteHandler(number);
    if ((number >= 11 && number <= 17) || number == 38 || number == 39)
        return apiLibraryRouteHandler(number);
    if (number == 37)
        return &apiClearLayerRoute;
    if (number >= 43 && number <= 49)
        return apiTextRouteHandler(number);
    // This module is asked without a range, so it sees whatever number the tests above left. An
    // empty answer lets the search go on; a handler wins over the tests below, so moving this line
    // can change which module serves a route.
    if (ApiHandler attribute = apiAttributeRouteHandler(number))
        return attribute;
    if (number >= 40 && number <= 42)
        return apiGraphicRouteHandler(number);
    if (number == 55 || number == 56 || number == 62)
        return apiInsertionRouteHandler(number);
    if (number >= 50 && number <= 54)
        return apiTextRunRouteHandler(number);
    if (number == 57 || number == 58 || number == 59 || number == 63)
        return apiStructureRouteHandler(number);
    if (number == 60 || number == 61)
        return apiLockRouteHandler(number);
    if (number >= 64 && number <= 68)
        return apiLayerRouteHandler(number);
    if (number == 91 || (number >= 96 && number <= 100))
        return apiGraphicArrangeRouteHandler(number);
    if (number >= 101 && number <= 104)
        return apiExportRouteHandler(number);
    return {};
}

} // namespace velloran
