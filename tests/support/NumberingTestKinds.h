// Small graphic kinds that take the roles the document settings reach: a text area and a
// centred text (registered under the class names numbering makes), a shape that accepts
// annotations and text inserts, and a time stamp; and a shown document whose canvas has a
// selection.
#pragma once

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVTimeFormat.h"
#include "support/FakeViewHost.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "support/RoleAnswers.h"
#include "support/TextAreaRoleDouble.h"

#include <optional>
#include <vector>

namespace velloran::test {

// The text is plain storage: whatever attributed text is set comes back unchanged, with no layout
// behind it. The text area role arrives through TextAreaRoleDouble, so roleFor has to name both
// roles for a caller to reach them.
class NumberedText : public CLVGraphic, public TextContentRole, public TextAreaRoleDouble {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<TextContentRole, TextAreaRole>(this, role, CLVGraphic::roleFor(role));
    }
    void setNeedsReflow(bool) override {}
    static const CLVGraphicClass &staticGraphicClass()
    {
        // A function-local static is built once and keeps its address, so registering it and
        // answering it from graphicClass refer to the same record. The registered name differs
        // from the C++ class name, and looking up "CLVTextArea" leads to this double.
        static const CLVGraphicClass graphicClass{.name = "CLVTextArea",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<NumberedText>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // The length counts UTF-16 units, as QString does, so one emoji outside the basic plane counts
    // as 2.
    Index clvContentsLength() const override { return contents.text.size(); }
    CLVGraphic *preLinkTextConnector() const override { return nullptr; }
    CLVGraphic *postLinkTextConnector() const override { return nullptr; }
    void removeTextLinkedConnectors() override {}
    void clvAttributedContents(AttributedText &text) const override { text = contents; }
    void setClvAttributedContents(const AttributedText &text) override { contents = text; }
    // Both arguments are only recorded, for a test to read back. The graphic is held as a plain
    // pointer, so it must outlive any use of container.
    void setContainingGraphic(CLVGraphic *graphic, const QString &tagString) override
    {
        container = graphic;
        containerTag = tagString;
    }

    AttributedText contents;
    CLVGraphic *container = nullptr;
    QString containerTag;
};

// It behaves exactly as NumberedText and differs only in its class record. A dynamic_cast to
// NumberedText accepts it too, so NumberingDocument::textOf also reads centred texts.
class NumberedCenterText : public NumberedText {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVCenterText",
                                                  .superclass = &NumberedText::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<NumberedCenterText>};
        return graphicClass;
    }
    // Without this override the inherited one would answer the "CLVTextArea" record, since static
    // functions are not virtual.
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// The optional alone decides whether an annotation is in use, so one with empty text still counts
// as present.
class NumberedShape : public CLVGraphic, public AnnotationRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<AnnotationRole>(this, role, CLVGraphic::roleFor(role)); }
    bool acceptsAnnotation() const override { return true; }
    bool acceptsTextInsert() const override { return true; }
    bool annotationInUse() const override { return annotation.has_value(); }
    bool annotationText(AttributedText &text) const override
    {
        // With no annotation the caller's text is left as it was, so the returned bool has to be
        // checked before the text is used.
        if (annotation)
            text = *annotation;
        return annotation.has_value();
    }
    std::int32_t annotationShowMode() const override { return showMode; }
    void setAnnotationText(const AttributedText &text, std::int32_t mode) override
    {
        annotation = text;
        showMode = mode;
    }
    // The show mode is kept, so annotationShowMode still answers the last mode set after the
    // annotation is gone.
    void removeAnnotation() override { annotation.reset(); }

    std::optional<AttributedText> annotation;
    std::int32_t showMode = 0;
};

