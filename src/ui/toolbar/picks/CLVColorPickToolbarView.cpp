/*
 * Keeps the colour key a toolbar button stands for and turns clicks and holds into colour changes.
 * A key may carry a nothing marker, which means no colour while the plain key stays remembered;
 * keyWithoutNothingMarker gives an empty string for an unmarked key, so an empty result here means
 * the key is already plain. A hold runs the palette and passes its candidate to
 * replaceSelectedColorKey, which stores the key, applies it through the item, records it with the
 * host and registers the undo. A click sends the current choice again.
 */
#include "ui/toolbar/picks/CLVColorPickToolbarView.h"

#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/WordCodes.h"
#include "model/colorlists/CLVColorList.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVColorPickView.h"
#include "ui/toolbar/picks/PickPaletteRunner.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"

#include <QEvent>

namespace velloran {

namespace {

constexpr char kChangeButtonFillColorUndoName[] = "Change Button Fill Color";
// Where the palette's top-left corner lies within the toolbar.
constexpr double kColorPickPaletteXFraction = 0.3;
constexpr double kColorPickPaletteYFraction = 0.2;

} // namespace

QString CLVColorPickToolbarView::colorListNameForColorPick(ToolbarColorListSettingHost &setting)
{
    // Runs once per process, on the first call, and so ahead of the lookups by name below.
    static const bool builtInListsMade = [] {
        (void)velloranHSBToolbarColorList();
        (void)webSafeColorList();
        return true;
    }();
    Q_UNUSED(builtInListsMade);
    QString name = setting.toolbarColorList();
    if (savedColorListNamed(name))
        return name;
    // The setting names no saved list, so the default name is stored in its place; when that list
    // exists, the next call matches at the first test.
    name = QString::fromLatin1(kDefaultToolbarColorListName);
    setting.setToolbarColorList(name);
    if (savedColorListNamed(name))
        return name;
    // The rebuilt list may end up under another name than the default. The setting then follows
    // the list's own name, so the name returned is also the one stored.
    const std::shared_ptr<const CLVColorList> rebuilt = rebuildVelloranHSBToolbarColorList();
    if (!savedColorListNamed(name)) {
        name = rebuilt->name();
        setting.setToolbarColorList(name);
    }
    return name;
}

QString CLVColorPickToolbarView::verifyColorSpecifier(const QStringList &specifier)
{
    return specifier.size() == 1 ? specifier.constFirst() : QString();
}

CLVColorPickToolbarView::CLVColorPickToolbarView(QSize size, CLVColorPickToolbarMenuItem *item, ToolbarChoiceHost *host,
                                                 const QString &selectColorKey)
    : colorPickList_(colorListNameForColorPick(toolbarColorListSettingFor(host))), master_(item), host_(host)
{
    setFixedSize(size);
    const std::shared_ptr<const CLVColorList> list = pickList();
    // Only the lookup uses the plain key; the member keeps the given key with its marker, so a
    // remembered choice of no colour survives. Without a list or a match the first key is taken,
    // which is empty for an empty list.
    const QString plain = keyWithoutNothingMarker(selectColorKey);
    const QString lookup = plain.isEmpty() ? selectColorKey : plain;
    if (!selectColorKey.isEmpty() && list && list->colorWithKey(lookup))
        colorPickKey_ = selectColorKey;
    else
        colorPickKey_ = firstColorKeyOfPickList();
}

CLVColorPickToolbarView::~CLVColorPickToolbarView() = default;

std::shared_ptr<const CLVColorList> CLVColorPickToolbarView::pickList() const
{
    return savedColorListNamed(colorPickList_);
}

QString CLVColorPickToolbarView::firstColorKeyOfPickList() const
{
    const std::shared_ptr<const CLVColorList> list = pickList();
    return list && list->count() > 0 ? list->allKeys().constFirst() : QString();
}

// Ignores the marker: a key that says no colour still yields the colour under it, so a caller that
// must tell the two apart tests the marker first, as applyCurrentChoice does.
std::optional<Color> CLVColorPickToolbarView::currentPickColor() const
{
    const std::shared_ptr<const CLVColorList> list = pickList();
    if (!list)
        return std::nullopt;
    const QString plain = keyWithoutNothingMarker(colorPickKey_);
    return list->colorWithKey(plain.isEmpty() ? colorPickKey_ : plain);
}

void CLVColorPickToolbarView::setImage(const QImage &image)
{
    setButtonImage(image);
}

void CLVColorPickToolbarView::applyCurrentChoice()
{
    if (!master_)
        return;
    if (!keyWithoutNothingMarker(colorPickKey_).isEmpty())
        master_->colorPickViewSelectedColor(std::nullopt);
    else
        master_->colorPickViewSelectedColor(currentPickColor());
}

// The keys are taken by value because runColorPickView passes colorPickKey_ itself as the old key,
// and that member is overwritten below while the old key is still needed for the undo.
void CLVColorPickToolbarView::replaceSelectedColorKey(QString from, QString to)
{
    if (from.isEmpty() || to.isEmpty())
        return;
    // Stays empty for a marked key, which is how no colour reaches the item. A plain key must have
    // a colour in the list, otherwise the method returns before anything has changed.
    std::optional<Color> object;
    if (keyWithoutNothingMarker(to).isEmpty()) {
        const std::shared_ptr<const CLVColorList> list = pickList();
        object = list ? list->colorWithKey(to) : std::nullopt;
        if (!object)
            return;
    }
    // Stored before the item is told, because the item badges the view again before it sends its
    // action.
    colorPickKey_ = to;
    if (master_) {
        master_->colorPickViewSelectedColor(object);
        master_->selectMenuFormSubmenuItemWithColorKey(to);
    }
    ToolbarChoiceHost *host = host_.get();
    if (host && master_)
        host->recordSelectedIdentifierForToolbarItem({to}, *master_);
    CanvasContext *canvas = host ? host->canvas() : nullptr;
    if (CLVDocument *document = canvas ? canvas->document() : nullptr) {
        // Undo runs this method with the keys swapped, which registers the opposite change in turn
        // and so gives redo: after A to B, it is called with B and A. The guard makes the step do
        // nothing once the view is gone. Without a canvas or document the change still applies but
        // gets no undo step.
        QPointer<CLVColorPickToolbarView> self(this);
        documentContextOf(document)->undoManager().registerUndo(this, [self, from, to] {
            if (self)
                self->replaceSelectedColorKey(to, from);
        });
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kChangeButtonFillColorUndoName)));
    }
    update();
}

