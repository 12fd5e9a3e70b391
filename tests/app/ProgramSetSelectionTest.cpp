// Edit > Set Selection of the real program, typed into from the keyboard as a form: the start
// typed, Tab to the end field, the end typed, Return takes it and closes the window; the document's
// selection (read through the program's accessibility tree) is the typed range. Opened again it
// shows that range, and Escape closes it.
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "ShownSelection.h"
#include "VowelWav.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace ProgramSetSelectionTest_detail {

using namespace ProgramWalk;

/// The texts of the dialog's start, end and length fields; empty while it shows fewer.
QStringList fieldTexts(AccessibleTexts& a11y)
{
    QStringList texts;
    const QList<AccessibleTexts::Ref> fields = ShownSelection::timeFields(a11y);
    if (fields.size() == 3)
        for (const AccessibleTexts::Ref& field : fields)
            texts << a11y.textOf(field).value_or(QString());
    return texts;
}

TEST(ProgramSetSelection, TabMovesBetweenTheFieldsReturnAppliesAndClosesEscapeCloses)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("set-selection"));
    ProgramState& state = run.state();
    AccessibleTexts& a11y = run.accessible();
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString wav = documents + QStringLiteral("/ten.wav");
    writeVowelWav(wav, 150.0, {{700.0, 90.0}, {1250.0, 110.0}}, 10.0);
    QProcess& program = run.start({wav}, true);
    const std::optional<xcb_window_t> window = waitForDialog(x, run, QStringLiteral("ten.wav - Lumarel"), 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(state.settle()) << state.report();

    X11Keys keys;
    const auto openDialog = [&] {
        return menuDialog(x, run, keys, *window, "alt+e", {QStringLiteral("s")}, QStringLiteral("Set Selection"));
    };
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    const auto closed = [&] {
        return ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Set Selection"), owns).has_value(); },
                                     10000);
    };

    std::optional<xcb_window_t> dialog = openDialog();
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return fieldTexts(a11y).size() == 3; }, 10000));
    ASSERT_TRUE(keys.focus(*dialog));
    ASSERT_TRUE(keys.type(*dialog, QStringLiteral("2")));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Tab")}));
    ASSERT_TRUE(keys.type(*dialog, QStringLiteral("5")));
    ASSERT_TRUE(keys.press(*dialog, QStringLiteral("Return")));
    EXPECT_TRUE(closed()) << "Return closes the window; its fields: "
                          << fieldTexts(a11y).join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            const auto span = s.documents.size() == 1 ? s.documents.front().facts.span(QStringLiteral("selection"))
                                                      : std::nullopt;
            return span.has_value() && std::abs(span->first - 2.0) < 0.01 && std::abs(span->second - 5.0) < 0.01;
        },
        10000, QStringLiteral("the selection typed")))
        << state.report();

    dialog = openDialog();
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return fieldTexts(a11y).size() == 3; }, 10000));
    EXPECT_EQ(fieldTexts(a11y).join(QStringLiteral(" | ")).toStdString(), "02s.000 | 05s.000 | 03s.000");
    ASSERT_TRUE(keys.focus(*dialog));
    ASSERT_TRUE(keys.press(*dialog, QStringLiteral("Escape")));
    EXPECT_TRUE(closed()) << "Escape closes the window";

    ASSERT_TRUE(endWithoutSaving(x, run, program, *window)) << run.diagnostics();
}

} // namespace ProgramSetSelectionTest_detail
