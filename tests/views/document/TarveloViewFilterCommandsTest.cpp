// The filter commands of the menus and of the panes' context menus, and a row of the filter list
// editor written back, on a real document (a WAV file opened into the view's session, with a marker
// database that keeps its session record): each command that changes the bands is one undoable
// edit whose undo and redo give back the bands, and which marks the document modified and writes
// the session record (what a crash restore brings back); a command that changes nothing records
// nothing. A ruler row of the same editor written back is such an edit of the rulers, whether the
// document has its own rulers or all files share them.
#include "views/document/TarveloView.h"

#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/MarkerDBOpenTestSupport.h"
#include "engine/SessionTestSupport.h"

#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FilterParamEditorData.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/RulerData.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TarveloViewFilterCommandsTests {

std::string bandsXml(FrequencyFilterData& bands)
{
    XmlDocument out("FrequencyFilter");
    bands.writeXML(out.root());
    return out.toString();
}

std::string filterSlidersXml(SliderData& sliders)
{
    XmlDocument out(SliderData::elementName);
    sliders.writeXML(out.root());
    return out.toString();
}

/// Two bands, 400-600 Hz and 1000-1500 Hz; the second disabled when `oneDisabled`.
FrequencyFilterData twoBands(bool inclusive, bool oneDisabled)
{
    FrequencyFilterData bands(inclusive);
    bands.filters = {FrequencyFilter(400.0f, 600.0f, 1.0f), FrequencyFilter(1000.0f, 1500.0f, 1.0f)};
    bands.filters[1].enabled = !oneDisabled;
    bands.updateAnyEnabled();
    return bands;
}

class TarveloViewFilterCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("filtercommands"));
        auto* database = new MarkerDB();
        ASSERT_TRUE(database->openOrCreateFileMarkerDB((folder + QStringLiteral("/hvMetaData.db")).toUtf8().constData()));
        databasePath = (folder + QStringLiteral("/hvMetaData.db")).toStdString();
        engine = std::make_unique<AppEngineStateTestSupport::EngineUnderTest>(database);
        engine->handle->openAppInstance(-1);
        wavPath = (folder + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(wavPath, 1, 4800));
    }
    void TearDown() override { closeView(); }

    /// A new view with the file opened, then `bands` put on the document as it had them already.
    void openView(const FrequencyFilterData& bands)
    {
        closeView();
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_NE(view->session(), nullptr);
        ASSERT_TRUE(view->session()->openFile(wavPath, nullptr, std::string()));
        filters().assign(bands);
        ASSERT_FALSE(view->session()->isModified());
    }
    void closeView()
    {
        FileSession* session = view ? view->session() : nullptr;
        const bool open = view && view->isDocumentOpen();
        view.reset();
        if (session && open)
            engine->handle->closeFileSession(session);
    }

    FrequencyFilterData& filters() { return view->session()->getSliderData().frequencyFilter; }
    CommandHistory& history() { return view->session()->getCommandHistory(); }
    std::string undoText()
    {
        std::vector<std::string> texts;
        history().undoTexts(texts);
        return texts.empty() ? std::string() : texts.front();
    }
    /// The sliders and bands as the document's session record holds them now.
    std::string recorded()
    {
        auto raw = MarkerDBTestSupport::openRaw(databasePath);
        const int64_t id = view->session()->getImplementation()->getSessionRecordId();
        const auto found =
            MarkerDBTestSupport::rows(*raw, "SELECT xml FROM app_sessions WHERE session_id=" + std::to_string(id));
        if (found.empty() || found.front().empty() || found.front().front() == "NULL")
            return {};
        XmlDocument document = XmlDocument::parse(found.front().front());
        SliderData read;
        read.readXML(document.root().findChild(SliderData::elementName));
        return filterSlidersXml(read);
    }
    std::string current() { return filterSlidersXml(view->session()->getSliderData()); }

    QString folder;
    std::string databasePath;
    std::string wavPath;
    std::unique_ptr<AppEngineStateTestSupport::EngineUnderTest> engine;
    std::unique_ptr<TarveloView> view;
};

/// The filter list editor's table loaded with the document's bands, row `row` changed by `edit`
/// and written back.
void applyFromFilterList(TarveloView& view, int row, const std::function<void(const FilterParamProxy&)>& edit)
{
    FilterParamEditorData table;
    table.loadFromSession(view.session(), FilterParamEditorData::frequencyFilterKind);
    edit(table.getItem(row));
    table.applyFrequencyFilter(row);
}

struct CommandCase
{
    const char* name;
    FrequencyFilterData start;
    std::function<void(TarveloView&, AppEngine&)> command;
};

