/*
 * Builds typedstream archives byte by byte, reads them through NSRUnarchiver and compares the
 * resulting values. Helpers write the parts that the cases have in common, and a test or its fill
 * function adds the bytes it is about. Slot numbers matter throughout: names and objects enter the
 * reader's table in the order they are written, and later bytes refer to them by slot plus 145, so
 * inserting an entry shifts the references after it. Well-formed archives must give exact values.
 * Damaged, oversized, cyclic or very deep ones must end in an error that the reader reports, often
 * with the members read so far.
 */
#include "foundation/NSRUnarchiver.h"

#include "platform/Bundle.h"

#include "support/TypedstreamBytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <array>
#include <bit>
#include <functional>
#include <future>
#include <initializer_list>
#include <ostream>
#include <limits>
#include <optional>

using namespace velloran;
using velloran::test::archivedEmbeddedBitmap;
using velloran::test::archivedRootColor;
using velloran::test::archivedRootImage;
using velloran::test::StreamBytes;

namespace {

// A root mutable dictionary of every kind of member. Comments give the reader's table index
// of each entry and the marks that classes get (the table count + 145 after their name).
QByteArray richDictionaryArchive()
{
    // The members are chosen to cover new classes, marks for known classes, references to earlier
    // objects and numbers of several widths. The expected value is spelled out in
    // expectedRichDictionary, and the two must be changed together.
    StreamBytes s;
    s.header();                                                             // 0 signature
    s.root("NSMutableDictionary", "NSDictionary");                          // 1, 2
    s.bytes({0x84, 0x84}).name("NSObject");                                 // 3
    s.bytes({0x85, 0x84, 0x01, 0x69}).count(5);                             // 4 the dictionary
    s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B});        // 5, string mark 151
    s.stringContents("name");                                               // 6
    s.markedObject(151).stringContents("Ann");                              // 7
    s.markedObject(151).stringContents("age");                              // 8
    s.newClassObject("NSNumber").bytes({0x84, 0x84}).name("NSValue");       // 9, number mark 155
    s.bytes({0x95, 0x84, 0x01, 0x2A}).bytes({0x84, 0x01, 0x69, 0x00}).bytes({42}).end(); // 10, 11 "NSValue"
    s.markedObject(151).stringContents("list");                             // 12
    s.newClassObject("NSMutableArray").bytes({0x84, 0x84}).name("NSArray"); // 13, 14: marks 159, 160
    s.bytes({0x95, 0x99}).count(4);                                         // 15 the array
    // The value is too wide for the single byte that was enough for 42 above, so a tag byte comes
    // first and then two bytes in the stream's own order.
    s.markedObject(155).bytes({1, 2, 3, 4}).bytes({0x81}).integer(0x1234, 2).end(); // 16
    s.markedObject(155).bytes({0x84, 0x84, 1, 2, 3}).float32(1.5f).end();  // 17, 18
    // 0x98 is 152, and 152 - 145 = 7, the slot of "Ann". In the next line the same sum gives 150 -
    // 145 = 5, the string class, yet the member must read as "name" from slot 6.
    s.bytes({0x92, 0x98});                                                  // entry 7: "Ann"
    s.bytes({0x92, 0x96});                                                  // 150 + 1 is the string mark: entry 6
    s.end();
    s.markedObject(151).stringContents("blob");                             // 19
    s.newClassObject("NSData").bytes({0x95, 0x99});                         // 20
    // The length is written twice, as the count 3 and inside the type text, and the two agree
    // here.
    s.count(3).bytes({0x84}).name("[3c]", std::nullopt).bytes({1, 2, 3}).end(); // 21
    s.markedObject(151).stringContents("color");                            // 22
    s.newClassObject("NSColor").bytes({0x95, 0x99});                        // 23
    s.bytes({1}).bytes({0x84, 4}).text("ffff");
    // The components read as 0.25, 1, 0 and 0.5: a whole 1 or 0 takes one byte, where 01 means 1
    // and 02 means 0, and the other two are stored as floats.
    s.float32(0.25f).bytes({1, 2}).float32(0.5f).end();
    s.end();
    return s.data();
}

