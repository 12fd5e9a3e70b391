#include "Engine/viewmodel/StatusbarHost.h"

namespace StatusbarHostDetail {
StatusbarHost* registered = nullptr;
}

StatusbarHost* StatusbarHost::instance()
{
    return StatusbarHostDetail::registered;
}

void StatusbarHost::setInstance(StatusbarHost* host)
{
    StatusbarHostDetail::registered = host;
}
