#pragma once
// SetSelectionDialog: the modeless tool window that shows the current session's selection as
// start, end and length and lets the user type them. Every typed value is applied at once: the
// engine's selection becomes the typed range (an empty or reversed one clears it) and the play
// cursor moves to its start. Typing a start or end keeps the length in step (or, for an end before
// the start, moves the end to start plus length); typing a length moves the end. A selection of at
// most one second is shown as a period with its frequency ("Period:", "200.000 Hz").
//
// The window follows the engine: a change of the current session or of its selection made
// elsewhere rewrites all three fields; changes the dialog makes itself do not (the applying flag).
// It has no OK or Cancel: Tab moves between the fields, Return takes the value being typed and
// closes the window, Escape closes it. It deletes itself on close and remembers its place
// (QSettings group "SetSelectionDialog", key "geometry").
//
// Times are seconds within the recording; fields hold them as today's midnight plus milliseconds.
// Threads: GUI thread only; the engine calls the listener operations there.
#include "Engine/audio/AppEngineListener.h"
#include "widgets/ModelessDialog.h"

#include <QDateTime>

class QDateTimeEdit2;
class QGridLayout;
class QLabel;

class SetSelectionDialog : public ModelessDialog, public AppEngineListener
{
public:
    explicit SetSelectionDialog(QWidget* parent = nullptr);
    ~SetSelectionDialog() override;

    void onCurrentFileSessionChanged(FileSession* session) override;
    void onSelectionChanged(FileSession* session) override;
    void done(int result) override;
    bool takesReturn() const override { return true; }

    // The form's controls (object names as their member names).
    QDateTimeEdit2* m_selStartCtrl = nullptr;
    QDateTimeEdit2* m_selEndCtrl = nullptr;
    QDateTimeEdit2* m_selLengthCtrl = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QLabel* m_frequencyLabel = nullptr;
    QLabel* m_frequency = nullptr;

protected:
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm();
    void updateFromSession();
    void startOrEndTyped();
    void lengthTyped();
    void applySelection(double start, double end);
    void updateCaptions();
    double secondsOf(const QDateTimeEdit2* field) const;
    void showSeconds(QDateTimeEdit2* field, double seconds);

    QDateTime m_timeBase;
    bool m_applying = false;
    double m_length = 0.0; ///< shown length, seconds
};
