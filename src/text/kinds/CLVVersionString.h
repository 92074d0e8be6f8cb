// A text whose text the document keeps apart from the graphic: the drawing's dictionary stores
// every version string's text with its tag under "ArrayVersionStrings", and reading gives each
// graphic its text back through setVersionStr. A text of one word answers it with a blank
// appended, which setVersionStr takes off again.
#pragma once

#include "model/hosts/DocumentDictionaryHost.h"
#include "text/area/CLVTextArea.h"

namespace velloran {

inline constexpr char kCLVVersionStringClassName[] = "CLVVersionString";

class CLVVersionString : public CLVTextArea, public DocumentVersionStringGraphic {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId role) override
    {
        return role == RoleId::DocumentVersionString ? roleAs<DocumentVersionStringGraphic>(this)
                                                     : CLVTextArea::roleFor(role);
    }

    [[nodiscard]] QString versionStr() const override;
    // The whole text replaced, in the look of its first character, and the box fitted to it; a
    // text of one word and the blank versionStr appends to it is that word alone.
    void setVersionStr(const QString &text) override;

    [[nodiscard]] bool acceptsHatch() const override { return false; }
    [[nodiscard]] bool acceptsFlowAround() const override { return false; }
    [[nodiscard]] bool acceptsTextLink() const override { return false; }
    [[nodiscard]] bool acceptsParagraph() const override { return false; }
    void fitTextBox() override {}
};

} // namespace velloran
