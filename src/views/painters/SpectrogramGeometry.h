#pragma once
// SpectrogramGeometry: the strip of vertices that carries the spectrogram's frequency axis.
//
// Each point of a column (a bin, or a row of pooled bins) gets a vertex (u, y): u is the texture
// x of the point's centre ((i + 0.5) / points), y its position along the frequency axis in model
// NDC (pixel * 2 / extent - 1). Columns that keep a fixed number of values and no positions are
// laid out evenly from the axis' low end: one band from (0, -1) to (1, points * 2 / extent - 1),
// the top edge exactly 1 when the points fill the extent.
//
// Each vertex appears twice in the vertex data (the two time ends of a segment); band k between
// vertices k and k + 1 (a = 2k) is drawn as the triangles (a, a+3, a+1) and (a, a+2, a+3) with
// 16-bit indices. A strip whose indices would not fit in 16 bits is refused (build returns false
// and keeps nothing); the largest transform the analysis settings allow fits easily.
// Threads: none (plain computation).

#include <cstdint>
#include <vector>

class SpectrogramGeometry
{
public:
    /// The most vertices 16-bit indices can address.
    static constexpr int maxVertices = 65536;

    /// points: values per column; positions: pixel position of each point along the frequency
    /// axis, or null for evenly spread fixed values; extent: pixels along the frequency axis.
    bool build(int points, const float* positions, int extent);

    /// Two floats per vertex, each point's vertex twice.
    const std::vector<float>& vertices() const { return m_vertices; }
    const std::vector<std::uint16_t>& indices() const { return m_indices; }
    int indexCount() const { return int(m_indices.size()); }

private:
    std::vector<float> m_vertices;
    std::vector<std::uint16_t> m_indices;
};
