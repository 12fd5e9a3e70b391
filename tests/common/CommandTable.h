#pragma once
// The command table (res/Commands.tsv) read the plain way, so that tests check the program's
// actions, menus, texts and tips against the table itself rather than against the generated code.
#include "common/TestMain.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace CommandTable {

struct Command
{
    int id = 0;
    QString name, route, update, view, text, textDe, tip, tipDe;
    QStringList places; ///< "<menu>:<group>.<position>"
    bool hasAction() const { return route != QLatin1String("-"); }
    bool fixedText() const { return text.startsWith(QLatin1Char('=')); }
};

struct Menu
{
    QString key, kind, symbol, title, titleDe, hook;
};

struct Table
{
    std::vector<Command> commands;
    std::vector<Menu> menus;
};

inline QString field(const QString& value)
{
    return value == QLatin1String("-") ? QString() : value;
}

inline const Table& table()
{
    static const Table loaded = [] {
        Table t;
        QFile file(QString::fromUtf8(TestEnv::sourcePath("res/Commands.tsv")));
        if (!file.open(QIODevice::ReadOnly))
            return t;
        QString section;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            if (line.startsWith(QLatin1Char('['))) {
                section = line;
                continue;
            }
            const QStringList f = line.split(QLatin1Char('\t'));
            if (section == QLatin1String("[menus]") && f.size() == 6)
                t.menus.push_back({f[0], f[1], f[2], field(f[3]), field(f[4]), field(f[5])});
            if (section == QLatin1String("[commands]") && f.size() == 10)
                t.commands.push_back({f[0].toInt(), f[1], f[2], field(f[3]), field(f[4]), field(f[5]), field(f[6]),
                                      field(f[7]), field(f[8]),
                                      field(f[9]).split(QLatin1Char(' '), Qt::SkipEmptyParts)});
        }
        return t;
    }();
    return loaded;
}

/// A menu's entries as the table gives them: command ids, -1 for a separator, -2 for the
/// recent-file actions, -3 for the window list.
inline std::vector<int> menuEntries(const QString& key)
{
    std::map<std::pair<int, int>, int> placed;
    for (const Command& c : table().commands)
        for (const QString& place : c.places) {
            const QStringList menuAndSpot = place.split(QLatin1Char(':'));
            const QStringList spot = menuAndSpot.value(1).split(QLatin1Char('.'));
            if (menuAndSpot.value(0) == key)
                placed[{spot.value(0).toInt(), spot.value(1).toInt()}] = c.id;
        }
    for (const Menu& m : table().menus)
        if (m.key == key && !m.hook.isEmpty()) {
            const QStringList hook = m.hook.split(QLatin1Char(':'));
            placed[{hook.value(1).toInt(), 0}] = hook.value(0) == QLatin1String("recent") ? -2 : -3;
        }
    std::vector<int> entries;
    int group = -1;
    for (const auto& [spot, id] : placed) {
        if (group != -1 && spot.first != group)
            entries.push_back(-1);
        group = spot.first;
        entries.push_back(id);
    }
    return entries;
}

} // namespace CommandTable
