/*
 * Implements text areas that write their own contents from the state of their document: its file,
 * its pages or one of its dates. The text is composed as a prefix, a core and a suffix, and each
 * kind of stamp overrides only the pieces that differ. Drawing asks for a reload first, and
 * loadText changes the graphic only when the composed text differs from what it holds. Time stamps
 * add a date and a format, which may be the stamp's own, the document's or a default. The class
 * records must be registered through the function at the end.
 */
#include "text/stamps/CLVLoadedText.h"

#include "foundation/DateText.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/GraphicViewHost.h"
#include "text/kinds/TextKindContents.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace velloran {

namespace {

// The width limit of a stamp's one-line size.
constexpr double kLoadedTextUnlimitedWidth = 1000000;
// Stands in for the core text of a path stamp without a file and of a save stamp without a date.
constexpr char kNotSavedText[] = "Document has not been saved.";

// The record keeps the address of its superclass record, which therefore has to live as long. The
// static locals below ensure that, and asking for a class builds its superclass first.
template <class Stamp>
CLVGraphicClass stampGraphicClass(const char *name, const CLVGraphicClass &superclass, const char *menuName)
{
    return CLVGraphicClass{
        .name = name,
        .superclass = &superclass,
        .make = makeGraphicOfKind<Stamp>,
        .menuNameKey = menuName,
    };
}

QString localizedLatin1(const char *text)
{
    return clvLocalizedString(QString::fromLatin1(text));
}

} // namespace

// --- the base ------------------------------------------------------------------------------------

const CLVGraphicClass &CLVLoadedText::staticGraphicClass()
{
    // Built on the first call and then shared, so the reference and the address taken from it stay
    // good while the program runs.
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVLoadedText>(kCLVLoadedTextClassName, CLVTextArea::staticGraphicClass(), "Text");
    return graphicClass;
}

const CLVGraphicClass &CLVLoadedText::graphicClass() const { return staticGraphicClass(); }

GraphicRole *CLVLoadedText::roleFor(RoleId role)
{
    return role == RoleId::LoadedText ? roleAs<LoadedTextRole>(this) : CLVTextArea::roleFor(role);
}

std::shared_ptr<CLVGraphic> CLVLoadedText::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVTextArea::copyWithZone();
    // The inherited copy comes back as a plain graphic, so it is cast before the format is carried
    // over. A stamp without its own format gives a copy without one.
    if (auto *stamp = graphicOfKind<CLVLoadedText>(copy.get()))
        stamp->timeFormat_ = timeFormat_;
    return copy;
}

QString CLVLoadedText::theLoadedText() const
{
    QString text = prefixLoadedText();
    // A missing core adds nothing, but the prefix and suffix still appear. Untranslated, a page
    // stamp with a count joins "Page: ", "3" and " of 7" into "Page: 3 of 7".
    if (const std::optional<QString> core = coreLoadedText())
        text += *core;
    return text + suffixLoadedText();
}

void CLVLoadedText::loadText()
{
    const QString text = theLoadedText();
    // Drawing leads here, and the end of this method asks the view to redraw; without this return
    // each drawing would call for the next.
    if (text == clvAttributedContents().text)
        return;
    // An empty stamp has no attributes to carry over, so its first text is set as a plain string
    // and the resizing below is skipped.
    if (clvAttributedContents().text.isEmpty()) {
        setCLVContentsWithString(text);
        return;
    }
    setCLVContents(textKeepingFirstAttributes(*this, text));
    // Measured after the new contents are set, and with a width so large that the text stays on
    // one line.
    const Size needed = requiredSize(kLoadedTextUnlimitedWidth);
    GraphicViewHost *view = graphicView();
    // The view is told once before the bounds change and once after, so that both the old and the
    // new area are redrawn.
    if (view)
        view->invalidateGraphic(*this);
    // The qualified call takes the base class's bounds and not an override's. The origin is read
    // before the bounds are invalidated, so the stamp keeps its place and only its size changes.
    const Point origin = CLVGraphic::hiddenBounds().origin;
    invalidateBounds();
    setHiddenBounds({origin, needed});
    // Set last, once the new rectangle is stored, because it declares that rectangle current.
    setHiddenBoundsValid(true);
    if (view)
        view->invalidateGraphic(*this);
}

void CLVLoadedText::drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget)
{
    // A drawing made off the main thread (a thumbnail) shows the text as it stands: reloading
    // changes the stamp and asks its view to redraw.
    const QCoreApplication *application = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, and the caller counts
    // as being on it.
    const bool mainThread = !application || QThread::currentThread() == application->thread();
    // A selected stamp keeps its text while it is drawn, unless its kind asks to be reloaded even
    // then.
    if (mainThread && (!selected() || reloadWhenSelected()))
        reloadText();
    CLVTextArea::drawWithRect(rect, colorModification, renderTarget);
}

