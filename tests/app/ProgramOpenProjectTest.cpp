// Opening a project in the real program on the test display, by real X input. A project is a
// folder ("take.lmproj" holding "project.xml"), and an open-file dialog only ever goes into a
// folder: so the dialogs of File > Open Project and File > Open take the project folder itself,
// whether its name is typed or it is chosen in the file list and opened with Return (what a double
// click does), and the project opens as the document. The project is written beforehand by the
// program's own session code in this test process. The folder that holds the project is what the
// next Open Project starts in, also after File > Open. Pictures: open-project-*.png, open-file-*.png.
//
// The dialog's state (its file list, where the focus is, what is selected) is read through its
// accessibility tree, so each key goes in once the dialog is ready for it: the list fills in
// only a while after a folder is entered, and the name field's completer pops up late, once its
// folder is read, and takes the focus back from the list.
#include "AccessibleTexts.h"
#include "ProgramRun.h"
#include "ProgramStart.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"

#include "Engine/session/FileSession.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace ProgramOpenProjectTest_detail {

using namespace ProgramWalk;

/// A project folder `folder` of three seconds of a 220 Hz tone with two overtones, written as the
/// program saves one (its media copied in); false when it could not be written.
bool writeProject(const QString& folder)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    const QString wav = TestEnv::makeTempDir(QStringLiteral("project-source")) + QStringLiteral("/take.wav");
    const auto tone = [](int frame, int) {
        const double t = frame / 48000.0;
        double v = 0.0;
        for (int k = 1; k <= 3; ++k)
            v += std::sin(2.0 * M_PI * 220.0 * k * t) / k;
        return static_cast<short>(std::lround(6000.0 * v));
    };
    if (!SessionTestSupport::writeWav(wav.toStdString(), 1, 3 * 48000, tone))
        return false;
    auto view = std::make_unique<TarveloView>(nullptr, nullptr);
    FileSession* session = view->session();
    const bool saved = session->openFile(wav.toStdString(), nullptr, std::string()) &&
                       session->saveProject(folder.toStdString(), nullptr, true);
    view.reset();
    engine.handle->closeFileSession(session);
    return saved && FileSession::isProjectPath(folder.toStdString());
}

/// What a file dialog shows, read through its accessibility tree: whether `entry` is in its file
/// list and selected there, and whether the focus is in the list or in a text field (the name field).
struct FileDialogView
{
    bool listed = false;
    bool selected = false;
    bool listFocused = false;
    bool fieldFocused = false;

    static FileDialogView read(AccessibleTexts& a11y, const QString& dialog, const QString& entry)
    {
        FileDialogView view;
        for (const AccessibleTexts::Ref& root : a11y.applications())
            for (const AccessibleTexts::Ref& top : a11y.children(root))
                if (a11y.nameOf(top) == dialog)
                    view.collect(a11y, top, entry);
        return view;
    }

private:
    void collect(AccessibleTexts& a11y, const AccessibleTexts::Ref& ref, const QString& entry)
    {
        const QString role = a11y.roleOf(ref);
        const bool focused = a11y.has(ref, AccessibleTexts::State::focused);
        const bool inList = role == QLatin1String("tree") || role == QLatin1String("tree item");
        listFocused = listFocused || (inList && focused);
        fieldFocused = fieldFocused || (role == QLatin1String("text") && focused);
        if (role == QLatin1String("tree item") && a11y.nameOf(ref) == entry) {
            listed = true;
            selected = selected || a11y.has(ref, AccessibleTexts::State::selected);
        }
        for (const AccessibleTexts::Ref& child : a11y.children(ref))
            collect(a11y, child, entry);
    }
};

/// Chooses `entry` in the file list of `dialog` (titled `title`), which shows the folder typed into
/// its name field: once the list shows the entry, shift+Tab takes the focus from the name field to
/// the list and the entry's first letters choose it there. The completer of the name field pops up
/// once it has read the folder, which may be after shift+Tab, and pulls the focus back to the name
/// field: the walk then goes to the list again, as a user would. True once the entry is selected
/// in the focused list with no popup open, so that Return opens it.
bool chooseInList(X11Windows& x, const ProgramRun& run, X11Keys& keys, AccessibleTexts& a11y, xcb_window_t dialog,
                  const QString& title, const QString& entry, const QString& letters)
{
    const auto view = [&] { return FileDialogView::read(a11y, title, entry); };
    const auto noPopup = [&] { return x.popups([&](long pid) { return run.ownsPid(pid); }).empty(); };
    if (!ProgramRun::waitUntil([&] { return view().listed; }, 30000))
        return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        FileDialogView now;
        if (!ProgramRun::waitUntil([&] { return (now = view()).listFocused || now.fieldFocused; }, 20000))
            return false;
        if (!now.listFocused) {
            if (!XdoTool::keys({QStringLiteral("shift+Tab")}))
                return false;
            if (!ProgramRun::waitUntil([&] { return view().listFocused && noPopup(); }, 20000))
                continue;
        }
        if (!keys.type(dialog, letters))
            return false;
        // Chosen in the list, or the focus pulled back to the name field meanwhile: then again.
        if (ProgramRun::waitUntil([&] {
                now = view();
                return (now.selected && now.listFocused) || now.fieldFocused;
            }, 20000) && !now.fieldFocused && noPopup())
            return true;
    }
    return false;
}

