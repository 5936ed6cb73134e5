/*
 * Edits one exam of the catalog, with its biological material picked through a code-and-search
 * field, its sale, CH and cost values, and the saving user. A read-only grid lists what each
 * laboratory and each provider charges for the exam, cheapest first. It is fed by QryExamLab,
 * which is parameterised by the exam code on each show and closed with the form. Typing in the
 * search edit moves the grid to a supplier by name.
 */
#include "catalogs/UExames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogs/ControlesCatalogo.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

namespace catalogs {

namespace {

using common::u;

}  // namespace

TFrmExames::TFrmExames(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCatalogo(context, sessao, catalogo), QryExamLab(&sessao.DBConecDBVesk), DtsExamLab(&QryExamLab) {
    QryExamLab.Name = QStringLiteral("QryExamLab");
    // Laboratory costs (EXAMLAB with FORNECED) and provider costs (EXAMPRE with PRESTADO,
    // CREDENCIADA = '0') for the same :CODEXAME are united. LABORAT tells them apart, and
    // VLRCUSTOC is aliased to VLRCUSTO so the columns match and sort together.
    QryExamLab.SQL << QStringLiteral("SELECT EXAMLAB.VLRCUSTO,") << QStringLiteral("EXAMLAB.CODFOR,")
                   << QStringLiteral("EXAMLAB.DTACAD,") << QStringLiteral("FORNECED.NOME,")
                   << u("'Laboratório' AS LABORAT") << QStringLiteral("FROM EXAMLAB INNER JOIN FORNECED ON")
                   << QStringLiteral("EXAMLAB.CODFOR = FORNECED.CODFOR") << QStringLiteral("WHERE CODEXAME = :CODEXAME")
                   << QStringLiteral("UNION") << QStringLiteral("SELECT EXAMPRE.VLRCUSTOC as VLRCUSTO,")
                   << QStringLiteral("EXAMPRE.CODPRESTADORA,") << QStringLiteral("EXAMPRE.DTACAD,")
                   << QStringLiteral("PRESTADO.NOME,") << QStringLiteral("'Credenciada' AS LABORAT")
                   << QStringLiteral("FROM EXAMPRE INNER JOIN PRESTADO ON")
                   << QStringLiteral("EXAMPRE.CODPRESTADORA = PRESTADO.CODPRESTADORA WHERE CREDENCIADA = '0' AND "
                                     "CODEXAME = :CODEXAME")
                   << QStringLiteral("ORDER BY VLRCUSTO");
}

TFrmExames::~TFrmExames() = default;

void TFrmExames::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    CodigoSomenteLeitura(b, QStringLiteral("CodExame"), u("Código"));
    Descricao(b);
    common::Sessao& s = sessao();
    // Binds CodMatBiologico to a code edit, a description edit and a search button over the
    // catalogs' TbMatBiolo. The three controls are then kept as named members.
    MatBiolo = std::make_unique<common::CampoBusca>(
        s, b, QStringLiteral("CodMatBiologico"), u("Material Biológico"),
        common::NomesBusca{QStringLiteral("DBEdCodMatBiolo"), QStringLiteral("EdDescMatBiolo"), QStringLiteral("BtnBuscaMatBiolo")},
        common::TabelaBusca{s.Catalogos().TbMatBiolo, QStringLiteral("CodMatBiologico"), QStringLiteral("Descricao"),
                            u("Materiais Biológicos"), 52});
    DBEdCodMatBiolo = MatBiolo->DBEdCodigo;
    EdDescMatBiolo = MatBiolo->EdDescricao;
    BtnBuscaMatBiolo = MatBiolo->BtnBusca;
    // The material description is display-only.
    common::HabilitaDBEdit(EdDescMatBiolo, false);
    b.row();
    // Sale value, CH quantity and average cost are 12 characters wide and take a decimal comma.
    for (const auto& [campo, controle, rotulo] :
         {std::tuple{"VlrExame", "DBEdVlrExame", "Valor venda"}, std::tuple{"QtdeCh", "DBEdQtdeCh", "Quantidade CH"},
          std::tuple{"VlrCusto", "DBEdVlrCusto", "Valor custo médio"}})
        b.field(u(campo), u(controle)).label(u(rotulo)).width(12).as<ui::DBEdit>()->DecimalComma = true;
    b.row();
    EditUsuario = b.edit(QStringLiteral("EditUsuario"), u("Usuário")).as<QLineEdit>();
    common::HabilitaDBEdit(EditUsuario, false);
    b.row();
    EdBuscaForneced = b.edit(QStringLiteral("EdBuscaForneced"), QStringLiteral("pesquisa")).as<QLineEdit>();
    b.row();
    DBGridExamLab = new ui::DBGrid(&DtsExamLab, Painel());
    DBGridExamLab->setObjectName(QStringLiteral("DBGridExamLab"));
    DBGridExamLab->SetReadOnly(true);
    DBGridExamLab->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 240},
                               {QStringLiteral("VLRCUSTO"), QStringLiteral("Valor"), 80},
                               {QStringLiteral("DTACAD"), QStringLiteral("Data"), 80},
                               {QStringLiteral("LABORAT"), QStringLiteral("Fornecedor"), 100}});
    // Click focus keeps the read-only grid out of the Tab order.
    DBGridExamLab->setFocusPolicy(Qt::ClickFocus);
    b.grid()->addWidget(DBGridExamLab, b.grid()->rowCount(), 0, 1, -1);

    on(EdBuscaForneced, &QLineEdit::textChanged, &TFrmExames::EdBuscaFornecedChange);
}

void TFrmExames::AoMostrar() {
    EditUsuario->setText(common::NomeUsuarioCod(sessao(), tabela()[QStringLiteral("CodUsuario")].AsInteger()));
    MatBiolo->Mostra();
    // A new exam has no costs yet: its previewed code may belong to another one by the time it is saved.
    QryExamLab.ParamByName(QStringLiteral("CODEXAME"))
        .SetAsInteger(tabela().State() == db::dsInsert ? -1 : tabela()[QStringLiteral("CodExame")].AsInteger());
    QryExamLab.Open();
}

void TFrmExames::EdBuscaFornecedChange() {
    if (QryExamLab.Active() && !EdBuscaForneced->text().isEmpty())
        QryExamLab.Locate(QStringLiteral("NOME"), {EdBuscaForneced->text()}, db::loCaseInsensitive | db::loPartialKey);
}

void TFrmExames::FormClose() {
    FormCatalogo::FormClose();
    // The cost query closes after the base close.
    QryExamLab.Close();
}

}  // namespace catalogs
