// The objects that live as long as one drawing window: the sheets (export, find, ignored words,
// duplicate array, distribute, numerate, scale, properties, time format, fillet), the toolbar
// delegate, the spelling handler, the attribute bar and the ruler. Each is made with the
// window's controller, document and canvas, never owns them, and drops them in
// cleanControllerTriad when the window closes. Until their subsystems arrive the window holds
// stand-ins that keep the three references and do nothing else.
#pragma once

#include <QString>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CLVDocumentView;

class ControllerTriadMember {
public:
    virtual ~ControllerTriadMember() = default;
    virtual void cleanControllerTriad() = 0;
};

// The triad members, by the names of their roles.
enum class TriadRole {
    AttributeBar,
    ZoomMenu,
    Ruler,
    Find,
    IgnoredWords,
    DuplicateArray,
    Distribute,
    Numerate,
    Scale,
    Properties,
    TimeFormat,
    Fillet,
    ToolbarDelegate,
    Spelling,
    Export,
};
[[nodiscard]] QString triadRoleName(TriadRole role);

class TriadMemberStandIn : public ControllerTriadMember {
public:
    TriadMemberStandIn(CLVDocumentController *controller, CLVDocument *document, CLVDocumentView *view)
        : controller_(controller), document_(document), view_(view)
    {
    }
    void cleanControllerTriad() override
    {
        controller_ = nullptr;
        document_ = nullptr;
        view_ = nullptr;
    }
    [[nodiscard]] bool holdsTriad() const { return controller_ && document_ && view_; }

private:
    CLVDocumentController *controller_;
    CLVDocument *document_;
    CLVDocumentView *view_;
};

} // namespace velloran
