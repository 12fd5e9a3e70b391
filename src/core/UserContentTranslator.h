#pragma once
// Translates the names, descriptions and categories of built-in content into the UI language.
//
// Settings files keep these texts in English; the interface shows the translation that the
// installed translation files give in the context "UserContentTranslator" (this class's name).
// Owned by StringTableQt, which refills it on every language change.
//
// Threads: main thread only; no locks.

#include <QObject>
#include <QString>

#include <map>
#include <string>

class UserContentTranslator : public QObject
{
    Q_OBJECT

public:
    explicit UserContentTranslator(QObject* parent = nullptr);

    /// Stores `translation` for `source` (as UTF-8), replacing an earlier pair; a translation
    /// equal to its source is not stored.
    void addTranslation(const QString& source, const QString& translation);

    /// The name to show for `name` (UTF-8): its translation, or `name` itself when none is known.
    /// While the settings-loading flag is set, returns `name` unchanged and records nothing, so
    /// that names read from settings files stay in their source language. Otherwise records the
    /// query (with the empty text when there is no translation).
    std::string translate(const std::string& name);

    /// Adds the current language's translation of every built-in content name. Only adds; the
    /// caller empties the map first (reload does both).
    void loadTranslations();

    /// Empties the translations and loads them again for the installed translators. The record of
    /// queried names is kept.
    void reload();

    /// Writes the record of queried names to `fileName` (UTF-8): UTF-8 with a byte-order mark,
    /// one line "name","translation" per name in byte order, without escaping. Does nothing when
    /// the file cannot be opened.
    void writeQueriedNames(const char* fileName) const;

private:
    // Source name -> translation (UTF-8); only names whose translation differs from the source.
    std::map<std::string, std::string> m_translations;
    // Every name translate() was asked for -> the translation it gave, or "" when it had none.
    std::map<std::string, std::string> m_queriedNames;
};
