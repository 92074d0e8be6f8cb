/*
 * Keeps the inspector's rows as a tree of lazily made records over CLVGPropertyTarget. Installing
 * a target sizes the child slots from the model; gPropertyChildAtIndex() fills a slot on demand,
 * and gPropertyForKey() fills the value cache. The clearing methods walk the records already made
 * and drop a single key or a whole child list, after which the next display reads the model again.
 * Dropping a child list destroys the records below it, so pointers to them must not be kept across
 * a clear.
 */
#include "ui/layers/inspector/CLVGRecord.h"

#include "model/graphic/GraphicTag.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr char kNullRecordText[] = "Nothing";

} // namespace

CLVGRecord::CLVGRecord(CLVGPropertyTarget target, CLVGRecord *parent, Index row)
    : target_(std::move(target)), parent_(parent), row_(row)
{
    installGRecordTarget();
}

CLVGRecord::~CLVGRecord() = default;

void CLVGRecord::setGRecordTarget(CLVGPropertyTarget target)
{
    target_ = std::move(target);
    installGRecordTarget();
}

// The old slots go first, since resize() alone would keep records standing for former items. The
// count is a snapshot: a target with 3 children gets 3 empty slots, and later additions in the
// model show only after another install.
void CLVGRecord::installGRecordTarget()
{
    children_.clear();
    const Index count = target_.gPropertyChildrenCount();
    if (count > 0)
        children_.resize(std::size_t(count));
}

