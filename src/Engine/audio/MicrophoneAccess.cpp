#include "Engine/audio/MicrophoneAccess.h"

#include "core/Logger.h"
#include "core/StringTable.h"

#include <utility>

namespace MicrophoneAccess {

namespace Impl {
// Installed by tests; empty means the system's answer.
std::function<Status()>& installedStatus()
{
    static std::function<Status()> check;
    return check;
}
std::function<void()>& installedAskUser()
{
    static std::function<void()> ask;
    return ask;
}
} // namespace Impl

Status authorizationStatus()
{
    if (Impl::installedStatus())
        return Impl::installedStatus()();
    // No per-application capture permission exists on Linux: whoever may open the device records.
    return Status::Authorized;
}

void installForTesting(std::function<Status()> status, std::function<void()> askUser)
{
    Impl::installedStatus() = std::move(status);
    Impl::installedAskUser() = std::move(askUser);
}

} // namespace MicrophoneAccess

bool requestMicrophoneAccess()
{
    using MicrophoneAccess::Status;
    switch (MicrophoneAccess::authorizationStatus()) {
    case Status::Authorized:
        return true;
    case Status::NotDetermined:
        // The system asks the user and answers later; this attempt does not record.
        if (MicrophoneAccess::Impl::installedAskUser())
            MicrophoneAccess::Impl::installedAskUser()();
        return false;
    default:
        showErrorMessage(tableText(StringTable::STR_ERR_MICROPHONE_DENIED), true);
        return false;
    }
}
