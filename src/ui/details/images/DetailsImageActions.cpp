/*
 * Turns entries from the image fields into undoable edits of the drawer's focus picture. An action
 * finds the picture through imageFocus, does nothing without one, and checks numeric input with
 * finiteImageEntry. Size, position, rotation, composition percentage, frame and duration then fill
 * a DetailsFieldEdit, whose lambdas read, judge and apply the value, and pass it to
 * performDetailsFieldEdit with the action's own address for re-invocation. Page and resolution go
 * to the document's swaps instead, while composite operation, colour space and animation switch
 * register their undo here. The old value has to be read before the change, which overwrites it.
 */
#include "ui/details/images/DetailsImageActions.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "attributes/images/ImageDecoding.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/ArchivedImage.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/undo/DocumentSwaps.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/ImageGraphicRole.h"
#include "platform/BitmapImageRep.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

// Differences up to these limits count as no change, so confirming a rounded number adds no undo
// step. With 149.5 dots per inch present, an entry of 150 differs by 0.5, less than 1.1, and the
// bitmap is left alone.
constexpr double kImageResolutionChangeLimit = 1.1;
constexpr double kImageRotationChangeLimit = 0.01;
constexpr double kImageFractionChangeLimit = 0.0001;
constexpr double kFrameDurationChangeLimit = 0.001;
// A percentage entry at or below a thousandth of the source size is ignored, which also covers
// zero and negative ratios.
constexpr double kLeastImageSourceRatio = 0.001;
// The cast comes first so that the step from megabytes to bytes is computed in 64 bits; an int
// product would overflow from 2048 megabytes on.
constexpr std::int64_t kMostResampledBytes = std::int64_t(kImageAllocationLimitMegabytes) * 1024 * 1024;

// The shared pointer keeps the graphic alive while an action works through the raw image pointer
// found from it. The test is true only with an image, a layer and a document, so code past it may
// dereference graphicLayer() and graphicDocument() directly.
struct ImageFocus {
    std::shared_ptr<CLVGraphic> graphic;
    CLVImage *image = nullptr;
    explicit operator bool() const { return image && image->graphicLayer() && image->graphicDocument(); }
};

ImageFocus imageFocus(const CLVGDetailsDrawer &drawer)
{
    // The image is looked up before the shared pointer is moved into the result; the move hands
    // over ownership and leaves the object where it is, so the raw pointer stays valid. A focus
    // graphic that is no image gives a result with both members null.
    std::shared_ptr<CLVGraphic> focus = drawer.focusGraphic();
    auto *image = imageGraphicOf(focus.get());
    return {image ? std::move(focus) : nullptr, image};
}

// Tests the image pointer alone, not its layer or document, so the caller still has to test the
// focus itself.
CLVPDFImage *pdfOfFocus(const ImageFocus &focus)
{
    return focus.image ? focus.image->placedPdf() : nullptr;
}

// A refusal: the beep, and the page shows the present value again.
void refuseImageEntry(CLVGDetailsDrawer &drawer)
{
    QApplication::beep();
    drawer.loadTabView();
}

// Typed text without a digit says no number (the evaluator would read 0, a page wrapped to the
// last or a picture resampled to 4 dots per inch for a slip of the keyboard).
bool typedWithoutDigit(const DetailsFieldInput &input)
{
    // A control supplies its text through entryText(); otherwise the entry may hold a string
    // directly. A plain number, as the steppers and the slider send it, has no text and is let
    // through, and so is an input with a modelValue. Cleared text counts as text without a digit,
    // because none_of is true for an empty range.
    const auto *control = std::get_if<const NumericEntryControl *>(&input.entry);
    const std::optional<QString> text = control && *control ? (*control)->entryText() : std::nullopt;
    const QString *typed = text ? &*text : std::get_if<QString>(&input.entry);
    return !input.modelValue && typed && std::none_of(typed->begin(), typed->end(), [](QChar c) { return c.isDigit(); });
}