// The pointer leads into cache_, so it is valid only until an entry is added or removed.
const QString *CLVGRecord::cachedValue(const QString &key) const
{
    for (const auto &[name, value] : cache_) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

void CLVGRecord::removeCachedValue(const QString &key)
{
    std::erase_if(cache_, [&key](const auto &entry) { return entry.first == key; });
}

std::optional<QString> CLVGRecord::gPropertyForKey(const QString &key)
{
    // The cache is asked before the target, so a record whose drawing has closed still answers
    // with values read earlier until they are cleared.
    if (const QString *cached = cachedValue(key))
        return *cached;
    std::optional<QString> value;
    // A null record knows just the name, type and tag; other keys get no value. Its tag is
    // generated on the spot, and caching it below is what keeps the identity the same from one
    // call to the next.
    if (target_.isNone()) {
        if (key == QLatin1String(kGInspectorNameKey) || key == QLatin1String(kGInspectorTypeKey))
            value = QString::fromLatin1(kNullRecordText);
        else if (key == QLatin1String(kGInspectorTagKey))
            value = buildGraphicTagStringSettingTag(nullptr);
    } else {
        value = target_.gPropertyForKey(key);
    }
    if (value)
        cache_.emplace_back(key, *value);
    return value;
}

QString CLVGRecord::identity()
{
    // Goes through the cached property because building the tag afresh each time would give the
    // row a new identity at every call.
    if (target_.isNone())
        return gPropertyForKey(QString::fromLatin1(kGInspectorTagKey)).value_or(QString());
    return target_.identity();
}

CLVGRecord *CLVGRecord::gPropertyChildAtIndex(Index index)
{
    if (index < 0 || index >= Index(children_.size()))
        return nullptr;
    std::unique_ptr<CLVGRecord> &slot = children_[std::size_t(index)];
    // The model is asked at this moment, so if it has lost items since the slots were sized, the
    // new record may stand for nothing.
    if (!slot)
        slot = std::make_unique<CLVGRecord>(target_.gPropertyChildAtIndex(index), this, index);
    return slot.get();
}

CLVGRecord *CLVGRecord::madeChildAtIndex(Index index) const
{
    if (index < 0 || index >= Index(children_.size()))
        return nullptr;
    return children_[std::size_t(index)].get();
}

std::vector<Index> CLVGRecord::childRowsOfObjects(const std::unordered_set<const void *> &objects) const
{
    std::vector<Index> rows;
    // Stops once as many rows are found as there are objects, which relies on an object filling
    // only one row. With 2 objects at rows 0 and 3 of 500 children, the loop ends after row 3; an
    // empty set does no work.
    for (Index i = 0; i < Index(children_.size()) && rows.size() < objects.size(); ++i) {
        const CLVGRecord *child = children_[std::size_t(i)].get();
        // A made record answers for the item it holds, which may differ from what the model now
        // gives at that index.
        const void *object = child ? child->target_.object() : target_.gPropertyChildAtIndex(i).object();
        if (object && objects.count(object))
            rows.push_back(i);
    }
    return rows;
}

Index CLVGRecord::childRowCountAtIndex(Index index) const
{
    if (index < 0 || index >= Index(children_.size()))
        return 0;
    // A made child reports its installed slots, which may lag behind the model; an unmade one has
    // none, so the model is asked.
    if (const CLVGRecord *child = children_[std::size_t(index)].get())
        return child->childRecordCount();
    return target_.gPropertyChildAtIndex(index).gPropertyChildrenCount();
}

Index CLVGRecord::madeChildCount() const
{
    return Index(std::count_if(children_.begin(), children_.end(), [](const auto &child) {
        return child && !child->isNullRecord();
    }));
}

void CLVGRecord::clearGRecord()
{
    cache_.clear();
    installGRecordTarget();
}

void CLVGRecord::clearChild(const void *object)
{
    // Happens even when no child matches or the object is null.
    cache_.clear();
    for (const std::unique_ptr<CLVGRecord> &child : children_) {
        if (child && object && child->target_.object() == object) {
            child->clearGRecord();
            return;
        }
    }
}

void CLVGRecord::regressClearAllProperty(const QString &key)
{
    // Iterative, as groups may nest deeply.
    std::vector<CLVGRecord *> pending{this};
    while (!pending.empty()) {
        CLVGRecord *record = pending.back();
        pending.pop_back();
        record->removeCachedValue(key);
        // Empty slots hold no cached values, so skipping them misses nothing.
        for (const std::unique_ptr<CLVGRecord> &child : record->children_) {
            if (child)
                pending.push_back(child.get());
        }
    }
}

CLVGRecord *CLVGRecord::regressClearRecordWithTarget(const void *object, const QString &key, bool isNested)
{
    if (!object || target_.object() == object) {
        if (key.isEmpty())
            clearGRecord();
        else
            removeCachedValue(key);
        return this;
    }
    CLVGRecord *found = nullptr;
    for (const std::unique_ptr<CLVGRecord> &child : children_) {
        if (!child || child->isNullRecord())
            continue;
        found = child->regressClearRecordWithTarget(object, key, isNested);
        if (found)
            break;
    }
    // For a drawing, layer and graphic in a row, a nested clear of a key on the graphic also
    // removes it from the layer and then the drawing as the calls return. Without nested, only the
    // graphic forgets it. An empty key leaves the records above untouched.
    if (found && isNested && !key.isEmpty())
        removeCachedValue(key);
    return found;
}

CLVGRecord *CLVGRecord::clearChildWithTag(const QString &tag, const void *object, const QString &key)
{
    const bool nested = key == QLatin1String(kGInspectorDrawGraphicKey);
    CLVGRecord *found = nullptr;
    for (const std::unique_ptr<CLVGRecord> &child : children_) {
        // Null records are passed over before identity() is asked, which would otherwise generate
        // and cache a tag for them. If a child with the right tag does not hold the object, the
        // search goes on to the next.
        if (!child || child->isNullRecord() || child->identity() != tag)
            continue;
        found = child->regressClearRecordWithTarget(object, key, nested);
        if (found)
            break;
    }
    if (found && nested)
        removeCachedValue(key);
    return found;
}

bool CLVGRecord::changeName(const std::optional<QString> &name, QString *error)
{
    if (target_.isNone())
        return false;
    const bool changed = target_.changeName(name, error);
    // Forgotten after the change, since a read during it could cache the old value again, and also
    // when the change is refused.
    removeCachedValue(QString::fromLatin1(kGInspectorNameKey));
    return changed;
}

bool CLVGRecord::changeProperty2(const std::optional<QString> &value, QString *error)
{
    if (target_.isNone())
        return false;
    const bool changed = target_.changeProperty2(value, error);
    removeCachedValue(QString::fromLatin1(kGInspectorProperty2Key));
    return changed;
}

bool CLVGRecord::changeUUID(const std::optional<QString> &uuid, QString *error)
{
    if (target_.isNone())
        return false;
    const bool changed = target_.changeUUID(uuid, error);
    removeCachedValue(QString::fromLatin1(kGInspectorTagKey));
    return changed;
}

std::vector<QString> CLVGRecord::tagPath()
{
    std::vector<QString> path;
    for (CLVGRecord *record = this; record; record = record->parent_) {
        QString tag = record->identity();
        // One missing tag voids the whole path, as a shortened one could lead to a different row.
        if (tag.isEmpty())
            return {};
        path.push_back(std::move(tag));
    }
    // Tags are gathered from the row upwards: graphic, layer, drawing becomes drawing, layer,
    // graphic.
    std::reverse(path.begin(), path.end());
    return path;
}

CLVGRecord *CLVGRecord::findMadeRecordWithTarget(const void *object)
{
    // Null records report a null object, so without this test a null argument would match the
    // first of them.
    if (!object)
        return nullptr;
    std::vector<CLVGRecord *> pending{this};
    while (!pending.empty()) {
        CLVGRecord *record = pending.back();
        pending.pop_back();
        // This record itself is tested too. Children are pushed in row order and taken from the
        // back, so the last sibling's subtree is searched first.
        if (record->target_.object() == object)
            return record;
        for (const std::unique_ptr<CLVGRecord> &child : record->children_) {
            if (child)
                pending.push_back(child.get());
        }
    }
    return nullptr;
}

QString CLVGRecord::description()
{
    Index made = 0;
    for (const std::unique_ptr<CLVGRecord> &child : children_)
        made += child && !child->isNullRecord() ? 1 : 0;
    QString text = QStringLiteral("\nGRecord with objext: 0x%1, children: %2 -- %3 loaded --, attributes loaded: %4\n")
                       .arg(quintptr(target_.object()), 0, 16)
                       .arg(children_.size())
                       .arg(made)
                       .arg(cache_.size());
    if (!target_.isNone() && !cache_.empty()) {
        // Reads the cache alone, so printing a record never loads values and so does not alter the
        // state it reports.
        const auto line = [this, &text](const char *key, const char *label, const char *missing) {
            if (const QString *value = cachedValue(QString::fromLatin1(key)))
                text += QStringLiteral("   %1: %2\n").arg(QString::fromLatin1(label), *value);
            else if (missing)
                text += QStringLiteral("   %1\n").arg(QString::fromLatin1(missing));
        };
        line(kGInspectorNameKey, "Name", "No Name Loaded");
        line(kGInspectorTypeKey, "Type", "No Type Loaded");
        line(kGInspectorTagKey, "Tag", "No Tag Loaded");
        line(kGInspectorProperty1Key, "Property 1", nullptr);
        line(kGInspectorProperty2Key, "Property 2", nullptr);
        line(kGInspectorProperty3Key, "Property 3", nullptr);
    }
    text += QLatin1Char('\n');
    return text;
}

} // namespace velloran
