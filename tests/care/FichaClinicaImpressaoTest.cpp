// The clinical record's prints: both fronts and the back over a record, with and without the anamnesis, with
// and without the physical exam; blank records of the company's employees asked for by name; the employee
// form's print, whose mode is the caller's and not the open forms'.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <utility>

#include "FichaClinicaFixture.h"
#include "PaginasImpressas.h"
#include "TextosLongos.h"
#include "care/regras/VarianteFichaClinica.h"
#include "common/FabricasFormularios.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliente.h"

namespace {

using care::TFrmFClinica;

// The text items of every page.
QStringList textos(const report::Pages& pages) {
    QStringList r;
    for (int i = 0; i < pages.count(); ++i)
        r << textosDaFolha(pages.page(i));
    return r;
}

class FichaClinicaImpressao : public FichaClinicaFixture {
protected:
    // A record with answers in every block: tuberculosis in the father and the spouse, asthma, the last
    // question for women, an accident at work, a job, both notes; the attendance's vital signs and findings.
    void preenche(TFrmFClinica& f) {
        db::Table& a = atend().TbExameCli;
        a["PAD"].SetAsInteger(12);
        a["PAS"].SetAsInteger(8);
        a["Pulso"].SetAsInteger(70);
        a["Exam02"].SetAsString("S");
        a["Exam22"].SetAsString("S");
        f.CheckFam[0]->click();
        f.CheckParente[0][0]->click();
        f.CheckParente[0][7]->click();
        f.CheckFam[1]->click();
        f.ComboBCor->setCurrentIndex(3);
        emit f.ComboBCor->activated(3);
        QTest::keyClicks(f.DBEdLocal, "SP");
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaPessoais);
        f.CheckAnam[0]->click();
        f.CheckAnam[46]->click();
        f.PageCAnamnese->SetActivePageIndex(2);
        f.DBMemoAnamObs->setFocus();
        QTest::keyClicks(f.DBMemoAnamObs, "ALERGIA A DIPIRONA");
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaOcupacionais);
        f.CheckOcup[0]->click();
        QTest::keyClicks(f.DBEdEmprego[0], "METALURGICA");
        QTest::keyClicks(f.DBEdFuncao[0], "TORNEIRO");
        QTest::keyClicks(f.DBEdTempo[0], "2 ANOS");
        f.DBCheckUsoEPI[0]->click();
        f.DBMemoOcupObs->setFocus();
        QTest::keyClicks(f.DBMemoOcupObs, "PERDA AUDITIVA");
    }
    report::Pages porNome(int variante, int tipoExame = 3, int codCli = 1) {
        common::OpcoesRelatorio o;
        o.CodCli = codCli;
        o.TipoExame = tipoExame;
        o.Variante = variante;
        auto pages = sessao->Fabricas().PreparaRelatorio(QStringLiteral("TQRListFormFClinica"), *sessao, o);
        EXPECT_TRUE(pages.has_value());
        return pages ? std::move(*pages) : report::Pages();
    }
};

// The standard front over a record, with the physical exam: answers, relatives, notes, job, vital signs and
// findings; "sem Anamnese" prints the header only; "Sem Resultado do Exame Físico" leaves the findings blank.
TEST_F(FichaClinicaImpressao, StandardFrontOfARecord) {
    prestadora("FClinicaExFisico = '0'");
    novaFicha([&](TFrmFClinica& f) {
        preenche(f);
        golden("fclinica_padrao_registro.txt", dump(f));
        f.ComboBImprimir->setCurrentIndex(1);
        golden("fclinica_padrao_sem_anamnese.txt", dump(f));
        f.ComboBImprimir->setCurrentIndex(0);
        const auto marca = [&f](const char* nome) {
            auto rel = f.CriaImpressao();
            rel->Prepare();
            return static_cast<report::Label*>(rel->FindControl(QString::fromLatin1(nome)))->Caption;
        };
        EXPECT_EQ(marca("QRLbSExam02"), "X");
        f.CheckBSemExFisico->click();
        EXPECT_EQ(marca("QRLbSExam02"), QString());
        EXPECT_EQ(marca("QRLbSExam22"), QString());
        EXPECT_EQ(marca("QRLbSFam01"), "X");
        EXPECT_EQ(marca("QRLbParentesFam01"), u("Pai/Cônjuge"));
        f.CheckBSemExFisico->click();
        ui::press(f.BtnConfirma);
    });
}

