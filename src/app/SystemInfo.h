#pragma once
// SystemInfo: once per start, a description of the machine and its environment goes into the log
// (system, kernel, processors, locale, UI language, libsndfile, user, screens, environment), so a
// log attached to a support request says what the program ran on.
//
// The system profile is a JSON object built in the process from /etc/os-release, /proc/cpuinfo and
// /proc/meminfo; it is read once per process. The log goes out with crash reports, so environment
// values are written only for variables known to be harmless (locale, Qt, XDG, display, desktop,
// sound servers, PATH-like lists, HOME, SHELL, TERM, USER, LOGNAME, PWD and the rendering list);
// every other variable, one whose name still looks secret (COOKIE, TOKEN, PASS, KEY, ...), and one
// whose value holds a credential ("user:password@", "token=") appears as "NAME=<hidden>".
//
// Thread contract: main thread (the store's creation itself is thread-safe).
#include <QJsonObject>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QTextStream;

class SystemInfo
{
public:
    static SystemInfo& instance();

    void setUiLanguage(const QString& code);
    // Builds the report and writes it as one message at level Message.
    void logReport();
    QString reportText();

    void loadSystemProfile();
    void writeSystemProfile(QTextStream& out);
    void writeScreens(QTextStream& out);
    static void writeEnvironment(QTextStream& out, const QStringList& environment);
    void writeEnvironment(QTextStream& out);

    // What the report shows of one screen.
    struct ScreenFacts {
        QString name;
        double devicePixelRatio = 1;
        double logicalDpiX = 96, logicalDpiY = 96;
        double physicalDpiX = 96, physicalDpiY = 96;
        QSizeF physicalSizeMm;
        QSize virtualSize, availableSize, size;
        double refreshRate = 60;
        QRect geometry;
    };
    static void writeScreen(QTextStream& out, int number, const ScreenFacts& screen);

    // The value as the report writes it: the value itself, or "<hidden>" (see above).
    static QString reportedValue(const QString& name, const QString& value);

    static const QStringList& relevantEnvironmentVariables();

    QJsonObject profile;
    QJsonObject summary;

private:
    SystemInfo() = default;
};

// Runs a program to its end (42 s to start, 42 s to finish) and returns its standard output.
bool runProcessForOutput(const QString& program, const QStringList& arguments, QString& output);
