// The user's burst shapes between runs: the list is read from the restored palette states on its
// first use after they were handed over (they are restored only once the program has launched),
// and told to the program whole whenever a shape is added, renamed or removed.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "model/graphic/CLVGraphic.h"
#include "platform/NotificationCenter.h"

namespace velloran {

namespace {

struct ReferenceGraphicsStore {
    PlistArray restored;
    bool loadPending = false;
};

ReferenceGraphicsStore &referenceGraphicsStore()
{
    static ReferenceGraphicsStore store;
    return store;
}

} // namespace

std::vector<std::shared_ptr<CLVGraphic>> CLVGradientFillPanel::buildReferenceGraphics(const PlistArray &dictionaries)
{
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    graphics.reserve(std::size_t(dictionaries.count()));
    for (const PlistValue &dictionary : dictionaries) {
        // A stored entry from which no graphic comes is skipped, so one bad entry loses no other.
        if (!dictionary.isDictionary())
            continue;
        if (std::shared_ptr<CLVGraphic> graphic = CLVGraphic::graphicWithPropertyListRepresentation(dictionary, nullptr, nullptr))
            graphics.push_back(std::move(graphic));
    }
    return graphics;
}

PlistArray CLVGradientFillPanel::referenceGraphicsDictionaries()
{
    PlistArray dictionaries;
    dictionaries.reserve(Index(referenceGraphics().size()));
    for (const std::shared_ptr<CLVGraphic> &graphic : referenceGraphics())
        dictionaries.append(graphic->propertyListRepresentation());
    return dictionaries;
}

void CLVGradientFillPanel::restoreReferenceGraphics(PlistArray dictionaries)
{
    ReferenceGraphicsStore &store = referenceGraphicsStore();
    store.restored = std::move(dictionaries);
    store.loadPending = true;
}

std::vector<std::shared_ptr<CLVGraphic>> &CLVGradientFillPanel::referenceGraphics()
{
    static std::vector<std::shared_ptr<CLVGraphic>> graphics;
    if (ReferenceGraphicsStore &store = referenceGraphicsStore(); store.loadPending) {
        store.loadPending = false;
        graphics = buildReferenceGraphics(store.restored);
        store.restored = PlistArray();
        // A pop-up built from the old list is rebuilt before it shows again.
        ++referenceGraphicsGeneration();
    }
    return graphics;
}

std::uint64_t &CLVGradientFillPanel::referenceGraphicsGeneration()
{
    static std::uint64_t generation = 0;
    return generation;
}

void CLVGradientFillPanel::recordReferenceGraphics()
{
    PlistDictionary news;
    news.insert(QString::fromLatin1(kBurstShapesKey), PlistValue(referenceGraphicsDictionaries()));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kBurstShapesChangedNotification), nullptr, news);
}

} // namespace velloran
