#include "api/ApiCatalogueRoutes.h"

#include "api/ApiArrowSpec.h"
#include "api/ApiDashSpec.h"
#include "api/ApiHatchSpec.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"

namespace velloran {

namespace {

// {key: the catalogue}, made on the main thread.
ApiHandler catalogueRoute(const char *key, PlistArray (*catalogue)())
{
    return [key, catalogue](const ApiRequest &request, const ApiContext &context) {
        if (!apiAuthorize(request, context))
            return apiUnauthorizedResponse();
        return apiRunOnMainThread(context, [key, catalogue](ApiOutcome &outcome) {
            PlistDictionary result;
            result.insert(QString::fromLatin1(key), PlistValue(catalogue()));
            outcome.result = PlistValue(std::move(result));
        });
    };
}

} // namespace

ApiHandler apiCatalogueRouteHandler(int number)
{
    switch (number) {
    case 71:
        return catalogueRoute("dashPatterns", &apiBuiltinDashCatalog);
    case 81:
        return catalogueRoute("hatchPatterns", &apiHatchCatalog);
    case 84:
        return catalogueRoute("arrowForms", &apiArrowFormsCatalog);
    default:
        return {};
    }
}

} // namespace velloran
