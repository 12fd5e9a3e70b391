#pragma once
// UvcCameraControls: the picture controls of a USB (UVC) camera - exposure, focus, zoom, white
// balance, the image controls - read and written through UVC control requests to the camera's
// VideoControl interface. Finds the USB device that belongs to a camera the media framework lists,
// walks its descriptors for the camera terminal and the processing unit, reads every control's
// range, default and present value at opening, and afterwards reads and writes single values.
// Everything it has to say goes to the log; it never throws.
//
// The device itself is reached through UvcDeviceProvider (platform/camera). GUI thread only.

#include "platform/camera/UvcDevice.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum class UvcControlKind : int { Range = 0, Toggle = 1, Menu = 2 };

enum UvcControlId : int {
    UvcAutoExposure = 0,
    UvcExposureTime = 1,
    UvcFocus = 2,
    UvcAutoFocus = 3,
    UvcZoom = 4,
    UvcBrightness = 5,
    UvcContrast = 6,
    UvcSaturation = 7,
    UvcSharpness = 8,
    UvcGamma = 9,
    UvcHue = 10,
    UvcGain = 11,
    UvcBacklightCompensation = 12,
    UvcWhiteBalance = 13,
    UvcAutoWhiteBalance = 14,
    UvcPowerLineFrequency = 15,
    UvcControlCount = 16
};

struct UvcControlDescription
{
    UvcControlKind kind = UvcControlKind::Range;
    const char* name = "";
    int autoPartner = UvcControlCount;   ///< the automatic control governing this one; 16 none
};

/// The static description of a control; ids of 16 or more give a nameless Range without partner.
UvcControlDescription uvcControlDescription(int id);

struct UvcControlInfo
{
    int32_t id = 0;
    int32_t kind = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t step = 1;
    int32_t defaultValue = 0;
    int32_t current = 0;
};

class UvcCameraControls
{
public:
    UvcCameraControls(const UvcCameraControls&) = delete;
    UvcCameraControls& operator=(const UvcCameraControls&) = delete;
    ~UvcCameraControls();

    /// Always a controller; without device and controls when the camera cannot be reached.
    /// Without a provider the platform's own is used.
    static std::unique_ptr<UvcCameraControls> open(const QByteArray& cameraId, const QString& description,
                                                   UvcDeviceProvider* provider = nullptr);

    /// Closes the device (once) and forgets the controls.
    void close();

    bool isAvailable() const { return device != nullptr && !list.empty(); }
    const std::vector<UvcControlInfo>& controls() const { return list; }
    bool hasControl(int id) const { return controlInfo(id).has_value(); }
    std::optional<UvcControlInfo> controlInfo(int id) const;
    /// One GET_CUR; for auto exposure 1 when the camera's mode is not manual (1), else 0.
    std::optional<int32_t> readValue(int id);
    /// One SET_CUR; for auto exposure non-zero writes the automatic mode, 0 writes manual (1).
    bool setValue(int id, int32_t value);

    /// The camera matching rule on its own: the candidate among `devices` (an index), or none.
    /// `expectedLocation` comes from a "0x..." part of the id or from the provider. Logs the
    /// candidates it takes.
    static std::optional<size_t> matchDevice(const std::vector<UvcUsbDeviceInfo>& devices, const QString& description,
                                             std::optional<uint32_t> expectedLocation);
    /// The hexadecimal location after "0x" in a camera id, when there is one.
    static std::optional<uint32_t> locationInCameraId(const QByteArray& cameraId);
    /// Whether a camera description and a USB product name name the same camera.
    static bool namesMatch(const QString& description, const QString& productName);

    uint8_t videoControlInterface() const { return vcInterface; }
    uint8_t cameraTerminalId() const { return ctId; }
    uint8_t processingUnitId() const { return puId; }
    uint32_t cameraTerminalControls() const { return ctControls; }
    uint32_t processingUnitControls() const { return puControls; }
    bool hasCameraTerminal() const { return ctFound; }
    bool hasProcessingUnit() const { return puFound; }
    uint32_t automaticExposureMode() const { return autoExposureMode; }

private:
    UvcCameraControls() = default;
    void parseDescriptors(const QByteArray& config);
    void readControls(const QString& description);
    int get(uint8_t request, int row, int32_t* value);

    std::unique_ptr<UvcDevice> device;
    bool opened = false;
    uint8_t vcInterface = 0;
    uint8_t ctId = 0;
    uint8_t puId = 0;
    uint32_t ctControls = 0;
    uint32_t puControls = 0;
    bool ctFound = false;
    bool puFound = false;
    uint32_t autoExposureMode = 8;
    std::vector<UvcControlInfo> list;
};
