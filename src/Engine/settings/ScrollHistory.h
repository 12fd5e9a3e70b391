#pragma once
// ScrollHistory: a recorded series of scroll positions with their times.
//
// Element "ScrollHistory" with one child "Tick" per tick: pos (int, pixels) and time (double,
// seconds):
//   <ScrollHistory>
//     <Tick pos="10" time="0.5"/>
//   </ScrollHistory>
// Reading replaces the ticks; a Tick without "pos" or "time" (or with an empty one) gets 0 there.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <QString>

#include <string>
#include <vector>

class ScrollHistory : public LoadableFromXML
{
public:
    struct Tick {
        int pos = 0;
        double time = 0.0;
        bool operator==(const Tick&) const = default;
    };

    std::vector<Tick> ticks;

    ScrollHistory() = default;
    ScrollHistory(const ScrollHistory&) = default;
    ScrollHistory& operator=(const ScrollHistory&) = default;
    ~ScrollHistory() override;

    void clear() { ticks.clear(); }
    void addTick(int pos, double time) { ticks.push_back({pos, time}); }

    /// Writes the ticks as a text file: the line "pos;time", then one line "pos;time" per tick
    /// with the time in fixed notation with 7 decimals ("10;0.5000000"); lines end with "\n".
    /// The file's folder is created; the file is replaced atomically. False when it cannot be
    /// written (the previous file then stays as it was).
    bool exportText(const QString& path) const;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};
