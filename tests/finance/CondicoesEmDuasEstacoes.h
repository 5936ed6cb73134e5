#pragma once
// PADARIA ALFA, a company as the company form saves one, billed on account 1 by workstation A while workstation B's
// clerk has it on B's company form: what an acceptance writes and the company's receivable, as B reads them.
#include <QDate>
#include <QStringList>

#include "ContratoEmDuasEstacoes.h"

#include "platform/db/Currency.h"

// PADARIA ALFA's contract with `contrato()` on top, and what `prepara()` makes, before A's run; B's session with
// the register forms.
class CondicoesEmDuasEstacoes : public ContratoEmDuasEstacoes {
public:
    using CobrancaFixture::cria;
    using PrincFixture::insere;
    using PrincFixture::sessao;

    void SetUp() override {
        ContratoEmDuasEstacoes::SetUp();
        if (HasFatalFailure())
            return;
        construtores::criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}, {"Carteira", "109"}, {"NossoNumero", 3000.0}});
        sessao->Banco().exec("UPDATE psystem SET PctISS = 2");
        construtores::Campos campos = empresaDoForm("PADARIA ALFA");
        campos.insert(contrato());
        c = cria(campos);
        prepara();
        // Billed up to February: March goes on from there.
        for (int e : {c, filial})
            if (e)
                insere("CtaCadeia", {{"CodCli", e}, {"DtaFimCobranca", QDate(2026, 2, 10)}, {"DtaFimValor", QDate(2026, 2, 10)},
                                     {"DtaFimExOcup", QDate(2026, 2, 10)}, {"DtaFimExComp", QDate(2026, 2, 10)},
                                     {"DtaFimFunc", QDate(2026, 2, 10)}});
    }
    virtual construtores::Campos contrato() const { return {}; }
    virtual void prepara() {}

    // A company as the company form saves one: its registration fields, and each field the run reads set.
    static construtores::Campos empresaDoForm(const char* nome) {
        return {{"Nome", nome}, {"Fantasia", nome}, {"Endereco_F", "RUA A, 1"}, {"Bairro_F", "CENTRO"},
                {"Cidade_F", "CAMPINAS"}, {"Cep_F", "13000000"}, {"CodCNAE", "86305"}, {"CodPrestadora", 1},
                {"Status", "0"}, {"DtaIniContrato", QDate(2025, 12, 10)}, {"QtdeFContrato", 0}, {"VlrAvaliacao", 0.0},
                {"VlrPPRA", 0.0}, {"VlrPPP", 0.0}, {"VlrExAd", 0.0}, {"VlrExDe", 0.0}, {"VlrExMF", 0.0},
                {"VlrExPe", 0.0}, {"VlrExRT", 0.0}};
    }

    // What an acceptance writes, as B reads it: the receivables and what they keep, the companies' registry extras,
    // the counters of receivables and nosso números.
    QStringList escrito() override {
        QStringList r;
        for (const char* t : {"CTAREC", "CtaRecMv", "CtaRecOb", "CtaPeriodo", "CtaCiclo", "CtaCicloAvulso", "CliAdReg"})
            r << QString("%1: %2").arg(t).arg(b->Banco().select(QString("SELECT count(*) FROM %1").arg(t)).rows[0][0].toInt());
        r << "CodDoctoInt " + b->Banco().select("SELECT Codigo FROM NroSeq WHERE Campo = 'CodDoctoInt'").rows.value(0).value(0).toString();
        for (const QVariantList& l : b->Banco().select("SELECT CodCtaInt, NossoNumero FROM CtaBanco ORDER BY CodCtaInt").rows)
            r << QString("NossoNumero %1: %2").arg(l[0].toInt()).arg(l[1].toDouble());
        return r;
    }
    // The company's receivable as B reads it: total, ISS, due date and account.
    QString titulo() {
        const QVariantList l =
            b->Banco()
                .select("SELECT VlrTotal, VlrISS, DtaVencimento, CodCtaInt FROM CTAREC WHERE CodCli = ?", {c})
                .rows.value(0);
        if (l.isEmpty())
            return "nenhum";
        return QString("%1; ISS %2; %3; conta %4")
            .arg(db::Currency::fromDouble(l[0].toDouble()).toString(), db::Currency::fromDouble(l[1].toDouble()).toString(),
                 l[2].toDate().toString("dd/MM/yyyy"))
            .arg(l[3].toInt());
    }

    int c = 0;
    int filial = 0;
};
