// The drawing a conversion has just written, kept until the next input is read or the run
// ends. Tearing a large drawing's model down hands every graphic, path and text back to the
// heap one at a time, cache miss after cache miss: about a twentieth of a 100,000-entity DXF
// file's conversion, and more than ten times the share of one a tenth its size. A run that
// ends once its outputs are written ends without tearing anything down
// (platform/ProcessEnd.h), so the last drawing need never be torn down; the driver lets go of
// the one held before it reads the next input, so that a run of several files still holds one
// drawing at a time.
#pragma once

#include <memory>

namespace velloran {

class CLVDocument;

class FinishedDrawingHold {
public:
    // Takes the drawing, letting go of any held before.
    void keep(std::shared_ptr<CLVDocument> document) { held_ = std::move(document); }
    // Lets go of the drawing held, which is torn down here unless something else still holds it.
    void release() { held_.reset(); }
    [[nodiscard]] bool holdsDrawing() const { return held_ != nullptr; }

private:
    std::shared_ptr<CLVDocument> held_;
};

} // namespace velloran
