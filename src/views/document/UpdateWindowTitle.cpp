#include "views/document/UpdateWindowTitle.h"

#include "Engine/session/FileSession.h"
#include "views/document/TarveloView.h"

namespace FileSessionOperations {

void UpdateWindowTitle::apply(FileSession& session)
{
    if (auto* view = dynamic_cast<TarveloView*>(session.getMainView()))
        view->title = session.getWindowText();
}

} // namespace FileSessionOperations
