// One row of the graphic inspector's tree: the item it stands for (its target), a cache of the
// property values the outline asked for, one child record per child of the item, and whether
// its row is expanded.
//
// Records are lazy. Installing a target sizes the child list to the target's child count but
// makes no child: a child's slot stays empty (a placeholder) until the outline first asks for
// that row, and then stands for the item the target gives at that index. Values are cached as
// they are asked; nothing (a property the item lacks) is never cached, so it is asked again at
// every display. A change in the model clears the cached values, or rebuilds the child list, of
// the records on the path to the changed item only.
//
// A record without target is a null record: no children, "Nothing" for its name and type, and a
// fresh tag string for its identity each time its cache was cleared.
//
// Each record knows its parent and its index there, so the outline's model can go up the tree.
// Main thread only.
#pragma once

#include "ui/layers/inspector/CLVGPropertyTarget.h"

#include <QString>

#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace velloran {

class CLVGRecord {
public:
    explicit CLVGRecord(CLVGPropertyTarget target = {}, CLVGRecord *parent = nullptr, Index row = 0);
    ~CLVGRecord();
    CLVGRecord(const CLVGRecord &) = delete;
    CLVGRecord &operator=(const CLVGRecord &) = delete;

    [[nodiscard]] const CLVGPropertyTarget &gRecordTarget() const { return target_; }
    // Takes the target and installs its child list.
    void setGRecordTarget(CLVGPropertyTarget target);
    // Drops the child list; a target with children gets that many placeholders.
    void installGRecordTarget();
    [[nodiscard]] bool isNullRecord() const { return target_.isNone(); }

    [[nodiscard]] bool isExpanded() const { return expanded_; }
    void setIsExpanded(bool expanded) { expanded_ = expanded; }
    [[nodiscard]] CLVGRecord *parentRecord() const { return parent_; }
    [[nodiscard]] Index rowInParent() const { return row_; }

    // The cached value, else the target's (cached when there is one).
    [[nodiscard]] std::optional<QString> gPropertyForKey(const QString &key);
    // The record's identity: the target's tag string; a null record's "CLV_GTag".
    [[nodiscard]] QString identity();

    [[nodiscard]] Index gPropertyChildrenCount() const { return target_.gPropertyChildrenCount(); }
    [[nodiscard]] bool gPropertyIsExpandable() const { return target_.gPropertyIsExpandable(); }
    // The number of child slots, made or not.
    [[nodiscard]] Index childRecordCount() const { return Index(children_.size()); }
    // The child record at the index, made on first request; none out of range.
    [[nodiscard]] CLVGRecord *gPropertyChildAtIndex(Index index);
    // The child record at the index when it was made; none otherwise.
    [[nodiscard]] CLVGRecord *madeChildAtIndex(Index index) const;
    [[nodiscard]] Index madeChildCount() const;
    // The rows whose items are among the objects, in row order, found in one pass over the
    // item's children without making their records.
    [[nodiscard]] std::vector<Index> childRowsOfObjects(const std::unordered_set<const void *> &objects) const;
    // The number of rows below the child at the index, without making its record.
    [[nodiscard]] Index childRowCountAtIndex(Index index) const;
    [[nodiscard]] std::size_t cachedValueCount() const { return cache_.size(); }

    void drawGRecordInRect(const Rect &rect) const { target_.drawGRecordInRect(rect); }

    // Empties the cache and installs the child list again: every row below is new (and collapsed).
    void clearGRecord();
    // Empties this record's cache, then clears the first made child whose target is the object.
    void clearChild(const void *object);
    // Removes the key from this record's cache and from every record below.
    void regressClearAllProperty(const QString &key);
    // With no object, or this record's object: removes the key from the cache (clearGRecord
    // without a key) and answers this record. Otherwise asks each made child in turn, stopping at
    // the first that answers; with nested set, a record found below also takes the key out of
    // this record's cache. None when nothing was cleared.
    CLVGRecord *regressClearRecordWithTarget(const void *object, const QString &key, bool isNested);
    // Clears below the first made children whose identity is the tag (nested for "gDrawGraphic",
    // which this record also forgets when something was found); the record cleared, or none.
    CLVGRecord *clearChildWithTag(const QString &tag, const void *object, const QString &key);

    [[nodiscard]] bool nameChangeAllowed() const { return target_.nameChangeAllowed(); }
    [[nodiscard]] bool property2ChangeAllowed() const { return target_.property2ChangeAllowed(); }
    // Pass the change to the target, then forget the cached value, so the next display asks again.
    // Nothing without target.
    bool changeName(const std::optional<QString> &name, QString *error);
    bool changeProperty2(const std::optional<QString> &value, QString *error);
    bool changeUUID(const std::optional<QString> &uuid, QString *error);

    // The identities from the root down to this record; empty when one of them has none.
    [[nodiscard]] std::vector<QString> tagPath();
    // The made record below this one with the identity, searched depth first; none without.
    [[nodiscard]] CLVGRecord *findMadeRecordWithTarget(const void *object);

    // A text for diagnostics.
    [[nodiscard]] QString description();

private:
    void removeCachedValue(const QString &key);
    [[nodiscard]] const QString *cachedValue(const QString &key) const;

    CLVGPropertyTarget target_;
    std::vector<std::pair<QString, QString>> cache_;
    std::vector<std::unique_ptr<CLVGRecord>> children_;
    CLVGRecord *parent_ = nullptr;
    Index row_ = 0;
    bool expanded_ = false;
};

} // namespace velloran
