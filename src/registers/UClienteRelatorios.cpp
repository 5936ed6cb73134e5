// The company form's "&Relatórios" page: the choice of document or list, its period, order, copies, exam kind
// and PPRA signatures, and each entry's own checks before its report is made.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/CadastroAcao.h"
#include "care/regras/ConfigAtendimento.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MaskEdit.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"

namespace registers {

using namespace cliente;

namespace {

constexpr const char* kRelatorios[] = {
    "Listagem de Funcionários - Cobrança",
    "Listagem de Funcionários - Em Atividade",
    "Listagem de Funcionários - Afastados",
    "Listagem de Funcionários - Demitidos",
    "Relatório de Histórico dos Exames Realizados",
    "Relatório de Cobrança dos Exames Realizados",
    "Relatório de Analise de Custos dos Exames",
    "Emissão de Carteirinha/Etiqueta",
    "PPRA",
    "PPRA - Anexo I",
    "PPRA - Anexo II",
    "PPRA - Anexo III",
    "PCMSO",
    "Anexo do PCMSO",
    "Convocação de Funcionários",
    "Relatório Anual ",
    "Ficha Clínica em branco - Em Atividade",
    "Ficha Clínica em branco - Sem Função",
    "Solicitações dos Exames Complementares",
    "Atestado   ASO",
    "Atestado   ASO - Só com cabeçalho",
    "Demonstrativo NTEP",
};

constexpr const char* kCondicoesExame[] = {
    "Perexamp.Admissional = 'S'", "Perexamp.Demissional = 'S'", "Perexamp.MudFuncao   = 'S'",
    "Perexamp.Periodico   = 'S'", "Perexamp.RetTrabalho = 'S'",
};

}  // namespace

void TFrmClientes::montaRelatorios(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    grade->addWidget(new QLabel(u("Relatório"), pagina), 0, 0);
    ComboBRelatorio = new QComboBox(pagina);
    ComboBRelatorio->setObjectName(QStringLiteral("ComboBRelatorio"));
    for (const char* r : kRelatorios)
        ComboBRelatorio->addItem(u(r));
    grade->addWidget(ComboBRelatorio, 0, 1, 1, 3);

    GroupBDtaIni_Fin = new QGroupBox(u("Período"), pagina);
    GroupBDtaIni_Fin->setObjectName(QStringLiteral("GroupBDtaIni_Fin"));
    auto* periodo = new QHBoxLayout(GroupBDtaIni_Fin);
    MaskEdDtaIni = new ui::DateEdit(GroupBDtaIni_Fin);
    MaskEdDtaIni->setObjectName(QStringLiteral("MaskEdDtaIni"));
    BtnDtaIni = botao(QStringLiteral("Calend"), QStringLiteral("BtnDtaIni"), GroupBDtaIni_Fin);
    MaskEdDtaFin = new ui::DateEdit(GroupBDtaIni_Fin);
    MaskEdDtaFin->setObjectName(QStringLiteral("MaskEdDtaFin"));
    BtnDtaFin = botao(QStringLiteral("Calend"), QStringLiteral("BtnDtaFin"), GroupBDtaIni_Fin);
    for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(u("Inicial"), GroupBDtaIni_Fin), MaskEdDtaIni, BtnDtaIni,
                                                      new QLabel(u("Final"), GroupBDtaIni_Fin), MaskEdDtaFin, BtnDtaFin})
        periodo->addWidget(w);
    periodo->addStretch(1);
    grade->addWidget(GroupBDtaIni_Fin, 1, 0, 1, 4);

    LbOrdem = new QLabel(u("Ordem"), pagina);
    ComboBOrdem = new QComboBox(pagina);
    ComboBOrdem->setObjectName(QStringLiteral("ComboBOrdem"));
    ComboBOrdem->addItems({u("Código "), u("Nome")});
    grade->addWidget(LbOrdem, 2, 0);
    grade->addWidget(ComboBOrdem, 2, 1);

    LbNroCopias = new QLabel(u("Nº de cópias"), pagina);
    MaskEdNroCopias = new QLineEdit(QStringLiteral("2"), pagina);
    MaskEdNroCopias->setObjectName(QStringLiteral("MaskEdNroCopias"));
    MaskEdNroCopias->setInputMask(QStringLiteral("99;_"));
    MaskEdNroCopias->setText(QStringLiteral("2"));
    LbExVovezedezir = new QLabel(u("Exame"), pagina);
    ComboBExVovezedezir = new QComboBox(pagina);
    ComboBExVovezedezir->setObjectName(QStringLiteral("ComboBExVovezedezir"));
    ComboBExVovezedezir->addItems(
        {u("Admissional"), u("Demissional"), u("Mudança de Função"), u("Periódico"), u("Retorno ao Trabalho")});
    ComboBExVovezedezir->setCurrentIndex(-1);
    grade->addWidget(LbNroCopias, 3, 0);
    grade->addWidget(MaskEdNroCopias, 3, 1);
    grade->addWidget(LbExVovezedezir, 3, 2);
    grade->addWidget(ComboBExVovezedezir, 3, 3);

    PanelAssinatura = new QGroupBox(u("Assinaturas do PPRA"), pagina);
    PanelAssinatura->setObjectName(QStringLiteral("PanelAssinatura"));
    auto* assinaturas = new QHBoxLayout(PanelAssinatura);
    const auto caixaAssinatura = [&](const char* nome, const char* texto, bool marcada) {
        auto* c = new QCheckBox(u(texto), PanelAssinatura);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        assinaturas->addWidget(c);
        return c;
    };
    CheckBEngenhPPRA = caixaAssinatura("CheckBEngenhPPRA", "Engenheiro", true);
    CheckBTec1PPRA = caixaAssinatura("CheckBTec1PPRA", "Técnico 1", true);
    CheckBTec2PPRA = caixaAssinatura("CheckBTec2PPRA", "Técnico 2", true);
    CheckBCliMedRe = caixaAssinatura("CheckBCliMedRe", "Médico Coordenador", false);
    CheckBCliMedRe->setEnabled(false);
    grade->addWidget(PanelAssinatura, 4, 0, 1, 4);

    auto* botoes = new QHBoxLayout;
    BtnVisRel = botao(u("&Visualizar"), QStringLiteral("BtnVisRel"), pagina);
    BtnImprRel = botao(u("&Imprimir"), QStringLiteral("BtnImprRel"), pagina);
    BtnConvoca = botao(u("Convocar"), QStringLiteral("BtnConvoca"), pagina);
    botoes->addStretch(1);
    for (QPushButton* b : {BtnVisRel, BtnImprRel, BtnConvoca})
        botoes->addWidget(b);
    grade->addLayout(botoes, 5, 0, 1, 4);
    grade->setRowStretch(6, 1);

    on(ComboBRelatorio, &QComboBox::activated, [this] { AjustaRelatorio(); });
    on(ComboBExVovezedezir, &QComboBox::activated, [this] { ComboBExVovezedezirChange(); });
    on(BtnDtaIni, &QPushButton::clicked, [this] { BtnDtaPeriodoClick(MaskEdDtaIni, u(" Inicial")); });
    on(BtnDtaFin, &QPushButton::clicked, [this] { BtnDtaPeriodoClick(MaskEdDtaFin, u(" Final")); });
    on(BtnVisRel, &QPushButton::clicked, [this] { BtnVisRelClick(false); });
    on(BtnImprRel, &QPushButton::clicked, [this] { BtnVisRelClick(true); });
    on(BtnConvoca, &QPushButton::clicked, &TFrmClientes::BtnConvocaClick);
    on(CheckBEngenhPPRA, &QCheckBox::clicked, [this] { CheckBCliMedRe->setEnabled(!CheckBEngenhPPRA->isChecked()); });
    on(CheckBCliMedRe, &QCheckBox::clicked, [this] { CheckBEngenhPPRA->setEnabled(!CheckBCliMedRe->isChecked()); });
}

