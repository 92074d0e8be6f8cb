/*
 * Draws the toolbar's gradient button and changes the gradient specifier behind it. A quick click
 * sends the current specifier again through the menu item, while a hold runs the palette and hands
 * its result to replaceSelectedGradientSpecifier(), as does a pick from the menu form. Apart from
 * the plain setter, that method alone replaces the specifier after construction; it also sends and
 * records the choice, remakes the image and registers the undo. The menu item and the host can go
 * away before the view, so both are held through guards.
 */
#include "ui/toolbar/picks/CLVGradientPickToolbarView.h"

#include "attributes/CLVGradientFill.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "ui/panels/picks/GradientSwatchDrawing.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/CLVGradientPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVGradientPickView.h"
#include "ui/toolbar/picks/PickPaletteRunner.h"
#include "ui/toolbar/picks/ToolbarGradients.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>

namespace velloran {

namespace {

constexpr char kChangeGradientFillButtonUndoName[] = "Change Gradient Fill Button";
constexpr int kGradientButtonWidth = 54;
constexpr int kGradientButtonHeight = 32;
// Where the palette's top-left corner lies within the toolbar.
constexpr double kGradientPickPaletteXFraction = 0.3;
constexpr double kGradientPickPaletteYFraction = 0.2;

// Callers stroke the same points twice, at width 4 and then at width 2 in another colour, which
// leaves a rim of 1 unit on either side of the thinner line. The order matters: a wide stroke
// drawn last would hide the thin one.
void strokeGradientButtonPolyline(QPainter &painter, const QPointF *points, int count, const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(points, count);
}

} // namespace

// An empty specifier is replaced by the default one, a lone gradient dictionary, which is itself
// empty when there are no gradients. The image is made last because drawing it reads both the host
// and the specifier.
CLVGradientPickToolbarView::CLVGradientPickToolbarView(QSize size, CLVGradientPickToolbarMenuItem *item, ToolbarChoiceHost *host,
                                                       const GradientSpecifier &specifier)
    : master_(item), host_(host),
      selectedSpecifier_(specifier.isEmpty() ? defaultGradientSpecifier(gradientsForGradientPick(host)) : specifier)
{
    setFixedSize(size);
    remakeImage();
}

CLVGradientPickToolbarView::~CLVGradientPickToolbarView() = default;

// The result is never null. A one-element specifier yields nothing from
// gradientFillFromSpecifierArray(), so the default form shows the horizontal fallback. That
// fallback is changed on a local copy, which leaves the shared default as it was.
std::shared_ptr<const CLVGradientFill> CLVGradientPickToolbarView::currentGradientFill() const
{
    if (std::shared_ptr<const CLVGradientFill> gradient =
            gradientFillFromSpecifierArray(selectedSpecifier_, colorListNameForGradientPick(host_.get())))
        return gradient;
    CLVMutableGradientFill horizontal(*CLVGradientFill::sharedDefaultDefault());
    horizontal.setGradientFillType(GradientFillType::Horizontal);
    return std::make_shared<const CLVGradientFill>(horizontal);
}

void CLVGradientPickToolbarView::drawCurrentGradient(QPainter &painter) const
{
    // The three transforms below take x to x + 14 and y to 33 - y, so (0.5, 4.5) lands on (14.5,
    // 28.5) and (24.5, 28.5) on (38.5, 4.5). save() and restore() confine this to the swatch,
    // since the two outlines after it are given in the caller's coordinates.
    painter.save();
    // The swatch is laid out at (0.5, 4.5) and moved onto (14.5, 4.5) upside down, as the
    // canvas's flipped coordinates show a gradient.
    painter.translate(26.5, 16.5);
    painter.scale(1, -1);
    painter.translate(-12.5, -16.5);
    const QRectF laidOut(0.5, 4.5, 24, 24);
    drawGradientSwatch(painter, laidOut, *currentGradientFill());
    QPen line(pickNamedColor(toolbarThemeOf(host_.get()), "CLV_Icon_DarkGray", QColor(64, 64, 64)), 1);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(laidOut);
    painter.restore();

    const QRectF swatch(14.5, 4.5, 24, 24);
    QPen outer(pickNamedColor(toolbarThemeOf(host_.get()), "CLV_Icon_DarkGray", QColor(64, 64, 64)), 1);
    outer.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outer);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch);
    QPen inner(pickNamedColor(toolbarThemeOf(host_.get()), "CLV_Icon_White", Qt::white), 1);
    inner.setJoinStyle(Qt::RoundJoin);
    painter.setPen(inner);
    // One unit in on each side: the light line follows a 22 × 22 square at (15.5, 5.5), just
    // inside the dark one.
    painter.drawRect(swatch.adjusted(1, 1, -1, -1));
}

