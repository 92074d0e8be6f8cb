// The touch bar's actions: style changes through the shared style palette, the sliders of line
// width, rotation and zoom, the cursor toggles and text colour.

#include "ui/touchbar/CLVTouchBar.h"

#include "attributes/CLVGraphicStyle.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/cursors/CanvasCursorTracking.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/document/windowstate/DocumentWindowState.h"
#include "model/document/windowstate/WindowStateNames.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/path/CLVBezier.h"
#include "ui/touchbar/TouchBarController.h"
#include "ui/touchbar/TouchBarHosts.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr char kTouchBarChangeAngleUndoName[] = "Change Angle";
constexpr char kTouchBarCursorSettingsDefaultsKey[] = "CursorSettingsDefaults.Calvorn";
constexpr char kTouchBarUseCursorSettingsKey[] = "UseCursorSettings.calvorn";
// The line width slider runs from a sixth of the current width to six times it, so a width of 3
// gives 0.5 to 18.
constexpr double kTouchBarLineWidthSliderFactor = 6;
constexpr double kTouchBarZoomSliderLow = 0.5;
constexpr double kTouchBarZoomSliderHigh = 2;
constexpr double kTouchBarFullTurn = 2 * std::numbers::pi;

// The angle in [0, 2π).
double touchBarNormalizedAngle(double radians)
{
    // An infinite or undefined angle would pass through fmod as NaN and end up as the slider's
    // value, so it becomes 0.
    if (!std::isfinite(radians))
        return 0;
    // fmod keeps the sign of its argument, so a negative angle needs one more turn: -π/2 becomes
    // 3π/2. For a tiny negative angle such as -1e-20 the sum rounds to exactly 2π, which the last
    // test turns into 0 to keep the upper end open.
    double angle = std::fmod(radians, kTouchBarFullTurn);
    if (angle < 0)
        angle += kTouchBarFullTurn;
    return angle >= kTouchBarFullTurn ? 0 : angle;
}

// Sets a graphic's angle through its role; false for a graphic without one.
bool setTouchBarGraphicAngle(CLVGraphic &graphic, double radians)
{
    // The roles are tried in a fixed order and the first one found is the only one set.
    // touchBarGraphicAngle must use the same order, or an undo would read one angle and write
    // another. Each branch makes its change between willChange and didChange, so a new branch has
    // to keep that pair.
    if (auto *rotated = graphic.role<RotatedRectAngleRole>()) {
        graphic.willChange();
        rotated->setAngleRotatedRect(radians);
        rotated->bezCreate();
        graphic.didChange();
        return true;
    }
    if (auto *pivot = graphic.role<PivotAngleRole>()) {
        graphic.willChange();
        pivot->setPivotAngle(radians);
        graphic.invalidateBounds();
        graphic.didChange();
        return true;
    }
    if (auto *text = graphic.role<TextRotationRole>()) {
        graphic.willChange();
        text->setRotateRadiansText(radians);
        graphic.invalidateBounds();
        graphic.setHiddenBoundsValid(true);
        graphic.didChange();
        return true;
    }
    return false;
}

// The angle as stored, not normalized; no value for a graphic without any of the three roles,
// which tells openRotateSliderAction that there is nothing to undo.
std::optional<double> touchBarGraphicAngle(const CLVGraphic &graphic)
{
    if (const auto *rotated = graphic.role<RotatedRectAngleRole>())
        return rotated->angleRotatedRect();
    if (const auto *pivot = graphic.role<PivotAngleRole>())
        return pivot->rotationRadians();
    if (const auto *text = graphic.role<TextRotationRole>())
        return text->rotateRadiansText();
    return std::nullopt;
}

// Registers, on the graphic's document, the change back to the angle; undoing it registers the
// change forward again, so undo and redo alternate.
void registerTouchBarAngleUndo(const std::shared_ptr<CLVGraphic> &graphic, double radians)
{
    // A graphic that belongs to no document has no undo manager, so nothing is registered.
    CLVDocument *document = graphic->graphicDocument();
    if (!document)
        return;
    // Held weakly so that the undo step does not keep the graphic alive; if it is gone by then,
    // the step does nothing.
    std::weak_ptr<CLVGraphic> weak = graphic;
    document->undoManager().registerUndo(graphic.get(), [weak, radians] {
        const std::shared_ptr<CLVGraphic> target = weak.lock();
        if (!target)
            return;
        // Must run before the angle is set, because it reads the present angle as the one to
        // return to. Opened at 0 and turned to 1, an undo registers 1 and sets 0; the redo then
        // registers 0 and sets 1.
        registerTouchBarAngleUndo(target, touchBarGraphicAngle(*target).value_or(0));
        setTouchBarGraphicAngle(*target, radians);
    });
}

} // namespace

