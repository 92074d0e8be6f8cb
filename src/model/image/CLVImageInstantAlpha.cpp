// The image graphic's instant-alpha session: the working bitmap that replaces the picture, the
// session steps the canvas calls while the mouse is held, the masks of other tolerances kept for
// a drag back in, the undo swaps of Clear Color and Restore Color, and a stored mask applied
// again on reading.
#include "model/image/CLVImage.h"

#include "attributes/images/ImageDecoding.h"
#include "attributes/images/InstantAlphaMask.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/UndoManager.h"

#include <cmath>

namespace velloran {

namespace {

// The match limit of a tolerance: this much per unit, never below the least limit.
constexpr double kMatchLimitPerTolerance = 540;
// Tolerance 0 still gives a limit of 2, as does 0.003, since 540 × 0.003 = 1.62 is cut to 1 and
// then raised.
constexpr std::uint64_t kLeastMatchLimit = 2;

// The working bitmap's colour space: an RGB picture's own when it names one we keep, calibrated
// RGB for grey, device CMYK for CMYK.
BitmapColorTag workingTagOf(const BitmapImageRep &source)
{
    switch (source.colorModel()) {
    case BitmapColorModel::CMYK:
        return BitmapColorTag::DeviceCMYK;
    case BitmapColorModel::Gray:
        return BitmapColorTag::CalibratedRGB;
    case BitmapColorModel::RGB:
        break;
    }
    // Only RGB pictures get this far. One whose colour space is none of the three named below is
    // tagged sRGB.
    switch (clvSupportedColorSpaceOfBitmap(source)) {
    case CLVSupportedColorSpace::GenericRGB:
        return BitmapColorTag::GenericRGB;
    case CLVSupportedColorSpace::DisplayP3:
        return BitmapColorTag::DisplayP3;
    case CLVSupportedColorSpace::AdobeRGB1998:
        return BitmapColorTag::AdobeRGB1998;
    default:
        return BitmapColorTag::SRGB;
    }
}

// Rows come first, then columns. The mask's class must match the bitmap's colour model, so callers
// pass the CMYK flag of the working bitmap or of the mask being replaced.
std::shared_ptr<CLVAlphaImgMask> newSessionMask(bool cmyk, Index height, Index width)
{
    if (cmyk)
        return std::make_shared<CLVAlphaCMYKImageMask>(height, width);
    return std::make_shared<CLVAlphaRGBImageMask>(height, width);
}

// The cast is unchecked: it relies on copy() giving back the same kind of mask that it was called
// on.
std::shared_ptr<CLVAlphaImgMask> copyOfAlphaMask(const CLVAlphaImgMask &mask)
{
    return std::static_pointer_cast<CLVAlphaImgMask>(mask.copy());
}

} // namespace

// Takes the hit point back through the inverse of the combined transforms and rounds to the
// nearest whole unit from imagePoint_: 12.5 gives 13, 12.4 gives 12. A transform without an
// inverse leaves the point as it is. The result is not clamped and may be negative or beyond the
// picture. It is in the picture's own units, not bitmap pixels; beginInstantAlphaWithPoint scales
// it.
void CLVImage::loadPixelAcross(Index &across, Index &down, Point hitPoint) const
{
    const AffineTransform transform = combinedTransforms();
    const std::optional<AffineTransform> inverse = transform.inverted();
    const Point p = inverse ? inverse->transformPoint(hitPoint) : hitPoint;
    across = Index(std::floor(p.x - imagePoint_.x + 0.5));
    down = Index(std::floor(p.y - imagePoint_.y + 0.5));
}

// True only while the picture shown is the one recacheInstantAlphaImage last made, or the one a
// copy was given. Once another picture is set, the masks and the working bitmap no longer describe
// it, so the session and undo steps test this before they touch pixels.
bool CLVImage::masksFollowImage() const
{
    return maskBackingImage_ && heldBackingImageData_ && maskedImage_ && imageValue_
           && maskedImage_->sameImageAs(*imageValue_);
}

bool CLVImage::instantAlphaMaskIsActive() const
{
    return acceptsInstantAlpha() && sumAlphaMask_ && sumAlphaMask_->maskIsActive() && masksFollowImage();
}

// Unlike instantAlphaMaskIsActive, this does not ask acceptsInstantAlpha, so a mask can still be
// removed where a new session would be refused.
bool CLVImage::acceptsRemoveInstantAlpha() const
{
    return maskBackingImage_.has_value() && sumAlphaMask_ && sumAlphaMask_->maskIsActive() && masksFollowImage();
}

// A bitmap that still follows the picture is used again, so a later session adds to the earlier
// clearing. Otherwise the members are set only after decoding has succeeded. maskedImage_ then
// stays empty until the first recache, so masksFollowImage is still false when this returns.
bool CLVImage::beginWorkingBitmap()
{
    if (masksFollowImage())
        return true;
    // Masks of a picture that has since been replaced start afresh from the picture shown.
    collapseInstantAlphaMask();
    const std::optional<BitmapImageRep> source = bestBitmapImageRep(imageValue());
    if (!source)
        return false;
    std::optional<WorkingBitmap> working = workingBitmapOfBitmap(*source);
    if (!working)
        return false;
    maskBackingImage_ = imageValue();
    maskBackingDrawnImage_ = image_;
    workingBitmapTag_ = workingTagOf(*source);
    heldBackingImageData_ = std::make_shared<WorkingBitmap>(std::move(*working));
    return true;
}

// The copy must already have its imageValue_, because that value is recorded as its masked
// picture. The bitmap and the accumulated mask are duplicated, so later edits to one graphic leave
// the other's pixels alone.
void CLVImage::copyInstantAlphaMaskTo(CLVImage &copy) const
{
    if (!sumAlphaMask_ || !masksFollowImage())
        return;
    copy.sumAlphaMask_ = sumAlphaMask_->copy();
    copy.heldBackingImageData_ = std::make_shared<WorkingBitmap>(*heldBackingImageData_);
    copy.maskBackingImage_ = maskBackingImage_;
    copy.maskBackingDrawnImage_ = maskBackingDrawnImage_;
    copy.maskedImage_ = copy.imageValue_;
    copy.workingBitmapTag_ = workingBitmapTag_;
    // The original's session preview is no part of what the copy shows.
    if (instantAlphaImageMask_) {
        // The order matters: restoring the session's pixels also shows those that the accumulated
        // mask had cleared, so that mask is applied again afterwards.
        applyMaskAlpha(*copy.heldBackingImageData_, *instantAlphaImageMask_, kMaskAlphaRestore);
        if (copy.sumAlphaMask_->maskIsActive())
            applyMaskAlpha(*copy.heldBackingImageData_, *copy.sumAlphaMask_, kMaskAlphaClear);
        copy.recacheInstantAlphaImage();
    }
}

void CLVImage::recacheInstantAlphaImage()
{
    // An empty maskedImage_ is let through, since this is how the first masked picture gets made.
    // A filled one that no longer matches means the picture was replaced, and it must not be
    // overwritten.
    if (!heldBackingImageData_ || !maskBackingImage_ || (maskedImage_ && !masksFollowImage()))
        return;
    const std::optional<BitmapImageRep> bitmap = heldBackingImageData_->bitmap(workingBitmapTag_);
    if (!bitmap)
        return;
    // The picture keeps the size in points it had before masking.
    setImageValue(ImageValue::withBitmap(*bitmap, maskBackingImage_->size()));
    // Recording the value just set is what makes masksFollowImage true from here on.
    maskedImage_ = imageValue_;
}

void CLVImage::redrawInstantAlpha()
{
    recacheInstantAlphaImage();
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*this);
}

