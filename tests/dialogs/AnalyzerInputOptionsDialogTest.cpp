// The analysis settings page: the resolution and pitch lists and the summary labels at two sample
// rates, the time-window editors shown per format and link, the swapped pitch range, what OnOK
// writes (and that a reload never marks the page modified), that applying leaves a running take
// alone, and the analysis profiles chosen, saved, renamed and deleted through the page's menu. The
// profile dialogs run on the test display.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "core/StringTableQt.h"
#include "dialogs/ModalStep.h"
#include "dialogs/SaveSchemaDialog.h"
#include "dialogs/options/AnalyzerInputOptionsDialog.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "engine/AppEngineStateTestSupport.h"
#include "fakes/RegisteredEngine.h"
#include "platform/xml/XmlDocument.h"
#include "views/document/MessageBoxAnswers.h"
#include "widgets/AdjustedComboBox.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace AnalyzerInputOptionsTests {

/// The page at a sample rate the test chooses (the device's or an open file's).
class RatePage : public AnalyzerInputOptionsDialog
{
public:
    explicit RatePage(int rate) : AnalyzerInputOptionsDialog(nullptr, nullptr), rate(rate) {}
    int getSampleRate() const override { return rate; }
    int rate;
};

QStringList itemTexts(const QComboBox* box, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemData(i, role).toString();
    return texts;
}