void CLVTouchBar::prepStylePanel(TouchBarStylePalette &palette)
{
    // A palette that is on screen keeps the target it already has. A hidden one is pointed at the
    // remembered graphic, and only if that has a path role; otherwise its target is left alone.
    if (palette.isLoadedAndVisible())
        return;
    const std::shared_ptr<CLVGraphic> graphic = selectedGraphic();
    if (graphic && graphic->role<PathRole>()) {
        palette.setPanelTarget(graphic->graphicStyle());
        palette.setInspectingDocument(document_);
    }
}

// Lights the button at place "on" and turns the other two off. Buttons not made yet are skipped,
// since refreshItem reads their state from the style when they are made.
void CLVTouchBar::setButtonStates(const char *const rests[3], int on)
{
    for (int i = 0; i < 3; ++i) {
        if (auto item = items_.value(QString::fromLatin1(rests[i])))
            item->state = i == on ? 1 : 0;
    }
}

// Takes the cap as its integer value, which is also the place of its button in the list below.
// Without a style, or when the cap is already set, nothing happens, so pressing the lit button
// leaves it lit.
void CLVTouchBar::setLineCap(int cap)
{
    const std::shared_ptr<CLVGraphic> graphic = selectedGraphic();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    TouchBarStylePalette *palette = owner_.services().stylePalette;
    if (!style || int(style->lineCapStyle()) == cap)
        return;
    if (palette) {
        // The palette needs its target before the action, or a hidden palette would apply the cap
        // to whatever it was pointed at before.
        prepStylePanel(*palette);
        palette->capStyleTouchBarAction(LineCap(cap));
    }
    const char *const buttons[3] = {"butt.linecap.touchBarID", "round.linecap.touchBarID", "square.linecap.touchBarID"};
    setButtonStates(buttons, cap);
}

// Works as setLineCap does, with the join's integer value as the place of its button.
void CLVTouchBar::setLineJoin(int join)
{
    const std::shared_ptr<CLVGraphic> graphic = selectedGraphic();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    TouchBarStylePalette *palette = owner_.services().stylePalette;
    if (!style || int(style->lineJoinStyle()) == join)
        return;
    if (palette) {
        prepStylePanel(*palette);
        palette->joinStyleTouchBarAction(LineJoin(join));
    }
    const char *const buttons[3] = {"miter.linejoin.touchBarID", "round.linejoin.touchBarID", "bevel.linejoin.touchBarID"};
    setButtonStates(buttons, join);
}

void CLVTouchBar::squareLineCapAction() { setLineCap(int(LineCap::Square)); }
void CLVTouchBar::roundLineCapAction() { setLineCap(int(LineCap::Round)); }
void CLVTouchBar::buttLineCapAction() { setLineCap(int(LineCap::Butt)); }
void CLVTouchBar::miterLineJoinAction() { setLineJoin(int(LineJoin::Miter)); }
void CLVTouchBar::roundLineJoinAction() { setLineJoin(int(LineJoin::Round)); }
void CLVTouchBar::bevelLineJoinAction() { setLineJoin(int(LineJoin::Bevel)); }

void CLVTouchBar::toggleDrawsFillTouchBarAction()
{
    const std::shared_ptr<CLVGraphic> graphic = selectedGraphic();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    if (TouchBarStylePalette *palette = owner_.services().stylePalette; palette && style) {
        prepStylePanel(*palette);
        // The new value is the opposite of what the remembered graphic's style says now, not of
        // what the button shows.
        palette->setFill(!style->drawsFill());
    }
    owner_.dropTouchBar();
}

void CLVTouchBar::toggleDrawsLineTouchBarAction()
{
    const std::shared_ptr<CLVGraphic> graphic = selectedGraphic();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    if (TouchBarStylePalette *palette = owner_.services().stylePalette; palette && style) {
        prepStylePanel(*palette);
        palette->setLine(!style->drawsLine());
    }
    // As for the fill, the outline picker is chosen when it is made, so the toggle has to be
    // followed by a new bar.
    owner_.dropTouchBar();
}

void CLVTouchBar::fillColorPickerAction(const Color &color)
{
    owner_.fillColorWellAction(color);
}

