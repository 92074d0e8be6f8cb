// Where the canvas gets the numeric entry it opens for the creation loops
// (ShapeCreationHost::openNumericInput): the text library's entry, a temporary text of the
// drawing, installed by the program at start-up (the composition root) and by tests. The entry
// made here leaves the drawing when told to or released. (Defined with the entry,
// CLVNumericInput.cpp.)
#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <memory>

namespace velloran {

class CLVDocument;
class CLVNumericInput;

using NumericInputFactory = std::function<std::unique_ptr<CLVNumericInput>(CLVDocument &document, Point location)>;

// None uninstalls.
void setNumericInputFactory(NumericInputFactory factory);
[[nodiscard]] bool hasNumericInputFactory();
// A new entry in the document at the location; none without a factory or a document.
[[nodiscard]] std::unique_ptr<CLVNumericInput> makeNumericInput(CLVDocument *document, Point location);

} // namespace velloran
