#include "core/AppSingleton.h"

namespace AppSingleton_detail {
AppSingleton* current = nullptr;
}

AppSingleton* AppSingleton::instance()
{
    return AppSingleton_detail::current;
}

void AppSingleton::setInstance(AppSingleton* singleton)
{
    AppSingleton_detail::current = singleton;
}
