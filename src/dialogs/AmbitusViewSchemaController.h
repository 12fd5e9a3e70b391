#pragma once
// AmbitusViewSchemaController: the floating controls of one voice-range chart: a combo box that
// chooses the current voice-range profile and, while staff lines are shown, a slider for the
// transparency of the range bars. Both float in frameless top-level containers at the pane's
// top-left corner. They appear while the pointer moves over the pane, stay while a 100 ms poll
// finds the pointer there, and go 2.5 s after it left, when a range is pressed or the main window
// is hidden. Choosing a profile replaces the process-wide current profile and repaints every
// chart.
//
// The chart's input makes it through the factory that installFactory registers.
//
// Threads: GUI thread only.

#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/SchemaTables.h"
#include "dialogs/SchemaEditorBase.h"
#include "views/voicerange/AmbitusViewControls.h"

#include <QObject>
#include <QTimer>

class AmbitusView;
class AmbitusViewInput;
class HVSlider;
class TopLevelWidgetContainer;

class AmbitusViewSchemaController : public QObject,
                                    public SchemaEditorBase<Options::AmbitusData, FontStyleComboBox,
                                                            AmbitusDataSchemaManager>,
                                    public AmbitusViewControls
{
    Q_OBJECT

public:
    static constexpr int pollIntervalMs = 100;
    static constexpr int hideDelayMs = 2500;
    static constexpr int descriptionRole = Qt::UserRole + 104;

    AmbitusViewSchemaController(AmbitusViewInput* input, AmbitusView* view);
    ~AmbitusViewSchemaController() override;

    /// Registers this class as the charts' control factory.
    static void installFactory();

    void refresh() override;
    void placeWidgets() override;
    void showWidgets() override;
    void hideWidgets() override;
    void hideAll() override;
    void startPollTimer() override;
    void stopHideTimer() override;

    /// The translated "Transparency: %1%" with the slider value as a percentage (rounded).
    QString transparencyText() const;
    static QString transparencyText(int value);

    // ---- for tests ----
    TopLevelWidgetContainer* comboBox() const { return comboContainer; }
    TopLevelWidgetContainer* sliderBox() const { return sliderContainer; }
    HVSlider* slider() const { return transparencySlider; }
    FontStyleComboBox* profileCombo() const { return combo.data(); }
    bool isPolling() const { return pollTimer.isActive(); }
    bool isHiding() const { return hideTimer.isActive(); }
    void onPollTimer();
    void onHideTimer();
    void onTransparencyChanged(int value);

protected:
    void onSchemaChanged() override {}
    void applySchema(const Options::AmbitusData& record) override;
    void onSchemaItemAdded(int row, const std::string& name, const Options::AmbitusData& record) override;

private:
    bool busy() const;
    bool pointerInsidePane() const;

    AmbitusViewInput* input; // not owned
    AmbitusView* view;       // not owned
    QTimer pollTimer;
    QTimer hideTimer;
    HVSlider* transparencySlider = nullptr;
    TopLevelWidgetContainer* comboContainer = nullptr;
    TopLevelWidgetContainer* sliderContainer = nullptr;
};
