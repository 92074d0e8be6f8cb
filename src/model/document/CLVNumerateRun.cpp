// Numbering a drawing: gather, keep, order, then number each graphic's text.
#include "model/properties/BaseTextFont.h"
#include "model/properties/CLVNumerate.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicOrder.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

namespace {

// Both names are looked up through graphicClassNamed when a number is added as text. If the lookup
// finds no class of that name, numerateAddText returns without adding anything.
constexpr char kNumerateTextAreaClassName[] = "CLVTextArea";
constexpr char kNumerateCenterTextClassName[] = "CLVCenterText";
// The base font of new numbers when the application names none.

std::shared_ptr<CLVGraphic> numerateConnectedTextArea(const CLVGraphic &graphic)
{
    // A graphic without connections ends the search before its list of connected graphics is asked
    // for.
    if (graphic.connectionRegistryEmpty())
        return nullptr;
    for (const std::shared_ptr<CLVGraphic> &connected : graphic.connectedGraphics()) {
        // Both roles are required: the first tells a text area from other connected graphics, the
        // second gives access to its contents. numerateExistingText dereferences the content role
        // without a test of its own and relies on this one. With several text areas connected, the
        // first in connection order is the one numbered.
        if (connected && connected->role<TextAreaRole>()
            && roleOf<TextContentRole>(connected.get()))
            return connected;
    }
    return nullptr;
}

// Fills text and answers true only when the graphic has the annotation role and that role reports
// a text. An empty text can still answer true here; graphicHasAnnotationTarget adds the test for
// emptiness.
bool numerateAnnotationText(const CLVGraphic &graphic, AttributedText &text)
{
    const auto *annotation = graphic.role<AnnotationRole>();
    return annotation && annotation->annotationText(text);
}

// The plain comparator of a sequence and reference, or of its page form; none for a pair the
// table lacks.
GraphicComparator numerateComparator(std::int32_t sequence, std::int32_t reference,
                                     const std::optional<PageNumbering> &pages)
{
    using Plain = int (CLVGraphic::*)(CLVGraphic &);
    using Paged = int (*)(CLVGraphic &, CLVGraphic &, const PageNumbering &);
    // The two pointers are set together by pick, one for each form of the same comparison, so
    // testing plain alone is enough to know that a pair was found. A new case should go through
    // pick with both forms, since a missing paged form would only show once page order is switched
    // on.
    Plain plain = nullptr;
    Paged paged = nullptr;
    const auto pick = [&](Plain p, Paged q) {
        plain = p;
        paged = q;
    };
    // Each sequence accepts just the references that make sense for its direction. Across with the
    // tops reference, for example, matches no branch, leaves both pointers null and ends in the
    // empty comparator below.
    switch (sequence) {
    case kNumerateSequenceAcross:
        if (reference == kNumerateReferenceLeftEdges)
            pick(&CLVGraphic::compareLeftEdges, compareLeftEdgesByPage);
        else if (reference == kNumerateReferenceCenters)
            pick(&CLVGraphic::compareCentersAcross, compareCentersAcrossByPage);
        else if (reference == kNumerateReferenceRightEdges)
            pick(&CLVGraphic::compareRightEdges, compareRightEdgesByPage);
        break;
    case kNumerateSequenceDown:
        if (reference == kNumerateReferenceCenters)
            pick(&CLVGraphic::compareCentersDown, compareCentersDownByPage);
        else if (reference == kNumerateReferenceBottomEdges)
            pick(&CLVGraphic::compareBottoms, compareBottomsByPage);
        else if (reference == kNumerateReferenceTops)
            pick(&CLVGraphic::compareTops, compareTopsByPage);
        break;
    case kNumerateSequenceAcrossThenDown:
        // Rows: graphics whose vertical extents meet compare across, the others down.
        if (reference == kNumerateReferenceLeftEdges)
            pick(&CLVGraphic::broadCompareTops, broadCompareTopsByPage);
        else if (reference == kNumerateReferenceCenters)
            pick(&CLVGraphic::broadCompareCentersDown, broadCompareCentersDownByPage);
        else if (reference == kNumerateReferenceRightEdges)
            pick(&CLVGraphic::broadCompareBottoms, broadCompareBottomsByPage);
        break;
    case kNumerateSequenceDownThenAcross:
        // Columns: graphics whose horizontal extents meet compare down, the others across.
        if (reference == kNumerateReferenceCenters)
            pick(&CLVGraphic::broadCompareCentersAcross, broadCompareCentersAcrossByPage);
        else if (reference == kNumerateReferenceBottomEdges)
            pick(&CLVGraphic::broadCompareRightEdges, broadCompareRightEdgesByPage);
        else if (reference == kNumerateReferenceTops)
            pick(&CLVGraphic::broadCompareLeftEdges, broadCompareLeftEdgesByPage);
        break;
    // Painting order ignores the reference. It returns its own lambdas because
    // comparePaintingOrder takes a pointer and so does not fit the Plain signature.
    case kNumerateSequencePaintingOrder:
        if (pages)
            return [pages](CLVGraphic &a, CLVGraphic &b) { return comparePaintingOrderByPage(a, b, *pages); };
        return [](CLVGraphic &a, CLVGraphic &b) { return a.comparePaintingOrder(&b); };
    default:
        break;
    }
    // An empty comparator is a valid answer: sortForNumerateWithArray tests for it and then leaves
    // the graphics in the order they were gathered.
    if (!plain)
        return {};
    // The lambda holds its own copy of pages, so the comparator does not depend on the caller's
    // optional staying alive.
    if (pages)
        return [pages, paged](CLVGraphic &a, CLVGraphic &b) { return paged(a, b, *pages); };
    return [plain](CLVGraphic &a, CLVGraphic &b) { return (a.*plain)(b); };
}

// A new text area (or centred text) holding the number, placed on the graphic's bounds (the
// lower half for a centred text) just above the graphic in its own layer, and contained by it.
void numerateAddText(CLVDocument &document, const std::shared_ptr<CLVGraphic> &graphic, const AttributedText &text,
                     bool centered)
{
    // The index is read before anything is inserted, because it fixes the place of the new text: a
    // graphic at index 3 gets its text at index 4. A graphic without a layer or an index has no
    // such place and is left alone.
    const Index index = graphic->graphicLayerIndex();
    CLVLayer *layer = graphic->graphicLayer();
    if (index == kNotFound || !layer)
        return;
    const CLVGraphicClass *kind = graphicClassNamed(
        QString::fromLatin1(centered ? kNumerateCenterTextClassName : kNumerateTextAreaClassName));
    if (!kind)
        return;
    Rect bounds = graphic->hiddenBounds();
    // Halving moves the top edge down by half the height and keeps the width. Bounds with y 100
    // and height 40 become y 120 and height 20.
    if (centered) {
        bounds.origin.y += bounds.size.height / 2;
        bounds.size.height /= 2;
    }
    // The class may offer a default graphic for the zone; otherwise its plain factory is tried, if
    // it has one.
    std::shared_ptr<CLVGraphic> made = kind->defaultGraphicWithZone(bounds);
    if (!made)
        made = kind->make ? kind->make() : nullptr;
    auto *content = roleOf<TextContentRole>(made.get());
    // Up to this point the document is unchanged, so giving up here leaves no half-made text and
    // no undo step behind.
    if (!content)
        return;
    // The bounds are set again for both ways of making the graphic, since make() is never told the
    // zone.
    made->setHiddenBounds(bounds);
    made->setHiddenBoundsValid(true);
    // The insertion primitive puts graphics into the active layer; the text belongs beside its
    // graphic, so that layer is active for the insertion and the states are put back after it,
    // both undoable within the same step.
    std::optional<PlistArray> restoreStates;
    if (layer != document.activeLayer()) {
        // The states are recorded before the active layer changes, otherwise the record would
        // already name the new one. The undo action carries its own copy, as restoreStates is gone
        // once this function returns.
        restoreStates = CLVDocument::recordLayerStates(document.layers());
        document.undoManager().registerUndo(&document, [&document, states = *restoreStates] {
            document.setValuesForLayersWithRecordArray(states);
        });
        document.setActiveLayer(layer);
    }
    document.insertGraphic(made, index + 1);
    if (restoreStates)
        document.setValuesForLayersWithRecordArray(*restoreStates);
    // The tie is made from both sides: the text learns its containing graphic and that graphic's
    // tag, and the graphic registers the text as a connection. The contents follow once the text
    // is in the document and tied.
    content->setContainingGraphic(graphic.get(), graphic->graphicTagString_Required());
    graphic->registerConnectionFromGraphic(made);
    content->setClvAttributedContents(text);
}

TextRunAttributes numerateBaseAttributes(const DocumentServices &services)
{
    TextRunAttributes base;
    const DocumentApplicationHost *application = services.application;
    const std::optional<QFont> font = application ? application->appBaseFont() : std::nullopt;
    // The application may be absent or may name no font; in both cases baseTextFont() stands in,
    // so new numbers have a font either way.
    base.font = font.value_or(baseTextFont());
    base.paragraphStyle = ParagraphStyle();
    return base;
}

} // namespace

