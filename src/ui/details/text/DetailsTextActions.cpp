/*
 * Turns a value typed on the details drawer's text page into a change of the focus text area or
 * speech bubble. The public actions are thin: each picks an axis or a parameter, and the work is
 * done through a DetailsFieldEdit whose closures read the present value, in some cases refuse an
 * entry, and apply it. performDetailsFieldEdit gets that edit together with the address of the
 * action itself. An applied change runs between two invalidateGraphic calls and ends in didChange.
 * The bubble field goes through a switch to one template instance per parameter, backed by a table
 * of BubbleParameter entries.
 */
#include "ui/details/text/DetailsTextActions.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/CLVTextBubble.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace velloran {

namespace {

// In radians, so about 0.057 degrees: a typed angle no further than this from the present one is
// refused.
constexpr double kTextAngleChangeLimit = 0.001;
constexpr double kTextStretchChangeLimit = 0.001;
constexpr double kBubbleFractionChangeLimit = 1e-4;
// An across or down entry this near an end counts as that end.
constexpr double kBubbleEdgeSnap = 0.008;
constexpr double kBubbleBendLimitDegrees = 60;
constexpr double kBubbleBaseLargest = 0.5;
constexpr double kBubbleTipShortest = -0.6;
constexpr double kBubbleTipLongest = 3;
constexpr double kBubbleTipBelowShortest = 0.1;
constexpr double kBubbleTipAboveLongest = 0.8;

// Null also for a text area without a layer, because textEdit puts the layer into the edit.
// Callers must test the result before using it.
CLVTextArea *focusTextArea(CLVGDetailsDrawer &drawer)
{
    auto *text = textAreaGraphicOf(drawer.focusGraphic().get());
    return text && text->graphicLayer() ? text : nullptr;
}

// The smallest width or height a typed size gives.
double smallestTextSide(const CLVGDetailsDrawer &drawer)
{
    const CLVDocumentController *controller = drawer.controller();
    // Without a controller the half-handle width counts as 4, so the smallest side is then 2.
    return (controller ? controller->graphicHalfHandleWidth() : 4.0) / 2;
}

// New geometric bounds: the caches that follow them are made again when next asked.
void setTextAreaBounds(CLVTextArea &text, const Rect &bounds)
{
    // Visible and selected bounds go stale, while the hidden bounds are marked valid because they
    // are given outright here.
    text.setVisibleBoundsValid(false);
    text.setSelectedBoundsValid(false);
    text.setHiddenBounds(bounds);
    text.setHiddenBoundsValid(true);
}

// Invalidates the text before and after the change, so that both the place it leaves and the place
// it takes are drawn again. didChange comes last, when the new state is complete.
void changeTextArea(CLVGDetailsDrawer &drawer, CLVTextArea &text, const std::function<void()> &change)
{
    drawer.invalidateGraphic(text);
    change();
    drawer.invalidateGraphic(text);
    text.didChange();
}

// Fills what the edits have in common. The caller still sets currentValue and apply, and accepts
// where some entries are to be refused.
DetailsFieldEdit textEdit(CLVTextArea &text, DetailsFieldKind kind, const char *undoName)
{
    DetailsFieldEdit edit;
    edit.kind = kind;
    edit.layer = text.graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    return edit;
}

enum class TextAxis { X, Y };

// An edit of the text's geometric bounds: the present value read from them, the entry applied to
// a copy that replaces them.
void changeTextBounds(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldKind kind,
                      const char *undoName, double (*current)(const Rect &, bool), std::function<void(Rect &, double)> change,
                      bool x, DetailsFieldActionFunction self)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text)
        return;
    DetailsFieldEdit edit = textEdit(*text, kind, undoName);
    // Reads the bounds when it is called, not when the edit is built.
    edit.currentValue = [text, current, x] { return current(text->hiddenBounds(), x); };
    edit.apply = [&drawer, text, change](double entered) {
        changeTextArea(drawer, *text, [&] {
            // The text keeps its old bounds until setTextAreaBounds stores the changed copy and
            // updates the validity flags with it.
            Rect bounds = text->hiddenBounds();
            change(bounds, entered);
            setTextAreaBounds(*text, bounds);
        });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// The signature is the one changeTextBounds takes as its reader, which is why x is a plain flag
// here and in boundsSide.
double boundsCentre(const Rect &bounds, bool x)
{
    return x ? bounds.origin.x + bounds.size.width / 2 : bounds.origin.y + bounds.size.height / 2;
}

double boundsSide(const Rect &bounds, bool x) { return x ? bounds.size.width : bounds.size.height; }

// The entry is a centre but the bounds hold an origin, so half the side is taken off: centre 100
// at width 40 puts the origin at 80. The size stays as it was.
void changeTextCentre(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, TextAxis axis,
                      DetailsFieldActionFunction self)
{
    const bool x = axis == TextAxis::X;
    changeTextBounds(
        drawer, input, x ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition, x ? "Change Text X" : "Change Text Y",
        &boundsCentre,
        [x](Rect &bounds, double centre) {
            if (x)
                bounds.origin.x = centre - bounds.size.width / 2;
            else
                bounds.origin.y = centre - bounds.size.height / 2;
        },
        x, self);
}

// Writes the size alone, so the origin stays and the centre moves: from origin 80, going from
// width 40 to 60 takes the centre from 100 to 110. The smallest side is found up front and held by
// value in the closure.
void changeTextSide(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, TextAxis axis,
                    DetailsFieldActionFunction self)
{
    const bool x = axis == TextAxis::X;
    const double smallest = smallestTextSide(drawer);
    changeTextBounds(
        drawer, input, DetailsFieldKind::Length, x ? "Change Text Width" : "Change Text Height", &boundsSide,
        [x, smallest](Rect &bounds, double side) { (x ? bounds.size.width : bounds.size.height) = std::max(side, smallest); },
        x, self);
}

// Sets the ratio and scales the matching side with it, so that the side divided by its ratio stays
// the same. The origin and the other axis are left alone.
void changeTextStretch(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, TextAxis axis,
                       DetailsFieldActionFunction self)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text)
        return;
    const bool x = axis == TextAxis::X;
    DetailsFieldEdit edit =
        textEdit(*text, DetailsFieldKind::Ratio, x ? "Change Text Stretch Width" : "Change Text Stretch Height");
    edit.currentValue = [text, x] { return x ? text->xStretch() : text->yStretch(); };
    // A ratio of 0 or less would make the next change divide by it.
    edit.accepts = [text, x](double ratio) {
        const double old = x ? text->xStretch() : text->yStretch();
        return ratio > 0 && std::abs(ratio - old) > kTextStretchChangeLimit;
    };
    edit.apply = [&drawer, text, x](double ratio) {
        changeTextArea(drawer, *text, [&] {
            // Must be read before the new ratio is stored, since side / old is the unstretched
            // side. A width of 200 at ratio 1 becomes 300 at 1.5, and typing 1 again gives 300 /
            // 1.5 = 200.
            const double old = x ? text->xStretch() : text->yStretch();
            Rect bounds = text->hiddenBounds();
            double &side = x ? bounds.size.width : bounds.size.height;
            side = ratio * (side / old);
            setTextAreaBounds(*text, bounds);
            x ? text->setXStretch(ratio) : text->setYStretch(ratio);
        });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// --- the bubble parameter -------------------------------------------------------------------

// Degrees as a signed angle in (-180, 180].
double signedDegrees(double degrees)
{
    // fmod keeps the sign of its input and leaves a value strictly between -360 and 360, so one
    // turn added or taken off is enough: 350 gives -10, -190 gives 170, and -180 gives 180.
    double signedAngle = std::fmod(degrees, 360.0);
    if (signedAngle > 180)
        signedAngle -= 360;
    else if (signedAngle <= -180)
        signedAngle += 360;
    return signedAngle;
}

// Puts an angle into the range from 0 up to, but not including, a full turn; a bend of -30 degrees
// is thus read as 330.
double wrappedRadians(double radians)
{
    constexpr double turn = 2 * std::numbers::pi;
    double wrapped = std::fmod(radians, turn);
    if (wrapped < 0)
        wrapped += turn;
    // Adding a turn to a tiny negative remainder can round to exactly one turn, which must read as
    // 0 to stay in range.
    return wrapped >= turn ? 0.0 : wrapped;
}

double degreesOf(double radians) { return radians * 180 / std::numbers::pi; }
double radiansOf(double degrees) { return degrees * std::numbers::pi / 180; }

// An entry outside the limits does not stop at the nearer limit but gets a fixed length: -1 gives
// 0.1 and 5 gives 0.8. The comparisons are strict, so -0.6 and 3 themselves are kept.
double tipLengthFor(double entered)
{
    if (entered < kBubbleTipShortest)
        return kBubbleTipBelowShortest;
    if (entered > kBubbleTipLongest)
        return kBubbleTipAboveLongest;
    return entered;
}

// The caches of a changed bubble; across and down also move the tip to another edge.
void rebuildBubble(CLVTextBubble &bubble, bool tipPlaceChanged)
{
    bubble.invalidateBounds();
    // Set after invalidateBounds, so that the hidden bounds count as valid whatever that call did
    // to their flag.
    bubble.setHiddenBoundsValid(true);
    if (tipPlaceChanged) {
        // Has to follow the storing of the new tip fractions, which is why the action calls store
        // before rebuildBubble.
        bubble.updateEdgeForTip();
        (void)bubble.textBoxPath();
    }
    bubble.generateSelectedBounds();
}

// What bubbleParameterAction needs to know about one parameter. Values pass through current and
// store in the unit of the kind, which for Angle is radians even though the bubble keeps degrees.
struct BubbleParameter {
    DetailsFieldKind kind;
    const char *undoName;
    // An entry must differ from the present value by more than this. Zero or less means no such
    // test, so even an unchanged value is accepted.
    double changeLimit;
    std::function<double(const CLVTextBubble &)> current;
    std::function<void(CLVGDetailsDrawer &, CLVTextBubble &, double)> store;
    // True for across and down, whose change also makes rebuildBubble renew the tip's edge.
    bool tipPlace = false;
};

// Stores both fractions whichever was typed, because an entry on one axis can also move the tip
// along the other. A down entry uses the across rule with the two axes exchanged on the way in and
// exchanged back on the way out.
void storeTipPlace(CLVGDetailsDrawer &drawer, CLVTextBubble &bubble, double entered, bool acrossEntered)
{
    const double across = bubble.positionAcrossFractTip();
    const double down = bubble.positionDownFractTip();
    BubbleTipPlace place = acrossEntered ? bubbleTipPlaceForAcross(entered, across, down)
                                         : bubbleTipPlaceForAcross(entered, down, across);
    if (!acrossEntered)
        std::swap(place.across, place.down);
    bubble.setPositionAcrossFractTip(place.across);
    bubble.setPositionDownFractTip(place.down);
    // After a turned corner the typed fraction sits at 0 or 1 and the overshoot has gone into the
    // other one, so the field moves on to that other parameter.
    if (place.turnedCorner)
        drawer.setInspectingTxtBubbleIndex(acrossEntered ? kTxtBubbleFieldDown : kTxtBubbleFieldAcross);
}

// The entries are function statics, so the returned pointer stays good for the closures that
// capture it. An unknown code gives null.
const BubbleParameter *bubbleParameter(std::int32_t code)
{
    static const BubbleParameter bend{
        DetailsFieldKind::Angle, "Change Bend", -1,
        [](const CLVTextBubble &b) { return wrappedRadians(radiansOf(b.angleBendDegreesTip())); },
        [](CLVGDetailsDrawer &, CLVTextBubble &b, double radians) {
            // The signed angle must come before the clamp: 330 degrees becomes -30 and is kept,
            // where clamping first would give 60. An entry of 270 becomes -90 and stops at -60.
            b.setAngleBendDegreesTip(
                std::clamp(signedDegrees(degreesOf(radians)), -kBubbleBendLimitDegrees, kBubbleBendLimitDegrees));
        }};
    static const BubbleParameter across{
        DetailsFieldKind::Ratio, "Change Across", kBubbleFractionChangeLimit,
        [](const CLVTextBubble &b) { return b.positionAcrossFractTip(); },
        [](CLVGDetailsDrawer &d, CLVTextBubble &b, double r) { storeTipPlace(d, b, r, true); }, true};
    static const BubbleParameter down{
        DetailsFieldKind::Ratio, "Change Down", kBubbleFractionChangeLimit,
        [](const CLVTextBubble &b) { return b.positionDownFractTip(); },
        [](CLVGDetailsDrawer &d, CLVTextBubble &b, double r) { storeTipPlace(d, b, r, false); }, true};
    static const BubbleParameter base{
        DetailsFieldKind::Ratio, "Change Base", kBubbleFractionChangeLimit,
        [](const CLVTextBubble &b) { return b.baseWidthFractTip(); },
        [](CLVGDetailsDrawer &, CLVTextBubble &b, double r) { b.setBaseWidthFractTip(std::clamp(r, 0.0, kBubbleBaseLargest)); }};
    static const BubbleParameter tip{
        DetailsFieldKind::Ratio, "Change Tip", kBubbleFractionChangeLimit,
        [](const CLVTextBubble &b) { return b.lengthFractTip(); },
        [](CLVGDetailsDrawer &, CLVTextBubble &b, double r) { b.setLengthFractTip(tipLengthFor(r)); }};
    // Only converted between degrees and radians, neither wrapped nor clamped as the bend is.
    static const BubbleParameter angle{
        DetailsFieldKind::Angle, "Change Tip", -1,
        [](const CLVTextBubble &b) { return radiansOf(b.angleFromNormalDegreesTip()); },
        [](CLVGDetailsDrawer &, CLVTextBubble &b, double radians) { b.setAngleFromNormalDegreesTip(degreesOf(radians)); }};
    static const BubbleParameter corner{
        DetailsFieldKind::Length, "Change Radius", -1, [](const CLVTextBubble &b) { return b.radiusTextBubble(); },
        [](CLVGDetailsDrawer &, CLVTextBubble &b, double points) { b.setRadiusTextBubble(points); }};
    switch (code) {
    case kTxtBubbleFieldBend: return &bend;
    case kTxtBubbleFieldAcross: return &across;
    case kTxtBubbleFieldDown: return &down;
    case kTxtBubbleFieldBase: return &base;
    case kTxtBubbleFieldTip: return &tip;
    case kTxtBubbleFieldAngle: return &angle;
    case kTxtBubbleFieldCorner: return &corner;
    default: return nullptr;
    }
}

// One action per parameter, so that undo puts the value back into the parameter it was taken
// from whichever parameter the page shows by then.
template <std::int32_t Code>
void bubbleParameterAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // Gives null for no focus graphic as well as for one that is not a speech bubble, and the
    // action then does nothing.
    auto *bubble = dynamic_cast<CLVTextBubble *>(drawer.focusGraphic().get());
    const BubbleParameter *parameter = bubbleParameter(Code);
    if (!bubble || !bubble->graphicLayer() || !parameter)
        return;
    DetailsFieldEdit edit = textEdit(*bubble, parameter->kind, parameter->undoName);
    edit.currentValue = [bubble, parameter] { return parameter->current(*bubble); };
    if (parameter->changeLimit > 0)
        edit.accepts = [bubble, parameter](double entered) {
            return std::abs(entered - parameter->current(*bubble)) > parameter->changeLimit;
        };
    // The order matters: the old outline is invalidated before store alters the bubble, and the
    // new one only after its caches have been rebuilt.
    edit.apply = [&drawer, bubble, parameter](double entered) {
        drawer.invalidateGraphic(*bubble);
        parameter->store(drawer, *bubble, entered);
        rebuildBubble(*bubble, parameter->tipPlace);
        drawer.invalidateGraphic(*bubble);
        bubble->didChange();
    };
    performDetailsFieldEdit(drawer, input, &bubbleParameterAction<Code>, edit);
}

} // namespace

