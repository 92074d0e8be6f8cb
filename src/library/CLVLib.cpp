/*
 * Holds a tree of graphic elements with its palette settings, and converts both to and from a
 * property-list dictionary. Writing starts from the small configuration dictionary, adds the
 * settings, then the tree, either plain (Flat) or with an archive store beside it that its
 * graphics share (Optimized). Reading sets up that store before it builds the tree.
 * isLibraryDictionary and storedElementsFitReadBudget look only at the dictionary, so they can run
 * before a load. Display mode, serialization and button direction share the bits of options_.
 * Names are repaired first, then names and UUIDs are compared with those already in the
 * collection.
 */
#include "library/CLVLib.h"

#include "foundation/CLVError.h"
#include "foundation/DateText.h"
#include "foundation/DrawingReadBudget.h"
#include "foundation/NameRules.h"
#include "foundation/NumberText.h"
#include "library/CLVLibNameDataSource.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/CLVGraphic.h"

#include <QCoreApplication>
#include <QUuid>

namespace velloran {

namespace {

// Bits 0 to 2, one for each presentation: presentation n is stored as 1 << n, and the setter keeps
// at most one of them set.
constexpr std::uint32_t kPresentationBits = 0x7;
constexpr std::uint32_t kOptimizedBit = 1U << 5;
constexpr std::uint32_t kFlatBit = 1U << 6;
constexpr std::uint32_t kVerticalButtonsBit = 1U << 7;

// The writer, the loader, the budget check and isLibraryDictionary all look up these keys, so they
// must stay as they are for stored libraries to remain readable.
const QString kLibCollectionKey = QStringLiteral("LibCollection");
const QString kLibStoreKey = QStringLiteral("ArchiveMatchStore");

// Indexed by the presentation's number. These words are also the stored form in the dictionary, so
// they are not translated; a changed word would make older dictionaries read as Name.
const char *const kPresentationNames[] = {"Element", "Name", "Button"};

QString numberText(double value)
{
    return compactNumberString(kDefaultArchivePrecision, value);
}

// The frame's origin: six decimals and a dot, whatever the locale.
QString frameText(double value)
{
    // For example, 12.5 becomes "12.500000".
    return QString::number(value, 'f', 6);
}

// Text that holds no number reads as 0.
double numberOf(const PlistValue &value)
{
    if (value.isString()) {
        // Spaces around the number are allowed, but the decimal sign must be a dot: " 12.5 " gives
        // 12.5, while "12,5" gives 0.
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? number : 0.0;
    }
    return value.toReal();
}

QString localizedGraphic()
{
    return QCoreApplication::translate("Library", "Graphic");
}

// A missing key or a text that is no date leaves the stamp as it was, so loading never clears a
// stamp already set.
void readStamp(const PlistDictionary &propertyList, const QString &key, QDateTime &stamp)
{
    if (!propertyList.contains(key))
        return;
    const QDateTime date = dateFromString(propertyList.value(key), kDateStyleStored);
    if (date.isValid())
        stamp = date;
}

// An unset stamp writes no key at all, which readStamp then takes as "keep the current one".
void writeStamp(PlistDictionary &propertyList, const QString &key, const QDateTime &stamp)
{
    if (!stamp.isValid())
        return;
    const QString text = stringFromDate(stamp, kDateStyleStored);
    if (!text.isEmpty())
        propertyList.insert(key, PlistValue::string(text));
}

// A code point that no name may hold: unassigned, a non-character, a lone surrogate.
bool isIllegalNameCharacter(char32_t codePoint)
{
    if (QChar::category(codePoint) == QChar::Other_NotAssigned || QChar::category(codePoint) == QChar::Other_Surrogate)
        return true;
    // The mask catches the last two code points of every plane, not just U+FFFE and U+FFFF:
    // 0x1FFFF & 0xFFFE is 0xFFFE as well.
    if ((codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFE) == 0xFFFE)
        return true;
    // Control characters are refused too, such as a tab or a line break in the middle of a name.
    return QChar::category(codePoint) == QChar::Other_Control;
}

} // namespace

// A new library shows names, serializes as Optimized and has vertical buttons. The collection
// exists from the start, because the other methods use collection_ without a null check.
CLVLib::CLVLib()
    : options_((1U << kPresentationName) | kOptimizedBit | kVerticalButtonsBit),
      collection_(std::make_shared<CLVLibCollectionElement>()),
      nameDataSource_(std::make_unique<CLVLibNameDataSource>(*this))
{
}

// Defined here, where CLVLibNameDataSource is a complete type, since the unique_ptr has to delete
// it.
CLVLib::~CLVLib() = default;

// --- presentation and options ---------------------------------------------------------------------

std::int32_t CLVLib::presentationLib() const
{
    if (options_ & (1U << kPresentationButton))
        return kPresentationButton;
    if (options_ & (1U << kPresentationName))
        return kPresentationName;
    // No presentation bit set also reads as Element, which is what an out-of-range value given to
    // setPresentationLib leads to.
    return kPresentationElement;
}

void CLVLib::setPresentationLib(std::int32_t presentation)
{
    // The old bit must go first: the getter tests Button before Name, so a leftover Button bit
    // would hide a newly set Name.
    options_ &= ~kPresentationBits;
    if (presentation >= kPresentationElement && presentation <= kPresentationButton)
        options_ |= 1U << presentation;
}

std::int32_t CLVLib::serialization() const
{
    // Only the Flat bit is consulted, so with neither bit set the library still counts as
    // Optimized.
    return (options_ & kFlatBit) ? kSerializationFlat : kSerializationOptimized;
}

void CLVLib::setSerialization(std::int32_t serialization)
{
    options_ &= ~(kOptimizedBit | kFlatBit);
    if (serialization == kSerializationOptimized)
        options_ |= kOptimizedBit;
    else if (serialization == kSerializationFlat)
        options_ |= kFlatBit;
}

bool CLVLib::verticalLibButtons() const
{
    return options_ & kVerticalButtonsBit;
}

void CLVLib::setVerticalLibButtons(bool vertical)
{
    options_ = vertical ? (options_ | kVerticalButtonsBit) : (options_ & ~kVerticalButtonsBit);
}

std::optional<QString> CLVLib::presentationLibName(std::int32_t presentation)
{
    // The range check guards the array index below; callers with an unchecked number must handle
    // the empty result.
    if (presentation < kPresentationElement || presentation > kPresentationButton)
        return std::nullopt;
    return QString::fromLatin1(kPresentationNames[presentation]);
}

std::int32_t CLVLib::presentationLibFromString(const QString &name)
{
    for (std::int32_t i = kPresentationElement; i <= kPresentationButton; ++i) {
        if (name == QLatin1String(kPresentationNames[i]))
            return i;
    }
    // The comparison is exact, including case. An unknown word falls back to Name, whereas an
    // unknown number in setPresentationLib ends up as Element.
    return kPresentationName;
}

// --- the file ------------------------------------------------------------------------------------

std::optional<QString> CLVLib::fullFilePathLib() const
{
    if (!path_)
        return std::nullopt;
    // path_ is the folder, not the file: the folder "/Libs" or "/Libs/" with the title "Shapes"
    // gives "/Libs/Shapes", then a dot and the extension if the file type has one.
    QString path = *path_;
    if (!path.endsWith(u'/'))
        path += u'/';
    path += title_.value_or(QString());
    const QString extension = extensionForFileType(fileType_);
    if (!extension.isEmpty())
        path += u'.' + extension;
    return path;
}

// Without a folder the title alone identifies the library, so two such libraries with the same
// title get the same string.
QString CLVLib::libIDString() const
{
    if (const std::optional<QString> path = fullFilePathLib())
        return *path;
    return title_.value_or(QString());
}

PlistDictionary CLVLib::returnConfigDict() const
{
    PlistDictionary config;
    config.insert(QStringLiteral("xFrame"), PlistValue::string(frameText(paletteFrame_.origin.x)));
    config.insert(QStringLiteral("yFrame"), PlistValue::string(frameText(paletteFrame_.origin.y)));
    // A title is required as well as a folder, since fullFilePathLib would otherwise return a path
    // with no file name in it.
    if (path_ && title_) {
        if (const std::optional<QString> path = fullFilePathLib())
            config.insert(QStringLiteral("FilePath"), PlistValue::string(*path));
    }
    return config;
}

std::optional<QString> CLVLib::returnLibPathWithConfigDict(const PlistDictionary &config)
{
    const PlistValue &path = config.value(u"FilePath");
    if (path.isString())
        return path.toString();
    return std::nullopt;
}

// --- the library dictionary ------------------------------------------------------------------------

PlistDictionary CLVLib::propertyListRepresentation() const
{
    // The configuration entries come along, so the library dictionary also holds the frame's
    // origin and, when known, the file path.
    PlistDictionary dictionary = returnConfigDict();
    dictionary.insert(QStringLiteral("NonButtonPresentationLib"),
                      PlistValue::string(presentationLibName(nonButtonPresentation_).value_or(QStringLiteral("Name"))));
    // The optional can be dereferenced directly because presentationLib returns nothing but the
    // three named values. nonButtonPresentation_ above has no such guarantee, hence its fallback.
    dictionary.insert(QStringLiteral("DisplayMode"), PlistValue::string(*presentationLibName(presentationLib())));
    dictionary.insert(QStringLiteral("widthFrame"), PlistValue::string(numberText(paletteFrame_.size.width)));
    dictionary.insert(QStringLiteral("heightFrame"), PlistValue::string(numberText(paletteFrame_.size.height)));
    const bool flat = serialization() == kSerializationFlat;
    dictionary.insert(QStringLiteral("Serialization"), PlistValue::string(flat ? QStringLiteral("Flat") : QStringLiteral("Optimized")));
    if (flat) {
        dictionary.insert(kLibCollectionKey, PlistValue(collection_->propertyListRepresentation()));
    } else {
        // One store around the root collection only: every stored graphic shares through it.
        CLVArchiveStore store{std::int32_t(fileType_)};
        // The store is a local variable, so the collection must let go of it again before this
        // block ends.
        collection_->setArchiveStoreRef(&store);
        PlistDictionary root = collection_->propertyListRepresentation();
        collection_->setArchiveStoreRef(nullptr);
        // Asked for only after the tree has been written, because writing the graphics is what
        // fills the store. When it returns nothing, the key is left out.
        if (std::optional<PlistDictionary> stored = store.propertyListRepresentation())
            dictionary.insert(kLibStoreKey, PlistValue(std::move(*stored)));
        dictionary.insert(kLibCollectionKey, PlistValue(std::move(root)));
    }
    dictionary.insert(QStringLiteral("NonButtonPaletteHeight"), PlistValue::string(numberText(nonButtonPaletteSize_.height)));
    dictionary.insert(QStringLiteral("NonButtonPaletteWidth"), PlistValue::string(numberText(nonButtonPaletteSize_.width)));
    dictionary.insert(QStringLiteral("ButtonPaletteHeight"), PlistValue::string(numberText(buttonPaletteSize_.height)));
    dictionary.insert(QStringLiteral("ButtonPaletteWidth"), PlistValue::string(numberText(buttonPaletteSize_.width)));
    dictionary.insert(QStringLiteral("NameGraphicViewHeightLib"), PlistValue::string(numberText(nameGraphicViewHeight_)));
    // Written as a signed number to match the loader: a stored "-1" is widened to a huge unsigned
    // value there and comes out as "-1" again here.
    dictionary.insert(QStringLiteral("NByLibButtons"), PlistValue::string(QString::number(qint64(nByLibButtons_))));
    dictionary.insert(QStringLiteral("VerticalLibButtons"),
                      PlistValue::string(verticalLibButtons() ? QStringLiteral("YES") : QStringLiteral("NO")));
    writeStamp(dictionary, QStringLiteral("CLVCreateTimeStamp"), createStamp_);
    writeStamp(dictionary, QStringLiteral("CLVChangeTimeStamp"), changeStamp_);
    writeStamp(dictionary, QStringLiteral("CLVSaveTimeStamp"), saveStamp_);
    return dictionary;
}

namespace {

// The element's stored graphics charged, then its members'; false with the refused element's name.
bool elementFitsReadBudget(const PlistDictionary &element, DrawingReadBudget &budget, QString &refused)
{
    // The element's own graphics are gathered into one array, so they are charged in a single call
    // and a refusal can be tied to this element's name.
    PlistArray graphics;
    for (const char16_t *key : {u"GraphicElement", u"IconElement", u"GraphicIconImage"}) {
        if (const PlistValue &value = element.value(QStringView(key)); !value.isNone())
            graphics.append(value);
    }
    if (!CLVGraphic::storedGraphicsFitReadBudget(PlistValue(std::move(graphics)), budget, nullptr)) {
        const PlistValue &name = element.value(u"NameElement");
        refused = name.isString() ? name.toString() : QString();
        return false;
    }
    // The same budget object goes down the tree, so charges add up over all elements. The first
    // refusal ends the walk, and the name of the innermost refused element is passed up unchanged.
    for (const PlistValue &member : element.value(u"LibElements").toArray()) {
        if (member.isDictionary() && !elementFitsReadBudget(member.toDictionary(), budget, refused))
            return false;
    }
    return true;
}

} // namespace

bool CLVLib::storedElementsFitReadBudget(const PlistDictionary &propertyList, DrawingReadBudget &budget, CLVError *error)
{
    QString refused;
    // The shared store is charged before the tree. If it is refused, no element name is known and
    // the general message below is used, as it is for a refused element without a name.
    bool fits = CLVGraphic::storedGraphicsFitReadBudget(propertyList.value(kLibStoreKey), budget, nullptr);
    if (fits) {
        const PlistValue &root = propertyList.value(kLibCollectionKey);
        fits = !root.isDictionary() || elementFitsReadBudget(root.toDictionary(), budget, refused);
    }
    // An error the caller already holds is kept. Otherwise only the description is replaced; code,
    // failure reason and recovery suggestion come from the budget's own error.
    if (!fits && error && error->isNull()) {
        const CLVError tooLarge = budget.exceededError();
        const QString reason =
            refused.isEmpty()
                ? QCoreApplication::translate("Library", "Its graphics build more than a library of its size may hold.")
                : QCoreApplication::translate("Library", "Its element \"%1\" builds more than a library of its size may hold.")
                      .arg(refused);
        *error = CLVError(tooLarge.code(), reason, tooLarge.failureReason(), tooLarge.recoverySuggestion());
    }
    return fits;
}

bool CLVLib::isLibraryDictionary(const PlistDictionary &propertyList)
{
    const PlistValue &root = propertyList.value(kLibCollectionKey);
    // When the collection key is present it decides alone: a value that is not a dictionary means
    // no library, even if the frame keys are there.
    if (!root.isNone())
        return root.isDictionary();
    // Every writer of libraries writes these, whatever else it leaves out.
    for (const char16_t *key : {u"xFrame", u"yFrame", u"widthFrame", u"heightFrame", u"DisplayMode",
                                u"NonButtonPresentationLib", u"Serialization", u"NByLibButtons", u"VerticalLibButtons"})
        if (propertyList.contains(QStringView(key)))
            return true;
    return false;
}

// Settings whose keys are missing keep their current values, apart from the serialization. The
// result is false only when a collection is present but cannot be read; the settings are applied
// even then.
bool CLVLib::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    bool collectionRead = true;
    Rect frame = paletteFrame_;
    std::unique_ptr<CLVArchiveStore> store;
    const PlistValue &stored = propertyList.value(kLibStoreKey);
    // Built before the tree, whose elements are read with it. Without a stored one, as in a Flat
    // library, they get a null pointer.
    if (stored.isDictionary()) {
        store = std::make_unique<CLVArchiveStore>(std::int32_t(fileType_));
        store->loadPropertyListRepresentation(stored.toDictionary());
    }
    const PlistValue &serialization = propertyList.value(u"Serialization");
    // Unlike the other settings, this one is reset when its key is missing: anything but "Flat"
    // means Optimized.
    setSerialization(serialization.isString() && serialization.toString() == QLatin1String("Flat") ? kSerializationFlat
                                                                                                    : kSerializationOptimized);
    // A palette size is taken only when both its sides are present, so a stored width is never
    // paired with an old height.
    if (propertyList.contains(u"NonButtonPaletteHeight") && propertyList.contains(u"NonButtonPaletteWidth"))
        nonButtonPaletteSize_ = Size{numberOf(propertyList.value(u"NonButtonPaletteWidth")),
                                     numberOf(propertyList.value(u"NonButtonPaletteHeight"))};
    if (propertyList.contains(u"ButtonPaletteHeight") && propertyList.contains(u"ButtonPaletteWidth"))
        buttonPaletteSize_ = Size{numberOf(propertyList.value(u"ButtonPaletteWidth")),
                                  numberOf(propertyList.value(u"ButtonPaletteHeight"))};
    if (propertyList.contains(u"NameGraphicViewHeightLib"))
        nameGraphicViewHeight_ = numberOf(propertyList.value(u"NameGraphicViewHeightLib"));
    // A fraction is cut off: "3.7" gives 3.
    if (propertyList.contains(u"NByLibButtons"))
        nByLibButtons_ = std::uint64_t(std::int32_t(numberOf(propertyList.value(u"NByLibButtons"))));
    if (propertyList.contains(u"VerticalLibButtons"))
        setVerticalLibButtons(propertyList.value(u"VerticalLibButtons").toString() == QLatin1String("YES"));
    if (propertyList.contains(u"DisplayMode"))
        setPresentationLib(presentationLibFromString(propertyList.value(u"DisplayMode").toString()));
    if (propertyList.contains(u"NonButtonPresentationLib"))
        nonButtonPresentation_ = presentationLibFromString(propertyList.value(u"NonButtonPresentationLib").toString());
    if (propertyList.contains(u"xFrame"))
        frame.origin.x = numberOf(propertyList.value(u"xFrame"));
    if (propertyList.contains(u"yFrame"))
        frame.origin.y = numberOf(propertyList.value(u"yFrame"));
    if (propertyList.contains(u"widthFrame"))
        frame.size.width = numberOf(propertyList.value(u"widthFrame"));
    if (propertyList.contains(u"heightFrame"))
        frame.size.height = numberOf(propertyList.value(u"heightFrame"));
    const PlistValue &root = propertyList.value(kLibCollectionKey);
    if (root.isDictionary()) {
        std::shared_ptr<CLVLibElement> element =
            CLVLibElement::elementLibWithPropertyListRepresentation(root.toDictionary(), store.get());
        // The root must be a collection. An element of another class gives null here, and the
        // library gets an empty collection instead, so collection_ is never null.
        auto collection = std::dynamic_pointer_cast<CLVLibCollectionElement>(element);
        // Must be set before the next line, which moves the pointer away.
        collectionRead = collection != nullptr;
        collection_ = collection ? std::move(collection) : std::make_shared<CLVLibCollectionElement>();
    } else if (!root.isNone()) {
        // A value of the wrong type replaces the old collection with an empty one, while a missing
        // key leaves the old one in place and counts as success.
        collectionRead = false;
        collection_ = std::make_shared<CLVLibCollectionElement>();
    }
    readStamp(propertyList, QStringLiteral("CLVCreateTimeStamp"), createStamp_);
    readStamp(propertyList, QStringLiteral("CLVChangeTimeStamp"), changeStamp_);
    readStamp(propertyList, QStringLiteral("CLVSaveTimeStamp"), saveStamp_);
    paletteFrame_ = frame;
    return collectionRead;
}

