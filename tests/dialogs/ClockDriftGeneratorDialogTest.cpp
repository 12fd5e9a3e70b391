// The clock-drift reference dialog: file names and estimates from the controls, the validator with
// both decimal signs, "Generate" enabled only with a folder and a stream and answered with a
// warning, the folder and geometry kept. A grab is saved when LUMAREL_DIALOG_SHOTS names a folder.
#include "dialogs/clockdrift/ClockDriftGeneratorDialog.h"

#include "common/TestMain.h"
#include "core/LocaleNumbers.h"
#include "widgets/LenientDoubleValidator.h"
#include "widgets/NumericEditWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

namespace ClockDriftGeneratorDialogTests {

struct ClockDriftDialogFixture : ::testing::Test
{
    void SetUp() override { QSettings().remove("ClockDriftGeneratorDialog"); }

    static QString label(ClockDriftGeneratorDialog& d, const char* name) { return d.findChild<QLabel*>(name)->text(); }
    static QString fullName(ClockDriftGeneratorDialog& d, const char* name) { return d.findChild<QLabel*>(name)->toolTip(); }
    static QPushButton* generate(ClockDriftGeneratorDialog& d)
    {
        return d.findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Ok);
    }
};

TEST_F(ClockDriftDialogFixture, NamesAndEstimatesFollowTheControls)
{
    ClockDriftGeneratorDialog d;
    d.show();
    EXPECT_EQ(fullName(d, "m_videoFileName"), "clockDrift_1080p_120Hz_5m_h264.mp4");
    EXPECT_EQ(fullName(d, "m_audioFileName"), "clockDrift_clicktrack_48k_float_5m.wav");
    EXPECT_EQ(label(d, "m_frames"), "36000  (1920 x 1080 @ 120 fps)");
    EXPECT_TRUE(label(d, "m_fileSize").endsWith(" MB") || label(d, "m_fileSize").endsWith(" GB"));

    auto* duration = d.findChild<QComboBox*>("m_duration");
    auto* rate = d.findChild<QComboBox*>("m_frameRate");
    struct Case { const char* duration; const char* rate; const char* video; };
    const Case cases[] = {
        {"2.5", "120", "clockDrift_1080p_120Hz_150s_h264.mp4"},
        {"60", "120", "clockDrift_1080p_120Hz_1h_h264.mp4"},
        {"90", "120", "clockDrift_1080p_120Hz_90m_h264.mp4"},
        {"5", "29.97", "clockDrift_1080p_29_97Hz_5m_h264.mp4"},
        {"", "", "clockDrift_1080p_120Hz_5m_h264.mp4"},      // empty counts as 5 min and 120 fps
        {"abc", "0", "clockDrift_1080p_120Hz_5m_h264.mp4"},
    };
    for (const Case& c : cases) {
        duration->setEditText(QString::fromLatin1(c.duration).replace('.', systemLocaleNoGroupSeparator().decimalPoint()));
        rate->setEditText(QString::fromLatin1(c.rate).replace('.', systemLocaleNoGroupSeparator().decimalPoint()));
        EXPECT_EQ(fullName(d, "m_videoFileName"), c.video) << c.duration << " " << c.rate;
    }
    duration->setEditText("5");
    rate->setEditText("120");

    d.findChild<NumericEditWidget*>("m_videoStart")->setValue(1.5);
    emit d.findChild<NumericEditWidget*>("m_videoStart")->valueChanged(1.5);
    EXPECT_EQ(fullName(d, "m_videoFileName"), "clockDrift_1080p_120Hz_5m_h264_vstart1500ms.mp4");
    EXPECT_EQ(label(d, "m_frames"), "36000  (1920 x 1080 @ 120 fps)  + 180 lead-in");

    const QString withVideo = label(d, "m_audioFormatLabel");
    d.findChild<QGroupBox*>("m_audioGroup")->setChecked(false);
    EXPECT_EQ(fullName(d, "m_videoFileName"), "clockDrift_1080p_120Hz_5m_h264_vstart1500ms_silent.mp4");
    EXPECT_TRUE(fullName(d, "m_audioFileName").isEmpty());
    EXPECT_FALSE(d.findChild<QLabel*>("m_audioFileName")->isEnabled());
    EXPECT_TRUE(generate(d)->isEnabled());
    d.findChild<QGroupBox*>("m_videoGroup")->setChecked(false);
    EXPECT_EQ(label(d, "m_frames"), "-");
    EXPECT_NE(label(d, "m_audioFormatLabel"), withVideo);
    EXPECT_FALSE(generate(d)->isEnabled());
    d.findChild<QGroupBox*>("m_videoGroup")->setChecked(true);
    d.findChild<QLineEdit*>("m_folder")->setText("  ");
    EXPECT_FALSE(generate(d)->isEnabled());
}

TEST(ClockDriftValidator, BothDecimalSignsUnderGerman)
{
    LenientDoubleValidator v(0, 1440, 3);
    v.setLocale(QLocale(QLocale::German, QLocale::Germany));
    struct Case { const char* in; const char* out; QValidator::State state; };
    const Case cases[] = {
        {"2,5", "2,5", QValidator::Acceptable},
        {"2.5", "2,5", QValidator::Acceptable},
        {"1500", "1500", QValidator::Intermediate},   // above the top
        {"x", "x", QValidator::Invalid},
    };
    for (const Case& c : cases) {
        QString text = c.in;
        int pos = text.size();
        EXPECT_EQ(v.validate(text, pos), c.state) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST_F(ClockDriftDialogFixture, PresetsWithoutGroupSeparators)
{
    ClockDriftGeneratorDialog d;
    auto* rate = d.findChild<QComboBox*>("m_frameRate");
    const QLocale locale = systemLocaleNoGroupSeparator();
    QStringList items;
    for (int i = 0; i < rate->count(); ++i)
        items << rate->itemText(i);
    EXPECT_EQ(items.first(), locale.toString(23.976, 'g', 6));
    EXPECT_TRUE(items.contains("240"));
    EXPECT_EQ(rate->insertPolicy(), QComboBox::NoInsert);
}

TEST_F(ClockDriftDialogFixture, GenerateWarnsAndStaysOpenFolderAndGeometryKept)
{
    const QString folder = TestEnv::makeTempDir("out");
    {
        ClockDriftGeneratorDialog d;
        d.show();
        d.findChild<QLineEdit*>("m_folder")->setText(folder);
        QString warning;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warning = box->text();
                box->accept();
            }
        });
        generate(d)->click();
        EXPECT_EQ(warning, "The video generator is not available in this build.");
        EXPECT_TRUE(d.isVisible());
        d.resize(600, 720);
        d.reject();
    }
    ClockDriftGeneratorDialog again;
    EXPECT_EQ(again.findChild<QLineEdit*>("m_folder")->text(), QDir::toNativeSeparators(folder));
    EXPECT_EQ(again.size(), QSize(600, 720));
    if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS")) {
        again.show();
        again.grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath("clockdrift.png"));
    }

    QSettings().setValue("ClockDriftGeneratorDialog/outputFolder", folder + "/gone");
    ClockDriftGeneratorDialog fallback;
    EXPECT_NE(fallback.findChild<QLineEdit*>("m_folder")->text(), QDir::toNativeSeparators(folder + "/gone"));
}

} // namespace ClockDriftGeneratorDialogTests