// A question without wording is not printed: no text and no mark, whatever the record stores; a worded one
// keeps its "no" mark.
TEST_F(FichaClinicaImpressao, UnwordedQuestionsPrintNoMark) {
    novaFicha([&](TFrmFClinica& f) {
        auto rel = f.CriaImpressao();
        rel->Prepare();
        const auto texto = [&rel](const QString& nome) {
            const auto* l = static_cast<report::Label*>(rel->FindControl(nome));
            return l ? l->Caption : QStringLiteral("?");
        };
        const struct {
            const char* campo;
            const char* pergunta;
            const char* nao;
        } casos[] = {{"Fam02", "02. Diabetes", "X"}, {"Fam03", "", ""}, {"Fam05", "", ""},
                     {"Anam26", "Tabagismo (fuma)", "X"}, {"Anam02", "", ""}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.campo);
            const QString campo = QString::fromLatin1(c.campo);
            EXPECT_EQ(texto(QStringLiteral("QRLb") + campo), u(c.pergunta));
            EXPECT_EQ(texto(QStringLiteral("QRLbN") + campo), QString::fromLatin1(c.nao));
            EXPECT_EQ(texto(QStringLiteral("QRLbS") + campo), QString());
        }
        ui::press(f.BtnConfirma);
    });
}

// A provider whose record has no physical exam: the signature band and the doctor's notes instead.
TEST_F(FichaClinicaImpressao, StandardFrontWithoutPhysicalExam) {
    novaFicha([&](TFrmFClinica& f) {
        const QStringList t = textos(f.CriaImpressao()->Prepare());
        EXPECT_TRUE(t.contains(u("Observação médica")));
        EXPECT_TRUE(t.contains(u("Assinatura do Candidato")));
        EXPECT_FALSE(t.contains("Presente"));
        ui::press(f.BtnConfirma);
    });
}

// The customised front of a woman's record marks the questions for women; a man's leaves them blank whatever
// is stored. Both back choices print the same back page.
TEST_F(FichaClinicaImpressao, CustomisedFrontAndBack) {
    prestadora("TipoFClinica = '1', FClinicaExFisico = '0'");
    sessao->Banco().exec("UPDATE FUNCIONA SET Sexo = '1' WHERE CodFunc = 100");
    fun().Refresh();
    novaFicha([&](TFrmFClinica& f) {
        preenche(f);
        golden("fclinica_personalizada_registro.txt", dump(f));
        f.ComboBImprimir->setCurrentIndex(2);
        const QString verso = dump(f);
        golden("fclinica_verso.txt", verso);
        f.ComboBImprimir->setCurrentIndex(3);
        EXPECT_EQ(dump(f), verso);
        ui::press(f.BtnConfirma);
    });
    sessao->Banco().exec("UPDATE FUNCIONA SET Sexo = '0' WHERE CodFunc = 100");
    fun().Refresh();
    fichaExistente([&](TFrmFClinica& f) {
        auto rel = f.CriaImpressao();
        rel->Prepare();
        EXPECT_EQ(rel->FindControl("QRLbSAnam47")->Enabled, true);
        EXPECT_EQ(static_cast<report::Label*>(rel->FindControl("QRLbSAnam47"))->Caption, QString());
        EXPECT_EQ(static_cast<report::Label*>(rel->FindControl("QRLbSAnam01"))->Caption, "X");
        EXPECT_EQ(static_cast<report::Label*>(rel->FindControl("QRLbMedCoord"))->Caption, "Dr. ALBERTO");
        EXPECT_EQ(static_cast<report::Label*>(rel->FindControl("QRLbCRMCoord"))->Caption,
                  u("CRM Nº: 555 - Médico do Trabalho - CRM Nº 777"));
        ui::press(f.BtnConfirma);
    });
}

