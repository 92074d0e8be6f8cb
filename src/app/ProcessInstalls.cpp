/*
 * Pushes a take-back only after its install has returned, so an install that throws records none,
 * and pops each before running it.
 */
#include "ProcessInstalls.h"

#include <utility>

namespace velloran {

ProcessInstalls::~ProcessInstalls()
{
    while (!takeBacks_.empty()) {
        const std::function<void()> takeBack = std::move(takeBacks_.back());
        takeBacks_.pop_back();
        takeBack();
    }
}

void ProcessInstalls::make(const std::function<void()> &install, std::function<void()> takeBack)
{
    install();
    takeBacks_.push_back(std::move(takeBack));
}

} // namespace velloran
