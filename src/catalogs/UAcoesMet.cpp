/*
 * Edits one proposed control measure, or a company action or goal, over the catalog pattern. A
 * filtered, description-ordered query of the level-4 rows feeds the "associated to" lookup. The
 * query opens before the base FormCreate and closes after the base FormClose. A new row takes its
 * level from the table's Tag. At show, a level-4 row hides the link controls, retitles and
 * shortens the form, and the stored user code is shown as a name.
 */
#include "catalogs/UAcoesMet.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogs/ControlesCatalogo.h"
#include "common/BuscaCampos.h"
#include "common/Sessao.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "common/Utf8.h"

namespace catalogs {

namespace {

using common::u;

// The level treated as a company action or goal, matching the '4' in the lookup query's filter.
constexpr int NivelEmpresa = 4;

}  // namespace

TFrmAcoesMet::TFrmAcoesMet(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCatalogo(context, sessao, catalogo), QryAcoesCad(&sessao.DBConecDBVesk), DtsAcoesCad(&QryAcoesCad) {
    QryAcoesCad.Name = QStringLiteral("QryAcoesCad");
    QryAcoesCad.SetTableName(QStringLiteral("AcoesMet.DB"));
}

void TFrmAcoesMet::FormCreate() {
    // The link offers only company actions and goals, listed by description, and the query is open
    // before the base creation runs.
    QryAcoesCad.SetIndexFieldNames(QStringLiteral("Descricao"));
    QryAcoesCad.SetFilter(QStringLiteral("TipoAcoesMet = '4'"));
    QryAcoesCad.SetFiltered(true);
    QryAcoesCad.Open();
    FormCatalogo::FormCreate();
}

void TFrmAcoesMet::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    CodigoSomenteLeitura(b, QStringLiteral("CodAcoesMet"), u("Código"));
    Descricao(b);
    b.field(QStringLiteral("Metodologia"), QStringLiteral("DBMemoMetodologia")).label(QStringLiteral("Meta / Objetivo"));
    b.row();
    EditUsuario = b.edit(QStringLiteral("EditUsuario"), u("Usuário")).as<QLineEdit>();
    common::HabilitaDBEdit(EditUsuario, false);
    b.row();
    auto& associado = b.lookup(QStringLiteral("CodAcoesCad"), QStringLiteral("DBLookupCBAcoesCad"), &DtsAcoesCad,
                               QStringLiteral("CodAcoesMet"), QStringLiteral("Descricao"))
                          .label(u("Associado a Ação / Meta"), QStringLiteral("LbAcoesCad"));
    DBLookupCBAcoesCad = associado.as<ui::DBLookupComboBox>();
    LbAcoesCad = associado.labelWidget();
    BtnExAcoesCad = ui::namedButton(QStringLiteral("Exclui"), QStringLiteral("BtnExAcoesCad"), Painel());
    // The exclude button goes in column 2 of the lookup's own row, which is found from the combo's
    // position in the grid.
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    b.grid()->getItemPosition(b.grid()->indexOf(DBLookupCBAcoesCad), &linha, &coluna, &linhas, &colunas);
    b.grid()->addWidget(BtnExAcoesCad, linha, 2);
    // Clearing the link first puts a browsing row into edit, so the emptied field can be confirmed
    // or cancelled like any other change.
    on(BtnExAcoesCad, &QPushButton::clicked, [this] {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        tabela()[QStringLiteral("CodAcoesCad")].Clear();
    });
    b.row();
    combo(b, QStringLiteral("Responsavel"), QStringLiteral("ComboBResponsavel"), u("Responsável"),
          {QStringLiteral("Empregador"), QStringLiteral("Prestadora")});
    // Priority uses base 1, so the first item is stored as "1" rather than "0".
    combo(b, QStringLiteral("Prioridade"), QStringLiteral("ComboBPrioridade"), QStringLiteral("Prioridade"),
          Prioridades(), 1);
}

// The level is the table's Tag written as text. For example, Tag 4 stores "4" and makes the row a
// company action.
void TFrmAcoesMet::AoIncluir() { tabela()[QStringLiteral("TipoAcoesMet")].SetAsString(QString::number(tabela().Tag)); }

void TFrmAcoesMet::AoMostrar() {
    // Only level 4 changes the caption and size. Every other level keeps the measure caption.
    const bool empresa = tabela().Tag == NivelEmpresa;
    if (empresa) {
        // A company action serves no other: no link part, a shorter form.
        SetCaption(Caption().replace(QStringLiteral("Vesk - Medida de Controle Proposta"), u("Vesk - Ação e Meta")));
        resize(width(), 321);
    }
    // The link row is hidden for a company action and shown for any other level.
    for (QWidget* w : {static_cast<QWidget*>(LbAcoesCad), static_cast<QWidget*>(DBLookupCBAcoesCad),
                       static_cast<QWidget*>(BtnExAcoesCad)})
        w->setVisible(!empresa);
    // The read-only user edit shows the name looked up from the row's stored user code.
    EditUsuario->setText(common::NomeUsuarioCod(sessao(), tabela()[QStringLiteral("CodUsuario")].AsInteger()));
}

void TFrmAcoesMet::FormClose() {
    FormCatalogo::FormClose();
    // Closed after the base close has run.
    QryAcoesCad.Close();
}

}  // namespace catalogs
