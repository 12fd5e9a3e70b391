#pragma once
// The settings profiles of the real program driven as a user does (xdotool on the test display):
// the toolbar's profile selector opened with the pointer and a row of its list clicked, a toolbar
// button clicked, and the rows the selector lists worked out by the program's own list filler from
// the same settings, so a click lands on the profile it is meant for.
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

/// The toolbar strip of the main window's grab `shot`: the middle of the toolbar row below the menu
/// bar, clear of the lines that edge it.
inline QRect toolbarStrip(const QImage& shot)
{
    return QRect(2, 31, shot.width() - 4, 16);
}

/// The runs of ink along the toolbar strip (buttons, the selector's text), from the left.
inline std::vector<PointerMenus::Run> toolbarRuns(const QImage& shot)
{
    return PointerMenus::inkRuns(shot, toolbarStrip(shot), true, 6, 8, 90);
}

/// Waits until the main window shows its toolbar and the toolbar strip has stopped changing (two
/// grabs `stillMs` apart alike): a window just mapped is drawn a while later, and the program
/// rebuilds its toolbar once more shortly after the first show, so on a loaded machine a grab taken
/// at a fixed time can hold an empty or half-drawn strip. False when it never settles in `ms`; the
/// last grab goes to `shot` when given.
inline bool waitForSettledToolbar(X11Windows& x, xcb_window_t window, int stillMs = 300, int ms = 30000,
                                  QImage* shot = nullptr)
{
    QImage last = x.grab(window);
    const bool settled = ProgramRun::waitUntil([&] {
        QThread::msleep(unsigned(stillMs));
        const QImage next = x.grab(window);
        const bool same = !next.isNull() && next.size() == last.size() &&
                          next.copy(toolbarStrip(next)) == last.copy(toolbarStrip(last));
        last = next;
        return same && !toolbarRuns(next).empty();
    }, ms);
    if (shot)
        *shot = last;
    return settled;
}

/// The main window's grab once its toolbar is drawn and still (the last grab when it never
/// settles): an unpainted strip has nothing to click.
inline QImage drawnToolbarShot(X11Windows& x, xcb_window_t window)
{
    QImage shot;
    waitForSettledToolbar(x, window, 300, 30000, &shot);
    return shot;
}

/// Where to click the toolbar's element number `index` (negative: from the right end, -1 the last,
/// the profile selector) in window coordinates; nothing when the strip holds too few.
inline std::optional<QPoint> toolbarElement(const QImage& shot, int index)
{
    const std::vector<PointerMenus::Run> runs = toolbarRuns(shot);
    const int at = index < 0 ? int(runs.size()) + index : index;
    if (at < 0 || at >= int(runs.size()))
        return std::nullopt;
    const QRect strip = toolbarStrip(shot);
    return QPoint(runs[size_t(at)].centre(), strip.center().y());
}

/// The text lines of the selector's popup image, from the top: one per row of the list.
inline std::vector<int> popupRows(const QImage& popup)
{
    return PointerMenus::entryRows(popup, QRect(3, 2, popup.width() * 6 / 10, popup.height() - 4));
}

/// Opens the profile selector (the last element of the toolbar) of `window` with the pointer and
/// clicks its combo row `row`, once the popup shows `expectedRows` rows; `why` says what failed.
/// The popup as it showed goes to `popupShot` when given.
inline bool chooseFromSelector(X11Windows& x, const ProgramRun& run, xcb_window_t window, int row, int expectedRows,
                               std::string& why, QImage* popupShot = nullptr)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<QRect> frame = x.rectOf(window);
        if (!frame) {
            why = "the main window is gone";
            return false;
        }
        const QImage shot = drawnToolbarShot(x, window);
        const std::optional<QPoint> selector = toolbarElement(shot, -1);
        if (!selector) {
            why = "no toolbar element found";
            shot.save(run.root() + QStringLiteral("/toolbar-not-found.png"));
            return false;
        }
        XdoTool::click(frame->topLeft() + *selector);
        const auto popup = PointerMenus::waitForPopup(x, run, 5000);
        if (!popup) {
            why = "the selector opened no list";
            continue;
        }
        const QImage image = PointerMenus::drawnPopupShot(x, popup->first);
        if (popupShot)
            *popupShot = image;
        const std::vector<int> rows = popupRows(image);
        if (int(rows.size()) != expectedRows || row < 0 || row >= expectedRows) {
            why = "the list shows " + std::to_string(rows.size()) + " rows, expected " + std::to_string(expectedRows) +
                  " (row " + std::to_string(row) + ")";
            XdoTool::keys({QStringLiteral("Escape")});
            if (!ProgramRun::waitUntil([&] { return !x.viewable(popup->first); }, 5000)) {
                why += "; the list stayed open after Escape";
                return false;
            }
            continue;
        }
        return XdoTool::click(popup->second.topLeft() + QPoint(popup->second.width() / 4, rows[size_t(row)]));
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
