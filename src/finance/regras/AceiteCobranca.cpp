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
#include "finance/regras/GeracaoCobranca.h"
#include "finance/regras/ItensCobranca.h"
#include "finance/regras/RegistroCadeia.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

using db::Currency;

// One statement kept prepared for the whole acceptance; every value bound.
class ComandoAceite {
public:
    ComandoAceite(db::Connection& conexao, const QString& sql) : q_(&conexao) { q_.SQL = QStringList{sql}; }
    ComandoAceite& v(const char* nome, const QVariant& valor) {
        q_.ParamByName(QString::fromLatin1(nome)) = valor;
        return *this;
    }
    ComandoAceite& campo(const char* nome, const db::Field& f) {
        db::Param& p = q_.ParamByName(QString::fromLatin1(nome));
        if (f.IsNull())
            p.Clear();
        else if (f.DataType() == db::FieldType::Money)
            p.SetAsCurrency(f.AsCurrency());
        else if (f.DataType() == db::FieldType::Date)
            p.SetAsDate(f.AsDate());
        else if (f.DataType() == db::FieldType::Integer || f.DataType() == db::FieldType::SmallInt)
            p.SetAsInteger(f.AsInteger());
        else
            p.SetAsString(f.AsString());
        return *this;
    }
    // Answers the rows the statement changed.
    int executa() {
        q_.ExecSQL();
        return q_.RowsAffected();
    }
    db::Query& abre() {
        q_.Close();
        q_.Open();
        return q_;
    }

private:
    db::Query q_;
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

struct CicloEmpresa {
    bool achou = false;
    bool temReg = false;  // the company has its registry-extras row
    QString Nome;
    QString TipoEmpresa;
    QString TipoVencimento;
    int DiaFechamento = 0;
    int matriz = 0;  // the head office whose documents may carry its lines (a branch); 0: none
    CadeiaGuardada guardada;
    QDate inicioContrato;
    QDate ultima;
    bool vence = true;  // a periodic contract falls due in the month read (leCiclo)
    QDate inicioCiclo;  // the first day the cycle falling due counts its exams from

