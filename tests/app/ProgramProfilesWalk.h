#pragma once
// The settings profiles of the real program driven as a user does (xdotool on the test display):
// the toolbar's profile selector opened with the pointer and a row of its list clicked (both where
// the program's accessibility places them), a toolbar button clicked, and the rows the selector lists worked out by the program's own list filler from
// the same settings, so a click lands on the profile it is meant for.
#include "AccessibleMenus.h"
#include "AccessibleWidgets.h"
#include "PointerMenus.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "app/AppInit.h"
#include "core/SettingsLoadingFlag.h"
#include "dialogs/ProfileList.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SchemaTables.h"
#include "widgets/FontStyleComboBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QThread>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace ProgramProfilesWalk {

/// The user settings file of `run`.
inline QString settingsPath(const ProgramRun& run)
{
    return run.dataFolder() + QStringLiteral("UserSettings.hv");
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A user settings file holding only a toolbar layout "Walk" of `tools` (command names), made
/// current, and the records `more` (XML elements): the program takes the rest from its built-in
/// settings.
inline bool seedToolbar(const ProgramRun& run, const QStringList& tools, const QString& more = {})
{
    QString row;
    for (const QString& tool : tools)
        row += QStringLiteral("<Tool id=\"%1\"/>").arg(tool);
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin>"
                                        "<ToolbarSchemaTable current=\"Walk\"><ToolbarSchema name=\"Walk\"><Toolbars>"
                                        "<Toolbar><Row0>%1</Row0></Toolbar></Toolbars></ToolbarSchema>"
                                        "</ToolbarSchemaTable>%2</Harvelin>\n")
                             .arg(row, more);
    QFile file(settingsPath(run));
    return QDir().mkpath(run.dataFolder()) && file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

/// The rows the program's profile selector lists with its built-in profiles and those of the user
/// settings file `userFile` (none when empty): row texts are not read from the screen, so the row
/// of a profile comes from the same filler the program uses.
struct SelectorRows
{
    int count = 0;
    std::vector<std::string> names; ///< entry r - 1 for combo row r

    /// The combo row of profile `name`, or -1.
    int rowOf(const std::string& name) const
    {
        const auto at = std::find(names.begin(), names.end(), name);
        return at == names.end() ? -1 : int(at - names.begin()) + 1;
    }
};

inline SelectorRows selectorRows(const QString& userFile = {})
{
    const SettingsSchemaManager saved = settingsSchemaTable;
    {
        Profile builtIn(false);
        builtIn.addItem(&settingsSchemaTable);
        if (loadResourceSettings(QStringLiteral(":/res/DefaultSettings.hv"), builtIn))
            builtIn.applyItems(true);
    }
    if (!userFile.isEmpty()) {
        const QByteArray text = readFile(userFile);
        Profile user(false);
        user.addItem(&settingsSchemaTable);
        if (!text.isEmpty() && user.loadFromString(text.constData(), nullptr, size_t(text.size()))) {
            setSettingsLoading(true);
            user.applyItems(true);
            setSettingsLoading(false);
        }
    }
    FontStyleComboBox combo;
    SelectorRows rows;
    {
        const ProfileList list(&combo);
        rows.names = list.rowNames;
    }
    rows.count = combo.count();
    settingsSchemaTable = saved;
    return rows;
}

/// The profile selector of the program's main window (the combo box whose tooltip is "Select
/// Profile"), read through the program's accessibility; nothing while it is not shown.
inline std::optional<AccessibleTexts::Ref> profileSelector(AccessibleTexts& bus)
{
    const std::optional<AccessibleWidgets::Found> found = AccessibleWidgets::find(
        bus, [](const QString&) { return true; },
        [](const QString&, const QString& role) { return role == QLatin1String("combo box"); },
        [&](const AccessibleTexts::Ref& ref) {
            return bus.descriptionOf(ref) == QStringLiteral("Select Profile") &&
                   bus.has(ref, AccessibleTexts::State::showing);
        });
    return found ? std::optional<AccessibleTexts::Ref>(found->ref) : std::nullopt;
}

/// Opens the profile selector of the program's main window with the pointer and clicks its combo
/// row `row`, once its open list shows `expectedRows` rows, where the program's accessibility
/// places them; `why` says what failed. The popup as it showed goes to `popupShot` when given.
inline bool chooseFromSelector(X11Windows& x, ProgramRun& run, xcb_window_t window, int row, int expectedRows,
                               std::string& why, QImage* popupShot = nullptr)
{
    AccessibleTexts& bus = run.accessible();
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::optional<QRect> selector;
        ProgramRun::waitUntil([&] {
            const std::optional<AccessibleTexts::Ref> found = profileSelector(bus);
            selector = found ? bus.extentsOf(*found) : std::nullopt;
            return selector && !selector->isEmpty();
        }, 30000);
        if (!selector || selector->isEmpty()) {
            why = "no profile selector shown";
            return false;
        }
        x.grab(window); // raised above other tests' windows before the click
        XdoTool::click(selector->center());
        // The rows of the list shown open (a closed list's rows are there too, not shown).
        std::vector<AccessibleMenus::Entry> rows;
        const bool opened = ProgramRun::waitUntil([&] {
            const std::optional<AccessibleTexts::Ref> found = profileSelector(bus);
            rows = found ? AccessibleMenus::listRows(bus, *found) : std::vector<AccessibleMenus::Entry>();
            return !rows.empty() && bus.has(rows.front().ref, AccessibleTexts::State::showing);
        }, 5000);
        if (!opened) {
            why = "the selector opened no list";
            continue;
        }
        if (popupShot)
            if (const auto popup = PointerMenus::waitForPopup(x, run, 1000))
                *popupShot = x.grab(popup->first);
        if (int(rows.size()) != expectedRows || row < 0 || row >= expectedRows || rows[size_t(row)].rect.isEmpty()) {
            why = "the list shows " + std::to_string(rows.size()) + " rows (" + AccessibleMenus::names(rows) +
                  "), expected " + std::to_string(expectedRows) + " (row " + std::to_string(row) + ")";
            XdoTool::keys({QStringLiteral("Escape")});
            if (!ProgramRun::waitUntil([&] { return !bus.has(rows.front().ref, AccessibleTexts::State::showing); }, 5000)) {
                why += "; the list stayed open after Escape";
                return false;
            }
            continue;
        }
        return XdoTool::click(rows[size_t(row)].rect.center());
    }
    return false;
}

/// The value of attribute `name` of the first element `element` in `xml` after `from`; empty when
/// there is none.
inline QString attribute(const QString& xml, const QString& element, const QString& name, qsizetype from = 0)
{
    const qsizetype at = xml.indexOf(QStringLiteral("<%1 ").arg(element), from);
    if (at < 0)
        return {};
    const qsizetype end = xml.indexOf(QLatin1Char('>'), at);
    const QString tag = xml.mid(at, end - at);
    const QString key = QStringLiteral(" %1=\"").arg(name);
    const qsizetype value = tag.indexOf(key);
    return value < 0 ? QString() : tag.mid(value + key.size()).section(QLatin1Char('"'), 0, 0);
}

/// The element `<SettingsSchema name="profile" ...>...</SettingsSchema>` of `xml`, or empty.
inline QString profileElement(const QString& xml, const QString& profile)
{
    const qsizetype at = xml.indexOf(QStringLiteral("<SettingsSchema name=\"%1\"").arg(profile));
    if (at < 0)
        return {};
    const qsizetype end = xml.indexOf(QStringLiteral("</SettingsSchema>"), at);
    return end < 0 ? QString() : xml.mid(at, end - at);
}

} // namespace ProgramProfilesWalk