PlistDictionary CLVLoadedText::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVTextArea::propertyListWith(writing);
    // Written only when the stamp has a format of its own; a missing key therefore means that it
    // follows another format.
    if (timeFormat_)
        propertyList.insert(QString::fromLatin1(kLoadedTextTimeFormatKey),
                            PlistValue(timeFormat_->propertyListRepresentation()));
    return propertyList;
}

void CLVLoadedText::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    CLVTextArea::loadPropertyListRepresentation(propertyList);
    const PlistValue &format = propertyList.value(QString::fromLatin1(kLoadedTextTimeFormatKey));
    // Anything but a dictionary leaves the present format alone. A format that already exists is
    // loaded in place and not replaced first.
    if (format.isDictionary()) {
        if (!timeFormat_)
            timeFormat_.emplace();
        timeFormat_->loadPropertyListRepresentation(format.toDictionary());
    }
}

// --- file path and pages -------------------------------------------------------------------------

const CLVGraphicClass &CLVPathStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVPathStamp>(kCLVPathStampClassName, CLVLoadedText::staticGraphicClass(), "Path Stamp");
    return graphicClass;
}

const CLVGraphicClass &CLVPathStamp::graphicClass() const { return staticGraphicClass(); }

QString CLVPathStamp::prefixLoadedText() const { return localizedLatin1("Path: "); }

std::optional<QString> CLVPathStamp::coreLoadedText() const
{
    CLVDocument *document = graphicDocument();
    // A stamp in no document is treated like one in an unsaved document, and both read "Path:
    // Document has not been saved." when untranslated.
    if (!document || document->fileURL().isEmpty())
        return localizedLatin1(kNotSavedText);
    return document->fileURL();
}

const CLVGraphicClass &CLVPageStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVPageStamp>(kCLVPageStampClassName, CLVLoadedText::staticGraphicClass(), "Page Stamp");
    return graphicClass;
}

const CLVGraphicClass &CLVPageStamp::graphicClass() const { return staticGraphicClass(); }

QString CLVPageStamp::prefixLoadedText() const { return localizedLatin1("Page: "); }

std::optional<QString> CLVPageStamp::coreLoadedText() const
{
    CLVDocument *document = graphicDocument();
    // The stamp's stored origin: measuring its bounds anew could lay out the text it is loading.
    const Index page = document ? document->pageNumberOfPoint(storedHiddenBounds().origin) : 1;
    // Page numbers below 1 are shown as 1, so a stamp lying before the first page still gets a
    // page.
    return QString::number(std::max<Index>(1, page));
}

void CLVPageStamp::didMoveWithVector(double dx, double dy)
{
    // The move has to come first, because the page is worked out from the stored origin and the
    // reload must see the new one.
    CLVLoadedText::didMoveWithVector(dx, dy);
    reloadText();
}

const CLVGraphicClass &CLVPageNofNStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = stampGraphicClass<CLVPageNofNStamp>(
        kCLVPageNofNStampClassName, CLVPageStamp::staticGraphicClass(), "Page N-Of-N Stamp");
    return graphicClass;
}

const CLVGraphicClass &CLVPageNofNStamp::graphicClass() const { return staticGraphicClass(); }

QString CLVPageNofNStamp::suffixLoadedText() const
{
    CLVDocument *document = graphicDocument();
    // At least one page is reported, so a drawing without graphics reads " of 1" and not " of 0".
    const Index pages = document ? std::max<Index>(1, document->numberOfPagesWithGraphics()) : 1;
    return QStringLiteral(" of %1").arg(pages);
}

// --- time stamps -----------------------------------------------------------------------------------

const CLVGraphicClass &CLVTimeStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass
        = stampGraphicClass<CLVTimeStamp>(kCLVTimeStampClassName, CLVLoadedText::staticGraphicClass(), "Text");
    return graphicClass;
}

const CLVGraphicClass &CLVTimeStamp::graphicClass() const { return staticGraphicClass(); }

std::shared_ptr<CLVGraphic> CLVTimeStamp::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVLoadedText::copyWithZone();
    if (auto *stamp = graphicOfKind<CLVTimeStamp>(copy.get()))
        stamp->ownDate_ = ownDate_;
    return copy;
}

const CLVTimeFormat &CLVTimeStamp::useTimeFormat() const
{
    // The stamp's own format wins over the document's, which wins over the default.
    if (const CLVTimeFormat *own = ownTimeFormat())
        return *own;
    // A document copied the application's format for new drawings when it was made; a stamp of
    // no drawing (on the clipboard) has no program to ask and shows the factory format.
    if (CLVDocument *document = graphicDocument())
        return document->clvTimeFormat();
    // Static because the method returns a reference, which must outlive the call.
    static const CLVTimeFormat defaultFormat;
    return defaultFormat;
}

QString CLVTimeStamp::prefixLoadedText() const
{
    if (!useTimeFormat().includeTitleTimeFormat())
        return {};
    // graphicClass() is virtual, so each kind of time stamp is titled with its own menu name
    // without overriding this method.
    const QString kind = graphicClass().typeNameForMenu();
    return kind + QStringLiteral(": ");
}

