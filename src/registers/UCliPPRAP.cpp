#include "registers/UCliPPRAP.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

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
    DBGridPPRAP = new ui::DBGrid(&DtsCliPPRAP, this);
    DBGridPPRAP->setObjectName(QStringLiteral("DBGridPPRAP"));
    ui::GridColumn faturado{QStringLiteral("Status"), QStringLiteral("Faturado"), 60, true, true};
    faturado.valueChecked = QStringLiteral("1");
    faturado.valueUnchecked = QStringLiteral("0");
    DBGridPPRAP->SetColumns({{QStringLiteral("DtaVencimento"), QStringLiteral("Vencimento"), 90},
                             {QStringLiteral("VlrDocto"), QStringLiteral("Valor"), 100},
                             faturado});
    DBGridPPRAP->SetReadOnly(false);  // due date and value are typed in the grid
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
    auto* botoes = new QHBoxLayout;
    BtnNovo = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNovoPPRAP"), this);
    BtnEditar = ui::namedButton(QStringLiteral("&Editar"), QStringLiteral("BtnEditarPPRAP"), this);
    BtnExcluir = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExcluirPPRAP"), this);
    BtnOk = ui::namedButton(QStringLiteral("&Fechar"), QStringLiteral("BtnOk"), this);
    for (QPushButton* b : {BtnNovo, BtnEditar, BtnExcluir}) {
        botoes->addWidget(b);
        on(b, &QPushButton::clicked, [this, b] { BtnNoCliPPRAPClick(b); });
    }
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    layout->addLayout(botoes);
    SetButtonModalResult(BtnOk, mrOk);
    BindEsc(BtnOk);
    resize(420, 360);
}

// Billed in blue, open and overdue in red.
QColor TFrmCliPPRAP::corDaLinha() const {
    const QString status = tabela_[QStringLiteral("Status")].AsString();
    if (status == QLatin1String("1"))
        return QColor(Qt::blue);
    const QDate vencimento = tabela_[QStringLiteral("DtaVencimento")].AsDate();
    if (status == QLatin1String("0") && vencimento.isValid() && vencimento < sessao_.Relogio().today())
        return QColor(Qt::red);
    return {};
}

void TFrmCliPPRAP::FormShow() {
    ui::WaitCursor ampulheta;
    if (!tabela_.Active())
        tabela_.Open();
    const db::DataSet& cli = sessao_.Cadastros().TbClientes;
    if (tabela_.IsEmpty() && cli[QStringLiteral("VlrPPRA")].AsCurrency() > db::Currency(0))
        geraParcelas();
    AtualizaTotais();
    AtualizaBotoesPPRAP();
}

// The company form leaves VlrPPRA alone while the generated rows are posted: they split it, they do not add
// to it.
void TFrmCliPPRAP::geraParcelas() {
    gerando_ = true;
    const auto fim = qScopeGuard([this] { gerando_ = false; });
    const db::DataSet& cli = sessao_.Cadastros().TbClientes;
    const int codCli = cli[QStringLiteral("CodCli")].AsInteger();
    for (const ParcelaPPRA& p :
         GeraParcelasPPRA(cli[QStringLiteral("VlrPPRA")].AsCurrency(), cli[QStringLiteral("ParcelaPPRA")].AsInteger(),
                          sessao_.Relogio().today())) {
        tabela_.Append();
        tabela_[QStringLiteral("CodCli")].SetAsInteger(codCli);
        tabela_[QStringLiteral("DtaVencimento")].SetAsDate(p.vencimento);
        tabela_[QStringLiteral("VlrDocto")].SetAsCurrency(p.valor);
        tabela_[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
        tabela_.Post();
    }
}

void TFrmCliPPRAP::AtualizaTotais() {
    if (!LbVlrTotal)
        return;
    LbVlrTotal->setText(QStringLiteral("R$ ") + sessao_.Cadastros().TbClientes[QStringLiteral("VlrPPRA")].AsCurrency().toString(2));
    LbQtdeParcelas->setText(QString::number(tabela_.Active() ? tabela_.RecordCount() : 0));
}

void TFrmCliPPRAP::AtualizaBotoesPPRAP() {
    const bool linhas = tabela_.Active() && !tabela_.IsEmpty();
    BtnExcluir->setEnabled(linhas);
    BtnEditar->setEnabled(linhas);
}

void TFrmCliPPRAP::BtnNoCliPPRAPClick(QPushButton* botao) {
    const auto depois = qScopeGuard([this] {
        AtualizaBotoesPPRAP();
        AtualizaTotais();
    });
    if (EmEdicao(tabela_))
        tabela_.Post();
    if (botao == BtnNovo) {
        QDate vencimento = sessao_.Relogio().today();
        if (!tabela_.IsEmpty()) {
            tabela_.Last();
            vencimento = ProximoVencimento(tabela_[QStringLiteral("DtaVencimento")].AsDate());
        }
        tabela_.Append();
        tabela_[QStringLiteral("CodCli")].SetAsInteger(sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger());
        tabela_[QStringLiteral("DtaVencimento")].SetAsDate(vencimento);
        tabela_[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
        DBGridPPRAP->setFocus();
    } else if (botao == BtnEditar) {
        DBGridPPRAP->setFocus();
    } else if (botao == BtnExcluir) {
        if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
            throw ui::Abort();
        db::DataSet& cli = sessao_.Cadastros().TbClientes;
        EmpresaEmEdicao(cli);
        // The only instalment takes the whole value with it, whatever it said.
        const db::Currency resto = tabela_.RecordCount() == 1 ? db::Currency(0)
                                                              : cli[QStringLiteral("VlrPPRA")].AsCurrency() -
                                                                    tabela_[QStringLiteral("VlrDocto")].AsCurrency();
        cli[QStringLiteral("VlrPPRA")].SetAsCurrency(resto);
        tabela_.Delete();
    }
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
    if (cli.State() == db::dsEdit || cli.State() == db::dsInsert)
        cli[QStringLiteral("ParcelaPPRA")].SetAsInteger(tabela_.RecordCount());
}

void AbreCliPPRAP(common::Sessao& sessao, db::Table& TbCliPPRAP) {
    auto form = ui::Form::create<TFrmCliPPRAP>(sessao.Contexto(), sessao, TbCliPPRAP);
    form->ShowModal();
}

}  // namespace registers
