#include "platform/sqlite/SqliteTokenizers.h"

#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"

#include <QChar>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace SqliteTokenizers {
namespace detail {

// ---- UTF-8 ------------------------------------------------------------------------------------

// Decodes one code point at `p` (of `n` bytes left). Returns its byte length; an invalid sequence
// gives length 1 and `ok` false.
int decodeUtf8(const unsigned char* p, std::size_t n, char32_t& cp, bool& ok)
{
    ok = false;
    const unsigned char b0 = p[0];
    if (b0 < 0x80) {
        cp = b0;
        ok = true;
        return 1;
    }
    int len = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2; value = b0 & 0x1F; minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3; value = b0 & 0x0F; minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4; value = b0 & 0x07; minimum = 0x10000;
    } else {
        return 1;
    }
    if (std::size_t(len) > n)
        return 1;
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 1;
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 1;
    cp = value;
    ok = true;
    return len;
}

QString withoutNonSpacingMarks(const QString& decomposed)
{
    QString out;
    out.reserve(decomposed.size());
    const QList<uint> ucs4 = decomposed.toUcs4();
    for (uint c : ucs4) {
        if (QChar::category(char32_t(c)) == QChar::Mark_NonSpacing)
            continue;
        const char32_t cp = char32_t(c);
        out.append(QString::fromUcs4(&cp, 1));
    }
    return out;
}