NSRValue expectedRichDictionary()
{
    // 0.25 and 0.5 are exact in single precision, so they can be compared directly with the floats
    // from the stream.
    const double rgba[] = {0.25, 1.0, 0.0, 0.5};
    return NSRValue::dictionary({
        {"name", NSRValue::string("Ann")},
        {"age", NSRValue::integer(42)},
        {"list", NSRValue::array({NSRValue::integer(0x1234), NSRValue::real(1.5), NSRValue::string("Ann"),
                                  NSRValue::string("name")})},
        {"blob", NSRValue::data(QByteArray("\x01\x02\x03"))},
        {"color", NSRValue::color(NSRColor(1, 4, rgba))},
    });
}

// A root NSArray (marks: array 147), its table slot 3, then the members written by fill.
QByteArray rootArray(std::uint64_t count, const std::function<void(StreamBytes &)> &fill, bool bigEndian = false)
{
    // The signature spelling and the byte order are switched together, as the reader tells the
    // order from the signature. The count is written as given and is not checked against what fill
    // writes, which lets the failure cases announce more members than there are.
    StreamBytes s(bigEndian);
    // The signature takes slot 0, the two class names slots 1 and 2 and the array slot 3, so the
    // first entry that fill writes lands in slot 4.
    s.header(bigEndian ? "typedstream" : "streamtyped").root("NSArray", "NSObject");
    s.bytes({0x85, 0x84, 0x01, 0x69}).count(count);
    fill(s);
    s.end();
    return s.data();
}

// Top half red, bottom half blue.
QImage twoBandImage()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    // The buffer writes straight into the byte array, so no file is needed to get the encoded
    // form.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// JPEG bytes with an Exif orientation of 4: the first stored row is the bottom of the picture.
QByteArray jpegStoredBottomUp(const QImage &image)
{
    // JPEG is lossy, so tests on these bytes look at the colour of a pixel and do not compare
    // whole images. The Exif block goes in right after the two-byte start marker, ahead of the
    // segments the encoder wrote.
    const QByteArray jpeg = encoded(image, "JPEG");
    const QByteArray exif = QByteArray::fromHex("FFE10022" "457869660000" "49492A0008000000" "0100"
                                                "120103000100000004000000" "00000000");
    return jpeg.left(2) + exif + jpeg.mid(2);
}

bool isMostlyBlue(QRgb pixel)
{
    // The limits leave room for the small colour shifts of JPEG compression; a red pixel fails on
    // both counts.
    return qBlue(pixel) > 200 && qRed(pixel) < 60;
}

} // namespace

namespace velloran {

// Failures show the value's structure rather than its bytes.
void PrintTo(const NSRValue &value, std::ostream *out)
{
    // GoogleTest finds this function through the namespace of its argument, so it has to stay in
    // velloran beside NSRValue. Integers and reals print alike, so a failure that shows the same
    // number twice may be a difference of type. Kinds without a case of their own print only their
    // type number.
    switch (value.type()) {
    case NSRValue::Type::String:
        *out << '"' << value.toString().toStdString() << '"';
        break;
    case NSRValue::Type::Integer:
    case NSRValue::Type::Real:
        *out << value.toReal();
        break;
    case NSRValue::Type::Array:
        *out << '[';
        for (const NSRValue &member : value.toArray()) {
            PrintTo(member, out);
            *out << ' ';
        }
        *out << ']';
        break;
    case NSRValue::Type::Dictionary:
        *out << '{';
        // Members print through the same function, so nested containers show their whole
        // structure.
        for (const auto &[key, member] : value.toDictionary()) {
            *out << key.toStdString() << ": ";
            PrintTo(member, out);
            *out << ' ';
        }
        *out << '}';
        break;
    default:
        *out << "<type " << int(value.type()) << '>';
    }
}

} // namespace velloran

