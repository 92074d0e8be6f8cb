// Helpers of the colour pick tests: a small colour list registered under a name of its own, a
// runner that feeds a pick palette a script of events, and the colour of an image at a point of a
// y-up view.
#pragma once

#include "attributes/Color.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/toolbar/picks/CLVPickMenuView.h"
#include "ui/toolbar/picks/PickPaletteRunner.h"

#include <QImage>

#include <functional>
#include <vector>

namespace velloran::test {

// A list of count keys "K0", "K1", … of distinct greys, registered (and saved) under the name.
inline void registerNumberedColorList(const QString &name, int count)
{
    CLVColorList list(name);
    for (int i = 0; i < count; ++i)
        list.setColorForKey(QStringLiteral("K%1").arg(i), Color::srgb(double(i % 256) / 255, 0.5, 1.0 - double(i % 256) / 255));
    registerAndSaveColorList(list);
}

// Feeds each palette the same script; records whether the handler closed the palette and the
// palettes it was given.
class ScriptedPickPaletteRunner : public PickPaletteRunner {
public:
    ScriptedPickPaletteRunner() = default;
    ScriptedPickPaletteRunner(const ScriptedPickPaletteRunner &) = delete;
    ScriptedPickPaletteRunner &operator=(const ScriptedPickPaletteRunner &) = delete;

    void runPickPalette(CLVPickMenuView &palette, const EventHandler &handler, bool dropFirstEvent) override
    {
        ++runs;
        droppedFirst = dropFirstEvent;
        if (beforeEvents)
            beforeEvents(palette);
        bool drop = dropFirstEvent;
        closed = false;
        for (const PickPaletteEvent &event : script) {
            if (drop) {
                drop = false;
                continue;
            }
            if (handler(event)) {
                closed = true;
                return;
            }
        }
    }

    std::vector<PickPaletteEvent> script;
    std::function<void(CLVPickMenuView &)> beforeEvents;
    int runs = 0;
    bool droppedFirst = false;
    bool closed = false;
};

inline PickPaletteEvent pickMouseDown(Point at, int clickCount = 1)
{
    return {PickPaletteEventType::LeftMouseDown, at, clickCount};
}

inline PickPaletteEvent pickMouseMoved(Point at)
{
    return {PickPaletteEventType::MouseMoved, at, 0};
}

// The palette drawn offscreen at pixel ratio 1.
inline QImage grabPickView(CLVPickMenuView &view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The image's colour at a view point (y upwards).
inline QColor pickImageColorAt(const QImage &image, Point at)
{
    return image.pixelColor(int(at.x), int(image.height() - at.y));
}

} // namespace velloran::test
