#include "common/PrincDataSets.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "common/EngineHelpers.h"
#include "common/Registros.h"

namespace common {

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

db::Connection& PrincDataSets::ConexaoDeclarada(common::Conexao conexao) {
    switch (conexao) {
    case common::Conexao::V:
        return DBConecDBVesk;
    case common::Conexao::V2:
        return DBConecDBVesk2;
    case common::Conexao::Alias:
        break;
    }
    return DBVesk2008;
}

void PrincDataSets::preparaTabelas() {
    for (const TabelaCompartilhada& d : TabelasCompartilhadas()) {
        db::Table& t = this->*d.membro;
        t.Name = QString::fromLatin1(d.nome);
        if (d.arquivo)
            t.SetTableName(QString::fromLatin1(d.arquivo));
        if (d.mestre) {
            t.SetMasterSource(&(this->*d.mestre));
            t.SetMasterFields(QString::fromLatin1(d.camposMestre));
        }
        if (d.indice)
            t.SetIndexFieldNames(QString::fromLatin1(d.indice));
        t.Tag = d.tag;
        t.SetDatabaseName(&ConexaoDeclarada(d.conexao));
    }
    QryAux.Name = QStringLiteral("QryAux");
    QryAux.SetDatabaseName(&DBVesk2008);
    QryAgRiscoPAux.Name = QStringLiteral("QryAgRiscoPAux");
    QryPlanejAux.Name = QStringLiteral("QryPlanejAux");
    QryAgRiscoPAux.SetDatabaseName(&DBConecDBVesk2);
    QryPlanejAux.SetDatabaseName(&DBConecDBVesk2);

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
    QList<db::Table*> tabelas;
    for (const TabelaCompartilhada& d : TabelasCompartilhadas())
        tabelas << &(this->*d.membro);
    return tabelas;
}

void PrincDataSets::AbreSegundasVisoes() {
    TbExamesAux.Open();
    TbRiscosAux.Open();
    TbAgRiscosAux.Open();
}

}  // namespace common
