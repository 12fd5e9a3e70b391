#pragma once
// WaveViewLoadListener: the progress display of a long operation (opening, saving, decoding,
// building caches). The operation tells it when it starts (with the string-table id or text of
// its title), reports its progress in percent and asks whether the user cancelled; the caller
// that owns the listener starts and finishes the surrounding operation.
//
// Every operation has an empty default body; onLoadProgress answers true (go on) and
// isLoadCanceled false unless an implementation says otherwise.
//
// Threads: called on the thread that runs the operation.

#include <QString>

class WaveViewLoadListener
{
public:
    virtual ~WaveViewLoadListener() = default;

    /// The operation starts; textId names its title in the string table.
    virtual void onLoadStartedId(int textId) { (void)textId; }
    /// The operation starts with this title; withSteps adds a step counter.
    virtual void onLoadStarted(const QString& title, bool withSteps)
    {
        (void)title;
        (void)withSteps;
    }
    /// percent done (0 to 100); false once the user cancelled.
    virtual bool onLoadProgress(double percent)
    {
        (void)percent;
        return true;
    }
    virtual void setLoadText(const QString& text) { (void)text; }
    virtual bool isLoadCanceled() { return false; }
    virtual void onLoadFinished(bool success) { (void)success; }
};
