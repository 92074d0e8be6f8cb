// The user's burst shapes between runs: the list is read from the program's store on first use
// after the store is installed (the stored palette states are restored only once the program has
// launched) and written back whole whenever a shape is renamed or removed.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "model/graphic/CLVGraphic.h"

namespace velloran {

namespace {

struct ReferenceGraphicsStore {
    std::function<PlistArray()> load;
    std::function<void(const PlistArray &)> record;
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

void CLVGradientFillPanel::setReferenceGraphicsFunctions(std::function<PlistArray()> load,
                                                         std::function<void(const PlistArray &)> record)
{
    ReferenceGraphicsStore &store = referenceGraphicsStore();
    store.load = std::move(load);
    store.record = std::move(record);
    store.loadPending = bool(store.load);
}

std::vector<std::shared_ptr<CLVGraphic>> &CLVGradientFillPanel::referenceGraphics()
{
    static std::vector<std::shared_ptr<CLVGraphic>> graphics;
    if (ReferenceGraphicsStore &store = referenceGraphicsStore(); store.loadPending) {
        store.loadPending = false;
        graphics = buildReferenceGraphics(store.load());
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

bool CLVGradientFillPanel::hasReferenceGraphicsFunctions()
{
    const ReferenceGraphicsStore &store = referenceGraphicsStore();
    return store.load && store.record;
}

void CLVGradientFillPanel::recordReferenceGraphics()
{
    if (const ReferenceGraphicsStore &store = referenceGraphicsStore(); store.record)
        store.record(referenceGraphicsDictionaries());
}

} // namespace velloran