// The entry in the field's kind, when it is a finite number; otherwise refused (text without a
// digit only shows the present value again). Sums and products of huge numbers overflow to
// infinity, which must never reach a comparison.
std::optional<double> finiteImageEntry(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldKind kind,
                                       const CLVLayer &layer)
{
    if (typedWithoutDigit(input)) {
        drawer.loadTabView();
        return std::nullopt;
    }
    // A modelValue needs no conversion and wins over the entry, which is otherwise converted
    // according to the field's kind and the layer.
    const double value = input.modelValue ? *input.modelValue : detailsModelValue(drawer, input.entry, kind, layer);
    // This also turns NaN away, for which a later comparison with a limit would simply be false.
    if (std::isfinite(value))
        return value;
    refuseImageEntry(drawer);
    return std::nullopt;
}

// The focus image and an edit of it in the field's kind, named, once the entry is a finite
// number: the start every re-invoked image field shares.
struct ImageFieldEdit {
    // A plain reference: the ImageFocus with the shared pointer ends when imageFieldEdit returns.
    // The pair and the lambdas put into it therefore serve the running action and must not be
    // stored beyond it.
    CLVImage &image;
    DetailsFieldEdit edit;
};

std::optional<ImageFieldEdit> imageFieldEdit(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input,
                                             DetailsFieldKind kind, const char *undoName)
{
    const ImageFocus focus = imageFocus(drawer);
    // The checked number is not kept: performDetailsFieldEdit gets the same input later, and this
    // call only stops bad entries before that. The focus test has to stay on the left, since the
    // right side dereferences the image and its layer.
    if (!focus || !finiteImageEntry(drawer, input, kind, *focus.image->graphicLayer()))
        return std::nullopt;
    ImageFieldEdit prepared{*focus.image, {}};
    prepared.edit.kind = kind;
    prepared.edit.layer = focus.image->graphicLayer();
    prepared.edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    return prepared;
}

// Invalidates, changes, announces: the one way the re-invoked image edits are applied.
template <class Change>
void changeImage(CLVGDetailsDrawer &drawer, CLVImage &image, Change &&change)
{
    // Comes before the change, while the picture still has its old geometry; afterwards its bounds
    // no longer tell which area it used to cover.
    drawer.invalidateGraphic(image);
    change(image);
    // Done before didChange, so that whoever is told of the change does not work with the bounds
    // from before it.
    image.invalidateBounds();
    image.didChange();
}


// The picture's size scaled along one axis to the new length, about the image point, in the
// picture's own frame (the scaling acts before the present transform).
void scaleImageAxis(CLVImage &image, bool width, double ratio)
{
    const Point origin = image.imagePoint();
    // The appended steps act in order: image point to zero, scale, back again. With the image
    // point at x 100 and a width ratio of 2, a point at x 150 goes to 50, 100 and then 200, while
    // x 100 stays where it is.
    AffineTransform scaling = AffineTransform::translation(-origin.x, -origin.y);
    scaling.append(width ? AffineTransform::scaling(ratio, 1) : AffineTransform::scaling(1, ratio));
    scaling.append(AffineTransform::translation(origin.x, origin.y));
    CLVAffineTrans combined(image.combinedTransforms());
    // Appended instead, a scaling along one page axis would shear a picture that is turned by,
    // say, 30 degrees.
    combined.prepend(scaling);
    image.setGraphicTransform(combined);
}

