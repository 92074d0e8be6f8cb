/*
 * Shows a library as a preview of one element above a table of the elements' names, with a small
 * button in the preview's corner for the element's own icon. The table's selection drives the
 * rest: the view derives the focus element from it on request, and the preview, the icon button
 * and the menus ask for it anew instead of keeping a copy. The table's model comes from the
 * library, so the view attaches itself to it as host, detaches when it goes, and attaches again
 * when the library has changed. Commands that change the elements end by reloading the rows and
 * putting a selection back, since the preview has nothing to show without one.
 */
#include "ui/library/CLVLibNameView.h"

#include "application/AppDelegateFields.h"
#include "application/CLVAppDelegate.h"
#include "attributes/images/ImageDecoding.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonReader.h"
#include "foundation/LocalizedStrings.h"
#include "library/CLVLib.h"
#include "library/CLVLibElement.h"
#include "library/LibraryPaste.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/image/CLVImage.h"
#include "platform/GraphicsContextColor.h"
#include "platform/NotificationCenter.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibElementDrawing.h"
#include "ui/library/LibraryIconUrlReading.h"
#include "ui/library/LibraryPasteboard.h"
#include "ui/library/LibraryPointer.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QSplitter>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr int kNameDragImageSide = 48;
constexpr double kNameDragImageOpacity = 0.6;
// The element's square takes this part of the preview's shorter side, so that a margin is left on
// each side of it.
constexpr double kNameTargetFraction = 0.8;
constexpr double kNameIconImageFraction = 0.75;
constexpr char kNameBackgroundColorName[] = "CLV_Lib_Named_Background";
constexpr char kNameTiffType[] = "public.tiff";
constexpr char kNameIconPathStateKey[] = "LibButtonsIconPath";

// An element that transfers only attributes gets a light tint of the selection colour, so that it
// stands out from one that places a graphic. The others take the application's named colour, and a
// fixed light grey when no colour of that name is found.
QColor nameBackgroundColor(bool attributesOnly, const QPalette &palette)
{
    if (attributesOnly)
        return palette.color(QPalette::Highlight).lighter(160);
    const std::optional<GraphicsColor> named = appNamedColor(QString::fromLatin1(kNameBackgroundColorName));
    return named ? toQColor(*named) : QColor(246, 246, 246);
}

// The picture of an element's own button icon, for the icon button; null without an icon.
QImage nameIconImage(CLVLibElement &element, QSize size, const UserInterfaceTheme &theme)
{
    // The drawing below is handed the element, not its icon, so this test is what gives an element
    // without an icon a null picture. An empty size leaves too, because a painter cannot work on a
    // null image.
    if (!element.iconLibElement() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it must be cleared before anything partly
    // transparent is drawn on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawLibElementInRect(painter, element, QRectF(image.rect()), theme);
    return image;
}

// The name filter of the picture files the decoder reads.
QString nameIconFileFilter()
{
    return clvLocalizedString(QStringLiteral("Images")) +
           QStringLiteral(" (*.png *.jpg *.jpeg *.tif *.tiff *.heic *.icns *.ico *.bmp *.gif *.pdf)");
}

// The graphics copy dictionary the data carries under the copy kind or its JSON form; none when
// neither reads.
std::optional<PlistDictionary> nameCopyDictionary(const QMimeData &data)
{
    // The copy kind decides alone when it is offered; the JSON form is looked at for data that
    // lacks it.
    if (hasPasteboardData(data, kCopyPasteboardType)) {
        QString error;
        const PlistValue copy = plistFromData(pasteboardData(data, kCopyPasteboardType), nullptr, &error);
        return error.isEmpty() && copy.isDictionary() ? std::optional<PlistDictionary>(copy.toDictionary()) : std::nullopt;
    }
    if (hasPasteboardData(data, kCopyJSONPasteboardType)) {
        PlistDictionary copy;
        if (jsonDictionaryWithData(pasteboardData(data, kCopyJSONPasteboardType), copy))
            return copy;
    }
    return std::nullopt;
}

} // namespace

// --- the icon button ------------------------------------------------------------------------------

CLVLibNameIconButton::CLVLibNameIconButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("CLVLibNameIconButton"));
    setAcceptDrops(true);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    QObject::connect(this, &QToolButton::clicked, this, [this] { iconButtonLibNameViewAction(); });
}

// A square in the lower right corner of the preview. Its side follows the preview's shorter side
// and is held between kMinSide and kMaxSide. The position is worked out from the unrounded side,
// and each value is then rounded to the nearest pixel. In a preview smaller than the least side
// plus the margin the position becomes negative, and the button is cut off at the left or top.
QRect CLVLibNameIconButton::iconButtonFrame(QSize preview)
{
    const double side = std::clamp(kSideFraction * std::min(preview.width(), preview.height()), kMinSide, kMaxSide);
    return QRect(int(std::lround(preview.width() - side - kCornerMargin)),
                 int(std::lround(preview.height() - side - kCornerMargin)), int(std::lround(side)),
                 int(std::lround(side)));
}

