#pragma once
// The crash form as the core's crash flow runs it: SendSupportRequestDialog in crash mode, without
// parent, run modally; the answer is whether "Restart app" was left checked and whether "start in
// safe mode (reset settings)" was checked with it.
//
// Threads: main thread only.
#include "core/SystemToolsMac.h"

class CrashReportForm : public SystemToolsMac::CrashReportFormHook
{
public:
    SystemToolsMac::CrashFormAnswer runCrashForm(const QString& reportFile) override;
};

/// Installs the process-wide crash form (one static instance) as the crash flow's form hook.
/// Call on the main thread once the QApplication exists.
void installCrashReportForm();
