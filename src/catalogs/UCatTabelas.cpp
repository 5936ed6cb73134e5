/*
 * Edits the three coded tables of the work-accident report, chosen by the catalogue's tag, with a
 * nine-digit masked code and a description. For tag 1, one table holds both causing agents and
 * generating situations. The table's own Tag picks which list is shown, and a check box marks the
 * row as belonging to the other list too. Saving requires a non-zero code, unique when it differs
 * from the opening one, and a description, before the base class's checks run.
 */
#include "catalogs/UCatTabelas.h"

#include <QGridLayout>
#include <QLabel>

#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "common/Utf8.h"

namespace catalogs {

namespace {

using common::u;
// A code made of nothing but the mask's nine zeros is refused, like an empty one.
const QString Zeros = QStringLiteral("000000000");

}  // namespace

TFrmCatTabela::TFrmCatTabela(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCatalogo(context, sessao, catalogo) {}

void TFrmCatTabela::MontaControles() {
    auto* grid = new QGridLayout(Painel());
    LbTabela = new QLabel(QStringLiteral("Tabela 1"), Painel());
    LbTabela->setObjectName(QStringLiteral("LbTabela"));
    grid->addWidget(LbTabela, 0, 0, 1, -1);
    // The builder is passed 1 and the title label takes row 0 above it.
    ui::ControlBuilder b(grid, &DtsTabela, 1);
    DBEdCodigo = b.field(u(catalogo().campoCodigo), QStringLiteral("DBEdCodigo")).label(u("Código")).mask(QStringLiteral("99.99.99.999;0; ")).width(14).as<ui::DBEdit>();
    b.row();
    DBEdDescricao = b.field(QStringLiteral("Descricao"), QStringLiteral("DBEdDescricao")).label(u("Descrição")).as<ui::DBEdit>();
    b.row();
    // Tag 2 gets no check box, so DBCheckBox1 stays null. AoMostrar uses it only for tag 1.
    if (catalogo().tag == 0) {
        DBCheckBox1 = qobject_cast<ui::DBCheckBox*>(b.check(QStringLiteral("Partebilateral"), QStringLiteral("DBCheckBox1"),
                                                            QStringLiteral("Parte do Corpo Bilateral"), QStringLiteral("0"),
                                                            QStringLiteral("1")).widget());
    } else if (catalogo().tag == 1) {
        // Bound at show, to the flag of the other list.
        DBCheckBox1 = qobject_cast<ui::DBCheckBox*>(b.check(QStringLiteral("AgenteCausador"), QStringLiteral("DBCheckBox1"),
                                                            QString(), QStringLiteral("0"), QStringLiteral("1")).widget());
    }
}

void TFrmCatTabela::AoMostrar() {
    db::Table& t = tabela();
    // A non-zero table Tag means the form was opened from the situation list.
    const bool situacoes = t.Tag != 0;
    if (catalogo().tag == 1) {
        // Opened from the situation list: the box offers the agent list, and the reverse.
        const QString outra = situacoes ? u("Agente causador") : u("Descrição da situação geradora do acidente ou doença");
        DBCheckBox1->setText(u("Usado também como ") + QLatin1Char('"') + outra + QLatin1Char('"'));
        DBCheckBox1->SetDataField(situacoes ? QStringLiteral("AgenteCausador") : QStringLiteral("SituacaoGeradora"));
        LbTabela->setText(situacoes ? u("Tabelas 3 e 4") : u("Tabelas 2 e 3"));
        const QString titulo = situacoes ? u("Vesk - Descrição da situação geradora do acidente ou doença")
                                         : u("Vesk - Agente causador");
        // Only a new row gets its two flags set, always opposite to each other, one "1" and the
        // other "0".
        if (t.State() == db::dsInsert) {
            t[QStringLiteral("AgenteCausador")].SetAsString(situacoes ? QStringLiteral("1") : QStringLiteral("0"));
            t[QStringLiteral("SituacaoGeradora")].SetAsString(situacoes ? QStringLiteral("0") : QStringLiteral("1"));
        }
        SetCaption(titulo + (t.State() == db::dsInsert ? u(" - Incluindo Novo Registro") : u(" - Visualizando Registro")));
    } else if (catalogo().tag == 2) {
        LbTabela->setText(QStringLiteral("Tabela 5"));
    }
    DBEdCodigo->setFocus();
}

void TFrmCatTabela::VerificaGravacao() {
    db::Table& t = tabela();
    const QString codigo = t[u(catalogo().campoCodigo)].AsString().trimmed();
    if (codigo.isEmpty() || codigo == Zeros) {
        DBEdCodigo->setFocus();
        sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Código."));
    }
    // The duplicate check runs only when the code was changed from the one the record opened with,
    // so a record is never compared with itself.
    if (codigo != CodigoAbertura())
        common::ExisteChave(sessao(), t, codigo, u(catalogo().campoCodigo), u("Código já Cadastrado."), true);
    // An accident report naming the old code would lose it.
    VerificaTrocaDeChave();
    common::ValidaCampoObrig(sessao(), DBEdDescricao, u("da Descrição."));
    FormCatalogo::VerificaGravacao();
}

}  // namespace catalogs
