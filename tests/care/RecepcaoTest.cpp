// The reception desk: company entry, the employee searches, the exam-result search, the actions' refusals and the
// main window's tables put back however the desk ends.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "care/UEmpAten.h"
#include "care/UExamSol.h"
#include "common/FormulariosAbertos.h"
#include "platform/ui/OpenForms.h"
#include "common/Periodo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"

using care::TFrmEmpAtend;

namespace {

const QString kNaoEncontrado = u("SUPER, código não encontrado. Favor digitar novamente!");

class Recepcao : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET CodPrestadora = 1");
        criaEmpresa(b, {{"CodCli", 3}, {"Nome", "SEM PRESTADORA"}, {"CodPrestadora", 77}});
        criaFuncionario(b, 1, {{"CodFunc", 104}, {"Nome", "ANA D'AVILA"}, {"NroRG", "77'1"}, {"CodSetor", 7}});
        // The employee form's fixture leaves the company on its last row: the desk finds it itself.
        sessao->Cadastros().TbClientes.First();
    }
    // The desk shown modally; `passo` drives it and closes it (OK) unless it closed it itself.
    void balcao(const std::function<void(TFrmEmpAtend&)>& passo) {
        modal.expect("FrmEmpAtend", [&](ui::Form& f) {
            auto& d = static_cast<TFrmEmpAtend&>(f);
            passo(d);
            if (d.Modal() && d.ModalResult() == 0)
                ui::press(d.BtnOk);
        });
        sessao->Fabricas().Cria("FrmEmpAtend", *sessao)->ShowModal();
    }
    static void empresa(TFrmEmpAtend& d, const QString& codigo) {
        d.EdCodCli->setText(codigo);
        emit d.EdCodCli->editingFinished();
    }
    static void ordem(TFrmEmpAtend& d, const QString& rotulo) {
        d.ComboBOrdem->setCurrentText(rotulo);
        emit d.ComboBOrdem->activated(d.ComboBOrdem->currentIndex());
    }
    static void busca(TFrmEmpAtend& d, const QString& texto) {
        d.EdBusca->setText(texto);
        emit d.EdBusca->returnPressed();
    }
    // The values of one field over the rows of a dataset, in its order.
    static QStringList coluna(db::DataSet& ds, const char* campo) {
        QStringList r;
        if (!ds.Active())
            return r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds[campo].AsString();
        ds.First();
        return r;
    }
    static QStringList camposGrade(const ui::DBGrid* g) {
        QStringList r;
        for (const ui::GridColumn& c : g->Columns())
            r << c.field;
        return r;
    }
    struct Ligacao {
        db::DataSource* mestre;
        QString campos, indice;
        bool ativa;
        bool operator==(const Ligacao&) const = default;
    };
    QList<Ligacao> ligacoes() {
        QList<Ligacao> r;
        for (db::Table* t : {&sessao->Cadastros().TbFunciona, &atend().TbExameCli, &atend().TbExameAso,
                             &atend().TbAbsentei, &atend().TbCat})
            r << Ligacao{t->MasterSource(), t->MasterFields(), t->IndexFieldNames(), t->Active()};
        r << Ligacao{nullptr, QString(), sessao->Cadastros().TbClientes.IndexFieldNames(), true};
        return r;
    }
};

