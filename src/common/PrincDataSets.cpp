#include "common/PrincDataSets.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "common/EngineHelpers.h"

namespace common {

namespace {

void tabela(db::Table& t, const char* name, const char* file) {
    t.Name = QString::fromLatin1(name);
    t.SetTableName(QString::fromLatin1(file));
}

void detalhe(db::Table& t, db::DataSource& master, const char* fields) {
    t.SetMasterSource(&master);
    t.SetMasterFields(QString::fromLatin1(fields));
}

}  // namespace

PrincDataSets::PrincDataSets(db::Database& database, const Mensagens& mensagens, ui::OpenForms& formularios)
    : DBConecDBVesk(database.connection(QStringLiteral("ConecDBVesk"))),
      DBConecDBVesk2(database.connection(QStringLiteral("ConecDBVesk2"))),
      DBVesk2008(database.connection(QStringLiteral("DBVesk2008"))),
      msg_(mensagens),
      formularios_(formularios) {
    SalvaAlteracoes = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    ConfirmaTransacao = [](db::Connection& c) { c.Commit(); };
    preparaTabelas();
    preparaCampos();
    ligaEdicao();
    ligaGravacao();
    ligaCampos();
}

PrincDataSets::~PrincDataSets() = default;

void PrincDataSets::preparaTabelas() {
    db::Connection* V = &DBConecDBVesk;
    db::Connection* V2 = &DBConecDBVesk2;
    db::Connection* A = &DBVesk2008;
    const auto em = [](db::Connection* c, std::initializer_list<db::DataSet*> sets) {
        for (db::DataSet* ds : sets) {
            if (auto* t = dynamic_cast<db::Table*>(ds))
                t->SetDatabaseName(c);
            else if (auto* q = dynamic_cast<db::Query*>(ds))
                q->SetDatabaseName(c);
        }
    };

    tabela(TbNroSeq, "TbNroSeq", "NroSeq.db");
    tabela(TbUsuarioConect, "TbUsuarioConect", "Usuarios.db");
    tabela(TabUsuariosAux, "TabUsuariosAux", "Usuarios.DB");
    tabela(TbUsuarios, "TbUsuarios", "USUARIOS.DB");
    tabela(TbPrestadoraP, "TbPrestadoraP", "Prestado.DB");
    detalhe(TbPrestadoraP, DtsClientes, "CodPrestadora");
    tabela(TbPrestadoras, "TbPrestadoras", "Prestado.DB");
    tabela(TbPrestadorasAux, "TbPrestadorasAux", "Prestado.DB");
    tabela(TbPSystem, "TbPSystem", "psystem.DB");
    TbPSystem.SetIndexFieldNames(QStringLiteral("CodPrestadora"));
    tabela(TbParriemp, "TbParriemp", "Parriemp.DB");
    tabela(TbTcontato, "TbTcontato", "Tcontato.db");
    TbAux.Name = QStringLiteral("TbAux");  // its table is set by each call of the lookup helpers
    QryAux.Name = QStringLiteral("QryAux");

    tabela(TbCBO, "TbCBO", "CBO.DB");
    tabela(TbCNAE, "TbCNAE", "CNAE.DB");
    tabela(TbEPI, "TbEPI", "EPI.DB");
    tabela(TbEPC, "TbEPC", "EPC.DB");
    tabela(TbFabriEPI, "TbFabriEPI", "FabriEPI.db");
    tabela(TbTipoEPI, "TbTipoEPI", "TipoEPI.db");
    tabela(TbMatBiolo, "TbMatBiolo", "MatBiolo.db");
    tabela(TbUnidades, "TbUnidades", "Unidades.DB");
    tabela(TbTecnicas, "TbTecnicas", "Tecnicas.DB");
    tabela(TbAmostrag, "TbAmostrag", "Amostrag.DB");
    tabela(TbInterpre, "TbInterpre", "Interpre.db");
    tabela(TbVigencia, "TbVigencia", "Vigencia.db");
    tabela(TbFuncoes, "TbFuncoes", "FUNCOES.db");
    tabela(TbFuncoesAux, "TbFuncoesAux", "FUNCOES.DB");
    tabela(TbEquipame, "TbEquipame", "Equipame.DB");
    tabela(TbExames, "TbExames", "EXAMES.db");
    tabela(TbExamesAux, "TbExamesAux", "EXAMES.db");
    tabela(TbRiscos, "TbRiscos", "RISCOS.DB");
    tabela(TbRiscosAux, "TbRiscosAux", "RISCOS.DB");
    tabela(TbAgRiscos, "TbAgRiscos", "AGRISCOS.DB");
    tabela(TbAgRiscosAux, "TbAgRiscosAux", "AGRISCOS.DB");
    tabela(TbExamAgRi, "TbExamAgRi", "EXAMAGRI.DB");
    tabela(TbSetores, "TbSetores", "SETORES.DB");
    tabela(TbSetoresAux, "TbSetoresAux", "SETORES.DB");
    tabela(TbForneced, "TbForneced", "FORNECED.DB");
    tabela(TbCtaBanco, "TbCtaBanco", "CtaBanco.DB");
    tabela(TbCtaBancoAux, "TbCtaBancoAux", "CtaBanco.DB");
    tabela(TbCentCust, "TbCentCust", "CentCust.DB");
    tabela(TbHistCheq, "TbHistCheq", "HistCheq.db");
    tabela(TbFormPgto, "TbFormPgto", "FormPgto.db");
    TbFormPgto.SetIndexFieldNames(QStringLiteral("Descricao"));
    tabela(TbContaGru, "TbContaGru", "ContaGru.DB");
    tabela(TbContaSub, "TbContaSub", "ContaSub.DB");

    tabela(TbClientes, "TbClientes", "CLIENTES.DB");
    tabela(TbClientesAux, "TbClientesAux", "CLIENTES.DB");
    tabela(TbCliCobExAux, "TbCliCobExAux", "CliCobEx.DB");
    TbCliCobExAux.SetIndexFieldNames(QStringLiteral("CodCli;CodExame"));
    tabela(TbPostoTra, "TbPostoTra", "PostoTra.DB");
    detalhe(TbPostoTra, DtsClientes, "CodCli");
    TbPostoTra.Tag = 100;
    tabela(TbFunciona, "TbFunciona", "FUNCIONA.DB");
    detalhe(TbFunciona, DtsClientes, "CodCli");
    TbFunciona.SetIndexFieldNames(QStringLiteral("CodCli;Nome"));
    TbFunciona.Tag = 100;
    tabela(TbHFunSTFCAux, "TbHFunSTFCAux", "HFUNSTFC.DB");
    tabela(TbHEPIAgAux, "TbHEPIAgAux", "HEPIAG.DB");
    tabela(TbAgRiscoPAux, "TbAgRiscoPAux", "AGRISCOP.DB");
    tabela(TbPerExamPAux, "TbPerExamPAux", "PEREXAMP.DB");
    QryAgRiscoPAux.Name = QStringLiteral("QryAgRiscoPAux");
    QryPlanejAux.Name = QStringLiteral("QryPlanejAux");
    tabela(TbEPIAgAux, "TbEPIAgAux", "EPIAG.DB");
    detalhe(TbEPIAgAux, DtsAgRiscoPAux, "CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco");
    tabela(TbExameCli, "TbExameCli", "EXAMECLI.DB");
    detalhe(TbExameCli, DtsFunciona, "CodCli;CodFunc");
    TbExameCli.SetIndexFieldNames(QStringLiteral("CodCli;CodFunc;DtaAtestado"));
    tabela(TbExameAso, "TbExameAso", "EXAMEASO.DB");
    detalhe(TbExameAso, DtsExameCli, "CodCli;CodFunc;CodAtend");
    tabela(TbExClinAd, "TbExClinAd", "ExClinAd.DB");
    detalhe(TbExClinAd, DtsExameCli, "CodAtend");
    tabela(TbRiscoASO, "TbRiscoASO", "RISCOASO.DB");
    detalhe(TbRiscoASO, DtsExameCli, "CodCli;CodFunc;CodAtend");
    tabela(TbAbsentei, "TbAbsentei", "Absentei.DB");
    detalhe(TbAbsentei, DtsFunciona, "CodCli;CodFunc");
    tabela(TbCat, "TbCat", "Cat.DB");
    detalhe(TbCat, DtsFunciona, "CodCli;CodFunc");

    tabela(TbCID10, "TbCID10", "CID10.DB");
    tabela(TbCIDCAP, "TbCIDCAP", "CID10CAP.DB");
    tabela(TbMotivCan, "TbMotivCan", "MotivCan.db");
    tabela(TbRamoAtiv, "TbRamoAtiv", "RamoAtiv.DB");
    tabela(TbAbseTipo, "TbAbseTipo", "AbseTipo.DB");
    tabela(TbCatEAcid, "TbCatEAcid", "CATEAcid.db");
    tabela(TbCatPCorp, "TbCatPCorp", "CATPCorp.db");
    tabela(TbCatTAB, "TbCatTAB", "CATTab.db");
    tabela(TbCtaNLesa, "TbCtaNLesa", "CATNLESA.DB");
    for (db::Table* t : {&TbCatEAcid, &TbCatPCorp, &TbCatTAB, &TbCtaNLesa})
        t->SetIndexFieldNames(QStringLiteral("Descricao"));
    tabela(TbTexRecei, "TbTexRecei", "TEXRECEI.DB");
    tabela(TbEspecial, "TbEspecial", "ESPECIAL.DB");
    tabela(TbFontGera, "TbFontGera", "FontGera.DB");
    tabela(TbMeioProp, "TbMeioProp", "MeioProp.DB");
    tabela(TbViaPenet, "TbViaPenet", "ViaPenet.db");
    tabela(TbAcoesMet, "TbAcoesMet", "AcoesMet.DB");

    tabela(TbArOcorre, "TbArOcorre", "AROCORRE.DB");
    TbArOcorre.SetIndexFieldNames(QStringLiteral("CodBanco"));
    tabela(TbCtaRec, "TbCtaRec", "CTAREC.DB");
    tabela(TbCtaMov, "TbCtaMov", "CTAMOV.DB");
    tabela(TbCtaPag, "TbCtaPag", "CTAPAG.DB");
    tabela(TbNF, "TbNF", "NF.DB");
    tabela(TbCheques, "TbCheques", "Cheques.DB");

    em(A, {&TbNroSeq, &TbAux, &QryAux});
    em(V, {&TbUsuarioConect, &TabUsuariosAux, &TbUsuarios, &TbPrestadoraP, &TbPrestadoras, &TbPrestadorasAux,
           &TbPSystem, &TbParriemp, &TbTcontato, &TbCBO, &TbCNAE, &TbEPI, &TbEPC, &TbFabriEPI, &TbTipoEPI,
           &TbMatBiolo, &TbUnidades, &TbTecnicas, &TbAmostrag, &TbInterpre, &TbVigencia, &TbFuncoes,
           &TbFuncoesAux, &TbEquipame, &TbExames, &TbExamesAux, &TbRiscos, &TbRiscosAux, &TbAgRiscos,
           &TbAgRiscosAux, &TbExamAgRi, &TbSetores, &TbSetoresAux, &TbForneced, &TbCtaBanco, &TbCtaBancoAux,
           &TbCentCust, &TbHistCheq, &TbFormPgto, &TbContaGru, &TbContaSub, &TbFunciona, &TbHFunSTFCAux,
           &TbHEPIAgAux, &TbAgRiscoPAux, &TbPerExamPAux, &TbExameCli, &TbExameAso, &TbExClinAd, &TbRiscoASO,
           &TbAbsentei, &TbCat, &TbCID10, &TbCIDCAP, &TbMotivCan, &TbRamoAtiv, &TbFontGera, &TbMeioProp,
           &TbViaPenet, &TbAcoesMet, &TbNF, &TbCheques});
    em(V2, {&TbClientes, &TbClientesAux, &TbCliCobExAux, &TbPostoTra, &QryAgRiscoPAux, &QryPlanejAux,
            &TbEPIAgAux, &TbAbseTipo, &TbCatEAcid, &TbCatPCorp, &TbCatTAB, &TbCtaNLesa, &TbTexRecei,
            &TbEspecial, &TbArOcorre, &TbCtaRec, &TbCtaMov, &TbCtaPag});

    DtsClientes.SetDataSet(&TbClientes);
    DtsFunciona.SetDataSet(&TbFunciona);
    DtsExameCli.SetDataSet(&TbExameCli);
    DtsAgRiscoPAux.SetDataSet(&QryAgRiscoPAux);
    DatEmpresap.SetDataSet(&TbPrestadoraP);
    DtsPSystem.SetDataSet(&TbPSystem);
    DtsCID10.SetDataSet(&TbCID10);
    DataSource1.SetDataSet(&TbAgRiscoPAux);
    DSBrow.setObjectName(QStringLiteral("DSBrow"));
    DtsClientes.setObjectName(QStringLiteral("DtsClientes"));
    DtsFunciona.setObjectName(QStringLiteral("DtsFunciona"));
    DtsExameCli.setObjectName(QStringLiteral("DtsExameCli"));
    DtsAgRiscoPAux.setObjectName(QStringLiteral("DtsAgRiscoPAux"));
    DatEmpresap.setObjectName(QStringLiteral("DatEmpresap"));
    DtsPSystem.setObjectName(QStringLiteral("DtsPSystem"));
    DtsCID10.setObjectName(QStringLiteral("DtsCID10"));
    DataSource1.setObjectName(QStringLiteral("DataSource1"));
}

QList<db::Table*> PrincDataSets::Tabelas() {
    return {&TbNroSeq,      &TbUsuarioConect, &TabUsuariosAux, &TbUsuarios,    &TbPrestadoraP, &TbPrestadoras,
            &TbPrestadorasAux, &TbPSystem,   &TbParriemp,     &TbTcontato,    &TbAux,         &TbCBO,
            &TbCNAE,        &TbEPI,           &TbEPC,          &TbFabriEPI,    &TbTipoEPI,     &TbMatBiolo,
            &TbUnidades,    &TbTecnicas,      &TbAmostrag,     &TbInterpre,    &TbVigencia,    &TbFuncoes,
            &TbFuncoesAux,  &TbEquipame,      &TbExames,       &TbExamesAux,   &TbRiscos,      &TbRiscosAux,
            &TbAgRiscos,    &TbAgRiscosAux,   &TbExamAgRi,     &TbSetores,     &TbSetoresAux,  &TbForneced,
            &TbCtaBanco,    &TbCtaBancoAux,   &TbCentCust,     &TbHistCheq,    &TbFormPgto,    &TbContaGru,
            &TbContaSub,    &TbClientes,      &TbClientesAux,  &TbCliCobExAux, &TbPostoTra,    &TbFunciona,
            &TbHFunSTFCAux, &TbHEPIAgAux,     &TbAgRiscoPAux,  &TbPerExamPAux, &TbEPIAgAux,    &TbExameCli,
            &TbExameAso,    &TbExClinAd,      &TbRiscoASO,     &TbAbsentei,    &TbCat,         &TbCID10,
            &TbCIDCAP,      &TbMotivCan,      &TbRamoAtiv,     &TbAbseTipo,    &TbCatEAcid,    &TbCatPCorp,
            &TbCatTAB,      &TbCtaNLesa,      &TbTexRecei,     &TbEspecial,    &TbFontGera,    &TbMeioProp,
            &TbViaPenet,    &TbAcoesMet,      &TbArOcorre,     &TbCtaRec,      &TbCtaMov,      &TbCtaPag,
            &TbNF,          &TbCheques};
}

void PrincDataSets::AbreSegundasVisoes() {
    TbExamesAux.Open();
    TbRiscosAux.Open();
    TbAgRiscosAux.Open();
}

}  // namespace common
