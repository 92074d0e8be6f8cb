// The reflow of a chain of linked text areas: the chain's contents joined in one storage, laid
// out across one container per area, and each area's share written back as its contents,
// undoably and only where it changed.
#include "text/area/CLVTextArea.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextContainer.h"
#include "text/editing/EditRichText.h"
#include "text/links/TextLinkFlow.h"

#include <algorithm>
#include <unordered_set>

namespace velloran {

namespace {

constexpr char kReflowTextActionName[] = "Reflow Text";

// The area bound to the container; none for a container of another kind or without a host.
CLVTextArea *reflowAreaOfContainer(const TextContainer *container)
{
    const auto *textContainer = dynamic_cast<const CLVTextContainer *>(container);
    return textContainer ? dynamic_cast<CLVTextArea *>(textContainer->hostTextAres()) : nullptr;
}

// Replaces the area's contents undoably when the share differs in length or characters; an
// area whose text differs only in attributes keeps its own. Answers whether it changed.
bool giveAreaItsShare(CLVTextArea &area, const AttributedText &share)
{
    if (area.clvAttributedContents().text == share.text)
        return false;
    area.swapOldTextContents(area.clvAttributedContents(), share);
    return true;
}

void releaseTextLinkFlowContainers(TextLinkFlow &flow, std::size_t keep)
{
    TextLayoutManager &layout = flow.layoutManager;
    while (layout.textContainers().size() > keep) {
        const std::size_t last = layout.textContainers().size() - 1;
        if (auto *container = dynamic_cast<CLVTextContainer *>(layout.textContainers()[last].get()))
            container->clearHostText();
        layout.removeTextContainerAtIndex(Index(last));
    }
}

} // namespace

bool CLVTextArea::reflowApplies() const
{
    return allowTextLink_ && postLinkTextConnector() != nullptr;
}

void CLVTextArea::setNeedsReflow(bool flag)
{
    // This area and every later one that still has an outgoing link; the walk ends at an area
    // already marked on the way.
    std::unordered_set<const CLVTextArea *> visited;
    for (CLVTextArea *area = this; area && area->reflowApplies() && visited.insert(area).second;
         area = area->postLinkTextO())
        area->setFlag(kTextAreaFlagNeedsReflow, flag);
}

void CLVTextArea::reflowText()
{
    if (reflowApplies() && needsReflow())
        callReflowText();
}

void CLVTextArea::fullReflowText()
{
    firstLinkedArea()->callReflowText();
}

void CLVTextArea::purgeReflow()
{
    const DocumentControllerHost *controller = graphicController();
    if (controller && controller->editingGraphic()) {
        setFlag(kTextAreaFlagNeedsReflow, false);
        return;
    }
    if (reflowApplies())
        reflowText();
}

TextLinkFlow &CLVTextArea::linkedTextStorage()
{
    if (!flowTextStorage_)
        flowTextStorage_ = std::make_unique<TextLinkFlow>();
    TextLinkFlow &flow = *flowTextStorage_;
    TextLayoutManager &layout = flow.layoutManager;
    const std::vector<CLVTextArea *> chain = linkedChainFromHere();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        std::shared_ptr<CLVTextContainer> container;
        if (i < layout.textContainers().size())
            container = std::dynamic_pointer_cast<CLVTextContainer>(layout.textContainers()[i]);
        if (!container) {
            container = std::make_shared<CLVTextContainer>(Size{kLargeTextContainerExtent, kLargeTextContainerExtent});
            if (i < layout.textContainers().size())
                releaseTextLinkFlowContainers(flow, i);
            layout.addTextContainer(container);
        }
        container->loadHostText(chain[i]);
        container->setContainerSize(chain[i]->hiddenBounds().size);
        container->prepareFlowAroundGraphics();
    }
    AttributedText joined;
    for (const CLVTextArea *area : chain) {
        const AttributedText &contents = area->clvAttributedContents();
        if (contents.text.isEmpty())
            continue;
        if (joined.text.isEmpty()) {
            joined = contents;
            continue;
        }
        const Index offset = joined.text.size();
        joined.text += contents.text;
        for (TextRun run : contents.runs) {
            run.location += offset;
            joined.runs.push_back(std::move(run));
        }
    }
    flow.storage.setAttributedText(joined);
    releaseTextLinkFlowContainers(flow, chain.size());
    return flow;
}

