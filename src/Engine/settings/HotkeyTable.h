#pragma once
// The hotkey table: every keyboard shortcut of the application as one of 185 numbered slots.
// Each slot is bound to one command of the main window (CommandIds.h) and holds a primary and a
// secondary key sequence. Fifteen slots are headings (command 378) that group the others in the
// hotkey editor; slots 172..184 are the profile slots, which select a settings schema (the
// schema assigned to the slot) instead of running a command. 186 means "no slot".
//
// HotkeyTable::HotkeyTableInstance is one table; a HotkeySchema wraps one under a name. The current
// table (getInstance) receives a copy of the selected scheme's table when a scheme is applied;
// the main window then sets its actions' shortcuts from it.
//
// XML (element "HotkeyTable2" on its own, "Hotkeys2" inside a "HotkeySchema"):
//   <Hotkey name="Save As" value="Ctrl+Alt+S" value1="..."/>    slot by its XML name
//   <Profile name="schema name" value="Ctrl+Shift+0"/>          the profile slot of that schema
// Key sequences are in QKeySequence's portable text form. Reading skips children without a name,
// with an "os" other than "mac", with an unknown slot name or beyond the thirteenth profile; the
// values are the attributes after the first (the name) whose names begin with "value": the first
// non-blank one is the primary, the second the secondary sequence. Writing never writes "os"; a
// profile slot is written only when its schema is known (see hotkeySettingsSource).
//
// HotkeyTable itself carries no state: it is the translation context "HotkeyTable" of the group
// names and groups the static accessors on the current table.
//
// Threads: main thread only; no locks. The current table is created on first use.

#include "Engine/settings/HotkeySettingsSource.h"
#include "Engine/settings/LoadableFromXML.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <array>
#include <map>
#include <string>

class HotkeyTable : public QObject
{
    Q_OBJECT

public:
    /// Number of slots (0 .. slotCount - 1).
    static constexpr int slotCount = 185;
    /// The profile slots.
    static constexpr int firstProfileSlot = 172;
    static constexpr int lastProfileSlot = 184;
    /// "No slot".
    static constexpr int noSlot = 186;
    /// The slot of the screenshot key.
    static constexpr int screenshotSlot = 11;

    class HotkeyTableInstance : public LoadableFromXML
    {
    public:
        /// Every key sequence empty, the command ids and heading flags of the slots, no profile
        /// slot assigned.
        HotkeyTableInstance();
        HotkeyTableInstance(const HotkeyTableInstance&) = default;
        HotkeyTableInstance& operator=(const HotkeyTableInstance&) = default;
        ~HotkeyTableInstance() override;

        void readXML(const XmlElement& element) override;
        void writeXML(XmlElement element) override;
        /// "HotkeyTable2".
        std::string getElementName() const override;

        /// Empties every key sequence and all profile-slot assignments.
        void clear();

        /// Gives the schema `name` the lowest free profile slot; nothing when it has one already,
        /// 13 names are assigned or no slot is free.
        void assignProfileSlot(const std::string& name);
        /// Frees the slot of the schema `name`, when it has one.
        void releaseProfileSlot(const std::string& name);
        /// The slot of the schema `name`; 186 when none.
        int slotOfProfile(const std::string& name) const;
        /// The schema name assigned to `slot`; empty when none.
        std::string profileNameOfSlot(int slot) const;
        /// The settings schema of that name in hotkeySettingsSource; null without the table, a name
        /// or such a schema.
        SettingsSchema* profileOfSlot(int slot) const;
        /// The lowest unassigned profile slot; 186 when all are taken.
        int firstFreeProfileSlot() const;

        /// 0: no primary sequence; 1: only the primary; -1 (all bits set): both.
        int keyCount(int slot) const;
        /// The first of the slot's two keys that is empty: 0 the primary, 1 the secondary; -1 when
        /// both are set or the slot is outside 0..184.
        int firstFreeKey(int slot) const;
        /// Empties every primary or secondary sequence equal to `sequence`.
        void removeKeySequence(const QKeySequence& sequence);

        /// Slot accessors; a slot outside 0..184 answers an empty sequence / 378 / false.
        QKeySequence keySequence(int slot, int which = 0) const;
        void setKeySequence(int slot, int which, const QKeySequence& sequence);
        int commandId(int slot) const;
        bool isHeading(int slot) const;

        /// Primary ([0]) and secondary ([1]) sequence of each slot.
        std::array<std::array<QKeySequence, 2>, slotCount> keySequences;
        /// The command each slot triggers; 378 for headings.
        std::array<int, slotCount> commandIds{};
        /// True for the 15 heading slots.
        std::array<bool, slotCount> headings{};
        /// Settings-schema name -> profile slot.
        std::map<std::string, int> profileSlots;
        /// Profile slot -> settings-schema name.
        std::map<int, std::string> slotProfiles;
        /// True for assigned profile slots.
        std::array<bool, slotCount> slotUsed{};
    };

    Q_INVOKABLE explicit HotkeyTable(QObject* parent = nullptr);
    ~HotkeyTable() override;

    /// The current table (mutable: applying a scheme, the hotkey editor and the profile manager
    /// write into it).
    static HotkeyTableInstance& getInstance();
    /// The primary sequence of `slot` in the current table; empty for slots outside 0..184.
    static QKeySequence getKeySequence(int slot);
    /// The same as native text.
    static std::string getKeyText(int slot);
    static bool isHeading(int slot);
    /// The slot's XML name (also the key of its "Hotkey" element); empty outside 0..184.
    static const char* getXmlName(int slot);
    /// The slot's XML name -> slot; 186 when none.
    static int slotOfXmlName(const std::string& name);
    /// The text the hotkey editor shows for the slot: the main window's action text for its
    /// command; for headings and slots without an action the group name or menu name; otherwise
    /// "*** unnamed action: <XML name>".
    static QString getActionName(int slot);
    /// The display text of a slot (getActionName under the name the hotkey editor uses).
    static QString hotkeyText(int slot) { return getActionName(slot); }
    /// Slots the hotkey editor never shows: commands without a place in this build's menus, and
    /// the headings whose whole group is left out. Their keys are kept as the profile holds them.
    static bool isHiddenInEditor(int slot);
};
