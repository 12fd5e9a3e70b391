#include "core/camera/UvcCameraControls.h"

#include "common/LogCapture.h"
#include "fakes/FakeUvcDevice.h"

#include <gtest/gtest.h>

#include <random>

namespace UvcCameraControlsTests {

constexpr uint8_t kCt = 1, kPu = 3;
constexpr uint8_t GET_CUR = 0x81, GET_MIN = 0x82, GET_MAX = 0x83, GET_RES = 0x84, GET_DEF = 0x87;

UvcUsbDeviceInfo usb(const QString& name, uint32_t location)
{
    UvcUsbDeviceInfo d;
    d.productName = name;
    d.location = location;
    d.vendorId = 0x046d;
    d.productId = 0x0825;
    return d;
}

// A camera with auto exposure, exposure time and focus on the terminal and brightness, contrast,
// white balance, auto white balance and power line frequency on the processing unit.
struct UvcFixture : ::testing::Test
{
    FakeUvcCamera camera;
    FakeUvcProvider provider;

    void SetUp() override
    {
        camera.descriptors = UvcDescriptorBuilder()
                                 .videoControlInterface(0)
                                 .cameraTerminal(kCt, (1u << 1) | (1u << 3) | (1u << 5))
                                 .processingUnit(kPu, (1u << 0) | (1u << 1) | (1u << 6) | (1u << 10) | (1u << 12))
                                 .build();
        camera.answer(kCt, 0x02, GET_CUR, {8});
        camera.answer(kCt, 0x02, GET_RES, {0x0A});
        camera.answerValue(kCt, 0x04, GET_CUR, 333, 4);
        camera.answerValue(kCt, 0x04, GET_MIN, 3, 4);
        camera.answerValue(kCt, 0x04, GET_MAX, 2047, 4);
        camera.answerValue(kCt, 0x04, GET_RES, 0, 4);
        camera.answerValue(kCt, 0x04, GET_DEF, 250, 4);
        camera.answerValue(kCt, 0x06, GET_CUR, 40, 2);   // focus: no range answers at all
        camera.answer(kPu, 0x02, GET_CUR, {0xF6, 0xFF});  // brightness -10
        camera.answer(kPu, 0x02, GET_MIN, {0x80, 0xFF});  // -128
        camera.answer(kPu, 0x02, GET_MAX, {0x7F, 0x00});
        camera.answerValue(kPu, 0x02, GET_RES, 1, 2);
        camera.answerValue(kPu, 0x02, GET_DEF, 0, 2);
        camera.answer(kPu, 0x03, GET_CUR, {0xF6, 0xFF});  // contrast is unsigned: 65526
        camera.answerValue(kPu, 0x03, GET_RES, 5, 2);
        camera.answerValue(kPu, 0x0A, GET_CUR, 4600, 2);
        camera.answerValue(kPu, 0x05, GET_CUR, 1, 1);
        camera.answerValue(kPu, 0x05, GET_MIN, 0, 1);
        camera.answerValue(kPu, 0x05, GET_MAX, 2, 1);
        camera.answerValue(kPu, 0x0B, GET_CUR, 0, 1);   // auto white balance off, default on
        camera.answerValue(kPu, 0x0B, GET_DEF, 1, 1);
        provider.camera = &camera;
        provider.list = {usb("Other Device", 0x100000), usb("HD Webcam C270", 0x14100000)};
    }

