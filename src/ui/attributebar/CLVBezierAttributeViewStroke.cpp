// The stroke menu: no line, solid, dashed, the named dash patterns, the two dash conversions of
// Tools > Convert and the dashes palette's own item; and the priming of the style and dashes
// palettes that its items and the line weights go through.
#include "ui/attributebar/CLVBezierAttributeView.h"

#include "attributes/CLVDashPattern.h"
#include "application/AppDelegateFields.h"
#include "application/CLVAppDelegate.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasSessionHost.h"
#include "foundation/LocalizedStrings.h"
#include "model/roles/PathRole.h"
#include "ui/attributebar/AttributeBarCommands.h"
#include "ui/attributebar/AttributeMenuItems.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/context/MenuItemTags.h"
#include "ui/palettes/dashes/CLVDashesMini.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velloran {

namespace {

constexpr double kStrokePictureWidth = 55;
constexpr double kNamedDashPictureWidth = 40;
constexpr double kStrokePictureHeight = 8;
// A preview stops after this many elements, whatever the pattern holds.
constexpr int kDashPreviewElementCap = 256;

QPen strokePicturePen(const QColor &ink)
{
    return QPen(ink, 1, Qt::SolidLine, Qt::RoundCap);
}

QIcon noneStrokePicture()
{
    return drawnMenuPicture(kStrokePictureWidth, kStrokePictureHeight, [](QPainter &painter, const QColor &ink) {
        painter.setPen(strokePicturePen(ink));
        for (const double x : {1.0, 1 + 0.67 * kStrokePictureWidth})
            painter.drawLine(QPointF(x, 0.1 * kStrokePictureHeight), QPointF(x, 0.9 * kStrokePictureHeight));
    });
}

QIcon solidStrokePicture(bool dashed)
{
    return drawnMenuPicture(kStrokePictureWidth, kStrokePictureHeight, [dashed](QPainter &painter, const QColor &ink) {
        QPen pen = strokePicturePen(ink);
        if (dashed)
            pen.setDashPattern({3, 3});
        painter.setPen(pen);
        painter.drawLine(QPointF(0, 4), QPointF(40, 4));
    });
}

// The pattern's elements in turn, dash and gap, scaled so that the longest named pattern spans
// the width once; without its phase, cut at the right edge.
QIcon namedDashPicture(const CLVDashPattern &pattern, double longest)
{
    return drawnMenuPicture(kNamedDashPictureWidth, kStrokePictureHeight, [&pattern, longest](QPainter &painter,
                                                                                             const QColor &ink) {
        const std::vector<double> &elements = pattern.patternDash();
        const std::size_t count = std::min(elements.size(), std::size_t(std::max<Index>(pattern.countDash(), 0)));
        if (count == 0 || longest <= 0)
            return;
        QPainterPath dashes;
        double x = 0;
        for (int i = 0; i < kDashPreviewElementCap && x < kNamedDashPictureWidth; ++i) {
            const double length = kNamedDashPictureWidth * std::max(elements[std::size_t(i) % count], 0.0) / longest;
            const double end = std::min(x + length, kNamedDashPictureWidth);
            if (i % 2 == 0) {
                dashes.moveTo(x, 4);
                dashes.lineTo(end, 4);
            }
            x = end;
        }
        painter.strokePath(dashes, strokePicturePen(ink));
    });
}

// The dashes palette of the form in use: the application's choice, the full one without an
// application or for a code of no form.
CLVDashesPanel &dashesFormInUse(CanvasContext *canvas)
{
    const CLVAppDelegate *delegate = canvas ? canvas->sessions().appDelegate() : nullptr;
    if (delegate && delegate->fields().dashesPanelForm == kPaletteFormCompact)
        return CLVDashesMini::sharedPanelController();
    return CLVDashesPanel::sharedPanelController();
}

} // namespace

// --- priming ---------------------------------------------------------------------------------------

bool CLVBezierAttributeView::primePanel(CLVPanel &panel)
{
    // A showing palette already inspects the main window's selection.
    if (panel.windowHasLoaded() && panel.isPanelVisible())
        return false;
    const CLVGraphic *inner = innerFocusGraphic();
    if (!inner || !inner->role<PathRole>() || !graphicDocument())
        return false;
    panel.setInspectingDocument(graphicDocument()->shared_from_this());
    return true;
}

void CLVBezierAttributeView::primeStylePanel()
{
    CLVStylePanel &style = CLVStylePanel::sharedPanelController();
    if (primePanel(style))
        style.setPanelTarget(innerFocusGraphic()->graphicStyle());
}

void CLVBezierAttributeView::primeDashesPanel()
{
    CLVDashesPanel &dashes = CLVDashesPanel::sharedPanelController();
    if (primePanel(dashes))
        dashes.setPanelTarget(innerFocusGraphic()->dashPattern());
}

// --- the menu -----------------------------------------------------------------------------------------------

