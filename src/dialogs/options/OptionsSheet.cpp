#include "dialogs/options/OptionsSheet.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/ColorSchemeDialog.h"
#include "dialogs/customize/CustomizeAmbitusViewDialog.h"
#include "dialogs/customize/CustomizeHotkeysDialog.h"
#include "dialogs/customize/CustomizeOtherDialog.h"
#include "dialogs/customize/CustomizeFontsAndColorsDialog.h"
#include "dialogs/options/AnalyzerInputOptionsDialog.h"
#include "dialogs/options/AnalyzerViewSettingsParent.h"
#include "dialogs/options/DeviceOptionsDialogListener.h"
#include "dialogs/options/NavigationOptionsParent.h"
#include "dialogs/options/OSXHelpButton.h"
#include "dialogs/options/OptionsPage.h"
#include "dialogs/options/OptionsSelectorWnd.h"
#include "dialogs/options/PlaybackSettingsDialog.h"
#include "dialogs/options/RecordingSettingsDialog.h"
#include "dialogs/options/RecordingSettingsParent.h"
#include "dialogs/options/ScaleOptionsDialog.h"
#include "dialogs/options/SliderOptionsDialog.h"
#include "views/framework/CursorManager.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

#include <algorithm>

namespace {


// Page ids the callers use for pages reached by another route.
constexpr int advancedSettingsShortcut = 12;
constexpr int advancedSettingsId = 11;
constexpr int analyzerViewShortcut = 14;
constexpr int analyzerViewId = 4;
// The device pages, in the order they hear about device changes.
constexpr int deviceListenerIds[] = {1, 2, 3, 11};

const char* const geometryGroup = "optionsDialog";

} // namespace

const std::vector<OptionsSheet::PageSlot>& OptionsSheet::pageSlots()
{
    // The ids are fixed by the callers (menu commands, stored settings); the list shows the
    // navigation page before the shortcut and colour pages although its id is higher.
    static const std::vector<PageSlot> places = {
        {1, "record_opt"}, {2, "playback_opt"}, {3, "analyzer_opt"}, {4, "analyzer_view"},
        {5, "colorscheme"}, {6, "scale"}, {7, "notes"}, {10, "ambitus"},
        {13, "navigation"}, {8, "keyboard"}, {9, "fonts"}, {11, "advanced_settings"},
    };
    return places;
}

std::vector<OptionsSheet::PageMaker> OptionsSheet::inListOrder(std::vector<PageMaker> table)
{
    const std::vector<PageSlot>& places = pageSlots();
    auto placeOf = [&places](int id) {
        for (size_t i = 0; i < places.size(); ++i)
            if (places[i].id == id)
                return i;
        return places.size();
    };
    std::stable_sort(table.begin(), table.end(),
                     [&placeOf](const PageMaker& a, const PageMaker& b) { return placeOf(a.id) < placeOf(b.id); });
    for (PageMaker& maker : table) {
        const size_t place = placeOf(maker.id);
        if (maker.iconWord.isEmpty() && place < places.size())
            maker.iconWord = QLatin1String(places[place].iconWord);
    }
    return table;
}

std::vector<OptionsSheet::PageMaker> OptionsSheet::builtInPages()
{
    return {
        {13, [](OptionsSheet& sheet) { return new NavigationOptionsParent(&sheet); }, QStringLiteral("navigation")},
        {5, [](OptionsSheet& sheet) { return new ColorSchemeDialog(&sheet); }, QString()},
        {9, [](OptionsSheet& sheet) { return new CustomizeFontsAndColorsDialog(&sheet); }, QString()},
        {10, [](OptionsSheet& sheet) { return new CustomizeAmbitusViewDialog(&sheet); }, QString()},
        {8, [](OptionsSheet& sheet) { return new CustomizeHotkeysDialog(&sheet); }, QString()},
        {3, [](OptionsSheet& sheet) { return new AnalyzerInputOptionsDialog(&sheet, &sheet); }, QString()},
        {4, [](OptionsSheet& sheet) { return new AnalyzerViewSettingsParent(&sheet); }, QString()},
        {7, [](OptionsSheet& sheet) { return new SliderOptionsDialog(&sheet); }, QString()},
        {11, [](OptionsSheet& sheet) { return new CustomizeOtherDialog(&sheet); }, QString()},
        {2, [](OptionsSheet& sheet) { return new PlaybackSettingsDialog(&sheet, &sheet); }, QString()},
        {6, [](OptionsSheet& sheet) { return new ScaleOptionsDialog(&sheet); }, QString()},
        {1, [](OptionsSheet& sheet) { return new RecordingSettingsParent(&sheet, &sheet); }, QString()},
    };
}

