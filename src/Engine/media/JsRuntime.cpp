#include "Engine/media/JsRuntime.h"

#include "Engine/network/OutsideTool.h"

namespace JsRuntime {
QString getFolder()
{
    return getToolDownloadFolder();
}
} // namespace JsRuntime
