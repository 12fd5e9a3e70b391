#include "rhi/RhiShaderCache.h"

#include "rhi/RhiGraphicsGeneration.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>

#include <array>
#include <map>
#include <mutex>

namespace {

// The baked packages in the resources, by shader number.
struct RegistryEntry
{
    int number;
    const char* resource;
};
constexpr RegistryEntry kPackages[] = {
    {0, ":/shaders/color.frag.qsb"},
    {2, ":/shaders/polygon_texture.frag.qsb"},
    {3, ":/shaders/texturedrect_opaque.frag.qsb"},
    {5, ":/shaders/particle.vert.qsb"},
    {7, ":/shaders/polygon_color.frag.qsb"},
    {9, ":/shaders/polygon_texture_curve.frag.qsb"},
    {10, ":/shaders/polygon.vert.qsb"},
    {15, ":/shaders/texturedrect_premul.frag.qsb"},
    {16, ":/shaders/linenormal.vert.qsb"},
    {18, ":/shaders/polygon_color_gradient.frag.qsb"},
    {20, ":/shaders/texturedrect_premul.frag.qsb"},
    {21, ":/shaders/spectrogram.vert.qsb"},
    {22, ":/shaders/spectrogram.frag.qsb"},
    {23, ":/shaders/spectrogram_relief.frag.qsb"},
    {27, ":/shaders/texturedrect.vert.qsb"},
    {29, ":/shaders/linenormal_texture.frag.qsb"},
    {30, ":/shaders/linenormal_breaks.vert.qsb"},
    {31, ":/shaders/particle.frag.qsb"},
    {33, ":/shaders/wavesummary_db.vert.qsb"},
    {36, ":/shaders/color.frag.qsb"},
    {39, ":/shaders/linenormal.frag.qsb"},
    {40, ":/shaders/thickframe.vert.qsb"},
    {43, ":/shaders/wavesummary.vert.qsb"},
    {44, ":/shaders/polygon.vert.qsb"},
    {45, ":/shaders/linerect.vert.qsb"},
    {46, ":/shaders/texturedrect_straight.frag.qsb"},
    {47, ":/shaders/linenormal_hard.frag.qsb"},
};

std::map<int, QByteArray>& registry()
{
    static std::once_flag once;
    static std::map<int, QByteArray> table;
    std::call_once(once, [] {
        for (const RegistryEntry& entry : kPackages) {
            QFile file(QString::fromLatin1(entry.resource));
            if (file.open(QIODevice::ReadOnly))
                table[entry.number] = file.readAll();
        }
    });
    return table;
}

std::array<QShader, RhiShaderCache::slotCount>& shaderSlots()
{
    static std::array<QShader, RhiShaderCache::slotCount> cache;
    return cache;
}

} // namespace

const QShader& RhiShaderCache::cachedShader(int number)
{
    QShader& slot = shaderSlots()[static_cast<std::size_t>(number)];
    if (slot.isValid())
        return slot;
    const std::map<int, QByteArray>& table = registry();
    const auto found = table.find(number);
    if (found != table.end() && !found->second.isEmpty())
        slot = QShader::fromSerialized(found->second);
    if (!slot.isValid())
        qWarning() << "Failed to load shader" << number << "from server resources";
    return slot;
}

QShader RhiShaderCache::shader(int number)
{
    QShader result = cachedShader(number);
    if (!result.isValid())
        rhiInitializationFailed = true;
    return result;
}
