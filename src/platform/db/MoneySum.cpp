/*
 * Replaces SQLite's sum, total and avg with window aggregates that add money exactly. Integers and
 * reals of up to four decimal places are counted in ten-thousandths in 128-bit integers; only
 * other reals go into a compensated double sum. step adds a value and inverse takes it out again
 * with the opposite sign, so a sliding frame stays exact, and the final and value calls read the
 * state without changing it. The state lives in SQLite's aggregate memory and is copied into an
 * Accumulator and back on every call.
 */
#include "platform/db/MoneySum.h"

#include <QString>

#include <cmath>
#include <cstring>
#include <optional>
#include <sqlite3.h>

#include "platform/db/Errors.h"

namespace db {

namespace {

// Four decimal places: 1.2345 is 12345 units.
constexpr double kScale = 10000.0;
constexpr double kExactLimit = 9.0e15;  // units past this are no longer exact in a double

struct Accumulator {
    __int128 units = 0;       // exact part, in 1/10000
    // Kept apart from units so that a sum of integers alone comes back as an integer, checked
    // against the 64-bit range.
    __int128 integers = 0;    // integer inputs, for an integer result
    double rest = 0.0;        // the other reals, compensated (Neumaier)
    double restCompensation = 0.0;
    sqlite3_int64 count = 0;  // non-null inputs
    sqlite3_int64 reals = 0;  // inputs that make the result real
    sqlite3_int64 inexact = 0;
};

// Neumaier's step: the low-order part each addition loses goes into restCompensation, taken by
// whichever formula fits the larger operand.
void addRest(Accumulator& a, double x, int sign) {
    x *= sign;
    const double t = a.rest + x;
    if (std::fabs(a.rest) >= std::fabs(x))
        a.restCompensation += (a.rest - t) + x;
    else
        a.restCompensation += (x - t) + a.rest;
    a.rest = t;
}

void add(Accumulator& a, sqlite3_value* v, int sign) {
    // Text that looks like a number is converted by this call; other text is neither integer nor
    // null.
    const int type = sqlite3_value_numeric_type(v);
    if (type == SQLITE_NULL)
        return;
    a.count += sign;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        a.integers += __int128(i) * sign;
        a.units += __int128(i) * 10000 * sign;
        return;
    }
    a.reals += sign;
    const double x = type == SQLITE_FLOAT ? sqlite3_value_double(v) : 0.0;  // text that is no number counts 0
    const double scaled = x * kScale;
    const double nearest = std::nearbyint(scaled);
    // A decimal of up to 4 places, give or take the rounding of its binary form.
    if (std::isfinite(scaled) && std::fabs(nearest) < kExactLimit &&
        std::fabs(scaled - nearest) <= 1e-9 * std::fmax(1.0, std::fabs(nearest))) {
        a.units += __int128(static_cast<long long>(nearest)) * sign;
        return;
    }
    a.inexact += sign;
    addRest(a, x, sign);
}

double exactTotal(const Accumulator& a) {
    double exact;
    const __int128 limit = __int128(1) << 53;
    if (a.units > -limit && a.units < limit)
        exact = double(static_cast<long long>(a.units)) / kScale;  // both exact: one correctly rounded division
    else
        exact = double(static_cast<long double>(a.units) / 10000.0L);
    // inexact counts with sign, so once inverse has taken out every inexact value the rest, which
    // may hold rounding residue, is ignored.
    if (a.inexact == 0)
        return exact;
    return exact + (a.rest + a.restCompensation);
}

// SQLite's aggregate memory is 8-byte aligned, the 128-bit integers want 16: the state is copied in and out.
void* memory(sqlite3_context* ctx, bool create) {
    // With size 0 SQLite allocates nothing and returns null when no row was ever stepped, which
    // load turns into an empty result.
    return sqlite3_aggregate_context(ctx, create ? int(sizeof(Accumulator)) : 0);
}

std::optional<Accumulator> load(sqlite3_context* ctx) {
    void* m = memory(ctx, false);
    if (!m)
        return std::nullopt;
    Accumulator a;
    std::memcpy(static_cast<void*>(&a), m, sizeof a);
    return a;
}

void accumulate(sqlite3_context* ctx, sqlite3_value* v, int sign) {
    void* m = memory(ctx, true);
    if (!m) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    Accumulator a;
    std::memcpy(static_cast<void*>(&a), m, sizeof a);  // zeroed memory on the first row: an empty accumulator
    add(a, v, sign);
    std::memcpy(m, static_cast<const void*>(&a), sizeof a);
}

void step(sqlite3_context* ctx, int, sqlite3_value** argv) { accumulate(ctx, argv[0], 1); }
void inverse(sqlite3_context* ctx, int, sqlite3_value** argv) { accumulate(ctx, argv[0], -1); }

void resultSum(sqlite3_context* ctx, const Accumulator* a) {
    // No non-null input gives null, as SQLite's sum does; total gives 0.0 instead.
    if (!a || a->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // Only integer inputs give an integer; a total outside the 64-bit range is reported as an
    // error rather than wrapped.
    if (a->reals == 0) {
        if (a->integers > __int128(INT64_MAX) || a->integers < __int128(INT64_MIN)) {
            sqlite3_result_error(ctx, "integer overflow", -1);
            return;
        }
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(a->integers));
        return;
    }
    sqlite3_result_double(ctx, exactTotal(*a));
}

void resultTotal(sqlite3_context* ctx, const Accumulator* a) {
    sqlite3_result_double(ctx, a && a->count ? exactTotal(*a) : 0.0);
}

void resultAvg(sqlite3_context* ctx, const Accumulator* a) {
    if (!a || a->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    if (a->inexact == 0) {
        // Divided in long double from the exact units: 0.1 and 0.2 give 3000 units / (10000 * 2) =
        // 0.15.
        sqlite3_result_double(ctx, double(static_cast<long double>(a->units) / (10000.0L * a->count)));
        return;
    }
    sqlite3_result_double(ctx, exactTotal(*a) / double(a->count));
}

// One function serves as both the final and the value callback, since loading leaves the state
// unchanged.
template <void (*Result)(sqlite3_context*, const Accumulator*)>
void final(sqlite3_context* ctx) {
    const std::optional<Accumulator> a = load(ctx);
    Result(ctx, a ? &*a : nullptr);
}

}  // namespace

// Registered under the built-in names on this handle only, replacing them for this connection; any
// failure throws with SQLite's message.
void registerMoneySums(sqlite3* handle) {
    struct Entry {
        const char* name;
        void (*final)(sqlite3_context*);
        void (*value)(sqlite3_context*);
    };
    const Entry entries[] = {
        {"sum", final<resultSum>, final<resultSum>},
        {"total", final<resultTotal>, final<resultTotal>},
        {"avg", final<resultAvg>, final<resultAvg>},
    };
    for (const Entry& e : entries)
        if (sqlite3_create_window_function(handle, e.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, step, e.final,
                                           e.value, inverse, nullptr) != SQLITE_OK)
            throw EngineError(QStringLiteral("Falha ao registrar %1 no SQLite: %2")
                                  .arg(QLatin1String(e.name), QString::fromUtf8(sqlite3_errmsg(handle))));
}

}  // namespace db
