#pragma once
// OptionsPage: base of every page of the settings sheet. A page edits part of the settings and
// writes its own values back: there is no OK or Apply button, so every user change ends in
// SetModified, which (while tracking is on) restarts a 500 ms single-shot timer whose timeout
// applies the page (OnApplyTimer, by default OnOK). A burst of changes thus applies once, 500 ms
// after the last one. The sheet turns tracking on once all pages exist and off while it reloads
// the pages from the settings, so loading never marks a page modified.
//
// Threads: GUI thread only.
#include <QTimer>
#include <QWidget>

#include <string>

class QLabel;

class OptionsPage : public QWidget
{
    Q_OBJECT
public:
    explicit OptionsPage(QWidget* parent = nullptr);
    ~OptionsPage() override;

    /// Pages that hold child pages forward the value to them before storing their own.
    virtual void setTrackModifications(bool on);
    virtual bool isModified() const;
    /// The help anchor ("ref-settings-" and a page word); empty: the page has no help.
    virtual std::string getHelpTopic() const;
    /// Reloads every control from the current settings.
    virtual void updateFromOptions();

    bool tracksModifications() const { return trackModifications; }
    /// The debounce timer (single-shot, 500 ms).
    const QTimer& applyTimerObject() const { return applyTimer; }

    void clearModified();
    /// Shows the label's text as a level-two heading.
    void setTitleLabel(QLabel* label);
    /// Appends two blanks to the label's text.
    static void padLabel(QLabel* label);

signals:
    void modified();
    void languageChanged();

public slots:
    /// Writes the controls' values into the settings.
    virtual void OnOK() = 0;
    /// False keeps the sheet from closing.
    virtual bool OnKillActive();
    virtual void OnApplyTimer();
    virtual void SetModified();

protected:
    void changeEvent(QEvent* event) override;

    /// Fraction of the page's width given to a profile panel (pages that have one).
    double profilePanelWidthRatio = 0.2;

private:
    bool trackModifications = false;
    bool pageModified = false;
    QTimer applyTimer;
};
