// Native functions and collation of the SQLite engine.
#include "platform/db/SqliteFunctions.h"

#include <QString>

#include <chrono>
#include <thread>

#include <sqlite3.h>

#include "platform/db/Collation.h"
#include "platform/db/Errors.h"
#include "platform/db/MoneySum.h"

namespace db {

namespace {

// Waits for another process's write in short steps: SQLite's own timeout sleeps whole milliseconds, which
// turns a queue of short writes (counters drawn by several workstations) into a crawl.
int waitWhileBusy(void* p, int count) {
    // SQLite passes its retry count for the current wait; a count of 0 starts a new wait, so the
    // 5-second bound applies to each wait and not to the connection's whole life.
    auto* st = static_cast<SqliteFunctionState*>(p);
    if (count == 0)
        st->busySince.start();
    // Returning 0 ends the wait, and the statement fails with SQLITE_BUSY.
    if (st->busySince.elapsed() > 5000)
        return 0;
    // The steps grow with the retries: 50 steps of 20 µs (about 1 ms), then 450 of 100 µs (about
    // 45 ms more), then 1 ms each until the bound.
    std::this_thread::sleep_for(std::chrono::microseconds(count < 50 ? 20 : count < 500 ? 100 : 1000));
    return 1;
}

char32_t decodeUtf8(const unsigned char* s, int n, int& i) {
    const unsigned char c = s[i];
    // The lead byte gives the length. A stray continuation byte or a byte from 0xF8 up counts as a
    // one-byte code of its own value.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text uses only its lead byte, so i never passes n.
    if (i + len > n)
        len = 1;
    char32_t u = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // Worked example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    for (int k = 1; k < len; ++k)
        u = (u << 6) | (s[i + k] & 0x3F);
    i += len;
    return u;
}

char32_t foldCode(char32_t u) {
    // ASCII folds to uppercase ('a' 0x61 becomes 0x41), so 'a' and 'A' compare equal. Code points
    // above U+FFFF are left as they are.
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? u - 32 : u;
    if (u <= 0xFFFF)
        return foldChar(QChar(char16_t(u))).unicode();
    return u;
}

// Byte-wise while both sides are ASCII (the common case), decoding only where a letter may carry an accent.
int collatePtBr(void*, int n1, const void* p1, int n2, const void* p2) {
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    int i = 0, j = 0;
    while (i < n1 && j < n2) {
        if (a[i] < 0x80 && b[j] < 0x80) {
            // Bytes that are equal skip folding. Bytes that differ may still be the same letter in
            // another case.
            if (a[i] != b[j]) {
                const char32_t fa = foldCode(a[i]), fb = foldCode(b[j]);
                if (fa != fb)
                    return fa < fb ? -1 : 1;
            }
            ++i;
            ++j;
            continue;
        }
        // When either side is not ASCII, both sides decode one code point each. Each index then
        // moves by its own sequence length.
        const char32_t fa = foldCode(decodeUtf8(a, n1, i));
        const char32_t fb = foldCode(decodeUtf8(b, n2, j));
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    // Texts equal up to the shorter one's end: the shorter sorts first, so "ab" against "abc"
    // gives -1.
    if (i >= n1 && j >= n2)
        return 0;
    return i >= n1 ? -1 : 1;
}

QString argText(sqlite3_value* v) {
    const void* p = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    // SQLite gives a null pointer for an SQL NULL, which becomes a null QString. The byte count
    // halves into UTF-16 units.
    return p ? QString(static_cast<const QChar*>(p), bytes / 2) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, because s is gone once the function returns.
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL in gives NULL out, as the built-in upper() does.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

// like(pattern, text [, escape]) as SQLite calls it for "text LIKE pattern [ESCAPE e]".
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // A NULL pattern or a NULL text makes the LIKE itself NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        // An ESCAPE that is empty or longer than one UTF-16 unit fails the statement with an SQL
        // error.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, likePtBr(argText(argv[0]), argText(argv[1]), escape) ? 1 : 0);
}

void fnTx(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int64(ctx, static_cast<SqliteFunctionState*>(sqlite3_user_data(ctx))->tx);
}

void fnSession(sqlite3_context* ctx, int, sqlite3_value**) {
    const QByteArray& s = static_cast<SqliteFunctionState*>(sqlite3_user_data(ctx))->session;
    // SQLITE_STATIC means SQLite does not copy the text, so the session bytes must stay unchanged
    // while a statement uses the result.
    sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_STATIC);
}

// Whether a lock row refuses the change: its argument is the holder's session (null: none), noted for the
// message.
void fnHeld(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A NULL holder means the row holds no lock: 0, and the noted holder stays as it was.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    auto* st = static_cast<SqliteFunctionState*>(sqlite3_user_data(ctx));
    st->lockHolder = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    sqlite3_result_int(ctx, 1);
}

void fnCounted(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* st = static_cast<SqliteFunctionState*>(sqlite3_user_data(ctx));
    // SQLite converts the argument to an integer to note it. The value itself passes through
    // unchanged, so the call can stand inside the SET expression.
    st->counted = sqlite3_value_int64(argv[0]);
    sqlite3_result_value(ctx, argv[0]);
}

int watchLog(void* p, sqlite3* handle, const char* schema, int pages) {
    auto* st = static_cast<SqliteFunctionState*>(p);
    // SQLite calls this after each commit in WAL mode, so walPages always holds the latest log
    // size.
    st->walPages = pages;
    if (pages >= kCheckpointAlways)
        sqlite3_wal_checkpoint_v2(handle, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

}  // namespace

int tuneSqliteConnection(sqlite3* handle) {
    // A negative cache_size counts KiB, so -8192 asks for 8 MiB.
    return sqlite3_exec(handle, "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
}

void registerSqliteFunctions(sqlite3* handle, SqliteFunctionState* state) {
    // The first refusal throws with SQLite's message, and the registrations after it are not made.
    auto check = [&](int rc, const char* what) {
        if (rc != SQLITE_OK)
            throw EngineError(QStringLiteral("Falha ao registrar %1 no SQLite: %2")
                                  .arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(handle))));
    };
    check(sqlite3_create_collation_v2(handle, "PTBR", SQLITE_UTF8, nullptr, collatePtBr, nullptr), "PTBR");
    // With UTF-16, SQLite hands argText QString units directly. Deterministic lets SQLite use
    // these functions in indexes and constant folding.
    const int text16 = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    check(sqlite3_create_function_v2(handle, "upper", 1, text16, nullptr, fnUpper, nullptr, nullptr, nullptr), "upper");
    check(sqlite3_create_function_v2(handle, "lower", 1, text16, nullptr, fnLower, nullptr, nullptr, nullptr), "lower");
    check(sqlite3_create_function_v2(handle, "like", 2, text16, nullptr, fnLike, nullptr, nullptr, nullptr), "like");
    // SQLite calls like with three arguments for LIKE ... ESCAPE, so each arity needs its own
    // registration, and each replaces the built-in.
    check(sqlite3_create_function_v2(handle, "like", 3, text16, nullptr, fnLike, nullptr, nullptr, nullptr), "like");
    // These four read the shared state at call time, so they are not marked deterministic.
    check(sqlite3_create_function_v2(handle, "vesk_tx", 0, SQLITE_UTF8, state, fnTx, nullptr, nullptr, nullptr), "vesk_tx");
    check(sqlite3_create_function_v2(handle, "vesk_session", 0, SQLITE_UTF8, state, fnSession, nullptr, nullptr, nullptr),
          "vesk_session");
    check(sqlite3_create_function_v2(handle, "vesk_held", 1, SQLITE_UTF8, state, fnHeld, nullptr, nullptr, nullptr),
          "vesk_held");
    check(sqlite3_create_function_v2(handle, "vesk_counted", 1, SQLITE_UTF8, state, fnCounted, nullptr, nullptr, nullptr),
          "vesk_counted");
    registerMoneySums(handle);
    // A busy handler clears any busy timeout set on this handle earlier.
    check(sqlite3_busy_handler(handle, waitWhileBusy, state), "busy handler");
    sqlite3_wal_hook(handle, watchLog, state);  // replaces the automatic checkpoint
}

}  // namespace db
