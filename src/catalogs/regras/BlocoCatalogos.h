#pragma once

#include "common/BlocoSessao.h"
#include "platform/db/Table.h"

namespace common {
class PrincDataSets;
class Sessao;
}  // namespace common

namespace catalogs {

// The catalogs' shared datasets, reached as `sessao.Catalogos().TbExames`, and their handlers. Declared in
// Registros.cpp, where each gets its name, table, connection and what follows its writes.
class BlocoCatalogos : public common::BlocoSessao {
public:
    explicit BlocoCatalogos(common::Sessao& sessao);
    static BlocoCatalogos& De(common::PrincDataSets& sessao);

    db::Table TbCBO;
    db::Table TbCNAE;
    db::Table TbEPI;
    db::Table TbEPC;
    db::Table TbFabriEPI;
    db::Table TbTipoEPI;
    db::Table TbMatBiolo;
    db::Table TbUnidades;
    db::Table TbTecnicas;
    db::Table TbAmostrag;
    db::Table TbInterpre;
    db::Table TbVigencia;
    db::Table TbFuncoes;
    db::Table TbFuncoesAux;
    db::Table TbEquipame;
    db::Table TbExames;
    db::Table TbExamesAux;
    db::Table TbRiscos;
    db::Table TbRiscosAux;
    db::Table TbAgRiscos;
    db::Table TbAgRiscosAux;
    db::Table TbExamAgRi;
    db::Table TbSetores;
    db::Table TbSetoresAux;

    // Code tables of care and planning.
    db::Table TbCIDCAP;
    db::Table TbMotivCan;
    db::Table TbRamoAtiv;
    db::Table TbAbseTipo;
    db::Table TbCatEAcid;
    db::Table TbCatPCorp;
    db::Table TbCatTAB;
    db::Table TbCtaNLesa;
    db::Table TbTexRecei;
    db::Table TbEspecial;
    db::Table TbFontGera;
    db::Table TbMeioProp;
    db::Table TbViaPenet;
    db::Table TbAcoesMet;

    // The code form's editing caption follows its Tag.
    void TbMotivCanBeforeEdit(db::DataSet& dataSet);
    void TbCatPCorpNewRecord(db::DataSet& dataSet);

    void Liga() override;
    // The second views that the main window opens when it loads (exams, risks, agents).
    void AoConectar() override;

private:
    common::Sessao& sessao_;
};

// Makes the catalogs' block and hands it to the session.
void InstalaBloco(common::Sessao& sessao);

}  // namespace catalogs