std::optional<QString> CLVTimeStamp::coreLoadedText() const
{
    const QDateTime date = timeStampDate();
    // Without a date the core is left out, and the stamp shows only its title, or nothing when the
    // format has no title.
    if (!date.isValid())
        return std::nullopt;
    return useTimeFormat().formatedTime(date);
}

PlistDictionary CLVTimeStamp::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVLoadedText::propertyListWith(writing);
    // Only a date held by the stamp itself is stored; dates that come from the document are asked
    // for again. A date that gives no text writes no key.
    if (ownDate_.isValid()) {
        const QString text = stringFromDate(ownDate_, kDateStyleStored);
        if (!text.isEmpty())
            propertyList.insert(QString::fromLatin1(kTimeStampDateKey), PlistValue::string(text));
    }
    return propertyList;
}

void CLVTimeStamp::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // Read before the inherited loading, so the stored date is already in place while that runs.
    ownDate_ = dateFromString(propertyList.value(QString::fromLatin1(kTimeStampDateKey)), kDateStyleStored);
    CLVLoadedText::loadPropertyListRepresentation(propertyList);
}

QDateTime CLVTimeStamp::timeStampNow(const CLVDocument *document)
{
    const std::function<QDateTime()> &clock = documentServicesOf(document).clock;
    // A clock supplied by the document's services takes the place of the system time; when none is
    // set, the current local time is used.
    return clock ? clock() : QDateTime::currentDateTime();
}

const CLVGraphicClass &CLVCreateTimeStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = stampGraphicClass<CLVCreateTimeStamp>(
        kCLVCreateTimeStampClassName, CLVTimeStamp::staticGraphicClass(), "Create Time Stamp");
    return graphicClass;
}

const CLVGraphicClass &CLVCreateTimeStamp::graphicClass() const { return staticGraphicClass(); }

QDateTime CLVCreateTimeStamp::timeStampDate() const
{
    CLVDocument *document = graphicDocument();
    // An invalid date is the sign for "no date" that coreLoadedText tests for.
    return document ? document->createTimeStamp() : QDateTime();
}

const CLVGraphicClass &CLVChangeTimeStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = stampGraphicClass<CLVChangeTimeStamp>(
        kCLVChangeTimeStampClassName, CLVTimeStamp::staticGraphicClass(), "Change Time Stamp");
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
    static const CLVGraphicClass graphicClass = stampGraphicClass<CLVSaveTimeStamp>(
        kCLVSaveTimeStampClassName, CLVTimeStamp::staticGraphicClass(), "Save Time Stamp");
    return graphicClass;
}

const CLVGraphicClass &CLVSaveTimeStamp::graphicClass() const { return staticGraphicClass(); }

QDateTime CLVSaveTimeStamp::timeStampDate() const
{
    CLVDocument *document = graphicDocument();
    return document ? document->saveTimeStamp() : QDateTime();
}

std::optional<QString> CLVSaveTimeStamp::coreLoadedText() const
{
    const QDateTime date = timeStampDate();
    // Replaces the inherited answer, which would leave the core out: having no save date is itself
    // worth showing here. It covers both a missing document and one never saved.
    if (!date.isValid())
        return localizedLatin1(kNotSavedText);
    QString text = useTimeFormat().formatedTime(date);
    CLVDocument *document = graphicDocument();
    // The note follows the formatted date only when the last save the document reports was an
    // autosave.
    if (document && document->saveWasAutosave())
        text += QStringLiteral(" (autosave) ");
    return text;
}

const CLVGraphicClass &CLVUserTimeStamp::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass = stampGraphicClass<CLVUserTimeStamp>(
        kCLVUserTimeStampClassName, CLVTimeStamp::staticGraphicClass(), "User Time Stamp");
    return graphicClass;
}

const CLVGraphicClass &CLVUserTimeStamp::graphicClass() const { return staticGraphicClass(); }

QDateTime CLVUserTimeStamp::timeStampDate() const
{
    // The first request fixes the date, even though the method is const, and later ones return the
    // same value, so the stamp does not move on with the clock. A date that was loaded or copied
    // is already valid and is kept.
    if (!ownDate_.isValid())
        ownDate_ = timeStampNow(graphicDocument());
    return ownDate_;
}

void registerStampGraphicClasses()
{
    // The order of the list does not affect the superclass links, since each call builds what it
    // needs. A new kind of stamp has to be added here to be registered with the others.
    for (const CLVGraphicClass *graphicClass :
         {&CLVLoadedText::staticGraphicClass(), &CLVPathStamp::staticGraphicClass(),
          &CLVPageStamp::staticGraphicClass(), &CLVPageNofNStamp::staticGraphicClass(),
          &CLVTimeStamp::staticGraphicClass(), &CLVCreateTimeStamp::staticGraphicClass(),
          &CLVChangeTimeStamp::staticGraphicClass(), &CLVSaveTimeStamp::staticGraphicClass(),
          &CLVUserTimeStamp::staticGraphicClass()})
        registerGraphicClass(*graphicClass);
}

} // namespace velloran
