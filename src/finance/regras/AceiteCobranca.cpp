#include "finance/regras/AceiteCobranca.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include <memory>
#include <optional>
#include <vector>

#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/CadeiaCobranca.h"
#include "finance/regras/CobrancaDatas.h"
#include "finance/regras/CondicoesLidas.h"
#include "finance/regras/ContadoresBanco.h"
#include "finance/regras/ContratoLido.h"
#include "finance/regras/DocumentosExcluidos.h"
#include "finance/regras/EmpresaEmUso.h"
#include "finance/regras/GeracaoCobranca.h"
#include "finance/regras/ItensCobranca.h"
#include "finance/regras/PassosCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

using db::Currency;

// One statement kept for the whole acceptance; every value bound. Its text is made positional once: the acceptance
// writes tens of thousands of rows, each straight to the engine in the acceptance's transaction, and only its reads
// open a dataset.
class ComandoAceite {
public:
    ComandoAceite(db::Connection& conexao, const QString& sql) : conexao_(conexao), q_(&conexao) {
        q_.SQL = QStringList{sql};
        nomes_ = db::namedPlaceholders(sql, &posicional_);
        for (QString& n : nomes_)
            n = n.toUpper();
    }
    ComandoAceite& v(const char* nome, const QVariant& valor) {
        valores_.insert(QString::fromLatin1(nome).toUpper(), valor);
        return *this;
    }
    ComandoAceite& campo(const char* nome, const db::Field& f) {
        QVariant valor;
        if (f.IsNull())
            valor = QVariant();
        else if (f.DataType() == db::FieldType::Money)
            valor = QVariant::fromValue(f.AsCurrency());
        else if (f.DataType() == db::FieldType::Date)
            valor = f.AsDate();
        else if (f.DataType() == db::FieldType::Integer || f.DataType() == db::FieldType::SmallInt)
            valor = f.AsInteger();
        else
            valor = f.AsString();
        return v(nome, valor);
    }
    // Answers the rows the statement changed.
    int executa() {
        QVariantList valores;
        valores.reserve(nomes_.size());
        for (const QString& n : nomes_)
            valores << guardado(valores_.value(n));
        conexao_.open();
        return conexao_.database().exec(posicional_, valores, conexao_.transaction());
    }
    db::Query& abre() {
        q_.Close();
        for (auto it = valores_.cbegin(); it != valores_.cend(); ++it)
            q_.ParamByName(it.key()) = it.value();
        q_.Open();
        return q_;
    }

private:
    // As the engine keeps it: dates as their text, an empty text as null.
    static QVariant guardado(const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return {};
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            return {};
        return v;
    }

    db::Connection& conexao_;
    db::Query q_;
    QString posicional_;
    QStringList nomes_;
    QHash<QString, QVariant> valores_;
};

struct ItemAceite {
    int CodCli, CodPosto, CodExame, Qtde, Parcela;
    Currency VlrUnitario;
    QString TipoOrigem, Calcula;
    // What the run read of the contract for the line: the charge it bills, the company and instalments it summed.
    std::optional<CobrancaAdicionalLida> adicional;
    int codCliPPRA;
    ParcelasPPRALidas parcelas;
};

// What refuses an acceptance, said once the acceptance is undone: a company it would bill a second time (for
// the run's month, or for days an accepted title of it billed already), or a line of a contract charge removed
// from the company since the run was generated.
struct RecusaAceite {
    QString mensagem;
};

QDate dataAceite(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }
QVariant dataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The columns of CtaCadeia that keep where a company's steps have reached, in the steps' order.
QString colunaDoFim(Passo p) {
    return p == Passo::Periodo ? QStringLiteral("DtaFimCobranca") : QStringLiteral("DtaFim") + SufixoPasso(p);
}
QString fimDosPassos() {
    QStringList c;
    for (Passo p : kTodosPassos)
        c << colunaDoFim(p);
    return c.join(QStringLiteral(", "));
}
QString atribuiFimDosPassos() {
    QStringList c;
    for (Passo p : kTodosPassos)
        c << QStringLiteral("%1 = :%1").arg(colunaDoFim(p));
    return c.join(QStringLiteral(", "));
}
// The columns of CtaPeriodo that keep each step's days, and their parameters.
QString colunasDosDias() {
    QStringList c;
    for (Passo p : kTodosPassos)
        c << QStringLiteral("DtaIni") + SufixoPasso(p) << QStringLiteral("DtaFim") + SufixoPasso(p);
    return c.join(QStringLiteral(", "));
}
QString parametrosDosDias() {
    QStringList c;
    for (Passo p : kTodosPassos)
        c << QStringLiteral(":INI") + SufixoPasso(p) << QStringLiteral(":FIM") + SufixoPasso(p);
    return c.join(QStringLiteral(", "));
}
QString atribuiDias() {
    QStringList c;
    for (Passo p : kTodosPassos)
        c << QStringLiteral("DtaIni%1 = :INI%1").arg(SufixoPasso(p)) << QStringLiteral("DtaFim%1 = :FIM%1").arg(SufixoPasso(p));
    return c.join(QStringLiteral(", "));
}

// The days each step of `dias` covers, bound to the parameters above: the period even when it has no day (ending the
// day before it starts, as FimGuardado keeps it), a step not billed none.
void bindDias(ComandoAceite& cmd, const DiasPorPasso& dias) {
    for (Passo p : kTodosPassos) {
        const auto& d = dias[p];
        const QString s = SufixoPasso(p);
        cmd.v(qPrintable(QStringLiteral("INI") + s), d && d->inicio.isValid() ? QVariant(d->inicio) : QVariant())
            .v(qPrintable(QStringLiteral("FIM") + s),
               d && d->fim.isValid() ? QVariant(p == Passo::Periodo ? FimGuardado(*d) : d->fim) : QVariant());
    }
}

