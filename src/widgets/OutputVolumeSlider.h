#pragma once
// OutputVolumeSlider: the master playback volume on the main window's toolbar; an HVSlider whose
// only addition is a context menu that switches the output device (recording or playback resumes
// after the switch). The owner sets its range and value and applies its changes.
//
// Threads: GUI thread only.
#include "widgets/HVSlider.h"

class OutputVolumeSlider : public HVSlider
{
    Q_OBJECT
public:
    explicit OutputVolumeSlider(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
