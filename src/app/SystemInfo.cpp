#include "app/SystemInfo.h"

#include "core/Logger.h"
#include "platform/process/ChildProcessDeath.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace SystemInfoDetail {

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// KEY=value lines (os-release), quotes removed.
QJsonObject osRelease()
{
    QJsonObject o;
    const QStringList lines = readFile(QStringLiteral("/etc/os-release")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        o.insert(line.left(eq).trimmed(), value);
    }
    return o;
}

QJsonObject processors()
{
    QJsonObject o;
    int count = 0;
    QString model;
    const QStringList lines = readFile(QStringLiteral("/proc/cpuinfo")).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("processor")))
            ++count;
        else if (model.isEmpty() && line.startsWith(QLatin1String("model name")))
            model = line.section(QLatin1Char(':'), 1).trimmed();
    }
    o.insert(QStringLiteral("model"), model);
    o.insert(QStringLiteral("logical_processors"), count);
    o.insert(QStringLiteral("threads_available"), QThread::idealThreadCount());
    return o;
}

QJsonObject memory()
{
    QJsonObject o;
    const QStringList lines = readFile(QStringLiteral("/proc/meminfo")).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        for (const char* key : {"MemTotal", "MemAvailable", "SwapTotal"}) {
            if (line.startsWith(QLatin1String(key) + QLatin1Char(':')))
                o.insert(QLatin1String(key), line.section(QLatin1Char(':'), 1).trimmed());
        }
    }
    return o;
}

// Names whose values tell support what the program ran on and are not meant to hold secrets:
// locale, Qt, XDG folders and session, display, desktop, sound servers, a few of the login's own,
// and the report's list of rendering variables.
bool isHarmlessName(const QString& name)
{
    static const QStringList exact = {
        "LANG", "LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY", "DESKTOP_SESSION", "GDMSESSION", "KDE_FULL_SESSION",
        "KDE_SESSION_VERSION", "HOME", "SHELL", "TERM", "USER", "LOGNAME", "PWD", "PATH", "LD_LIBRARY_PATH"};
    static const QStringList prefixes = {"LC_", "QT_", "QSG_", "XDG_", "PULSE_", "JACK_", "PIPEWIRE_"};
    if (exact.contains(name) || SystemInfo::relevantEnvironmentVariables().contains(name))
        return true;
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return name.startsWith(p); });
}

