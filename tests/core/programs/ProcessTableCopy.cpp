// One of many program copies starting together, for the process table's test of copies starting
// at one moment: waits at the gate with the others, registers in the table, reports its entry and
// stays until its input closes. A program of its own rather than a copy of the test executable:
// the test starts 800 of them, and this one starts in a tenth of the time.
//
// Environment: LUMAREL_PROCESSTABLE_CHILD_KEY (the table's key), LUMAREL_PROCESSTABLE_CHILD_TMPDIR
// (the folder the table lives in), LUMAREL_PROCESSTABLE_CHILD_ID (this copy's id) and
// LUMAREL_PROCESSTABLE_CHILD_GATE (a file the test holds locked until all copies wait).
// Prints "WAITING", then "INDEX <entry>"; exits 1 when it cannot take part.
#include "core/ProcessTable.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

int main()
{
    const char* key = std::getenv("LUMAREL_PROCESSTABLE_CHILD_KEY");
    const char* folder = std::getenv("LUMAREL_PROCESSTABLE_CHILD_TMPDIR");
    const char* id = std::getenv("LUMAREL_PROCESSTABLE_CHILD_ID");
    const char* gatePath = std::getenv("LUMAREL_PROCESSTABLE_CHILD_GATE");
    if (key == nullptr || folder == nullptr || id == nullptr || gatePath == nullptr)
        return 1;
    ::setenv("TMPDIR", folder, 1);
    const int gate = ::open(gatePath, O_RDONLY | O_CLOEXEC);
    if (gate < 0)
        return 1;
    std::printf("\nWAITING\n");
    std::fflush(stdout);
    if (::flock(gate, LOCK_SH) != 0) // until the test opens the gate
        return 1;
    ::close(gate);
    ProcessTable table(std::strtoll(id, nullptr, 10), false, true, QString::fromLocal8Bit(key));
    std::printf("\nINDEX %d\n", table.getIndex());
    std::fflush(stdout);
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
