/*
 * Lists and edits the company's PPRA instalments in TbCliPPRAP, with the company row taken from
 * the session's TbClientes. FormShow opens the table; when it has no rows and the company has a
 * PPRA value, it generates them from that value and the instalment count. The grid is editable and
 * colours each row by its status and due date. New and delete go through a FaixaDetalhe button
 * strip whose Antes hook first posts any pending row, and every button then refreshes the totals.
 * Deleting subtracts the row's value from the company's VlrPPRA, and FormClose writes the row
 * count back to ParcelaPPRA while the company is being edited.
 */
#include "registers/UCliPPRAP.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/DetalheEmpresa.h"
#include "registers/regras/ParcelasPPRA.h"

namespace registers {

namespace {

using common::u;

}  // namespace

TFrmCliPPRAP::TFrmCliPPRAP(ui::Context& context, common::Sessao& sessao, db::Table& TbCliPPRAP)
    : ui::Form(context, QStringLiteral("FrmCliPPRAP")),
      DtsCliPPRAP(&TbCliPPRAP),
      sessao_(sessao),
      tabela_(TbCliPPRAP),
      detalhe_(std::make_unique<DetalheDaEmpresa>(TbCliPPRAP, sessao.Cadastros().TbClientes)) {}

TFrmCliPPRAP::~TFrmCliPPRAP() = default;

void TFrmCliPPRAP::FormCreate() {
    SetCaption(QStringLiteral("VeSk - Parcelas do PPRA"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    // The Faturado column shows Status as a check box: "1" is checked and "0" unchecked.
    ui::GridColumn faturado{QStringLiteral("Status"), QStringLiteral("Faturado"), 60, true, true};
    faturado.valueChecked = QStringLiteral("1");
    faturado.valueUnchecked = QStringLiteral("0");
    // Due date and value are typed in the grid: "&Editar" only puts the focus there.
    Parcelas = std::make_unique<common::FaixaDetalhe>(
        sessao_, this, &DtsCliPPRAP,
        common::Detalhe{.nome = QStringLiteral("PPRAP"),
                        .colunas = {{QStringLiteral("DtaVencimento"), QStringLiteral("Vencimento"), 90},
                                    {QStringLiteral("VlrDocto"), QStringLiteral("Valor"), 100},
                                    faturado},
                        .nomes = {.novo = QStringLiteral("BtnNovo"), .editar = QStringLiteral("BtnEditar"),
                                  .excluir = QStringLiteral("BtnExcluir")},
                        .gradeEditavel = true},
        common::AcoesDetalhe{[this] { novaParcela(); }, [] {}, [this] { excluiParcela(); }});
    // A pending instalment is posted first; the totals follow whatever the button did.
    Parcelas->Antes = [this] {
        if (EmEdicao(tabela_))
            tabela_.Post();
    };
    DBGridPPRAP = Parcelas->Grade;
    // Each row is drawn in the colour corDaLinha returns for the current row.
    DBGridPPRAP->SetOnDrawDataCell([this](db::Field*) { return corDaLinha(); });
    layout->addWidget(DBGridPPRAP, 1);
    auto* totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Valor Total"), this));
    LbVlrTotal = new QLabel(this);
    LbVlrTotal->setObjectName(QStringLiteral("LbVlrTotal"));
    totais->addWidget(LbVlrTotal);
    totais->addSpacing(20);
    totais->addWidget(new QLabel(QStringLiteral("Parcelas"), this));
    LbQtdeParcelas = new QLabel(this);
    LbQtdeParcelas->setObjectName(QStringLiteral("LbQtdeParcelas"));
    totais->addWidget(LbQtdeParcelas);
    totais->addStretch(1);
    layout->addLayout(totais);
    BtnOk = ui::namedButton(QStringLiteral("&Fechar"), QStringLiteral("BtnOk"), this);
    Parcelas->Botoes->addWidget(BtnOk);
    layout->addLayout(Parcelas->Botoes);
    // Every strip button, including the Editar that does nothing, refreshes the value and count
    // labels.
    for (QPushButton* b : {Parcelas->BtnNovo, Parcelas->BtnEditar, Parcelas->BtnExcluir})
        connect(b, &QPushButton::clicked, this, [this] { AtualizaTotais(); });
    // Fechar closes with mrOk, and Esc is bound to it as well.
    SetButtonModalResult(BtnOk, mrOk);
    BindEsc(BtnOk);
    resize(420, 360);
}

// Billed in blue, open and overdue in red.
QColor TFrmCliPPRAP::corDaLinha() const {
    // Statuses other than "1" and "0" get no colour.
    const QString status = tabela_[QStringLiteral("Status")].AsString();
    if (status == QLatin1String("1"))
        return QColor(Qt::blue);
    const QDate vencimento = tabela_[QStringLiteral("DtaVencimento")].AsDate();
    // An instalment due today is not yet overdue, and an empty due date never is.
    if (status == QLatin1String("0") && vencimento.isValid() && vencimento < sessao_.Relogio().today())
        return QColor(Qt::red);
    // An invalid QColor means no colour is chosen for the row.
    return {};
}

void TFrmCliPPRAP::FormShow() {
    ui::WaitCursor ampulheta;
    // The table may already be open from the company form; it is opened only if it is not.
    if (!tabela_.Active())
        tabela_.Open();
    const db::DataSet& cli = sessao_.Cadastros().TbClientes;
    // Instalments are generated only when the table is empty and the company value is positive, so
    // reopening the dialog never duplicates them.
    if (tabela_.IsEmpty() && cli[QStringLiteral("VlrPPRA")].AsCurrency() > db::Currency(0))
        geraParcelas();
    AtualizaTotais();
}

// The company form leaves VlrPPRA alone while the generated rows are posted: they split it, they do not add
// to it.
void TFrmCliPPRAP::geraParcelas() {
    gerando_ = true;
    // The guard clears the flag even when a Post in the loop throws, so GerandoParcelas does not
    // stay true.
    const auto fim = qScopeGuard([this] { gerando_ = false; });
    const db::DataSet& cli = sessao_.Cadastros().TbClientes;
    const int codCli = cli[QStringLiteral("CodCli")].AsInteger();
    for (const ParcelaPPRA& p :
         GeraParcelasPPRA(cli[QStringLiteral("VlrPPRA")].AsCurrency(), cli[QStringLiteral("ParcelaPPRA")].AsInteger(),
                          sessao_.Relogio().today())) {
        // Each instalment is appended and posted on its own, with status "0" (not billed).
        tabela_.Append();
        tabela_[QStringLiteral("CodCli")].SetAsInteger(codCli);
        tabela_[QStringLiteral("DtaVencimento")].SetAsDate(p.vencimento);
        tabela_[QStringLiteral("VlrDocto")].SetAsCurrency(p.valor);
        tabela_[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
        tabela_.Post();
    }
}

void TFrmCliPPRAP::AtualizaTotais() {
    // Callers through ParcelasPPRAAbertas can reach this before FormCreate has built the labels;
    // in that case it returns without doing anything.
    if (!LbVlrTotal)
        return;
    // Shows the company's VlrPPRA, not a sum of the rows.
    LbVlrTotal->setText(QStringLiteral("R$ ") + sessao_.Cadastros().TbClientes[QStringLiteral("VlrPPRA")].AsCurrency().toString(2));
    // A closed table counts as zero rows.
    LbQtdeParcelas->setText(QString::number(tabela_.Active() ? tabela_.RecordCount() : 0));
}

void TFrmCliPPRAP::novaParcela() {
    QDate vencimento = sessao_.Relogio().today();
    // The first instalment falls due today. A later one follows the last row's due date through
    // ProximoVencimento, and Last() leaves the cursor there.
    if (!tabela_.IsEmpty()) {
        tabela_.Last();
        vencimento = ProximoVencimento(tabela_[QStringLiteral("DtaVencimento")].AsDate());
    }
    // The row is left in insert with no value, to be typed in the grid and posted later by Antes
    // or FormCloseQuery.
    tabela_.Append();
    tabela_[QStringLiteral("CodCli")].SetAsInteger(sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger());
    tabela_[QStringLiteral("DtaVencimento")].SetAsDate(vencimento);
    tabela_[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
    DBGridPPRAP->setFocus();
}

void TFrmCliPPRAP::excluiParcela() {
    db::DataSet& cli = sessao_.Cadastros().TbClientes;
    // The company goes into edit before VlrPPRA is changed.
    EmpresaEmEdicao(cli);
    // The only instalment takes the whole value with it, whatever it said.
    const db::Currency resto = tabela_.RecordCount() == 1 ? db::Currency(0)
                                                          : cli[QStringLiteral("VlrPPRA")].AsCurrency() -
                                                                tabela_[QStringLiteral("VlrDocto")].AsCurrency();
    // With a value of 900 over three instalments of 300, deleting one leaves 600; deleting the
    // only instalment leaves 0.
    cli[QStringLiteral("VlrPPRA")].SetAsCurrency(resto);
    // The row is deleted only after its value has been read, since Delete moves the cursor off it.
    tabela_.Delete();
}

// A pending instalment is kept (posted); one the engine refuses (a due date typed twice) keeps the dialog open
// with the engine's message, so no typed row is lost.
bool TFrmCliPPRAP::FormCloseQuery() {
    if (EmEdicao(tabela_))
        tabela_.Post();
    return true;
}

// The count follows the rows.
void TFrmCliPPRAP::FormClose() {
    db::DataSet& cli = sessao_.Cadastros().TbClientes;
    // The count is written only while the company is in edit or insert; otherwise ParcelaPPRA
    // stays as it was.
    if (cli.State() == db::dsEdit || cli.State() == db::dsInsert)
        cli[QStringLiteral("ParcelaPPRA")].SetAsInteger(tabela_.RecordCount());
}

void AbreCliPPRAP(common::Sessao& sessao, db::Table& TbCliPPRAP) {
    auto form = ui::Form::create<TFrmCliPPRAP>(sessao.Contexto(), sessao, TbCliPPRAP);
    form->ShowModal();
}

}  // namespace registers