// Every day either holds: each step from the earlier first day to the later last one.
DiasPorPasso juntaDias(DiasPorPasso a, const DiasPorPasso& b) {
    for (Passo p : kTodosPassos) {
        if (!b[p])
            continue;
        if (!a[p]) {
            a[p] = b[p];
            continue;
        }
        a[p]->inicio = std::min(a[p]->inicio, b[p]->inicio);
        a[p]->fim = std::max(a[p]->fim, b[p]->fim);
    }
    return a;
}

QString textoDia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

class Aceite {
public:
    Aceite(common::Sessao& sessao, db::Table& docs, db::Table& itens, db::Table& obs, const RunCobranca& run)
        : sessao_(sessao), conexao_(*docs.DatabaseName()), docs_(docs), run_(run),
          conta_(LeContaCobranca(conexao_, run.CodCtaInt)),
          itens_(conexao_, QStringLiteral("select CodCli, CodPosto, CodExame, Qtde, VlrUnitario, Parcela, TipoOrigem, "
                                          "Calcula, %2 from %1 where CodDoctoInt = :DOC order by CodCli, CodPosto, "
                                          "CodExame")
                               .arg(itens.TableName(), ColunasLidas())),
          // The lines of the documents still to accept that carry what the run read of a charge or of the PPRA
          // instalments (a PPRA line sums them up to its cut date).
          lidos_(conexao_, QStringLiteral("select %3 from %1 i join %2 c on c.CodDoctoInt = i.CodDoctoInt where "
                                          "c.CodDoctoIntF is null and (i.CodCliLido is not null or (i.CodCliPPRA "
                                          "is not null and i.DtaCortePPRA is not null)) order by i.CodDoctoInt, "
                                          "i.CodCli, i.CodPosto, i.CodExame")
                               .arg(itens.TableName(), docs.TableName(), ColunasLidas() + QStringLiteral(", i.DtaCortePPRA"))),
          obs_(conexao_, QStringLiteral("select Obs, Instrucao4 from %1 where CodDoctoInt = :DOC").arg(obs.TableName())),
          titulo_(conexao_,
                  QStringLiteral(
                      "insert into CTAREC (CodDoctoInt, CodDocto, Parcela, CodCli, BoletoImpressao, CodCtaInt, Carteira, "
                      "NossoNumero, CodCentroCusto, CodContaGrupo, CodContaSub, CodPgto, DtaVencimento, VlrTotal, "
                      "RetemContrib, VlrContrib, RetemISS, VlrISS, RetemIR, VlrIR, VlrDesconto, VlrTxBanco, DtaEmissao, "
                      "TipoCliente, TipoOrigem, Status, CodUsuario, DtaCad, AnoMesCobranca, DtaIniPeriodo, "
                      "DtaFimPeriodo) values (:CODDOCTOINT, :CODDOCTO, :PARCELA, :CODCLI, :BOLETO, :CODCTAINT, "
                      ":CARTEIRA, :NOSSONUMERO, :CENTRO, :GRUPO, :SUB, 3, :VENC, :TOTAL, :RETEMCONTRIB, :CONTRIB, "
                      ":RETEMISS, :ISS, :RETEMIR, :IR, :DESCONTO, :TAXA, :EMISSAO, :TIPOCLIENTE, :TIPOORIGEM, '0', "
                      ":USUARIO, :DTACAD, :ANOMES, :INIPERIODO, :FIMPERIODO)")),
          linha_(conexao_, QStringLiteral("insert into CtaRecMv (CodDoctoInt, CodCli, CodPosto, CodExame, VlrUnitario, Qtde, "
                                          "Parcela, TipoOrigem, Calcula) values (:DOC, :CODCLI, :POSTO, :EXAME, :VALOR, "
                                          ":QTDE, :PARCELA, :ORIGEM, :CALCULA)")),
          nota_(conexao_, QStringLiteral("insert into CtaRecOb (CodDoctoInt, Obs, Instrucao4) values (:DOC, :OBS, :INSTRUCAO4)")),
          ppra_(conexao_, QStringLiteral("update CliPPRAP set Status = '1' where CodCli = :CODCLI and DtaVencimento = "
                                         ":VENC and Status = '0'")),
          contaAdicional_(conexao_, QStringLiteral("update CobrAd set QtdeFatura = coalesce(QtdeFatura, 0) + 1 where "
                                                   "CodCli = :CODCLI and CodPosto = :POSTO and CodExame = :EXAME")),
          apagaAdicional_(conexao_, QStringLiteral("delete from CobrAd where CodCli = :CODCLI and CodPosto = :POSTO and "
                                                   "CodExame = :EXAME")),
          nome_(conexao_, QStringLiteral("select Nome from CLIENTES where CodCli = :CODCLI")),
          // A company's last billing date written in "Última cobrança" (a later one there is left as it is).
          ultimaCobranca_(conexao_, QStringLiteral("select DtaUltCobranca from CliAdReg where CodCli = :CODCLI")),
          moveReg_(conexao_, QStringLiteral("update CliAdReg set DtaUltCobranca = :VENC where CodCli = :CODCLI")),
          novoReg_(conexao_, QStringLiteral("insert into CliAdReg (CodCli, DtaUltCobranca) values (:CODCLI, :VENC)")),
          cicloTitulo_(conexao_, QStringLiteral("insert into CtaCiclo (CodDoctoInt, CodCli, DtaCicloCobranca, DtaIniCiclo) "
                                                "values (:DOC, :CODCLI, :VENC, :INICIO)")),
          guardaPPRA_(conexao_, QStringLiteral("insert into CtaPPRAP (CodDoctoInt, CodCli, DtaVencimento) values (:DOC, "
                                               ":CODCLI, :VENC)")),
          descricaoExame_(conexao_, QStringLiteral("select Descricao from EXAMES where CodExame = :EXAME")),
          nomePosto_(conexao_,
                     QStringLiteral("select Nome from PostoTra where CodCli = :CODCLI and CodPosto = :POSTO")),
          periodoEmpresa_(conexao_, QStringLiteral("insert into CtaPeriodo (CodDoctoInt, CodCli, AnoMesCobranca, %1) values "
                                                   "(:DOC, :CODCLI, :ANOMES, %2)")
                                        .arg(colunasDosDias(), parametrosDosDias())),
          // Held by being written onto itself (or made), before anything of the company is looked up: another
          // workstation accepting it meanwhile meets the row and is refused; one that accepted it before has committed
          // its title by the time the row is free, and this acceptance finds it.
          travaCadeia_(conexao_, QStringLiteral("update CtaCadeia set DtaFimCobranca = DtaFimCobranca where CodCli = :CODCLI")),
          criaCadeia_(conexao_, QStringLiteral("insert into CtaCadeia (CodCli) values (:CODCLI)")),
          leCadeia_(conexao_, QStringLiteral("select DtaUltTitulo, DtaUltCiclo, DtaFimAnterior, %1 from CtaCadeia "
                                             "where CodCli = :CODCLI")
                                  .arg(fimDosPassos())),
          gravaCadeia_(conexao_, QStringLiteral("update CtaCadeia set DtaUltTitulo = :ACEITA, DtaUltCiclo = :CICLO, "
                                                "DtaFimAnterior = :ANTERIOR, %1 where CodCli = :CODCLI")
                                     .arg(atribuiFimDosPassos())),
          devolvido_(conexao_, QStringLiteral("select CodCli from CtaPeriodoDevolvido where CodCli = :CODCLI and "
                                              "AnoMesCobranca = :ANOMES")),
          // Billed again, a month given back keeps nothing apart any more.
          retomaDevolvido_(conexao_, QStringLiteral("delete from CtaPeriodoDevolvido where CodCli = :CODCLI and "
                                                    "AnoMesCobranca = :ANOMES")),
          // The contract and chain of a company billed on a document added by hand.
          contrato_(conexao_, QStringLiteral("select c.TipoVencimento, c.DtaIniContrato, %1 from CLIENTES c %2 where "
                                             "c.CodCli = :CODCLI")
                                  .arg(ColunasCadeiaGuardada(), JuncoesCadeiaGuardada())),
          guardaAdicional_(conexao_, QStringLiteral("insert into CtaCobrAd (CodDoctoInt, CodCli, CodPosto, CodExame, "
                                                    "Excluida, VlrUnitario, Qtde, TipoCobrAd, QtdeParcelas, QtdeFatura, "
                                                    "Calcula, CodUsuario, DtaCad) select :DOC, CodCli, CodPosto, CodExame, "
                                                    ":EXCLUIDA, VlrUnitario, Qtde, TipoCobrAd, QtdeParcelas, QtdeFatura, "
                                                    "Calcula, CodUsuario, DtaCad from CobrAd where CodCli = :CODCLI and "
                                                    "CodPosto = :POSTO and CodExame = :EXAME")),
          // A month given back by a document the review deleted; and one given back already that such a document
          // billed again, with the days it bills now.
          devolveMes_(conexao_, QStringLiteral("insert into CtaPeriodoDevolvido (CodCli, AnoMesCobranca, CodCliTitulo, "
                                               "DtaVencimento, DtaCicloCobranca, DtaIniCiclo, %1) values (:CODCLI, :ANOMES, "
                                               ":TITULAR, :VENC, :CICLO, :INICIOCICLO, %2)")
                                    .arg(colunasDosDias(), parametrosDosDias())),
          mantemDevolvido_(conexao_, QStringLiteral("update CtaPeriodoDevolvido set %1 where CodCli = :CODCLI and "
                                                    "AnoMesCobranca = :ANOMES")
                                         .arg(atribuiDias())),
          // The days of a month the review emptied: held by it, as a title's.
          leDispensado_(conexao_, QStringLiteral("select %1 from CtaPeriodoDispensado where CodCli = :CODCLI and "
                                                 "AnoMesCobranca = :ANOMES")
                                      .arg(colunasDosDias())),
          apagaDispensado_(conexao_, QStringLiteral("delete from CtaPeriodoDispensado where CodCli = :CODCLI and "
                                                    "AnoMesCobranca = :ANOMES")),
          dispensa_(conexao_, QStringLiteral("insert into CtaPeriodoDispensado (CodCli, AnoMesCobranca, %1) values "
                                             "(:CODCLI, :ANOMES, %2)")
                                  .arg(colunasDosDias(), parametrosDosDias())),
          conferencia_(conexao_),
          condicoes_(sessao, conexao_) {}