CLVGraphic::GraphicList CLVNumerate::graphicsForNumerateWithDoc(CLVDocument &document) const
{
    switch (choice_) {
    case kNumerateChoiceActiveLayer:
        return document.activeLayer() ? document.activeLayer()->graphics() : CLVGraphic::GraphicList();
    case kNumerateChoiceVisible:
        return document.graphicsForOnLayersIncludeGuides(false);
    case kNumerateChoiceAllLayers:
        return document.graphicsForAllInstanciatedUnlockedLayersIncludeGuides(false);
    // The controller hands out raw pointers. shared_from_this turns them into owning ones, which
    // keeps the graphics alive through the run; it requires that each graphic is already owned by
    // a shared_ptr. Without a controller the list is empty.
    case kNumerateChoiceSelected: {
        CLVGraphic::GraphicList selected;
        if (DocumentControllerHost *controller = document.graphicController()) {
            for (CLVGraphic *graphic : controller->orderedSelectedGraphics()) {
                if (graphic)
                    selected.push_back(graphic->shared_from_this());
            }
        }
        return selected;
    }
    default:
        return {};
    }
}

bool CLVNumerate::graphicHasAnnotationTarget(const CLVGraphic &graphic)
{
    AttributedText text;
    // An annotation with empty text counts as none. Such a graphic is therefore skipped when
    // existing annotations are numbered, but is eligible when annotations are to be added.
    return graphic.acceptsAnnotation() && numerateAnnotationText(graphic, text) && !text.text.isEmpty();
}

