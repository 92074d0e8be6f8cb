// After a drawing has loaded: every graphic gets a tag of its own, references between graphics
// are resolved, and images that stand on shared PDF data are rebuilt.
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentTagIndex.h"

#include "model/graphic/GraphicTag.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/ConnectorLinkStep.h"
#include "model/roles/ConnectionRepairCandidates.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace velloran {

namespace {

using LoadedGraphicList = std::vector<std::shared_ptr<CLVGraphic>>;
using TagsInUse = std::unordered_set<std::uint32_t>;

// A fresh tag that clashes with one in use is all but impossible (2^32 tags); the cap only
// guarantees an end.
constexpr int kMaxLoadedTagDraws = 1000;

// A new tag from the document's source, drawn again while it is invalid or already in use,
// given to the graphic and counted as in use.
void giveFreshLoadedTag(const GraphicTagSource &from, CLVGraphic &graphic, TagsInUse &inUse)
{
    std::uint32_t tag = 0;
    QString tagString = buildGraphicTagStringSettingTag(from, &tag);
    for (int draw = 1; draw < kMaxLoadedTagDraws && (!isValidGraphicTag(tag) || inUse.contains(tag)); ++draw)
        tagString = buildGraphicTagStringSettingTag(from, &tag);
    graphic.setGraphicTagString(std::move(tagString));
    graphic.setGraphicTag(tag);
    inUse.insert(tag);
}

// Every graphic of every layer, the guides included, each group's members (at any depth)
// listed before the group: the layers bottom first, as
// graphicsForAllInstanciatedLayersIncludeGuides(true) lists them. Made from the layers' own lists
// rather than from a copy of that list, which a large drawing would hold beside this one. Visit
// is called with each graphic as it is listed.
template <class Visit>
void forEachIndividualLoadedGraphic(const CLVDocument &document, Visit visit)
{
    const CLVDocument::LayerList &layers = document.layers();
    LoadedGraphicList listed;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (const std::shared_ptr<CLVGraphic> &graphic : (*layer)->graphics()) {
            listed.clear();
            graphic->addIndividualGraphicsToMutableArray(listed);
            for (const std::shared_ptr<CLVGraphic> &individual : listed)
                visit(individual);
        }
    }
}

std::size_t topLevelGraphicCount(const CLVDocument &document)
{
    std::size_t count = 0;
    for (const std::shared_ptr<CLVLayer> &layer : document.layers())
        count += layer->graphics().size();
    return count;
}

LoadedGraphicList individualLoadedGraphics(const CLVDocument &document)
{
    LoadedGraphicList graphics;
    graphics.reserve(topLevelGraphicCount(document));
    forEachIndividualLoadedGraphic(document, [&](const std::shared_ptr<CLVGraphic> &graphic) { graphics.push_back(graphic); });
    return graphics;
}

template <class List>
TagsInUse loadedTagsInUse(const List &graphics)
{
    TagsInUse inUse;
    inUse.reserve(graphics.size());
    for (const auto &graphic : graphics)
        inUse.insert(graphic->graphicTag());
    return inUse;
}

// Sorts the tags ascending in time linear in their number: three passes by 11 bits each, low
// bits first, each pass stable. A comparison sort's n log n grows faster than the drawing does;
// a few tags sort directly.
void sortLoadedTags(std::vector<std::uint32_t> &tags)
{
    constexpr std::size_t kDirectlySorted = 1024;
    constexpr unsigned kDigitBits = 11;
    constexpr std::size_t kBuckets = std::size_t(1) << kDigitBits;
    if (tags.size() <= kDirectlySorted) {
        std::sort(tags.begin(), tags.end());
        return;
    }
    std::vector<std::uint32_t> other(tags.size());
    std::vector<std::size_t> starts(kBuckets);
    for (unsigned shift = 0; shift < 32; shift += kDigitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const std::uint32_t tag : tags)
            ++starts[(tag >> shift) & (kBuckets - 1)];
        std::size_t start = 0;
        for (std::size_t &bucket : starts)
            start += std::exchange(bucket, start);
        for (const std::uint32_t tag : tags)
            other[starts[(tag >> shift) & (kBuckets - 1)]++] = tag;
        tags.swap(other);
    }
}

CLVDocument::SharedPDFImageBuilder &sharedPDFImageBuilder()
{
    static CLVDocument::SharedPDFImageBuilder builder;
    return builder;
}

} // namespace

// --- tags ----------------------------------------------------------------------------------------

void CLVDocument::sortTags(std::span<std::uint64_t> tags, Index from, Index to)
{
    if (from < 0 || to >= Index(tags.size()) || from >= to)
        return;
    // An introsort: quick on the usual input and never quadratic, also on the nearly sorted
    // tags that a drawing made in one session holds.
    std::sort(tags.begin() + from, tags.begin() + to + 1);
}

