// Help pages go to the help browser once the windowed program installs it, and to the URL
// opener without it.
#include "foundation/PlatformUtilities.h"
#include "platform/Bundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace velloran;

TEST(HelpPageHandlerTest, TheInstalledHandlerTakesPlainPageNamesAndTheOpenerIsTheFallback)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("VLOHelpPages")));
    QFile page(dir.filePath(QStringLiteral("VLOHelpPages/hatchlPanel.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    const Bundle bundle(dir.path());

    QStringList shown;
    int opened = 0;
    // The comma expression counts the call and then reports success.
    const UrlOpener opener = [&opened](const QUrl &) { return ++opened, true; };
    // The name is recorded before the answer is given, so refused names appear in the list too.
    const HelpPageHandler handler = [&shown](const QString &name) {
        shown.append(name);
        return name != u"refused.htm";
    };
    EXPECT_TRUE(openHelpPage(handler, QStringLiteral("hatchlPanel.htm"), &bundle, opener));
    // A name with a path in it fails before the handler is asked, which is why it is absent from
    // the list below.
    EXPECT_FALSE(openHelpPage(handler, QStringLiteral("../hatchlPanel.htm"), &bundle, opener));
    EXPECT_FALSE(openHelpPage(handler, QStringLiteral("refused.htm"), &bundle, opener));
    EXPECT_EQ(shown, (QStringList{u"hatchlPanel.htm"_qs, u"refused.htm"_qs}));
    // A handler's refusal is final: the opener is not tried in its place.
    EXPECT_EQ(opened, 0);

    // An empty handler sends the page, which must exist in the bundle made above, to the opener.
    EXPECT_TRUE(openHelpPage({}, QStringLiteral("hatchlPanel.htm"), &bundle, opener));
    EXPECT_EQ(opened, 1);
}
