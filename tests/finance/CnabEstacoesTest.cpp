// Two workstations on one data folder and a CNAB remittance: B chooses the receivables in the wizard and reviews
// them on "Arquivo Remessa"; meanwhile A changes one through its own forms, as their saves write it; then B presses
// "&Gerar Arquivo". A receivable changed, sent, settled or removed since B chose it refuses the whole file, the box
// naming each one with what it was and what it is now, and nothing of B's is written: no file, no mark, no counter
// of the account, the nosso número A printed kept. Chosen again, it goes out as it is now. With nothing changed the
// file is byte for byte the one made before this check.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "../support/GoldenFiles.h"
#include "CnabFixture.h"
#include "SegundaEstacao.h"
#include "common/CadastroAcao.h"
#include "common/FormularioPorNome.h"
#include "finance/UBxDocto.h"
#include "finance/UCtaRec.h"
#include "finance/UGerCnab.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/report/PreviewForm.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"

namespace {

using common::u;
using db::Currency;
using finance::TFrmCtaRec;
using finance::TFrmGerCnab;

const QString kPergunta = u("SUPER, esta operação irá gerar o arquivo CNAB. Deseja realmente prosseguir?");

class CnabEstacoes;

struct CasoEstacoes {
    const char* nome;
    int conta;     // the account B sends from
    bool avulso;   // with a receivable never printed (no nosso número) among those chosen
    // A's change, through A's forms, while B reviews its choice; none: A opens a title and saves it as it was.
    void (*acaoA)(CnabEstacoes&);
    // B's refusal, after "SUPER, operação abortada. " (each title's sentence, then the closing one); empty: the
    // file goes out, byte for byte the golden file `golden`.
    const char* recusa;
    const char* golden;
    bool refaz;  // chosen again after the refusal, the receivables go out as they are now
};

void PrintTo(const CasoEstacoes& c, std::ostream* os) { *os << c.nome; }

class CnabEstacoes : public ComSegundaEstacao<CnabFixture>, public ::testing::WithParamInterface<CasoEstacoes> {
public:
    using CnabFixture::bradesco;
    using CnabFixture::cliente;
    using CnabFixture::prestadora;

    void SetUp() override {
        ComSegundaEstacao<CnabFixture>::SetUp();
        // The 237 title has its item, as the receivables form requires to save it.
        insere("CtaRecMv", {{"CodDoctoInt", bradesco}, {"CodCli", 7}, {"CodPosto", 0}, {"CodExame", 1},
                            {"VlrUnitario", 99.9}, {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "5"}, {"Calcula", "0"}});
    }

