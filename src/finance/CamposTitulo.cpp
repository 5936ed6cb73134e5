/*
 * Helpers that lay the same title controls on a ControlBuilder for several forms. The builder
 * appends controls in call order, so the order in which a form calls these helpers sets its
 * layout. Some helpers also start a new row with b.row(). Controls that are not bound to a field
 * are returned to the caller, which fills them itself.
 */
#include "finance/CamposTitulo.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/CampoBusca.h"
#include "common/FormCadastro.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"

namespace finance {

using common::u;

// Only closed tables are opened, so an open table keeps its current row and range.
void AbreFechadas(std::initializer_list<db::Table*> tabelas) {
    for (db::Table* t : tabelas)
        if (!t->Active())
            t->Open();
}

QGridLayout* GradeTitulo(QWidget* painel) {
    // A zero-margin vertical layout wraps the grid, so the grid fills the panel from edge to edge.
    auto* layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    return grade;
}

DevedorTitulo MontaDevedorTitulo(ui::ControlBuilder& b, const QString& campoCodigo) {
    DevedorTitulo d;
    // Only the code is bound to a field; the name, document and phone are displays that the form
    // fills.
    b.field(campoCodigo, QStringLiteral("DBEd") + campoCodigo).label(u("Cliente")).width(8).readOnly();
    d.EdRazaoSocial = b.display("EdRazaoSocial", u("Razão social")).span(2);
    b.row();
    d.EdNroDocto = b.display("EdNroDocto", u("Nº do C.N.P.J"));
    d.EdFone = b.display("EdFone", u("Telefone"));
    return d;
}

DataTitulo MontaDataTitulo(common::FormCadastro& form, ui::ControlBuilder& b, const QString& campo,
                           const QString& rotulo, const QString& sufixo) {
    DataTitulo d;
    d.Edit = b.field(campo, QStringLiteral("DBEd") + campo).label(rotulo).mask(QStringLiteral("!99/99/9999;1;_"))
                 .as<ui::DBEdit>();
    d.Calend = b.button(u("Calend"), QStringLiteral("Btn") + campo).packed().as<QPushButton>();
    // The lambda copies campo and sufixo but holds the form by reference, so the form must outlive
    // the button's connection.
    form.on(d.Calend, &QPushButton::clicked, [&form, campo, sufixo] { form.PedeDataTabela(campo, sufixo); });
    return d;
}

ui::DBLookupComboBox* MontaContaBancaria(ui::ControlBuilder& b, BlocoFinanceiro& financeiro, QObject* dono,
                                         int colunas) {
    // The new DataSource is parented to dono, which frees it; it lists the session's
    // TbCtaBancoAux.
    return b.lookup("CodCtaInt", "DBLookupCBContaBanco", new db::DataSource(&financeiro.TbCtaBancoAux, dono),
                    QStringLiteral("CodCtaInt"), QStringLiteral("DscContaBanco"))
        .label(u("Conta Bancária")).span(colunas).as<ui::DBLookupComboBox>();
}

std::unique_ptr<common::CampoBusca> MontaCentroCusto(common::Sessao& sessao, ui::ControlBuilder& b) {
    // The caller owns the returned CampoBusca, which searches the session's TbCentCust by code and
    // description.
    return std::make_unique<common::CampoBusca>(
        sessao, b, QStringLiteral("CodCentroCusto"), u("Centro de Custo"),
        common::NomesBusca{QStringLiteral("DBEdCodCentroCusto"), QStringLiteral("EdDscCentroCusto"),
                           QStringLiteral("BtnBuscaCentroCusto")},
        common::TabelaBusca{sessao.Financeiro().TbCentCust, QStringLiteral("CodCentroCusto"),
                            QStringLiteral("Descricao"), u("Centro de Custo"), 19});
}

ui::DBMemo* MontaNotaBoleto(ui::ControlBuilder& b, db::DataSource* nota, QWidget* pai) {
    // The instruction and memo are built directly rather than through b.field, because they are
    // bound to the note source, not the title's.
    auto* instrucao = new ui::DBEdit(nota, QStringLiteral("Instrucao4"), pai);
    instrucao->setObjectName(QStringLiteral("DBEdInstrucao4"));
    b.add(instrucao, u("Instrução do boleto")).span(3);
    b.row();
    auto* memo = new ui::DBMemo(nota, QStringLiteral("Obs"), pai);
    memo->setObjectName(QStringLiteral("DBMemoObs"));
    b.add(memo, u("Observação - também aplicada na Nota Fiscal  (Livre)")).span(4);
    return memo;
}

void LegendaSaida(QPushButton* botao, int indice, int opcoes) {
    static const char* const kLegendas[] = {"&Nota Fiscal", "&Boleto Bancário", "&Emitir Recibo", "&Cancelar Nota"};
    // An index outside 0 to opcoes-1, or past the four captions, leaves the caption unchanged; for
    // example, opcoes 3 with indice 3 changes nothing.
    if (indice >= 0 && indice < opcoes && indice < 4)
        botao->setText(u(kLegendas[indice]));
}

QLineEdit* MontaCadastro(ui::ControlBuilder& b) {
    QLineEdit* usuario = b.display("EdUsuario", u("Usuário")).width(20);
    b.field("DtaCad", "DBEdDtaCad").label(u("Cadastro")).readOnly();
    return usuario;
}

}  // namespace finance