// Works for either axis: across is the fraction being typed and down the other one. The tests run
// in order, and the later ones rely on the earlier having returned.
BubbleTipPlace bubbleTipPlaceForAcross(double entered, double across, double down)
{
    // An entry of the opposite end moves the tip straight over and keeps its height: from across
    // 1, down 0.4, typing 0 gives 0, 0.4. Without this test the code below would give down 0.
    if (std::abs(entered) < kBubbleEdgeSnap && std::abs(across - 1) < kBubbleEdgeSnap)
        return {0, down, false};
    if (std::abs(entered - 1) < kBubbleEdgeSnap && std::abs(across) < kBubbleEdgeSnap)
        return {1, down, false};
    // Between the ends the tip has to lie on the edge at down 0 or 1, so down goes to the nearer
    // one: 0.3 typed at down 0.2 gives 0.3, 0. A down of exactly 0.5 goes to 0.
    if (entered > 0 && entered < 1)
        return {entered, down > 0.5 ? 1.0 : 0.0, false};
    // At or past a side: the overshoot carries round the corner onto that side.
    double newDown = 0;
    // The overshoot is measured from the corner the tip passes. Typing -0.2 gives down 0.2 from
    // the edge at 0 and 0.8 from the edge at 1; typing 1.3 gives 0.3 and 0.7.
    if (down <= 0.5)
        newDown = entered <= 1 ? -entered : entered - 1;
    else
        newDown = entered <= 1 ? entered + 1 : 2 - entered;
    // An overshoot longer than the side would leave it, so the tip stops a tenth short of an end:
    // 2.5 typed at down 0 gives 1.5, then 0.9.
    if (newDown > 1)
        newDown = 0.9;
    else if (newDown < 0)
        newDown = 0.1;
    // No entry strictly between 0 and 1 gets this far, so comparing with 0.5 is enough to tell the
    // two sides apart.
    return {entered < 0.5 ? 0.0 : 1.0, newDown, true};
}

