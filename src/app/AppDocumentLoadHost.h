// What a drawing being read asks of the application: the launch-time load check (holding Shift
// at launch keeps drawings from reopening; a launch that prints reads only the files it prints),
// the notices a finished read shows, and the import analysis sheet of an opened DXF drawing on
// its window, whose text encoding is the delegate's and whose reopening goes through the
// document controller.
#pragma once

#include "model/document/DocumentLoadPhases.h"
#include "ui/dxfanalysis/DXFAnalysisHost.h"

namespace velloran {

class AppLaunchHost;
class AppLifecycle;
class CLVAppDelegate;
class CLVAppDocController;

class AppDocumentLoadHost final : public DocumentLoadHost, public DXFAnalysisHost {
public:
    // All must outlive the host; the launch host shows the notices.
    AppDocumentLoadHost(const AppLifecycle &lifecycle, AppLaunchHost &alerts, CLVAppDelegate &delegate,
                        CLVAppDocController &documents);

    [[nodiscard]] bool launchLoadCheckActive() const override;
    [[nodiscard]] bool shiftKeyHeld() const override;
    [[nodiscard]] std::optional<QStringList> printCheckPaths() const override;
    void showLoadNotice(CLVDocument &document, const CLVError &notice) override;
    // The document's sheet, made once, on its window; nothing for a document without a window.
    void runDXFAnalysisPanel(CLVDocument &document, const std::shared_ptr<CLVBoundsAnalysis> &analysis) override;
    // The graphic inspector, when it shows, takes a fresh record of the drawing.
    void layersLoaded(CLVDocument &document) override;

    // --- what the DXF analysis sheet asks ---
    [[nodiscard]] std::uint64_t dxfImportStringEncoding() const override;
    void setDXFImportStringEncoding(std::uint64_t encoding) override;
    void reOpenDoc(CLVDocument &document) override;

private:
    const AppLifecycle &lifecycle_;
    AppLaunchHost &alerts_;
    CLVAppDelegate &delegate_;
    CLVAppDocController &documents_;
};

} // namespace velloran