TEST(Typedstream, ArchiveDataTypeByLeadingBytes)
{
    const QByteArray tail(16, 'x');
    EXPECT_EQ(NSRUnarchiver::archiveDataType("bplist00" + tail), NSRArchiveDataType::BinaryPropertyList);
    EXPECT_EQ(NSRUnarchiver::archiveDataType(QByteArray("\x04\x0Bstreamtyped") + tail),
              NSRArchiveDataType::LittleEndianTypedstream);
    EXPECT_EQ(NSRUnarchiver::archiveDataType(QByteArray("\x04\x0Btypedstream") + tail), NSRArchiveDataType::Other);
    // The signature is right, but 15 bytes are too few for the data to count as an archive. The
    // tail added in the other cases takes them past the minimum length.
    EXPECT_EQ(NSRUnarchiver::archiveDataType(QByteArray("\x04\x0Bstreamtyped\x81\xE8", 15)), NSRArchiveDataType::Other);
    EXPECT_EQ(NSRUnarchiver::archiveDataType({}), NSRArchiveDataType::Other);
}

TEST(Typedstream, HeaderDecidesReaderAndByteOrder)
{
    // 16 bytes or fewer, or a first byte that is neither 04 nor "bplist": no reader.
    EXPECT_EQ(NSRUnarchiver::makeForReadingWithData(QByteArray("\x04\x0Bstreamtyped\x81\xE8\x03", 16)), nullptr);
    EXPECT_EQ(NSRUnarchiver::makeForReadingWithData(QByteArray(40, 'x')), nullptr);

    // The header is written by hand here so that the signature and the two version bytes can be
    // wrong independently of each other.
    const auto reader = [](const char *signature, int hi, int lo) {
        StreamBytes s;
        s.bytes({0x04}).name(signature, std::nullopt).bytes({0x81, hi, lo}).root("NSString", "NSObject");
        return NSRUnarchiver::makeForReadingWithData(s.data());
    };
    // Both good headers carry version 1000, which is 0x03E8: the high byte comes first after
    // "typedstream" and the low byte first after "streamtyped".
    const auto big = reader("typedstream", 0x03, 0xE8);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->isBigEndian());
    EXPECT_FALSE(big->hasError());
    const auto little = reader("streamtyped", 0xE8, 0x03);
    ASSERT_NE(little, nullptr);
    EXPECT_FALSE(little->isBigEndian());
    EXPECT_FALSE(little->hasError());
    // 0xE9 0x03 makes the version 1001, and the second signature differs in its last letter. Both
    // still yield a reader, unlike data that is too short, but its error is set before any
    // decoding and its root is none.
    for (const auto &bad : {reader("streamtyped", 0xE9, 0x03), reader("streamtypex", 0xE8, 0x03)}) {
        ASSERT_NE(bad, nullptr);
        EXPECT_TRUE(bad->hasError());
        EXPECT_TRUE(bad->decodeRootObject().isNone());
    }

    // Multi-byte numbers follow the version's byte order.
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        // Read in the wrong order, the four bytes would give 0x04030201, so the one expected value
        // tests both runs.
        const QByteArray data = rootArray(1, [](StreamBytes &s) {
            s.newClassObject("NSNumber").bytes({0x84, 0x84}).name("NSValue").bytes({0x95, 0x84, 1, 2});
            s.bytes({1, 2, 3, 4}).bytes({0x82}).integer(0x01020304, 4).end();
        }, bigEndian);
        EXPECT_EQ(NSRUnarchiver::unarchiveObjectWithData(data), NSRValue::array({NSRValue::integer(0x01020304)}));
    }
}

