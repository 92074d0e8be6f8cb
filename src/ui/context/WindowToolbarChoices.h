// A drawing window's toolbar and its record of the toolbar's choices, as the toolbar's items fill
// it and the user picks (by button ID, "identifier_n"): the drawing window implements it
// (ui/window/CLVDocumentWindow.h); the toolbar's room reaches it through
// WindowContext::toolbarChoices(). Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <optional>

class QAction;
class QToolBar;

namespace velloran {

class WindowToolbarChoices {
public:
    virtual ~WindowToolbarChoices() = default;

    // The window's toolbar (a CLVToolbar, found with LiveObjects); none before it is made.
    [[nodiscard]] virtual QToolBar *windowToolbar() const = 0;
    // The item's button ID; empty for an action that is no visible item of the toolbar.
    [[nodiscard]] virtual QString buttonIDWithToolbarItem(const QAction *item) const = 0;
    // The choices of the visible toolbar items, for the drawing to store; none when no item shows
    // one.
    [[nodiscard]] virtual std::optional<PlistArray> scanToolbarSelectedButtonPairs() const = 0;
    // What the item with the identifier shows chosen as the toolbar is filled.
    [[nodiscard]] virtual QStringList initialSelectedToolBarIdentifiersForToolBarItem(const QString &identifier) = 0;
    // Records the item's choice under its button ID.
    virtual void recordSelectedIdentifier(const QStringList &selection, const QString &buttonID) = 0;
};

} // namespace velloran
