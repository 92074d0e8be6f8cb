/*
 * Turns rows of the toolbar catalogue into toolbar items for one drawing window. An identifier is
 * looked up as a row, and buildItem either passes it to the pop-down or tool-menu builder or makes
 * the item itself and gives it image, texts, action, target and tag in that order. Pop-downs come
 * back through the same lookup to build their members. Targets are found from the controller, the
 * canvas and the choice host at the moment of building; once cleanControllerTriad has cleared
 * those, items can still be built, but canvas and controller rows no longer get a live target from
 * them.
 */
#include "ui/toolbar/CLVDocToolbarDelegate.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/PropertyList.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/panels/toolbar/ToolbarImages.h"
#include "ui/toolbar/CLVSpaceToolbarItem.h"
#include "ui/toolbar/CLVToolToolbarMenuItem.h"
#include "ui/toolbar/CLVToolbarMenuItem.h"
#include "ui/toolbar/CLVZoomToolbarMenuItem.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/toolbar/ToolbarCanvasTarget.h"
#include "ui/toolbar/ToolbarCatalogue.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/ToolbarIdentifiers.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"
// The gradient pick.
#include "ui/toolbar/picks/CLVGradientPickToolbarMenuItem.h"
// The pattern and texture picks.
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/toolbar/WindowToolbarHost.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVTexturePickToolbarMenuItem.h"

#include <QMainWindow>

