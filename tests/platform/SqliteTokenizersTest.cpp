// The folding trigram tokenizer: case and diacritics are folded in the index and in queries, and
// token offsets still point into the original text (highlight marks the right characters).
#include "common/TestMain.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteTokenizers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SqliteTokenizersTest_detail {

struct Db {
    SqliteConnection connection;
    explicit Db(const char* tokenize)
        : connection((TestEnv::makeTempDir(QStringLiteral("fts")) + QStringLiteral("/fts.db")).toStdString())
    {
        SqliteTokenizers::registerFoldingTrigram(connection);
        connection.execute(std::string("CREATE VIRTUAL TABLE d USING fts5(description, tokenize='") + tokenize + "');");
    }
    void add(const std::string& text)
    {
        SqliteStatement insert(connection, "INSERT INTO d (description) VALUES (?);");
        insert.bindText(1, text);
        insert.execute();
    }
    // The highlighted texts of every row that matches the quoted term.
    std::vector<std::string> find(const std::string& term)
    {
        SqliteStatement select(connection,
                               "SELECT highlight(d, 0, '[', ']') FROM d WHERE d MATCH ? ORDER BY rowid;");
        select.bindText(1, "\"" + term + "\"");
        std::vector<std::string> rows;
        while (select.step())
            rows.push_back(select.getText(0));
        return rows;
    }
};

using Rows = std::vector<std::string>;


TEST(SqliteTokenizersTest, FoldsCaseAndDiacriticsKeepingOriginalOffsets)
{
    Db db("trigram case_sensitive 0 remove_diacritics 1");
    db.add("\xC3\x9C" "ber");                      // "Über", precomposed
    db.add("U\xCC\x88" "BER");                     // "ÜBER" with a combining diaeresis
    db.add("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e"); // "Crème brûlée"
    db.add("abc");

    struct Case {
        std::string term;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"ube", {"[\xC3\x9C" "be]r", "[U\xCC\x88" "BE]R"}},
        {"\xC3\xBC" "ber", {"[\xC3\x9C" "ber]", "[U\xCC\x88" "BER]"}},  // "über"
        {"UBER", {"[\xC3\x9C" "ber]", "[U\xCC\x88" "BER]"}},
        {"creme", {"[Cr\xC3\xA8me] br\xC3\xBBl\xC3\xA9" "e"}},
        {"BR\xC3\x9BLEE", {"Cr\xC3\xA8me [br\xC3\xBBl\xC3\xA9" "e]"}},  // "BRÛLEE"
        {"abd", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.find(c.term), c.rows) << c.term;
}

TEST(SqliteTokenizersTest, OptionsChooseWhatIsFolded)
{
    Db caseKept("trigram case_sensitive 1 remove_diacritics 1");
    caseKept.add("\xC3\x9C" "ber");
    EXPECT_EQ(caseKept.find("Ube"), Rows{"[\xC3\x9C" "be]r"});
    EXPECT_EQ(caseKept.find("ube"), Rows{});

    Db accentsKept("trigram case_sensitive 0");
    accentsKept.add("\xC3\x9C" "ber");
    EXPECT_EQ(accentsKept.find("\xC3\xBC" "be"), Rows{"[\xC3\x9C" "be]r"});
    EXPECT_EQ(accentsKept.find("ube"), Rows{});

    // Unknown options and values are refused like the built-in tokenizer refuses them.
    for (const char* bad : {"trigram remove_diacritics 3", "trigram case_sensitive", "trigram colour 1"})
        EXPECT_THROW(Db{bad}, SqliteError) << bad;
}

TEST(SqliteTokenizersTest, FoldedTextMapsEveryByteBackToItsCharacter)
{
    // "İx": U+0130 folds to "i" (its dot dropped); "\xff" is not UTF-8 and passes through.
    const std::string text = "\xC4\xB0" "x\xff";
    const SqliteTokenizers::FoldedText folded = SqliteTokenizers::foldText(text, true, true);
    EXPECT_EQ(folded.text, "ix\xff");
    EXPECT_EQ(folded.startOffset, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(folded.endOffset, (std::vector<int>{0, 2, 3, 4}));
}

} // namespace SqliteTokenizersTest_detail
