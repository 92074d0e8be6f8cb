// The spelling panel as the Text menu's Spelling submenu shows, hides and lays it out: the text
// subsystem's own window implements it (ui/text/CLVSpellingPanel.h) and the menu observes it
// (ui/menus/validation/SpellingMenu.h).
//
// Panel geometry is in the panel's own coordinates with the origin at the bottom left.
#pragma once

#include <QRectF>
#include <QSizeF>

namespace velloran {

class SpellingPanelObserver {
public:
    virtual ~SpellingPanelObserver() = default;
    virtual void spellPanelDidResize() = 0;
    virtual void spellPanelWillClose() = 0;
};

class SpellingPanel {
public:
    virtual ~SpellingPanel() = default;
    // Brings the panel to the front as the key window.
    virtual void showInFront() = 0;
    virtual void close() = 0;
    [[nodiscard]] virtual double frameHeight() const = 0;
    [[nodiscard]] virtual QRectF contentFrame() const = 0;
    virtual void setContentFrame(const QRectF &frame) = 0;
    [[nodiscard]] virtual QSizeF accessorySize() const = 0;
    virtual void setAccessoryFrame(const QRectF &frame) = 0;
    // The observer hears the panel's resizes and its closing; none stops.
    virtual void setObserver(SpellingPanelObserver *observer) = 0;
};

} // namespace velloran
