#pragma once
// The recent-items list lives in the core layer, so that the export dialogs can keep their recent
// folders with it too; this header keeps the main window's includes working.
#include "core/RecentItemsList.h"
