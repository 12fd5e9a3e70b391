#include "core/camera/UvcCameraControls.h"

#include "core/Logger.h"
#include "platform/camera/LinuxUvcDevice.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstring>

namespace UvcWire {

enum Unit { CameraTerminal, ProcessingUnit };

struct UvcMapRow
{
    int id;
    Unit unit;
    uint8_t selector;
    int bit;         ///< in the unit's bmControls
    uint16_t length; ///< bytes
    bool isSigned;
};

// In the order the controls are listed.
constexpr std::array<UvcMapRow, 16> uvcMap{{
    {UvcAutoExposure, CameraTerminal, 0x02, 1, 1, false},
    {UvcExposureTime, CameraTerminal, 0x04, 3, 4, false},
    {UvcFocus, CameraTerminal, 0x06, 5, 2, false},
    {UvcAutoFocus, CameraTerminal, 0x08, 17, 1, false},
    {UvcZoom, CameraTerminal, 0x0B, 9, 2, false},
    {UvcBrightness, ProcessingUnit, 0x02, 0, 2, true},
    {UvcContrast, ProcessingUnit, 0x03, 1, 2, false},
    {UvcHue, ProcessingUnit, 0x06, 2, 2, true},
    {UvcSaturation, ProcessingUnit, 0x07, 3, 2, false},
    {UvcSharpness, ProcessingUnit, 0x08, 4, 2, false},
    {UvcGamma, ProcessingUnit, 0x09, 5, 2, false},
    {UvcWhiteBalance, ProcessingUnit, 0x0A, 6, 2, false},
    {UvcBacklightCompensation, ProcessingUnit, 0x01, 8, 2, false},
    {UvcGain, ProcessingUnit, 0x04, 9, 2, false},
    {UvcPowerLineFrequency, ProcessingUnit, 0x05, 10, 1, false},
    {UvcAutoWhiteBalance, ProcessingUnit, 0x0B, 12, 1, false},
}};

constexpr uint8_t GET_CUR = 0x81;
constexpr uint8_t GET_MIN = 0x82;
constexpr uint8_t GET_MAX = 0x83;
constexpr uint8_t GET_RES = 0x84;
constexpr uint8_t GET_DEF = 0x87;
constexpr uint8_t SET_CUR = 0x01;

int rowOf(int id)
{
    for (size_t i = 0; i < uvcMap.size(); ++i)
        if (uvcMap[i].id == id)
            return int(i);
    return -1;
}

int32_t decode(const uint8_t* data, const UvcMapRow& row)
{
    uint32_t v = 0;
    for (int i = 0; i < std::min<int>(row.length, 4); ++i)
        v |= uint32_t(data[i]) << (8 * i);
    if (row.isSigned && row.length < 4 && (v & (1u << (8 * row.length - 1))))
        v |= ~0u << (8 * row.length);
    return int32_t(v);
}

QString hex(uint32_t v)
{
    return QString::number(v, 16);
}

} // namespace UvcWire

using namespace UvcWire;

UvcControlDescription uvcControlDescription(int id)
{
    static const UvcControlDescription table[UvcControlCount] = {
        {UvcControlKind::Toggle, "Auto exposure", UvcControlCount},
        {UvcControlKind::Range, "Exposure time", UvcAutoExposure},
        {UvcControlKind::Range, "Focus", UvcAutoFocus},
        {UvcControlKind::Toggle, "Auto focus", UvcControlCount},
        {UvcControlKind::Range, "Zoom", UvcControlCount},
        {UvcControlKind::Range, "Brightness", UvcControlCount},
        {UvcControlKind::Range, "Contrast", UvcControlCount},
        {UvcControlKind::Range, "Saturation", UvcControlCount},
        {UvcControlKind::Range, "Sharpness", UvcControlCount},
        {UvcControlKind::Range, "Gamma", UvcControlCount},
        {UvcControlKind::Range, "Hue", UvcControlCount},
        {UvcControlKind::Range, "Gain", UvcControlCount},
        {UvcControlKind::Range, "Backlight compensation", UvcControlCount},
        {UvcControlKind::Range, "White balance", UvcAutoWhiteBalance},
        {UvcControlKind::Toggle, "Auto white balance", UvcControlCount},
        {UvcControlKind::Menu, "Power line frequency", UvcControlCount},
    };
    if (id < 0 || id >= UvcControlCount)
        return {};
    return table[id];
}

UvcCameraControls::~UvcCameraControls()
{
    close();
}

void UvcCameraControls::close()
{
    if (opened) {
        opened = false;
        device.reset();
    }
    device.reset();
    list.clear();
}

