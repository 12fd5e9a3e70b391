#include "rhi/RhiLog.h"

#include "core/Logger.h"
#include "rhi/RhiGraphicsGeneration.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

bool rhiDebugLoggingOn()
{
    return Logger::instance().level > LogLevel::Message;
}

void rhiLog(const QString& text)
{
    if (rhiDebugLoggingOn())
        logDebug(QStringLiteral("RHI: ") + text);
}

void rhiLogAfterTeardown(const QString& text)
{
    if (RhiGraphicsGeneration::s_generation.load() > 1)
        rhiLog(text);
}

QString rhiClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? QString::fromLatin1(name.get()) : QString::fromLatin1(type.name());
}
