/*
 * Turns the canvas selection into data for a service and puts the service's answer in its place. A
 * request, a send and a return each scan the selection anew through scanSelection, and nothing is
 * kept between them, so a return acts on what is selected when it arrives. Sending prefers text
 * (sentText) and falls back to PDF (sentPdf). A return goes to replacePictureWithText when a
 * picture is selected; otherwise placeReturnedPicture is tried first and plain text last.
 */
#include "canvas/clipboard/CanvasServicesRequestor.h"

#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/clipboard/CanvasImagePaste.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasBeep.h"
#include "model/archive/ArchivedText.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/PdfImageServicesRole.h"
#include "model/image/LatexitEquation.h"
#include "text/area/CLVTextArea.h"
#include "text/area/NewTextAreaSettings.h"
#include "text/layout/RtfReader.h"
#include "text/layout/RtfWriter.h"

#include <QMimeData>

#include <algorithm>
#include <optional>

namespace velloran {

namespace {

constexpr char kServicesPlainTextType[] = "public.utf8-plain-text";
constexpr char kServicesStringType[] = "NSStringPboardType";
constexpr char kServicesRtfType[] = "NeXT Rich Text Format v1.0 pasteboard type";
constexpr char kServicesRtfdType[] = "NeXT RTFD pasteboard type";
constexpr char kServicesPdfType[] = "com.adobe.pdf";
constexpr char kServicesTiffType[] = "public.tiff";
constexpr char kServicesPlainMimeType[] = "text/plain";

// Lets different names for the same data compare equal. Other gathers every unrecognised name, so
// two names of kind Other are not a match.
enum class ServiceKind { PlainText, RichText, RichTextWithAttachments, Pdf, Tiff, Other };

// Names are compared exactly, apart from plain text with parameters: "text/plain;charset=utf-8" is
// PlainText, but "text/plainer" is Other because the prefix includes the semicolon.
ServiceKind serviceKindOf(const QString &type)
{
    if (type == QLatin1String(kServicesPlainTextType) || type == QLatin1String(kServicesStringType) ||
        type == QLatin1String(kServicesPlainMimeType) || type.startsWith(QLatin1String("text/plain;")))
        return ServiceKind::PlainText;
    if (type == QLatin1String(kServicesRtfType) || type == QLatin1String(kRichTextMimeType))
        return ServiceKind::RichText;
    if (type == QLatin1String(kServicesRtfdType))
        return ServiceKind::RichTextWithAttachments;
    if (type == QLatin1String(kServicesPdfType) || type == QLatin1String(kPdfMimeType))
        return ServiceKind::Pdf;
    if (type == QLatin1String(kServicesTiffType) || type == QLatin1String(kTiffMimeType))
        return ServiceKind::Tiff;
    return ServiceKind::Other;
}

// The selection as a service sees it: the first text area ends the scan; a placed PDF becomes
// the picture (a later one replacing an earlier), and one showing an equation ends the scan.
struct ServicesTargets {
    // Can be set together with picture: with a PDF without equation selected ahead of a text area,
    // the scan records the PDF, goes on, and stops at the area. It is never set together with
    // equationSource, since either one ends the scan.
    std::shared_ptr<CLVTextArea> text;
    std::shared_ptr<CLVGraphic> picture;
    // Borrowed from picture, which keeps the graphic alive while these targets exist; the two are
    // set together or not at all.
    PdfImageServicesRole *pictureRole = nullptr;
    // Holds no value for a picture without an equation. An empty string still counts as an
    // equation and ends the scan, but leaves no text to send.
    std::optional<QString> equationSource;
};

ServicesTargets scanSelection(const CLVDocumentView &view)
{
    ServicesTargets targets;
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).selection().selectedGraphics()) {
        // Tested before the PDF role, so a graphic that is a text area is never recorded as the
        // picture.
        if (auto text = sharedGraphicOf(graphic, textAreaGraphicOf(graphic.get()))) {
            targets.text = std::move(text);
            break;
        }
        if (auto *role = graphic->role<PdfImageServicesRole>()) {
            targets.picture = graphic;
            targets.pictureRole = role;
            // Assigned on each picture, so the source always belongs to the picture recorded last.
            targets.equationSource = role->latexEquationSourceText();
            if (targets.equationSource)
                break;
        }
    }
    return targets;
}

