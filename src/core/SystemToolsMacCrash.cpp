#include "core/AppVersion.h"
#include "core/IOTempFiles.h"
#include "core/Logger.h"
#include "core/SystemToolsMac.h"
#include "platform/crash/CrashCapture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace SystemToolsMacCrash_detail {
std::atomic<SystemToolsMac::CrashReportFormHook*> formHook{nullptr};

QByteArray reportPathBytes()
{
    return QFile::encodeName(SystemToolsMac::pendingCrashReportPath());
}
}

using namespace SystemToolsMacCrash_detail;

namespace SystemToolsMac {

QString pendingCrashReportPath()
{
    // The private temporary folder belongs to this user alone (0700), so the report and its
    // sub-folder cannot be planted or read by others.
    const QString folder = IO::privateTempPath() + QStringLiteral("/CrashReports");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder + QStringLiteral("/pending.report");
}

void setCrashReportFormHook(CrashReportFormHook* hook)
{
    formHook.store(hook);
}

bool startCrashReporter(bool crashMode)
{
    const QByteArray report = reportPathBytes();
    if (crashMode) {
        if (CrashCapture::hasPendingReport(report))
            showPendingCrashReport();
        CrashCapture::purgePendingReport(report);
        return false;
    }
    CrashCapture::purgePendingReport(report);
    const bool ok = CrashCapture::arm(QFile::encodeName(QCoreApplication::applicationFilePath()), report,
                                      AppVersion::text().toUtf8());
    if (!ok)
        qWarning("Warning: Could not enable crash reporter: %s", std::strerror(errno));
    return ok;
}

void showPendingCrashReport()
{
    const QByteArray bytes = CrashCapture::loadPendingReport(reportPathBytes());
    if (bytes.isEmpty())
        return;
    const QString folder = IO::privateTempPath();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    const QString name = QStringLiteral("hv") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")) +
                         QStringLiteral("__Lumarel__") + AppVersion::text() + QStringLiteral(".plcrash");
    const QString path = folder + QLatin1Char('/') + name;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The report holds addresses and names of the user's session: readable by the user alone.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(bytes);
        file.commit();
    }
    CrashReportFormHook* hook = formHook.load();
    if (!hook) {
        logf(LogLevel::Warning, "crash report saved as %s (no form to show it)", path.toUtf8().constData());
        return;
    }
    const CrashFormAnswer answer = hook->runCrashForm(path);
    // The copy existed for the form; once it was shown nothing reads it any more.
    QFile::remove(path);
    if (answer.restart) {
        const QStringList arguments = answer.safeMode ? QStringList{QStringLiteral("--safemode")} : QStringList{};
        QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments, QString());
    }
}

void showAndPurgePendingCrashReport()
{
    showPendingCrashReport();
    CrashCapture::purgePendingReport(reportPathBytes());
}

} // namespace SystemToolsMac
