// The work-accident report window: a new report filled from the registers (and from an absence), the
// dependent fields, the employer's document type, the code lookups and their searches, the CID-10 with the
// NTEP nexus, and who ends the employee row's transaction from each opener.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include "CatFixture.h"
#include "care/ComboSoLista.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/USearch.h"
#include "platform/ui/Abort.h"

namespace {

using care::TFrmCat;
using registers::TFrmFunciona;

class Cat : public CatFixture {};

QString campo(const db::DataSet& ds, const char* nome) { return ds[QString::fromLatin1(nome)].AsString(); }

// JOAO's new report takes the employer from the company and the worker from his registers (the CBO from the
// function's planning); an employee without documents or complementary data gets only what is filled.
TEST_F(Cat, NewReportIsFilledFromTheRegisters) {
    struct Caso {
        int codFunc;
        QString cbo, grau, rg, ctps, cidade;
    };
    for (const Caso& c : {Caso{100, "782510", "6", "123", "4455", "VALINHOS"}, Caso{103, "", "0", "", "", ""}}) {
        janela(true, [&](TFrmCat& f) {
            EXPECT_EQ(f.windowTitle(), u("Vesk - Comunicação de Acidente de Trabalho - CAT - Incluindo Novo Registro"));
            const db::Table& cat = atend().TbCat;
            EXPECT_GT(cat["CodCATInt"].AsInteger(), 0);
            EXPECT_EQ(cat["CodSetor"].AsInteger(), 7);
            EXPECT_EQ(cat["CodFuncao"].AsInteger(), 9);
            EXPECT_EQ(campo(cat, "CodCBO"), c.cbo) << c.codFunc;
            EXPECT_EQ(campo(cat, "Emitente") + campo(cat, "TipoCAT") + campo(cat, "Aposentado") +
                          campo(cat, "RegistroPolicial") + campo(cat, "HouveMorte"),
                      "00111");
            EXPECT_EQ(cat["DtaCad"].AsDate(), QDate(2026, 3, 10));
            EXPECT_EQ(campo(f.TbCatAd, "Nome_Empregador"), "ACME LTDA");
            EXPECT_EQ(campo(f.TbCatAd, "CodCNAE_Empregador"), "25110");
            EXPECT_EQ(campo(f.TbCatAd, "Cidade_Empregador"), "CAMPINAS");
            EXPECT_EQ(campo(f.TbCatAd, "GrauInstrucao"), c.grau) << c.codFunc;
            EXPECT_EQ(campo(f.TbCatAd, "NroRG"), c.rg);
            EXPECT_EQ(campo(f.TbCatAd, "Ctps"), c.ctps);
            EXPECT_EQ(campo(f.TbCatAd, "Cidade"), c.cidade);
            EXPECT_EQ(campo(f.TbCatAd, "LadoAtingido"), "0");
            EXPECT_TRUE(f.TbCatAtMed.IsEmpty());
            EXPECT_EQ(f.CNAE.EdDescricao->text(), "ESTRUTURAS METALICAS");
            EXPECT_EQ(f.LbNroDocto->text(), u("Nº do CNPJ"));
            f.PageCCat->SetActivePageIndex(1);
            EXPECT_EQ(f.ComboBSexo->currentIndex(), c.codFunc == 100 ? 0 : -1);
            EXPECT_EQ(f.EdDtaNasc->text(), c.codFunc == 100 ? "20/05/1980" : "");
            escreve(f.DBEdDtaEmissao, "05/03/2026");
            ui::press(f.BtnOk);
        }, c.codFunc);
        EXPECT_EQ(fun().State(), db::dsEdit);
        fun().Post();
    }
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(valores("SELECT CodFunc, DtaEmissao IS NOT NULL FROM CAT WHERE CodCATInt <> 71 ORDER BY CodFunc"),
              QStringList({"100|1", "103|1"}));
    EXPECT_EQ(linhas("CATAD WHERE CodCATInt <> 71"), 2);
    EXPECT_EQ(linhas("CATAtMed WHERE CodCATInt <> 71"), 0);
}

// Dates beside their "Calend" and masked codes show whole, however narrow the columns around them: a date cut to
// "3/02/2026" reads as another date.
TEST_F(Cat, DatesAndCodesShowWhole) {
    sessao->Banco().exec("UPDATE CATAD SET CtpsDtaEmissao = '2020-12-10', RGDtaEmissao = '2019-11-28' WHERE CodCATInt = 71");
    janela(false, [&](TFrmCat& f) {
        const struct {
            int pagina;
            const char* edit;
            const char* mostrado;
        } casos[] = {{0, "DBEdDtaEmissao", "03/02/2026"},      {0, "DBEdDtaObito", "04/02/2026"},
                     {1, "DBEdCtpsDtaEmissao", "10/12/2020"},  {1, "DBEdRGDtaEmissao", "28/11/2019"},
                     {2, "DBEdDtaAcidente", "02/02/2026"},     {2, "DBEdCNPJCGC_Acidente", "99.888.777/0001-66"},
                     {4, "DBEdDtaAtestado", "02/02/2026"}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.edit);
            f.PageCCat->SetActivePageIndex(c.pagina);
            QApplication::processEvents();
            const auto* e = f.findChild<QLineEdit*>(c.edit);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->text(), c.mostrado);
            EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()) + 8, e->width()) << e->width();
        }
        ui::press(f.BtnCancelar);
    });
    fun().Cancel();
}

