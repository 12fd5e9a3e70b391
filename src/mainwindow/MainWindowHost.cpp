#include "mainwindow/MainWindowHost.h"

namespace MainWindowHost_detail {
MainWindowHost* current = nullptr;
}

MainWindowHost* MainWindowHost::instance()
{
    return MainWindowHost_detail::current;
}

void MainWindowHost::setInstance(MainWindowHost* host)
{
    MainWindowHost_detail::current = host;
}