// Passes its own address on, as the other size actions do, so that the step's undo comes back to
// this same field.
void textXTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeTextCentre(drawer, input, TextAxis::X, &textXTextFieldAction);
}

void textYTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeTextCentre(drawer, input, TextAxis::Y, &textYTextFieldAction);
}

void textWidthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeTextSide(drawer, input, TextAxis::X, &textWidthTextFieldAction);
}

void textHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeTextSide(drawer, input, TextAxis::Y, &textHeightTextFieldAction);
}

void textAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVTextArea *text = focusTextArea(drawer);
    if (!text)
        return;
    DetailsFieldEdit edit = textEdit(*text, DetailsFieldKind::Angle, "Change Angle");
    edit.currentValue = [text] { return text->rotateRadiansText(); };
    // Compares the plain difference, so an angle a full turn away counts as a change.
    edit.accepts = [text](double radians) { return std::abs(radians - text->rotateRadiansText()) > kTextAngleChangeLimit; };
    edit.apply = [&drawer, text](double radians) {
        changeTextArea(drawer, *text, [&] {
            text->setRotateRadiansText(radians);
            // A rotation leaves the hidden bounds as they are, so only the visible and selected
            // bounds are marked stale.
            text->setVisibleBoundsValid(false);
            text->setSelectedBoundsValid(false);
        });
    };
    performDetailsFieldEdit(drawer, input, &textAngleTextFieldAction, edit);
}

void textStretchWidthAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeTextStretch(drawer, input, TextAxis::X, &textStretchWidthAction);
}

void textStretchHeightAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeTextStretch(drawer, input, TextAxis::Y, &textStretchHeightAction);
}

void txtSupplimentValueAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // A code without a case changes nothing. The cases have to match those in bubbleParameter,
    // since an instance whose code is missing there finds no parameter and returns.
    switch (drawer.inspectingTxtBubbleIndex()) {
    case kTxtBubbleFieldBend: bubbleParameterAction<kTxtBubbleFieldBend>(drawer, input); break;
    case kTxtBubbleFieldAcross: bubbleParameterAction<kTxtBubbleFieldAcross>(drawer, input); break;
    case kTxtBubbleFieldDown: bubbleParameterAction<kTxtBubbleFieldDown>(drawer, input); break;
    case kTxtBubbleFieldBase: bubbleParameterAction<kTxtBubbleFieldBase>(drawer, input); break;
    case kTxtBubbleFieldTip: bubbleParameterAction<kTxtBubbleFieldTip>(drawer, input); break;
    case kTxtBubbleFieldAngle: bubbleParameterAction<kTxtBubbleFieldAngle>(drawer, input); break;
    case kTxtBubbleFieldCorner: bubbleParameterAction<kTxtBubbleFieldCorner>(drawer, input); break;
    default: break;
    }
}

} // namespace velloran
