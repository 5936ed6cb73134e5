#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace common {
class FaixaDetalhe;
class Sessao;
enum class ModoDetalhe;
}
namespace ui {
class Context;
class ControlBuilder;
}
namespace db {
class DataSet;
class DataSource;
class Table;
}

namespace finance {

// The item buttons of a financial document (receivable, invoice) over its item rows, the document in edit.

// "E&xcluir": the document's total loses the item's amount (`VlrItem`), its retentions follow, the row goes.
void ExcluiItemDocumento(common::Sessao& sessao, db::DataSet& documento, db::DataSet& itens);

// "&Novo": a service chosen in the search captioned `titulo` (none chosen ends the operation); the document's
// row of that service is opened, or one is appended for the document's counterpart (`campoContraparte`) at its
// sale price, quantity 1, typed by hand.
void NovoItemDocumento(common::Sessao& sessao, const db::DataSet& documento, db::DataSet& itens,
                       const QString& campoContraparte, const QString& titulo);

// One handler for a document's three item buttons, its counterpart in `campoContraparte`: "E&xcluir" puts the
// document in edit (`emEdicao`) and removes the item; "&Novo" first chooses the service (search captioned `titulo`);
// "&Novo" and "&Editar" then open the item dialog for the client's company kind `tipoEmpresa`.
void ItemDocumentoClick(common::Sessao& sessao, ui::Context& contexto, db::DataSet& documento, db::DataSet& itens,
                        common::ModoDetalhe modo, const QString& titulo, int tipoEmpresa,
                        const std::function<void()>& emEdicao,
                        const QString& campoContraparte = QStringLiteral("CodCli"));

// The document's item grid ("Descrição", "Qtde", "Valor Unitário", "Valor Total") over `itens`, with its three
// buttons calling `clique`; `nome` names the grid and buttons after the item table.
std::unique_ptr<common::FaixaDetalhe> MontaFaixaItens(common::Sessao& sessao, ui::ControlBuilder& b,
                                                      db::DataSource* itens, const QString& nome,
                                                      std::function<void(common::ModoDetalhe)> clique);

// The item and note tables of a document (details of `documento` by `campoChave`, named after their tables): a
// change first puts the document in edit (`emEdicao`), each post is written down, and the items show the service's
// description and the line's amount (`VlrItem`).
void MontaDetalhesDocumento(common::Sessao& sessao, db::DataSource& documento, const QString& campoChave,
                            db::Table& itens, const QString& tabelaItens, db::Table& obs, const QString& tabelaObs,
                            const std::function<void()>& emEdicao);

// The service catalog the items' descriptions come from, whole and open: a document shown while no other window
// had opened it would list its items without their names.
void AbreCatalogoItens(common::Sessao& sessao);
// Every item of `itens` written into the items table `tabela` of another document, under its key `chave` =
// `valor` (an invoice's items from its title, a title's from its invoice), on `documento`'s connection: service,
// workplace, value, quantity, instalment, origin and "Não calcula valor" as they are.
void CopiaItensDocumento(common::Sessao& sessao, db::DataSet& itens, const QString& tabela, const QString& chave,
                         int valor, const db::DataSet& documento);

}  // namespace finance
