#include "dialogs/CrashReportForm.h"

#include "dialogs/SendSupportRequestDialog.h"

#include <QCheckBox>

SystemToolsMac::CrashFormAnswer CrashReportForm::runCrashForm(const QString& reportFile)
{
    SendSupportRequestDialog form(nullptr, true, reportFile);
    form.exec();
    SystemToolsMac::CrashFormAnswer answer;
    answer.restart = form.m_restartAppAfterCrash->isChecked();
    answer.safeMode = answer.restart && form.m_restartInSafeMode->isChecked();
    return answer;
}

void installCrashReportForm()
{
    static CrashReportForm form;
    SystemToolsMac::setCrashReportFormHook(&form);
}
