/*
 * Adds one draggable value, the knee, to a curve that lives in a rotated frame. A drag is turned
 * into a knee by the derived kind, the path is rebuilt, and the knob's new place is read back from
 * the result. Hit testing, moving, drawing and the tape deal with the knee knob here and leave the
 * other knobs to the base. Which stored key, colour and drawing order apply comes from the
 * KneeKnob given at construction.
 */
#include "model/math/CLVKneeMath.h"

#include "foundation/NumberText.h"
#include "foundation/StoredNumber.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/math/MathHandleTape.h"

#include <QCoreApplication>

#include <algorithm>

namespace velloran {

// Keeps a pointer to the knob description, not a copy, so the KneeKnob has to outlive the curve; a
// static constant does.
CLVKneeMath::CLVKneeMath(const KneeKnob &knob) : knee_(knob.defaultKnee), knob_(&knob) {}

CLVKneeMath::CLVKneeMath(const CLVGraphic &source, const KneeKnob &knob)
    : CLVMathRotRect(source), knee_(knob.defaultKnee), knob_(&knob)
{
}

std::optional<QString> CLVKneeMath::titleVariable1() const
{
    return QCoreApplication::translate("MathShapes", "Knee") + QLatin1Char(':');
}

// --- the knee handle ---------------------------------------------------------------------------------

Point CLVKneeMath::pointForKnob(Index knob)
{
    return knob == kKneeKnob ? kneeHandlePoint() : CLVMathRotRect::pointForKnob(knob);
}

Index CLVKneeMath::knobUnderPoint(Point point)
{
    // The knee knob is tested first, so it wins wherever it overlaps a knob of the frame.
    if (checkKnobUnderPoint(kKneeKnob, point))
        return kKneeKnob;
    return CLVMathRotRect::knobUnderPoint(point);
}

double CLVKneeMath::radialKneeDrag(Point point, double reach) const
{
    // Direction plays no part: a point 30 from the centre of a frame 100 high gives 0.6 on
    // whichever side it lies. A frame without height gives 0 instead of a division by zero.
    const double half = heightRotatedRect() / 2;
    return half > 0 ? std::clamp(pointDistance(centerRotatedRect(), point) / half, 0.0, reach) : 0;
}

Index CLVKneeMath::resizeWithKneeKnob(Point &vector)
{
    const Point before = kneeHandlePoint();
    const double knee = kneeForDragTo(before + vector);
    willChange();
    knee_ = knee;
    bezCreate();
    didChange();
    // The rebuild may itself lower the knee, and a drag may leave the track, so the handle is
    // asked again after bezCreate. The caller's vector then holds the distance the knob really
    // moved, not the one requested.
    vector = kneeHandlePoint() - before;
    generateAllBounds();
    return kKneeKnob;
}

Index CLVKneeMath::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    if (knob == kKneeKnob)
        return resizeWithKneeKnob(vector);
    return CLVMathRotRect::resizeByMovingKnob(knob, vector, modifierFlags);
}

void CLVKneeMath::drawHandlesInView(GraphicViewHost *view)
{
    CLVMathRotRect::drawHandlesInView(view);
    // Inside a matched group the knee knob and its lines are left out; the base has already had
    // its turn at drawing.
    if (matchedGroupNested())
        return;
    const GraphicsColor color = documentServices().theme.color(knob_->themeColor, windowIsMain());
    const Point handle = kneeHandlePoint();
    if (knob_->knobUnderLines)
        drawHandleAtPoint(handle, view, color);
    drawControlLine(handle, kneeCurvePoint(), color);
    const auto [trackStart, trackEnd] = kneeTrack();
    drawControlLine(trackStart, trackEnd, color);
    if (!knob_->knobUnderLines)
        drawHandleAtPoint(handle, view, color);
}

// --- the tape ----------------------------------------------------------------------------------------

Point CLVKneeMath::tapeMarkBaseLineStart() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, -heightRotatedRect() / 2});
}

Point CLVKneeMath::tapeMarkBaseLineEnd() const
{
    return canvasPointOfOwn({widthRotatedRect() / 2, heightRotatedRect() / 2});
}

std::optional<Point> CLVKneeMath::curveTapePlace(Point point, TapeMarkInfo *markInfo, double radius,
                                                 std::int64_t *found, std::uint64_t flags)
{
    return mathHandleTapeQuery(
        *this, point, markInfo, radius, found, flags,
        [this, point, radius](Point *at, TapeMarkInfo *mark, std::int64_t *code) {
            return mathTapeHandleAt(kneeHandlePoint(), point, radius, kTapeFoundKnee, knee_ / 2, 0, at, mark, code);
        },
        [this](Point at, TapeMarkInfo *mark, Point original, std::int64_t *code, std::uint64_t tapeFlags) {
            mathAmplitudeTapeMeasure(at, mark, original, code, tapeFlags, tapeMarkBaseLineStart(),
                                     tapeMarkBaseLineEnd(), angleRotatedRect(), widthRotatedRect());
        });
}

// --- stored form ---------------------------------------------------------------------------------------

PlistDictionary CLVKneeMath::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVMathRotRect::propertyListWith(writing);
    propertyList.insert(QString::fromLatin1(knob_->key), PlistValue::string(compactNumberString(writing.digits, knee_)));
    return propertyList;
}

void CLVKneeMath::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVMathRotRect::loadPropertyListRepresentation(propertyList);
    // A missing or non-finite entry keeps the knee the curve already has.
    if (const std::optional<double> knee = finiteStoredNumber(propertyList, knob_->key))
        loadKnee(*knee);
}

} // namespace velloran
