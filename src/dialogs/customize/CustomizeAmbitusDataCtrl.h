#pragma once
// CustomizeAmbitusDataCtrl: the property tree of one voice-range profile. A root group named
// after the profile holds the profile-wide rows and one group per range (name, track, colour and
// frequency rows). Which rows exist depends on the range type and on each range's colour type,
// so a change of either needs a rebuild (setAmbitusData); every other edit is a value change
// through the grid's bindings into the control's working copy.
//
// Property ids the page reads: a range's group row has id i (its index); the "Range type" row
// and each "Color Type" row have 8 in the low 16 bits (structural: the page rebuilds when they
// change), the latter with the range index in the high 16 bits; colour rows have 1 in the low
// 16 bits and the range index in the high 16 bits.
//
// Threads: GUI thread only.
#include "Engine/settings/AmbitusData.h"
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"

#include <vector>

class CustomizeAmbitusDataCtrl : public CustomizeUIPropertyCtrl
{
    Q_OBJECT
public:
    /// Low 16 bits of the id of a row whose change alters the tree's rows.
    static constexpr int structuralRowId = 8;
    /// Low 16 bits of the id of a colour row.
    static constexpr int colorRowId = 1;
    /// The "Range type" row's id (high 16 bits all ones).
    static constexpr int rangeTypeId = static_cast<int>(0xFFFF0000u | 8u);

    explicit CustomizeAmbitusDataCtrl(QWidget* parent = nullptr);
    ~CustomizeAmbitusDataCtrl() override;

    /// Copies the profile and rebuilds the whole tree; the root is named profileName.
    void setAmbitusData(const Options::AmbitusData& data, const std::string& profileName);
    /// Copies the profile and shows its values in the existing rows (same range type, colour
    /// types and number of ranges), without telling the client.
    void refreshAmbitusData(const Options::AmbitusData& data);
    /// The edited profile: every row read back, the derived values recomputed, each range's
    /// stored name taken from its edited name; the range groups show the new names.
    void getAmbitusData(Options::AmbitusData& out);

    Options::AmbitusData m_ambitusData;
    std::vector<QtProperty*> m_rangeGroups;
    std::vector<QtProperty*> m_rangeNameRows;

private:
    QtVariantProperty* addBound(QtProperty* parent, const QString& label, const QVariant& value);
    void addRangeRows(QtProperty* root, int index);
    template <class Binding, class Field>
    void bind(QtProperty* property, Field* field)
    {
        bindings.push_back(new Binding(field, static_cast<QtVariantProperty*>(property)));
    }
};