void changeImageSize(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, bool width,
                     DetailsFieldActionFunction self)
{
    std::optional<ImageFieldEdit> prepared = imageFieldEdit(drawer, input, DetailsFieldKind::Length,
                                                            width ? "Change Image Width" : "Change Image Height");
    if (!prepared)
        return;
    CLVImage &image = prepared->image;
    DetailsFieldEdit &edit = prepared->edit;
    const double smallest = drawer.smallestLength();
    // Measures the live size at each call, so accepts and apply both see the picture as it is at
    // that moment and not as it was when the edit was prepared.
    const auto current = [&image, width] {
        const Size size = image.reportingSize();
        return width ? size.width : size.height;
    };
    edit.currentValue = current;
    // Neither a picture that has no size nor one shrunk below the smallest length is scaled.
    edit.accepts = [current, smallest](double entered) { return current() > smallest && entered > smallest; };
    edit.apply = [&drawer, &image, current, width](double entered) {
        // Taken before changeImage alters the size that current() reads. A width of 200 with 300
        // entered gives a ratio of 1.5; accepts is what keeps the divisor above the smallest
        // length.
        const double ratio = entered / current();
        changeImage(drawer, image, [width, ratio](CLVImage &changed) { scaleImageAxis(changed, width, ratio); });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

void changeImageSizePercent(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, bool width)
{
    const ImageFocus focus = imageFocus(drawer);
    if (!focus)
        return;
    CLVImage &image = *focus.image;
    const CLVLayer &layer = *image.graphicLayer();
    const std::optional<double> ratio = finiteImageEntry(drawer, input, DetailsFieldKind::Ratio, layer);
    if (!ratio || *ratio <= kLeastImageSourceRatio)
        return;
    const Size source = image.sourceImageSize();
    // The base is the source size, not the present one: a source 400 wide with a ratio of 0.5
    // becomes a length of 200, however wide the picture is now.
    const double length = *ratio * (width ? source.width : source.height);
    // The length action makes the step, so that undo re-invokes it with the old length.
    const DetailsFieldInput asLength{detailsFieldValue(drawer, length, DetailsFieldKind::Length, layer), length};
    width ? imageWidthAction(drawer, asLength) : imageHeightAction(drawer, asLength);
}

void moveImage(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, bool across, DetailsFieldActionFunction self)
{
    std::optional<ImageFieldEdit> prepared =
        imageFieldEdit(drawer, input, across ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition,
                       across ? "Change Image X Position" : "Change Image Y Position");
    if (!prepared)
        return;
    CLVImage &image = prepared->image;
    DetailsFieldEdit &edit = prepared->edit;
    edit.currentValue = [&image, across] {
        const Rect bounds = image.hiddenBounds();
        return across ? bounds.origin.x : bounds.origin.y;
    };
    // Keeps the order of changeImage but does not use it, because didMoveWithVector has to receive
    // the same offset as moveBy.
    edit.apply = [&drawer, &image, across](double entered) {
        drawer.invalidateGraphic(image);
        // The offset is measured from the bounds, so they are made valid first; a stale origin
        // would move the picture by a wrong distance. With the origin at x 100 and 120 entered, dx
        // is 20 and dy 0.
        image.makeBoundsValid();
        const Rect bounds = image.hiddenBounds();
        const double dx = across ? entered - bounds.origin.x : 0;
        const double dy = across ? 0 : entered - bounds.origin.y;
        image.moveBy(dx, dy);
        image.didMoveWithVector(dx, dy);
        image.didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Pixels of one side at the new resolution, as the resampling truncates them.
double resampledSide(int pixels, double factor)
{
    // 1001 pixels at a factor of 0.5 make 500, not 501.
    return std::trunc(double(pixels) * factor);
}

// Whether the bitmap resampled by the factor stays within what the decoder and the raster take.
bool resampledBitmapFits(const BitmapImageRep &bitmap, double factor)
{
    const double wide = resampledSide(bitmap.pixelsWide(), factor);
    const double high = resampledSide(bitmap.pixelsHigh(), factor);
    // Written as a negated "at most" so that NaN fails as well. The sums stay in double, where a
    // huge factor cannot wrap around as it could in an integer.
    if (!(wide <= double(kDetailsMostResampledSide)) || !(high <= double(kDetailsMostResampledSide)))
        return false;
    const double pixels = wide * high;
    // A bitmap of 16,000 by 16,000 stays below the pixel cap of 2^28; at 32 bits a pixel it takes
    // 1,024,000,000 bytes, just within 1 GiB, and at 64 bits it is refused. A depth of 0 counts as
    // one bit, so that the byte count does not vanish.
    return pixels <= double(kArchivedImageMaxPixels)
           && pixels * std::max(1, bitmap.bitsPerPixel()) / 8 <= double(kMostResampledBytes);
}

void offerPdfPageRepeat(const CLVGDetailsDrawer &drawer, bool next)
{
    // The offer is an extra: without a canvas or a repeat host the page change stands and nothing
    // is offered. The first two strings are command names and stay as they are; only the title is
    // localised.
    CanvasContext *canvas = drawer.canvas();
    CanvasRepeatHost *repeat = canvas ? canvas->repeatHost() : nullptr;
    if (!repeat)
        return;
    repeat->offerCommandRepeat(QString::fromLatin1(next ? "pdfImageStepPage_Plus:" : "pdfImageStepPage_Minus:"),
                               QStringLiteral("pdfPageStepActionEnabled:"),
                               clvLocalizedString(QString::fromLatin1(next ? "Next PDF page." : "Previous PDF page.")));
}

// The colours mapped with the records; undone by the same swap with the records exchanged.
void changeColorSpace(CLVGDetailsDrawer &drawer, CLVDocument &document, const std::shared_ptr<CLVGraphic> &image,
                      const CLVGraphic::AttributeList &records, const CLVGraphic::AttributeList &redoRecords)
{
    image->mapWithColorDictionaries(records);
    image->invalidateBounds();
    // The undo step shares ownership of the image, so the graphic is still there when the step
    // runs. Drawer and document are held as plain pointers and have to outlive it.
    CLVGDetailsDrawer *target = &drawer;
    CLVDocument *inDocument = &document;
    documentContextOf(document).undoManager().registerUndo(target, [target, inDocument, image, records, redoRecords] {
        changeColorSpace(*target, *inDocument, image, redoRecords, records);
    });
    NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ColorSpaceChange"), &document);
    // Announces "GraphicDidChange" with the drawing.
    image->didChange();
    if (CanvasContext *canvas = drawer.canvas())
        canvas->setNeedsDisplay();
}

} // namespace

void imagePDFPageNumberAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const ImageFocus focus = imageFocus(drawer);
    CLVPDFImage *pdf = pdfOfFocus(focus);
    if (!focus || !pdf)
        return;
    const std::int64_t count = pdf->pageCount();
    // A single page: the field shows page 1 again.
    if (count < 2) {
        refuseImageEntry(drawer);
        return;
    }
    const std::optional<double> number = finiteImageEntry(drawer, input, DetailsFieldKind::Number, *pdf->graphicLayer());
    if (!number)
        return;
    // Far beyond either end wraps like one past it.
    const std::int64_t entered =
        std::int64_t(std::clamp(std::trunc(*number), -double(count) - 1, double(count) + 1)) - 1;
    const std::int64_t present = pdf->pageNumber();
    // Here entered counts from 0 and may lie outside the pages. With 5 pages, typing 0 gives -1
    // and so index 4, typing 6 or a billion gives 5 and so index 0, and 3.7 gives index 2. The
    // clamp precedes the cast because converting a double beyond the range of int64 is undefined.
    const std::int64_t page = entered < 0 ? count - 1 : entered >= count ? 0 : entered;
    CLVDocument &document = *pdf->graphicDocument();
    swapWithUndoCLVPDFImage(document, focus.graphic, page, present);
    documentContextOf(document).undoManager().setActionName(clvLocalizedString(QStringLiteral("Change PDF page.")));
    // Compares the number before wrapping, so a step past the last of 5 pages, from index 4 to 5,
    // still offers the next page although index 0 is shown. A jump of several pages offers
    // nothing.
    if (entered == present + 1)
        offerPdfPageRepeat(drawer, true);
    else if (entered == present - 1)
        offerPdfPageRepeat(drawer, false);
}

void imageDPIAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, ImageDpiAxis axis)
{
    const ImageFocus focus = imageFocus(drawer);
    if (!focus)
        return;
    CLVImage &image = *focus.image;
    const std::optional<double> entered = finiteImageEntry(drawer, input, DetailsFieldKind::Number, *image.graphicLayer());
    if (!entered)
        return;
    const double resolution = std::max(*entered, kDetailsLeastImageDpi);
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image.imageValue());
    const Rect bounds = image.hiddenBounds();
    const double points = axis == ImageDpiAxis::X ? bounds.size.width : bounds.size.height;
    drawer.invalidateGraphic(image);
    // Without a bitmap there is no resolution to change, and a length near zero would make the
    // division below meaningless.
    if (!bitmap || points <= 0.01)
        return;
    // Resolution is derived from pixels and length at 72 points to the inch: 600 pixels across 144
    // points are 600 / 2 = 300. Entering 150 then gives a factor of 0.5.
    const double current = (axis == ImageDpiAxis::X ? bitmap->pixelsWide() : bitmap->pixelsHigh()) / (points / 72);
    if (!(std::abs(resolution - current) > kImageResolutionChangeLimit)) {
        drawer.loadTabView();
        return;
    }
    const double factor = resolution / current;
    // One factor is applied to both sides, so a value typed for one axis changes the pixels of the
    // other in proportion. A bitmap without pixels on this axis makes current 0 and the factor
    // infinite; the side then comes out as NaN and is refused.
    if (!resampledBitmapFits(*bitmap, factor)) {
        refuseImageEntry(drawer);
        return;
    }
    const std::optional<QByteArray> resampled = image.resampeImage(factor, resolution);
    // No swap has been made yet, so a failed resampling only reloads the page and leaves no undo
    // step.
    if (!resampled) {
        drawer.loadTabView();
        return;
    }
    // Undo needs bytes of the picture as it is: a picture without stored bytes (pasted as pixels)
    // is written as PNG first.
    const QByteArray old = image.imageData() && !image.imageData()->isEmpty() ? *image.imageData()
                                                                             : image.svgImageLinkedData(false);
    CLVDocument &document = *image.graphicDocument();
    // Takes the new and the old bytes together: undo puts the old ones back, as resampling in
    // reverse could not restore lost pixels.
    swapWithUndoResampledImage(document, focus.graphic, *resampled, old);
    documentContextOf(document).undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Image DPI")));
    drawer.invalidateGraphic(image);
}

void imageDPIXAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    imageDPIAction(drawer, input, ImageDpiAxis::X);
}

void imageDPIYAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    imageDPIAction(drawer, input, ImageDpiAxis::Y);
}

void imageWidthAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    // The function passes its own address, so that a re-invoked edit comes back to the same axis.
    changeImageSize(drawer, input, true, &imageWidthAction);
}

void imageHeightAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeImageSize(drawer, input, false, &imageHeightAction);
}

void imageWidthPercentAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeImageSizePercent(drawer, input, true);
}

void imageHeightPercentAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeImageSizePercent(drawer, input, false);
}

double imageShownRotation(const CLVImage &image)
{
    const double direction = transformScalesAndRotation(image.combinedTransforms()).rotationDegrees;
    // The test for 0 avoids a negative zero, which could be shown as "-0". A direction of 30 is
    // returned as -30.
    return direction == 0 ? 0 : -direction;
}

void imageRotationAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    std::optional<ImageFieldEdit> prepared = imageFieldEdit(drawer, input, DetailsFieldKind::Number, "Change Image Rotation");
    if (!prepared)
        return;
    CLVImage &image = prepared->image;
    DetailsFieldEdit &edit = prepared->edit;
    edit.currentValue = [&image] { return imageShownRotation(image); };
    edit.accepts = [&image](double entered) { return std::abs(entered - imageShownRotation(image)) > kImageRotationChangeLimit; };
    edit.reloadWhenUnchanged = false;
    edit.apply = [&drawer, &image](double entered) {
        // Both values are turned back from the shown sign into directions. From a shown 30 to an
        // entered 45, present is -30 and wanted -45: the picture is turned by 30 to level and then
        // by -45.
        const double present = -imageShownRotation(image);
        const double wanted = -entered;
        const Rect bounds = image.hiddenBounds();
        const Point centre{bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2};
        CLVAffineTrans combined(image.combinedTransforms());
        // Appended, unlike the scaling in scaleImageAxis: the centre is taken from the bounds of
        // the picture as already transformed, so the turn has to act after the present transform.
        combined.append(AffineTransform::translation(-centre.x, -centre.y));
        combined.append(AffineTransform::rotationDegrees(-present));
        combined.append(AffineTransform::rotationDegrees(wanted));
        combined.append(AffineTransform::translation(centre.x, centre.y));
        // Capturing by reference works because changeImage runs the lambda before it returns.
        changeImage(drawer, image, [&combined](CLVImage &changed) { changed.setGraphicTransform(combined); });
    };
    performDetailsFieldEdit(drawer, input, &imageRotationAction, edit);
}

void imageXPositionAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    moveImage(drawer, input, true, &imageXPositionAction);
}

void imageYPositionAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    moveImage(drawer, input, false, &imageYPositionAction);
}

void imageCompositionPercentAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    std::optional<ImageFieldEdit> prepared = imageFieldEdit(drawer, input, DetailsFieldKind::Ratio, "Change Image Composition Percent");
    if (!prepared)
        return;
    CLVImage &image = prepared->image;
    DetailsFieldEdit &edit = prepared->edit;
    edit.currentValue = [&image] { return image.imageFraction(); };
    // With 0.5 present, 0.50005 is dropped as the same value and 0.501 is applied.
    edit.accepts = [&image](double entered) { return std::abs(entered - image.imageFraction()) > kImageFractionChangeLimit; };
    edit.reloadWhenUnchanged = false;
    edit.apply = [&drawer, &image](double entered) {
        changeImage(drawer, image, [entered](CLVImage &changed) { changed.setImageFraction(entered); });
    };
    performDetailsFieldEdit(drawer, input, &imageCompositionPercentAction, edit);
}

void setCompOpFromString(CLVGDetailsDrawer &drawer, const QString &name)
{
    const ImageFocus focus = imageFocus(drawer);
    if (!focus)
        return;
    CLVImage &image = *focus.image;
    const auto operation = ImageCompositeOperation(CLVImage::compositeOperationFromString(name, true));
    const ImageCompositeOperation present = image.compositeOperation();
    // Choosing the operation already in force ends here, so that no undo step without effect is
    // registered.
    if (operation == present)
        return;
    CLVGDetailsDrawer *target = &drawer;
    // Made with the same flag as the parsing above, so that undo can pass the name to this
    // function and get the old operation back. That call registers a step in its turn, with the
    // name it replaces.
    const QString oldName = CLVImage::compositeOperationName(std::uint64_t(present), true);
    UndoManager &undo = image.documentContext()->undoManager();
    undo.registerUndo(target, [target, oldName] { setCompOpFromString(*target, oldName); });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Image Composition Operation")));
    changeImage(drawer, image, [operation](CLVImage &changed) { changed.setCompositeOperation(operation); });
}

