// The built-in hotkey scheme "Standard" as start-up reads it from the built-in defaults: every
// slot's primary and secondary key against the shipped binding table (the other platform's keys for
// Exit and Record skipped), every other slot unbound; and a user's file cannot bring back older
// keys under the built-in name, while a user's own copy keeps the keys it was saved with.
#include "SettingsLayerFixture.h"

#include "Engine/settings/HotkeyTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <set>
#include <string>

namespace StandardHotkeySchemeTestHelpers {

using namespace SettingsLayerFixture;

QKeySequence keys(const char* text)
{
    return QKeySequence::fromString(QString::fromUtf8(text), QKeySequence::PortableText);
}

// Key sequences compared as their portable text, which a failure prints readably.
std::string text(const QKeySequence& sequence)
{
    return sequence.toString(QKeySequence::PortableText).toStdString();
}

struct Binding
{
    const char* slot; // XML name
    const char* primary;
    const char* secondary;
};

// Every bound slot of "Standard" on this platform, in slot order.
const Binding standardBindings[] = {
    {"New", "Ctrl+N", ""},
    {"Open", "Ctrl+O", ""},
    {"Close", "Ctrl+W", ""},
    {"LoadedFileInfo", "Ctrl+Shift+I", ""},
    {"Save", "Ctrl+S", ""},
    {"Save As", "Ctrl+Alt+S", ""},
    {"Save All", "Ctrl+Shift+S", ""},
    {"Save Slider Layout", "Ctrl+Alt+L", ""},
    {"Export Image", "Ctrl+I", ""},
    {"Export Data", "Ctrl+D", ""},
    {"Screenshot Hotkey", "F12", ""},
    {"Export Data Hotkey", "F11", ""},
    {"Exit", "Meta+Q", ""},
    {"Undo", "Ctrl+Z", ""},
    {"Redo", "Ctrl+Y", ""},
    {"Cut", "Ctrl+X", ""},
    {"Copy", "Ctrl+C", ""},
    {"Paste", "Ctrl+V", ""},
    {"Delete selection", "Del", ""},
    {"Delete All", "Ctrl+Del", ""},
    {"Crop to selection", "Ctrl+R", ""},
    {"Select All", "Ctrl+A", ""},
    {"Select Visible", "V", ""},
    {"Select Add Left", "Shift+Left", ""},
    {"Select Add Right", "Shift+Right", ""},
    {"Set selection", "S", ""},
    {"Reset selection", "Esc", ""},
    {"Lock selection", "Shift+L", ""},
    {"Normalize", "N", ""},
    {"FadeIn", "Ctrl+Shift+[", ""},
    {"FadeOut", "Ctrl+Shift+]", ""},
    {"Reverse", "Ctrl+Shift+R", ""},
    {"Replace with silence", "Ctrl+Shift+Space", ""},
    {"Insert silence", "Ctrl+Alt+Space", ""},
    {"Reinsert silence", "Ctrl+Alt+Shift+Space", ""},
    {"Combine mono to stereo", "Ctrl+Shift+C", ""},
    {"Split stereo to mono", "Ctrl+Alt+I", ""},
    {"Generate sound", "G", ""},
    {"Zoom in", "1", ""},
    {"Zoom out", "2", ""},
    {"Zoom to fit selection", "3", ""},
    {"Zoom out fully", "4", ""},
    {"Reset Amplitude Zoom", "Ctrl+4", ""},
    {"Center on reticule", "5", ""},
    {"Timeline", "Shift+F2", ""},
    {"Waveform", "Shift+F3", ""},
    {"Staff View", "Shift+F4", ""},
    {"Piano View", "Shift+F5", ""},
    {"Status Bar", "Shift+F6", ""},
    {"FileMarkerList", "Shift+F7", ""},
    {"VowelChart", "Shift+F8", ""},
    {"AnalysisView", "Shift+F9", ""},
    {"Secondary Time Scales", "Ctrl+Shift+F2", ""},
    {"Frequency Scale", "Ctrl+Shift+F3", ""},
    {"Spectrum Intensity Scale", "Ctrl+Shift+F4", ""},
    {"Spectrogram Time Scale", "Ctrl+Shift+F5", ""},
    {"Reset Window Layout", "Ctrl+Shift+F1", ""},
    {"Toggle Language", "Ctrl+Shift+L", ""},
    {"Reload Language", "Ctrl+Alt+Shift+L", ""},
    {"Full Screen", "Alt+Return", ""},
    {"Add Ruler", "Shift+R", ""},
    {"Delete All Rulers", "D", ""},
    {"Add Filter", "F", ""},
    {"Delete All Filters", "Shift+D", ""},
    {"Enable All Filters", "Ctrl+Shift+F", ""},
    {"Disable All Filters", "Ctrl+Alt+F", ""},
    {"Enable Realtime Preview", "Alt+F", ""},
    {"Apply Filters Permanently", "Ctrl+Alt+Shift+F", ""},
    {"Filter Additively", "Alt+=", ""},
    {"Filter Subtractively", "Alt+-", ""},
    {"Create Spectrum Filters", "Shift+F", ""},
    {"Set Average Spectrum", "L", ""},
    {"Reset Average Spectrum", "Ctrl+L", ""},
    {"Sync Average Spectrum with Selection", "Alt+L", ""},
    {"Add and edit Marker", "Ctrl+M", ""},
    {"Add Marker", "M", ""},
    {"Add Range Marker", "Shift+M", ""},
    {"Add Thumb up Marker", "Ctrl+G", ""},
    {"Add Thumb down Marker", "Ctrl+B", ""},
    {"Delete Marker", "Ctrl+Shift+Del", ""},
    {"Go To Previous Marker", "Q", ""},
    {"Go To Next Marker", "W", ""},
    {"Zoom To Previous Marker", "Shift+Q", ""},
    {"Zoom To Next Marker", "Shift+W", ""},
    {"Merge Markers", "Ctrl+Shift+G", ""},
    {"Search Markers", "Ctrl+F", ""},
    {"Edit Current Marker", "Ctrl+E", ""},
    {"Edit File Description", "Ctrl+Shift+E", ""},
    {"Zoom to Current Marker", "E", ""},
    {"Rewind to start of file", "Ctrl+Home", ""},
    {"Rewind to start", "Home", ""},
    {"Rewind page", "PgUp", ""},
    {"Rewind", "Ctrl+Left", ""},
    {"Play and Stop", "Space", ""},
    {"Stop", "Shift+Space", ""},
    {"Record", "Meta+Space", "R"},
    {"Forward", "Ctrl+Right", ""},
    {"Forward page", "PgDown", ""},
    {"Forward to end", "End", ""},
    {"Forward to end of file", "Ctrl+End", ""},
    {"Replay last take", "Alt+R", ""},
    {"UseVideo", "Ctrl+Shift+U", ""},
    {"Live Preview", "Alt+V", ""},
    {"Loop playback", "Ctrl+Shift+P", ""},
    {"Play Selected Tones", "Return", ""},
    {"Stop Playing Tones", "Backspace", ""},
    {"Deselect all Tones", "Ctrl+Backspace", ""},
    {"ProfileManager", "Ctrl+P", ""},
    {"Options", "F10", ""},
    {"Increase input volume", "Ctrl+Up", ""},
    {"Decrease input volume", "Ctrl+Down", ""},
    {"Increase output volume", "Ctrl+Shift+Up", ""},
    {"Decrease output volume", "Ctrl+Shift+Down", ""},
    {"Go To Previous Frame", "Alt+Shift+Left", ""},
    {"Go To Next Frame", "Alt+Shift+Right", ""},
    {"Skip Backward", "Alt+Left", ""},
    {"Skip Forward", "Alt+Right", ""},
    {"NewWindowOnCurrentSelection", "Ctrl+Shift+N", ""},
    {"Tile horizontally", "Ctrl+Shift+H", ""},
    {"Tile vertically", "Ctrl+Shift+V", ""},
    {"Maximize current window", "Ctrl+Shift+M", ""},
    {"Close all", "Ctrl+Shift+W", ""},
    {"Close all but active", "Ctrl+0", ""},
    {"Activate Next Window", "Ctrl+Tab", ""},
    {"Activate Previous Window", "Ctrl+Shift+Tab", ""},
    {"Show Sliders", "Alt+O", ""},
    {"Select All Sliders", "Ctrl+Shift+A", ""},
    {"Insert Overtone Slider", "Alt+S", ""},
    {"Use Note Transcription Tool", "T", ""},
    {"Fix Sliders on Screen", "Alt+X", ""},
    {"Toggle Spectrum", "Alt+1", ""},
    {"Toggle Spectrogram", "Alt+2", ""},
    {"Toggle Average Spectrum", "Alt+3", ""},
    {"Toggle Normalized Spectrum", "Alt+4", ""},
    {"Disable Analyzer Display", "7", ""},
    {"Show Spectrogram", "8", ""},
    {"Show Spectrum", "9", ""},
    {"Show Spectrogram and Spectrum", "0", ""},
    {"Linear Scale", "Ctrl+1", ""},
    {"Log Scale", "Ctrl+2", ""},
    {"Show Notename", "Ctrl+5", ""},
    {"Show Frequency", "Ctrl+6", ""},
    {"Use sharp accidental", "A", ""},
    {"Transparent Sliders", "Ctrl+7", ""},
    {"Snap to tempered", "Ctrl+8", ""},
    {"Draw tempered lines", "Ctrl+9", ""},
    {"Track current note", "Ctrl+T", ""},
    {"Mini EGG", "Ctrl+Alt+E", ""},
    {"Animate Mini EGG", "Ctrl+Alt+Shift+E", ""},
    {"Recording Settings", "F2", ""},
    {"Playback Settings", "F3", ""},
    {"Analyzer Settings", "F4", ""},
    {"Analyzer View", "F5", ""},
    {"Colormap Editor", "F6", ""},
    {"Scale", "F7", ""},
    {"Sliders", "F8", ""},
    {"SelectProfile00", "Ctrl+Shift+0", ""},
    {"SelectProfile01", "Ctrl+Shift+1", ""},
    {"SelectProfile02", "Ctrl+Shift+2", ""},
    {"SelectProfile03", "Ctrl+Shift+3", ""},
    {"SelectProfile04", "Ctrl+Shift+4", ""},
    {"SelectProfile05", "Ctrl+Shift+5", ""},
    {"SelectProfile06", "Ctrl+Shift+6", ""},
    {"SelectProfile07", "Ctrl+Shift+7", ""},
    {"SelectProfile08", "Ctrl+Shift+8", ""},
    {"SelectProfile09", "Ctrl+Shift+9", ""},
    {"SelectProfile10", "Ctrl+Alt+0", ""},
    {"SelectProfile11", "Ctrl+Alt+1", ""},
    {"SelectProfile12", "Ctrl+Alt+2", ""},
};

// The built-in "Standard" scheme's table after start-up has read the built-in defaults.
const HotkeyTable::HotkeyTableInstance& standardTable(SettingsLayer& layer)
{
    static const HotkeyTable::HotkeyTableInstance empty;
    if (!layer.loadDefaults())
        return empty;
    const auto standard = layer.hotkeys.schemas.find("Standard");
    return standard == layer.hotkeys.schemas.end() ? empty : standard->second.table;
}

} // namespace StandardHotkeySchemeTestHelpers