enum class Pick {
    typed,  ///< the folder's path typed into the file name field, then Return
    listed, ///< the dialog taken to the folder's parent, the folder chosen in the list, Return
};

struct Case
{
    const char* name;
    QStringList entry; ///< the keys of the File menu's entry
    const char* dialog;
    Pick pick;
    const char* shot; ///< the pictures' names begin with it
};

TEST(ProgramOpenProject, TheDialogsTakeTheProjectFolderItself)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    const Case cases[] = {
        {"Open Project, the folder typed", {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")},
         "Open Project", Pick::typed, "open-project-typed"},
        {"Open Project, the folder chosen in the list",
         {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}, "Open Project", Pick::listed,
         "open-project-listed"},
        {"Open, the folder chosen in the list", {QStringLiteral("o")}, "Open Audio or Video File", Pick::listed,
         "open-file-listed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(QStringLiteral("open-project"));
        const QString documents = documentsFolder(run);
        ASSERT_FALSE(documents.isEmpty());
        // Alone in its folder, so that the first letters typed in the list choose it.
        const QString parent = documents + QStringLiteral("/projects");
        ASSERT_TRUE(QDir().mkpath(parent));
        const QString project = parent + QStringLiteral("/take.lmproj");
        ASSERT_TRUE(writeProject(project));

        // The new recording the program starts with, settled; the dialog is read and answered
        // through the program's accessibility.
        xcb_window_t shown = 0;
        ASSERT_TRUE(startShowing(x, run, {}, QString(), shown));
        const std::optional<xcb_window_t> window = shown;
        QProcess& program = *run.process();
        AccessibleTexts& a11y = run.accessible();
        X11Keys keys;
        const std::optional<xcb_window_t> dialog =
            menuDialog(x, run, keys, *window, "alt+f", c.entry, QString::fromLatin1(c.dialog));
        ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();

        if (c.pick == Pick::typed) {
            ASSERT_TRUE(answerFileDialog(keys, a11y, *dialog, project));
        } else {
            // A plain folder typed is gone into; there the list takes the focus and the project
            // is chosen by its first letters.
            ASSERT_TRUE(answerFileDialog(keys, a11y, *dialog, parent, false));
            ASSERT_TRUE(chooseInList(x, run, keys, a11y, *dialog, QString::fromLatin1(c.dialog),
                                     QStringLiteral("take.lmproj"), QStringLiteral("take")))
                << titles(x, run) << "\n" << run.diagnostics();
            keepShot(x, *dialog, run, QString::fromLatin1(c.shot) + QStringLiteral("-dialog.png"));
            ASSERT_TRUE(keys.press(*dialog, QStringLiteral("Return")));
        }
        const std::optional<xcb_window_t> opened = waitForSaved(x, run, QStringLiteral("take.lmproj"), 60000);
        ASSERT_TRUE(opened.has_value()) << titles(x, run) << "\n" << run.diagnostics();
        run.state().settle(60000); // only for the picture
        keepShot(x, *opened, run, QString::fromLatin1(c.shot) + QStringLiteral("-opened.png"));

        x.requestClose(*opened);
        ASSERT_TRUE(program.waitForFinished(30000)) << titles(x, run) << "\n" << run.diagnostics();
        // Whichever command opened it, the next Open Project starts beside this project.
        const QString remembered =
            QSettings(run.configFile(), QSettings::IniFormat).value(QStringLiteral("lastprojectpath")).toString();
        EXPECT_EQ(QFileInfo(remembered).canonicalFilePath().toStdString(),
                  QFileInfo(parent).canonicalFilePath().toStdString());
    }
}

} // namespace ProgramOpenProjectTest_detail
