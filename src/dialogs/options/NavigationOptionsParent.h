#pragma once
// NavigationOptionsParent: the "Navigation" page of the settings sheet, a tab widget holding the
// pointer page and the trackpad page. It passes the page operations through to its tabs and
// remembers the current tab across openings of the sheet.
//
// Threads: GUI thread only.
#include "dialogs/options/OptionsPage.h"

class NavigationOptionsDialog;
class QLabel;
class QTabWidget;
class TrackpadDialog;

class NavigationOptionsParent : public OptionsPage
{
    Q_OBJECT
public:
    explicit NavigationOptionsParent(QWidget* parent = nullptr);
    /// Stores the current tab for the next opening.
    ~NavigationOptionsParent() override;

    void setTrackModifications(bool on) override;
    void updateFromOptions() override;
    std::string getHelpTopic() const override;

    QLabel* m_titleLabel = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    NavigationOptionsDialog* pointerPage = nullptr;
    TrackpadDialog* trackpadPage = nullptr;

public slots:
    void OnOK() override;

private:
    template <typename F> void forEachPage(F action) const;
};