OptionsSheet::OptionsSheet(const QString& title, QWidget* parent, int initialPageId)
    : OptionsSheet(title, parent, initialPageId, inListOrder(builtInPages()))
{
}

OptionsSheet::OptionsSheet(const QString& title, QWidget* parent, int initialPageId, const std::vector<PageMaker>& table)
    : ModelessDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    AppEngine* current = AppEngine::getRunning();
    if (current != nullptr)
        deviceOptions = &current->getDeviceOptionsManager();
    CursorManager::setCursor(0);
    pageStack = new QStackedWidget(this);
    setWindowTitle(title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // The pages show what the user sees in the current document.
    if (current != nullptr)
        current->syncOptionsFromCurrentSession();

    selector = new OptionsSelectorWnd(this);
    // The whole page switch: no page is told that it is left or entered.
    connect(selector, &QListWidget::currentRowChanged, pageStack, &QStackedWidget::setCurrentIndex);

    for (const PageMaker& maker : table)
        addPage(maker);
    // The Analyzer View page's colour swatches edit through the Fonts and Colors page's editor.
    ColorPanelButton2::Editor* colorEditor = nullptr;
    for (OptionsPage* page : pages)
        if (auto* fonts = dynamic_cast<CustomizeFontsAndColorsDialog*>(page))
            colorEditor = fonts;
    for (OptionsPage* page : pages)
        if (auto* view = dynamic_cast<AnalyzerViewSettingsParent*>(page))
            view->setFontAndColorSchemaEditor(colorEditor);
    for (int id : deviceListenerIds) {
        auto it = pageIndexById.find(id);
        if (it == pageIndexById.end())
            continue;
        OptionsPage* page = pages[size_t(it->second)];
        // The recording page's listener is its "Audio" tab.
        if (auto* recording = dynamic_cast<RecordingSettingsParent*>(page))
            deviceListeners.push_back(recording->audioPage());
        else if (auto* listener = dynamic_cast<DeviceOptionsDialogListener*>(page))
            deviceListeners.push_back(listener);
    }

    int position = 0;
    auto positionOf = [this](int id) {
        auto it = pageIndexById.find(id);
        return it == pageIndexById.end() ? 0 : it->second;
    };
    if (initialPageId == 0)
        position = current != nullptr ? current->getOptions().lastOptionsPage : 0;
    else if (initialPageId == advancedSettingsShortcut)
        position = positionOf(advancedSettingsId);
    else if (initialPageId == analyzerViewShortcut)
        position = positionOf(analyzerViewId);
    else
        position = positionOf(initialPageId);
    // A stored position from a build with more pages opens the first page.
    if (position < 0 || position >= int(pages.size()))
        position = 0;
    pageStack->setCurrentIndex(position);
    selector->setPages(pageEntries);
    selector->setCurrentRow(position);

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(12, 12, 12, 6);
    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(selector);
    body->addWidget(pageStack);
    outer->addLayout(body);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->setContentsMargins(0, 6, 0, 0);
    bottom->addStretch();
    auto* help = new OSXHelpButton;
    help->setObjectName(QStringLiteral("helpButton"));
    bottom->addWidget(help);
    outer->addLayout(bottom);
    connect(help, &QToolButton::clicked, this, &OptionsSheet::OnShowHelp);
    setSizeGripEnabled(true);

    wrapToolTipsRecursively(this);
    clearDefaultButtons();
    setTrackModificationsAll(true);
    resize(minimumSize());
    adjustSize();
}

OptionsSheet::~OptionsSheet()
{
    if (AppEngine* current = AppEngine::getRunning())
        current->getOptions().lastOptionsPage = pageStack->currentIndex();
    if (QWidget* owner = parentWidget())
        owner->setFocus(Qt::OtherFocusReason);
    pages.clear();
    while (!ownedPages.empty())
        ownedPages.pop_back();
}

void OptionsSheet::addPage(const PageMaker& maker)
{
    const int position = pageStack->count();
    pageIndexById[maker.id] = position;
    std::unique_ptr<OptionsPage> page(maker.make(*this));
    OptionsPage* raw = page.get();
    ownedPages.push_back(std::move(page));
    pageStack->addWidget(raw);
    pages.push_back(raw);
    const QString base = QStringLiteral(":/res/icohd_") + maker.iconWord;
    pageEntries.append({base + QStringLiteral("_512@2x.png"), base + QStringLiteral("_512_h@2x.png"), raw->windowTitle()});
    connect(raw, &OptionsPage::modified, this, &OptionsSheet::SetModified);
}

