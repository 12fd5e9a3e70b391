#pragma once
// MarkerDbCleanupDialog: removes entries from the marker history (the file records of the marker
// database): records of files that no longer exist, and records of files not opened for a chosen
// time, optionally sparing records with markers or notes. "Calculate" previews what a choice would
// remove; "Clean Up" removes it after a confirmation and compacts the database file. Files open in
// the program are never listed or removed. Any change of the choice discards the preview.
//
// The database is the engine's (AppEngine::getMarkerDB); without one the dialog shows empty
// figures and finds nothing. The four choices are kept in QSettings group "MarkerDbCleanupDialog"
// (removeMissing, removeOld, keepAnnotated, ageIndex) with the window geometry.
//
// Built with a parent for one modal run. Threads: GUI thread only; the database work is
// synchronous under the wait cursor.
#include <QDialog>

#include <cstdint>
#include <vector>

class MarkerDB;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QPushButton;

class MarkerDbCleanupDialog : public QDialog
{
    Q_OBJECT
public:
    /// Days of the age choices by index; an index outside the table counts as index 4.
    static int ageDays(int index);

    explicit MarkerDbCleanupDialog(QWidget* parent);
    ~MarkerDbCleanupDialog() override;

    Q_INVOKABLE void onOptionsChanged();
    Q_INVOKABLE void onCalculate();
    Q_INVOKABLE void onCleanUp();

    /// Stores the choices and the geometry, then closes.
    void done(int result) override;

    /// Set once a clean-up removed at least one entry.
    bool removedAny = false;
    int64_t fileCount = 0;
    int64_t annotatedCount = 0;
    int64_t databaseBytes = 0;
    /// The entries the last calculation found, ascending, without duplicates.
    std::vector<int64_t> pendingIds;
    QPushButton* calculateButton = nullptr;
    QPushButton* cleanUpButton = nullptr;

    // The form's controls (object names as their member names).
    QLabel* m_headerLabel = nullptr;
    QGroupBox* m_removeGroup = nullptr;
    QCheckBox* m_removeMissing = nullptr;
    QCheckBox* m_removeOld = nullptr;
    QComboBox* m_ageCombo = nullptr;
    QCheckBox* m_keepAnnotated = nullptr;
    QLabel* m_summaryLabel = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    void buildForm();
    void readStatistics();
    void updateHeader();
    static MarkerDB* database();
};