TEST_F(Recepcao, CompanyEntry) {
    const struct {
        const char* nome;
        const char* codigo;
        const char* mensagem;  // after the user's name
        const char* nomeEmpresa;
        bool funcionario, atende;
    } casos[] = {
        {"empty", "", nullptr, "", false, false},
        {"unknown", "99", "código não encontrado. Favor digitar novamente!", "", false, false},
        {"not a number", "1,5", "código não encontrado. Favor digitar novamente!", "", false, false},
        {"pasted text", "1' OR '1", "código não encontrado. Favor digitar novamente!", "", false, false},
        {"no provider", "3", "ocorreu um erro. O sistema não conseguiu encontrar a Prestadora desta Empresa.",
         "", false, false},
        {"no employees", "2", nullptr, "OUTRA", true, false},
        {"employees", " 1 ", nullptr, "ACME LTDA", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        balcao([&](TFrmEmpAtend& d) {
            d.EdCodCli->setFocus();
            if (c.mensagem)
                messages.expectInfo(u("SUPER, ") + u(c.mensagem));
            empresa(d, u(c.codigo));
            EXPECT_EQ(messages.pending(), 0);
            if (c.mensagem) {
                EXPECT_EQ(d.EdCodCli->text(), u(c.codigo)) << "the code stays to be corrected";
                return;
            }
            EXPECT_EQ(d.EdNomeCli->text(), u(c.nomeEmpresa));
            EXPECT_EQ(d.BtnFuncionario->isEnabled(), c.funcionario);
            for (QPushButton* b : {d.BtnExame, d.BtnAbsenteismo, d.BtnCat})
                EXPECT_EQ(b->isEnabled(), c.atende);
            EXPECT_EQ(d.PanelHistorico->isHidden(), !c.atende);
            EXPECT_EQ(d.CheckBParcial->isEnabled(), c.funcionario);
            EXPECT_EQ(d.DBGridFunciona->DataSource() != nullptr, c.funcionario) << "grid unbound without a company";
        });
    }
    balcao([&](TFrmEmpAtend& d) {
        empresa(d, "1");
        EXPECT_EQ(d.EdNroDocto->text(), "11.222.333/0001-81");
        EXPECT_EQ(d.EdFone->text(), "(11)3333-4444");
        EXPECT_EQ(d.DtsFunciona.DataSet(), &fun());
        EXPECT_EQ(sessao->Cadastros().TbClientes["CodCli"].AsInteger(), 1);
        EXPECT_EQ(coluna(fun(), "CodFunc"), (QStringList{"104", "101", "100", "102", "103"})) << "by name";
        // Leaving the code empty clears the company and unbinds the grid.
        empresa(d, "");
        EXPECT_EQ(d.EdNomeCli->text(), "");
        EXPECT_EQ(d.EdNroDocto->text(), "");
        EXPECT_EQ(d.DBGridFunciona->DataSource(), nullptr);
        EXPECT_FALSE(d.BtnFuncionario->isEnabled());
    });
}

// "Código" leaves no partial search; "Nº R.G" and "Nome" choose its column; a quote is searched as typed; an
// empty text searches nothing.
TEST_F(Recepcao, OrderAndPartialSearch) {
    balcao([&](TFrmEmpAtend& d) {
        empresa(d, "1");
        ordem(d, u("Código"));
        EXPECT_FALSE(d.CheckBParcial->isEnabled());
        EXPECT_EQ(d.DBGridFunciona->ColumnTitle(0), u("Código"));
        EXPECT_EQ(coluna(fun(), "CodFunc"), (QStringList{"100", "101", "102", "103", "104"}));
        ordem(d, u("Nº R.G"));
        EXPECT_TRUE(d.CheckBParcial->isEnabled());
        EXPECT_FALSE(d.StaticTNomeFunciona->text().isEmpty());
        d.CheckBParcial->click();
        EXPECT_EQ(d.DtsFunciona.DataSet(), &d.QryFuncBusca);
        EXPECT_FALSE(d.BtnExame->isEnabled());
        EXPECT_EQ(d.StaticTNomeFunciona->text(), "") << "nobody listed yet";
        busca(d, "77'");
        EXPECT_EQ(coluna(d.QryFuncBusca, "CodFunc"), QStringList{"104"});
        EXPECT_TRUE(d.BtnExame->isEnabled());
        busca(d, "2");
        EXPECT_EQ(coluna(d.QryFuncBusca, "CodFunc"), QStringList{"100"}) << "the R.G column";
        ordem(d, "Nome");
        busca(d, "d'av");
        EXPECT_EQ(coluna(d.QryFuncBusca, "CodFunc"), QStringList{"104"});
        EXPECT_EQ(d.StaticTNomeFunciona->text(), "ANA D'AVILA");
        EXPECT_EQ(d.DBGridFunciona->Columns().at(6).field, "DtaDeslig");
        // A search that finds nobody leaves no name above the empty list.
        busca(d, "NINGUEM");
        EXPECT_TRUE(d.QryFuncBusca.IsEmpty());
        EXPECT_EQ(d.StaticTNomeFunciona->text(), "");
        busca(d, "d'av");
        busca(d, "  ");
        EXPECT_FALSE(d.QryFuncBusca.Active());
        EXPECT_FALSE(d.BtnExame->isEnabled());
        EXPECT_EQ(d.StaticTNomeFunciona->text(), "");
        // Unticked: the company's employees again, Enter searching nothing.
        d.CheckBParcial->click();
        EXPECT_EQ(d.DtsFunciona.DataSet(), &fun());
        busca(d, "d'av");
        EXPECT_FALSE(d.QryFuncBusca.Active());
    });
}

// The general search over every company, its partial search, and the company it leaves behind.
TEST_F(Recepcao, GeneralSearch) {
    criaFuncionario(sessao->Banco(), 2, {{"CodFunc", 201}, {"Nome", "BIA D'AVILA"}});
    balcao([&](TFrmEmpAtend& d) {
        empresa(d, "2");
        d.CheckBPesqGeral->click();
        EXPECT_TRUE(d.EdCodCli->isReadOnly());
        EXPECT_FALSE(d.BtnFuncionario->isEnabled());
        EXPECT_EQ(d.DtsFunciona.DataSet(), &d.TbFuncGeral);
        EXPECT_EQ(atend().TbExameCli.MasterSource(), &d.DtsFunciona);
        EXPECT_EQ(d.EdCodCli->text(), "1") << "the first row's company, by name";
        EXPECT_EQ(d.StaticTNomeFunciona->text(), "ANA D'AVILA");
        d.CheckBParcial->click();
        busca(d, "D'AVILA");
        EXPECT_EQ(coluna(d.QryFuncBusca, "CodFunc"), (QStringList{"104", "201"}));
        d.QryFuncBusca.Last();
        EXPECT_EQ(d.EdNomeCli->text(), "OUTRA");
        d.CheckBPesqGeral->click();
        EXPECT_EQ(d.EdCodCli->text(), "2") << "the company of the row chosen";
        EXPECT_EQ(d.DtsFunciona.DataSet(), &fun());
        EXPECT_FALSE(d.TbFuncGeral.Active());
        EXPECT_EQ(atend().TbExameCli.MasterSource(), &sessao->Cadastros().DtsFunciona);
        // Without a partial search the company remembered comes back.
        d.CheckBPesqGeral->click();
        d.CheckBPesqGeral->click();
        EXPECT_EQ(d.EdCodCli->text(), "2");
        EXPECT_EQ(d.EdNomeCli->text(), "OUTRA");
    });
}

class RecepcaoResultados : public Recepcao {
protected:
    void SetUp() override {
        Recepcao::SetUp();
        auto& b = sessao->Banco();
        const QStringList atendimento{"CodCli", "CodFunc", "CodAtend", "DtaCad", "DtaAtestado", "TipoExVovezedezir"};
        b.insertRow("EXAMECLI", atendimento, {1, 100, 900, QDate(2024, 1, 10), QDate(2024, 1, 20), "4"});
        b.insertRow("EXAMECLI", atendimento, {2, 201, 901, QDate(2024, 2, 5), QDate(2024, 2, 6), "4"});
        criaFuncionario(b, 2, {{"CodFunc", 201}, {"Nome", "BIA"}});
        const QStringList exame{"CodCli", "CodFunc", "CodAtend", "CodExame", "ResultExame", "DtaExame", "DeveLaudo",
                                "ExCoberto"};
        b.insertRow("EXAMEASO", exame, {1, 100, 900, 0, "O", QDate(2024, 1, 12), "1", "0"});
        b.insertRow("EXAMEASO", exame, {1, 100, 900, 1, "A", QDate(2024, 1, 15), "0", "1"});
        b.insertRow("EXAMEASO", exame, {2, 201, 901, 0, "N", QVariant(), "0", "0"});
        b.insertRow("EXAMEASO", exame, {2, 201, 901, 2, "N", QVariant(), "1", "1"});
    }
    // Double-clicks the list's current row and confirms the exam dialog with "Normal" on the given date.
    void confirmaNormal(TFrmEmpAtend& d, const QDate& data) {
        modal.expect("FrmExameSolic", [&](ui::Form& f) {
            auto& dialogo = static_cast<care::TFrmExameSolic&>(f);
            dialogo.DBRadioGResultExame->findChildren<QRadioButton*>().at(0)->click();
            atend().TbExameAso["DtaExame"].SetAsDate(data);
            ui::press(dialogo.BtnOk);
        });
        d.DBGridFuncionaDblClick();
    }
    static QStringList linhas(TFrmEmpAtend& d) {
        QStringList r;
        for (const QString& a : coluna(d.QryExameResult, "CODATEND"))
            r << a;
        QStringList e = coluna(d.QryExameResult, "CODEXAME");
        for (int i = 0; i < r.size(); ++i)
            r[i] += "/" + e[i];
        return r;
    }
};

// Each partial search leaves the history on the first employee it lists (nobody's when it lists nobody), in the
// list as in its grid, in a company's search as in the general one.
TEST_F(RecepcaoResultados, PartialSearchHistoryFollowsTheFirstEmployee) {
    for (const bool geral : {false, true}) {
        SCOPED_TRACE(geral ? "general search" : "company search");
        balcao([&](TFrmEmpAtend& d) {
            empresa(d, "1");
            if (geral)
                d.CheckBPesqGeral->click();
            d.CheckBParcial->click();
            const struct {
                const char* texto;
                QStringList atendimentos;
            } casos[] = {
                {"JOAO", {"900"}},
                {"NINGUEM", {}},
                {geral ? "BIA" : "NOVO", geral ? QStringList{"901"} : QStringList{}},
                {"JOAO", {"900"}},
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(c.texto);
                busca(d, c.texto);
                EXPECT_EQ(atend().TbExameCli.MasterSource(), &d.DtsFunciona);
                EXPECT_EQ(coluna(atend().TbExameCli, "CodAtend"), c.atendimentos);
                QApplication::processEvents();
                EXPECT_EQ(d.DBGridExameCli->model()->rowCount(), c.atendimentos.size());
            }
        });
    }
}

// A search that lands on the employee already shown still reads his history again: an attendance written
// meanwhile (at another desk) shows.
TEST_F(RecepcaoResultados, ARepeatedSearchReadsTheHistoryAgain) {
    balcao([&](TFrmEmpAtend& d) {
        empresa(d, "1");
        d.CheckBParcial->click();
        busca(d, "JOAO");
        ASSERT_EQ(coluna(atend().TbExameCli, "CodAtend"), QStringList{"900"});
        sessao->Banco().insertRow("EXAMECLI", {"CodCli", "CodFunc", "CodAtend", "DtaCad", "TipoExVovezedezir"},
                                  {1, 100, 902, QDate(2024, 3, 1), "4"});
        busca(d, "JOAO");
        EXPECT_EQ(coluna(atend().TbExameCli, "CodAtend"), (QStringList{"902", "900"})) << "the unreleased first";
        QApplication::processEvents();
        EXPECT_EQ(d.DBGridExameCli->model()->rowCount(), 2);
    });
}

// Choice x period x boxes x company: the rows in their order and the columns shown.
TEST_F(RecepcaoResultados, ResultFilter) {
    using E = care::EscolhaResultado;
    const QStringList semEmpresa{"DscExame", "CODEXAME", "DTAEXAME", "VALIDADE", "DTACAD", "NOME", "NRORG", "CODFUNC",
                                 "NomeEmpresa", "CODCLI", "NroDocto", "Fone"};
    const QStringList comEmpresa = semEmpresa.mid(0, 8);
    const struct {
        const char* nome;
        E escolha;
        const char *ini, *fim;
        bool laudo, cobrado;
        const char* empresa;
        QStringList linhas;
    } casos[] = {
        {"all", E::Todos, "", "", false, false, "", {"900/0", "900/1", "901/0", "901/2"}},
        {"all in January", E::Todos, "01/01/2024", "31/01/2024", false, false, "", {"900/0", "900/1"}},
        {"one date is no period", E::Todos, "01/03/2024", "", false, false, "", {"900/0", "900/1", "901/0", "901/2"}},
        {"normal", E::Normal, "", "", false, false, "", {"900/0"}},
        {"altered by exam date", E::Alterado, "13/01/2024", "31/01/2024", false, false, "", {"900/1"}},
        {"no result", E::SemResultado, "", "", false, false, "", {"901/0", "901/2"}},
        {"no result, report due", E::SemResultado, "", "", true, false, "", {"901/0"}},
        {"billed apart", E::Todos, "", "", false, true, "", {"900/1", "901/2"}},
        {"one company", E::Todos, "", "", false, false, "1", {"900/0", "900/1"}},
    };
    balcao([&](TFrmEmpAtend& d) {
        d.PageCAtend->SetActivePageIndex(1);
        EXPECT_EQ(d.windowTitle(), "Vesk - Resultado de Exames");
        EXPECT_TRUE(d.BtnExame->isHidden());
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            d.RadioGResultado->button(int(c.escolha))->setChecked(true);
            d.Periodo->MaskEdDtaIni->SetText(u(c.ini));
            d.Periodo->MaskEdDtaFin->SetText(u(c.fim));
            d.CheckBDeveLaudo->setChecked(c.laudo);
            d.CheckBCobrado->setChecked(c.cobrado);
            d.EdCodCliRes->setText(u(c.empresa));
            emit d.EdCodCliRes->editingFinished();
            ui::press(d.BtnFiltra);
            QStringList r = linhas(d);
            // Exams of one attendance share its date and come in any order.
            std::sort(r.begin(), r.end());
            EXPECT_EQ(r, c.linhas);
            EXPECT_EQ(camposGrade(d.DBGridFunciona), *c.empresa ? comEmpresa : semEmpresa);
        }
    });
}

