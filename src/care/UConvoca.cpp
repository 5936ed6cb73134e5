/*
 * Runs the convocation window: on its first showing it fills a new temporary work table for the
 * company on the session's clients table, either with convocation rows up to the period's end or,
 * when the company form's request asks for the annual report, with that report's rows and an
 * employee count by sex and age. The report list then picks which print reads that table, and its
 * change handler reshapes the option controls. The view and print buttons pass the company, the
 * period and the table's name to the chosen report. FormCreate builds the widgets that FormShow
 * fills, and the work table is handed to ApagaTabelaTemporaria on close and again in the
 * destructor.
 */
#include "care/UConvoca.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "care/ComboSoLista.h"
#include "care/QRListFormConvoc.h"
#include "care/QRListFormRelAnual.h"
#include "care/regras/Convocacao.h"
#include "care/regras/VarianteFichaClinica.h"
#include "care/regras/VarianteSolicitacao.h"
#include "common/OpcoesASO.h"
#include "common/EngineHelpers.h"
#include "common/ExecutaRelatorio.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

using common::u;

namespace {

// The values are the positions of the items FormCreate adds to ComboBRelatorio, so the list and
// this enum must keep the same order; in annual mode the combo holds other items, and the anual_
// checks keep these values from being applied to them.
enum RelatorioConvocacao { ListagemConvocacao, SolicitacoesExames, FichaEmBranco, AsoEmBranco };

// One counter box, read-only and right-aligned, parented to the panel so that hiding
// PanelContadores in annual mode hides it too.
QLineEdit* contadorConvoca(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    return e;
}

}  // namespace

// Only stores its collaborators; no widget or table is touched until FormCreate and FormShow run.
// sessao and empresa are kept as references, so both must outlive the form.
TFrmConvoca::TFrmConvoca(ui::Context& context, common::Sessao& sessao, common::FormularioEmpresa& empresa,
                         report::Printing* impressao)
    : ui::Form(context, QStringLiteral("FrmConvoca")), TbTrabalho(&sessao.DBVesk2008), sessao_(sessao),
      empresa_(empresa), impressao_(impressao) {}

TFrmConvoca::~TFrmConvoca() {
    // The same call FormClose makes; any exception is logged and swallowed, because an exception
    // leaving a destructor would end the program through std::terminate.
    try {
        common::ApagaTabelaTemporaria(TbTrabalho, NomeTabela);
    } catch (...) {
        os::logSwallowed("dropping the convocation's work table");
    }
}