    void executa() {
        if (conta_.TipoBoleto == QLatin1String("1")) {
            contaBanco_ = std::make_unique<db::Table>(&sessao_.DBVesk2008);
            contaBanco_->SetTableName(QStringLiteral("CtaBanco"));
            contaBanco_->Open();
            contaBanco_->Locate(QStringLiteral("CodCtaInt"), {run_.CodCtaInt});
        }
        trava();
        confereContrato();
        confereCondicoes();
        for (docs_.First(); !docs_.Eof(); docs_.Next())
            documento();
        for (const DocumentoExcluido& d : excluidos_)
            devolveExcluido(d);
    }

private:
    // Before anything is billed: every company each generated document bills has its chain's row held, and only then
    // are the month and the steps looked up. A company billed for the month already (by another workstation's
    // acceptance, say) refuses the whole acceptance naming it; so does one whose steps were billed further since the
    // run read them (another month accepted meanwhile), or whose month given back was billed again since.
    void trava() {
        std::vector<int> empresas;  // in the documents' order, each once
        const auto segura = [&](const PassosDaEmpresa& e) {
            if (cadeias_.contains(e.codCli))
                return;
            seguraCadeia(e);
            cadeias_.insert(e.codCli, PassosGuardados{});
            empresas.push_back(e.codCli);
        };
        for (docs_.First(); !docs_.Eof(); docs_.Next()) {
            if (!docs_[QStringLiteral("CodDoctoIntF")].IsNull() ||
                docs_[QStringLiteral("TipoOrigem")].AsString() != QLatin1String("0"))
                continue;
            std::vector<PassosDaEmpresa> passos = PassosDoTexto(docs_[QStringLiteral("Passos")].AsString());
            for (const PassosDaEmpresa& e : passos)
                segura(e);
            passosDoc_.insert(docs_[QStringLiteral("CodDoctoInt")].AsInteger(), std::move(passos));
        }
        // The documents the review deleted give their days back to the month: their companies are held and checked
        // as those billed.
        excluidos_ = LeDocumentosExcluidos(sessao_, conexao_);
        for (const DocumentoExcluido& d : excluidos_)
            for (const PassosDaEmpresa& e : d.passos)
                segura(e);
        if (empresas.empty())
            return;
        for (int e : empresas)
            cadeias_[e] = leCadeia(e);
        const int anoMes = run_.Ano * 100 + run_.Mes;
        const QSet<int> cobradas = EmpresasCobradasNoMes(conexao_, anoMes);
        for (int e : empresas)
            if (cobradas.contains(e))
                throw RecusaAceite{
                    common::u("operação abortada. A empresa %1 já foi cobrada neste mês.").arg(nomeEmpresa(e))};
        const auto confere = [this](const PassosDaEmpresa& e) {
            if (!aindaComoLido(e))
                throw RecusaAceite{cobradaDesde(e)};
        };
        for (auto it = passosDoc_.cbegin(); it != passosDoc_.cend(); ++it)
            for (const PassosDaEmpresa& e : it.value())
                confere(e);
        for (const DocumentoExcluido& d : excluidos_)
            for (const PassosDaEmpresa& e : d.passos)
                confere(e);
    }

