#include "finance/regras/DevolvidosAnteriores.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "finance/regras/CobrancaDatas.h"
#include "finance/regras/PassosCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

// What the reading needs of a company's contract as it is now.
struct ContratoAnterior {
    bool periodico = false;
    int diaVencimento = 0;
    bool diasUteis = false;
    int diaFechamento = 0;
    bool ppraPorFuncionario = false;
    bool pppPorFuncionario = false;
    // Off its cycle the exams of a kind wait for the cycle ("Inclui mensalmente" unticked): the cycle billed them.
    bool ocupNoCiclo = false;
    bool compNoCiclo = false;
};

// The computed lines of one company on one title, by step (a charge's own lines, and lines added by hand, are none).
struct LinhasDoTitulo {
    bool valor = false, ocup = false, comp = false, ppra = false, ppp = false;
};

struct TituloAnterior {
    int titular = 0;
    int anoMes = 0;  // 0: an earlier version's title, kept without its month
    QDate vencimento;
    std::optional<PeriodoCobranca> periodo;  // none: kept without a period
};

struct LinhaDePeriodo {
    std::optional<PeriodoCobranca> periodo;
    int anoMes = 0;
};

struct CicloAnterior {
    QDate data, inicio;
};

// A month given back as the table keeps it.
struct DevolvidoAnterior {
    int anoMes = 0, anoMesAte = 0, titular = 0;
    QDate vencimento;
    std::optional<PeriodoCobranca> periodo;
    QDate ciclo, inicioCiclo;
    DiasPorPasso passos;  // as kept here; none when an earlier program gave it back
    bool comPassos = false;
};

// One bill of a company in the order of its days: a title, a month given back, or a document emptied by hand.
struct Conta {
    enum class Tipo { Titulo, Devolvido, Dispensado } tipo = Tipo::Titulo;
    int doc = 0;  // the title; for a month given back its index among the company's
    int anoMes = 0;
    int titular = 0;
    QDate vencimento;
    std::optional<PeriodoCobranca> periodo;
    QDate ciclo, inicioCiclo;
    LinhasDoTitulo linhas;
    bool temLinhaDePeriodo = false;
    // Its period row, kept with its month and a period of some day, of a title that was no cycle for the company: its
    // steps are written for all such rows at once (passosDasLinhas), as comoNaLinha says.
    bool linhaComum = false;
    // Its period row keeps its month: the previous release accepted it (earlier ones kept a month with no row).
    bool mesNaLinha = false;
    QDate fimOrdem;  // where it ends, for the order
    // Worked out: the days of each step, and for a month given back whether it changed.
    DiasPorPasso dias;
    bool juntaAte = false;  // a month given back joined with those after it into one span
    int anoMesAte = 0;
    bool apagado = false;   // a month given back joined into the one before it
};