    bool periodico() const { return !TipoVencimento.isEmpty() && TipoVencimento != QLatin1String("0"); }
};

// What refuses an acceptance, said once the acceptance is undone: a company it would bill a second time (for
// the run's month, or for days an accepted title of it billed already), or a line of a contract charge removed
// from the company since the run was generated.
struct RecusaAceite {
    QString mensagem;
};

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
          ciclo_(conexao_, QStringLiteral("select c.Nome, c.TipoEmpresa, c.CodMatriz, c.TipoVencimento, c.DiaFechamento, "
                                          "c.DtaIniContrato, r.CodCli as TemReg, %1 from CLIENTES c %2 where c.CodCli = "
                                          ":CODCLI")
                               .arg(ColunasCadeiaGuardada(), JuncoesCadeiaGuardada())),
          linhasDoc_(conexao_, QStringLiteral("select distinct CodCli, DtaIniPeriodo, DtaFimPeriodo from %1 where "
                                              "CodDoctoInt = :DOC order by CodCli")
                                   .arg(itens.TableName())),
          nome_(conexao_, QStringLiteral("select Nome from CLIENTES where CodCli = :CODCLI")),
          filiais_(conexao_, QStringLiteral("select CodCli from CLIENTES where CodMatriz = :CODCLI and TipoEmpresa = '3' "
                                            "and Status = '0' order by CodCli")),
          moveReg_(conexao_, QStringLiteral("update CliAdReg set DtaUltCobranca = :VENC where CodCli = :CODCLI")),
          novoReg_(conexao_, QStringLiteral("insert into CliAdReg (CodCli, DtaUltCobranca) values (:CODCLI, :VENC)")),
          criaReg_(conexao_, QStringLiteral("insert into CliAdReg (CodCli, DtaFimCobranca) values (:CODCLI, :FIM)")),
          fimCiclo_(conexao_, QStringLiteral("update CliAdReg set DtaFimCiclo = :FIM where CodCli = :CODCLI")),
          cicloTitulo_(conexao_, QStringLiteral("insert into CtaCiclo (CodDoctoInt, CodCli, DtaCicloCobranca, DtaIniCiclo) "
                                                "values (:DOC, :CODCLI, :VENC, :INICIO)")),
          // A later run on an earlier working date never moves the chain back.
          fimPeriodo_(conexao_, QStringLiteral("update CliAdReg set DtaFimCobranca = case when DtaFimCobranca is null "
                                               "or DtaFimCobranca < :DEPOIS then :FIM else DtaFimCobranca end "
                                               "where CodCli = :CODCLI")),
          marcaTitulo_(conexao_, QStringLiteral("update CtaCadeia set DtaUltTitulo = :VENC where CodCli = :CODCLI")),
          // A date in "Última cobrança" no acceptance wrote for a title (typed, or an earlier version's) is kept
          // before the acceptance replaces it.
          guardaDigitada_(conexao_, QStringLiteral("insert into CtaCicloAvulso (CodCli, DtaCicloCobranca) select "
                                                   "r.CodCli, r.DtaUltCobranca from CliAdReg r join CtaCadeia k on "
                                                   "k.CodCli = r.CodCli where r.CodCli = :CODCLI and r.DtaUltCobranca is "
                                                   "not null and (k.DtaUltTitulo is null or k.DtaUltTitulo <> "
                                                   "r.DtaUltCobranca) and not exists (select 1 from CtaCicloAvulso a "
                                                   "where a.CodCli = r.CodCli and a.DtaCicloCobranca = r.DtaUltCobranca)")),
          apagaAvulso_(conexao_, QStringLiteral("delete from CtaCicloAvulso where CodCli = :CODCLI and DtaCicloCobranca = "
                                                ":VENC")),
          avulso_(conexao_, QStringLiteral("insert into CtaCicloAvulso (CodCli, DtaCicloCobranca, AnoMesCobranca, "
                                           "DtaFimPeriodo) values (:CODCLI, :VENC, :ANOMES, :FIM)")),
          guardaPPRA_(conexao_, QStringLiteral("insert into CtaPPRAP (CodDoctoInt, CodCli, DtaVencimento) values (:DOC, "
                                               ":CODCLI, :VENC)")),
          descricaoExame_(conexao_, QStringLiteral("select Descricao from EXAMES where CodExame = :EXAME")),
          nomePosto_(conexao_,
                     QStringLiteral("select Nome from PostoTra where CodCli = :CODCLI and CodPosto = :POSTO")),
          periodoEmpresa_(conexao_, QStringLiteral("insert into CtaPeriodo (CodDoctoInt, CodCli, DtaIniPeriodo, "
                                                   "DtaFimPeriodo, AnoMesCobranca) values (:DOC, :CODCLI, :INICIO, :FIM, "
                                                   ":ANOMES)")),
          // Billed again, a month given back keeps nothing apart any more.
          retomaDevolvido_(conexao_, QStringLiteral("delete from CtaPeriodoDevolvido where CodCli = :CODCLI and "
                                                    "AnoMesCobranca = :ANOMES")),
          guardaAdicional_(conexao_, QStringLiteral("insert into CtaCobrAd (CodDoctoInt, CodCli, CodPosto, CodExame, "
                                                    "Excluida, VlrUnitario, Qtde, TipoCobrAd, QtdeParcelas, QtdeFatura, "
                                                    "Calcula, CodUsuario, DtaCad) select :DOC, CodCli, CodPosto, CodExame, "
                                                    ":EXCLUIDA, VlrUnitario, Qtde, TipoCobrAd, QtdeParcelas, QtdeFatura, "
                                                    "Calcula, CodUsuario, DtaCad from CobrAd where CodCli = :CODCLI and "
                                                    "CodPosto = :POSTO and CodExame = :EXAME")),
          cadeia_(conexao_),
          registro_(conexao_),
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
    }

