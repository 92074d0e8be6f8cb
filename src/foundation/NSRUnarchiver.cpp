// The typedstream reader: header, primitives, and the string, container, data, number and
// colour objects. Images are in NSRUnarchiverImage.cpp.
//
// The reader walks the stream by the byte patterns that the old archiver wrote for the classes
// it knows, keeping one table of the items that later bytes may refer to (the signature, class
// names, strings, containers, data and numbers, in the order they are read). Reference numbers
// start at 145 for the first table entry; a class record's mark is the reference number under
// which that class was registered, so that a later object of the class can name it.
#include "foundation/NSRUnarchiver.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>

namespace velloran {

namespace {

constexpr Index kMinimumStreamLength = 17;
constexpr std::uint64_t kFirstReferenceNumber = 145;
constexpr std::uint64_t kOneByteReferenceStart = 0x91;
constexpr std::uint64_t kSmallReferenceBase = 256;
constexpr std::uint16_t kStreamVersion = 1000;

constexpr std::uint8_t kStreamTagInt16 = 0x81;
constexpr std::uint8_t kStreamTagInt32 = 0x82;
constexpr std::uint8_t kStreamTagFloat = 0x83;
constexpr std::uint8_t kStreamTagNew = 0x84;
constexpr std::uint8_t kStreamTagEndOfObject = 0x86;
constexpr std::uint8_t kSharedObjectType = 0x92;
constexpr std::uint8_t kStreamHeaderStart = 0x04;

constexpr QByteArrayView kBinaryPlistSignature("bplist");
constexpr QByteArrayView kLittleEndianSignaturePrefix("\x04\x0Bstrea", 7);
// A new type text "@" (one object), a new object, a new class, a new class name.
constexpr QByteArrayView kRootPrologue("\x84\x01\x40\x84\x84\x84", 6);
constexpr QByteArrayView kNewClassAndName("\x84\x84", 2);
// The type text "@@@" of a catalog colour's three objects, then a new string object's class.
constexpr QByteArrayView kCatalogColorPrologue("\x84\x03\x40\x40\x40\x84\x84\x84", 8);
constexpr QByteArrayView kValueClassName("NSValue");

const QString kNSObject = QStringLiteral("NSObject");
const QString kNSString = QStringLiteral("NSString");
const QString kNSMutableString = QStringLiteral("NSMutableString");
const QString kNSDictionary = QStringLiteral("NSDictionary");
const QString kNSMutableDictionary = QStringLiteral("NSMutableDictionary");
const QString kNSArray = QStringLiteral("NSArray");
const QString kNSMutableArray = QStringLiteral("NSMutableArray");
const QString kNSData = QStringLiteral("NSData");
const QString kNSMutableData = QStringLiteral("NSMutableData");
const QString kNSNumber = QStringLiteral("NSNumber");
const QString kNSColor = QStringLiteral("NSColor");
const QString kNSImage = QStringLiteral("NSImage");
const QString kNSBitmapImageRep = QStringLiteral("NSBitmapImageRep");
const QString kNSImageRep = QStringLiteral("NSImageRep");

bool isTypedstreamSignature(QByteArrayView text)
{
    return text == QByteArrayView("streamtyped") || text == QByteArrayView("typedstream");
}

// ASCII and UTF-8 as they are; anything else was written in the platform's legacy single-byte
// encoding (Mac OS Roman), or Latin-1 where no converter for it is available.
QString decodeArchivedText(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (std::uint8_t(c) & 0x80) == 0; }))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder macRoman("macintosh");
    if (macRoman.isValid())
        return macRoman(bytes);
    return QString::fromLatin1(bytes);
}

// Colour components in the order and count that each archived colour space uses.
bool isAcceptedColorLayout(std::uint8_t space, std::uint64_t count)
{
    return (space == std::uint8_t(NSRColorSpace::RGB) && count == 4)
        || (space == std::uint8_t(NSRColorSpace::CMYK) && count == 5)
        || (space == std::uint8_t(NSRColorSpace::Gray) && count == 2);
}

} // namespace

NSRArchiveDataType NSRUnarchiver::archiveDataType(const QByteArray &data)
{
    if (data.size() < kMinimumStreamLength)
        return NSRArchiveDataType::Other;
    if (data.startsWith(kBinaryPlistSignature))
        return NSRArchiveDataType::BinaryPropertyList;
    if (data.startsWith(kLittleEndianSignaturePrefix))
        return NSRArchiveDataType::LittleEndianTypedstream;
    return NSRArchiveDataType::Other;
}