QDate lidaAnterior(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }
int indiceDoMes(int anoMes) { return (anoMes / 100) * 12 + anoMes % 100 - 1; }
int anoMesDoIndice(int indice) { return (indice / 12) * 100 + indice % 12 + 1; }
quint64 chave(int doc, int codCli) { return (quint64(quint32(doc)) << 32) | quint32(codCli); }
QVariant dataDaLeitura(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

std::optional<PeriodoCobranca> periodoLido(const db::Field& ini, const db::Field& fim) {
    if (fim.IsNull())
        return std::nullopt;
    return PeriodoCobranca{lidaAnterior(ini), fim.AsDate()};
}

// Everything the reading takes, read once.
struct Pasta {
    QHash<int, ContratoAnterior> contratos;
    QHash<int, TituloAnterior> titulos;
    QHash<quint64, LinhasDoTitulo> linhas;      // (title, company)
    QHash<quint64, LinhaDePeriodo> periodos;    // (title, company)
    QHash<quint64, CicloAnterior> ciclos;       // (title, company)
    QHash<int, QSet<int>> empresasDoTitulo;
    QHash<int, std::vector<DevolvidoAnterior>> devolvidos;
    QHash<int, std::vector<std::pair<QDate, QDate>>> dispensados;  // cycle date, period end (none: typed)
    QHash<int, QDate> fimGuardado;   // the chain's end an earlier version kept (CtaCadeia)
    QHash<int, QDate> ultimaAceita;  // CtaCadeia's mark
    QSet<int> comCadeia;
    QHash<int, QDate> fimDoRegistro;  // CliAdReg's end
    QHash<int, QDate> ultimaDoRegistro;
    std::array<std::vector<int>, 2> numeros;  // each family's titles, in order
};

// The families a generated title lives in: open receivables, and settled titles with the movements.
struct FamiliaAnterior {
    const char* titulos;
    const char* linhas;
    const char* empresa;
};
constexpr std::array<FamiliaAnterior, 2> kFamiliasAnteriores{
    {{"CTAREC", "CtaRecMv", "CodCli"}, {"CTAMOV", "CtaMovMv", "CodCliFor"}}};
const QString kGeradosAnteriores = QStringLiteral("t.TipoCliente = '1' and t.TipoOrigem = '0'");

// How far the reading has gone, as the start is told it (a folder billed for years reads for seconds): the folder's
// generated titles, each gone over twice (read; its common steps written), then its companies, each one's bills
// worked out and its record written, all counted first, which is where the reading's time goes. A folder of companies
// with no title yet (their registry extras alone) still moves.
class AvancoLeitura {
public:
    AvancoLeitura(const ProgressoLeitura& diga, int titulos, int empresas)
        : diga_(diga), titulos_(titulos), empresas_(empresas) {}
    // `feitos` titles of pass `passada` (0 or 1) done.
    void titulos(int passada, qint64 feitos) const { diz(passada * titulos_ + limita(feitos, titulos_)); }
    // `feitas` companies done.
    void empresas(qint64 feitas) const { diz(2 * titulos_ + limita(feitas, empresas_)); }
    // Everything read and written: what is left is the unit's commit.
    void fim() const { diz(2 * titulos_ + empresas_); }

private:
    static int limita(qint64 n, int ate) { return static_cast<int>(std::min<qint64>(n, ate)); }
    void diz(int feitas) const {
        const int total = 2 * titulos_ + empresas_;
        if (diga_ && total > 0)
            diga_(feitas, total);
    }

    const ProgressoLeitura& diga_;
    int titulos_;
    int empresas_;
};

int contaTitulos(db::Connection& conexao) {
    int n = 0;
    db::Query q(&conexao);
    for (const FamiliaAnterior& f : kFamiliasAnteriores) {
        q.SQL = QStringList{
            QStringLiteral("select count(*) from %1 t where %2").arg(QLatin1String(f.titulos), kGeradosAnteriores)};
        q.Open();
        n += q.Fields().first()->AsInteger();
        q.Close();
    }
    return n;
}

// The companies the reading may write a record for: every company of the folder (those with nothing billed are
// passed over quickly), so that the total is known before the reading starts.
int contaEmpresas(db::Connection& conexao) {
    db::Query q(&conexao);
    q.SQL = QStringList{QStringLiteral("select count(*) from CLIENTES")};
    q.Open();
    const int n = q.Fields().first()->AsInteger();
    q.Close();
    return n;
}

void le(db::Connection& conexao, Pasta& p, const AvancoLeitura& avanco) {
    db::Query q(&conexao);
    const auto abre = [&q](const QString& sql) {
        q.Close();
        q.SQL = QStringList{sql};
        q.Open();
    };
    abre(QStringLiteral("select CodCli, TipoVencimento, DiaVencimento, DiasUteis, DiaFechamento, PPRA, CobrPPRA, PPP, "
                        "CobrPPP, NMensalExOcup, NMensalExComp from CLIENTES"));
    for (; !q.Eof(); q.Next())
        p.contratos.insert(q[QStringLiteral("CodCli")].AsInteger(),
                           {MesesDoCiclo(q[QStringLiteral("TipoVencimento")].AsString()) > 0,
                            q[QStringLiteral("DiaVencimento")].AsInteger(),
                            q[QStringLiteral("DiasUteis")].AsString() == QLatin1String("1"),
                            q[QStringLiteral("DiaFechamento")].AsInteger(),
                            q[QStringLiteral("PPRA")].AsString() == QLatin1String("0") &&
                                q[QStringLiteral("CobrPPRA")].AsString() == QLatin1String("1"),
                            q[QStringLiteral("PPP")].AsString() == QLatin1String("0") &&
                                q[QStringLiteral("CobrPPP")].AsString() == QLatin1String("1"),
                            q[QStringLiteral("NMensalExOcup")].AsString() != QLatin1String("0"),
                            q[QStringLiteral("NMensalExComp")].AsString() != QLatin1String("0")});
    qint64 lidos = 0;
    for (std::size_t familia = 0; familia < kFamiliasAnteriores.size(); ++familia) {
        const FamiliaAnterior& f = kFamiliasAnteriores[familia];
        abre(QStringLiteral("select t.CodDoctoInt, t.%1 as Titular, t.AnoMesCobranca, t.DtaVencimento, t.DtaIniPeriodo, "
                            "t.DtaFimPeriodo from %2 t where %3")
                 .arg(QLatin1String(f.empresa), QLatin1String(f.titulos), kGeradosAnteriores));
        {
            // Found once: a folder's titles are read here, every one of them.
            const db::Field &cDoc = q[QStringLiteral("CodDoctoInt")], &cTitular = q[QStringLiteral("Titular")],
                            &cVenc = q[QStringLiteral("DtaVencimento")], &cAnoMes = q[QStringLiteral("AnoMesCobranca")],
                            &cIni = q[QStringLiteral("DtaIniPeriodo")], &cFim = q[QStringLiteral("DtaFimPeriodo")];
            for (; !q.Eof(); q.Next()) {
                const int doc = cDoc.AsInteger();
                TituloAnterior t;
                t.titular = cTitular.AsInteger();
                t.vencimento = lidaAnterior(cVenc);
                t.anoMes = cAnoMes.IsNull() ? 0 : cAnoMes.AsInteger();
                t.periodo = periodoLido(cIni, cFim);
                p.titulos.insert(doc, t);
                p.empresasDoTitulo[doc].insert(t.titular);
                p.numeros[familia].push_back(doc);
                if (++lidos % 1024 == 0)
                    avanco.titulos(0, lidos);
            }
            std::sort(p.numeros[familia].begin(), p.numeros[familia].end());
        }
        // A line is the step's when the run computed it: not a charge's (which a charge of the same code merged into
        // it shows by a quantity above the charge's own), nor one added by hand.
        const QString calculada = QStringLiteral("(m.TipoOrigem = '0' or (m.TipoOrigem = '1' and a.CodDoctoInt is not null "
                                                 "and m.Qtde > coalesce(a.Qtde, 0)))");
        abre(QStringLiteral("select m.CodDoctoInt, m.CodCli, max(case when m.CodExame in (-10, -11) and %4 then 1 else 0 "
                            "end) as Valor, max(case when m.CodExame between -6 and -1 and %4 then 1 else 0 end) as Ocup, "
                            "max(case when m.CodExame > 0 and m.CodPosto = 0 and %4 then 1 else 0 end) as Comp, "
                            "max(case when m.CodExame = -20 and %4 then 1 else 0 end) as PPRA, max(case when m.CodExame = "
                            "-30 and %4 then 1 else 0 end) as PPP from %1 m join %2 t on t.CodDoctoInt = m.CodDoctoInt left "
                            "join CtaCobrAd a on a.CodDoctoInt = m.CodDoctoInt and a.CodCli = m.CodCli and a.CodPosto = "
                            "m.CodPosto and a.CodExame = m.CodExame where %3 group by m.CodDoctoInt, m.CodCli")
                 .arg(QLatin1String(f.linhas), QLatin1String(f.titulos), kGeradosAnteriores, calculada));
        {
            const db::Field &cDoc = q[QStringLiteral("CodDoctoInt")], &cCli = q[QStringLiteral("CodCli")],
                            &cValor = q[QStringLiteral("Valor")], &cOcup = q[QStringLiteral("Ocup")],
                            &cComp = q[QStringLiteral("Comp")], &cPPRA = q[QStringLiteral("PPRA")],
                            &cPPP = q[QStringLiteral("PPP")];
            for (; !q.Eof(); q.Next()) {
                const int doc = cDoc.AsInteger();
                const int cli = cCli.AsInteger();
                p.linhas.insert(chave(doc, cli), {cValor.AsInteger() > 0, cOcup.AsInteger() > 0, cComp.AsInteger() > 0,
                                                  cPPRA.AsInteger() > 0, cPPP.AsInteger() > 0});
                p.empresasDoTitulo[doc].insert(cli);
            }
        }
    }
    abre(QStringLiteral("select CodDoctoInt, CodCli, DtaIniPeriodo, DtaFimPeriodo, AnoMesCobranca from CtaPeriodo"));
    {
        const db::Field &cDoc = q[QStringLiteral("CodDoctoInt")], &cCli = q[QStringLiteral("CodCli")],
                        &cIni = q[QStringLiteral("DtaIniPeriodo")], &cFim = q[QStringLiteral("DtaFimPeriodo")],
                        &cAnoMes = q[QStringLiteral("AnoMesCobranca")];
        for (; !q.Eof(); q.Next()) {
            const int doc = cDoc.AsInteger();
            if (!p.titulos.contains(doc))
                continue;  // its title is gone
            const int cli = cCli.AsInteger();
            p.periodos.insert(chave(doc, cli), {periodoLido(cIni, cFim), cAnoMes.IsNull() ? 0 : cAnoMes.AsInteger()});
            p.empresasDoTitulo[doc].insert(cli);
        }
    }
    abre(QStringLiteral("select CodDoctoInt, CodCli, DtaCicloCobranca, DtaIniCiclo from CtaCiclo"));
    {
        const db::Field &cDoc = q[QStringLiteral("CodDoctoInt")], &cCli = q[QStringLiteral("CodCli")],
                        &cData = q[QStringLiteral("DtaCicloCobranca")], &cIni = q[QStringLiteral("DtaIniCiclo")];
        for (; !q.Eof(); q.Next())
            p.ciclos.insert(chave(cDoc.AsInteger(), cCli.AsInteger()), {lidaAnterior(cData), lidaAnterior(cIni)});
    }
    {
        QStringList passos;
        for (Passo s : kTodosPassos)
            passos << QStringLiteral("DtaIni") + SufixoPasso(s) << QStringLiteral("DtaFim") + SufixoPasso(s);
        abre(QStringLiteral("select CodCli, AnoMesCobranca, AnoMesAte, CodCliTitulo, DtaVencimento, DtaCicloCobranca, "
                            "DtaIniCiclo, %1 from CtaPeriodoDevolvido order by CodCli, AnoMesCobranca")
                 .arg(passos.join(QStringLiteral(", "))));
    }
    for (; !q.Eof(); q.Next()) {
        DevolvidoAnterior d;
        d.anoMes = q[QStringLiteral("AnoMesCobranca")].AsInteger();
        d.anoMesAte = q[QStringLiteral("AnoMesAte")].IsNull() ? 0 : q[QStringLiteral("AnoMesAte")].AsInteger();
        d.titular = q[QStringLiteral("CodCliTitulo")].AsInteger();
        d.vencimento = lidaAnterior(q[QStringLiteral("DtaVencimento")]);
        d.periodo = periodoLido(q[QStringLiteral("DtaIniPeriodo")], q[QStringLiteral("DtaFimPeriodo")]);
        d.ciclo = lidaAnterior(q[QStringLiteral("DtaCicloCobranca")]);
        d.inicioCiclo = lidaAnterior(q[QStringLiteral("DtaIniCiclo")]);
        for (Passo s : kTodosPassos) {
            if (s == Passo::Periodo)
                continue;
            if (const auto dias = periodoLido(q[QStringLiteral("DtaIni") + SufixoPasso(s)],
                                              q[QStringLiteral("DtaFim") + SufixoPasso(s)])) {
                d.passos[s] = dias;
                d.comPassos = true;
            }
        }
        p.devolvidos[q[QStringLiteral("CodCli")].AsInteger()].push_back(d);
    }
    abre(QStringLiteral("select CodCli, DtaCicloCobranca, AnoMesCobranca, DtaFimPeriodo from CtaCicloAvulso"));
    for (; !q.Eof(); q.Next())
        p.dispensados[q[QStringLiteral("CodCli")].AsInteger()].push_back(
            {lidaAnterior(q[QStringLiteral("DtaCicloCobranca")]),
             q[QStringLiteral("AnoMesCobranca")].IsNull() ? QDate() : lidaAnterior(q[QStringLiteral("DtaFimPeriodo")])});
    abre(QStringLiteral("select CodCli, DtaFimCobranca, DtaUltTitulo from CtaCadeia"));
    for (; !q.Eof(); q.Next()) {
        const int cli = q[QStringLiteral("CodCli")].AsInteger();
        p.comCadeia.insert(cli);
        p.fimGuardado.insert(cli, lidaAnterior(q[QStringLiteral("DtaFimCobranca")]));
        p.ultimaAceita.insert(cli, lidaAnterior(q[QStringLiteral("DtaUltTitulo")]));
    }
    abre(QStringLiteral("select CodCli, DtaFimCobranca, DtaUltCobranca from CliAdReg"));
    for (; !q.Eof(); q.Next()) {
        const int cli = q[QStringLiteral("CodCli")].AsInteger();
        p.fimDoRegistro.insert(cli, lidaAnterior(q[QStringLiteral("DtaFimCobranca")]));
        p.ultimaDoRegistro.insert(cli, lidaAnterior(q[QStringLiteral("DtaUltCobranca")]));
    }
    q.Close();
    avanco.titulos(0, lidos);
}

// What the reading writes of one company.
struct Leitura {
    std::vector<Conta> contas;
    std::vector<MesDevolvido> lacunas;  // gaps between titles, given back as spans
    PassosGuardados passos;
};

// The months a span between bills `antes` and `depois` holds: those strictly between their months.
std::pair<int, int> mesesEntre(int antes, int depois) {
    if (antes <= 0 || depois <= 0)
        return {0, 0};
    const int primeiro = indiceDoMes(antes) + 1, ultimo = indiceDoMes(depois) - 1;
    if (ultimo < primeiro)
        return {0, 0};
    return {anoMesDoIndice(primeiro), anoMesDoIndice(ultimo)};
}

// Months given back one by one that together fill the gap between two titles exactly, none a cycle, before a title
// of a release before the previous one: the previous release's first start split such a gap into its months; they
// are one span again. Before a title the previous release accepted they are that release's own deletes, each month
// given back with its own days and value, and stay so.
void juntaMesesDeUmaLacuna(std::vector<Conta>& contas) {
    for (std::size_t i = 1; i + 1 < contas.size(); ++i) {
        const Conta& antes = contas[i - 1];
        if (antes.tipo != Conta::Tipo::Titulo || !antes.periodo)
            continue;
        std::size_t j = i;
        const auto avulso = [&](std::size_t k) {
            const Conta& c = contas[k];
            return c.tipo == Conta::Tipo::Devolvido && c.periodo && !c.ciclo.isValid() && c.anoMesAte == 0 &&
                   c.dias[Passo::Valor] == std::nullopt && c.dias[Passo::ExComp] == std::nullopt &&
                   c.dias[Passo::ExOcup] == std::nullopt && c.dias[Passo::Funcionarios] == std::nullopt;
        };
        if (!avulso(i) || contas[i].periodo->inicio != antes.periodo->fim.addDays(1))
            continue;
        while (j + 1 < contas.size() && avulso(j + 1) &&
               indiceDoMes(contas[j + 1].anoMes) == indiceDoMes(contas[j].anoMes) + 1 &&
               contas[j + 1].periodo->inicio == contas[j].periodo->fim.addDays(1))
            ++j;
        if (j == i || j + 1 >= contas.size())
            continue;
        const Conta& depois = contas[j + 1];
        if (depois.tipo != Conta::Tipo::Titulo || !depois.periodo || depois.mesNaLinha)
            continue;
        const QDate inicioDepois = depois.ciclo.isValid() && depois.inicioCiclo.isValid()
                                       ? std::min(depois.inicioCiclo, depois.periodo->inicio)
                                       : depois.periodo->inicio;
        if (inicioDepois != contas[j].periodo->fim.addDays(1))
            continue;
        Conta& primeiro = contas[i];
        primeiro.juntaAte = true;
        primeiro.anoMesAte = contas[j].anoMes;
        primeiro.periodo->fim = contas[j].periodo->fim;
        for (std::size_t k = i + 1; k <= j; ++k)
            contas[k].apagado = true;
        i = j;
    }
}

// Whether a title billed every step of the company over the days it covered, as this program's own titles keep them,
// whatever lines are left on it (the clerk may have deleted them on the review page, or the month had no exam yet):
// a cycle's title, any title of a contract billed monthly, with or without a value line, and a title with the
// contract's value on it (billed monthly then, or a cycle an earlier version kept no cycle of). Only a periodic
// contract's title off its cycle is known by its lines: its cycle held the rest.
bool cobraTodos(const Conta& c, const ContratoAnterior& contrato) {
    return c.ciclo.isValid() || !contrato.periodico || c.linhas.valor;
}

// Whether a title off its cycle billed the employee count: a PPRA or PPP line of a contract billing it per employee.
bool funcionariosNasLinhas(const LinhasDoTitulo& l, const ContratoAnterior& contrato) {
    return (l.ppra && contrato.ppraPorFuncionario) || (l.ppp && contrato.pppPorFuncionario);
}

Leitura leEmpresa(int codCli, const Pasta& p, std::vector<Conta> contas) {
    Leitura r;
    const ContratoAnterior contrato = p.contratos.value(codCli);
    std::sort(contas.begin(), contas.end(), [](const Conta& a, const Conta& b) {
        return a.fimOrdem != b.fimOrdem ? a.fimOrdem < b.fimOrdem : a.anoMes < b.anoMes;
    });
    juntaMesesDeUmaLacuna(contas);
    PassosGuardados& g = r.passos;
    QDate cobre;            // the last day any bill covered
    int anoMesAntes = 0;    // the month of the last title or month given back
    int titularAntes = codCli;
    QSet<int> mesesDevolvidos;
    for (const Conta& c : contas)
        if (c.tipo == Conta::Tipo::Devolvido)
            mesesDevolvidos.insert(c.anoMes);
    const auto passo = [&](Conta& c, Passo s, const QDate& inicio, const QDate& fim) {
        const QDate de = g[s].isValid() ? std::max(inicio, g[s].addDays(1)) : inicio;
        if (de <= fim)
            c.dias[s] = PeriodoCobranca{de, fim};
        g[s] = MaisTarde(g[s], fim);
    };
    // The exam steps the next cycle after `c` billed from `desde` on (its cycle started by then, and its contract
    // waits for the cycle to bill them), when no bill between them billed them: a month off that cycle held them
    // for it.
    const auto exameDoCicloSeguinte = [&contas, &contrato](const Conta& c, const QDate& desde) {
        LinhasDoTitulo r;
        bool ocup = true, comp = true;  // billed by no bill between
        for (auto k = contas.cbegin() + (&c - contas.data()) + 1; k != contas.cend(); ++k) {
            if (k->apagado)
                continue;
            if (k->ciclo.isValid()) {
                // A cycle's title billed over its cycle, with a line left or not, each kind of exam its contract
                // waits for.
                if (k->tipo == Conta::Tipo::Titulo && k->inicioCiclo.isValid() && k->inicioCiclo <= desde) {
                    r.ocup = ocup && contrato.ocupNoCiclo;
                    r.comp = comp && contrato.compNoCiclo;
                }
                break;
            }
            if (k->tipo == Conta::Tipo::Dispensado || k->juntaAte)
                break;
            const bool todos = k->tipo == Conta::Tipo::Titulo && cobraTodos(*k, contrato);
            ocup = ocup && !todos && !k->linhas.ocup && !k->dias[Passo::ExOcup];
            comp = comp && !todos && !k->linhas.comp && !k->dias[Passo::ExComp];
        }
        return r;
    };
    for (Conta& c : contas) {
        if (c.apagado)
            continue;
        if (c.tipo == Conta::Tipo::Dispensado) {
            // Emptied by hand on the billing review: every step of it waived up to its end.
            for (Passo s : kTodosPassos)
                g[s] = MaisTarde(g[s], c.fimOrdem);
            cobre = MaisTarde(cobre, c.fimOrdem);
            g.ultimoCiclo = MaisTarde(g.ultimoCiclo, c.ciclo);
            continue;
        }
        const QDate fim = c.periodo ? c.periodo->fim : FimSemPeriodo(c.vencimento, contrato.diaFechamento);
        QDate inicio = c.periodo ? c.periodo->inicio
                                 : (cobre.isValid() ? cobre.addDays(1) : MesmoDiaMesAnterior(fim).addDays(1));
        QDate inicioCiclo;
        if (c.ciclo.isValid())
            inicioCiclo = c.inicioCiclo.isValid() ? c.inicioCiclo
                          : g[Passo::Valor].isValid() ? g[Passo::Valor].addDays(1)
                          : cobre.isValid() ? cobre.addDays(1)
                                            : inicio;
        // Days no bill covered between this one and the one before: a title a delete took without a record.
        const QDate cobreDesde = inicioCiclo.isValid() ? std::min(inicio, inicioCiclo) : inicio;
        if (c.periodo && cobre.isValid() && cobreDesde > cobre.addDays(1) && cobreDesde <= fim) {
            auto [primeiro, ultimo] = mesesEntre(anoMesAntes, c.anoMes);
            while (primeiro != 0 && mesesDevolvidos.contains(primeiro) && primeiro < ultimo)
                primeiro = anoMesDoIndice(indiceDoMes(primeiro) + 1);
            if (primeiro != 0 && !mesesDevolvidos.contains(primeiro)) {
                MesDevolvido lacuna;
                lacuna.anoMes = primeiro;
                lacuna.anoMesAte = ultimo;
                lacuna.titular = titularAntes;
                const ContratoAnterior daConta = p.contratos.value(titularAntes, contrato);
                lacuna.vencimento = VencimentoCobranca(daConta.diaVencimento, daConta.diasUteis, primeiro % 100,
                                                       primeiro / 100)
                                        .value_or(cobreDesde.addDays(-1));
                const PeriodoCobranca dias{cobre.addDays(1), cobreDesde.addDays(-1)};
                for (Passo s : kTodosPassos) {
                    lacuna.dias[s] = dias;
                    g[s] = MaisTarde(g[s], dias.fim);
                }
                r.lacunas.push_back(lacuna);
                mesesDevolvidos.insert(primeiro);
            }
        }
        const bool periodoVazio = c.periodo && c.periodo->fim < c.periodo->inicio;
        if (c.tipo == Conta::Tipo::Titulo) {
            const LinhasDoTitulo& l = c.linhas;
            QDate deCada = inicioCiclo.isValid() ? inicioCiclo : inicio;
            // An earlier version kept neither a title's period nor its cycle: a contract value on it billed every day
            // since the last value billed (a cycle after titles that billed a charge alone), and the steps held with it.
            if (!c.periodo && !c.ciclo.isValid() && l.valor && g[Passo::Valor].isValid())
                deCada = std::min(deCada, g[Passo::Valor].addDays(1));
            c.dias[Passo::Periodo] = PeriodoCobranca{g[Passo::Periodo].isValid() && !periodoVazio
                                                         ? std::max(inicio, g[Passo::Periodo].addDays(1))
                                                         : inicio,
                                                     fim};
            g[Passo::Periodo] = MaisTarde(g[Passo::Periodo], periodoVazio ? FimGuardado(*c.periodo) : fim);
            if (!periodoVazio) {
                if (cobraTodos(c, contrato)) {
                    for (Passo s : {Passo::Valor, Passo::ExOcup, Passo::ExComp, Passo::Funcionarios})
                        passo(c, s, deCada, fim);
                } else {
                    if (l.ocup)
                        passo(c, Passo::ExOcup, deCada, fim);
                    if (l.comp)
                        passo(c, Passo::ExComp, deCada, fim);
                    if (funcionariosNasLinhas(l, contrato))
                        passo(c, Passo::Funcionarios, deCada, fim);
                }
            }
            g.ultimoCiclo = MaisTarde(g.ultimoCiclo, c.ciclo);
        } else if (c.juntaAte) {
            // The gap the previous release split: one span, every step.
            for (Passo s : kTodosPassos) {
                c.dias[s] = PeriodoCobranca{inicio, fim};
                g[s] = MaisTarde(g[s], fim);
            }
        } else if (!c.dias[Passo::Valor] && !c.dias[Passo::ExOcup] && !c.dias[Passo::ExComp] &&
                   !c.dias[Passo::Funcionarios]) {
            // Given back by an earlier program, which kept no step: a cycle's all of them; another month's its exams,
            // and its contract value and employee count when the contract bills them every month.
            c.dias[Passo::Periodo] = PeriodoCobranca{inicio, fim};
            g[Passo::Periodo] = MaisTarde(g[Passo::Periodo], periodoVazio ? FimGuardado(*c.periodo) : fim);
            if (!periodoVazio) {
                const QDate deCada = inicioCiclo.isValid() ? inicioCiclo : inicio;
                // A month off a cycle: the exams the next cycle billed from before its first day were held for that
                // cycle, and its deleted title could not have billed them; the cycle keeps those days.
                const LinhasDoTitulo doCiclo = c.ciclo.isValid() ? LinhasDoTitulo{} : exameDoCicloSeguinte(c, deCada);
                for (Passo s : {Passo::ExOcup, Passo::ExComp})
                    if (!(s == Passo::ExOcup ? doCiclo.ocup : doCiclo.comp))
                        passo(c, s, deCada, fim);
                if (c.ciclo.isValid() || !contrato.periodico)
                    for (Passo s : {Passo::Valor, Passo::Funcionarios})
                        passo(c, s, deCada, fim);
            }
            g.ultimoCiclo = MaisTarde(g.ultimoCiclo, c.ciclo);
        } else {
            for (Passo s : kTodosPassos)
                if (const auto& d = c.dias[s])
                    g[s] = MaisTarde(g[s], d->fim);
            g.ultimoCiclo = MaisTarde(g.ultimoCiclo, c.ciclo);
        }
        cobre = MaisTarde(cobre, fim);
        anoMesAntes = c.anoMesAte ? c.anoMesAte : c.anoMes;
        titularAntes = c.titular;
    }
    r.contas = std::move(contas);
    return r;
}

// The step rows of a common period row (Conta::linhaComum) as passosDasLinhas writes them: the row's period for each
// step the title billed (cobraTodos; off a cycle, each step it has a line of).
DiasPorPasso comoNaLinha(const Conta& c, const ContratoAnterior& contrato) {
    DiasPorPasso d;
    d[Passo::Periodo] = c.periodo;
    const LinhasDoTitulo& l = c.linhas;
    const bool todos = cobraTodos(c, contrato);
    if (todos)
        d[Passo::Valor] = c.periodo;
    if (todos || l.ocup)
        d[Passo::ExOcup] = c.periodo;
    if (todos || l.comp)
        d[Passo::ExComp] = c.periodo;
    if (todos || funcionariosNasLinhas(l, contrato))
        d[Passo::Funcionarios] = c.periodo;
    return d;
}

// Every common period row of family `f`'s titles numbered from :DE to :ATE (its month kept, a period of some day, no
// cycle of it) gets the days of each step as comoNaLinha says, the row's period: those of a contract billed monthly
// in a plain statement (most of a folder's rows: reading their lines would keep the first start waiting), those of a
// periodic contract in one that reads their lines (as `le` reads them).
std::array<QString, 2> passosDasLinhas(const FamiliaAnterior& f) {
    const QString periodico = QStringLiteral("exists (select 1 from CLIENTES e where e.CodCli = CtaPeriodo.CodCli and "
                                             "e.TipoVencimento in ('1', '2', '3', '4'))");
    const QString comuns =
        QStringLiteral("CtaPeriodo.CodDoctoInt between :DE and :ATE and AnoMesCobranca is not null and DtaIniPeriodo "
                       "is not null and DtaFimPeriodo is not null and DtaIniPeriodo <= DtaFimPeriodo and exists (select 1 "
                       "from %1 t where t.CodDoctoInt = CtaPeriodo.CodDoctoInt and %2) and not exists (select 1 from "
                       "CtaCiclo k where k.CodDoctoInt = CtaPeriodo.CodDoctoInt and k.CodCli = CtaPeriodo.CodCli)")
            .arg(QLatin1String(f.titulos), kGeradosAnteriores);
    QStringList todos;
    for (Passo s : kTodosPassos)
        if (s != Passo::Periodo)
            for (const char* ponta : {"Ini", "Fim"})
                todos << QStringLiteral("Dta%1%2 = Dta%1Periodo").arg(QLatin1String(ponta), SufixoPasso(s));

    const auto linha = [&f](const QString& condicao) {
        return QStringLiteral("exists (select 1 from %1 m left join CtaCobrAd a on a.CodDoctoInt = m.CodDoctoInt and "
                              "a.CodCli = m.CodCli and a.CodPosto = m.CodPosto and a.CodExame = m.CodExame where "
                              "m.CodDoctoInt = CtaPeriodo.CodDoctoInt and m.CodCli = CtaPeriodo.CodCli and %2 and "
                              "(m.TipoOrigem = '0' or (m.TipoOrigem = '1' and a.CodDoctoInt is not null and m.Qtde > "
                              "coalesce(a.Qtde, 0))))")
            .arg(QLatin1String(f.linhas), condicao);
    };
    const auto porFuncionario = [](const char* servico, const char* cobranca) {
        return QStringLiteral("exists (select 1 from CLIENTES e where e.CodCli = CtaPeriodo.CodCli and e.%1 = '0' and "
                              "e.%2 = '1')")
            .arg(QLatin1String(servico), QLatin1String(cobranca));
    };
    const QString valor = linha(QStringLiteral("m.CodExame in (-10, -11)"));
    const auto ouValor = [&valor](const QString& outra) { return QStringLiteral("(%1 or %2)").arg(valor, outra); };
    const std::pair<Passo, QString> passos[] = {
        {Passo::Valor, valor},
        {Passo::ExOcup, ouValor(linha(QStringLiteral("m.CodExame between -6 and -1")))},
        {Passo::ExComp, ouValor(linha(QStringLiteral("m.CodExame > 0 and m.CodPosto = 0")))},
        {Passo::Funcionarios,
         ouValor(QStringLiteral("(%1 and %2) or (%3 and %4)")
                     .arg(linha(QStringLiteral("m.CodExame = -20")), porFuncionario("PPRA", "CobrPPRA"),
                          linha(QStringLiteral("m.CodExame = -30")), porFuncionario("PPP", "CobrPPP")))},
    };
    QStringList porLinhas;
    for (const auto& [passo, tem] : passos)
        for (const char* ponta : {"Ini", "Fim"})
            porLinhas << QStringLiteral("Dta%1%2 = case when %3 then Dta%1Periodo else null end")
                             .arg(QLatin1String(ponta), SufixoPasso(passo), tem);
    return {QStringLiteral("update CtaPeriodo set %1 where %2 and not %3")
                .arg(todos.join(QStringLiteral(", ")), comuns, periodico),
            QStringLiteral("update CtaPeriodo set %1 where %2 and %3")
                .arg(porLinhas.join(QStringLiteral(", ")), comuns, periodico)};
}

}  // namespace

