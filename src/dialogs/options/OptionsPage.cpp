#include "dialogs/options/OptionsPage.h"

#include "widgets/EditDelays.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>

namespace {

void nameObject(QObject* object, const char* name)
{
    if (name != nullptr)
        object->setObjectName(QString::fromLatin1(name));
}

} // namespace

OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent)
{
    applyTimer.setSingleShot(true);
    applyTimer.setInterval(EditDelays::scaled(500));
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

PageFrame OptionsPage::buildPageFrame(const PageFrameNames& names, const QMargins& margins)
{
    PageFrame made;
    made.outer = new QVBoxLayout(this);
    nameObject(made.outer, names.outer);
    made.outer->setContentsMargins(0, 0, 0, 0);
    made.frame = new QFrame(this);
    nameObject(made.frame, names.frame);
    made.frame->setFrameShape(QFrame::NoFrame);
    made.frame->setFrameShadow(QFrame::Raised);
    made.outer->addWidget(made.frame);
    made.column = new QVBoxLayout(made.frame);
    nameObject(made.column, names.column);
    const QMargins standard = made.column->contentsMargins();
    auto side = [](int wanted, int kept) { return wanted < 0 ? kept : wanted; };
    made.column->setContentsMargins(side(margins.left(), standard.left()), side(margins.top(), standard.top()),
                                    side(margins.right(), standard.right()), side(margins.bottom(), standard.bottom()));
    return made;
}

TabbedFrame OptionsPage::buildTabbedFrame(const QString& title)
{
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // Nested in the column, the row gets no margins from the style: only the indent.
    auto* titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(12, 0, 0, 0);
    TabbedFrame made;
    made.title = new QLabel(title, this);
    made.title->setObjectName(QStringLiteral("m_titleLabel"));
    titleRow->addWidget(made.title);
    column->addLayout(titleRow);
    made.tabs = new QTabWidget(this);
    made.tabs->setObjectName(QStringLiteral("m_tabWidget"));
    column->addWidget(made.tabs);
    setTitleLabel(made.title);
    return made;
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