// Blank records of the company's active employees, asked for by name as the company form does, in each layout;
// the entry without function prints only those without one and leaves sector and function out; a company without
// employees prints one page of fixed texts.
TEST_F(FichaClinicaImpressao, BlankRecordsOfTheCompany) {
    auto& b = sessao->Banco();
    b.exec("UPDATE FUNCIONA SET Vinculo = '0'");
    b.exec("UPDATE FUNCIONA SET Sexo = '1', NroRG = '999' WHERE CodFunc = 102");
    EXPECT_EQ(registers::TFrmClientes::EntradasRelatorio().at(care::FichaEmBrancoAtivos).titulo,
              u("Ficha Clínica em branco - Em Atividade"));
    EXPECT_EQ(registers::TFrmClientes::EntradasRelatorio().at(care::FichaEmBrancoSemFuncao).titulo,
              u("Ficha Clínica em branco - Sem Função"));
    prestadora("TipoFClinica = '0'");
    const report::Pages padrao = porNome(care::FichaEmBrancoAtivos);
    EXPECT_EQ(padrao.count(), 3);  // JOAO, NOVO and SEM NASCIMENTO; not DEMITIDO
    golden("fclinica_padrao_branco.txt", report::dumpPages(padrao));
    prestadora("TipoFClinica = '1'");
    golden("fclinica_personalizada_branco.txt", report::dumpPages(porNome(care::FichaEmBrancoAtivos)));
    const QStringList semFuncao = textos(porNome(care::FichaEmBrancoSemFuncao));
    EXPECT_TRUE(semFuncao.contains("NOVO"));
    EXPECT_FALSE(semFuncao.contains("JOAO"));
    EXPECT_FALSE(semFuncao.contains("PRODUCAO"));
    // An exam-type index of 6 or more prints no employee.
    EXPECT_FALSE(textos(porNome(care::FichaEmBrancoAtivos, 6)).contains("JOAO"));
    const report::Pages vazia = porNome(care::FichaEmBrancoAtivos, 3, 2);
    EXPECT_EQ(vazia.count(), 1);
    EXPECT_TRUE(textos(vazia).contains(u("Ficha Clínica")));
}

// Blank records whose wording outgrows a sheet: each employee's record takes two, the second opening with that
// employee's name; the next employee's record starts a sheet of its own, without a continuation heading.
TEST_F(FichaClinicaImpressao, EachBlankRecordContinuesUnderItsOwnEmployee) {
    auto& b = sessao->Banco();
    b.exec("UPDATE FUNCIONA SET Vinculo = '0'");
    b.insertRow("Cfg_aten", {"CodPrestadora", "TipoUso", "Campo", "Descricao", "Status", "Exame"},
                {1, "1", "Anam12", u("12. Doenças do coração ou pressão alta (hipertensão), em tratamento ou não?"),
                 "0", "S"});
    prestadora("TipoFClinica = '0', FClinicaExFisico = '0'");
    const report::Pages pages = porNome(care::FichaEmBrancoAtivos);
    ASSERT_EQ(pages.count(), 6);
    const QString continuacao = u("Ficha Clínica (continuação)");
    const QStringList nomes{"JOAO", "NOVO", "SEM NASCIMENTO"};
    for (int i = 0; i < pages.count(); ++i) {
        SCOPED_TRACE(i);
        const QStringList lidos = textosDaFolha(pages.page(i));
        EXPECT_EQ(lidos.contains(continuacao), i % 2 == 1);
        for (int n = 0; n < nomes.size(); ++n)
            EXPECT_EQ(lidos.contains(nomes[n]), n == i / 2) << nomes[n].toStdString();
    }
}