using namespace StandardHotkeySchemeTestHelpers;

TEST(StandardHotkeyScheme, EverySlotHasTheShippedKeysAndNoOther)
{
    SettingsLayer layer;
    const HotkeyTable::HotkeyTableInstance& table = standardTable(layer);
    ASSERT_EQ(layer.hotkeys.currentName, "Standard");
    const HotkeySchema& standard = layer.hotkeys.schemas.at("Standard");
    EXPECT_TRUE(standard.readOnly);
    EXPECT_TRUE(standard.isDefault);

    std::set<int> bound;
    for (const Binding& b : standardBindings) {
        SCOPED_TRACE(b.slot);
        const int slot = HotkeyTable::slotOfXmlName(b.slot);
        ASSERT_NE(slot, HotkeyTable::noSlot) << "no slot has this name";
        EXPECT_TRUE(bound.insert(slot).second) << "listed twice";
        ASSERT_FALSE(keys(b.primary).isEmpty()) << "the expected key does not parse";
        EXPECT_EQ(text(table.keySequence(slot, 0)), text(keys(b.primary)));
        EXPECT_EQ(text(table.keySequence(slot, 1)), text(keys(b.secondary)));
    }
    for (int slot = 0; slot < HotkeyTable::slotCount; ++slot) {
        if (bound.count(slot) != 0)
            continue;
        EXPECT_TRUE(table.keySequence(slot, 0).isEmpty() && table.keySequence(slot, 1).isEmpty())
            << HotkeyTable::getXmlName(slot) << " is bound to " << text(table.keySequence(slot, 0)) << " / "
            << text(table.keySequence(slot, 1));
    }
    EXPECT_TRUE(table.profileSlots.empty()) << "the built-in scheme assigns no settings profile";
}

