#include "platform/ColorSchemeService.h"

ColorSchemeService& ColorSchemeService::instance()
{
    static ColorSchemeService service;
    return service;
}

void ColorSchemeService::setRequested(Scheme scheme)
{
    if (scheme == m_requested)
        return;
    m_requested = scheme;
    emit requestedChanged(scheme);
}
