// Tags, identity lookups and the registry of connected graphics.
#include "model/graphic/CLVGraphic.h"

#include "model/hosts/GraphicDocumentContext.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/ConnectorEndRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/ConnectionAttachingRole.h"
#include "model/roles/ConnectionRecordsRole.h"
#include "model/roles/ConnectionUpkeepRole.h"

#include <algorithm>
#include <atomic>

namespace velloran {

namespace {

// Graphics are read and dropped on worker threads too.
std::atomic<std::int64_t> gNonEmptyConnectionRegistries{0};

// Adds one when a registry gains its first entry and subtracts one when it loses its last, so
// going from 2 entries to 3 leaves the count alone. Relaxed order is enough because the number
// guards no other data.
void countRegistryChange(bool wasEmpty, bool isEmpty)
{
    if (wasEmpty != isEmpty)
        gNonEmptyConnectionRegistries.fetch_add(wasEmpty ? 1 : -1, std::memory_order_relaxed);
}

// Counts the registry's change from empty to not or back when it goes out of scope.
class RegistryCount {
public:
    // Emptiness is read here and again in the destructor, so the object must be declared before
    // the registry is edited. It holds a reference, so the registry has to outlive it.
    explicit RegistryCount(const OutOfLineVector<std::weak_ptr<CLVGraphic>, std::deque<std::weak_ptr<CLVGraphic>>> &registry)
        : registry_(registry), wasEmpty_(registry.empty())
    {
    }
    ~RegistryCount() { countRegistryChange(wasEmpty_, registry_.empty()); }
    // A copy would run the destructor a second time and count one change twice.
    RegistryCount(const RegistryCount &) = delete;
    RegistryCount &operator=(const RegistryCount &) = delete;

private:
    const OutOfLineVector<std::weak_ptr<CLVGraphic>, std::deque<std::weak_ptr<CLVGraphic>>> &registry_;
    bool wasEmpty_;
};

// Removes, from both arrays of the registry at once, every position the predicate names.
template <class Predicate>
void removeRegistryPositions(std::deque<QString> &tagStrings, std::deque<std::weak_ptr<CLVGraphic>> &graphics,
                             Predicate removeTagString)
{
    // Survivors slide down to position kept and the tails are cut afterwards. With tag strings [A,
    // B, A, C] and A removed, B moves to 0, C to 1, and both arrays shrink to 2. Order is
    // preserved.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < tagStrings.size(); ++k) {
        if (removeTagString(tagStrings[k]))
            continue;
        // Until something has been removed, kept equals k, and the test avoids moving an entry
        // onto itself.
        if (kept != k) {
            tagStrings[kept] = std::move(tagStrings[k]);
            if (k < graphics.size())
                graphics[kept] = std::move(graphics[k]);
        }
        ++kept;
    }
    tagStrings.resize(kept);
    // The graphics array may be shorter than the tag strings; the minimum keeps resize from
    // padding it with empty pointers.
    graphics.resize(std::min(graphics.size(), kept));
}

QString pointerText(const void *pointer)
{
    return QString::asprintf("%p", pointer);
}

} // namespace

// --- tags ----------------------------------------------------------------------------------------

void CLVGraphic::setGraphicTag(std::uint32_t tag)
{
    // While the string is only the tag's text, a new tag would silently rename the graphic. The
    // old text is therefore stored as its own string first, before graphicTag_ changes: going from
    // tag 7 to 9 leaves the string that belonged to 7. Setting the same tag again changes nothing.
    if (tagStringIsTagsText_ && tag != graphicTag_) {
        setOwnTagString(graphicTagStringFromTag(graphicTag_));
        tagStringIsTagsText_ = false;
    }
    graphicTag_ = tag;
}

QString CLVGraphic::graphicTagString() const
{
    return tagStringIsTagsText_ ? graphicTagStringFromTag(graphicTag_) : ownTagString();
}

// Returns the existing string if there is one, otherwise creates a tag first, so a call can modify
// the graphic. With a document, the document's context does the creating; without one, the graphic
// builds the tag and string itself.
QString CLVGraphic::graphicTagString_Required()
{
    if (QString own = graphicTagString(); !own.isEmpty())
        return own;
    if (document_) {
        documentContext()->createTagForGraphic(*this);
    } else {
        std::uint32_t tag = 0;
        QString tagString = buildGraphicTagStringSettingTag(&tag);
        // setGraphicTag may store the old tag's text as the own string, so the new string is set
        // after it.
        setGraphicTag(tag);
        setGraphicTagString(std::move(tagString));
    }
    return graphicTagString();
}

// Uses the document passed in, whether or not document_ is set.
void CLVGraphic::createTagWithDocument(CLVDocument &document)
{
    documentContextOf(&document)->createTagForGraphic(*this);
}

