#pragma once
// SettingsCheckBox: a check box that keeps its checked state as a bool under one key of the
// application's QSettings (no group), so a dialog's small preferences outlast it without a settings
// record. Unbound (empty key) it never reads or writes anything.
//
// Threads: GUI thread only.
#include <QCheckBox>

class SettingsCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit SettingsCheckBox(QWidget* parent = nullptr);
    /// Writes the state once more when bound.
    ~SettingsCheckBox() override;

    /// Checks the box from the stored value (or `defaultChecked` when none is stored) and stores
    /// every later change of state. Call once, after the form is built.
    void bindSetting(const QString& key, bool defaultChecked);

private:
    void store() const;

    QString key;
    bool defaultChecked = true;
};