NSRValue NSRUnarchiver::unarchiveObjectWithData(const QByteArray &data, const Bundle *resources)
{
    const std::unique_ptr<NSRUnarchiver> reader = makeForReadingWithData(data);
    if (!reader)
        return {};
    reader->setResourceBundle(resources);
    return reader->decodeRootObject();
}

std::unique_ptr<NSRUnarchiver> NSRUnarchiver::makeForReadingWithData(const QByteArray &data, QString *error)
{
    if (data.size() < kMinimumStreamLength)
        return nullptr;
    if (data.startsWith(kBinaryPlistSignature)) {
        std::optional<PlistValue> root;
        try {
            PlistFormat format = PlistFormat::Xml;
            PlistValue value = plistFromData(data, &format, error);
            if (!value.isNone() && format == PlistFormat::Binary)
                root = std::move(value);
        } catch (const std::exception &) {
            // A reader that runs out of memory is a reader that found nothing.
        }
        if (!root)
            return nullptr;
        std::unique_ptr<NSRUnarchiver> reader(new NSRUnarchiver(data));
        reader->propertyListDict_ = std::move(root);
        return reader;
    }
    if (std::uint8_t(data.front()) != kStreamHeaderStart)
        return nullptr;
    std::unique_ptr<NSRUnarchiver> reader(new NSRUnarchiver(data));
    reader->readHeader();
    return reader;
}

NSRUnarchiver::NSRUnarchiver(const QByteArray &data)
    : data_(data)
    , baseP_(reinterpret_cast<const std::uint8_t *>(data_.constData()))
    , bytesAvailable_(std::uint64_t(data_.size()))
{
}

NSRUnarchiver::~NSRUnarchiver() = default;

// 04, the signature's length and text, 81 and the version 1000, whose byte order sets the
// stream's. A wrong signature or version leaves the reader in error, so its root read fails.
void NSRUnarchiver::readHeader()
{
    offset_ = 1;
    const std::optional<std::uint64_t> length = decodeCount();
    if (!length || !need(*length))
        return;
    const QByteArrayView signature(baseP_ + offset_, qsizetype(*length));
    offset_ += *length;
    enterInTable(NSRValue::string(QString::fromLatin1(signature)));
    std::uint8_t tag = 0;
    if (!isTypedstreamSignature(signature) || !readByte(tag) || tag != kStreamTagInt16 || !need(2)) {
        errorHappened();
        return;
    }
    const std::uint16_t littleEndian = std::uint16_t(baseP_[offset_] | (baseP_[offset_ + 1] << 8));
    const std::uint16_t bigEndian = std::uint16_t((baseP_[offset_] << 8) | baseP_[offset_ + 1]);
    offset_ += 2;
    if (littleEndian == kStreamVersion)
        bigEndian_ = false;
    else if (bigEndian == kStreamVersion)
        bigEndian_ = true;
    else
        errorHappened();
}

// ---- Primitives ----

bool NSRUnarchiver::need(std::uint64_t count)
{
    if (error_)
        return false;
    if (count > bytesAvailable_ - offset_) {
        errorHappened();
        return false;
    }
    return true;
}

bool NSRUnarchiver::readByte(std::uint8_t &byte)
{
    if (!need(1))
        return false;
    byte = baseP_[offset_++];
    return true;
}

bool NSRUnarchiver::skipBytes(std::uint64_t count)
{
    if (!need(count))
        return false;
    offset_ += count;
    return true;
}

bool NSRUnarchiver::expectBytes(QByteArrayView bytes)
{
    if (!need(std::uint64_t(bytes.size())))
        return false;
    if (std::memcmp(baseP_ + offset_, bytes.data(), size_t(bytes.size())) != 0) {
        errorHappened();
        return false;
    }
    offset_ += std::uint64_t(bytes.size());
    return true;
}

bool NSRUnarchiver::nextBytesAre(QByteArrayView bytes, std::uint64_t at) const
{
    const std::uint64_t left = bytesAvailable_ - offset_;
    return !error_ && at <= left && std::uint64_t(bytes.size()) <= left - at
        && std::memcmp(baseP_ + offset_ + at, bytes.data(), size_t(bytes.size())) == 0;
}

