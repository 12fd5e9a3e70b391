#pragma once
// OptionsPage: base of every page of the settings sheet. A page edits part of the settings and
// writes its own values back: there is no OK or Apply button, so every user change ends in
// SetModified, which (while tracking is on) restarts a 500 ms single-shot timer whose timeout
// applies the page (OnApplyTimer, by default OnOK). A burst of changes thus applies once, 500 ms
// after the last one (the delay scaled by EditDelays, read when the page is made). The sheet turns tracking on once all pages exist and off while it reloads
// the pages from the settings, so loading never marks a page modified.
//
// Threads: GUI thread only.
#include <QMargins>
#include <QTimer>
#include <QWidget>

#include <string>

class QFrame;
class QLabel;
class QTabWidget;
class QVBoxLayout;

/// The object names a page's frame gives its parts (a null name: none), as the page's form had them.
struct PageFrameNames
{
    const char* outer = nullptr;
    const char* frame = "frame";
    const char* column = nullptr;
};

/// What OptionsPage::buildPageFrame made: the page's own column, the frame in it and the frame's
/// column, which takes the page's content.
struct PageFrame
{
    QVBoxLayout* outer = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* column = nullptr;
};

/// What OptionsPage::buildTabbedFrame made: the heading and the tab widget below it.
struct TabbedFrame
{
    QLabel* title = nullptr;
    QTabWidget* tabs = nullptr;
};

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
    /// The debounce timer (single-shot, 500 ms unless EditDelays scales it).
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

    /// The frame most pages sit in: a column without margins holding a raised frame without a
    /// shape, whose own column keeps the given margins (6 from the sides and the top unless said
    /// otherwise; a negative side keeps the style's standard margin of this moment).
    PageFrame buildPageFrame(const PageFrameNames& names = {}, const QMargins& margins = QMargins(6, 6, 6, 0));
    /// The frame of a page of tabs: a column without margins or spacing holding the title row
    /// (indented 12, the title shown as a heading) and the tab widget, which takes the pages.
    TabbedFrame buildTabbedFrame(const QString& title);

    /// Fraction of the page's width given to a profile panel (pages that have one).
    double profilePanelWidthRatio = 0.2;

private:
    bool trackModifications = false;
    bool pageModified = false;
    QTimer applyTimer;
};
