#include "canvas/clipboard/PastedGraphicTags.h"

#include "canvas/clipboard/CanvasClipboard.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/DocumentControllerHost.h"

#include <QSet>
#include <QString>

namespace velloran {

namespace {

// A fresh tag is drawn again while it equals a tag the set arrived with: renumbering one graphic
// onto another's old tag would make the later rewrite move the first graphic's references too.
// The tags are compared as numbers, so that a tag written in lower case counts as the same tag.
constexpr int kPasteTagDraws = 16;

QString freshPasteTagString(const QSet<std::uint32_t> &arrivedTags, std::uint32_t *tag)
{
    QString tagString = buildGraphicTagStringSettingTag(tag);
    for (int draw = 1; draw < kPasteTagDraws && arrivedTags.contains(*tag); ++draw)
        tagString = buildGraphicTagStringSettingTag(tag);
    return tagString;
}

} // namespace

void newPasteIDsWithArray(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    std::vector<std::shared_ptr<CLVGraphic>> individuals;
    std::vector<std::shared_ptr<CLVGraphic>> referring;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        graphic->addIndividualGraphicsToMutableArray(individuals);
        if (graphic->requiresConnectionCheck())
            referring.push_back(graphic);
    }

    QSet<std::uint32_t> arrivedTags;
    arrivedTags.reserve(qsizetype(individuals.size()));
    for (const std::shared_ptr<CLVGraphic> &graphic : individuals)
        arrivedTags.insert(graphicTagFromString(graphic->graphicTagString()));

    // A set in which nothing refers to another graphic (whole layers of plain shapes, most
    // pastes) has no references to follow or drop: each graphic only takes its new tag.
    if (referring.empty()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : individuals) {
            std::uint32_t tag = 0;
            graphic->setGraphicTagString(freshPasteTagString(arrivedTags, &tag));
            graphic->setGraphicTag(tag);
        }
        return;
    }

    std::vector<QString> newTagStrings;
    newTagStrings.reserve(individuals.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : individuals) {
        std::uint32_t tag = 0;
        const QString tagString = freshPasteTagString(arrivedTags, &tag);
        const QString oldTagString = graphic->graphicTagString();
        for (const std::shared_ptr<CLVGraphic> &other : referring)
            other->changeReferencesWithTagString(oldTagString, tag, tagString, graphic);
        graphic->setGraphicTag(tag);
        graphic->setGraphicTagString(tagString);
        newTagStrings.push_back(tagString);
    }
    // Only a graphic that asks for the check holds references (requiresConnectionCheck), so the
    // others have none to drop.
    for (const std::shared_ptr<CLVGraphic> &graphic : referring)
        graphic->cleanDanglineConnectionsWithValidTagStrings(newTagStrings);
}

std::vector<std::shared_ptr<CLVGraphic>> pastedGraphicsFromMimeData(CLVDocument &document, const QMimeData &data)
{
    CLVError error;
    const ClipboardGraphics graphics = graphicsFromMimeData(document, data, &error);
    if (graphics.empty()) {
        // A refused paste says why; nothing was added.
        if (!error.isNull())
            if (DocumentControllerHost *controller = document.graphicController())
                controller->presentError(error);
        return {};
    }
    newPasteIDsWithArray(graphics);
    return graphics;
}

std::shared_ptr<CLVGraphic> addPastedGraphic(CLVDocument &document, const std::shared_ptr<CLVGraphic> &graphic)
{
    std::shared_ptr<CLVGraphic> placed = graphic;
    if (graphic->travelingScaleDictionary()) {
        if (std::shared_ptr<CLVGraphic> swapped = document.addGraphicAllowSwap(graphic))
            placed = swapped;
    } else {
        document.addGraphic(graphic);
    }
    if (!placed->graphicLayer())
        return nullptr;
    placed->setTravelingScaleDictionary(std::nullopt);
    placed->generateAllBounds();
    return placed;
}

} // namespace velloran
