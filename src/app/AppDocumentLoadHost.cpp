/*
 * Passes what a loading drawing needs on to the launch state, the alert host, the application
 * delegate, the document controller and the inspector panel. It is also the host of the DXF
 * analysis sheet it opens, so the sheet's choice of encoding and its request to reopen the drawing
 * come back through this same object.
 */
#include "AppDocumentLoadHost.h"

#include "application/AppLaunchHosts.h"
#include "application/ApplicationStateKeys.h"
#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "formats/export/CLVExport.h"
#include "model/document/CLVBoundsAnalysis.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/dxfanalysis/DXFAnalysisPanel.h"

#include <QGuiApplication>
#include <QMainWindow>

namespace velloran {

AppDocumentLoadHost::AppDocumentLoadHost(const AppLifecycle &lifecycle, AppLaunchHost &alerts,
                                         CLVAppDelegate &delegate, CLVAppDocController &documents)
    : lifecycle_(lifecycle), alerts_(alerts), delegate_(delegate), documents_(documents)
{
}

bool AppDocumentLoadHost::launchLoadCheckActive() const
{
    return lifecycle_.launchCheck();
}

bool AppDocumentLoadHost::shiftKeyHeld() const
{
    // Asks the window system for the keys held now; the modifiers Qt remembers from its last event
    // could be out of date during launch.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

std::optional<QStringList> AppDocumentLoadHost::printCheckPaths() const
{
    return lifecycle_.printOnLaunchFiles();
}

void AppDocumentLoadHost::showLoadNotice(CLVDocument &document, const CLVError &notice)
{
    (void)document;
    alerts_.showAlert(AlertSeverity::Warning, notice.description(), notice.recoverySuggestion());
}

void AppDocumentLoadHost::runDXFAnalysisPanel(CLVDocument &document, const std::shared_ptr<CLVBoundsAnalysis> &analysis)
{
    // The window is reached from the document through its graphic controller; with no controller,
    // no window or no analysis, the sheet is not run.
    const CLVDocumentController *controller = CLVDocumentController::of(documentContextOf(document).graphicController());
    QWidget *window = controller ? controller->window() : nullptr;
    if (!analysis || !window)
        return;
    runDXFAnalysisSheet(document, window, *this, analysis);
}

std::uint64_t AppDocumentLoadHost::dxfImportStringEncoding() const
{
    return delegate_.fields().dxfImportStringEncoding;
}

void AppDocumentLoadHost::setDXFImportStringEncoding(std::uint64_t encoding)
{
    // The live field keeps the number, which the getter returns at once, while the application
    // state stores the encoding's name. Encoding 1 is recorded as an empty value instead of a
    // name.
    delegate_.fields().dxfImportStringEncoding = encoding;
    // ASCII is the factory choice and is stored as no setting at all.
    const PlistValue stored = encoding == 1 ? PlistValue() : PlistValue::string(CLVExport::nameFromCSVStringEncoding(encoding, false));
    delegate_.recordAppState(stored, QString::fromLatin1(kDXFImportTextEncodingKey));
}

void AppDocumentLoadHost::reOpenDoc(CLVDocument &document)
{
    documents_.reOpenDoc(&document);
}

void AppDocumentLoadHost::layersLoaded(CLVDocument &document)
{
    if (CLVGInspectorPanel::isSharedPanelVisible())
        CLVGInspectorPanel::sharedPanelController().layersLoaded(document);
}

} // namespace velloran
