// The export sheet of a drawing window: a window-modal dialog with the file type, the accessory
// page of that type (one per file type, in a stacked widget) and the save panel, Qt's own file
// dialog set into the sheet so the page's controls stay at hand while a name is chosen. It keeps
// every control in step with the window's export options, turns each user action into a change
// of the options and, when the user confirms a file, records the options and writes the file
// through the drawing's own writer (formats/export/ExportRun.h). Owned by the window's export
// member (ui/window/WindowExportMember); not made under the command-line mode.
#pragma once

#include "model/archive/FileTypes.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QSlider;
class QStackedWidget;

namespace velloran {

class CLVDocument;
class CanvasContext;
class CLVError;
class CLVExport;
class CLVExportController;
class ExportCanvas;

class CLVExportSheet final : public QDialog {
public:
    // The controller's options are the ones edited; the drawing, its canvas and the export
    // canvas must outlive the sheet or be taken away with cleanControllerTriad.
    CLVExportSheet(CLVExportController &controller, CLVDocument *document, CanvasContext *canvas,
                   ExportCanvas *exportCanvas, QWidget *window);
    ~CLVExportSheet() override;

    // Forgets the drawing and its canvas; the window is being taken apart.
    void cleanControllerTriad();

    // Shows the sheet on the window for the type (any type the sheet offers; others keep the
    // current one) and returns at once; the export runs when the user confirms a file.
    void runExportDocumentWithFileType(FileTypeCode type);
    // Brings one accessory page in step with the options.
    void syncViewForExportFileType(FileTypeCode type);
    // Commits a resolution or compression still being typed.
    void exitEditing();

    // --- actions (the controls call them; tests too) ------------------------------------------
    void fileTypeAction(FileTypeCode type);
    void expandAction(QLineEdit *field);
    void compressionAction(double compression);
    void exportContentAction(const QString &title);
    void exportBackgroundAction(const QString &title);
    void antialiasAction(bool on);
    void gifDitherAction(bool on);
    void pngInterlaceAction(bool on);
    void exportInterpolationAction(const QString &title);
    void exportColorTableAction(const QString &title);
    void exportTransparentIndexAction(const QString &title);
    void tiffColorSpaceAction(const QString &title);
    void pngColorSpaceAction(const QString &title);
    void jpgColorSpaceAction(const QString &title);
    void pngBitsPerColorAction(const QString &title);
    void pngAlphaAction(const QString &title);
    void pdfPaginationAction(const QString &title);
    void pdfXMirrorAction();
    void pdfYMirrorAction();
    void pdfMasterLayerAction(const QString &title);
    void svgCompressAction();
    void svgDomIdsAction();
    void svgEmbedImagesAction();
    void svgOverwriteImagesAction();
    void svgTidyFormattingAction();
    void svgProfileAction(const QString &title);
    void svgFontAction(const QString &title);
    void svgGlyphsAction(const QString &title);
    void csvStringEncodingAction(const QString &title);
    void dxfExportLayersAction(const QString &title);
    void dxfExportRevisionAction(const QString &title);
    void keynoteExportMappingAction(const QString &title);
    void bmpExportColorDepthPopUpAction(const QString &title);
    void bmpExportColorTablePopUpAction(const QString &title);
    void helpExportAction();

    // The save panel of the export in progress (the sheet's own file dialog).
    [[nodiscard]] QFileDialog *savePanel() const { return savePanel_; }
    [[nodiscard]] FileTypeCode currentFileType() const;
    // The TIFF size estimate as shown.
    [[nodiscard]] QString tiffFileSizeText() const;

private:
    struct Controls;
    void buildFileTypesPopup();
    QWidget *buildPage(FileTypeCode type);
    CLVExport &options() const;
    void record();
    void selectWithExportContentPopup(QComboBox *popup);
    void syncPDFView();
    void buildKeynoteExportMappingPopup();
    void buildAndSyncTransparentColorPopup();
    void loadBmpColorListPopups();
    void updateTiffFileSize();
    void showResolution();
    void showCompression();
    void setSavePanelTypes(bool keepName);
    void panelFinished(bool confirmed);
    void presentExportError(const CLVError &error);
    [[nodiscard]] int visibleLayerCount() const;
    // Where the save panel opens: the folder this window exported to last, else the drawing's
    // own folder, else (a drawing never saved) the folder the application exported to last.
    [[nodiscard]] QString startingFolder() const;
    [[nodiscard]] bool multiplePagesWithGraphics() const;

    CLVExportController &controller_;
    CLVDocument *document_;
    CanvasContext *canvas_;
    ExportCanvas *exportCanvas_;
    std::unique_ptr<Controls> c_;
    QComboBox *fileTypePopUp_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    QFileDialog *savePanel_ = nullptr;
    std::map<FileTypeCode, int> pageIndex_;
    bool syncing_ = false;
    bool running_ = false;
    QString exportedFolder_;
};

} // namespace velloran
