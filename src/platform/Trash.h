#pragma once
// Moving files to the user's trash (the freedesktop.org trash below the data folder on Linux).
// Thread contract: any thread may call.

#include <QString>

namespace Trash {

// Moves the file or folder at the path to the trash. False when nothing exists there or the move
// was refused; then nothing was moved.
bool moveToTrash(const QString& path);

} // namespace Trash