void CLVBezierAttributeView::buildStrokeActionMenu()
{
    CLVPopupButton &popup = *strokeButton_;
    longestDashLength_ = 0;
    popup.removeAllItems();
    if (!namedDashPatternsLoaded())
        loadNamedDashPatterns();
    const auto &patterns = namedDashPatterns();
    for (const std::shared_ptr<const CLVDashPattern> &pattern : patterns)
        longestDashLength_ = std::max(longestDashLength_, pattern->totalDashLength());

    addTaggedItem(popup, clvLocalizedString(QStringLiteral("None")), kStrokeNoneTag, noneStrokePicture(),
                  [this](QAction &) { noneStrokeAction(); });
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Solid")), kStrokeSolidTag, solidStrokePicture(false),
                  [this](QAction &) { solidStrokeAction(); });
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Dash")), kStrokeDashTag, solidStrokePicture(true),
                  [this](QAction &) { dashStrokeAction(); });
    popup.addSeparator();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const QString &name = patterns[i]->nameDash();
        const QString localized = clvLocalizedString(name);
        QAction *item = addTaggedItem(popup, localized.isEmpty() ? name : localized, kStrokeNamedDashTag + int(i),
                                      namedDashPicture(*patterns[i], longestDashLength_),
                                      [this](QAction &chosen) { namedDashStrokeAction(chosen); });
        // The stored name, so that a list changed since the menu was built is not applied by a
        // stale index.
        item->setData(name);
    }
    popup.addSeparator();
    for (const auto &[tag, fallback, action] :
         {std::tuple{kMainMenuDashesToStrokesTag, "Dashes to Strokes", "dashesToStrokes:"},
          std::tuple{kMainMenuDashesToSpacesTag, "Dashes to Spaces", "dashesToSpaces:"}}) {
        const QString command = QString::fromLatin1(action);
        addTaggedItem(popup, mainMenuTitleWithTag(*this, tag, QString::fromLatin1(fallback)), tag, {},
                      [this, command](QAction &chosen) { sendCanvasCommand(command, &chosen); });
    }
    popup.addSeparator();
    const bool showing = dashesFormInUse(canvas()).isPanelVisible();
    addTaggedItem(popup, clvLocalizedString(showing ? QStringLiteral("Close Dashes") : QStringLiteral("Show More...")), 0,
                  {}, [this](QAction &chosen) { showMoreStrokeAction(chosen); });
}

void CLVBezierAttributeView::loadStrokeStyle(const CLVGraphic &graphic)
{
    int tag = kStrokeDashTag;
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    const std::shared_ptr<const CLVDashPattern> dash = graphic.dashPattern();
    if (!style || !style->drawsLine()) {
        tag = kStrokeNoneTag;
    } else if (!dash || !dash->dash() || dash->countDash() < 2) {
        tag = kStrokeSolidTag;
    } else {
        const auto &patterns = namedDashPatterns();
        const auto match = std::find_if(patterns.begin(), patterns.end(),
                                        [&dash](const auto &named) { return named->matchesPattern(*dash, false); });
        if (match != patterns.end())
            tag = kStrokeNamedDashTag + int(match - patterns.begin());
    }
    strokeButton_->selectItemAtIndex(indexOfItemWithTag(*strokeButton_, tag));
}

// --- the items ----------------------------------------------------------------------------------------------

void CLVBezierAttributeView::noneStrokeAction()
{
    primeStylePanel();
    CLVStylePanel::sharedPanelController().setLine(false);
    syncManagerFlush();
}

void CLVBezierAttributeView::solidStrokeAction()
{
    primeStylePanel();
    primeDashesPanel();
    CLVStylePanel::sharedPanelController().setLine(true);
    CLVDashesPanel::sharedPanelController().turnOffDashAction();
    syncManagerFlush();
}

void CLVBezierAttributeView::dashStrokeAction()
{
    primeStylePanel();
    primeDashesPanel();
    CLVStylePanel::sharedPanelController().setLine(true);
    CLVDashesPanel::sharedPanelController().turnOnDashAction();
    syncManagerFlush();
}

void CLVBezierAttributeView::namedDashStrokeAction(const QAction &item)
{
    // By the item's place in the named list, never by its translated title; and the line is
    // switched on only when the pattern is there to apply.
    const Index index = Index(menuItemTag(&item)) - kStrokeNamedDashTag;
    const QStringList &names = namedDashNames();
    if (index < 0 || index >= Index(names.size()) || names.at(index) != item.data().toString()) {
        QApplication::beep();
        syncManagerFlush();
        return;
    }
    primeStylePanel();
    primeDashesPanel();
    CLVStylePanel::sharedPanelController().setLine(true);
    CLVDashesPanel::sharedPanelController().setNamedPatternAtIndex(index);
    syncManagerFlush();
}

void CLVBezierAttributeView::showMoreStrokeAction(QAction &item)
{
    // The form whose state the title shows is the one opened and closed.
    toggleMorePanel(dashesFormInUse(canvas()), item, QStringLiteral("Close Dashes"));
}

} // namespace velloran
