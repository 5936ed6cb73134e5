// The company form's shared actions: the save a detail button asks for, the date prompts, the contacts'
// numbers, the stand-in for detail dialogs not written yet, the registration responsible and the subclass.

#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PhoneNumber.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"

namespace registers {

using namespace cliente;

QString NumeroTelefone(const QString& digitos) {
    const QString d = digitos.trimmed();
    if (d.size() < 3)
        return d;
    if (d.size() != 9 || ui::phoneDigits(d) != d)
        return ui::formatPhone(d);
    return QStringLiteral("(") + d.left(2) + QStringLiteral(")") + d.mid(2, 3) + QStringLiteral("-") + d.mid(5);
}

void TFrmClientes::ValidaEGravaEmpresa() {
    emit DtsTabela.updateData();
    GravaCliente(true);  // its first step is ValidaCliente
}

void TFrmClientes::SalvaAntesDeContinuar(bool somenteNova) {
    const bool pergunta = somenteNova ? (!Numerada() && pendente(tabela())) : pendente(tabela());
    if (!pergunta)
        return;
    if (!sessao().Msg().PerguntaUsuario(
            u("para continuar é necessário salvar (Gravar) as informações até o momento. Deseja realmente prosseguir?")))
        throw ui::Abort();
    ValidaEGravaEmpresa();
}

// A step that commits the company runs the company's checks before it starts.
void TFrmClientes::ValidaAntesDeGravar() {
    emit DtsTabela.updateData();
    ValidaCliente();
}

void TFrmClientes::DesfazBotao(db::Table& doBotao, bool empresaJaEmEdicao, qint64 marca) {
    if (pendente(doBotao))
        doBotao.Cancel();
    if (!empresaJaEmEdicao) {
        // The button put the company in edit: its transaction holds the button's work alone.
        if (pendente(tabela())) {
            tabela().Cancel();
            SetCaption(QStringLiteral("Vesk - Empresa - Visualizando Registro"));
        }
    } else {
        sessao().DBConecDBVesk2.RollbackToMark(marca);
        // Only the button's table is read again: the others keep what is typed in them.
        if (doBotao.Active())
            doBotao.Refresh();
    }
}

void TFrmClientes::habilitaPorLinhas(const db::DataSet& tabela, QPushButton* editar, QPushButton* excluir) {
    const bool linhas = tabela.Active() && !tabela.IsEmpty();
    editar->setEnabled(linhas);
    excluir->setEnabled(linhas);
}

void TFrmClientes::BtnDtaClick(db::DataSet& tabela, const QString& campo, QWidget* edit, const QString& sufixo) {
    if (!tabela.Active())
        tabela.Open();
    if (tabela.State() == db::dsBrowse)
        tabela.Edit();
    edit->setFocus();
    common::PedeDataCampo(context(), sessao().Relogio(), tabela[campo], sufixo);
}

void TFrmClientes::ligaCalendario(QPushButton* botao, db::DataSet& tabela, const char* campo, ui::DBEdit* edit,
                                  const char* sufixo) {
    botao->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    on(botao, &QPushButton::clicked, [this, &tabela, campo, edit, sufixo] {
        // The calendar starts from the last billing date as it is now, as typing into it does.
        if (edit == DBEdDtaUltCobranca)
            DBEdDtaUltCobrancaEnter();
        BtnDtaClick(tabela, QString::fromLatin1(campo), edit, u(sufixo));
        if (edit == DBEdDtaIniContrato || edit == DBEdDtaFinContrato)
            CalculaAnoContrato();
        else if (edit == DBEdDtaSolicitPPRA)
            DBEdDtaSolicitPPRAExit();
        else if (edit == DBEdDtaUltCobranca)
            DBEdDtaUltCobrancaExit();
    });
}

void TFrmClientes::BtnExCNAESubClick() {
    db::Table& cli = tabela();
    if (cli.State() == db::dsBrowse)
        cli.Edit();
    cli[QStringLiteral("CodCNAESub")].Clear();
}

void TFrmClientes::DBEdCodRespCadExit() {
    common::Sessao& s = sessao();
    if (!s.TbUsuarios.Active())
        s.TbUsuarios.Open();
    common::BuscaCodigoDBEdit(s, s.TbUsuarios, QStringLiteral("Nome"), QStringLiteral("CodUsuario"),
                              DBEdCodRespCad->text().trimmed(), EdNomeRespCad, DBEdCodRespCad, false);
}

void TFrmClientes::BtnBuscaRespCadClick() {
    common::Sessao& s = sessao();
    s.TbUsuarios.SetFiltered(false);
    s.TbUsuarios.SetFilter(QString());
    if (!s.TbUsuarios.Active())
        s.TbUsuarios.Open();
    if (common::PesquisaTabela(s, s.TbUsuarios, 23, u("Usuários"), QStringLiteral("Nome"), QStringLiteral("CodUsuario")) != 1)
        return;
    if (TbCliAdAdm.State() == db::dsBrowse)
        TbCliAdAdm.Edit();
    TbCliAdAdm[QStringLiteral("CodRespCad")].SetAsInteger(s.TbUsuarios[QStringLiteral("CodUsuario")].AsInteger());
    EdNomeRespCad->setText(s.TbUsuarios[QStringLiteral("Nome")].AsString());
}

}  // namespace registers