// The dates: only a pair is a period, a wrong date or an inverted period keeps the list and the focus.
TEST_F(RecepcaoResultados, PeriodRefusals) {
    balcao([&](TFrmEmpAtend& d) {
        empresa(d, "1");
        d.PageCAtend->SetActivePageIndex(1);
        EXPECT_EQ(d.EdCodCliRes->text(), "1");
        EXPECT_EQ(d.EdNomeCliRes->text(), "ACME LTDA");
        EXPECT_EQ(linhas(d), QStringList{}) << "no result rows of company 1";
        d.RadioGResultado->button(int(care::EscolhaResultado::Todos))->setChecked(true);
        ui::press(d.BtnFiltra);
        ASSERT_EQ(linhas(d).size(), 2);
        d.Periodo->MaskEdDtaIni->SetText("31/02/2024");
        d.Periodo->MaskEdDtaFin->SetText("01/03/2024");
        messages.expectInfo(u("SUPER, Operação Abortada. Data Inválida. Verifique !"));
        ui::press(d.BtnFiltra);
        EXPECT_EQ(linhas(d).size(), 2) << "the old list stays";
        d.Periodo->MaskEdDtaIni->SetText("02/03/2024");
        messages.expectInfo(u("SUPER, operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"));
        ui::press(d.BtnFiltra);
        EXPECT_EQ(linhas(d).size(), 2);
        // Back to the reception: the desk's employees again.
        d.PageCAtend->SetActivePageIndex(0);
        EXPECT_EQ(d.windowTitle(), u("Vesk - Atendimento Recepção"));
        EXPECT_FALSE(d.QryExameResult.Active());
        EXPECT_EQ(d.DBGridFunciona->DataSource(), &d.DtsFunciona);
        EXPECT_FALSE(d.PanelHistorico->isHidden());
    });
}

