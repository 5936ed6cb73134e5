#include "registers/regras/Reajuste.h"

namespace registers {

namespace {

// a / b rounded half-even (b > 0).
qint64 divideMetadePar(qint64 a, qint64 b) {
    qint64 q = a / b;
    qint64 r = a % b;
    if (r < 0) {
        r += b;
        --q;
    }
    if (2 * r > b || (2 * r == b && (q % 2 != 0)))
        ++q;
    return q;
}

}  // namespace

db::Currency ValorReajustado(db::Currency valor, db::Currency percentual) {
    // The percentage has at most two decimals: divided by 100 it is exact in four.
    const qint64 fator = db::Currency::Scale + percentual.units() / 100;
    const qint64 produto = divideMetadePar(valor.units() * fator, db::Currency::Scale);
    return db::Currency::fromUnits(produto).round(2);
}

}  // namespace registers
