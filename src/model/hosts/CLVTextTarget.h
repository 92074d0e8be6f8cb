// The text kinds' side of collecting a drawing's styled text, which the DXF export reads to build
// its text styles. A text kind takes this interface beside CLVGraphic and answers it from roleFor
// (RoleId::TextTarget); groups pass the request on to their members.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/PropertyList.h"

#include <QString>

#include <vector>

namespace velloran {

// One run of styled text: the characters and the attributes that the text system stores for
// them (font, size, colour and the like), in their stored form.
struct AttributedStringRun {
    QString string;
    PlistDictionary attributes;
};
using AttributedStringList = std::vector<AttributedStringRun>;

class CLVTextTarget : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextTarget;
    // Appends the graphic's styled text; with annotative, the text of its annotations as well.
    virtual void loadAttributedStrings(AttributedStringList &strings, bool annotative) = 0;

protected:
    ~CLVTextTarget() = default;
};

} // namespace velloran
