#include "Engine/analysis/FilterDrawContext.h"

FilterDrawContext::~FilterDrawContext() = default;