void CLVTouchBar::strokeColorPickerAction(const Color &color)
{
    owner_.lineColorWellAction(color);
}

void CLVTouchBar::openLineWidthSliderAction()
{
    const std::shared_ptr<CLVGraphic> graphic = selectedGraphic();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    if (!style || !hasTriad())
        return;
    const CLVTouchBarItem *slider = makeItemForIdentifier(touchBarIdentifier("lineWidth.slider.touchBarID"));
    if (!slider)
        return;
    // makeItemForIdentifier returns a const record, so the one to change is fetched from items_ by
    // the short key. The null check above matters here: an item that was made is sure to be in the
    // map, and this dereference relies on that.
    auto &item = *items_.value(QStringLiteral("lineWidth.slider.touchBarID"));
    const double width = style->lineWidth();
    item.sliderMinimum = width / kTouchBarLineWidthSliderFactor;
    item.sliderMaximum = width * kTouchBarLineWidthSliderFactor;
    item.sliderValue = width;
    openPopover_ = QStringLiteral("lineWidth.touchbarID");
}

void CLVTouchBar::lineWidthInteractiveSliderTouchBarAction(double width)
{
    // Only the value moves during a drag; the range stays as set at opening, so the slider's ends
    // do not shift under the finger.
    if (auto item = items_.value(QStringLiteral("lineWidth.slider.touchBarID")))
        item->sliderValue = width;
    owner_.setLineWidthWithNumber(width);
}

void CLVTouchBar::closeLineWidthSliderAction()
{
    openPopover_.clear();
}

void CLVTouchBar::openRotateSliderAction()
{
    if (!hasTriad() || view_->selectedGraphics().empty())
        return;
    // Rotation works on the first graphic of the canvas's present selection, not on the one
    // remembered when the bar was made.
    const std::shared_ptr<CLVGraphic> graphic = view_->selectedGraphics().front();
    const std::optional<double> stored = touchBarGraphicAngle(*graphic);
    // Normalized to fit the slider's range of 0 to 2π: a stored -π/2 opens at 3π/2, the same
    // direction. A graphic without an angle opens at 0 and gets no undo step.
    const double angle = touchBarNormalizedAngle(stored.value_or(0));
    if (stored) {
        // One undo step takes the angle back to where it was when the slider opened.
        registerTouchBarAngleUndo(graphic, angle);
        document_->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kTouchBarChangeAngleUndoName)));
    }
    if (!makeItemForIdentifier(touchBarIdentifier("selectOne.rotate.slider.touchBarID")))
        return;
    auto &item = *items_.value(QStringLiteral("selectOne.rotate.slider.touchBarID"));
    item.sliderMinimum = 0;
    item.sliderMaximum = kTouchBarFullTurn;
    item.sliderValue = angle;
    openPopover_ = QStringLiteral("selectOne.rotateSelection.touchbarID");
}

void CLVTouchBar::rotateInteractiveSliderTouchBarAction(double radians)
{
    if (!hasTriad() || view_->selectedGraphics().empty())
        return;
    const std::shared_ptr<CLVGraphic> graphic = view_->selectedGraphics().front();
    // Invalidated before the change for the area the graphic covers now, and again after it for
    // the area it covers then; with only one of the two, parts of the old or the new drawing could
    // be left stale. No undo is registered here, as the step made at opening covers the whole
    // drag.
    view_->invalidateGraphic(*graphic);
    if (setTouchBarGraphicAngle(*graphic, radians))
        view_->invalidateGraphic(*graphic);
    if (auto item = items_.value(QStringLiteral("selectOne.rotate.slider.touchBarID")))
        item->sliderValue = radians;
}

void CLVTouchBar::closeRotateSliderAction()
{
    openPopover_.clear();
}

void CLVTouchBar::openZoomSliderAction()
{
    if (!hasTriad())
        return;
    const Point center = controller_->currentScreenCenter();
    // The centre is fixed when the slider opens, so that each step of the drag zooms about the
    // same point and not about a centre the previous step may have moved.
    xZoomCenter_ = center.x;
    yZoomCenter_ = center.y;
    initialZoom_ = document_->zoomPercent();
    if (!makeItemForIdentifier(touchBarIdentifier("drawing.zoom.slider.touchBarID")))
        return;
    auto &item = *items_.value(QStringLiteral("drawing.zoom.slider.touchBarID"));
    // The range is relative to the zoom at opening: at 100 percent it runs from 50 to 200, at 300
    // from 150 to 600.
    item.sliderMinimum = kTouchBarZoomSliderLow * initialZoom_;
    item.sliderMaximum = kTouchBarZoomSliderHigh * initialZoom_;
    item.sliderValue = initialZoom_;
    openPopover_ = QStringLiteral("drawing.zoom.touchbarID");
}