// A result row opens the exam's dialog on that exam, with the employee and company positioned.
TEST_F(RecepcaoResultados, ResultRowOpensTheExam) {
    balcao([&](TFrmEmpAtend& d) {
        d.PageCAtend->SetActivePageIndex(1);
        d.RadioGResultado->button(int(care::EscolhaResultado::SemResultado))->setChecked(true);
        ui::press(d.BtnFiltra);
        ASSERT_TRUE(d.QryExameResult.Locate("CODEXAME", {2}));
        modal.expect("FrmExameSolic", [&](ui::Form& f) {
            EXPECT_EQ(atend().TbExameAso["CodExame"].AsInteger(), 2);
            EXPECT_EQ(atend().TbExameAso["CodAtend"].AsInteger(), 901);
            EXPECT_EQ(fun()["CodFunc"].AsInteger(), 201);
            EXPECT_EQ(sessao->Cadastros().TbClientes["CodCli"].AsInteger(), 2);
            f.Close();
        });
        d.DBGridFuncionaDblClick();
    });
    EXPECT_EQ(sessao->Cadastros().TbClientes["CodCli"].AsInteger(), 2) << "the desk's last company stays";
}

// A result confirmed in the exam dialog opened from the result list leaves the list at once: it no longer
// lists the exam as without result, with no new "Filtra Exames".
TEST_F(RecepcaoResultados, ConfirmedResultLeavesTheListAtOnce) {
    balcao([&](TFrmEmpAtend& d) {
        d.PageCAtend->SetActivePageIndex(1);
        d.RadioGResultado->button(int(care::EscolhaResultado::SemResultado))->setChecked(true);
        ui::press(d.BtnFiltra);
        ASSERT_EQ(linhas(d), (QStringList{"901/0", "901/2"}));
        ASSERT_TRUE(d.QryExameResult.Locate("CODEXAME", {2}));
        confirmaNormal(d, QDate(2024, 2, 7));
        EXPECT_EQ(linhas(d), QStringList{"901/0"});
    });
    EXPECT_EQ(valores("SELECT ResultExame FROM EXAMEASO WHERE CodAtend = 901 AND CodExame = 2"), QStringList{"O"});
}