// Builds a new tag and string even when the graphic already has them. Both go through the document
// context together, not through the setters here; without a document nothing happens.
void CLVGraphic::makeTagUnique()
{
    if (!document_)
        return;
    std::uint32_t tag = 0;
    const QString tagString = buildGraphicTagStringSettingTag(&tag);
    documentContext()->setTagStringForGraphic(*this, tag, tagString);
}

void CLVGraphic::loadGraphicTags(std::vector<QString> &tagStrings) const
{
    if (QString own = graphicTagString(); !own.isEmpty())
        tagStrings.push_back(std::move(own));
}

// The graphic to skip is compared by address only, so null skips none.
bool CLVGraphic::matchTag(std::uint32_t tag, const CLVGraphic *skippingGraphic) const
{
    return tag == graphicTag_ && this != skippingGraphic;
}

// --- identity lookups ----------------------------------------------------------------------------

CLVGraphic *CLVGraphic::graphicWithTag(std::uint32_t tag)
{
    return tag == graphicTag_ ? this : nullptr;
}

CLVGraphic *CLVGraphic::graphicWithTagString(QStringView tagString)
{
    // Both branches compare without copying the stored string. A graphic that has no own string is
    // not found even by an empty search string, because the pointer test fails first.
    if (tagStringIsTagsText_)
        return tagString == graphicTagStringFromTag(graphicTag_) ? this : nullptr;
    return graphicTagString_ && tagString == *graphicTagString_ ? this : nullptr;
}

CLVGraphic *CLVGraphic::graphicWithUUID(QStringView uuid)
{
    // A graphic without a UUID matches nothing, an empty search text included.
    return rare().graphicUUID && uuid == *rare().graphicUUID ? this : nullptr;
}

CLVGraphic *CLVGraphic::graphicWithName(QStringView name)
{
    return rare().nameGraphic && name == *rare().nameGraphic ? this : nullptr;
}

void CLVGraphic::addIndividualGraphicsToMutableArray(GraphicList &graphics)
{
    // lock() gives null when no shared_ptr owns the graphic, for instance during its construction,
    // and the graphic is then left out; shared_from_this() would throw instead.
    if (std::shared_ptr<CLVGraphic> self = weak_from_this().lock())
        graphics.push_back(std::move(self));
}

void CLVGraphic::addIndividualMatchGraphicsToMutableArray(GraphicList &graphics)
{
    if (std::shared_ptr<CLVGraphic> self = weak_from_this().lock())
        graphics.push_back(std::move(self));
}

// --- connection registry -------------------------------------------------------------------------

bool CLVGraphic::anyConnectionRegistered()
{
    // The count spans the graphics of the whole process, and other threads may change it right
    // after the read, so the answer holds only for the moment.
    return gNonEmptyConnectionRegistries.load(std::memory_order_relaxed) > 0;
}

// Gives code that changes a registry without RegistryCount access to the same counter. Pass the
// emptiness from before and after the change, in that order; swapped arguments would count in the
// wrong direction.
void CLVGraphic::countConnectionRegistryChange(bool wasEmpty, bool isEmpty)
{
    countRegistryChange(wasEmpty, isEmpty);
}

// Entries whose graphic has gone are skipped, so the result can be shorter than the registry and
// its indexes must not be used on connectedGraphicIDStrings_. A graphic registered twice appears
// twice.
CLVGraphic::GraphicList CLVGraphic::connectedGraphics() const
{
    GraphicList graphics;
    graphics.reserve(connGraphics_.size());
    for (const std::weak_ptr<CLVGraphic> &weak : connGraphics_) {
        if (std::shared_ptr<CLVGraphic> graphic = weak.lock())
            graphics.push_back(std::move(graphic));
    }
    return graphics;
}

void CLVGraphic::registerConnectionFromGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    // An entry is later found by its tag string, so a graphic without one is not registered.
    if (!graphic || graphic->graphicTagString().isEmpty())
        return;
    const QString &tagString = graphic->graphicTagString();
    // A text link arrives at most once; a connector attached by both ends is listed twice.
    if (graphic->graphicClass().hasKindFact(KindFact::TextLink)
        && std::find(connectedGraphicIDStrings_.begin(), connectedGraphicIDStrings_.end(), tagString)
            != connectedGraphicIDStrings_.end())
        return;
    const RegistryCount count(connGraphics_);
    // Both arrays grow at the same end, which keeps a tag string and its graphic at the same
    // index. New entries go to the front: registering A and then B gives [B, A].
    connectedGraphicIDStrings_.edit().push_front(tagString);
    connGraphics_.edit().push_front(graphic);
}

