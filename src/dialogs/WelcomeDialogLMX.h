#pragma once
// WelcomeDialogLMX: the window-layout chooser. Two pictures stand for the modern layout
// (logarithmic frequency scale, vertical spectrum, staff, piano and pitch line shown) and the
// classic one (linear scale, horizontal spectrum, those aids hidden); a click on either applies
// the built-in profile "Lumarel Log Layout" or "Lumarel Lin Layout" of the settings-profile table
// at once (again on a second click). OK or closing the window only ends the dialog. The modern
// picture is shown checked at every opening, whatever layout is in effect.
//
// Applying a profile is the application's work: the caller hands the dialog the operation that
// does it (setProfileApplier); without one, or when the table holds no profile of that name, a
// click applies nothing.
//
// Threads: GUI thread only. Built on the caller's stack for one exec().
#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QToolButton;
class SettingsSchema;

class WelcomeDialogLMX : public QDialog
{
    Q_OBJECT
public:
    explicit WelcomeDialogLMX(QWidget* parent = nullptr);
    ~WelcomeDialogLMX() override;

    using ProfileApplier = std::function<void(SettingsSchema& profile)>;
    void setProfileApplier(ProfileApplier applier) { m_applier = std::move(applier); }

    // The form's controls (object names as their member names).
    QLabel* m_appTitle = nullptr;
    QLabel* m_topLabel = nullptr;
    QToolButton* m_modernLayoutButton = nullptr;
    QToolButton* m_classicLayoutButton = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void onClickedModernProfile();
    void onClickedClassicProfile();

private:
    void buildForm();
    void applyProfile(const char* name);

    ProfileApplier m_applier;
};
