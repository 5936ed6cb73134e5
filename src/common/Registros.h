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

// One shared dataset of the session (`sessao.TbClientes`): where it reads and what follows its writes.
struct TabelaCompartilhada {
    db::Table PrincDataSets::*membro;
    const char* nome;     // its component name
    const char* arquivo;  // its table in the data folder
    Conexao conexao;
    Gravacao gravacao;
    const char* indice = nullptr;  // IndexFieldNames, when not the primary order
    db::DataSource PrincDataSets::*mestre = nullptr;
    const char* camposMestre = nullptr;
    int tag = 0;
};

// Every shared table, once.
const std::vector<TabelaCompartilhada>& TabelasCompartilhadas();

// A register's before-edit rule: it acts only while one of the register's forms exists, and then, in order,
// refuses a final row (the lock test, Tag 1), checks the edit right, starts the transaction of the table's
// connection and sets the form's editing caption.
struct RegraEdicao {
    const char* bloqueio = nullptr;  // the lock test's message, or none
    bool transacao = false;
    const char* titulo = nullptr;  // the editing caption, or none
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
    std::vector<VerificacaoExclusao> verificacoes;
    db::Table PrincDataSets::*edicaoPrevia = nullptr;
    QStringList dependentes;
    const char* chave = nullptr;
    std::vector<TabelaMantida> mantidas;
};

// One register: everything the tree, the shared datasets' handlers and the register procedure know of it.
struct Registro {
    // The register procedure's entry number (the tree index of registers with a node); -1 for a second view
    // of a table that another register's form edits.
    int entrada;
    db::Table PrincDataSets::*tabela;
    // The forms that edit it: the first is the one the register procedure opens.
    QStringList formularios;
    int tagFormulario = 0;           // the Tag the opened form is given (forms shared by several registers)
    const char* direito;             // rights column; empty: none
    bool somenteSupervisor = false;  // instead of a rights column: users of type "S" only
    bool transacaoNovo = false;      // a new row starts the transaction of the table's connection
    std::optional<RegraEdicao> edicao;
    std::optional<NoRegistro> no;
    PrePasso prePasso = PrePasso::Nenhum;
    const char* tituloPrePasso = nullptr;  // the document dialog's caption
    void (*aposIncluir)(db::DataSet&) = nullptr;  // runs on the new row right after the append
    RegrasExclusao exclusao = {};
};

// Every register, by entry number (second views last).
const std::vector<Registro>& Registros();
// The register of an entry number, or null: such entries do nothing.
const Registro* RegistroDaEntrada(int entrada);
// The shared table's declaration of a member.
const TabelaCompartilhada& DeclaracaoDaTabela(db::Table PrincDataSets::*membro);

// The filters that keep the exam register to exams (codes zero and above) and the services to theirs.
QString FiltroExames();
QString FiltroServicos();

}  // namespace common
