#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "common/CoresBrowse.h"

namespace db {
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