// The text a service is sent: the text area's, else the equation's source.
AttributedText sentText(const ServicesTargets &targets)
{
    if (targets.text)
        return targets.text->clvAttributedContents();
    AttributedText text;
    if (targets.equationSource)
        text.text = *targets.equationSource;
    return text;
}

// The picture's PDF: the equation's annotated PDF (made from the picture's own data when the
// equation keeps none), else the picture's data.
QByteArray sentPdf(const ServicesTargets &targets)
{
    if (!targets.pictureRole)
        return {};
    if (targets.equationSource) {
        QByteArray annotated = targets.pictureRole->latexEquationAnnotatedPDFData();
        if (annotated.isEmpty()) {
            // Stores data on the role, so a send can alter the selected graphic's equation data
            // even though writeSelectionToPasteboard is const. The annotated form must be asked
            // for again afterwards, as the earlier answer was empty.
            targets.pictureRole->setLatexEquationPDFData(targets.pictureRole->pdfImageData());
            annotated = targets.pictureRole->latexEquationAnnotatedPDFData();
        }
        if (!annotated.isEmpty())
            return annotated;
    }
    return targets.pictureRole->pdfImageData();
}

// Returned text, plain (NUL characters removed) before rich; none when neither is there and
// not empty.
struct ReturnedText {
    AttributedText text;
    bool rich = false;
};

std::optional<ReturnedText> returnedText(const QMimeData &data)
{
    if (data.hasFormat(QString::fromLatin1(kServicesPlainMimeType))) {
        // NULs go before the emptiness test, so text made only of them counts as none and the rich
        // text is still tried.
        const QString plain = stringRemovingNulls(QString::fromUtf8(data.data(QString::fromLatin1(kServicesPlainMimeType))));
        if (!plain.isEmpty())
            return ReturnedText{AttributedText{plain, {}}, false};
    }
    if (data.hasFormat(QString::fromLatin1(kRichTextMimeType))) {
        const std::optional<RtfDocument> rtf = rtfDocumentFromData(data.data(QString::fromLatin1(kRichTextMimeType)));
        if (rtf && !rtf->text.text.isEmpty())
            return ReturnedText{rtf->text, true};
    }
    return std::nullopt;
}

// Needs targets.picture to be set. Only text is looked for in the returned data here; a PDF or
// picture that comes back is not placed.
bool replacePictureWithText(CLVDocumentView &view, const ServicesTargets &targets, const QMimeData &data)
{
    std::optional<ReturnedText> returned = returnedText(data);
    // With no usable text returned, an equation falls back to its own source, so it still becomes
    // a text area. A picture without an equation has no such fallback and is refused.
    if (!returned && targets.equationSource && !targets.equationSource->isEmpty())
        returned = ReturnedText{AttributedText{*targets.equationSource, {}}, false};
    CLVDocument *document = canvasContextOf(view).document();
    if (!returned || !document) {
        canvasBeep();
        return false;
    }
    // Opened only after the refusals above, so a refused return starts no command.
    const CanvasCommandFrame frame(view);
    const Rect picture = targets.picture->hiddenBounds();
    auto area = std::make_shared<CLVTextArea>();
    applyNewTextAreaSettings(*area, canvasContextOf(view).services().text);
    // Provisional bounds while the text is set; the final ones follow once the needed height is
    // known.
    area->setHiddenBounds(picture);
    area->setHiddenBoundsValid(true);
    if (returned->rich)
        area->setCLVContents(returned->text);
    else
        area->setCLVContentsWithString(returned->text.text);
    // Cleared before the replacement, so the selection does not go on holding the picture that
    // leaves the drawing.
    canvasContextOf(view).selection().clearSelection();
    canvasContextOf(view).commandServices().replaceGraphic(targets.picture, area);
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    area->cleanNegativeParagraphs();
    // The picture's width, the height the text needs, centred on the picture's middle.
    const double height = area->requiredSize(picture.size.width).height;
    // For a picture at y 100 and 40 high, the middle is 120; text needing a height of 60 gets y
    // 120 - 30 = 90 and reaches to 150.
    area->setHiddenBounds({picture.origin.x, picture.center().y - height / 2, picture.size.width, height});
    area->setHiddenBoundsValid(true);
    canvasContextOf(view).invalidateGraphic(*area);
    area->didChange();
    canvasContextOf(view).selection().selectGraphic(area);
    frame.nameStep("Paste");
    return true;
}