bool CLVNumerate::graphicHasTextTarget(const CLVGraphic &graphic)
{
    return numerateConnectedTextArea(graphic) != nullptr;
}

// The adding targets are the reverse of the existing-text ones: a graphic that already has an
// annotation, or a connected text area, is refused so that it does not get a second one. Both
// text-adding targets share one test, as they differ only in the kind of text made.
bool CLVNumerate::selectForNumerateWithGraphic(CLVGraphic &graphic) const
{
    switch (target_) {
    case kNumerateTargetAnnotation:
        return graphicHasAnnotationTarget(graphic);
    case kNumerateTargetText:
        return graphicHasTextTarget(graphic);
    case kNumerateTargetAnnotationOrText:
        return graphicHasAnnotationTarget(graphic) || graphicHasTextTarget(graphic);
    case kNumerateTargetAddAnnotation:
        return !graphicHasAnnotationTarget(graphic) && graphic.acceptsAnnotation();
    case kNumerateTargetAddText:
    case kNumerateTargetAddCenteredText:
        return !graphicHasTextTarget(graphic) && graphic.acceptsTextInsert();
    // An unknown target keeps no graphic. The default branch of numerateDocument is thus reached
    // only for the three targets that number existing text.
    default:
        return false;
    }
}

CLVGraphic::GraphicList CLVNumerate::selectForNumerateWithArray(const CLVGraphic::GraphicList &graphics) const
{
    CLVGraphic::GraphicList kept;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // Null entries are dropped here, which lets the sort and the numbering loop dereference
        // every graphic without a test. The order of the input is kept.
        if (graphic && selectForNumerateWithGraphic(*graphic))
            kept.push_back(graphic);
    }
    return kept;
}

