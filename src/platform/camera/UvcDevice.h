#pragma once
// UvcDevice: the few operations the UVC control layer needs from a USB camera: the USB devices
// present (name, ids, location), the configuration descriptor of one of them and the class-specific
// control requests to one of its VideoControl entities. UvcDeviceProvider finds and opens devices;
// the Linux form (LinuxUvcDevice) sits on sysfs and the uvcvideo driver, tests use a fake.
//
// Used on the GUI thread only; no locking.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

/// One USB device as the system lists it. A missing property is empty or 0.
struct UvcUsbDeviceInfo
{
    QString productName;
    uint32_t location = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    QString path;      ///< where the provider finds the device again (a sysfs folder on Linux)
};

class UvcDevice
{
public:
    virtual ~UvcDevice() = default;
    /// The configuration descriptor of index 0 with its interface and class descriptors; empty
    /// when it cannot be read.
    virtual QByteArray configurationDescriptor() = 0;
    /// One UVC request (GET_CUR 0x81 ... GET_DEF 0x87, SET_CUR 0x01) to `selector` of entity
    /// `unit`; `data` holds `size` bytes. 0 on success, else an error code.
    virtual int query(uint8_t unit, uint8_t selector, uint8_t request, uint8_t* data, uint16_t size) = 0;
};

class UvcDeviceProvider
{
public:
    virtual ~UvcDeviceProvider() = default;
    /// The USB devices present, in the order they are to be visited.
    virtual std::vector<UvcUsbDeviceInfo> devices() = 0;
    /// The location of the USB device a camera id names, when the id itself names one.
    virtual std::optional<uint32_t> locationOfCamera(const QByteArray& cameraId) = 0;
    /// Opens a device; null with `error` set when it cannot be opened.
    virtual std::unique_ptr<UvcDevice> open(const UvcUsbDeviceInfo& device, const QByteArray& cameraId,
                                            QString* error) = 0;
};
