// Reading a drawing's graphics back as a file read does: each shape a benchmark makes stored as
// its dictionary with its class named, then, timed, every one rebuilt through the graphic factory
// with its path made from its frame.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <memory>
#include <vector>

namespace velloran {

// makeShape(i) answers the i-th of the count shapes, a shared pointer to a graphic.
template <typename MakeShape>
void readStoredGraphicsBench(benchmark::State &state, int count, MakeShape makeShape)
{
    std::vector<PlistValue> stored;
    stored.reserve(count);
    for (int i = 0; i < count; ++i) {
        const auto shape = makeShape(i);
        PlistDictionary dictionary = shape->propertyListRepresentation();
        dictionary.insert(QStringLiteral("Class"), PlistValue::string(shape->graphicClass().className()));
        stored.emplace_back(std::move(dictionary));
    }
    for (auto _ : state) {
        Index read = 0;
        for (const PlistValue &value : stored) {
            const std::shared_ptr<CLVGraphic> graphic = CLVGraphic::graphicWithPropertyListRepresentation(value, nullptr, nullptr);
            read += graphic && graphic->bezPath() ? 1 : 0;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace velloran
