#pragma once
// How many attachments the kernel counts for the System V segment behind one of Qt's shared-memory
// key files (QSharedMemory::nativeKey(); Qt makes the IPC key with ftok(file, 'Q')).
//
// Thread contract: any thread may call.
#include <QString>

namespace SharedMemoryAttachments {

/// Attachments of the segment whose key file is `nativeKey`, this process's own included;
/// -1 when there is no such segment or the count cannot be read.
int count(const QString& nativeKey);

} // namespace SharedMemoryAttachments
