#pragma once
// LinuxUvcDevice: the UVC device layer over sysfs and the uvcvideo driver. USB devices come from
// <sysfs>/bus/usb/devices (product, idVendor, idProduct, busnum and devnum; the location is
// busnum << 16 | devnum), the configuration descriptors from the device's "descriptors" file, and
// the requests go through the driver's UVCIOC_CTRL_QUERY on the camera's /dev/videoN node. No raw
// USB access and no detaching of the driver.

#include "platform/camera/UvcDevice.h"

class LinuxUvcDeviceProvider : public UvcDeviceProvider
{
public:
    /// `sysfsRoot` is "/sys" except in tests.
    explicit LinuxUvcDeviceProvider(QString sysfsRoot = QStringLiteral("/sys"));

    std::vector<UvcUsbDeviceInfo> devices() override;
    /// For a "/dev/videoN" id: the location of the USB device the node's sysfs entry lies under.
    std::optional<uint32_t> locationOfCamera(const QByteArray& cameraId) override;
    /// Reads the descriptors of `device` and opens the camera id's video node for requests.
    std::unique_ptr<UvcDevice> open(const UvcUsbDeviceInfo& device, const QByteArray& cameraId,
                                    QString* error) override;

    /// Opens `node` for requests with `descriptors` as the configuration descriptor; for tests and
    /// for callers that know both already.
    static std::unique_ptr<UvcDevice> openNode(const QString& node, QByteArray descriptors, QString* error);

private:
    QString root;
};
