#include "canvas/clipboard/PastedGraphicTags.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"

#include <QSet>
#include <QString>

namespace velloran {

namespace {

// A fresh tag is drawn again while it equals a tag the set arrived with: renumbering one graphic
// onto another's old tag would make the later rewrite move the first graphic's references too.
constexpr int kPasteTagDraws = 16;

QString freshPasteTagString(const QSet<QString> &arrivedTags, std::uint32_t *tag)
{
    QString tagString = buildGraphicTagStringSettingTag(tag);
    for (int draw = 1; draw < kPasteTagDraws && arrivedTags.contains(tagString); ++draw)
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

    QSet<QString> arrivedTags;
    arrivedTags.reserve(qsizetype(individuals.size()));
    for (const std::shared_ptr<CLVGraphic> &graphic : individuals)
        arrivedTags.insert(graphic->graphicTagString());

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
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            graphic->cleanDanglineConnectionsWithValidTagStrings(newTagStrings);
    }
}

} // namespace velloran