// Matches by tag string, not by address, and removes all positions holding it: a connector listed
// for both ends loses both in one call.
void CLVGraphic::unRegisterConnectionFromGraphic(const CLVGraphic &graphic)
{
    if (connectedGraphicIDStrings_.empty() || connGraphics_.empty())
        return;
    const QString tagString = graphic.graphicTagString();
    const RegistryCount count(connGraphics_);
    removeRegistryPositions(connectedGraphicIDStrings_.edit(), connGraphics_.edit(),
                            [&tagString](const QString &registered) { return registered == tagString; });
}

// Differs from registerConnectionFromGraphic in three ways: it appends at the back, does not look
// for duplicates, and gives an untagged graphic a tag through graphicTagString_Required() instead
// of refusing it.
void CLVGraphic::reRegisterConnectionToGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic)
        return;
    const RegistryCount count(connGraphics_);
    connGraphics_.edit().push_back(graphic);
    connectedGraphicIDStrings_.edit().push_back(graphic->graphicTagString_Required());
}

void CLVGraphic::establishConnections()
{
    // The graphics may register again while they are told, so the walk runs over a snapshot.
    const std::vector<std::weak_ptr<CLVGraphic>> registered = connGraphics();
    // Registration puts new entries at the front, so walking backwards tells the earliest first:
    // [B, A] is told as A, then B.
    for (auto it = registered.rbegin(); it != registered.rend(); ++it) {
        // The locked pointer keeps the graphic alive while it is being told.
        if (std::shared_ptr<CLVGraphic> graphic = it->lock())
            if (auto *attaching = graphic->role<ConnectionAttachingRole>())
                attaching->registerConnectionToGraphic(*this);
    }
}

void CLVGraphic::removeConnections()
{
    // The count is read afresh after each send; the cap ends a registry that keeps growing.
    const std::size_t cap = 2 * connGraphics_.size() + 16;
    // A registry of 3 entries gives a cap of 2 * 3 + 16 = 22 rounds.
    for (std::size_t k = 0; k < connGraphics_.size() && k < cap; ++k) {
        // The connector role is asked only when there is no attaching role, so a graphic with both
        // is told once per visit.
        if (std::shared_ptr<CLVGraphic> graphic = connGraphics_[k].lock()) {
            if (auto *attaching = graphic->role<ConnectionAttachingRole>())
                attaching->unRegisterConnectionToGraphic(*this);
            else if (auto *connector = graphic->role<ConnectorEndRole>())
                connector->unRegisterConnectionToGraphic(*this);
        }
    }
}

// Empties both arrays without telling the registered graphics, unlike removeConnections.
void CLVGraphic::deleteConnections()
{
    const RegistryCount count(connGraphics_);
    connectedGraphicIDStrings_.clear();
    connGraphics_.clear();
}

// Points the matching positions at the new graphic and tag string, duplicates included. No entry
// is added or removed, so no RegistryCount is needed. A null newGraphic leaves an empty pointer
// that connectedGraphics() skips.
void CLVGraphic::changeReferencesWithTagString(const QString &oldTagString, std::uint32_t, const QString &newTagString,
                                               const std::shared_ptr<CLVGraphic> &newGraphic)
{
    for (std::size_t k = 0; k < connectedGraphicIDStrings_.size(); ++k) {
        if (connectedGraphicIDStrings_[k] != oldTagString)
            continue;
        if (k < connGraphics_.size())
            connGraphics_.edit()[k] = newGraphic;
        connectedGraphicIDStrings_.edit()[k] = newTagString;
    }
}

// Keeps only entries whose tag string is in the list: [A, B, C] with valid A and C becomes [A, C],
// and an empty list clears the registry. Graphics without any tag strings beside them are dropped
// too, since kept stays 0.
void CLVGraphic::cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings)
{
    if (connectedGraphicIDStrings_.empty() && connGraphics_.empty())
        return;
    const RegistryCount count(connGraphics_);
    removeRegistryPositions(connectedGraphicIDStrings_.edit(), connGraphics_.edit(), [&validTagStrings](const QString &registered) {
        return std::find(validTagStrings.begin(), validTagStrings.end(), registered) == validTagStrings.end();
    });
}

// Gives nullopt for an empty registry, and also when live graphics are found but none is a
// connector. If all entries have expired, all_of holds for the empty list and an empty list is
// returned, so callers must handle both forms.
std::optional<CLVGraphic::GraphicList> CLVGraphic::connectedConnectors() const
{
    if (connGraphics_.empty())
        return std::nullopt;
    GraphicList graphics = connectedGraphics();
    if (std::all_of(graphics.begin(), graphics.end(), [](const auto &g) { return g->isConnector(); }))
        return graphics;
    GraphicList connectors;
    std::copy_if(graphics.begin(), graphics.end(), std::back_inserter(connectors),
                 [](const auto &g) { return g->isConnector(); });
    if (connectors.empty())
        return std::nullopt;
    return connectors;
}