// A harmless family can still hold a secret by name (XDG_SESSION_COOKIE, PULSE_COOKIE, ...).
bool nameLooksSecret(const QString& name)
{
    static const QRegularExpression marks(QStringLiteral("COOKIE|TOKEN|SECRET|PASS|CREDENTIAL|AUTH|KEY(_|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return marks.match(name).hasMatch();
}

// Credentials written into a value: "scheme://user[:password]@host", "user:password@host", or a
// "token=..."-style parameter (a proxy or repository address inside a PATH-like list, say).
bool valueHoldsCredential(const QString& value)
{
    static const QRegularExpression credential(
        QStringLiteral("://[^/\\s@]*@|[^\\s:/@]+:[^\\s:/@]+@|"
                       "(token|secret|passw(or)?d|pwd|api[_-]?key|access[_-]?key|auth|credentials?|sig(nature)?)="),
        QRegularExpression::CaseInsensitiveOption);
    return credential.match(value).hasMatch();
}

} // namespace SystemInfoDetail

using namespace SystemInfoDetail;

SystemInfo& SystemInfo::instance()
{
    static SystemInfo info;
    return info;
}

void SystemInfo::setUiLanguage(const QString& code)
{
    summary.insert(QStringLiteral("ui_lang"), code);
}

const QStringList& SystemInfo::relevantEnvironmentVariables()
{
    static const QStringList names = {
        "QSG_RHI_BACKEND", "QSG_RHI_DEBUG_LAYER", "QSG_RHI_PREFER_SOFTWARE_RENDERER", "QSG_RHI_PROFILE",
        "QSG_RENDERER_DEBUG", "QSG_INFO", "QSG_RENDER_LOOP", "QSG_RENDER_TIMING", "QSG_NO_VSYNC", "QSG_VISUALIZE",
        "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
        "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_DPI_ADJUSTMENT_POLICY", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI",
        "QT_DEVICE_PIXEL_RATIO", "QT_OPENGL", "QT_OPENGL_BUGLIST", "QT_OPENGL_DLL", "QSG_OPENGL_DEBUG",
        "QT_VULKAN_INSTANCE_EXTENSIONS", "QT_VULKAN_DEVICE_EXTENSIONS", "QT_VULKAN_LIB", "VK_ICD_FILENAMES",
        "VK_LAYER_PATH", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM_PLUGIN_PATH", "WAYLAND_DISPLAY",
        "DISPLAY", "XDG_SESSION_TYPE", "QT_WAYLAND_FORCE_DPI", "QT_WAYLAND_SHELL_INTEGRATION", "QT_MAC_WANTS_LAYER",
        "QT_LOGGING_RULES", "QT_MESSAGE_PATTERN", "QT_FATAL_WARNINGS", "QT_ASSUME_STDERR_HAS_CONSOLE",
        "LIBGL_ALWAYS_SOFTWARE", "MESA_GL_VERSION_OVERRIDE", "GALLIUM_DRIVER", "LIBGL_DEBUG", "GPU_MAX_HEAP_SIZE"};
    return names;
}

QString SystemInfo::reportedValue(const QString& name, const QString& value)
{
    // An allowlist: a variable nobody thought of (DB_PASS, SSHPASS, a session cookie) stays hidden,
    // because the log goes out with crash reports.
    if (!isHarmlessName(name) || nameLooksSecret(name) || valueHoldsCredential(value))
        return QStringLiteral("<hidden>");
    return value;
}

void SystemInfo::loadSystemProfile()
{
    if (!profile.isEmpty())
        return;
    QJsonObject p;
    p.insert(QStringLiteral("os_release"), osRelease());
    p.insert(QStringLiteral("processors"), processors());
    p.insert(QStringLiteral("memory"), memory());
    profile = p;
}

void SystemInfo::writeSystemProfile(QTextStream& out)
{
    loadSystemProfile();
    if (!profile.isEmpty())
        out << QString::fromUtf8(QJsonDocument(profile).toJson(QJsonDocument::Indented));
}

void SystemInfo::writeScreen(QTextStream& out, int number, const ScreenFacts& s)
{
    const double w = s.physicalSizeMm.width();
    const double h = s.physicalSizeMm.height();
    out << "Screen " << number << ": " << s.name << Qt::endl;
    out << "devicePixelRatio  :  " << s.devicePixelRatio << Qt::endl;
    out << "logicalDotsPerInch:  " << s.logicalDpiX << "*" << s.logicalDpiY << Qt::endl;
    out << "physicalDotsPerInch: " << s.physicalDpiX << "*" << s.physicalDpiY << Qt::endl;
    out << "physicalSize:        " << w << "*" << h << "mm  Diagonal: " << std::sqrt(w * w + h * h) / 25.4 << "in"
        << Qt::endl;
    out << "logicalSize:         " << s.virtualSize.width() << "*" << s.virtualSize.height() << Qt::endl;
    out << "availableSize:       " << s.availableSize.width() << "*" << s.availableSize.height() << Qt::endl;
    out << "logical resolution:  " << s.size.width() << "*" << s.size.height() << Qt::endl;
    out << "physical resolution: " << (w / 25.4) * s.physicalDpiX << "*" << (h / 25.4) * s.physicalDpiY << Qt::endl;
    out << "refresh rate:        " << s.refreshRate << Qt::endl;
    const QRect g = s.geometry;
    out << "geometry:            " << g.left() << "," << g.top() << "," << g.right() << "," << g.bottom() << Qt::endl;
    out << Qt::endl;
}

void SystemInfo::writeScreens(QTextStream& out)
{
    out << Qt::endl << "Enumerating Screens:" << Qt::endl;
    int number = 0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (!screen)
                continue;
            ScreenFacts f;
            f.name = screen->name();
            f.devicePixelRatio = screen->devicePixelRatio();
            f.logicalDpiX = screen->logicalDotsPerInchX();
            f.logicalDpiY = screen->logicalDotsPerInchY();
            f.physicalDpiX = screen->physicalDotsPerInchX();
            f.physicalDpiY = screen->physicalDotsPerInchY();
            f.physicalSizeMm = screen->physicalSize();
            f.virtualSize = screen->virtualSize();
            f.availableSize = screen->availableSize();
            f.size = screen->size();
            f.refreshRate = screen->refreshRate();
            f.geometry = screen->geometry();
            writeScreen(out, ++number, f);
        }
    }
    out << Qt::endl;
}

