/*
 * Picks the handler for a catalogue route by its number. Each handler checks authorization first
 * and then builds its answer on the main thread through apiRunOnMainThread. Three of the
 * catalogues are wrapped by templates under a key of their own, and the crossover styles are
 * passed on as they come.
 */
#include "api/ApiCatalogueRoutes.h"

#include "api/ApiArrowSpec.h"
#include "api/ApiCrossOverStyles.h"
#include "api/ApiDashSpec.h"
#include "api/ApiHatchSpec.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiResponses.h"

namespace velloran {

namespace {

// The answer made on the main thread.
ApiHandler catalogueRoute(PlistValue (*answer)(const ApiContext &))
{
    return [answer](const ApiRequest &request, const ApiContext &context) {
        if (!apiAuthorize(request, context))
            return apiUnauthorizedResponse();
        return apiRunOnMainThread(context, [answer, &context](ApiOutcome &outcome) { outcome.result = answer(context); });
    };
}

// {key: the catalogue of the handlers' context}.
template <const char *Key, PlistArray (*Catalogue)(const ApiContext &)>
PlistValue keyedCatalogue(const ApiContext &context)
{
    PlistDictionary result;
    result.insert(QString::fromLatin1(Key), PlistValue(Catalogue(context)));
    return PlistValue(std::move(result));
}

// A catalogue that is the same whatever the context.
template <PlistArray (*Catalogue)()>
PlistArray fixedCatalogue(const ApiContext &)
{
    // Drops the context, so that a catalogue without parameters fits the signature keyedCatalogue
    // expects.
    return Catalogue();
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char kDashPatternsKey[] = "dashPatterns";
constexpr char kHatchPatternsKey[] = "hatchPatterns";
constexpr char kArrowFormsKey[] = "arrowForms";

PlistValue crossOverCatalogue(const ApiContext &)
{
    return PlistValue(apiCrossOverCatalog());
}

} // namespace

ApiHandler apiCatalogueRouteHandler(int number)
{
    switch (number) {
    case 71:
        return catalogueRoute(&keyedCatalogue<kDashPatternsKey, &apiBuiltinDashCatalog>);
    case 81:
        return catalogueRoute(&keyedCatalogue<kHatchPatternsKey, &apiHatchCatalog>);
    case 84:
        return catalogueRoute(&keyedCatalogue<kArrowFormsKey, &fixedCatalogue<&apiArrowFormsCatalog>>);
    case 92:
        return catalogueRoute(&crossOverCatalogue);
    // An empty handler, which the caller must test for before calling it.
    default:
        return {};
    }
}

} // namespace velloran
