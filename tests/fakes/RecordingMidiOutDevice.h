#pragma once
// RecordingMidiOutDevice: a MidiOutDevice that writes down every call as a short text, so tests
// of the MIDI tone players can compare the messages sent, in order.
#include "Engine/generator/MidiOutDevice.h"

#include <string>
#include <vector>

class RecordingMidiOutDevice : public MidiOutDevice
{
public:
    void programChange(int channel, int program) override { log("prog", channel, program); }
    void noteOn(int channel, int key, int velocity) override { log("on", channel, key, velocity); }
    void noteOff(int channel, int key) override { log("off", channel, key); }
    void allNotesOff(int channel) override { log("alloff", channel); }
    void pitchBend(int channel, int value) override { log("bend", channel, value); }

    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    std::vector<std::string> calls;

private:
    void log(const char* what, int a, int b = -1000, int c = -1000)
    {
        std::string text = std::string(what) + " " + std::to_string(a);
        if (b != -1000)
            text += " " + std::to_string(b);
        if (c != -1000)
            text += " " + std::to_string(c);
        calls.push_back(text);
    }
};
