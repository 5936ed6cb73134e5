// The attendance form's own prints, each previewed from the form as the doctor does: the clinical exam, the
// prescription and the ASO, one golden page each; with what a user may type at its longest, every word of it
// printed, read back from the PDF.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QRadioButton>
#include <QTest>

#include "AtendimentoFixture.h"
#include "PaginasImpressas.h"
#include "TextosLongos.h"
#include "care/UAtendim.h"
#include "care/UExamSol.h"
#include "common/FabricasFormularios.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "reports/RegistraFormularios.h"
#include "GoldenFiles.h"

namespace {

using care::TFrmAtend;

class ImpressoesAtendimento : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        // The clinical exam and the ASO are the reports subsystem's.
        reports::RegistraFormularios(sessao->Fabricas(), printing);
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET CodPrestadora = 1");
        b.exec("UPDATE psystem SET LiberaASOExFalt = '2', LiberaASOExAlt = '2'");
        sessao->Cadastros().TbClientes.Refresh();
        b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "Tratamento", "TipoUsuario", "MedExam", "RCC", "Status"},
                    {10, "ANA", "ANA", "Dra.", "M", "S", "1234", "N"});
    }
    // The pages "&Visualizar" shows for the print item `item` of the open attendance form: the report is
    // prepared with the options the form passes.
    report::Pages visualiza(TFrmAtend& f, int item) {
        std::optional<report::Pages> paginas;
        const QString nome = nomes_[item];
        sessao->Fabricas().RegistraDocumento(nome, [&paginas, nome](common::Sessao& s, const common::OpcoesRelatorio& o) {
            paginas = s.Fabricas().PreparaRelatorio(nome, s, o);
        });
        f.ComboBImprimir->setFocus();
        f.ComboBImprimir->setCurrentIndex(item);
        ui::press(f.BtnVisualizar);
        EXPECT_TRUE(paginas.has_value()) << nome.toStdString();
        return paginas ? std::move(*paginas) : report::Pages();
    }
    const QStringList nomes_{"TQRListFormExamCli", "TQRListFormReceitu", "TQRListFormAso"};
};

const QString kEmpresaLonga = QStringLiteral("INDUSTRIA METALURGICA E FUNDICAO DE PECAS AUTOMOTIVAS DO VALE DO TIETE");
const QString kNomeLongo = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE");
const QString kSetorLongo = QStringLiteral("MANUTENCAO PREVENTIVA DE PRENSAS E LINHAS DE SOLDA");
const QString kFuncaoLonga = QStringLiteral("OPERADORA DE MAQUINA CNC DE USINAGEM E CENTRO DE TORNEAMENTO");
const QString kEspecialistaLongo = QStringLiteral("OTORRINOLARINGOLOGISTA E MEDICOS DO SONO");

// 75 characters: an exam, how it is taken, and a protocol number as long as the rest needs.
QString exame75(int i) {
    static const char* const exames[] = {"AUDIOMETRIA TONAL E VOCAL", "ESPIROMETRIA", "HEMOGRAMA COMPLETO",
                                         "GLICEMIA DE JEJUM", "RX DE TORAX PA", "ELETROCARDIOGRAMA",
                                         "ELETROENCEFALOGRAMA", "ACUIDADE VISUAL", "TESTE DE ROMBERG",
                                         "CREATININA SERICA", "GAMA GT", "TGO E TGP", "PARASITOLOGICO DE FEZES",
                                         "URINA TIPO I"};
    const QString d = QString::fromLatin1(exames[i % 14]) + QStringLiteral(" COM COLETA NO LOCAL E LAUDO MEDICO, PROTOCOLO ");
    return d + QStringLiteral("%1").arg(i + 1, 75 - d.size(), 10, QLatin1Char('0'));
}

using textos_longos::dezFrases;

