#include "application/help/HelpWebPages.h"

#include "foundation/PlatformUtilities.h"

namespace velloran {

bool onlineResourcesAction()
{
    return openUrl(QUrl(QString::fromLatin1(kOnlineResourcesAddress)));
}

bool velloranForMobileAction()
{
    return openUrl(QUrl(QString::fromLatin1(kMobileEditionAddress)));
}

} // namespace velloran