// After a result is confirmed from the list, the list's current row, and the grid's highlighted line, are
// still that exam, even when the new date moves it in the list's order: the next key pressed on the grid must
// not reach a neighbour.
TEST_F(RecepcaoResultados, ConfirmedResultKeepsItsRowCurrent) {
    sessao->Banco().insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "ResultExame", "DtaExame"},
                              {2, 201, 901, 3, "O", QDate(2024, 1, 5)});
    balcao([&](TFrmEmpAtend& d) {
        d.PageCAtend->SetActivePageIndex(1);
        d.RadioGResultado->button(int(care::EscolhaResultado::Normal))->setChecked(true);
        ui::press(d.BtnFiltra);
        ASSERT_EQ(linhas(d), (QStringList{"901/3", "900/0"}));
        ASSERT_TRUE(d.QryExameResult.Locate("CODATEND;CODEXAME", {901, 3}));
        confirmaNormal(d, QDate(2024, 2, 7));
        d.DBGridFunciona->Sync();
        const int linha = d.DBGridFunciona->currentIndex().row();
        EXPECT_EQ(d.QryExameResult["CODATEND"].AsInteger(), 901);
        EXPECT_EQ(d.QryExameResult["CODEXAME"].AsInteger(), 3);
        EXPECT_EQ(linhas(d), (QStringList{"900/0", "901/3"}));
        EXPECT_EQ(linha, 1);
    });
}

