#include "common/EngineHelpers.h"

#include <QSysInfo>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "common/Sessao.h"

namespace common {

void SalvaAlteracoes(db::DataSet& /*dataset*/) {}

ErroDescarte AlteracoesDescartadas(const db::EngineError& recusa) {
    return ErroDescarte(recusa.message() + QString::fromUtf8(" As alterações pendentes foram descartadas."),
                           recusa.kind(), recusa.detail());
}

QString DiretorioAlias(Sessao& sessao) { return sessao.Banco().folder(); }

bool AlteraOpcaoTabela(db::Table& tabela, const QString& opcao, const QString& /*valor*/) {
    if (opcao.compare(QLatin1String("LANGDRIVER"), Qt::CaseInsensitive) != 0)
        return false;
    const bool aberta = tabela.Active();
    tabela.Close();
    if (aberta)
        tabela.Open();
    return true;
}

QString NomeTabelaTemporaria(Sessao& sessao, const QString& prefixo) {
    return db::workTableName(prefixo, sessao.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger(),
                             QSysInfo::machineHostName());
}

QString CriaTabelaTemporaria(Sessao& sessao, db::Table& tabela, const QString& prefixo) {
    const db::Schema* schema = sessao.Banco().schema();
    const db::TableDef* declaracao = schema ? schema->workTableFor(prefixo) : nullptr;
    if (!declaracao)
        throw db::EngineError(QStringLiteral("Tabela de trabalho %1 não declarada.").arg(prefixo),
                              db::EngineError::Kind::NotFound);
    // A table built and dropped within a form's life is this run's alone: another copy of the program for the
    // same user on this machine cannot replace or drop it. The ID-card selection outlives the run and keeps
    // the user's and workstation's name.
    const QString porUsuario = NomeTabelaTemporaria(sessao, prefixo);
    const bool sobrevive = db::baseTableName(prefixo).compare(QLatin1String("ct_"), Qt::CaseInsensitive) == 0;
    const QString nome = sobrevive ? porUsuario : sessao.Banco().runTableName(porUsuario);
    tabela.Close();
    tabela.SetDatabaseName(&sessao.DBVesk2008);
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
    nome.clear();
}

}  // namespace common
