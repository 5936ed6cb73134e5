#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "common/CoresBrowse.h"

namespace db {
class DataSet;
class DataSource;
class Table;
}  // namespace db

namespace common {

class PrincDataSets;

// A shared dataset as the declarations name it: how a session reaches it, in its own datasets or in a
// subsystem's block. Written `Ref<&finance::BlocoFinanceiro::TbCtaRec>` (or `Ref<&PrincDataSets::TbNroSeq>`);
// each block type says how a session reaches it (`static Bloco& De(PrincDataSets&)`).
using RefTabela = db::Table& (*)(PrincDataSets&);
using RefFonte = db::DataSource& (*)(PrincDataSets&);

template <class Bloco, class Membro>
Bloco classeDe(Membro Bloco::*);
template <auto membro>
auto& MembroDaSessao(PrincDataSets& sessao) {
    return decltype(classeDe(membro))::De(sessao).*membro;
}
template <auto membro>
inline constexpr auto Ref = &MembroDaSessao<membro>;

// The session's connection a shared table works on: `ConecDBVesk`, `ConecDBVesk2` or the bare alias.
enum class Conexao { V, V2, Alias };

// What runs after a post, a cancel and a delete on a shared table.
enum class AposGravar { Nada, Salva, SalvaConfirma };  // flush; flush and commit the connection
enum class AposCancelar { Nada, Rele, Desfaz };        // re-read the table; roll the connection back
enum class AposExcluir { Nada, Confirma, SalvaConfirma };

struct Gravacao {
    AposGravar post = AposGravar::Nada;
    AposCancelar cancel = AposCancelar::Nada;
    AposExcluir del = AposExcluir::Nada;
};

// One shared dataset of the session (`sessao.TbNroSeq`, `sessao.Cadastros().TbClientes`): where it reads and
// what follows its writes.
struct TabelaCompartilhada {
    RefTabela tabela;
    const char* nome;     // its component name
    const char* arquivo;  // its table in the data folder
    Conexao conexao;
    Gravacao gravacao;
    const char* indice = nullptr;  // IndexFieldNames, when not the primary order
    RefFonte mestre = nullptr;
    const char* camposMestre = nullptr;
    int tag = 0;
};

// A register's before-edit rule: it acts only while one of the register's forms exists, and then, in order,
// refuses a final row (the lock test, Tag 1), checks the edit right, starts the transaction of the table's
// connection and sets the form's editing caption. A master whose details other forms write (the employee row
// under its attendances, CATs and absences) starts its transaction whoever puts it in edit: its post commits
// and its cancel rolls back what the details wrote meanwhile.
struct RegraEdicao {
    const char* bloqueio = nullptr;  // the lock test's message, or none
    bool transacao = false;
    const char* titulo = nullptr;  // the editing caption, or none
    bool transacaoSemFormulario = false;
};

// A register's node in the navigation tree; its index is the register's entry number.
struct NoRegistro {
    int pai;
    const char* caption;
    // The right tested at level 1 to show the register; null: the register's own column.
    const char* direito = nullptr;
    const char* campoOrdem;  // the grid's first order
    const char* memo;        // the line under the tree
    RegraCor cor = RegraCor::Nenhuma;
    QString (*filtro)() = nullptr;  // keeps the grid to part of the table
};

// What runs before a new row is appended: the duplicate-document dialog (`TFrmChecdoc`, captioned as the
// register says), the supplier search, or the debtor choice and its search (`TFrmNovDocto`).
enum class PrePasso { Nenhum, Documento, Fornecedor, Devedor };

// A test before a delete: a SELECT in which ":Campo" stands for the current row's value of that field.
// When it returns a row the delete ends with the message (MsgAbortaUsuario) or, for a question, asks it and
// ends on No.
struct VerificacaoExclusao {
    const char* sql;
    const char* mensagem;
    bool pergunta = false;
};

// A table that holds a register's key and is neither checked nor emptied by its delete, and why.
struct TabelaMantida {
    const char* tabela;
    const char* motivo;
};

// How a register's row is deleted: the rights column at level 4 when it is not the register's own, the
// tests in order (the first that applies ends the delete), the row put in edit first (its lock), the
// dependent rows' delete statements in order (":Campo" as above), then the row. `mantidas` lists the other
// tables holding the register's key `chave` that the delete leaves as they are.
struct RegrasExclusao {
    const char* direito = nullptr;
    std::vector<VerificacaoExclusao> verificacoes = {};
    RefTabela edicaoPrevia = nullptr;
    QStringList dependentes = {};
    const char* chave = nullptr;
    std::vector<TabelaMantida> mantidas = {};
};

// The rows of a register a user may see and maintain, wherever the register is shown or maintained (its
// browse, a search opened with its entry, the register procedure): those whose `campo` holds the value
// `valor` gives for the logged user; no value: every row.
struct RegraLinhas {
    const char* campo;
    std::optional<qint64> (*valor)(const PrincDataSets&);
};

// One register: everything the tree, the shared datasets' handlers and the register procedure know of it.
struct Registro {
    // The register procedure's entry number (the tree index of registers with a node); -1 for a second view
    // of a table that another register's form edits.
    int entrada;
    RefTabela tabela;
    // The forms that edit it: the first is the one the register procedure opens.
    QStringList formularios;
    int tagFormulario = 0;           // the Tag the opened form is given (forms shared by several registers)
    const char* direito;             // rights column; empty: none
    bool somenteSupervisor = false;  // instead of a rights column: users of type "S" only
    bool transacaoNovo = false;      // a new row starts the transaction of the table's connection
    std::optional<RegraEdicao> edicao = {};
    std::optional<NoRegistro> no = {};
    PrePasso prePasso = PrePasso::Nenhum;
    const char* tituloPrePasso = nullptr;  // the document dialog's caption
    void (*aposIncluir)(db::DataSet&) = nullptr;  // runs on the new row right after the append
    RegrasExclusao exclusao = {};
    std::optional<RegraLinhas> linhas = {};
};

// The session's own shared tables: start-up, users, parameters, providers' scratch and the CID-10.
std::vector<TabelaCompartilhada> TabelasDaSessao();

// Shorthands of the declarations, shared by every subsystem's.
namespace declaracao {

// Flush after every post; a cancel re-reads: catalogs edited without a transaction of their own, and details
// whose master's form commits.
inline constexpr Gravacao kSalva{AposGravar::Salva, AposCancelar::Rele, AposExcluir::Nada};
// Flush only.
inline constexpr Gravacao kSoSalva{AposGravar::Salva, AposCancelar::Nada, AposExcluir::Nada};
// Registers with a transaction of their own: it ends with the post, the cancel or the delete.
inline constexpr Gravacao kTransacao{AposGravar::SalvaConfirma, AposCancelar::Desfaz, AposExcluir::Confirma};
// Read-only views.
inline constexpr Gravacao kNenhuma{};

// Edit rules: with the lock test of final titles or records, with the transaction of the table's
// connection, and plain (rights and caption only).
inline RegraEdicao titulo(const char* caption) {
    return {"operação abortada. Não é possível alterar esse Título.", true, caption};
}
inline RegraEdicao comTransacao(const char* caption) { return {nullptr, true, caption}; }
inline RegraEdicao comTransacaoDeQualquerFormulario(const char* caption) { return {nullptr, true, caption, true}; }
inline RegraEdicao simples(const char* caption) { return {nullptr, false, caption}; }

// The tree's parents of the registers' nodes: "Informaçoes Gerais" (1), "Cadastros" (0) and "Financeiro" (25).
inline constexpr int kGerais = 1, kCadastros = 0, kFinanceiro = 25;

// Why a delete leaves a table holding the register's key: rows that record what happened (attendances, exposure
// and occupation history, billing lines) keep the code they had; per-user work tables are rebuilt by their form.
inline constexpr const char* kHistorico = "history: keeps the code it was recorded with";
inline constexpr const char* kTrabalho = "per-user work table, rebuilt by its form";

}  // namespace declaracao

}  // namespace common