TEST(Typedstream, BinaryPropertyListIsReadByThePropertyListReader)
{
    PlistArray array;
    array.append(PlistValue::string("one"));
    array.append(PlistValue::boolean(true));
    const QByteArray data = plistToData(PlistValue(array), PlistFormat::Binary);
    ASSERT_TRUE(data.startsWith("bplist"));
    // The result keeps the property list as one wrapped value and does not turn it into an
    // NSRValue array.
    EXPECT_EQ(NSRUnarchiver::unarchiveObjectWithData(data), NSRValue::propertyList(PlistValue(array)));

    QString error;
    QByteArray broken = data;
    // The cut removes part of the trailer at the end of a binary property list, while the leading
    // bytes still select the property list reader. Here the failure shows at creation, as a null
    // reader and an error text, not later through hasError.
    broken.chop(8);
    EXPECT_EQ(NSRUnarchiver::makeForReadingWithData(broken, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

TEST(Typedstream, RootStringAndTextEncodings)
{
    // The root is a single string, so the text bytes are the only thing that varies between the
    // calls.
    const auto rootString = [](QByteArrayView text) {
        StreamBytes s;
        s.header().root("NSString", "NSObject").bytes({0x85, 0x84, 0x01, 0x2B}).stringContents(text);
        return NSRUnarchiver::unarchiveObjectWithData(s.data());
    };
    EXPECT_EQ(rootString("hello"), NSRValue::string("hello"));
    // Valid UTF-8 takes precedence. The legacy encoding comes in only when the bytes cannot be
    // UTF-8, as with 8A, which cannot start a sequence.
    EXPECT_EQ(rootString("gr\xC3\xBC\xC3\x9F"), NSRValue::string(QString::fromUtf8("gr\xC3\xBC\xC3\x9F")));
    // Not UTF-8: the legacy Mac OS Roman encoding (8A is a-umlaut, A5 a bullet).
    EXPECT_EQ(rootString("\x8A\xA5"), NSRValue::string(QStringLiteral(u"\u00E4\u2022")));
    EXPECT_EQ(rootString(""), NSRValue::string(""));
}

TEST(Typedstream, MutableDictionaryOfEveryKind)
{
    const auto reader = NSRUnarchiver::makeForReadingWithData(richDictionaryArchive());
    ASSERT_NE(reader, nullptr);
    const NSRValue root = reader->decodeRootObject();
    EXPECT_FALSE(reader->hasError());
    // One comparison covers the whole tree; the colour is then looked at again on its own for the
    // copying of its components.
    EXPECT_EQ(root, expectedRichDictionary());
    const NSRColor *color = root.toDictionary().at("color").toColor();
    ASSERT_NE(color, nullptr);
    // The fifth place is a guard: the colour has four components, so the 9 put there must still be
    // there after the call.
    double components[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(color->loadColorComponents(components), 4);
    EXPECT_EQ(components[4], 9); // only the colour's own components are copied
}

TEST(Typedstream, DictionaryStopsAtAKeyThatIsNoString)
{
    // Two pairs are announced. The first is complete, the second has a number where its key should
    // be, so the read ends there and keeps the first pair.
    StreamBytes s;
    s.header().root("NSDictionary", "NSObject").bytes({0x85, 0x84, 0x01, 0x69}).count(2);
    // Slots 0 to 3 hold the signature, the two class names and the dictionary, and the string
    // class takes slot 4. That makes five entries, and 5 + 145 gives the mark 150 used below.
    s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B}).stringContents("k"); // mark 150
    s.markedObject(150).stringContents("v");
    s.newClassObject("NSNumber").bytes({0x84, 0x84}).name("NSValue").bytes({0x95, 0x84, 1, 2, 1, 2, 3, 4, 7}).end();
    s.markedObject(150).stringContents("w").end();
    const auto reader = NSRUnarchiver::makeForReadingWithData(s.data());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->decodeRootObject(), NSRValue::dictionary({{"k", NSRValue::string("v")}}));
    EXPECT_TRUE(reader->hasError());
}

TEST(Typedstream, ReferencesShareContainersAndRefuseCycles)
{
    // [[], <the inner array again>]: the inner array takes table slot 6 (reference 151).
    const QByteArray shared = rootArray(2, [](StreamBytes &s) {
        s.newClassObject("NSMutableArray").bytes({0x84, 0x84}).name("NSArray").bytes({0x95, 0x99}).count(0).end();
        s.bytes({0x92, 151});
    });
    const NSRValue root = NSRUnarchiver::unarchiveObjectWithData(shared);
    ASSERT_EQ(root.toArray().size(), 2u);
    EXPECT_EQ(root.toArray()[0].type(), NSRValue::Type::Array);
    // Equal contents would not be enough: both members must be the very same container, so a
    // reference shares it and does not copy it.
    EXPECT_TRUE(root.toArray()[0].isSameContainer(root.toArray()[1]));

    // An array that names itself (slot 3, reference 148) is a cycle: the read stops there.
    const QByteArray cycle = rootArray(2, [](StreamBytes &s) {
        s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B}).stringContents("a");
        s.bytes({0x92, 148});
    });
    const auto reader = NSRUnarchiver::makeForReadingWithData(cycle);
    ASSERT_NE(reader, nullptr);
    // The string read before the bad reference is kept, and the array does not become a member of
    // itself.
    EXPECT_EQ(reader->decodeRootObject(), NSRValue::array({NSRValue::string("a")}));
    EXPECT_TRUE(reader->hasError());

    // References outside the table, and the reserved tag bytes, are errors.
    for (const int tag : {0xFF, 0x80, 0x85, 0x90}) {
        // A reference is its slot plus 145, so 0xFF asks for slot 110, far past this small table.
        // The other three lie below 145, the number of slot 0, with 0x90 being 144, just under it.
        SCOPED_TRACE(tag);
        const auto bad = NSRUnarchiver::makeForReadingWithData(rootArray(1, [tag](StreamBytes &s) { s.bytes({0x92, tag}); }));
        EXPECT_EQ(bad->decodeRootObject(), NSRValue::array({}));
        EXPECT_TRUE(bad->hasError());
    }
}

