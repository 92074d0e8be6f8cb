// The process-wide installs a program makes that reach its parts: each is made with what takes
// it back, and they are taken back, last first, when the holder goes. A program holds one as its
// last part, so that its installs are taken back before any part they reach goes, and its own
// destructor only releases what it made.
#pragma once

#include <functional>
#include <vector>

namespace velloran {

class ProcessInstalls {
public:
    ProcessInstalls() = default;
    ProcessInstalls(const ProcessInstalls &) = delete;
    ProcessInstalls &operator=(const ProcessInstalls &) = delete;
    ~ProcessInstalls();

    // Runs the install now; the take-back runs when this goes.
    void make(const std::function<void()> &install, std::function<void()> takeBack);

private:
    std::vector<std::function<void()>> takeBacks_;
};

} // namespace velloran