void SystemInfo::writeEnvironment(QTextStream& out, const QStringList& environment)
{
    out << "Relevant Environment Variables:" << Qt::endl;
    bool any = false;
    for (const QString& name : relevantEnvironmentVariables()) {
        const QString prefix = name + QLatin1Char('=');
        const auto it = std::find_if(environment.begin(), environment.end(),
                                     [&](const QString& e) { return e.startsWith(prefix); });
        if (it == environment.end())
            continue;
        any = true;
        out << "  " << name << " = " << reportedValue(name, it->mid(prefix.size())) << Qt::endl;
    }
    if (!any)
        out << "  (none set)" << Qt::endl;
    out << Qt::endl << "All Environment Variables:" << Qt::endl;
    QStringList sorted = environment;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& entry : sorted) {
        const int eq = entry.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? entry : entry.left(eq);
        out << "  " << (eq < 0 ? entry : name + QLatin1Char('=') + reportedValue(name, entry.mid(eq + 1))) << Qt::endl;
    }
    out << Qt::endl;
}

void SystemInfo::writeEnvironment(QTextStream& out)
{
    writeEnvironment(out, QProcessEnvironment::systemEnvironment().toStringList());
}

QString SystemInfo::reportText()
{
    QString text;
    QTextStream out(&text, QIODevice::WriteOnly);
    out << "System Info:" << Qt::endl;
    out << "Running on " << QSysInfo::prettyProductName() << Qt::endl;
    out << "Version: " << QSysInfo::productVersion() << Qt::endl;
    writeSystemProfile(out);
    out << "Kernel type: " << QSysInfo::kernelType() << " " << QSysInfo::kernelVersion() << Qt::endl;
    out << "CPU (build / current): " << QSysInfo::buildCpuArchitecture() << " / " << QSysInfo::currentCpuArchitecture()
        << Qt::endl;
    out << "buildAbi: " << QSysInfo::buildAbi() << Qt::endl;
    out << "Locale: " << QLocale::system().name() << Qt::endl;
    const QJsonValue lang = summary.value(QStringLiteral("ui_lang"));
    out << "UI language: " << (summary.contains(QStringLiteral("ui_lang")) ? lang.toString() : QStringLiteral("not set"))
        << Qt::endl;
    out << Qt::endl;
    char version[128] = {0};
    sf_command(nullptr, SFC_GET_LIB_VERSION, version, sizeof(version));
    out << "libsndfile version: " << version << Qt::endl;
    out << "User: " << qEnvironmentVariable("USER") << Qt::endl;
    writeScreens(out);
    writeEnvironment(out);
    out.flush();
    return text;
}

void SystemInfo::logReport()
{
    logMessage(reportText().toUtf8().toStdString());
}

bool runProcessForOutput(const QString& program, const QStringList& arguments, QString& output)
{
    output.clear();
    QProcess process;
    ChildProcessDeath::endWithProgram(process);
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(42000))
        return false;
    if (!process.waitForFinished(42000))
        return false;
    output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}
