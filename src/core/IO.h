#pragma once
// The whole IO namespace: paths and names, files and folders, temporary names, file contents.
#include "core/IOFileContents.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"
