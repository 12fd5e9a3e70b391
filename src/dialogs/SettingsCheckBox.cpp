#include "dialogs/SettingsCheckBox.h"

#include <QSettings>

SettingsCheckBox::SettingsCheckBox(QWidget* parent) : QCheckBox(parent) {}

SettingsCheckBox::~SettingsCheckBox()
{
    store();
}

void SettingsCheckBox::bindSetting(const QString& key_, bool defaultChecked_)
{
    key = key_;
    defaultChecked = defaultChecked_;
    if (!key.isEmpty())
        setChecked(QSettings().value(key, defaultChecked).toBool());
    connect(this, &QCheckBox::stateChanged, this, [this] { store(); });
}

void SettingsCheckBox::store() const
{
    if (!key.isEmpty())
        QSettings().setValue(key, isChecked());
}