    // The company's chain row held (written onto itself, or made) for the rest of the acceptance. Only acceptances
    // write it: held elsewhere, another workstation is accepting the company this moment, which is told as the bill it
    // makes ("já foi cobrada"), not in the engine's words on a row.
    void seguraCadeia(const PassosDaEmpresa& e) {
        try {
            if (travaCadeia_.v("CODCLI", e.codCli).executa() == 0)
                criaCadeia_.v("CODCLI", e.codCli).executa();
        } catch (const db::EngineError& erro) {
            if (erro.kind() != db::EngineError::Kind::RecordLocked && erro.kind() != db::EngineError::Kind::KeyViolation)
                throw;
            throw RecusaAceite{cobradaDesde(e)};
        }
    }

    // The company's steps stand where the run read them: no step of it was billed further since, and a month given
    // back it bills is still so.
    bool aindaComoLido(const PassosDaEmpresa& e) {
        if (!(cadeias_.value(e.codCli) == e.antes))
            return false;
        if (!e.devolvido)
            return true;
        db::Query& q = devolvido_.v("CODCLI", e.codCli).v("ANOMES", e.devolvido).abre();
        const bool ainda = !q.Eof();
        q.Close();
        return ainda;
    }

    QString cobradaDesde(const PassosDaEmpresa& e) {
        const int anoMes = run_.Ano * 100 + run_.Mes;
        PeriodoCobranca dias = e.dias[Passo::Periodo].value_or(PeriodoCobranca{});
        if (const auto ja = TituloQueCobrou(conexao_, e.codCli, anoMes, e.dias))
            dias = *ja;
        return common::u("operação abortada. A empresa %1 já foi cobrada de %2 a %3: gere a cobrança de novo.")
            .arg(nomeEmpresa(e.codCli), textoDia(dias.inicio), textoDia(dias.fim));
    }

    PassosGuardados leCadeia(int codCli) {
        PassosGuardados g;
        db::Query& q = leCadeia_.v("CODCLI", codCli).abre();
        if (!q.Eof()) {
            g.ultimaAceita = dataAceite(q[QStringLiteral("DtaUltTitulo")]);
            g.ultimoCiclo = dataAceite(q[QStringLiteral("DtaUltCiclo")]);
            g.fimAnterior = dataAceite(q[QStringLiteral("DtaFimAnterior")]);
            for (Passo p : kTodosPassos)
                g[p] = dataAceite(q[colunaDoFim(p)]);
        }
        q.Close();
        return g;
    }

