// The language choice: locales and codes per index, display names, the stored setting, and
// loading the compiled translations that lie next to the program.
#include "app/LanguageManager.h"
#include "app/SystemInfo.h"
#include "common/ChildEntry.h"
#include "core/LanguageChoiceName.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include <cstdio>

namespace LanguageManagerTest_detail {

TEST(LanguageManager, CodesAndLocalesPerChoice)
{
    struct Case {
        int index;
        const char* locale;
        const char* code;
        const char* uiCode;
    };
    const Case cases[] = {
        {1, "en_US", "en", "en"}, {2, "de_DE", "de", "de"}, {3, "pl_PL", "pl", "pl"},
        {4, "es_ES", "es", "es"}, {5, "fr_FR", "fr", "fr"}, {6, "zh_CN", "zh_CN", "zh"},
        {7, "ko_KR", "ko", "ko"}, {8, "pt_BR", "pt_BR", "pt"}, {9, "ja_JP", "ja", "ja"},
        {10, "en_US", "en", "en"}, {-1, "en_US", "en", "en"},
    };
    LanguageManager manager(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        manager.setLanguage(c.index);
        EXPECT_EQ(manager.locale().name(), c.locale);
        EXPECT_EQ(manager.languageCode(), c.code);
        EXPECT_EQ(manager.uiLanguageCode(), c.uiCode);
        EXPECT_EQ(manager.isGermanLocale(), c.index == 2);
    }
}

// Run as a child with LC_ALL set: the system locale is fixed when the process starts.
CHILD_ENTRY(LanguageManagerTest, PrintSystemChoice)
{
    LanguageManager manager(nullptr);
    std::printf("CHOICE %s %s\n", qPrintable(manager.locale().name()), qPrintable(manager.languageCode()));
}

TEST(LanguageManager, SystemChoiceKeepsSupportedLocalesOnly)
{
    struct Case {
        const char* system;
        const char* expected;
    };
    const Case cases[] = {
        {"fr_CA.UTF-8", "CHOICE fr_CA fr"},
        {"de_AT.UTF-8", "CHOICE de_AT de"},
        {"zh_CN.UTF-8", "CHOICE zh_CN zh"},
        {"sv_SE.UTF-8", "CHOICE en_US en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", c.system);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    ChildEntry::arguments("LanguageManagerTest", "PrintSystemChoice"));
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_TRUE(child.readAllStandardOutput().contains(c.expected));
    }
}

TEST(LanguageManager, DisplayNamesInAnEnglishInterface)
{
    LanguageManager manager(nullptr);
    EXPECT_EQ(manager.displayName(0), "Use system language");
    EXPECT_EQ(manager.displayName(1), "English");
    EXPECT_EQ(manager.displayName(2), "Deutsch (German)");
    // The own names of Chinese, Korean and Japanese need a font with their script; a system
    // without one shows the translated name alone, never a row of empty boxes.
    const struct
    {
        int index;
        const char* native;
        const char* translated;
    } scripts[] = {{6, "中文", "Chinese"}, {7, "한국어", "Korean"}, {9, "日本語", "Japanese"}};
    for (const auto& s : scripts) {
        const QString native = QString::fromUtf8(s.native);
        const QString translated = QString::fromLatin1(s.translated);
        EXPECT_EQ(manager.displayName(s.index), fontsCanDraw(native) ? native + " (" + translated + ")" : translated)
            << s.translated;
    }
    EXPECT_TRUE(fontsCanDraw(QStringLiteral("Deutsch")));
    EXPECT_EQ(manager.displayName(10), "");
    EXPECT_EQ(LanguageManager::combineNames("Deutsch", "Deutsch"), "Deutsch");
}

TEST(LanguageManager, StoredChoiceOutOfRangeReadsAsSystem)
{
    QCoreApplication::setOrganizationName("Tervane Software");
    QCoreApplication::setApplicationName("Lumarel");
    LanguageManager manager(nullptr);
    for (const QVariant& stored : {QVariant(10), QVariant(-1), QVariant("x"), QVariant(5)}) {
        QSettings().setValue("application/language", stored);
        manager.setLanguage(3);
        manager.readSettings();
        EXPECT_EQ(manager.language(), stored == QVariant(5) ? 5 : 0) << stored.toString().toStdString();
    }
    manager.setLanguage(7);
    manager.writeSettings();
    EXPECT_EQ(QSettings().value("application/language").toInt(), 7);
}

TEST(LanguageManager, LoadsTheCompiledTranslationOnceUnlessForced)
{
    LanguageManager manager(nullptr);
    EXPECT_EQ(LanguageManager::instance(), &manager);
    EXPECT_TRUE(manager.needsReload(false));
    manager.setLanguage(2);
    EXPECT_TRUE(manager.loadTranslations(false));
    EXPECT_TRUE(manager.appTranslationFile().endsWith("/hv_de.qm")) << manager.appTranslationFile().toStdString();
    EXPECT_EQ(manager.displayName(2), "Deutsch");
    EXPECT_EQ(manager.displayName(1), "English (Englisch)");
    EXPECT_EQ(SystemInfo::instance().summary.value("ui_lang").toString(), "de");
    EXPECT_TRUE(manager.qtTranslationFile().endsWith("/qt_de.qm")) << "Qt's own texts follow the language";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(manager.needsReload(false));
    EXPECT_FALSE(manager.loadTranslations(false)) << "nothing changed";
    EXPECT_EQ(manager.displayName(2), "Deutsch") << "the translators stay installed";
    EXPECT_TRUE(manager.loadTranslations(true));

    // A language without files leaves the interface entirely in its source texts.
    manager.setLanguage(9);
    EXPECT_TRUE(manager.loadTranslations(false));
    EXPECT_TRUE(manager.appTranslationFile().isEmpty());
    EXPECT_EQ(manager.displayName(2), "Deutsch (German)");
    EXPECT_EQ(SystemInfo::instance().summary.value("ui_lang").toString(), "de") << "kept from the last installed one";
}

} // namespace LanguageManagerTest_detail