void CLVTouchBar::zoomInteractiveSliderTouchBarAction(double percent)
{
    if (!document_)
        return;
    // Needs the document alone. If the slider was not opened first, both centre values are empty
    // and are passed on as such.
    document_->setZoomPercent(percent, xZoomCenter_, yZoomCenter_, false);
    if (auto item = items_.value(QStringLiteral("drawing.zoom.slider.touchBarID")))
        item->sliderValue = percent;
}

void CLVTouchBar::closeZoomSliderAction()
{
    openPopover_.clear();
    // Forgets the centre, so that a later zoom does not use the point of an earlier drag.
    xZoomCenter_.reset();
    yZoomCenter_.reset();
}

void CLVTouchBar::toggleCursorModeAction()
{
    if (!document_)
        return;
    // Any mode other than 0 counts as on and is switched to 0; from 0 it goes to 1.
    const bool on = document_->cursorMode() == 0;
    if (auto item = items_.value(QStringLiteral("drawing.cursor.full.touchBarID")))
        item->state = on ? 1 : 0;
    // The readout and the reticle belong to the extended cursor, so they can be used only while it
    // is on. The kept items are changed directly, because refreshItem does not touch the
    // reticle's.
    for (const char *rest : {"drawing.cursor.readout.touchBarID", "drawing.reticle.touchBarID"}) {
        if (auto item = items_.value(QString::fromLatin1(rest)))
            item->enabled = on;
    }
    // The document's mode is set before the canvas reloads it and before it is recorded, since the
    // record below reads the mode back from the document.
    document_->setCursorMode(on ? 1 : 0);
    if (view_)
        view_->cursorTracking().loadCursorMode();
    if (TouchBarApplicationHost *host = owner_.services().application)
        host->recordApplicationState(QString::fromLatin1(kCursorModeKey), PlistValue::string(nameFromCursorMode(document_->cursorMode(), false)));
}

namespace {

// Records the flipped cursor settings as the application's defaults, then reloads them.
void storeTouchBarCursorSettings(TouchBarApplicationHost &host)
{
    // The list is read from the host here, so the callers must set their new value on the host
    // before they call this. The reload comes last, after the changed list has been handed over.
    PlistDictionary properties = host.cursorSettingsPropertyList();
    properties.insert(QString::fromLatin1(kTouchBarUseCursorSettingsKey), PlistValue::string(QStringLiteral("YES")));
    host.setCursorSettingsDefaultProperties(properties);
    host.recordApplicationState(QString::fromLatin1(kTouchBarCursorSettingsDefaultsKey), PlistValue(properties));
    host.reloadCursorSettings();
}

} // namespace

void CLVTouchBar::toggleRCursorReadoutModeAction()
{
    TouchBarApplicationHost *host = owner_.services().application;
    if (!host || !host->loadCursorSettings())
        return;
    // No item is changed here: refreshItem reads the readout state from the host at the item's
    // next request.
    host->setCursorReadoutOn(!host->cursorReadoutOn());
    storeTouchBarCursorSettings(*host);
}

void CLVTouchBar::toggleReticleModeAction()
{
    TouchBarApplicationHost *host = owner_.services().application;
    if (!host || !host->loadCursorSettings())
        return;
    // Kind 1 goes to 0 and any other kind goes to 1, so the result also serves as the button's on
    // or off state below.
    const int kind = host->extendedCursorKind() == 1 ? 0 : 1;
    host->setExtendedCursorKind(kind);
    if (auto item = items_.value(QStringLiteral("drawing.reticle.touchBarID")))
        item->state = kind;
    storeTouchBarCursorSettings(*host);
}

void CLVTouchBar::textColorTouchBarAction(const std::optional<Color> &color)
{
    // Returns before the trigger is touched, so a pick without a graphic does not use it up.
    if (!selectedGraphic())
        return;
    // The first pick after a bar that set the trigger passes true and the following ones false,
    // which lets the owner tell the start of a series of colour changes from the rest.
    owner_.textColorTouchBarAction(color, textColorUndoTrigger_);
    textColorUndoTrigger_ = false;
}

} // namespace velloran
