#include "app/UserSettingsFile.h"

#include "core/IOFileContents.h"
#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/Profile.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <string>

namespace UserSettingsFile_detail {

bool isNewerThanThisProgram(const XmlElement& root)
{
    const auto above = [&root](const char* name, int ours) {
        const XmlAttribute attribute = root.findAttribute(name);
        return !attribute.isEmpty() && XmlValues::parseInt(attribute.value()) > ours;
    };
    return above("releaseVersion", LoadableFromXML::currentReleaseVersion) ||
           above("build", LoadableFromXML::buildNumber);
}

// Whether a file the loader refused names a newer version on its root. Only a file the parser
// accepts can say so; larger files are not read again.
bool fileIsNewerThanThisProgram(const QString& path)
{
    if (QFileInfo(path).size() > static_cast<qint64>(XmlDocument::maxInputBytes))
        return false;
    std::string text;
    if (!IO::readTextFile(path.toUtf8().constData(), text) || text.empty())
        return false;
    try {
        const XmlDocument document = XmlDocument::parse(text);
        return isNewerThanThisProgram(document.root());
    } catch (const std::exception&) {
        return false;
    }
}

bool existsAsEntry(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString tr(const char* text)
{
    return QCoreApplication::translate("UserSettingsFile", text);
}

} // namespace UserSettingsFile_detail

UserSettingsFile::Result UserSettingsFile::load(const QString& path, Profile& profile, const QDateTime& now)
{
    using namespace UserSettingsFile_detail;
    Result result;
    result.savePath = path;
    if (!QFileInfo::exists(path))
        return result;

    try {
        if (profile.loadFromFileName(path.toStdString())) {
            if (isNewerThanThisProgram(profile.rootElement())) {
                result.outcome = Outcome::NewerVersion;
                result.savePath.clear();
                result.problem = tr("The file was written by a newer version of Lumarel.");
            } else {
                result.outcome = Outcome::Read;
            }
            profile.applyItems(false);
            return result;
        }
        result.problem = tr("The file is empty or cannot be read.");
    } catch (const std::exception& e) {
        result.problem = QString::fromUtf8(e.what());
    }

    if (result.outcome == Outcome::NewerVersion || fileIsNewerThanThisProgram(path)) {
        result.outcome = Outcome::NewerVersion;
        result.savePath.clear();
        return result;
    }
    const QString aside = asideName(path, now);
    if (!aside.isEmpty() && QFile::rename(path, aside) && !existsAsEntry(path)) {
        result.outcome = Outcome::SetAside;
        result.keptPath = aside;
    } else {
        result.outcome = Outcome::LeftInPlace;
        result.savePath.clear();
    }
    return result;
}

QString UserSettingsFile::asideName(const QString& path, const QDateTime& now)
{
    const QString base = path + QStringLiteral(".unreadable-") + now.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    if (!UserSettingsFile_detail::existsAsEntry(base))
        return base;
    for (int n = 2; n < 10000; ++n) {
        const QString candidate = base + QLatin1Char('-') + QString::number(n);
        if (!UserSettingsFile_detail::existsAsEntry(candidate))
            return candidate;
    }
    return QString();
}

QString UserSettingsFile::explanation(const Result& result)
{
    using UserSettingsFile_detail::tr;
    switch (result.outcome) {
    case Outcome::Missing:
    case Outcome::Read:
        return QString();
    case Outcome::NewerVersion:
        return result.problem + QStringLiteral("\n\n") +
               tr("The file is left unchanged, and the settings of this session are not saved.");
    case Outcome::SetAside:
        return result.problem + QStringLiteral("\n\n") +
               tr("The file was kept as '%1'. Lumarel starts with the default settings and saves them to a "
                  "new file at exit.")
                   .arg(result.keptPath);
    case Outcome::LeftInPlace:
        return result.problem + QStringLiteral("\n\n") +
               tr("The file could not be moved aside and is left unchanged; the settings of this session are "
                  "not saved.");
    }
    return QString();
}