// A returned PDF or picture at the point; false when none of them is there or decodes.
bool placeReturnedPicture(CLVDocumentView &view, const QMimeData &data, Point point)
{
    // An absent format yields empty bytes from QMimeData, so one emptiness test covers both a
    // missing and an empty PDF.
    const QByteArray pdf = data.data(QString::fromLatin1(kPdfMimeType));
    if (ServicesPdfPlacementHost *host = canvasContextOf(view).services().pdfPlacement; host && !pdf.isEmpty()) {
        // A marked PDF is tried as an equation first. When the host declines it, the same data is
        // tried again as ordinary pages before the picture formats get their turn.
        if (pdfDataHasLatexMark(pdf) && host->buildLatexitPDFWithData(view, pdf, point))
            return true;
        if (host->buildMultiPagePDFWithData(view, pdf, point))
            return true;
    }
    // TIFF is preferred to PNG; the second is read only when the first is missing or not accepted.
    for (const char *picture : {kTiffMimeType, kPngMimeType}) {
        const QByteArray bytes = data.data(QString::fromLatin1(picture));
        if (!bytes.isEmpty() && makeNewImageFromData(view, bytes, point, {}))
            return true;
    }
    return false;
}

// The text area's text replaced by the string, in the attributes its text starts with.
void replaceTextKeepingAttributes(CLVTextArea &area, const QString &string)
{
    // A reference to the area's own contents, so the replacement is built in full before
    // setTextContents changes them.
    const AttributedText &old = area.clvAttributedContents();
    AttributedText replaced{string, {}};
    // One run spans the whole new string: bold text followed by plain text, replaced by "x^2",
    // becomes a single bold run from 0 with length 3. An empty string, or old text without runs,
    // leaves the replacement without runs.
    if (!string.isEmpty() && !old.runs.empty())
        replaced.runs.push_back(TextRun{0, Index(string.size()), old.runs.front().attributes});
    area.setTextContents(replaced);
}

} // namespace

bool pdfDataHasLatexMark(const QByteArray &data)
{
    return dataHasLatexAnnotation(data);
}

const QStringList &CanvasServicesRequestor::sendTypes()
{
    // Rich text is not listed, so validRequestorForSendType turns it down, while
    // writeSelectionToPasteboard writes it when asked.
    static const QStringList types{QString::fromLatin1(kServicesPlainTextType), QString::fromLatin1(kServicesPdfType)};
    return types;
}

const QStringList &CanvasServicesRequestor::returnTypes()
{
    static const QStringList types{QString::fromLatin1(kServicesPdfType), QString::fromLatin1(kServicesTiffType),
                                   QString::fromLatin1(kServicesPlainTextType)};
    return types;
}

// Both names are checked against the lists before the selection is scanned. For example,
// "NSStringPboardType" with "application/pdf" passes both checks, and then the selection must hold
// text.
bool CanvasServicesRequestor::validRequestorForSendType(const QString &sendType, const QString &returnType) const
{
    if (sendType.isEmpty() && returnType.isEmpty())
        return false;
    // Matches by kind, not by name, so any accepted alias of a listed type passes. The test for
    // Other keeps unknown names from matching should a list ever hold one.
    const auto registered = [](const QStringList &types, const QString &type) {
        const ServiceKind kind = serviceKindOf(type);
        for (const QString &known : types)
            if (serviceKindOf(known) == kind)
                return kind != ServiceKind::Other;
        return false;
    };
    if (!returnType.isEmpty() && !registered(returnTypes(), returnType))
        return false;
    // A service that only returns something needs nothing selected.
    if (sendType.isEmpty())
        return true;
    if (!registered(sendTypes(), sendType))
        return false;
    const ServicesTargets targets = scanSelection(view_);
    // For PDF a selected picture is enough and its data is not fetched, so the later write can
    // still return false when that data is empty.
    return serviceKindOf(sendType) == ServiceKind::Pdf ? targets.pictureRole != nullptr
                                                       : !sentText(targets).text.isEmpty();
}

