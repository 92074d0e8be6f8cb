// The reader of legacy typedstream archives, the binary format of the platform's old sequential
// archiver that documents, libraries, pasteboard copies, colour lists and settings of older
// releases embed. It knows a fixed repertoire of classes by their byte patterns (strings,
// dictionaries, arrays, data, numbers, colours, images) and turns them into plain values; it
// never writes. Data that is a binary property list is handed to the property-list reader.
//
// Every read is checked against the bytes left; bad data stops the read at the first error
// and answers nil (NSRValue of type None) or, for containers, what was read before the error.
// Nesting is capped, and a reference to a container that is still being read (a cycle) is an
// error. A reader holds no shared state, so readers run on any thread.
#pragma once

#include "foundation/NSRColor.h"
#include "foundation/NSRUnarchiverCGimage.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace velloran {

class Bundle;

// One value read from an archive. Containers are shared, not copied, so a value that the
// archive refers to several times is held once.
class NSRValue {
public:
    enum class Type : std::uint8_t { None, String, Integer, Real, Data, Array, Dictionary, Color, Image, PropertyList };
    using Array = std::vector<NSRValue>;
    // Keys are unique; an archive that repeats a key keeps the last value, as the platform's
    // mutable dictionary does.
    using Dictionary = std::map<QString, NSRValue>;

    NSRValue() = default;
    [[nodiscard]] static NSRValue string(QString text);
    [[nodiscard]] static NSRValue integer(std::int64_t value);
    [[nodiscard]] static NSRValue real(double value);
    [[nodiscard]] static NSRValue data(QByteArray bytes);
    [[nodiscard]] static NSRValue array(Array values);
    [[nodiscard]] static NSRValue dictionary(Dictionary entries);
    [[nodiscard]] static NSRValue color(NSRColor value);
    [[nodiscard]] static NSRValue image(NSRUnarchiverCGimage value);
    // The root of a binary property list, as the property-list reader answered it.
    [[nodiscard]] static NSRValue propertyList(PlistValue value);

    [[nodiscard]] Type type() const { return Type(v_.index()); }
    [[nodiscard]] bool isNone() const { return type() == Type::None; }

    // Each answers the held value, or an empty or zero value when the type differs;
    // toReal also answers an integer as a double, as a number object does.
    [[nodiscard]] QString toString() const;
    [[nodiscard]] std::int64_t toInteger() const;
    [[nodiscard]] double toReal() const;
    [[nodiscard]] QByteArray toData() const;
    [[nodiscard]] const Array &toArray() const;
    [[nodiscard]] const Dictionary &toDictionary() const;
    [[nodiscard]] const PlistValue &toPropertyList() const;
    // Null when the value is not of that kind.
    [[nodiscard]] const NSRColor *toColor() const;
    [[nodiscard]] const NSRUnarchiverCGimage *toImage() const;

    // Two containers are the same shared object (a value the archive referred to twice).
    [[nodiscard]] bool isSameContainer(const NSRValue &other) const;

    friend bool operator==(const NSRValue &a, const NSRValue &b);

private:
    friend class NSRUnarchiver;
    template <typename T>
    [[nodiscard]] static NSRValue holding(T held);
    // The shared container's address, or null for other values.
    [[nodiscard]] const void *containerAddress() const;

    // The order of the alternatives follows Type.
    std::variant<std::monostate, QString, std::int64_t, double, QByteArray, std::shared_ptr<const Array>,
                 std::shared_ptr<const Dictionary>, std::shared_ptr<const NSRColor>,
                 std::shared_ptr<const NSRUnarchiverCGimage>, PlistValue>
        v_; // small alternatives only: the reader's table holds one value per shared item
};

// What archiveDataType answers for a blob.
enum class NSRArchiveDataType : int {
    Other = 1,
    LittleEndianTypedstream = 2,
    BinaryPropertyList = 4,
};

class DrawingReadBudget;

// How a reader reads embedded bitmaps: each one's decoded size is taken from the budget (when
// there is one) before it is decoded, and one wider or higher than maxSide is not decoded. With
// decode off nothing is decoded: each bitmap is charged and read as a null image.
struct NSRImageReading {
    DrawingReadBudget *budget = nullptr;
    int maxSide = std::numeric_limits<int>::max();
    bool decode = true;
};

class NSRUnarchiver {
public:
    // Containers nested deeper than this end the read with an error.
    static constexpr int kMaxNestingDepth = 256;
    // Containers share what the archive refers to several times, so a few bytes can describe a
    // tree of billions of values for whoever walks it. A container that would hold more values
    // than this, counting every shared one each time it appears, ends the read with an error.
    static constexpr std::uint64_t kMaxTreeValues = std::uint64_t(1) << 22;

