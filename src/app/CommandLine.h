#pragma once
// The command line of the program: the options, their texts and what each sets.
//
// Main thread, before the application is initialised.
#include <QStringList>

namespace CommandLine {

struct Outcome {
    bool exitNow = false; // main must end the process with exitCode
    int exitCode = 0;
};

// Parses the program's arguments (arguments[0] is the program; an unknown option or a missing value: the parser prints its error
// and ends the process with 1), stores the documents named in `files` and applies the options in
// their fixed order: safemode/record/loop, help (prints the help text, exit 0), the update test
// overrides, the web-link switch, debugMode, crash (shows a pending crash report, exit 0).
// "--" ends the options: every argument after it is a document. Before it, an argument that starts
// with '-', is no option of this program and names an existing file (relative names from
// `startFolder`; empty: the working folder) is a document too ("-r.wav"); such documents follow
// the others.
Outcome process(const QStringList& arguments, QStringList& files, const QString& startFolder = QString());

} // namespace CommandLine