// The company, the employee, the sector and the function named as long as their fields take, and the periodic
// exam planned with `exames` more exams of 75 characters.
class ImpressoesTextosLongos : public ImpressoesAtendimento {
protected:
    void SetUp() override {
        ImpressoesAtendimento::SetUp();
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET Nome = ? WHERE CodCli = 1", {kEmpresaLonga});
        b.exec("UPDATE FUNCIONA SET Nome = ? WHERE CodFunc = 100", {kNomeLongo});
        b.exec("UPDATE SETORES SET Descricao = ? WHERE CodSetor = 7", {kSetorLongo});
        b.exec("UPDATE FUNCOES SET Descricao = ? WHERE CodFuncao = 9", {kFuncaoLonga});
        b.insertRow("ESPECIAL", {"CodEspecialista", "Descricao"}, {1, kEspecialistaLongo});
        // The provider's letterhead at the foot of the prescription and the referral.
        const struct {
            const char* campo;
            int largura;
        } prestadora[] = {{"Nome", 60}, {"Endereco", 50}, {"Bairro", 20}, {"Cidade", 25}};
        for (const auto& p : prestadora) {
            prestadora_ << textos_longos::texto(p.largura, QString::fromLatin1(p.campo).toUpper() + QStringLiteral("P"));
            b.exec(QStringLiteral("UPDATE Prestado SET %1 = ? WHERE CodPrestadora = 1").arg(QLatin1String(p.campo)),
                   {prestadora_.back()});
        }
        sessao->Cadastros().TbClientes.Refresh();
        sessao->Cadastros().TbFunciona.Refresh();
    }
    QStringList planeja(int exames) {
        QStringList nomes;
        for (int i = 0; i < exames; ++i) {
            nomes << exame75(i);
            criaExame(sessao->Banco(), {{"CodExame", 200 + i}, {"Descricao", nomes.back()}});
            sessao->Banco().insertRow("PEREXAMP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame", "Periodico"},
                                      {1, 0, 7, 9, 200 + i, "S"});
        }
        return nomes;
    }
    // The periodic exam of the employee through the wizard, then the attendance form handed to `passo`.
    void noAtendimento(const std::function<void(TFrmAtend&)>& passo) {
        assistente(100, [](care::TFrmNovAtend& f) { ui::press(f.BtnOk); });
        modal.expect("FrmAtend", [&](ui::Form& w) {
            auto& f = static_cast<TFrmAtend&>(w);
            escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
            passo(f);
            ui::press(f.BtnOk);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
    QStringList nomes() const { return {kEmpresaLonga, kNomeLongo, kSetorLongo, kFuncaoLonga}; }
    QStringList prestadora_;
};

TEST_F(ImpressoesAtendimento, EachPrintOfTheAttendance) {
    assistente(100, [](care::TFrmNovAtend& f) { ui::press(f.BtnOk); });
    ASSERT_EQ(atend().TbExameCli.Tag, 1);
    modal.expect("FrmAtend", [&](ui::Form& w) {
        auto& f = static_cast<TFrmAtend&>(w);
        escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
        f.CheckExam[1]->click();
        f.PageCAtend->SetActivePageIndex(1);
        f.DBMemoObsMedica->setFocus();
        QTest::keyClicks(f.DBMemoObsMedica, "DOR LOMBAR");
        f.PageCAtend->SetActivePageIndex(2);
        f.DBMemoReceituario->setFocus();
        QTest::keyClicks(f.DBMemoReceituario, "DIPIRONA 500MG");
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.DBMemoReceituario, &sai);
        f.PageCAtend->SetActivePageIndex(0);
        const char* const golden[] = {"atendimento_exame_clinico.txt", "atendimento_receituario.txt",
                                      "atendimento_aso.txt"};
        for (int item = 0; item < 3; ++item) {
            SCOPED_TRACE(item);
            const report::Pages paginas = visualiza(f, item);
            EXPECT_GE(paginas.count(), 1);
            checkGoldenFile(QStringLiteral(CARE_GOLDEN_DIR), QString::fromLatin1(golden[item]),
                            report::dumpPages(paginas));
        }
        ui::press(f.BtnOk);
    });
    sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// Fourteen requested exams of 75 characters on the clinical exam sheet, the prescription's ten sentences, and the
// long names on both and on the ASO: the exams push the notes and the signature down and the sheet stays one.
TEST_F(ImpressoesTextosLongos, EveryWordTypedPrintsOnTheAttendancePrints) {
    for (const QString& nome : nomes() + QStringList{kEspecialistaLongo})
        EXPECT_EQ(nome.size(), nome == kEmpresaLonga ? 70 : nome == kFuncaoLonga ? 60 : nome == kEspecialistaLongo ? 40 : 50);
    const QStringList exames = planeja(14);
    EXPECT_EQ(exames.filter(QRegularExpression(QStringLiteral("^.{75}$"))).size(), 14);
    noAtendimento([&](TFrmAtend& f) {
        EXPECT_EQ(atend().TbExameAso.RecordCount(), 15);
        f.PageCAtend->SetActivePageIndex(2);
        f.DBMemoReceituario->setFocus();
        QTest::keyClicks(f.DBMemoReceituario, dezFrases());
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.DBMemoReceituario, &sai);
        f.PageCAtend->SetActivePageIndex(0);

        const report::Pages folha = visualiza(f, 0);
        SCOPED_TRACE("exame clinico");
        checkGoldenFile(QStringLiteral(CARE_GOLDEN_DIR), QStringLiteral("atendimento_exame_clinico_14_exames.txt"),
                        report::dumpPages(folha));
        impressoInteiro(folha, QStringList{exames.join(QStringLiteral(" / "))} + nomes());
        EXPECT_EQ(folha.count(), 1);
        EXPECT_LT(lugarDe(folha, QStringLiteral("Exames Complementares Solicitados")).y,
                  lugarDe(folha, QStringLiteral("Observações")).y);

        const report::Pages receita = visualiza(f, 1);
        SCOPED_TRACE("receituario");
        impressoInteiro(receita, QStringList{dezFrases()} + nomes() + prestadora_);

        const report::Pages aso = visualiza(f, 2);
        SCOPED_TRACE("ASO");
        impressoInteiro(aso, {kEmpresaLonga, kNomeLongo, kFuncaoLonga});
    });
}

// A list longer than a sheet goes on to a second one under a heading that names the employee; the notes and the
// signature come after its last exam.
TEST_F(ImpressoesTextosLongos, TheClinicalExamSheetGoesOnToASecondSheet) {
    const QStringList exames = planeja(40);
    noAtendimento([&](TFrmAtend& f) {
        const report::Pages folha = visualiza(f, 0);
        impressoInteiro(folha, QStringList{exames.join(QStringLiteral(" / "))} + nomes());
        ASSERT_EQ(folha.count(), 2);
        EXPECT_EQ(lugarDe(folha, QStringLiteral("Exame Clínico")).pagina, 0);
        EXPECT_EQ(lugarDe(folha, QStringLiteral("Exame Clínico (continuação)")).pagina, 1);
        EXPECT_EQ(lugarDe(folha, kNomeLongo).pagina, 0);
        EXPECT_EQ(lugarDe(folha, QStringLiteral("Observações")).pagina, 1);
        EXPECT_EQ(lugarDe(folha, QStringLiteral("Médico Examinador")).pagina, 1);
    });
}

// The referral letter from an exam's result dialog, to a specialist of a long name.
TEST_F(ImpressoesTextosLongos, TheReferralLetterPrintsEveryWord) {
    planeja(1);
    noAtendimento([&](TFrmAtend&) {
        ASSERT_TRUE(atend().TbExameAso.Locate("CodExame", {200}));
        std::optional<report::Pages> carta;
        sessao->Fabricas().RegistraDocumento("TQRListFormEncamMed", [&carta](common::Sessao& s, const common::OpcoesRelatorio& o) {
            carta = s.Fabricas().PreparaRelatorio("TQRListFormEncamMed", s, o);
        });
        modal.expect("FrmExameSolic", [&](ui::Form& w) {
            auto& d = static_cast<care::TFrmExameSolic&>(w);
            QApplication::setActiveWindow(&d);
            d.DBRadioGResultExame->findChildren<QRadioButton*>().at(1)->click();
            d.DBEdCodEspecialista->setFocus();
            QTest::keyClicks(d.DBEdCodEspecialista, "1");
            QTest::keyClick(d.DBEdCodEspecialista, Qt::Key_Return);
            ASSERT_EQ(d.EdDscEspecialista->text(), kEspecialistaLongo);
            emit d.LbImprEncEsp->clicked();
            messages.expectQuestion(true);
            ui::press(d.BtnCancelar);
        });
        sessao->Fabricas().Cria("FrmExameSolic", *sessao)->ShowModal();
        ASSERT_TRUE(carta.has_value());
        impressoInteiro(*carta, nomes() + QStringList{kEspecialistaLongo} + prestadora_);
    });
}

}  // namespace
