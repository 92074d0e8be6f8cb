/*
 * Hands the fixed release notes address to the opener and returns its result.
 */
#include "ui/menus/palettes/ReleaseNotesPage.h"

#include "foundation/PlatformUtilities.h"

#include <QUrl>

namespace velloran {

bool checkForUpdatesAction(const UrlOpener &opener)
{
    return openUrl(QUrl(QString::fromLatin1(kReleaseNotesAddress)), opener);
}

} // namespace velloran
