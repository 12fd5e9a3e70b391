#include "dialogs/options/OptionsPage.h"

#include <QEvent>
#include <QLabel>

OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent)
{
    applyTimer.setSingleShot(true);
    applyTimer.setInterval(500);
    connect(&applyTimer, &QTimer::timeout, this, &OptionsPage::OnApplyTimer);
}

OptionsPage::~OptionsPage() = default;

void OptionsPage::setTrackModifications(bool on)
{
    trackModifications = on;
}

bool OptionsPage::isModified() const
{
    return pageModified;
}

std::string OptionsPage::getHelpTopic() const
{
    return {};
}

void OptionsPage::updateFromOptions() {}

void OptionsPage::clearModified()
{
    pageModified = false;
}

void OptionsPage::setTitleLabel(QLabel* label)
{
    label->setText(QStringLiteral("<html><head/><body><h2>") + label->text() + QStringLiteral("</h2></body></html>"));
}

void OptionsPage::padLabel(QLabel* label)
{
    label->setText(label->text() + QStringLiteral("  "));
}

bool OptionsPage::OnKillActive()
{
    return true;
}

void OptionsPage::OnApplyTimer()
{
    OnOK();
}

void OptionsPage::SetModified()
{
    if (!trackModifications)
        return;
    pageModified = true;
    emit modified();
    applyTimer.start();
}

void OptionsPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        emit languageChanged();
}
