/*
 * Builds the window state a drawing opens with when it has none of its own, and reads and writes
 * the few document entries that go with it. newDrawingWindowState turns the host's preference into
 * a mode, and the mode into a frame taken from the screen sizes or the front drawing's window.
 * Each computed frame passes through defaultWindowState, which fills in the drawers, zoom and
 * modes, and becomes a dictionary at the end; a saved current state is returned as the host gives
 * it. The functions at the end work on such dictionaries directly.
 */
#include "model/document/windowstate/NewDrawingWindowState.h"

#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/NumberText.h"
#include "model/hosts/DocumentServices.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/WindowPlacementHost.h"
#include "model/layer/LayerSelectModeNames.h"

#include <array>

namespace velloran {

namespace {

constexpr Point kDefaultWindowStateCenter{300, 300};
constexpr std::int32_t kDrawerOpenState = 2;
constexpr std::int64_t kDetailsDrawerOpenEdge = 2;
constexpr std::int64_t kLayersDrawerOpenEdge = 0;

// The wide preference: from (40, 85), 300 narrower and 100 lower than the main screen's
// visible area, with the details drawer open at 180 %.
constexpr double kWideOriginX = 40;
constexpr double kWideOriginY = 85;
constexpr double kWideWidthLess = 300;
constexpr double kWideHeightLess = 100;
constexpr double kWideZoom = 180;

// A screen state: inset by 4 on the chosen screen, or the main screen's margins.
constexpr double kScreenInset = 4;
constexpr double kMainScreenLeft = 10;
constexpr double kMainScreenBottom = 5;
constexpr double kMainScreenWidthLess = 40;
constexpr double kMainScreenHeightLess = 10;
constexpr double kNarrowScreenWidth = 900;
constexpr double kWideScreenWidth = 1200;
constexpr double kNarrowScreenZoom = 175;
constexpr double kMiddleScreenZoom = 250;
constexpr double kWideScreenZoom = 350;

// The cascade: the first window's place, and the step from the front window.
constexpr double kCascadeStartX = 108;
constexpr double kCascadeTopLess = 564;
constexpr double kCascadeWidth = 435;
constexpr double kCascadeHeight = 550;
constexpr double kCascadeStepX = 50;
// Measured from the front window's top to the new window's bottom: 550 of height plus a step of
// 50. A change to kCascadeHeight needs the same change here, or the step down changes with it.
constexpr double kCascadeStepDown = 600;
constexpr double kCascadeCorrection = 100;
constexpr double kCascadeZoom = 100;

// The position of a name is its NewDrawingsMode number, so the order must follow the enum. Mode 6
// has no name here and is read only from a number.
constexpr std::array<const char *, 6> kNewDrawingsNames = {"Default",       "Wide",         "Full Screen",
                                                           "Second Screen", "Third Screen", "Current"};

Rect mainScreenVisibleFrame(const WindowPlacementHost &host)
{
    const std::vector<Rect> screens = host.screenVisibleFrames();
    return screens.empty() ? Rect() : screens.front();
}

} // namespace

DocumentWindowState defaultWindowState(std::int32_t gDetailsFlag, std::int32_t layersFlag,
                                       std::int32_t graphicSpecifier, double zoomPercent, const Rect &frame)
{
    const int digits = kDefaultArchivePrecision;
    DocumentWindowState state;
    state.windowFrame = compactRectString(digits, frame);
    state.docCenter = kDefaultWindowStateCenter;
    state.zoomPercent = zoomPercent;
    // An edge is set only beside an open drawer; a closed one leaves it empty, so toDictionary has
    // no edge to write.
    state.graphicDetailsOpen = gDetailsFlag == kDrawerOpenState;
    if (*state.graphicDetailsOpen)
        state.graphicDetailsEdge = kDetailsDrawerOpenEdge;
    state.layerOpen = layersFlag == kDrawerOpenState;
    if (*state.layerOpen)
        state.layerDrawerEdge = kLayersDrawerOpenEdge;
    state.layerSelect = LayerSelectMode::ActiveOnly;
    state.layerActiveAbove = false;
    state.cursorMode = 0;
    state.drawersOnMainView = true;
    state.graphicSpecifier = graphicSpecifier;
    return state;
}

DocumentWindowState docWideWindowConfigDict(const DocumentServices &services, const Rect &frame,
                                            std::int32_t gDetailsState, std::int32_t layerState,
                                            double zoomPercent, std::int32_t graphicSpecifier)
{
    DocumentWindowState state = defaultWindowState(gDetailsState, layerState, graphicSpecifier, zoomPercent, frame);
    const DocumentApplicationHost *application = services.application;
    state.cursorMode = application ? application->cursorMode() : 0;
    return state;
}

std::optional<std::int32_t> newDrawingsFromStoredText(const QString &text)
{
    for (std::size_t i = 0; i < kNewDrawingsNames.size(); ++i) {
        // Names must match exactly, case and spaces included, while a number may have spaces
        // around it: " 3 " gives 3, but " Wide" gives none.
        if (text == QLatin1String(kNewDrawingsNames[i]))
            return std::int32_t(i);
    }
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

DocumentWindowState screenWindowState(std::int64_t screenIndex, const WindowPlacementHost &host)
{
    const std::vector<Rect> screens = host.screenVisibleFrames();
    Rect frame;
    // A negative index or one past the last screen takes the main screen's margins instead, so a
    // preference for a third screen still gives a frame when only two are attached.
    if (screenIndex >= 0 && std::int64_t(screens.size()) > screenIndex) {
        const Rect &visible = screens[std::size_t(screenIndex)];
        frame = {visible.origin.x + kScreenInset, visible.origin.y + kScreenInset,
                 visible.size.width - 2 * kScreenInset, visible.size.height - 2 * kScreenInset};
    } else {
        const Rect visible = mainScreenVisibleFrame(host);
        frame = {visible.origin.x + kMainScreenLeft, visible.origin.y + kMainScreenBottom,
                 visible.size.width - kMainScreenWidthLess, visible.size.height - kMainScreenHeightLess};
    }
    // The zoom follows the frame's width after the inset, not the screen's: a 1208 wide screen
    // leaves exactly 1200 and gets 250, while a 1440 wide one leaves 1432 and gets 350.
    double zoom = kMiddleScreenZoom;
    if (frame.size.width < kNarrowScreenWidth)
        zoom = kNarrowScreenZoom;
    else if (frame.size.width > kWideScreenWidth)
        zoom = kWideScreenZoom;
    return defaultWindowState(0, 0, 0, zoom, frame);
}

DocumentWindowState cascadedWindowState(const CLVDocument *document, const WindowPlacementHost &host)
{
    const Rect visible = mainScreenVisibleFrame(host);
    std::vector<WindowPlacementHost::OpenDrawingWindow> open = host.openDrawingWindows();
    // The document's own window may already be listed, and stepping from it would offset the
    // drawing from itself. A null document removes nothing.
    std::erase_if(open, [document](const WindowPlacementHost::OpenDrawingWindow &entry) {
        return document && entry.document == document;
    });
    double x = kCascadeStartX;
    double y = visible.size.height - kCascadeTopLess;
    if (!open.empty()) {
        if (const std::optional<Rect> &front = open.front().windowFrame) {
            x = front->origin.x + kCascadeStepX;
            // The step is taken from the top edge, so a front window of any height puts the new
            // top 50 lower: from y 436 and height 550 comes y 386, and the top goes from 986 to
            // 936.
            y = front->origin.y + front->size.height - kCascadeStepDown;
        } else {
            x = kCascadeStepX;
            y = -kCascadeStepDown;
        }
        // Each correction is applied at most once, and only when there is a window to step from.
        // With the visible area ending at 1440, a front window at x 980 gives 1030, whose right
        // edge 1465 is too far, so x becomes 930.
        if (visible.origin.y > y)
            y += kCascadeCorrection;
        if (x + kCascadeWidth > visible.origin.x + visible.size.width)
            x -= kCascadeCorrection;
    }
    return defaultWindowState(0, 0, 0, kCascadeZoom, {x, y, kCascadeWidth, kCascadeHeight});
}

PlistDictionary newDrawingWindowState(const CLVDocument *document, const WindowPlacementHost &host)
{
    std::int32_t mode = host.newDrawings();
    if (mode == std::int32_t(NewDrawingsMode::FromPanelStates)) {
        const std::optional<QString> stored = host.storedNewDrawings();
        const std::optional<std::int32_t> storedMode = stored ? newDrawingsFromStoredText(*stored) : std::nullopt;
        // Without the entry, or with one that names 6 again, new drawings cascade.
        mode = storedMode.value_or(std::int32_t(NewDrawingsMode::Default));
    }
    // The stored number was not checked for range. One outside the enum, such as 9, is still a
    // valid value of its std::int32_t base, so it reaches default and cascades.
    switch (NewDrawingsMode(mode)) {
    case NewDrawingsMode::Wide: {
        // Only the size is used: 1440 x 900 visible gives a frame of 1140 x 800 at the fixed
        // origin (40, 85).
        const Size visible = mainScreenVisibleFrame(host).size;
        const Rect frame{kWideOriginX, kWideOriginY, visible.width - kWideWidthLess, visible.height - kWideHeightLess};
        return defaultWindowState(kDrawerOpenState, 0, 0, kWideZoom, frame).toDictionary();
    }
    case NewDrawingsMode::FullScreen:
        return screenWindowState(0, host).toDictionary();
    case NewDrawingsMode::SecondScreen:
        return screenWindowState(1, host).toDictionary();
    case NewDrawingsMode::ThirdScreen:
        return screenWindowState(2, host).toDictionary();
    case NewDrawingsMode::Current:
        // The host's dictionary goes out unchanged, without a pass through DocumentWindowState;
        // when there is none, the cascade below takes over.
        if (std::optional<PlistDictionary> current = host.newDrawingsCurrent())
            return *current;
        break;
    default:
        break;
    }
    return cascadedWindowState(document, host).toDictionary();
}

void setMultiLayerWindowState(PlistDictionary &windowState, std::int64_t layerCount)
{
    if (layerCount < 2)
        return;
    windowState.insert(QStringLiteral("LayerSelect"), PlistValue::string(layerSelectModeName(LayerSelectMode::ShowOthers, false)));
    // Written as the text YES, which is what windowStateLayerOpen looks for.
    windowState.insert(QString::fromLatin1(kLayerOpenKey), PlistValue::string(QStringLiteral("YES")));
    windowState.insert(QString::fromLatin1(kIndependentLayersKey), PlistValue::string(QStringLiteral("NO")));
    windowState.insert(QStringLiteral("GroupEdit"),
                       PlistValue::string(CLVGroup::groupEditName(kGroupEditFixed, false).value_or(QString())));
}

PlistValue windowStateLocation(const PlistDictionary &windowState)
{
    return windowState.value(QString::fromLatin1(kWindowLocationKey));
}

bool windowStateLayerOpen(const PlistDictionary &windowState)
{
    const PlistValue &value = windowState.value(QString::fromLatin1(kLayerOpenKey));
    // Only the exact text YES counts as open; a missing entry, another spelling or a value that is
    // not text reads as closed.
    return value.isString() && value.toString() == QLatin1String("YES");
}

bool windowStateGraphicDetailsOpen(const PlistDictionary &windowState)
{
    const PlistValue &value = windowState.value(QString::fromLatin1(kGraphicDetailsOpenKey));
    return value.isString() && value.toString() == QLatin1String("YES");
}

void setDocumentWindowState(PlistDictionary &documentDictionary, const PlistDictionary &windowState)
{
    // The state is nested as a dictionary of its own, so the window state readers above need this
    // inner dictionary, not the document's.
    documentDictionary.insert(QString::fromLatin1(kWindowStateKey), windowState);
}

void setDocumentLayersList(PlistDictionary &documentDictionary, const PlistArray &layers)
{
    documentDictionary.insert(QString::fromLatin1(kLayersListKey), layers);
}

void setDocumentPagesSpec(PlistDictionary &documentDictionary, const PlistValue &pagesSpec)
{
    documentDictionary.insert(QString::fromLatin1(kPagesSpecKey), pagesSpec);
}

void setDocumentPrintInfo(PlistDictionary &documentDictionary, const PlistValue &printInfo)
{
    documentDictionary.insert(QString::fromLatin1(kPrintInfoKey), printInfo);
}

PlistArray documentLayersList(const PlistDictionary &documentDictionary)
{
    return documentDictionary.value(QString::fromLatin1(kLayersListKey)).toArray();
}

PlistArray documentSkeletonLayersList(const PlistDictionary &documentDictionary)
{
    return documentDictionary.value(QString::fromLatin1(kSkeletonLayersListKey)).toArray();
}

} // namespace velloran
