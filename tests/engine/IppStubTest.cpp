#include "Engine/analysis/IppStub.h"
#include "core/LoggerTestSupport.h"

#include <gtest/gtest.h>

using LoggerTestSupport::LoggerFixture;

class IppStubLog : public LoggerFixture
{
};

TEST_F(IppStubLog, LogsTheBackEndsOnceAtMessageLevel)
{
    openLog(3);
    IppStub::init();
    IppStub::init();
    const QStringList lines = bodies().filter(QStringLiteral("Vector operations:"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("(Message) Vector operations: plain loops; FFT: fftw-3"))) << lines[0].toStdString();
}
