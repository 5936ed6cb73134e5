// Before-edit, before-insert and before-delete handlers of the main window's tables: the rights, transaction
// and caption of a register while its form is open, the masters put into edit by their details, and the
// refusals.
#include <QStringList>
#include <QWidget>


#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "platform/db/Connection.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "common/PrincDataSets.h"
#include "common/Registros.h"

namespace common {

namespace {

ui::Form* primeiroAberto(const ui::OpenForms& abertos, const QStringList& formularios) {
    for (const QString& nome : formularios)
        if (ui::Form* f = abertos.find(nome))
            return f;
    return nullptr;
}

// A master already in edit or insert stays as it is; one in browse goes into edit (its own before-edit
// handler runs); a closed master refuses, as any edit of a closed dataset does.
void emEdicao(db::DataSet& master) {
    if (master.State() == db::dsEdit || master.State() == db::dsInsert)
        return;
    master.Edit();
}

QString texto(const char* s) { return QString::fromUtf8(s); }

}  // namespace

void PrincDataSets::ligaEdicao() {
    for (const Registro& r : Registros()) {
        if (!r.edicao)
            continue;
        const RegraEdicao regra = *r.edicao;
        const QStringList formularios = r.formularios;
        const QString direito = QString::fromLatin1(r.direito);
        db::Table& tabela = this->*r.tabela;
        tabela.BeforeEdit = [this, regra, formularios, direito](db::DataSet& ds) {
            ui::Form* form = primeiroAberto(formularios_, formularios);
            if (!form)
                return;
            if (regra.bloqueio && ds.Tag == 1)
                msg_.MsgAbortaUsuario(texto(regra.bloqueio));
            common::VerificaPermissao(msg_, TbUsuarioConect[QStringLiteral("TipoUsuario")], TbUsuarioConect[direito],
                                      common::LerEditar, true, true);
        };
        // The caption and the transaction follow once the row is ours: a row held by another workstation fails
        // the edit before, so the form keeps saying it is viewing, and no transaction is left open to swallow
        // the connection's later saves.
        db::Connection* conexao =
            regra.transacao ? &ConexaoDeclarada(DeclaracaoDaTabela(r.tabela).conexao) : nullptr;
        tabela.AfterEdit = [this, regra, formularios, conexao](db::DataSet&) {
            ui::Form* form = primeiroAberto(formularios_, formularios);
            if (!form)
                return;
            if (regra.titulo)
                form->setWindowTitle(texto(regra.titulo));
            if (conexao && !conexao->InTransaction())
                conexao->StartTransaction();
        };
    }

    const auto handler = [this](void (PrincDataSets::*h)(db::DataSet&)) {
        return [this, h](db::DataSet& ds) { (this->*h)(ds); };
    };
    TbUsuarios.BeforeEdit = handler(&PrincDataSets::TbUsuariosBeforeEdit);
    for (db::Table* t : {&TbMotivCan, &TbRamoAtiv, &TbAbseTipo, &TbCatEAcid})
        t->BeforeEdit = handler(&PrincDataSets::TbMotivCanBeforeEdit);
    TbExameCli.BeforeEdit = handler(&PrincDataSets::TbExameCliBeforeEdit);
    TbExameAso.BeforeEdit = handler(&PrincDataSets::TbExameAsoBeforeEdit);
    TbAbsentei.BeforeEdit = handler(&PrincDataSets::TbAbsenteiBeforeEdit);
    TbCat.BeforeEdit = handler(&PrincDataSets::TbCatBeforeEdit);

    TbPostoTra.BeforeInsert = TbPostoTra.BeforeEdit = TbPostoTra.BeforeDelete =
        handler(&PrincDataSets::TbPostoTraBeforeEdit);
    for (db::Table* t : {&TbExameCli, &TbAbsentei, &TbCat})
        t->BeforeInsert = handler(&PrincDataSets::TbExameCliBeforeInsert);
    TbExameAso.BeforeInsert = handler(&PrincDataSets::TbExClinAdBeforeEdit);
    for (db::Table* t : {&TbExClinAd, &TbRiscoASO})
        t->BeforeInsert = t->BeforeEdit = handler(&PrincDataSets::TbExClinAdBeforeEdit);

    TbNroSeq.BeforeInsert = TbNroSeq.BeforeDelete = handler(&PrincDataSets::TbNroSeqBeforeDelete);
    TbCtaMov.BeforeDelete = handler(&PrincDataSets::TbCtaMovBeforeDelete);
}

void PrincDataSets::TbUsuariosBeforeEdit(db::DataSet&) {
    ui::Form* form = formularios_.find(QStringLiteral("FrmUsuarios"));
    // Tag 1: the password change is writing a password; the user's own row needs no supervisor.
    if (!form || TbUsuarios.Tag != 0)
        return;
    if (TbUsuarioConect[QStringLiteral("TipoUsuario")].AsString() != QLatin1String("S"))
        msg_.MsgAbortaUsuario(texto("você não está habilitado(a) para executar esta opcão."));
    form->setWindowTitle(texto("Vesk - Usuário - Alterando Registro"));
}

void PrincDataSets::TbMotivCanBeforeEdit(db::DataSet&) {
    ui::Form* form = formularios_.find(QStringLiteral("FrmCadastro"));
    if (!form)
        return;
    switch (form->Tag) {
    case 5:
        form->SetCaption(texto("Vesk - Motivo de Cancelamento do Contrato - Alterando Registro"));
        break;
    case 6:
        form->SetCaption(texto("Vesk - Ramo de Atividade - Alterando Registro"));
        break;
    case 7:
        form->SetCaption(texto("Vesk - Tipo de Absenteísmo - Alterando Registro"));
        break;
    case 8:
        form->SetCaption(texto("Vesk - Especificação do Local do Acidente - Alterando Registro"));
        break;
    default:
        break;
    }
}

void PrincDataSets::TbExameCliBeforeEdit(db::DataSet&) {
    if (ui::Form* form = formularios_.find(QStringLiteral("FrmAtend"))) {
        common::VerificaPermissao(msg_, TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  TbUsuarioConect[QStringLiteral("CExVovezedezir")], common::LerEditar, true, true);
        form->setWindowTitle(texto("Vesk - Atendimento - Alterando Registro"));
    }
    emEdicao(TbFunciona);
}

void PrincDataSets::TbExameAsoBeforeEdit(db::DataSet&) {
    if (ui::Form* form = formularios_.find(QStringLiteral("FrmExameSolic"))) {
        common::VerificaPermissao(msg_, TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  TbUsuarioConect[QStringLiteral("CExOcupExameAso")], common::LerEditar, true, true);
        form->setWindowTitle(texto("Vesk - Resultado de Procedimento - Alterando Registro"));
    }
    if (formularios_.exists(QStringLiteral("FrmAtend")))
        emEdicao(TbExameCli);
    else if (formularios_.exists(QStringLiteral("FrmEmpAtend")))
        emEdicao(TbFunciona);
}

void PrincDataSets::TbAbsenteiBeforeEdit(db::DataSet&) {
    if (ui::Form* form = formularios_.find(QStringLiteral("FrmAbsenteismo"))) {
        common::VerificaPermissao(msg_, TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  TbUsuarioConect[QStringLiteral("CExVovezedezir")], common::LerEditar, true, true);
        form->setWindowTitle(texto("Vesk - Atendimento - Alterando Registro"));
    }
    emEdicao(TbFunciona);
}

void PrincDataSets::TbCatBeforeEdit(db::DataSet&) {
    if (ui::Form* form = formularios_.find(QStringLiteral("FrmCat"))) {
        common::VerificaPermissao(msg_, TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  TbUsuarioConect[QStringLiteral("CCat")], common::LerEditar, true, true);
        form->setWindowTitle(texto("Vesk - CAT - Alterando Registro"));
    }
    emEdicao(TbFunciona);
}

void PrincDataSets::TbPostoTraBeforeEdit(db::DataSet&) { emEdicao(TbClientes); }

void PrincDataSets::TbExameCliBeforeInsert(db::DataSet&) { emEdicao(TbFunciona); }

void PrincDataSets::TbExClinAdBeforeEdit(db::DataSet&) { emEdicao(TbExameCli); }

void PrincDataSets::TbNroSeqBeforeDelete(db::DataSet&) {
    // The counter rows are made with the data folder; the program never adds or removes one.
    msg_.MsgAbortaUsuario(texto("Operação Abortada."));
}

void PrincDataSets::TbCtaMovBeforeDelete(db::DataSet&) {
    if (TbCtaMov.Tag == 1)
        msg_.MsgAbortaUsuario(texto("operação abortada. Não é possível excluir esse documento."));
}

}  // namespace common