TEST_F(TarveloViewFilterCommandsTest, EachCommandIsOneUndoableEditThatMarksTheDocumentAndWritesItsRecord)
{
    const CommandCase cases[] = {
        {"Add New Frequency Filter", FrequencyFilterData(true),
         [](TarveloView& v, AppEngine& e) {
             e.setCursorFrequency(0.0f);
             v.OnFilterAddFilter();
         }},
        {"Insert Frequency Filter", twoBands(true, false),
         [](TarveloView& v, AppEngine& e) {
             e.setCursorFrequency(3000.0f);
             v.onFreqscaleNewfilter();
         }},
        {"Delete All Frequency Filters", twoBands(true, false), [](TarveloView& v, AppEngine&) { v.onFilterDeleteall(); }},
        {"Enable All Filters", twoBands(true, true), [](TarveloView& v, AppEngine&) { v.onFilterEnableall(); }},
        {"Disable All Filters", twoBands(true, false), [](TarveloView& v, AppEngine&) { v.onFilterDisableall(); }},
        {"Enable Real Time Filter Preview", twoBands(true, false),
         [](TarveloView& v, AppEngine&) { v.onFilterFilterplayback(); }},
        {"Mute Filtered Frequencies", twoBands(true, false), [](TarveloView& v, AppEngine&) { v.onFilterIsexclusive(); }},
        {"Keep Only Filtered Frequencies", twoBands(false, false),
         [](TarveloView& v, AppEngine&) { v.onFilterIsinclusive(); }},
        {"the filter list's row written back (the only enabled band narrowed and switched off)", twoBands(true, true),
         [](TarveloView& v, AppEngine&) {
             applyFromFilterList(v, 0, [](const FilterParamProxy& row) {
                 row.setBandwidth(100.0);
                 row.setEnabled(false);
             });
             EXPECT_FALSE(v.session()->getSliderData().frequencyFilter.anyEnabled) << "no band is left enabled";
         }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        openView(c.start);
        const std::string before = bandsXml(filters());
        const std::string recordBefore = current();
        const int commands = history().size();

        c.command(*view, *engine->handle);
        const std::string after = bandsXml(filters());
        ASSERT_NE(after, before) << "the command changed the bands";
        EXPECT_EQ(history().size(), commands + 1) << "one command";
        EXPECT_EQ(undoText(), "Change frequency filter");
        EXPECT_TRUE(view->session()->isModified());
        const std::string recordAfter = current();
        EXPECT_EQ(recorded(), recordAfter) << "the command writes the session record";

        view->session()->undo();
        EXPECT_EQ(bandsXml(filters()), before) << "undo gives back the bands";
        EXPECT_EQ(recorded(), recordBefore) << "so does its undo";
        view->session()->redo();
        EXPECT_EQ(bandsXml(filters()), after) << "redo the changed ones";
        EXPECT_EQ(recorded(), recordAfter) << "and its redo";
    }
}

TEST_F(TarveloViewFilterCommandsTest, ACommandThatChangesNothingRecordsNothing)
{
    const CommandCase cases[] = {
        {"Enable All Filters with every band enabled", twoBands(true, false),
         [](TarveloView& v, AppEngine&) { v.onFilterEnableall(); }},
        {"Keep Only Filtered Frequencies when already so", twoBands(true, false),
         [](TarveloView& v, AppEngine&) { v.onFilterIsinclusive(); }},
        {"Delete All Frequency Filters without bands", FrequencyFilterData(true),
         [](TarveloView& v, AppEngine&) { v.onFilterDeleteall(); }},
        {"Insert Frequency Filter without a cursor frequency", twoBands(true, false),
         [](TarveloView& v, AppEngine& e) {
             e.setCursorFrequency(0.0f);
             v.onFreqscaleNewfilter();
         }},
        {"the filter list's row written back unchanged", twoBands(true, false),
         [](TarveloView& v, AppEngine&) { applyFromFilterList(v, 1, [](const FilterParamProxy&) {}); }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        openView(c.start);
        const std::string before = bandsXml(filters());
        const int commands = history().size();
        c.command(*view, *engine->handle);
        EXPECT_EQ(bandsXml(filters()), before);
        EXPECT_EQ(history().size(), commands);
        EXPECT_FALSE(view->session()->isModified());
    }
}

TEST_F(TarveloViewFilterCommandsTest, ARulerRowWrittenBackIsOneUndoableEditWhereverTheRulersLive)
{
    struct Case
    {
        const char* name;
        bool shared;
    };
    for (const Case& c : {Case{"the document's own rulers", false}, Case{"rulers shared by all files", true}}) {
        SCOPED_TRACE(c.name);
        engine->engine->options.syncRulersAcrossWindows = c.shared;
        openView(FrequencyFilterData(true));
        RulerData& rulers = engine->handle->getRulerData(view->session());
        rulers.setFreeRulers({});
        rulers.addFreeRuler(300.0f);
        rulers.addFreeRuler(900.0f);
        const int commands = history().size();
        FilterParamEditorData table;
        table.loadFromSession(view->session(), FilterParamEditorData::rulerKind);
        ASSERT_EQ(table.itemCount(), 2);

        // A row whose frequency did not change records nothing, even with the level the table
        // shows beside it.
        table.getItem(1).setIntensity(-20.0);
        table.applyRuler(1);
        EXPECT_EQ(history().size(), commands);
        EXPECT_FALSE(view->session()->isModified());

        const std::string recordBefore = current();
        table.getItem(1).setFrequency(950.0);
        table.applyRuler(1);
        ASSERT_EQ(rulers.freeRulers.size(), 2u);
        EXPECT_EQ(rulers.freeRulers[1].value, 950.0f);
        EXPECT_EQ(history().size(), commands + 1) << "one command";
        EXPECT_EQ(undoText(), "Change ruler");
        EXPECT_TRUE(view->session()->isModified());
        const std::string recordAfter = current();
        EXPECT_EQ(recordAfter != recordBefore, !c.shared) << "the document's record holds only its own rulers";
        EXPECT_EQ(recorded(), recordAfter) << "the edit writes the session record";

        view->session()->undo();
        ASSERT_EQ(rulers.freeRulers.size(), 2u);
        EXPECT_EQ(rulers.freeRulers[1].value, 900.0f);
        EXPECT_EQ(recorded(), recordBefore) << "so does its undo";
        view->session()->redo();
        ASSERT_EQ(rulers.freeRulers.size(), 2u);
        EXPECT_EQ(rulers.freeRulers[1].value, 950.0f);
        EXPECT_EQ(recorded(), recordAfter) << "and its redo";
    }
}

} // namespace TarveloViewFilterCommandsTests
