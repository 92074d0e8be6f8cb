// The settings a text area made by the user starts with: whether its text flows around other
// graphics and whether it may be linked to other text areas. They are the application's settings
// for new text (toggled by Flow Around and Allow Link with nothing selected, and kept between
// runs); the composition root hands the canvases where they come from
// (TextServices::newTextAreaSettings). Without it both are off, as for a text area read from a
// file or made by an importer, which set their own.
//
// Used by the canvas wherever it makes a new text area (the text tools, typing on the canvas,
// pasting and dropping text, text put into a shape). Main thread only.
#pragma once

namespace velloran {

class CLVTextArea;
struct TextServices;

struct NewTextAreaSettings {
    bool flowAround = false;
    bool allowTextLink = false;
};

// Gives the area the settings for new text of the services (of the canvas that makes it).
void applyNewTextAreaSettings(CLVTextArea &area, const TextServices &services);

} // namespace velloran
