#pragma once
// OptionsSheet: the one settings window, a modeless tool window with the page list on the left
// and the selected page on the right. It builds all its pages when it opens; pages apply their
// changes live (OptionsPage's debounce timer) and once more when the sheet closes, so there is no
// OK, Apply or Cancel button. A page may refuse the close (OnKillActive). Settings changed
// elsewhere reload every page with tracking off, so a reload never marks a page modified. The sheet
// remembers the page shown (the options' lastOptionsPage, written when it is destroyed) and its
// position (QSettings "optionsDialog/geometry"); it always opens at its minimum size.
//
// It is the device pages' link to the audio-device settings (DeviceOptionsDialogParent) and
// relays the engine's device-list changes to them.
//
// The page table lists the pages this build has, in list order; a page id that the table lacks
// opens the first page.
//
// Threads: GUI thread only.
#include "Engine/audio/DeviceChangeListener.h"
#include "Engine/audio/OptionsChangeListener.h"
#include "dialogs/options/DeviceOptionsDialogParent.h"
#include "dialogs/options/OptionsPageEntry.h"
#include "widgets/ModelessDialog.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class OptionsPage;
class OptionsSelectorWnd;
class QStackedWidget;

class OptionsSheet : public ModelessDialog,
                     public DeviceOptionsDialogParent,
                     public DeviceChangeListener,
                     public Options::OptionsChangeListener
{
    Q_OBJECT
public:
    /// One page of the sheet: its id, how to build it (the sheet is its parent) and the word of
    /// its icons (":/res/icohd_<word>_512@2x.png", selected "..._512_h@2x.png").
    struct PageMaker
    {
        int id = 0;
        std::function<OptionsPage*(OptionsSheet&)> make;
        QString iconWord;
    };
    /// The pages of this build (any order; the sheet puts them in list order).
    static std::vector<PageMaker> builtInPages();

    /// A place in the page list: the page id and the word of its icons.
    struct PageSlot
    {
        int id = 0;
        const char* iconWord = "";
    };
    /// Every page the sheet knows, in list order (the ids the settings commands pass).
    static const std::vector<PageSlot>& pageSlots();
    /// The table in list order (a stable sort by the place of each id in pageSlots; ids without a
    /// place go last), with empty icon words taken from the page's place.
    static std::vector<PageMaker> inListOrder(std::vector<PageMaker> table);

    /// initialPageId 0: the page shown last; 12: advanced settings; 14: analyzer view; another
    /// id: that page (the first page when the table lacks it).
    OptionsSheet(const QString& title, QWidget* parent, int initialPageId);
    /// As above with another page table, used in the order given (tests).
    OptionsSheet(const QString& title, QWidget* parent, int initialPageId, const std::vector<PageMaker>& table);
    ~OptionsSheet() override;

    /// Shows the page with that id (an unknown id does nothing).
    void selectPage(int id);
    int currentPageIndex() const;
    /// (page id, page) in list order.
    std::vector<std::pair<int, OptionsPage*>> pagesWithIds() const;
    OptionsSelectorWnd* selectorWidget() const { return selector; }
    /// Gives the keyboard to the page list (once the sheet is active), as on the first show, so
    /// that keys typed into a sheet brought up again do not act on the control used last.
    void focusPageList();

    // DeviceOptionsDialogParent
    DeviceOptionsManager* getDeviceOptions() override;
    DeviceOptionsManager* getDeviceOptionsManager() override;
    void applyDeviceOptions(bool applyRecordingFormat, const char* recordingTempFolder) override;
    void notifyDeviceOptionsChanged(DeviceOptionsDialogListener* sender) override;

    // DeviceChangeListener: tells every device page that the device list changed.
    void onDeviceChange(int changed, int manual) override;
    // Options::OptionsChangeListener: reloads every page (skipped once the sheet is closing).
    void optionsChanged() override;

signals:
    /// The help button asks for the shown page's help topic (never empty).
    void helpRequested(const QString& topic);

public slots:
    /// Receives every page's modified signal; nothing to do.
    void SetModified();
    void OnShowHelp();
    /// Escape (QDialog's reject) closes the sheet as its close button does: a page may refuse,
    /// otherwise every page applies. A plain reject would hide the sheet without asking or applying.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// Return or Enter that no control took (a spin box committing its text) does nothing: the
    /// sheet has no OK button, and no default button (clearDefaultButtons) either.
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void addPage(const PageMaker& maker);
    /// Makes no push button of the sheet default or autoDefault (called when built and when shown).
    void clearDefaultButtons();
    void setTrackModificationsAll(bool on);

    DeviceOptionsManager* deviceOptions = nullptr;
    std::vector<DeviceOptionsDialogListener*> deviceListeners;
    std::map<int, int> pageIndexById;
    QList<OptionsPageEntry> pageEntries;
    OptionsSelectorWnd* selector = nullptr;
    QStackedWidget* pageStack = nullptr;
    std::vector<OptionsPage*> pages;
    /// Owned pages, in list order; destroyed last to first.
    std::vector<std::unique_ptr<OptionsPage>> ownedPages;
    bool closing = false;
};
