#pragma once
// A string table that knows no texts: getString gives the empty text, the out-parameter operations
// leave their out text as it was, content names come back unchanged. Constructing one makes it the
// current table; destroying it leaves no current table. loadTexts stays pure, so a derived class
// (a test fake, say) decides what filling means.
//
// Threads: main thread only.

#include "core/StringTable.h"

class NullStringTable : public StringTable
{
public:
    NullStringTable();
    ~NullStringTable();

    NullStringTable(const NullStringTable&) = delete;
    NullStringTable& operator=(const NullStringTable&) = delete;

    void getStdText(StringID id, std::string& text) override;
    std::string translateContentName(const std::string& name) override;
    void getText(StringID id, QString& text) override;
    QString getString(StringID id) const override;

protected:
    void formatStdTextTo(StringID id, std::string* text, ...) override;
    void formatTextTo(StringID id, QString* text, ...) override;
};
