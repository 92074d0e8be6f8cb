// What a drawing window asks of the application shell: the tabbing settings, the master record
// of toolbar choices, the base font's name and whether launching has finished. The application
// implements it; without one (tests, a window made alone) the answers below stand.
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

class DocumentWindowShell {
public:
    virtual ~DocumentWindowShell() = default;

    // 0 automatic, 1 preferred, 2 disallowed.
    [[nodiscard]] virtual int windowTabbingMode() const { return 0; }
    // The user's tabbing preference: 0 manual, 1 always, 2 only in full screen.
    [[nodiscard]] virtual int userTabbingPreference() const { return 0; }
    [[nodiscard]] virtual PlistArray masterToolbarButtonPairs() const { return {}; }
    [[nodiscard]] virtual std::optional<QStringList> selectedToolBarIdentifiersForToolBarItem(const QString &identifier) const
    {
        (void)identifier;
        return std::nullopt;
    }
    virtual void recordSelectedIdentifierForMasterToolBarButton(const QStringList &selection, const QString &buttonID)
    {
        (void)selection;
        (void)buttonID;
    }
    [[nodiscard]] virtual QString appBaseFontName() const { return QStringLiteral("Helvetica"); }
    [[nodiscard]] virtual bool finishedLaunching() const { return true; }
};

} // namespace velloran
