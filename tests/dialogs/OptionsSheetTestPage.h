#pragma once
// A small settings page for the sheet's tests: one check box bound to the options' loopSelection,
// counters of the page-framework calls, and switches for its help topic and its close veto.
#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/DeviceOptionsDialogListener.h"
#include "dialogs/options/OptionsPage.h"
#include "dialogs/options/OptionsSheet.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace OptionsSheetTestSupport {

inline Options::SkarnelOptions& options()
{
    return AppEngine::getRegistered()->getOptions();
}

class TestPage : public OptionsPage, public DeviceOptionsDialogListener
{
public:
    TestPage(QWidget* parent, const QString& title, std::string topic = {}) : OptionsPage(parent), topic(std::move(topic))
    {
        setWindowTitle(title);
        box = new QCheckBox(title, this);
        box->setObjectName(QStringLiteral("loop"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        load();
        connect(box, &QCheckBox::toggled, this, &OptionsPage::SetModified);
    }
    std::string getHelpTopic() const override { return topic; }
    void updateFromOptions() override
    {
        ++reloads;
        load();
    }
    void OnOK() override
    {
        ++applies;
        if (!isModified())
            return;
        options().loopSelection = box->isChecked();
        clearModified();
    }
    bool OnKillActive() override { return allowClose; }
    void onDeviceListChanged() override { ++deviceListChanges; }
    void onDeviceOptionsChanged() override { ++deviceOptionChanges; }

    void load()
    {
        const QSignalBlocker blocker(box);
        box->setChecked(options().loopSelection);
    }

    QCheckBox* box = nullptr;
    std::string topic;
    bool allowClose = true;
    int applies = 0;
    int reloads = 0;
    int deviceListChanges = 0;
    int deviceOptionChanges = 0;
};

/// Pages with the ids 1 (a device page), 13 and 11, titled "One", "Two", "Three".
inline std::vector<OptionsSheet::PageMaker> threePages()
{
    return {
        {1, [](OptionsSheet& sheet) { return new TestPage(&sheet, QStringLiteral("One"), "ref-settings-one"); }, QStringLiteral("record_opt")},
        {13, [](OptionsSheet& sheet) { return new TestPage(&sheet, QStringLiteral("Two")); }, QStringLiteral("navigation")},
        {11, [](OptionsSheet& sheet) { return new TestPage(&sheet, QStringLiteral("Three"), "ref-settings-three"); }, QStringLiteral("advanced_settings")},
    };
}

inline TestPage* pageAt(const OptionsSheet& sheet, size_t position)
{
    return static_cast<TestPage*>(sheet.pagesWithIds().at(position).second);
}

} // namespace OptionsSheetTestSupport
