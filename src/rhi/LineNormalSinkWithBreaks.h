#pragma once
// LineNormalSinkWithBreaks: polylines through explicit points that may be interrupted (spectrum
// curves, pitch tracks with gaps). A strip of points P0 .. Pn-1 (n >= 2) becomes n + 1 instances:
// an opening cap record at P0, segment records P1 .. Pn-1 (each with its predecessor and
// successor), and a closing cap record at Pn-1 (see LineNormalSinkInstanceData). endStrip() closes
// a strip; the next addPoint starts a new one, so nothing is drawn across the gap.
//
// The shader draws, for a segment record, the segment from its predecessor to its point with a
// circular join towards its successor; for a cap record, a round cap at its point facing away
// from its neighbour.
//
// Shaders: vertex 30; fragment as LineNormalSinkContinuous (29, 47 or 39).
//
// Threads: render thread only.
#include "rhi/LineNormalSinkInstanceData.h"
#include "rhi/LineNormalSinkRhi.h"

class LineNormalSinkWithBreaks : public LineNormalSinkRhi<LineNormalSinkInstanceData>
{
public:
    LineNormalSinkWithBreaks(bool useColorTexture, bool fragmentVariant);

    /// Appends a point to the active buffer set (opening a strip when it is the first).
    void addPoint(float x, float y);
    /// Closes the current strip (a closing cap when the buffer set has two records or more).
    void endStrip();
    bool startNewStrip() const { return m_startNewStrip; }

protected:
    int vertexShaderId() const override { return 30; }
    int fragmentShaderId() const override;
    QRhiVertexInputLayout vertexInputLayout() const override;

private:
    bool m_startNewStrip = true;
};
