#pragma once
// ToolbarControls: what the main window keeps of its toolbars: the toolbars in row order and
// guarded pointers to the widgets of the special elements, null while their element is absent
// (every refresh and handler then does nothing). Rebuilding the toolbars retires all widgets
// (deleteLater) and makes new ones. Also the profile notice's tray icon and timer.
//
// Threads: GUI thread only.
#include <QList>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>


class FontStyleComboBox;
class HVSlider;
class LevelMeterSlider;
class NumericEditWidget;
class OutputVolumeSlider;
class QAction;
class QSystemTrayIcon;
class ScaleWidgetController;
class QTimer;
class QToolBar;
class QWidget;

struct ToolbarControls
{
    QList<QToolBar*> toolBars;
    QPointer<NumericEditWidget> numSliders;
    std::vector<QPointer<QWidget>> spacers;
    QPointer<QWidget> profileSpacer;
    QPointer<FontStyleComboBox> profileSelector;
    QPointer<LevelMeterSlider> inputVolume;
    QPointer<OutputVolumeSlider> masterVolume;
    QPointer<HVSlider> brightness;
    QPointer<HVSlider> contrast;
    QPointer<FontStyleComboBox> noteMin;
    QPointer<FontStyleComboBox> noteMax;
    QPointer<NumericEditWidget> scaleMin;
    QPointer<NumericEditWidget> scaleMax;
    /// Ties the four scale controls together when all four are on one toolbar.
    QPointer<ScaleWidgetController> scaleController;
    /// The playback-speed editor and the entry that returns to the last custom speed.
    QPointer<NumericEditWidget> playbackSpeed;
    QPointer<QAction> lastCustomSpeed;

    /// Set while the window itself writes a volume, so the notification is not written back.
    bool volumeUpdating = false;

    /// Names of the selectable profiles in the order of the selector's profile rows.
    std::vector<std::string> profileNames;
    QPointer<QSystemTrayIcon> trayIcon;
    QPointer<QTimer> profileNoticeTimer;
    bool profileNoticeShown = false;
};
