#include "text/stamps/CLVLoadedText.h"

#include "foundation/DateText.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"

namespace velloran {

namespace {

constexpr char kTimeStampDateKey[] = "TimeStampDate";

CLVTimeStamp::Clock &timeStampClockStorage()
{
    static CLVTimeStamp::Clock clock;
    return clock;
}

template <class Stamp>
CLVGraphicClass stampGraphicClass(const char *name, const CLVGraphicClass &superclass)
{
    return CLVGraphicClass{
        .name = name,
        .superclass = &superclass,
        .make = makeGraphicOfKind<Stamp>,
        .menuNameKey = "Text",
    };
}

// The page under the stamp's centre, 1 at least.
Index stampPageNumber(const CLVTextArea &stamp)
{
    CLVDocument *document = stamp.graphicDocument();
    if (!document)
        return 1;
    // Measuring the bounds may lay the text out: the stamp itself is not changed by it.
    return std::max<Index>(1, document->pageNumberOfPoint(const_cast<CLVTextArea &>(stamp).hiddenBounds().center()));
}

} // namespace

// --- the base ------------------------------------------------------------------------------------

const CLVGraphicClass &CLVLoadedText::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVLoadedText>("CLVLoadedText", CLVTextArea::staticGraphicClass());
    return graphicClass;
}

const CLVGraphicClass &CLVLoadedText::graphicClass() const { return staticGraphicClass(); }

void CLVLoadedText::loadText()
{
    const QString value = loadedTextValue();
    const AttributedText &current = clvAttributedContents();
    if (value == current.text)
        return;
    AttributedText loaded{value, {}};
    if (!value.isEmpty()) {
        // The first character's look carries over to the whole new text.
        std::shared_ptr<const TextRunAttributes> attributes
            = current.runs.empty() ? baseTextAttributes() : current.runs.front().attributes;
        loaded.runs.push_back({0, value.size(), std::move(attributes)});
    }
    setCLVContents(loaded);
    setTextAreaSize();
}

// --- file path and pages -------------------------------------------------------------------------

const CLVGraphicClass &CLVPathStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVPathStamp>(kCLVPathStampClassName, CLVLoadedText::staticGraphicClass());
    return graphicClass;
}

const CLVGraphicClass &CLVPathStamp::graphicClass() const { return staticGraphicClass(); }

QString CLVPathStamp::loadedTextValue() const
{
    CLVDocument *document = graphicDocument();
    if (!document || document->fileURL().isEmpty())
        return clvLocalizedString(QStringLiteral("Untitled"));
    return document->fileURL();
}

const CLVGraphicClass &CLVPageStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVPageStamp>(kCLVPageStampClassName, CLVLoadedText::staticGraphicClass());
    return graphicClass;
}

const CLVGraphicClass &CLVPageStamp::graphicClass() const { return staticGraphicClass(); }

QString CLVPageStamp::loadedTextValue() const
{
    return QString::number(stampPageNumber(*this));
}

const CLVGraphicClass &CLVPageNofNStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVPageNofNStamp>(kCLVPageNofNStampClassName, CLVPageStamp::staticGraphicClass());
    return graphicClass;
}

const CLVGraphicClass &CLVPageNofNStamp::graphicClass() const { return staticGraphicClass(); }

QString CLVPageNofNStamp::loadedTextValue() const
{
    CLVDocument *document = graphicDocument();
    const std::int64_t pages = document ? std::max<std::int64_t>(1, document->printPageCount()) : 1;
    return clvLocalizedString(QStringLiteral("%1 of %2"))
        .arg(QString::number(stampPageNumber(*this)), QString::number(pages));
}

// --- time stamps -----------------------------------------------------------------------------------

const CLVGraphicClass &CLVTimeStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVTimeStamp>("CLVTimeStamp", CLVLoadedText::staticGraphicClass());
    return graphicClass;
}

const CLVGraphicClass &CLVTimeStamp::graphicClass() const { return staticGraphicClass(); }

std::shared_ptr<CLVGraphic> CLVTimeStamp::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVLoadedText::copyWithZone();
    if (auto *stamp = dynamic_cast<CLVTimeStamp *>(copy.get()))
        stamp->timeFormat_ = timeFormat_;
    return copy;
}