namespace velloran {

namespace {

constexpr QChar kPilcrow{0x00B6};

// Catalogue texts are optional: a null key gives an empty string instead of a lookup.
QString toolbarLocalizedOrEmpty(const char *key)
{
    return key ? clvLocalizedString(QString::fromUtf8(key)) : QString();
}

// The delegate as the space item's target: its action does nothing.
class SpaceToolbarItemTarget : public ToolbarActionTarget {
public:
    void performToolbarAction(const QString &, CLVToolbarItem *) override {}
    bool validateToolbarItem(const CLVToolbarItem &) const override { return false; }
};

// The row's label; the paragraph items and the text-alignment pop-down put the pilcrow and a
// blank before the localised word.
QString toolbarRowLabel(const ToolbarCatalogueRow &row)
{
    const QString label = toolbarLocalizedOrEmpty(row.label);
    // A row labelled "Left" reads "¶ Left" when its paragraph flag is set.
    return row.paragraphLabel ? QString(kPilcrow) + QLatin1Char(' ') + label : label;
}

// The gradient pick's view takes the size of the "CLVGradientYesButton" image, else the size of
// the button image it draws.
QSize gradientPickViewSize()
{
    const std::optional<QIcon> image = toolbarResourceImage(QStringLiteral("CLVGradientYesButton"));
    const QList<QSize> sizes = image ? image->availableSizes() : QList<QSize>();
    // A missing image and an image that lists no sizes both end in the fixed 54 by 32.
    return sizes.isEmpty() ? QSize(54, 32) : sizes.constFirst();
}

} // namespace

CLVDocToolbarDelegate::CLVDocToolbarDelegate(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas,
                                             ToolbarChoiceHost *choices)
    : allowed_(velloran::toolbarAllowedItemIdentifiers()),
      defaults_(velloran::toolbarDefaultItemIdentifiers()),
      controller_(controller),
      document_(document),
      canvas_(canvas),
      choices_(choices),
      selfTarget_(std::make_unique<SpaceToolbarItemTarget>())
{
    // Without a host from the caller, one is made for the controller's window. With no window
    // either, choices_ stays empty, and the methods below have to allow for that.
    if (!choices && controller_ && controller_->window())
        choices_ = GuardedChoiceHost(new WindowToolbarHost(*controller_, controller_->window()));
}

CLVDocToolbarDelegate::~CLVDocToolbarDelegate()
{
    // The toolbar's controller is told to let go before this delegate is destroyed, so that it
    // does not go on asking it for items.
    if (toolbarController_)
        toolbarController_->detachDelegate();
}

void CLVDocToolbarDelegate::setToolbarController(DocumentToolbarController *controller)
{
    toolbarController_ = controller;
}

void CLVDocToolbarDelegate::cleanControllerTriad()
{
    // The three pointers and the host are dropped together, because the methods here test them
    // separately and a partly cleared set would still reach into the window.
    controller_ = nullptr;
    document_ = nullptr;
    canvas_ = nullptr;
    choices_ = GuardedChoiceHost();
}

const QStringList &CLVDocToolbarDelegate::toolbarSelectableItemIdentifiers() const
{
    // The qualifier is needed: inside the class the bare name means this method, which would call
    // itself without end.
    return velloran::toolbarSelectableItemIdentifiers();
}

QString CLVDocToolbarDelegate::builderNameForIdentifier(const QString &identifier)
{
    const ToolbarCatalogueRow *row = toolbarCatalogueRow(identifier);
    // An unknown identifier gives an empty name, just as itemForItemIdentifier gives null for it.
    return row ? QString::fromLatin1(row->builder) : QString();
}

std::unique_ptr<CLVToolbarItem> CLVDocToolbarDelegate::itemForItemIdentifier(const QString &identifier) const
{
    const ToolbarCatalogueRow *row = toolbarCatalogueRow(identifier);
    return row ? buildItem(*row) : nullptr;
}

CLVToolbar *CLVDocToolbarDelegate::windowToolbar() const
{
    return choices_.get() ? choices_.get()->windowToolbar() : nullptr;
}

SharedToolbarPalette *CLVDocToolbarDelegate::targetNamed(const QString &name) const
{
    const ToolbarChoiceHost *choices = choices_.get();
    // The name is looked up even without a host; the window's services are then passed as null.
    return toolbarTargetNamed(name, choices ? choices->windowServices() : nullptr);
}

ToolbarActionTarget *CLVDocToolbarDelegate::targetForRow(const ToolbarCatalogueRow &row) const
{
    switch (row.targetKind) {
    case ToolbarTargetKind::Canvas:
        // canvas_ serves only as a condition here: the context passed on is the one the controller
        // has now. Either pointer missing leads to a null context.
        return toolbarCanvasTarget(canvas_ && controller_ ? controller_->canvasContext() : nullptr);
    case ToolbarTargetKind::SharedPalette:
        return targetNamed(QString::fromLatin1(row.paletteName));
    case ToolbarTargetKind::AppDelegate:
        return targetNamed(QString::fromLatin1(kAppDelegateTargetName));
    case ToolbarTargetKind::Controller:
        return controller_ ? windowControllerToolbarTarget(*controller_) : nullptr;
    case ToolbarTargetKind::Delegate:
        // The delegate keeps ownership of this target; the item only receives a plain pointer to
        // it.
        return selfTarget_.get();
    case ToolbarTargetKind::Toolbar:
        return toolbarCustomizeTarget(windowToolbar());
    case ToolbarTargetKind::None:
        break;
    }
    return nullptr;
}

std::unique_ptr<CLVToolbarItem> CLVDocToolbarDelegate::buildItem(const ToolbarCatalogueRow &row) const
{
    const QString identifier = QString::fromLatin1(row.identifier);
    // These kinds leave early because their builders pass all texts to a factory and need none of
    // the image, target and tag steps below.
    switch (row.kind) {
    case ToolbarItemKind::Popdown:
    case ToolbarItemKind::ZoomPopdown:
        return buildPopdown(row);
    case ToolbarItemKind::ToolMenu:
        return buildToolMenu(row);
    default:
        break;
    }
    std::unique_ptr<CLVToolbarItem> item;
    if (row.kind == ToolbarItemKind::Space)
        item = std::make_unique<CLVSpaceToolbarItem>(identifier);
    else if (row.kind == ToolbarItemKind::Duplicable)
        item = std::make_unique<CLVToolbarMenuItem>(identifier);
    else if (row.kind == ToolbarItemKind::ColorPickLight || row.kind == ToolbarItemKind::ColorPickDark
             || row.kind == ToolbarItemKind::ColorPickDarkNoNothing)
        item = CLVColorPickToolbarMenuItem::makeForCatalogueKind(identifier, row.kind, toolbarRowLabel(row), choices_.get());
    // The gradient pick: its view is sized like the button image, which it draws itself.
    else if (row.kind == ToolbarItemKind::GradientPick)
        item = CLVGradientPickToolbarMenuItem::make(identifier, gradientPickViewSize(), toolbarRowLabel(row),
                                                    toolbarLocalizedOrEmpty(row.paletteLabel), toolbarLocalizedOrEmpty(row.toolTip),
                                                    choices_.get());
    // The pattern and texture picks draw their own button.
    else if (row.kind == ToolbarItemKind::PatternPick)
        item = CLVPatternPickToolbarMenuItem::make(identifier, toolbarRowLabel(row), toolbarRowLabel(row), QString(), choices_.get());
    else if (row.kind == ToolbarItemKind::TexturePick)
        item = CLVTexturePickToolbarMenuItem::make(identifier, toolbarRowLabel(row), toolbarRowLabel(row), QString(), choices_.get());
    else
        item = std::make_unique<CLVToolbarItem>(identifier);

    // The image comes before any text, as every builder does it; the gradient and pattern
    // picks and fill items name theirs, the other picks draw their own.
    switch (row.kind) {
    case ToolbarItemKind::GradientPick:
        // When the resource is missing the item simply keeps whatever image it was made with; this
        // holds for the other named images too.
        if (auto image = toolbarResourceImage(QStringLiteral("CLVGradientYesButton")))
            item->setImage(*image);
        break;
    case ToolbarItemKind::PatternPick:
    case ToolbarItemKind::TexturePick:
        if (auto image = toolbarResourceImage(QStringLiteral("CLVPatternYesButton")))
            item->setImage(*image);
        break;
    case ToolbarItemKind::ColorPickLight:
    case ToolbarItemKind::ColorPickDark:
    case ToolbarItemKind::ColorPickDarkNoNothing:
        // Stops these kinds from falling into the default case, which would load an image for an
        // item that draws its own.
        break;
    default:
        if (identifier == QLatin1String("GradientYesToolbarIdentifier")) {
            if (auto image = toolbarResourceImage(QStringLiteral("CLVGradientYesButton")))
                item->setImage(*image);
        } else if (identifier == QLatin1String("PatternYesToolbarIdentifier")) {
            if (auto image = toolbarResourceImage(QStringLiteral("CLVPatternYesButton")))
                item->setImage(*image);
        } else {
            // The theme comes from the choice host, so the host has to be in place before items
            // are built.
            loadToolbarImage(*item, toolbarThemeOf(choices_.get()));
        }
        break;
    }

    const QString label = toolbarRowLabel(row);
    item->setLabel(label);
    // The label stands in only when the row names no palette label. For the pattern and texture
    // picks, which were made with the label in both places, this is where the row's own palette
    // label comes in.
    item->setPaletteLabel(row.paletteLabel ? toolbarLocalizedOrEmpty(row.paletteLabel) : label);
    item->setActionName(QString::fromLatin1(row.action));
    item->setTarget(targetForRow(row));
    // A tag of the row wins, and 0 counts as having none. A gradient pick with 0 thus gets the
    // menu item tag, while a plain item with 0 keeps the tag it was made with.
    if (row.tag)
        item->setTag(row.tag);
    else if (row.kind != ToolbarItemKind::Plain && row.kind != ToolbarItemKind::Duplicable
             && row.kind != ToolbarItemKind::Space && row.kind != ToolbarItemKind::Customize)
        item->setTag(kToolbarMenuItemTag);
    // Set only when the row has one, so a tool tip given by a factory is not wiped with an empty
    // text.
    if (row.toolTip)
        item->setToolTip(toolbarLocalizedOrEmpty(row.toolTip));
    // Only items in the selectable list can show a checked state; the other two builders apply the
    // same rule.
    item->setCheckable(toolbarSelectableItemIdentifiers().contains(identifier));
    return item;
}

std::unique_ptr<CLVToolbarItem> CLVDocToolbarDelegate::buildPopdown(const ToolbarCatalogueRow &row) const
{
    const QString identifier = QString::fromLatin1(row.identifier);
    const QString label = toolbarRowLabel(row);
    const QString paletteLabel = toolbarLocalizedOrEmpty(row.paletteLabel);
    const QString toolTip = toolbarLocalizedOrEmpty(row.toolTip);
    // Every pop-down gathers fresh members: it never shares an item with the toolbar.
    ToolbarItemList members;
    // Members are built through the full lookup, so a member may itself be a pop-down. The
    // catalogue must therefore not let a pop-down contain itself, directly or through another, or
    // the building would not end. Members without a row are left out.
    for (const QString &member : toolbarCatalogueMembers(row)) {
        if (std::unique_ptr<CLVToolbarItem> item = itemForItemIdentifier(member))
            members.push_back(std::move(item));
    }
    std::unique_ptr<CLVToolbarMenuItem> item;
    if (row.kind == ToolbarItemKind::ZoomPopdown)
        item = CLVZoomToolbarMenuItem::makeWithItems(identifier, members, label, paletteLabel, toolTip, choices_.get());
    else
        item = CLVToolbarMenuItem::makeWithItems(identifier, members, label, paletteLabel, toolTip, choices_.get());
    // A factory may return null, and that null is passed on to the caller.
    if (item)
        item->setCheckable(toolbarSelectableItemIdentifiers().contains(identifier));
    return item;
}

std::unique_ptr<CLVToolbarItem> CLVDocToolbarDelegate::buildToolMenu(const ToolbarCatalogueRow &row) const
{
    const QString identifier = QString::fromLatin1(row.identifier);
    SharedToolbarPalette *palette = targetNamed(QString::fromLatin1(row.paletteName));
    // The label is localised directly, without toolbarRowLabel, so a paragraph flag on a tool-menu
    // row has no effect.
    auto item = CLVToolToolbarMenuItem::make(identifier, palette, toolbarLocalizedOrEmpty(row.label), toolbarLocalizedOrEmpty(row.paletteLabel),
                                             toolbarLocalizedOrEmpty(row.toolTip), choices_.get());
    item->setCheckable(toolbarSelectableItemIdentifiers().contains(identifier));
    return item;
}

void CLVDocToolbarDelegate::toolbarDidRemoveItem(const CLVToolbarItem *item) const
{
    // Undo actions are looked up by the item's view, so an item without one has nothing to drop.
    if (!canvas_ || !item || !item->view())
        return;
    CLVDocument *document = canvas_->document();
    if (!document)
        return;
    // Actions registered for the view would otherwise stay in the undo manager after the item has
    // left the toolbar, and undoing could still call on it.
    documentContextOf(document)->undoManager().removeAllActionsWithTarget(item->view());
}

void CLVDocToolbarDelegate::loadToolImages() const
{
    // Without a host there is no toolbar to load images for, and the call does nothing.
    if (const CLVToolbar *toolbar = windowToolbar())
        velloran::loadToolImages(*toolbar);
}

// Accepts a flat array that alternates string and array, such as "a", [1], "b", [2], and returns
// the argument itself, not a copy, so the result lasts only as long as the object passed in. An
// empty array passes too.
const PlistValue *CLVDocToolbarDelegate::validatedSelectedButtonPairs(const PlistValue &object)
{
    if (!object.isArray())
        return nullptr;
    const PlistArray &pairs = object.toArray();
    // An odd count means a key without its value, so three elements are refused before any is
    // looked at.
    if (pairs.count() % 2 != 0)
        return nullptr;
    for (Index index = 0; index < pairs.count(); ++index) {
        const PlistValue &element = pairs.at(index);
        // Even places must hold strings and odd places arrays; one misfit rejects the whole value,
        // and nothing is repaired or skipped.
        if (index % 2 == 0 ? !element.isString() : !element.isArray())
            return nullptr;
    }
    return &object;
}

} // namespace velloran
