// Before-edit, before-insert and before-delete handlers of the main window's tables: the rights, transaction
// and caption of a register while its form is open, the masters put into edit by their details, and the
// refusals.
#include <QStringList>
#include <QWidget>

#include <vector>

#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "platform/db/Connection.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "common/PrincDataSets.h"

namespace common {

namespace {

// One register's before-edit rule. It acts only while one of the register's forms exists; then, in order:
// the lock test (the table's Tag 1 marks a title that may no longer change), the edit right of the logged
// user, the transaction start on the register's connection unless one is running, and the form's caption.
struct RegraEdicao {
    db::Table* tabela;
    QStringList formularios;
    const char* bloqueio;  // the lock test's message, or none
    const char* direito;   // rights column
    db::Connection* conexao;
    const char* titulo;  // the editing caption, or none
};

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
    db::Connection* V = &DBConecDBVesk;
    db::Connection* V2 = &DBConecDBVesk2;
    const char* titulo = "operação abortada. Não é possível alterar esse Título.";
    const char* registro = "operação abortada. Não é possível alterar este Registro.";
    const std::vector<RegraEdicao> regras = {
        {&TbPrestadoras, {"FrmPrestadora"}, nullptr, "CPrestado", V,
         "Vesk - Prestadora / Credenciada - Alterando Registro"},
        {&TbCBO, {"FrmCBO"}, nullptr, "CCBO", V, "Vesk - CBO - Alterando Registro"},
        {&TbCNAE, {"FrmCNAE"}, nullptr, "CCNAE", V,
         "Vesk - CNAE - Código Nacional de Atividade Econômica - Alterando Registro"},
        {&TbEPI, {"FrmEPI"}, nullptr, "CEPI", nullptr, "Vesk - EPI - Alterando Registro"},
        {&TbFabriEPI, {"FrmCadastro"}, nullptr, "CFabriEPI", nullptr, "Vesk - Fabricante EPI - Alterando Registro"},
        {&TbTipoEPI, {"FrmCadastro"}, nullptr, "CTipoEPI", nullptr,
         "Vesk - Tipo de Equipamento - Alterando Registro"},
        {&TbEPC, {"FrmCadastro"}, nullptr, "CEPC", nullptr, "Vesk - EPC - Alterando Registro"},
        {&TbMatBiolo, {"FrmCadastro"}, nullptr, "CMatBiolo", nullptr,
         "Vesk - Material Biológico - Alterando Registro"},
        {&TbUnidades, {"FrmUnidades"}, nullptr, "CUnidades", nullptr, "Vesk - Unidade de Medida - Alterando Registro"},
        {&TbTecnicas, {"FrmTecnicas"}, nullptr, "CTecnicas", nullptr, "Vesk - Técnica Utilizada - Alterando Registro"},
        {&TbAmostrag, {"FrmAmostrag"}, nullptr, "CAmostrag", nullptr, "Vesk - Amostragem - Alterando Registro"},
        {&TbInterpre, {"FrmInterpre"}, nullptr, "CInterpre", nullptr, "Vesk - Interpretação - Alterando Registro"},
        {&TbVigencia, {"FrmVigencia"}, nullptr, "CVigencia", nullptr, "Vesk - Vigência - Alterando Registro"},
        {&TbEquipame, {"FrmEquipamento"}, nullptr, "CEquipame", V, "Vesk - Equipamento - Alterando Registro"},
        {&TbSetores, {"FrmSetores"}, nullptr, "CSetores", V, "Vesk - Setor de Trabalho - Alterando Registro"},
        {&TbFuncoes, {"FrmFuncoesF"}, nullptr, "CFuncoes", nullptr, "Vesk - Função - Alterando Registro"},
        {&TbExames, {"FrmExames"}, nullptr, "CExames", nullptr, "Vesk - Exame - Alterando Registro"},
        {&TbRiscos, {"FrmRiscos"}, nullptr, "CRiscos", nullptr, "Vesk - Risco - Alterando Registro"},
        {&TbRiscosAux, {"FrmRiscos"}, nullptr, "CRiscos", nullptr, "Vesk - Risco - Alterando Registro"},
        {&TbAgRiscos, {"FrmAgRisco"}, nullptr, "CRiscos", nullptr, "Vesk - Agente - Alterando Registro"},
        {&TbAgRiscosAux, {"FrmAgRisco"}, nullptr, "CRiscos", nullptr, "Vesk - Agente - Alterando Registro"},
        {&TbForneced, {"FrmForneced"}, nullptr, "CForneced", V, "Vesk - Fornecedor - Alterando Registro"},
        // The double blanks of the next two captions are the system's own.
        {&TbCtaBanco, {"FrmCtaBanco"}, nullptr, "CCtaBanco", V, "Vesk -  Conta Bancária -  Alterando Registro"},
        {&TbContaGru, {"FrmPlanoConta"}, nullptr, "CPlanoConta", V, "Vesk -  Plano de Conta -  Alterando Registro"},
        {&TbClientes, {"FrmClientes"}, nullptr, "CClientes", V2, "Vesk - Empresa - Alterando Registro"},
        {&TbFunciona, {"FrmFunciona"}, nullptr, "CFunciona", V, "Vesk - Funcionário - Alterando Registro"},
        {&TbTexRecei, {"FrmReceitPadrao"}, nullptr, "CTexRecei", nullptr,
         "Vesk - Receituário Padrão - Alterando Registro"},
        {&TbEspecial, {"FrmEspecialista"}, nullptr, "CEspecial", nullptr, "Vesk - Especialista - Alterando Registro"},
        {&TbCtaRec, {"FrmCtaRec"}, titulo, "CCtaRec", V2, "Vesk - Contas a Receber - Alterando Registro"},
        {&TbCtaPag, {"FrmCtaPag"}, titulo, "CCtaPag", V2, "Vesk - Contas a Paga - Alterando Registro"},
        {&TbCtaMov, {"FrmCtaMov", "FrmCtaPag"}, titulo, "CCtaMov", V2, nullptr},
        {&TbNF, {"FrmNF"}, registro, "CNF", V, "Vesk - Nota Fiscal - Alterando Registro"},
        {&TbCheques, {"FrmCheque"}, nullptr, "CCheque", V, "Vesk - Cheque -  Alterando Registro"},
    };
    for (const RegraEdicao& r : regras) {
        r.tabela->BeforeEdit = [this, r](db::DataSet& ds) {
            ui::Form* form = primeiroAberto(formularios_, r.formularios);
            if (!form)
                return;
            if (r.bloqueio && ds.Tag == 1)
                msg_.MsgAbortaUsuario(texto(r.bloqueio));
            common::VerificaPermissao(msg_, TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                      TbUsuarioConect[QString::fromLatin1(r.direito)], common::LerEditar, true, true);
            if (r.titulo)
                form->setWindowTitle(texto(r.titulo));
        };
        // The transaction starts once the row is ours: a row held by another workstation fails the edit
        // before, and leaves no transaction open to swallow the connection's later saves.
        if (r.conexao)
            r.tabela->AfterEdit = [this, r](db::DataSet&) {
                if (primeiroAberto(formularios_, r.formularios) && !r.conexao->InTransaction())
                    r.conexao->StartTransaction();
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