void CLVImage::beginInstantAlphaWithPoint(Point point)
{
    if (!acceptsInstantAlpha() || image_.isNull())
        return;
    Index across = 0;
    Index down = 0;
    loadPixelAcross(across, down, point);
    const Size size = sourceImageSize();
    if (!beginWorkingBitmap())
        return;
    WorkingBitmap &working = *heldBackingImageData_;
    // Scales from picture units to bitmap pixels: in a picture 100 wide with 200 pixels across, 30
    // becomes 30 × 200 / 100 = 60.
    if (size.width > 0 && size.height > 0) {
        across = Index(std::trunc(double(across) * working.pixelsWide / size.width));
        down = Index(std::trunc(double(down) * working.pixelsHigh / size.height));
    }
    // Held masks grew from the previous seed and colour, so none can serve as a start for this
    // one.
    heldAlphaImageMasks_.clear();
    // With no accumulated mask yet, a session left unfinished but active becomes it. An inactive
    // one is let go, so this session's bits are not merged with pixels already restored; the undo
    // action of removeInstantAlpha keeps its own pointer to it.
    if (!sumAlphaMask_) {
        if (instantAlphaImageMask_ && instantAlphaImageMask_->maskIsActive())
            sumAlphaMask_ = instantAlphaImageMask_->copy();
    } else if (!sumAlphaMask_->maskIsActive()) {
        sumAlphaMask_.reset();
    }
    instantAlphaImageMask_ = newSessionMask(working.cmyk, working.pixelsHigh, working.pixelsWide);
    // The focus pixel is set before seeding, and the colour is averaged after it because
    // averageMaskColor reads the mask. Clearing comes last, so the average is taken before this
    // seed changes the bitmap.
    instantAlphaImageMask_->setAcrossFocusPixel(across);
    instantAlphaImageMask_->setDownFocusPixel(down);
    instantAlphaImageMask_->seedImageMask();
    instantAlphaImageMask_->loadMatchColor(averageMaskColor(working, *instantAlphaImageMask_));
    applyMaskAlpha(working, *instantAlphaImageMask_, kMaskAlphaClear);
    redrawInstantAlpha();
}

