#pragma once
// NullOwner: the listener of pairs that belong to no store (the static empty pairs that answer
// lookups of unknown file keys); it ignores every call.

#include "Engine/filestore/FilePairListener.h"

class NullOwner : public FilePairListener
{
public:
    void fileOpened(FilePair&) override {}
    void fileClosed(FilePair&) override {}
};