void TFrmClientes::EntraRelatorios() {
    common::Sessao& s = sessao();
    ComboBRelatorio->setCurrentIndex(0);
    care::SelecionaPrestadora(s, QString::number(s.TipoConfigPrestadora));
    AjustaRelatorio();
}

void TFrmClientes::AjustaRelatorio() {
    const int i = ComboBRelatorio->currentIndex();
    MaskEdDtaIni->SetText(QString());
    MaskEdDtaFin->SetText(QString());
    const bool convoca = i == 14 || i == 15;
    BtnConvoca->setText(i == 15 ? u("Relatório Anual") : u("Convocar"));
    BtnConvoca->setEnabled(convoca);
    BtnVisRel->setEnabled(!convoca);
    BtnImprRel->setEnabled(!convoca);
    PanelAssinatura->setVisible(i == 8);
    ComboBOrdem->setCurrentIndex(1);
    for (QWidget* w : {static_cast<QWidget*>(LbOrdem), static_cast<QWidget*>(ComboBOrdem)})
        w->setVisible(i <= 2);
    const bool fichas = i >= 16 && i <= 20;
    for (QWidget* w : {static_cast<QWidget*>(LbNroCopias), static_cast<QWidget*>(MaskEdNroCopias),
                       static_cast<QWidget*>(LbExVovezedezir), static_cast<QWidget*>(ComboBExVovezedezir)})
        w->setVisible(fichas);
    if (fichas) {
        if (ComboBExVovezedezir->currentIndex() < 0)
            ComboBExVovezedezir->setCurrentIndex(3);
        ComboBExVovezedezirChange();
    }
}

