#include "common/CadastroAcao.h"

#include <QScopeGuard>

#include <exception>
#include <optional>

#include "common/EngineHelpers.h"
#include "common/ErroInterno.h"
#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/Registros.h"
#include "common/Sessao.h"
#include "common/UChecdoc.h"
#include "common/UNovDocto.h"
#include "common/USearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Context.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/os/SwallowedError.h"

namespace common {

namespace {

const char* const kNaoHabilitado = "você não está habilitado(a) para executar esta opcão.";

}  // namespace

QString FiltroLinhas(const Sessao& sessao, const Registro& registro) {
    if (!registro.linhas)
        return {};
    const std::optional<qint64> valor = registro.linhas->valor(sessao);
    return valor ? QStringLiteral("%1 = %2").arg(QString::fromLatin1(registro.linhas->campo)).arg(*valor) : QString();
}

void VerificaLinhaRegistro(Sessao& sessao, const Registro& registro, const db::DataSet& linha) {
    if (!registro.linhas)
        return;
    const std::optional<qint64> valor = registro.linhas->valor(sessao);
    if (valor && linha[QString::fromLatin1(registro.linhas->campo)].Value().toLongLong() != *valor)
        sessao.Msg().MsgAbortaUsuario(QString::fromUtf8(kNaoHabilitado));
}

void VerificaDireitoRegistro(Sessao& sessao, const Registro& registro, int modo) {
    const char* direito = modo == CadastroExcluir && registro.exclusao.direito ? registro.exclusao.direito
                                                                             : registro.direito;
    const int nivel = modo == CadastroExcluir ? Completo : LerEditarIncluir;
    if (registro.somenteSupervisor) {
        if (sessao.TbUsuarioConect[QStringLiteral("TipoUsuario")].AsString() != QLatin1String("S"))
            sessao.Msg().MsgAbortaUsuario(QString::fromUtf8(kNaoHabilitado));
        return;
    }
    if (!direito || !*direito)
        return;
    VerificaPermissao(sessao.Msg(), sessao.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                      sessao.TbUsuarioConect[QString::fromLatin1(direito)], nivel, true, true);
}

namespace {

// The pre-step of a new row; a cancelled one ends the call silently.
void prePasso(Sessao& sessao, const Registro& registro) {
    switch (registro.prePasso) {
    case PrePasso::Nenhum:
        return;
    case PrePasso::Documento: {
        std::optional<Sessao::DocumentoNovo> doc =
            ChecaDocumento(sessao, QString::fromUtf8(registro.tituloPrePasso));
        if (!doc)
            throw ui::Abort();
        sessao.DoctoNovo = doc;
        return;
    }
    case PrePasso::Fornecedor:
        if (PesquisaTabela(sessao, sessao.Compartilhada(QStringLiteral("TbForneced")), 17, QStringLiteral("Fornecedores"), QStringLiteral("CodFor"),
                           QStringLiteral("Nome")) != 1)
            throw ui::Abort();
        return;
    case PrePasso::Devedor:
        if (!EscolheDevedor(sessao))
            throw ui::Abort();
        return;
    }
}

// The form an entry opens over its current row: a payable movement opens in the payable form.
QString formularioDe(Sessao& sessao, const Registro& registro, int modo) {
    if (registro.entrada == 31 && modo == CadastroEditar &&
        registro.tabela(sessao)[QStringLiteral("Status")].AsString() == QLatin1String("1"))
        return registro.formularios.value(1);
    return registro.formularios.first();
}

std::unique_ptr<ui::Form> criaOuAvisa(Sessao& sessao, const QString& formulario) {
    if (!sessao.Fabricas().Existe(formulario)) {
        NaoRegistrado(sessao, formulario);
        throw ui::Abort();
    }
    return sessao.Fabricas().Cria(formulario, sessao);
}

// Whether the register works in a transaction of its connection: one started by a new row or by an edit, or
// after-post, after-cancel or after-delete handlers that commit or roll it back.
bool trabalhaEmTransacao(Sessao& sessao, const Registro& registro) {
    const Gravacao& g = sessao.DeclaracaoDaTabela(registro.tabela(sessao)).gravacao;
    return registro.transacaoNovo || (registro.edicao && registro.edicao->transacao) ||
           g.post == AposGravar::SalvaConfirma || g.cancel == AposCancelar::Desfaz || g.del != AposExcluir::Nada;
}

// A register opened while another form's transaction is open on its connection (a search dialog's "Novo" or
// "Editar" under a form that is editing) works as a unit inside it: its confirmation keeps that transaction
// for the outer form, its cancel or failure undoes only its own work. Registers that work without a
// transaction (a workplace under its company) simply join it, as they always did.
class Unidade {
public:
    Unidade(Sessao& sessao, const Registro& registro, db::Connection& conexao) : sessao_(sessao), conexao_(conexao) {
        if (conexao.InTransaction() && trabalhaEmTransacao(sessao, registro)) {
            sessao.AbreUnidade(conexao);
            aberta_ = true;
        }
    }
    ~Unidade() {
        if (!aberta_)
            return;
        try {
            sessao_.FechaUnidade(conexao_);
        } catch (...) {
            os::logSwallowed("closing a register's unit inside another form's transaction");
        }
    }
    Unidade(const Unidade&) = delete;
    Unidade& operator=(const Unidade&) = delete;

private:
    Sessao& sessao_;
    db::Connection& conexao_;
    bool aberta_ = false;
};

// After the form, whatever happened in it: no row left pending (its after-cancel rolls back the register's
// transaction, or the unit's work inside another form's) and no transaction of this call left open. An undo the
// engine refuses (a full disk) is owed by the connection, which makes it before anything else is written; the
// user is told once, as the refusal's words say (to free the disk).
void encerra(db::Table& tabela, db::Connection& conexao, bool transacaoPropria) {
    std::optional<db::EngineError> recusa;
    std::exception_ptr outra;  // told after the rollback below, which it must not keep from running
    if (tabela.Active() && (tabela.State() == db::dsInsert || tabela.State() == db::dsEdit)) {
        try {
            tabela.Cancel();
        } catch (const db::EngineError& e) {
            recusa = e;
        } catch (...) {
            outra = std::current_exception();
        }
    }
    if (transacaoPropria && conexao.InTransaction()) {
        try {
            conexao.Rollback();
            if (tabela.Active())
                tabela.Refresh();
        } catch (const db::EngineError& e) {
            if (!recusa)
                recusa = AlteracoesDescartadas(e);
        }
    }
    if (outra)
        std::rethrow_exception(outra);
    if (recusa)
        throw *recusa;
}

// encerra, also when the form's run ended by a failure; that failure's message is the one told then.
class Encerramento {
public:
    Encerramento(db::Table& tabela, db::Connection& conexao, const bool& transacaoPropria)
        : tabela_(tabela), conexao_(conexao), transacaoPropria_(transacaoPropria) {}
    ~Encerramento() {
        if (feito_)
            return;
        try {
            encerra(tabela_, conexao_, transacaoPropria_);
        } catch (...) {
            os::logSwallowed("ending a register form's work after a failure");
        }
    }
    Encerramento(const Encerramento&) = delete;
    Encerramento& operator=(const Encerramento&) = delete;
    void Encerra() {
        feito_ = true;
        encerra(tabela_, conexao_, transacaoPropria_);
    }

private:
    db::Table& tabela_;
    db::Connection& conexao_;
    const bool& transacaoPropria_;
    bool feito_ = false;
};

void novo(Sessao& sessao, const Registro& registro) {
    VerificaDireitoRegistro(sessao, registro, CadastroNovo);
    sessao.DoctoNovo.reset();
    const auto limpaDocto = qScopeGuard([&] { sessao.DoctoNovo.reset(); });
    prePasso(sessao, registro);
    std::unique_ptr<ui::Form> form = criaOuAvisa(sessao, formularioDe(sessao, registro, CadastroNovo));

    db::Table& tabela = registro.tabela(sessao);
    db::Connection& conexao = sessao.ConexaoDeclarada(sessao.DeclaracaoDaTabela(tabela).conexao);
    bool propria = false;
    const Unidade unidade(sessao, registro, conexao);
    Encerramento fim(tabela, conexao, propria);
    if (registro.transacaoNovo && !conexao.InTransaction()) {
        conexao.StartTransaction();
        propria = true;
    }
    if (!tabela.Active())
        tabela.Open();
    tabela.Append();
    if (registro.aposIncluir)
        registro.aposIncluir(tabela);
    form->Tag = registro.tagFormulario;
    form->ShowModal();
    fim.Encerra();
}

void editar(Sessao& sessao, const Registro& registro) {
    db::Table& tabela = registro.tabela(sessao);
    if (!tabela.Active())
        tabela.Open();
    if (tabela.IsEmpty())
        return;
    VerificaLinhaRegistro(sessao, registro, tabela);
    std::unique_ptr<ui::Form> form = criaOuAvisa(sessao, formularioDe(sessao, registro, CadastroEditar));
    db::Connection& conexao = sessao.ConexaoDeclarada(sessao.DeclaracaoDaTabela(tabela).conexao);
    // The before-edit rule starts the register's transaction; when none was open before, it is this call's.
    const bool propria = !conexao.InTransaction() && registro.edicao && registro.edicao->transacao;
    const Unidade unidade(sessao, registro, conexao);
    Encerramento fim(tabela, conexao, propria);
    form->Tag = registro.tagFormulario;
    form->ShowModal();
    fim.Encerra();
}

}  // namespace

void CadastroAcao(Sessao& sessao, int entrada, int modo) {
    const Registro* registro = sessao.RegistroDaEntrada(entrada);
    if (!registro)
        return;
    switch (modo) {
    case CadastroNovo:
        novo(sessao, *registro);
        break;
    case CadastroEditar:
        editar(sessao, *registro);
        break;
    case CadastroExcluir:
        CadastroExclui(sessao, *registro);
        break;
    default:
        break;
    }
}

}  // namespace common
