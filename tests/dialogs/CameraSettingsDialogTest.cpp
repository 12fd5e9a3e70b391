// The camera dialog over a fake UVC camera: rows per control set, "Auto" boxes governing their
// sliders, value texts, menu items limited to the range, Restore Defaults writing through the
// device, the empty-camera label and the geometry kept. Grabs are saved when LUMAREL_DIALOG_SHOTS
// names a folder.
#include "dialogs/camera/CameraSettingsDialog.h"

#include "fakes/FakeUvcDevice.h"

#include "app/XdoTool.h"
#include "common/DisplayChild.h"
#include "common/MissingService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace CameraSettingsDialogTests {

constexpr uint8_t kCt = 1, kPu = 3;
constexpr uint8_t GET_CUR = 0x81, GET_MIN = 0x82, GET_MAX = 0x83, GET_RES = 0x84, GET_DEF = 0x87;

struct CameraDialogFixture : ::testing::Test
{
    FakeUvcCamera camera;
    FakeUvcProvider provider;

    void SetUp() override
    {
        QSettings().remove("CameraSettingsDialog");
        UvcUsbDeviceInfo d;
        d.productName = "Test Cam 9000";
        provider.list = {d};
        provider.camera = &camera;
    }

    // Exposure time with auto exposure, focus with auto focus, gain, white balance with its auto
    // control, brightness and power line frequency limited to 1..2.
    void fullCamera()
    {
        camera.descriptors = UvcDescriptorBuilder()
                                 .videoControlInterface(0)
                                 .cameraTerminal(kCt, (1u << 1) | (1u << 3) | (1u << 5) | (1u << 17))
                                 .processingUnit(kPu, (1u << 0) | (1u << 6) | (1u << 9) | (1u << 10) | (1u << 12))
                                 .build();
        range(kCt, 0x04, 4, 3, 2047, 1, 156, 333);
        camera.answer(kCt, 0x02, GET_CUR, {8});
        camera.answer(kCt, 0x02, GET_RES, {0x09});
        range(kCt, 0x06, 2, 0, 250, 5, 0, 40);
        camera.answer(kCt, 0x08, GET_CUR, {0});
        camera.answer(kCt, 0x08, GET_DEF, {1});
        range(kPu, 0x02, 2, -64, 64, 1, 0, -10);
        range(kPu, 0x04, 2, 0, 100, 0, 10, 20);
        range(kPu, 0x0A, 2, 2800, 6500, 10, 4600, 4600);
        camera.answer(kPu, 0x0B, GET_CUR, {0});
        camera.answer(kPu, 0x0B, GET_DEF, {1});
        range(kPu, 0x05, 1, 1, 2, 1, 2, 3);
    }

    void range(uint8_t unit, uint8_t selector, int size, int min, int max, int res, int def, int cur)
    {
        camera.answerValue(unit, selector, GET_MIN, min, size);
        camera.answerValue(unit, selector, GET_MAX, max, size);
        camera.answerValue(unit, selector, GET_RES, res, size);
        camera.answerValue(unit, selector, GET_DEF, def, size);
        camera.answerValue(unit, selector, GET_CUR, cur, size);
    }

    static QStringList rowLabels(QGroupBox* box)
    {
        QStringList out;
        auto* form = qobject_cast<QFormLayout*>(box->layout());
        for (int r = 0; r < form->rowCount(); ++r)
            if (auto* label = qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::LabelRole)->widget()))
                out << label->text();
        return out;
    }

    static QStringList groupTitles(QDialog& dialog)
    {
        QStringList out;
        for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
            out << box->title();
        return out;
    }

    static void shot(QDialog& dialog, const char* name)
    {
        if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
            dialog.grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath(name));
    }

    std::vector<FakeUvcRequest> sets() const
    {
        std::vector<FakeUvcRequest> out;
        for (const FakeUvcRequest& r : camera.requests)
            if (r.request == 0x01)
                out.push_back(r);
        return out;
    }
};