TEST(Typedstream, Colors)
{
    const struct {
        const char *name;
        std::function<void(StreamBytes &)> fill;
        // An empty optional means that the colour must be refused. The CMYK row widens 0.1f to
        // double because the stream holds single-precision floats, and double(0.1f) is not equal
        // to 0.1.
        std::optional<NSRColor> expected;
    } cases[] = {
        {"grey: byte 02 reads 0, byte 01 reads 1",
         [](StreamBytes &s) { s.bytes({3, 2, 'f', 'f', 2, 1}).end(); },
         NSRColor(3, 2, std::array{0.0, 1.0})},
        {"CMYK",
         [](StreamBytes &s) { s.bytes({5, 5}).text("fffff").float32(0.1f).float32(0.2f).float32(0.3f).float32(0.4f).bytes({1}).end(); },
         NSRColor(5, 5, std::array{double(0.1f), double(0.2f), double(0.3f), double(0.4f), 1.0})},
        {"RGB with three components is refused",
         [](StreamBytes &s) { s.bytes({1, 3}).text("fff").bytes({1, 1, 1}).end(); }, std::nullopt},
        {"grey with a component that is not a number is refused",
         [](StreamBytes &s) { s.bytes({3, 2, 'f', 'f'}).float32(std::numeric_limits<float>::quiet_NaN()).bytes({1}).end(); },
         std::nullopt},
        {"six components",
         [](StreamBytes &s) { s.bytes({1, 6}).text("ffffff").bytes({1, 1, 1, 1, 1, 1}).end(); }, std::nullopt},
        {"catalog colour",
         [](StreamBytes &s) {
             // The first string brings its class record along; the second, in the next line, does
             // not name the class again but refers back to it.
             s.bytes({6, 0x84, 0x03, 0x40, 0x40, 0x40, 0x84, 0x84, 0x84}).name("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B});
             s.name("System", 0x86).bytes({0x84, 0x97, 0x99}).name("controlColor", 0x86).end();
         },
         NSRColor(6, "System", "controlColor")},
        {"catalog colour whose string class is wrong",
         [](StreamBytes &s) {
             // Apart from the class name these bytes equal those of the case above, so the refusal
             // can only come from the name not being NSString.
             s.bytes({6, 0x84, 0x03, 0x40, 0x40, 0x40, 0x84, 0x84, 0x84}).name("NSNumber", 1).bytes({0x95, 0x84, 0x01, 0x2B});
             s.name("System", 0x86).bytes({0x84, 0x97, 0x99}).name("controlColor", 0x86).end();
         },
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const NSRValue color = NSRUnarchiver::unarchiveObjectWithData(archivedRootColor(c.fill));
        if (c.expected)
            EXPECT_EQ(color, NSRValue::color(*c.expected));
        else
            EXPECT_TRUE(color.isNone());
    }
}

TEST(Typedstream, EmbeddedBitmaps)
{
    const QImage image = twoBandImage();

    const NSRValue png = NSRUnarchiver::unarchiveObjectWithData(archivedEmbeddedBitmap(encoded(image, "PNG")));
    ASSERT_NE(png.toImage(), nullptr);
    // Image comparison takes the pixel format into account, so the decoded image is converted
    // first. PNG loses nothing, which allows an exact match.
    EXPECT_EQ(png.toImage()->unarchiveCGImageRef().convertToFormat(QImage::Format_RGB32), image);
    EXPECT_TRUE(png.toImage()->unarchiveImageType().isNull());

    const NSRValue jpeg = NSRUnarchiver::unarchiveObjectWithData(archivedEmbeddedBitmap(encoded(image, "JPEG")));
    ASSERT_NE(jpeg.toImage(), nullptr);
    EXPECT_EQ(jpeg.toImage()->unarchiveImageType(), "jpeg");
    // Row 1 lies in the top band, which is red in the source picture, so a blue pixel here would
    // mean that the image came out upside down.
    EXPECT_FALSE(isMostlyBlue(jpeg.toImage()->unarchiveCGImageRef().pixel(8, 1)));

    // Stored bottom-up: the rows are turned over, and no file type is kept.
    const NSRValue flipped = NSRUnarchiver::unarchiveObjectWithData(archivedEmbeddedBitmap(jpegStoredBottomUp(image)));
    ASSERT_NE(flipped.toImage(), nullptr);
    EXPECT_TRUE(flipped.toImage()->unarchiveImageType().isNull());
    // Turning 16 rows over brings stored row 14 to row 1, and row 14 belongs to the blue lower
    // half.
    EXPECT_TRUE(isMostlyBlue(flipped.toImage()->unarchiveCGImageRef().pixel(8, 1)));

    // Bytes of another kind are refused.
    const auto gif = NSRUnarchiver::makeForReadingWithData(archivedEmbeddedBitmap(encoded(image, "GIF")));
    EXPECT_TRUE(gif->decodeRootObject().isNone());
    EXPECT_TRUE(gif->hasError());
}

TEST(Typedstream, NamedImagesComeFromTheResources)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage image = twoBandImage();
    ASSERT_TRUE(image.save(folder.filePath("Arrow.png")));
    Bundle resources(folder.path());
    // The archive holds just the image's name; the pixels have to come from the bundle passed as
    // the second argument. The file is found without its extension in the name, "Arrow" for
    // Arrow.png.
    const auto named = [&](QByteArrayView name) {
        return NSRUnarchiver::unarchiveObjectWithData(archivedRootImage([&](StreamBytes &s) {
            s.bytes({0x84}).name("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B}).name(name, 0x86);
        }), &resources);
    };
    const NSRValue arrow = named("Arrow");
    ASSERT_NE(arrow.toImage(), nullptr);
    EXPECT_EQ(arrow.toImage()->unarchiveCGImageRef().convertToFormat(QImage::Format_RGB32), image);
    EXPECT_TRUE(arrow.toImage()->unarchiveImageType().isNull());
    // A name with no file behind it and a name with a path step both end in a none value.
    EXPECT_TRUE(named("Missing").isNone());
    EXPECT_TRUE(named("../Arrow").isNone());
}

TEST(Typedstream, HugeCountsAndDeepNestingEndInAnError)
{
    const struct {
        const char *name;
        std::function<void(StreamBytes &)> fill;
        // A member that cannot be read is not added, so the root array stays empty by default. The
        // array of four billion members is the exception: it has already begun when its first
        // member fails, so it stays in the root as an empty array.
        NSRValue expected = NSRValue::array({});
    } cases[] = {
        {"data length beyond the bytes",
         [](StreamBytes &s) { s.newClassObject("NSData").bytes({0x95, 0x99}).count(0xFFFFFFFF).bytes({0x99, 1, 2}).end(); }},
        {"empty data", [](StreamBytes &s) { s.newClassObject("NSData").bytes({0x95, 0x99}).count(0).bytes({0x99}).end(); }},
        {"type text beyond the bytes",
         [](StreamBytes &s) { s.newClassObject("NSData").bytes({0x95, 0x99}).count(2).bytes({0x84}).count(0xFFFFFFF0).end(); }},
        {"array of four billion members",
         [](StreamBytes &s) { s.newClassObject("NSMutableArray").bytes({0x84, 0x84}).name("NSArray").bytes({0x95, 0x99}).count(0xFFFFFFFF).end(); },
         NSRValue::array({NSRValue::array({})})},
        {"string length beyond the bytes", [](StreamBytes &s) { s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B}).count(0x7FFFFFFF); }},
        {"unknown class", [](StreamBytes &s) { s.newClassObject("NSWindow").bytes({0x95, 0x99}).end(); }},
        {"unknown count tag", [](StreamBytes &s) { s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B, 0x83}).end(); }},
    };
    // The announced sizes reach up to 0xFFFFFFFF, far more than the bytes that follow, so a reader
    // that trusted them would try to reserve gigabytes. The root announces one member in every
    // case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto reader = NSRUnarchiver::makeForReadingWithData(rootArray(1, c.fill));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->decodeRootObject(), c.expected);
        EXPECT_TRUE(reader->hasError());
    }

    // Arrays in arrays: the first one brings its class records (array mark 151), the others
    // refer to that mark. With the root, depth + 1 arrays and a string at the bottom; each
    // level below the root, the mutable array's superclass record and the string count.
    const auto nested = [](int depth) {
        return rootArray(1, [depth](StreamBytes &s) {
            // The root uses slots 0 to 3 and the two class names slots 4 and 5. Six entries plus
            // 145 give the mark 151 that the deeper arrays use.
            s.newClassObject("NSMutableArray").bytes({0x84, 0x84}).name("NSArray").bytes({0x95, 0x99}).count(1);
            for (int i = 1; i < depth; ++i)
                s.markedObject(151).count(1);
            s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B}).stringContents("x");
            for (int i = 0; i < depth; ++i)
                s.end();
        });
    };
    // The two levels taken off are the superclass record and the string count named above, which
    // also use up depth at the bottom.
    const int deepest = NSRUnarchiver::kMaxNestingDepth - 2;
    const auto atLimit = NSRUnarchiver::makeForReadingWithData(nested(deepest));
    NSRValue value = atLimit->decodeRootObject();
    EXPECT_FALSE(atLimit->hasError());
    int arrays = 0;
    // Unwraps one level for each pass. The root counts as well, so the total is one more than the
    // nested arrays.
    while (value.type() == NSRValue::Type::Array && value.toArray().size() == 1) {
        value = value.toArray()[0];
        ++arrays;
    }
    EXPECT_EQ(arrays, deepest + 1);
    EXPECT_EQ(value, NSRValue::string("x"));

    // The first depth is one past the limit, which pins the limit exactly. The second would need a
    // hundred thousand nested levels, and the reader has to give up long before that.
    for (const int depth : {deepest + 1, 100000}) {
        const auto tooDeep = NSRUnarchiver::makeForReadingWithData(nested(depth));
        (void)tooDeep->decodeRootObject();
        EXPECT_TRUE(tooDeep->hasError()) << depth;
    }
}