void CLVNumerate::sortForNumerateWithArray(CLVGraphic::GraphicList &graphics, CLVDocument &document) const
{
    std::optional<PageNumbering> pages;
    // The page lookup refers to the document's own page specification but copies the page size. It
    // must not outlive the document, which holds here because the comparator is used and dropped
    // within this function.
    if (pageSequence_)
        pages.emplace(PageNumbering{[&spec = document.pagesSpec(), size = document.pageSize()](Point point) {
                                        return spec.pageNumberOfPoint(point, size);
                                    },
                                    document.pagesSpec().numberAcrossFirst()});
    const GraphicComparator comparator = numerateComparator(sequence_, reference_, pages);
    if (comparator)
        sortGraphics(graphics, comparator);
}

void CLVNumerate::numerateDocument(CLVDocument &document)
{
    // The loop runs over a list of its own, not over a layer's. Texts inserted along the way
    // therefore neither disturb the iteration nor get numbered themselves.
    CLVGraphic::GraphicList graphics = selectForNumerateWithArray(graphicsForNumerateWithDoc(document));
    sortForNumerateWithArray(graphics, document);
    const TextRunAttributes base = numerateBaseAttributes(document.services());
    // One running number serves the whole loop. numerateExistingText takes it by reference, so a
    // change made for one graphic carries over to the next in sorted order.
    std::int64_t number = firstNumber_;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        switch (target_) {
        case kNumerateTargetAddAnnotation:
            if (graphic->acceptsAnnotation())
                document.updateAnnotationWithGraphic(*graphic, buildNumerateStringWithNumber(number, base), 1);
            break;
        case kNumerateTargetAddText:
        case kNumerateTargetAddCenteredText:
            numerateAddText(document, graphic, buildNumerateStringWithNumber(number, base),
                            target_ == kNumerateTargetAddCenteredText);
            break;
        default:
            numerateExistingText(document, *graphic, number);
            break;
        }
    }
    // With this option on, the next run starts from where the number stands now; with it off, each
    // run starts from the same first number.
    if (updateFirstNumber_)
        firstNumber_ = number;
}

void CLVNumerate::numerateExistingText(CLVDocument &document, CLVGraphic &graphic, std::int64_t &number) const
{
    AttributedText text;
    // When either kind of text is allowed, a non-empty annotation wins. A graphic with both an
    // annotation and a connected text area has only its annotation numbered, and the text area is
    // not even looked up.
    const bool fromAnnotation = (target_ == kNumerateTargetAnnotation
                                 || (target_ == kNumerateTargetAnnotationOrText && graphicHasAnnotationTarget(graphic)));
    const std::shared_ptr<CLVGraphic> textArea = fromAnnotation ? nullptr : numerateConnectedTextArea(graphic);
    if (fromAnnotation) {
        if (!numerateAnnotationText(graphic, text))
            return;
    } else if (textArea) {
        textArea->role<TextContentRole>()->clvAttributedContents(text);
    } else {
        return;
    }
    // A false answer means there is nothing to store, so the document is not touched.
    if (!processNumerateString(text, number))
        return;
    if (textArea) {
        document.updateTextWithGraphic(*textArea, text);
        return;
    }
    // Only the annotation path gets this far, because the text-area path has returned above. The
    // annotation's current show mode is passed back so that renumbering does not alter how it is
    // shown.
    if (graphic.acceptsAnnotation()) {
        const auto *annotation = graphic.role<AnnotationRole>();
        document.updateAnnotationWithGraphic(graphic, text, annotation ? annotation->annotationShowMode() : 1);
    }
}

} // namespace velloran
