#include "Engine/filestore/FileManagerPolicyStore.h"

#include "Engine/filestore/FileManager.h"

namespace FileManagerPolicyStore {

const BlockList* document(FileManager* store)
{
    if (store == nullptr)
        return nullptr;
    const DataManager* data = store->getDataManager();
    return data != nullptr ? &data->getDocument() : nullptr;
}

int32_t leadIn(FileManager* store)
{
    if (store == nullptr)
        return 0;
    const DataManager* data = store->getDataManager();
    return data != nullptr ? data->getLeadIn() : 0;
}

FileManagerPolicies::SoundFileLookup mainHandles(FileManager* store)
{
    if (store == nullptr)
        return {};
    return [store](int key) { return store->findMainHandle(key); };
}

FileManagerPolicies::SoundFileLookup playbackHandles(FileManager* store)
{
    if (store == nullptr)
        return {};
    return [store](int key) { return store->findPlaybackHandle(key); };
}

SoundFile* recordingFile(FileManager* store)
{
    if (store == nullptr)
        return nullptr;
    return store->getRecordingSoundFile();
}

} // namespace FileManagerPolicyStore
