#include "app/LanguageManager.h"

#include "app/SystemInfo.h"
#include "core/IOPaths.h"
#include "core/LanguageChoiceName.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QSettings>

namespace LanguageManagerDetail {

LanguageManager* current = nullptr;

struct LanguageRow {
    const char* name; // source text, context "LanguageManager"
    const char* native;
    QLocale::Language language;
    QLocale::Territory territory;
};

// Indices 1..9.
const LanguageRow rows[] = {
    {QT_TRANSLATE_NOOP("LanguageManager", "English"), "English", QLocale::English, QLocale::UnitedStates},
    {QT_TRANSLATE_NOOP("LanguageManager", "German"), "Deutsch", QLocale::German, QLocale::Germany},
    {QT_TRANSLATE_NOOP("LanguageManager", "Polish"), "Polski", QLocale::Polish, QLocale::Poland},
    {QT_TRANSLATE_NOOP("LanguageManager", "Spanish"), "Español", QLocale::Spanish, QLocale::Spain},
    {QT_TRANSLATE_NOOP("LanguageManager", "French"), "Français", QLocale::French, QLocale::France},
    {QT_TRANSLATE_NOOP("LanguageManager", "Chinese"), "中文", QLocale::Chinese, QLocale::China},
    {QT_TRANSLATE_NOOP("LanguageManager", "Korean"), "한국어", QLocale::Korean, QLocale::SouthKorea},
    {QT_TRANSLATE_NOOP("LanguageManager", "Portuguese"), "Português", QLocale::Portuguese, QLocale::Brazil},
    {QT_TRANSLATE_NOOP("LanguageManager", "Japanese"), "日本語", QLocale::Japanese, QLocale::Japan},
};

QString firstTwo(const QLocale& locale)
{
    return locale.name().left(2);
}

} // namespace LanguageManagerDetail

using namespace LanguageManagerDetail;

LanguageManager::LanguageManager(QObject* parent) : QObject(parent)
{
    current = this;
}

LanguageManager::~LanguageManager()
{
    QCoreApplication::removeTranslator(&m_qtTranslator);
    QCoreApplication::removeTranslator(&m_appTranslator);
    if (current == this)
        current = nullptr;
}

LanguageManager* LanguageManager::instance()
{
    return current;
}

QList<QLocale::Language> LanguageManager::supportedLanguages()
{
    return {QLocale::English, QLocale::German,     QLocale::Polish,   QLocale::French, QLocale::Spanish,
            QLocale::Chinese, QLocale::Portuguese, QLocale::Japanese, QLocale::Korean};
}

bool LanguageManager::needsReload(bool force) const
{
    return !m_translationsLoaded || m_language != m_loadedLanguage || force;
}

QLocale LanguageManager::locale() const
{
    if (m_language >= 1 && m_language <= 9) {
        const LanguageRow& row = rows[m_language - 1];
        return QLocale(row.language, row.territory);
    }
    if (m_language == 0) {
        const QLocale system = QLocale::system();
        if (supportedLanguages().contains(system.language()))
            return system;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString LanguageManager::languageCode() const
{
    if (m_language == 8)
        return QStringLiteral("pt_BR");
    if (m_language == 6)
        return QStringLiteral("zh_CN");
    return firstTwo(locale());
}

QString LanguageManager::uiLanguageCode() const
{
    return firstTwo(locale());
}

bool LanguageManager::isGermanLocale() const
{
    return locale().language() == QLocale::German;
}

QString LanguageManager::combineNames(const QString& translated, const QString& native)
{
    return languageChoiceName(translated, native);
}

QString LanguageManager::displayName(int index) const
{
    if (index == 0)
        return QCoreApplication::translate("LanguageManager", "Use system language");
    if (index < 1 || index > 9)
        return QString();
    const LanguageRow& row = rows[index - 1];
    return combineNames(QCoreApplication::translate("LanguageManager", row.name), QString::fromUtf8(row.native));
}

bool LanguageManager::loadTranslations(bool force)
{
    if (!needsReload(force))
        return false;
    QCoreApplication::removeTranslator(&m_qtTranslator);
    QCoreApplication::removeTranslator(&m_appTranslator);
    const QString code = languageCode();
    if (m_qtTranslator.load(resourceFilePath(QStringLiteral("qt_") + code), QString(), QString(), QString()))
        QCoreApplication::installTranslator(&m_qtTranslator);
    if (m_appTranslator.load(resourceFilePath(QStringLiteral("hv_") + code), QString(), QString(), QString()) &&
        QCoreApplication::installTranslator(&m_appTranslator)) {
        logMessage(QStringLiteral("Installed translation '%1'").arg(IO::normalizeSlashes(m_appTranslator.filePath())));
        SystemInfo::instance().setUiLanguage(code);
    }
    m_loadedLanguage = m_language;
    m_translationsLoaded = true;
    return true;
}

void LanguageManager::readSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("application"));
    bool ok = false;
    const int value = settings.value(QStringLiteral("language"), 0).toInt(&ok);
    settings.endGroup();
    m_language = (ok && value >= 0 && value <= 9) ? value : 0;
}

void LanguageManager::writeSettings() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("application"));
    settings.setValue(QStringLiteral("language"), m_language);
    settings.endGroup();
}
