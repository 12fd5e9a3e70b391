#pragma once
// LineNormalSinkContinuous: a uniformly sampled curve (the waveform at high zoom). Only values are
// stored; sample i of a buffer set lies at xStart + i × xStep along the sample axis (the vertical
// screen axis when the sink is vertical) and its value along the other axis, both mapped by the
// buffer set's matrix. Set the placement with setSamplePlacement after taking the buffer set.
//
// Each instance is (value of i, value of i − 1, value of i + 1); the first sample's predecessor
// and the last one's successor are its own value. The shader draws the segment from each sample to
// the next with a circular join at the sample, so the last instance adds a flat segment of one
// step beyond the last sample: let the curve end at or past the pane's edge.
//
// Shaders: vertex 16; fragment 29 with a colour texture, otherwise 47 (hard edge) when
// fragmentVariant, else 39 (antialiased).
//
// Threads: render thread only.
#include "rhi/LineNormalSinkRhi.h"

#include <QVector3D>

class LineNormalSinkContinuous : public LineNormalSinkRhi<QVector3D>
{
public:
    LineNormalSinkContinuous(bool useColorTexture, bool fragmentVariant);

    /// The first value of a batch: the sample (v, v, v).
    void addFirstValue(float v);
    /// Every further value; needs at least one sample in the active buffer set.
    void addValue(float v);

protected:
    int vertexShaderId() const override { return 16; }
    int fragmentShaderId() const override;
    QRhiVertexInputLayout vertexInputLayout() const override;
};
