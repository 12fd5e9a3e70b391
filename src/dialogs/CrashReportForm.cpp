#include "dialogs/CrashReportForm.h"

#include "dialogs/SendSupportRequestDialog.h"

#include <QCheckBox>

bool CrashReportForm::runCrashForm(const QString& reportFile)
{
    SendSupportRequestDialog form(nullptr, true, reportFile);
    form.exec();
    return form.m_restartAppAfterCrash->isChecked();
}

void installCrashReportForm()
{
    static CrashReportForm form;
    SystemToolsMac::setCrashReportFormHook(&form);
}
