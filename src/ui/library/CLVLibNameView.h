// The Name presentation: the library as a table of element names, with a preview of the element
// in focus above it, in a vertical splitter.
//
// - The preview is at least 100 points high, the table at least 60; the preview's height is kept
//   in the library (120 in a new one) whenever the user moves the divider, without marking the
//   library edited (it is a matter of the view, not of the elements).
// - The table (over the library's CLVLibNameDataSource) edits names and UUIDs in place, selects
//   several rows and never none, drags rows out (to drawings, which place the row's element, and
//   to other libraries) and takes drops between rows; a drag within the same library moves the
//   rows there.
// - The preview drags its element out and takes drops (appended).
// - The icon button in the preview's bottom right corner, 0.24 of the preview's smaller side
//   within 24 to 48 points and 3 points in, shows the element's own button icon (what the Button
//   presentation shows for it), loads one from an image file and removes it; an image or graphic
//   dropped on it becomes the icon. Every icon change is a change to save.
// Main thread only.
#pragma once

#include "library/CLVLibNameDataSource.h"
#include "ui/library/CLVLibPresentationView.h"

#include <QPoint>
#include <QFileDialog>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

class QSplitter;

class QUrl;

namespace velloran {

class CLVLibElement;
class CLVLibNameView;
class ImageValue;
class LibraryIconUrlReading;
class UserInterfaceTheme;

class CLVLibNameIconButton final : public QToolButton {
public:
    static constexpr double kSideFraction = 0.24;
    static constexpr double kMinSide = 24;
    static constexpr double kMaxSide = 48;
    static constexpr double kCornerMargin = 3;

    explicit CLVLibNameIconButton(QWidget *parent = nullptr);

    void setHostNameLibView(CLVLibNameView *view) { host_ = view; }
    // The button's frame in a preview of the size.
    [[nodiscard]] static QRect iconButtonFrame(QSize preview);

    // Load Icon: an open dialog over the image types, window-modal on the palette; without a
    // focus element (or one without a name) the "Cannot add icon." alert instead.
    void iconButtonLibNameViewAction();
    void removeIconButtonAction();
    // The image file's picture as the focus element's icon, as Load Icon's completion does: the
    // folder is remembered and the library marked edited. False when the file is no picture.
    bool loadIconFromFile(const QString &path);
    // The picture as an image graphic at the origin, one point a pixel, the focus element's icon.
    bool installIconFromImage(const ImageValue &image);
    // The readings of dropped web and data: URLs still under way.
    [[nodiscard]] int pendingUrlReadings() const;
    // The menu of the button (Load Icon, Remove Icon); the caller owns it.
    [[nodiscard]] QMenu *iconMenu(QWidget *parent);
    // The open dialog while it shows; none otherwise.
    [[nodiscard]] QFileDialog *openPanel() const { return openPanel_; }

    // What a drop of the data on the button would do, and doing it: a graphic copy's first
    // graphic, a file's or a URL's picture, or TIFF data become the icon. A web or data: URL is
    // read in the background (LibraryIconUrlReading.h); its picture becomes the icon of the
    // element that was the focus at the drop, if it is still in the library.
    [[nodiscard]] static QStringList iconButtonDragTypes();
    [[nodiscard]] Qt::DropAction clvDragOperation(const QMimeData &data, const QObject *source) const;
    bool concludeDragOperation(const QMimeData &data);
    // Shows the focus element's icon.
    void syncIcon();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The icon changed: the library is marked edited and the views follow.
    void iconChanged();
    static void installIconOnElement(CLVLibElement &element, const ImageValue &image);
    // Starts reading the URL's picture for the focus element; false when it is none to read.
    bool readIconFromUrl(const QUrl &url);

    CLVLibNameView *host_ = nullptr;
    QPointer<QFileDialog> openPanel_;
    LibraryIconUrlReading *urlReading_ = nullptr;
};

// The preview of the focus element.
class CLVLibNameGraphicView final : public QWidget {
public:
    explicit CLVLibNameGraphicView(QWidget *parent = nullptr);

