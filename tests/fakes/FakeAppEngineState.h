#pragma once
// FakeAppEngineState: an engine state that writes every call it receives into a shared journal
// ("name.operation[ argument]"), answers enter and tick with configurable values, and can run an
// action inside enter or exit (to ask the engine for another switch from there).

#include "Engine/audio/AppEngineState.h"

#include <functional>
#include <string>
#include <vector>

class FakeAppEngineState : public AppEngineState
{
public:
    FakeAppEngineState(AppEngineImplementation* engine, std::string name, std::vector<std::string>* journal)
        : AppEngineState(engine), name(std::move(name)), journal(journal)
    {
    }

    bool enterResult = true;
    bool tickResult = true;
    bool recordCommandResult = true;
    bool followsCursorResult = true;
    bool updatesViewsOnChangeResult = true;
    std::function<void()> onEnter;
    std::function<void()> onExit;

    bool enter() override
    {
        note("enter");
        if (onEnter)
            onEnter();
        return enterResult;
    }
    void exit() override
    {
        note("exit");
        if (onExit)
            onExit();
    }
    bool tick(int64_t nanoseconds) override
    {
        note("tick " + std::to_string(nanoseconds));
        return tickResult;
    }
    bool followsCursor() override { return followsCursorResult; }
    bool updatesViewsOnChange() const override { return updatesViewsOnChangeResult; }
    void update(UpdateLevel level) override { note("update " + std::to_string(int(level))); }
    void onPlayCommand(int stop) override { note("onPlayCommand " + std::to_string(stop)); }
    void onRecordCommand() override { note("onRecordCommand"); }
    void onStopCommand() override { note("onStopCommand"); }
    bool handleRecordCommand(bool flag) override
    {
        note(std::string("handleRecordCommand ").append(flag ? "1" : "0"));
        return recordCommandResult;
    }
    void applyRecordingSettings() override { note("applyRecordingSettings"); }
    void startMonitoring() override { note("startMonitoring"); }
    void onPlaybackSettingsChanged() override { note("onPlaybackSettingsChanged"); }
    void onPlayerStatusChanged(int status) override { note("onPlayerStatusChanged " + std::to_string(status)); }
    void onStopRequest() override { note("onStopRequest"); }
    void stopWithFade(int64_t value, bool fadeOut) override
    {
        note("stopWithFade " + std::to_string(value) + (fadeOut ? " 1" : " 0"));
    }
    void moveCursorTo(int frame, int flag, int seek, int last) override
    {
        note("moveCursorTo " + std::to_string(frame) + " " + std::to_string(flag) + " " + std::to_string(seek) +
             " " + std::to_string(last));
    }

    using AppEngineState::getEngine;

private:
    void note(const std::string& what) { journal->push_back(name + "." + what); }

    std::string name;
    std::vector<std::string>* journal;
};
