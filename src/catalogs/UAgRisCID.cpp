/*
 * Edits one possible health damage of an agent, in a table the agent form passes in. The damage is
 * either a single CID-10 code, found by search or typed and checked, or a range of two categories.
 * The Tipo radio decides which inputs are enabled and bold, and at save the required part is
 * checked while the other is emptied. The CID-10 lookup table opens at show and closes at close.
 * The session's dialog result is saved at show and put back at close.
 */
#include "catalogs/UAgRisCID.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/CID10.h"
#include "common/Sessao.h"
#include "platform/os/Clock.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/LinkLabel.h"
#include "common/Utf8.h"

namespace catalogs {

namespace {

using common::u;

// Bolds or unbolds a label to mark which input the current type needs.
void negrito(QLabel* l, bool sim) {
    QFont f = l->font();
    f.setBold(sim);
    l->setFont(f);
}

}  // namespace

TFrmAgRisCID::TFrmAgRisCID(ui::Context& context, common::Sessao& sessao, db::Table& danos)
    : FormCadastro(context, sessao, QStringLiteral("FrmAgRisCID"), danos, u("Agente - Possível Dano a Saúde")),
      TbCID10Lk(&sessao.DBConecDBVesk) {
    // A new damage starts as a range (Tipo "1"), stamped with today's date and the user.
    Padroes = {.valores = {{"Tipo", "1"}}, .dtaCad = true, .usuario = true};
    TbCID10Lk.Name = QStringLiteral("TbCID10Lk");
    TbCID10Lk.SetTableName(QStringLiteral("CID10.DB"));
}

void TFrmAgRisCID::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    QGridLayout* grid = b.grid();
    // The radio spans the whole first grid row. Its items store "0" for a code and "1" for a
    // range.
    RadioGroupTipo = new ui::DBRadioGroup(QStringLiteral("CID10"), Painel());
    RadioGroupTipo->setObjectName(QStringLiteral("RadioGroupTipo"));
    RadioGroupTipo->SetDataSource(&DtsTabela);
    RadioGroupTipo->SetDataField(QStringLiteral("Tipo"));
    RadioGroupTipo->SetItems({u("Código"), QStringLiteral("Intervalo")}, {QStringLiteral("0"), QStringLiteral("1")});
    grid->addWidget(RadioGroupTipo, 0, 0, 1, -1);
    // Only user changes rerun the enabling here; FormShow runs it once itself for the stored type.
    connect(RadioGroupTipo, &ui::DBRadioGroup::userChanged, this, [this] { run([this] { RadioGroupTipoClick(); }); });
    // A second builder starting at grid row 1, so the remaining controls sit under the radio.
    ui::ControlBuilder c(grid, &DtsTabela, 1);
    auto& codigo = c.field(QStringLiteral("CID10"), QStringLiteral("DBEdCID10")).label(QStringLiteral("CID-10"), QStringLiteral("LabelCID10")).width(6);
    DBEdCID10 = codigo.as<ui::DBEdit>();
    LabelCID10 = codigo.labelWidget();
    DBEdCID10->UpperCase = true;
    BtnBusca = ui::namedButton(QStringLiteral("Busca"), QStringLiteral("BtnBusca"), Painel());
    // Search and exclude sit in columns 2 and 3, beside the code edit.
    grid->addWidget(BtnBusca, 1, 2);
    LabelExcluir = new ui::LinkLabel(QStringLiteral("Excluir"), Painel());
    LabelExcluir->setObjectName(QStringLiteral("LabelExcluir"));
    grid->addWidget(LabelExcluir, 1, 3);
    c.row();
    EditDscCID10 = c.edit(QStringLiteral("EditDscCID10"), u("Descrição")).width(50).span(-1).as<QLineEdit>();
    common::HabilitaDBEdit(EditDscCID10, false);
    c.row();
    auto& de = c.field(QStringLiteral("CAT1"), QStringLiteral("DBEdCAT1")).label(QStringLiteral("Intervalo da CID"), QStringLiteral("LabelIntervalo")).width(5);
    DBEdCAT1 = de.as<ui::DBEdit>();
    LabelIntervalo = de.labelWidget();
    DBEdCAT2 = c.field(QStringLiteral("CAT2"), QStringLiteral("DBEdCAT2")).label(QStringLiteral("a")).width(5).as<ui::DBEdit>();
    DBEdCAT1->UpperCase = DBEdCAT2->UpperCase = true;
    c.row();
    c.field(QStringLiteral("Obs"), QStringLiteral("DBMemoObs")).label(u("Observações"));
    c.row();
    EditUsuario = c.edit(QStringLiteral("EditUsuario"), u("Usuário")).as<QLineEdit>();
    common::HabilitaDBEdit(EditUsuario, false);
    on(BtnBusca, &QPushButton::clicked, &TFrmAgRisCID::BtnBuscaClick);
    on(LabelExcluir, &ui::LinkLabel::clicked, &TFrmAgRisCID::LabelExcluirClick);
    on(DBEdCID10, &QLineEdit::editingFinished, &TFrmAgRisCID::DBEdCID10Exit);
}

