/*
 * Answers the drawing windows' questions from the application delegate. Nothing is cached here:
 * each call reads the delegate's current fields, so a changed setting shows at the next question.
 * Toolbar choices go back the same way, into the delegate's records.
 */
#include "AppWindowShell.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "ui/toolbar/files/AppToolbarButtonPairs.h"

#include <QFont>

namespace velloran {

QString AppToolbarColorListSetting::toolbarColorList() const
{
    return delegate_.fields().toolbarColorList;
}

void AppToolbarColorListSetting::setToolbarColorList(const QString &name)
{
    // Choosing the current list again records nothing; a new name updates the field first, then
    // the application state.
    if (delegate_.fields().toolbarColorList == name)
        return;
    delegate_.fields().toolbarColorList = name;
    delegate_.recordAppState(PlistValue::string(name), QString::fromLatin1(kToolbarColorListKey));
}

AppWindowShell::AppWindowShell(CLVAppDelegate &delegate, const CLVAppDocController &documents)
    : delegate_(delegate), documents_(documents), colorList_(delegate)
{
}

int AppWindowShell::windowTabbingMode() const
{
    return int(delegate_.fields().windowTabbingMode);
}

PlistArray AppWindowShell::masterToolbarButtonPairs() const
{
    // The helper is made afresh for each call around the same delegate, so any lasting change has
    // to land there. The open documents are passed as they stand at this moment.
    return AppToolbarButtonPairs(delegate_).toolbarSelectedButtonPairs(documents_.documents());
}

std::optional<QStringList> AppWindowShell::selectedToolBarIdentifiersForToolBarItem(const QString &identifier) const
{
    return AppToolbarButtonPairs(delegate_).selectedToolBarIdentifiersForToolBarItem(identifier);
}

void AppWindowShell::recordSelectedIdentifierForMasterToolBarButton(const QStringList &selection, const QString &buttonID)
{
    AppToolbarButtonPairs(delegate_).recordSelectedIdentifier(selection, buttonID);
}

QString AppWindowShell::appBaseFontName() const
{
    return delegate_.appBaseFont().family();
}

} // namespace velloran