QImage CLVGradientPickToolbarView::gradientFillButtonImage() const
{
    QImage image(kGradientButtonWidth, kGradientButtonHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The image is laid out with y growing upwards.
    painter.translate(0, kGradientButtonHeight);
    // With the translation this maps y to 32 - y. The arrow's tip at y 2 lands 30 pixels from the
    // top and its ends at 6.5 land at 25.5, so it points down.
    painter.scale(1, -1);
    drawCurrentGradient(painter);
    const QColor darkGray = pickNamedColor(toolbarThemeOf(host_.get()), "CLV_Icon_DarkGray", QColor(64, 64, 64));
    if (nothingPick(selectedSpecifier_)) {
        const QPointF slash[] = {{2, 27}, {23, 6}};
        strokeGradientButtonPolyline(painter, slash, 2, darkGray, 4);
        strokeGradientButtonPolyline(painter, slash, 2, pickNamedColor(toolbarThemeOf(host_.get()), "CLV_Icon_White", Qt::white), 2);
    }
    // The colour pick's pop-down arrow, 15 points further right.
    const QPointF arrow[] = {{43.5, 6.5}, {39.75, 2}, {36, 6.5}};
    strokeGradientButtonPolyline(painter, arrow, 3, QApplication::palette().color(QPalette::Window), 4);
    strokeGradientButtonPolyline(painter, arrow, 3, pickAccentColor(toolbarThemeOf(host_.get())), 2);
    return image;
}

// The button shows a stored image. setSelectedGradientSpecifier() does not refresh it, so a caller
// of that setter has to call this as well for the swatch to match.
void CLVGradientPickToolbarView::remakeImage()
{
    setButtonImage(gradientFillButtonImage());
}

void CLVGradientPickToolbarView::applyCurrentChoice()
{
    if (master_)
        master_->gradientPickViewSelectedGradient(selectedSpecifier_);
}

void CLVGradientPickToolbarView::replaceSelectedGradientSpecifier(const GradientSpecifier &from, const GradientSpecifier &to)
{
    if (to.isEmpty())
        return;
    // Stored before the action goes out, so code that reads the view while the action runs sees
    // the new choice.
    selectedSpecifier_ = to;
    if (master_)
        master_->gradientPickViewSelectedGradient(to);
    ToolbarChoiceHost *host = host_.get();
    if (host && master_)
        host->recordSelectedIdentifierForToolbarItem(recordedSelectionFromSpecifier(to), *master_);
    remakeImage();
    if (master_)
        master_->updateMenuformGradientImage();
    // Without a canvas or a document the change still stands, but no undo is registered for it.
    CanvasContext *canvas = host ? host->canvas() : nullptr;
    if (CLVDocument *document = canvas ? canvas->document() : nullptr) {
        // The registered closure can outlive the view, so it holds a guarded pointer and does
        // nothing once the view is gone. It calls this method with the two specifiers swapped, and
        // that call registers the opposite change in its turn.
        QPointer<CLVGradientPickToolbarView> self(this);
        documentContextOf(document)->undoManager().registerUndo(this, [self, from, to] {
            if (self)
                self->replaceSelectedGradientSpecifier(to, from);
        });
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kChangeGradientFillButtonUndoName)));
    }
    update();
}

void CLVGradientPickToolbarView::trapGradientMenuFormAction(int index)
{
    const std::vector<PlistDictionary> &gradients = gradientsForGradientPick(host_.get());
    if (index < 0 || std::size_t(index) >= gradients.size())
        return;
    const GradientSpecifier current = selectedSpecifier_.isEmpty() ? defaultGradientSpecifier(gradients) : selectedSpecifier_;
    // With index 1, [d0, a, b] becomes [d1, a, b]. A switched-off [d0, a, b, marker] gives the
    // same result, so picking a gradient switches it on again.
    replaceSelectedGradientSpecifier(current, updateGradientSpecifierWithGradientDictionary(current, gradients[std::size_t(index)],
                                                                                   colorListNameForGradientPick(host_.get())));
}

void CLVGradientPickToolbarView::runGradientPickView()
{
    const std::vector<PlistDictionary> &gradients = gradientsForGradientPick(host_.get());
    (void)CLVGradientPickView::gradientImages(gradients);
    QWidget *superview = parentWidget() ? parentWidget() : this;
    const QRect bounds = superview->rect();
    // For a parent 1000 wide and 100 high whose top left is at (0, 0) on the screen, the corner
    // below comes out at (300, 80).
    const QPoint topLeft = superview->mapToGlobal(bounds.topLeft());
    // Screen y grows downwards: the corner lies 0.2 of the height above the toolbar's bottom.
    const QPointF corner(topLeft.x() + kGradientPickPaletteXFraction * bounds.width(),
                         topLeft.y() + (1 - kGradientPickPaletteYFraction) * bounds.height());
    // The palette opens with this value and undo returns to it. The default stands in for an empty
    // choice because replaceSelectedGradientSpecifier() ignores an empty target, which would leave
    // the undo without effect.
    const GradientSpecifier handed = selectedSpecifier_.isEmpty() ? defaultGradientSpecifier(gradients) : selectedSpecifier_;
    CLVGradientPickView palette(corner, window(), colorListNameForGradientPick(host_.get()), handed, gradients,
                                toolbarTargetNamed(QLatin1String(kAppDelegateTargetName), windowServicesOf(host_.get())));
    // The callback captures the local palette by reference, so it must not be called after this
    // method returns.
    pickPaletteRunnerFor(host_.get()).runPickPalette(palette, [&palette](const PickPaletteEvent &event) {
        return palette.updateGradientPickWithEvent(event);
    }, false);
    // Anything clicked in the palette is applied, even when it ends where it began.
    const GradientSpecifier result = palette.currentGradientSpecifier();
    if (!result.isEmpty())
        replaceSelectedGradientSpecifier(handed, result);
}

void CLVGradientPickToolbarView::clickPickButton()
{
    applyCurrentChoice();
}

void CLVGradientPickToolbarView::holdPickButton()
{
    runGradientPickView();
}

void CLVGradientPickToolbarView::willPressPickButton()
{
    // The palette's gradient images are made while the button is held, not when it opens.
    (void)CLVGradientPickView::gradientImages(gradientsForGradientPick(host_.get()));
}

void CLVGradientPickToolbarView::appearanceDidChange()
{
    // The desktop's appearance changed: the button's colours follow it.
    remakeImage();
}

} // namespace velloran