    std::unique_ptr<UvcCameraControls> open() { return UvcCameraControls::open("0x14100000046d0825", "HD Webcam C270", &provider); }
};

TEST(UvcCameraMatching, NameRules)
{
    struct Case { const char* description; const char* product; bool match; };
    const Case cases[] = {
        {"HD Webcam C270", "hd webcam", true},          // description contains the product
        {"Cam", "USB Cam Pro", true},                   // contained in it
        {"Logitech C925 Webcam", "C925 Stream", true},   // model number ending in a digit
        {"Logitech C925e Webcam", "C925e Stream", false},  // no digit at either end
        {"FaceTime Camera (Built-in)", "USB Camera", false},  // long parts have no digit at an end
        {"Cam 123", "x12y", false},                     // part too short
        {"", "anything", false},
        {"anything", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UvcCameraControls::namesMatch(c.description, c.product), c.match) << c.description << " / " << c.product;
}

TEST(UvcCameraMatching, LocationInIdAndCandidateChoice)
{
    EXPECT_EQ(UvcCameraControls::locationInCameraId("0x14100000046d0825"), 0x14100000u);
    EXPECT_EQ(UvcCameraControls::locationInCameraId("USB 0XABcd"), 0xABCDu);
    EXPECT_FALSE(UvcCameraControls::locationInCameraId("/dev/video0").has_value());
    EXPECT_FALSE(UvcCameraControls::locationInCameraId("0xzz12").has_value());

    LogCapture log;
    // Two name matches: the last one visited wins; a location match ends the search at once.
    const std::vector<UvcUsbDeviceInfo> devices{usb("Cam A1234", 1), usb("Cam A1234 b", 2), usb("Other", 3), usb("Cam A1234", 4)};
    EXPECT_EQ(UvcCameraControls::matchDevice(devices, "Cam A1234", std::nullopt), size_t(3));
    EXPECT_EQ(UvcCameraControls::matchDevice(devices, "Cam A1234", 3u), size_t(2));
    EXPECT_EQ(UvcCameraControls::matchDevice(devices, "Cam A1234", 2u), size_t(1));
    EXPECT_FALSE(UvcCameraControls::matchDevice(devices, "Unrelated", 9u).has_value());
    EXPECT_TRUE(log.lines("(Message)").contains("UVC: candidate USB device 'Other' loc=0x3 vid=0x46d pid=0x825 (location match)"));
}

TEST_F(UvcFixture, ReadsControlsInMapOrderWithRangesAndCoding)
{
    LogCapture log;
    auto c = open();
    ASSERT_TRUE(c->isAvailable());
    EXPECT_EQ(c->cameraTerminalId(), kCt);
    EXPECT_EQ(c->processingUnitId(), kPu);
    EXPECT_EQ(c->automaticExposureMode(), 8u);   // 0x0A has bit value 8

    std::vector<int> ids;
    for (const UvcControlInfo& i : c->controls())
        ids.push_back(i.id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 5, 6, 13, 15, 14}));

    struct Expect { int id; int kind, min, max, step, def, cur; };
    const Expect expected[] = {
        {UvcAutoExposure, 1, 0, 1, 1, 1, 1},
        {UvcExposureTime, 0, 3, 2047, 1, 250, 333},   // resolution 0 -> step 1
        {UvcFocus, 0, 0, 0, 1, 40, 40},               // failed range requests fall back
        {UvcBrightness, 0, -128, 127, 1, 0, -10},     // signed: sign-extended
        {UvcContrast, 0, 0, 0, 5, 65526, 65526},      // unsigned: not
        {UvcPowerLineFrequency, 2, 0, 2, 1, 1, 1},
        {UvcAutoWhiteBalance, 1, 0, 1, 1, 1, 0},
    };
    for (const Expect& e : expected) {
        const auto info = c->controlInfo(e.id);
        ASSERT_TRUE(info) << e.id;
        EXPECT_EQ((std::vector<int>{info->kind, info->minimum, info->maximum, info->step, info->defaultValue, info->current}),
                  (std::vector<int>{e.kind, e.min, e.max, e.step, e.def, e.cur}))
            << uvcControlDescription(e.id).name;
    }
    EXPECT_FALSE(c->hasControl(UvcZoom));
    const QStringList messages = log.lines("(Message)");
    EXPECT_TRUE(messages.contains("UVC: 'HD Webcam C270' VC iface=0 CT id=1 (0x2a) PU id=3 (0x1443)")) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.contains("UVC: control 'Brightness' min=-128 max=127 step=1 cur=-10"));
}

TEST_F(UvcFixture, AutomaticExposureModeFromResolutionBitmap)
{
    const std::pair<uint8_t, uint32_t> cases[] = {{0x0A, 8}, {0x06, 2}, {0x05, 4}, {0x01, 2}};
    for (const auto& [bitmap, mode] : cases) {
        camera.answer(kCt, 0x02, GET_RES, {bitmap});
        EXPECT_EQ(open()->automaticExposureMode(), mode) << int(bitmap);
    }
    camera.answers.erase({kCt, 0x02, GET_RES});
    EXPECT_EQ(open()->automaticExposureMode(), 2u);
}

