// Paths that older drawings archived as path objects ("ClBezPath"), read from streams written by
// the script tests/app/data/make-older-paths.py (so our reader cannot share a mistake with a
// writer of ours): the decoded path, the damaged streams it refuses, and a path graphic that
// reads such a stream and saves its path in the current form.
#include "BezierTestSupport.h"

#include "model/archive/TypedstreamBezierPath.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/path/PathDictionaryKeys.h"
#include "support/GeometryAssertions.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

QByteArray olderPathBytes(const char *name)
{
    QFile file(testDataPath(QStringLiteral("older-paths/%1.typedstream").arg(QLatin1String(name))));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The square of the fixture: straight sides, a curved top, closed.
BezierPath olderSquare()
{
    return bezierTestPath("M100,300 L300,300 L300,100 C250,60 150,60 100,100 Z");
}

TEST(TypedstreamBezierPath, readsMovesLinesCurvesAndTheClose)
{
    QString error;
    const std::optional<BezierPath> path = bezierPathFromTypedstream(olderPathBytes("square"), &error);
    ASSERT_TRUE(path) << error.toStdString();
    expectPathNear(*path, olderSquare(), 0);
}

TEST(TypedstreamBezierPath, refusesStreamsThatDoNotMakeAPath)
{
    const struct {
        const char *name;
        const char *reason;
    } rows[] = {
        {"count-beyond-records", "fewer point records"},
        {"draws-before-move", "before its first move"},
        {"short-curve", "short of its three points"},
        {"unknown-kind", "unknown kind 7"},
        {"infinite-point", "finite point"},
        {"not-a-path", "no path object"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString error;
        EXPECT_FALSE(bezierPathFromTypedstream(olderPathBytes(row.name), &error));
        EXPECT_TRUE(error.contains(QLatin1String(row.reason))) << error.toStdString();
    }
    QString error;
    EXPECT_FALSE(bezierPathFromTypedstream(QByteArray("not a typedstream at all"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Every cut of a good stream is refused without reading past its end.
    const QByteArray square = olderPathBytes("square");
    for (qsizetype length = 0; length < square.size(); ++length)
        EXPECT_FALSE(bezierPathFromTypedstream(square.left(length))) << length;
}

TEST(TypedstreamBezierPath, aPathGraphicReadsTheOlderPathAndSavesItInTheCurrentForm)
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kGraphicClassKey), PlistValue::string(QStringLiteral("CLVBezier")));
    dictionary.insert(QString::fromLatin1(kGraphicBoundsKey), PlistValue::string(QStringLiteral("{{100, 70}, {200, 230}}")));
    dictionary.insert(QString::fromLatin1(kClBezPathKey), PlistValue::data(olderPathBytes("square")));
    const std::shared_ptr<CLVBezier> read = readStoredBezier({dictionary, std::nullopt});
    ASSERT_TRUE(read);
    expectPathNear(read->path(), olderSquare(), 0);
    const PlistDictionary written = read->propertyListRepresentation();
    EXPECT_FALSE(written.contains(QString::fromLatin1(kClBezPathKey)));
    EXPECT_TRUE(written.contains(QString::fromLatin1(kSVGPathKey)));
}

} // namespace
} // namespace velloran::test
