#pragma once
// SampleLibraryDialog: lists the sample catalogue by category, fetches the chosen sample into the
// local sample folder when no intact copy is there, and hands its path to the opener
// (selectedPath, after an accepted exec). A download may bring no more than the catalogue's size,
// and one that does not match the catalogue's digest is removed at once. After the catalogue's
// rows it offers one row generated on this computer, the clock-drift reference, which opens the
// clock-drift dialog instead of a download.
//
// Threads: GUI thread; a download runs inside a modal DownloadProgressDialog.
#include "Engine/network/SampleCatalog.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;

class SampleLibraryDialog : public QDialog
{
    Q_OBJECT
public:
    /// `language`: the interface language code ("pt_BR" is cut to "pt"; empty is "en").
    /// `sampleFolder`: where samples are kept. The media base URL is the "SampleBaseUrl" setting.
    SampleLibraryDialog(QWidget* parent, const QString& language, const QString& sampleFolder,
                        const QString& catalogPath = QStringLiteral(":/sampleLibrary/catalog.json"));
    ~SampleLibraryDialog() override;

    QString selectedPath() const { return m_selectedPath; }
    void done(int result) override;

    /// "%1  ·  %2  ·  %3" of a sample: format, m:ss, size.
    static QString sampleSummary(const SampleCatalog::Sample& sample);

    QTreeView* tree() const { return m_sampleTree; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QPushButton* openButton() const { return m_openButton; }
    const SampleCatalog& catalog() const { return m_catalog; }
    /// Open: the current sample made present and accepted, or the dialog left open. On the
    /// generated row: the clock-drift dialog, modally; its non-empty result path is accepted.
    void openCurrent();

    /// Marks a row generated on this computer (value 1), in the row's items.
    static constexpr int generatedRole = Qt::UserRole + 1;

private:
    void fillTree();
    void updateStatus();
    int currentSample() const;
    bool currentIsGenerated() const;
    void openGenerated();

    SampleCatalog m_catalog;
    QString m_sampleFolder;
    QStandardItemModel* m_model = nullptr;
    QTreeView* m_sampleTree = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QString m_selectedPath;
};
