// The DXF import analysis sheet: after a DXF file has been opened in a window, a window-modal
// sheet on that window shows where the drawing lies against the paper (DXFAnalysisView) with its
// DXF extents, and lets the user choose printer, paper, orientation, pages across and down, print
// scaling, drawing scale and units, drag the paper over the drawing, and then accept the drawing
// as it is, adjust it (every graphic moved by the shift and scaled by 1 / scale, the sheet's print
// and scale settings taken into the document), or reopen the file with another text encoding.
//
// Every control edits working copies of the document's print settings, pages and active layer's
// drawing scale, made afresh at each run; nothing reaches the document unless the adjustment
// runs. Entries out of range are replaced, never refused. The document keeps the sheet (its DXF
// analysis handle, see DXFAnalysisSheetHandle) until clearDXFAnalysis. Main thread only.
#pragma once

#include "foundation/CLVUnits.h"
#include "model/document/CLVFineScale.h"
#include "model/layer/CLVScale.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QStackedWidget;

namespace velloran {

class CLVBoundsAnalysis;
class CLVDocument;
class DXFAnalysisHost;
class DXFAnalysisView;

// The user defaults key of the sheet's geometry, and its help page.
inline constexpr char kDXFAnalysisPanelFrameName[] = "DXFAnalysisPanel";
inline constexpr char kDXFAnalysisHelpPage[] = "dxfOpen.htm";

class DXFAnalysisPanel final : public QDialog {
public:
    // A sheet on the window for the document; both must outlive it or go first (the document's
    // handle deletes the sheet, the window takes it with it). The host must outlive it.
    DXFAnalysisPanel(CLVDocument &document, QWidget *window, DXFAnalysisHost &host);
    ~DXFAnalysisPanel() override;

    // Makes fresh working copies of the document's settings, fills the controls and shows the
    // sheet; returns at once.
    void runDXFAnalysisPanelWithBoundsAnalysis(std::shared_ptr<const CLVBoundsAnalysis> analysis);
    // Fills every control from the working copies; nothing without a document.
    void loadupDXFAnalysisPanel();

    // --- actions (the controls send them; tests too) ------------------------------------------
    void printerDXFAnalysisAction(const QString &title);
    void paperDXFAnalysisAction(const QString &title);
    void orientationDXFAnalysisAction(const QString &title);
    void scaleDXFAnalysisAction(const QString &title);
    void unitsDXFAnalysisAction(const QString &title);
    void scaleBeforeDXFAnalysisAction();
    void scaleAfterDXFAnalysisAction();
    void nAcrossPagesDXFAnalysisAction();
    void nDownPagesDXFAnalysisAction();
    void widthPrepressPageDXFAnalysisAction();
    void heightPrepressPageDXFAnalysisAction();
    // A percentage, from the slider or the print-scale field.
    void printScaleDXFAnalysis(double percent);
    void textEncodingDXFAnalysisAction(const QString &title);
    void dxfHelpAction();
    void dxfAcceptAction();
    void dxfAdustAction();
    // Escape and the window's close button accept.
    void reject() override;