QList<db::TableDef> devolucaoTables() {
    return {db::TableDef("CtaDevolucaoAnterior").text("Pendente", 1).key({"Pendente"}),
            db::TableDef("CtaPassoAnterior").text("Pendente", 1).key({"Pendente"})};
}

QList<db::SeedRow> devolucaoFirstRows() {
    return {db::SeedRow{QStringLiteral("CtaDevolucaoAnterior"), {{QStringLiteral("Pendente"), QStringLiteral("1")}}},
            db::SeedRow{QStringLiteral("CtaPassoAnterior"), {{QStringLiteral("Pendente"), QStringLiteral("1")}}}};
}

void DerivaPassosAnteriores(db::Connection& conexao, const ProgressoLeitura& progresso) {
    const AvancoLeitura avanco(progresso, progresso ? contaTitulos(conexao) : 0, progresso ? contaEmpresas(conexao) : 0);
    Pasta pasta;
    le(conexao, pasta, avanco);

    // Each company's bills.
    std::map<int, std::vector<Conta>> contas;
    for (auto t = pasta.titulos.cbegin(); t != pasta.titulos.cend(); ++t) {
        const int doc = t.key();
        for (int cli : pasta.empresasDoTitulo.value(doc)) {
            Conta c;
            c.doc = doc;
            c.titular = t->titular;
            c.vencimento = t->vencimento;
            const auto linha = pasta.periodos.constFind(chave(doc, cli));
            c.temLinhaDePeriodo = linha != pasta.periodos.cend();
            c.periodo = c.temLinhaDePeriodo && linha->periodo ? linha->periodo : t->periodo;
            c.anoMes = c.temLinhaDePeriodo && linha->anoMes ? linha->anoMes
                       : t->anoMes                          ? t->anoMes
                                                            : t->vencimento.year() * 100 + t->vencimento.month();
            c.linhas = pasta.linhas.value(chave(doc, cli));
            if (const auto k = pasta.ciclos.constFind(chave(doc, cli)); k != pasta.ciclos.cend()) {
                c.ciclo = k->data;
                c.inicioCiclo = k->inicio;
            }
            c.mesNaLinha = c.temLinhaDePeriodo && linha->anoMes != 0;
            c.linhaComum = c.temLinhaDePeriodo && linha->periodo && linha->periodo->inicio.isValid() &&
                           linha->periodo->inicio <= linha->periodo->fim && linha->anoMes != 0 && !c.ciclo.isValid();
            c.fimOrdem = c.periodo ? FimGuardado(*c.periodo)
                                   : FimSemPeriodo(c.vencimento, pasta.contratos.value(cli).diaFechamento);
            contas[cli].push_back(c);
        }
    }
    for (auto d = pasta.devolvidos.cbegin(); d != pasta.devolvidos.cend(); ++d) {
        int indice = 0;
        for (const DevolvidoAnterior& dev : d.value()) {
            Conta c;
            c.tipo = Conta::Tipo::Devolvido;
            c.doc = indice++;
            c.anoMes = dev.anoMes;
            c.anoMesAte = dev.anoMesAte;
            c.titular = dev.titular;
            c.vencimento = dev.vencimento;
            c.periodo = dev.periodo;
            c.ciclo = dev.ciclo;
            c.inicioCiclo = dev.inicioCiclo;
            if (dev.comPassos) {
                c.dias = dev.passos;
                c.dias[Passo::Periodo] = dev.periodo;
            }
            c.fimOrdem = c.periodo ? FimGuardado(*c.periodo)
                                   : FimSemPeriodo(c.vencimento, pasta.contratos.value(d.key()).diaFechamento);
            contas[d.key()].push_back(c);
        }
    }
    // A document emptied by hand kept its cycle and its period's end; a date typed in "Última cobrança" that an
    // acceptance replaced, only its cycle (read below).
    for (auto a = pasta.dispensados.cbegin(); a != pasta.dispensados.cend(); ++a)
        for (const auto& [ciclo, fim] : a.value())
            if (fim.isValid()) {
                Conta c;
                c.tipo = Conta::Tipo::Dispensado;
                c.ciclo = ciclo;
                c.fimOrdem = fim;
                contas[a.key()].push_back(c);
            }

    db::Query atualizaPeriodo(&conexao), criaPeriodo(&conexao), atualizaDevolvido(&conexao), apagaDevolvido(&conexao),
        criaDevolvido(&conexao), criaCadeia(&conexao);
    {
        QStringList atribui, colunas, valores;
        for (Passo s : kTodosPassos)
            for (const char* ponta : {"Ini", "Fim"}) {
                const QString coluna = QStringLiteral("Dta") + QLatin1String(ponta) + SufixoPasso(s);
                atribui << coluna + QStringLiteral(" = :") + coluna;
                colunas << coluna;
                valores << QStringLiteral(":") + coluna;
            }
        atualizaPeriodo.SQL = QStringList{QStringLiteral("update CtaPeriodo set AnoMesCobranca = :ANOMES, %1 where "
                                                         "CodDoctoInt = :DOC and CodCli = :CODCLI")
                                              .arg(atribui.join(QStringLiteral(", ")))};
        criaPeriodo.SQL = QStringList{QStringLiteral("insert into CtaPeriodo (CodDoctoInt, CodCli, AnoMesCobranca, %1) "
                                                     "values (:DOC, :CODCLI, :ANOMES, %2)")
                                          .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")))};
        atualizaDevolvido.SQL = QStringList{QStringLiteral("update CtaPeriodoDevolvido set AnoMesAte = :ATE, %1 where "
                                                           "CodCli = :CODCLI and AnoMesCobranca = :ANOMES")
                                                .arg(atribui.join(QStringLiteral(", ")))};
        criaDevolvido.SQL = QStringList{QStringLiteral("insert into CtaPeriodoDevolvido (CodCli, AnoMesCobranca, AnoMesAte, "
                                                       "CodCliTitulo, DtaVencimento, %1) values (:CODCLI, :ANOMES, :ATE, "
                                                       ":TITULAR, :VENC, %2)")
                                            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")))};
    }
    apagaDevolvido.SQL = QStringList{
        QStringLiteral("delete from CtaPeriodoDevolvido where CodCli = :CODCLI and AnoMesCobranca = :ANOMES")};
    criaCadeia.SQL = QStringList{QStringLiteral("insert into CtaCadeia (CodCli, DtaFimCobranca, DtaUltTitulo, DtaFimValor, "
                                                "DtaFimExOcup, DtaFimExComp, DtaFimFunc, DtaUltCiclo, DtaFimAnterior) "
                                                "values (:CODCLI, :PERIODO, :ACEITA, :VALOR, :OCUP, :COMP, :FUNC, "
                                                ":CICLO, :ANTERIOR)")};
    const auto dias = [](db::Query& q, const DiasPorPasso& d) {
        for (Passo s : kTodosPassos) {
            const auto& p = d[s];
            q.ParamByName(QStringLiteral("DtaIni") + SufixoPasso(s)) = p ? dataDaLeitura(p->inicio) : QVariant();
            q.ParamByName(QStringLiteral("DtaFim") + SufixoPasso(s)) = p ? dataDaLeitura(p->fim) : QVariant();
        }
    };

    db::Query apagaCadeias(&conexao);
    apagaCadeias.SQL = QStringList{QStringLiteral("delete from CtaCadeia")};
    apagaCadeias.ExecSQL();
    // The common rows in a few statements a family, each over a run of its titles: most of a folder's titles, written
    // one by one, would keep the first start waiting.
    {
        constexpr std::size_t kTitulosPorVez = 4096;
        std::size_t feitos = 0;
        for (std::size_t familia = 0; familia < kFamiliasAnteriores.size(); ++familia) {
            const std::vector<int>& numeros = pasta.numeros[familia];
            const std::array<QString, 2> sql = passosDasLinhas(kFamiliasAnteriores[familia]);
            db::Query mensais(&conexao), periodicos(&conexao);
            mensais.SQL = QStringList{sql[0]};
            periodicos.SQL = QStringList{sql[1]};
            for (std::size_t de = 0; de < numeros.size(); de += kTitulosPorVez) {
                const std::size_t ate = std::min(numeros.size(), de + kTitulosPorVez) - 1;
                for (db::Query* q : {&mensais, &periodicos}) {
                    q->ParamByName(QStringLiteral("DE")) = numeros[de];
                    q->ParamByName(QStringLiteral("ATE")) = numeros[ate];
                    q->ExecSQL();
                }
                feitos += ate - de + 1;
                avanco.titulos(1, static_cast<qint64>(feitos));
            }
        }
    }

    QSet<int> empresas = pasta.comCadeia;
    for (auto it = pasta.fimDoRegistro.cbegin(); it != pasta.fimDoRegistro.cend(); ++it)
        if (it.value().isValid() || pasta.ultimaDoRegistro.value(it.key()).isValid())
            empresas.insert(it.key());
    for (const auto& [cli, _] : contas)
        empresas.insert(cli);
    std::vector<int> ordem(empresas.cbegin(), empresas.cend());
    std::sort(ordem.begin(), ordem.end());
    qint64 empresasFeitas = 0;
    for (int cli : ordem) {
        avanco.empresas(empresasFeitas++);
        Leitura l = leEmpresa(cli, pasta, contas.count(cli) ? contas.at(cli) : std::vector<Conta>{});
        bool temTitulo = false;
        QDate cicloDoRegistro;  // "Última cobrança" as an acceptance wrote it for a title's cycle
        for (Conta& c : l.contas) {
            if (c.tipo == Conta::Tipo::Titulo) {
                temTitulo = true;
                if (c.ciclo.isValid() && c.ciclo == pasta.ultimaDoRegistro.value(cli))
                    cicloDoRegistro = c.ciclo;
                // The period keeps even a run with no day left, ending before it starts.
                DiasPorPasso d = c.dias;
                if (auto& periodo = d[Passo::Periodo])
                    periodo->fim = FimGuardado(*periodo);
                if (c.linhaComum && d == comoNaLinha(c, pasta.contratos.value(cli)))
                    continue;  // written so already
                db::Query& q = c.temLinhaDePeriodo ? atualizaPeriodo : criaPeriodo;
                q.ParamByName(QStringLiteral("DOC")) = c.doc;
                q.ParamByName(QStringLiteral("CODCLI")) = cli;
                q.ParamByName(QStringLiteral("ANOMES")) = c.anoMes;
                dias(q, d);
                q.ExecSQL();
            } else if (c.tipo == Conta::Tipo::Devolvido) {
                if (c.apagado) {
                    apagaDevolvido.ParamByName(QStringLiteral("CODCLI")) = cli;
                    apagaDevolvido.ParamByName(QStringLiteral("ANOMES")) = c.anoMes;
                    apagaDevolvido.ExecSQL();
                    continue;
                }
                atualizaDevolvido.ParamByName(QStringLiteral("CODCLI")) = cli;
                atualizaDevolvido.ParamByName(QStringLiteral("ANOMES")) = c.anoMes;
                atualizaDevolvido.ParamByName(QStringLiteral("ATE")) = c.anoMesAte ? QVariant(c.anoMesAte) : QVariant();
                dias(atualizaDevolvido, c.dias);
                atualizaDevolvido.ExecSQL();
            }
        }
        for (const MesDevolvido& lacuna : l.lacunas) {
            criaDevolvido.ParamByName(QStringLiteral("CODCLI")) = cli;
            criaDevolvido.ParamByName(QStringLiteral("ANOMES")) = lacuna.anoMes;
            criaDevolvido.ParamByName(QStringLiteral("ATE")) = lacuna.anoMesAte;
            criaDevolvido.ParamByName(QStringLiteral("TITULAR")) = lacuna.titular;
            criaDevolvido.ParamByName(QStringLiteral("VENC")) = lacuna.vencimento;
            dias(criaDevolvido, lacuna.dias);
            criaDevolvido.ExecSQL();
        }
        PassosGuardados& g = l.passos;
        // A company with no title goes on from the end its registry extras kept (the one kept when this program's
        // first acceptance for it came, when it had one); no bill holds the days up to it, which no month run later
        // goes back to.
        if (!temTitulo) {
            const QDate fim = pasta.comCadeia.contains(cli) ? pasta.fimGuardado.value(cli) : pasta.fimDoRegistro.value(cli);
            for (Passo s : kTodosPassos)
                g[s] = MaisTarde(g[s], fim);
            g.fimAnterior = fim;
        }
        for (const auto& [ciclo, fim] : pasta.dispensados.value(cli))
            if (!fim.isValid())
                g.ultimoCiclo = MaisTarde(g.ultimoCiclo, ciclo);
        g.ultimaAceita = pasta.comCadeia.contains(cli) ? pasta.ultimaAceita.value(cli) : cicloDoRegistro;
        bool algum = g.ultimoCiclo.isValid() || g.ultimaAceita.isValid();
        for (Passo s : kTodosPassos)
            algum = algum || g[s].isValid();
        if (!algum)
            continue;
        criaCadeia.ParamByName(QStringLiteral("CODCLI")) = cli;
        criaCadeia.ParamByName(QStringLiteral("PERIODO")) = dataDaLeitura(g[Passo::Periodo]);
        criaCadeia.ParamByName(QStringLiteral("ACEITA")) = dataDaLeitura(g.ultimaAceita);
        criaCadeia.ParamByName(QStringLiteral("VALOR")) = dataDaLeitura(g[Passo::Valor]);
        criaCadeia.ParamByName(QStringLiteral("OCUP")) = dataDaLeitura(g[Passo::ExOcup]);
        criaCadeia.ParamByName(QStringLiteral("COMP")) = dataDaLeitura(g[Passo::ExComp]);
        criaCadeia.ParamByName(QStringLiteral("FUNC")) = dataDaLeitura(g[Passo::Funcionarios]);
        criaCadeia.ParamByName(QStringLiteral("CICLO")) = dataDaLeitura(g.ultimoCiclo);
        criaCadeia.ParamByName(QStringLiteral("ANTERIOR")) = dataDaLeitura(g.fimAnterior);
        criaCadeia.ExecSQL();
    }
    avanco.fim();
}

}  // namespace finance
