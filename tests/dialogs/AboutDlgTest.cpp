// The about box: the credits template's placeholders (each replaced everywhere as plain text, the
// link colour of the colour scheme, the debug links only in debug mode), the window's fixed size
// from the background picture with the text area placed on it, and the picture painted under the
// translucent page (checked on a grab, which is also saved when LUMAREL_DIALOG_SHOTS names a folder).
#include "dialogs/AboutDlg.h"

#include "core/AppVersion.h"
#include "core/StartupOptions.h"
#include "engine/AppEngineStateTestSupport.h"

#include "Engine/settings/SkarnelOptions.h"

#include <QDir>
#include <QImage>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace AboutDlgTests {

TEST(AboutDlg, FillsEveryPlaceholderAsPlainText)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    const struct
    {
        int iconTheme;
        bool debug;
        const char* linkColor;
    } cases[] = {
        {1, false, "#0068DA"},
        {2, true, "#419CFF"},
    };
    for (const auto& c : cases) {
        engine.handle->getOptions().iconTheme = c.iconTheme;
        startupOptions().debugMode = c.debug;
        const QString page = AboutDlg::fillCreditsPage(
            "<title>About APP_NAME</title>FONT_SIZEpt|LINK_COLOR|Version POINTVER|xAPP_NAMEy|DEBUG_LINKS|"
            "app_name|Developed by");
        EXPECT_TRUE(page.startsWith("<title>About Lumarel</title>10.7pt|")) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("|%1|").arg(c.linkColor))) << page.toStdString();
        EXPECT_TRUE(page.contains("|Version " + AppVersion::text() + " (Intel)|"));
        EXPECT_TRUE(page.contains("|xLumarely|")) << "a placeholder inside a word is replaced too";
        EXPECT_TRUE(page.contains("|app_name|")) << "case-sensitive";
        EXPECT_EQ(page.contains("<a href=\"#crash\">crash</a>"), c.debug);
        EXPECT_EQ(page.contains("Debug:"), c.debug);
        EXPECT_TRUE(page.endsWith("|Developed by"));
    }
    startupOptions().debugMode = false;
    // A template without placeholders stays as it is; the built-in page loses all of them.
    EXPECT_EQ(AboutDlg::fillCreditsPage("plain"), "plain");
}

TEST(AboutDlg, TheWindowTakesHalfThePicturesSizeAndShowsThePictureUnderTheText)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    engine.handle->getOptions().iconTheme = 1;
    AboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "About Lumarel");
    ASSERT_EQ(dialog.size(), QSize(500, 620));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.browser()->geometry(), QRect(17, 142, 465, 365));
    const QString text = dialog.browser()->toPlainText();
    EXPECT_TRUE(text.contains("Version " + AppVersion::text() + " (Intel)")) << text.toStdString();
    for (const char* placeholder : {"APP_NAME", "POINTVER", "BUILD_DATE", "FONT_SIZE", "LINK_COLOR", "DEBUG_LINKS"})
        EXPECT_FALSE(dialog.browser()->toHtml().contains(placeholder)) << placeholder;
    EXPECT_FALSE(text.contains("Debug:"));

    dialog.show();
    const QImage shot = dialog.grab().toImage();
    if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
        shot.save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath("about.png"));
    // Outside the text area the dark blue picture shows, not the light window colour.
    const QColor corner = shot.pixelColor(shot.width() / 100, shot.height() / 100);
    EXPECT_LT(corner.lightness(), 110) << corner.name().toStdString();
    EXPECT_GT(corner.blue(), corner.red());
}

} // namespace AboutDlgTests
