// Trimming and extending the ends of the selected paths from the menus: each path that takes it
// has its start or end cut back to, or drawn out to, the nearest crossing with another graphic
// on screen; the path names its own step ("Trim", "Extend").
#include "canvas/pathops/PathEndCommands.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/LocalizedStrings.h"
#include "model/path/CLVBezier.h"
#include "model/path/ends/PathEnds.h"
#include "model/path/ends/PathEndsHost.h"

namespace velloran {

namespace {

// The canvas's on-screen lists and beep, for the menu commands on path ends.
class TrimCommandEndsHost final : public PathEndsHost {
public:
    explicit TrimCommandEndsHost(CanvasCommandServices &canvas) : canvas_(canvas) {}
    void loadOnScreenGraphics(CLVGraphic::GraphicList &graphics, const Rect &rect) override
    {
        canvas_.loadOnScreenGraphics(graphics, rect);
    }
    Rect loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, CLVGraphic::GraphicList &graphics) override
    {
        return canvas_.loadOnScreenTargetFromPoint(fromPoint, toPoint, graphics);
    }
    void beep() override { canvas_.beep(); }

private:
    CanvasCommandServices &canvas_;
};

using PathEndCall = bool (*)(CLVBezier &, Point, BezierEnd, PathEndsHost &);

void callPathEnds(CanvasContext &canvas, PathEndCall call, bool atEnd)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    frame.endEditing();
    TrimCommandEndsHost host(canvas.commandServices());
    for (const std::shared_ptr<CLVGraphic> &graphic : frame.orderedSelection()) {
        auto *path = graphic->role<PathRole>();
        if (path && graphic->acceptsExtendOrTrim())
            call(path->pathGraphic(), kZeroPoint, atEnd ? BezierEnd::End : BezierEnd::Start, host);
    }
}

// Repeat's title: the submenu's title, then the item's.
void offerPathEndsRepeat(CanvasContext &canvas, const char *action, const char *submenuTitle, const char *itemTitle)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const QString title = QStringLiteral("%1 -> %2").arg(clvLocalizedString(QString::fromLatin1(submenuTitle)),
                                                          clvLocalizedString(QString::fromLatin1(itemTitle)));
    frame.offerRepeatTitled(action, "extendMenuActionEnabled:", title);
}

} // namespace

bool canExtendOrTrim(const CanvasContext &canvas)
{
    const std::span<const std::shared_ptr<CLVGraphic>> selection = canvas.selectedGraphics();
    return !selection.empty() && selection.front() && selection.front()->acceptsExtendOrTrim();
}

void callTrimBezier(CanvasContext &canvas, bool atEnd)
{
    callPathEnds(canvas, &trimKnobAtPoint, atEnd);
}

void callExtendBezier(CanvasContext &canvas, bool atEnd)
{
    callPathEnds(canvas, &extendKnobAtPoint, atEnd);
}

void trimStart(CanvasContext &canvas)
{
    callTrimBezier(canvas, false);
    offerPathEndsRepeat(canvas, "trimStart:", "Trim", "Trim Start");
}

void trimEnd(CanvasContext &canvas)
{
    callTrimBezier(canvas, true);
    offerPathEndsRepeat(canvas, "trimEnd:", "Trim", "Trim End");
}

void extendStart(CanvasContext &canvas)
{
    callExtendBezier(canvas, false);
    offerPathEndsRepeat(canvas, "extendStart:", "Extend", "Extend Start");
}

void extendEnd(CanvasContext &canvas)
{
    callExtendBezier(canvas, true);
    offerPathEndsRepeat(canvas, "extendEnd:", "Extend", "Extend End");
}

} // namespace velloran
