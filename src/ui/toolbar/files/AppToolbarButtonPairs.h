// The application's master record of toolbar choices: a flat array of pairs, a master button ID
// followed by the choice last made for it (ToolbarButtonPairs.h), kept for the life of the
// program and stored in the application state under "ToolbarButtonPairs.Calvorn" at every
// record. A drawing window asks it for the choice of an item that its drawing did not record,
// and records every choice the user makes in it.
//
// Main thread only.
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVAppDelegate;
class CLVDocument;

inline constexpr char kToolbarButtonPairsKey[] = "ToolbarButtonPairs.Calvorn";

class AppToolbarButtonPairs {
public:
    explicit AppToolbarButtonPairs(CLVAppDelegate &delegate) : delegate_(delegate) {}

    // The launch restore: the stored record when it has the pairs' shape (strings alternating
    // with lists); none otherwise.
    void restoreFromAppState();

    // The choice recorded for a master button whose ID starts with the identifier; none without.
    [[nodiscard]] std::optional<QStringList> selectedToolBarIdentifiersForToolBarItem(const QString &identifier) const;
    // Replaces the choice of exactly this master button ID, or appends a pair; then stores the
    // record.
    void recordSelectedIdentifier(const QStringList &selection, const QString &masterButtonID);

    // The pairs to give a new drawing window: those of the first drawing (in the application's
    // document order) whose window shows any choice, else a copy of the master record.
    [[nodiscard]] PlistArray toolbarSelectedButtonPairs(const std::vector<std::shared_ptr<CLVDocument>> &documents) const;

    [[nodiscard]] PlistArray pairs() const;

private:
    CLVAppDelegate &delegate_;
};

} // namespace velloran
