// The record of what the toolbar's choice items show: a flat array of alternating entries, a
// button ID ("identifier_n", n counting the visible items before it with the same identifier) and
// the array of strings the item reports as its choice. The drawing keeps this window's record;
// the application keeps a master record of the same form. Items made later start from the
// recorded choice, each stored pair handed out once, so that the n-th item of an identifier gets
// the n-th stored pair.
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velloran {

// One visible toolbar item as the record sees it: its identifier and its current choice (empty
// for items that show none).
struct ToolbarItemChoice {
    QString identifier;
    QStringList selection;
};

// The button ID of the visible item at `index`.
[[nodiscard]] QString toolbarButtonID(const std::vector<ToolbarItemChoice> &visibleItems, std::size_t index);
// Replaces the selection of the pair with that button ID, or appends the pair.
void recordToolbarButtonPair(PlistArray &pairs, const QString &buttonID, const QStringList &selection);
// The pairs of the visible items that show a choice, in toolbar order; none when no item does.
[[nodiscard]] std::optional<PlistArray> scanToolbarButtonPairs(const std::vector<ToolbarItemChoice> &visibleItems);

// --- the application's master record (the application delegate's side) ---
// The choice recorded for an item: the first pair whose button ID starts with the identifier
// (so a bare identifier finds "identifier_n"), its choice as a list of strings (a lone string
// reads as one entry); none when no pair fits or the record holds fewer than 2 entries.
// Recording stays exact (recordToolbarButtonPair): the bare identifier gets a pair of its own.
[[nodiscard]] std::optional<QStringList> selectedToolbarIdentifiersWithPairArray(const PlistArray &pairs,
                                                                                 const QString &identifier);

// The pairs still to be handed to items as they are made.
class ToolbarInitialPairs {
public:
    // The first call takes the drawing's pairs when there are any, else the application's; a
    // source of fewer than 2 entries is ignored. Answers the first stored pair whose button ID,
    // cut to the identifier's length, equals the identifier, and removes it; none without one.
    [[nodiscard]] std::optional<QStringList> take(const QString &identifier, const PlistArray &documentPairs,
                                                  const PlistArray &masterPairs);

private:
    std::optional<PlistArray> pairs_;
};

} // namespace velloran