// A mark is three values in fixed order: the connector's tag string, this graphic's tag string,
// and the connector's target description. A registry without connectors can still give an empty
// array, whereas an empty registry gives nullopt.
std::optional<PlistArray> CLVGraphic::connectedMarks() const
{
    if (connGraphics_.empty())
        return std::nullopt;
    PlistArray marks;
    // The graphic's own registry: a group's connectedGraphics() takes in its members' too.
    for (const std::shared_ptr<CLVGraphic> &graphic : CLVGraphic::connectedGraphics()) {
        const auto *connector = roleOf<ConnectorRole>(graphic.get());
        if (!connector)
            continue;
        PlistArray mark;
        mark.append(PlistValue::string(graphic->graphicTagString()));
        mark.append(PlistValue::string(graphicTagString()));
        mark.append(PlistValue(connector->connectionTargetPropertyListRepresentation()));
        marks.append(std::move(mark));
    }
    // Held marks follow those from the registry, and are not reached when the registry is empty.
    if (const auto *records = role<ConnectionRecordsRole>())
        records->appendHeldConnectedMarks(marks);
    return marks;
}

bool CLVGraphic::isConnector() const
{
    return role<ConnectorRole>() != nullptr;
}

bool CLVGraphic::hasConnector() const
{
    const auto *upkeep = role<ConnectionUpkeepRole>();
    return upkeep && upkeep->hasConnector();
}

// --- diagnostics ---------------------------------------------------------------------------------

QString CLVGraphic::connectionDescription() const
{
    QString text = QStringLiteral("\tgraphic <a: %1> class: (%2)\n").arg(pointerText(this), graphicType());
    // The tag is printed in decimal and hexadecimal: 31 shows as 31, 0x1f.
    text += QStringLiteral("\t\ttagString = %1 tag = %2, 0x%3\n")
                .arg(graphicTagString())
                .arg(qlonglong(graphicTag_))
                .arg(qulonglong(graphicTag_), 0, 16);
    if (connectedGraphicIDStrings_.empty() && connGraphics_.empty())
        return text + QStringLiteral("\tno connected graphics\n");
    // The two lengths are printed separately so that arrays out of step can be seen.
    text += QStringLiteral("\t\t_connectedGraphicIDStrings count = %1 _connGraphics = %2 .............\n")
                .arg(qlonglong(connectedGraphicIDStrings_.size()))
                .arg(qlonglong(connGraphics_.size()));
    for (std::size_t k = 0; k < connGraphics_.size(); ++k) {
        // Locked once, so address, class and tag string describe the same graphic, or none if it
        // has gone.
        const std::shared_ptr<CLVGraphic> graphic = connGraphics_[k].lock();
        const QString registered = k < connectedGraphicIDStrings_.size() ? connectedGraphicIDStrings_[k] : QString();
        // The graphic's present tag string stands beside the one registered for it; a difference
        // points to a stale reference. The texts go into a single arg call, so a percent sign
        // inside a tag string is not taken for a placeholder.
        text += QStringLiteral("\t\t\tconnected graphic <a: %1> (class) %2, \n\t\t\t tagString: %3 ->MATCH tag string reference: %4\n")
                    .arg(pointerText(graphic.get()), graphic ? graphic->graphicType() : QStringLiteral("(gone)"),
                         graphic ? graphic->graphicTagString() : QString(), registered);
    }
    return text;
}

QString CLVGraphic::connectionDescriptionWithIndent(int level) const
{
    // Four spaces per level, and a negative level counts as 0.
    QString text = QStringLiteral("    ").repeated(std::max(level, 0));
    // The type is padded on the right to 20 characters, while x and y are right-aligned in 5
    // without decimals, so successive lines form columns. Longer values are not cut.
    text += QStringLiteral("%1 %2 x:%3 y:%4  ")
                .arg(graphicType(), -20)
                .arg(graphicTagString())
                .arg(hiddenBounds_.origin.x, 5, 'f', 0)
                .arg(hiddenBounds_.origin.y, 5, 'f', 0);
    if (connectedGraphicIDStrings_.empty())
        return text + QStringLiteral("non- nil no connections:\n");
    text += QStringLiteral(" registered connections:  ");
    for (const QString &tagString : connectedGraphicIDStrings_)
        text += QStringLiteral(" %1 ").arg(tagString);
    return text + QStringLiteral(".\n");
}

} // namespace velloran
