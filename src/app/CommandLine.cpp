#include "app/CommandLine.h"

#include "core/StartupOptions.h"
#include "core/UpdateTestSettings.h"
#include "core/AppVersion.h"
#include "core/SystemToolsMac.h"
#include "Engine/media/VideoDownloader.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace CommandLineDetail {

QCommandLineOption hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// Whether `argument` spells one of `options` as the parser reads it: "-x" for a one-letter name,
// "--name" or "--name=value" for a longer one.
bool spellsAnOption(const QString& argument, const std::vector<const QCommandLineOption*>& options)
{
    for (const QCommandLineOption* option : options)
        for (const QString& name : option->names()) {
            const QString dashed = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            if (argument == dashed || (name.size() > 1 && argument.startsWith(dashed + QLatin1Char('='))))
                return true;
        }
    return false;
}

// The arguments the parser is given: documents whose names start with '-' are moved behind a "--"
// (they are collected in `dashed`), so the parser does not take them for options.
QStringList separateDashedFiles(const QStringList& arguments, const std::vector<const QCommandLineOption*>& options,
                                const QString& startFolder, QStringList& dashed)
{
    const QDir folder(startFolder.isEmpty() ? QDir::currentPath() : startFolder);
    QStringList parsed;
    qsizetype end = -1; // the "--" that ends the options
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (end < 0 && i > 0) {
            if (argument == QLatin1String("--")) {
                end = parsed.size();
            } else if (argument.size() > 1 && argument.startsWith(QLatin1Char('-')) &&
                       !spellsAnOption(argument, options) && QFileInfo(folder.absoluteFilePath(argument)).isFile()) {
                dashed << argument;
                continue;
            }
        }
        parsed << argument;
    }
    if (dashed.isEmpty())
        return parsed;
    if (end < 0)
        return parsed << QStringLiteral("--") << dashed;
    // Behind the "--" the user wrote, after the documents already there.
    return parsed << dashed;
}

int32_t loopValue(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace CommandLineDetail

namespace CommandLine {

Outcome process(const QStringList& arguments, QStringList& files, const QString& startFolder)
{
    using CommandLineDetail::hidden;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lumarel ") + AppVersion::text());
    parser.addPositionalArgument(QStringLiteral("file(s)"), QStringLiteral("The file or files to open"));

    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    const QCommandLineOption crash = hidden(QCommandLineOption(QStringLiteral("crash"), QStringLiteral("Display crash report dialog.")));
    const QCommandLineOption debugMode = hidden(
        {QStringLiteral("debugMode"),
         QStringLiteral("Enable debug mode (exposes crash/freeze links in About, points docs at staging, etc.).")});
    const QCommandLineOption init = hidden(QCommandLineOption(QStringList{QStringLiteral("i"), QStringLiteral("init")}, QStringLiteral("Generate sample files.")));
    const QCommandLineOption safemode(QStringList{QStringLiteral("s"), QStringLiteral("safemode")}, QStringLiteral("Start in safe mode."));
    const QCommandLineOption record(QStringList{QStringLiteral("r"), QStringLiteral("record")}, QStringLiteral("Start recording immediately."));
    const QCommandLineOption loop(QStringList{QStringLiteral("l"), QStringLiteral("loop")},
                                  QStringLiteral("Clear recording after this many seconds."), QStringLiteral("seconds"));
    const QCommandLineOption forceUpdate =
        hidden(QCommandLineOption(QStringLiteral("forceUpdate"), QStringLiteral("Show latest release as ready to install.")));
    const QCommandLineOption forceUpdateURL =
        hidden(QCommandLineOption(QStringLiteral("forceUpdateURL"),
                QStringLiteral("Show release with the url <forceUpdateURL> as ready to install."),
                QStringLiteral("forceUpdateURL")));
    const QCommandLineOption forceMinRequiredOS =
        hidden(QCommandLineOption(QStringLiteral("forceMinRequiredOS"), QStringLiteral("Set the min required OS Version for the new update."),
                QStringLiteral("forceMinRequiredOS")));
    const QCommandLineOption forceMinOSDisplay =
        hidden(QCommandLineOption(QStringLiteral("forceMinOSDisplay"), QStringLiteral("Set the min required OS Display."),
                QStringLiteral("forceMinOSDisplay")));
    const QCommandLineOption enableWeblinks(
        QStringLiteral("enableWeblinks"),
        QStringLiteral("Enable  downloading media from external links (requires admin rights)."));
    const QCommandLineOption disableWeblinks(
        QStringLiteral("disableWeblinks"),
        QStringLiteral("Disable downloading media from external links (requires admin rights)."));

    const std::vector<const QCommandLineOption*> all{&help,           &crash,          &debugMode,          &init,
                                                     &safemode,       &record,         &loop,               &forceUpdate,
                                                     &forceUpdateURL, &forceMinRequiredOS, &forceMinOSDisplay,
                                                     &enableWeblinks, &disableWeblinks};
    for (const QCommandLineOption* o : all)
        parser.addOption(*o);

    QStringList dashed;
    const QStringList parsed = CommandLineDetail::separateDashedFiles(arguments, all, startFolder, dashed);
    parser.process(parsed); // unknown options and missing values end the process with 1
    files = parser.positionalArguments();

    StartupOptions& options = startupOptions();
    if (parser.isSet(safemode))
        options.safeMode = true;
    if (parser.isSet(record))
        options.recordImmediately = true;
    if (parser.isSet(loop))
        options.loopSeconds = CommandLineDetail::loopValue(parser.value(loop));

    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
        return {true, 0};
    }

    UpdateTestSettings& update = UpdateTestSettings::instance();
    if (parser.isSet(forceUpdate))
        update.forceUpdate = true;
    if (parser.isSet(forceUpdateURL)) {
        update.forceUpdate = true;
        update.forceUpdateURL = parser.value(forceUpdateURL);
    }
    if (parser.isSet(forceMinRequiredOS))
        update.forceMinRequiredOS = parser.value(forceMinRequiredOS);
    if (parser.isSet(forceMinOSDisplay))
        update.forceMinOSDisplay = parser.value(forceMinOSDisplay);

    const bool disable = parser.isSet(disableWeblinks);
    if (disable || parser.isSet(enableWeblinks))
        VideoDownloader::setWebLinksEnabled(!disable);

    if (parser.isSet(debugMode))
        options.debugMode = true;

    if (parser.isSet(crash)) {
        SystemToolsMac::startCrashReporter(true);
        return {true, 0};
    }
    return {};
}

} // namespace CommandLine
