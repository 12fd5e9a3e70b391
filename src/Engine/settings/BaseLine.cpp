#include "Engine/settings/BaseLine.h"

BaseLine::~BaseLine() = default;
