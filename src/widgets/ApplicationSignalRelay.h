#pragma once
// ApplicationSignalRelay: runs a function whenever the application object emits a signal that
// this layer cannot name by type (the application class lives in a higher layer), such as
// "schemaListsRetranslated()". The relay is a child of `context` and dies with it; without such a
// signal (tests with a plain QApplication) it never fires.
//
// Threads: GUI thread only.
#include <QObject>

#include <functional>

class ApplicationSignalRelay : public QObject
{
    Q_OBJECT
public:
    /// `signature`: the signal's normalised signature, e.g. "schemaListsRetranslated()".
    static void connect(const char* signature, QObject* context, std::function<void()> action);

private:
    ApplicationSignalRelay(QObject* context, std::function<void()> action);
    Q_SLOT void relay();

    std::function<void()> action;
};
