#pragma once
// ScaleWindowSizeCalculator: answers the size questions of a scale of one axis kind without a
// pane, for the main document view's layout of scales it has not made (yet). It follows the same
// rules as ScaleWindow with its own font, text direction and caption setting, re-read whenever the
// user's customisation changes.
//
// Threads: main thread only (it reads the options and measures fonts).

#include "Engine/filestore/CustomUIListener.h"
#include "views/scales/ScalePainter.h"
#include "views/scales/ScaleValueMap.h"
#include "views/scales/ScaleWindowBase.h"

class ScaleWindowSizeCalculator : public ScaleWindowBase, public CustomUIListener
{
public:
    explicit ScaleWindowSizeCalculator(ScaleAxisKind kind);
    ~ScaleWindowSizeCalculator() override;

    void setHorizontal(bool horizontal) override { this->horizontal = horizontal; }
    int preferredExtent(bool force) override;
    int minimumExtent(bool force) override;
    /// Text direction, caption setting and font from the options.
    virtual void updateFromOptions();
    void customUIChanged() override { updateFromOptions(); }

    bool horizontal = false;
    bool useVerticalScaleText = false;
    int labelFontHeight = 0;
    ScaleValueMap valueMap;
    ScalePainter scalePainter;
};