// The menu belongs to the parent passed in, and the caller shows it and arranges its deletion.
// Whether Remove Icon is enabled is settled here, from the focus element of the moment, so a menu
// has to be built for each showing and not kept. The preview's context menu starts from this one
// and adds its own items.
QMenu *CLVLibNameIconButton::iconMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QObject::connect(menu->addAction(clvLocalizedString(QStringLiteral("Load Icon"))), &QAction::triggered, this,
                     [this] { iconButtonLibNameViewAction(); });
    QAction *remove = menu->addAction(clvLocalizedString(QStringLiteral("Remove Icon")));
    const std::shared_ptr<CLVLibElement> focus = host_ ? host_->focusElement() : nullptr;
    remove->setEnabled(focus && focus->iconLibElement());
    QObject::connect(remove, &QAction::triggered, this, [this] { removeIconButtonAction(); });
    return menu;
}

void CLVLibNameIconButton::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = iconMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Works in two steps. This method puts up a window-modal dialog and returns at once; the chosen
// file comes later through fileSelected to loadIconFromFile, which looks up the focus element
// again. An element without a name gets a warning instead, as the dialog's message needs the name.
void CLVLibNameIconButton::iconButtonLibNameViewAction()
{
    const std::shared_ptr<CLVLibElement> focus = host_ ? host_->focusElement() : nullptr;
    if (!focus || !focus->nameElement() || focus->nameElement()->isEmpty()) {
        const CLVError error = libraryIconError();
        auto *alert = new QMessageBox(QMessageBox::Warning, error.description(), error.failureReason(),
                                      QMessageBox::Ok, window());
        alert->setObjectName(QStringLiteral("CLVLibNameIconAlert"));
        alert->setInformativeText(error.recoverySuggestion());
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->setWindowModality(Qt::WindowModal);
        alert->open();
        return;
    }
    // A focus element can only have come from the host, so host_ needs no further test in this
    // method.
    CLVLibPalette *palette = host_->hostLibPalette();
    // The dialog opens in the folder last used for an icon, else at the library's own path, else
    // in the home folder.
    QString folder = QDir::homePath();
    if (palette && palette->delegate() && palette->delegate()->fields().libButtonsIconPath)
        folder = *palette->delegate()->fields().libButtonsIconPath;
    else if (const CLVLib *lib = host_->clvLib(); lib && lib->pathLib())
        folder = *lib->pathLib();
    const QString message =
        clvLocalizedString(QStringLiteral("Select a graphic file to use as the button icon for library element: ")) +
        *focus->nameElement() + QStringLiteral(".");
    auto *dialog = new QFileDialog(window(), message, folder, nameIconFileFilter());
    dialog->setObjectName(QStringLiteral("CLVLibNameIconOpenPanel"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    openPanel_ = dialog;
    QObject::connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) { loadIconFromFile(path); });
    dialog->open();
}

