#include "TestPaths.h"

namespace TestPaths {
const char* sourceFolder() { return LUMAREL_TEST_SOURCE_DIR; }
const char* fixturesFolder() { return LUMAREL_TEST_FIXTURES_DIR; }
const char* rootWatcherProgram() { return LUMAREL_TEST_ROOT_WATCHER; }
const char* fontConfigFile() { return LUMAREL_TEST_FONT_CONFIG; }
} // namespace TestPaths
