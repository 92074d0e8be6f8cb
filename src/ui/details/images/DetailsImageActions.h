// The field actions of the image pages ("Image" and "GIF"): a placed PDF's page, a bitmap's
// resolution, the width and height as lengths and as percentages of the picture's own size, the
// rotation, the position, the composition percentage and operation, the colour space, and an
// animated picture's frame, frame duration and animation switch. Each edits the focus image as
// one undoable step; the page and resolution steps go through the document's swaps
// (model/document/undo/DocumentSwaps.h), the colour space through a swap of its own, the rest
// through performDetailsFieldEdit's re-invocation.
//
// Refused with a beep, the field showing the present value again: an entry that is not a finite
// number; a resolution whose bitmap would pass the decoder's caps (2^28 pixels, 1 GiB) or 32,767
// pixels a side; a negative frame duration; another page of a one-page PDF (the field shows 1).
// Text without a digit changes nothing: the page shows the present value again.
#pragma once

#include <QString>

#include <cstdint>

namespace velloran {

class CLVGDetailsDrawer;
class CLVImage;
struct DetailsFieldInput;

// The widest side a resolution may give: the raster's limit.
inline constexpr std::int64_t kDetailsMostResampledSide = 32767;
// The lowest resolution taken; lower entries are raised to it.
inline constexpr double kDetailsLeastImageDpi = 4;

// The page from 1; 0 and below show the last page, above the count the first. A step of one
// up or down is offered to Edit > Repeat as "Next PDF page." or "Previous PDF page.".
void imagePDFPageNumberAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// The resolution along the axis of the field that sent it (x for the width's pixels).
enum class ImageDpiAxis { X, Y };
void imageDPIAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, ImageDpiAxis axis);
void imageDPIXAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void imageDPIYAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void imageWidthAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void imageHeightAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// A ratio of the picture's own width (height); undone through the width (height) action.
void imageWidthPercentAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void imageHeightPercentAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// An entry of v degrees turns the picture's x axis to the direction -v, about its centre.
void imageRotationAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// What the rotation field shows: the x axis's direction with its sign reversed, in degrees.
[[nodiscard]] double imageShownRotation(const CLVImage &image);
void imageXPositionAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void imageYPositionAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void imageCompositionPercentAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
// By the operation's localised name.
void setCompOpFromString(CLVGDetailsDrawer &drawer, const QString &name);
// By the pop-up's title ("Gray", "RGB", "CMYK", "P3", "1998", "sRGB"): the picture's colours
// converted to that space; choosing "RGB" converts again even when the picture is RGB already.
void imageColorSpacePopupAction(CLVGDetailsDrawer &drawer, const QString &title);
// The frame index; outside the frames it wraps (below 0 the last, past the end the first).
void gifImageFrameAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void gifFrameDurationAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input);
void gifImageAnimateWithBool(CLVGDetailsDrawer &drawer, bool animate);

} // namespace velloran