// Returns true when the region is fully grown for this tolerance; on false, another call with the
// same tolerance carries on. Without a usable session it also returns true, so a caller that
// repeats until done will stop.
bool CLVImage::iterateInstantAlpha(double tolerance)
{
    if (!instantAlphaImageMask_ || !masksFollowImage())
        return true;
    WorkingBitmap &working = *heldBackingImageData_;
    // Tolerance 0.25 gives 135. Negative and non-finite values count as 0, and the cap of 1e9
    // keeps the conversion to an integer in range.
    const double scaled = std::isfinite(tolerance) ? std::trunc(kMatchLimitPerTolerance * std::max(0.0, tolerance)) : 0;
    const std::uint64_t limit = std::max<std::uint64_t>(kLeastMatchLimit, std::uint64_t(std::min(scaled, 1e9)));
    CLVAlphaImgMask *session = instantAlphaImageMask_.get();
    if (!(session->matchLimit() == limit && session->expandDone())) {
        if (limit < session->matchLimit()) {
            // A smaller region cannot be grown from a larger one: start again from the largest
            // held mask that does not pass the limit, or from the seed.
            applyMaskAlpha(working, *session, kMaskAlphaRestore);
            const CLVAlphaImgMask *start = nullptr;
            // With held limits 54, 135 and 270 and a new limit of 200, the start is 135: it beats
            // 54, and 270 is passed over. An exact match ends the search.
            for (const std::shared_ptr<CLVAlphaImgMask> &held : heldAlphaImageMasks_) {
                if (held->matchLimit() > limit || (start && held->matchLimit() <= start->matchLimit()))
                    continue;
                start = held.get();
                if (held->matchLimit() == limit)
                    break;
            }
            std::shared_ptr<CLVAlphaImgMask> next;
            if (start) {
                // A copy is expanded, so the held mask keeps its own limit for another drag back.
                next = copyOfAlphaMask(*start);
            } else {
                next = newSessionMask(session->isCMYK(), session->rowsHigh(), session->rowWidth());
                next->setAcrossFocusPixel(session->acrossFocusPixel());
                next->setDownFocusPixel(session->downFocusPixel());
                next->seedImageMask();
                // The colour is carried over, not averaged again, so every tolerance of one
                // session matches against the same colour.
                next->loadMatchColor(session->matchColor());
            }
            // The outgoing mask is held only after the new one has been built from it. The raw
            // pointer must then be moved to the new mask, or the expansion below would grow the
            // held one.
            heldAlphaImageMasks_.push_back(std::move(instantAlphaImageMask_));
            instantAlphaImageMask_ = std::move(next);
            session = instantAlphaImageMask_.get();
        }
        expandAlphaMask(working, *session, limit);
        // The region is only previewed during the drag; endInstantAlphaSession writes the cleared
        // value.
        applyMaskAlpha(working, *session, kMaskAlphaPreview);
    }
    redrawInstantAlpha();
    return session->expandDone();
}

void CLVImage::endInstantAlphaSession()
{
    if (!instantAlphaImageMask_)
        return;
    // The picture changed during the session, so there is nothing to commit: the masks are dropped
    // without an undo step.
    if (!masksFollowImage()) {
        instantAlphaImageMask_.reset();
        heldAlphaImageMasks_.clear();
        return;
    }
    if (heldBackingImageData_)
        applyMaskAlpha(*heldBackingImageData_, *instantAlphaImageMask_, kMaskAlphaClear);
    const std::shared_ptr<CLVImageMask> session = instantAlphaImageMask_;
    if (CLVDocument *document = graphicDocument()) {
        // The action holds the graphic weakly, so the undo stack does not keep it alive, but holds
        // the session mask strongly, since its bits are needed after the member is reset.
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, session] {
            if (const std::shared_ptr<CLVGraphic> graphic = weak.lock())
                static_cast<CLVImage &>(*graphic).swapImageMaskWithUndo(session, kMaskAlphaRestore, kMaskAlphaClear);
        });
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Clear Color")));
    }
    // The first session is copied, not shared: swapImageMaskWithUndo compares pointers to tell a
    // session's mask from the accumulated one.
    if (sumAlphaMask_)
        sumAlphaMask_->setBitsWithMask(*session, true);
    else
        sumAlphaMask_ = session->copy();
    instantAlphaImageMask_.reset();
    heldAlphaImageMasks_.clear();
    redrawInstantAlpha();
}

