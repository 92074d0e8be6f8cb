/*
 * Each document query is forwarded to the held document when it is asked, so the menus read its
 * present state and nothing is cached; the host's default retitling is here too.
 */
#include "ui/menus/validation/MenuPreparationHosts.h"

#include "model/document/CLVDocument.h"
#include "ui/context/MenuItemFields.h"

namespace velloran {

std::int32_t CLVDocumentMenuQueries::groupEdit() const
{
    return document_.groupEdit();
}

bool CLVDocumentMenuQueries::outlineDrawing() const
{
    return document_.outlineDrawing();
}

double CLVDocumentMenuQueries::outlineLinewidthFraction() const
{
    return document_.outlineLinewidthFraction();
}

std::size_t CLVDocumentMenuQueries::layerCount() const
{
    return document_.layers().size();
}

bool CLVDocumentMenuQueries::shuttingDown() const
{
    return document_.shuttingDown();
}

void MenuApplicationHost::setRecordedMenuItemTitle(QAction *item, const QString &title, QAction *parentItem)
{
    (void)parentItem;
    // The base has no menu-key sets to update, so parentItem goes unused.
    setMenuItemTitleIfDifferent(item, title);
}

} // namespace velloran