bool NSRUnarchiver::readUnsigned(int width, std::uint64_t &value)
{
    if (!need(std::uint64_t(width)))
        return false;
    value = 0;
    for (int i = 0; i < width; ++i) {
        const int shift = 8 * (bigEndian_ ? width - 1 - i : i);
        value |= std::uint64_t(baseP_[offset_ + i]) << shift;
    }
    offset_ += std::uint64_t(width);
    return true;
}

// 00 to 7F the value itself; 81 and 82 a 16- and 32-bit value; 84 the next byte.
std::optional<std::uint64_t> NSRUnarchiver::decodeCount()
{
    std::uint8_t tag = 0;
    if (!readByte(tag))
        return std::nullopt;
    std::uint64_t value = tag;
    if (tag <= 0x7F)
        return value;
    if (tag == kStreamTagInt16 && readUnsigned(2, value))
        return value;
    if (tag == kStreamTagInt32 && readUnsigned(4, value))
        return value;
    if (tag == kStreamTagNew && readUnsigned(1, value))
        return value;
    errorHappened();
    return std::nullopt;
}

// A small integer byte stands for 1.0 when it is 01 and 0.0 otherwise; 83 is followed by an
// IEEE single-precision value.
std::optional<double> NSRUnarchiver::decodeFloat()
{
    std::uint8_t tag = 0;
    if (!readByte(tag))
        return std::nullopt;
    if (tag <= 0x7F)
        return tag == 1 ? 1.0 : 0.0;
    std::uint64_t bits = 0;
    if (tag == kStreamTagFloat && readUnsigned(4, bits))
        return double(std::bit_cast<float>(std::uint32_t(bits)));
    errorHappened();
    return std::nullopt;
}

// 91 to FF the number itself (145 to 255); 00 to 7F 256 plus the byte; 81 or 82 a count plus 256.
std::optional<std::uint64_t> NSRUnarchiver::objectIndex()
{
    if (!need(1))
        return std::nullopt;
    const std::uint8_t tag = baseP_[offset_];
    if (tag >= kOneByteReferenceStart) {
        ++offset_;
        return tag;
    }
    if (tag <= 0x7F) {
        ++offset_;
        return kSmallReferenceBase + tag;
    }
    if (tag == kStreamTagInt16 || tag == kStreamTagInt32) {
        const std::optional<std::uint64_t> count = decodeCount();
        if (count)
            return kSmallReferenceBase + *count;
        return std::nullopt;
    }
    errorHappened();
    return std::nullopt;
}

std::optional<QString> NSRUnarchiver::decodeText(std::uint64_t length)
{
    if (!need(length))
        return std::nullopt;
    QString text = decodeArchivedText(QByteArrayView(baseP_ + offset_, qsizetype(length)));
    offset_ += length;
    return text;
}

// A count and its text, then (for class names) the class version byte, which is skipped.
std::optional<QString> NSRUnarchiver::decodeRawString(bool versionByteFollows)
{
    const std::optional<std::uint64_t> length = decodeCount();
    if (!length)
        return std::nullopt;
    std::optional<QString> text = decodeText(*length);
    if (!text || (versionByteFollows && !skipBytes(1)))
        return std::nullopt;
    enterInTable(NSRValue::string(*text));
    return text;
}

bool NSRUnarchiver::expectClassName(const QString &name)
{
    const std::optional<QString> text = decodeRawString();
    if (text && *text == name)
        return true;
    errorHappened();
    return false;
}

bool NSRUnarchiver::decodeClosureObject()
{
    std::uint8_t end = 0;
    if (!readByte(end))
        return false;
    if (end != kStreamTagEndOfObject) {
        errorHappened();
        return false;
    }
    return true;
}

void NSRUnarchiver::setMark(ClassMark mark, std::uint64_t offsetFromCount)
{
    marks_[mark] = std::uint64_t(allObjects_.size()) + offsetFromCount;
}

Index NSRUnarchiver::enterInTable(std::optional<NSRValue> value)
{
    allObjects_.push_back(std::move(value));
    return Index(allObjects_.size()) - 1;
}

bool NSRUnarchiver::countTreeValues(const NSRValue &member, std::uint64_t &treeValues)
{
    // Every container a member can be was read by this reader and is kept by its table, so its
    // address stays valid and its count is known.
    const void *address = member.containerAddress();
    const auto counted = address ? treeValues_.find(address) : treeValues_.end();
    treeValues += counted == treeValues_.end() ? 1 : counted->second;
    if (treeValues <= kMaxTreeValues)
        return true;
    errorHappened();
    return false;
}

