/*
 * Shows one level's measures from the wizard's shared measures table. Mostra links that table to
 * the level's master row and key fields, filters it and the main window's catalog of actions to
 * the level's type, and sets the row buttons. "&Novo" searches the filtered catalog and, when the
 * chosen measure is not yet on the level, inserts a row keyed by the level's current key; then,
 * like "&Editar", it opens the control-measure dialog. Both then cancel whatever insert or edit
 * the dialog left pending. A delete removes the current notes row and the measure inside one
 * undoable step.
 */
#include "planning/MedidasNivel.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/FormulariosAbertos.h"
#include "common/MedidaControle.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

using common::u;

// The grid reads the context's shared data source, and the buttons and double click are wired
// through the owning form rather than plain connections.
MedidasNivel::MedidasNivel(ui::Form& dono, ContextoPlanejamento& contexto, NivelMedidas nivel, QWidget* parent)
    : QWidget(parent), dono_(dono), contexto_(contexto), nivel_(std::move(nivel)) {
    auto* coluna = new QVBoxLayout(this);
    DBGridCliAcMet = new ui::DBGrid(&contexto_.DtsCliAcMet, this);
    DBGridCliAcMet->setObjectName(QStringLiteral("DBGridCliAcMet"));
    DBGridCliAcMet->SetColumns({{QStringLiteral("CodAcoesMet"), u("Código"), 60},
                                {QStringLiteral("DscAcoesMet"), u("Descrição"), 300},
                                {QStringLiteral("Prioridade"), QStringLiteral("Prioridade"), 70},
                                {QStringLiteral("DtaExecucao"), u("Execução"), 90},
                                {QStringLiteral("Cronograma"), QStringLiteral("Cronograma"), 80}});
    coluna->addWidget(DBGridCliAcMet, 1);
    auto* botoes = new QHBoxLayout;
    BtnEditar = ui::namedButton(QStringLiteral("&Editar"), QStringLiteral("BtnEdCliAcMet"), this);
    BtnNovo = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoCliAcMet"), this);
    BtnExcluir = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExCliAcMet"), this);
    BtnDetalhes = ui::namedButton(QStringLiteral("&Detalhes"), QStringLiteral("BtnDeAcoesMet"), this);
    for (QPushButton* b : {BtnEditar, BtnNovo, BtnExcluir, BtnDetalhes})
        botoes->addWidget(b);
    botoes->addStretch();
    coluna->addLayout(botoes);
    dono_.on(BtnEditar, &QPushButton::clicked, [this] { BtnEditarClick(); });
    dono_.on(BtnNovo, &QPushButton::clicked, [this] { BtnNovoClick(); });
    dono_.on(BtnExcluir, &QPushButton::clicked, [this] { BtnExcluirClick(); });
    dono_.on(BtnDetalhes, &QPushButton::clicked, [this] { BtnDetalhesClick(); });
    // A double click edits only while "&Editar" is enabled, which AjustaBotoes ties to the table
    // having rows, so an empty grid never opens the dialog.
    dono_.on(DBGridCliAcMet, &QAbstractItemView::doubleClicked, [this] {
        if (BtnEditar->isEnabled())
            BtnEditarClick();
    });
}

void MedidasNivel::filtraCatalogo() {
    db::Table& catalogo = contexto_.Sessao().Catalogos().TbAcoesMet;
    if (!catalogo.Active())
        catalogo.Open();
    catalogo.SetFilter(QStringLiteral("TipoAcoesMet = '%1'").arg(nivel_.tipo));
    catalogo.SetFiltered(true);
    // The catalog's Tag carries the level as a number: tipo "3" gives Tag 3.
    catalogo.Tag = nivel_.tipo.toInt();
}

void MedidasNivel::Mostra() {
    ui::WaitCursor espera;
    db::Table& t = contexto_.TbCliAcMet;
    // The table is closed and relinked only when its master or fields differ from this level's, so
    // returning to a page of the same level keeps it open.
    if (t.MasterSource() != nivel_.mestre || t.MasterFields() != nivel_.campos) {
        contexto_.FechaCliAcMet();
        t.SetMasterSource(nivel_.mestre);
        t.SetMasterFields(nivel_.campos);
    }
    // The type filter is set on every call, since another level's page may have left its own
    // filter on the shared table.
    t.SetFilter(QStringLiteral("TipoAcoesMet = '%1'").arg(nivel_.tipo));
    t.SetFiltered(true);
    // The catalog the grid's descriptions come from, open before the rows are read.
    if (!contexto_.TbAcoesMetBusca.Active())
        contexto_.TbAcoesMetBusca.Open();
    if (!t.Active())
        t.Open();
    // Refresh rereads the rows even when the table was already open, so changes made through
    // another page show here.
    t.Refresh();
    filtraCatalogo();
    AjustaBotoes();
}