void OptionsSheet::clearDefaultButtons()
{
    // Every push button in a dialog is autoDefault unless told otherwise: the dialog makes the first
    // one default when it is shown, and a focused one default for as long as it has the focus, which
    // draws it as the button Return presses. The sheet's Return presses nothing (keyPressEvent).
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void OptionsSheet::setTrackModificationsAll(bool on)
{
    for (OptionsPage* page : pages)
        page->setTrackModifications(on);
}

void OptionsSheet::selectPage(int id)
{
    auto it = pageIndexById.find(id);
    if (it != pageIndexById.end())
        selector->setCurrentRow(it->second);
}

int OptionsSheet::currentPageIndex() const
{
    return pageStack->currentIndex();
}

std::vector<std::pair<int, OptionsPage*>> OptionsSheet::pagesWithIds() const
{
    std::vector<std::pair<int, OptionsPage*>> result;
    for (size_t i = 0; i < pages.size(); ++i) {
        int id = 0;
        for (const auto& [pageId, position] : pageIndexById)
            if (position == int(i))
                id = pageId;
        result.emplace_back(id, pages[i]);
    }
    return result;
}

DeviceOptionsManager* OptionsSheet::getDeviceOptions()
{
    return deviceOptions;
}

DeviceOptionsManager* OptionsSheet::getDeviceOptionsManager()
{
    return deviceOptions;
}

void OptionsSheet::applyDeviceOptions(bool applyRecordingFormat, const char* recordingTempFolder)
{
    AppEngine* current = AppEngine::getRunning();
    if (current == nullptr)
        return;
    if (recordingTempFolder != nullptr && deviceOptions != nullptr) {
        deviceOptions->setRecordingTempFolder(recordingTempFolder);
        // The media cache lives beside the recording temp folder and follows a new choice at once.
        current->setMediaCacheFolder(deviceOptions->recordingTempFolder.c_str());
    }
    AppEngineState* state = current->getCurrentState();
    // A capture running in another format stops here, a take with it ...
    if (applyRecordingFormat)
        current->applyRecordingFormat(deviceOptions);
    // ... and switching back starts the next take, or playback, on the format now chosen.
    current->switchToState(state);
}

void OptionsSheet::notifyDeviceOptionsChanged(DeviceOptionsDialogListener* sender)
{
    for (DeviceOptionsDialogListener* listener : deviceListeners)
        if (listener != sender)
            listener->onDeviceOptionsChanged();
}

void OptionsSheet::onDeviceChange(int, int)
{
    for (DeviceOptionsDialogListener* listener : deviceListeners)
        listener->onDeviceListChanged();
}

void OptionsSheet::optionsChanged()
{
    if (closing)
        return;
    setTrackModificationsAll(false);
    for (OptionsPage* page : pages)
        page->updateFromOptions();
    setTrackModificationsAll(true);
}

void OptionsSheet::SetModified() {}

void OptionsSheet::OnShowHelp()
{
    const int index = pageStack->currentIndex();
    if (index < 0 || index >= int(pages.size()))
        return;
    const std::string topic = pages[size_t(index)]->getHelpTopic();
    if (!topic.empty())
        emit helpRequested(QString::fromStdString(topic));
}

void OptionsSheet::showEvent(QShowEvent* event)
{
    disableWindowAnimation(this);
    QSettings settings;
    settings.beginGroup(QLatin1String(geometryGroup));
    if (settings.contains(QStringLiteral("geometry")))
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    // The saved geometry gives the place; the size always starts at the minimum.
    resize(minimumSize());
    focusPageList();
    // Before QDialog looks for an autoDefault button to make default, which follows the show event.
    clearDefaultButtons();
    ModelessDialog::showEvent(event);
}

void OptionsSheet::focusPageList()
{
    selector->setFocus(Qt::OtherFocusReason);
}

void OptionsSheet::closeEvent(QCloseEvent* event)
{
    for (OptionsPage* page : pages) {
        if (!page->OnKillActive()) {
            event->ignore();
            return;
        }
    }
    closing = true;
    // An editor being typed into commits its text before the pages apply.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    for (OptionsPage* page : pages)
        page->OnOK();
    QSettings settings;
    settings.beginGroup(QLatin1String(geometryGroup));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    event->accept();
}

void OptionsSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    ModelessDialog::keyPressEvent(event);
}

void OptionsSheet::reject()
{
    close();
}

void OptionsSheet::enterEvent(QEnterEvent* event)
{
    CursorManager::setCursor(0);
    ModelessDialog::enterEvent(event);
}