TEST(Typedstream, SharedReferencesCannotDescribeAnEndlessTree)
{
    // Level 0 is ["x"] (table slot 6, reference 151); level k, in slot 8 + k (reference
    // 153 + k), holds 64 references to level k - 1, so level 4 would hold 33 million values.
    const QByteArray data = rootArray(6, [](StreamBytes &s) {
        // Level 0 comes to two values, the array and its string. Each further level is one array
        // plus 64 times the level before: 129, then 8257, then 528449, then about 33.8 million.
        s.newClassObject("NSMutableArray").bytes({0x84, 0x84}).name("NSArray").bytes({0x95, 0x99}).count(1);
        s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B}).stringContents("x").end();
        for (int level = 1; level <= 5; ++level) {
            s.markedObject(151).count(64);
            for (int i = 0; i < 64; ++i)
                s.bytes({0x92, level == 1 ? 151 : 153 + level - 1});
            s.end();
        }
    });
    const auto reader = NSRUnarchiver::makeForReadingWithData(data);
    const NSRValue root = reader->decodeRootObject();
    EXPECT_TRUE(reader->hasError());
    // Levels 0 to 3 are kept and level 4 is where the read stops, although the stream itself is
    // small. The limit therefore has to count values as they unfold through references, not bytes
    // read.
    ASSERT_EQ(root.toArray().size(), 4u);
    EXPECT_EQ(root.toArray()[3].toArray().size(), 64u);
    // Level 3 still points to the level 2 container that the root holds, so the kept part is
    // shared and not expanded.
    EXPECT_TRUE(root.toArray()[3].toArray()[0].isSameContainer(root.toArray()[2]));
}

