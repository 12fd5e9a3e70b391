#pragma once
// OptionsPageEntry: one row of the settings sheet's page list: its icons (plain and selected)
// and its title.
#include <QString>

struct OptionsPageEntry
{
    QString iconPath;
    QString selectedIconPath;
    QString title;
};