// The order of the requested types has no influence: with text selected, "com.adobe.pdf" listed
// before "public.utf8-plain-text" still gives the text.
bool CanvasServicesRequestor::writeSelectionToPasteboard(QMimeData &data, const QStringList &types) const
{
    const ServicesTargets targets = scanSelection(view_);
    const auto requested = [&types](ServiceKind kind) {
        return std::any_of(types.begin(), types.end(), [kind](const QString &type) { return serviceKindOf(type) == kind; });
    };
    // The first text kind in the canvas's order of preference (plain, then rich) that was asked
    // for; it alone is written.
    const AttributedText text = sentText(targets);
    if (!text.text.isEmpty()) {
        if (requested(ServiceKind::PlainText)) {
            data.setData(QString::fromLatin1(kServicesPlainMimeType), text.text.toUtf8());
            return true;
        }
        if (requested(ServiceKind::RichText)) {
            const QByteArray rtf = rtfDataFromAttributedText(text);
            // A failed conversion ends the write, even if PDF was requested as well.
            if (rtf.isEmpty())
                return false;
            data.setData(QString::fromLatin1(kRichTextMimeType), rtf);
            return true;
        }
    }
    // Reached when there is no text or no text kind was asked for, so an equation gives its PDF
    // only if neither plain nor rich text was requested.
    if (!requested(ServiceKind::Pdf))
        return false;
    const QByteArray pdf = sentPdf(targets);
    if (pdf.isEmpty())
        return false;
    data.setData(QString::fromLatin1(kPdfMimeType), pdf);
    return true;
}

bool CanvasServicesRequestor::readSelectionFromPasteboard(const QMimeData &data)
{
    const ServicesTargets targets = scanSelection(view_);
    // Tested before the text area: when the scan found both, the picture is the one replaced.
    if (targets.picture)
        return replacePictureWithText(view_, targets, data);
    CLVDocument *document = canvasContextOf(view_).document();
    if (!document) {
        canvasBeep();
        return false;
    }
    // Editing ends before the area is measured or changed; targets holds its own reference to the
    // area meanwhile.
    canvasContextOf(view_).selection().endEditing();
    const Point point = targets.text ? targets.text->hiddenBounds().center() : canvasContextOf(view_).visibleDocumentRect().center();
    {
        // The inner block closes this frame before the plain text step below opens its own, so the
        // two never nest.
        const CanvasCommandFrame frame(view_);
        if (placeReturnedPicture(view_, data, point)) {
            // The picture takes the text area's place.
            if (targets.text) {
                // Done while the area is still in the drawing, so the place it occupied is redrawn
                // after it goes.
                canvasContextOf(view_).invalidateGraphic(*targets.text);
                editContextOf(document)->removeGraphic(targets.text);
            }
            frame.nameStep("Paste");
            return true;
        }
    }
    const QString plain = data.hasFormat(QString::fromLatin1(kServicesPlainMimeType))
                              ? stringRemovingNulls(QString::fromUtf8(data.data(QString::fromLatin1(kServicesPlainMimeType))))
                              : QString();
    // Returned text needs a text area to go into; with none selected it is refused, not made into
    // a new area.
    if (!targets.text || plain.isEmpty()) {
        canvasBeep();
        return false;
    }
    const CanvasCommandFrame frame(view_);
    replaceTextKeepingAttributes(*targets.text, plain);
    frame.nameStep("Paste");
    return true;
}

} // namespace velloran