    // Before anything is billed, what the run read of the contract is held and compared with the contract as it is
    // now: a charge or the PPRA instalments changed, removed or added on another workstation since the run was
    // generated refuse the acceptance naming them, and nothing is billed at the run's values nor consumed as it is
    // now. Never compared with the line, which the clerk may have edited on the review page.
    void confereContrato() {
        struct Lido {
            std::optional<CobrancaAdicionalLida> adicional;
            int codCliPPRA;
            QDate corte;
            ParcelasPPRALidas parcelas;
        };
        std::vector<Lido> lidos;
        {
            db::Query& q = lidos_.abre();
            for (; !q.Eof(); q.Next()) {
                const db::Field& corte = q[QStringLiteral("DtaCortePPRA")];
                lidos.push_back({AdicionalDaLinha(q), EmpresaPPRADaLinha(q), corte.IsNull() ? QDate() : corte.AsDate(),
                                 ParcelasPPRADaLinha(q)});
            }
            q.Close();
        }
        for (const Lido& l : lidos) {
            if (const auto& a = l.adicional) {
                const auto r = EscreveNaEmpresa([&] { return nomeEmpresa(a->CodCli); },
                                                [&] { return conferencia_.CobrancaAdicional(*a); });
                if (r != ConferenciaContrato::Resultado::Igual)
                    throw RecusaAceite{
                        common::u("operação abortada. A Cobrança Adicional \"%1\" (%2) da empresa %3 foi %4 depois "
                                  "que esta cobrança foi gerada: gere a cobrança de novo.")
                            .arg(descricao(a->CodExame), local(a->CodCli, a->CodPosto), nomeEmpresa(a->CodCli),
                                 r == ConferenciaContrato::Resultado::Excluida ? common::u("excluída")
                                                                               : common::u("alterada"))};
            }
            if (l.codCliPPRA != 0 && l.corte.isValid() &&
                !EscreveNaEmpresa([&] { return nomeEmpresa(l.codCliPPRA); },
                                  [&] { return conferencia_.ParcelasPPRA(l.codCliPPRA, l.corte, l.parcelas); }))
                throw RecusaAceite{common::u("operação abortada. As parcelas do PPRA da empresa %1 foram alteradas "
                                             "depois que esta cobrança foi gerada: gere a cobrança de novo.")
                                       .arg(nomeEmpresa(l.codCliPPRA))};
        }
    }

    // Then each generated document's companies (its own and each branch billed on it) are held and read again: a
    // contract or billing field the run read changed since (on another workstation, or while the run was working)
    // refuses the acceptance naming the company and the field, as the company form shows it. The bill would no
    // longer be the one the contract makes; generated again, it is.
    void confereCondicoes() {
        for (docs_.First(); !docs_.Eof(); docs_.Next()) {
            if (!docs_[QStringLiteral("CodDoctoIntF")].IsNull() ||
                docs_[QStringLiteral("TipoOrigem")].AsString() != QLatin1String("0"))
                continue;
            const auto diferenca = condicoes_.Confere(docs_[QStringLiteral("CodDoctoInt")].AsInteger());
            if (!diferenca)
                continue;
            if (diferenca->campo.isEmpty())
                throw RecusaAceite{common::u("operação abortada. A empresa %1 foi excluída depois que esta cobrança "
                                             "foi gerada: gere a cobrança de novo.")
                                       .arg(nomeEmpresa(diferenca->codCli))};
            throw RecusaAceite{common::u("operação abortada. O campo \"%1\" da empresa %2 foi alterado depois que "
                                         "esta cobrança foi gerada: gere a cobrança de novo.")
                                   .arg(LegendaCondicao(diferenca->campo), nomeEmpresa(diferenca->codCli))};
        }
    }

    QString nomeEmpresa(int codCli) {
        db::Query& q = nome_.v("CODCLI", codCli).abre();
        const QString nome = q.Eof() ? QString::number(codCli) : q[QStringLiteral("Nome")].AsString();
        q.Close();
        return nome;
    }

    QString descricao(int codExame) {
        db::Query& q = descricaoExame_.v("EXAME", codExame).abre();
        const QString d = q.Eof() ? QString::number(codExame) : q[QStringLiteral("Descricao")].AsString();
        q.Close();
        return d;
    }

    // The place a charge is billed for, as the company's "Cobrança Adicionais" list names it.
    QString local(int codCli, int codPosto) {
        if (codPosto == 0)
            return QStringLiteral("Matriz");
        db::Query& q = nomePosto_.v("CODCLI", codCli).v("POSTO", codPosto).abre();
        const QString nome = q.Eof() ? QStringLiteral("Posto") : q[QStringLiteral("Nome")].AsString();
        q.Close();
        return nome;
    }

