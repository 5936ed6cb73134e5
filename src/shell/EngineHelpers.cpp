/*
 * Database helpers for the main window: the alias folder, reopening a table when an option
 * changes, and work tables for each user and machine built from declarations in the schema. A work
 * table's name comes from the prefix, the logged user's code and the host name.
 * CriaTabelaTemporaria creates the table under that name, and ApagaTabelaTemporaria drops it by
 * the name it was given.
 */
#include "shell/EngineHelpers.h"

#include <QSysInfo>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "shell/UPrinc.h"

namespace shell {

void SalvaAlteracoes(db::DataSet& /*dataset*/) {}

QString DiretorioAlias(TFrmPrinc& frm) { return frm.Banco().folder(); }

bool AlteraOpcaoTabela(db::Table& tabela, const QString& opcao, const QString& /*valor*/) {
    // Any option other than LANGDRIVER returns false and leaves the table as it was.
    if (opcao.compare(QLatin1String("LANGDRIVER"), Qt::CaseInsensitive) != 0)
        return false;
    const bool aberta = tabela.Active();
    tabela.Close();
    // Reopened only if it was open before.
    if (aberta)
        tabela.Open();
    return true;
}

QString NomeTabelaTemporaria(TFrmPrinc& frm, const QString& prefixo) {
    return db::workTableName(prefixo, frm.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger(),
                             QSysInfo::machineHostName());
}

QString CriaTabelaTemporaria(TFrmPrinc& frm, db::Table& tabela, const QString& prefixo) {
    const db::Schema* schema = frm.Banco().schema();
    const db::TableDef* declaracao = schema ? schema->workTableFor(prefixo) : nullptr;
    // With no schema, or no declaration for the prefix, this throws before the table is touched.
    if (!declaracao)
        throw db::EngineError(QStringLiteral("Tabela de trabalho %1 não declarada.").arg(prefixo),
                              db::EngineError::Kind::NotFound);
    const QString nome = NomeTabelaTemporaria(frm, prefixo);
    tabela.Close();
    tabela.SetDatabaseName(&frm.DBVesk2008);
    tabela.SetTableName(nome);
    tabela.CreateTable(*declaracao);
    return nome;
}

void ApagaTabelaTemporaria(db::Table& tabela, QString& nome) {
    tabela.Close();
    if (!nome.isEmpty() && tabela.DatabaseName()) {
        tabela.SetTableName(nome);
        if (tabela.Exists())
            tabela.DeleteTable();
    }
    // The name is cleared even when nothing was dropped, so a second call only closes the table.
    nome.clear();
}

}  // namespace shell