void MedidasNivel::AjustaBotoes() {
    // "&Novo" is left out: a level with no measures can still get one.
    const bool linhas = contexto_.TbCliAcMet.Active() && !contexto_.TbCliAcMet.IsEmpty();
    for (QPushButton* b : {BtnEditar, BtnExcluir, BtnDetalhes})
        b->setEnabled(linhas);
}

void MedidasNivel::editaMedida() {
    common::MedidaControle m;
    m.medidas = &contexto_.TbCliAcMet;
    m.modo = common::ModoMedida::Planejamento;
    m.titulo = nivel_.tituloDialogo;
    m.notas = &contexto_.TbCliAcObs;
    common::MostraMedidaControle(contexto_.Sessao(), m);
}

void MedidasNivel::BtnNovoClick() {
    common::Sessao& s = contexto_.Sessao();
    // The lock check comes before the search, so a locked planning never reaches the catalog.
    VerificaPlanejBloq(s, contexto_.CodPostoPlanej, contexto_.Empresa().TabelaCliAdAdm());
    db::Table& catalogo = s.Catalogos().TbAcoesMet;
    filtraCatalogo();
    const int escolha = common::PesquisaTabela(s, catalogo, 67, nivel_.tituloBusca, QStringLiteral("Descricao"),
                                               QStringLiteral("CodAcoesMet"));
    // Only a search result of 1 counts as a choice; any other result leaves the table untouched.
    if (escolha != 1) {
        AjustaBotoes();
        return;
    }
    const int codigo = catalogo[QStringLiteral("CodAcoesMet")].AsInteger();
    db::Table& t = contexto_.TbCliAcMet;
    // A measure already on the level is located instead of inserted, so the dialog edits that row
    // and no duplicate is made.
    if (!t.Locate(QStringLiteral("CodAcoesMet"), {codigo})) {
        t.Insert();
        // The levels below the page's stay 0, as every reader of a level expects.
        const ChavePlanejamento c = nivel_.chave();
        const std::pair<const char*, int> chave[] = {{"CodCli", c.CodCli},     {"CodPosto", c.CodPosto},
                                                     {"CodSetor", c.CodSetor}, {"CodFuncao", c.CodFuncao},
                                                     {"CodRisco", c.CodRisco}, {"CodAgRisco", c.CodAgRisco}};
        for (const auto& [campo, valor] : chave)
            t[QString::fromLatin1(campo)].SetAsInteger(valor);
    }
    // On a failure in the dialog, any pending insert or edit is cancelled and the buttons reset
    // before the exception goes on.
    try {
        editaMedida();
    } catch (...) {
        if (t.State() == db::dsInsert || t.State() == db::dsEdit)
            t.Cancel();
        AjustaBotoes();
        throw;
    }
    // Whatever the dialog left unposted is discarded here.
    if (t.State() == db::dsInsert || t.State() == db::dsEdit)
        t.Cancel();
    AjustaBotoes();
}

void MedidasNivel::BtnEditarClick() {
    editaMedida();
    db::Table& t = contexto_.TbCliAcMet;
    if (t.State() == db::dsInsert || t.State() == db::dsEdit)
        t.Cancel();
    AjustaBotoes();
}

// A locked planning keeps its measures: the lock comes first, as for every other change of them.
void MedidasNivel::BtnExcluirClick() {
    common::Sessao& s = contexto_.Sessao();
    db::Table& t = contexto_.TbCliAcMet;
    // With no rows, nothing happens: neither the lock check nor the question.
    if (t.IsEmpty())
        return;
    VerificaPlanejBloq(s, contexto_.CodPostoPlanej, contexto_.Empresa().TabelaCliAdAdm());
    if (!s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    // The measure and its methodology go together or not at all.
    common::PassoDesfazivel passo(s.Cadastros().TbClientes);
    passo.AntesDeGravar();
    try {
        db::Table& obs = contexto_.TbCliAcObs;
        if (!obs.Active())
            obs.Open();
        // The notes row is deleted only when one is current; a measure without notes is deleted
        // alone.
        if (!obs.IsEmpty())
            obs.Delete();
        t.Delete();
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        // Both tables are reread after the undo so the grid shows the restored rows.
        t.Refresh();
        if (contexto_.TbCliAcObs.Active())
            contexto_.TbCliAcObs.Refresh();
        AjustaBotoes();
        throw;
    }
    AjustaBotoes();
}

void MedidasNivel::BtnDetalhesClick() {
    common::Sessao& s = contexto_.Sessao();
    db::Table& catalogo = s.Catalogos().TbAcoesMet;
    common::EditaPorChave(s, catalogo, QStringLiteral("CodAcoesMet"),
                          contexto_.TbCliAcMet[QStringLiteral("CodAcoesMet")].AsString(), 67);
    // Restores the level's filter and Tag on the catalog after its register form, ready for the
    // next search.
    filtraCatalogo();
}

}  // namespace planning
