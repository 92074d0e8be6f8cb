/*
 * Fills one clipboard item from the copied graphics and reports which further formats are still
 * owed. The selection is first widened by contained text and stripped of text link paths that lack
 * an end; the resulting list is what the loader expects. The loader writes the document's own
 * dictionary first, then the attribute kinds of a graphic copied alone, then text, and finally
 * either an equation's PDF or the list of promised formats. Data written here is complete at once,
 * while the returned formats carry no bytes yet and must be rendered by the caller.
 */
#include "canvas/clipboard/CanvasCopyItem.h"

#include "canvas/clipboard/PasteSpecialKinds.h"
#include "model/path/CLVDimensionAnnotation.h"

#include "application/CLVCopyPastePref.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/CanvasDragTypes.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/BezierPasteboardData.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/TextLinkPathRole.h"
#include "model/image/CLVPDFImage.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/roles/TextEditingRole.h"
#include "text/layout/RtfWriter.h"

#include <QMimeData>

#include <algorithm>

namespace velloran {

namespace {

QString copyMimeName(const char *type)
{
    return mimeTypeForPasteboardType(QString::fromLatin1(type));
}

QByteArray binaryPlist(const PlistValue &value)
{
    return plistToData(value, PlistFormat::Binary);
}

// Compares by identity, not by content. A null graphic is never contained, which is what makes a
// text link path with an open end count as dangling.
bool containsGraphic(const ClipboardGraphics &graphics, const CLVGraphic *graphic)
{
    return graphic && std::any_of(graphics.begin(), graphics.end(),
                                  [graphic](const std::shared_ptr<CLVGraphic> &g) { return g.get() == graphic; });
}

// A linked text path is copied only with both graphics it links.
bool danglingTextLinkPath(const ClipboardGraphics &graphics, const CLVGraphic &graphic)
{
    const auto *link = graphic.role<TextLinkPathRole>();
    if (!link)
        return false;
    const ConnectionTargetEnds ends = link->textLinkEnds();
    return !containsGraphic(graphics, ends.targetGraphicForSpot(0).get()) ||
           !containsGraphic(graphics, ends.targetGraphicForSpot(1).get());
}

// The attribute kinds of one copied graphic, in the item's order.
void writeAttributeKinds(CLVGraphic &graphic, const ClipboardGraphics &graphics, QMimeData &data)
{
    // Empty bytes set no format at all, so a reader that asks whether the kind is offered is not
    // led to data it cannot use.
    const auto put = [&data](const char *type, const QByteArray &bytes) {
        if (!bytes.isEmpty())
            data.setData(copyMimeName(type), bytes);
    };
    // Null for a graphic without a path role; the path kinds below test it before use.
    auto *bezier = graphic.role<PathRole>();
    if (graphic.acceptsStyle())
        if (const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle())
            put(kGraphicStylePasteboardType, binaryPlist(style->immutablePropertyList()));
    if (graphic.acceptsAnnotation() && bezier && bezier->annotation() && bezier->annotation()->hasAnnotation())
        put(kAnnotationPasteboardType, binaryPlist(bezier->annotation()->propertyListRepresentation()));
    // A dimension travels whole under its own type too, for Paste Dimension.
    if (CLVDimensionAnnotation *dimension = graphicDimensionAnnotation(graphic)) {
        CLVDimensionAnnotation copy(*dimension);
        put(kDimensionPasteboardType, binaryPlist(copy.propertyListRepresentation()));
    }
    // An identity transform is not offered, since pasting it would change nothing. This kind is
    // written as an XML property list, unlike the other property lists here, which are binary.
    if (graphic.acceptsFreeTransform())
        if (const CLVAffineTrans *transform = graphic.graphicTransform(); transform && transformIsNotIdentity(*transform))
            put(kTransformPasteboardType, plistToData(plistFromTransform(transform, ArchiveWriting{}), PlistFormat::Xml));
    // An attribute that is set but switched off is not offered: a path that keeps an arrow with
    // arrowIsOn() false puts no arrow on the clipboard.
    if (bezier) {
        if (graphic.acceptsArrow() && bezier->arrowIsOn() && bezier->arrow())
            put(kArrowPasteboardType, binaryPlist(bezier->arrow()->immutablePropertyList()));
        if (graphic.acceptsBrush() && bezier->brushIsOn() && bezier->brush()) {
            // Every copied graphic's brush that is on; with one graphic, a one-element array.
            PlistArray brushes;
            // The payload is an array even for one brush, so a reader has to unpack it, whereas
            // the other attribute kinds hold the property list itself.
            for (const std::shared_ptr<CLVGraphic> &other : graphics) {
                const auto *path = other->role<PathRole>();
                if (path && other->acceptsBrush() && path->brushIsOn() && path->brush())
                    brushes.append(path->brush()->immutablePropertyList());
            }
            put(kBrushPasteboardType, binaryPlist(brushes));
        }
    }
    if (graphic.acceptsDashes())
        if (const std::shared_ptr<const CLVDashPattern> dashes = graphic.dashPattern(); dashes && dashes->dash())
            put(kDashesPasteboardType, binaryPlist(dashes->immutablePropertyList()));
    if (bezier && graphic.acceptsCrossOver() && bezier->activeCrossOver())
        put(kCrossOverPasteboardType, binaryPlist(bezier->crossOver()->immutablePropertyList()));
    if (graphic.gradientFillIsOn() && graphic.gradientFill())
        put(kGradientFillPasteboardType, binaryPlist(graphic.gradientFill()->immutablePropertyList()));
    if (graphic.patternIsOn() && graphic.graphicPattern())
        put(kPatternPasteboardType, binaryPlist(graphic.graphicPattern()->immutablePropertyList()));
    if (graphic.hatchIsOn() && graphic.graphicHatch())
        put(kHatchPasteboardType, binaryPlist(graphic.graphicHatch()->immutablePropertyList()));
    if (graphic.shadowIsOn() && graphic.graphicShadow())
        put(kShadowPasteboardType, binaryPlist(graphic.graphicShadow()->immutablePropertyList()));
    if (bezier)
        if (const std::optional<QByteArray> path = bezierPasteboardDataForGraphics(graphics))
            put(kBezierPathPasteboardType, *path);
    if (const TextEditingRole *text = textTargetRole(graphic)) {
        if (const std::optional<QByteArray> paragraph = text->paragraphData())
            put(kParagraphPasteboardType, *paragraph);
        if (text->anyTabs())
            if (const std::optional<QByteArray> tabs = text->tabsData())
                put(kTabsPasteboardType, *tabs);
    }
}

// The PDF with its source annotated in it of a typeset equation copied alone; empty for any other
// graphic. A placed PDF that carries an equation's annotation but no record of it is given the
// record read from its data, so that the equation can be edited again from then on.
QByteArray copiedEquationPdf(CLVGraphic &graphic)
{
    auto *picture = placedPdfOf(&graphic);
    if (!picture)
        return {};
    // The record is stored on the graphic being copied, not on a copy of it, so copying can change
    // the model. A later copy finds the record and skips the read. The PDF data has to be set
    // before the record is moved into the picture.
    if (!picture->latexitEquation() && picture->imageData()) {
        if (std::optional<LatexitEquation> read = LatexitEquation::withAnnotatedPDFData(*picture->imageData())) {
            read->setPDFData(*picture->imageData());
            picture->setLatexitEquation(std::move(read));
        }
    }
    return picture->latexEquationAnnotatedPDFData();
}

} // namespace

// Contained text is appended behind the given graphics, once even if it was selected itself: a
// shape and its text both selected give two entries, not three. Null entries are dropped. The
// first loop walks the argument while the separate list grows, so appending cannot disturb the
// iteration.
ClipboardGraphics expandToIncludeContainedTextForCopy(const ClipboardGraphics &graphics)
{
    ClipboardGraphics expanded = graphics;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        if (std::shared_ptr<CLVGraphic> text = graphic->textContained(); text && !containsGraphic(expanded, text.get()))
            expanded.push_back(std::move(text));
    }
    // Judged against the whole list, before any path leaves it.
    ClipboardGraphics copied;
    // Testing against the growing result instead would make the outcome depend on order: for a
    // link path listed before its two graphics, the result would still be empty and the path would
    // be lost.
    copied.reserve(expanded.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : expanded) {
        if (graphic && !danglingTextLinkPath(expanded, *graphic))
            copied.push_back(graphic);
    }
    return copied;
}

