/*
 * Manages the item rows of a financial document: deleting, appending by a service search, opening
 * the item dialog, the item grid, and the wiring of the item and note detail tables.
 * ItemDocumentoClick routes the grid's three buttons to ExcluiItemDocumento or NovoItemDocumento,
 * then to the TFrmCtaMv dialog. MontaDetalhesDocumento links both tables to the document, adds the
 * DscExame lookup and the calculated VlrItem, and makes every change call emEdicao first.
 * CopiaItensDocumento writes one document's items into another document's table through SQL.
 */
#include "finance/ItensDocumento.h"

#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "finance/UCtaMv.h"
#include "finance/regras/Retencoes.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"

namespace finance {

void ExcluiItemDocumento(common::Sessao& sessao, db::DataSet& documento, db::DataSet& itens) {
    // Read before the delete, while the row being removed is still current.
    const db::Currency item = itens[QStringLiteral("VlrItem")].AsCurrency();
    // Lowered once the row is gone: a delete the engine refuses leaves the total as it was.
    itens.Delete();
    // With a total of 150.00 and an item of 40.00, the total becomes 110.00; the retentions are
    // then recomputed on the document.
    documento[QStringLiteral("VlrTotal")].SetAsCurrency(documento[QStringLiteral("VlrTotal")].AsCurrency() - item);
    CalculaRetencoes(sessao, documento);
}

void NovoItemDocumento(common::Sessao& sessao, const db::DataSet& documento, db::DataSet& itens,
                       const QString& campoContraparte, const QString& titulo) {
    db::Table& exames = sessao.Compartilhada(QStringLiteral("TbExames"));
    // Unfiltered, so the search offers every service whatever filter another window left on the
    // shared table.
    exames.SetFiltered(false);
    // Any result other than 1, such as nothing chosen, aborts the whole operation.
    if (common::PesquisaTabela(sessao, exames, 0, titulo, QStringLiteral("CodExame"), QStringLiteral("Descricao")) != 1)
        throw ui::Abort();
    const int exame = exames[QStringLiteral("CodExame")].AsInteger();
    // A service already on the document is not added twice: Locate leaves its row current, and the
    // dialog opens on that row.
    if (itens.Locate(QStringLiteral("CodExame"), {exame}))
        return;
    // The new row is left unposted, in insert, for the item dialog to complete.
    itens.Append();
    itens[QStringLiteral("CodExame")].SetAsInteger(exame);
    itens[QStringLiteral("CodCli")].SetAsInteger(documento[campoContraparte].AsInteger());
    itens[QStringLiteral("CodPosto")].SetAsInteger(0);
    itens[QStringLiteral("Parcela")].SetAsInteger(0);
    itens[QStringLiteral("VlrUnitario")].SetAsCurrency(exames[QStringLiteral("VlrExame")].AsCurrency());
    itens[QStringLiteral("Qtde")].SetAsInteger(1);
    itens[QStringLiteral("TipoOrigem")].SetAsString(QStringLiteral("5"));
    itens[QStringLiteral("Calcula")].SetAsString(QStringLiteral("0"));
}

void ItemDocumentoClick(common::Sessao& sessao, ui::Context& contexto, db::DataSet& documento, db::DataSet& itens,
                        common::ModoDetalhe modo, const QString& titulo, int tipoEmpresa,
                        const std::function<void()>& emEdicao, const QString& campoContraparte) {
    if (modo == common::ModoDetalhe::Excluir) {
        // The document enters edit before the delete, because the item's amount is subtracted from
        // its total.
        emEdicao();
        ExcluiItemDocumento(sessao, documento, itens);
        return;
    }
    if (modo == common::ModoDetalhe::Novo)
        NovoItemDocumento(sessao, documento, itens, campoContraparte, titulo);
    // Reached for both Novo and Editar, on whichever row is current in itens.
    ui::Form::create<TFrmCtaMv>(contexto, sessao, documento, itens, campoContraparte, tipoEmpresa)->ShowModal();
}

std::unique_ptr<common::FaixaDetalhe> MontaFaixaItens(common::Sessao& sessao, ui::ControlBuilder& b,
                                                      db::DataSource* itens, const QString& nome,
                                                      std::function<void(common::ModoDetalhe)> clique) {
    using common::u;
    return std::make_unique<common::FaixaDetalhe>(
        sessao, b, itens,
        common::Detalhe{.nome = nome,
                        .colunas = {{QStringLiteral("DscExame"), u("Descrição"), 260},
                                    {QStringLiteral("Qtde"), u("Qtde"), 50},
                                    {QStringLiteral("VlrUnitario"), u("Valor Unitário"), 90},
                                    {QStringLiteral("VlrItem"), u("Valor Total"), 90}}},
        std::move(clique));
}

void MontaDetalhesDocumento(common::Sessao& sessao, db::DataSource& documento, const QString& campoChave,
                            db::Table& itens, const QString& tabelaItens, db::Table& obs, const QString& tabelaObs,
                            const std::function<void()>& emEdicao) {
    // Both tables get the same wiring: each is named Tb plus its table name and linked to the
    // document by campoChave.
    for (auto [tabela, nome] : {std::pair{&itens, tabelaItens}, std::pair{&obs, tabelaObs}}) {
        tabela->Name = QStringLiteral("Tb") + nome;
        tabela->SetTableName(nome);
        tabela->SetMasterSource(&documento);
        tabela->SetMasterFields(campoChave);
        // Any insert, edit or delete on a detail first puts the document in edit.
        tabela->BeforeInsert = tabela->BeforeEdit = tabela->BeforeDelete = [emEdicao](db::DataSet&) { emEdicao(); };
        // Every post on either table is followed by SalvaAlteracoes on that table.
        tabela->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    }
    itens.AddLookupField(QStringLiteral("DscExame"), db::FieldType::Text, 80,
                         sessao.Compartilhada(QStringLiteral("TbExames")), QStringLiteral("CodExame"),
                         QStringLiteral("CodExame"), QStringLiteral("Descricao"));
    itens.AddCalcField(QStringLiteral("VlrItem"), db::FieldType::Money, 2);
    // VlrItem is never stored; it is recomputed for each row from the quantity, the unit value and
    // the Calcula flag.
    itens.OnCalcFields = [](db::DataSet& ds) {
        ds[QStringLiteral("VlrItem")].SetAsCurrency(ValorDoItem(ds[QStringLiteral("Qtde")].AsInteger(),
                                                                ds[QStringLiteral("VlrUnitario")].AsCurrency(),
                                                                ds[QStringLiteral("Calcula")].AsString()));
    };
}

void AbreCatalogoItens(common::Sessao& sessao) {
    db::Table& exames = sessao.Compartilhada(QStringLiteral("TbExames"));
    // Filters are cleared too, so no item loses its description to a filter another window left on
    // the catalog.
    exames.SetFiltered(false);
    if (!exames.Active())
        exames.Open();
}

void CopiaItensDocumento(common::Sessao& sessao, db::DataSet& itens, const QString& tabela, const QString& chave,
                         int valor, const db::DataSet& documento) {
    static const char* const campos[] = {"CodCli", "CodPosto", "CodExame", "VlrUnitario", "Qtde", "Parcela",
                                         "TipoOrigem", "Calcula"};
    // Column names and their parameter marks, key first. With chave CodNF and table T the
    // statement reads "insert into T (CodNF,CodCli,...) values (:CodNF,:CodCli,...)".
    QStringList nomes{chave}, marcas{QLatin1Char(':') + chave};
    for (const char* c : campos) {
        nomes << QString::fromLatin1(c);
        marcas << QLatin1Char(':') + QString::fromLatin1(c);
    }
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    // Walks itens from its first row and leaves its cursor at the end, running one insert per row,
    // each under the same target key.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        QVariantMap item{{chave, valor}};
        for (const char* c : campos)
            item.insert(QString::fromLatin1(c), itens[QString::fromLatin1(c)].Value());
        common::ExecutaSQL(sessao, sql, documento, item);
    }
}

}  // namespace finance
