/*
 * A register form over the shared TbExames table for services and products. New rows start with
 * VlrExame 0, TipoCadastro "1", the registration date and the user. FormShow gives an inserted row
 * the next service code and decides whether an existing one may be changed, locking the
 * description, value and kind boxes when not. Saving requires a description and posts new rows
 * through PostComCodigoServico.
 */
#include "finance/UCtaOrc.h"

#include <QLineEdit>

#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/CodigoServico.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace finance {

namespace {
using common::u;
}

TFrmCtaOrc::TFrmCtaOrc(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmCtaOrc"), sessao.Compartilhada(QStringLiteral("TbExames")), u("Serviços e Produtos")) {
    Padroes = {.valores = {{"VlrExame", "0"}, {"TipoCadastro", "1"}}, .dtaCad = true, .usuario = true};
}

void TFrmCtaOrc::MontaControles() {
    // The controls bind to the table's fields, so it is opened first if closed.
    if (!tabela().Active())
        tabela().Open();
    ui::ControlBuilder b(Painel(), &DtsTabela);
    DBEdCodCtaOrc = b.field("CodExame", "DBEdCodCtaOrc").label(u("Código")).width(8).readOnly().as<ui::DBEdit>();
    b.row();
    DBEdDescricao = b.field("Descricao", "DBEdDescricao").label(u("Descrição")).span(3).as<ui::DBEdit>();
    b.row();
    DBEdVlrExame = b.field("VlrExame", "DBEdVlrExame").label(u("Valor")).width(12).as<ui::DBEdit>();
    ComboBTipoCadastro =
        b.combo("TipoCadastro", "ComboBTipoCadastro", {u("Exame"), u("Laudo"), u("Serviços"), u("Produto")}, 0)
            .label(u("Tipo cadastro"));
    b.row();
    DBEdDtaCad = b.field("DtaCad", "DBEdDtaCad").label(u("Cadastro")).readOnly().as<ui::DBEdit>();
    EdUsuario = b.display("EdUsuario", u("Usuário"));
}

void TFrmCtaOrc::FormShow() {
    FormCadastro::FormShow();
    db::Table& t = tabela();
    // A new row takes its code now, so the code box shows it before saving, and is always
    // editable.
    if (t.State() == db::dsInsert) {
        t["CodExame"].SetAsInteger(ProximoCodigoServico(sessao()));
        editavel_ = true;
    } else {
        // The billing's own services are shown, never changed.
        editavel_ = t["CodExame"].AsInteger() < kUltimoServicoReservado;
    }
    // With AutoEdit off, typing in a locked row does not put the dataset into edit.
    DtsTabela.AutoEdit = editavel_;
    for (ui::DBEdit* e : {DBEdDescricao, DBEdVlrExame})
        e->SetReadOnly(!editavel_);
    ComboBTipoCadastro->setEnabled(editavel_);
    // The user box shows the name for the row's CodUsuario code, not the current user.
    EdUsuario->setText(common::NomeUsuarioCod(sessao(), t["CodUsuario"].AsInteger()));
}

void TFrmCtaOrc::VerificaGravacao() {
    if (tabela()["Descricao"].AsString().trimmed().isEmpty()) {
        DBEdDescricao->setFocus();
        sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Descrição."));
    }
}

// Inserts go through PostComCodigoServico with the session; edits of an existing row post
// directly.
void TFrmCtaOrc::Grava() {
    if (tabela().State() == db::dsInsert)
        PostComCodigoServico(sessao(), tabela());
    else
        tabela().Post();
}

}  // namespace finance
