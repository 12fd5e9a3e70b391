#pragma once
// The shared test signals live with the helpers every layer's tests use.
#include "common/SharedSignals.h"