    void documento() {
        const auto f = [this](const char* nome) -> db::Field& { return docs_[QString::fromLatin1(nome)]; };
        // Accepted before: never a second receivable.
        if (!f("CodDoctoIntF").IsNull())
            return;
        const int doc = f("CodDoctoInt").AsInteger();
        std::vector<ItemAceite> itens;
        {
            db::Query& q = itens_.v("DOC", doc).abre();
            for (; !q.Eof(); q.Next())
                itens.push_back({q[QStringLiteral("CodCli")].AsInteger(), q[QStringLiteral("CodPosto")].AsInteger(),
                                 q[QStringLiteral("CodExame")].AsInteger(), q[QStringLiteral("Qtde")].AsInteger(),
                                 q[QStringLiteral("Parcela")].AsInteger(), q[QStringLiteral("VlrUnitario")].AsCurrency(),
                                 q[QStringLiteral("TipoOrigem")].AsString(), q[QStringLiteral("Calcula")].AsString(),
                                 AdicionalDaLinha(q), EmpresaPPRADaLinha(q), ParcelasPPRADaLinha(q)});
            q.Close();
        }
        const QDate vencimento = f("DtaVencimento").AsDate();
        const QDate fimPeriodo = dataAceite(f("DtaFimPeriodo"));
        const QDate inicioPeriodo = dataAceite(f("DtaIniPeriodo"));
        // Generated documents carry the month they bill, so the same month is never billed twice.
        const bool gerado = f("TipoOrigem").AsString() == QLatin1String("0");
        const int codCli = f("CodCli").AsInteger();
        const int anoMes = run_.Ano * 100 + run_.Mes;
        int titulo = 0;
        if (!itens.empty()) {
            titulo = common::NroSeqAtual(sessao_, QStringLiteral("CodDoctoInt"), true);
            const bool temConta = !f("CodCtaInt").IsNull() && f("CodCtaInt").AsInteger() != 0;
            QString boleto = f("BoletoImpressao").AsString();
            if (temConta)
                boleto = boleto == QLatin1String("1") && conta_.TipoBoleto == QLatin1String("1") ? QStringLiteral("1")
                                                                                             : QStringLiteral("0");
            QString nosso;
            if (temConta && boleto == QLatin1String("1") && contaBanco_ && contaBanco_->Active())
                nosso = TomaNossoNumero(*contaBanco_);
            titulo_.v("CODDOCTOINT", titulo)
                .campo("CODDOCTO", f("CodDocto"))
                .campo("PARCELA", f("Parcela"))
                .campo("CODCLI", f("CodCli"))
                .v("BOLETO", boleto)
                .v("CODCTAINT", temConta ? QVariant(f("CodCtaInt").AsInteger()) : QVariant())
                .v("CARTEIRA", temConta ? QVariant(f("Carteira").AsString()) : QVariant())
                .v("NOSSONUMERO", nosso.isEmpty() ? QVariant() : QVariant(nosso))
                .v("CENTRO", f("CodCentroCusto").AsInteger() != 0 ? QVariant(f("CodCentroCusto").AsInteger()) : QVariant())
                .campo("GRUPO", f("CodContaGrupo"))
                .campo("SUB", f("CodContaSub"))
                .campo("VENC", f("DtaVencimento"))
                .campo("TOTAL", f("VlrTotal"))
                .campo("RETEMCONTRIB", f("RetemContrib"))
                .campo("CONTRIB", f("VlrContrib"))
                .campo("RETEMISS", f("RetemISS"))
                .campo("ISS", f("VlrISS"))
                .campo("RETEMIR", f("RetemIR"))
                .campo("IR", f("VlrIR"))
                .campo("DESCONTO", f("VlrDesconto"))
                .campo("TAXA", f("VlrTxBanco"))
                .v("EMISSAO", f("DtaEmissao").IsNull() ? sessao_.Relogio().today() : f("DtaEmissao").AsDate())
                .campo("TIPOCLIENTE", f("TipoCliente"))
                .campo("TIPOORIGEM", f("TipoOrigem"))
                .v("USUARIO", sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger())
                .v("DTACAD", sessao_.Relogio().today())
                .v("ANOMES", gerado ? QVariant(anoMes) : QVariant())
                .v("INIPERIODO", gerado ? dataOuNula(inicioPeriodo) : QVariant())
                .v("FIMPERIODO", gerado ? dataOuNula(fimPeriodo) : QVariant())
                .executa();
            for (const ItemAceite& i : itens)
                item(titulo, i);
            {
                db::Query& q = obs_.v("DOC", doc).abre();
                if (!q.Eof())
                    nota_.v("DOC", titulo)
                        .campo("OBS", q[QStringLiteral("Obs")])
                        .campo("INSTRUCAO4", q[QStringLiteral("Instrucao4")])
                        .executa();
                q.Close();
            }
            docs_.Edit();
            if (!nosso.isEmpty())
                f("NossoNumero").SetAsString(nosso);
            f("CodDoctoIntF").SetAsInteger(titulo);
            docs_.Post();
        }
        if (!gerado) {
            avulso(codCli, vencimento);
            return;
        }
        // Each company the document bills keeps each step's days: with the title, which a delete gives back to its
        // month; without one (the review page emptied the document) as waived. Lines deleted on the review page leave
        // their steps' days billed. A document generated with no line (a month given back with nothing to bill) was
        // waived by no one: its month keeps no waiver.
        const bool semLinhas = f("SemLinhas").AsString() == QLatin1String("1");
        for (const PassosDaEmpresa& e : passosDoc_.value(doc)) {
            if (titulo != 0)
                guardaDias(titulo, anoMes, e);
            else if (!semLinhas)
                dispensa(anoMes, e);
            PassosGuardados depois =
                PassosDepois(cadeias_.value(e.codCli), e.dias, e.vence ? vencimento : QDate(), e.fimAnterior);
            if (e.vence) {
                if (titulo != 0)
                    cicloTitulo_.v("DOC", titulo)
                        .v("CODCLI", e.codCli)
                        .v("VENC", vencimento)
                        .v("INICIO", dataOuNula((e.dias[Passo::Valor] ? e.dias[Passo::Valor] : e.dias[Passo::Periodo])
                                                    .value_or(PeriodoCobranca{})
                                                    .inicio))
                        .executa();
                if (moveUltima(e.codCli, vencimento))
                    depois.ultimaAceita = vencimento;
            }
            gravaCadeia(e.codCli, depois);
            if (e.devolvido)
                retomaDevolvido_.v("CODCLI", e.codCli).v("ANOMES", e.devolvido).executa();
        }
    }

    void guardaDias(int titulo, int anoMes, const PassosDaEmpresa& e) {
        periodoEmpresa_.v("DOC", titulo).v("CODCLI", e.codCli).v("ANOMES", anoMes);
        bindDias(periodoEmpresa_, e.dias);
        periodoEmpresa_.executa();
    }

    // A document the review emptied bills its company's days on no title: they are waived, held by the month as a
    // title's are (its contract value and employee count by this record, its exams and period by the chain). Emptied
    // again in a later run of the month, the days of both are held.
    void dispensa(int anoMes, const PassosDaEmpresa& e) {
        DiasPorPasso dias = e.dias;
        db::Query& q = leDispensado_.v("CODCLI", e.codCli).v("ANOMES", anoMes).abre();
        if (!q.Eof()) {
            DiasPorPasso antes;
            for (Passo p : kTodosPassos) {
                const QDate fim = dataAceite(q[QStringLiteral("DtaFim") + SufixoPasso(p)]);
                if (fim.isValid())
                    antes[p] = PeriodoCobranca{dataAceite(q[QStringLiteral("DtaIni") + SufixoPasso(p)]), fim};
            }
            dias = juntaDias(antes, dias);
        }
        q.Close();
        apagaDispensado_.v("CODCLI", e.codCli).v("ANOMES", anoMes).executa();
        dispensa_.v("CODCLI", e.codCli).v("ANOMES", anoMes);
        bindDias(dispensa_, dias);
        dispensa_.executa();
    }