// Every date of the report is typed as every date edit: digits into dd/mm/yyyy, stored with the report.
TEST_F(Cat, EveryDateTakesTypedDigits) {
    const struct {
        int pagina;
        const char* edit;
        const char* digitos;
        const char* tabela;
        const char* campo;
    } casos[] = {{0, "DBEdDtaEmissao", "15122026", "CAT", "DtaEmissao"},
                 {0, "DBEdDtaObito", "16122026", "CATAD", "DtaObito"},
                 {1, "DBEdCtpsDtaEmissao", "17122026", "CATAD", "CtpsDtaEmissao"},
                 {1, "DBEdRGDtaEmissao", "18122026", "CATAD", "RGDtaEmissao"},
                 {2, "DBEdDtaAcidente", "19122026", "CAT", "DtaAcidente"},
                 {2, "DBEdDtaUltTrabalho", "20122026", "CAT", "DtaUltTrabalho"},
                 {4, "DBEdDtaAtestado", "21122026", "CATAtMed", "DtaAtestado"}};
    janela(false, [&](TFrmCat& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.edit);
            f.PageCCat->SetActivePageIndex(c.pagina);
            QApplication::processEvents();
            auto* e = f.findChild<ui::DBEdit*>(c.edit);
            ASSERT_NE(e, nullptr);
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, c.digitos);
            EXPECT_EQ(e->displayText(), QString::fromLatin1(c.digitos).insert(4, '/').insert(2, '/'));
        }
        f.DBEdNroCAT->setFocus();
        ui::press(f.BtnOk);
    });
    ASSERT_EQ(fun().State(), db::dsEdit);
    fun().Post();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const QString data = QString::fromLatin1(c.digitos);
        EXPECT_EQ(valores(QStringLiteral("SELECT %1 FROM %2 WHERE CodCATInt = 71").arg(c.campo, c.tabela)),
                  QStringList{data.mid(4) + "-" + data.mid(2, 2) + "-" + data.left(2)});
    }
}

