// A run's colour lists of a test's own: made and installed as the process's colour catalog for
// the object's life, so that a case starts from the saved files alone, and the catalog the test
// found put back afterwards. nextRun() stands for quitting and starting again: what the run
// registered or built is gone, the files stay.
#pragma once

#include "attributes/ColorCatalog.h"
#include "model/colorlists/ColorListsOfTheRun.h"

#include <memory>

namespace velloran::test {

class FreshColorListsOfTheRun {
public:
    FreshColorListsOfTheRun() : before_(installedColorCatalog()) { nextRun(); }
    ~FreshColorListsOfTheRun() { setColorCatalog(before_); }
    FreshColorListsOfTheRun(const FreshColorListsOfTheRun &) = delete;
    FreshColorListsOfTheRun &operator=(const FreshColorListsOfTheRun &) = delete;

    void nextRun()
    {
        run_ = std::make_shared<ColorListsOfTheRun>();
        setColorCatalog(run_);
    }
    [[nodiscard]] ColorListsOfTheRun &run() { return *run_; }

private:
    std::shared_ptr<ColorCatalog> before_;
    std::shared_ptr<ColorListsOfTheRun> run_;
};

} // namespace velloran::test