void TFrmClientes::ComboBExVovezedezirChange() {
    const int tipo = ComboBExVovezedezir->currentIndex();
    CondicaoExame = tipo >= 0 && tipo <= 4 ? QString::fromLatin1(kCondicoesExame[tipo]) : QString();
    if (tipo >= 0)
        care::FiltraCfgAtendimento(sessao(), TbCfg_Aten, tipo == 0 ? QStringLiteral("R") : QStringLiteral("S"));
}

void TFrmClientes::BtnDtaPeriodoClick(ui::DateEdit* edit, const QString& sufixo) {
    const QString atual = edit->Empty() ? QString() : common::ValidaData(edit->text()).toString(QStringLiteral("dd/MM/yyyy"));
    const QString escolhida = common::PedeData(context(), sessao().Relogio(), atual, sufixo);
    if (!escolhida.isEmpty())
        edit->SetText(escolhida);
}

void TFrmClientes::VerificaPeriodo(bool obrigatorio) {
    const auto& msg = sessao().Msg();
    TagPeriodo = 1;
    if (obrigatorio) {
        if (MaskEdDtaIni->Empty()) {
            MaskEdDtaIni->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. É necessário informar a data inicial."));
        }
        if (MaskEdDtaFin->Empty()) {
            MaskEdDtaFin->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. É necessário informar a data final."));
        }
    }
    if (MaskEdDtaIni->Empty() || MaskEdDtaFin->Empty())
        return;
    const QDate inicio = common::ValidaData(MaskEdDtaIni->text());
    const QDate fim = common::ValidaData(MaskEdDtaFin->text());
    if (inicio > fim) {
        MaskEdDtaIni->setFocus();
        msg.MsgAbortaUsuario(u("operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"));
    }
    TagPeriodo = 0;
}

