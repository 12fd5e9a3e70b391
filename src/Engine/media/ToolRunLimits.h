#pragma once
// ToolRunLimits: how long the sandboxed yt-dlp and JavaScript runtime runs may take before they
// are stopped. One process-wide set; tests shorten it to run hanging stand-ins.
//
// Threads: any (guarded).

struct ToolRunLimits
{
    int versionCheckMs = 60000;        ///< yt-dlp --version
    int runtimeProbeMs = 60000;        ///< yt-dlp -v probe of the JavaScript runtimes
    int infoFetchMs = 120000;          ///< yt-dlp -j information fetch
    int runtimeVersionMs = 30000;      ///< deno --version
    int selfUpdateStartMs = 30000;     ///< yt-dlp -U until the child runs
    int stopGraceMs = 5000;            ///< wait after a kill
};

ToolRunLimits toolRunLimits();
void setToolRunLimits(const ToolRunLimits& limits);