// True only when the file was read, decoded and installed on the focus element. A failure at any
// of these points leaves the element's icon as it was.
bool CLVLibNameIconButton::loadIconFromFile(const QString &path)
{
    QFile file(path);
    if (!host_ || !file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<ImageValue> image = initCLVWithData(file.readAll());
    const QString folder = QFileInfo(path).absolutePath();
    CLVLibPalette *palette = host_->hostLibPalette();
    // The folder is kept before the picture is judged, so a file that does not decode still
    // decides where the next dialog opens. A path of one or two characters, such as the root "/",
    // is not kept. The field serves the next dialog, and the panel state records the same folder
    // under its key.
    if (folder.size() > 2 && palette && palette->delegate()) {
        palette->delegate()->fields().libButtonsIconPath = folder;
        palette->delegate()->recordPanelState(PlistValue::string(folder), QString::fromLatin1(kNameIconPathStateKey));
    }
    if (!image || !installIconFromImage(*image))
        return false;
    iconChanged();
    return true;
}

// Wraps the picture in a graphic at the origin, with bounds of the picture's own size that are
// then marked valid, and replaces any icon the element had. It neither marks the library as
// changed nor redraws anything, so callers must follow it with syncIcon or iconChanged. It takes
// the element as an argument because a picture read from a URL may belong to an element that is no
// longer the focus.
void CLVLibNameIconButton::installIconOnElement(CLVLibElement &element, const ImageValue &image)
{
    auto graphic = std::make_shared<CLVImage>();
    graphic->setImageValue(image);
    const Size size = image.size();
    graphic->setImagePoint({0, 0});
    graphic->setHiddenBounds({{0, 0}, size});
    graphic->setHiddenBoundsValid(true);
    element.setIconLibElement(std::move(graphic));
}

// Redraws the button but does not record a change to the library. Both callers, the file loading
// and the drop, call iconChanged afterwards for that.
bool CLVLibNameIconButton::installIconFromImage(const ImageValue &image)
{
    const std::shared_ptr<CLVLibElement> focus = host_ ? host_->focusElement() : nullptr;
    if (!focus)
        return false;
    installIconOnElement(*focus, image);
    syncIcon();
    return true;
}

// The reader is made at the first URL, so until then there is none and the count is 0.
int CLVLibNameIconButton::pendingUrlReadings() const
{
    return urlReading_ ? urlReading_->pendingReadings() : 0;
}

// The icon is not there yet when this returns; the picture arrives later in the callback. Without
// a focus element, or with a URL that is not readable as an icon, nothing is started and the
// result is false.
bool CLVLibNameIconButton::readIconFromUrl(const QUrl &url)
{
    const std::shared_ptr<CLVLibElement> focus = host_ ? host_->focusElement() : nullptr;
    if (!focus || !libraryIconUrlIsReadable(url))
        return false;
    if (!urlReading_)
        urlReading_ = new LibraryIconUrlReading(this);
    // The element, not whichever is the focus when the picture arrives; and only while the
    // library still holds it (a removed element is let go).
    const std::weak_ptr<CLVLibElement> target = focus;
    // The callback may run after the button has been deleted. The QPointer turns null in that
    // case, where a plain this would dangle.
    const QPointer<CLVLibNameIconButton> self(this);
    return urlReading_->read(url, [self, target](const QByteArray &bytes) {
        const std::shared_ptr<CLVLibElement> element = target.lock();
        if (!self)
            return;
        // A vanished element, empty bytes and data that does not decode all end the same way: no
        // image, and an element that still exists keeps its present icon.
        const std::optional<ImageValue> image = element && !bytes.isEmpty() ? initCLVWithData(bytes) : std::nullopt;
        if (!image)
            return;
        installIconOnElement(*element, *image);
        // The element that received the icon need not be the focus by now, while iconChanged
        // redraws the button for the focus element. The host's refresh then brings the table and
        // the preview up to date as well.
        self->iconChanged();
        if (self->host_)
            self->host_->refreshAfterRevert();
    });
}

// Works on the focus element of the moment the item is chosen. The library is marked as changed
// even if the element had no icon; it is the menu that disables the item in that case.
void CLVLibNameIconButton::removeIconButtonAction()
{
    const std::shared_ptr<CLVLibElement> focus = host_ ? host_->focusElement() : nullptr;
    if (!focus)
        return;
    focus->setIconLibElement(nullptr);
    iconChanged();
}

// The common end of an icon change, whether loaded, dropped, fetched or removed. The button is
// redrawn first, then the palette counts the change and is asked to sync. Without a palette only
// the button is redrawn.
void CLVLibNameIconButton::iconChanged()
{
    syncIcon();
    if (CLVLibPalette *palette = host_ ? host_->hostLibPalette() : nullptr) {
        palette->updateChangeCount();
        palette->requestSyncPalette();
    }
}

// Draws the focus element's icon anew at the button's present size, so it must run after a change
// of selection, of icon or of geometry. With no focus element or no icon an empty QIcon is set,
// which clears the picture of the element shown before.
void CLVLibNameIconButton::syncIcon()
{
    const std::shared_ptr<CLVLibElement> focus = host_ ? host_->focusElement() : nullptr;
    CLVLibPalette *palette = host_ ? host_->hostLibPalette() : nullptr;
    // Stands in when there is no palette to supply a theme. Being static, it is built once, at the
    // first call.
    static const UserInterfaceTheme factory;
    // The picture leaves a border inside the button: a button 40 pixels wide gets a picture of 30.
    // Fractions are cut off, so 41 also gives 30.
    const QSize side(int(kNameIconImageFraction * width()), int(kNameIconImageFraction * height()));
    const QImage image = focus ? nameIconImage(*focus, side, palette ? palette->panelServices().theme : factory) : QImage();
    setIconSize(side);
    setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    update();
}

QStringList CLVLibNameIconButton::iconButtonDragTypes()
{
    static const QStringList types = {mimeTypeForPasteboardType(u"com.calvorn.velloran.copy"),
                                      mimeTypeForPasteboardType(u"com.calvorn.velloran.copy.json"),
                                      QStringLiteral("text/uri-list"), QString::fromLatin1(kTiffMimeType),
                                      QString::fromLatin1(kNameTiffType)};
    return types;
}

// Answers for the drag events and once more for the drop itself. The button's own drags are
// refused, and so is everything while there is no element to receive an icon.
Qt::DropAction CLVLibNameIconButton::clvDragOperation(const QMimeData &data, const QObject *source) const
{
    if (source == this || !host_ || !host_->focusElement())
        return Qt::IgnoreAction;
    if (const std::optional<PlistDictionary> copy = nameCopyDictionary(data); copy && canDropWithGraphicsDictionary(*copy))
        return Qt::CopyAction;
    if (data.hasUrls() || data.hasFormat(QString::fromLatin1(kTiffMimeType)) || data.hasFormat(QString::fromLatin1(kNameTiffType)))
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}

// Takes one of three routes: a graphics dictionary, a remote URL, or picture bytes from a local
// file or TIFF data. The result is true only for an icon installed before returning. A remote URL
// therefore gives false even when its reading has started, and the reading's callback records the
// change itself.
bool CLVLibNameIconButton::concludeDragOperation(const QMimeData &data)
{
    const std::shared_ptr<CLVLibElement> focus = host_ ? host_->focusElement() : nullptr;
    if (!focus)
        return false;
    bool installed = false;
    if (hasPasteboardData(data, kCopyPasteboardType) || hasPasteboardData(data, kCopyJSONPasteboardType)) {
        if (const std::optional<PlistDictionary> copy = nameCopyDictionary(data)) {
            const PlistDictionary &dictionary = *copy;
            const PlistValue &list = dictionary.value(QString::fromLatin1(kElementsGraphicsListKey));
            // An element has one icon, so of several dropped graphics the first is taken and the
            // others are ignored.
            if (list.isArray() && !list.toArray().isEmpty()) {
                // The store must be loaded before the graphic is built, because the graphic is
                // read with the store at hand. Without a stored dictionary it stays empty.
                CLVArchiveStore store;
                const PlistValue &stored = dictionary.value(QString::fromLatin1(kElementsArchiveStoreKey));
                if (stored.isDictionary())
                    store.loadPropertyListRepresentation(stored.toDictionary());
                if (std::shared_ptr<CLVGraphic> graphic =
                        CLVGraphic::graphicWithPropertyListRepresentation(list.toArray().at(0), &store, nullptr)) {
                    // A dropped graphic becomes the icon as it is; it is not wrapped in an image
                    // graphic as a picture is.
                    focus->setIconLibElement(std::move(graphic));
                    installed = true;
                }
            }
        }
    } else if (data.hasUrls() && !data.urls().isEmpty() && !data.urls().front().isLocalFile()) {
        // Read in the background: the icon comes when the picture has arrived.
        (void)readIconFromUrl(data.urls().front());
    } else {
        // A local file comes before TIFF data when both are offered. A file that cannot be opened
        // leaves the bytes empty.
        QByteArray bytes;
        if (data.hasUrls() && !data.urls().isEmpty() && data.urls().front().isLocalFile()) {
            QFile file(data.urls().front().toLocalFile());
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        } else if (data.hasFormat(QString::fromLatin1(kTiffMimeType))) {
            bytes = data.data(QString::fromLatin1(kTiffMimeType));
        } else {
            bytes = data.data(QString::fromLatin1(kNameTiffType));
        }
        if (const std::optional<ImageValue> image = initCLVWithData(bytes))
            installed = installIconFromImage(*image);
    }
    // A dropped icon is as much a change to the library as a loaded one: without the mark, closing
    // the palette would lose it.
    if (installed)
        iconChanged();
    if (host_)
        host_->refreshAfterRevert();
    return installed;
}

void CLVLibNameIconButton::dragEnterEvent(QDragEnterEvent *event)
{
    acceptLibraryDragEvent(*event, clvDragOperation(*event->mimeData(), event->source()));
}

void CLVLibNameIconButton::dragMoveEvent(QDragMoveEvent *event)
{
    acceptLibraryDragEvent(*event, clvDragOperation(*event->mimeData(), event->source()));
}

void CLVLibNameIconButton::dropEvent(QDropEvent *event)
{
    // The drop is judged again with its own data and source, and the icon is changed only if that
    // judgement still accepts it.
    if (acceptLibraryDragEvent(*event, clvDragOperation(*event->mimeData(), event->source())))
        concludeDragOperation(*event->mimeData());
}

// --- the preview -----------------------------------------------------------------------------------

CLVLibNameGraphicView::CLVLibNameGraphicView(QWidget *parent)
    : QWidget(parent), iconButton_(new CLVLibNameIconButton(this))
{
    setObjectName(QStringLiteral("CLVLibNameGraphicView"));
    setAcceptDrops(true);
}

// The button has no other source for its host, so the two are set together here. Null detaches
// both.
void CLVLibNameGraphicView::setHostNameLibView(CLVLibNameView *view)
{
    host_ = view;
    iconButton_->setHostNameLibView(view);
}

// The geometry must be set first, because syncIcon sizes its picture from the button's width and
// height. In the other order the picture would be made for the former size.
void CLVLibNameGraphicView::resizelibNameGraphicView()
{
    iconButton_->setGeometry(CLVLibNameIconButton::iconButtonFrame(size()));
    iconButton_->syncIcon();
}

void CLVLibNameGraphicView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizelibNameGraphicView();
}

