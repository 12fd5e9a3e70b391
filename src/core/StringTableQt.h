#pragma once
// The string table of the application: the 236 fixed texts translated by the Qt translators
// installed at fill time (context "StringTableQt", this class's name), and the built-in content
// names translated by its UserContentTranslator.
//
// Constructing it makes it the current table (StringTable::instance) and fills it; destroying it
// leaves no current table. The application object holds it as its first member. After the
// language manager has installed new translators, call loadTexts() to refill; texts fetched
// before keep their old language.
//
// A translation whose printf conversions differ from its English text (count, order or kind of
// %d/%i/%s/%f/..., or any %n) is not used: the English text stands in, so a faulty translation
// file cannot make the formatting operations read arguments as the wrong types.
//
// Cost: lookups hand out implicitly shared copies (no allocation); getStdText and the formatting
// operations allocate. Threads: main thread only; no locks.

#include "core/StringTable.h"
#include "core/UserContentTranslator.h"

#include <QList>
#include <QObject>
#include <QString>

class StringTableQt : public QObject, public StringTable
{
    Q_OBJECT

public:
    StringTableQt();
    ~StringTableQt() override;

    StringTableQt(const StringTableQt&) = delete;
    StringTableQt& operator=(const StringTableQt&) = delete;

    void getStdText(StringID id, std::string& text) override;
    std::string translateContentName(const std::string& name) override;
    void getText(StringID id, QString& text) override;
    QString getString(StringID id) const override;
    void loadTexts() override;

    /// The content-name translator (for writing its record of queried names).
    UserContentTranslator& contentTranslator() { return m_contentTranslator; }

protected:
    void formatStdTextTo(StringID id, std::string* text, ...) override;
    void formatTextTo(StringID id, QString* text, ...) override;

private:
    QList<QString> m_texts; // indexed by StringID; Count entries after the first fill
    UserContentTranslator m_contentTranslator;
};
