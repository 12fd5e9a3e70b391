#pragma once
// FakeMainApp: an application object that records what the engine asks of it.

#include "Engine/settings/AuxWindowLayout.h"
#include "core/MainApp.h"

#include <string>
#include <vector>

class FakeMainApp : public MainApp
{
public:
    void onFileNew() override { calls.push_back("onFileNew"); }
    void emitPlayerThreadEnded(int value) override { calls.push_back("emitPlayerThreadEnded " + std::to_string(value)); }
    void setContinuousRendering(bool on) override { calls.push_back(on ? "setContinuousRendering 1" : "setContinuousRendering 0"); }
    void trace(const char* message, const char* file, int line) override
    {
        traces.push_back(message);
        traceFiles.push_back(file);
        traceLines.push_back(line);
    }
    void onEngineShutdown(bool flag) override { calls.push_back(flag ? "onEngineShutdown 1" : "onEngineShutdown 0"); }
    /// Hands out savedGeometry / savedState; keeps what a restore brings in restored*.
    void saveWindowState(Options::AuxWindowLayout& layout) override
    {
        calls.push_back("saveWindowState");
        layout.geometry = savedGeometry;
        layout.stateData = savedState;
    }
    void restoreWindowState(Options::AuxWindowLayout& layout) override
    {
        calls.push_back("restoreWindowState");
        restoredGeometry = layout.geometry;
        restoredState = layout.stateData;
    }

    std::vector<std::string> calls;
    std::vector<std::string> traces;
    std::vector<std::string> traceFiles;
    std::vector<int> traceLines;
    QString savedGeometry;
    QString savedState;
    QString restoredGeometry;
    QString restoredState;
};