// Entering the search text clears the employee banner; entering the employee grid names its row and, in the
// general search, shows the row's company.
TEST_F(Recepcao, BannerFollowsTheFocus) {
    const auto entra = [](QWidget* w) {
        QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &foco);
    };
    balcao([&](TFrmEmpAtend& d) {
        empresa(d, "1");
        ASSERT_FALSE(fun().IsEmpty());
        const QString nome = fun()["Nome"].AsString();
        d.NomeFuncionario("OUTRO");
        entra(d.DBGridFunciona);
        EXPECT_EQ(d.StaticTNomeFunciona->text(), nome);
        entra(d.EdBusca);
        EXPECT_EQ(d.StaticTNomeFunciona->text(), "");
        d.CheckBPesqGeral->click();
        d.TbFuncGeral.Last();
        const QString ultimo = d.TbFuncGeral["Nome"].AsString();
        const QString empresaUltimo = d.TbFuncGeral["CodCli"].AsString();
        d.EdCodCli->clear();
        d.NomeFuncionario("OUTRO");
        entra(d.DBGridFunciona);
        EXPECT_EQ(d.StaticTNomeFunciona->text(), ultimo);
        EXPECT_EQ(d.EdCodCli->text(), empresaUltimo);
    });
}

// The employee's procedures list each result in words, as the result dialog offers them, not by its code.
TEST_F(RecepcaoResultados, ProceduresNameTheResults) {
    balcao([&](TFrmEmpAtend& d) {
        empresa(d, "1");
        ASSERT_TRUE(fun().Locate("CodFunc", {100}));
        d.PageCHistorico->SetActivePageIndex(1);
        QApplication::processEvents();
        const QAbstractItemModel* m = d.DBGridExameAso->model();
        int coluna = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == "Resultado")
                coluna = c;
        ASSERT_GE(coluna, 0);
        QStringList resultados;
        for (int r = 0; r < m->rowCount(); ++r)
            resultados << m->index(r, coluna).data().toString();
        resultados.sort();
        EXPECT_EQ(resultados, (QStringList{"Alterado", "Normal"}));
    });
    sessao->Banco().exec("UPDATE EXAMEASO SET ResultExame = 'N' WHERE CodAtend = 900 AND CodExame = 1");
    balcao([&](TFrmEmpAtend& d) {
        empresa(d, "1");
        ASSERT_TRUE(fun().Locate("CodFunc", {100}));
        d.PageCHistorico->SetActivePageIndex(1);
        ASSERT_TRUE(atend().TbExameAso.Locate("CodExame", {1}));
        EXPECT_EQ(atend().TbExameAso["DscResultExame"].DisplayText(), u("Não Realizado"));
    });
}

// Only the user entering the search text clears the banner: the focus coming back to it with the window (after
// a box or another window) or from a closed popup leaves the employee named.
TEST_F(Recepcao, BannerStaysWhenTheSearchTextGetsTheFocusBack) {
    const struct {
        const char* nome;
        Qt::FocusReason motivo;
        bool limpa;
    } casos[] = {{"window back", Qt::ActiveWindowFocusReason, false},
                 {"popup closed", Qt::PopupFocusReason, false},
                 {"tab", Qt::TabFocusReason, true},
                 {"click", Qt::MouseFocusReason, true}};
    balcao([&](TFrmEmpAtend& d) {
        empresa(d, "1");
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            d.NomeFuncionario("JOAO");
            QFocusEvent foco(QEvent::FocusIn, c.motivo);
            QApplication::sendEvent(d.EdBusca, &foco);
            EXPECT_EQ(d.StaticTNomeFunciona->text(), c.limpa ? "" : "JOAO");
        }
    });
}

