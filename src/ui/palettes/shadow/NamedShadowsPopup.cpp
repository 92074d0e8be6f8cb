/*
 * Fills a combo box from a list of named shadows and keeps its selection and enabled items in step
 * with the shadow being shown. Building comes first: it records the positions of the command
 * items, which synchronising then uses to select and enable. Synchronising records the matching
 * item, and removal acts on that record. Each named item carries its list index as its tag,
 * because item positions and list indexes can differ.
 */
#include "ui/palettes/shadow/NamedShadowsPopup.h"

#include "foundation/LocalizedStrings.h"
#include "ui/ControlTouches.h"
#include "ui/palettes/shadow/NamedShadows.h"
#include "ui/panels/CLVPanel.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace velloran {

namespace {

constexpr int kNamedShadowTagData = Qt::UserRole;

} // namespace

NamedShadowsPopup::NamedShadowsPopup(QComboBox *popup, NamedShadowList *list, std::function<void()> beep)
    : popup_(popup)
    , list_(list)
    , beep_(std::move(beep))
{
}

int NamedShadowsPopup::tagAt(int item) const
{
    const QVariant tag = popup_->itemData(item, kNamedShadowTagData);
    return tag.isValid() ? tag.toInt() : kNamedShadowCommandTag;
}

void NamedShadowsPopup::buildNamedShadowsPopUp()
{
    popup_->clear();
    selectItem_ = saveItem_ = removeItem_ = lastUsedItem_ = -1;
    if (list_->isEmpty())
        list_->readNamedShadows();
    if (list_->isEmpty())
        return;
    const auto add = [this](const QString &title, int tag) {
        popup_->addItem(title, tag);
        return popup_->count() - 1;
    };
    selectItem_ = add(clvLocalizedString(QStringLiteral("Select")), kNamedShadowCommandTag);
    popup_->insertSeparator(popup_->count());
    // Entries without a name get no item, so positions drift from indexes: with the names A, empty
    // and C, items 2 and 3 carry the tags 0 and 2.
    for (Index i = 0; i < list_->entries().count(); ++i) {
        const QString name = list_->nameAt(i);
        if (!name.isEmpty())
            add(clvLocalizedString(name), int(i));
    }
    popup_->insertSeparator(popup_->count());
    saveItem_ = add(clvLocalizedString(QStringLiteral("Save")), kNamedShadowCommandTag);
    removeItem_ = add(clvLocalizedString(QStringLiteral("Remove")), kNamedShadowCommandTag);
}

void NamedShadowsPopup::enableItem(int item, bool enabled)
{
    auto *model = qobject_cast<QStandardItemModel *>(popup_->model());
    if (!model || item < 0)
        return;
    if (QStandardItem *entry = model->item(item))
        entry->setEnabled(enabled);
}

void NamedShadowsPopup::syncNamedShadowsPopupWithShadow(const CLVShadow &shadow)
{
    lastUsedItem_ = -1;
    const Index match = list_->indexOfShadowMatching(shadow);
    if (match != kNotFound && popup_->count() > 2) {
        // Names start at item 2, after "Select" and a separator. A matching entry that has no item
        // leaves the record at -1, as if nothing matched.
        for (int item = 2; item < popup_->count(); ++item) {
            if (tagAt(item) == int(match)) {
                lastUsedItem_ = item;
                break;
            }
        }
    }
    if (saveItem_ < 0 || removeItem_ < 0 || popup_->count() == 0)
        return;
    enableItem(saveItem_, lastUsedItem_ < 0);
    enableItem(removeItem_, lastUsedItem_ >= 0);
    popup_->setCurrentIndex(lastUsedItem_ < 0 ? selectItem_ : lastUsedItem_);
}

bool NamedShadowsPopup::removeNamedShadowAction()
{
    if (lastUsedItem_ < 0) {
        beepThrough(beep_);
        return false;
    }
    const bool removed = list_->removeShadowAt(tagAt(lastUsedItem_));
    // Removal moves later entries down by one, so the old tags no longer fit. Rebuilding also
    // clears the record until the next synchronisation.
    buildNamedShadowsPopUp();
    return removed;
}

} // namespace velloran