void NSRUnarchiver::finishContainer(Index slot, const NSRValue &container, std::uint64_t treeValues)
{
    allObjects_[size_t(slot)] = container;
    treeValues_[container.containerAddress()] = treeValues;
}

// ---- Root and objects ----

NSRValue NSRUnarchiver::decodeRootObject()
{
    if (propertyListDict_)
        return NSRValue::propertyList(*propertyListDict_);
    if (!expectBytes(kRootPrologue))
        return {};
    const std::optional<QString> className = decodeRawString();
    if (!className || !expectBytes(kNewClassAndName))
        return {};
    const std::optional<QString> superclassName = decodeRawString();
    if (!superclassName)
        return {};
    if (*superclassName == kNSObject)
        return decodeRootWithClassName(*className);
    // A mutable container: its class, the immutable class, then NSObject.
    if (!expectBytes(kNewClassAndName))
        return {};
    if (!expectClassName(kNSObject))
        return {};
    if (*className == kNSMutableDictionary) {
        setMark(MutableDictionaryMark, 143);
    } else if (*className == kNSMutableArray) {
        setMark(MutableArrayMark, 143);
    } else {
        errorHappened();
        return {};
    }
    return decodeRootWithClassName(*superclassName);
}

NSRValue NSRUnarchiver::decodeRootWithClassName(const QString &className)
{
    if (!skipBytes(4))
        return {};
    if (className == kNSString || className == kNSMutableString)
        return decodeStringObject();
    if (className == kNSDictionary) {
        setMark(DictionaryMark, 144);
        return decodeDictionaryObject();
    }
    if (className == kNSArray) {
        setMark(ArrayMark, 144);
        return decodeArrayObject();
    }
    if (className == kNSColor) {
        setMark(ColorMark, 144);
        return decodeColorObject();
    }
    if (className == kNSImage) {
        setMark(ImageMark, 144);
        return decodeImageObject();
    }
    errorHappened();
    return {};
}

// One member of a container: the shared one-object type text, then a new object or a reference.
NSRValue NSRUnarchiver::decodeObject()
{
    std::uint8_t type = 0;
    if (!readByte(type))
        return {};
    if (type != kSharedObjectType) {
        errorHappened();
        return {};
    }
    if (nextBytesAre(QByteArrayView("\x84", 1))) {
        ++offset_;
        return decodeNewObject();
    }
    return decodeDuplicatObject();
}

NSRValue NSRUnarchiver::decodeNewObject()
{
    // Every way down the tree (members of containers, a mutable class's superclass record)
    // passes here, so this one counter bounds the recursion.
    struct DepthGuard {
        int &depth;
        explicit DepthGuard(int &d) : depth(++d) { }
        ~DepthGuard() { --depth; }
    } guard(depth_);
    if (depth_ > kMaxNestingDepth) {
        errorHappened();
        return {};
    }
    if (nextBytesAre(kNewClassAndName)) {
        offset_ += 2;
        return decodeNewClass();
    }
    const std::optional<std::uint64_t> reference = objectIndex();
    if (!reference || !skipBytes(1))
        return {};
    const auto marked = [this, reference](ClassMark mark) { return marks_[mark] == *reference; };
    if (marked(StringMark) || marked(MutableStringMark))
        return decodeStringObject();
    if (marked(DictionaryMark) || marked(MutableDictionaryMark))
        return decodeDictionaryObject();
    if (marked(ArrayMark) || marked(MutableArrayMark))
        return decodeArrayObject();
    if (marked(DataMark) || marked(MutableDataMark))
        return decodeDataObject();
    if (marked(ColorMark))
        return decodeColorObject();
    if (marked(NumberMark))
        return decodeNumberObject();
    errorHappened();
    return {};
}