/// The built-in analysis profiles as the program starts with them.
void loadDefaultProfiles()
{
    QFile file(QString::fromUtf8(TestEnv::sourcePath("res/DefaultSettings.hv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const XmlDocument document = XmlDocument::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    analyzerDataSchemaTable.readXML(document.root().findChild("AnalyzerDataTable"));
}

class AnalyzerInputOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(loadDefaultProfiles());
        engine.options().analyzerData = Options::AnalyzerData();
    }
    /// A page at `rate`, rebuilt from the options as the sheet's reload does.
    std::unique_ptr<RatePage> page(int rate)
    {
        auto p = std::make_unique<RatePage>(rate);
        p->updateFromOptions();
        p->setTrackModifications(true);
        return p;
    }
    static void choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void type(NumericEditWidget* edit, const QString& text)
    {
        edit->spinBox()->setFocus();
        edit->spinBox()->selectAll();
        QTest::keyClicks(edit->spinBox(), text);
        QTest::keyClick(edit->spinBox(), Qt::Key_Return);
    }

    StringTableQt texts;
    RegisteredEngine engine;
};

TEST_F(AnalyzerInputOptionsTest, ListsAndLabelsFollowTheSampleRate)
{
    const struct
    {
        int rate;
        const char* finest;   // 8192 points
        const char* coarsest; // 256 points
        int firstBlock, lastBlock;
        const char* firstPitch;
    } cases[] = {
        {44100, "5.4 Hz", "172.3 Hz", 256, 8192, "172.3 Hz min"},
        {96000, "11.7 Hz", "375.0 Hz", 512, 16384, "187.5 Hz min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        auto p = page(c.rate);
        for (QComboBox* box : {static_cast<QComboBox*>(p->m_frequencyResolution), static_cast<QComboBox*>(p->m_frequencyResolutionHD)}) {
            ASSERT_EQ(box->count(), 6);
            EXPECT_EQ(box->itemText(0), c.coarsest);
            EXPECT_EQ(box->itemText(5), c.finest);
            EXPECT_EQ(box->itemData(5, FontStyleComboBox::detailRole).toString(), "8192 points");
            EXPECT_EQ(box->currentIndex(), 5);
        }
        ASSERT_GT(p->m_pitchResolutionCombo->count(), 0);
        EXPECT_EQ(p->m_pitchResolutionCombo->itemData(0).toInt(), c.firstBlock);
        EXPECT_EQ(p->m_pitchResolutionCombo->itemData(p->m_pitchResolutionCombo->count() - 1).toInt(), c.lastBlock);
        EXPECT_EQ(p->m_pitchResolutionCombo->itemText(0), c.firstPitch);
        EXPECT_EQ(p->m_pitchResolutionCombo->itemData(0, FontStyleComboBox::detailRole).toString(),
                  QStringLiteral("%1 samples").arg(c.firstBlock));
        // The pitch window never exceeds 4096 samples, whatever block the list offers.
        choose(p->m_pitchResolutionCombo, p->m_pitchResolutionCombo->count() - 1);
        EXPECT_TRUE(p->m_pitchSamplesPerBufferCtrl->text().endsWith("4096 samples"))
            << p->m_pitchSamplesPerBufferCtrl->text().toStdString();
    }
    auto p = page(44100);
    EXPECT_EQ(p->m_samplesPerBufferCtrl->text(), "11.98 updates / second (83.4 ms, 3680 samples)");
    // The pitch window of 50 updates per second: a 1024-sample block.
    EXPECT_EQ(p->m_pitchResolutionCombo->currentData().toInt(), 1024);
}

// Every entry of the resolution and pitch lists and the summary labels, at the input device's rate
// and at that of an open file, as the lists' rules give them: one resolution entry per transform
// size from 256 to 8192 points (the rate over the size, one decimal); one pitch entry per block from
// the first power of two above a 200th of the rate to the last one below a fifth of it; the time
// window of the built-in 11.984 updates per second as an even number of samples; the pitch window
// of 50 updates per second as the next block of whole samples.
TEST_F(AnalyzerInputOptionsTest, EveryEntryAndSummaryAtTheDeviceAndTheFileRate)
{
    const struct
    {
        int rate;
        QStringList resolutions; // 256 .. 8192 points
        QStringList pitches;     // first block upwards
        int firstBlock;
        QString speed;      // the time-window summary
        QString pitchBlock; // the chosen pitch entry, then the pitch window
        QString pitchWindow;
    } cases[] = {
        {44100,
         {"172.3 Hz", "86.1 Hz", "43.1 Hz", "21.5 Hz", "10.8 Hz", "5.4 Hz"},
         {"172.3 Hz min", "86.1 Hz min", "43.1 Hz min", "21.5 Hz min", "10.8 Hz min", "5.4 Hz min"},
         256,
         "11.98 updates / second (83.4 ms, 3680 samples)",
         "43.1 Hz min",
         "23.2 ms, 1024 samples"},
        {96000,
         {"375.0 Hz", "187.5 Hz", "93.8 Hz", "46.9 Hz", "23.4 Hz", "11.7 Hz"},
         {"187.5 Hz min", "93.8 Hz min", "46.9 Hz min", "23.4 Hz min", "11.7 Hz min", "5.9 Hz min"},
         512,
         "11.99 updates / second (83.4 ms, 8010 samples)",
         "46.9 Hz min",
         "21.3 ms, 2048 samples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        auto p = page(c.rate);
        for (FontStyleComboBox* box : {p->m_frequencyResolution, p->m_frequencyResolutionHD}) {
            EXPECT_EQ(itemTexts(box), c.resolutions);
            QStringList details;
            for (int points = 256; points <= 8192; points *= 2)
                details << QStringLiteral("%1 points").arg(points);
            EXPECT_EQ(itemTexts(box, FontStyleComboBox::detailRole), details);
        }
        EXPECT_EQ(p->m_pointsPerTransform->text(), "(8192 points per transform)");
        EXPECT_EQ(p->m_pointsPerTransformHDCtrl->text(), "(8192 points per transform)");
        EXPECT_EQ(itemTexts(p->m_pitchResolutionCombo), c.pitches);
        QStringList blocks;
        for (int block = c.firstBlock; block <= c.firstBlock * 32; block *= 2)
            blocks << QStringLiteral("%1 samples").arg(block);
        EXPECT_EQ(itemTexts(p->m_pitchResolutionCombo, FontStyleComboBox::detailRole), blocks);
        EXPECT_EQ(p->m_samplesPerBufferCtrl->text(), c.speed);
        EXPECT_EQ(p->m_pitchResolutionCombo->currentText(), c.pitchBlock);
        EXPECT_EQ(p->m_pitchSamplesPerBufferCtrl->text(), c.pitchWindow);
    }
}

TEST_F(AnalyzerInputOptionsTest, SmallerSpectrumSizesAreGreyButChoosable)
{
    auto p = page(44100);
    choose(p->m_frequencyResolution, 3); // 2048 points
    EXPECT_EQ(p->workingData().getNumPointsPerTransform(), 2048);
    auto* model = qobject_cast<QStandardItemModel*>(p->m_frequencyResolutionHD->model());
    ASSERT_NE(model, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(model->item(i)->foreground().color() == QColor(Qt::gray), i < 3) << i;
    choose(p->m_frequencyResolutionHD, 1);
    EXPECT_EQ(p->workingData().getNumPointsPerHDTransform(), 512);
    EXPECT_EQ(p->m_pointsPerTransformHDCtrl->text(), "(512 points per transform)");
    EXPECT_TRUE(p->isModified());
}

TEST_F(AnalyzerInputOptionsTest, LinkAndFormatChooseTheEditorsAndTheSummary)
{
    auto p = page(44100);
    p->show();
    EXPECT_TRUE(p->m_updatesPerSecondCtrl->isVisible());
    EXPECT_FALSE(p->m_updatesPerSecondCtrl2->isVisible());
    EXPECT_FALSE(p->m_spectrogramWindowLabel->isVisible());

    p->m_linkTimeWindows->setChecked(false);
    EXPECT_TRUE(p->m_updatesPerSecondCtrl2->isVisible());
    EXPECT_TRUE(p->m_spectrogramWindowLabel->isVisible());
    EXPECT_TRUE(p->m_spectrumWindowLabel->isVisible());
    const QStringList lines = p->m_samplesPerBufferCtrl->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Spectrogram: "));
    EXPECT_TRUE(lines[1].startsWith("Spectrum: "));

    choose(p->m_frequencyResolution, 4);   // 4096
    choose(p->m_frequencyResolutionHD, 5); // 8192
    choose(p->m_timeResolutionType, 2);    // whole transforms
    EXPECT_FALSE(p->m_updatesPerSecondCtrl->isVisible());
    EXPECT_FALSE(p->m_updatesPerSecondCtrl2->isVisible());
    EXPECT_FALSE(p->m_spectrumWindowLabel->isVisible());
    const QStringList whole = p->m_samplesPerBufferCtrl->text().split('\n');
    ASSERT_EQ(whole.size(), 2);
    EXPECT_TRUE(whole[0].endsWith("4096 samples)")) << whole[0].toStdString();
    EXPECT_TRUE(whole[1].endsWith("8192 samples)")) << whole[1].toStdString();

    // Milliseconds: the editor shows the window length and takes it back as a rate.
    choose(p->m_timeResolutionType, 1);
    EXPECT_TRUE(p->m_updatesPerSecondCtrl->isVisible());
    EXPECT_NEAR(p->m_updatesPerSecondCtrl->value(), 1000.0 / 11.984, 0.01);
    type(p->m_updatesPerSecondCtrl, "50");
    EXPECT_NEAR(p->workingData().getValue(), 20.0, 1e-9);
}

TEST_F(AnalyzerInputOptionsTest, ASwappedPitchRangeIsPutInOrder)
{
    auto p = page(44100);
    p->show();
    type(p->m_lowestFrequency, "5000");
    EXPECT_EQ(p->m_lowestFrequency->value(), 1400);
    EXPECT_EQ(p->m_highestFrequency->value(), 5000);
    EXPECT_TRUE(p->isModified());
    p->OnOK();
    EXPECT_EQ(engine.options().analyzerData.lowestFrequency, 1400);
    EXPECT_EQ(engine.options().analyzerData.highestFrequency, 5000);
}

TEST_F(AnalyzerInputOptionsTest, OnOkWritesThePageAndAReloadNeverMarksIt)
{
    auto p = page(44100);
    EXPECT_FALSE(p->isModified());
    engine.options().analyzerData.minimumClarity = 0.8;
    p->setTrackModifications(false);
    p->updateFromOptions();
    p->setTrackModifications(true);
    EXPECT_FALSE(p->isModified());
    EXPECT_EQ(p->m_minimumClarity->value(), 80);

    choose(p->m_frequencyResolution, 2); // 1024
    p->m_linkTimeWindows->setChecked(false);
    choose(p->m_windowFunction, 1);      // Bartlett
    p->m_preferHarmonicFundamental->setChecked(false);
    choose(p->m_pitchResolutionCombo, 0); // 256 samples: 172.3 updates per second
    EXPECT_TRUE(p->isModified());
    EXPECT_TRUE(p->applyTimerObject().isActive());
    p->OnOK();
    EXPECT_FALSE(p->isModified());
    const Options::AnalyzerData& written = engine.options().analyzerData;
    EXPECT_EQ(written.getNumPointsPerTransform(), 1024);
    EXPECT_EQ(written.getNumPointsPerHDTransform(), 8192);
    EXPECT_FALSE(written.linkWindowSizes);
    EXPECT_EQ(written.windowFunction, 5);
    EXPECT_FALSE(written.preferHarmonicFundamental);
    EXPECT_NEAR(written.pitchUpdatesPerSecond, 44100.0 / 256, 1e-9);
    EXPECT_NEAR(written.minimumClarity, 0.8, 1e-9);

    // Not modified: OnOK writes nothing (only the profile table goes back).
    engine.options().analyzerData.windowFunction = 2;
    p->OnOK();
    EXPECT_EQ(engine.options().analyzerData.windowFunction, 2);
}

// A transform size taken down to 1024 points and back, each step applied and the page reloaded
// from the options as the sheet does after an apply: the time window comes back with the size.
// The 1024-point editor cannot show a rate below 44100 / 1024 = 43.07 updates per second; that
// bound must not become the setting, or the window stays 1024 samples at 8192 points. A change of
// something else (the window function) leaves the rate exactly as it was, not rounded to the
// editor's two decimals.
TEST_F(AnalyzerInputOptionsTest, ATransformSizeAndBackGivesTheTimeWindowBack)
{
    struct Case {
        const char* name;
        bool linked;
        int format;     // 0 updates per second, 1 milliseconds
        bool spectrum;  // the round trip on the spectrum's size instead of the spectrogram's
    };
    const Case cases[] = {
        {"linked, updates per second", true, 0, false},
        {"linked, milliseconds", true, 1, false},
        {"spectrum alone, updates per second", false, 0, true},
        {"spectrum alone, milliseconds", false, 1, true},
    };
    constexpr int rate = 44100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.options().analyzerData = Options::AnalyzerData();
        engine.options().analyzerData.setLinkWindowSizes(c.linked);
        engine.options().analyzerData.setWindowSizeTypeIfValid(unsigned(c.format));
        const Options::AnalyzerData before = engine.options().analyzerData;
        auto p = page(rate);
        auto applyAndReload = [&] {
            p->OnOK();
            p->setTrackModifications(false);
            p->updateFromOptions();
            p->setTrackModifications(true);
        };
        auto samples = [&](bool hd) {
            double ms = 0;
            int points = 0;
            engine.options().analyzerData.getWindowInfo(rate, ms, points, hd);
            return points;
        };
        QComboBox* size = c.spectrum ? p->m_frequencyResolutionHD : p->m_frequencyResolution;
        const int windowBefore = samples(c.spectrum);
        ASSERT_EQ(windowBefore, 3680) << "11.984 updates per second at 44100 Hz";

        choose(size, 2); // 1024 points
        applyAndReload();
        EXPECT_EQ(samples(c.spectrum), 1024) << "a 1024-point transform holds 1024 samples";
        choose(size, 5); // 8192 points
        applyAndReload();
        EXPECT_EQ(samples(c.spectrum), windowBefore) << "the window comes back with the size";
        EXPECT_DOUBLE_EQ(engine.options().analyzerData.getValue(), before.getValue());
        EXPECT_DOUBLE_EQ(engine.options().analyzerData.hdCalculator.getValue(), before.hdCalculator.getValue());
        EXPECT_TRUE(p->m_samplesPerBufferCtrl->text().contains("3680 samples")) << p->m_samplesPerBufferCtrl->text().toStdString();

        choose(p->m_windowFunction, 1); // Bartlett
        applyAndReload();
        EXPECT_EQ(engine.options().analyzerData.windowFunction, 5);
        EXPECT_DOUBLE_EQ(engine.options().analyzerData.getValue(), before.getValue()) << "not rounded by the editor";
    }
}

TEST_F(AnalyzerInputOptionsTest, ChoosingAProfileAppliesItsValuesOnOk)
{
    auto p = page(44100);
    const int row = p->schemeListCombo->findText("  Voice - Broadband");
    ASSERT_GE(row, 0);
    p->schemeListCombo->setCurrentIndex(row);
    emit p->schemeListCombo->activated(row);
    EXPECT_EQ(p->table.currentName, "Voice - Broadband");
    EXPECT_NEAR(p->workingData().getValue(), 300.0, 1e-9);
    EXPECT_TRUE(p->isModified());
    p->OnOK();
    EXPECT_NEAR(engine.options().analyzerData.getValue(), 300.0, 1e-9);
    EXPECT_EQ(analyzerDataSchemaTable.currentName, "Voice - Broadband");
    // Header rows are not profiles; the list groups the presets under their category.
    EXPECT_EQ(p->schemeListCombo->itemText(0), "Presets");
}

// Applying the page while the engine records or plays. A take must go on untouched (its input
// stopped and reopened would leave a gap in it); playback is stopped and resumed. The take's state
// is the engine's own recording state (never entered here), the others are fakes.
TEST(AnalyzerInputOptionsApply, ATakeGoesOnWhilePlaybackStopsAndResumes)
{
    struct Case
    {
        std::string state; // the state current when the page applies
        size_t index;
        bool stopsAndResumes;
    };
    const Case cases[] = {{"recording", 1, false}, {"playback", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        StringTableQt texts;
        AppEngineStateTestSupport::EngineUnderTest rig;
        ASSERT_NO_FATAL_FAILURE(loadDefaultProfiles());
        rig.handle->getOptions().analyzerData = Options::AnalyzerData();
        rig.makeTransportReady();
        rig.useFakeStates();
        delete rig.engine->states[1];
        rig.engine->recordingState = new AppEngineStates::Recording(rig.engine);
        rig.engine->states[1] = rig.engine->recordingState;
        AppEngineState* current = rig.engine->states[c.index];
        rig.engine->currentState = current;

        RatePage page(44100);
        page.updateFromOptions();
        page.setTrackModifications(true);
        page.m_frequencyResolution->setCurrentIndex(2); // 1024 points
        emit page.m_frequencyResolution->activated(2);
        rig.journal.clear();
        page.OnOK();

        const auto noted = [&](const std::string& entry) {
            return std::find(rig.journal.begin(), rig.journal.end(), entry) != rig.journal.end();
        };
        EXPECT_EQ(rig.handle->getOptions().analyzerData.getNumPointsPerTransform(), 1024) << "the change applies";
        EXPECT_EQ(noted("recorder.stop"), c.stopsAndResumes) << "the input runs on during a take";
        EXPECT_EQ(noted("waiting.enter"), c.stopsAndResumes);
        if (c.stopsAndResumes) {
            EXPECT_TRUE(noted(c.state + ".exit") && noted(c.state + ".enter"));
        }
        EXPECT_EQ(rig.engine->currentState, current);
    }
}

class AnalyzerInputProfilesDisplay : public AnalyzerInputOptionsTest
{
};

TEST_F(AnalyzerInputProfilesDisplay, SaveRenameAndDeleteThroughTheMenu)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    auto p = page(44100);
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    QAction* reload = p->manageMenu()->actions().at(0);
    QAction* save = p->manageMenu()->actions().at(1);
    QAction* rename = p->manageMenu()->actions().at(2);
    QAction* remove = p->manageMenu()->actions().at(3);
    EXPECT_EQ(reload->text(), "Reload");

    // A built-in profile is current: its name is proposed with a number.
    QString offered;
    ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
        offered = dialog->getName();
        dialog->m_schemaName->setFocus();
        QTest::keyClick(dialog->m_schemaName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->m_schemaName, "My voice");
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    save->trigger();
    EXPECT_EQ(offered, "Singing - Narrowband1");
    EXPECT_EQ(p->table.currentName, "My voice");
    EXPECT_GE(p->schemeListCombo->findText("  My voice"), 0);

    // Cancel in the rename dialog changes nothing.
    const size_t entries = p->table.schemas.size();
    ModalStep::on<SaveSchemaDialog>([](SaveSchemaDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    rename->trigger();
    EXPECT_EQ(p->table.schemas.size(), entries);
    EXPECT_EQ(p->table.currentName, "My voice");

    // Delete asks; No keeps the profile, Yes removes it.
    {
        MessageBoxAnswers answers({QMessageBox::No});
        remove->trigger();
        EXPECT_EQ(answers.titles, QStringList({"Confirm Deletion"}));
        EXPECT_EQ(answers.texts, QStringList({"Delete 'My voice'?"}));
        EXPECT_EQ(p->table.schemas.count("My voice"), 1U);
    }
    {
        MessageBoxAnswers answers({QMessageBox::Yes});
        remove->trigger();
        EXPECT_EQ(p->table.schemas.count("My voice"), 0U);
        EXPECT_EQ(p->table.schemas.size(), entries - 1);
    }
    // The global table changes only when the page applies.
    EXPECT_EQ(analyzerDataSchemaTable.schemas.count("My voice"), 0U);
}

/// The analysis profiles as written to the settings file, and one analysis record.
std::string written(AnalyzerDataSchemaManager& table)
{
    XmlDocument out("AnalyzerDataTable");
    table.writeXML(out.root());
    return out.toString();
}
std::string written(Options::AnalyzerData record)
{
    XmlDocument out("AnalyzerData");
    record.writeXML(out.root());
    return out.toString();
}

// Cancel in the profile dialogs (Save, and Rename / Copy in either mode), by Escape or by the
// Cancel button and after a new name was typed, changes nothing: the profiles as written to the
// settings file, the current profile and the analysis settings stay byte for byte as they were,
// also after the page applies (as the sheet's close makes it).
TEST_F(AnalyzerInputProfilesDisplay, CancelInTheProfileDialogsChangesNothing)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    // A user profile is current, so that every mode is offered (overwrite, rename).
    std::string mine = "My voice";
    ASSERT_TRUE(analyzerDataSchemaTable.storeSchema(mine, Options::AnalyzerData(), false));
    ASSERT_EQ(analyzerDataSchemaTable.currentName, mine);
    auto p = page(44100);
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    const std::string profiles = written(analyzerDataSchemaTable);
    const std::string settings = written(engine.options().analyzerData);
    const QString shown = p->schemeListCombo->currentText();
    ASSERT_EQ(written(p->table), profiles);

    enum class Mode { save, rename, copy };
    const struct
    {
        const char* what;
        int action; // in the Manage Profile menu
        Mode mode;
        bool byEscape;
    } cases[] = {
        {"save, Escape", 1, Mode::save, true},      {"save, Cancel", 1, Mode::save, false},
        {"rename, Escape", 2, Mode::rename, true},  {"rename, Cancel", 2, Mode::rename, false},
        {"copy, Escape", 2, Mode::copy, true},      {"copy, Cancel", 2, Mode::copy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool shownDialog = false;
        ModalStep::on<SaveSchemaDialog>([&](SaveSchemaDialog* dialog) {
            shownDialog = true;
            dialog->m_schemaName->setFocus();
            QTest::keyClick(dialog->m_schemaName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog->m_schemaName, "Other name");
            if (c.mode == Mode::save && dialog->m_overwriteExistingControl->isEnabled())
                ModalStep::clickIndicator(dialog->m_overwriteExistingControl);
            if (c.mode == Mode::rename)
                ModalStep::clickIndicator(dialog->m_renameAction);
            if (c.mode == Mode::copy)
                ModalStep::clickIndicator(dialog->m_copyAction);
            if (c.byEscape)
                QTest::keyClick(dialog->m_schemaName, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        p->manageMenu()->actions().at(c.action)->trigger();
        EXPECT_TRUE(shownDialog);
        EXPECT_EQ(written(p->table), profiles);
        EXPECT_EQ(p->table.currentName, mine);
        EXPECT_EQ(p->schemeListCombo->currentText(), shown);
        EXPECT_FALSE(p->isModified());
        p->OnOK();
        EXPECT_EQ(written(analyzerDataSchemaTable), profiles);
        EXPECT_EQ(analyzerDataSchemaTable.currentName, mine);
        EXPECT_EQ(written(engine.options().analyzerData), settings);
    }
}

} // namespace AnalyzerInputOptionsTests
