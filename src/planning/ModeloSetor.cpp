/*
 * Builds a sector template's six detail tables and four lookup tables on one connection. The
 * sector-level tables follow the sector source by CodSetor; the function-level ones follow the
 * template's functions source by CodSetor;CodFuncao. Each detail table puts the sector row into
 * edit before any insert, edit or delete, saves after a post and rereads after a cancel. Abre
 * opens the lookups before a detail table so its name fields resolve, and Fecha closes everything.
 * The free functions build the template's pages: a grid strip routing its actions to one callback,
 * column sets, a details button, the catalog restricted to a level, catalog detail editing and
 * risk colouring.
 */
#include "planning/ModeloSetor.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/TabelaEmprestada.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"

namespace planning {

namespace {

// Name is the component's name; SetTableName sets the file it reads.
void nomeiaTabelaModelo(db::Table& t, const char* nome, const char* arquivo) {
    t.Name = QString::fromLatin1(nome);
    t.SetTableName(QString::fromLatin1(arquivo));
}

// CodRisco gives the risk's description and colour.
void lookupRisco(db::Table& t, db::Table& riscos, db::Table& agentes) {
    t.AddLookupField(QStringLiteral("DscRisco"), db::FieldType::Text, 15, riscos, QStringLiteral("CodRisco"),
                     QStringLiteral("CodRisco"), QStringLiteral("Descricao"));
    t.AddLookupField(QStringLiteral("CorRisco"), db::FieldType::Text, 10, riscos, QStringLiteral("CodRisco"),
                     QStringLiteral("CodRisco"), QStringLiteral("Cor"));
    // The agent code is unique over every risk: the agent is found by it alone.
    t.AddLookupField(QStringLiteral("DscAgRisco"), db::FieldType::Text, 50, agentes, QStringLiteral("CodAgRisco"),
                     QStringLiteral("CodAgRisco"), QStringLiteral("Descricao"));
}

void lookupMedida(db::Table& t, db::Table& acoes) {
    t.AddLookupField(QStringLiteral("DscAcoesMet"), db::FieldType::Text, 100, acoes, QStringLiteral("CodAcoesMet"),
                     QStringLiteral("CodAcoesMet"), QStringLiteral("Descricao"));
}

}  // namespace

ModeloSetor::ModeloSetor(db::Connection* conexao, db::DataSource* setor, std::function<void()> mestreEmEdicao)
    : TbSetorObs(conexao), TbSetorSet(conexao), TbSetorRi(conexao), TbSetMedCo(conexao), TbFuncoSet(conexao),
      TbFunMedCo(conexao), DtsSetorObs(&TbSetorObs), DtsSetorSet(&TbSetorSet), DtsSetorRi(&TbSetorRi),
      DtsSetMedCo(&TbSetMedCo), DtsFuncoSet(&TbFuncoSet), DtsFunMedCo(&TbFunMedCo), TbFuncoesLk(conexao),
      TbRiscosLk(conexao), TbAgRiscosLk(conexao), TbAcoesMetLk(conexao) {
    nomeiaTabelaModelo(TbSetorObs, "TbSetorObs", "SetorObs.DB");
    nomeiaTabelaModelo(TbSetorSet, "TbSetorSet", "SetorSet.db");
    nomeiaTabelaModelo(TbSetorRi, "TbSetorRi", "SetorRi.DB");
    nomeiaTabelaModelo(TbSetMedCo, "TbSetMedCo", "SETMEDCO.DB");
    nomeiaTabelaModelo(TbFuncoSet, "TbFuncoSet", "FuncoSet.DB");
    nomeiaTabelaModelo(TbFunMedCo, "TbFunMedCo", "FUNMEDCO.DB");
    nomeiaTabelaModelo(TbFuncoesLk, "TbFuncoesLk", "FUNCOES.DB");
    nomeiaTabelaModelo(TbRiscosLk, "TbRiscosLk", "RISCOS.DB");
    nomeiaTabelaModelo(TbAgRiscosLk, "TbAgRiscosLk", "AGRISCOS.DB");
    nomeiaTabelaModelo(TbAcoesMetLk, "TbAcoesMetLk", "AcoesMet.DB");

    for (db::Table* t : {&TbSetorObs, &TbSetorSet, &TbSetorRi, &TbSetMedCo}) {
        t->SetMasterSource(setor);
        t->SetMasterFields(QStringLiteral("CodSetor"));
    }
    // The function-level tables hang off this template's own functions source, not the sector, so
    // they follow the function row selected in the template.
    for (db::Table* t : {&TbFuncoSet, &TbFunMedCo}) {
        t->SetMasterSource(&DtsSetorSet);
        t->SetMasterFields(QStringLiteral("CodSetor;CodFuncao"));
    }
    TbSetorSet.AddLookupField(QStringLiteral("DscFuncao"), db::FieldType::Text, 60, TbFuncoesLk,
                              QStringLiteral("CodFuncao"), QStringLiteral("CodFuncao"), QStringLiteral("Descricao"));
    // The functions list shows the CBO and the exposure time as the function's dialog does.
    TbSetorSet.AfterOpen = [](db::DataSet& ds) {
        // The masks show the CBO as four digits, a dash and two more, and the exposure time as two
        // digits, a colon and two more.
        ds[QStringLiteral("CodCBO")].SetEditMask(QStringLiteral("9999-99;0; "));
        ds[QStringLiteral("TempoExposicao")].SetEditMask(QStringLiteral("99:99;0; "));
    };
    lookupRisco(TbSetorRi, TbRiscosLk, TbAgRiscosLk);
    lookupRisco(TbFuncoSet, TbRiscosLk, TbAgRiscosLk);
    lookupMedida(TbSetMedCo, TbAcoesMetLk);
    lookupMedida(TbFunMedCo, TbAcoesMetLk);

    for (db::Table* t : {&TbSetorObs, &TbSetorSet, &TbSetorRi, &TbSetMedCo, &TbFuncoSet, &TbFunMedCo}) {
        // One callback serves all three before-events, so any change of any template table first
        // puts the sector row in edit.
        t->BeforeInsert = t->BeforeEdit = t->BeforeDelete = [mestreEmEdicao](db::DataSet&) { mestreEmEdicao(); };
        t->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        // A cancel rereads the table.
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    }
}

void ModeloSetor::Abre(db::Table& tabela) {
    // The lookups open first so the detail table's lookup fields find their sources open.
    for (db::Table* lk : {&TbFuncoesLk, &TbRiscosLk, &TbAgRiscosLk, &TbAcoesMetLk})
        if (!lk->Active())
            lk->Open();
    if (!tabela.Active())
        tabela.Open();
}

void ModeloSetor::Fecha() {
    // The function-level tables close before the sector-level ones they follow, and the lookups
    // last.
    for (db::Table* t : {&TbFuncoSet, &TbFunMedCo, &TbSetorSet, &TbSetorRi, &TbSetMedCo, &TbSetorObs, &TbFuncoesLk,
                         &TbRiscosLk, &TbAgRiscosLk, &TbAcoesMetLk})
        t->Close();
}

std::unique_ptr<common::FaixaDetalhe> PaginaModelo(common::Sessao& sessao, ui::PageControl* paginas,
                                                   const QString& titulo, db::DataSource* fonte, const QString& nome,
                                                   const QList<ui::GridColumn>& colunas,
                                                   const std::function<void(common::ModoDetalhe)>& acao) {
    QWidget* p = paginas->AddPage(titulo);
    auto* l = new QVBoxLayout(p);
    common::Detalhe detalhe{.nome = nome, .colunas = colunas};
    detalhe.confere = [&sessao](common::ModoDetalhe modo) {
        // Only a delete checks the permission; new and edit pass straight through.
        if (modo == common::ModoDetalhe::Excluir)
            common::VerificaPermissao(sessao.Msg(), sessao.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                      sessao.TbUsuarioConect[QStringLiteral("CSetores")], common::Completo, true, true);
    };
    // Each action lambda holds its own copy of `acao`, while the permission check keeps `sessao`
    // by reference, so the session must outlive the strip.
    auto faixa = std::make_unique<common::FaixaDetalhe>(
        sessao, p, fonte, detalhe,
        common::AcoesDetalhe{.novo = [acao] { acao(common::ModoDetalhe::Novo); },
                             .editar = [acao] { acao(common::ModoDetalhe::Editar); },
                             .excluir = [acao] { acao(common::ModoDetalhe::Excluir); }});
    l->addWidget(faixa->Grade, 1);
    l->addLayout(faixa->Botoes);
    return faixa;
}

QList<ui::GridColumn> ColunasRiscosModelo() {
    return {{QStringLiteral("CodRisco"), QStringLiteral("C.R"), 40},
            {QStringLiteral("DscRisco"), QStringLiteral("Risco"), 120},
            {QStringLiteral("CodAgRisco"), QStringLiteral("C.Ag"), 50},
            {QStringLiteral("DscAgRisco"), QStringLiteral("Agente"), 300}};
}

QList<ui::GridColumn> ColunasMedidasModelo() {
    return {{QStringLiteral("CodAcoesMet"), common::u("Código"), 60},
            {QStringLiteral("DscAcoesMet"), common::u("Descrição"), 360},
            {QStringLiteral("DtaCad"), QStringLiteral("Cadastro"), 80}};
}

QPushButton* BotaoDetalhesMedida(common::FaixaDetalhe& faixa) {
    QPushButton* b = ui::namedButton(QStringLiteral("&Detalhes"), QStringLiteral("BtnDeAcoesMet"), faixa.Grade->parentWidget());
    b->setToolTip(common::u("Detalhe do cadastro geral da Medida de Controle"));
    // The button goes before the layout's last item, beside the other row buttons.
    faixa.Botoes->insertWidget(faixa.Botoes->count() - 1, b);
    return b;
}

void RestringeMedidasModelo(common::Sessao& sessao, std::unique_ptr<common::TabelaEmprestada>& emprestada, int nivel) {
    db::Table& acoes = sessao.Catalogos().TbAcoesMet;
    // The catalog is borrowed only on the first call; later calls reuse the same borrow.
    if (!emprestada)
        emprestada = std::make_unique<common::TabelaEmprestada>(acoes);
    // A level digit written by the program, not typed text.
    const QString filtro = QStringLiteral("TipoAcoesMet = '%1'").arg(nivel);
    // The catalog is reopened only when closed, unfiltered or filtered differently: moving from
    // level 3 to 2 closes and reopens it, a second call with 2 only sets Tag.
    if (!acoes.Active() || !acoes.Filtered() || acoes.Filter() != filtro) {
        acoes.Close();
        acoes.SetFilter(filtro);
        acoes.SetFiltered(true);
        acoes.Open();
    }
    acoes.Tag = nivel;
}

void DetalhaMedidaModelo(common::Sessao& sessao, db::Table& medidas, const std::function<void()>& restringe) {
    // With no row there is nothing to detail.
    if (!medidas.Active() || medidas.IsEmpty())
        return;
    const QString codigo = medidas[QStringLiteral("CodAcoesMet")].AsString();
    // The guard runs `restringe` on every exit, also when the register form throws; the refresh
    // below runs only on a normal return.
    const auto refiltra = qScopeGuard([&restringe] { restringe(); });
    common::EditaPorChave(sessao, sessao.Catalogos().TbAcoesMet, QString(), codigo, 67);
    medidas.Refresh();
}

void PintaRiscosModelo(ui::DBGrid* grade, db::Table& riscos) {
    grade->SetOnDrawDataCell([&riscos](db::Field*) {
        // The colour is read from the risks table's current row, not from the field passed in; a
        // blank colour gives an invalid QColor.
        const QString cor = riscos[QStringLiteral("CorRisco")].AsString();
        return cor.trimmed().isEmpty() ? QColor() : ui::Colors::fromText(cor);
    });
}

}  // namespace planning
