#include "platform/camera/LinuxUvcDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/usb/video.h>
#include <linux/uvcvideo.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

QByteArray readSysfs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString readSysfsText(const QString& path)
{
    return QString::fromUtf8(readSysfs(path)).trimmed();
}

uint32_t readNumber(const QString& path, int base)
{
    bool ok = false;
    const uint32_t v = readSysfsText(path).toUInt(&ok, base);
    return ok ? v : 0;
}

uint32_t locationOf(const QString& deviceFolder)
{
    return (readNumber(deviceFolder + QStringLiteral("/busnum"), 10) << 16)
           | (readNumber(deviceFolder + QStringLiteral("/devnum"), 10) & 0xFFFF);
}

class LinuxUvcDevice : public UvcDevice
{
public:
    LinuxUvcDevice(int fd, QByteArray descriptors) : fd(fd), descriptors(std::move(descriptors)) {}
    ~LinuxUvcDevice() override { ::close(fd); }

    QByteArray configurationDescriptor() override { return descriptors; }

    int query(uint8_t unit, uint8_t selector, uint8_t request, uint8_t* data, uint16_t size) override
    {
        uvc_xu_control_query q{};
        q.unit = unit;
        q.selector = selector;
        q.query = request;
        q.size = size;
        q.data = data;
        if (::ioctl(fd, UVCIOC_CTRL_QUERY, &q) == 0)
            return 0;
        return errno != 0 ? errno : -1;
    }

private:
    int fd;
    QByteArray descriptors;
};

} // namespace

LinuxUvcDeviceProvider::LinuxUvcDeviceProvider(QString sysfsRoot) : root(std::move(sysfsRoot)) {}

std::vector<UvcUsbDeviceInfo> LinuxUvcDeviceProvider::devices()
{
    std::vector<UvcUsbDeviceInfo> out;
    const QDir dir(root + QStringLiteral("/bus/usb/devices"));
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (name.contains(QLatin1Char(':')))   // an interface, not a device
            continue;
        const QString folder = QFileInfo(dir.filePath(name)).canonicalFilePath();
        if (folder.isEmpty())
            continue;
        UvcUsbDeviceInfo info;
        info.path = folder;
        info.productName = readSysfsText(folder + QStringLiteral("/product"));
        info.vendorId = uint16_t(readNumber(folder + QStringLiteral("/idVendor"), 16));
        info.productId = uint16_t(readNumber(folder + QStringLiteral("/idProduct"), 16));
        info.location = locationOf(folder);
        out.push_back(std::move(info));
    }
    return out;
}

std::optional<uint32_t> LinuxUvcDeviceProvider::locationOfCamera(const QByteArray& cameraId)
{
    const QString node = QString::fromUtf8(cameraId);
    if (!node.startsWith(QStringLiteral("/dev/video")))
        return std::nullopt;
    const QString name = QFileInfo(node).fileName();
    QString folder = QFileInfo(root + QStringLiteral("/class/video4linux/") + name + QStringLiteral("/device"))
                         .canonicalFilePath();
    // The node hangs off a USB interface; its device is the nearest folder above with a bus number.
    const QString top = QFileInfo(root).canonicalFilePath();
    while (!folder.isEmpty() && folder != top && folder.startsWith(top)) {
        if (QFileInfo::exists(folder + QStringLiteral("/busnum")))
            return locationOf(folder);
        const QString up = QFileInfo(folder).path();
        if (up == folder)
            break;
        folder = up;
    }
    return std::nullopt;
}

std::unique_ptr<UvcDevice> LinuxUvcDeviceProvider::open(const UvcUsbDeviceInfo& device, const QByteArray& cameraId,
                                                        QString* error)
{
    QByteArray all = readSysfs(device.path + QStringLiteral("/descriptors"));
    // The file starts with the 18-byte device descriptor; configuration 0 follows it.
    if (all.size() >= 18 && uint8_t(all[0]) == 18 && uint8_t(all[1]) == 1)
        all = all.mid(18);
    else
        all.clear();
    QString node = QString::fromUtf8(cameraId);
    if (!node.startsWith(QStringLiteral("/dev/"))) {
        // The camera id names no node: take the first video node under the device.
        const QDir v4l(root + QStringLiteral("/class/video4linux"));
        for (const QString& name : v4l.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
            const QString target = QFileInfo(v4l.filePath(name) + QStringLiteral("/device")).canonicalFilePath();
            if (target.startsWith(device.path + QLatin1Char('/'))) {
                node = QStringLiteral("/dev/") + name;
                break;
            }
        }
    }
    return openNode(node, std::move(all), error);
}

std::unique_ptr<UvcDevice> LinuxUvcDeviceProvider::openNode(const QString& node, QByteArray descriptors, QString* error)
{
    const int fd = ::open(QFile::encodeName(node).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(node, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    return std::make_unique<LinuxUvcDevice>(fd, std::move(descriptors));
}
