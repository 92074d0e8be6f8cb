/*
 * Loads a graphic of an unknown class as a text box whose contents are replaced by a message built
 * from the stored dictionary. That dictionary is kept beside the text and is what saving hands
 * back, so changes to the box or its text never reach the file. Copies carry it along. The box is
 * enlarged to fit the message the first time the visible bounds are computed, not at load.
 */
#include "text/kinds/CLVUnknownGraphic.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentApplicationHost.h"

#include <QCoreApplication>
#include <QThread>

namespace velloran {

namespace {

constexpr char kUnknownGraphicClassKey[] = "Class";

QFont unknownGraphicFont(const DocumentServices &services)
{
    // Drawings load on worker threads, where the application is not asked.
    std::optional<QFont> base;
    const QCoreApplication *running = QCoreApplication::instance();
    if (running && QThread::currentThread() == running->thread()) {
        if (DocumentApplicationHost *application = services.application)
            base = application->appBaseFont();
    }
    // Off the main thread, or with no application to ask, this is Qt's default font; the size is
    // set either way.
    QFont font = base.value_or(QFont());
    font.setPointSizeF(CLVUnknownGraphic::kUnknownGraphicFontSize);
    return font;
}

} // namespace

const CLVGraphicClass &CLVUnknownGraphic::staticGraphicClass()
{
    // Installed as the reader's placeholder, never registered under a name: no stored "Class"
    // makes one on purpose.
    static const CLVGraphicClass graphicClass{
        .name = "CLVUnknownGraphic",
        .superclass = &CLVTextArea::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVUnknownGraphic>,
        .menuNameKey = "Text",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVUnknownGraphic::graphicClass() const { return staticGraphicClass(); }

std::shared_ptr<CLVGraphic> CLVUnknownGraphic::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVTextArea::copyWithZone();
    // Without the dictionary the copy would be saved as an empty one.
    if (auto *unknown = graphicOfKind<CLVUnknownGraphic>(copy.get()))
        unknown->sourceDict_ = sourceDict_;
    return copy;
}

AttributedText CLVUnknownGraphic::unknownDescriptionWithDictionary(const DocumentServices &services,
                                                                   const PlistDictionary &dictionary)
{
    const PlistValue &stored = dictionary.value(QString::fromLatin1(kUnknownGraphicClassKey));
    // A missing or non-string class uses this phrase as the name, and it then fills the
    // placeholder in the message below.
    const QString className = stored.isString() ? stored.toString()
                                                : clvLocalizedString(QStringLiteral("Unknown Graphic Type."));
    QString text;
    if (className.compare(QLatin1String("pict"), Qt::CaseInsensitive) == 0) {
        text = clvLocalizedString(QStringLiteral(
            "PICT graphic format no longer supported. Check the Velloran web site for a legacy version of Velloran."));
    } else {
        text = clvLocalizedString(QStringLiteral("%@ is present in this file, but is not understood by this version of "
                                                 "Velloran.  The file was probably created by a newer version, or "
                                                 "perhaps another software application."));
        // Replaced after the lookup, so a translation may put the name anywhere in the sentence.
        text.replace(QLatin1String("%@"), className);
    }
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = unknownGraphicFont(services);
    return AttributedText{text, {TextRun{0, text.size(), std::move(attributes)}}};
}

PlistDictionary CLVUnknownGraphic::propertyListWith(const ArchiveWriting &)
{
    return sourceDict_.value_or(PlistDictionary());
}

void CLVUnknownGraphic::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const AttributedText message = unknownDescriptionWithDictionary(documentServices(), propertyList);
    CLVTextArea::loadPropertyListRepresentation(propertyList);
    // Must follow the text area's load, which is given the same dictionary and could otherwise put
    // stored text over the message.
    setCLVContents(message);
    sourceDict_ = propertyList;
}

Rect CLVUnknownGraphic::generateVisibleBounds()
{
    // Runs once per object. A box 120 wide and 20 high becomes 200 wide, and if the message needs
    // 45 at that width, 45 high; a box already large enough keeps its size.
    if (firstDraw_) {
        firstDraw_ = false;
        Rect bounds = hiddenBounds();
        // Negated so that a NaN width is replaced as well; the height test below does the same.
        if (!(bounds.size.width >= kUnknownGraphicMinimumWidth))
            bounds.size.width = kUnknownGraphicMinimumWidth;
        const double needed = requiredSize(bounds.size.width).height;
        if (needed > bounds.size.height || !(bounds.size.height >= 0))
            bounds.size.height = needed;
        setHiddenBounds(bounds);
        // The hidden bounds were just set and count as valid, while the visible and selected ones
        // still describe the old box.
        setHiddenBoundsValid(true);
        setVisibleBoundsValid(false);
        setSelectedBoundsValid(false);
    }
    return CLVTextArea::generateVisibleBounds();
}

} // namespace velloran