// A stamp that writes the date of 15 December 2026, 13:05:09 UTC in its format.
class NumberedTimeStamp : public CLVGraphic, public TimeStampRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<TimeStampRole>(this, role, CLVGraphic::roleFor(role)); }
    // Null means the stamp has no format of its own. Otherwise the pointer leads into the
    // optional, so it must not be kept beyond the stamp's life.
    const CLVTimeFormat *ownTimeFormat() const override { return format ? &*format : nullptr; }
    void loadTimeFormat(const CLVTimeFormat &timeFormat) override { format = timeFormat; }
    void loadText() override
    {
        // A stamp without its own format is written with a default-built CLVTimeFormat, and format
        // itself stays empty, so ownTimeFormat still answers null afterwards.
        const CLVTimeFormat used = format.value_or(CLVTimeFormat());
        // Moment, zone and locale are all fixed, so the text does not depend on the machine. The
        // values also tell formats apart: 15 cannot be a month, 13 separates 24-hour from 12-hour
        // clocks, and 5 and 9 show whether a zero is padded in front.
        text = used.formatedTime(QDateTime(QDate(2026, 12, 15), QTime(13, 5, 9), QTimeZone::utc()), QTimeZone::utc(),
                                 QLocale(QLocale::English, QLocale::UnitedStates));
    }
    std::shared_ptr<CLVGraphic> copyWithZone() const override
    {
        auto copy = std::make_shared<NumberedTimeStamp>();
        // The base call knows nothing of the two members declared here, so they are copied by
        // hand, and a new member needs its own line. The text is carried over as it stands, not
        // written again.
        copy->loadWithCLVGraphic(*this);
        copy->format = format;
        copy->text = text;
        return copy;
    }

    std::optional<CLVTimeFormat> format;
    QString text;
};

template <class Kind>
std::shared_ptr<Kind> numberedGraphicWithBounds(const Rect &bounds)
{
    auto graphic = std::make_shared<Kind>();
    // The bounds are stored directly and then marked valid, since these kinds define no outline
    // from which they could be worked out.
    graphic->setHiddenBounds(bounds);
    graphic->setHiddenBoundsValid(true);
    return graphic;
}

inline AttributedText plainNumberedText(const QString &text)
{
    AttributedText attributed{text, {}};
    // One run covers the whole text: "Fig 1" gives a run from 0 with length 5. Empty text gets no
    // run at all, which avoids a run of length zero.
    if (!text.isEmpty())
        attributed.runs.push_back({0, Index(text.size()), std::make_shared<TextRunAttributes>()});
    return attributed;
}

class NumberingController : public FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    // The test's order is returned as it is, with no sorting by layer position. The pointers do
    // not own the graphics, so the document or the test has to keep them alive.
    std::vector<CLVGraphic *> orderedSelectedGraphics() const override { return selection; }
    std::vector<CLVGraphic *> selection;
};

// One loaded, active layer shown by a fake canvas whose selection the test sets.
struct NumberingDocument {
    NumberingDocument()
    {
        // Registration repeats with each document built, always with the same two static records.
        registerGraphicClass(NumberedText::staticGraphicClass());
        registerGraphicClass(NumberedCenterText::staticGraphicClass());
        document.setLayers({layer});
        document.setGraphicController(&controller);
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        document.undoManager().setGroupsByEvent(false);
    }

    // A shape inserted at the end of the active layer, with a connected text when given.
    std::shared_ptr<NumberedShape> shape(const Rect &bounds, std::optional<QString> text = std::nullopt)
    {
        auto made = numberedGraphicWithBounds<NumberedShape>(bounds);
        // The index is the current count, which puts the graphic at the end. On an empty layer the
        // shape lands at 0 and its text at 1, because the count is read again for the second
        // insertion.
        document.insertGraphic(made, Index(document.activeLayer()->graphics().size()));
        // An empty string is still a given text: it makes a connected text area with no
        // characters, whereas nullopt makes none.
        if (text) {
            auto area = numberedGraphicWithBounds<NumberedText>(bounds);
            area->contents = plainNumberedText(*text);
            document.insertGraphic(area, Index(document.activeLayer()->graphics().size()));
            made->registerConnectionFromGraphic(area);
        }
        return made;
    }

    // The text connected to the shape, as plain text.
    static QString textOf(const CLVGraphic &shape)
    {
        // The first connected text wins. An empty result can mean either that no text is connected
        // or that the connected one is empty.
        for (const std::shared_ptr<CLVGraphic> &connected : shape.connectedGraphics()) {
            if (auto *text = dynamic_cast<NumberedText *>(connected.get()))
                return text->contents.text;
        }
        return {};
    }

    FakeViewHost view;
    CLVDocument document;
    // It takes the addresses of the document and the view, so both are declared before it.
    NumberingController controller{&document, &view};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
};

} // namespace velloran::test