void TFrmConvoca::FormCreate() {
    SetCaption(u("Vesk - Convocação"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* l = new QVBoxLayout(this);

    PanelContadores = new QWidget(this);
    PanelContadores->setObjectName(QStringLiteral("PanelContadores"));
    auto* grade = new QGridLayout(PanelContadores);
    grade->setContentsMargins(0, 0, 0, 0);
    EdTotalLidos = contadorConvoca(PanelContadores, "EdTotalLidos");
    EdClinicos = contadorConvoca(PanelContadores, "EdClinicos");
    EdComplementares = contadorConvoca(PanelContadores, "EdComplementares");
    EdTotalConvocacao = contadorConvoca(PanelContadores, "EdTotalConvocacao");
    int linha = 0;
    // Each pair puts its caption in column 0 and its counter in column 1 of the next row, so the
    // four counters take rows 0 to 3 in this order.
    for (const auto& [texto, edit] : {std::pair{"Total de Exames Lidos:", EdTotalLidos},
                                      std::pair{"Exames Clínicos Gravados:", EdClinicos},
                                      std::pair{"Exames Complementares Gravados:", EdComplementares},
                                      std::pair{"Total de Exames na Convocação:", EdTotalConvocacao}}) {
        grade->addWidget(new QLabel(u(texto), PanelContadores), linha, 0);
        grade->addWidget(edit, linha++, 1);
    }
    l->addWidget(PanelContadores);
    LbMensagem = new QLabel(this);
    LbMensagem->setObjectName(QStringLiteral("LbMensagem"));
    LbMensagem->hide();
    l->addWidget(LbMensagem);
    GaugeStatus = new ui::Gauge(this);
    GaugeStatus->setObjectName(QStringLiteral("GaugeStatus"));
    GaugeStatus->SetMaxValue(100);
    l->addWidget(GaugeStatus);

    auto* escolha = new QGridLayout;
    LbRelatorio = new QLabel(u("Selecione o Relatório"), this);
    LbRelatorio->setObjectName(QStringLiteral("LbRelatorio"));
    ComboBRelatorio = new ComboSoLista(this);
    ComboBRelatorio->setObjectName(QStringLiteral("ComboBRelatorio"));
    ComboBRelatorio->addItems(
        {u("Listagem de Convocação"), u("Solicitações dos Exames"), u("Ficha Clínica em Branco"), u("ASO em Branco")});
    LbOpcao = new QLabel(u("Ordem"), this);
    LbOpcao->setObjectName(QStringLiteral("LbOpcao"));
    ComboBOpcao = new ComboSoLista(this);
    ComboBOpcao->setObjectName(QStringLiteral("ComboBOpcao"));
    LbNroCopias = new QLabel(u("Nº de Cópias"), this);
    MaskEdNroCopias = new QLineEdit(this);
    MaskEdNroCopias->setObjectName(QStringLiteral("MaskEdNroCopias"));
    // The mask takes at most two digits, so the copies range from 0 to 99; an empty box reads as 0
    // in BtnVisualizarClick.
    MaskEdNroCopias->setInputMask(QStringLiteral("99;_"));
    MaskEdNroCopias->setText(QStringLiteral("2"));
    MaskEdNroCopias->setMaximumWidth(40);
    CheckBSoExClinico = new QCheckBox(u("Só Exame Clínico"), this);
    CheckBSoExClinico->setObjectName(QStringLiteral("CheckBSoExClinico"));
    escolha->addWidget(LbRelatorio, 0, 0);
    escolha->addWidget(ComboBRelatorio, 1, 0);
    escolha->addWidget(LbOpcao, 0, 1);
    escolha->addWidget(ComboBOpcao, 1, 1);
    escolha->addWidget(LbNroCopias, 0, 2);
    escolha->addWidget(MaskEdNroCopias, 1, 2);
    escolha->addWidget(CheckBSoExClinico, 2, 0);
    l->addLayout(escolha);

    auto* botoes = new QHBoxLayout;
    BtnVisualizar = ui::namedButton(u("&Visualizar"), QStringLiteral("BtnVisualizar"), this);
    BtnImprimir = ui::namedButton(u("&Imprimir"), QStringLiteral("BtnImprimir"), this);
    BtnFechar = ui::namedButton(u("&Fechar"), QStringLiteral("BtnFechar"), this);
    botoes->addStretch(1);
    for (QPushButton* b : {BtnVisualizar, BtnImprimir, BtnFechar})
        botoes->addWidget(b);
    l->addLayout(botoes);

    // activated is emitted only for the user's choice, not for setCurrentIndex, which is why
    // FormShow calls ComboBRelatorioChange itself.
    on(ComboBRelatorio, &QComboBox::activated, &TFrmConvoca::ComboBRelatorioChange);
    on(BtnVisualizar, &QPushButton::clicked, [this] { BtnVisualizarClick(false); });
    on(BtnImprimir, &QPushButton::clicked, [this] { BtnVisualizarClick(true); });
    on(BtnFechar, &QPushButton::clicked, [this] { Close(); });
    BindEsc(BtnFechar);
}

void TFrmConvoca::FormShow() {
    // FormShow may run each time the window is shown again; the flag keeps the work table from
    // being built twice and the user's choices from being reset.
    if (feito_)
        return;
    feito_ = true;
    pedido_ = empresa_.Convocacao();
    anual_ = pedido_.RelatorioAnual;
    // In annual mode the counters and every option control are hidden, and the list is replaced by
    // two formats whose index becomes the report's Variante.
    if (anual_) {
        PanelContadores->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{LbOpcao, ComboBOpcao, LbNroCopias, MaskEdNroCopias, CheckBSoExClinico})
            w->hide();
        LbMensagem->setText(u("Gerando Relatório Aguarde.."));
        LbMensagem->show();
        LbRelatorio->setText(u("Formato do Relatório"));
        ComboBRelatorio->clear();
        ComboBRelatorio->addItems({u("Setor, Exame Vovezedezir e Exames"), u("Setor e Exames")});
        ComboBRelatorio->setCurrentIndex(0);
        // The change handler is not called in this mode, as it returns at once while anual_ is
        // set.
        CriaTabelaRelAnual();
        LbMensagem->setText(u("Relatório Anual do PCMSO Gerado"));
        return;
    }
    CriaTabelaConvocacao();
    ComboBRelatorio->setCurrentIndex(ListagemConvocacao);
    ComboBRelatorioChange();
}

void TFrmConvoca::FormClose() { common::ApagaTabelaTemporaria(TbTrabalho, NomeTabela); }

void TFrmConvoca::progresso(qint64 feitos, qint64 total) {
    // Whole percentage in 64-bit arithmetic, so large counts do not overflow before the division:
    // 37 of 150 gives 3700 / 150 = 24. A total of zero or less shows 100 instead of dividing by
    // zero.
    const int pct = total > 0 ? int(feitos * 100 / total) : 100;
    // The gauge is only touched when the percentage changes.
    if (pct != GaugeStatus->Progress()) {
        GaugeStatus->SetProgress(pct);
        GaugeStatus->AddProgress(0);
    }
}

void TFrmConvoca::CriaTabelaConvocacao() {
    ui::WaitCursor espera;
    // The table's name is kept for the reports, which receive it as TabelaTrabalho, and for its
    // removal on close.
    NomeTabela = common::CriaTabelaTemporaria(sessao_, TbTrabalho, QStringLiteral("cf_"));
    // The company is the current row of the session's clients table; that table is not moved here.
    const int codCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    Contadores = care::CriaTabelaConvocacao(sessao_.Banco(), NomeTabela, codCli, pedido_.Fim,
                                            [this](qint64 f, qint64 t) { progresso(f, t); });
    EdTotalLidos->setText(QString::number(Contadores.Lidos));
    EdClinicos->setText(QString::number(Contadores.Clinicos));
    EdComplementares->setText(QString::number(Contadores.Complementares));
    EdTotalConvocacao->setText(QString::number(Contadores.Total()));
}

void TFrmConvoca::CriaTabelaRelAnual() {
    ui::WaitCursor espera;
    NomeTabela = common::CriaTabelaTemporaria(sessao_, TbTrabalho, QStringLiteral("ra_"));
    const int codCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    LinhasRelAnual = care::CriaTabelaRelAnual(sessao_.Banco(), NomeTabela, codCli, pedido_.Inicio, pedido_.Fim,
                                              [this](qint64 f, qint64 t) { progresso(f, t); })
                         .Linhas;
    // The employee count is read apart from the table, with a limit date that LimiteRelAnual
    // derives from the period's end.
    Funcionarios = ContaSexoIdade(sessao_.Banco(), codCli, pedido_.Inicio, pedido_.Fim, LimiteRelAnual(pedido_.Fim));
}

// The list is ordered by employee or sector; the requests take no option; the blank prints take the exam kind
// and their copies.
void TFrmConvoca::ComboBRelatorioChange() {
    // The annual list has other items, so the enum-based layout below must not run on it.
    if (anual_)
        return;
    const int r = ComboBRelatorio->currentIndex();
    const bool lista = r == ListagemConvocacao;
    const bool branco = r == FichaEmBranco || r == AsoEmBranco;
    // The option combo shows for every report but the requests, the copies only for the blank
    // prints, the clinical-only box only for the listing.
    LbOpcao->setVisible(r != SolicitacoesExames);
    ComboBOpcao->setVisible(r != SolicitacoesExames);
    LbNroCopias->setVisible(branco);
    MaskEdNroCopias->setVisible(branco);
    CheckBSoExClinico->setVisible(lista);
    ComboBOpcao->clear();
    if (lista) {
        LbOpcao->setText(u("Ordem"));
        ComboBOpcao->addItems({u("Funcionário"), u("Setor")});
        ComboBOpcao->setCurrentIndex(0);
        return;
    }
    LbOpcao->setText(u("Copias"));
    ComboBOpcao->addItems(
        {u("Admissional"), u("Demissional"), u("Mud. Função"), u("Periódico"), u("Ret.Trabalho"), u("Em Branco")});
    // Index 3 makes Periódico the default exam kind.
    ComboBOpcao->setCurrentIndex(3);
    if (branco)
        MaskEdNroCopias->setText(r == FichaEmBranco ? QStringLiteral("1") : QStringLiteral("2"));
}

void TFrmConvoca::BtnVisualizarClick(bool imprimir) {
    const common::Destino destino = imprimir ? common::Destino::Imprimir : common::Destino::Visualizar;
    common::OpcoesRelatorio o;
    o.CodCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    o.Inicio = pedido_.Inicio;
    o.Fim = pedido_.Fim;
    o.TabelaTrabalho = NomeTabela;
    if (anual_) {
        o.Variante = ComboBRelatorio->currentIndex();
        // The factory captures o and the session by reference, so it may only be called while this
        // method is running.
        common::ExecutaRelatorio(sessao_, impressao_, destino, [&]() -> std::unique_ptr<common::FormRelatorio> {
            return std::make_unique<TQRListFormRelAnual>(sessao_, o, Funcionarios, LinhasRelAnual);
        });
        return;
    }
    switch (ComboBRelatorio->currentIndex()) {
    case ListagemConvocacao:
        o.Ordem = ComboBOpcao->currentIndex();
        // Variante 1 asks for the clinical exams only, 0 for all.
        o.Variante = CheckBSoExClinico->isChecked() ? 1 : 0;
        common::ExecutaRelatorio(sessao_, impressao_, destino, [&]() -> std::unique_ptr<common::FormRelatorio> {
            return std::make_unique<TQRListFormConvoc>(sessao_, o);
        });
        return;
    case SolicitacoesExames:
        o.Variante = SolicitacaoConvocacao;
        // The requests report is looked up by name in the session's report factories rather than
        // built here.
        sessao_.Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFormSolicEx"), sessao_, destino, o);
        return;
    case FichaEmBranco:
    case AsoEmBranco: {
        // TipoExame is the option index, 0 for Admissional up to 5 for Em Branco; copy text that
        // is no number gives 0.
        o.TipoExame = ComboBOpcao->currentIndex();
        o.Copias = MaskEdNroCopias->text().trimmed().toInt();
        const bool ficha = ComboBRelatorio->currentIndex() == FichaEmBranco;
        // The ASO reads the work table in its convocation mode, in the provider's layout.
        o.Variante = ficha ? FichaEmBrancoConvocacao : 2;
        o.ASO.Modo = common::ModoASO::Convocacao;
        sessao_.Fabricas().ExecutaRelatorio(ficha ? QStringLiteral("TQRListFormFClinica") : common::RelatorioASO(sessao_.TbPrestadoraP),
                                            sessao_, destino, o);
        return;
    }
    // An empty combo has index -1, which ends here without running any report.
    default:
        return;
    }
}

}  // namespace care