NSRValue NSRUnarchiver::decodeNewClass()
{
    const std::optional<QString> name = decodeRawString();
    if (!name)
        return {};
    const auto markAndSkip = [this](ClassMark mark, std::uint64_t skip) {
        setMark(mark, kFirstReferenceNumber);
        return skipBytes(skip);
    };
    if (*name == kNSString)
        return markAndSkip(StringMark, 4) ? decodeStringObject() : NSRValue();
    if (*name == kNSMutableString)
        return markAndSkip(MutableStringMark, 2) ? decodeStringObject() : NSRValue();
    if (*name == kNSDictionary)
        return markAndSkip(DictionaryMark, 2) ? decodeDictionaryObject() : NSRValue();
    if (*name == kNSArray)
        return markAndSkip(ArrayMark, 2) ? decodeArrayObject() : NSRValue();
    if (*name == kNSData)
        return markAndSkip(DataMark, 2) ? decodeDataObject() : NSRValue();
    // A mutable class's record is followed by its superclass's, which brings the contents.
    if (*name == kNSMutableArray || *name == kNSMutableDictionary || *name == kNSMutableData) {
        const ClassMark mark = *name == kNSMutableArray ? MutableArrayMark
            : *name == kNSMutableDictionary             ? MutableDictionaryMark
                                                        : MutableDataMark;
        setMark(mark, kFirstReferenceNumber);
        return decodeNewObject();
    }
    if (*name == kNSNumber) {
        setMark(NumberMark, kFirstReferenceNumber);
        if (!expectBytes(kNewClassAndName))
            return {};
        const std::optional<std::uint64_t> length = decodeCount();
        if (!length || *length != std::uint64_t(kValueClassName.size())) {
            errorHappened();
            return {};
        }
        if (!expectBytes(kValueClassName) || !skipBytes(1) || !expectBytes(QByteArrayView("\x95\x84", 2)) || !skipBytes(2))
            return {};
        NSRValue number = decodeNumberObject();
        enterInTable(NSRValue::string(QString::fromLatin1(kValueClassName)));
        return number;
    }
    if (*name == kNSColor)
        return markAndSkip(ColorMark, 2) ? decodeColorObject() : NSRValue();
    if (*name == kNSImage || *name == kNSBitmapImageRep || *name == kNSImageRep)
        return markAndSkip(ImageMark, 2) ? decodeImageObject() : NSRValue();
    errorHappened();
    return {};
}

// A reference r names table entry r - 145, or r + 1 - 145 when r + 1 is the mark of one of
// the classes whose objects the old archiver numbered after their class record.
NSRValue NSRUnarchiver::decodeDuplicatObject()
{
    const std::optional<std::uint64_t> reference = objectIndex();
    if (!reference)
        return {};
    std::uint64_t number = *reference;
    for (const ClassMark mark : {StringMark, MutableStringMark, DictionaryMark, ArrayMark, DataMark, MutableArrayMark,
                                 MutableDictionaryMark, MutableDataMark, NumberMark}) {
        if (marks_[mark] == number + 1) {
            number += 1;
            break;
        }
    }
    const std::uint64_t index = number - kFirstReferenceNumber;
    // An empty slot is a container that is still being read: referring to it would make a cycle.
    if (index >= allObjects_.size() || !allObjects_[size_t(index)]) {
        errorHappened();
        return {};
    }
    return *allObjects_[size_t(index)];
}

NSRValue NSRUnarchiver::decodeStringObject()
{
    const std::optional<std::uint64_t> length = decodeCount();
    if (!length)
        return {};
    const std::optional<QString> text = decodeText(*length);
    if (!text)
        return {};
    NSRValue string = NSRValue::string(*text);
    enterInTable(string);
    return decodeClosureObject() ? string : NSRValue();
}

// Keys must be strings; a pair whose value is missing is left out. The dictionary takes its
// table slot before its contents, as the archiver numbered it.
NSRValue NSRUnarchiver::decodeDictionaryObject()
{
    const std::optional<std::uint64_t> count = decodeCount();
    if (!count)
        return {};
    const Index slot = enterInTable(std::nullopt);
    NSRValue::Dictionary entries;
    std::uint64_t treeValues = 1;
    for (std::uint64_t i = 0; i < *count && !error_; ++i) {
        const NSRValue key = decodeObject();
        if (key.type() != NSRValue::Type::String) {
            errorHappened();
            break;
        }
        NSRValue value = decodeObject();
        if (!value.isNone() && countTreeValues(key, treeValues) && countTreeValues(value, treeValues))
            entries.insert_or_assign(key.toString(), std::move(value));
    }
    decodeClosureObject();
    NSRValue dictionary = NSRValue::dictionary(std::move(entries));
    finishContainer(slot, dictionary, treeValues);
    return dictionary;
}