// The result is a reference, so the fallback has to be a static object; a local one would be gone
// on return.
const UserInterfaceTheme &CLVLibNameGraphicView::libTheme() const
{
    static const UserInterfaceTheme factory;
    CLVLibPalette *palette = host_ ? host_->hostLibPalette() : nullptr;
    return palette ? palette->panelServices().theme : factory;
}

void CLVLibNameGraphicView::drawElementWithTargetRect(QPainter &painter, CLVLibElement &element,
                                                      const QRectF &target) const
{
    // The pen and brush of the outline are undone before the element is drawn, so that they do not
    // leak into its drawing.
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Highlight).lighter(160), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target);
    painter.restore();
    // The outline is 3 wide and centred on the target's edge, so it reaches 1.5 inward; the inset
    // of 5 leaves 3.5 clear between it and the element. In the drag image of side 48 the element
    // gets 38.
    drawLibElementInRect(painter, element, target.adjusted(5, 5, -5, -5), libTheme());
}

void CLVLibNameGraphicView::paintEvent(QPaintEvent *event)
{
    const QRect dirty = event->rect();
    if (!host_ || dirty.width() <= 5 || dirty.height() <= 5)
        return;
    const std::shared_ptr<CLVLibElement> focus = host_->focusElement();
    const bool attributesOnly = focus && focus->propertiesOnlyTransfer();
    const QColor background = nameBackgroundColor(attributesOnly, palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(dirty, background);
    QPen frame(palette().color(QPalette::Highlight), 1);
    // The dashes set attribute-only elements apart in addition to the tint. The pattern counts in
    // pen widths, here 1, so it is 8 drawn and 6 left open.
    if (attributesOnly)
        frame.setDashPattern({8, 6});
    painter.setPen(frame);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    if (focus) {
        // The square is centred in the view. A preview of 300 by 200 gives a side of 160 and a
        // target at (70, 20).
        const double side = kNameTargetFraction * std::min(width(), height());
        const QRectF target(QPointF(width() - side, height() - side) / 2, QSizeF(side, side));
        if (target.intersects(dirty))
            drawElementWithTargetRect(painter, *focus, target);
    }
    // Painted last, so that it covers whatever part of the element lies behind the button. The
    // button is a child widget and appears on top of it, with 1 pixel of plain background showing
    // around it.
    painter.fillRect(QRectF(iconButton_->geometry()).adjusted(-1, -1, 1, 1), background);
}

// Goes through two images: the element is drawn opaque on the first, which is then copied whole at
// reduced opacity. Drawing the element directly with that opacity would let its overlapping parts
// show through one another.
QImage CLVLibNameGraphicView::dragImageWithFocusElement(CLVLibElement &element) const
{
    QImage scratch(kNameDragImageSide, kNameDragImageSide, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is read below, so that its drawing is
        // finished by then.
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing);
        drawElementWithTargetRect(painter, element, QRectF(scratch.rect()));
    }
    QImage result(scratch.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(kNameDragImageOpacity);
    painter.drawImage(0, 0, scratch);
    return result;
}

void CLVLibNameGraphicView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !host_ || !host_->focusElement()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press does not start a drag yet; it notes the place, and mouseMoveEvent decides when the
    // pointer has gone far enough.
    tracking_ = true;
    pressPoint_ = event->position().toPoint();
}

