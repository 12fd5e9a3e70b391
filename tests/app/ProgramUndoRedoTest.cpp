// Undo and redo of several edits in the real program on the test display, by the real pointer: a
// WAV of a tone whose level rises through it (so every stretch of it is its own) is opened from the
// command line. A selection dragged on the waveform is cut (Edit > Cut, clicked in the menu bar),
// half a second of silence is put at the play cursor (Edit > Insert Silence), and the whole is
// normalized (Edit > Select All, Edit > Normalize Volume). Then Edit > Undo and Edit > Redo from the menu bar, and the
// toolbar's undo and redo drop-downs with two and one steps marked.
//
// After every step the document is exported (File > Export Audio, FLAC) and its samples are held
// against what the step must leave: the cut removes one stretch and keeps the rest sample for
// sample, the silence is zeros of the typed length, the normalize scales every sample by one gain,
// and each undo or redo gives back the earlier export exactly.
//
// Screenshots (undoredo-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// written there.
#include "AccessibleMenus.h"
#include "PanePoints.h"
#include "PointerMenus.h"
#include "ProgramRun.h"
#include "ProgramStart.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "Engine/filestore/SoundFile.h"
#include "common/TestWav.h"
#include "XmlFind.h"
#include "platform/xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace ProgramUndoRedoTest_detail {

using namespace ProgramWalk;

constexpr int rate = 44100;
constexpr int toneFrames = 3 * rate;
constexpr int silenceFrames = rate / 2;

std::vector<short> tone()
{
    std::vector<short> samples(static_cast<size_t>(toneFrames));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double level = 2000.0 + 8000.0 * double(i) / toneFrames;
        samples[i] = short(std::lround(level * std::sin(2.0 * M_PI * 440.0 * double(i) / rate)));
    }
    return samples;
}

bool writeWav(const QString& path, const std::vector<short>& samples)
{
    return TestWav::write(path, {.rate = rate}, samples);
}

std::vector<short> readMono(const QString& path)
{
    SoundFile file;
    if (path.isEmpty() || !file.open(path.toStdString(), SFM_READ) || file.info.channels != 1)
        return {};
    std::vector<short> samples(size_t(file.info.frames));
    samples.resize(size_t(std::max<sf_count_t>(file.readf_short(samples.data(), file.info.frames), 0)));
    file.close(false);
    return samples;
}

/// The first index where `a` and `b` differ (the shorter one's length when one starts the other).
size_t firstDifference(const std::vector<short>& a, const std::vector<short>& b)
{
    return size_t(std::mismatch(a.begin(), a.begin() + long(std::min(a.size(), b.size())), b.begin()).first - a.begin());
}

