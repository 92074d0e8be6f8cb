/*
 * Builds the item models behind the character and family pop-ups. Character models are built on
 * first request for a family and kind and then kept, so a return to a family costs only a lookup.
 * The family list is made in two steps: characterFamilyTitles orders the names and places a
 * divider, and fillCharacterFamilyModel turns them into rows.
 */
#include "ui/details/text/DetailsCharacterPopups.h"

#include "text/fonts/CharacterNames.h"
#include "text/fonts/FontMenuTitles.h"

#include <QStandardItemModel>

#include <algorithm>

namespace velloran {

namespace {

std::int32_t characterMenuKindOf(CharacterPopupKind kind)
{
    switch (kind) {
    case CharacterPopupKind::Alphanumeric: return kCharacterMenuAlphanumeric;
    case CharacterPopupKind::Extended: return kCharacterMenuExtended;
    case CharacterPopupKind::Control: break;
    }
    return kCharacterMenuControl;
}

// Each row carries its item's tag under Qt::UserRole, which is how the inspector finds and reads
// characters. An empty set still gets one row, "None", whose tag the pop-up action ignores. The
// model takes ownership of the rows when the column is appended.
std::unique_ptr<QStandardItemModel> buildCharacterModel(const QString &family, CharacterPopupKind kind)
{
    auto model = std::make_unique<QStandardItemModel>();
    const std::vector<CharacterMenuItem> &items = menuItemArrayWithFontFamily(family, characterMenuKindOf(kind));
    QList<QStandardItem *> rows;
    rows.reserve(qsizetype(std::max<std::size_t>(items.size(), 1)));
    if (items.empty())
        rows.push_back(new QStandardItem(QStringLiteral("None")));
    for (const CharacterMenuItem &item : items)
        rows.push_back(new QStandardItem(item.title));
    if (items.empty())
        rows.front()->setData(kCharacterMenuNoneTag, Qt::UserRole);
    for (std::size_t i = 0; i < items.size(); ++i)
        rows[qsizetype(i)]->setData(items[i].tag, Qt::UserRole);
    // One column appended at once: a row at a time would signal every insertion.
    model->appendColumn(rows);
    return model;
}

} // namespace

CharacterPopupModels::CharacterPopupModels() = default;
CharacterPopupModels::~CharacterPopupModels() = default;

QStandardItemModel &CharacterPopupModels::model(const QString &family, CharacterPopupKind kind)
{
    // Indexing creates an empty slot for a new family, and only the kind asked for is built. The
    // cache keeps ownership, so callers may hold the model's address only as long as this object
    // lives.
    std::unique_ptr<QStandardItemModel> &slot = models_[family][std::size_t(kind)];
    if (!slot) {
        slot = buildCharacterModel(family, kind);
        ++builds_;
    }
    return *slot;
}

QStringList characterFamilyTitles(const QStringList &favorites, const QStringList &familiesUsed)
{
    QStringList names = favorites + familiesUsed;
    removeDuplicateFamilyNames(names);
    const auto used = [&familiesUsed](const QString &name) { return familiesUsed.contains(name); };
    // Families used in the text come first, each group in case-sensitive order. With favorites
    // Delta and Alpha and Charlie in use, the list is Charlie, the two divider rows, Alpha, Delta.
    std::stable_sort(names.begin(), names.end(), [&used](const QString &a, const QString &b) {
        const bool aUsed = used(a);
        const bool bUsed = used(b);
        if (aUsed != bUsed)
            return aUsed;
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    const auto firstOther = std::find_if_not(names.begin(), names.end(), used);
    if (firstOther != names.end()) {
        // The position is taken as a number because inserting may invalidate the iterator. Both
        // inserts use the same place, so the placeholder, inserted last, ends up above the blank.
        const qsizetype at = firstOther - names.begin();
        names.insert(at, QString::fromLatin1(kCharacterPopupBlank));
        names.insert(at, QString::fromLatin1(kCharacterPopupPlaceholder));
    }
    return names;
}

void fillCharacterFamilyModel(QStandardItemModel &model, const QStringList &titles)
{
    model.clear();
    QList<QStandardItem *> rows;
    rows.reserve(titles.size());
    for (const QString &title : titles) {
        auto *item = new QStandardItem(title);
        // The divider rows stay in the list, so row numbers match the titles, but they cannot be
        // chosen.
        if (title == QLatin1String(kCharacterPopupPlaceholder) || title == QLatin1String(kCharacterPopupBlank))
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        rows.push_back(item);
    }
    model.appendColumn(rows);
}

} // namespace velloran
