// Mode 2 of the register procedure: the preparatory edit, the row's lock, the register's tests, the dependent
// deletes and the row as one unit that either happens whole or not at all.
#include <QRegularExpression>
#include <QScopeGuard>

#include "common/CadastroAcao.h"
#include "common/Mensagens.h"
#include "common/Registros.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/os/SwallowedError.h"

namespace common {

namespace {

// ":Campo" names in a statement, each bound to the current row's value of that field.
QVariantMap valoresDaLinha(const QString& sql, const db::DataSet& linha) {
    static const QRegularExpression parametro(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QVariantMap valores;
    for (auto it = parametro.globalMatch(sql); it.hasNext();) {
        const QString nome = it.next().captured(1);
        valores.insert(nome, linha[nome].Value());
    }
    return valores;
}

// Its tests in order; the first that applies ends the delete, changing nothing.
void verifica(Sessao& sessao, const Registro& registro, const db::Table& tabela) {
    for (const VerificacaoExclusao& v : registro.exclusao.verificacoes) {
        const QString sql = QString::fromUtf8(v.sql);
        const QString texto = QString::fromUtf8(v.mensagem);
        const QVariantMap valores = valoresDaLinha(sql, tabela);
        if (texto.contains(QLatin1String("%1"))) {
            // The message names what the first row found holds (the cheque that pays a title).
            db::Query achado(&sessao.DBVesk2008);
            AbreSQL(achado, sql, valores);
            if (!achado.IsEmpty())
                sessao.Msg().MsgAbortaUsuario(texto.arg(achado.Fields().first()->AsString()));
        } else if (v.pergunta) {
            if (ExisteSQL(sessao, sql, QString(), valores) && !sessao.Msg().PerguntaUsuario(texto))
                throw ui::Abort();
        } else {
            ExisteSQL(sessao, sql, texto, valores);
        }
    }
    // The logged user's own row stays: the one deleting it would lose the session, and the last supervisor
    // could remove every supervisor.
    if (registro.somenteSupervisor &&
        tabela[QStringLiteral("CodUsuario")].AsInteger() == sessao.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger())
        sessao.Msg().MsgAbortaUsuario(
            QString::fromUtf8("não é possivel excluir (Deletar) este registro (Usuário conectado ao sistema)."));
}

// Ends an edit without the table's after-cancel handler: the unit's own undo is what rolls back.
void cancelaSoEdicao(db::DataSet& ds) {
    if (ds.State() != db::dsEdit && ds.State() != db::dsInsert)
        return;
    const db::DataSet::Event aposCancelar = ds.AfterCancel;
    ds.AfterCancel = nullptr;
    const auto volta = qScopeGuard([&] { ds.AfterCancel = aposCancelar; });
    ds.Cancel();
}

}  // namespace

void CadastroExclui(Sessao& sessao, const Registro& registro) {
    VerificaDireitoRegistro(sessao, registro, CadastroExcluir);
    db::Table& tabela = registro.tabela(sessao);
    if (!tabela.Active())
        tabela.Open();
    if (tabela.IsEmpty())
        return;
    VerificaLinhaRegistro(sessao, registro, tabela);

    const RegrasExclusao& regras = registro.exclusao;
    db::Connection& conexao = sessao.ConexaoDeclarada(sessao.DeclaracaoDaTabela(tabela).conexao);
    db::Table* previa = regras.edicaoPrevia ? &regras.edicaoPrevia(sessao) : nullptr;
    const bool previaJaEditando = previa && (previa->State() == db::dsEdit || previa->State() == db::dsInsert);
    // The master's edit comes first: when its form is open it starts that form's transaction, which the
    // unit then joins.
    if (previa && !previaJaEditando && previa != &tabela)
        previa->Edit();
    const bool dentro = conexao.InTransaction();
    db::Connection::Mark marca = 0;
    if (dentro)
        marca = conexao.SetMark();
    else
        conexao.StartTransaction();

    // Inside another form's transaction the row's after-delete must not commit that form's work: it only
    // flushes, and the commit comes with the form.
    const db::DataSet::Event aposExcluir = tabela.AfterDelete;
    if (dentro)
        tabela.AfterDelete = [&sessao](db::DataSet& ds) { sessao.SalvaAlteracoes(ds); };
    const auto restaura = qScopeGuard([&] { tabela.AfterDelete = aposExcluir; });

    // The master put in edit only for its lock (no form of its own open) ends its edit after the unit.
    const auto soltaPrevia = [&] {
        if (previa && !previaJaEditando && previa != &tabela && !dentro)
            cancelaSoEdicao(*previa);
    };
    try {
        // The row's own lock, then the tests: a reference another workstation wrote before the locks were
        // taken is seen, and none can be written through the held rows meanwhile.
        if (tabela.State() == db::dsBrowse)
            tabela.Edit();
        verifica(sessao, registro, tabela);
        for (const QString& sql : regras.dependentes) {
            ExecutaSQL(sessao, sql, tabela, valoresDaLinha(sql, tabela));
        }
        tabela.Delete();
        if (!dentro && conexao.InTransaction())
            conexao.Commit();
    } catch (...) {
        try {
            cancelaSoEdicao(tabela);
        } catch (...) {
            os::logSwallowed("cancelling the row after a failed delete");
        }
        if (dentro)
            conexao.RollbackToMark(marca);
        else if (conexao.InTransaction())
            conexao.Rollback();
        try {
            soltaPrevia();
            tabela.Refresh();
        } catch (...) {
            os::logSwallowed("refreshing the table after a failed delete");
        }
        throw;
    }
    soltaPrevia();
}

}  // namespace common
