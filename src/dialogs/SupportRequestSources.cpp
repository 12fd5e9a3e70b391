#include "dialogs/SupportRequestSources.h"

namespace SupportRequestSources_detail {
SupportRequestSources* installed = nullptr;
}

SupportRequestSources* SupportRequestSources::instance()
{
    return SupportRequestSources_detail::installed;
}

void SupportRequestSources::setInstance(SupportRequestSources* sources)
{
    SupportRequestSources_detail::installed = sources;
}
