/*
 * Edits one period of the company's coordinating doctor through TbCliMedRe, using DialogoEmpresa's
 * save cycle. The doctor lookup lists users of type 'M'. A new period takes its start from the
 * PCMSO date of the companion row passed to the constructor, and its end date is hidden. On
 * confirmation VerificaGravacao checks the doctor and the dates, then asks the user to confirm.
 * Grava then copies a new period's doctor to the company, posts the period and saves the company,
 * either through the GravaEmpresa callback or by posting it directly.
 */
#include "registers/UCliMedResp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "registers/regras/DetalheEmpresa.h"
#include "common/Utf8.h"

namespace registers {

namespace {

using common::u;

}  // namespace

TFrmCliMedRe::TFrmCliMedRe(ui::Context& context, common::Sessao& sessao, db::Table& TbCliMedRe, db::DataSet& TbCliAdAdm)
    : DialogoEmpresa(context, sessao, QStringLiteral("FrmCliMedRe"), TbCliMedRe,
                     u("Cliente - Responsável pela Monitoração Biológica")),
      QryMedico(&sessao.DBConecDBVesk),
      DtsMedico(&QryMedico),
      cliAdAdm_(TbCliAdAdm) {
    Padroes = {.dtaCad = true};
    QryMedico.Name = QStringLiteral("QryMedico");
    // Only users whose TIPOUSUARIO is 'M' are offered as doctors.
    QryMedico.SQL = QStringList{QStringLiteral("SELECT CODUSUARIO,"), QStringLiteral("NOME"),
                                QStringLiteral("FROM USUARIOS WHERE TIPOUSUARIO = 'M' ORDER BY NOME")};
}

void TFrmCliMedRe::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    DBLkCBMedico = b.lookup(QStringLiteral("CodUsuario"), QStringLiteral("DBLkCBMedico"), &DtsMedico,
                            QStringLiteral("CODUSUARIO"), QStringLiteral("NOME"))
                       .label(u("Médico"))
                       .width(40)
                       .as<ui::DBLookupComboBox>();
    b.row();
    DBEdDtaInicio = b.field(QStringLiteral("DtaInicio"), QStringLiteral("DBEdDtaInicio"))
                        .label(QStringLiteral("Inicio"))
                        .mask(QStringLiteral("!99/99/9999;1;_"))
                        .as<ui::DBEdit>();
    BtnDtaInicio =
        calendario(b, QStringLiteral("DtaInicio"), QStringLiteral("BtnDtaInicio"), QStringLiteral(" do Inicio"));
    b.row();
    auto& fim = b.field(QStringLiteral("DtaFinal"), QStringLiteral("DBEdDtaFinal"))
                    .label(QStringLiteral("Final"))
                    .mask(QStringLiteral("!99/99/9999;1;_"));
    DBEdDtaFinal = fim.as<ui::DBEdit>();
    // The label and the calendar button are kept so AoMostrar can hide the whole end-date row, not
    // just the edit.
    LbDtaFinal = fim.labelWidget();
    BtnDtaFinal = calendario(b, QStringLiteral("DtaFinal"), QStringLiteral("BtnDtaFinal"), QStringLiteral(" Final"));
    b.row();
    b.field(QStringLiteral("DtaCad"), QStringLiteral("DBEdDtaCad")).label(QStringLiteral("Cadastro"));
}

// A new period starts on the company's PCMSO date when it has one; its end is given later, on the period
// shown again.
void TFrmCliMedRe::AoMostrar() {
    db::Table& t = tabela();
    // For a new period the end date's label, edit and calendar button are hidden; for an existing
    // one they are shown.
    for (QWidget* w : std::initializer_list<QWidget*>{LbDtaFinal, DBEdDtaFinal, BtnDtaFinal})
        w->setVisible(!Novo());
    if (Novo()) {
        t[QStringLiteral("CodCli")].SetAsInteger(empresa()[QStringLiteral("CodCli")].AsInteger());
        const QDate pcmso = cliAdAdm_[QStringLiteral("DtaPCMSO")].AsDate();
        // An empty PCMSO date leaves DtaInicio as the row has it.
        if (pcmso.isValid())
            t[QStringLiteral("DtaInicio")].SetAsDate(pcmso);
    }
    QryMedico.Close();
    QryMedico.Open();
}

void TFrmCliMedRe::VerificaGravacao() {
    const db::Table& t = tabela();
    // An empty or zero CodUsuario counts as no doctor.
    if (t[QStringLiteral("CodUsuario")].AsInteger() <= 0) {
        DBLkCBMedico->setFocus();
        sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Médico Resposável."));
    }
    const QDate inicio = t[QStringLiteral("DtaInicio")].AsDate();
    const QDate fim = t[QStringLiteral("DtaFinal")].AsDate();
    // A start date is required only once an end date is given.
    if (fim.isValid())
        common::ValidaCampoObrig(sessao(), DBEdDtaInicio, u("da Data do Inicio."));
    // The comparison is strict, so a period that ends on its start day is accepted.
    if (inicio.isValid() && fim.isValid() && fim < inicio) {
        DBEdDtaInicio->setFocus();
        sessao().Msg().MsgAbortaUsuario(u("a Data do Inicio não pode ser maior que a Data Final."));
    }
    // This question comes only after every check has passed; declining throws ui::Abort out of
    // VerificaGravacao.
    if (!sessao().Msg().PerguntaUsuario(QStringLiteral("deseja realmente prosseguir? ")))
        throw ui::Abort();
}

// Only a new period changes the coordinating doctor; the company's post commits the period with it.
void TFrmCliMedRe::Grava() {
    db::DataSet& cli = empresa();
    if (Novo()) {
        // Only a new period changes CodMedCoord; editing an existing period leaves it alone.
        EmpresaEmEdicao(cli);
        cli[QStringLiteral("CodMedCoord")].SetAsInteger(tabela()[QStringLiteral("CodUsuario")].AsInteger());
    }
    // The period is posted before the company is saved.
    tabela().Post();
    // A company not numbered yet (provisional negative code) is saved by its own form, which numbers it.
    if (GravaEmpresa)
        GravaEmpresa();
    else if (EmEdicao(cli) && cli[QStringLiteral("CodCli")].AsInteger() > 0)
        cli.Post();
}

void TFrmCliMedRe::FormClose() {
    DialogoEmpresa::FormClose();
    QryMedico.Close();
}

int AbreCliMedRe(common::Sessao& sessao, db::Table& TbCliMedRe, db::DataSet& TbCliAdAdm,
                 std::function<void()> gravaEmpresa) {
    auto form = ui::Form::create<TFrmCliMedRe>(sessao.Contexto(), sessao, TbCliMedRe, TbCliAdAdm);
    // Set before ShowModal because Grava calls it, and Grava runs while the modal dialog is open.
    form->GravaEmpresa = std::move(gravaEmpresa);
    form->ShowModal();
    return sessao.RetornoDialogo;
}

}  // namespace registers