// Each entry's own checks; the reports themselves come with the printing subsystem.
void TFrmClientes::BtnVisRelClick(bool /*imprimir*/) {
    common::Sessao& s = sessao();
    const int i = ComboBRelatorio->currentIndex();
    switch (i) {
    case 0:
        VerificaPeriodo(false);
        if (TagPeriodo == 1 && tabela()[QStringLiteral("DiaVencimento")].AsInteger() < 1)
            s.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Dia do Vencimento."));
        break;
    case 4:
    case 5:
    case 6:
        VerificaPeriodo(true);
        break;
    case 8:
    case 12: {
        const bool ppra = i == 8;
        if (!TbCliAdAdm.Active())
            TbCliAdAdm.Open();
        if (TbCliAdAdm[ppra ? QStringLiteral("DtaPPRA") : QStringLiteral("DtaPCMSO")].IsNull() ||
            TbCliAdAdm[ppra ? QStringLiteral("DtaValPPRA") : QStringLiteral("DtaValPCMSO")].IsNull())
            s.Msg().MsgAbortaUsuario(ppra ? u("é obrigatório o preenchimento da Data Inicial e Final do PPRA.")
                                          : u("é obrigatório o preenchimento da Data Inicial e Final do PCMSO."));
        // A customised layout has nothing to print yet: the user is told instead of nothing happening.
        db::DataSet& prestadora = s.TbPrestadoraP;
        const db::Field* tipo = prestadora.Active() ? prestadora.FindField(ppra ? QStringLiteral("TipoPPRA")
                                                                                 : QStringLiteral("TipoPCMSO"))
                                                    : nullptr;
        if (tipo && tipo->AsString() == QLatin1String("1"))
            s.Msg().MsgAbortaUsuario(ppra ? u("operação abortada. O modelo personalizado do PPRA não está disponível.")
                                          : u("operação abortada. O modelo personalizado do PCMSO não está disponível."));
        break;
    }
    default:
        break;
    }
    common::EmConstrucao(s);
}

void TFrmClientes::BtnConvocaClick() {
    VerificaPeriodo(true);
    if (ComboBRelatorio->currentIndex() == 15)
        VerificaRelatorioAnual();
    common::EmConstrucao(sessao());
}

// The annual report needs the company's risk grade; a company with fewer employees than its grade's minimum
// is asked whether to go on. Counted: employees admitted by the period's end and not dismissed before its
// start (those dismissed after the period count too). The shared CNAE table is not moved: the form shows it.
void TFrmClientes::VerificaRelatorioAnual() {
    common::Sessao& s = sessao();
    const auto& msg = s.Msg();
    const auto cnae = s.Banco().select(QStringLiteral("SELECT GrauRisco FROM CNAE WHERE CodCNAE = ?"),
                                       {tabela()[QStringLiteral("CodCNAE")].AsString()});
    if (cnae.rows.isEmpty())
        msg.MsgAbortaUsuario(u("operação abortada. CNAE não encontrado."));
    const auto grau = s.Banco().select(QStringLiteral("SELECT QtdeMinFuncRelAnual FROM Parriemp WHERE GrauRisco = ?"),
                                       {cnae.rows.first().first().toString()});
    if (grau.rows.isEmpty())
        msg.MsgAbortaUsuario(u("operação abortada. Parâmentro de Grau de Risco não encontrado."));
    const QDate inicio = common::ValidaData(MaskEdDtaIni->text());
    const QDate fim = common::ValidaData(MaskEdDtaFin->text());
    const int funcionarios =
        s.Banco()
            .select(QStringLiteral("SELECT count(*) FROM Funciona WHERE CodCli = ? AND Vinculo = '0' AND DtaAdm <= ? "
                                   "AND (DtaDem IS NULL OR DtaDem >= ?)"),
                    {tabela()[QStringLiteral("CodCli")].AsInteger(), fim, inicio})
            .rows.first()
            .first()
            .toInt();
    if (grau.rows.first().first().toInt() >= funcionarios &&
        !msg.PerguntaUsuario(u("Informamos que esta empresa não tem necessidade de gerar o relatório anual devido a "
                               "quantidade de funcionários dela ser inferior a quantidade mínima exigida pelo seu Grau "
                               "de Risco.Deseja realmente prosseguir?")))
        throw ui::Abort();
}

}  // namespace registers