void CLVLibNameGraphicView::mouseMoveEvent(QMouseEvent *event)
{
    if (!tracking_ || !(event->buttons() & Qt::LeftButton))
        return;
    if (!libraryPressBecomesDrag(*this, pressPoint_, event->position()))
        return;
    // Cleared before the drag starts, because the drag runs its own event loop and takes over the
    // mouse: the release that ends it may not reach this widget, and tracking would stay on.
    tracking_ = false;
    dragFocusElementOut();
}

void CLVLibNameGraphicView::mouseReleaseEvent(QMouseEvent *event)
{
    (void)event;
    // A click selects nothing here: the selection belongs to the table.
    tracking_ = false;
}

// Drags out the one element in focus, even when more rows are selected. True means that a drag
// took place, not that something accepted it, since the result of exec is not looked at.
bool CLVLibNameGraphicView::dragFocusElementOut()
{
    const std::shared_ptr<CLVLibElement> focus = host_ ? host_->focusElement() : nullptr;
    const Index row = host_ ? host_->selectedLibElement() : kNotFound;
    if (!focus || row == kNotFound)
        return false;
    const std::optional<PlistDictionary> elements = host_->dictionaryWithIndexSet({row});
    std::unique_ptr<QMimeData> data = elements ? CLVLibPresentationView::mimeDataWithElements(*elements) : nullptr;
    if (!data)
        return false;
    auto *drag = new QDrag(this);
    // The QDrag takes ownership of the data, hence the release from the unique pointer.
    drag->setMimeData(data.release());
    const QImage image = dragImageWithFocusElement(*focus);
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    // Returns only when the drag has ended. Copy is the one action offered, so a target cannot ask
    // for the element to be moved out of the library.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    return true;
}

void CLVLibNameGraphicView::contextMenuEvent(QContextMenuEvent *event)
{
    CLVLibPalette *palette = host_ ? host_->hostLibPalette() : nullptr;
    if (!palette)
        return;
    // The icon items come first, then copy and paste, then Use and Remove. The last two are
    // connected with the palette as context, so they are disconnected if the palette is destroyed
    // while the menu is open.
    QMenu *menu = iconButton_->iconMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    palette->addLibPaletteCopyPasteMenuItemsToMenu(*menu);
    menu->addSeparator();
    QObject::connect(menu->addAction(clvLocalizedString(QStringLiteral("Use"))), &QAction::triggered, palette,
                     [palette] { palette->useLibElementButtonAction(); });
    QObject::connect(menu->addAction(clvLocalizedString(QStringLiteral("Remove"))), &QAction::triggered, palette,
                     [palette] { palette->removeLibElementButtonAction(); });
    menu->popup(event->globalPos());
}

void CLVLibNameGraphicView::dragEnterEvent(QDragEnterEvent *event)
{
    acceptLibraryDragEvent(*event, host_ ? host_->clvDragOperationForMimeData(*event->mimeData()) : Qt::IgnoreAction);
}

void CLVLibNameGraphicView::dragMoveEvent(QDragMoveEvent *event)
{
    acceptLibraryDragEvent(*event, host_ ? host_->clvDragOperationForMimeData(*event->mimeData()) : Qt::IgnoreAction);
}

void CLVLibNameGraphicView::dropEvent(QDropEvent *event)
{
    // Dropped on the preview, graphics go to the end.
    if (acceptLibraryDragEvent(*event, host_ ? host_->clvDragOperationForMimeData(*event->mimeData()) : Qt::IgnoreAction))
        host_->pasteGraphicsWithPasteboard(*event->mimeData(), kNotFound);
}

// --- the table -------------------------------------------------------------------------------------