// --- names and UUIDs ------------------------------------------------------------------------------

QString CLVLib::acceptableLibraryElementName(const QString &name)
{
    QString repaired = name;
    // Each pass removes something, so the loop ends.
    for (;;) {
        if (repaired.isEmpty())
            return localizedGraphic();
        // Read as a whole code point, so that a character made of two UTF-16 units is tested, and
        // removed below, as one.
        const char32_t first = repaired.toUcs4().value(0);
        if (QChar::isSpace(first)) {
            if (repaired.size() < 2)
                return localizedGraphic();
            // Only leading spaces are stripped, one each pass; spaces inside or at the end of the
            // name stay.
            repaired = repaired.mid(QChar::requiresSurrogates(first) ? 2 : 1);
            continue;
        }
        QString kept;
        bool removed = false;
        for (const char32_t codePoint : repaired.toUcs4()) {
            if (isIllegalNameCharacter(codePoint)) {
                removed = true;
                continue;
            }
            kept.append(QString::fromUcs4(&codePoint, 1));
        }
        if (!removed)
            return repaired;
        // Start over, since removing a character can expose a space: U+0001 followed by " A"
        // becomes " A" here and "A" in the next pass.
        repaired = kept;
    }
}

QString CLVLib::acceptableElementNameWithinNameStr(const QString &proposed, QString *invalidReason) const
{
    QString reason;
    // The reason describes the name as proposed and is written only if that is invalid; otherwise
    // the caller's string stays untouched. A usable name is returned in both cases.
    if (!validateName(proposed, &reason) && invalidReason)
        *invalidReason = reason;
    QStringList names;
    collection_->loadElementNames(names);
    return uniqueName(acceptableLibraryElementName(proposed), names);
}