TEST_F(CameraDialogFixture, FullCameraRowsAutoBoxesAndValues)
{
    fullCamera();
    CameraSettingsDialog dialog("usb-1", "Test Cam 9000", nullptr, &provider);
    dialog.show();
    shot(dialog, "camera-full.png");
    EXPECT_EQ(dialog.windowTitle(), "Camera Settings");
    EXPECT_EQ(groupTitles(dialog), (QStringList{"Exposure", "Focus / Zoom", "White balance", "Image"}));
    const auto boxes = dialog.findChildren<QGroupBox*>();
    EXPECT_EQ(rowLabels(boxes[0]), (QStringList{"Exposure time:", "Gain:"}));
    EXPECT_EQ(rowLabels(boxes[1]), (QStringList{"Focus:"}));
    EXPECT_EQ(rowLabels(boxes[2]), (QStringList{"White balance:"}));
    EXPECT_EQ(rowLabels(boxes[3]), (QStringList{"Brightness:", "Power line frequency:"}));

    // Exposure: auto on (mode 8), so the slider is disabled; 333 shows as 1/30 s.
    const auto autoBoxes = boxes[0]->findChildren<QCheckBox*>();
    ASSERT_EQ(autoBoxes.size(), 1);
    EXPECT_EQ(autoBoxes[0]->text(), "Auto");
    EXPECT_TRUE(autoBoxes[0]->isChecked());
    auto* exposure = boxes[0]->findChildren<QSlider*>()[0];
    EXPECT_FALSE(exposure->isEnabled());
    QStringList texts;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("1/30 s"));
    EXPECT_TRUE(texts.contains("4600 K"));
    EXPECT_EQ(boxes[0]->findChildren<QSlider*>()[1]->singleStep(), 1);   // gain resolution 0

    // Power line frequency 1..2: only 50 and 60 Hz; current 3 is outside, the first stays.
    auto* menu = boxes[3]->findChild<QComboBox*>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->count(), 2);
    EXPECT_EQ(menu->itemText(0), "50 Hz");
    EXPECT_EQ(menu->itemText(1), "60 Hz");
    EXPECT_EQ(menu->currentIndex(), 0);

    // White balance: turning Auto on disables the slider and moves it, without writing, to what
    // the camera now reports; turning it off writes the slider's value.
    auto* wbAuto = boxes[2]->findChild<QCheckBox*>();
    auto* wb = boxes[2]->findChild<QSlider*>();
    EXPECT_TRUE(wb->isEnabled());
    camera.requests.clear();
    camera.answerValue(kPu, 0x0A, GET_CUR, 5100, 2);
    wbAuto->click();
    EXPECT_FALSE(wb->isEnabled());
    EXPECT_EQ(wb->value(), 5100);
    ASSERT_EQ(sets().size(), 1u);
    EXPECT_EQ(sets()[0].selector, 0x0B);
    EXPECT_EQ(sets()[0].data, (std::vector<uint8_t>{1}));
    camera.requests.clear();
    wbAuto->click();
    EXPECT_TRUE(wb->isEnabled());
    ASSERT_EQ(sets().size(), 2u);
    EXPECT_EQ(sets()[1].selector, 0x0A);
    EXPECT_EQ(sets()[1].data, (std::vector<uint8_t>{0xEC, 0x13}));   // 5100

    // Exposure auto off writes manual mode 1 and then the slider's value.
    camera.requests.clear();
    autoBoxes[0]->click();
    ASSERT_EQ(sets().size(), 2u);
    EXPECT_EQ(sets()[0].data, (std::vector<uint8_t>{1}));
    EXPECT_TRUE(exposure->isEnabled());

    // Restore Defaults: the exposure Auto box on again (mode 9 -> automatic value 8), the exposure
    // slider to its default 156, which differs from 333 and is written.
    camera.requests.clear();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults)->click();
    EXPECT_TRUE(autoBoxes[0]->isChecked());
    EXPECT_EQ(exposure->value(), 156);
    bool wroteAuto = false, wroteExposure = false;
    for (const FakeUvcRequest& r : sets()) {
        wroteAuto = wroteAuto || (r.unit == kCt && r.selector == 0x02 && r.data == std::vector<uint8_t>{8});
        wroteExposure = wroteExposure || (r.unit == kCt && r.selector == 0x04 && r.data == std::vector<uint8_t>{156, 0, 0, 0});
    }
    EXPECT_TRUE(wroteAuto);
    EXPECT_TRUE(wroteExposure);
}

