#include "core/camera/UvcCameraControls.h"
#include "platform/camera/LinuxUvcDevice.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "fakes/FakeUvcDevice.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace LinuxUvcDeviceTests {

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A sysfs tree as the kernel lays out one USB camera with its video node, in a temporary folder.
struct SysfsTree
{
    QString root = TestEnv::makeTempDir("sysfs");
    QString device = root + "/devices/pci0000:00/0000:00:14.0/usb1/1-2";

    SysfsTree()
    {
        const QByteArray deviceDescriptor("\x12\x01\x00\x02\xef\x02\x01\x40\x6d\x04\x25\x08\x12\x00\x02\x00\x01\x01", 18);
        const QByteArray config = UvcDescriptorBuilder().videoControlInterface(0).processingUnit(3, 0x1).build();
        writeFile(device + "/product", "HD Webcam C270\n");
        writeFile(device + "/idVendor", "046d\n");
        writeFile(device + "/idProduct", "0825\n");
        writeFile(device + "/busnum", "1\n");
        writeFile(device + "/devnum", "5\n");
        writeFile(device + "/descriptors", deviceDescriptor + config);
        QDir().mkpath(device + "/1-2:1.0/video4linux/video0");
        QDir().mkpath(root + "/bus/usb/devices");
        QFile::link(device, root + "/bus/usb/devices/1-2");
        QFile::link(device + "/1-2:1.0", root + "/bus/usb/devices/1-2:1.0");
        QDir().mkpath(root + "/class/video4linux/video0");
        QFile::link(device + "/1-2:1.0", root + "/class/video4linux/video0/device");
    }
};

TEST(LinuxUvcDevice, ListsUsbDevicesAndLocatesTheVideoNode)
{
    SysfsTree tree;
    LinuxUvcDeviceProvider provider(tree.root);
    const auto devices = provider.devices();
    ASSERT_EQ(devices.size(), 1u);   // the interface entry is not a device
    EXPECT_EQ(devices[0].productName, "HD Webcam C270");
    EXPECT_EQ(devices[0].vendorId, 0x046d);
    EXPECT_EQ(devices[0].productId, 0x0825);
    EXPECT_EQ(devices[0].location, (1u << 16) | 5u);
    EXPECT_EQ(provider.locationOfCamera("/dev/video0"), (1u << 16) | 5u);
    EXPECT_FALSE(provider.locationOfCamera("/dev/video9").has_value());
    EXPECT_FALSE(provider.locationOfCamera("usb-cam").has_value());
}

// A node that answers no UVC request (here /dev/null and a plain file) leaves the camera without controls.
TEST(LinuxUvcDevice, NodeThatIsNoCameraGivesNoControls)
{
    SysfsTree tree;
    LinuxUvcDeviceProvider provider(tree.root);
    LogCapture log;
    auto c = UvcCameraControls::open("/dev/null", "HD Webcam C270", &provider);
    EXPECT_TRUE(c->hasProcessingUnit());   // the descriptors came from sysfs
    EXPECT_FALSE(c->isAvailable());
    const QStringList warnings = log.lines("(Warning)");
    EXPECT_TRUE(warnings.contains("UVC: GET_CUR failed for 'Brightness' - skipping")) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.contains("UVC: device for 'HD Webcam C270' advertised no usable controls"));

    const QString plain = TestEnv::makeTempDir("node") + "/plain";
    writeFile(plain, "not a camera");
    QString error;
    auto device = LinuxUvcDeviceProvider::openNode(plain, QByteArray(), &error);
    ASSERT_TRUE(device);
    uint8_t data[4] = {};
    EXPECT_NE(device->query(3, 2, 0x81, data, 2), 0);
    EXPECT_FALSE(LinuxUvcDeviceProvider::openNode(plain + ".missing", QByteArray(), &error));
    EXPECT_TRUE(error.contains("plain.missing"));
}

TEST(LinuxUvcDevice, MissingSysfsOrNodeGivesUnavailable)
{
    LinuxUvcDeviceProvider provider(TestEnv::makeTempDir("empty"));
    LogCapture log;
    EXPECT_TRUE(provider.devices().empty());
    EXPECT_FALSE(UvcCameraControls::open("/dev/video0", "Any Camera", &provider)->isAvailable());
    EXPECT_FALSE(log.lines("(Warning)").isEmpty());
}

// Only where a camera is plugged in (never in CI): lists what the real camera offers.
TEST(LinuxUvcDevice, RealCameraListsControls)
{
    const QStringList nodes = QDir("/dev").entryList({"video*"}, QDir::System);
    if (nodes.isEmpty())
        GTEST_SKIP() << "no /dev/video* camera on this machine";
    LinuxUvcDeviceProvider provider;
    const QString node = "/dev/" + nodes.first();
    auto c = UvcCameraControls::open(node.toUtf8(), QString(), &provider);
    for (const UvcControlInfo& i : c->controls())
        std::printf("%s: %d..%d step %d default %d current %d\n", uvcControlDescription(i.id).name, i.minimum,
                    i.maximum, i.step, i.defaultValue, i.current);
    SUCCEED();
}

} // namespace LinuxUvcDeviceTests