    void setHostNameLibView(CLVLibNameView *view);
    [[nodiscard]] CLVLibNameIconButton *iconButton() const { return iconButton_; }
    // Places the icon button in the corner.
    void resizelibNameGraphicView();
    // The element's picture for a drag: 48 by 48 at 60 % opacity.
    [[nodiscard]] QImage dragImageWithFocusElement(CLVLibElement &element) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void drawElementWithTargetRect(QPainter &painter, CLVLibElement &element, const QRectF &target) const;
    [[nodiscard]] const UserInterfaceTheme &libTheme() const;
    bool dragFocusElementOut();

    CLVLibNameView *host_ = nullptr;
    CLVLibNameIconButton *iconButton_;
    bool tracking_ = false;
    QPoint pressPoint_;
};

class CLVLibNameTableView final : public QTableView {
public:
    explicit CLVLibNameTableView(QWidget *parent = nullptr);
    void setHostNameLibView(CLVLibNameView *view) { host_ = view; }

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void startDrag(Qt::DropActions supportedActions) override;
    // The model's drop knows no source: the host is told whose drag lands while it is taken.
    void dropEvent(QDropEvent *event) override;

private:
    CLVLibNameView *host_ = nullptr;
};

class CLVLibNameView final : public CLVLibPresentationView, public LibNameTableHost {
public:
    static constexpr double kMinPreviewHeight = 100;
    static constexpr double kMinTableHeight = 60;

    explicit CLVLibNameView(QWidget *parent = nullptr);
    ~CLVLibNameView() override;

    [[nodiscard]] QSplitter *libNameSplitView() const { return splitter_; }
    [[nodiscard]] CLVLibNameGraphicView *nameGraphicView() const { return preview_; }
    [[nodiscard]] CLVLibNameTableView *nameTableView() const { return table_; }

    void setHostLibPalette(CLVLibPalette *palette) override;
    void sizePresentationLibView() override;
    void initialSizePresentationLibView() override;
    void syncPresentationView(bool canvasHasSelection) override;
    void numberOfLibElementsChanged() override;
    [[nodiscard]] Index selectedLibElement() const override;
    [[nodiscard]] std::optional<LibIndexSet> selectedCollectionIndices() const override;
    void selectLibElement(Index index) override;
    void selectLibElementsWithName(const QStringList &names);
    [[nodiscard]] std::shared_ptr<CLVLibElement> focusElement() override;
    void removeSeletedLibraryElements() override;
    void refreshAfterRevert() override;
    void pasteGraphicsWithArrayOfPropertyLists(const PlistArray &graphics, const PlistArray *iconImages, Index index,
                                               CLVArchiveStore *archiveStore) override;
    // The divider moved: a preview height the user chose is kept in the library.
    void splitViewDidResizeSubviews();

    // --- LibNameTableHost -------------------------------------------------------------------------
    [[nodiscard]] QString acceptableTableElementName(const QString &proposed) override;
    void tableChangedLibrary() override;
    [[nodiscard]] QStringList tableDropMimeTypes() const override;
    [[nodiscard]] bool tableTakesMimeData(const QMimeData &data) const override;
    [[nodiscard]] QMimeData *tableMimeDataForRows(const std::vector<Index> &rows) const override;
    [[nodiscard]] std::optional<PlistDictionary> tableLibraryDictionary(const QMimeData &data) const override;
    bool tablePasteMimeData(const QMimeData &data, Index row) override;
    // The source of the drag landing on the table, while its drop is taken; none otherwise.
    void setTableDropSource(const QObject *source) { tableDropSource_ = source; }
    void tableSelectElementsWithNames(const QStringList &names) override;

    // The table's selection changed: the preview follows, the observers are told.
    void tableViewSelectionDidChange();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The table shows the palette's library (which a revert replaces).
    void attachDataSource();

    QSplitter *splitter_;
    CLVLibNameGraphicView *preview_;
    CLVLibNameTableView *table_;
    const QObject *tableDropSource_ = nullptr;
    // The library's model; a revert replaces the library, and its model goes with it.
    QPointer<CLVLibNameDataSource> attached_;
    bool initialAdjustComplete_ = false;
    bool settingSplit_ = false;
};

} // namespace velloran