void CLVTextArea::callReflowText()
{
    TextLinkFlow &flow = linkedTextStorage();
    TextLayoutManager &layout = flow.layoutManager;
    const std::vector<std::shared_ptr<TextContainer>> containers = layout.textContainers();
    const Index length = flow.storage.length();
    if (containers.empty() || length == 0) {
        // Nothing to lay out: every area of the chain is left empty.
        bool changed = false;
        for (const std::shared_ptr<TextContainer> &container : containers) {
            if (CLVTextArea *area = reflowAreaOfContainer(container.get()))
                changed |= giveAreaItsShare(*area, AttributedText{});
        }
        if (changed) {
            if (CLVDocument *document = graphicDocument(); document && documentContextOf(document)->undoManager().undoActionName().isEmpty())
                documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kReflowTextActionName)));
        }
        setNeedsReflow(false);
        return;
    }
    layout.ensureLayout();
    std::vector<const TextContainer *> used;
    bool changed = false;
    const AttributedText &all = flow.storage.attributedText();
    TextContainer *container = layout.textContainerForGlyphAtIndex(0);
    const TextContainer *lastContainer = nullptr;
    CLVRange lastRange;
    bool overflow = container == nullptr;
    // A chain is never longer than its container list, so the walk is bounded by it too.
    for (std::size_t step = 0; container && step < containers.size(); ++step) {
        used.push_back(container);
        const CLVRange range = layout.glyphRangeForTextContainer(*container);
        if (range.length == 0)
            break;
        lastContainer = container;
        lastRange = range;
        if (CLVTextArea *area = reflowAreaOfContainer(container))
            changed |= giveAreaItsShare(*area, attributedSubstring(all, range));
        if (range.end() >= length)
            break;
        container = layout.textContainerForGlyphAtIndex(range.end());
        overflow = container == nullptr;
    }
    if (overflow) {
        // No container holds the rest: the last area keeps it, so that no text is lost. When not
        // even the first glyph found room, the whole text goes there.
        const TextContainer *keeper = lastContainer ? lastContainer : containers.back().get();
        const Index from = lastContainer ? lastRange.location : 0;
        if (CLVTextArea *area = reflowAreaOfContainer(keeper)) {
            changed |= giveAreaItsShare(*area, attributedSubstring(all, {from, length - from}));
            if (std::find(used.begin(), used.end(), keeper) == used.end())
                used.push_back(keeper);
        }
    }
    for (const std::shared_ptr<TextContainer> &candidate : containers) {
        if (std::find(used.begin(), used.end(), candidate.get()) != used.end())
            continue;
        if (CLVTextArea *area = reflowAreaOfContainer(candidate.get()))
            changed |= giveAreaItsShare(*area, AttributedText{});
    }
    CLVDocument *document = graphicDocument();
    if (changed && document && documentContextOf(document)->undoManager().undoActionName().isEmpty())
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kReflowTextActionName)));
    setNeedsReflow(false);
}

void CLVTextArea::cleanFlowTextStorage()
{
    // An area that flows from none (nearly every area: each changes document several times as
    // a drawing opens) has only its own storage to let go, without the set of the walk.
    CLVTextArea *previous = preLinkTextO();
    if (!previous) {
        if (flowTextStorage_) {
            releaseTextLinkFlowContainers(*flowTextStorage_, 0);
            flowTextStorage_.reset();
        }
        return;
    }
    // Back to the first area; an area met twice ends the walk.
    std::unordered_set<const CLVTextArea *> visited;
    for (CLVTextArea *area = this; area && visited.insert(area).second; area = area->preLinkTextO()) {
        if (!area->flowTextStorage_)
            continue;
        releaseTextLinkFlowContainers(*area->flowTextStorage_, 0);
        area->flowTextStorage_.reset();
    }
}

void CLVTextArea::setGraphicDocument(CLVDocument *document)
{
    if (document == nullptr || document != graphicDocument())
        cleanFlowTextStorage();
    CLVGraphic::setGraphicDocument(document);
}

} // namespace velloran
