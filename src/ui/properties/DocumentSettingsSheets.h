// The drawing window's three document settings sheets (properties, numbering, time format) as
// members of its controller triad. A sheet is made the first time the window asks for it, on the
// window and its drawing, with the application's installed defaults; cleanControllerTriad
// clears the sheet's drawing, and the window that parents the sheet deletes it, or this member
// does when it goes first.
#pragma once

#include "model/properties/DocumentSettingsDefaults.h"
#include "ui/window/ControllerTriadMember.h"

#include <QPointer>
#include <QWidget>

namespace velloran {

template <class Sheet>
class DocumentSettingsSheetMember final : public ControllerTriadMember {
public:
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

    // The window's sheet, made on first use; none once the window has closed.
    [[nodiscard]] Sheet *sheet()
    {
        if (!sheet_ && document_ && window_)
            sheet_ = new Sheet(window_, document_, documentSettingsDefaults());
        return sheet_.data();
    }

private:
    QPointer<QWidget> window_;
    CLVDocument *document_;
    QPointer<Sheet> sheet_;
};

} // namespace velloran
