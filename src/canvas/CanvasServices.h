// What a canvas view, its tools and its commands ask of the program's palettes: the palettes
// that apply what is dropped or transferred onto a graphic, and the arrange tools.
//
// Built as a value by the composition root (src/app/ProgramServices.cpp) and handed to each
// canvas when it is made, beside its CanvasContext. Every member has a null default that answers
// "nothing there", and the comment beside it says who fills it and what the user lacks without
// it. Tests fill their own from tests/support/ fakes. Main thread only.
#pragma once

namespace velloran {

class CanvasArrangeTools;
class CanvasAttributeDropHost;
class TransferPropertiesHost;

struct CanvasServices {
    // Patterns, hatches and colours dropped on a graphic, applied by their palettes. Filled by
    // the window program (CanvasAttributeDropsQt). Null: such a drop is refused.
    CanvasAttributeDropHost *attributeDrops = nullptr;
    // The palettes' properties a transfer applies. Filled by the window program
    // (TransferPalettes). Null: a transfer applies none of them.
    TransferPropertiesHost *transferProperties = nullptr;
    // The arrange tools dropped or chosen on the canvas. Filled by the window program
    // (ArrangeToolActions). Null: no arrange tool acts.
    CanvasArrangeTools *arrangeTools = nullptr;
};

} // namespace velloran