TEST(ProgramUndoRedo, MenuAndDropDownStepsGiveBackEachEarlierDocument)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("walk-undoredo"));
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString wav = documents + QStringLiteral("/rising.wav");
    const std::vector<short> original = tone();
    ASSERT_TRUE(writeWav(wav, original));

    // The toolbar with the undo and redo buttons: the settings' "Standard" toolbar scheme, made
    // current in the settings file that a first start writes. The program's state (the
    // document's selection and undo steps, its analysis, the drawing) is read on a bus of its own.
    xcb_window_t first = 0;
    ASSERT_TRUE(startShowing(x, run, {}, QString(), first));
    QProcess* program = run.process();
    x.requestClose(first);
    ASSERT_TRUE(program->waitForFinished(30000)) << run.diagnostics();
    {
        QFile settings(run.dataFolder() + QStringLiteral("UserSettings.hv"));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        XmlDocument stored = XmlDocument::parse(settings.readAll().toStdString());
        settings.close();
        XmlElement schemes = findElement(stored.root(), "ToolbarSchemaTable");
        ASSERT_FALSE(schemes.isNull());
        schemes.getOrCreateAttribute("current").setValue("Standard");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(QByteArray::fromStdString(stored.toString()));
    }
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));

    // A drag while the program still analyses the opened file may not select, and the cut then
    // does nothing: the walk goes on once the analysis is done and drawn.
    xcb_window_t shown = 0;
    ASSERT_TRUE(startShowing(x, run, {wav}, QStringLiteral("rising.wav"), shown));
    ProgramState& state = run.state();
    program = run.process();
    const std::optional<xcb_window_t> window = shown;
    X11Keys keys;
    keepShot(x, *window, run, QStringLiteral("undoredo-opened.png"));

    // The document shown and its selection, as the program gives them.
    const auto document = [](const ProgramState::Snapshot& s) -> const ProgramState::Document* {
        for (const ProgramState::Document& d : s.documents)
            if (d.name.startsWith(QStringLiteral("rising.wav")))
                return &d;
        return nullptr;
    };
    const auto selection = [&](const ProgramState::Snapshot& s) {
        const ProgramState::Document* d = document(s);
        return d != nullptr ? d->facts.span(QStringLiteral("selection")) : std::optional<std::pair<double, double>>();
    };
    // An edit's window gone and what the edit started (its analysis, its frames) done.
    const auto settledAfter = [&](xcb_window_t editWindow) {
        return ProgramRun::waitUntil([&] { return !x.viewable(editWindow); }, 10000) && state.settle(30000);
    };

    // The document as an export of it holds it now.
    int exports = 0;
    const auto exported = [&] {
        const QString name = QStringLiteral("step%1").arg(++exports);
        return readMono(exportAudioAs(x, run, keys, *window, documents, name));
    };
    // The undo steps of the document as the program counts them; -1 while it is not shown.
    const auto undoSteps = [&](const ProgramState::Snapshot& s) {
        const ProgramState::Document* d = document(s);
        return d != nullptr ? int(d->facts.number(QStringLiteral("undo steps"))) : -1;
    };
    // Until the document has `steps` more undo steps (fewer when negative) than `before`: the edit,
    // the undo or the redo done, and what it started (its analysis, its frames) settled.
    const auto stepped = [&](int before, int steps) {
        return state.waitFor([&](const ProgramState::Snapshot& s) { return undoSteps(s) == before + steps; }, 10000,
                             QStringLiteral("undo steps")) &&
               state.settle(30000);
    };
    // The Edit menu's entry `entry` clicked with the pointer, until the undo steps moved by
    // `steps`.
    const auto editMenu = [&](const QString& entry, int steps) {
        const int before = undoSteps(state.read());
        std::string why;
        if (!PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), entry, nullptr, &why))
            return why;
        return stepped(before, steps) ? std::string() : "the undo steps did not move by " + std::to_string(steps) + ": " + state.report();
    };
    // The toolbar button whose tooltip (its accessible description) is `tip`, on the screen, read
    // through the program's accessibility; nothing while there is none.
    AccessibleTexts& a11y = run.accessible();
    const auto toolbarButton = [&](const QString& tip) -> std::optional<QRect> {
        for (const AccessibleTexts::Ref& root : a11y.applications())
            for (const AccessibleTexts::Ref& top : a11y.children(root)) {
                if (!a11y.nameOf(top).startsWith(QStringLiteral("rising.wav")))
                    continue;
                std::vector<AccessibleTexts::Ref> queue{top};
                for (std::size_t i = 0; i < queue.size() && i < 3000; ++i) {
                    if (a11y.roleOf(queue[i]).contains(QStringLiteral("button")) && a11y.descriptionOf(queue[i]) == tip)
                        return a11y.extentsOf(queue[i]);
                    for (const AccessibleTexts::Ref& child : a11y.children(queue[i]))
                        queue.push_back(child);
                }
            }
        return std::nullopt;
    };
    // The drop-down arrow of the undo (or redo) toolbar button (the button's right end): the steps
    // marked by the pointer resting on the first `steps` rows, then a click on the last.
    int dropDowns = 0;
    const auto dropDown = [&](const QString& tip, int steps, int moved) -> std::string {
        const int before = undoSteps(state.read());
        const std::optional<QRect> button = toolbarButton(tip);
        if (!button || button->isEmpty())
            return "no toolbar button \"" + tip.toStdString() + "\"";
        for (int attempt = 0; attempt < 3; ++attempt) {
            x.grab(*window); // raised above other tests' windows before the click
            XdoTool::click(QPoint(button->right() - 4, button->center().y()));
            // The steps are the rows of the list at the top of the drop-down, where the program's
            // accessibility places them once it is laid out.
            std::vector<AccessibleMenus::Entry> rows;
            const bool listed = ProgramRun::waitUntil([&] {
                const std::optional<AccessibleTexts::Ref> menu = AccessibleMenus::shownMenu(a11y);
                rows = menu ? AccessibleMenus::listRows(a11y, *menu) : std::vector<AccessibleMenus::Entry>();
                return int(rows.size()) >= steps && std::all_of(rows.begin(), rows.begin() + steps, [](const auto& r) {
                           return !r.rect.isEmpty();
                       });
            }, 5000);
            if (!listed) {
                XdoTool::keys({QStringLiteral("Escape")});
                ProgramRun::waitUntil([&] { return !AccessibleMenus::shownMenu(a11y); }, 5000);
                continue;
            }
            QStringList moves;
            for (int row = 0; row < steps; ++row)
                moves << XdoTool::moveTo(QPoint(rows[size_t(row)].rect.left() + 26, rows[size_t(row)].rect.center().y()), "0.3");
            XdoTool::run(moves);
            if (const auto popup = PointerMenus::waitForPopup(x, run, 1000))
                keepShot(x, popup->first, run, QStringLiteral("undoredo-dropdown-%1.png").arg(++dropDowns));
            XdoTool::run({QStringLiteral("click"), QStringLiteral("1")});
            return stepped(before, moved) ? std::string()
                                          : "the undo steps did not move by " + std::to_string(moved) + ": " + state.report();
        }
        return "the drop-down did not open with " + std::to_string(steps) + " rows";
    };

    // ---- 1. a selection dragged on the waveform of the time ruler (from 1.0 s to 1.6 s, where
    // its time axis puts them), cut
    {
        const ProgramState::Document* d = document(state.last());
        const ProgramState::Pane* wave = d != nullptr ? d->pane(QStringLiteral("Time ruler")) : nullptr;
        ASSERT_NE(wave, nullptr) << state.report();
        const std::optional<int> from = PanePoints::columnOf(*wave, 1.0);
        const std::optional<int> to = PanePoints::columnOf(*wave, 1.6);
        ASSERT_TRUE(from && to) << wave->description.toStdString();
        const int y = wave->rect.center().y();
        ASSERT_TRUE(XdoTool::drag(QPoint(*from, y), QPoint(*to, y)));
    }
    ASSERT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return selection(s).has_value(); }, 10000,
                              QStringLiteral("dragged")))
        << "the drag selects: " << state.report();
    ASSERT_TRUE(state.settle(30000)) << state.report();
    keepShot(x, *window, run, QStringLiteral("undoredo-selected.png"));
    std::string failed = editMenu(QStringLiteral("Cut"), 1);
    ASSERT_EQ(failed, "") << run.diagnostics();
    const std::vector<short> cut = exported();
    ASSERT_FALSE(cut.empty());
    ASSERT_LT(cut.size(), original.size());
    const size_t cutAt = firstDifference(cut, original);
    const size_t cutLength = original.size() - cut.size();
    EXPECT_GT(cutLength, size_t(rate) / 4) << "the dragged half second or so";
    EXPECT_LT(cutLength, size_t(rate)) << "the dragged half second or so";
    EXPECT_TRUE(std::equal(cut.begin() + long(cutAt), cut.end(), original.begin() + long(cutAt + cutLength)))
        << "the cut removed one stretch and kept the rest";

    // ---- 2. Edit > Insert Silence: half a second typed (hours, minutes, seconds, milliseconds; a
    // full section moves on), at the play cursor
    std::optional<xcb_window_t> dialog;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        std::string why;
        PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), QStringLiteral("Insert Silence..."), nullptr, &why);
        dialog = waitForDialog(x, run, QStringLiteral("Insert Silence"), 10000);
    }
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(keys.focus(*dialog)) << "the Insert Silence window takes the focus";
    const int beforeSilence = undoSteps(state.read());
    // Digits move within the field and the program takes them in order; Return closes the window.
    {
        QStringList typed;
        for (const char* digit : {"0", "0", "0", "0", "0", "0", "5", "0", "0", "Return"})
            typed << QStringLiteral("key") << QString::fromLatin1(digit);
        ASSERT_TRUE(XdoTool::run(typed));
    }
    ASSERT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return undoSteps(s) == beforeSilence + 1; },
                              10000, QStringLiteral("silence inserted")))
        << state.report();
    ASSERT_TRUE(settledAfter(*dialog)) << "the insert is done: " << state.report();
    const std::vector<short> silenced = exported();
    ASSERT_EQ(silenced.size(), cut.size() + size_t(silenceFrames));
    const size_t silenceAt = firstDifference(silenced, cut);
    EXPECT_TRUE(std::all_of(silenced.begin() + long(silenceAt), silenced.begin() + long(silenceAt + silenceFrames),
                            [](short v) { return v == 0; }))
        << "half a second of zeros at " << silenceAt;
    EXPECT_TRUE(std::equal(silenced.begin() + long(silenceAt + silenceFrames), silenced.end(), cut.begin() + long(silenceAt)))
        << "the rest follows the silence unchanged";

    // ---- 3. Edit > Select All, then Edit > Normalize Volume at the level it offers
    {
        std::string why;
        ASSERT_TRUE(PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), QStringLiteral("Select All"), nullptr, &why)) << why;
        ASSERT_TRUE(state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                const std::optional<std::pair<double, double>> span = selection(s);
                const double duration = document(s) != nullptr ? document(s)->facts.number(QStringLiteral("duration")) : -1.0;
                return span && span->first == 0.0 && std::abs(span->second - duration) < 2e-6;
            },
            10000, QStringLiteral("all-selected")))
            << "Select All selects the whole document: " << state.report();
    }
    dialog.reset();
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        std::string why;
        PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), QStringLiteral("Normalize Volume..."), nullptr, &why);
        dialog = waitForDialog(x, run, QStringLiteral("Normalize"), 10000);
    }
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    const int beforeNormalize = undoSteps(state.read());
    pressDefaultButton(keys, *dialog);
    ASSERT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return undoSteps(s) == beforeNormalize + 1; },
                              10000, QStringLiteral("normalized")))
        << state.report();
    ASSERT_TRUE(settledAfter(*dialog)) << "the normalizing is done: " << state.report();
    const std::vector<short> normalized = exported();
    ASSERT_EQ(normalized.size(), silenced.size());
    {
        const auto peak = [](const std::vector<short>& v) {
            int p = 0;
            for (short s : v)
                p = std::max(p, std::abs(int(s)));
            return p;
        };
        const double gain = double(peak(normalized)) / peak(silenced);
        EXPECT_GT(gain, 3.0) << "the loudest sample (10000 of 32767) raised to full scale";
        size_t off = 0;
        for (size_t i = 0; i < normalized.size(); ++i)
            if (std::abs(normalized[i] - silenced[i] * gain) > 2.0)
                ++off;
        EXPECT_EQ(off, 0u) << "every sample scaled by the one gain " << gain;
    }
    keepShot(x, *window, run, QStringLiteral("undoredo-edited.png"));

    // ---- 4. Edit > Undo and Edit > Redo from the menu bar
    failed = editMenu(QStringLiteral("Undo"), -1);
    ASSERT_EQ(failed, "") << run.diagnostics();
    EXPECT_TRUE(exported() == silenced) << "Undo gives back the document before the normalizing";
    failed = editMenu(QStringLiteral("Redo"), 1);
    ASSERT_EQ(failed, "") << run.diagnostics();
    EXPECT_TRUE(exported() == normalized) << "Redo normalizes again";

    // ---- 5. the toolbar's drop-downs: two steps undone, one redone
    failed = dropDown(QStringLiteral("Undo"), 2, -2);
    ASSERT_EQ(failed, "") << run.diagnostics();
    EXPECT_TRUE(exported() == cut) << "two steps back: the document as cut";
    failed = dropDown(QStringLiteral("Redo"), 1, 1);
    ASSERT_EQ(failed, "") << run.diagnostics();
    EXPECT_TRUE(exported() == silenced) << "one step forward: the silence again, not normalized";
    keepShot(x, *window, run, QStringLiteral("undoredo-end.png"));

    // Closing asks about the changes; No leaves the file as it was.
    x.requestClose(*window);
    dialog = waitForDialog(x, run, QStringLiteral("Save Changes?"), 10000);
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    ASSERT_TRUE(keys.focus(*dialog)) << "the question takes the focus";
    XdoTool::keys({QStringLiteral("n")});
    ASSERT_TRUE(program->waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_TRUE(readMono(wav) == original) << "the opened file was left alone";
}

} // namespace ProgramUndoRedoTest_detail
