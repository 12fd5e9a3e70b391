#pragma once
// CustomizeHotkeysCtrl: the property tree of a hotkey profile. Commands are grouped under their
// menu headings, one row per key (a primary and, when set or added, an alternate key), followed
// by the shortcut rows of the first 13 settings profiles. Slots hidden in the editor (and the
// groups of hidden headings) get no rows; they keep the keys the profile holds.
//
// A key typed into a row is checked against every other slot of the working table, shown or not:
// when another command holds it, the user decides which one keeps it, so that two actions never
// share a shortcut (Qt would then fire neither).
//
// Row ids: 4 + 65536 x (2 x slot + k) for key k of a slot; group rows have none.
//
// Threads: GUI thread only.
#include "Engine/settings/HotkeySchema.h"
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"

#include <set>

class CustomizeHotkeysCtrl : public CustomizeUIPropertyCtrl
{
    Q_OBJECT
public:
    /// Low 16 bits of a key row's id.
    static constexpr int keyRowId = 4;

    explicit CustomizeHotkeysCtrl(QWidget* parent = nullptr);
    ~CustomizeHotkeysCtrl() override;

    /// Copies the profile's table and rebuilds the tree.
    void setHotkeyTable(const HotkeySchema& schema);
    /// Reads every row back and copies the working table and flags into `out`.
    void getHotkeyTable(HotkeySchema& out);
    /// Adds the empty alternate row of the current row's command (when it has none and no empty
    /// row is shown).
    void addKey();
    /// Empties the current key row; a command never keeps two empty rows.
    void clearKey();

    /// The row of key k (0, 1) of a slot; null when not shown.
    QtProperty* keyRow(int slot, int k) const;
    /// Key slot (2 x slot + k) of a key row; -1 for other rows.
    int keySlotOf(QtProperty* property) const;

    HotkeySchema m_schema;

public slots:
    void OnPropertyChanged(QtProperty* property, const QVariant& value) override;

protected:
    /// Asks whether the key moves to the edited command. Tests replace the question.
    virtual bool askReassign(const QString& message);

private:
    void rebuild(const HotkeySchema& schema);
    QtProperty* addKeyRow(QtProperty* group, int slot, int k, QtProperty* after, const QString& label);
    void addProfileRows(QtProperty* group);
    QKeySequence& boundKey(int keySlot);
    void setRowKey(QtProperty* row, const QKeySequence& key);
    /// Another shown row whose bound key equals `key`; null when none.
    QtProperty* rowHolding(const QKeySequence& key, QtProperty* except) const;
    /// A hidden slot's key slot holding `key`; -1 when none.
    int hiddenKeySlotHolding(const QKeySequence& key) const;
    QString rowLabel(int keySlot) const;

    /// Slots whose empty alternate row "Add Key" asked for (shown although the key is empty).
    std::set<int> m_addedAlternates;
};