void CLVLibNameTableView::dropEvent(QDropEvent *event)
{
    // Qt hands the model a drop's data without its source widget, yet tablePasteMimeData needs the
    // source to recognise the brushes palette. The source is therefore noted around the base call,
    // within which the model receives the drop, and cleared afterwards so that a later paste does
    // not see an old one.
    if (host_)
        host_->setTableDropSource(event->source());
    QTableView::dropEvent(event);
    if (host_)
        host_->setTableDropSource(nullptr);
}

void CLVLibNameTableView::startDrag(Qt::DropActions supportedActions)
{
    // Rows dropped back on this table move, whether or not the library has a path to tell it by.
    auto *source = dynamic_cast<CLVLibNameDataSource *>(model());
    if (source)
        source->setRowsDragInProgress(true);
    // The base call returns when the drag is over, so the flag covers the whole drag, including a
    // drop back on this table.
    QTableView::startDrag(supportedActions);
    // The model is looked up again instead of using the earlier pointer, because events run during
    // the drag and the table's model may have changed meanwhile.
    if (auto *after = dynamic_cast<CLVLibNameDataSource *>(model()))
        after->setRowsDragInProgress(false);
}

CLVLibNameTableView::CLVLibNameTableView(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("CLVLibNameTableView"));
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Drops go between rows as insertions instead of replacing the row they land on.
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    // Copy is the default because the base view removes the dragged rows by itself after a drag
    // that ends as a move. A move within the table is told to the model through the flag set in
    // startDrag.
    setDefaultDropAction(Qt::CopyAction);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->hide();
}

void CLVLibNameTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    QItemSelectionModel *selection = selectionModel();
    if (!selection || !model())
        return;
    // Never none: a click that would empty it keeps the current row.
    if (!selection->hasSelection() && model()->rowCount() > 0) {
        // The current row can lie beyond the end after rows have gone, so it is clamped: with row
        // 7 current and 5 rows left, row 4 is selected; without a current row it is row 0.
        const int row = std::clamp(currentIndex().isValid() ? currentIndex().row() : 0, 0, model()->rowCount() - 1);
        selection->select(model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The select call above has already entered this method again, with a selection present,
        // and that inner call told the host. Returning here avoids telling it twice.
        return;
    }
    if (host_)
        host_->tableViewSelectionDidChange();
}

// --- the presentation ------------------------------------------------------------------------------

CLVLibNameView::CLVLibNameView(QWidget *parent)
    : CLVLibPresentationView(parent), splitter_(new QSplitter(Qt::Vertical, this)),
      preview_(new CLVLibNameGraphicView), table_(new CLVLibNameTableView)
{
    setObjectName(QStringLiteral("CLVLibNameView"));
    splitter_->setChildrenCollapsible(false);
    // The preview and the table were created without a parent; the splitter becomes their parent
    // here and deletes them with itself.
    splitter_->addWidget(preview_);
    splitter_->addWidget(table_);
    preview_->setMinimumHeight(int(kMinPreviewHeight));
    table_->setMinimumHeight(int(kMinTableHeight));
    // With stretch 0 against 1, extra height from a larger window goes to the table, and the
    // preview keeps the height chosen for it.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    QObject::connect(splitter_, &QSplitter::splitterMoved, this, [this] { splitViewDidResizeSubviews(); });
}

// The data source comes from the library and must not be left calling a view that is gone. The
// host is compared first because another view may have attached itself since, and its attachment
// must stay.
CLVLibNameView::~CLVLibNameView()
{
    if (attached_ && attached_->tableHost() == this)
        attached_->setTableHost(nullptr);
}

// May be called at any time and is called on each sync and refresh. For the same source it returns
// early, which matters because setting the model again would throw away the selection.
void CLVLibNameView::attachDataSource()
{
    CLVLib *lib = clvLib();
    CLVLibNameDataSource *source = lib ? &lib->dataSourceNameLib() : nullptr;
    if (source == attached_)
        return;
    if (attached_ && attached_->tableHost() == this)
        attached_->setTableHost(nullptr);
    attached_ = source;
    // The host is set before the table receives the model, because a view questions its model as
    // soon as it has one.
    if (source)
        source->setTableHost(this);
    table_->setModel(source);
    // A table gets a fresh selection model with each new model, so nothing is selected at this
    // point and the first row is chosen.
    if (source && source->rowCount() > 0)
        selectLibElement(0);
}

void CLVLibNameView::setHostLibPalette(CLVLibPalette *palette)
{
    CLVLibPresentationView::setHostLibPalette(palette);
    preview_->setHostNameLibView(palette ? this : nullptr);
    table_->setHostNameLibView(palette ? this : nullptr);
    if (palette) {
        attachDataSource();
    } else {
        if (attached_ && attached_->tableHost() == this)
            attached_->setTableHost(nullptr);
        // Must be cleared along with the model: attachDataSource compares with it, and a stale
        // value would make it return early when the same library is set again.
        attached_ = nullptr;
        table_->setModel(nullptr);
    }
}

void CLVLibNameView::resizeEvent(QResizeEvent *event)
{
    CLVLibPresentationView::resizeEvent(event);
    splitter_->setGeometry(rect());
}

void CLVLibNameView::sizePresentationLibView()
{
    CLVLibPresentationView::sizePresentationLibView();
    splitter_->setGeometry(rect());
    // The library's preview height is applied once. After that the splitter keeps the proportions
    // through later changes of size.
    if (!initialAdjustComplete_)
        initialSizePresentationLibView();
}

