/*
 * Runs one catalog entry's form on top of FormCadastro. The Catalogo chooses the table, the
 * controls, how a new row is numbered and defaulted, the required fields, and how the code is
 * checked on save. FormShow records numerado_ (the row already had its code) and codigoAbertura_
 * (the code at opening). VerificaGravacao, GravaAntesDoDetalhe and VerificaTrocaDeChave compare
 * against these. Detail grids go through GravaAntesDoDetalhe, which posts and numbers the master
 * first. FormClose decides whether the session's dialog return survives the form.
 */
#include "catalogs/FormCatalogo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Permissoes.h"
#include "common/Registros.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/WaitCursor.h"

namespace catalogs {

namespace {

using common::u;

bool novo(const db::DataSet& ds) { return ds.State() == db::dsInsert; }

}  // namespace

// Matches the factory name when set, else the form name: "FrmCadastro.4" finds penetration routes,
// "FrmFuncoesF" finds functions. The first match wins; an unknown name gives nullptr.
const Catalogo* CatalogoDaFabrica(const QString& fabrica) {
    for (const Catalogo& c : Catalogos())
        if (u(c.fabrica ? c.fabrica : c.formulario) == fabrica)
            return &c;
    return nullptr;
}

FormCatalogo::FormCatalogo(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCadastro(context, sessao, u(catalogo.formulario), catalogo.tabela(sessao), u(catalogo.nome)),
      catalogo_(catalogo) {}

void FormCatalogo::FormCreate() {
    // The controls are made from the table's fields.
    if (!tabela().Active())
        tabela().Open();
    FormCadastro::FormCreate();
    // The buttons are made before the form's controls: the tab order goes through the controls first.
    QWidget* anterior = nullptr;
    // Chains the panel's direct children that take tab focus in their listed order, skipping the
    // rest. The last one is then followed by OK and Cancel.
    for (QWidget* w : Painel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
    if (anterior) {
        QWidget::setTabOrder(anterior, BtnOk);
        QWidget::setTabOrder(BtnOk, BtnCancelar);
    }
}

void FormCatalogo::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    if (catalogo_.controles)
        catalogo_.controles(b, *this);
}

ui::DBComboBox* FormCatalogo::combo(ui::ControlBuilder& b, const QString& campo, const QString& controle,
                                    const QString& rotulo, const QStringList& itens, int base) {
    // The combo takes a new row after the grid's last one. Its label goes in column 0 and the
    // combo spans to the last column.
    QGridLayout* grid = b.grid();
    const int linha = grid->rowCount();
    auto* c = new ui::DBComboBox(&DtsTabela, campo, itens, base, Painel());
    c->setObjectName(controle);
    auto* l = new QLabel(rotulo, Painel());
    l->setBuddy(c);
    grid->addWidget(l, linha, 0);
    grid->addWidget(c, linha, 1, 1, -1);
    return c;
}

ui::DBEdit* FormCatalogo::data(ui::ControlBuilder& b, const CampoData& d) {
    auto* e = b.field(u(d.campo), u(d.controle)).label(u(d.rotulo)).as<ui::DBEdit>();
    // Beside its edit, in the edit's cell, whatever the columns of the rows around it hold.
    auto* calend = b.button(QStringLiteral("Calend"), u(d.botao)).packed().as<QPushButton>();
    calend->setFocusPolicy(Qt::NoFocus);
    const QString campo = u(d.campo), sufixo = u(d.sufixo);
    // campo and sufixo are copied into the lambda, which runs after data() has returned. A
    // browsing row is put into edit so the date can be written.
    on(calend, &QPushButton::clicked, [this, campo, sufixo] {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        common::PedeDataCampo(sessao().Contexto(), sessao().Relogio(), tabela()[campo], sufixo);
    });
    b.row();
    return e;
}

void FormCatalogo::FormShow() {
    ui::WaitCursor espera;
    db::Table& t = tabela();
    // An existing row already has its code. A new row gets its final code on save or in
    // GravaAntesDoDetalhe.
    numerado_ = !novo(t);
    if (novo(t)) {
        numeraNovo();
        // Defaults are written after numbering, so a default on the code field wins: the
        // work-accident tables show "000000000".
        for (const auto& [campo, valor] : catalogo_.padroes)
            t[u(campo)].SetAsString(u(valor));
        if (catalogo_.dtaCad)
            t[QStringLiteral("DtaCad")].SetAsDate(sessao().Relogio().today());
        if (catalogo_.usuarioNovo)
            t[QStringLiteral("CodUsuario")].SetAsInteger(sessao().TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        AoIncluir();
    }
    // A typed code is remembered as it was at opening; so is the code field of an unnumbered
    // table. Numbered tables leave codigoAbertura_ as it was.
    if (catalogo_.campoDigitado)
        codigoAbertura_ = t[u(catalogo_.campoDigitado)].AsString();
    else if (catalogo_.numeracao == Numeracao::Nenhuma)
        codigoAbertura_ = t[u(catalogo_.campoCodigo)].AsString();
    // Kept so FormClose can put it back for forms that don't answer their caller.
    retornoAnterior_ = sessao().RetornoDialogo;
    FormCadastro::FormShow();
    // The first control the user types in takes the focus (a form may choose another).
    for (QWidget* w : Painel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
            w->setFocus();
            break;
        }
    }
    AoMostrar();
}

void FormCatalogo::numeraNovo() {
    db::Table& t = tabela();
    const QString campo = u(catalogo_.campoCodigo);
    switch (catalogo_.numeracao) {
    case Numeracao::MaxMaisUm:
        t[campo].SetAsInteger(common::ProximoCodigo(sessao(), t, QString(), campo));
        break;
    case Numeracao::Contador:
        // Shows the counter's current value; the row's code is taken by GeraNroSeq when the row is
        // saved.
        t[campo].SetAsInteger(common::NroSeqAtual(sessao(), campo, false));
        break;
    case Numeracao::Nenhuma:
        break;
    }
}

void FormCatalogo::VerificaGravacao() {
    db::Table& t = tabela();
    for (const Obrigatorio& o : catalogo_.obrigatorios) {
        auto* edit = findChild<QLineEdit*>(u(o.controle));
        // With a complement and the edit found, ValidaCampoObrig handles it. Otherwise the trimmed
        // field text is tested, so "   " counts as empty, and focus goes to the control before
        // MsgAbortaUsuario.
        if (o.complemento && edit) {
            common::ValidaCampoObrig(sessao(), edit, u(o.complemento));
        } else if (t[u(o.campo)].AsString().trimmed().isEmpty()) {
            if (auto* w = findChild<QWidget*>(u(o.controle)))
                w->setFocus();
            sessao().Msg().MsgAbortaUsuario(u("os campos em vermelho são obrigatórios. Favor verificar !"));
        }
    }
    if (catalogo_.campoDigitado) {
        const QString digitado = t[u(catalogo_.campoDigitado)].AsString();
        // An unchanged typed code is not rechecked, so saving an existing row doesn't find the row
        // itself as a duplicate.
        if (digitado != codigoAbertura_)
            common::ExisteChave(sessao(), t, digitado, u(catalogo_.campoDigitado), u(catalogo_.duplicado), true);
    }
    const QString campo = u(catalogo_.campoCodigo);
    // A Contador row numbered by GravaAntesDoDetalhe has numerado_ set, so it is not numbered a
    // second time here.
    if (catalogo_.numeracao == Numeracao::Contador && !numerado_) {
        common::GeraNroSeq(sessao(), t, campo);
    } else if (catalogo_.numeracao == Numeracao::MaxMaisUm && novo(t)) {
        // Codes are not reserved while a form is open: one saved meanwhile by another workstation is
        // retaken, and the user told which code the row keeps.
        const int mostrado = t[campo].AsInteger();
        if (common::ExisteChave(sessao(), t, QString::number(mostrado), QString(), QString(), false)) {
            const int proximo = common::ProximoCodigo(sessao(), t, QString(), campo);
            t[campo].SetAsInteger(proximo);
            sessao().Msg().MsgUsuario(QStringLiteral("o código %1 foi gravado por outra estação enquanto este registro "
                                                     "era preenchido. O registro foi gravado com o código %2.")
                                          .arg(mostrado)
                                          .arg(proximo));
        }
    }
    // Catalogs with alteracao stamp the change time and the connected user on every save.
    if (catalogo_.alteracao) {
        t[QStringLiteral("DtaAlt")].SetAsDateTime(sessao().Relogio().now());
        t[QStringLiteral("CodUsuario")].SetAsInteger(sessao().TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
    }
}

bool FormCatalogo::VerificaTrocaDeChave() {
    db::Table& t = tabela();
    const QString campo = u(catalogo_.campoCodigo);
    const QString atual = t[campo].AsString();
    // Returns false when the row isn't being edited or its code is unchanged. Otherwise true tells
    // the caller the key changed.
    if (t.State() != db::dsEdit || atual == codigoAbertura_)
        return false;
    // Runs the deletion checks of each registered entry on this same table that has an entrada of
    // zero or more, binding the old code to the code field.
    for (const common::Registro& r : sessao().Registros()) {
        if (&r.tabela(sessao()) != &t || r.entrada < 0)
            continue;
        for (const common::VerificacaoExclusao& v : r.exclusao.verificacoes)
            common::ExisteSQL(sessao(), u(v.sql), u(v.mensagem), {{campo, codigoAbertura_}});
    }
    return true;
}

void FormCatalogo::GravaAntesDoDetalhe() {
    db::Table& t = tabela();
    // Pushes the controls' pending text into the fields, takes the sequence number and posts, so
    // the master has its code before a detail row is written.
    if (!numerado_ && (t.State() == db::dsInsert || t.State() == db::dsEdit)) {
        emit DtsTabela.updateData();
        common::GeraNroSeq(sessao(), t, u(catalogo_.campoCodigo));
        t.Post();
        numerado_ = true;
    }
    // Posting left the master browsing; it goes back into edit so the form's own save still
    // applies.
    MestreEmEdicao();
}

void FormCatalogo::MestreEmEdicao() {
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
}

void FormCatalogo::FormClose() {
    FormCadastro::FormClose();
    // Only the forms that answer their caller report how they ended.
    if (catalogo_.retorno == Retorno::Nao ||
        (catalogo_.retorno == Retorno::AoFechar && sessao().RetornoDialogo == 1))
        sessao().RetornoDialogo = retornoAnterior_;
}

void FormCatalogo::EscolheMedida(db::Table& medidas, const QString& titulo) {
    db::Table& catalogo = sessao().Catalogos().TbAcoesMet;
    // Any result other than 1 throws ui::Abort before the master is saved.
    if (common::PesquisaTabela(sessao(), catalogo, 67, titulo, QStringLiteral("Descricao"), QStringLiteral("CodAcoesMet")) != 1)
        throw ui::Abort();
    GravaAntesDoDetalhe();
    const int escolhida = catalogo[QStringLiteral("CodAcoesMet")].AsInteger();
    // A measure already in the detail is edited rather than inserted a second time.
    if (medidas.Locate(QStringLiteral("CodAcoesMet"), {escolhida}))
        medidas.Edit();
    else
        medidas.Insert();
}

void FormCatalogo::ConfirmaExclusaoDetalhe(const char* direito) {
    // The permission check comes before the question, so a user without the right is stopped
    // before being asked.
    common::VerificaPermissao(sessao().Msg(), sessao().TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              sessao().TbUsuarioConect[QString::fromLatin1(direito)], common::Completo, true, true);
    if (!sessao().Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
}

}  // namespace catalogs