    // --- what the sheet edits and shows ---------------------------------------------------------
    [[nodiscard]] CLVDocument *document() const { return graphicDocument_; }
    [[nodiscard]] const std::shared_ptr<const CLVBoundsAnalysis> &boundsAnalysis() const { return boundsAnalysis_; }
    [[nodiscard]] CLVPrintInfo &printInfo() { return pInfo_; }
    [[nodiscard]] const CLVPagesSpec &pagesSpec() const { return pSpec_; }
    [[nodiscard]] const CLVScale &drawingScale() const { return drawingScale_; }
    [[nodiscard]] DXFAnalysisView *dxfAnalysisView() const { return dxfAnalysisView_; }
    [[nodiscard]] QComboBox *printerPopup() const;
    [[nodiscard]] QComboBox *paperDXFAnalysis() const { return paperDXFAnalysis_; }
    [[nodiscard]] QComboBox *orientationDXFAnalysis() const { return orientationDXFAnalysis_; }
    [[nodiscard]] QComboBox *scaleDXFAnalysis() const { return scaleDXFAnalysis_; }
    [[nodiscard]] QComboBox *unitsDXFAnalysis() const { return unitsDXFAnalysis_; }
    [[nodiscard]] QComboBox *textEncodingDXFAnalysis() const { return textEncodingDXFAnalysis_; }
    [[nodiscard]] QLineEdit *scaleBeforeDXFAnalysis() const { return scaleBeforeDXFAnalysis_; }
    [[nodiscard]] QLineEdit *scaleAfterDXFAnalysis() const { return scaleAfterDXFAnalysis_; }
    [[nodiscard]] QLineEdit *nAcrossPagesDXFAnalysis() const { return nAcrossPagesDXFAnalysis_; }
    [[nodiscard]] QLineEdit *nDownPagesDXFAnalysis() const { return nDownPagesDXFAnalysis_; }
    [[nodiscard]] QLineEdit *printScaleDXFAnalysis() const { return printScaleDXFAnalysis_; }
    [[nodiscard]] QSlider *printScaleSliderDXFAnalysis() const { return printScaleSliderDXFAnalysis_; }
    [[nodiscard]] QLineEdit *widthPrepressPageDXFAnalysis() const { return widthPrepressPageDXFAnalysis_; }
    [[nodiscard]] QLineEdit *heightPrepressPageDXFAnalysis() const { return heightPrepressPageDXFAnalysis_; }
    // Whether the electronic target's view (page width and height) shows in place of the
    // printer's (paper and orientation).
    [[nodiscard]] bool electronicViewShown() const;

private:
    void buildControls();
    void loadPrinterView();
    void loadScaleFields();
    void scaleFieldAction(bool before);
    void prepressPageAction(bool width);
    void redisplay();
    // Forgets the document, ends the sheet and lets the view go.
    void endDXFAnalysisSheet();
    void saveFrame();

    CLVDocument *graphicDocument_ = nullptr;
    DXFAnalysisHost &host_;
    std::shared_ptr<const CLVBoundsAnalysis> boundsAnalysis_;
    CLVPrintInfo pInfo_;
    CLVPagesSpec pSpec_;
    CLVScale drawingScale_;
    CLVFineScale locFineScale_;
    std::optional<QString> holdPaperNameStr_;
    std::int64_t holdOrientation_ = kPortraitOrientation;
    Size holdPrinterPageSize_;
    Size holdElectronicPageSize_;

    DXFAnalysisView *dxfAnalysisView_ = nullptr;
    QStackedWidget *hostPrinterView_ = nullptr;
    QWidget *normalPrinterView_ = nullptr;
    QWidget *electronicPrinterView_ = nullptr;
    QComboBox *printerDXFAnalysis_ = nullptr;
    QComboBox *electronicPrinterDXFAnalysis_ = nullptr;
    QComboBox *paperDXFAnalysis_ = nullptr;
    QComboBox *orientationDXFAnalysis_ = nullptr;
    QComboBox *scaleDXFAnalysis_ = nullptr;
    QComboBox *unitsDXFAnalysis_ = nullptr;
    QComboBox *textEncodingDXFAnalysis_ = nullptr;
    QLineEdit *scaleBeforeDXFAnalysis_ = nullptr;
    QLineEdit *scaleAfterDXFAnalysis_ = nullptr;
    QLineEdit *nAcrossPagesDXFAnalysis_ = nullptr;
    QLineEdit *nDownPagesDXFAnalysis_ = nullptr;
    QLineEdit *printScaleDXFAnalysis_ = nullptr;
    QSlider *printScaleSliderDXFAnalysis_ = nullptr;
    QLineEdit *widthPrepressPageDXFAnalysis_ = nullptr;
    QLineEdit *heightPrepressPageDXFAnalysis_ = nullptr;
};

// The document's handle to its sheet (CLVDocument::setDXFAnalysisSheet): letting go of it
// deletes the sheet, unless its window took it first.
class DXFAnalysisSheetHandle {
public:
    explicit DXFAnalysisSheetHandle(DXFAnalysisPanel *panel) : panel_(panel) {}
    ~DXFAnalysisSheetHandle();
    DXFAnalysisSheetHandle(const DXFAnalysisSheetHandle &) = delete;
    DXFAnalysisSheetHandle &operator=(const DXFAnalysisSheetHandle &) = delete;
    [[nodiscard]] DXFAnalysisPanel *panel() const { return panel_; }

private:
    QPointer<DXFAnalysisPanel> panel_;
};

// The sheet of the document, made once and kept by the document, run with the analysis on the
// window. Answers the sheet.
DXFAnalysisPanel *runDXFAnalysisSheet(CLVDocument &document, QWidget *window, DXFAnalysisHost &host,
                                      std::shared_ptr<const CLVBoundsAnalysis> analysis);

} // namespace velloran
