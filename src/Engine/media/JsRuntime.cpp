#include "Engine/media/JsRuntime.h"

#include "Engine/network/ToolDownloadFolder.h"

namespace JsRuntime {
QString getFolder()
{
    return getToolDownloadFolder();
}
} // namespace JsRuntime
