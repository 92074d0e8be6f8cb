// Trimming and extending the ends of the selected paths from the menus: each path that takes it
// has its start or end cut back to, or drawn out to, the nearest crossing with another graphic
// on screen; the path names its own step ("Trim", "Extend").
#include "canvas/CLVDocumentView.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/tools/CanvasBeep.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVBezier.h"
#include "model/path/ends/PathEnds.h"
#include "model/path/ends/PathEndsHost.h"

namespace velloran {

namespace {

// The canvas's on-screen lists and beep, for the menu commands on path ends.
class TrimCommandEndsHost final : public PathEndsHost {
public:
    explicit TrimCommandEndsHost(CLVDocumentView &view) : view_(view) {}
    void loadOnScreenGraphics(CLVGraphic::GraphicList &graphics, const Rect &rect) override
    {
        view_.onScreen().loadGraphics(graphics, rect);
    }
    Rect loadOnScreenTargetFromPoint(Point fromPoint, Point toPoint, CLVGraphic::GraphicList &graphics) override
    {
        return view_.onScreen().loadTargetFromPoint(fromPoint, toPoint, graphics);
    }
    void beep() override { canvasBeep(); }

private:
    CLVDocumentView &view_;
};

using PathEndCall = bool (*)(CLVBezier &, Point, BezierEnd, PathEndsHost &);

void callPathEnds(CLVDocumentView &view, PathEndCall call, bool atEnd)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    frame.endEditing();
    TrimCommandEndsHost host(view);
    for (const std::shared_ptr<CLVGraphic> &graphic : frame.orderedSelection()) {
        auto *path = graphic->role<PathRole>();
        if (path && graphic->acceptsExtendOrTrim())
            call(path->pathGraphic(), kZeroPoint, atEnd ? BezierEnd::End : BezierEnd::Start, host);
    }
}

// Repeat's title: the submenu's title, then the item's.
void offerPathEndsRepeat(CLVDocumentView &view, const char *action, const char *submenuTitle, const char *itemTitle)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument())
        return;
    const QString title = QStringLiteral("%1 -> %2").arg(clvLocalizedString(QString::fromLatin1(submenuTitle)),
                                                          clvLocalizedString(QString::fromLatin1(itemTitle)));
    frame.offerRepeatTitled(action, "extendMenuActionEnabled:", title);
}

} // namespace

bool CLVDocumentView::canExtendOrTrim() const
{
    return !selection_.empty() && selection_.front() && selection_.front()->acceptsExtendOrTrim();
}

void CLVDocumentView::callTrimBezier(bool atEnd)
{
    callPathEnds(*this, &trimKnobAtPoint, atEnd);
}

void CLVDocumentView::callExtendBezier(bool atEnd)
{
    callPathEnds(*this, &extendKnobAtPoint, atEnd);
}

void CLVDocumentView::trimStart()
{
    callTrimBezier(false);
    offerPathEndsRepeat(*this, "trimStart:", "Trim", "Trim Start");
}

void CLVDocumentView::trimEnd()
{
    callTrimBezier(true);
    offerPathEndsRepeat(*this, "trimEnd:", "Trim", "Trim End");
}

void CLVDocumentView::extendStart()
{
    callExtendBezier(false);
    offerPathEndsRepeat(*this, "extendStart:", "Extend", "Extend Start");
}

void CLVDocumentView::extendEnd()
{
    callExtendBezier(true);
    offerPathEndsRepeat(*this, "extendEnd:", "Extend", "Extend End");
}

} // namespace velloran
