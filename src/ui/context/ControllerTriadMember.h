// The objects that live as long as one drawing window: the sheets (export, find, ignored words,
// duplicate array, distribute, numerate, scale, properties, time format, fillet), the toolbar
// delegate, the spelling handler, the attribute bar and the ruler. Each is made with the
// window's controller, document and canvas (its context, never the view), owns none of them, and
// drops them in cleanControllerTriad when the window closes. Until their subsystems arrive the window holds
// stand-ins that keep the three references and do nothing else.
#pragma once

#include <QString>

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;

// The kinds of member the window's commands reach through their own interfaces. Each such
// class names its kind (static constexpr TriadMemberKind kTriadKind) and answers it from
// memberAs.
enum class TriadMemberKind {
    FindSheet,
    SpellingHandler,
    SpellingHandlerMember,
    IgnoredWords,
    DocumentRuler,
    DrawnRuler,
    PropertiesSheet,
    NumerateSheet,
    TimeFormatSheet,
    Fillet,
    ToolbarDelegate,
    Export,
    // The attribute bar's controller.
    AttributeBar,
    // The zoom strip's controller.
    ZoomMenu,
    // The duplicate-array and distribute sheets (DuplicateSheetRoles.h).
    DupArraySheet,
    DistributeSheet,
};

class ControllerTriadMember {
public:
    virtual ~ControllerTriadMember() = default;
    virtual void cleanControllerTriad() = 0;

    // The member as the class T (which names its kTriadKind); none when it is not one.
    template <class T>
    [[nodiscard]] T *as()
    {
        return static_cast<T *>(memberAs(T::kTriadKind));
    }

protected:
    // This member when it is of the kind (or derives from the class of the kind), else none. A
    // class with a kind answers it and hands other kinds to its base.
    [[nodiscard]] virtual ControllerTriadMember *memberAs(TriadMemberKind kind)
    {
        (void)kind;
        return nullptr;
    }
};

// The member, none for none, as the class T; none when it is not one.
template <class T>
[[nodiscard]] T *triadMemberAs(ControllerTriadMember *member)
{
    return member ? member->as<T>() : nullptr;
}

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
    TriadMemberStandIn(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
        : controller_(controller), document_(document), canvas_(canvas)
    {
    }
    void cleanControllerTriad() override
    {
        controller_ = nullptr;
        document_ = nullptr;
        canvas_ = nullptr;
    }
    [[nodiscard]] bool holdsTriad() const { return controller_ && document_ && canvas_; }

private:
    CLVDocumentController *controller_;
    CLVDocument *document_;
    CanvasContext *canvas_;
};

} // namespace velloran