// A user who saved a copy of the older built-in scheme, and a file that still carries that scheme
// under the built-in name: the built-in name always takes the shipped keys; the copy is the user's.
TEST(StandardHotkeyScheme, UserFilesKeepTheirCopiesButNotTheBuiltInName)
{
    const QString dir = TestEnv::makeTempDir("standard-hotkeys");
    const std::string userPath = (dir + QStringLiteral("/UserSettings.hv")).toStdString();
    const char* const olderKeys = "<Hotkeys2><Hotkey name=\"Save As\" value=\"Ctrl+Shift+S\"/>"
                                  "<Hotkey name=\"Exit\" value=\"Ctrl+Q\"/></Hotkeys2>";
    for (const char* release : {"1", "2"}) {
        SCOPED_TRACE(std::string("releaseVersion ") + release);
        QFile file(QString::fromStdString(userPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin releaseVersion=\"") + release
                    + "\" build=\"1\"><HotkeySchemaTable current=\"Mine\">"
                      "<HotkeySchema name=\"Standard\" readOnly=\"true\" isDefault=\"true\">"
                    + olderKeys + "</HotkeySchema><HotkeySchema name=\"Mine\" readOnly=\"false\" isDefault=\"false\">"
                    + olderKeys + "</HotkeySchema></HotkeySchemaTable></Harvelin>")
                       .c_str());
        file.close();

        SettingsLayer layer;
        ASSERT_TRUE(layer.loadDefaults());
        ASSERT_TRUE(layer.loadUserFile(userPath));
        const int saveAs = HotkeyTable::slotOfXmlName("Save As");
        const int exit = HotkeyTable::slotOfXmlName("Exit");
        const HotkeySchema& standard = layer.hotkeys.schemas.at("Standard");
        EXPECT_EQ(text(standard.table.keySequence(saveAs, 0)), "Ctrl+Alt+S");
        EXPECT_EQ(text(standard.table.keySequence(exit, 0)), "Meta+Q");
        EXPECT_TRUE(standard.isDefault && standard.readOnly);
        ASSERT_EQ(layer.hotkeys.currentName, "Mine");
        const HotkeySchema& mine = layer.hotkeys.schemas.at("Mine");
        EXPECT_EQ(text(mine.table.keySequence(saveAs, 0)), "Ctrl+Shift+S");
        EXPECT_EQ(text(mine.table.keySequence(exit, 0)), "Ctrl+Q");
        EXPECT_TRUE(mine.table.keySequence(HotkeyTable::slotOfXmlName("Save All"), 0).isEmpty())
            << "a copy holds only its own keys";
    }
}