void TFrmAgRisCID::FormShow() {
    db::Table& t = tabela();
    // Taken before the base show, so the value restored at close is the one the caller had.
    retornoAnterior_ = sessao().RetornoDialogo;
    FormCadastro::FormShow();
    TbCID10Lk.Open();
    EditUsuario->setText(common::NomeUsuarioCod(sessao(), t[QStringLiteral("CodUsuario")].AsInteger()));
    // The lookup table is opened just above, so the description of the stored code can be found
    // for display.
    EditDscCID10->setText(common::BuscaCampo(sessao(), TbCID10Lk, QStringLiteral("DESCR"), QString(),
                                             t[QStringLiteral("CID10")].AsString()));
    // Run once so that the enabled inputs and bold label match the stored type.
    RadioGroupTipoClick();
}

void TFrmAgRisCID::RadioGroupTipoClick() {
    // Only "0" means a code; any other Tipo, including an empty one, is treated as a range.
    const bool codigo = tabela()[QStringLiteral("Tipo")].AsString() == QLatin1String("0");
    BtnBusca->setEnabled(codigo);
    negrito(LabelCID10, codigo);
    common::HabilitaDBEdit(DBEdCID10, codigo);
    // Excluir is enabled only in code mode and only when a code is stored.
    LabelExcluir->setEnabled(codigo && !tabela()[QStringLiteral("CID10")].AsString().isEmpty());
    common::HabilitaDBEdit(DBEdCAT1, !codigo);
    common::HabilitaDBEdit(DBEdCAT2, !codigo);
    negrito(LabelIntervalo, !codigo);
}

void TFrmAgRisCID::BtnBuscaClick() {
    // A search without a choice leaves the row untouched. After a choice, the chosen code and
    // description are on the session's CID-10 table.
    if (!common::EscolheCID10(sessao()))
        return;
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    tabela()[QStringLiteral("CID10")].SetAsString(sessao().TbCID10[QStringLiteral("CID10")].AsString());
    EditDscCID10->setText(sessao().TbCID10[QStringLiteral("DESCR")].AsString());
    LabelExcluir->setEnabled(true);
}

void TFrmAgRisCID::DBEdCID10Exit() {
    // Pushes the edit's pending text into the field first, so the code read next is the one just
    // typed.
    emit DtsTabela.updateData();
    const QString codigo = tabela()[QStringLiteral("CID10")].AsString();
    // The enabled search button stands for code mode, so Excluir follows the code only in that
    // mode.
    LabelExcluir->setEnabled(!codigo.isEmpty() && BtnBusca->isEnabled());
    // Checks the typed code against the lookup table and fills the description edit from it.
    common::BuscaCodigoDBEdit(sessao(), TbCID10Lk, QStringLiteral("DESCR"), QString(), codigo, EditDscCID10, DBEdCID10,
                              false);
}

void TFrmAgRisCID::LabelExcluirClick() {
    // Puts a browsing row into edit so that clearing the code is a change the user confirms or
    // cancels.
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    tabela()[QStringLiteral("CID10")].Clear();
    EditDscCID10->clear();
    LabelExcluir->setEnabled(false);
}

void TFrmAgRisCID::VerificaGravacao() {
    db::Table& t = tabela();
    // A damage is a code or a range: the other part is emptied.
    if (t[QStringLiteral("Tipo")].AsString() == QLatin1String("0")) {
        // Each required check carries its own message ending, for example "da CID-10.", and the
        // two range ends share one ending.
        common::ValidaCampoObrig(sessao(), DBEdCID10, u("da CID-10."));
        t[QStringLiteral("CAT1")].Clear();
        t[QStringLiteral("CAT2")].Clear();
    } else {
        common::ValidaCampoObrig(sessao(), DBEdCAT1, u("o Intervalo da CID."));
        common::ValidaCampoObrig(sessao(), DBEdCAT2, u("o Intervalo da CID."));
        t[QStringLiteral("CID10")].Clear();
    }
}

void TFrmAgRisCID::FormClose() {
    FormCadastro::FormClose();
    // Put back after the base close, so the caller reads the value saved at show whatever was
    // written there while this form was open.
    sessao().RetornoDialogo = retornoAnterior_;
    TbCID10Lk.Close();
}

}  // namespace catalogs