private:
    // Before anything is billed: every company the run bills (each document's own and each with lines on it)
    // has its registry-extras row written, which the acceptance does anyway to close the period, and so held
    // until the acceptance ends; only then are the month and the periods looked up. Another workstation
    // accepting the same company meanwhile meets that row and is refused; one that accepted it before has its
    // receivable committed by the time the row is free, and this acceptance finds it.
    void trava() {
        struct Periodo {
            int codCli, matriz, diaFechamento;
            PeriodoCobranca periodo;
        };
        std::vector<int> empresas;  // in the documents' order, each once
        std::vector<Periodo> periodos;
        QSet<int> vistas;
        for (docs_.First(); !docs_.Eof(); docs_.Next()) {
            const auto f = [this](const char* nome) -> db::Field& { return docs_[QString::fromLatin1(nome)]; };
            if (!f("CodDoctoIntF").IsNull() || f("TipoOrigem").AsString() != QLatin1String("0"))
                continue;
            const int codCli = f("CodCli").AsInteger();
            const auto data = [](const db::Field& d) { return d.IsNull() ? QDate() : d.AsDate(); };
            // Each company with lines here, with the period its lines were worked out for: a branch billed alone
            // before goes on from its own title, after the start of its head office's period. Lines added by
            // hand carry none: the document's.
            const PeriodoCobranca periodoDoc{data(f("DtaIniPeriodo")), data(f("DtaFimPeriodo"))};
            std::vector<std::pair<int, PeriodoCobranca>> doc;
            {
                db::Query& q = linhasDoc_.v("DOC", f("CodDoctoInt").AsInteger()).abre();
                for (; !q.Eof(); q.Next()) {
                    const int e = q[QStringLiteral("CodCli")].AsInteger();
                    const PeriodoCobranca daLinha{data(q[QStringLiteral("DtaIniPeriodo")]),
                                                  data(q[QStringLiteral("DtaFimPeriodo")])};
                    auto ja = std::find_if(doc.begin(), doc.end(), [e](const auto& d) { return d.first == e; });
                    if (ja == doc.end())
                        doc.emplace_back(e, daLinha.fim.isValid() ? daLinha : periodoDoc);
                    else if (daLinha.fim.isValid())
                        ja->second = daLinha;
                }
                q.Close();
            }
            if (doc.empty())
                continue;  // no receivable: nothing billed
            // The document's own company first, as its lines' order may not say.
            std::stable_partition(doc.begin(), doc.end(), [codCli](const auto& d) { return d.first == codCli; });
            if (doc.front().first != codCli)
                doc.insert(doc.begin(), {codCli, periodoDoc});
            const CicloEmpresa dono = leCiclo(codCli, 0, QDate());
            for (const auto& [e, periodo] : doc) {
                // A branch with lines here is this head office's; the document's own company may be a branch
                // billed alone, whose head office's documents carry its lines in other months.
                const int matriz = e == codCli ? dono.matriz : codCli;
                guardaCadeia(e, matriz);
                periodos.push_back({e, matriz, dono.DiaFechamento, periodo});
            }
            fechaPeriodos(doc);
            periodosDoc_.insert(f("CodDoctoInt").AsInteger(), doc);
            for (const auto& [e, periodo] : doc)
                if (!vistas.contains(e)) {
                    vistas.insert(e);
                    empresas.push_back(e);
                }
        }
        if (empresas.empty())
            return;
        const QSet<int> cobradas = EmpresasCobradasNoMes(conexao_, run_.Ano * 100 + run_.Mes);
        for (int e : empresas)
            if (cobradas.contains(e))
                throw RecusaAceite{
                    common::u("operação abortada. A empresa %1 já foi cobrada neste mês.").arg(nomeEmpresa(e))};
        // A month generated before another month of the company was accepted (on another workstation, say)
        // would bill that month's days again.
        for (const Periodo& p : periodos)
            if (const auto ja = cadeia_.JaCobrado(p.codCli, p.matriz, p.periodo, p.diaFechamento))
                throw RecusaAceite{
                    common::u("operação abortada. A empresa %1 já foi cobrada de %2 a %3: gere a cobrança de novo.")
                        .arg(nomeEmpresa(p.codCli), ja->inicio.toString(QStringLiteral("dd/MM/yyyy")),
                             ja->fim.toString(QStringLiteral("dd/MM/yyyy")))};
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
                const auto r = conferencia_.CobrancaAdicional(*a);
                if (r != ConferenciaContrato::Resultado::Igual)
                    throw RecusaAceite{
                        common::u("operação abortada. A Cobrança Adicional \"%1\" (%2) da empresa %3 foi %4 depois "
                                  "que esta cobrança foi gerada: gere a cobrança de novo.")
                            .arg(descricao(a->CodExame), local(a->CodCli, a->CodPosto), nomeEmpresa(a->CodCli),
                                 r == ConferenciaContrato::Resultado::Excluida ? common::u("excluída")
                                                                               : common::u("alterada"))};
            }
            if (l.codCliPPRA != 0 && l.corte.isValid() && !conferencia_.ParcelasPPRA(l.codCliPPRA, l.corte, l.parcelas))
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

    // At this program's first acceptance for a company, what its chain had outside the titles (RegistroCadeia).
    void guardaCadeia(int codCli, int matriz) { registro_.Guarda(codCli, matriz); }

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
        const QDate fimPeriodo = f("DtaFimPeriodo").IsNull() ? QDate() : f("DtaFimPeriodo").AsDate();
        const QDate inicioPeriodo = f("DtaIniPeriodo").IsNull() ? QDate() : f("DtaIniPeriodo").AsDate();
        // Generated documents carry the month they bill, so the same month is never billed twice.
        const bool gerado = f("TipoOrigem").AsString() == QLatin1String("0");
        const int codCli = f("CodCli").AsInteger();
        const bool avulso = f("Parcela").AsString() == QLatin1String("AD");
        const int mes = avulso ? vencimento.month() : run_.Mes;
        const int ano = avulso ? vencimento.year() : run_.Ano;
        const CicloEmpresa empresa = leCiclo(codCli, ano * 100 + mes, vencimento);
        const bool vence = empresa.achou && empresa.vence;
        tituloGerado_ = 0;
        if (!itens.empty()) {
            const int titulo = common::NroSeqAtual(sessao_, QStringLiteral("CodDoctoInt"), true);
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
                .v("ANOMES", gerado ? QVariant(run_.Ano * 100 + run_.Mes) : QVariant())
                .v("INIPERIODO", gerado && inicioPeriodo.isValid() ? QVariant(inicioPeriodo) : QVariant())
                .v("FIMPERIODO", gerado && fimPeriodo.isValid() ? QVariant(fimPeriodo) : QVariant())
                .executa();
            tituloGerado_ = gerado ? titulo : 0;
            // Each company it bills keeps its own period with the title (a branch's may differ from the title's),
            // which that company's chain reads, whoever its head office is later.
            if (gerado)
                for (const auto& [e, periodo] : periodosDoc_.value(doc))
                    if (periodo.fim.isValid())
                        periodoEmpresa_.v("DOC", titulo)
                            .v("CODCLI", e)
                            .v("INICIO", periodo.inicio.isValid() ? QVariant(periodo.inicio) : QVariant())
                            .v("FIM", periodo.fim)
                            .v("ANOMES", run_.Ano * 100 + run_.Mes)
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
        // Even emptied by hand, a document of a contract that fell due moves its last billing date.
        fimDocumento_ = fimPeriodo;
        anoMesDocumento_ = ano * 100 + mes;
        if (empresa.achou && empresa.periodico() && vence)
            gravaUltima(codCli, empresa.temReg, empresa.matriz, vencimento, empresa.inicioCiclo);
        if (empresa.TipoEmpresa == QLatin1String("1"))
            moveFiliais(codCli, empresa, empresa.achou && vence, vencimento, mes, ano);
        if (tituloGerado_ != 0)
            for (const auto& [e, periodo] : periodosDoc_.value(doc))
                retomaDevolvido_.v("CODCLI", e).v("ANOMES", run_.Ano * 100 + run_.Mes).executa();
    }

    // The period each company (the document's own and each billed on it) is billed to, written in its registry
    // extras, which holds the row for the acceptance (the chain reads that end only for a company never
    // accepted here); an empty end writes the row without changing it.
    void fechaPeriodos(const std::vector<std::pair<int, PeriodoCobranca>>& empresas) {
        for (const auto& [e, periodo] : empresas) {
            const QVariant valor = periodo.fim.isValid() ? QVariant(periodo.fim) : QVariant();
            if (fimPeriodo_.v("FIM", valor).v("CODCLI", e).v("DEPOIS", valor).executa() == 0)
                criaReg_.v("CODCLI", e).v("FIM", valor).executa();
        }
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

    // The company's contract kind and, with a month (year * 100 + month), the last billing date the run of that
    // month took for it.
    CicloEmpresa leCiclo(int codCli, int anoMes, const QDate& vencimento) {
        CicloEmpresa c;
        db::Query& q = ciclo_.v("CODCLI", codCli).abre();
        if (!q.Eof()) {
            c.achou = true;
            c.Nome = q[QStringLiteral("Nome")].AsString();
            c.TipoEmpresa = q[QStringLiteral("TipoEmpresa")].AsString();
            c.TipoVencimento = q[QStringLiteral("TipoVencimento")].AsString();
            c.DiaFechamento = q[QStringLiteral("DiaFechamento")].AsInteger();
            const db::Field& inicio = q[QStringLiteral("DtaIniContrato")];
            c.inicioContrato = inicio.IsNull() ? QDate() : inicio.AsDate();
            c.guardada = LeCadeiaGuardada(q);
            c.matriz = c.TipoEmpresa == QLatin1String("3") ? q[QStringLiteral("CodMatriz")].AsInteger() : 0;
            c.temReg = !q[QStringLiteral("TemReg")].IsNull();
        }
        q.Close();
        if (anoMes > 0 && c.achou && c.periodico()) {
            const CadeiaCobranca k = cadeia_.Le(codCli, c.matriz, anoMes, c.guardada, vencimento, c.DiaFechamento);
            const CicloDoMes ciclo = CicloDaCadeia(k, c.TipoVencimento, c.inicioContrato, c.DiaFechamento, vencimento,
                                                   anoMes % 100, anoMes / 100);
            c.ultima = ciclo.ultima;
            c.vence = ciclo.vence;
            c.inicioCiclo = ciclo.inicioCiclo;
        }
        return c;
    }

    void moveFiliais(int matriz, const CicloEmpresa& m, bool matrizVence, const QDate& vencimento, int mes, int ano) {
        std::vector<int> filiais;
        {
            db::Query& q = filiais_.v("CODCLI", matriz).abre();
            for (; !q.Eof(); q.Next())
                filiais.push_back(q[QStringLiteral("CodCli")].AsInteger());
            q.Close();
        }
        for (int codCli : filiais) {
            const CicloEmpresa f = leCiclo(codCli, ano * 100 + mes, vencimento);
            if (!f.periodico())
                continue;
            // Under a periodic head office the branch was billed on the head office's cycle; under a monthly
            // one on its own.
            const bool vence = m.periodico() ? matrizVence : f.vence;
            if (vence)
                gravaUltima(codCli, f.temReg, matriz, vencimento, m.periodico() ? m.inicioCiclo : f.inicioCiclo);
        }
    }

    void gravaUltima(int codCli, bool temReg, int matriz, const QDate& vencimento, const QDate& inicioCiclo) {
        guardaCadeia(codCli, matriz);
        guardaDigitada_.v("CODCLI", codCli).executa();
        ComandoAceite& cmd = temReg ? moveReg_ : novoReg_;
        cmd.v("CODCLI", codCli).v("VENC", vencimento).executa();
        // The cycle that falls due next starts after the period this one billed.
        if (fimDocumento_.isValid())
            fimCiclo_.v("FIM", fimDocumento_).v("CODCLI", codCli).executa();
        if (tituloGerado_ != 0) {
            // Kept with the title, which a later run follows: deleting the title takes the cycle back.
            cicloTitulo_.v("DOC", tituloGerado_)
                .v("CODCLI", codCli)
                .v("VENC", vencimento)
                .v("INICIO", inicioCiclo.isValid() ? QVariant(inicioCiclo) : QVariant())
                .executa();
            marcaTitulo_.v("VENC", vencimento).v("CODCLI", codCli).executa();
        } else {
            // No generated title (a document emptied by hand): kept on its own, with its month and period.
            apagaAvulso_.v("CODCLI", codCli).v("VENC", vencimento).executa();
            avulso_.v("CODCLI", codCli)
                .v("VENC", vencimento)
                .v("ANOMES", anoMesDocumento_)
                .v("FIM", fimDocumento_.isValid() ? QVariant(fimDocumento_) : QVariant())
                .executa();
        }
    }

    common::Sessao& sessao_;
    db::Connection& conexao_;
    db::Table& docs_;
    RunCobranca run_;
    ContaCobranca conta_;
    ComandoAceite itens_, lidos_, obs_, titulo_, linha_, nota_, ppra_, contaAdicional_, apagaAdicional_, ciclo_,
        linhasDoc_, nome_, filiais_, moveReg_, novoReg_, criaReg_, fimCiclo_, cicloTitulo_, fimPeriodo_,
        marcaTitulo_, guardaDigitada_, apagaAvulso_, avulso_, guardaPPRA_, descricaoExame_,
        nomePosto_, periodoEmpresa_, retomaDevolvido_, guardaAdicional_;
    LeituraCadeia cadeia_;
    RegistroCadeia registro_;
    ConferenciaContrato conferencia_;
    ConferenciaCondicoes condicoes_;
    std::unique_ptr<db::Table> contaBanco_;
    // Each document's companies with the period their lines bill (trava), the document's own first.
    QHash<int, std::vector<std::pair<int, PeriodoCobranca>>> periodosDoc_;
    QDate fimDocumento_;  // the period end of the document being accepted
    int tituloGerado_ = 0;  // the generated receivable written for it; 0: none
    int anoMesDocumento_ = 0;  // the month it bills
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
