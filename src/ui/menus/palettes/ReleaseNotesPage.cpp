#include "ui/menus/palettes/ReleaseNotesPage.h"

#include "foundation/PlatformUtilities.h"

#include <QUrl>

namespace velloran {

bool checkForUpdatesAction()
{
    return openUrl(QUrl(QString::fromLatin1(kReleaseNotesAddress)));
}

} // namespace velloran