void CLVImage::removeInstantAlpha()
{
    if (!sumAlphaMask_ || !masksFollowImage())
        return;
    // The mask keeps its bits and is only marked inactive, so undo can clear the same pixels
    // again. The action captures this very mask, so the swap leaves its bits unmerged.
    applyMaskAlpha(*heldBackingImageData_, *sumAlphaMask_, kMaskAlphaRestore);
    sumAlphaMask_->setMaskIsActive(false);
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, mask = sumAlphaMask_] {
            if (const std::shared_ptr<CLVGraphic> graphic = weak.lock())
                static_cast<CLVImage &>(*graphic).swapImageMaskWithUndo(mask, kMaskAlphaClear, kMaskAlphaRestore);
        });
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Restore Color")));
    }
    redrawInstantAlpha();
}

void CLVImage::swapImageMaskWithUndo(const std::shared_ptr<CLVImageMask> &mask, std::uint8_t newValue,
                                     std::uint8_t oldValue)
{
    if (!mask)
        return;
    // The opposite swap is registered first, with the two values exchanged, so each undo sets up
    // its redo and the reverse. This happens even when the picture no longer follows the masks,
    // which keeps the chain of actions whole.
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, mask, newValue, oldValue] {
            if (const std::shared_ptr<CLVGraphic> graphic = weak.lock())
                static_cast<CLVImage &>(*graphic).swapImageMaskWithUndo(mask, oldValue, newValue);
        });
    }
    if (!masksFollowImage())
        return;
    // A session's pixels leave the accumulated mask as they are shown again (and come back on
    // redo), so a save after an undo stores only what is cleared.
    if (sumAlphaMask_ && mask != sumAlphaMask_)
        sumAlphaMask_->setBitsWithMask(*mask, newValue == kMaskAlphaClear);
    applyMaskAlpha(*heldBackingImageData_, *mask, newValue);
    if (newValue == kMaskAlphaClear)
        mask->setMaskIsActive(true);
    else if (newValue == kMaskAlphaRestore)
        mask->setMaskIsActive(false);
    redrawInstantAlpha();
}

// Forgets all session and mask state but leaves the picture shown as it is, with no redraw and no
// undo step. Undo actions already registered then change no pixels, because masksFollowImage is
// false.
void CLVImage::collapseInstantAlphaMask()
{
    instantAlphaImageMask_.reset();
    heldAlphaImageMasks_.clear();
    heldBackingImageData_.reset();
    maskBackingImage_.reset();
    maskBackingDrawnImage_ = QImage();
    maskedImage_.reset();
    sumAlphaMask_.reset();
}

void CLVImage::loadImageMaskWithDictionary(const PlistDictionary &propertyList)
{
    const PlistValue &stored = propertyList.value(QString::fromLatin1(kAlphaMaskKey));
    if (!acceptsInstantAlpha() || !stored.isDictionary() || image_.isNull())
        return;
    // Everything is prepared in locals and the members are set only once the mask fits, so a
    // failure leaves the graphic as it was.
    const std::optional<BitmapImageRep> source = bestBitmapImageRep(imageValue());
    std::optional<WorkingBitmap> working = source ? workingBitmapOfBitmap(*source) : std::nullopt;
    if (!working)
        return;
    auto mask = std::make_shared<CLVImageMask>();
    mask->loadPropertyListRepresentation(stored.toDictionary());
    // A mask of another size would write outside the bitmap: the picture shows unmasked.
    if (!mask->fitToBitmap(working->pixelsHigh, working->pixelsWide))
        return;
    mask->setMaskIsActive(true);
    // The colour model comes from the decoded picture, not from the stored mask. It must be read
    // before the bitmap is moved into the member below.
    mask->setIsCMYK(working->cmyk);
    maskBackingImage_ = imageValue();
    maskBackingDrawnImage_ = image_;
    workingBitmapTag_ = workingTagOf(*source);
    heldBackingImageData_ = std::make_shared<WorkingBitmap>(std::move(*working));
    sumAlphaMask_ = std::move(mask);
    applyMaskAlpha(*heldBackingImageData_, *sumAlphaMask_, kMaskAlphaClear);
    recacheInstantAlphaImage();
}

// Has a value only during a session, as it derives from the session's match colour.
std::optional<Color> CLVImage::instantAlphaBackdropColor() const
{
    if (!instantAlphaImageMask_)
        return std::nullopt;
    return instantAlphaImageMask_->matchContrastColor();
}

} // namespace velloran
