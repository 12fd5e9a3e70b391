#pragma once
// The graphics generation and the initialisation-failure flag of the GPU layer.
//
// RhiGraphicsGeneration::s_generation starts at 1 and grows by one at every device teardown (each
// drawable that drops its resources, each scene-graph invalidation). Diagnostics that only matter
// after a teardown test it against 1.
//
// rhiInitializationFailed is set when a drawable cannot create its pipeline or a shader cannot be
// loaded; it is never cleared by the program: from then on the renderer synchronises nothing.
//
// Threads: both values are atomic; any thread reads them, the render thread writes them.
#include <atomic>
#include <cstdint>

class RhiGraphicsGeneration
{
public:
    static std::atomic<std::uint64_t> s_generation;

    /// Adds one to the generation; with debug logging on logs "graphics generation -> N (device
    /// teardown)".
    static void advance();
};

extern std::atomic<bool> rhiInitializationFailed;