// Whichever way the desk ends (OK, the close box, an error on the way), the main window's tables get their
// links, fields and orders back.
TEST_F(Recepcao, LinksBackAfterEveryWayOut) {
    const QList<Ligacao> antes = ligacoes();
    const char* saidas[] = {"ok", "close box", "error"};
    for (const char* saida : saidas) {
        SCOPED_TRACE(saida);
        try {
            balcao([&](TFrmEmpAtend& d) {
                empresa(d, "1");
                ordem(d, u("Código"));
                d.PageCHistorico->SetActivePageIndex(1);
                EXPECT_EQ(atend().TbExameAso.MasterSource(), &d.DtsFunciona);
                d.PageCHistorico->SetActivePageIndex(2);
                d.PageCHistorico->SetActivePageIndex(3);
                d.CheckBPesqGeral->click();
                d.PageCAtend->SetActivePageIndex(1);
                ui::press(d.BtnFiltra);
                ASSERT_TRUE(d.QryExameResult.Active());
                if (std::string(saida) == "close box")
                    d.Close();
                else if (std::string(saida) == "error")
                    throw std::runtime_error("failed");
            });
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(ligacoes() == antes);
    }
}

class RecepcaoAcoes : public Recepcao {
protected:
    void SetUp() override {
        Recepcao::SetUp();
        addUser(2, "RECEP", "abc", "U", {{"CExVovezedezir", "2"}, {"CCat", "2"}, {"CClientes", "1"}});
    }
    // The desk on company 1, positioned on employee `codFunc`, `acao` pressed.
    void acao(int codFunc, QPushButton* TFrmEmpAtend::*botao, const std::function<void()>& antes = {}) {
        balcao([&](TFrmEmpAtend& d) {
            empresa(d, "1");
            ASSERT_TRUE(fun().Locate("CodFunc", {codFunc}));
            if (antes)
                antes();
            ui::press(d.*botao);
        });
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        for (db::Table* t : {&fun(), &atend().TbAbsentei, &atend().TbCat, &atend().TbExameCli})
            EXPECT_TRUE(t->State() != db::dsInsert && t->State() != db::dsEdit) << t->TableName().toStdString();
    }
};

TEST_F(RecepcaoAcoes, EachActionsRefusal) {
    auto& b = sessao->Banco();
    const QString semDireito = u("Usuário não habilitado(a) para executar esta opcão.");
    b.insertRow("EXAMECLI", {"CodCli", "CodFunc", "CodAtend", "DtaCad"}, {1, 101, 950, QDate(2026, 3, 1)});
    b.insertRow("Absentei", {"CodCli", "CodFunc", "CodAbsenteismo", "DtaSaida"}, {1, 101, 1, QDate(2026, 3, 2)});
    const struct {
        const char* nome;
        const char* usuario;
        int funcionario;
        QPushButton* TFrmEmpAtend::*botao;
        QString mensagem;
        const char* bloqueio;  // the company's Status
    } casos[] = {
        {"exam without the right", "RECEP", 100, &TFrmEmpAtend::BtnExame, semDireito, "0"},
        {"exam with an ASO pending", "SUPER", 101, &TFrmEmpAtend::BtnExame,
         u("SUPER, operação abortada. O Atestado do último Exame ainda não foi Liberado."), "0"},
        {"exam at a blocked company", "SUPER", 100, &TFrmEmpAtend::BtnExame,
         u("SUPER, operação abortada. Informamos que no momento esta Empresa está bloqueada para atendimento. "
           "Recomendamos que entre em contato com Departamento Comercial."),
         "3"},
        {"absence without the right", "RECEP", 100, &TFrmEmpAtend::BtnAbsenteismo, semDireito, "0"},
        {"absence with the last one open", "SUPER", 101, &TFrmEmpAtend::BtnAbsenteismo,
         u("SUPER, operação abortada. Ainda não foi informado a Data de Retorno do Último Absenteísmo."), "0"},
        {"absence without sector and function", "SUPER", 102, &TFrmEmpAtend::BtnAbsenteismo,
         u("SUPER, operação abortada. Funcionário sem Setor e Função."), "0"},
        {"CAT without the right", "RECEP", 100, &TFrmEmpAtend::BtnCat, semDireito, "0"},
        {"CAT without sector and function", "SUPER", 102, &TFrmEmpAtend::BtnCat,
         u("SUPER, operação abortada. Funcionário sem Setor e Função."), "0"},
        {"CAT at a blocked company", "SUPER", 100, &TFrmEmpAtend::BtnCat,
         u("SUPER, operação abortada. Informamos que no momento esta Empresa está bloqueada para atendimento. "
           "Recomendamos que entre em contato com Departamento Comercial."),
         "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        b.exec("UPDATE CLIENTES SET Status = ?", {c.bloqueio});
        sessao->Cadastros().TbClientes.Refresh();
        logAs(c.usuario);
        messages.expectInfo(c.mensagem);
        acao(c.funcionario, c.botao);
        EXPECT_EQ(messages.pending(), 0);
    }
    // Past the checks (a sector alone is enough) the window opens; left unsaved, it leaves nothing behind.
    b.exec("UPDATE CLIENTES SET Status = '0'");
    sessao->Cadastros().TbClientes.Refresh();
    logAs("SUPER");
    const std::tuple<int, QPushButton* TFrmEmpAtend::*, const char*> janelas[] = {
        {104, &TFrmEmpAtend::BtnAbsenteismo, "FrmAbsenteismo"}, {100, &TFrmEmpAtend::BtnCat, "FrmCat"}};
    for (const auto& [funcionario, botao, janela] : janelas) {
        SCOPED_TRACE(janela);
        acao(funcionario, botao, [&, janela = janela] {
            modal.expect(janela, [&](ui::Form& f) {
                messages.expectQuestion(true);
                f.Close();
            });
        });
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(linhas("Absentei"), 1);
    EXPECT_EQ(linhas("Cat"), 0);
}

// The wizard ending without an attendance leaves the employee row as it was, outside any transaction.
TEST_F(RecepcaoAcoes, ExamCancelledInTheWizard) {
    acao(100, &TFrmEmpAtend::BtnExame, [&] {
        modal.expect("FrmNovAtend", [&](ui::Form& f) {
            EXPECT_EQ(fun().State(), db::dsEdit);
            EXPECT_EQ(fun()["CodFunc"].AsInteger(), 100);
            f.Close();
        });
    });
    EXPECT_EQ(linhas("EXAMECLI"), 0);
}

// "&Exame" on a row of the general partial search: the wizard and the attendance form work on that employee, at
// its company; the attendance left unsaved leaves nothing behind.
TEST_F(RecepcaoAcoes, ExamFromAGeneralSearchRow) {
    balcao([&](TFrmEmpAtend& d) {
        d.CheckBPesqGeral->click();
        d.CheckBParcial->click();
        busca(d, "joao");
        ASSERT_EQ(coluna(d.QryFuncBusca, "CodFunc"), QStringList{"100"});
        modal.expect("FrmNovAtend", [&](ui::Form& w) {
            EXPECT_EQ(fun()["CodFunc"].AsInteger(), 100);
            EXPECT_EQ(fun().State(), db::dsEdit);
            ui::press(static_cast<care::TFrmNovAtend&>(w).BtnOk);
        });
        modal.expect("FrmAtend", [&](ui::Form& a) {
            EXPECT_EQ(atend().TbExameCli.State(), db::dsInsert);
            EXPECT_EQ(atend().TbExameCli["CodFunc"].AsInteger(), 100);
            EXPECT_EQ(atend().TbExameCli["CodCli"].AsInteger(), 1);
            EXPECT_EQ(atend().TbExameAso.MasterSource(), &atend().DtsExameCli) << "the attendance's own exams";
            messages.expectQuestion(true, u("SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora "
                                            "perderá as mesmas. Deseja realmente sair ?"));
            ui::press(static_cast<care::TFrmAtend&>(a).BtnCancelar);
        });
        d.PageCHistorico->SetActivePageIndex(1);  // the procedures' link first: "&Exame" puts it back
        ui::press(d.BtnExame);
    });
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    for (const char* t : {"ExameCli", "ExClinAd", "EXAMEASO", "RISCOASO"})
        EXPECT_EQ(linhas(t), 0) << t;
}

// "A&bsenteísmo" hands its window the new absence on the desk's employee source, the employee row in edit; what
// the window leaves pending is cancelled when it ends.
TEST_F(RecepcaoAcoes, AbsenceWindowGetsTheNewRowOnTheDesksSource) {
    sessao->Fabricas().Registra("FrmAbsenteismo", [](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<ui::Form>(s.Contexto(), QStringLiteral("FrmAbsenteismo"));
    });
    acao(100, &TFrmEmpAtend::BtnAbsenteismo, [&] {
        modal.expect("FrmAbsenteismo", [&](ui::Form& f) {
            auto* desk = sessao->Formularios().as<common::RecepcaoAtendimento>("FrmEmpAtend");
            ASSERT_NE(desk, nullptr);
            EXPECT_EQ(atend().TbAbsentei.MasterSource(), &desk->FonteFuncionario());
            EXPECT_EQ(atend().TbAbsentei.State(), db::dsInsert);
            EXPECT_EQ(fun().State(), db::dsEdit);
            EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
            f.Close();
        });
    });
    EXPECT_EQ(linhas("Absentei"), 0);
}

}  // namespace