    // A document the review deleted gives each company's days back to the run's month, as a deleted title does: the
    // company's chain moves past them (no other month bills them) and the month keeps them for its own run, which
    // bills exactly them; its cycle falls due again with it. A month given back already, billed again by it, keeps
    // what it holds now.
    void devolveExcluido(const DocumentoExcluido& d) {
        const int anoMes = run_.Ano * 100 + run_.Mes;
        for (const PassosDaEmpresa& e : d.passos) {
            if (e.devolvido) {
                mantemDevolvido_.v("CODCLI", e.codCli).v("ANOMES", e.devolvido);
                bindDias(mantemDevolvido_, e.dias);
                mantemDevolvido_.executa();
            } else {
                const QDate inicioCiclo =
                    (e.dias[Passo::Valor] ? e.dias[Passo::Valor] : e.dias[Passo::Periodo]).value_or(PeriodoCobranca{}).inicio;
                devolveMes_.v("CODCLI", e.codCli)
                    .v("ANOMES", anoMes)
                    .v("TITULAR", d.codCliTitulo)
                    .v("VENC", d.vencimento)
                    .v("CICLO", e.vence ? QVariant(d.vencimento) : QVariant())
                    .v("INICIOCICLO", e.vence ? dataOuNula(inicioCiclo) : QVariant());
                bindDias(devolveMes_, e.dias);
                devolveMes_.executa();
            }
            PassosGuardados depois =
                PassosDepois(cadeias_.value(e.codCli), e.dias, e.vence ? d.vencimento : QDate(), e.fimAnterior);
            if (e.vence && moveUltima(e.codCli, d.vencimento))
                depois.ultimaAceita = d.vencimento;
            gravaCadeia(e.codCli, depois);
        }
    }

    void gravaCadeia(int codCli, const PassosGuardados& g) {
        gravaCadeia_.v("CODCLI", codCli)
            .v("ACEITA", dataOuNula(g.ultimaAceita))
            .v("CICLO", dataOuNula(g.ultimoCiclo))
            .v("ANTERIOR", dataOuNula(g.fimAnterior));
        for (Passo p : kTodosPassos)
            gravaCadeia_.v(qPrintable(colunaDoFim(p)), dataOuNula(g[p]));
        gravaCadeia_.executa();
        cadeias_.insert(codCli, g);
    }

    // A periodic contract whose cycle fell due on the document moves its last billing date to the document's due
    // date, unless "Última cobrança" holds a later one already (a later cycle billed first). Answers whether it wrote.
    bool moveUltima(int codCli, const QDate& vencimento) {
        db::Query& q = ultimaCobranca_.v("CODCLI", codCli).abre();
        const bool temReg = !q.Eof();
        const QDate atual = temReg ? dataAceite(q[QStringLiteral("DtaUltCobranca")]) : QDate();
        q.Close();
        if (atual.isValid() && vencimento <= atual)
            return false;
        EscreveNaEmpresa([&] { return nomeEmpresa(codCli); },
                         [&] { (temReg ? moveReg_ : novoReg_).v("CODCLI", codCli).v("VENC", vencimento).executa(); });
        return true;
    }

    // A document added by hand bills no step, but a periodic contract whose cycle falls due in its due date's month
    // moves its last billing date, as every document of the company does.
    void avulso(int codCli, const QDate& vencimento) {
        db::Query& q = contrato_.v("CODCLI", codCli).abre();
        if (q.Eof()) {
            q.Close();
            return;
        }
        const QString tipo = q[QStringLiteral("TipoVencimento")].AsString();
        const QDate inicioContrato = dataAceite(q[QStringLiteral("DtaIniContrato")]);
        const CadeiaGuardada g = LeCadeiaGuardada(q);
        q.Close();
        if (MesesDoCiclo(tipo) == 0 ||
            !VenceNoMes(UltimaDoCiclo(g.passos, g.ultimaCobranca, vencimento, inicioContrato), tipo, vencimento,
                        vencimento.month(), vencimento.year()))
            return;
        if (travaCadeia_.v("CODCLI", codCli).executa() == 0)
            criaCadeia_.v("CODCLI", codCli).executa();
        PassosGuardados depois = PassosDepois(leCadeia(codCli), {}, vencimento);
        if (moveUltima(codCli, vencimento))
            depois.ultimaAceita = vencimento;
        gravaCadeia(codCli, depois);
    }

