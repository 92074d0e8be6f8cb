/*
 * Paints the pattern pick button and carries a choice from click, palette or menu to the
 * selection. A click only sends the current specifier again, while palette picks and menu choices
 * go through replaceSelectedPatternSpecifier, the one path that stores, applies, records, redraws
 * and registers undo. The item and the host may go away before the view does, so both are held by
 * guarded pointers and looked up at each use.
 */
#include "ui/toolbar/picks/CLVPatternPickToolbarView.h"

#include "attributes/CLVPattern.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/colorlists/ToolbarPatternColorLists.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/panels/picks/PatternTileDrawing.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVPatternPickView.h"
#include "ui/toolbar/picks/PatternPickSpecifierKeys.h"
#include "ui/toolbar/picks/PickPaletteRunner.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>

namespace velloran {

namespace {

constexpr char kChangePatternFillButtonUndoName[] = "Change Pattern Fill Button";
// These also fix the coordinates used in patternFillButtonImage, so a new size means laying out
// swatch, slash and arrow again.
constexpr int kPatternButtonWidth = 54;
constexpr int kPatternButtonHeight = 32;
// Where the palette's top-left corner lies within the toolbar; below the top of a full-screen
// window instead.
constexpr double kPatternPickPaletteXFraction = 0.3;
constexpr double kPatternPickPaletteYFraction = 0.2;
constexpr double kPatternPickFullScreenTop = 25;

// Called twice per shape, first wide and then narrow in another colour, so that the first stroke
// remains as an outline around the second.
void strokePatternButtonPolyline(QPainter &painter, const QPointF *points, int count, const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(points, count);
}

} // namespace

CLVPatternPickToolbarView::CLVPatternPickToolbarView(QSize size, CLVPatternPickToolbarMenuItem *item, ToolbarChoiceHost *host,
                                                     const QStringList &specifier)
    : CLVPatternPickToolbarView(size, item, host, specifier, defaultPatternSpecifier())
{
}

// The fallback replaces only an empty specifier; one with elements is taken as it is, so callers
// verify it beforehand.
CLVPatternPickToolbarView::CLVPatternPickToolbarView(QSize size, CLVPatternPickToolbarMenuItem *item, ToolbarChoiceHost *host,
                                                     const QStringList &specifier, const QStringList &fallback)
    : master_(item), host_(host), selectedSpecifier_(specifier.isEmpty() ? fallback : specifier)
{
    setFixedSize(size);
}

CLVPatternPickToolbarView::~CLVPatternPickToolbarView() = default;

std::shared_ptr<const CLVPattern> CLVPatternPickToolbarView::patternFillFromSpecifier(const QStringList &specifier) const
{
    return patternFillFromSpecifierArray(specifier, colorListNameForPatternPick(host_.get()));
}

std::unique_ptr<CLVPatternPickView> CLVPatternPickToolbarView::makePatternPickView(QPointF topLeft, const QStringList &specifier) const
{
    return std::make_unique<CLVPatternPickView>(topLeft, window(), colorListNameForPatternPick(host_.get()), specifier,
                                                toolbarTargetNamed(QLatin1String(kAppDelegateTargetName), windowServicesOf(host_.get())));
}

std::shared_ptr<const CLVPattern> CLVPatternPickToolbarView::currentPatternFill() const
{
    if (std::shared_ptr<const CLVPattern> fill = patternFillFromSpecifier(selectedSpecifier_))
        return fill;
    // Keeps the result non-null, which patternFillButtonImage relies on when it dereferences it.
    return std::make_shared<const CLVPattern>();
}

QImage CLVPatternPickToolbarView::patternFillButtonImage() const
{
    QImage image(kPatternButtonWidth, kPatternButtonHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Laid out with y growing upwards, as the badge of the colour picks.
    painter.translate(0, kPatternButtonHeight);
    // With y flipped, the swatch from y 4.5 to 28.5 lands between 3.5 and 27.5 from the top of the
    // image.
    painter.scale(1, -1);
    // The half-unit offsets centre a pen of width 1 on whole pixels, which keeps the frame lines
    // crisp under antialiasing.
    const QRectF swatch(14.5, 4.5, 24, 24);
    fillRectWithPatternTile(painter, swatch, currentPatternFill()->imagePattern().image, true);
    const QColor darkGray = pickNamedColor(toolbarThemeOf(host_.get()), "CLV_Icon_DarkGray", QColor(64, 64, 64));
    const QColor white = pickNamedColor(toolbarThemeOf(host_.get()), "CLV_Icon_White", Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(darkGray, 1));
    painter.drawRect(swatch);
    painter.setPen(QPen(white, 1));
    // One unit further in on each side, so the white frame lies directly inside the dark one.
    painter.drawRect(swatch.adjusted(1, 1, -1, -1));
    if (nothingPick(selectedSpecifier_)) {
        const QPointF slash[] = {{2, 27}, {23, 6}};
        // White of width 2 over dark gray of width 4 leaves a dark rim of 1 on either side, so the
        // slash shows on light and dark patterns alike.
        strokePatternButtonPolyline(painter, slash, 2, darkGray, 4);
        strokePatternButtonPolyline(painter, slash, 2, white, 2);
    }
    // The middle point has the lowest y, which the flip puts nearest the bottom edge, so the arrow
    // points down. Its outline takes the window colour to set it off from the swatch.
    const QPointF arrow[] = {{43.5, 6.5}, {39.75, 2}, {36, 6.5}};
    strokePatternButtonPolyline(painter, arrow, 3, QApplication::palette().color(QPalette::Window), 4);
    strokePatternButtonPolyline(painter, arrow, 3, pickAccentColor(toolbarThemeOf(host_.get())), 2);
    return image;
}

void CLVPatternPickToolbarView::rebuildButtonImage()
{
    setButtonImage(patternFillButtonImage());
}

// The choice itself does not change, so nothing is recorded with the host and no undo is
// registered here.
void CLVPatternPickToolbarView::applyCurrentChoice()
{
    if (master_)
        master_->patternPickViewSelectedPattern(selectedSpecifier_);
}

// Both lists are taken by value because callers pass a reference to selectedSpecifier_, which is
// overwritten below; by reference, from would turn into the new choice and undo would lead
// nowhere.
void CLVPatternPickToolbarView::replaceSelectedPatternSpecifier(QStringList from, QStringList to)
{
    if (to.isEmpty())
        return;
    // Stored before the action is sent, so that anything asking the view or the item for the
    // choice meanwhile gets the new one.
    selectedSpecifier_ = to;
    if (master_)
        master_->patternPickViewSelectedPattern(to);
    ToolbarChoiceHost *host = host_.get();
    if (host && master_)
        host->recordSelectedIdentifierForToolbarItem(to, *master_);
    rebuildButtonImage();
    if (master_)
        master_->updateMenuformPatternImage();
    CanvasContext *canvas = host ? host->canvas() : nullptr;
    // Without a canvas or document the choice still changes; it just cannot be undone.
    if (CLVDocument *document = canvas ? canvas->document() : nullptr) {
        // The registered step may outlive the view, so it holds a guarded pointer and does nothing
        // once the view is gone.
        QPointer<CLVPatternPickToolbarView> self(this);
        documentContextOf(document)->undoManager().registerUndo(this, [self, from, to] {
            // The swapped call runs this whole method again, so undoing also sends the action,
            // records the choice, updates button and menu, and registers the opposite step.
            if (self)
                self->replaceSelectedPatternSpecifier(to, from);
        });
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kChangePatternFillButtonUndoName)));
    }
}

