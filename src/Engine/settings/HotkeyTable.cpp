#include "Engine/settings/HotkeyTable.h"

#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/CommandIds.h"
#include "Engine/settings/SchemaTables.h"

#include <QDebug>

#include <cstring>
#include <unordered_map>

SettingsSchemaManager* hotkeySettingsSource = nullptr;

namespace HotkeyTableSlots {

struct Slot
{
    const char* xmlName;
    const char* command; // null for headings
};

// Slot number = index. Each group starts with its heading.
const Slot slotTable[HotkeyTable::slotCount] = {
    {"File", nullptr},
    {"New", "ID_FILE_NEW"},
    {"Open", "ID_FILE_OPEN"},
    {"Close", "ID_FILE_CLOSE"},
    {"LoadedFileInfo", "ID_FILE_PROJECT_MEDIA"},
    {"Save", "ID_FILE_SAVE"},
    {"Save As", "ID_FILE_SAVE_AS"},
    {"Save All", "ID_FILE_SAVEALL"},
    {"Save Slider Layout", "ID_FILE_SAVESLIDERLAYOUT"},
    {"Export Image", "ID_FILE_SAVESCREENSHOT"},
    {"Export Data", "ID_FILE_EXPORTDATA"},
    {"Screenshot Hotkey", "ID_TAKE_SCREENSHOT"},
    {"Export Data Hotkey", "ID_FILE_SAVEDATAPOINT"},
    {"Exit", "ID_APP_EXIT"},
    {"Edit", nullptr},
    {"Undo", "ID_EDIT_UNDO"},
    {"Redo", "ID_EDIT_REDO"},
    {"Cut", "ID_EDIT_CUT"},
    {"Copy", "ID_EDIT_COPY"},
    {"Paste", "ID_EDIT_PASTE"},
    {"Delete selection", "ID_EDIT_CLEAR"},
    {"Delete All", "ID_EDIT_CLEAR_ALL"},
    {"Crop to selection", "ID_EDIT_CROPTOSELECTION"},
    {"Select All", "ID_EDIT_SELECT_ALL"},
    {"Select Visible", "ID_SELECTVISIBLERANGE"},
    {"Select Add Left", "ID_SHIFTADDSELECTIONLEFT"},
    {"Select Add Right", "ID_SHIFTADDSELECTIONRIGHT"},
    {"Set selection", "ID_EDIT_SETSELECTION"},
    {"Reset selection", "ID_TOOLS_CLEARSELECTION"},
    {"Lock selection", "ID_EDIT_DRAGSELECTS"},
    {"Normalize", "ID_EDIT_NORMALIZEVOLUME"},
    {"FadeIn", "ID_EDIT_FADEIN"},
    {"FadeOut", "ID_EDIT_FADEOUT"},
    {"Reverse", "ID_EDIT_REVERSE"},
    {"Replace with silence", "ID_EDIT_REPLACEWITHSILENCE"},
    {"Insert silence", "ID_EDIT_INSERTSILENCE"},
    {"Reinsert silence", "ID_EDIT_REINSERTSILENCE"},
    {"Combine mono to stereo", "ID_EDIT_COMBINE_STEREO"},
    {"Split stereo to mono", "ID_EDIT_SPLIT_STEREO"},
    {"Generate sound", "ID_EDIT_GENERATESOUND"},
    {"View", nullptr},
    {"Zoom in", "ID_TOOLS_ZOOMIN"},
    {"Zoom out", "ID_TOOLS_ZOOMOUT"},
    {"Zoom to fit selection", "ID_TOOLS_ZOOMTOSELECTION"},
    {"Zoom out fully", "ID_VIEW_ZOOMOUTFULLY"},
    {"Reset Amplitude Zoom", "ID_VIEW_RESET_AMPLITUDE_ZOOM"},
    {"Center on reticule", "ID_TOOLS_CENTER_ON_RETICULE"},
    {"Timeline", "ID_VIEW_TIMERULER"},
    {"Waveform", "ID_VIEW_WAVEVIEW"},
    {"Staff View", "ID_VIEW_AMBITUSVIEW"},
    {"Piano View", "ID_VIEW_PIANO"},
    {"Status Bar", "ID_VIEW_STATUSBAR"},
    {"FileMarkerList", "ID_VIEW_MARKERLIST"},
    {"VowelChart", "ID_VIEW_VOWELCHART"},
    {"AnalysisView", "ID_VIEW_ANALYSIS"},
    {"Secondary Time Scales", "ID_VIEW_SECONDARYTIMESCALES"},
    {"Frequency Scale", "ID_VIEW_FREQUENCYSCALE"},
    {"Spectrum Intensity Scale", "ID_VIEW_INTENSITYSCALE"},
    {"Spectrogram Time Scale", "ID_VIEW_FREQVIEWSCALE"},
    {"Reset Window Layout", "ID_VIEW_RESETWINDOWLAYOUT"},
    {"Toggle Language", "ID_TOGGLE_LANGUAGE"},
    {"Reload Language", "ID_HELP_RELOAD_TRANSLATION"},
    {"Full Screen", "ID_VIEW_FULLSCREEN"},
    {"Rulers", nullptr},
    {"Add Ruler", "ID_FREQSCALE_NEWRULER"},
    {"Delete All Rulers", "ID_FREQSCALE_DELETEALLRULERS"},
    {"Filters", nullptr},
    {"Add Filter", "ID_FILTER_ADD_FILTER"},
    {"Delete All Filters", "ID_FILTER_DELETEALL"},
    {"Enable All Filters", "ID_FILTER_ENABLEALL"},
    {"Disable All Filters", "ID_FILTER_DISABLEALL"},
    {"Enable Realtime Preview", "ID_FILTER_FILTERPLAYBACK"},
    {"Apply Filters Permanently", "ID_FILTER_APPLYFILTERS"},
    {"Filter Additively", "ID_FILTER_ISINCLUSIVE"},
    {"Filter Subtractively", "ID_FILTER_ISEXCLUSIVE"},
    {"Create Spectrum Filters", "ID_FILTER_CREATE_LTAS_FILTERS"},
    {"Average Spectrum", nullptr},
    {"Set Average Spectrum", "ID_MARKER_SET_LTAS"},
    {"Reset Average Spectrum", "ID_MARKER_RESET_LTAS"},
    {"Sync Average Spectrum with Selection", "ID_MARKER_SYNC_LTAS"},
    {"Markers", nullptr},
    {"Add and edit Marker", "ID_MARKER_ADDANDEDIT"},
    {"Add Marker", "ID_MARKER_ADD"},
    {"Add Range Marker", "ID_MARKER_INSERTRANGEMARKER"},
    {"Add Thumb up Marker", "ID_MARKER_THUMB_UP"},
    {"Add Thumb down Marker", "ID_MARKER_THUMB_DOWN"},
    {"Delete Marker", "ID_MARKER_DELETE"},
    {"Go To Previous Marker", "ID_MARKER_PREVIOUS"},
    {"Go To Next Marker", "ID_MARKER_NEXT"},
    {"Zoom To Previous Marker", "ID_MARKERS_ZOOMTOPREVIOUSMARKER"},
    {"Zoom To Next Marker", "ID_MARKERS_ZOOMTONEXTMARKER"},
    {"Merge Markers", "ID_MARKERS_MERGE"},
    {"Search Markers", "ID_MARKER_SEARCH"},
    {"Edit Current Marker", "ID_MARKER_EDITCURRENT"},
    {"Edit File Description", "ID_MARKER_EDITFILEDESCRIPTION"},
    {"Zoom to Current Marker", "ID_MARKERS_ZOOMTOCURRENTMARKER"},
    {"Tools", nullptr},
    {"Rewind to start of file", "ID_TOOLS_REWIND_START_OF_FILE"},
    {"Rewind to start", "ID_TOOLS_REWIND_TO_START"},
    {"Rewind page", "ID_TOOLS_REWIND_PAGE"},
    {"Rewind", "ID_TOOLS_REWIND"},
    {"Play and Stop", "ID_TOOLS_PLAY"},
    {"Stop", "ID_TOOLS_STOPANALYZER"},
    {"Record", "ID_TOOLS_STARTANALYZER"},
    {"Forward", "ID_TOOLS_FORWARD"},
    {"Forward page", "ID_TOOLS_FORWARD_PAGE"},
    {"Forward to end", "ID_TOOLS_FORWARD_TO_END"},
    {"Forward to end of file", "ID_TOOLS_FORWARD_END_OF_FILE"},
    {"Replay last take", "ID_REPLAYLASTTAKE"},
    {"UseVideo", "ID_TOOLS_USE_VIDEO"},
    {"Live Preview", "ID_TOOLS_LIVE_PREVIEW"},
    {"Loop playback", "ID_TOOLS_LOOPSELECTION"},
    {"Play Selected Tones", "ID_TOOLS_STARTTONEGENERATOR"},
    {"Stop Playing Tones", "ID_TOOLS_STOPTONEGENERATOR"},
    {"Deselect all Tones", "ID_TOOLS_DESELECTALLTONES"},
    {"ProfileManager", "ID_TOOLS_MANAGEPROFILES"},
    {"Options", "ID_TOOLS_OPTIONS"},
    {"Volume", nullptr},
    {"Increase input volume", "ID_VOLUME_INCREASEINPUT"},
    {"Decrease input volume", "ID_VOLUME_DECREASEINPUT"},
    {"Increase output volume", "ID_VOLUME_INCREASEOUTPUT"},
    {"Decrease output volume", "ID_VOLUME_DECREASEOUTPUT"},
    {"Video", nullptr},
    {"Go To Previous Frame", "ID_VIDEOVIEWCONTEXT_STEPBACKWARD"},
    {"Go To Next Frame", "ID_VIDEOVIEWCONTEXT_STEPFORWARD"},
    {"Skip Backward", "ID_VIDEOVIEWCONTEXT_SKIPBACKWARD"},
    {"Skip Forward", "ID_VIDEOVIEWCONTEXT_SKIPFORWARD"},
    {"Toggle Maximized Video", "ID_VIDEOVIEWCONTEXT_TOGGLEMAXIMIZED"},
    {"Window", nullptr},
    {"NewWindowOnCurrentSelection", "ID_WINDOW_NEWWINDOWOFCURRENTFILE"},
    {"Tile horizontally", "ID_WINDOW_TILEHORIZONTALLY"},
    {"Tile vertically", "ID_WINDOW_TILEVERTICALLY"},
    {"Maximize current window", "ID_WINDOW_TILING_OFF"},
    {"Close all", "ID_WINDOW_CLOSE_ALL"},
    {"Close all but active", "ID_WINDOW_CLOSEALLBUTACTIVE"},
    {"Activate Next Window", "ID_WINDOW_NEXT"},
    {"Activate Previous Window", "ID_WINDOW_PREVIOUS"},
    {"Overtone Sliders", nullptr},
    {"Show Sliders", "ID_SLIDERS_SHOWSLIDERS"},
    {"Select All Sliders", "ID_SLIDERS_SELECTALL"},
    {"Insert Overtone Slider", "ID_INSERTNOTESLIDER"},
    {"Use Note Transcription Tool", "ID_USE_TRANSCRIBE_TOOL"},
    {"Fix Sliders on Screen", "ID_TOOLBAR_FIXSLIDERSONSCREEN"},
    {"Display", nullptr},
    {"Toggle Spectrum", "ID_TOOLBAR_ANALYZER_SPECTRUM"},
    {"Toggle Spectrogram", "ID_DISPLAY_SPECTROGRAM"},
    {"Toggle Average Spectrum", "ID_DISPLAY_AVERAGESPECTRUM"},
    {"Toggle Normalized Spectrum", "ID_NORMALIZESPECTRUM"},
    {"Disable Analyzer Display", "ID_DISPLAY_ANALYZER_OFF"},
    {"Show Spectrogram", "ID_DISPLAY_SHOWONLYSPECTROGRAM"},
    {"Show Spectrum", "ID_DISPLAY_SHOWONLYSPECTRUM"},
    {"Show Spectrogram and Spectrum", "ID_DISPLAY_SHOW_SPECTROGRAM_SPECTRUM"},
    {"Linear Scale", "ID_TOOLBAR_SCALELINEAR"},
    {"Log Scale", "ID_TOOLBAR_SCALELOG"},
    {"Show Notename", "ID_TOOLBAR_SHOW_NOTENAME"},
    {"Show Frequency", "ID_TOOLBAR_SHOW_FREQUENCY"},
    {"Use sharp accidental", "ID_USESHARPACCIDENTAL"},
    {"Transparent Sliders", "ID_TOOLBAR_DRAW_TRANSPARENT"},
    {"Snap to tempered", "ID_TOOLBAR_SNAPTOTEMPERED"},
    {"Draw tempered lines", "ID_TOOLBAR_DRAWTEMPERED"},
    {"Track current note", "ID_SHOW_CURRENT_NOTE"},
    {"Mini EGG", "ID_EGG_SHOW_SECONDARY_SHORTTERM_EGG"},
    {"Animate Mini EGG", "ID_RESTART_MINI_SHORTTERM_EGG_MORPH"},
    {"Settings", nullptr},
    {"Recording Settings", "ID_OPTIONS_AUDIO"},
    {"Playback Settings", "ID_OPTIONS_DEVICE"},
    {"Analyzer Settings", "ID_OPTIONS_ANALYZER"},
    {"Analyzer View", "ID_OPTIONS_ANALYZERVIEW"},
    {"Colormap Editor", "ID_OPTIONS_COLORMAP"},
    {"Scale", "ID_OPTIONS_SCALE"},
    {"Sliders", "ID_OPTIONS_SLIDERS"},
    {"Profiles", nullptr},
    {"SelectProfile00", "ID_PROFILES_PROFILE00"},
    {"SelectProfile01", "ID_PROFILES_PROFILE01"},
    {"SelectProfile02", "ID_PROFILES_PROFILE02"},
    {"SelectProfile03", "ID_PROFILES_PROFILE03"},
    {"SelectProfile04", "ID_PROFILES_PROFILE04"},
    {"SelectProfile05", "ID_PROFILES_PROFILE05"},
    {"SelectProfile06", "ID_PROFILES_PROFILE06"},
    {"SelectProfile07", "ID_PROFILES_PROFILE07"},
    {"SelectProfile08", "ID_PROFILES_PROFILE08"},
    {"SelectProfile09", "ID_PROFILES_PROFILE09"},
    {"SelectProfile10", "ID_PROFILES_PROFILE10"},
    {"SelectProfile11", "ID_PROFILES_PROFILE11"},
    {"SelectProfile12", "ID_PROFILES_PROFILE12"},
};

const std::unordered_map<std::string, int>& slotsByName()
{
    static const std::unordered_map<std::string, int> map = [] {
        std::unordered_map<std::string, int> m;
        for (int i = 0; i < HotkeyTable::slotCount; ++i)
            m.emplace(slotTable[i].xmlName, i);
        return m;
    }();
    return map;
}

bool valid(int slot)
{
    return slot >= 0 && slot < HotkeyTable::slotCount;
}

bool isProfileSlot(int slot)
{
    return slot >= HotkeyTable::firstProfileSlot && slot <= HotkeyTable::lastProfileSlot;
}

std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace HotkeyTableSlots

// ---- HotkeyTableInstance ----

HotkeyTable::HotkeyTableInstance::HotkeyTableInstance()
{
    for (int i = 0; i < slotCount; ++i) {
        const HotkeyTableSlots::Slot& slot = HotkeyTableSlots::slotTable[i];
        headings[i] = slot.command == nullptr;
        commandIds[i] = slot.command ? commandIdFromName(slot.command) : CommandIds::noCommand;
    }
}

HotkeyTable::HotkeyTableInstance::~HotkeyTableInstance() = default;

std::string HotkeyTable::HotkeyTableInstance::getElementName() const
{
    return "HotkeyTable2";
}

void HotkeyTable::HotkeyTableInstance::clear()
{
    for (auto& pair : keySequences)
        pair = {QKeySequence(), QKeySequence()};
    profileSlots.clear();
    slotProfiles.clear();
    slotUsed.fill(false);
}

void HotkeyTable::HotkeyTableInstance::readXML(const XmlElement& element)
{
    clear();
    for (const XmlElement& child : element.childElements()) {
        const std::string& name = child.findAttribute("name").value();
        if (name.empty())
            continue;
        const XmlAttribute os = child.findAttribute("os");
        if (!os.isNull() && os.value() != "mac")
            continue;
        int slot = noSlot;
        if (child.name() == "Hotkey") {
            slot = slotOfXmlName(name);
        } else if (child.name() == "Profile") {
            assignProfileSlot(name);
            slot = slotOfProfile(name);
        }
        if (!HotkeyTableSlots::valid(slot))
            continue;
        // The values are the attributes after the name (the first attribute) named "value...".
        const std::vector<XmlAttribute> attributes = child.attributes();
        int taken = 0;
        for (std::size_t i = 1; i < attributes.size() && taken < 2; ++i) {
            if (attributes[i].name().rfind("value", 0) != 0)
                continue;
            if (HotkeyTableSlots::trimmed(attributes[i].value()).empty())
                continue;
            keySequences[slot][taken++] =
                QKeySequence::fromString(QString::fromStdString(attributes[i].value()), QKeySequence::PortableText);
        }
    }
}

void HotkeyTable::HotkeyTableInstance::writeXML(XmlElement element)
{
    for (int slot = 0; slot < slotCount; ++slot) {
        if (headings[slot])
            continue;
        const QKeySequence& primary = keySequences[slot][0];
        const QKeySequence& secondary = keySequences[slot][1];
        if (primary.isEmpty() && secondary.isEmpty())
            continue;
        XmlElement child;
        if (!HotkeyTableSlots::isProfileSlot(slot)) {
            child = element.appendChild("Hotkey");
            setXmlString(child, "name", HotkeyTableSlots::slotTable[slot].xmlName);
        } else {
            const std::string name = profileNameOfSlot(slot);
            if (hotkeySettingsSource) {
                if (name.empty() || hotkeySettingsSource->schemas.count(name) == 0)
                    continue;
            } else if (!slotUsed[slot]) {
                continue;
            }
            child = element.appendChild("Profile");
            setXmlString(child, "name", name);
        }
        if (!primary.isEmpty())
            setXmlString(child, "value", primary.toString(QKeySequence::PortableText).toStdString());
        if (!secondary.isEmpty())
            setXmlString(child, "value1", secondary.toString(QKeySequence::PortableText).toStdString());
    }
}

void HotkeyTable::HotkeyTableInstance::assignProfileSlot(const std::string& name)
{
    if (profileSlots.size() >= 13 || profileSlots.count(name) != 0)
        return;
    const int slot = firstFreeProfileSlot();
    if (slot == noSlot)
        return;
    slotUsed[slot] = true;
    profileSlots[name] = slot;
    slotProfiles[slot] = name;
}

void HotkeyTable::HotkeyTableInstance::releaseProfileSlot(const std::string& name)
{
    const auto it = profileSlots.find(name);
    if (it == profileSlots.end())
        return;
    slotUsed[it->second] = false;
    slotProfiles.erase(it->second);
    profileSlots.erase(it);
}

int HotkeyTable::HotkeyTableInstance::slotOfProfile(const std::string& name) const
{
    const auto it = profileSlots.find(name);
    return it == profileSlots.end() ? noSlot : it->second;
}

std::string HotkeyTable::HotkeyTableInstance::profileNameOfSlot(int slot) const
{
    const auto it = slotProfiles.find(slot);
    return it == slotProfiles.end() ? std::string() : it->second;
}

SettingsSchema* HotkeyTable::HotkeyTableInstance::profileOfSlot(int slot) const
{
    const std::string name = profileNameOfSlot(slot);
    if (!hotkeySettingsSource || name.empty())
        return nullptr;
    const auto it = hotkeySettingsSource->schemas.find(name);
    return it == hotkeySettingsSource->schemas.end() ? nullptr : &it->second;
}

int HotkeyTable::HotkeyTableInstance::firstFreeProfileSlot() const
{
    for (int slot = firstProfileSlot; slot <= lastProfileSlot; ++slot) {
        if (!slotUsed[slot])
            return slot;
    }
    return noSlot;
}

int HotkeyTable::HotkeyTableInstance::keyCount(int slot) const
{
    if (!HotkeyTableSlots::valid(slot) || keySequences[slot][0].isEmpty())
        return 0;
    return keySequences[slot][1].isEmpty() ? 1 : -1;
}

int HotkeyTable::HotkeyTableInstance::firstFreeKey(int slot) const
{
    if (!HotkeyTableSlots::valid(slot))
        return -1;
    if (keySequences[slot][0].isEmpty())
        return 0;
    return keySequences[slot][1].isEmpty() ? 1 : -1;
}

bool HotkeyTable::isHiddenInEditor(int slot)
{
    static constexpr int hidden[] = {7,  9,   10,  11,  12,  25,  26,  52,  53,  54,  66,  75,
                                     76, 80, 109, 115, 122, 123, 124, 128, 129, 146, 161, 162};
    for (int id : hidden)
        if (id == slot)
            return true;
    return false;
}

void HotkeyTable::HotkeyTableInstance::removeKeySequence(const QKeySequence& sequence)
{
    for (auto& pair : keySequences) {
        for (QKeySequence& key : pair) {
            if (key == sequence)
                key = QKeySequence();
        }
    }
}

QKeySequence HotkeyTable::HotkeyTableInstance::keySequence(int slot, int which) const
{
    if (!HotkeyTableSlots::valid(slot) || which < 0 || which > 1)
        return {};
    return keySequences[slot][which];
}

void HotkeyTable::HotkeyTableInstance::setKeySequence(int slot, int which, const QKeySequence& sequence)
{
    if (HotkeyTableSlots::valid(slot) && which >= 0 && which <= 1)
        keySequences[slot][which] = sequence;
}

int HotkeyTable::HotkeyTableInstance::commandId(int slot) const
{
    return HotkeyTableSlots::valid(slot) ? commandIds[slot] : CommandIds::noCommand;
}

bool HotkeyTable::HotkeyTableInstance::isHeading(int slot) const
{
    return HotkeyTableSlots::valid(slot) && headings[slot];
}

// ---- HotkeyTable ----

HotkeyTable::HotkeyTable(QObject* parent)
    : QObject(parent)
{
}

HotkeyTable::~HotkeyTable() = default;

HotkeyTable::HotkeyTableInstance& HotkeyTable::getInstance()
{
    static HotkeyTableInstance instance;
    return instance;
}

QKeySequence HotkeyTable::getKeySequence(int slot)
{
    return getInstance().keySequence(slot, 0);
}

std::string HotkeyTable::getKeyText(int slot)
{
    return getKeySequence(slot).toString(QKeySequence::NativeText).toStdString();
}

bool HotkeyTable::isHeading(int slot)
{
    return getInstance().isHeading(slot);
}

const char* HotkeyTable::getXmlName(int slot)
{
    return HotkeyTableSlots::valid(slot) ? HotkeyTableSlots::slotTable[slot].xmlName : "";
}

int HotkeyTable::slotOfXmlName(const std::string& name)
{
    const auto& map = HotkeyTableSlots::slotsByName();
    const auto it = map.find(name);
    return it == map.end() ? noSlot : it->second;
}

QString HotkeyTable::getActionName(int slot)
{
    FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
    if (!window || !HotkeyTableSlots::valid(slot))
        return {};
    const char* xmlName = HotkeyTableSlots::slotTable[slot].xmlName;
    switch (slot) {
    // Menu headings: the main window's interface offers no menu titles, so the heading shows the
    // menu's name as the hotkey editor groups it.
    case 0:
    case 14:
    case 40:
    case 66:
    case 80:
    case 96:
    case 128:
    case 137:
    case 163:
        return tr(xmlName);
    default:
        break;
    }
    const int command = getInstance().commandId(slot);
    if (command != CommandIds::noCommand) {
        const QString text = window->commandText(command);
        if (!text.isEmpty())
            return text;
    }
    switch (slot) {
    case 11:
        return tr("Export Image Hotkey");
    case 63:
        return tr("Rulers");
    case 76:
        return tr("Average Spectrum");
    case 117:
        return tr("Volume");
    case 122:
        return tr("Video");
    case 143:
        return tr("Display");
    case 171:
        return tr("Profiles");
    default:
        break;
    }
    const QString unnamed = tr("*** unnamed action: %1").arg(QString::fromUtf8(xmlName));
    qDebug().noquote() << unnamed;
    return unnamed;
}
