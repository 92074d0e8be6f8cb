// The window's commands that open its document settings sheets. The sheets are triad members, so
// a window whose factory made other kinds (a test's doubles) opens nothing.
#include "ui/fillet/CLVFilletPanel.h"
#include "ui/properties/CLVNumeratePanel.h"
#include "ui/properties/CLVPropertiesPanel.h"
#include "ui/properties/CLVTimeFormatPanel.h"
#include "ui/properties/DocumentSettingsSheets.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/WindowExportMember.h"

namespace velloran {

namespace {

template <class Sheet>
Sheet *documentSettingsSheet(const CLVDocumentWindow &window, TriadRole role)
{
    auto *member = triadMemberAs<DocumentSettingsSheetMember<Sheet>>(window.triadMember(role));
    return member ? member->sheet() : nullptr;
}

} // namespace

CLVFilletPanel *CLVDocumentWindow::filletPanel() const
{
    return triadMemberAs<CLVFilletPanel>(triadMember(TriadRole::Fillet));
}

void CLVDocumentWindow::showPropertiesSheet()
{
    if (auto *sheet = documentSettingsSheet<CLVPropertiesPanel>(*this, TriadRole::Properties))
        sheet->runPropertiesPanel();
}

void CLVDocumentWindow::showNumerateSheet()
{
    if (auto *sheet = documentSettingsSheet<CLVNumeratePanel>(*this, TriadRole::Numerate))
        sheet->runNumerate();
}

void CLVDocumentWindow::runExportDocumentWithFileType(FileTypeCode type)
{
    if (auto *member = triadMemberAs<WindowExportMember>(triadMember(TriadRole::Export)))
        member->runExportDocumentWithFileType(type);
}

void CLVDocumentWindow::showTimeFormatSheet()
{
    if (auto *sheet = documentSettingsSheet<CLVTimeFormatPanel>(*this, TriadRole::TimeFormat))
        sheet->runTimeFormat();
}

} // namespace velloran