// Exchanges the pattern and keeps the chosen colours. The specifier is built from keys alone, so a
// nothing marker in the old one is not carried over.
void CLVPatternPickToolbarView::trapPatternMenuFormAction(const QAction &entry)
{
    const std::shared_ptr<const CLVColorList> patterns = nuPatternToolbarColorList();
    // The entry's key; the pattern at its tag for an entry made without one.
    QString key = entry.data().toString();
    if (key.isEmpty()) {
        const int index = colorMenuEntryTag(entry);
        if (index < 0 || index >= patterns->count())
            return;
        key = patterns->allKeys()[index];
    }
    if (patterns->indexOfKey(key) == kNotFound)
        return;
    const QStringList &old = selectedSpecifier_;
    // Only a specifier of three or more elements names its own colours. For [P] or [P, marker] the
    // empty list passed below makes the helpers return the colour list's keys at index 1 for black
    // and 0 for white.
    const bool keepsColors = old.size() >= 3;
    const QString colorList = colorListNameForPatternPick(host_.get());
    const QStringList picked = specifierFromKeys({key, blackColorKeyWithSpecifierArray(keepsColors ? old : QStringList(), colorList),
                                                  whiteColorKeyWithSpecifierArray(keepsColors ? old : QStringList(), colorList)},
                                                 false);
    // A combination the lists do not hold comes back empty, and the current choice then stays
    // untouched.
    const QStringList verified = verifyPatternSpecifier(picked, colorList);
    if (!verified.isEmpty())
        replaceSelectedPatternSpecifier(old, verified);
}

// Opens the palette, lets it handle events until the runner returns, then applies its pick.
void CLVPatternPickToolbarView::runPatternPickView()
{
    QWidget *superview = parentWidget() ? parentWidget() : this;
    const QRect bounds = superview->rect();
    // For a toolbar 1000 wide and 50 high at (100, 200) on screen, the corner comes to x = 100 +
    // 300 = 400 and y = 200 + 0.8 * 50 = 240.
    const QPoint topLeft = superview->mapToGlobal(bounds.topLeft());
    // Screen y grows downwards: the corner lies 0.2 of the height above the toolbar's bottom.
    QPointF corner(topLeft.x() + kPatternPickPaletteXFraction * bounds.width(),
                   topLeft.y() + (1 - kPatternPickPaletteYFraction) * bounds.height());
    // Only the height changes in full screen: 25 below the window's top, with x still taken from
    // the toolbar.
    if (window()->isFullScreen())
        corner.setY(window()->frameGeometry().top() + kPatternPickFullScreenTop);
    // A copy, so that undo returns to the choice from before the palette opened, even if the
    // member changes while it is up.
    const QStringList opening = selectedSpecifier_;
    std::unique_ptr<CLVPatternPickView> palette = makePatternPickView(corner, opening);
    CLVPatternPickView &pick = *palette;
    // Every event goes to the palette, the first one included.
    pickPaletteRunnerFor(host_.get()).runPickPalette(pick, [&pick](const PickPaletteEvent &event) {
        return pick.updatePatternPickWithEvent(event);
    }, false);
    // Read before the palette is destroyed. The palette is gone by the time the pick is applied,
    // and an empty pick changes nothing.
    const QStringList picked = pick.currentPatternSpecifier();
    palette.reset();
    if (!picked.isEmpty())
        replaceSelectedPatternSpecifier(opening, picked);
}

void CLVPatternPickToolbarView::clickPickButton()
{
    applyCurrentChoice();
}

void CLVPatternPickToolbarView::holdPickButton()
{
    runPatternPickView();
}

void CLVPatternPickToolbarView::appearanceDidChange()
{
    // The desktop's appearance changed: the button's colours follow it.
    rebuildButtonImage();
}

} // namespace velloran
