#pragma once
// The whole IO namespace: paths and names, files and folders, temporary names, file contents.
#include "app/core/IOFileContents.h"
#include "app/core/IOFiles.h"
#include "app/core/IOPaths.h"
#include "app/core/IOTempFiles.h"