TEST_F(CameraDialogFixture, ProcessingUnitOnlyCamera)
{
    camera.descriptors = UvcDescriptorBuilder().videoControlInterface(0).processingUnit(kPu, (1u << 9) | (1u << 6) | (1u << 1)).build();
    range(kPu, 0x04, 2, 0, 100, 1, 10, 20);
    range(kPu, 0x0A, 2, 2800, 6500, 10, 4600, 4600);
    range(kPu, 0x03, 2, 0, 10, 1, 5, 5);
    CameraSettingsDialog dialog("usb-1", "Test Cam 9000", nullptr, &provider);
    dialog.show();
    shot(dialog, "camera-pu-only.png");
    EXPECT_EQ(groupTitles(dialog), (QStringList{"Exposure", "White balance", "Image"}));
    EXPECT_EQ(rowLabels(dialog.findChildren<QGroupBox*>()[0]), (QStringList{"Gain:"}));
    EXPECT_TRUE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults)->isEnabled());
}

TEST_F(CameraDialogFixture, AutoExposureAloneIsAPlainToggle)
{
    camera.descriptors = UvcDescriptorBuilder().videoControlInterface(0).cameraTerminal(kCt, 1u << 1).build();
    camera.answer(kCt, 0x02, GET_CUR, {1});
    CameraSettingsDialog dialog("usb-1", "Test Cam 9000", nullptr, &provider);
    auto* box = dialog.findChild<QGroupBox*>();
    ASSERT_TRUE(box);
    EXPECT_EQ(rowLabels(box), (QStringList{"Auto exposure:"}));
    auto* toggle = box->findChild<QCheckBox*>();
    EXPECT_TRUE(toggle->text().isEmpty());
    EXPECT_FALSE(toggle->isChecked());
    toggle->click();
    EXPECT_EQ(sets().back().data, (std::vector<uint8_t>{2}));   // no GET_RES: automatic mode 2
}

TEST_F(CameraDialogFixture, UnreachableCameraShowsLabelAndKeepsGeometry)
{
    provider.list.clear();
    {
        CameraSettingsDialog dialog("usb-1", "Test Cam 9000", nullptr, &provider);
        EXPECT_TRUE(dialog.findChildren<QGroupBox*>().isEmpty());
        auto* label = dialog.findChild<QLabel*>("m_emptyLabel");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "This camera does not expose any adjustable settings.");
        EXPECT_FALSE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults)->isEnabled());
        EXPECT_GE(dialog.minimumWidth(), 400);
        dialog.show();
        dialog.resize(520, 330);
        dialog.reject();
    }
    EXPECT_TRUE(QSettings().contains("CameraSettingsDialog/geometry"));
    CameraSettingsDialog again("usb-1", "Test Cam 9000", nullptr, &provider);
    EXPECT_EQ(again.size(), QSize(520, 330));
}

