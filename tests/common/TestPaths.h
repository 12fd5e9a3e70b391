#pragma once

// The folders and programs of this checkout and build that the shared test main needs. They live
// in one small source of their own: its objects differ between two checkouts, and everything else
// of the test mains stays the same, so the compiler cache serves a clone in another folder.
namespace TestPaths {
const char* sourceFolder();
const char* fixturesFolder();
const char* rootWatcherProgram();
// The font configuration of the tests (generated at configure time, see cmake/LumarelTestFonts.cmake).
const char* fontConfigFile();
} // namespace TestPaths
