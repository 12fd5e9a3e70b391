#pragma once
// SetWindowSizeDialog: asks for a pixel size -- one of three presets (HD, Full HD, 4K) or a typed
// width and height -- and on OK stores it as the image export settings' requested size. The radio
// button matching the two fields is kept checked whatever way they changed; the swap button
// exchanges width and height.
//
// Built with a parent for one modal run. Threads: GUI thread only.
#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

class SetWindowSizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SetWindowSizeDialog(QWidget* parent = nullptr);
    ~SetWindowSizeDialog() override;

    // The form's controls (object names as their member names).
    QRadioButton* m_hdRadio = nullptr;
    QRadioButton* m_fullHDRadio = nullptr;
    QRadioButton* m_4kRadio = nullptr;
    QRadioButton* m_customRadio = nullptr;
    QLineEdit* m_width = nullptr;
    QToolButton* m_swapDimensionsButton = nullptr;
    QLineEdit* m_height = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    /// Fills the fields from the stored size, selects the width and checks the matching preset.
    virtual bool OnInitDialog();
    /// Stores the two fields (0 for a field that is not a 32-bit number) as the requested size.
    virtual void OnOK();
    /// Writes w and h into the fields and checks the matching preset.
    void OnBnClickedRadioResolution(int width, int height);
    void OnEnChangeWidth();
    void OnEnChangeHeight();

private:
    void buildForm();
    void checkMatchingRadio();

    int m_currentWidth = 0;
    int m_currentHeight = 0;
};
