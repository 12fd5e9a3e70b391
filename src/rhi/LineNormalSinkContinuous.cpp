#include "rhi/LineNormalSinkContinuous.h"

LineNormalSinkContinuous::LineNormalSinkContinuous(bool useColorTexture, bool fragmentVariant)
    : LineNormalSinkRhi<QVector3D>(useColorTexture, fragmentVariant)
{
}

void LineNormalSinkContinuous::addFirstValue(float v)
{
    activeSet().data.emplace_back(v, v, v);
}

void LineNormalSinkContinuous::addValue(float v)
{
    std::vector<QVector3D>& data = activeSet().data;
    if (data.empty()) {
        // A batch that did not start with addFirstValue: begin it here rather than read past it.
        data.emplace_back(v, v, v);
        return;
    }
    QVector3D& last = data.back();
    last.setZ(v);
    const float previous = last.x();
    data.emplace_back(v, previous, v);
}

int LineNormalSinkContinuous::fragmentShaderId() const
{
    if (useColorTexture())
        return 29;
    return fragmentVariant() ? 47 : 39;
}

QRhiVertexInputLayout LineNormalSinkContinuous::vertexInputLayout() const
{
    QRhiVertexInputLayout layout;
    layout.setBindings({QRhiVertexInputBinding(sizeof(QVector3D), QRhiVertexInputBinding::PerInstance)});
    layout.setAttributes({QRhiVertexInputAttribute(0, 0, QRhiVertexInputAttribute::Float3, 0)});
    return layout;
}
