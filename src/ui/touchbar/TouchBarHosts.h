// What the touch bar asks of the rest of the application: the shared style palette's touch-bar
// actions, and the application delegate's images, full-screen state, clipboard and cursor
// settings. A drawing window hands both to its touch bar when it makes it (TouchBarServices, from
// the window's WindowServices); tests hand recording doubles. Without them the actions that need
// them do nothing.
#pragma once

#include "attributes/Color.h"
#include "platform/BezierPath.h"
#include "platform/PropertyList.h"

#include <QString>

#include <memory>

namespace velloran {

class CLVDocument;
class CLVGraphicStyle;

class TouchBarStylePalette {
public:
    virtual ~TouchBarStylePalette() = default;
    // Whether the palette's window has loaded and shows.
    [[nodiscard]] virtual bool isLoadedAndVisible() const = 0;
    virtual void setPanelTarget(const std::shared_ptr<const CLVGraphicStyle> &style) = 0;
    virtual void setInspectingDocument(CLVDocument *document) = 0;
    // Each applies to the palette's target graphics as one undoable step.
    virtual void fillColorWellAction(const Color &color) = 0;
    virtual void lineColorWellAction(const Color &color) = 0;
    virtual void setLineWidthWithNumber(double points) = 0;
    virtual void capStyleTouchBarAction(LineCap cap) = 0;
    virtual void joinStyleTouchBarAction(LineJoin join) = 0;
    virtual void setFill(bool flag) = 0;
    virtual void setLine(bool flag) = 0;
};

class TouchBarApplicationHost {
public:
    virtual ~TouchBarApplicationHost() = default;
    // A template image of the application by name.
    [[nodiscard]] virtual bool hasImageNamed(const QString &name) const = 0;
    [[nodiscard]] virtual bool mainWindowIsDrawingInFullScreen() const = 0;
    // Whether the clipboard offers a type that a new drawing from the clipboard reads.
    [[nodiscard]] virtual bool clipboardOffersNewFromClipboard() const = 0;
    // The cursor settings: loaded first when there are none yet; false when there still are none.
    virtual bool loadCursorSettings() = 0;
    [[nodiscard]] virtual bool cursorReadoutOn() const = 0;
    virtual void setCursorReadoutOn(bool on) = 0;
    [[nodiscard]] virtual int extendedCursorKind() const = 0;
    virtual void setExtendedCursorKind(int kind) = 0;
    [[nodiscard]] virtual PlistDictionary cursorSettingsPropertyList() const = 0;
    virtual void setCursorSettingsDefaultProperties(const PlistDictionary &properties) = 0;
    // The application state kept between runs.
    virtual void recordApplicationState(const QString &key, const PlistValue &value) = 0;
    virtual void reloadCursorSettings() = 0;
};

// What a window's touch bar is handed; each none: the actions that need it do nothing.
struct TouchBarServices {
    TouchBarStylePalette *stylePalette = nullptr;
    TouchBarApplicationHost *application = nullptr;
};

} // namespace velloran