std::optional<std::vector<std::shared_ptr<CLVGraphic>>> CLVDocument::graphicsWithDuplicateTags()
{
    // Each graphic with its tag as it was listed, read while the graphic is at hand rather than
    // in a walk of its own. The graphics are held by their layers: a list of shared ones would
    // touch each graphic once more to count it and once more, well after, to let it go, which a
    // large drawing no longer holds in the processor's caches.
    std::vector<std::uint32_t> tags;
    std::vector<CLVGraphic *> working;
    const std::size_t count = topLevelGraphicCount(*this);
    tags.reserve(count);
    working.reserve(count);
    forEachIndividualLoadedGraphic(*this, [&](const std::shared_ptr<CLVGraphic> &graphic) {
        working.push_back(graphic.get());
        tags.push_back(graphic->graphicTag());
    });
    // Tags are given before the count is checked, so that a drawing of a single graphic (or of
    // one group) is repaired too. The set of tags in use is made only once a graphic needs a
    // fresh tag: a drawing that has them all (every one read from a file that holds its tags)
    // holds no set beside its graphics. A tag listed as invalid is read again, since a graphic
    // listed twice has had its fresh tag by its second place.
    std::optional<TagsInUse> inUse;
    for (std::size_t i = 0; i < working.size(); ++i) {
        if (!isValidGraphicTag(tags[i]))
            tags[i] = working[i]->graphicTag();
        if (isValidGraphicTag(tags[i]))
            continue;
        if (!inUse)
            inUse = loadedTagsInUse(working);
        giveFreshLoadedTag(services_->tags, *working[i], *inUse);
        tags[i] = working[i]->graphicTag();
    }
    if (inUse) {
        inUse.reset();
        forgetDocumentTagIndex(*this);
    }
    if (working.size() < 2)
        return std::nullopt;

    sortLoadedTags(tags);
    std::vector<std::uint32_t> shared;
    for (std::size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == tags[i - 1] && (shared.empty() || shared.back() != tags[i]))
            shared.push_back(tags[i]);
    }
    if (shared.empty())
        return std::nullopt;

    // Each shared tag's holders in list order, the tags in ascending order.
    std::unordered_map<std::uint32_t, LoadedGraphicList> holders;
    for (const std::uint32_t tag : shared)
        holders[tag];
    for (const std::shared_ptr<CLVGraphic> &graphic : individualLoadedGraphics(*this)) {
        if (auto found = holders.find(graphic->graphicTag()); found != holders.end())
            found->second.push_back(graphic);
    }
    LoadedGraphicList result;
    std::unordered_set<const CLVGraphic *> added;
    for (const std::uint32_t tag : shared) {
        for (const std::shared_ptr<CLVGraphic> &graphic : holders[tag]) {
            if (added.insert(graphic.get()).second)
                result.push_back(graphic);
        }
    }
    return result;
}

void CLVDocument::makeIDSUnique()
{
    const std::optional<LoadedGraphicList> duplicates = graphicsWithDuplicateTags();
    if (!duplicates)
        return;
    TagsInUse inUse = loadedTagsInUse(individualLoadedGraphics(*this));
    for (const std::shared_ptr<CLVGraphic> &graphic : *duplicates)
        giveFreshLoadedTag(services_->tags, *graphic, inUse);
    forgetDocumentTagIndex(*this);
}

// --- links ---------------------------------------------------------------------------------------

void CLVDocument::establishLinks()
{
    bool anyConnector = false;
    // One set of indexes for the whole step: each layer is read once, the drawing once at most.
    ConnectorLinkStep step(this);
    for (const std::shared_ptr<CLVLayer> &layer : layers_) {
        anyConnector = layer->linkConnectors(&step) || anyConnector;
        layer->updateDimensionsWithDoc(this);
        layer->updateTextLinks();
    }
    if (anyConnector) {
        // The graphics an end may move onto, gathered once for every connector of the drawing.
        ConnectionRepairCandidates candidates([this] { return graphicsForSelectionCheckIncludeGuides(false); },
                                              kConnectionRepairMargin);
        for (const std::shared_ptr<CLVLayer> &layer : layers_)
            layer->makeConnectionsConsistent(candidates);
    }
    if (GraphicViewHost *view = controller_ ? controller_->graphicView() : nullptr)
        view->setNeedsDisplay();
}

void CLVDocument::setSharedPDFImageBuilder(SharedPDFImageBuilder builder)
{
    sharedPDFImageBuilder() = std::move(builder);
}

void CLVDocument::buildPDFSharedDataImages()
{
    LoadedGraphicList images;
    for (const std::shared_ptr<CLVLayer> &layer : layers_) {
        layer->loadPDFImages(images);
        layer->updateTextLinks();
    }
    const SharedPDFImageBuilder &build = sharedPDFImageBuilder();
    if (!build)
        return;
    for (const std::shared_ptr<CLVGraphic> &image : images)
        build(*image);
}

} // namespace velloran