NSRValue NSRUnarchiver::decodeArrayObject()
{
    const std::optional<std::uint64_t> count = decodeCount();
    if (!count)
        return {};
    const Index slot = enterInTable(std::nullopt);
    NSRValue::Array values;
    // Every member takes at least two bytes; reserve no more than the data can hold.
    values.reserve(size_t(std::min<std::uint64_t>(*count, (bytesAvailable_ - offset_) / 2)));
    std::uint64_t treeValues = 1;
    for (std::uint64_t i = 0; i < *count && !error_; ++i) {
        NSRValue value = decodeObject();
        if (value.isNone() || !countTreeValues(value, treeValues))
            break;
        values.push_back(std::move(value));
    }
    decodeClosureObject();
    NSRValue array = NSRValue::array(std::move(values));
    finishContainer(slot, array, treeValues);
    return array;
}

// A count (not zero), the element type text (new, or a shared one in one byte), the bytes.
NSRValue NSRUnarchiver::decodeDataObject()
{
    const std::optional<std::uint64_t> length = decodeCount();
    if (!length)
        return {};
    if (*length == 0) {
        errorHappened();
        return {};
    }
    if (nextBytesAre(QByteArrayView("\x84", 1))) {
        ++offset_;
        const std::optional<std::uint64_t> typeLength = decodeCount();
        if (!typeLength || !skipBytes(*typeLength))
            return {};
    } else if (!skipBytes(1)) {
        return {};
    }
    if (!need(*length))
        return {};
    NSRValue data = NSRValue::data(data_.mid(qsizetype(offset_), qsizetype(*length)));
    offset_ += *length;
    enterInTable(data);
    return decodeClosureObject() ? data : NSRValue();
}

NSRValue NSRUnarchiver::decodeNumberObject()
{
    const bool enteredTwice = nextBytesAre(kNewClassAndName);
    if (!skipBytes(enteredTwice ? 5 : 4))
        return {};
    const std::optional<NSRValue> number = decodeRawNSNumber();
    if (!number)
        return {};
    enterInTable(*number);
    if (enteredTwice)
        enterInTable(*number);
    return decodeClosureObject() ? *number : NSRValue();
}

std::optional<NSRValue> NSRUnarchiver::decodeRawNSNumber()
{
    std::uint8_t tag = 0;
    if (!readByte(tag))
        return std::nullopt;
    std::uint64_t value = tag;
    if (tag <= 0x7F)
        return NSRValue::integer(std::int64_t(value));
    if ((tag == kStreamTagInt16 && readUnsigned(2, value)) || (tag == kStreamTagNew && readUnsigned(1, value))
        || (tag == kStreamTagInt32 && readUnsigned(4, value)))
        return NSRValue::integer(std::int64_t(value));
    if (tag == kStreamTagFloat && readUnsigned(4, value))
        return NSRValue::real(double(std::bit_cast<float>(std::uint32_t(value))));
    errorHappened();
    return std::nullopt;
}

// A colour-space byte, then either a catalog colour's two names or the components. A colour
// whose layout the colour code cannot use reads as nil, the stream kept in step; components
// that are not finite are refused the same way.
NSRValue NSRUnarchiver::decodeColorObject()
{
    std::uint8_t space = 0;
    if (!readByte(space))
        return {};
    if (space == std::uint8_t(NSRColorSpace::Catalog)) {
        if (!expectBytes(kCatalogColorPrologue))
            return {};
        if (!expectClassName(kNSString))
            return {};
        setMark(StringMark, kFirstReferenceNumber);
        if (!skipBytes(4))
            return {};
        const std::optional<QString> catalogName = decodeRawString();
        if (!catalogName || !skipBytes(3))
            return {};
        const std::optional<QString> colorName = decodeRawString();
        if (!colorName || !decodeClosureObject())
            return {};
        return NSRValue::color(NSRColor(space, *catalogName, *colorName));
    }
    const std::optional<std::uint64_t> count = decodeCount();
    if (!count)
        return {};
    if (*count < 1 || *count > std::uint64_t(NSRColor::kMaxComponents)) {
        errorHappened();
        return {};
    }
    if (!skipBytes(*count))
        return {};
    std::array<double, NSRColor::kMaxComponents> components{};
    bool finite = true;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const std::optional<double> component = decodeFloat();
        if (!component)
            return {};
        components[i] = *component;
        finite = finite && std::isfinite(*component);
    }
    if (!decodeClosureObject() || !finite || !isAcceptedColorLayout(space, *count))
        return {};
    return NSRValue::color(NSRColor(space, Index(*count), components));
}

} // namespace velloran
