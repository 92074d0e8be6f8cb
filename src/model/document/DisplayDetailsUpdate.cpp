/*
 * Reloads the drawing's own details first, so that the default taken from them, and whoever hears
 * the notification, see the reloaded state.
 */
#include "model/document/DisplayDetailsUpdate.h"

#include "model/document/DrawingEditContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/DocumentSettingsDefaults.h"
#include "platform/NotificationCenter.h"

namespace velloran {

void updateDisplayDetails(CLVDocument &document, const void *drawer)
{
    CLVDisplayDetails &details = editContextOf(document).displayDetails();
    details.loadDisplayDimensions();
    // The pointer is null when there are no application defaults; the notification below is posted
    // all the same.
    if (DocumentSettingsDefaults *defaults = documentContextOf(document).services().settingsDefaults)
        defaults->setDefaultDisplayDetails(details);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kDisplayDetailsChangeNotification),
                                                             drawer);
}

} // namespace velloran