// What the doctor and the provider wrote prints whole on both layouts: an 8-line note in each notes area, a
// 75-character question in its narrow column, a 50-character sector and a 60-character function, the company's
// and the employee's names as long as their fields take. The notes grow and push the physical exam onto a second
// sheet, which opens with the employee's and the company's names; nothing prints over anything else, nothing is
// cut.
TEST_F(FichaClinicaImpressao, LongNotesQuestionsSectorAndFunctionPrintWhole) {
    auto& b = sessao->Banco();
    const QString setor = QStringLiteral("SETOR DE MANUTENCAO PREVENTIVA DE PRENSAS HIDRAULI");
    const QString funcao = QStringLiteral("OPERADOR DE MAQUINAS DE USINAGEM CNC E CENTRO DE TORNEAMENTO");
    const QString pergunta =
        u("12. Doenças do coração ou pressão alta (hipertensão), em tratamento ou não?");
    ASSERT_EQ(setor.size(), 50);
    ASSERT_EQ(funcao.size(), 60);
    ASSERT_EQ(pergunta.size(), 75);
    const QString empresa = textos_longos::texto(70, QStringLiteral("METALURGICA"));
    const QString nome = textos_longos::texto(50, QStringLiteral("JOAO"));
    b.exec("UPDATE CLIENTES SET Nome = ? WHERE CodCli = 1", {empresa});
    b.exec("UPDATE FUNCIONA SET Nome = ? WHERE CodCli = 1 AND CodFunc = 100", {nome});
    for (db::Table* t : {&sessao->Cadastros().TbClientes, &sessao->Cadastros().TbFunciona})
        t->Refresh();
    b.exec("UPDATE SETORES SET Descricao = ? WHERE CodSetor = 7", {setor});
    b.exec("UPDATE FUNCOES SET Descricao = ? WHERE CodFuncao = 9", {funcao});
    b.insertRow("Cfg_aten", {"CodPrestadora", "TipoUso", "Campo", "Descricao", "Status", "Exame"},
                {1, "1", "Anam12", pergunta, "0", "S"});
    const auto nota = [](const char* assunto) {
        QStringList linhas;
        for (int n = 1; n <= 8; ++n)
            linhas << QStringLiteral("%1. %2, LINHA %3 DA NOTA.").arg(n).arg(QLatin1String(assunto)).arg(n);
        return linhas;
    };
    const QStringList anamObs = nota("ALERGIA A DIPIRONA"), ocupObs = nota("RUIDO NA METALURGICA");
    const auto digita = [](ui::DBMemo* memo, const QStringList& linhas) {
        memo->setFocus();
        for (const QString& l : linhas) {
            QTest::keyClicks(memo, l);
            if (&l != &linhas.last())
                QTest::keyClick(memo, Qt::Key_Return);
        }
    };
    novaFicha([&](TFrmFClinica& f) {
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaPessoais);
        f.PageCAnamnese->SetActivePageIndex(2);
        digita(f.DBMemoAnamObs, anamObs);
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaOcupacionais);
        digita(f.DBMemoOcupObs, ocupObs);
        for (const auto& [layout, tipo] : {std::pair{"padrao", "0"}, std::pair{"personalizada", "1"}}) {
            SCOPED_TRACE(layout);
            prestadora(QStringLiteral("TipoFClinica = '%1', FClinicaExFisico = '0'").arg(QLatin1String(tipo)));
            const report::Pages pages = f.CriaImpressao()->Prepare();
            golden(QStringLiteral("fclinica_%1_textos_longos.txt").arg(QLatin1String(layout)), report::dumpPages(pages));
            EXPECT_EQ(sobrepostos(pages), QStringList());
            EXPECT_EQ(textoQuebrado(pages, QStringLiteral("12. ")), pergunta);
            EXPECT_EQ(textoQuebrado(pages, QStringLiteral("SETOR DE ")), setor);
            EXPECT_EQ(textoQuebrado(pages, QStringLiteral("OPERADOR DE ")), funcao);
            impressoInteiro(pages, {empresa, empresa, nome, nome});  // on both sheets
            LugarImpresso ultima;
            for (const QString& linha : anamObs + ocupObs) {
                const LugarImpresso l = lugarDe(pages, linha);
                EXPECT_GE(l.pagina, 0) << linha.toStdString();
                ultima = std::max(ultima, l);
            }
            // The physical exam follows the notes, on the second sheet, under the employee's name.
            ASSERT_EQ(pages.count(), 2);
            EXPECT_TRUE(ultima < lugarDe(pages, QStringLiteral("Pulso (b/m):")));
            EXPECT_EQ(lugarDe(pages, u("Ficha Clínica (continuação)")).pagina, 1);
            const QStringList lidos = textosDaFolha(pages.page(1));
            EXPECT_TRUE(lidos.contains(nome)) << lidos.join('|').toStdString();
        }
        ui::press(f.BtnConfirma);
    });
}

// A fresh folder's wording asks every question of the family, personal and occupational tabs.
class FichaClinicaImpressaoInstalacao : public FichaClinicaImpressao {
protected:
    bool configuracaoDeTeste() const override { return false; }
};

