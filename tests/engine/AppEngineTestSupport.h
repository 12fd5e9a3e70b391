#pragma once
// An engine of its own (not registered, no devices opened) with fake states and a fake
// application object, and the lines its log file received.

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/session/FileSession.h"
#include "core/Logger.h"
#include "common/TestMain.h"
#include "core/LoggerTestSupport.h"
#include "fakes/FakeAppEngineState.h"
#include "fakes/FakeMainApp.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace AppEngineTestSupport {

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logPath = TestEnv::makeTempDir(QStringLiteral("log")) + QStringLiteral("/engine.log");
        logger = std::make_unique<Logger>();
        logger->open(logPath.toUtf8().constData(), LogLevel::Message, true);
        handle = std::make_unique<AppEngine>(false, static_cast<MarkerDB*>(nullptr));
        engine = handle->getImplementation();
        static const char* const names[] = {"waiting", "recording", "playback"};
        for (int i = 0; i < 3; ++i) {
            delete engine->states[i];
            states[i] = new FakeAppEngineState(engine, names[i], &journal);
            engine->states[i] = states[i];
        }
        engine->recordingState = nullptr;
        engine->playbackState = nullptr;
        handle->setMainApp(&mainApp);
    }

    void TearDown() override
    {
        handle.reset();
        logger.reset();
    }

    /// Log messages (tags and stamps removed) written since the logger opened, without the
    /// logger's own first line.
    QStringList messages() const
    {
        QStringList out;
        for (const QString& body : LoggerTestSupport::fileBodies(logPath)) {
            const int tagEnd = body.indexOf(QLatin1Char(')'));
            QString text = body.mid(tagEnd + 1).trimmed();
            if (text != QLatin1String("Program started"))
                out << text;
        }
        return out;
    }

    int countOf(const char* text) const { return static_cast<int>(messages().count(QString::fromUtf8(text))); }

    /// Puts a session into the engine and makes it current (the session operations are not
    /// part of these tests).
    FileSession* addCurrentSession();

    QString logPath;
    std::unique_ptr<Logger> logger;
    std::unique_ptr<AppEngine> handle;
    AppEngineImplementation* engine = nullptr;
    std::array<FakeAppEngineState*, 3> states{};
    std::vector<std::string> journal;
    FakeMainApp mainApp;
};

inline FileSession* EngineFixture::addCurrentSession()
{
    auto* session = new FileSession(handle.get(), nullptr); // owned by the engine
    engine->fileSessions.push_back(session);
    engine->currentSession = session;
    return session;
}

} // namespace AppEngineTestSupport
