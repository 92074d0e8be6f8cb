/*
 * Builds, updates and reads a flat record in which a button ID at an even position is followed by
 * the choice that belongs to it. One scan makes a record from the visible items and another
 * function changes a single pair in place. The two lookups match an ID by its beginning: one
 * leaves the record as it was, the other uses up its own copy pair by pair. The loops step by two
 * while i + 1 is in range, so an unpaired last entry is never read.
 */
#include "ui/panels/toolbar/ToolbarButtonPairs.h"

namespace velloran {

namespace {

PlistValue toolbarSelectionValue(const QStringList &selection)
{
    PlistArray array;
    for (const QString &entry : selection)
        array.append(PlistValue::string(entry));
    return array;
}

QStringList toolbarSelectionFromValue(const PlistValue &value)
{
    QStringList selection;
    if (!value.isArray())
        return selection;
    for (const PlistValue &entry : value.toArray()) {
        // Entries that are not strings are dropped, so the list can be shorter than the stored
        // array.
        if (entry.isString())
            selection << entry.toString();
    }
    return selection;
}

} // namespace

QString toolbarButtonID(const std::vector<ToolbarItemChoice> &visibleItems, std::size_t index)
{
    if (index >= visibleItems.size())
        return {};
    const QString &identifier = visibleItems[index].identifier;
    qint64 before = 0;
    // With identifiers A, B, A, index 2 finds one earlier A and gives "A_1", while index 0 gives
    // "A_0".
    for (std::size_t i = 0; i < index; ++i)
        before += visibleItems[i].identifier == identifier ? 1 : 0;
    return QStringLiteral("%1_%2").arg(identifier).arg(before);
}

void recordToolbarButtonPair(PlistArray &pairs, const QString &buttonID, const QStringList &selection)
{
    for (Index i = 0; i + 1 < pairs.count(); i += 2) {
        if (pairs.at(i).isString() && pairs.at(i).toString() == buttonID) {
            pairs.replace(i + 1, toolbarSelectionValue(selection));
            return;
        }
    }
    pairs.append(PlistValue::string(buttonID));
    pairs.append(toolbarSelectionValue(selection));
}

std::optional<PlistArray> scanToolbarButtonPairs(const std::vector<ToolbarItemChoice> &visibleItems)
{
    PlistArray pairs;
    for (std::size_t i = 0; i < visibleItems.size(); ++i) {
        if (visibleItems[i].selection.isEmpty())
            continue;
        pairs.append(PlistValue::string(toolbarButtonID(visibleItems, i)));
        pairs.append(toolbarSelectionValue(visibleItems[i].selection));
    }
    if (pairs.isEmpty())
        return std::nullopt;
    return pairs;
}

// --- the application's master record ---
std::optional<QStringList> selectedToolbarIdentifiersWithPairArray(const PlistArray &pairs, const QString &identifier)
{
    for (Index i = 0; i + 1 < pairs.count(); i += 2) {
        const PlistValue &master = pairs.at(i);
        if (!master.isString() || !master.toString().startsWith(identifier))
            continue;
        const PlistValue &selected = pairs.at(i + 1);
        if (selected.isString())
            return QStringList{selected.toString()};
        return toolbarSelectionFromValue(selected);
    }
    return std::nullopt;
}

std::optional<QStringList> ToolbarInitialPairs::take(const QString &identifier, const PlistArray &documentPairs,
                                                     const PlistArray &masterPairs)
{
    // Unset means that no source was chosen yet, empty that nothing is left. The source is thus
    // chosen once, and later calls ignore both arrays.
    if (!pairs_) {
        const PlistArray &source = documentPairs.isEmpty() ? masterPairs : documentPairs;
        pairs_ = source.count() >= 2 ? source : PlistArray();
    }
    for (Index i = 0; i + 1 < pairs_->count(); i += 2) {
        const PlistValue &id = pairs_->at(i);
        if (!id.isString() || id.toString().left(identifier.size()) != identifier)
            continue;
        const QStringList selection = toolbarSelectionFromValue(pairs_->at(i + 1));
        // The choice goes before its ID, since removing the ID first would move the choice down to
        // i.
        pairs_->removeAt(i + 1);
        pairs_->removeAt(i);
        return selection;
    }
    return std::nullopt;
}

} // namespace velloran