TEST_F(UvcFixture, WritesAndReadsWithExposureModeTranslation)
{
    auto c = open();
    camera.requests.clear();

    EXPECT_TRUE(c->setValue(UvcAutoExposure, 1));
    EXPECT_TRUE(c->setValue(UvcAutoExposure, 0));
    EXPECT_TRUE(c->setValue(UvcBrightness, -2));
    EXPECT_TRUE(c->setValue(UvcExposureTime, 0x01020304));
    ASSERT_EQ(camera.requests.size(), 4u);
    EXPECT_EQ(camera.requests[0].data, (std::vector<uint8_t>{8}));
    EXPECT_EQ(camera.requests[1].data, (std::vector<uint8_t>{1}));
    EXPECT_EQ(camera.requests[2].data, (std::vector<uint8_t>{0xFE, 0xFF}));
    EXPECT_EQ(camera.requests[2].unit, kPu);
    EXPECT_EQ(camera.requests[2].selector, 0x02);
    EXPECT_EQ(camera.requests[3].data, (std::vector<uint8_t>{4, 3, 2, 1}));

    EXPECT_EQ(c->readValue(UvcAutoExposure), 0);   // mode 1 is manual
    EXPECT_EQ(c->readValue(UvcBrightness), -2);
    camera.requests.clear();
    EXPECT_FALSE(c->setValue(16, 1));
    EXPECT_FALSE(c->readValue(16).has_value());
    EXPECT_TRUE(camera.requests.empty());

    LogCapture log;
    camera.setResult = 0x20;
    EXPECT_FALSE(c->setValue(UvcBrightness, 3));
    EXPECT_TRUE(log.lines("(Warning)").contains("UVC: SET_CUR failed for control 0x2 (0x20)"));

    c->close();
    EXPECT_FALSE(c->setValue(UvcBrightness, 1));
    EXPECT_FALSE(c->readValue(UvcBrightness).has_value());
    EXPECT_FALSE(c->isAvailable());
}

TEST_F(UvcFixture, UnreachableCameraGivesEmptyControllerAndLogs)
{
    LogCapture log;
    EXPECT_FALSE(UvcCameraControls::open("/dev/video7", "Nothing Like It", &provider)->isAvailable());
    EXPECT_TRUE(log.lines("(Warning)").contains(
        "UVC: no USB device matched camera 'Nothing Like It' (id '/dev/video7') - camera controls unavailable"));

    provider.failOpen = true;
    EXPECT_FALSE(open()->isAvailable());
    provider.failOpen = false;

    camera.answers.clear();   // every GET_CUR fails
    auto c = open();
    EXPECT_FALSE(c->isAvailable());
    const QStringList warnings = log.lines("(Warning)");
    EXPECT_TRUE(warnings.contains("UVC: GET_CUR failed for 'Brightness' - skipping"));
    EXPECT_TRUE(warnings.contains("UVC: device for 'HD Webcam C270' advertised no usable controls"));
}

TEST_F(UvcFixture, DescriptorEdgeCases)
{
    // Control size 0 on the unit: found, but nothing offered; above 4: only 4 bytes read.
    camera.descriptors = UvcDescriptorBuilder().videoControlInterface(2).processingUnit(kPu, 0, 0).build();
    auto c = open();
    EXPECT_TRUE(c->hasProcessingUnit());
    EXPECT_EQ(c->videoControlInterface(), 2);
    EXPECT_TRUE(c->controls().empty());

    camera.descriptors = UvcDescriptorBuilder().videoControlInterface(0).processingUnit(kPu, 0xFFFFFFFF, 6).build();
    EXPECT_EQ(open()->processingUnitControls(), 0xFFFFFFFFu);

    // Units outside a VideoControl interface (class 0x0E subclass 2 is VideoStreaming) count for nothing.
    camera.descriptors = UvcDescriptorBuilder().raw({9, 4, 1, 0, 1, 0x0E, 0x02, 0, 0}).processingUnit(kPu, 1).build();
    EXPECT_FALSE(open()->hasProcessingUnit());

    // A total length beyond the bytes, and a unit whose length runs past the end: read up to the
    // bytes there are and no further.
    QByteArray cut = UvcDescriptorBuilder().videoControlInterface(0).cameraTerminal(kCt, 0x2, 3).build();
    cut[2] = char(0xFF);
    cut[3] = char(0x7F);
    camera.descriptors = cut.left(cut.size() - 2);
    c = open();
    EXPECT_FALSE(c->hasCameraTerminal());
}

// Descriptor sets from outside may be anything: a fixed-seed walk over random and mutated sets
// must neither crash nor read past the buffer (the address sanitiser build checks the latter).
TEST_F(UvcFixture, HostileDescriptorsNeverCrash)
{
    std::mt19937 rng(71);
    const QByteArray good = camera.descriptors;
    for (int round = 0; round < 3000; ++round) {
        QByteArray b;
        if (round % 2 == 0) {
            b = good.left(int(rng() % (good.size() + 1)));
            for (int k = 0; k < 4 && !b.isEmpty(); ++k)
                b[int(rng() % b.size())] = char(rng());
        } else {
            b.resize(int(rng() % 64));
            for (char& ch : b)
                ch = char(rng());
        }
        // A copy on the heap of exactly this size, so an overread is an overread.
        camera.descriptors = QByteArray(b.constData(), b.size());
        auto c = open();
        for (const UvcControlInfo& i : c->controls())
            EXPECT_LT(i.id, 16);
    }
}

} // namespace UvcCameraControlsTests
