#include "dialogs/InsertSilenceDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace InsertSilenceDialogDetail {
QString tr(const char* text)
{
    return QCoreApplication::translate("InsertSilenceDialog", text);
}
} // namespace InsertSilenceDialogDetail

InsertSilenceDialog::InsertSilenceDialog(FileSession* session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_timeBase(QDate::currentDate(), QTime(0, 0))
{
    using InsertSilenceDialogDetail::tr;
    setObjectName(QStringLiteral("InsertSilenceDialog"));
    setWindowTitle(tr("Insert Silence"));
    resize(176, 90);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = new QLabel(tr("Duration:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_durationCtrl = new QDateTimeEdit(this);
    m_durationCtrl->setObjectName(QStringLiteral("m_durationCtrl"));
    m_durationCtrl->setDisplayFormat(tr("hh'h'mm'm'ss's'.zzz"));
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(m_durationCtrl);
    verticalLayout->addLayout(horizontalLayout);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    double stored = 0.0;
    if (m_session != nullptr && m_session->getAppEngine() != nullptr)
        stored = m_session->getAppEngine()->getOptions().insertSilenceLength;
    // A settings file may hold anything: the field takes 0 up to just under a day.
    if (!(stored >= 0.0))
        stored = 0.0;
    stored = std::min(stored, 86399.999);
    // The fraction of a millisecond is cut off, as the field cannot show it.
    m_durationCtrl->setDateTime(m_timeBase.addMSecs(static_cast<qint64>(stored * 1000.0)));
    m_durationCtrl->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // After the form's own connection: the dialog is accepted first, then the silence goes in.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &InsertSilenceDialog::insertSilence);
    adjustSize();
}

InsertSilenceDialog::~InsertSilenceDialog() = default;

double InsertSilenceDialog::lengthSeconds() const
{
    return static_cast<double>(m_timeBase.msecsTo(m_durationCtrl->dateTime())) / 1000.0;
}

void InsertSilenceDialog::insertSilence()
{
    if (m_session == nullptr)
        return;
    const double seconds = lengthSeconds();
    if (AppEngine* engine = m_session->getAppEngine())
        engine->getOptions().insertSilenceLength = seconds;
    m_session->insertSilence(seconds);
}
