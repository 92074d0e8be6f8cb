// The records' side that touches the menus: capturing an item with its submenu, recording a
// program retitle, and giving an item the record's title and key equivalent.
#include "ui/menus/keys/CLVMenuRecord.h"

#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/libraries/LibraryMenuItems.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

constexpr int kMenuRecordWindowMenuTag = 800000;
// Submenus deeper than this are not captured: the resource allows far fewer, and a menu that
// holds itself must not recurse for ever.
constexpr int kMenuRecordMaximumDepth = 32;

// Items with a submenu that is the program's own list (libraries, fonts, recent files): the
// item is recorded, its changing list is not.
bool menuRecordSubmenuIsSkipped(int tag)
{
    return tag == 9729000 || tag == 9905002 || tag == 9905003 || tag == 9905009;
}

MenuRecordPtr menuRecordCapture(const QAction *item, const CLVMenuRecord *parentRecord, const QAction *parentItem,
                                int depth);

} // namespace

bool CLVMenuRecord::menuTagIsFixed(int tag)
{
    return (tag >= 718001 && tag <= 718004) || tag == 801000 || tag == 9516004 || tag == 9516005 || tag == 9524002
        || tag == 9729000 || tag == 9905002 || tag == 9905003 || tag == 9905009 || (tag >= 9908000 && tag <= 9909000);
}

MenuRecordPtr CLVMenuRecord::menuRecordWithMenuItem(const QAction *item, const CLVMenuRecord *parentRecord,
                                                    const QAction *parentItem)
{
    return menuRecordCapture(item, parentRecord, parentItem, 0);
}

namespace {

MenuRecordPtr menuRecordCapture(const QAction *item, const CLVMenuRecord *parentRecord, const QAction *parentItem,
                                int depth)
{
    if (!item)
        return nullptr;
    const int tag = menuItemTag(item);
    // The Window menu's list of open windows changes with every window: it is not captured.
    if (tag == 0 && parentItem && menuItemTag(parentItem) == kMenuRecordWindowMenuTag)
        return nullptr;

    auto record = std::make_shared<CLVMenuRecord>();
    record->setCapturedTag(tag);
    QString title;
    if (item->isSeparator()) {
        title = QLatin1String(kMenuRecordSeparatorTitle);
        record->setChangeAllowed(false);
    } else {
        title = menuItemTitle(item);
        if (title.isEmpty() && !parentRecord)
            title = QLatin1String(kMenuRecordApplicationName);
    }
    record->setMenuNames(parentRecord ? parentRecord->menuNames() + QStringList{title} : QStringList{title});

    const QMenu *submenu = item->menu();
    if (submenu && !menuRecordSubmenuIsSkipped(tag)) {
        MenuRecordList children;
        if (depth < kMenuRecordMaximumDepth) {
            for (const QAction *subitem : submenu->actions()) {
                if (MenuRecordPtr child = menuRecordCapture(subitem, record.get(), item, depth + 1))
                    children.push_back(std::move(child));
            }
        }
        record->setChildrenMenuRecords(std::move(children));
    } else {
        const MenuKeyEquivalent equivalent = menuItemKeyEquivalent(item);
        if (!equivalent.isEmpty()) {
            record->setCommandChar(equivalent.key);
            record->setCommandKeyMask(equivalent.mask);
        }
    }
    if (CLVMenuRecord::menuTagIsFixed(tag))
        record->setChangeAllowed(false);
    return record;
}

// Whether the child record is the record of the submenu's item. The tag decides where both
// have one; otherwise the title, which may be the path's own last title or the user's.
bool menuRecordFitsItem(const CLVMenuRecord &child, int tag, const QString &title)
{
    if (tag != 0 && child.capturedTag() == tag)
        return true;
    return (!child.menuNames().isEmpty() && child.menuNames().constLast() == title) || child.name() == title;
}

} // namespace

bool CLVMenuRecord::setAndRecordMenuItem(const QAction *item, const QString &newTitle, const QAction *parentItem,
                                         QStringList *oldPath)
{
    if (!item)
        return false;
    const QString ownName = name();
    if (ownName.isEmpty())
        return false;
    if (!parentItem) {
        const QString itemTitle = menuItemTitle(item);
        // The tag also finds an item the user renamed after the capture.
        const bool sameItem = (!itemTitle.isEmpty() && itemTitle == ownName)
            || (capturedTag_ != 0 && capturedTag_ == menuItemTag(item));
        if (sameItem) {
            if (oldPath)
                *oldPath = menuNames_;
            if (menuName_)
                menuName_ = newTitle;
            if (!menuNames_.isEmpty())
                menuNames_.last() = newTitle;
            return true;
        }
    } else if (menuItemTitle(parentItem).isEmpty()) {
        return false;
    }
    // Below the parent item's own record the item is looked for among its children directly.
    const QAction *childParent = parentItem && menuItemTitle(parentItem) == ownName ? nullptr : parentItem;
    for (const MenuRecordPtr &child : children_) {
        if (child->setAndRecordMenuItem(item, newTitle, childParent, oldPath))
            return true;
    }
    return false;
}

void CLVMenuRecord::applyToMenuItem(QAction *item) const
{
    if (!item || item->isSeparator() || !changeAllowed_)
        return;
    const QString ownName = name();
    // A library element item keeps the empty title it has while the menu shows icons alone.
    if (!ownName.isEmpty() && menuItemTakesRecordedTitle(item))
        setMenuItemTitleIfDifferent(item, ownName);

    QMenu *submenu = item->menu();
    if (!submenu) {
        MenuKeyEquivalent equivalent = menuItemKeyEquivalent(item);
        // Without a key in the record the item loses its key and keeps its mask.
        equivalent.key = hasKeyEquivalent() ? *commandChar_ : QString();
        if (hasKeyEquivalent())
            equivalent.mask = std::uint32_t(commandKeyMask_);
        if (!(equivalent == menuItemKeyEquivalent(item)))
            setMenuItemKeyEquivalent(item, equivalent);
        return;
    }

    const QList<QAction *> subitems = submenu->actions();
    const bool sameCount = qsizetype(children_.size()) == subitems.size();
    for (qsizetype index = 0; index < subitems.size(); ++index) {
        QAction *subitem = subitems.at(index);
        const QString title = menuItemTitle(subitem);
        if (subitem->isSeparator() || title.isEmpty())
            continue;
        const int tag = menuItemTag(subitem);
        const CLVMenuRecord *child = nullptr;
        if (sameCount && menuRecordFitsItem(*children_[std::size_t(index)], tag, title))
            child = children_[std::size_t(index)].get();
        for (const MenuRecordPtr &candidate : children_) {
            if (child)
                break;
            if (tag != 0 && candidate->capturedTag() == tag)
                child = candidate.get();
        }
        for (const MenuRecordPtr &candidate : children_) {
            if (child)
                break;
            if (menuRecordFitsItem(*candidate, 0, title))
                child = candidate.get();
        }
        if (child)
            child->applyToMenuItem(subitem);
    }
}

} // namespace velloran
