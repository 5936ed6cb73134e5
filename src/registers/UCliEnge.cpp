/*
 * Edits one responsible period of an engineering supplier in the periods table it is given, on top
 * of `FormCadastro`. `MontaControles` opens the supplier list (Eng = '0') and the professionals,
 * builds the grid of lookups, date edits and "Excluir" buttons, and replaces the base OK handler
 * with `BtnOkClick`. `FormShow` sets `Tag` from the table state, seeds a new row's start date, and
 * records the supplier and whether a final date existed. It then limits the professionals to that
 * supplier. `BtnOkClick` validates, posts and then runs `GravaDono`. Along the way,
 * `VerificaGravacao` updates the owner's CodEngPPRA.
 */
#include "registers/UCliEnge.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/WaitCursor.h"
#include "common/Utf8.h"

namespace registers {

namespace {

using common::u;

}  // namespace

TFrmCliEngen::TFrmCliEngen(ui::Context& context, common::Sessao& sessao, db::Table& periodos, db::Table& dono,
                           const QString& registro)
    : FormCadastro(context, sessao, QStringLiteral("FrmCliEngen"), periodos, registro),
      TbFornecedEng(&sessao.DBConecDBVesk), TbEngenhAux(&sessao.DBConecDBVesk), DtsFornecedEng(&TbFornecedEng),
      DtsEngenhAux(&TbEngenhAux), dono_(dono) {
    // Only the registration-date default is switched on for this register.
    Padroes = {.dtaCad = true};
    TbFornecedEng.SetTableName(QStringLiteral("FORNECED"));
    TbEngenhAux.SetTableName(QStringLiteral("Engenh"));
}

TFrmCliEngen::~TFrmCliEngen() = default;

void TFrmCliEngen::MontaControles() {
    TbFornecedEng.SetFilter(QStringLiteral("Eng = '0'"));
    TbFornecedEng.SetFiltered(true);
    TbFornecedEng.Open();
    TbEngenhAux.Open();
    auto* grade = new QGridLayout(Painel());
    ui::ControlBuilder b(grade, &DtsTabela);
    DBLookupCBForneced = b.lookup("CodFor", "DBLookupCBForneced", &DtsFornecedEng, "CodFor", "Nome")
                             .label(u("Empresa de Engenharia"))
                             .span(2)
                             .as<ui::DBLookupComboBox>();
    b.row();
    DBLookupCBEngenh = b.lookup("CodEngenh", "DBLookupCBEngenh", &DtsEngenhAux, "CodEngenh", "Nome")
                           .label(u("Responsável pelo PPRA"))
                           .span(2)
                           .as<ui::DBLookupComboBox>();
    b.row();
    DBLookupCBTec1PPRA = b.lookup("CodTec1PPRA", "DBLookupCBTec1PPRA", &DtsEngenhAux, "CodEngenh", "Nome")
                             .label(u("1º Responsável pelo levantamento Técnico de Riscos Ambientais"))
                             .as<ui::DBLookupComboBox>();
    LbExTec1PPRA = ui::namedButton(u("Excluir"), "LbExTec1PPRA", Painel());
    // `rowCount() - 1` is the row just added by the builder, so the button sits in column 2 beside
    // its lookup.
    grade->addWidget(LbExTec1PPRA, grade->rowCount() - 1, 2);
    b.row();
    DBLookupCBTec2PPRA = b.lookup("CodTec2PPRA", "DBLookupCBTec2PPRA", &DtsEngenhAux, "CodEngenh", "Nome")
                             .label(u("2º Responsável pelo levantamento Técnico de Riscos Ambientais"))
                             .as<ui::DBLookupComboBox>();
    LbExTec2PPRA = ui::namedButton(u("Excluir"), "LbExTec2PPRA", Painel());
    grade->addWidget(LbExTec2PPRA, grade->rowCount() - 1, 2);
    b.row();
    DBEdDtaInicio = b.field("DtaInicio", "DBEdDtaInicio").label(u("Inicio")).as<ui::DBEdit>();
    BtnDtaInicio = ui::namedButton(u("Calend"), "BtnDtaInicio", Painel());
    grade->addWidget(BtnDtaInicio, grade->rowCount() - 1, 2);
    b.row();
    auto& final = b.field("DtaFinal", "DBEdDtaFinal").label(u("Final"), "LbDtaFinal");
    DBEdDtaFinal = final.as<ui::DBEdit>();
    LbDtaFinal = final.labelWidget();
    BtnDtaFinal = ui::namedButton(u("Calend"), "BtnDtaFinal", Painel());
    grade->addWidget(BtnDtaFinal, grade->rowCount() - 1, 2);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(grade->rowCount(), 1);
    // A supplier is chosen only from the list: opening it remembers the one before.
    DBLookupCBForneced->ReadOnlyUntilDropDown = true;
    on(DBLookupCBForneced, &ui::DBLookupComboBox::userChanged, &TFrmCliEngen::DBLookupCBFornecedCloseUp);
    // The base handlers are disconnected first, so a click runs only this form's validation and
    // save.
    QObject::disconnect(BtnOk, &QPushButton::clicked, this, nullptr);
    on(BtnOk, &QPushButton::clicked, &TFrmCliEngen::BtnOkClick);
    on(LbExTec1PPRA, &QPushButton::clicked, [this] { LbExTec1PPRAClick("CodTec1PPRA"); });
    on(LbExTec2PPRA, &QPushButton::clicked, [this] { LbExTec1PPRAClick("CodTec2PPRA"); });
    on(BtnDtaInicio, &QPushButton::clicked, [this] { BtnDtaInicioClick(false); });
    on(BtnDtaFinal, &QPushButton::clicked, [this] { BtnDtaInicioClick(true); });
    resize(640, 280);
}

void TFrmCliEngen::rangeProfissionais() {
    const QVariant fornecedor = tabela()[QStringLiteral("CodFor")].Value();
    // Professionals are ranged on the period's supplier, so the responsible and technician lookups
    // offer only that supplier's people.
    TbEngenhAux.SetRange({fornecedor}, {fornecedor});
}

void TFrmCliEngen::FormShow() {
    ui::WaitCursor espera;
    db::Table& t = tabela();
    // Both insert and edit count as `novo` (`Tag` 0) and hide the final date; only a browsed
    // period (`Tag` 1) shows it.
    const bool novo = t.State() == db::dsInsert || t.State() == db::dsEdit;
    Tag = novo ? 0 : 1;
    for (QWidget* w : std::initializer_list<QWidget*>{LbDtaFinal, DBEdDtaFinal, BtnDtaFinal})
        w->setVisible(!novo);
    if (t.State() == db::dsInsert) {
        if (InicioNovo.isValid())
            t[QStringLiteral("DtaInicio")].SetAsDate(InicioNovo);
    }
    FormCadastro::FormShow();
    // Read after the base `FormShow`, so `VerificaGravacao` can tell a final date set now from one
    // already stored.
    tinhaFinal_ = !t[QStringLiteral("DtaFinal")].IsNull();
    fornecedorAnterior_ = t[QStringLiteral("CodFor")].Value();
    rangeProfissionais();
    DBLookupCBForneced->setFocus();
}

void TFrmCliEngen::DBLookupCBFornecedCloseUp() {
    db::Table& t = tabela();
    const QVariant atual = t[QStringLiteral("CodFor")].Value();
    // The responsible is cleared only when the supplier really changed, e.g. from supplier 3 to 7
    // with CodEngenh set. Technicians are left as they are.
    if (atual != fornecedorAnterior_ && !t[QStringLiteral("CodEngenh")].IsNull()) {
        if (t.State() == db::dsBrowse)
            t.Edit();
        t[QStringLiteral("CodEngenh")].Clear();
    }
    fornecedorAnterior_ = atual;
    rangeProfissionais();
}

// Both "Excluir" buttons share this method, which is given the field to clear.
void TFrmCliEngen::LbExTec1PPRAClick(const char* campo) {
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    tabela()[QString::fromLatin1(campo)].Clear();
}

// `final` picks both the date field and the caption text passed to the date dialog.
void TFrmCliEngen::BtnDtaInicioClick(bool final) {
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    common::PedeDataCampo(context(), sessao().Relogio(),
                          tabela()[final ? QStringLiteral("DtaFinal") : QStringLiteral("DtaInicio")],
                          final ? u(" Final") : u(" do Inicio"));
}

void TFrmCliEngen::VerificaGravacao() {
    ui::WaitCursor espera;
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    if (t[QStringLiteral("CodFor")].IsNull()) {
        DBLookupCBForneced->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Empresa de Engenharia."));
    }
    if (t[QStringLiteral("CodEngenh")].IsNull()) {
        DBLookupCBEngenh->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Responsável pelo PPRA."));
    }
    const bool final = !t[QStringLiteral("DtaFinal")].IsNull();
    if (final && t[QStringLiteral("DtaInicio")].IsNull()) {
        DBEdDtaInicio->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Data do Inicio."));
    }
    // A final date before the start is refused, e.g. start 10/05 and final 05/05.
    if (final && t[QStringLiteral("DtaFinal")].AsDate() < t[QStringLiteral("DtaInicio")].AsDate())
        s.Msg().MsgAbortaUsuario(u("a Data do Inicio não pode ser maior que a Data Final."));
    if (!s.Msg().PerguntaUsuario(u("deseja realmente prosseguir? ")))
        throw ui::Abort();
    // The engineering company of the PPRA follows the open supplier period.
    const auto engenharia = [&](const QVariant& valor) {
        if (dono_.State() == db::dsBrowse)
            dono_.Edit();
        dono_[QStringLiteral("CodEngPPRA")].SetValue(valor);
    };
    // A period in insert or edit sets the owner's engineering company to its supplier. A browsed
    // period that gets a final date now clears it, because it is no longer open.
    if (Tag == 0)
        engenharia(t[QStringLiteral("CodFor")].Value());
    else if (!tinhaFinal_ && final)
        engenharia(QVariant());
}

void TFrmCliEngen::BtnOkClick() {
    db::Table& t = tabela();
    if (t.State() == db::dsInsert || t.State() == db::dsEdit) {
        // Editor text still being typed is pushed into the fields before they are checked.
        emit DtsTabela.updateData();
        VerificaGravacao();
        t.Post();
        // The owner is saved only after the period has posted, and only when the caller set
        // `GravaDono`.
        if (GravaDono)
            GravaDono();
    }
    SetModalResult(mrOk);
}

void TFrmCliEngen::FormClose() {
    // The base closes the periods table first; then the two lookup tables this form opened are
    // closed.
    FormCadastro::FormClose();
    TbEngenhAux.Close();
    TbFornecedEng.Close();
}

}  // namespace registers
