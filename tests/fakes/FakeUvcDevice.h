#pragma once
// A UVC camera behind UvcDeviceProvider for tests: descriptors authored by the test, GET requests
// answered from a table of (unit, selector, request) -> little-endian bytes, every request recorded.

#include "platform/camera/UvcDevice.h"

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

struct FakeUvcRequest
{
    uint8_t unit, selector, request;
    uint16_t size;
    std::vector<uint8_t> data;   ///< what a SET sent
};

struct FakeUvcCamera
{
    QByteArray descriptors;
    std::map<std::tuple<uint8_t, uint8_t, uint8_t>, std::vector<uint8_t>> answers;
    std::vector<FakeUvcRequest> requests;
    int setResult = 0;   ///< what SET_CUR answers

    void answer(uint8_t unit, uint8_t selector, uint8_t request, std::vector<uint8_t> bytes)
    {
        answers[{unit, selector, request}] = std::move(bytes);
    }
    /// Little-endian value of `size` bytes.
    void answerValue(uint8_t unit, uint8_t selector, uint8_t request, int32_t value, int size)
    {
        std::vector<uint8_t> b;
        for (int i = 0; i < size; ++i)
            b.push_back(uint8_t(uint32_t(value) >> (8 * i)));
        answer(unit, selector, request, b);
    }
};

class FakeUvcDevice : public UvcDevice
{
public:
    explicit FakeUvcDevice(FakeUvcCamera* camera) : camera(camera) {}
    QByteArray configurationDescriptor() override { return camera->descriptors; }
    int query(uint8_t unit, uint8_t selector, uint8_t request, uint8_t* data, uint16_t size) override
    {
        FakeUvcRequest r{unit, selector, request, size, {}};
        if (request == 0x01) {
            r.data.assign(data, data + size);
            camera->requests.push_back(r);
            if (camera->setResult == 0)
                camera->answers[{unit, selector, 0x81}] = r.data;
            return camera->setResult;
        }
        camera->requests.push_back(r);
        const auto it = camera->answers.find({unit, selector, request});
        if (it == camera->answers.end())
            return 0xe00002c2;   // a stall, as a camera without the request gives
        std::memcpy(data, it->second.data(), std::min<size_t>(size, it->second.size()));
        return 0;
    }

private:
    FakeUvcCamera* camera;
};

class FakeUvcProvider : public UvcDeviceProvider
{
public:
    std::vector<UvcUsbDeviceInfo> list;
    FakeUvcCamera* camera = nullptr;
    bool failOpen = false;

    std::vector<UvcUsbDeviceInfo> devices() override { return list; }
    std::optional<uint32_t> locationOfCamera(const QByteArray&) override { return std::nullopt; }
    std::unique_ptr<UvcDevice> open(const UvcUsbDeviceInfo&, const QByteArray&, QString* error) override
    {
        if (failOpen || !camera) {
            *error = QStringLiteral("refused");
            return nullptr;
        }
        return std::make_unique<FakeUvcDevice>(camera);
    }
};

/// Builds a configuration descriptor: a VideoControl interface with a camera terminal and a
/// processing unit of chosen bmControls.
struct UvcDescriptorBuilder
{
    QByteArray bytes;

    UvcDescriptorBuilder() { bytes = QByteArray("\x09\x02\x00\x00\x02\x01\x00\x80\xfa", 9); }
    UvcDescriptorBuilder& raw(std::vector<uint8_t> d)
    {
        bytes.append(reinterpret_cast<const char*>(d.data()), qsizetype(d.size()));
        return *this;
    }
    UvcDescriptorBuilder& videoControlInterface(uint8_t number)
    {
        return raw({9, 4, number, 0, 1, 0x0E, 0x01, 0, 0});
    }
    UvcDescriptorBuilder& cameraTerminal(uint8_t id, uint32_t controls, uint8_t controlSize = 3)
    {
        std::vector<uint8_t> d{uint8_t(15 + controlSize), 0x24, 2, id, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, controlSize};
        for (int i = 0; i < controlSize; ++i)
            d.push_back(uint8_t(i < 4 ? controls >> (8 * i) : 0));
        return raw(d);
    }
    UvcDescriptorBuilder& processingUnit(uint8_t id, uint32_t controls, uint8_t controlSize = 2)
    {
        std::vector<uint8_t> d{uint8_t(10 + controlSize), 0x24, 5, id, 1, 0, 0, controlSize};
        for (int i = 0; i < controlSize; ++i)
            d.push_back(uint8_t(i < 4 ? controls >> (8 * i) : 0));
        d.push_back(0);
        d.push_back(0);
        return raw(d);
    }
    /// The finished descriptor with its total length filled in.
    QByteArray build() const
    {
        QByteArray b = bytes;
        b[2] = char(b.size() & 0xFF);
        b[3] = char((b.size() >> 8) & 0xFF);
        return b;
    }
};
