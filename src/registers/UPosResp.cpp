/*
 * Registration dialog for one row of the responsible engineers and safety technicians table, built
 * on FormCadastro. MontaControles lays out the data-bound controls, and FormShow keeps the end
 * date closed for a new row and sets the council-number caption. The calendar buttons put the row
 * in edit before asking for a date. VerificaGravacao refuses a save with no name, with no start
 * date, or with an end before the start.
 */
#include "registers/UPosResp.h"

#include <QGridLayout>
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "common/Utf8.h"

namespace registers {

namespace {

using common::u;

}  // namespace

TFrmPostoResp::TFrmPostoResp(ui::Context& context, common::Sessao& sessao, db::Table& responsaveis)
    : FormCadastro(context, sessao, QStringLiteral("FrmPostoResp"), responsaveis,
                   QStringLiteral("Engenheiro ou Técnico de segurança")) {}

void TFrmPostoResp::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    DBEdNome = b.field("Nome", "DBEdNome").label(u("Nome")).span(3).as<ui::DBEdit>();
    b.row();
    b.field("NIT", "DBEdNIT").label(u("NIT"));
    b.row();
    ComboBTipoEngenh =
        b.combo("TipoEngenh", "ComboBTipoEngenh", {u("Engenheiro"), u("Técnico Segurança")}, 0).label(u("Tipo"));
    b.row();
    LbRCC = b.field("RCC", "DBEdRCC").label(u("Nº CREA"), "LbRCC").width(15).labelWidget();
    // Beside the council number it qualifies, with no caption of its own.
    ComboBTipoRCC = new ui::DBComboBox(&DtsTabela, QStringLiteral("TipoRCC"), {u("Definitivo"), u("Provisório")}, 0,
                                       Painel());
    ComboBTipoRCC->setObjectName(QStringLiteral("ComboBTipoRCC"));
    // beside() keeps the combo on the same row as the council-number field.
    b.add(ComboBTipoRCC).beside();
    b.row();
    DBEdDtaInicio = b.field("DtaInicio", "DBEdDtaInicio").label(u("Data Inicio")).as<ui::DBEdit>();
    BtnDtaInicio = b.button(u("Calend"), "BtnDtaInicio").beside();
    b.row();
    DBEdDtaFinal = b.field("DtaFinal", "DBEdDtaFinal").label(u("Data Final")).as<ui::DBEdit>();
    BtnDtaFinal = b.button(u("Calend"), "BtnDtaFinal").beside();
    // The two dates are typed one after the other; their "Calend" buttons follow them.
    QWidget::setTabOrder(DBEdDtaInicio, DBEdDtaFinal);
    // Column 3 takes the spare width, and an empty row past the last one takes the spare height,
    // so the controls stay packed at the top.
    b.grid()->setColumnStretch(3, 1);
    b.grid()->setRowStretch(b.grid()->rowCount(), 1);
    // Both calendar buttons share one handler; the flag chooses the end date over the start date.
    on(BtnDtaInicio, &QPushButton::clicked, [this] { BtnDtaInicioClick(false); });
    on(BtnDtaFinal, &QPushButton::clicked, [this] { BtnDtaInicioClick(true); });
    on(ComboBTipoEngenh, &ui::DBComboBox::userChanged, &TFrmPostoResp::ComboBTipoEngenhChange);
    resize(520, 240);
}

void TFrmPostoResp::FormShow() {
    const bool novo = tabela().State() == db::dsInsert;
    Tag = novo ? 0 : 1;
    // A period gets its end later, through "&Editar".
    common::HabilitaDBEdit(DBEdDtaFinal, !novo);
    BtnDtaFinal->setEnabled(!novo);
    FormCadastro::FormShow();
    // Called after FormCadastro::FormShow so the caption matches the TipoEngenh of the row being
    // shown.
    ComboBTipoEngenhChange();
}

void TFrmPostoResp::ComboBTipoEngenhChange() {
    // The stored value "0" gives the CREA caption; any other value, such as "1", gives the SSST
    // MTB caption.
    LbRCC->setText(tabela()[QStringLiteral("TipoEngenh")].AsString() == QLatin1String("0") ? u("Nº CREA")
                                                                                          : u("Nº SSST MTB"));
}

void TFrmPostoResp::BtnDtaInicioClick(bool final) {
    // PedeDataCampo writes into the field, so a browsing row is put in edit first.
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    common::PedeDataCampo(context(), sessao().Relogio(),
                          tabela()[final ? QStringLiteral("DtaFinal") : QStringLiteral("DtaInicio")],
                          final ? u(" Final") : u(" do Inicio"));
}

void TFrmPostoResp::VerificaGravacao() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    if (t[QStringLiteral("Nome")].AsString().trimmed().isEmpty()) {
        // Focus moves before the message so the user lands on the field to fill in.
        DBEdNome->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Nome."));
    }
    if (t[QStringLiteral("DtaInicio")].IsNull()) {
        DBEdDtaInicio->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Data Inicio."));
    }
    // The end date is optional and checked only when set; an end equal to the start passes, while
    // an end one day before it is refused.
    if (!t[QStringLiteral("DtaFinal")].IsNull() && t[QStringLiteral("DtaFinal")].AsDate() < t[QStringLiteral("DtaInicio")].AsDate())
        s.Msg().MsgAbortaUsuario(u("a Data do Inicio não pode ser maior que a Data Final."));
}

}  // namespace registers