// Only the first graphic with a text target counts, even when its text is empty; texts of later
// graphics are not joined to it. A group gives plain text but no rich text, so the two members can
// differ in whether they are filled.
CopiedText copiedTextOfGraphics(const ClipboardGraphics &graphics)
{
    CopiedText copied;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const TextEditingRole *target = graphic ? textTargetRole(*graphic) : nullptr;
        if (!target)
            continue;
        copied.plain = target->textTarget();
        if (!CLVGroup::asGroup(graphic.get()))
            if (const std::optional<AttributedText> text = target->textContents(); text && !text->text.isEmpty())
                copied.rtf = rtfDataFromAttributedText(*text);
        break;
    }
    return copied;
}

// An empty result does not mean failure. It comes back with the data untouched when there is
// nothing to copy or the document gives no dictionary, but also with the data filled when an
// equation's PDF was written or no format is left to promise.
QStringList loadCopyPasteboardItem(CLVDocument &document, const ClipboardGraphics &graphics,
                                   const CLVCopyPastePref &preferences, QMimeData &data)
{
    if (graphics.empty())
        return {};
    const std::optional<QByteArray> copy = document.documentCopeePasteDataForGraphics(graphics);
    if (!copy)
        return {};
    data.setData(copyMimeName(kCopyPasteboardType), *copy);
    // A list holding one null pointer does not count as single, so the dereferences that depend on
    // this flag are sound.
    const bool single = graphics.size() == 1 && graphics.front();
    if (single)
        writeAttributeKinds(*graphics.front(), graphics, data);

    const CopiedText text = copiedTextOfGraphics(graphics);
    // The preference and the presence of text must both hold, so a copy without text offers no
    // empty text format.
    if (preferences.richTextCopeePasteSpec().includeCopy && !text.rtf.isEmpty())
        data.setData(QString::fromLatin1(kRichTextMimeType), text.rtf);
    if (preferences.plainTextCopeePasteSpec().includeCopy && !text.plain.isEmpty())
        data.setData(QString::fromLatin1(kPlainTextMimeType), text.plain.toUtf8());

    // A typeset equation copied alone is its own PDF, given at once: it is exactly what the
    // equation editor made, so no picture or PDF of the graphic is promised.
    if (single) {
        // This early return comes after the dictionary, attributes and text, so an equation still
        // offers those. It also skips the icon format below.
        if (QByteArray equation = copiedEquationPdf(*graphics.front()); !equation.isEmpty()) {
            data.setData(QString::fromLatin1(kPdfMimeType), equation);
            return {};
        }
    }

    // The bitmap and the PDF by the preferences' copy order; PNG travels with the TIFF.
    QStringList promised;
    // With the PDF type listed before the TIFF type, the result is PDF, TIFF, PNG; with TIFF first
    // it is TIFF, PNG, PDF. A type matching neither is passed over, and without TIFF in the list
    // no PNG is promised.
    for (const QString &type : preferences.copeeTypesArray()) {
        if (type == preferences.pdfCopeePasteSpec().pasteboardTypeStr) {
            promised.append(QString::fromLatin1(kPdfMimeType));
        } else if (type == preferences.tiffCopeePasteSpec().pasteboardTypeStr) {
            promised.append(QString::fromLatin1(kTiffMimeType));
            promised.append(QString::fromLatin1(kPngMimeType));
        }
    }
    // Promised once and last, however many of the graphics ask for it.
    if (std::any_of(graphics.begin(), graphics.end(),
                    [](const std::shared_ptr<CLVGraphic> &graphic) { return graphic && graphic->requiresImageIcon(); }))
        promised.append(copyMimeName(kIconGraphicPasteboardType));
    return promised;
}

} // namespace velloran