    void item(int titulo, const ItemAceite& i) {
        linha_.v("DOC", titulo)
            .v("CODCLI", i.CodCli)
            .v("POSTO", i.CodPosto)
            .v("EXAME", i.CodExame)
            .v("VALOR", QVariant::fromValue(i.VlrUnitario))
            .v("QTDE", i.Qtde)
            .v("PARCELA", i.Parcela)
            .v("ORIGEM", i.TipoOrigem)
            .v("CALCULA", i.Calcula)
            .executa();
        // The instalments the PPRA line summed, each by its due date (the acceptance found them as the run read
        // them); the receivable keeps which, for its delete to open exactly those again.
        for (const ParcelaPPRALida& p : i.parcelas) {
            guardaPPRA_.v("DOC", titulo).v("CODCLI", i.codCliPPRA).v("VENC", p.DtaVencimento).executa();
            ppra_.v("CODCLI", i.codCliPPRA).v("VENC", p.DtaVencimento).executa();
        }
        if (!i.adicional)
            return;
        // The charge under the key the run read (the line's company may be a branch's on the review page), held
        // and found as the run read it (confereContrato).
        const CobrancaAdicionalLida& a = *i.adicional;
        const bool apaga = a.TipoCobrAd == QLatin1String("0") ||
                           (a.TipoCobrAd == QLatin1String("1") && a.QtdeFatura + 1 >= a.QtdeParcelas);
        // The charge as the contract holds it, for the receivable's delete to give it back.
        guardaAdicional_.v("DOC", titulo)
            .v("EXCLUIDA", apaga ? QStringLiteral("1") : QStringLiteral("0"))
            .v("CODCLI", a.CodCli)
            .v("POSTO", a.CodPosto)
            .v("EXAME", a.CodExame)
            .executa();
        ComandoAceite& cmd = apaga ? apagaAdicional_ : contaAdicional_;
        cmd.v("CODCLI", a.CodCli).v("POSTO", a.CodPosto).v("EXAME", a.CodExame).executa();
    }

    common::Sessao& sessao_;
    db::Connection& conexao_;
    db::Table& docs_;
    RunCobranca run_;
    ContaCobranca conta_;
    ComandoAceite itens_, lidos_, obs_, titulo_, linha_, nota_, ppra_, contaAdicional_, apagaAdicional_, nome_,
        ultimaCobranca_, moveReg_, novoReg_, cicloTitulo_, guardaPPRA_, descricaoExame_, nomePosto_, periodoEmpresa_,
        travaCadeia_, criaCadeia_, leCadeia_, gravaCadeia_, devolvido_, retomaDevolvido_, contrato_, guardaAdicional_,
        devolveMes_, mantemDevolvido_, leDispensado_, apagaDispensado_, dispensa_;
    ConferenciaContrato conferencia_;
    ConferenciaCondicoes condicoes_;
    std::unique_ptr<db::Table> contaBanco_;
    // Each generated document's companies with the days of their steps, as its run kept them.
    QHash<int, std::vector<PassosDaEmpresa>> passosDoc_;
    // The generated documents the review deleted, as the run kept them.
    std::vector<DocumentoExcluido> excluidos_;
    // Where each company held has reached, as read once held, then as this acceptance moves it.
    QHash<int, PassosGuardados> cadeias_;
};

// The acceptance's unit on the documents' connection: inside a form's unit (the session says so, never an open
// transaction) a mark in that form's transaction, which the form keeps or undoes; otherwise a transaction of its
// own. Left without being confirmed or undone (a failure on its way out), it is undone.
class UnidadeAceite {
public:
    UnidadeAceite(common::Sessao& sessao, db::Table& docs)
        : docs_(docs), conexao_(*docs.DatabaseName()), propria_(!sessao.EmUnidade(conexao_)) {
        if (propria_)
            conexao_.StartTransaction();
        else
            marca_ = conexao_.SetMark();
    }
    ~UnidadeAceite() {
        if (terminada_)
            return;
        try {
            Desfaz();
        } catch (...) {
            // Already on its way out with the failure that got here, which is what the user is told.
            os::logSwallowed("undoing a billing acceptance that failed");
        }
    }
    UnidadeAceite(const UnidadeAceite&) = delete;
    UnidadeAceite& operator=(const UnidadeAceite&) = delete;

    void Confirma() {
        if (propria_) {
            try {
                conexao_.Commit();
            } catch (const db::EngineError&) {
                recusada_ = true;
                throw;
            }
        }
        terminada_ = true;
    }
    // Undone: the document the acceptance had in edit and all it wrote, then the documents read again for the
    // review's grid. An undo the engine refuses as well (a full disk) is owed by the connection and made before
    // anything else is written: nothing for the user to do but what the first refusal says.
    void Desfaz() {
        terminada_ = true;
        try {
            if (docs_.State() == db::dsEdit || docs_.State() == db::dsInsert)
                docs_.Cancel();
            if (conexao_.InTransaction()) {
                if (propria_)
                    conexao_.Rollback();
                else
                    conexao_.RollbackToMark(marca_);
            } else if (recusada_) {
                conexao_.Rollback();  // the undo the refused commit owes, now where the engine lets it
            }
        } catch (const db::EngineError&) {
            os::logSwallowed("undoing a refused billing acceptance");
        }
        try {
            docs_.Refresh();
        } catch (const db::EngineError&) {
            os::logSwallowed("reading the billing documents again after a refused acceptance");
        }
    }

private:
    db::Table& docs_;
    db::Connection& conexao_;
    bool propria_;
    db::Connection::Mark marca_{};
    bool recusada_ = false;  // its commit refused
    bool terminada_ = false;
};

}  // namespace

void AceitaCobranca(common::Sessao& sessao, db::Table& TbCobr, db::Table& TbItCobr, db::Table& TbCobrObs,
                    const RunCobranca& run) {
    UnidadeAceite unidade(sessao, TbCobr);
    try {
        Aceite(sessao, TbCobr, TbItCobr, TbCobrObs, run).executa();
        unidade.Confirma();
    } catch (const RecusaAceite& r) {
        unidade.Desfaz();
        // Said once nothing is held any more.
        sessao.Msg().MsgAbortaUsuario(r.mensagem);
    } catch (const common::ErroDescarte&) {
        unidade.Desfaz();
        throw;
    } catch (const db::EngineError& e) {
        unidade.Desfaz();
        // As every refused save says it: the engine's words (a full disk's, to free it), and that nothing was kept.
        throw common::AlteracoesDescartadas(e);
    }
    TbCobr.First();
}

}  // namespace finance