    // A's receivables register on title `cod`.
    void editaA(int cod, const std::function<void(TFrmCtaRec&)>& passo) {
        abreRegistroEm(*sessao, modal, 30, "FrmCtaRec", sessao->Financeiro().TbCtaRec, "CodDoctoInt", cod, passo);
    }
    static void digita(TFrmCtaRec& f, QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        emit e->editingFinished();
        emit f.DtsTabela.updateData();
    }
    // A types the title's interest (its net value goes up by it) and saves.
    void jurosA(int cod, const QString& juros) {
        editaA(cod, [&](TFrmCtaRec& f) {
            digita(f, f.DBEdVlrJuros, juros);
            ui::press(f.BtnOk);
        });
    }
    void vencimentoA(int cod, const QString& data) {
        editaA(cod, [&](TFrmCtaRec& f) {
            digita(f, f.DBEdDtaVencimento, data);
            ui::press(f.BtnOk);
        });
    }
    // A chooses from one of the form's lists, as a click on an item does.
    static void escolheItem(QComboBox* lista, int indice) {
        lista->setCurrentIndex(indice);
        emit lista->activated(indice);
    }
    void contaA(int cod, int conta) {
        editaA(cod, [&](TFrmCtaRec& f) {
            escolheItem(f.DBLookupCBContaBanco, f.DBLookupCBContaBanco->findData(conta));
            ui::press(f.BtnOk);
        });
    }
    // "Situação" set by hand: 0 "Em carteira", 1 "Cobrança bancária", 2 "Em cartório".
    void situacaoA(int cod, int situacao) {
        editaA(cod, [&](TFrmCtaRec& f) {
            escolheItem(f.ComboBStatus, situacao);
            ui::press(f.BtnOk);
        });
    }
    void salvaA(int cod) {
        editaA(cod, [&](TFrmCtaRec& f) { ui::press(f.BtnOk); });
    }
    // "&Baixar" on 21/03/2026 for the whole net value.
    void baixaA(int cod) {
        editaA(cod, [&](TFrmCtaRec& f) {
            modal.expect("FrmBxDocto", [this](ui::Form& d) {
                auto& bx = static_cast<finance::TFrmBxDocto&>(d);
                db::DataSet& m = *bx.DtsCtaMov.DataSet();
                m["DtaEfetiva"].SetAsDate(QDate(2026, 3, 21));
                m["VlrEfetivo"].SetAsCurrency(Currency(150));
                messages.expectQuestion(true);
                ui::press(bx.BtnOk);
            });
            ui::press(f.BtnBaixar);
        });
    }
    // "Excluir" on the receivables register.
    void excluiA(int cod) {
        db::Table& t = sessao->Financeiro().TbCtaRec;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {cod}));
        common::CadastroAcao(*sessao, 30, common::CadastroExcluir);
        ASSERT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(cod)), 0);
    }
    // "Emitir boleto" on the A4 account: the title takes the account's next nosso número; the slip is shown.
    void imprimeBoletoA(int cod) {
        editaA(cod, [&](TFrmCtaRec& f) {
            modal.expect("FrmPreview", [](ui::Form& p) { ui::press(static_cast<report::PreviewForm&>(p).BtnClose); });
            f.ComboBTipoImpressao->setCurrentIndex(1);
            ui::press(f.BtnImpressao);
            ui::press(f.BtnCancelar);
        });
    }
    // A's own remittance from account 1, through its wizard.
    void remessaA() {
        auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
        auto& f = static_cast<TFrmGerCnab&>(*form);
        modal.expect("FrmGerCnab", [&](ui::Form&) {
            escolhe(f, 1);
            messages.expectQuestion(true, kPergunta);
            messages.expectInfo();
            ui::press(f.BtnGeraArquivo);
            f.Close();
        });
        form->ShowModal();
    }
    // A receivable of client 7 on account 1 never printed (no nosso número), whose slip the clinic prints.
    int semNossoNumero() {
        const int cod = criaReceber(sessao->Banco(), {{"CodCli", 7}, {"CodDocto", 1004}, {"Carteira", "109"},
                                                      {"BoletoImpressao", "1"}, {"VlrTotal", 40.0},
                                                      {"DtaVencimento", QDate(2026, 3, 30)}});
        insere("CtaRecMv", {{"CodDoctoInt", cod}, {"CodCli", 7}, {"CodPosto", 0}, {"CodExame", 1},
                            {"VlrUnitario", 40.0}, {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "5"}, {"Calcula", "0"}});
        sessao->Banco().exec("UPDATE CtaBanco SET TipoBoleto = '1', NossoNumero = 777 WHERE CodCtaInt = 1");
        return cod;
    }

    // The wizard on account `conta`: filtered, "Todos", "&Próximo >".
    static void escolhe(TFrmGerCnab& f, int conta) {
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(conta));
        f.DBLookupCBContaBancoCloseUp();
        f.LbFiltraTitulosClick();
        ui::press(f.BtnAdicionaTodos);
        ui::press(f.BtnProximo);
    }
    // What B may not write: every receivable's mark and number, the accounts' counters, the files of both banks.
    QString escrito() {
        QString s;
        for (const auto& linha :
             sessao->Banco()
                 .select("select CodDoctoInt, Status, DtaRemessa, NossoNumero from CTAREC order by CodDoctoInt")
                 .rows)
            for (const QVariant& v : linha)
                s += v.toString() + QLatin1Char('|');
        for (const auto& linha :
             sessao->Banco()
                 .select("select CodCtaInt, NossoNumero, RemessaNumero, RemessaDia, RemessaData from CtaBanco "
                         "order by CodCtaInt")
                 .rows)
            for (const QVariant& v : linha)
                s += v.toString() + QLatin1Char('|');
        for (const char* banco : {"341", "237"})
            for (const QFileInfo& i : QDir(pastaRemessa(banco)).entryInfoList(QDir::Files))
                s += i.fileName() + QLatin1Char(':') + QString::fromLatin1(lerArquivo(i.filePath()).toHex()) +
                     QLatin1Char('|');
        return s;
    }
    // The 341 detail of receivable `cod` in the file: nosso número, due date and value as the title has them now.
    void confereDetalhe341(const QString& caminho, int cod) {
        const auto titulo = sessao->Banco()
                                .select(QString("select NossoNumero, DtaVencimento, VlrTotal, VlrTxBanco, VlrJuros, "
                                                "VlrContrib, VlrISS, VlrIR, VlrDesconto from CTAREC where "
                                                "CodDoctoInt = %1")
                                            .arg(cod))
                                .rows.value(0);
        ASSERT_EQ(titulo.size(), 9);
        const QByteArray nosso = titulo[0].toString().toLatin1().rightJustified(8, '0');
        const QByteArray vencimento = titulo[1].toDate().toString("ddMMyy").toLatin1();
        double liquido = titulo[2].toDouble() + titulo[3].toDouble() + titulo[4].toDouble();
        for (int i = 5; i < 9; ++i)
            liquido -= titulo[i].toDouble();
        const qint64 centavos = qRound64(liquido * 100);
        bool achado = false;
        for (const QByteArray& l : lerArquivo(caminho).split('\n')) {
            if (!l.startsWith('1') || l.mid(37, 25).trimmed() != QByteArray::number(cod))
                continue;
            achado = true;
            EXPECT_EQ(l.mid(62, 8), nosso) << l.constData();
            EXPECT_EQ(l.mid(120, 6), vencimento) << l.constData();
            EXPECT_EQ(l.mid(126, 13), QByteArray::number(centavos).rightJustified(13, '0')) << l.constData();
        }
        EXPECT_TRUE(achado) << cod;
    }

    int extra = 0;  // a receivable a case adds
};

