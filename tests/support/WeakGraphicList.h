// A list of graphics that a test double records or answers later, held weakly. A double that
// is handed, or told to answer, graphics that include itself or the group that owns it would
// otherwise keep itself alive through a shared_ptr cycle and leak.
#pragma once

#include "model/graphic/CLVGraphic.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace velloran::test {

class WeakGraphicList {
public:
    WeakGraphicList() = default;
    WeakGraphicList(std::initializer_list<std::shared_ptr<CLVGraphic>> graphics) : graphics_(graphics.begin(), graphics.end()) {}
    // Implicit, so that a double's list is set from the graphics as they stand.
    WeakGraphicList(const CLVGraphic::GraphicList &graphics) : graphics_(graphics.begin(), graphics.end()) {}

    // The graphics that are still alive, in order. The test keeps alive what it expects back.
    [[nodiscard]] CLVGraphic::GraphicList lock() const
    {
        CLVGraphic::GraphicList alive;
        for (const std::weak_ptr<CLVGraphic> &graphic : graphics_) {
            if (std::shared_ptr<CLVGraphic> strong = graphic.lock())
                alive.push_back(std::move(strong));
        }
        return alive;
    }
    [[nodiscard]] bool empty() const { return graphics_.empty(); }
    void clear() { graphics_.clear(); }

private:
    std::vector<std::weak_ptr<CLVGraphic>> graphics_;
};

} // namespace velloran::test
