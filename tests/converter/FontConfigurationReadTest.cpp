#include "converter/FontConfigurationRead.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

namespace velloran {
namespace {

// The face a configuration matches for a name: file and index.
std::string matchedFace(FcConfig *config, const char *name)
{
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(name));
    if (!pattern)
        return "unparsed";
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    std::string face = "no match";
    if (FcPattern *match = FcFontMatch(config, pattern, &result)) {
        FcChar8 *file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            face = reinterpret_cast<const char *>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        face += '#' + std::to_string(index);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

int listedFaces(FcConfig *config)
{
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet *set = FcFontList(config, pattern, objects);
    const int count = set ? set->nfont : -1;
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return count;
}

// The configuration read without the templates' descriptions answers every match as the one
// FcInit reads: aliases (a PDF's Helvetica and Times), generic families, styles and a family
// nothing is installed under.
TEST(FontConfigurationRead, MatchesAsFcInitsConfiguration)
{
    FcConfig *read = readFontConfiguration();
    ASSERT_NE(read, nullptr);
    FcConfig *standard = FcInitLoadConfigAndFonts();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(listedFaces(read), listedFaces(standard));
    EXPECT_GT(listedFaces(read), 0);
    for (const char *name : {"Helvetica", "Helvetica:bold:italic", "Times", "Times New Roman:bold", "Courier", "Symbol",
                             "ZapfDingbats", "Arial", "DejaVu Sans:light", "sans-serif", "serif", "monospace",
                             "Velloran No Such Family", "Nimbus Sans:condensed", "Noto Sans CJK JP"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(matchedFace(read, name), matchedFace(standard, name));
    }
    FcConfigDestroy(standard);
    FcConfigDestroy(read);
}

// Where FcInit reads the configuration otherwise than by its files alone, it is left to FcInit.
TEST(FontConfigurationRead, LeavesDebuggingToFcInit)
{
    const QByteArray before = qgetenv("FC_DEBUG");
    qputenv("FC_DEBUG", "1");
    FcConfig *read = readFontConfiguration();
    if (before.isNull())
        qunsetenv("FC_DEBUG");
    else
        qputenv("FC_DEBUG", before);
    EXPECT_EQ(read, nullptr);
    if (read)
        FcConfigDestroy(read);
}

} // namespace
} // namespace velloran
