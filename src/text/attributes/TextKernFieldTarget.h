// The details drawer's kern field: the drawer sets the kern of the characters it inspects on the
// graphic that shows them, as one undoable change. Text areas take this interface beside
// CLVGraphic.
#pragma once

#include "model/archive/CLVRange.h"

namespace velloran {

class TextKernFieldTarget {
public:
    // A range of length 0 means the field editor's selection (or its typing attributes at an
    // insertion point) while the text is edited, and nothing otherwise.
    virtual void changeWithUndoKernToValue(double kern, CLVRange range) = 0;

protected:
    ~TextKernFieldTarget() = default;
};

} // namespace velloran
