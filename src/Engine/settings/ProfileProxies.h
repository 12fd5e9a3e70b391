#pragma once
// The profile proxies: small settings records that present a slice of a larger record, a value of
// the current session or the choice of a schema table's current schema as one element of a
// settings profile (see the three headers for the elements). Settings schemas register them for
// the content kinds that are not whole records.
//
// Threads: main thread only.

#include "Engine/settings/ProfileProxiesEngine.h"
#include "Engine/settings/ProfileProxiesOptions.h"
#include "Engine/settings/ProfileProxiesSchemas.h"
