#include "views/painters/SpectrogramGeometry.h"

#include <utility>

bool SpectrogramGeometry::build(int points, const float* positions, int extent)
{
    m_vertices.clear();
    m_indices.clear();
    if (points <= 0 || extent <= 0)
        return false;
    std::vector<std::pair<float, float>> strip;
    const double ndcPerPixel = 2.0 / double(extent);
    if (positions == nullptr) {
        strip.emplace_back(0.0f, -1.0f);
        strip.emplace_back(1.0f, points == extent ? 1.0f : float(double(points) * ndcPerPixel - 1.0));
    } else {
        strip.reserve(std::size_t(points));
        for (int i = 0; i < points; ++i)
            strip.emplace_back(float((double(i) + 0.5) / double(points)),
                               float(double(positions[i]) * ndcPerPixel - 1.0));
    }
    if (strip.size() < 2 || 2 * strip.size() > std::size_t(maxVertices))
        return false;
    m_vertices.reserve(strip.size() * 4);
    for (const auto& [u, y] : strip)
        for (int copy = 0; copy < 2; ++copy) {
            m_vertices.push_back(u);
            m_vertices.push_back(y);
        }
    m_indices.reserve((strip.size() - 1) * 6);
    for (std::size_t k = 0; k + 1 < strip.size(); ++k) {
        const auto a = std::uint16_t(2 * k);
        for (int offset : {0, 3, 1, 0, 2, 3})
            m_indices.push_back(std::uint16_t(a + offset));
    }
    return true;
}
