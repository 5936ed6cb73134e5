/*
 * Edits one measuring-equipment item together with its calibration history, kept in TbEquipAfe as
 * a detail table of the item's data source. MontaControles builds the item fields, then a grid and
 * two buttons over that history. AoMostrar opens the history, and FormClose closes it after the
 * base close. Adding or deleting a history row first puts the item into edit through the detail's
 * Before hooks, so both are written in one save. VerificaGravacao posts any pending history row,
 * then moves the history to the item's final code if saving changed it.
 */
#include "catalogs/UEquipamento.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogs/ControlesCatalogo.h"
#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "common/Utf8.h"

namespace catalogs {

namespace {

using common::u;

}  // namespace

// TbEquipAfe follows the item row through DtsTabela and CodEquipamento, so it shows only the
// current item's rows.
TFrmEquipamento::TFrmEquipamento(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCatalogo(context, sessao, catalogo), TbEquipAfe(&sessao.DBConecDBVesk), DtsEquipAfe(&TbEquipAfe) {
    TbEquipAfe.Name = QStringLiteral("TbEquipAfe");
    TbEquipAfe.SetTableName(QStringLiteral("EquipAfe.DB"));
    TbEquipAfe.SetMasterSource(&DtsTabela);
    TbEquipAfe.SetMasterFields(QStringLiteral("CodEquipamento"));
    // A history change is a change of the item: its right, lock and transaction govern it.
    TbEquipAfe.BeforeInsert = TbEquipAfe.BeforeEdit = TbEquipAfe.BeforeDelete =
        [this](db::DataSet& ds) { mestreEmEdicao(ds); };
    // Each posted history row is handed to SalvaAlteracoes, and a cancelled row triggers a Refresh
    // that rereads the table.
    TbEquipAfe.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    TbEquipAfe.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
}

// If the item is only browsing, it goes into edit. If it is already inserting or editing, it is
// left as it is, so its save also carries the history change.
void TFrmEquipamento::mestreEmEdicao(db::DataSet&) {
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
}

void TFrmEquipamento::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    CodigoSomenteLeitura(b, QStringLiteral("CodEquipamento"), u("Código"));
    b.field(QStringLiteral("Descricao"), QStringLiteral("DBEdDescricao")).label(QStringLiteral("Nome"));
    b.row();
    b.field(QStringLiteral("Fabricante"), QStringLiteral("DBEdFabricante")).label(QStringLiteral("Marca/Fabricante"));
    b.field(QStringLiteral("Modelo"), QStringLiteral("DBEdModelo")).label(QStringLiteral("Modelo"));
    b.row();
    b.field(QStringLiteral("NroSerie"), QStringLiteral("DBEdNroSerie")).label(u("Nro. Série"));
    b.row();
    // DtaAfericao's edit is kept because the Add button validates it.
    data(b, {"DtaFabricacao", "DBEdDtaFabricacao", "Data da fabricação", "BtnDtaFabricacao", " de Fabricação."});
    DBEdDtaAfericao = data(b, {"DtaAfericao", "DBEdDtaAfericao", "Data última aferição", "BtnDtaAfericao",
                               " da Última Aferição."});
    data(b, {"DtaValidade", "DBEdDtaValidade", "Data validade", "BtnDtaValidade", " da Validade."});
    b.check(QStringLiteral("Status"), QStringLiteral("DBCheckBStatus"), QStringLiteral("Equipamento desativado"),
            QStringLiteral("1"), QStringLiteral("0"));
    b.row();
    b.field(QStringLiteral("Obs"), QStringLiteral("DBMemoObs")).label(QStringLiteral("Especificações adicionais"));
    b.row();
    EditUsuario = b.edit(QStringLiteral("EditUsuario"), u("Usuário")).as<QLineEdit>();
    common::HabilitaDBEdit(EditUsuario, false);
    combo(b, QStringLiteral("TipoEquipamento"), QStringLiteral("ComboBTipoEquipamento"), QStringLiteral("Tipo"),
          {u("Audiômetro"), u("Avaliação")});

    // The grid goes on the first free row below the builder's fields and spans 3 rows from column
    // 1. The two buttons stack in column 0 beside it.
    const int linha = b.grid()->rowCount();
    DBGridAfe = new ui::DBGrid(&DtsEquipAfe, Painel());
    DBGridAfe->setObjectName(QStringLiteral("DBGridAfe"));
    DBGridAfe->SetColumns({{QStringLiteral("DtaAfericao"), QStringLiteral("Data")}});
    b.grid()->addWidget(DBGridAfe, linha, 1, 3, 2);
    BtnNoAfeAudio = ui::namedButton(QStringLiteral("&Adicionar"), QStringLiteral("BtnNoAfeAudio"), Painel());
    BtnExAfeAudio = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExAfeAudio"), Painel());
    b.grid()->addWidget(BtnNoAfeAudio, linha, 0);
    b.grid()->addWidget(BtnExAfeAudio, linha + 1, 0);
    on(BtnNoAfeAudio, &QPushButton::clicked, &TFrmEquipamento::BtnNoAfeAudioClick);
    on(BtnExAfeAudio, &QPushButton::clicked, &TFrmEquipamento::BtnExAfeAudioClick);
}

// The user name shown comes from the item's CodUsuario. The history opens only now, once the
// current item is known.
void TFrmEquipamento::AoMostrar() {
    EditUsuario->setText(common::NomeUsuarioCod(sessao(), tabela()[QStringLiteral("CodUsuario")].AsInteger()));
    TbEquipAfe.Open();
    habilitaExclusao();
}

// Delete is allowed only while the history is open and has at least one row.
void TFrmEquipamento::habilitaExclusao() { BtnExAfeAudio->setEnabled(TbEquipAfe.Active() && !TbEquipAfe.IsEmpty()); }

// Adding posts any pending history row and pushes the edits into the fields. It then requires the
// last calibration date and appends a row for that date only if none exists. Clicking twice with
// the same date therefore leaves one row.
void TFrmEquipamento::BtnNoAfeAudioClick() {
    if (TbEquipAfe.State() == db::dsInsert || TbEquipAfe.State() == db::dsEdit)
        TbEquipAfe.Post();
    emit DtsTabela.updateData();
    common::ValidaCampoObrig(sessao(), DBEdDtaAfericao, u("da Data da Última Aferição."));
    const QDate data = tabela()[QStringLiteral("DtaAfericao")].AsDate();
    if (!TbEquipAfe.Locate(QStringLiteral("DtaAfericao"), {data})) {
        TbEquipAfe.Append();
        // The new row takes the current item's code, which may not be final yet (see
        // VerificaGravacao).
        TbEquipAfe[QStringLiteral("CodEquipamento")].SetAsInteger(tabela()[QStringLiteral("CodEquipamento")].AsInteger());
        TbEquipAfe[QStringLiteral("DtaAfericao")].SetAsDate(data);
        TbEquipAfe.Post();
    }
    habilitaExclusao();
}

void TFrmEquipamento::BtnExAfeAudioClick() {
    DBGridAfe->setFocus();
    // Deleting a history row takes the delete right, as deleting the item does.
    ConfirmaExclusaoDetalhe("CEquipame");
    // Removes the history row under the grid's cursor.
    TbEquipAfe.Delete();
    habilitaExclusao();
}

// The code is read before the base check and after it, because that check may give the item
// another code. Pending history rows are posted before the comparison. Example: history shown
// under code 15 while the item saves as 16 has its 15 rows moved to 16.
void TFrmEquipamento::VerificaGravacao() {
    const int antes = tabela()[QStringLiteral("CodEquipamento")].AsInteger();
    FormCatalogo::VerificaGravacao();
    if (TbEquipAfe.State() == db::dsInsert || TbEquipAfe.State() == db::dsEdit)
        TbEquipAfe.Post();
    const int depois = tabela()[QStringLiteral("CodEquipamento")].AsInteger();
    // A code retaken at confirmation takes the history written under the shown one along.
    if (depois != antes) {
        common::ExecutaSQL(sessao(), QStringLiteral("update EquipAfe set CodEquipamento = :NOVO where CodEquipamento = :ANTIGO"),
                           tabela(), {{QStringLiteral("NOVO"), depois}, {QStringLiteral("ANTIGO"), antes}});
    }
}

void TFrmEquipamento::FormClose() {
    FormCatalogo::FormClose();
    TbEquipAfe.Close();
}

}  // namespace catalogs