void CLVColorPickToolbarView::runColorPickView()
{
    QWidget *superview = parentWidget() ? parentWidget() : this;
    // The fractions are of the parent's rectangle, not the button's. A toolbar 1000 wide and 50
    // high at screen (100, 200) puts the corner at (100 + 300, 200 + 40) = (400, 240).
    const QRect bounds = superview->rect();
    const QPoint topLeft = superview->mapToGlobal(bounds.topLeft());
    // Screen y grows downwards: the corner lies 0.2 of the height above the toolbar's bottom.
    QPointF corner(topLeft.x() + kColorPickPaletteXFraction * bounds.width(),
                   topLeft.y() + (1 - kColorPickPaletteYFraction) * bounds.height());
    CLVColorPickView palette(corner, window(), colorPickList_, colorPickKey_,
                             toolbarTargetNamed(QLatin1String(kAppDelegateTargetName), windowServicesOf(host_.get())));
    // Set before the palette runs: while this is off, the palette ignores clicks on its nothing
    // box and leaves the marker off the candidate.
    palette.setNothingPick_allow(master_ ? master_->nothingPick_allow() : false);
    pickPaletteRunnerFor(host_.get()).runPickPalette(palette, [&palette](const PickPaletteEvent &event) {
        return palette.updateColorPickWithEvent(event);
    }, true);
    // An empty or unchanged candidate is dropped, so closing the palette without a new choice adds
    // no undo step.
    const QString candidate = palette.candidateColorPickKey();
    if (!candidate.isEmpty() && candidate != colorPickKey_)
        replaceSelectedColorKey(colorPickKey_, candidate);
}

void CLVColorPickToolbarView::clickPickButton()
{
    applyCurrentChoice();
}

void CLVColorPickToolbarView::holdPickButton()
{
    runColorPickView();
}

void CLVColorPickToolbarView::appearanceDidChange()
{
    // The desktop's appearance changed: the button's colours follow it.
    if (master_)
        master_->rebadge();
}

} // namespace velloran
