#pragma once
// LanguageManager: the user's choice of interface language (0 = follow the system, 1..9 a fixed
// language), the locale and language codes it stands for, and the two translators that carry its
// texts (Qt's own "qt_<code>" and the program's "hv_<code>", found next to the program). Loading
// only installs translators; refreshing the rest of the program is the application's business.
//
// The choice is kept in the application's QSettings, group "application", key "language".
//
// Thread contract: main thread only. One instance, parented to the application object.
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTranslator>

class LanguageManager : public QObject
{
    Q_OBJECT
public:
    explicit LanguageManager(QObject* parent);
    ~LanguageManager() override;

    static LanguageManager* instance();

    int language() const { return m_language; }
    void setLanguage(const int& index) { m_language = index; }

    bool needsReload(bool force) const;
    // False when nothing had to be done; true after a load pass, whether or not a file loaded.
    bool loadTranslations(bool force);

    QLocale locale() const;
    QString languageCode() const;
    QString uiLanguageCode() const;
    QString displayName(int index) const;
    bool isGermanLocale() const;

    void readSettings();
    void writeSettings() const;

    // The languages a system locale may keep (others fall back to English, United States).
    static QList<QLocale::Language> supportedLanguages();
    static QString combineNames(const QString& translated, const QString& native);

    // The files the translators were last loaded from (empty when not loaded).
    QString qtTranslationFile() const { return m_qtTranslator.filePath(); }
    QString appTranslationFile() const { return m_appTranslator.filePath(); }

private:
    QTranslator m_qtTranslator;
    QTranslator m_appTranslator;
    int m_language = 0;
    int m_loadedLanguage = 0;
    bool m_translationsLoaded = false;
};