// The folded UTF-8 form of one code point.
void foldCodePoint(char32_t cp, bool foldCase, bool removeDiacritics, std::string& out)
{
    if (cp < 0x80) {
        char c = char(cp);
        if (foldCase && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        out.push_back(c);
        return;
    }
    QString s = QString::fromUcs4(&cp, 1);
    if (removeDiacritics)
        s = withoutNonSpacingMarks(s.normalized(QString::NormalizationForm_D));
    if (foldCase) {
        s = s.toCaseFolded();
        // Folding can bring back a mark (U+0130 folds to "i" and a combining dot).
        if (removeDiacritics)
            s = withoutNonSpacingMarks(s.normalized(QString::NormalizationForm_D));
    }
    out += s.toStdString();
}

// ---- The FTS5 tokenizer -------------------------------------------------------------------------

// The built-in trigram tokenizer, found before ours takes its name.
struct BuiltIn {
    fts5_tokenizer api{};
    void* userData = nullptr;
};

struct FoldingTokenizer {
    BuiltIn* builtIn = nullptr;
    Fts5Tokenizer* inner = nullptr;
    bool foldCase = true;
    bool removeDiacritics = false;
};

using TokenCallback = int (*)(void*, int, const char*, int, int, int);

struct TokenForward {
    void* context;
    TokenCallback callback;
    const FoldedText* folded;
};

int forwardToken(void* ctx, int tflags, const char* token, int size, int start, int end)
{
    auto* f = static_cast<TokenForward*>(ctx);
    const int last = int(f->folded->text.size());
    start = start < 0 ? 0 : (start > last ? last : start);
    end = end < start ? start : (end > last ? last : end);
    return f->callback(f->context, tflags, token, size, f->folded->startOffset[std::size_t(start)],
                       f->folded->endOffset[std::size_t(end)]);
}

bool parseFlag(const char* value, int maximum, int& out)
{
    if (!value || value[0] < '0' || value[0] > char('0' + maximum) || value[1] != '\0')
        return false;
    out = value[0] - '0';
    return true;
}

int createTokenizer(void* userData, const char** args, int argCount, Fts5Tokenizer** out)
{
    *out = nullptr;
    int caseSensitive = 0;
    int removeDiacritics = 0;
    for (int i = 0; i < argCount; i += 2) {
        const char* value = i + 1 < argCount ? args[i + 1] : nullptr;
        bool ok = false;
        if (sqlite3_stricmp(args[i], "case_sensitive") == 0)
            ok = parseFlag(value, 1, caseSensitive);
        else if (sqlite3_stricmp(args[i], "remove_diacritics") == 0)
            ok = parseFlag(value, 2, removeDiacritics);
        if (!ok)
            return SQLITE_ERROR;
    }
    auto* builtIn = static_cast<BuiltIn*>(userData);
    auto* tokenizer = new (std::nothrow) FoldingTokenizer;
    if (!tokenizer)
        return SQLITE_NOMEM;
    tokenizer->builtIn = builtIn;
    tokenizer->foldCase = caseSensitive == 0;
    tokenizer->removeDiacritics = removeDiacritics != 0;
    // The built-in sees text that is already folded as far as asked.
    const char* innerArgs[] = {"case_sensitive", "1"};
    const int rc = builtIn->api.xCreate(builtIn->userData, innerArgs, 2, &tokenizer->inner);
    if (rc != SQLITE_OK) {
        delete tokenizer;
        return rc;
    }
    *out = reinterpret_cast<Fts5Tokenizer*>(tokenizer);
    return SQLITE_OK;
}

void deleteTokenizer(Fts5Tokenizer* handle)
{
    auto* tokenizer = reinterpret_cast<FoldingTokenizer*>(handle);
    if (!tokenizer)
        return;
    if (tokenizer->inner)
        tokenizer->builtIn->api.xDelete(tokenizer->inner);
    delete tokenizer;
}

int tokenize(Fts5Tokenizer* handle, void* context, int flags, const char* text, int size,
             TokenCallback callback)
{
    auto* tokenizer = reinterpret_cast<FoldingTokenizer*>(handle);
    const fts5_tokenizer& inner = tokenizer->builtIn->api;
    if (!tokenizer->foldCase && !tokenizer->removeDiacritics)
        return inner.xTokenize(tokenizer->inner, context, flags, text, size, callback);
    try {
        const FoldedText folded = foldText(std::string_view(text ? text : "", std::size_t(size > 0 ? size : 0)),
                                           tokenizer->foldCase, tokenizer->removeDiacritics);
        TokenForward forward{context, callback, &folded};
        return inner.xTokenize(tokenizer->inner, &forward, flags, folded.text.data(),
                               int(folded.text.size()), forwardToken);
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
}

void destroyBuiltIn(void* userData)
{
    delete static_cast<BuiltIn*>(userData);
}

// The FTS5 extension interface of the connection. Preparing reads the schema, so a busy, locked
// or unusable file fails here with its own error.
fts5_api* fts5ApiOf(sqlite3* db)
{
    fts5_api* api = nullptr;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_pointer(statement, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        rc = rc == SQLITE_ROW ? SQLITE_OK : rc;
    }
    if (rc != SQLITE_OK) {
        SqliteError error = SqliteError::fromHandle(db, rc);
        sqlite3_finalize(statement);
        throw error;
    }
    sqlite3_finalize(statement);
    return api;
}

} // namespace detail

using namespace detail;

FoldedText foldText(std::string_view utf8, bool foldCase, bool removeDiacritics)
{
    FoldedText folded;
    folded.text.reserve(utf8.size());
    folded.startOffset.reserve(utf8.size() + 1);
    folded.endOffset.reserve(utf8.size() + 1);
    folded.endOffset.push_back(0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t pos = 0;
    std::string piece;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        bool ok = false;
        const int len = decodeUtf8(bytes + pos, utf8.size() - pos, cp, ok);
        piece.clear();
        if (ok)
            foldCodePoint(cp, foldCase, removeDiacritics, piece);
        else
            piece.push_back(char(bytes[pos]));
        const int start = int(pos);
        const int end = int(pos) + len;
        for (char c : piece) {
            folded.text.push_back(c);
            folded.startOffset.push_back(start);
            folded.endOffset.push_back(end);
        }
        // A character that folds to nothing (a lone combining mark) widens the previous one.
        if (piece.empty())
            folded.endOffset.back() = end;
        pos += std::size_t(len);
    }
    // The offset one past the end maps to the end of the original.
    folded.startOffset.push_back(int(utf8.size()));
    return folded;
}

void registerFoldingTrigram(SqliteConnection& connection)
{
    sqlite3* db = connection.handle();
    fts5_api* api = fts5ApiOf(db);
    if (!api)
        throw SqliteError("FTS5 is not available in this SQLite", SQLITE_ERROR);
    auto* builtIn = new BuiltIn;
    if (api->xFindTokenizer(api, foldingTrigramName, &builtIn->userData, &builtIn->api) != SQLITE_OK) {
        delete builtIn;
        throw SqliteError("the FTS5 trigram tokenizer is not available in this SQLite", SQLITE_ERROR);
    }
    fts5_tokenizer folding{createTokenizer, deleteTokenizer, tokenize};
    // The newest tokenizer of a name wins, so ours now answers for "trigram" on this connection.
    const int rc = api->xCreateTokenizer(api, foldingTrigramName, builtIn, &folding, destroyBuiltIn);
    if (rc != SQLITE_OK) {
        delete builtIn;
        throw SqliteError::fromHandle(db, rc, "could not register the trigram tokenizer: ");
    }
}

} // namespace SqliteTokenizers
