#include "core/StringTableQt.h"

#include "core/StringTableFormat.h"
#include "core/StringTableTexts.h"

#include <QtGlobal>

#include <cstdarg>

StringTableQt::StringTableQt()
    : QObject(nullptr)
{
    setInstance(this);
    loadTexts();
}

StringTableQt::~StringTableQt()
{
    setInstance(nullptr);
}

void StringTableQt::getText(StringID id, QString& text)
{
    if (id < 0 || id >= m_texts.size()) {
        text.clear();
        return;
    }
    text = m_texts.at(id);
}

QString StringTableQt::getString(StringID id) const
{
    if (id < 0 || id >= m_texts.size())
        return QString();
    return m_texts.at(id);
}

void StringTableQt::getStdText(StringID id, std::string& text)
{
    QString utf16;
    getText(id, utf16);
    text = utf16.toStdString();
}

void StringTableQt::formatTextTo(StringID id, QString* text, ...)
{
    QString format;
    getText(id, format);
    va_list args;
    va_start(args, text);
    *text = StringTableFormat::format(format, args);
    va_end(args);
}

void StringTableQt::formatStdTextTo(StringID id, std::string* text, ...)
{
    std::string format;
    getStdText(id, format);
    va_list args;
    va_start(args, text);
    const QString result = StringTableFormat::format(QString::fromStdString(format), args);
    va_end(args);
    *text = result.toStdString();
}

std::string StringTableQt::translateContentName(const std::string& name)
{
    return m_contentTranslator.translate(name);
}

void StringTableQt::loadTexts()
{
    m_texts.resize(Count);
    for (int id = 0; id < Count; ++id) {
        const char* english = StringTableTexts::english(id);
        QString translated = staticMetaObject.tr(english, nullptr, -1);
        if (!StringTableFormat::sameArguments(english, translated.toUtf8().toStdString())) {
            qWarning("String table: the translation of text %d has other printf conversions than "
                     "its English text and is not used",
                     id);
            translated = QString::fromUtf8(english);
        }
        m_texts[id] = translated;
    }
    m_contentTranslator.reload();
}
