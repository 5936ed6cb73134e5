/*
 * Shows, read-only, the CID-10 ranges that the NTEP query returns for the activity given by
 * AtividadeParaNTEP, and can preview them as a report. FormCreate builds the widgets once. Each
 * FormShow reassigns the statement, binds the activity's class and reopens the query, so every
 * showing reflects the activity current at that moment. The grid reads QryCIDCNAE through
 * DtsCIDCNAE, and FormClose closes the query again.
 */
#include "care/UCIDCNAE.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "care/AtividadeNTEP.h"
#include "common/CadastroAcao.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"

namespace care {

using common::u;

// The query runs on the session's DBVesk connection, and the data source wraps that query member.
TFrmCIDCNAE::TFrmCIDCNAE(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmCIDCNAE")),
      QryCIDCNAE(&sessao.DBConecDBVesk),
      DtsCIDCNAE(&QryCIDCNAE),
      sessao_(sessao) {
    QryCIDCNAE.Name = QStringLiteral("QryCIDCNAE");
}

TFrmCIDCNAE::~TFrmCIDCNAE() = default;

void TFrmCIDCNAE::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    SetCaption(u("Vesk - Doenças Relacionadas - NTEP"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(u("Doenças Relacionadas com o Trabalho - NTEP"), this);
    titulo->setObjectName(QStringLiteral("LbTitulo"));
    layout->addWidget(titulo);
    LbCNAE = new QLabel(this);
    LbCNAE->setObjectName(QStringLiteral("LbCNAE"));
    layout->addWidget(LbCNAE);
    DBGridCIDCNAE = new ui::DBGrid(this);
    DBGridCIDCNAE->setObjectName(QStringLiteral("DBGridCIDCNAE"));
    DBGridCIDCNAE->SetReadOnly(true);
    layout->addWidget(DBGridCIDCNAE);
    auto* botoes = new QHBoxLayout;
    BtnImprimir = ui::namedButton(u("Imprimir resultado"), QStringLiteral("BtnImprimir"), this);
    BtnOk = ui::namedButton(QStringLiteral("OK"), QStringLiteral("BtnOk"), this);
    botoes->addWidget(BtnImprimir);
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    layout->addLayout(botoes);
    on(BtnImprimir, &QPushButton::clicked, &TFrmCIDCNAE::BtnImprimirClick);
    // OK only closes the window; FormClose then closes the query.
    on(BtnOk, &QPushButton::clicked, [this] { Close(); });
}

void TFrmCIDCNAE::FormShow() {
    const AtividadeNTEP atividade = AtividadeParaNTEP(sessao_);
    // With no activity code the label is left blank instead of showing a bare "CNAE:  - ".
    LbCNAE->setText(atividade.codigo.isEmpty()
                        ? QString()
                        : QStringLiteral("CNAE: ") + atividade.Formatado() + QStringLiteral(" - ") + atividade.descricao);
    // Bound to the class itself, never read back from the label's text.
    QryCIDCNAE.SQL = QStringList{ConsultaFaixasNTEP(false)};
    // The parameter is bound after the statement is assigned, because it is looked up by name in
    // that statement.
    QryCIDCNAE.ParamByName(QStringLiteral("CNAE")).SetAsString(atividade.Classe());
    QryCIDCNAE.Open();
    DBGridCIDCNAE->SetDataSource(&DtsCIDCNAE);
    DBGridCIDCNAE->SetColumns({{QStringLiteral("INTERVALO"), u("Intervalo CID-10"), 110},
                               {QStringLiteral("CAP"), u("Capítulo"), 70},
                               {QStringLiteral("DESCR"), u("Descrição do Capítulo"), 360}});
    // Printing is offered only when the query returned at least one range.
    BtnImprimir->setEnabled(!QryCIDCNAE.IsEmpty());
}

void TFrmCIDCNAE::BtnImprimirClick() {
    // The statement reads the same activity (AtividadeParaNTEP) and is previewed only.
    sessao_.Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFrmDem_NTEP"), sessao_, common::Destino::Visualizar, {});
}

// Because the query is closed here, the next FormShow opens it afresh for whatever activity is
// current then.
void TFrmCIDCNAE::FormClose() { QryCIDCNAE.Close(); }

}  // namespace care