// The same dialog under the real pointer and keyboard of the test display: a click on the white
// balance's "Auto" box, a click on the brightness slider and the Right key on it, Restore
// Defaults and Close, each reaching the camera as a SET_CUR of the control it names.
TEST_F(CameraDialogFixture, RealClicksAndKeysReachTheCamera)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    fullCamera();
    CameraSettingsDialog dialog("usb-1", "Test Cam 9000", nullptr, &provider);
    dialog.move(100, 80);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    const auto boxes = dialog.findChildren<QGroupBox*>();
    ASSERT_EQ(boxes.size(), 4);
    const auto click = [](QWidget* w, QPoint at) {
        const bool clicked = XdoTool::click(w->mapToGlobal(at));
        QTest::qWait(300);
        return clicked;
    };
    const auto wroteTo = [&](uint8_t unit, uint8_t selector) {
        std::vector<std::vector<uint8_t>> out;
        for (const FakeUvcRequest& r : sets())
            if (r.unit == unit && r.selector == selector)
                out.push_back(r.data);
        return out;
    };

    // White balance Auto on: the automatic control written, the slider disabled.
    auto* wbAuto = boxes[2]->findChild<QCheckBox*>();
    auto* wb = boxes[2]->findChild<QSlider*>();
    camera.requests.clear();
    ASSERT_TRUE(click(wbAuto, wbAuto->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wbAuto->isChecked(); }, 5000));
    EXPECT_FALSE(wb->isEnabled());
    EXPECT_EQ(wroteTo(kPu, 0x0B), (std::vector<std::vector<uint8_t>>{{1}}));

    // Brightness (-64..64, now -10): a click on the slider's groove right of the handle moves it
    // up; Right then moves it one step. Each value reaches the camera as it is shown.
    auto* brightness = boxes[3]->findChild<QSlider*>();
    ASSERT_TRUE(brightness);
    camera.requests.clear();
    ASSERT_TRUE(click(brightness, QPoint(brightness->width() - 4, brightness->height() / 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return brightness->value() > -10; }, 5000));
    const int clicked = brightness->value();
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Right")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return brightness->value() == clicked + 1; }, 5000));
    const auto bytes = [](int v) { return std::vector<uint8_t>{uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF)}; };
    const std::vector<std::vector<uint8_t>> brightnessSets = wroteTo(kPu, 0x02);
    ASSERT_FALSE(brightnessSets.empty());
    EXPECT_EQ(brightnessSets.back(), bytes(clicked + 1));
    QStringList texts;
    for (QLabel* l : boxes[3]->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QString::number(clicked + 1))) << texts.join(QLatin1Char('|')).toStdString();
    shot(dialog, "camera-real-input.png");

    // Restore Defaults: brightness back to 0 and white balance Auto back to its default (on),
    // both written.
    camera.requests.clear();
    QPushButton* restore = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults);
    ASSERT_TRUE(click(restore, restore->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return brightness->value() == 0; }, 5000));
    ASSERT_FALSE(wroteTo(kPu, 0x02).empty());
    EXPECT_EQ(wroteTo(kPu, 0x02).back(), bytes(0));

    // Close.
    QPushButton* close = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    ASSERT_TRUE(click(close, close->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_TRUE(QSettings().contains("CameraSettingsDialog/geometry"));
}

// On this computer's own camera layer: a camera id with no video device behind it (as here, where
// the media framework lists no camera) shows the empty-camera label; Restore Defaults is off and
// a real click on Close closes the dialog.
TEST(CameraSettingsDialogPlatform, ACameraThatIsNotThereShowsTheEmptyLabelAndCloses)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    CameraSettingsDialog dialog("/dev/video97", "Missing Camera");
    dialog.move(100, 80);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    auto* label = dialog.findChild<QLabel*>("m_emptyLabel");
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(dialog.findChildren<QGroupBox*>().isEmpty());
    EXPECT_FALSE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults)->isEnabled());
    if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
        dialog.grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath("camera-missing.png"));
    QPushButton* close = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    ASSERT_TRUE(XdoTool::click(close->mapToGlobal(close->rect().center())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
}

TEST(CameraSettingsDialogText, ValueTexts)
{
    struct Case { int id, value; const char* text; };
    const Case cases[] = {
        {UvcExposureTime, 333, "1/30 s"}, {UvcExposureTime, 10000, "1 s"}, {UvcExposureTime, 12345, "1.23 s"},
        {UvcExposureTime, 0, "0"},        {UvcWhiteBalance, 4600, "4600 K"}, {UvcBrightness, -10, "-10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraSettingsDialog::valueText(c.id, c.value), c.text) << c.value;
}

} // namespace CameraSettingsDialogTests