// A woman's record with every question answered, one "yes" and one "no" in turn (a disease's relatives besides),
// prints each worded question with its answer in both layouts, on one sheet.
TEST_F(FichaClinicaImpressaoInstalacao, EveryWordedQuestionPrintsWithItsAnswer) {
    sessao->Banco().exec("UPDATE FUNCIONA SET Sexo = '1' WHERE CodFunc = 100");
    fun().Refresh();
    struct Bloco {
        const char* prefixo;
        int total;
    };
    const Bloco blocos[] = {{"Fam", 8}, {"Anam", 52}, {"Ocup", 12}};
    const auto sim = [](int n) { return n % 2 == 1; };
    novaFicha([&](TFrmFClinica& f) {
        for (int i = 0; i < 8; ++i)
            if (sim(i + 1)) {
                f.CheckFam[i]->click();
                f.CheckParente[i][i]->click();
            }
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaPessoais);
        f.PageCAnamnese->SetActivePageIndex(1);
        for (int i = 0; i < 52; ++i)
            if (sim(i + 1))
                f.CheckAnam[i]->click();
        f.PageCFClinica->SetActivePageIndex(TFrmFClinica::AbaOcupacionais);
        for (int i = 0; i < 12; ++i)
            if (sim(i + 1))
                f.CheckOcup[i]->click();

        for (const auto& [layout, tipo] : {std::pair{"padrao", "0"}, std::pair{"personalizada", "1"}}) {
            SCOPED_TRACE(layout);
            prestadora(QStringLiteral("TipoFClinica = '%1', FClinicaExFisico = '0'").arg(QLatin1String(tipo)));
            auto rel = f.CriaImpressao();
            const report::Pages pages = rel->Prepare();
            EXPECT_EQ(pages.count(), 1);
            golden(QStringLiteral("fclinica_%1_completa.txt").arg(QLatin1String(layout)), report::dumpPages(pages));
            const auto texto = [&rel](const QString& nome) {
                const auto* l = static_cast<report::Label*>(rel->FindControl(nome));
                return l ? l->Caption : QStringLiteral("(not printed)");
            };
            for (const Bloco& b : blocos)
                for (int n = 1; n <= b.total; ++n) {
                    const QString campo =
                        QString::fromLatin1(b.prefixo) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
                    SCOPED_TRACE(campo.toStdString());
                    const QStringList pergunta =
                        valores(QStringLiteral("SELECT Descricao FROM Cfg_aten WHERE CodPrestadora = 1 AND Exame = 'S' "
                                               "AND Campo = '%1'")
                                    .arg(campo));
                    ASSERT_EQ(pergunta.size(), 1);
                    EXPECT_EQ(texto(QStringLiteral("QRLb") + campo), pergunta.first());
                    EXPECT_EQ(texto(QStringLiteral("QRLbS") + campo), sim(n) ? "X" : "");
                    EXPECT_EQ(texto(QStringLiteral("QRLbN") + campo), sim(n) ? "" : "X");
                }
            EXPECT_EQ(texto("QRLbParentesFam07"), "Primos");
            EXPECT_EQ(texto("QRLbParentesFam08"), "");
        }
        ui::press(f.BtnConfirma);
    });
}

// The employee form's print while the company form is open beneath it: the employee's header with the employee
// form's sector and function, never blank records; the questions worded by the exam kind chosen, answers hidden.
TEST_F(FichaClinicaImpressao, EmployeeFormPrintOverTheCompanyForm) {
    ui::Form empresa(context, QStringLiteral("FrmClientes"));
    edita(100, [&](registers::TFrmFunciona& f) {
        const report::Pages pages = porNome(care::FichaDoFuncionario, 3);
        golden("fclinica_funcionario.txt", report::dumpPages(pages));
        const QStringList t = textos(pages);
        EXPECT_TRUE(t.contains("JOAO"));
        EXPECT_TRUE(t.contains("PRODUCAO"));
        EXPECT_TRUE(t.contains("01. Tuberculose"));
        modal.expect("FrmPreview", [](ui::Form& p) {
            EXPECT_EQ(p.Caption(), u("Vesk - Ficha Clínica"));
            p.close();
        });
        ui::press(f.BtnFClinica);
        ui::press(f.BtnCancelar);
    });
}

}  // namespace
