/*
 * Answers placement questions from live state: each call asks the platform's screens, the
 * delegate, the user defaults or the open-documents callback afresh, and nothing is cached. Screen
 * rectangles are turned from Qt's y-down coordinates into the stored y-up form on the way out,
 * while window frames are parsed from the controllers' text as they stand. A missing or wrongly
 * typed default is answered as no value rather than as an error.
 */
#include "application/AppWindowPlacement.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/UserDefaults.h"

#include <QGuiApplication>
#include <QScreen>

namespace velloran {

namespace {

constexpr char kPlacementNewDrawingsEntry[] = "NewDrawings";

// Built from width and height because QRect's own bottom and right lie one pixel short of y +
// height and x + width.
Rect placementRectFromQRect(const QRect &rect) { return Rect(rect.x(), rect.y(), rect.width(), rect.height()); }

// The primary screen first, then the others in the platform's order.
std::vector<const QScreen *> placementScreens()
{
    std::vector<const QScreen *> screens;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        screens.push_back(primary);
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            screens.push_back(screen);
    }
    return screens;
}

} // namespace

// The stored origin is the lower-left corner, so the bottom edge is what gets flipped. On a
// 900-high main screen, a rectangle at y 50 with height 300 ends at 350 and is stored at y 550.
// One lying below the main screen gets a negative y.
Rect qtRectToStoredForm(const Rect &onScreen, const Rect &mainScreenFrame)
{
    return {{onScreen.minX(), mainScreenFrame.maxY() - onScreen.maxY()}, onScreen.size};
}

AppWindowPlacement::AppWindowPlacement(const CLVAppDelegate &delegate, const UserDefaults &defaults,
                                       OpenDocuments openDocuments)
    : delegate_(delegate), defaults_(defaults), openDocuments_(std::move(openDocuments))
{
}

std::vector<Rect> AppWindowPlacement::screenVisibleFrames() const
{
    const std::vector<const QScreen *> screens = placementScreens();
    std::vector<Rect> frames;
    if (screens.empty())
        return frames;
    // The flip uses the primary screen's full geometry, not its available area. With a 25-pixel
    // bar at the top of a 900-high screen, the available area runs from 25 to 900 and is stored at
    // y 0; flipping within the available area would shift every frame.
    const Rect mainFrame = placementRectFromQRect(screens.front()->geometry());
    for (const QScreen *screen : screens)
        frames.push_back(qtRectToStoredForm(placementRectFromQRect(screen->availableGeometry()), mainFrame));
    return frames;
}

std::int32_t AppWindowPlacement::newDrawings() const { return delegate_.fields().newDrawings; }

std::optional<QString> AppWindowPlacement::storedNewDrawings() const
{
    const PlistValue &states = defaults_.value(QString::fromLatin1(kPanelStatesKey));
    if (!states.isDictionary())
        return std::nullopt;
    const PlistValue &entry = states.toDictionary().value(QString::fromLatin1(kPlacementNewDrawingsEntry));
    // The palette states write their codes as decimal text; an older file may hold the number.
    if (entry.isString())
        return entry.toString();
    if (entry.type() == PlistValue::Type::Integer)
        return QString::number(entry.toInteger());
    return std::nullopt;
}

std::optional<PlistDictionary> AppWindowPlacement::newDrawingsCurrent() const
{
    const PlistValue &current = defaults_.value(QString::fromLatin1(kNewDrawingsCurrentKey));
    if (!current.isDictionary())
        return std::nullopt;
    return current.toDictionary();
}

std::vector<WindowPlacementHost::OpenDrawingWindow> AppWindowPlacement::openDrawingWindows() const
{
    std::vector<OpenDrawingWindow> windows;
    if (!openDocuments_)
        return windows;
    for (const std::shared_ptr<CLVDocument> &document : openDocuments_()) {
        const DocumentControllerHost *controller = document ? documentContextOf(document.get())->graphicController() : nullptr;
        if (!controller || !controller->hasWindow())
            continue;
        // The entry refers to the document without keeping it alive. A window whose controller
        // gives no frame text is still listed, with its frame left unset.
        OpenDrawingWindow entry{document.get(), std::nullopt};
        const QString frameText = controller->windowFrameText();
        if (!frameText.isEmpty())
            entry.windowFrame = rectFromString(frameText);
        windows.push_back(entry);
    }
    return windows;
}

} // namespace velloran
