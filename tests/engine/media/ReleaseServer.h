#pragma once
// A local stand-in for the GitHub API's "latest release" of one tool: tag `tag` (no release when
// empty) with the named assets, and the tool service answering 404, for one test.
#include "common/TestMain.h"
#include "engine/network/LocalHttpServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStringList>

class ReleaseServer
{
public:
    ReleaseServer(const QString& tag, const QStringList& assetNames)
        : root(TestEnv::makeTempDir("api")), server(root)
    {
        if (!tag.isEmpty()) {
            QJsonArray assets;
            for (const QString& name : assetNames)
                assets.append(QJsonObject{{"name", name}, {"browser_download_url", "https://dl.example/" + name}});
            QFile out(root + "/latest");
            out.open(QIODevice::WriteOnly);
            out.write(QJsonDocument(QJsonObject{{"tag_name", tag}, {"assets", assets}}).toJson());
        }
        QSettings settings;
        settings.beginGroup("NetworkServices");
        settings.setValue("GitHubApi", server.url("/files/api"));
        settings.setValue("ToolService", server.url("/status/404"));
    }
    ~ReleaseServer() { QSettings().remove("NetworkServices"); }

    QString root;
    LocalHttpServer server;
};