QString CLVTimeStamp::loadedTextValue() const
{
    const QDateTime date = timeStampDate();
    if (!date.isValid())
        return {};
    if (timeFormat_)
        return timeFormat_->formatedTime(date);
    if (CLVDocument *document = graphicDocument())
        return document->clvTimeFormat().formatedTime(date);
    return CLVTimeFormat().formatedTime(date);
}

void CLVTimeStamp::setTimeStampClock(Clock clock)
{
    timeStampClockStorage() = std::move(clock);
}

QDateTime CLVTimeStamp::timeStampNow()
{
    const Clock &clock = timeStampClockStorage();
    return clock ? clock() : QDateTime::currentDateTime();
}

const CLVGraphicClass &CLVCreateTimeStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVCreateTimeStamp>(kCLVCreateTimeStampClassName, CLVTimeStamp::staticGraphicClass());
    return graphicClass;
}

const CLVGraphicClass &CLVCreateTimeStamp::graphicClass() const { return staticGraphicClass(); }

QDateTime CLVCreateTimeStamp::timeStampDate() const
{
    CLVDocument *document = graphicDocument();
    return document ? document->createTimeStamp() : QDateTime();
}

const CLVGraphicClass &CLVChangeTimeStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVChangeTimeStamp>(kCLVChangeTimeStampClassName, CLVTimeStamp::staticGraphicClass());
    return graphicClass;
}

const CLVGraphicClass &CLVChangeTimeStamp::graphicClass() const { return staticGraphicClass(); }

QDateTime CLVChangeTimeStamp::timeStampDate() const
{
    CLVDocument *document = graphicDocument();
    return document ? document->changeTimeStamp() : QDateTime();
}

const CLVGraphicClass &CLVSaveTimeStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVSaveTimeStamp>(kCLVSaveTimeStampClassName, CLVTimeStamp::staticGraphicClass());
    return graphicClass;
}

const CLVGraphicClass &CLVSaveTimeStamp::graphicClass() const { return staticGraphicClass(); }

QDateTime CLVSaveTimeStamp::timeStampDate() const
{
    CLVDocument *document = graphicDocument();
    return document ? document->saveTimeStamp() : QDateTime();
}

const CLVGraphicClass &CLVUserTimeStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVUserTimeStamp>(kCLVUserTimeStampClassName, CLVTimeStamp::staticGraphicClass());
    return graphicClass;
}

const CLVGraphicClass &CLVUserTimeStamp::graphicClass() const { return staticGraphicClass(); }

std::shared_ptr<CLVGraphic> CLVUserTimeStamp::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVTimeStamp::copyWithZone();
    if (auto *stamp = dynamic_cast<CLVUserTimeStamp *>(copy.get()))
        stamp->date_ = date_;
    return copy;
}

QDateTime CLVUserTimeStamp::timeStampDate() const
{
    if (!date_.isValid())
        date_ = timeStampNow();
    return date_;
}

PlistDictionary CLVUserTimeStamp::propertyListRepresentation()
{
    PlistDictionary propertyList = CLVTimeStamp::propertyListRepresentation();
    if (date_.isValid())
        propertyList.insert(QString::fromLatin1(kTimeStampDateKey),
                            PlistValue::string(stringFromDate(date_, kDateStyleStored)));
    return propertyList;
}

void CLVUserTimeStamp::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVTimeStamp::loadPropertyListRepresentation(propertyList);
    const QDateTime date = dateFromString(propertyList.value(QString::fromLatin1(kTimeStampDateKey)), kDateStyleStored);
    if (date.isValid())
        date_ = date;
}

void registerStampGraphicClasses()
{
    for (const CLVGraphicClass *graphicClass :
         {&CLVLoadedText::staticGraphicClass(), &CLVPathStamp::staticGraphicClass(),
          &CLVPageStamp::staticGraphicClass(), &CLVPageNofNStamp::staticGraphicClass(),
          &CLVTimeStamp::staticGraphicClass(), &CLVCreateTimeStamp::staticGraphicClass(),
          &CLVChangeTimeStamp::staticGraphicClass(), &CLVSaveTimeStamp::staticGraphicClass(),
          &CLVUserTimeStamp::staticGraphicClass()})
        registerGraphicClass(*graphicClass);
}

} // namespace velloran