std::optional<uint32_t> UvcCameraControls::locationInCameraId(const QByteArray& cameraId)
{
    const QString id = QString::fromUtf8(cameraId);
    const int at = id.indexOf(QStringLiteral("0x"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const uint32_t v = id.mid(at + 2, 8).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return v;
}

bool UvcCameraControls::namesMatch(const QString& description, const QString& productName)
{
    if (description.isEmpty() || productName.isEmpty())
        return false;
    const QString d = description.toLower();
    const QString p = productName.toLower();
    if (d.contains(p) || p.contains(d))
        return true;
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    for (const QString& part : d.split(separators, Qt::SkipEmptyParts)) {
        if (part.size() >= 4 && (part.front().isDigit() || part.back().isDigit()) && p.contains(part))
            return true;
    }
    return false;
}

std::optional<size_t> UvcCameraControls::matchDevice(const std::vector<UvcUsbDeviceInfo>& devices,
                                                     const QString& description,
                                                     std::optional<uint32_t> expectedLocation)
{
    std::optional<size_t> candidate;
    for (size_t i = 0; i < devices.size(); ++i) {
        const UvcUsbDeviceInfo& d = devices[i];
        const bool byLocation = expectedLocation && *expectedLocation == d.location;
        const bool byName = !byLocation && namesMatch(description, d.productName);
        if (!byLocation && !byName)
            continue;
        logMessage(QStringLiteral("UVC: candidate USB device '%1' loc=0x%2 vid=0x%3 pid=0x%4 (%5)")
                       .arg(d.productName, hex(d.location), hex(d.vendorId), hex(d.productId),
                            byLocation ? QStringLiteral("location match") : QStringLiteral("name match")));
        candidate = i;
        if (byLocation)
            break;
    }
    return candidate;
}

std::unique_ptr<UvcCameraControls> UvcCameraControls::open(const QByteArray& cameraId, const QString& description,
                                                           UvcDeviceProvider* provider)
{
    std::unique_ptr<UvcCameraControls> c(new UvcCameraControls);
    static LinuxUvcDeviceProvider systemProvider;
    if (!provider)
        provider = &systemProvider;

    std::optional<uint32_t> expected = locationInCameraId(cameraId);
    if (!expected)
        expected = provider->locationOfCamera(cameraId);
    const std::vector<UvcUsbDeviceInfo> devices = provider->devices();
    const std::optional<size_t> candidate = matchDevice(devices, description, expected);
    if (!candidate) {
        logWarning(QStringLiteral("UVC: no USB device matched camera '%1' (id '%2') - camera controls unavailable")
                       .arg(description, QString::fromUtf8(cameraId)));
        return c;
    }
    QString error;
    c->device = provider->open(devices[*candidate], cameraId, &error);
    if (!c->device) {
        logWarning(QStringLiteral("UVC: opening the USB device failed (%1) - camera controls unavailable").arg(error));
        return c;
    }
    c->opened = true;
    const QByteArray config = c->device->configurationDescriptor();
    if (config.isEmpty()) {
        logWarning("UVC: reading the configuration descriptor failed");
        return c;
    }
    c->parseDescriptors(config);
    logMessage(QStringLiteral("UVC: '%1' VC iface=%2 CT id=%3 (0x%4) PU id=%5 (0x%6)")
                   .arg(description)
                   .arg(c->vcInterface)
                   .arg(c->ctId)
                   .arg(hex(c->ctControls))
                   .arg(c->puId)
                   .arg(hex(c->puControls)));
    c->readControls(description);
    return c;
}

void UvcCameraControls::parseDescriptors(const QByteArray& config)
{
    const auto* b = reinterpret_cast<const uint8_t*>(config.constData());
    const size_t size = size_t(config.size());
    if (size < 4)
        return;
    // The descriptor comes from the camera: its total length is believed only as far as the bytes go.
    const size_t total = std::min<size_t>(size_t(b[2]) | (size_t(b[3]) << 8), size);
    bool inVideoControl = false;
    size_t p = 0;
    auto readControls = [&](size_t at, size_t controlSize, size_t end) {
        uint32_t v = 0;
        const size_t n = std::min<size_t>(controlSize, 4);
        for (size_t i = 0; i < n && at + i < end; ++i)
            v |= uint32_t(b[at + i]) << (8 * i);
        return v;
    };
    while (p + 2 <= total) {
        const size_t L = b[p];
        const uint8_t D = b[p + 1];
        if (L < 2 || p + L > total)
            break;
        const size_t end = p + L;
        if (D == 4 && L >= 9) {
            inVideoControl = b[p + 5] == 0x0E && b[p + 6] == 0x01;
            if (inVideoControl)
                vcInterface = b[p + 2];
        } else if (D == 0x24 && inVideoControl && L != 2) {
            const uint8_t S = b[p + 2];
            if (L >= 16 && S == 2) {
                if ((uint16_t(b[p + 4]) | (uint16_t(b[p + 5]) << 8)) == 0x0201) {
                    ctId = b[p + 3];
                    ctControls = readControls(p + 15, b[p + 14], end);
                    ctFound = true;
                }
            } else if (L >= 8 && S == 5) {
                puId = b[p + 3];
                puControls = L < 9 ? 0 : readControls(p + 8, b[p + 7], end);
                puFound = true;
            }
        }
        p += L;
    }
}

int UvcCameraControls::get(uint8_t request, int row, int32_t* value)
{
    const UvcMapRow& r = uvcMap[size_t(row)];
    uint8_t data[4] = {0, 0, 0, 0};
    const int rc = device->query(r.unit == CameraTerminal ? ctId : puId, r.selector, request, data, r.length);
    if (rc == 0)
        *value = decode(data, r);
    return rc;
}

void UvcCameraControls::readControls(const QString& description)
{
    for (size_t i = 0; i < uvcMap.size(); ++i) {
        const UvcMapRow& r = uvcMap[i];
        const bool found = r.unit == CameraTerminal ? ctFound : puFound;
        const uint32_t bits = r.unit == CameraTerminal ? ctControls : puControls;
        if (!found || !(bits & (1u << r.bit)))
            continue;
        const UvcControlDescription desc = uvcControlDescription(r.id);
        int32_t cur = 0;
        if (get(GET_CUR, int(i), &cur) != 0) {
            logWarning(QStringLiteral("UVC: GET_CUR failed for '%1' - skipping").arg(QLatin1String(desc.name)));
            continue;
        }
        UvcControlInfo info;
        info.id = r.id;
        info.kind = int32_t(desc.kind);
        if (r.id == UvcAutoExposure) {
            int32_t modes = 0;
            if (get(GET_RES, int(i), &modes) != 0)
                modes = 0;
            autoExposureMode = (modes & 8) ? 8 : (modes & 2) ? 2 : (modes & 4) ? 4 : 2;
            info.minimum = 0;
            info.maximum = 1;
            info.step = 1;
            info.defaultValue = 1;
            info.current = cur != 1 ? 1 : 0;
        } else if (desc.kind == UvcControlKind::Toggle) {
            int32_t def = 0;
            const bool haveDefault = get(GET_DEF, int(i), &def) == 0;
            info.minimum = 0;
            info.maximum = 1;
            info.step = 1;
            info.defaultValue = (haveDefault ? def : cur) != 0 ? 1 : 0;
            info.current = cur != 0 ? 1 : 0;
        } else {
            int32_t v = 0;
            info.minimum = get(GET_MIN, int(i), &v) == 0 ? v : 0;
            info.maximum = get(GET_MAX, int(i), &v) == 0 ? v : 0;
            const int32_t res = get(GET_RES, int(i), &v) == 0 ? v : 1;
            info.step = res < 2 ? 1 : res;
            info.defaultValue = get(GET_DEF, int(i), &v) == 0 ? v : cur;
            info.current = cur;
        }
        list.push_back(info);
        logMessage(QStringLiteral("UVC: control '%1' min=%2 max=%3 step=%4 cur=%5")
                       .arg(QLatin1String(desc.name))
                       .arg(info.minimum)
                       .arg(info.maximum)
                       .arg(info.step)
                       .arg(info.current));
    }
    if (list.empty())
        logWarning(QStringLiteral("UVC: device for '%1' advertised no usable controls").arg(description));
}

std::optional<UvcControlInfo> UvcCameraControls::controlInfo(int id) const
{
    for (const UvcControlInfo& c : list)
        if (c.id == id)
            return c;
    return std::nullopt;
}

std::optional<int32_t> UvcCameraControls::readValue(int id)
{
    const int row = rowOf(id);
    if (row < 0 || !device || !opened)
        return std::nullopt;
    int32_t v = 0;
    if (get(GET_CUR, row, &v) != 0)
        return std::nullopt;
    if (id == UvcAutoExposure)
        return v != 1 ? 1 : 0;
    return v;
}

bool UvcCameraControls::setValue(int id, int32_t value)
{
    const int row = rowOf(id);
    if (row < 0 || !device || !opened)
        return false;
    const UvcMapRow& r = uvcMap[size_t(row)];
    uint32_t raw = uint32_t(value);
    if (id == UvcAutoExposure)
        raw = value != 0 ? autoExposureMode : 1;
    uint8_t data[4] = {0, 0, 0, 0};
    for (int i = 0; i < std::min<int>(r.length, 4); ++i)
        data[i] = uint8_t(raw >> (8 * i));
    const int rc = device->query(r.unit == CameraTerminal ? ctId : puId, r.selector, SET_CUR, data, r.length);
    if (rc != 0) {
        logWarning(QStringLiteral("UVC: SET_CUR failed for control 0x%1 (0x%2)").arg(hex(r.selector), hex(uint32_t(rc))));
        return false;
    }
    return true;
}
