// Before-edit, before-insert and before-delete handlers of the session's tables: the rights, transaction
// and caption of a register while its form is open (every subsystem's, from its declaration), and the session's
// own refusals. The subsystems' blocks add theirs (masters put into edit by their details, ...).
#include <QStringList>
#include <QWidget>

#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/PrincDataSets.h"
#include "common/Registros.h"
#include "platform/db/Connection.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"

namespace common {

namespace {

ui::Form* primeiroAberto(const ui::OpenForms& abertos, const QStringList& formularios) {
    for (const QString& nome : formularios)
        if (ui::Form* f = abertos.find(nome))
            return f;
    return nullptr;
}

QString textoEdicao(const char* s) { return QString::fromUtf8(s); }

}  // namespace

void MestreEmEdicao(db::DataSet& master) {
    if (master.State() == db::dsEdit || master.State() == db::dsInsert)
        return;
    master.Edit();
}

void PrincDataSets::ligaEdicao() {
    for (const Registro& r : registros_) {
        if (!r.edicao)
            continue;
        const RegraEdicao regra = *r.edicao;
        const QStringList formularios = r.formularios;
        const QString direito = QString::fromLatin1(r.direito);
        db::Table& tabela = r.tabela(*this);
        tabela.BeforeEdit = [this, regra, formularios, direito](db::DataSet& ds) {
            ui::Form* form = primeiroAberto(formularios_, formularios);
            if (!form)
                return;
            if (regra.bloqueio && ds.Tag == 1)
                msg_.MsgAbortaUsuario(textoEdicao(regra.bloqueio));
            common::VerificaPermissao(msg_, TbUsuarioConect[QStringLiteral("TipoUsuario")], TbUsuarioConect[direito],
                                      common::LerEditar, true, true);
        };
        // The caption and the transaction follow once the row is ours: a row held by another workstation fails
        // the edit before, so the form keeps saying it is viewing, and no transaction is left open to swallow
        // the connection's later saves.
        db::Connection* conexao = regra.transacao ? &ConexaoDeclarada(DeclaracaoDaTabela(tabela).conexao) : nullptr;
        tabela.AfterEdit = [this, regra, formularios, conexao](db::DataSet&) {
            ui::Form* form = primeiroAberto(formularios_, formularios);
            if (conexao && (form || regra.transacaoSemFormulario) && !conexao->InTransaction())
                conexao->StartTransaction();
            if (form && regra.titulo)
                form->setWindowTitle(textoEdicao(regra.titulo));
        };
    }

    TbUsuarios.BeforeEdit = [this](db::DataSet& ds) { TbUsuariosBeforeEdit(ds); };
    TbNroSeq.BeforeInsert = TbNroSeq.BeforeDelete = [this](db::DataSet& ds) { TbNroSeqBeforeDelete(ds); };
}

void PrincDataSets::TbUsuariosBeforeEdit(db::DataSet&) {
    ui::Form* form = formularios_.find(QStringLiteral("FrmUsuarios"));
    // Tag 1: the password change is writing a password; the user's own row needs no supervisor.
    if (!form || TbUsuarios.Tag != 0)
        return;
    if (TbUsuarioConect[QStringLiteral("TipoUsuario")].AsString() != QLatin1String("S"))
        msg_.MsgAbortaUsuario(textoEdicao("você não está habilitado(a) para executar esta opcão."));
    form->setWindowTitle(textoEdicao("Vesk - Usuário - Alterando Registro"));
}

void PrincDataSets::TbNroSeqBeforeDelete(db::DataSet&) {
    // The counter rows are made with the data folder; the program never adds or removes one.
    msg_.MsgAbortaUsuario(textoEdicao("Operação Abortada."));
}

}  // namespace common
