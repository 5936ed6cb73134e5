/*
 * Sets up the catalogs' session block and its handlers. Liga gives TbMotivCan, TbRamoAtiv,
 * TbAbseTipo and TbCatEAcid one before-edit handler, which retitles the open FrmCadastro form
 * according to its Tag. It also makes every new TbCatPCorp row start with Partebilateral "1".
 * AoConectar opens the exam, risk and agent Aux tables. InstalaBloco builds the block over the
 * session and hands it over, and De reaches it again through the session's Catalogos().
 */
#include "catalogs/regras/BlocoCatalogos.h"

#include <memory>

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"

namespace catalogs {

BlocoCatalogos::BlocoCatalogos(common::Sessao& sessao) : sessao_(sessao) {}

BlocoCatalogos& BlocoCatalogos::De(common::PrincDataSets& sessao) { return sessao.Catalogos(); }

void InstalaBloco(common::Sessao& sessao) { sessao.Instala(std::make_unique<BlocoCatalogos>(sessao)); }

void BlocoCatalogos::Liga() {
    // The four tables share one handler, so the caption comes only from the form's Tag, never from
    // which table started the edit.
    for (db::Table* t : {&TbMotivCan, &TbRamoAtiv, &TbAbseTipo, &TbCatEAcid})
        t->BeforeEdit = [this](db::DataSet& ds) { TbMotivCanBeforeEdit(ds); };
    TbCatPCorp.OnNewRecord = [this](db::DataSet& ds) { TbCatPCorpNewRecord(ds); };
}

void BlocoCatalogos::AoConectar() {
    TbExamesAux.Open();
    TbRiscosAux.Open();
    TbAgRiscosAux.Open();
}

void BlocoCatalogos::TbMotivCanBeforeEdit(db::DataSet&) {
    ui::Form* form = sessao_.Formularios().find(QStringLiteral("FrmCadastro"));
    // With no FrmCadastro open, the edit goes ahead and no caption changes.
    if (!form)
        return;
    switch (form->Tag) {
    case 5:
        form->SetCaption(QString::fromUtf8("Vesk - Motivo de Cancelamento do Contrato - Alterando Registro"));
        break;
    case 6:
        form->SetCaption(QString::fromUtf8("Vesk - Ramo de Atividade - Alterando Registro"));
        break;
    case 7:
        form->SetCaption(QString::fromUtf8("Vesk - Tipo de Absenteísmo - Alterando Registro"));
        break;
    case 8:
        form->SetCaption(QString::fromUtf8("Vesk - Especificação do Local do Acidente - Alterando Registro"));
        break;
    // Any other Tag leaves the caption as it is.
    default:
        break;
    }
}

void BlocoCatalogos::TbCatPCorpNewRecord(db::DataSet& ds) {
    ds[QStringLiteral("Partebilateral")].SetAsString(QStringLiteral("1"));
}

}  // namespace catalogs
