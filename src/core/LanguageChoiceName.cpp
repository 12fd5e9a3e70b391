#include "core/LanguageChoiceName.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

#include <vector>

namespace {

// The writing systems of the font database that can draw a script; none for the scripts every
// installed font covers or that the database does not tell apart.
std::vector<QFontDatabase::WritingSystem> writingSystemsOf(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Hangul:
        return {QFontDatabase::Korean};
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return {QFontDatabase::Japanese};
    case QChar::Script_Han:
        return {QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese, QFontDatabase::Japanese,
                QFontDatabase::Korean};
    default:
        return {};
    }
}

} // namespace

bool fontsCanDraw(const QString& text)
{
    // Without a GUI application there is no font database to ask, and nothing is drawn.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return true;
    for (const QChar c : text) {
        const std::vector<QFontDatabase::WritingSystem> systems = writingSystemsOf(c.script());
        if (systems.empty())
            continue;
        bool drawn = false;
        for (const QFontDatabase::WritingSystem system : systems)
            drawn = drawn || !QFontDatabase::families(system).isEmpty();
        if (!drawn)
            return false;
    }
    return true;
}

QString languageChoiceName(const QString& translated, const QString& native)
{
    if (translated == native || !fontsCanDraw(native))
        return translated;
    return QStringLiteral("%2 (%1)").arg(translated, native);
}
