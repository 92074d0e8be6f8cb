// The drawing window's three document settings sheets (properties, numbering, time format) as
// members of its controller triad. A sheet is made the first time the window asks for it, on the
// window and its drawing, with the defaults its drawing's services hand; cleanControllerTriad
// clears the sheet's drawing, and the window that parents the sheet deletes it, or this member
// does when it goes first.
#pragma once

#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/properties/DocumentSettingsDefaults.h"
#include "ui/context/ControllerTriadMember.h"

#include <QPointer>
#include <QWidget>

namespace velloran {

class CLVDocument;
class CLVNumeratePanel;
class CLVPropertiesPanel;
class CLVTimeFormatPanel;

// The member kind of each sheet's member.
template <class Sheet>
struct DocumentSettingsSheetKind;
template <>
struct DocumentSettingsSheetKind<CLVPropertiesPanel> {
    static constexpr TriadMemberKind value = TriadMemberKind::PropertiesSheet;
};
template <>
struct DocumentSettingsSheetKind<CLVNumeratePanel> {
    static constexpr TriadMemberKind value = TriadMemberKind::NumerateSheet;
};
template <>
struct DocumentSettingsSheetKind<CLVTimeFormatPanel> {
    static constexpr TriadMemberKind value = TriadMemberKind::TimeFormatSheet;
};

template <class Sheet>
class DocumentSettingsSheetMember final : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = DocumentSettingsSheetKind<Sheet>::value;

    DocumentSettingsSheetMember(QWidget *window, CLVDocument *document) : window_(window), document_(document) {}
    ~DocumentSettingsSheetMember() override { delete sheet_.data(); }
    DocumentSettingsSheetMember(const DocumentSettingsSheetMember &) = delete;
    DocumentSettingsSheetMember &operator=(const DocumentSettingsSheetMember &) = delete;

    void cleanControllerTriad() override
    {
        document_ = nullptr;
        if (sheet_)
            sheet_->cleanControllerTriad();
    }
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }

    // The window's sheet, made on first use; none once the window has closed.
    [[nodiscard]] Sheet *sheet()
    {
        if (!sheet_ && document_ && window_)
            sheet_ = new Sheet(window_, document_, documentContextOf(document_)->services().settingsDefaults);
        return sheet_.data();
    }

private:
    QPointer<QWidget> window_;
    CLVDocument *document_;
    QPointer<Sheet> sheet_;
};

} // namespace velloran