// Divides the height between the preview and the table. Without a library it returns with the
// completion flag still off, so the next sizing tries again. With a height of 400, a handle of 5
// and a kept preview height of 150, the table gets 245; a kept height of 20 is raised to the
// preview's minimum.
void CLVLibNameView::initialSizePresentationLibView()
{
    const CLVLib *lib = clvLib();
    if (!lib)
        return;
    splitter_->setGeometry(rect());
    const int divider = splitter_->handleWidth();
    const int height = splitter_->height();
    const int preview = int(std::max(kMinPreviewHeight, lib->nameGraphicViewHeightLib()));
    // While this is set, splitViewDidResizeSubviews stores nothing, so a height made here is not
    // taken for one the user chose.
    settingSplit_ = true;
    splitter_->setSizes({preview, std::max(int(kMinTableHeight), height - divider - preview)});
    settingSplit_ = false;
    preview_->resizelibNameGraphicView();
    update();
    initialAdjustComplete_ = true;
}

void CLVLibNameView::splitViewDidResizeSubviews()
{
    CLVLib *lib = clvLib();
    // The splitter keeps the preview at 100 and the table at 60 at least; only a height the user
    // chose by the divider is kept, never one a layout made.
    if (!lib || settingSplit_ || !initialAdjustComplete_)
        return;
    lib->setNameGraphicViewHeightLib(preview_->height());
}

void CLVLibNameView::syncPresentationView(bool canvasHasSelection)
{
    CLVLibPresentationView::syncPresentationView(canvasHasSelection);
    // Comes before the steps below, which work on the table's model: the library may be a
    // different one since the last sync.
    attachDataSource();
    // The UUIDs are a setting of the library (the pop-up's UUID item): their column shows only
    // while the library keeps them, and the names take the table's width.
    const CLVLib *lib = clvLib();
    table_->setColumnHidden(CLVLibNameDataSource::kUUIDColumn, !lib || !lib->libraryUUID());
    table_->horizontalHeader()->setStretchLastSection(true);
    if (table_->model() && table_->model()->rowCount() > 0 && !table_->selectionModel()->hasSelection())
        selectLibElement(0);
    table_->viewport()->update();
    preview_->iconButton()->syncIcon();
    preview_->update();
}

void CLVLibNameView::numberOfLibElementsChanged()
{
    if (!attached_)
        return;
    // Read before the reload, which may drop the selection. With row 7 in focus and 5 rows left,
    // row 4 is selected afterwards; with no focus, row 0.
    const Index focus = selectedLibElement();
    attached_->reloadRows();
    // The table never stands without a selection: the row in focus, else the last one, stays.
    if (const int rows = attached_->rowCount(); rows > 0)
        selectLibElement(std::clamp<Index>(focus == kNotFound ? 0 : focus, 0, rows - 1));
}

// The current row counts as long as it is selected. Extended selection lets the user deselect the
// current row while others stay selected; then the last row in the selection model's list is
// taken, which need not be the lowest on screen.
Index CLVLibNameView::selectedLibElement() const
{
    const QItemSelectionModel *selection = table_->selectionModel();
    if (!selection || !table_->model())
        return kNotFound;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), {}))
        return current.row();
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? kNotFound : Index(rows.back().row());
}