    // The root value of the data, or None when the data is not recognised. Named images are
    // looked up in resources, or in the application's bundle when it is null.
    [[nodiscard]] static NSRValue unarchiveObjectWithData(const QByteArray &data, const Bundle *resources = nullptr);

    // A reader positioned after the header, or null: data of 16 bytes or fewer, neither a
    // typedstream nor a binary property list, or a binary property list that does not parse
    // (its reader's message then goes to *error). A typedstream header with the wrong signature
    // or version gives a reader whose root read fails.
    [[nodiscard]] static std::unique_ptr<NSRUnarchiver> makeForReadingWithData(const QByteArray &data,
                                                                               QString *error = nullptr);

    // BinaryPropertyList when the data starts with "bplist", LittleEndianTypedstream for 04 0B
    // "strea", Other for anything else and for data of 16 bytes or fewer.
    [[nodiscard]] static NSRArchiveDataType archiveDataType(const QByteArray &data);

    ~NSRUnarchiver();
    NSRUnarchiver(const NSRUnarchiver &) = delete;
    NSRUnarchiver &operator=(const NSRUnarchiver &) = delete;

    // Reads the root value from the current position (once per reader).
    [[nodiscard]] NSRValue decodeRootObject();
    // Whether any step failed; a container answered by decodeRootObject is then partial.
    [[nodiscard]] bool hasError() const { return error_; }
    [[nodiscard]] bool isBigEndian() const { return bigEndian_; }
    // Where named images are looked up; the application's bundle when null (the default).
    void setResourceBundle(const Bundle *resources) { resources_ = resources; }
    void setImageReading(NSRImageReading reading) { imageReading_ = reading; }

private:
    // Classes whose class record the reader has seen, each with the reference number it got.
    enum ClassMark : int {
        StringMark,
        MutableStringMark,
        DictionaryMark,
        ArrayMark,
        DataMark,
        MutableArrayMark,
        MutableDictionaryMark,
        MutableDataMark,
        ColorMark,
        ImageMark,
        NumberMark,
        ClassMarkCount
    };

    explicit NSRUnarchiver(const QByteArray &data);
    void readHeader();

    // Reading primitives: each checks the bytes left, records an error instead of reading past
    // the end, and fails at once after an earlier error.
    bool need(std::uint64_t count);
    bool readByte(std::uint8_t &byte);
    bool skipBytes(std::uint64_t count);
    bool expectBytes(QByteArrayView bytes);
    [[nodiscard]] bool nextBytesAre(QByteArrayView bytes, std::uint64_t at = 0) const;
    bool readUnsigned(int width, std::uint64_t &value);
    void errorHappened() { error_ = true; }

    std::optional<std::uint64_t> decodeCount();
    std::optional<double> decodeFloat();
    std::optional<std::uint64_t> objectIndex();
    std::optional<QString> decodeRawString(bool versionByteFollows = true);
    std::optional<QString> decodeText(std::uint64_t length);
    // A raw string that must be the given class name; anything else is an error.
    bool expectClassName(const QString &name);
    bool decodeClosureObject();
    void setMark(ClassMark mark, std::uint64_t offsetFromCount);

    NSRValue decodeRootWithClassName(const QString &className);
    NSRValue decodeObject();
    NSRValue decodeNewObject();
    NSRValue decodeNewClass();
    NSRValue decodeDuplicatObject();
    NSRValue decodeStringObject();
    NSRValue decodeDictionaryObject();
    NSRValue decodeArrayObject();
    NSRValue decodeDataObject();
    NSRValue decodeNumberObject();
    std::optional<NSRValue> decodeRawNSNumber();
    NSRValue decodeColorObject();
    NSRValue decodeImageObject();
    NSRValue decodeNamedImage();
    NSRValue decodeEmbeddedBitmap();

    // The table of shared items; an empty slot is a container still being read.
    Index enterInTable(std::optional<NSRValue> value);
    // Adds the values that member brings to a container's running count; false (with an error)
    // past kMaxTreeValues.
    bool countTreeValues(const NSRValue &member, std::uint64_t &treeValues);
    void finishContainer(Index slot, const NSRValue &container, std::uint64_t treeValues);

    QByteArray data_; // implicitly shared with the caller's data, never copied
    const std::uint8_t *baseP_ = nullptr;
    std::uint64_t bytesAvailable_ = 0;
    std::uint64_t offset_ = 0;
    bool error_ = false;
    bool bigEndian_ = false;
    int depth_ = 0;
    std::vector<std::optional<NSRValue>> allObjects_;
    std::array<std::uint64_t, ClassMarkCount> marks_{}; // 0: not seen
    std::unordered_map<const void *, std::uint64_t> treeValues_; // per container read
    std::optional<PlistValue> propertyListDict_;
    const Bundle *resources_ = nullptr;
    NSRImageReading imageReading_;
};

} // namespace velloran