QString CLVLib::acceptableElementUUIDWithUUID(const QString &uuid) const
{
    QStringList uuids;
    collection_->loadElementUUIDs(uuids);
    return uniqueName(uuid, uuids);
}

// Changes the element and its members but not the library. Meant for an element not yet in the
// collection, because one already there would be compared with its own name and UUID.
void CLVLib::makeElementUnique(CLVLibElement &element) const
{
    QStringList names;
    QStringList uuids;
    collection_->loadElementNames(names);
    collection_->loadElementUUIDs(uuids);
    // The element and its members, depth first, each checked against everything before it.
    std::vector<CLVLibElement *> pending{&element};
    while (!pending.empty()) {
        CLVLibElement *current = pending.back();
        pending.pop_back();
        // A missing name is treated as an empty one and so becomes the localized "Graphic" before
        // the comparison.
        const QString name = uniqueName(acceptableLibraryElementName(current->nameElement().value_or(QString())), names);
        current->setNameElement(name);
        // Added at once, so that of two members both called "Box" the second meets the first one's
        // name in the list.
        names.append(name);
        // An existing UUID is kept unless it is already taken; a new one is in upper case without
        // braces.
        const QString uuid = current->libraryUUID().value_or(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        current->setLibraryUUID(uniqueName(uuid, uuids));
        uuids.append(*current->libraryUUID());
        if (current->elementClass() == LibElementClass::Collection) {
            const auto &members = static_cast<CLVLibCollectionElement *>(current)->members();
            // Pushed in reverse because the stack hands out the last one first: members A, B, C
            // are pushed as C, B, A, so A and everything inside it are named before B. Earlier
            // elements thus have first claim to a name.
            for (auto it = members.rbegin(); it != members.rend(); ++it)
                pending.push_back(it->get());
        }
    }
}

} // namespace velloran
