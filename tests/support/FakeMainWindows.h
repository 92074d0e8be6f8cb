// The main window as a test chooses it: the palettes and panels that follow the main window take
// this in place of the program's tracker of drawing windows. setMain tells the listeners as the
// tracker does.
#pragma once

#include "ui/context/MainWindows.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace velloran::test {

class FakeMainWindows final : public MainWindows {
public:
    [[nodiscard]] CLVDocumentController *mainController() const override { return main_; }
    [[nodiscard]] const std::vector<CLVDocumentController *> &drawingControllers() const override { return controllers; }
    int addListener(Listener listener) override
    {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void removeListener(int id) override
    {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto &entry) { return entry.first == id; }),
                         listeners_.end());
    }

    void setMain(CLVDocumentController *controller)
    {
        main_ = controller;
        const auto listeners = listeners_;
        for (const auto &entry : listeners)
            entry.second(controller);
    }
    [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

    std::vector<CLVDocumentController *> controllers;

private:
    CLVDocumentController *main_ = nullptr;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace velloran::test
