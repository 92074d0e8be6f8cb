// A small writer of legacy typedstream bytes for tests: it lays the records out the way the old
// archiver did, one at a time, so that each fixture reads as the stream it stands for. Our own
// program never writes this format; these bytes stand in for what older files hold.
#pragma once

#include "platform/PropertyList.h"

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace velloran::test {

class StreamBytes {
public:
    explicit StreamBytes(bool bigEndian = false) : bigEndian_(bigEndian) {}

    // 04, the signature, 81 and the version 1000 in the stream's byte order.
    StreamBytes &header(const char *signature = "streamtyped")
    {
        bytes({0x04});
        name(signature, std::nullopt);
        return bytes({0x81}).integer(1000, 2);
    }
    StreamBytes &bytes(std::initializer_list<int> values)
    {
        for (int v : values)
            b_.append(char(v));
        return *this;
    }
    StreamBytes &text(QByteArrayView text)
    {
        b_.append(text);
        return *this;
    }
    StreamBytes &integer(std::uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            b_.append(char(value >> (8 * (bigEndian_ ? width - 1 - i : i))));
        return *this;
    }
    // The shortest count form: one byte, 81 with 16 bits, or 82 with 32 bits.
    StreamBytes &count(std::uint64_t value)
    {
        if (value <= 0x7F)
            return bytes({int(value)});
        if (value <= 0xFFFF)
            return bytes({0x81}).integer(value, 2);
        return bytes({0x82}).integer(value, 4);
    }
    // A counted text, with the version byte that follows class names.
    StreamBytes &name(QByteArrayView text, std::optional<int> version = 0)
    {
        count(std::uint64_t(text.size())).text(text);
        if (version)
            bytes({*version});
        return *this;
    }
    StreamBytes &float32(float value) { return bytes({0x83}).integer(std::bit_cast<std::uint32_t>(value), 4); }
    StreamBytes &end() { return bytes({0x86}); }
    // The root prologue: one object of a new class, its name and its superclass's name.
    StreamBytes &root(QByteArrayView className, QByteArrayView superclassName)
    {
        bytes({0x84, 0x01, 0x40, 0x84, 0x84, 0x84}).name(className);
        return bytes({0x84, 0x84}).name(superclassName);
    }
    // A member: the shared object type, a new object of a new class.
    StreamBytes &newClassObject(QByteArrayView className, int version = 0)
    {
        return bytes({0x92, 0x84, 0x84, 0x84}).name(className, version);
    }
    // A member: the shared object type, a new object of a class seen before.
    StreamBytes &markedObject(int mark) { return bytes({0x92, 0x84, mark, 0x99}); }
    StreamBytes &stringContents(QByteArrayView text) { return count(std::uint64_t(text.size())).text(text).end(); }

    [[nodiscard]] const QByteArray &data() const { return b_; }

private:
    QByteArray b_;
    bool bigEndian_;
};

// An archive whose root is a colour; fill writes the colour's record after the prologue.
inline QByteArray archivedRootColor(const std::function<void(StreamBytes &)> &fill)
{
    StreamBytes s;
    s.header().root("NSColor", "NSObject").bytes({0x85, 0x84, 0x01, 0x63});
    fill(s);
    return s.data();
}

// An archive whose root is an image; fill writes the image's record after the prologue.
inline QByteArray archivedRootImage(const std::function<void(StreamBytes &)> &fill)
{
    StreamBytes s;
    s.header().root("NSImage", "NSObject").bytes({0x85, 0x84, 0x01, 0x63});
    fill(s);
    return s.data();
}

// Colour records as the archiver wrote them: the space byte, the component count, one type
// letter per component and the components as single-precision numbers.
inline QByteArray archivedColor(int space, std::initializer_list<float> components)
{
    return archivedRootColor([&](StreamBytes &s) {
        s.bytes({space}).count(components.size()).text(QByteArray(qsizetype(components.size()), 'f'));
        for (float c : components)
            s.float32(c);
        s.end();
    });
}
inline QByteArray archivedRGBColor(float red, float green, float blue, float alpha)
{
    return archivedColor(1, {red, green, blue, alpha});
}
inline QByteArray archivedGrayColor(float white, float alpha)
{
    return archivedColor(3, {white, alpha});
}
inline QByteArray archivedCMYKColor(float cyan, float magenta, float yellow, float black, float alpha)
{
    return archivedColor(5, {cyan, magenta, yellow, black, alpha});
}
// A named colour of a colour catalog.
inline QByteArray archivedCatalogColor(QByteArrayView catalog, QByteArrayView colorName)
{
    return archivedRootColor([&](StreamBytes &s) {
        s.bytes({6, 0x84, 0x03, 0x40, 0x40, 0x40, 0x84, 0x84, 0x84}).name("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B});
        s.name(catalog, 0x86).bytes({0x84, 0x97, 0x99}).name(colorName, 0x86).end();
    });
}

// An image whose representation embeds the bitmap's file bytes (TIFF, JPEG or PNG).
inline QByteArray archivedEmbeddedBitmap(const QByteArray &bitmap)
{
    return archivedRootImage([&](StreamBytes &s) {
        s.text(QByteArray(33, 0x01)).count(300).count(200);
        s.bytes({0x85, 0x92, 0x84, 0x84, 0x84}).name("NSBitmapImageRep").bytes({0x95, 0x99});
        s.name("NSImageRep").bytes({0x85, 0x84, 0x01, 0x69});
        const QByteArray type = "[" + QByteArray::number(bitmap.size()) + "c]";
        s.count(std::uint64_t(bitmap.size())).name(type, std::nullopt).text(bitmap).end();
    });
}

// An archive whose root is a string.
inline QByteArray archivedString(QByteArrayView text)
{
    StreamBytes s;
    s.header().root("NSString", "NSObject").bytes({0x85, 0x84, 0x01, 0x2B}).stringContents(text);
    return s.data();
}

// PNG bytes of a small opaque tile of one colour.
inline QByteArray pngTileBytes(int width, int height, QRgb color)
{
    QImage tile(width, height, QImage::Format_RGB32);
    tile.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return bytes;
}

struct NamedArchiveBlob {
    const char *name;
    QByteArray bytes;
};

// Stored bytes that an older colour entry might hold and that are no colour this program can
// hold: every reader of such an entry must fall back as it does for unreadable data.
inline std::vector<NamedArchiveBlob> badArchivedColorBlobs()
{
    const QByteArray rgb = archivedRGBColor(0.25f, 0.5f, 0.75f, 1);
    QByteArray badVersion = rgb;
    badVersion[14] = char(0xE9); // the version 1000 becomes 1001
    return {
        {"no bytes", {}},
        {"the header alone", rgb.left(16)},
        {"cut in the components", rgb.left(rgb.size() - 5)},
        {"without the end byte", rgb.chopped(1)},
        {"an unknown version", badVersion},
        {"not an archive", QByteArray("a colour, as text that is long enough")},
        {"a string, not a colour", archivedString("red")},
        {"an image, not a colour", archivedEmbeddedBitmap(pngTileBytes(2, 2, 0xFFFF0000))},
        {"a binary property list", plistToData(PlistValue::string(QStringLiteral("red colour value")), PlistFormat::Binary)},
        {"RGB with three components", archivedColor(1, {1, 0, 0})},
        {"grey with four components", archivedColor(3, {0.5f, 1, 0, 0})},
        {"CMYK without alpha", archivedColor(5, {0, 0, 0, 1})},
        {"an unknown colour space", archivedColor(2, {0.5f, 1})},
        {"an infinite component", archivedRGBColor(std::numeric_limits<float>::infinity(), 0, 0, 1)},
        {"a catalog colour", archivedCatalogColor("System", "controlColor")},
        {"a huge component count", archivedRootColor([](StreamBytes &s) { s.bytes({1}).count(0xFFFFFFFF).text("ffff"); })},
        {"a huge string length", archivedRootColor([](StreamBytes &s) {
             s.bytes({6, 0x84, 0x03, 0x40, 0x40, 0x40, 0x84, 0x84, 0x84}).count(0x7FFFFFFF).text("NSString");
         })},
    };
}

} // namespace velloran::test
