#pragma once
// CustomizeOtherDialog: the settings-sheet page "Advanced Settings": the property tree of the
// settings without a page of their own. An edit marks the page modified; OnOK (500 ms after the
// last edit, and when the sheet closes) writes the whole tree back, tells every CustomUIListener
// and asks for an update. The tree's open branches and scroll position are kept under "Other".
//
// Threads: GUI thread only.
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"
#include "dialogs/options/DeviceOptionsDialogListener.h"
#include "dialogs/options/OptionsPage.h"

class CustomizeOtherOptionsCtrl;
class QLabel;

class CustomizeOtherDialog : public OptionsPage, public CustomizeUIPropertyCtrl::Client, public DeviceOptionsDialogListener
{
    Q_OBJECT
public:
    explicit CustomizeOtherDialog(QWidget* parent = nullptr);

    std::string getHelpTopic() const override;
    void updateFromOptions() override;
    void onPropertyChanged(QtProperty* property, const QVariant& value) override;
    void onDeviceListChanged() override;
    void scrollToVowelChartOptions();

    QLabel* m_titleLabel = nullptr;
    CustomizeOtherOptionsCtrl* m_propertyControl = nullptr;
    QWidget* profilePanel = nullptr;

public slots:
    void OnOK() override;
};