TEST_P(CnabEstacoes, TheFileCarriesTheReceivablesAsTheClerkChoseThem) {
    const CasoEstacoes& c = GetParam();
    if (c.avulso)
        extra = semNossoNumero();
    const QString banco = c.conta == 1 ? "341" : "237";
    auto form = common::CriaFormulario(*b, "FrmGerCnab");
    auto& f = static_cast<TFrmGerCnab&>(*form);
    modalB.expect("FrmGerCnab", [&](ui::Form&) {
        escolhe(f, c.conta);
        c.acaoA(*this);
        const QString antes = escrito();
        mensagensB.expectQuestion(true, kPergunta);
        if (!*c.recusa) {
            mensagensB.expectInfo();
            ui::press(f.BtnGeraArquivo);
            const QString caminho = pastaRemessa(banco) + "/" + f.EdNomeArquivo->text();
            checkGoldenFile(FINANCE_GOLDEN_DIR, c.golden, QString::fromLatin1(lerArquivo(caminho)));
            f.Close();
            return;
        }
        mensagensB.expectInfo(u("SUPER, operação abortada. ") + u(c.recusa) +
                              u("\nO arquivo de remessa não foi gerado. Refaça a seleção desses Títulos."));
        ui::press(f.BtnGeraArquivo);
        EXPECT_EQ(escrito(), antes);
        EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
        EXPECT_TRUE(f.BtnGeraArquivo->isEnabled());
        if (c.refaz) {
            // The clerk goes back, chooses again and sends: the receivables go out as they are now.
            ui::press(f.BtnAnterior);
            f.LbRemoveTodosClick();
            ui::press(f.BtnAdicionaTodos);
            ui::press(f.BtnProximo);
            mensagensB.expectQuestion(true, kPergunta);
            mensagensB.expectInfo();
            ui::press(f.BtnGeraArquivo);
            const QString caminho = pastaRemessa(banco) + "/" + f.EdNomeArquivo->text();
            EXPECT_EQ(linhas("CTAREC WHERE CodCtaInt = 1 AND Status <> '1'"), 0);
            for (const int cod : {cliente, prestadora, extra})
                if (cod)
                    confereDetalhe341(caminho, cod);
        }
        f.Close();
    });
    form->ShowModal();
    form.reset();
    EXPECT_EQ(messages.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    CnabRemessa, CnabEstacoes,
    ::testing::Values(
        // A opened a title and saved it as it was: the file goes out as before.
        CasoEstacoes{"nothing_changed_341", 1, false, [](CnabEstacoes& t) { t.salvaA(t.cliente); }, "",
                     "remessa_341_estacoes.txt", false},
        CasoEstacoes{"nothing_changed_237", 2, false, [](CnabEstacoes& t) { t.salvaA(t.bradesco); }, "",
                     "remessa_237_estacoes.txt", false},
        // The bank would be told 150,00 for a title now of 180,00.
        CasoEstacoes{"value_changed", 1, false, [](CnabEstacoes& t) { t.jurosA(t.cliente, "30,00"); },
                     "O Título 1001 foi alterado depois de selecionado: Valor 150,00, agora 180,00.", "", true},
        // ... a due date the title no longer has; the 237 counter stays.
        CasoEstacoes{"due_date_changed", 2, false, [](CnabEstacoes& t) { t.vencimentoA(t.bradesco, "05042026"); },
                     "O Título 1003 foi alterado depois de selecionado: Dt.Vencimento 02/04/2026, agora 05/04/2026.",
                     "", false},
        // A printed the slip meanwhile (777): the title keeps it, and the file would have given it another.
        CasoEstacoes{"nosso_numero_printed", 1, true, [](CnabEstacoes& t) { t.imprimeBoletoA(t.extra); },
                     "O Título 1004 foi alterado depois de selecionado: Nosso Número em branco, agora 777.", "", true},
        CasoEstacoes{"settled", 1, false, [](CnabEstacoes& t) { t.baixaA(t.cliente); },
                     "O Título 1001 não está mais em aberto no Contas a Receber: foi baixado em 21/03/2026.", "", false},
        CasoEstacoes{"removed", 1, false, [](CnabEstacoes& t) { t.excluiA(t.prestadora); },
                     "O Título 1002/2 não está mais em aberto no Contas a Receber: foi excluído.", "", false},
        // Every title that changed is named, in the order of the chosen rows (due date).
        CasoEstacoes{"several_titles_changed", 1, false,
                     [](CnabEstacoes& t) {
                         t.jurosA(t.cliente, "30,00");
                         t.excluiA(t.prestadora);
                     },
                     "O Título 1002/2 não está mais em aberto no Contas a Receber: foi excluído.\n"
                     "O Título 1001 foi alterado depois de selecionado: Valor 150,00, agora 180,00.",
                     "", false},
        // The title was moved to the other account: this bank would be told of a title no longer its own.
        CasoEstacoes{"account_changed", 1, false, [](CnabEstacoes& t) { t.contaA(t.cliente, 2); },
                     "O Título 1001 foi alterado depois de selecionado: Conta Bancária BANCO ITAU - Agência: 0057 - "
                     "Conta: 12345-7, agora BRADESCO - Agência: 1234-5 - Conta: 0076543-2.",
                     "", false},
        CasoEstacoes{"situation_set_by_hand", 1, false, [](CnabEstacoes& t) { t.situacaoA(t.cliente, 2); },
                     "O Título 1001 não está mais em aberto no Contas a Receber: Situação Em cartório.", "", false},
        // A sent both in a remittance of its own.
        CasoEstacoes{"sent_by_the_other", 1, false, [](CnabEstacoes& t) { t.remessaA(); },
                     "O Título 1002/2 não está mais em aberto no Contas a Receber: já enviado ao Banco em "
                     "10/03/2026.\nO Título 1001 não está mais em aberto no Contas a Receber: já enviado ao Banco "
                     "em 10/03/2026.",
                     "", false}),
    [](const ::testing::TestParamInfo<CasoEstacoes>& i) { return std::string(i.param.nome); });

}  // namespace
