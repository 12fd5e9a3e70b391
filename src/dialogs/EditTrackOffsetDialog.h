#pragma once
// EditTrackOffsetDialog: the modeless tool window that places the streams of the current recording
// against each other: the primary audio track, the reference track when one is loaded, and the
// video stream when the session reports one. The user checks the streams to move and moves them
// earlier or later by an amount (milliseconds, samples or video frames), earlier by the sound delay
// of a microphone distance, types where a stream starts ("Starts at"), or puts every stream back
// at zero. Every change is one undoable edit of the session ("Adjust track offset"); there is no
// OK or Cancel.
//
// At most one exists (showInstance brings it forward); it follows whichever session is current,
// refreshes after every edit, undo and redo of its session (onFileDataModified), deletes itself on
// close and remembers its place (QSettings group "EditTrackOffsetDialog", key "geometry").
//
// Offsets are whole frames at the primary track's sample rate; positive: the stream's content
// begins behind a gap, negative: its head is cut off. Threads: GUI thread only; the engine calls
// the listener operations there.
#include "Engine/audio/AppEngineListener.h"
#include "widgets/ModelessDialog.h"

#include <QList>
#include <QString>

class FileSession;
class NumericEditWidget;
class NumericItemDelegate;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

/// One stream row of the dialog's list.
struct TrackStreamEntry
{
    int bit = 0;          ///< 1 primary audio, 2 reference audio, 65536 video
    bool isVideo = false;
    QString name;
    QStandardItem* nameItem = nullptr;   ///< in the model, not owned
    QStandardItem* offsetItem = nullptr; ///< in the model, not owned
};

/// The unit of the amount and of the "Starts at" column (item data of the unit list's entries).
enum TrackOffsetUnit { TrackOffsetMilliseconds = 0, TrackOffsetSamples = 1, TrackOffsetVideoFrames = 2 };

class EditTrackOffsetDialog : public ModelessDialog, public AppEngineListener
{
public:
    /// Speed of sound used for the microphone distance, metres per second.
    static constexpr double speedOfSound = 343.0;
    static constexpr int videoStreamBit = 1 << 16;

    /// Brings the open dialog forward (ignoring the mask), or opens a new one beside the main
    /// window with the streams of `mask` checked.
    static void showInstance(int mask);
    /// The open dialog, or null.
    static EditTrackOffsetDialog* instance();

    EditTrackOffsetDialog(QWidget* parent, int mask);
    ~EditTrackOffsetDialog() override;

    void onCurrentFileSessionChanged(FileSession* session) override;
    void onFileSessionClosing(FileSession* session) override;
    void onFileDataModified(FileSession* session) override;
    void done(int result) override;

    // Conversions at the session's rates (0 without a session or a sample rate).
    double framesToUnit(int frames, int unit) const;
    int unitToFrames(double value, int unit) const;
    int distanceToFrames(double metres) const;
    static double distanceDelayMs(double metres) { return metres / speedOfSound * 1000.0; }

    /// The OR of the bits of the checked streams.
    int checkedStreams() const;

    FileSession* session = nullptr;
    QStandardItemModel* model = nullptr;
    NumericItemDelegate* delegate = nullptr;
    QList<TrackStreamEntry> streams;
    int streamMask = 0;
    int currentUnit = TrackOffsetMilliseconds;

    // The form's controls (object names as their member names).
    QLabel* m_streamsCaption = nullptr;
    QTreeView* m_streamList = nullptr;
    QPushButton* m_zeroButton = nullptr;
    QGroupBox* m_byAmountBox = nullptr;
    NumericEditWidget* m_amount = nullptr;
    QComboBox* m_unit = nullptr;
    QPushButton* m_earlierButton = nullptr;
    QPushButton* m_laterButton = nullptr;
    QGroupBox* m_byDistanceBox = nullptr;
    QLabel* m_distanceCaption = nullptr;
    NumericEditWidget* m_distance = nullptr;
    QLabel* m_distanceHint = nullptr;
    QPushButton* m_distanceButton = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_closeButton = nullptr;

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    void buildForm();
    void rebuildStreamList();
    void fillModel(int checked);
    void updateVideoUnit();
    void refresh();
    void updateButtons();
    void updateDistanceLabel();
    void moveBy(int delta);
    void startAtZero();
    void itemChanged(QStandardItem* item);
    void unitChanged();
    void showFailure();
    void takeSession(FileSession* next, int checked);

    bool updating = false;
};
