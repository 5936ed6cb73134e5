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

bool PassoFaturado(const ContratoCobranca& c, Passo p) {
    const auto um = [](const QString& v, std::initializer_list<const char*> valores) {
        return std::any_of(valores.begin(), valores.end(), [&v](const char* x) { return v == QLatin1String(x); });
    };
    switch (p) {
    case Passo::Valor:
        return um(c.TipoContrato, {"0", "2"});
    case Passo::ExOcup:
        return um(c.CobrExInclui, {"1", "3"});
    case Passo::ExComp:
        return um(c.CobrExInclui, {"2", "3"});
    case Passo::Funcionarios:
        return (c.PPRA == QLatin1String("0") && c.CobrPPRA == QLatin1String("1")) ||
               (c.PPP == QLatin1String("0") && c.CobrPPP == QLatin1String("1"));
    case Passo::Periodo:
        break;
    }
    return true;
}

namespace {

// Whether a span of `ocupados` holds day `d` (a span with no day holds none).
bool seguraODia(const PeriodoCobranca& o, const QDate& d) {
    return o.inicio.isValid() && o.fim.isValid() && o.inicio <= d && d <= o.fim;
}

// The first day from `inicio` no span of `ocupados` holds (after `fim`: none left).
QDate primeiroDiaLivre(QDate inicio, const QDate& fim, const std::vector<PeriodoCobranca>& ocupados) {
    for (bool moveu = true; moveu && inicio <= fim;) {
        moveu = false;
        for (const PeriodoCobranca& o : ocupados)
            if (seguraODia(o, inicio)) {
                inicio = o.fim.addDays(1);
                moveu = true;
            }
    }
    return inicio;
}

std::optional<PeriodoCobranca> comDiasLivres(const QDate& inicio, const QDate& fim) {
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return std::nullopt;
    return PeriodoCobranca{inicio, fim};
}

}  // namespace

std::optional<PeriodoCobranca> DiasLivres(const PeriodoCobranca& dias, const std::vector<PeriodoCobranca>& ocupados) {
    const QDate inicio = primeiroDiaLivre(dias.inicio, dias.fim, ocupados);
    QDate fim = dias.fim;
    for (bool moveu = true; moveu && inicio <= fim;) {
        moveu = false;
        for (const PeriodoCobranca& o : ocupados)
            if (seguraODia(o, fim)) {
                fim = o.inicio.addDays(-1);
                moveu = true;
            }
    }
    return comDiasLivres(inicio, fim);
}

std::optional<PeriodoCobranca> PrimeirosDiasLivres(const PeriodoCobranca& dias,
                                                   const std::vector<PeriodoCobranca>& ocupados) {
    const QDate inicio = primeiroDiaLivre(dias.inicio, dias.fim, ocupados);
    QDate fim = dias.fim;
    for (const PeriodoCobranca& o : ocupados)
        if (o.inicio.isValid() && o.fim.isValid() && o.inicio <= o.fim && inicio < o.inicio && o.inicio <= fim)
            fim = o.inicio.addDays(-1);
    return comDiasLivres(inicio, fim);
}

PeriodoCobranca UmCiclo(const PeriodoCobranca& dias, const QString& tipoVencimento) {
    const QDate primeiro = dias.fim.addMonths(-std::max(1, MesesDoCiclo(tipoVencimento))).addDays(1);
    return {std::max(dias.inicio, primeiro), dias.fim};
}

