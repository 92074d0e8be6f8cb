// Output that must not show the grids or must choose its own page background (copies as PDF,
// preview pictures, exports, a pasted graphic turned into a PDF picture) changes the document's
// settings for one request; this puts every one of them back when the request ends, however it
// ends, and the drawing's stored grids keep their bytes.
#pragma once

#include "platform/PropertyList.h"

#include "attributes/Color.h"

#include <optional>

namespace velloran {

class CLVDocument;

class OutputSettingsGuard {
public:
    // Remembers both grids' show and print flags and the page background's printing and colour.
    explicit OutputSettingsGuard(CLVDocument &document);
    ~OutputSettingsGuard();
    OutputSettingsGuard(const OutputSettingsGuard &) = delete;
    OutputSettingsGuard &operator=(const OutputSettingsGuard &) = delete;

    // Neither grid is shown or printed until the guard ends.
    void hideGrids();
    void setPrintBackground(bool flag);
    void setBackgroundColor(std::optional<Color> color);

private:
    CLVDocument &document_;
    bool showsMajor_ = false;
    bool showsMinor_ = false;
    bool printsMajor_ = false;
    bool printsMinor_ = false;
    bool printBackground_ = false;
    std::optional<Color> background_;
    // The drawing's stored grid pair as it was: an output changes no byte the drawing stores.
    PlistValue storedGrids_;
};

} // namespace velloran
