#include "rhi/LineNormalSinkWithBreaks.h"

LineNormalSinkWithBreaks::LineNormalSinkWithBreaks(bool useColorTexture, bool fragmentVariant)
    : LineNormalSinkRhi<LineNormalSinkInstanceData>(useColorTexture, fragmentVariant)
{
}

void LineNormalSinkWithBreaks::addPoint(float x, float y)
{
    std::vector<LineNormalSinkInstanceData>& data = activeSet().data;
    if (data.empty() || m_startNewStrip) {
        m_startNewStrip = false;
        data.push_back({{x, y}, {x, y}, {x, y}, 1.0f});
        return;
    }
    LineNormalSinkInstanceData& last = data.back();
    last.next[0] = x;
    last.next[1] = y;
    if (last.cap > 0.5f) {
        last.prev[0] = last.point[0] + 0.1f * (x - last.point[0]);
        last.prev[1] = last.point[1] + 0.1f * (y - last.point[1]);
    }
    const float px = last.point[0], py = last.point[1];
    data.push_back({{x, y}, {px, py}, {x, y}, 0.0f});
}

void LineNormalSinkWithBreaks::endStrip()
{
    m_startNewStrip = true;
    std::vector<LineNormalSinkInstanceData>& data = activeSet().data;
    if (data.size() < 2)
        return;
    const LineNormalSinkInstanceData& last = data[data.size() - 1];
    const LineNormalSinkInstanceData& before = data[data.size() - 2];
    const float p[2] = {last.point[0], last.point[1]};
    const float q[2] = {before.point[0], before.point[1]};
    data.push_back({{p[0], p[1]},
                    {p[0] - 0.1f * (p[0] - q[0]), p[1] - 0.1f * (p[1] - q[1])},
                    {q[0], q[1]},
                    1.0f});
}

int LineNormalSinkWithBreaks::fragmentShaderId() const
{
    if (useColorTexture())
        return 29;
    return fragmentVariant() ? 47 : 39;
}

QRhiVertexInputLayout LineNormalSinkWithBreaks::vertexInputLayout() const
{
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(sizeof(LineNormalSinkInstanceData), QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float2, 0),
                          QRhiVertexInputAttribute(0, 1, QRhiVertexInputAttribute::Float2, 8),
                          QRhiVertexInputAttribute(0, 2, QRhiVertexInputAttribute::Float2, 16),
                          QRhiVertexInputAttribute(0, 3, QRhiVertexInputAttribute::Float, 24)});
    return layout;
}