// The date of issue is required; "&Confirma" on a report left untouched only closes.
TEST_F(Cat, DateOfIssueRequired) {
    janela(true, [&](TFrmCat& f) {
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Emissão da CAT."));
        ui::press(f.BtnOk);
        EXPECT_TRUE(f.isVisible());
        messages.expectQuestion(true, u(kSair));
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(fun().State(), db::dsEdit);  // the cancelled insert's employee row, left to its opener
    fun().Cancel();
    janela(false, [&](TFrmCat& f) {
        EXPECT_EQ(f.windowTitle(), u("Vesk - Comunicação de Acidente de Trabalho - CAT - Visualizando Registro"));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(fun().State(), db::dsBrowse);
    EXPECT_EQ(linhas("CAT"), 1);
}

// Without a number the row the caller inserted is cancelled and the window closes.
TEST_F(Cat, NoRecordNumberLeavesNothingInInsert) {
    sessao->Banco().exec("DELETE FROM NroSeq WHERE Campo = 'CodCATInt'");
    ASSERT_TRUE(fun().Locate("CodFunc", {100}));
    atend().TbCat.Append();
    messages.expectInfo();
    modal.expect("FrmCat", [](ui::Form& f) { EXPECT_EQ(f.ModalResult(), ui::Form::mrCancel); });
    sessao->Fabricas().Cria("FrmCat", *sessao)->ShowModal();
    EXPECT_EQ(atend().TbCat.State(), db::dsBrowse);
    fun().Cancel();
    EXPECT_EQ(linhas("CAT"), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// "Data Óbito" follows whichever of "Tipo da CAT" and "Houve morte?" changed last; the accident's company
// fields, the police report and the treatment length follow their questions.
TEST_F(Cat, DependentFieldsInBothOrders) {
    janela(true, [&](TFrmCat& f) {
        EXPECT_TRUE(f.DBEdDtaObito->ReadOnly());
        escolhe(f.DBComboBTipoCAT, 2);
        EXPECT_FALSE(f.DBEdDtaObito->ReadOnly());
        EXPECT_TRUE(f.BtnDtaObito->isEnabled());
        f.PageCCat->SetActivePageIndex(2);
        EXPECT_TRUE(f.DBEdDtaObito->ReadOnly());  // the accident page shows "Houve morte?" = "Não"
        escolhe(f.DBComboBHouveMorte, 0);
        EXPECT_FALSE(f.DBEdDtaObito->ReadOnly());
        escolhe(f.DBComboBTipoCAT, 0);
        EXPECT_TRUE(f.DBEdDtaObito->ReadOnly());
        escolhe(f.DBComboBTipoCAT, 2);
        escolhe(f.DBComboBHouveMorte, 1);
        EXPECT_TRUE(f.DBEdDtaObito->ReadOnly());
        EXPECT_FALSE(f.BtnDtaObito->isEnabled());

        EXPECT_TRUE(f.DBEdEmpresaAcidente->ReadOnly());
        escolhe(f.DBComboBLocalAcidente, 1);
        EXPECT_FALSE(f.DBEdEmpresaAcidente->ReadOnly());
        EXPECT_FALSE(f.DBEdUFAcidente->ReadOnly());
        escolhe(f.DBComboBLocalAcidente, 2);
        EXPECT_TRUE(f.DBEdCNPJAcidente->ReadOnly());
        EXPECT_TRUE(f.DBEdNroBOPolicial->ReadOnly());
        escolhe(f.DBComboBRegistroPolicial, 0);
        EXPECT_FALSE(f.DBEdNroBOPolicial->ReadOnly());
        f.PageCCat->SetActivePageIndex(4);
        EXPECT_EQ(f.DBComboBHouveInternacao->currentIndex(), -1);  // no certificate yet
        EXPECT_TRUE(f.DBEdDuracaoTratamento->ReadOnly());
        escolhe(f.DBComboBHouveInternacao, 0);
        EXPECT_FALSE(f.DBEdDuracaoTratamento->ReadOnly());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    fun().Cancel();
}

// The document type names the number and its mask; switching resets the number (zeros for CPF and CEI,
// empty for CNPJ).
TEST_F(Cat, DocumentTypesWithMasksAndResets) {
    janela(true, [&](TFrmCat& f) {
        struct Caso {
            int indice;
            const char* rotulo;
            QString numero;
            const char* mascara;
        };
        for (const Caso& c : {Caso{0, "Nº do CPF", "00000000000", "999.999.999-99;0; "},
                              Caso{2, "Nº do CEI", "000000000000", "99.999.99999/9-9;0; "},
                              Caso{1, "Nº do CNPJ", "", "99.999.999/9999-99;0; "}}) {
            tipoDocto(f, c.indice);
            EXPECT_EQ(campo(f.TbCatAd, "TipoDocto_Empregador"), QString::number(c.indice));
            EXPECT_EQ(f.LbNroDocto->text(), u(c.rotulo));
            EXPECT_EQ(campo(f.TbCatAd, "NroDocto_Empregador"), c.numero) << c.rotulo;
            EXPECT_TRUE(f.TbCatAd["NroDocto_Empregador"].IsNull() == c.numero.isEmpty());
            EXPECT_EQ(f.DBEdNroDocto->Mask().qtInputMask(), ui::EditMask(QString::fromLatin1(c.mascara)).qtInputMask());
        }
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    fun().Cancel();
}

// Codes typed and left: a code of the other CATTAB list, an unknown one and text are refused; an empty one
// clears the description; the doctor's code must be a whole number and is bound, never written into the
// statement.
TEST_F(Cat, CodeLookups) {
    janela(false, [&](TFrmCat& f) {
        f.PageCCat->SetActivePageIndex(2);
        EXPECT_EQ(f.AgenteCausador.EdDescricao->text(), "ESCADA");
        EXPECT_EQ(f.SituacaoGeradora.EdDescricao->text(), "QUEDA DE ALTURA");
        EXPECT_EQ(f.ParteCorpo.EdDescricao->text(), "MAO");
        f.PageCCat->SetActivePageIndex(4);
        EXPECT_EQ(f.Medico.EdDescricao->text(), "ANA MEDICA");
        EXPECT_EQ(f.Unidade.EdDescricao->text(), "CLINICA VIDA");
        const QString naoEncontrado = u("SUPER, código não encontrado. Favor digitar novamente!");
        const QString naoEncontrato = u("SUPER, código não encontrato. Favor digitar novamente!");
        struct Caso {
            const care::CodigoCAT* codigo;
            QString texto;
            QString descricao;
            QString recusa;  // the message of a refused code
        };
        for (const Caso& c : {Caso{&f.AgenteCausador, "050600007", "", naoEncontrado},
                              Caso{&f.AgenteCausador, "999999999", "", naoEncontrado},
                              Caso{&f.AgenteCausador, "", "", ""},
                              Caso{&f.SituacaoGeradora, "050600007", "QUEDA DE ALTURA", ""},
                              Caso{&f.ParteCorpo, "753030000", "MAO", ""},
                              Caso{&f.EspecificAcidente, "3", "GALPAO", ""},
                              Caso{&f.EspecificAcidente, "3x", "", naoEncontrado},
                              Caso{&f.Medico, "10 OR 1=1", "", naoEncontrato},
                              Caso{&f.Medico, "1", "", naoEncontrato},
                              Caso{&f.Medico, "10", "ANA MEDICA", ""},
                              Caso{&f.Medico, "", "", ""}}) {
            c.codigo->DBEdCodigo->SetText(c.texto);
            if (c.recusa.isEmpty()) {
                f.CodigoExit(*c.codigo);
            } else {
                messages.expectInfo(c.recusa);
                EXPECT_THROW(f.CodigoExit(*c.codigo), ui::Abort) << c.texto.toStdString();
            }
            EXPECT_EQ(c.codigo->EdDescricao->text(), c.descricao) << c.texto.toStdString();
        }
        EXPECT_EQ(atend().TbCat.State(), db::dsBrowse);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(fun().State(), db::dsBrowse);
}

// The CATTAB search lists one kind and marks the catalog with it; the catalog's own filter and mark come back
// whatever ends the search: a row chosen, the search cancelled, or the write of the chosen row refused.
TEST_F(Cat, CatalogFilterPutBackOnEveryWayOut) {
    addUser(2, "LEIA", "abc", "N", {{"CCat", "1"}});
    db::Table& tab = sessao->Catalogos().TbCatTAB;
    tab.Open();
    tab.SetFilter("Descricao <> ''");
    tab.SetFiltered(false);
    tab.Tag = 7;
    const auto confere = [&] {
        EXPECT_EQ(tab.Filter(), "Descricao <> ''");
        EXPECT_FALSE(tab.Filtered());
        EXPECT_EQ(tab.Tag, 7);
    };
    const auto busca = [&](TFrmCat& f, const care::CodigoCAT& c, bool escolhe, const char* linha, int marca) {
        modal.expect("FrmSearch", [&, escolhe, linha, marca](ui::Form& w) {
            EXPECT_TRUE(tab.Filtered());
            EXPECT_EQ(tab.RecordCount(), 1);
            EXPECT_EQ(tab["CodTabela"].AsString(), linha);
            EXPECT_EQ(tab.Tag, marca);
            auto& s = static_cast<common::TFrmSearch&>(w);
            ui::press(escolhe ? s.BtnOk : s.BtnCancelar);
        });
        ui::press(c.BtnBusca);
        confere();
    };
    janela(false, [&](TFrmCat& f) {
        f.PageCCat->SetActivePageIndex(2);
        busca(f, f.SituacaoGeradora, false, "050600007", 1);
        EXPECT_EQ(atend().TbCat.State(), db::dsBrowse);
        busca(f, f.AgenteCausador, true, "010203004", 0);
        EXPECT_EQ(campo(f.TbCatAd, "CodAgenteCausador"), "010203004");
        EXPECT_EQ(atend().TbCat.State(), db::dsEdit);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    fun().Cancel();
    logAs("LEIA");
    janela(false, [&](TFrmCat& f) {
        f.PageCCat->SetActivePageIndex(2);
        messages.expectInfo(u("Usuário não habilitado(a) para executar esta opcão."));
        busca(f, f.AgenteCausador, true, "010203004", 0);
        EXPECT_EQ(atend().TbCat.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(fun().State(), db::dsBrowse);
}

// A CID-10 with a nexus to the employer's CNAE asks first: No leaves the certificate as it was, Yes writes the
// nexus and shows the panel; one outside the ranges writes "1" without asking. A report without a certificate
// gets its row, with its defaults, at the first change on the page.
TEST_F(Cat, CidWithAndWithoutNexus) {
    const QString pergunta = u("SUPER, ATENÇÂO. Essa Doença (M54.5) tem Nexo Causal com o CNAE do Empregador (2511), "
                               "conforme o intervalo da CID-10 (M40 - M54) do NTEP. Deseja realmente prosseguir?");
    janela(true, [&](TFrmCat& f) {
        f.PageCCat->SetActivePageIndex(4);
        EXPECT_FALSE(f.BtnExcluiCID10->isEnabled());
        messages.expectQuestion(false, pergunta);
        cid(f, "M545");
        EXPECT_TRUE(f.TbCatAtMed.IsEmpty());
        EXPECT_TRUE(f.EdCID10->text().isEmpty());
        messages.expectQuestion(true, pergunta);
        cid(f, "M545");
        ASSERT_FALSE(f.TbCatAtMed.IsEmpty());
        EXPECT_EQ(campo(f.TbCatAtMed, "CID10") + campo(f.TbCatAtMed, "Nexo") + campo(f.TbCatAtMed, "HouveInternacao") +
                      campo(f.TbCatAtMed, "AfastadoTratamento"),
                  "M545011");
        EXPECT_EQ(f.EdCID10->text(), "M54.5");
        EXPECT_EQ(f.EdDscCID10->text(), "DOENCA M545");
        EXPECT_TRUE(f.PanelNexo->isVisibleTo(&f));
        EXPECT_TRUE(f.BtnExcluiCID10->isEnabled());
        cid(f, "S610");
        EXPECT_EQ(campo(f.TbCatAtMed, "Nexo"), "1");
        EXPECT_FALSE(f.PanelNexo->isVisibleTo(&f));
        messages.expectQuestion(true, u("SUPER, Deseja realmente excluir ( Deletar ) o Códido da CID10 do Atestado?"));
        ui::press(f.BtnExcluiCID10);
        EXPECT_TRUE(f.TbCatAtMed["CID10"].IsNull());
        EXPECT_FALSE(f.BtnExcluiCID10->isEnabled());
        escreve(f.DBEdDtaEmissao, "05/03/2026");
        ui::press(f.BtnOk);
    });
    fun().Post();
    EXPECT_EQ(valores("SELECT CID10, Nexo, HouveInternacao FROM CATAtMed WHERE CodCATInt <> 71"),
              QStringList({"-|1|1"}));
    // A saved nexus shows its panel when the page opens.
    janela(false, [&](TFrmCat& f) {
        f.PageCCat->SetActivePageIndex(4);
        EXPECT_TRUE(f.PanelNexo->isVisibleTo(&f));
        EXPECT_EQ(f.EdCID10->text(), "M54.5");
        ui::press(f.BtnOk);
    });
}

// The first change of a certificate field on a report without one inserts the row with its defaults.
TEST_F(Cat, CertificateRowAtTheFirstChange) {
    janela(true, [&](TFrmCat& f) {
        f.PageCCat->SetActivePageIndex(4);
        escolhe(f.DBComboBAfastadoTratamento, 0);
        ASSERT_EQ(f.TbCatAtMed.State(), db::dsInsert);
        EXPECT_EQ(campo(f.TbCatAtMed, "HouveInternacao") + campo(f.TbCatAtMed, "AfastadoTratamento") +
                      campo(f.TbCatAtMed, "Nexo"),
                  "101");
        EXPECT_EQ(f.TbCatAtMed["CodCATInt"].AsInteger(), atend().TbCat["CodCATInt"].AsInteger());
        escreve(f.DBEdDtaEmissao, "05/03/2026");
        ui::press(f.BtnOk);
    });
    fun().Post();
    EXPECT_EQ(valores("SELECT AfastadoTratamento FROM CATAtMed WHERE CodCATInt <> 71"), QStringList({"0"}));
}

// From the employee form the report joins the employee's transaction: the form's save keeps it. Closing the
// window unsaved cancels the report, the mother's name and puts back the sex changed there, so the form's
// next save stores nothing of it.
TEST_F(Cat, FromTheEmployeeFormItsSaveOrCancelDecides) {
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(5);
        modal.expect("FrmCat", [&](ui::Form& w) {
            auto& c = static_cast<TFrmCat&>(w);
            c.PageCCat->SetActivePageIndex(1);
            c.ComboBSexo->setCurrentIndex(1);
            emit c.ComboBSexo->activated(1);
            EXPECT_EQ(fun()["Sexo"].AsString(), "1");
            digita(c.DBEdNomeMae, "JOANA");
            messages.expectQuestion(true, u(kSair));
            ui::press(c.BtnCancelar);
        });
        ui::press(f.BtnNovoCat);
        EXPECT_EQ(fun()["Sexo"].AsString(), "0");
        EXPECT_EQ(atend().TbCat.State(), db::dsBrowse);
        // The employee row is still in edit: the form saves it first, with the sex as it was.
        messages.expectQuestion(true, u("SUPER, para continuar é necessário salvar (Gravar) as informações até o "
                                        "momento. Deseja realmente prosseguir?"));
        modal.expect("FrmCat", [&](ui::Form& w) {
            auto& c = static_cast<TFrmCat&>(w);
            c.PageCCat->SetActivePageIndex(1);
            c.ComboBSexo->setCurrentIndex(1);
            emit c.ComboBSexo->activated(1);
            escreve(c.DBEdDtaEmissao, "06/03/2026");
            ui::press(c.BtnOk);
        });
        ui::press(f.BtnNovoCat);
        EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
        ui::press(f.BtnOk);
    });
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(valores("SELECT Sexo FROM FUNCIONA WHERE CodFunc = 100"), QStringList({"1"}));
    EXPECT_EQ(valores("SELECT NomeMae FROM FuncComp WHERE CodFunc = 100"), QStringList({"MARIA"}));
    EXPECT_EQ(linhas("CAT WHERE DtaEmissao = ?", {QDate(2026, 3, 6)}), 1);
    EXPECT_EQ(linhas("CAT"), 2);
}

// Linked to the reception desk's employee source the window ends the transaction itself: "&Confirma" commits
// the report with the sex and the mother's name; "C&ancelar" leaves nothing pending, not even the sex.
TEST_F(Cat, LinkedToTheDeskTheWindowCommitsOrRollsBack) {
    RecepcaoFalsa recepcao(context, fun());
    db::Table& cat = atend().TbCat;
    cat.SetMasterSource(&recepcao.Fonte());
    const auto volta = qScopeGuard([&] { cat.SetMasterSource(&sessao->Cadastros().DtsFunciona); });
    for (const bool confirma : {false, true}) {
        janela(true, [&](TFrmCat& f) {
            EXPECT_TRUE(f.LigadoRecepcao());
            f.PageCCat->SetActivePageIndex(1);
            f.ComboBSexo->setCurrentIndex(1);
            emit f.ComboBSexo->activated(1);
            digita(f.DBEdNomeMae, "JOANA");
            escreve(f.DBEdDtaEmissao, "06/03/2026");
            if (confirma) {
                ui::press(f.BtnOk);
            } else {
                messages.expectQuestion(true, u(kSair));
                ui::press(f.BtnCancelar);
            }
        });
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction()) << confirma;
        EXPECT_EQ(fun().State(), db::dsBrowse);
        EXPECT_EQ(valores("SELECT Sexo FROM FUNCIONA WHERE CodFunc = 100"), QStringList({confirma ? "1" : "0"}));
        EXPECT_EQ(valores("SELECT NomeMae FROM FuncComp WHERE CodFunc = 100"),
                  QStringList({confirma ? "JOANA" : "MARIA"}));
        EXPECT_EQ(linhas("CAT"), confirma ? 2 : 1);
    }
}

// Made while the absence window is open the report carries the absence: its code, sector, function, date of
// exit as date of issue, and a certificate from unit 1 with the absence's doctor.
TEST_F(Cat, FromAnAbsence) {
    auto& b = sessao->Banco();
    b.insertRow("Absentei", {"CodCli", "CodFunc", "CodAbsenteismo", "CodSetor", "CodFuncao", "DtaSaida", "CodMedico"},
                {1, 100, 61, 8, 9, QDate(2026, 3, 2), 10});
    atend().TbAbsentei.Refresh();
    ui::Form ausencia(context, QStringLiteral("FrmAbsenteismo"));
    janela(true, [&](TFrmCat& f) {
        const db::Table& cat = atend().TbCat;
        EXPECT_EQ(cat["CodAbsenteismo"].AsInteger(), 61);
        EXPECT_EQ(cat["CodSetor"].AsInteger(), 8);
        EXPECT_EQ(cat["DtaEmissao"].AsDate(), QDate(2026, 3, 2));
        EXPECT_EQ(f.TbCatAtMed.State(), db::dsInsert);
        EXPECT_EQ(f.TbCatAtMed["CodUnidade"].AsInteger(), 1);
        EXPECT_EQ(f.TbCatAtMed["CodMedico"].AsInteger(), 10);
        EXPECT_EQ(campo(f.TbCatAtMed, "HouveInternacao") + campo(f.TbCatAtMed, "Nexo"), "11");
        ui::press(f.BtnOk);
    });
    fun().Post();
    EXPECT_EQ(valores("SELECT CodAbsenteismo, DtaEmissao IS NOT NULL FROM CAT WHERE CodCATInt <> 71"),
              QStringList({"61|1"}));
    EXPECT_EQ(valores("SELECT CodUnidade, CodMedico FROM CATAtMed WHERE CodCATInt <> 71"), QStringList({"1|10"}));
}

}  // namespace
