#pragma once
// ProfileList: fills a combo box with the settings profiles of the global profile table, grouped by
// category, for the profile selector on the main window's toolbar. Row 0 is the heading "Settings
// Profiles"; each category starts with an italic header row; read-only profiles are bold. Heading
// and header rows carry Qt::UserRole + 100 = true (not a profile); profile rows carry their stored
// name in Qt::UserRole + 106 and the first line of their description in Qt::UserRole + 104.
//
// rowNames holds, for combo row r >= 1, entry r - 1: the category key or the profile name of the
// row. Hidden profiles are listed too (the toolbar offers every profile).
//
// Threads: GUI thread only.
#include <QCoreApplication>

#include <string>
#include <vector>

class QComboBox;
class SettingsSchema;

class ProfileList
{
    Q_DECLARE_TR_FUNCTIONS(ProfileList)
public:
    static constexpr int markerRole = 256 + 100;
    static constexpr int categoryRole = 256 + 103;
    static constexpr int noteRole = 256 + 104;
    static constexpr int nameRole = 256 + 106;

    /// Clears and fills the combo (its signals blocked meanwhile).
    explicit ProfileList(QComboBox* combo);

    /// The profile of the global table the combo's current row names; null for the heading, a
    /// category row, or a name the table does not hold. isMarker tells a heading or category row.
    static SettingsSchema* getSelectedSchema(const std::vector<std::string>& rowNames, QComboBox* combo, bool& isMarker,
                                             int& row);

    std::vector<std::string> rowNames;
};