DiasPorPasso DiasDoMes(const ContratoCobranca& c, bool vence, const PassosGuardados& g, const QDate& ultimaCobranca,
                       const DiasDoMesProprios& proprios, const DiasOcupados& ocupados,
                       const std::optional<MesDevolvido>& devolvido, std::optional<InicioAntigo>* inicioAntigo) {
    const PeriodoCobranca& doMes = proprios.periodo;
    if (devolvido) {
        // Exactly what it gave back; a step billed nowhere since goes on to the month's end now (a run made before the
        // due date gave back only the days before it).
        DiasPorPasso r = devolvido->dias;
        for (Passo p : kTodosPassos)
            if (auto& d = r[p]) {
                const QDate fim = PassoDeTaxa(p) ? std::max(doMes.fim, proprios.valor.fim) : doMes.fim;
                if (d->fim == g[p] && d->fim < fim)
                    d->fim = fim;
            }
        return r;
    }
    DiasPorPasso r;
    const QDate inicioContrato = c.DtaIniContrato;
    const bool primeira = !g[Passo::Periodo].isValid();
    // Only a company never billed starts where a typed date says: with a record the date only puts a cycle off.
    const QDate digitada = primeira && UltimaDigitada(ultimaCobranca, g) ? ultimaCobranca : QDate();
    // A date typed before the company's first bill says every day up to it was billed elsewhere: no month goes before,
    // the first bill's fees included (the date is kept with its first record only then).
    const QDate limite = MaisTarde(g.fimAnterior, digitada);
    const auto desdeOLimite = [&limite](PeriodoCobranca d) {
        if (limite.isValid() && d.inicio <= limite)
            d.inicio = limite.addDays(1);
        return d;
    };
    // A later start (a renewal recorded ahead, a date typed by mistake) never drops a fee a billed company owes: it
    // cuts only the days before the first value billed; a company never billed a value, those before the start.
    const QDate corte = !inicioContrato.isValid()    ? QDate()
                        : !g[Passo::Valor].isValid() ? inicioContrato
                        : g.inicioValor.isValid()    ? std::min(inicioContrato, g.inicioValor)
                                                     : QDate();
    const auto desdeOContrato = [&corte, &desdeOLimite](PeriodoCobranca d) {
        if (corte.isValid() && d.inicio < corte)
            d.inicio = corte;
        return desdeOLimite(d);
    };
    const auto comDias = [](const PeriodoCobranca& d) {
        return d.inicio <= d.fim ? std::optional<PeriodoCobranca>(d) : std::nullopt;
    };
    // A month whose own days the chain of a step has passed (run after a later month, or before the company's first
    // bill): the first of its own days no other bill holds, for that step.
    const auto dosProprios = [&](Passo p) -> std::optional<PeriodoCobranca> {
        if (!g[p].isValid() || g[p] < proprios.valor.fim)
            return std::nullopt;
        return PrimeirosDiasLivres(desdeOLimite(proprios.valor), ocupados[p]);
    };

    PeriodoCobranca periodo = doMes;
    if (!primeira) {
        periodo.inicio = g[Passo::Periodo].addDays(1);
        if (periodo.fim < periodo.inicio)
            if (const auto livres = dosProprios(Passo::Periodo))
                periodo = *livres;
    }
    r[Passo::Periodo] = periodo;

    for (Passo p : {Passo::ExOcup, Passo::ExComp}) {
        if (!PassoCobrado(c, vence, p))
            continue;
        PeriodoCobranca d = doMes;
        if (g[p].isValid())
            d.inicio = g[p].addDays(1);
        else if (digitada.isValid())
            d.inicio = digitada.addDays(1);
        else if (inicioContrato.isValid())
            d.inicio = std::min(inicioContrato, doMes.inicio);
        r[p] = comDias(desdeOLimite(d));
        if (!r[p])
            r[p] = dosProprios(p);
    }

    // A cycle falling due bills its value from where the last value billed ended; any other month its own days.
    const bool ciclo = c.Periodico() && vence;
    if (PassoCobrado(c, vence, Passo::Valor)) {
        PeriodoCobranca d = proprios.valor;
        if (ciclo) {
            if (g[Passo::Valor].isValid())
                d.inicio = g[Passo::Valor].addDays(1);
            else if (g.ultimoCiclo.isValid())
                d.inicio = g.ultimoCiclo.addDays(1);
            else if (digitada.isValid())
                d.inicio = digitada.addDays(1);
            else if (inicioContrato.isValid())
                d.inicio = inicioContrato;
            r[Passo::Valor] = comDias(desdeOContrato(d));
        } else {
            r[Passo::Valor] = DiasLivres(desdeOContrato(d), ocupados[Passo::Valor]);
        }
    }
    if (PassoCobrado(c, vence, Passo::Funcionarios)) {
        if (ciclo && c.NMensalAdCobr != QLatin1String("0")) {
            if (const auto& v = r[Passo::Valor])
                r[Passo::Funcionarios] = UmCiclo(*v, c.TipoVencimento);
        } else {
            r[Passo::Funcionarios] = DiasLivres(desdeOContrato(proprios.valor), ocupados[Passo::Funcionarios]);
        }
    }

    // A company's first bill that starts elsewhere than on its month's period, from a typed date or the contract's
    // start, says so: by the steps that put a line on it (the days of an exam kind the contract does not bill are kept,
    // yet bill nothing).
    if (inicioAntigo && primeira) {
        QDate inicio;
        for (Passo p : kTodosPassos)
            if (const auto& d = r[p];
                p != Passo::Periodo && PassoFaturado(c, p) && d && (!inicio.isValid() || d->inicio < inicio))
                inicio = d->inicio;
        const bool daDigitada = digitada.isValid() && inicio == digitada.addDays(1);
        if (inicio.isValid() && inicio != doMes.inicio && (daDigitada || inicio == inicioContrato))
            *inicioAntigo = InicioAntigo{inicio, daDigitada};
    }
    return r;
}

PassosGuardados PassosDepois(PassosGuardados g, const DiasPorPasso& dias, const QDate& ciclo,
                             const QDate& fimAnterior) {
    if (!g[Passo::Periodo].isValid() && !g.fimAnterior.isValid() && dias[Passo::Periodo])
        g.fimAnterior = fimAnterior;
    for (Passo p : kTodosPassos)
        if (const auto& d = dias[p])
            g[p] = MaisTarde(g[p], p == Passo::Periodo ? FimGuardado(*d) : d->fim);
    g.ultimoCiclo = MaisTarde(g.ultimoCiclo, ciclo);
    return g;
}

// One line a company: its code, the month given back it bills, whether its cycle falls due, each step's first and
// last day, then where its steps had reached and its last cycle as the run read them, and the date typed in "Última
// cobrança" its first bill started after. Dates as yyyy-mm-dd, empty for none; fields apart by "|".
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
        campos << textoData(e.antes.ultimoCiclo) << textoData(e.fimAnterior);
        linhas << campos.join(QLatin1Char('|'));
    }
    return linhas.join(QLatin1Char('\n'));
}

std::vector<PassosDaEmpresa> PassosDoTexto(const QString& texto) {
    std::vector<PassosDaEmpresa> r;
    for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList campos = linha.split(QLatin1Char('|'));
        // A document kept before the typed date went with it has one field less.
        constexpr int kCampos = 3 + 2 * kPassos + kPassos + 2;
        if (campos.size() != kCampos && campos.size() != kCampos - 1)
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
        if (i < campos.size())
            e.fimAnterior = dataDoTexto(campos[i++]);
        r.push_back(e);
    }
    return r;
}

}  // namespace finance
