/*
 * Holds the session's shared datasets on three named connections, and wires them from declarations
 * given once through Declara. Declara stores the table and entry declarations and sets up tables,
 * fields, edit, save and field hooks in a fixed order. The added blocks then hook themselves in,
 * and Conectado later tells each block the connection is up. The remaining methods look up a
 * declaration, a table or an entry by address, name or number.
 */
#include "common/PrincDataSets.h"

#include "common/EngineHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace common {

// Each connection is looked up by its name in the database. SalvaAlteracoes and ConfirmaTransacao
// start as default hooks that other code may replace.
PrincDataSets::PrincDataSets(db::Database& database, const Mensagens& mensagens, ui::OpenForms& formularios)
    : DBConecDBVesk(database.connection(QStringLiteral("ConecDBVesk"))),
      DBConecDBVesk2(database.connection(QStringLiteral("ConecDBVesk2"))),
      DBVesk2008(database.connection(QStringLiteral("DBVesk2008"))),
      msg_(mensagens),
      formularios_(formularios) {
    SalvaAlteracoes = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    ConfirmaTransacao = [](db::Connection& c) { c.Commit(); };
}

// Popping from the back destroys blocks in the reverse of the order they were added.
PrincDataSets::~PrincDataSets() {
    while (!blocos_.empty())
        blocos_.pop_back();
}

// Tables get names, files, masters and connections before any field or hook setup. Blocks run
// last, so they find the shared hooks already in place.
void PrincDataSets::Declara(std::vector<TabelaCompartilhada> tabelas, std::vector<Registro> registros) {
    tabelas_ = std::move(tabelas);
    registros_ = std::move(registros);
    preparaTabelas();
    preparaCampos();
    ligaEdicao();
    ligaGravacao();
    ligaCampos();
    for (const auto& bloco : blocos_)
        bloco->Liga();
}

void PrincDataSets::Conectado() {
    for (const auto& bloco : blocos_)
        bloco->AoConectar();
}

db::Connection& PrincDataSets::ConexaoDeclarada(common::Conexao conexao) {
    switch (conexao) {
    // Alias, and any value not listed, uses DBVesk2008.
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
    for (const TabelaCompartilhada& d : tabelas_) {
        db::Table& t = d.tabela(*this);
        t.Name = QString::fromLatin1(d.nome);
        // Optional parts of a declaration are null-checked. A detail table gets its master source
        // before its master fields.
        if (d.arquivo)
            t.SetTableName(QString::fromLatin1(d.arquivo));
        if (d.mestre) {
            t.SetMasterSource(&d.mestre(*this));
            t.SetMasterFields(QString::fromLatin1(d.camposMestre));
        }
        if (d.indice)
            t.SetIndexFieldNames(QString::fromLatin1(d.indice));
        t.Tag = d.tag;
        t.SetDatabaseName(&ConexaoDeclarada(d.conexao));
    }
    QryAux.Name = QStringLiteral("QryAux");
    QryAux.SetDatabaseName(&DBVesk2008);

    DatEmpresap.SetDataSet(&TbPrestadoraP);
    DtsPSystem.SetDataSet(&TbPSystem);
    DtsCID10.SetDataSet(&TbCID10);
    DSBrow.setObjectName(QStringLiteral("DSBrow"));
    DatEmpresap.setObjectName(QStringLiteral("DatEmpresap"));
    DtsPSystem.setObjectName(QStringLiteral("DtsPSystem"));
    DtsCID10.setObjectName(QStringLiteral("DtsCID10"));
}

// A closed table is opened. An open one is refreshed only in browse state, so a pending edit is
// never discarded by the refresh.
db::Table& PrincDataSets::ParametrosSistema() {
    if (!TbPSystem.Active())
        TbPSystem.Open();
    else if (TbPSystem.State() == db::dsBrowse)
        TbPSystem.Refresh();
    return TbPSystem;
}

QList<db::Table*> PrincDataSets::Tabelas() {
    QList<db::Table*> tabelas;
    for (const TabelaCompartilhada& d : tabelas_)
        tabelas << &d.tabela(*this);
    return tabelas;
}

const Registro* PrincDataSets::RegistroDaEntrada(int entrada) const {
    // A negative entry matches nothing; among duplicates, the first declared wins.
    if (entrada < 0)
        return nullptr;
    for (const Registro& r : registros_)
        if (r.entrada == entrada)
            return &r;
    return nullptr;
}

const TabelaCompartilhada& PrincDataSets::DeclaracaoDaTabela(const db::Table& tabela) {
    for (const TabelaCompartilhada& t : tabelas_)
        if (&t.tabela(*this) == &tabela)
            return t;
    throw std::logic_error("shared table without a declaration");
}

db::Table& PrincDataSets::Compartilhada(const QString& nome) {
    for (const TabelaCompartilhada& t : tabelas_)
        if (QLatin1String(t.nome) == nome)
            return t.tabela(*this);
    throw std::logic_error("no shared table named " + nome.toStdString());
}

}  // namespace common
