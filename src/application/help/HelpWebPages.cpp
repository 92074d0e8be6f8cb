/*
 * Opens the two fixed web addresses through the given opener and passes on what openUrl answers.
 */
#include "application/help/HelpWebPages.h"

#include "foundation/PlatformUtilities.h"

namespace velloran {

bool onlineResourcesAction(const UrlOpener &opener)
{
    return openUrl(QUrl(QString::fromLatin1(kOnlineResourcesAddress)), opener);
}

bool velloranForMobileAction(const UrlOpener &opener)
{
    return openUrl(QUrl(QString::fromLatin1(kMobileEditionAddress)), opener);
}

} // namespace velloran