// Nothing is returned only when there is no selection model; a selection without rows gives an
// empty set, so callers have to test for both.
std::optional<LibIndexSet> CLVLibNameView::selectedCollectionIndices() const
{
    const QItemSelectionModel *selection = table_->selectionModel();
    if (!selection)
        return std::nullopt;
    LibIndexSet rows;
    for (const QModelIndex &index : selection->selectedRows())
        rows.push_back(index.row());
    // Qt lists the rows in the order of the selection's ranges. Sorting makes the first entry the
    // lowest row, which removeSeletedLibraryElements relies on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CLVLibNameView::selectLibElement(Index index)
{
    QAbstractItemModel *model = table_->model();
    if (!model || index < 0 || index >= model->rowCount())
        return;
    // Sets the current row and the selection in one step, so that selectedLibElement finds this
    // row. An index outside the rows was ignored above, and the selection stays as it was.
    table_->selectionModel()->setCurrentIndex(model->index(int(index), 0), QItemSelectionModel::ClearAndSelect |
                                                                              QItemSelectionModel::Rows);
}

void CLVLibNameView::selectLibElementsWithName(const QStringList &names)
{
    const CLVLib *lib = clvLib();
    QAbstractItemModel *model = table_->model();
    if (!lib || !model)
        return;
    const std::optional<std::vector<Index>> rows = lib->libCollectionElement().indexSetForNames(names);
    if (!rows || rows->empty())
        return;
    // The rows are gathered into one selection and applied together, so that the table does not
    // report a change for each row.
    QItemSelection selection;
    for (Index row : *rows)
        selection.select(model->index(int(row), 0), model->index(int(row), model->columnCount() - 1));
    // The current row is moved first, without touching the selection. When the change of selection
    // is then reported, the focus is already the first named row; in the other order the handlers
    // would still find the former current row.
    table_->selectionModel()->setCurrentIndex(model->index(int(rows->front()), 0), QItemSelectionModel::NoUpdate);
    table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// A table row is used directly as an index into the library's collection, so the rows must be
// reloaded after elements are added or removed, before this is asked.
std::shared_ptr<CLVLibElement> CLVLibNameView::focusElement()
{
    const CLVLib *lib = clvLib();
    const Index row = selectedLibElement();
    return lib && row != kNotFound ? lib->libCollectionElement().libElementAtIndex(row) : nullptr;
}

void CLVLibNameView::removeSeletedLibraryElements()
{
    CLVLib *lib = clvLib();
    const std::optional<LibIndexSet> rows = selectedCollectionIndices();
    if (lib && rows && !rows->empty()) {
        lib->libCollectionElement().removeElements(*rows);
        numberOfLibElementsChanged();
        if (lib->libCollectionElement().count() > 0)
            selectLibElement(std::min(rows->front(), lib->libCollectionElement().count() - 1));
    }
    libraryViewSelectionDidChange();
}

// Besides a revert, this serves icons that were dropped or fetched, so the focus should survive
// it: reloading the rows puts the same row back where it still exists.
void CLVLibNameView::refreshAfterRevert()
{
    attachDataSource();
    numberOfLibElementsChanged();
    if (table_->model() && table_->model()->rowCount() > 0 && !table_->selectionModel()->hasSelection())
        selectLibElement(0);
    table_->viewport()->update();
    preview_->iconButton()->syncIcon();
    preview_->update();
}

void CLVLibNameView::pasteGraphicsWithArrayOfPropertyLists(const PlistArray &graphics, const PlistArray *iconImages,
                                                           Index index, CLVArchiveStore *archiveStore)
{
    const CLVLib *lib = clvLib();
    if (!hostLibPalette() || !lib)
        return;
    // Taken before the paste, so that afterwards it is the row of the first element appended. From
    // 5 elements, pasting 3 scrolls to row 5; if none was added, the limit gives row 4.
    const Index before = lib->libCollectionElement().count();
    CLVLibPresentationView::pasteGraphicsWithArrayOfPropertyLists(graphics, iconImages, index, archiveStore);
    if (table_->model())
        table_->scrollTo(table_->model()->index(int(std::min(before, lib->libCollectionElement().count() - 1)), 0));
    table_->viewport()->update();
    requestSyncPalette();
}

// Follows each reported change of selection, whether made by the user or by selectLibElement. The
// button and the preview are updated before the change is passed on.
void CLVLibNameView::tableViewSelectionDidChange()
{
    preview_->iconButton()->syncIcon();
    preview_->update();
    libraryViewSelectionDidChange();
}

// --- what the table asks ---------------------------------------------------------------------------

QString CLVLibNameView::acceptableTableElementName(const QString &proposed)
{
    return acceptableElementName(proposed);
}

void CLVLibNameView::tableChangedLibrary()
{
    libraryChanged();
    requestSyncPalette();
}

QStringList CLVLibNameView::tableDropMimeTypes() const
{
    return libraryDropMimeTypes();
}

bool CLVLibNameView::tableTakesMimeData(const QMimeData &data) const
{
    return firstLibraryDropType(data).has_value();
}

// Supplies a row drag with two forms: the graphics for a drawing and the library kind for a
// library. Null when none of the rows gives an element.
QMimeData *CLVLibNameView::tableMimeDataForRows(const std::vector<Index> &rows) const
{
    const CLVLib *lib = clvLib();
    if (!lib)
        return nullptr;
    const CLVLibCollectionElement::Members elements = lib->libCollectionElement().libraryElementsWithElementSet(rows);
    if (elements.empty())
        return nullptr;
    // A drawing reads graphics under the copy kind: the rows' elements dictionary, so that a row
    // dropped on a drawing places its element, as the preview's drag does.
    const std::optional<PlistDictionary> dictionary = dictionaryWithIndexSet(rows);
    std::unique_ptr<QMimeData> data = dictionary ? mimeDataWithElements(*dictionary) : std::make_unique<QMimeData>();
    // Failing to make the graphics form does not stop the drag; the data then carries the library
    // kind alone.
    if (!data)
        data = std::make_unique<QMimeData>();
    data->setData(mimeTypeForPasteboardType(u"com.calvorn.velloran.library"), libraryPasteboardData(*lib, elements));
    // Ownership passes to the caller as a plain pointer, as Qt expects of a model's drag data.
    return data.release();
}

std::optional<PlistDictionary> CLVLibNameView::tableLibraryDictionary(const QMimeData &data) const
{
    if (!hasPasteboardData(data, kLibraryPasteboardType))
        return std::nullopt;
    const PlistValue value = plistFromData(pasteboardData(data, kLibraryPasteboardType));
    return value.isDictionary() ? std::optional<PlistDictionary>(value.toDictionary()) : std::nullopt;
}

// Relies on the source that the table's dropEvent notes for the length of the drop. The result
// tells whether either route took the data.
bool CLVLibNameView::tablePasteMimeData(const QMimeData &data, Index row)
{
    // Brushes dragged from the brushes palette stay brushes, not the paths offered beside them.
    if (pasteBrushesFromBrushSource(*this, data, tableDropSource_, row))
        return true;
    return pasteGraphicsWithPasteboard(data, row);
}

void CLVLibNameView::tableSelectElementsWithNames(const QStringList &names)
{
    selectLibElementsWithName(names);
}

} // namespace velloran
