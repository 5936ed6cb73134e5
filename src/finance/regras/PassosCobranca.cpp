#include "finance/regras/PassosCobranca.h"

#include <QStringList>

#include <algorithm>

#include "finance/regras/ContratoCobranca.h"

namespace finance {

namespace {

QString textoData(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
QDate dataDoTexto(const QString& t) { return t.isEmpty() ? QDate() : QDate::fromString(t, Qt::ISODate); }

}  // namespace

QDate MaisTarde(const QDate& a, const QDate& b) {
    if (!a.isValid())
        return b;
    return b.isValid() && a < b ? b : a;
}

QString SufixoPasso(Passo p) {
    switch (p) {
    case Passo::Periodo:
        return QStringLiteral("Periodo");
    case Passo::Valor:
        return QStringLiteral("Valor");
    case Passo::ExOcup:
        return QStringLiteral("ExOcup");
    case Passo::ExComp:
        return QStringLiteral("ExComp");
    case Passo::Funcionarios:
        return QStringLiteral("Func");
    }
    return {};
}

QDate UltimaDoCiclo(const PassosGuardados& g, const QDate& ultimaCobranca, const QDate& vencimento,
                    const QDate& inicioContrato) {
    QDate ultima = g.ultimoCiclo;
    if (ultimaCobranca.isValid() && ultimaCobranca < vencimento)
        ultima = MaisTarde(ultima, ultimaCobranca);
    return ultima.isValid() ? ultima : inicioContrato;
}

bool PassoCobrado(const ContratoCobranca& c, bool vence, Passo p) {
    if (p == Passo::Periodo || !c.Periodico() || vence)
        return true;
    switch (p) {
    case Passo::ExOcup:
        return c.NMensalExOcup == QLatin1String("0");
    case Passo::ExComp:
        return c.NMensalExComp == QLatin1String("0");
    case Passo::Funcionarios:
        return c.NMensalAdCobr == QLatin1String("0");
    default:
        return false;
    }
}

DiasPorPasso DiasDoMes(const ContratoCobranca& c, bool vence, const PassosGuardados& g, const QDate& ultimaCobranca,
                       const PeriodoCobranca& doMes, const QDate& fimValor,
                       const std::optional<MesDevolvido>& devolvido, std::optional<InicioAntigo>* inicioAntigo) {
    if (devolvido) {
        // Exactly what it gave back; a step billed nowhere since goes on to the month's end now (a run made before the
        // due date gave back only the days before it).
        DiasPorPasso r = devolvido->dias;
        for (Passo p : kTodosPassos)
            if (auto& d = r[p]) {
                const QDate fim = p == Passo::Valor && fimValor.isValid() ? std::max(doMes.fim, fimValor) : doMes.fim;
                if (d->fim == g[p] && d->fim < fim)
                    d->fim = fim;
            }
        return r;
    }
    DiasPorPasso r;
    const QDate digitada = UltimaDigitada(ultimaCobranca, g) ? ultimaCobranca : QDate();
    // A company's first bill that reaches back past the period before the month's says where it started. A step
    // billed here for the first time on a company billed before (exams its cycle held, a box ticked) is no first bill.
    const QDate umPeriodoAntes = MesmoDiaMesAnterior(doMes.inicio);
    const bool primeira = !g[Passo::Periodo].isValid();
    for (Passo p : kTodosPassos) {
        if (!PassoCobrado(c, vence, p))
            continue;
        PeriodoCobranca dias = doMes;
        if (p == Passo::Valor && fimValor.isValid())
            dias.fim = std::max(dias.fim, fimValor);
        const QDate depois = MaisTarde(g[p], digitada);
        if (depois.isValid()) {
            dias.inicio = depois.addDays(1);
        } else if (p != Passo::Periodo && c.DtaIniContrato.isValid()) {
            dias.inicio = c.DtaIniContrato;
        }
        if (p == Passo::Periodo) {
            r[p] = dias;
            continue;
        }
        if (dias.fim < dias.inicio)
            continue;
        r[p] = dias;
        if (inicioAntigo && primeira && !g[p].isValid() && dias.inicio < umPeriodoAntes &&
            (!*inicioAntigo || dias.inicio < (*inicioAntigo)->inicio))
            *inicioAntigo = InicioAntigo{dias.inicio, digitada.isValid()};
    }
    return r;
}

PassosGuardados PassosDepois(PassosGuardados g, const DiasPorPasso& dias, const QDate& ciclo) {
    for (Passo p : kTodosPassos)
        if (const auto& d = dias[p])
            g[p] = MaisTarde(g[p], p == Passo::Periodo ? FimGuardado(*d) : d->fim);
    g.ultimoCiclo = MaisTarde(g.ultimoCiclo, ciclo);
    return g;
}

// One line a company: its code, the month given back it bills, whether its cycle falls due, each step's first and
// last day, then where its steps had reached and its last cycle as the run read them. Dates as yyyy-mm-dd, empty
// for none; fields apart by "|".
QString TextoDosPassos(const std::vector<PassosDaEmpresa>& empresas) {
    QStringList linhas;
    for (const PassosDaEmpresa& e : empresas) {
        QStringList campos{QString::number(e.codCli), QString::number(e.devolvido),
                           e.vence ? QStringLiteral("1") : QStringLiteral("0")};
        for (Passo p : kTodosPassos) {
            const auto& d = e.dias[p];
            campos << (d ? textoData(d->inicio) : QString()) << (d ? textoData(d->fim) : QString());
        }
        for (Passo p : kTodosPassos)
            campos << textoData(e.antes[p]);
        campos << textoData(e.antes.ultimoCiclo);
        linhas << campos.join(QLatin1Char('|'));
    }
    return linhas.join(QLatin1Char('\n'));
}

std::vector<PassosDaEmpresa> PassosDoTexto(const QString& texto) {
    std::vector<PassosDaEmpresa> r;
    for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList campos = linha.split(QLatin1Char('|'));
        if (campos.size() != 3 + 2 * kPassos + kPassos + 1)
            continue;
        PassosDaEmpresa e;
        e.codCli = campos[0].toInt();
        e.devolvido = campos[1].toInt();
        e.vence = campos[2] == QLatin1String("1");
        int i = 3;
        for (Passo p : kTodosPassos) {
            const QDate inicio = dataDoTexto(campos[i++]);
            const QDate fim = dataDoTexto(campos[i++]);
            if (fim.isValid())
                e.dias[p] = PeriodoCobranca{inicio, fim};
        }
        for (Passo p : kTodosPassos)
            e.antes[p] = dataDoTexto(campos[i++]);
        e.antes.ultimoCiclo = dataDoTexto(campos[i++]);
        r.push_back(e);
    }
    return r;
}

}  // namespace finance