void imageColorSpacePopupAction(CLVGDetailsDrawer &drawer, const QString &title)
{
    const ImageFocus focus = imageFocus(drawer);
    if (!focus || title.isEmpty())
        return;
    CLVImage &image = *focus.image;
    const CLVSupportedColorSpace chosen = supportedColorSpaceFromShortName(title);
    // "---" names no space a picture's colours can be converted into.
    if (chosen == CLVSupportedColorSpace::None || chosen == CLVSupportedColorSpace::Various)
        return;
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(image.imageValue());
    if (!bitmap || bitmap->isNull())
        return;
    CLVSupportedColorSpace present = clvSupportedColorSpaceOfBitmap(*bitmap);
    // For CMYK and gray the bitmap's colour model overrules the space found above, so that
    // choosing the model it already has is recognised below.
    if (bitmap->colorModel() == BitmapColorModel::CMYK)
        present = CLVSupportedColorSpace::CMYK;
    else if (bitmap->colorModel() == BitmapColorModel::Gray)
        present = CLVSupportedColorSpace::Gray;
    if (present == chosen && chosen != CLVSupportedColorSpace::GenericRGB)
        return;
    const std::optional<CLVGraphic::AttributeList> mapped = image.mappedColorDictionariesWithSupportedColorSpace(chosen);
    drawer.invalidateGraphic(image);
    // Without records there is nothing to convert, and leaving here avoids an empty undo step.
    if (!mapped || mapped->empty())
        return;
    CLVDocument &document = *image.graphicDocument();
    // The unmapped records are fetched as an argument, hence before changeColorSpace maps the
    // picture, and become the list that undo applies.
    changeColorSpace(drawer, document, focus.graphic, *mapped, image.unmappedColorDictionaries());
    documentContextOf(document).undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Image Color Space")));
}

void gifImageFrameAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    std::optional<ImageFieldEdit> prepared = imageFieldEdit(drawer, input, DetailsFieldKind::Number, "Change GIF Frame");
    if (!prepared)
        return;
    CLVImage &image = prepared->image;
    DetailsFieldEdit &edit = prepared->edit;
    // Indices far outside the frames wrap like one past either end.
    const auto frameOf = [&image](double entered) {
        // With 10 frames, 57 becomes 10, -8 becomes -1 and 3.9 becomes 3. The clamp also keeps the
        // cast to an integer in range.
        const double frames = double(image.numberOfFrames());
        return std::int64_t(std::clamp(std::trunc(entered), -1.0, frames));
    };
    edit.currentValue = [&image] { return double(image.currentFrame()); };
    edit.accepts = [&image, frameOf](double entered) { return frameOf(entered) != image.currentFrame(); };
    edit.apply = [&drawer, &image, frameOf](double entered) {
        const std::int64_t frame = frameOf(entered);
        changeImage(drawer, image, [frame](CLVImage &changed) {
            // The index can still be -1 or the frame count at this point; it is passed on
            // unwrapped. syncFrame follows once the new frame is set.
            changed.checkAndSetCurrentFrame(frame, true);
            changed.syncFrame();
        });
    };
    performDetailsFieldEdit(drawer, input, &gifImageFrameAction, edit);
}

void gifFrameDurationAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    std::optional<ImageFieldEdit> prepared =
        imageFieldEdit(drawer, input, DetailsFieldKind::Number, "Change Frame Duration");
    if (!prepared)
        return;
    CLVImage &image = prepared->image;
    DetailsFieldEdit &edit = prepared->edit;
    edit.currentValue = [&image] { return image.frameDuration(); };
    edit.accepts = [&image](double entered) {
        // A negative duration would make the frame timer fire at once, for ever.
        if (entered < 0) {
            QApplication::beep();
            return false;
        }
        // The limit is one unit of the last decimal the GIF page shows, so a duration of 0.0333
        // confirmed as 0.033 is not taken for a change.
        return std::abs(entered - image.frameDuration()) > kFrameDurationChangeLimit;
    };
    edit.apply = [&drawer, &image](double entered) {
        changeImage(drawer, image, [entered](CLVImage &changed) { changed.setFrameDuration(entered); });
    };
    performDetailsFieldEdit(drawer, input, &gifFrameDurationAction, edit);
}

void gifImageAnimateWithBool(CLVGDetailsDrawer &drawer, bool animate)
{
    const ImageFocus focus = imageFocus(drawer);
    if (!focus)
        return;
    CLVImage &image = *focus.image;
    const bool present = image.animateImage();
    if (animate == present)
        return;
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = image.documentContext()->undoManager();
    // A flag needs no check or conversion of an entry, so the step is registered directly: undo
    // passes the old flag to this same function, which then registers the reverse.
    undo.registerUndo(target, [target, present] { gifImageAnimateWithBool(*target, present); });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Animate Image")));
    changeImage(drawer, image, [animate](CLVImage &changed) {
        changed.setAnimateImage(animate);
        // Runs after the flag is set, so that it finds the new value.
        changed.checkAnimate();
    });
}

} // namespace velloran