TEST(Typedstream, TruncatedAndDamagedDataNeverCrash)
{
    const QByteArray whole = richDictionaryArchive();
    // Each possible cut is tried, from no bytes at all to one byte short of the whole.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        const auto reader = NSRUnarchiver::makeForReadingWithData(whole.left(length));
        // The shortest pieces do not get a reader, as they are too small to be an archive.
        if (!reader)
            continue;
        const NSRValue root = reader->decodeRootObject();
        // Even the loss of the last byte must be reported. The root is either none or a dictionary
        // with the pairs completed before the cut.
        EXPECT_TRUE(reader->hasError()) << length;
        EXPECT_TRUE(root.isNone() || root.type() == NSRValue::Type::Dictionary) << length;
    }

    // Seeded byte changes: any result or none, never a crash, a hang or a runaway allocation.
    // The image decoder's complaints about damaged bitmaps are expected here.
    const QtMessageHandler previousHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QByteArray bitmap = archivedEmbeddedBitmap(encoded(twoBandImage(), "PNG"));
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
    QRandomGenerator random(20240917);
    for (int round = 0; round < 4000; ++round) {
        // Odd rounds damage the dictionary and even rounds the bitmap archive, with one to three
        // bytes overwritten. A new byte may happen to equal the old one, so success is a valid
        // outcome and the result is not checked.
        QByteArray damaged = round % 2 ? whole : bitmap;
        const int changes = 1 + int(random.bounded(3));
        for (int i = 0; i < changes; ++i)
            damaged[random.bounded(damaged.size())] = char(random.bounded(256));
        const auto reader = NSRUnarchiver::makeForReadingWithData(damaged);
        if (reader)
            (void)reader->decodeRootObject();
    }
    // The handler belongs to the whole process, so it has to be put back or later tests would lose
    // their Qt messages.
    qInstallMessageHandler(previousHandler);
}

TEST(Typedstream, ReadersOnSeveralThreadsAgree)
{
    // The threads read this one array through a reference without changing it. It outlives them
    // because every future is waited for below.
    const QByteArray data = richDictionaryArchive();
    std::vector<std::future<NSRValue>> reads;
    for (int i = 0; i < 8; ++i)
        reads.push_back(std::async(std::launch::async, [&data] {
            // Each thread decodes the archive 50 times to make overlapping reads likely, and only
            // its last value is compared. The explicit async launch policy matters, since a
            // deferred task would run one after another inside get.
            NSRValue last;
            for (int round = 0; round < 50; ++round)
                last = NSRUnarchiver::unarchiveObjectWithData(data);
            return last;
        }));
    for (auto &read : reads)
        EXPECT_EQ(read.get(), expectedRichDictionary());
}
