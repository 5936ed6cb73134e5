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
#include "common/EntradaRelatorio.h"
#include "common/DocumentoPrograma.h"
#include "common/FabricasFormularios.h"
#include "care/regras/ConfigAtendimento.h"
#include "care/regras/GeraConvocacao.h"
#include "common/FormularioPorNome.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DropDownList.h"
#include "platform/ui/MaskEdit.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"

namespace registers {

using namespace cliente;

namespace {

// What an entry of the page shows besides the period.
enum FiltroCliente : unsigned {
    // Each value is its own bit, so an entry's filtros can hold several of them; every entry in
    // the list below uses at most one, and an entry with 0 shows none of these groups beyond the
    // period.
    FiltroOrdem = 1u << 0,
    FiltroFichas = 1u << 1,       // copies and exam kind
    FiltroAssinaturas = 1u << 2,  // the PPRA's signatures
    // No widgets are handed to PainelRel with this bit; AjustaRelatorio reads it only to enable
    // "Convocar" and disable "&Visualizar" and "&Imprimir", or the reverse.
    FiltroConvoca = 1u << 3,      // made through "Convocar", not "&Visualizar" / "&Imprimir"
};

// Indexed by ComboBExVovezedezir's current index, so the order must match the combo's items: index
// 3, "Periódico", gives "Perexamp.Periodico   = 'S'".
constexpr const char* kCondicoesExame[] = {
    "Perexamp.Admissional = 'S'", "Perexamp.Demissional = 'S'", "Perexamp.MudFuncao   = 'S'",
    "Perexamp.Periodico   = 'S'", "Perexamp.RetTrabalho = 'S'",
};

// "Atestado   ASO - Só com cabeçalho" in the list below.
constexpr int EntradaAsoCabecalho = 20;

}  // namespace

// Lays the page out on a four-column grid, rows 0 to 5, then hands each optional group of widgets
// to PainelRel under its bit and connects the signals.
void TFrmClientes::montaRelatorios(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    grade->addWidget(new QLabel(u("Relatório"), pagina), 0, 0);
    ComboBRelatorio = new QComboBox(pagina);
    ComboBRelatorio->setObjectName(QStringLiteral("ComboBRelatorio"));
    // Items go in the table's order, so a combo index is also an index into EntradasRelatorio();
    // AjustaRelatorio, BtnVisRelClick and BtnConvocaClick all rely on that with .at(i).
    for (const auto& e : EntradasRelatorio())
        ComboBRelatorio->addItem(e.titulo);
    ui::dropListBelow(ComboBRelatorio);
    grade->addWidget(ComboBRelatorio, 0, 1, 1, 3);

    GroupBDtaIni_Fin = new QGroupBox(u("Período"), pagina);
    GroupBDtaIni_Fin->setObjectName(QStringLiteral("GroupBDtaIni_Fin"));
    auto* periodo = new QHBoxLayout(GroupBDtaIni_Fin);
    MaskEdDtaIni = new ui::DateEdit(GroupBDtaIni_Fin);
    MaskEdDtaIni->setObjectName(QStringLiteral("MaskEdDtaIni"));
    BtnDtaIni = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnDtaIni"), GroupBDtaIni_Fin);
    MaskEdDtaFin = new ui::DateEdit(GroupBDtaIni_Fin);
    MaskEdDtaFin->setObjectName(QStringLiteral("MaskEdDtaFin"));
    BtnDtaFin = ui::namedButton(QStringLiteral("Calend"), QStringLiteral("BtnDtaFin"), GroupBDtaIni_Fin);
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
    // The mask allows two digits, so 0 to 99 copies; BtnVisRelClick reads the count with toInt,
    // which gives 0 when nothing was typed.
    MaskEdNroCopias = new QLineEdit(QStringLiteral("2"), pagina);
    MaskEdNroCopias->setObjectName(QStringLiteral("MaskEdNroCopias"));
    MaskEdNroCopias->setInputMask(QStringLiteral("99;_"));
    MaskEdNroCopias->setText(QStringLiteral("2"));
    LbExVovezedezir = new QLabel(u("Exame"), pagina);
    ComboBExVovezedezir = new QComboBox(pagina);
    ComboBExVovezedezir->setObjectName(QStringLiteral("ComboBExVovezedezir"));
    ComboBExVovezedezir->addItems(
        {u("Admissional"), u("Demissional"), u("Mudança de Função"), u("Periódico"), u("Retorno ao Trabalho")});
    // No exam is chosen at first; AjustaRelatorio picks index 3 the first time an entry with
    // FiltroFichas is shown and keeps the user's later choice.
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
    // Engineer and technicians sign by default; the coordinator box starts unchecked and disabled
    // because the engineer box starts checked, matching the handlers connected below.
    CheckBEngenhPPRA = caixaAssinatura("CheckBEngenhPPRA", "Engenheiro", true);
    CheckBTec1PPRA = caixaAssinatura("CheckBTec1PPRA", "Técnico 1", true);
    CheckBTec2PPRA = caixaAssinatura("CheckBTec2PPRA", "Técnico 2", true);
    CheckBCliMedRe = caixaAssinatura("CheckBCliMedRe", "Médico Coordenador", false);
    CheckBCliMedRe->setEnabled(false);
    grade->addWidget(PanelAssinatura, 4, 0, 1, 4);

    auto* botoes = new QHBoxLayout;
    BtnVisRel = ui::namedButton(u("&Visualizar"), QStringLiteral("BtnVisRel"), pagina);
    BtnImprRel = ui::namedButton(u("&Imprimir"), QStringLiteral("BtnImprRel"), pagina);
    BtnConvoca = ui::namedButton(u("Convocar"), QStringLiteral("BtnConvoca"), pagina);
    botoes->addStretch(1);
    for (QPushButton* b : {BtnVisRel, BtnImprRel, BtnConvoca})
        botoes->addWidget(b);
    grade->addLayout(botoes, 5, 0, 1, 4);
    // The empty row 6 takes the spare height, so the rows above keep their size at the top of the
    // page.
    grade->setRowStretch(6, 1);

    // PainelRel is built only after every widget exists, because the Filtro and Datas calls pass
    // those pointers; AjustaRelatorio later passes the entry's filtros to PainelRel->Mostra.
    PainelRel.emplace(sessao());
    PainelRel->Filtro(FiltroOrdem, {LbOrdem, ComboBOrdem});
    PainelRel->Filtro(FiltroFichas, {LbNroCopias, MaskEdNroCopias, LbExVovezedezir, ComboBExVovezedezir});
    PainelRel->Filtro(FiltroAssinaturas, {PanelAssinatura});
    PainelRel->Datas(MaskEdDtaIni, MaskEdDtaFin);

    // activated is emitted only for a choice the user makes, not for setCurrentIndex, so
    // EntraRelatorios and AjustaRelatorio call the handlers themselves after a change made in
    // code.
    on(ComboBRelatorio, &QComboBox::activated, [this] { AjustaRelatorio(); });
    on(ComboBExVovezedezir, &QComboBox::activated, [this] { ComboBExVovezedezirChange(); });
    on(BtnDtaIni, &QPushButton::clicked, [this] { BtnDtaPeriodoClick(MaskEdDtaIni, u(" Inicial")); });
    on(BtnDtaFin, &QPushButton::clicked, [this] { BtnDtaPeriodoClick(MaskEdDtaFin, u(" Final")); });
    on(BtnVisRel, &QPushButton::clicked, [this] { BtnVisRelClick(false); });
    on(BtnImprRel, &QPushButton::clicked, [this] { BtnVisRelClick(true); });
    on(BtnConvoca, &QPushButton::clicked, &TFrmClientes::BtnConvocaClick);
    // A checked engineer disables the coordinator and a checked coordinator disables the engineer;
    // a box disabled this way keeps its check, so Assinaturas also tests isEnabled.
    on(CheckBEngenhPPRA, &QCheckBox::clicked, [this] { CheckBCliMedRe->setEnabled(!CheckBEngenhPPRA->isChecked()); });
    on(CheckBCliMedRe, &QCheckBox::clicked, [this] { CheckBEngenhPPRA->setEnabled(!CheckBCliMedRe->isChecked()); });
}

// Each time the page is entered it goes back to the first entry, selects the company's provider
// and then refreshes the filters and buttons for that entry.
void TFrmClientes::EntraRelatorios() {
    common::Sessao& s = sessao();
    ComboBRelatorio->setCurrentIndex(0);
    care::SelecionaPrestadoraDaEmpresa(s);
    AjustaRelatorio();
}

// The table is built once, on the first call. Positions matter: index 15 is the annual report,
// tested by number in AjustaRelatorio and Convocacao, and index 20 is EntradaAsoCabecalho, so
// inserting or removing an entry shifts both.
const std::vector<TFrmClientes::EntradaRelatorio>& TFrmClientes::EntradasRelatorio() {
    using P = common::PeriodoExigido;
    // confere is empty by default, for entries that need no check of their own.
    const auto entrada = [](const char* titulo, unsigned filtros, P periodo, const char* relatorio,
                            std::function<void(TFrmClientes&)> confere = {}) {
        EntradaRelatorio e;
        e.titulo = u(titulo);
        e.filtros = filtros;
        e.periodo = periodo;
        e.relatorio = QString::fromLatin1(relatorio);
        e.confere = std::move(confere);
        return e;
    };
    // Without a complete period the list bills by the company's due day.
    const auto diaVencimento = [](TFrmClientes& f) {
        // The due day is needed only without a full period: with both dates filled nothing is
        // checked, while with a blank period and DiaVencimento 0 the user gets the message.
        if (!f.PainelRel->PeriodoCompleto() && f.tabela()[QStringLiteral("DiaVencimento")].AsInteger() < 1)
            f.sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Dia do Vencimento."));
    };
    static const std::vector<EntradaRelatorio> entradas{
        entrada("Listagem de Funcionários - Cobrança", FiltroOrdem, P::Opcional, "TQRLFrmFunc_Cobr", diaVencimento),
        entrada("Listagem de Funcionários - Em Atividade", FiltroOrdem, P::Nao, "TQRListFormFunciona"),
        entrada("Listagem de Funcionários - Afastados", FiltroOrdem, P::Nao, "TQRListFrmFunc_Afastados"),
        entrada("Listagem de Funcionários - Demitidos", 0, P::Nao, "TQRListFormFunciona"),
        entrada("Relatório de Histórico dos Exames Realizados", 0, P::Obrigatorio, "TQRListFrmExame_Realiz"),
        entrada("Relatório de Cobrança dos Exames Realizados", 0, P::Obrigatorio, "TQRListFrmExame_Realiz"),
        entrada("Relatório de Analise de Custos dos Exames", 0, P::Obrigatorio, "TQRListFrmExame_Custo"),
        entrada("Emissão de Carteirinha/Etiqueta", 0, P::Nao, "TQRLabelFormCarteira"),
        entrada("PPRA", FiltroAssinaturas, P::Nao, "TQRListFrmPPRA", [](TFrmClientes& f) { f.VerificaPrograma(false); }),
        entrada("PPRA - Anexo I", 0, P::Nao, "TQRListFrmReconhPPRA"),
        entrada("PPRA - Anexo II", 0, P::Nao, "TQRListFrmAcoesMet"),
        entrada("PPRA - Anexo III", 0, P::Nao, "TQRListFrmEntrega_EPI"),
        entrada("PCMSO", 0, P::Nao, "TQRListFrmPCMSO2", [](TFrmClientes& f) { f.VerificaPrograma(true); }),
        entrada("Anexo do PCMSO", 0, P::Nao, "TQRListFrmPCMSO"),
        entrada("Convocação de Funcionários", FiltroConvoca, P::Obrigatorio, "TFrmConvoca"),
        entrada("Relatório Anual ", FiltroConvoca, P::Obrigatorio, "TFrmConvoca",
                [](TFrmClientes& f) { f.VerificaRelatorioAnual(); }),
        entrada("Ficha Clínica em branco - Em Atividade", FiltroFichas, P::Nao, "TQRListFormFClinica"),
        entrada("Ficha Clínica em branco - Sem Função", FiltroFichas, P::Nao, "TQRListFormFClinica"),
        entrada("Solicitações dos Exames Complementares", FiltroFichas, P::Nao, "TQRListFormSolicEx"),
        entrada("Atestado   ASO", FiltroFichas, P::Nao, "TQRListFormAso"),
        entrada("Atestado   ASO - Só com cabeçalho", FiltroFichas, P::Nao, "TQRListFormAso"),
        entrada("Demonstrativo NTEP", 0, P::Nao, "TQRListFrmDem_NTEP"),
    };
    return entradas;
}

// Called on each choice from the list; it resets the page to that entry's defaults.
void TFrmClientes::AjustaRelatorio() {
    const int i = ComboBRelatorio->currentIndex();
    const EntradaRelatorio& e = EntradasRelatorio().at(i);
    // Both dates are cleared on every switch, so a period typed for one entry is not carried to
    // the next.
    MaskEdDtaIni->SetText(QString());
    MaskEdDtaFin->SetText(QString());
    const bool convoca = e.Mostra(FiltroConvoca);
    // The same button serves both convocation entries; only index 15 relabels it.
    BtnConvoca->setText(i == 15 ? u("Relatório Anual") : u("Convocar"));
    BtnConvoca->setEnabled(convoca);
    BtnVisRel->setEnabled(!convoca);
    BtnImprRel->setEnabled(!convoca);
    // The order goes back to index 1, "Nome", on every switch.
    ComboBOrdem->setCurrentIndex(1);
    PainelRel->Mostra(e.filtros);
    if (e.Mostra(FiltroFichas)) {
        // An exam chosen earlier is kept; only the unchosen state of -1 becomes 3, "Periódico".
        if (ComboBExVovezedezir->currentIndex() < 0)
            ComboBExVovezedezir->setCurrentIndex(3);
        // Called by hand because the setCurrentIndex above does not emit activated, and
        // CondicaoExame and TbCfg_Aten must follow the combo.
        ComboBExVovezedezirChange();
    }
}

void TFrmClientes::ComboBExVovezedezirChange() {
    const int tipo = ComboBExVovezedezir->currentIndex();
    // Any index outside 0..4, such as -1, leaves CondicaoExame empty.
    CondicaoExame = tipo >= 0 && tipo <= 4 ? QString::fromLatin1(kCondicoesExame[tipo]) : QString();
    // With no exam chosen TbCfg_Aten is left as it was; "Admissional" filters it with "R" and the
    // four other kinds with "S".
    if (tipo >= 0)
        care::FiltraCfgAtendimento(sessao(), TbCfg_Aten, tipo == 0 ? QStringLiteral("R") : QStringLiteral("S"));
}

void TFrmClientes::BtnDtaPeriodoClick(ui::DateEdit* edit, const QString& sufixo) {
    // The calendar opens on the field's date, rewritten as dd/MM/yyyy, or gets an empty string
    // when the field is blank.
    const QString atual = edit->Empty() ? QString() : common::ValidaData(edit->text()).toString(QStringLiteral("dd/MM/yyyy"));
    const QString escolhida = common::PedeData(context(), sessao().Relogio(), atual, sufixo);
    // An empty answer leaves the field as it was.
    if (!escolhida.isEmpty())
        edit->SetText(escolhida);
}

void TFrmClientes::VerificaPeriodo(bool obrigatorio) {
    // TagPeriodo is 1 while the check runs and stays 1 if it does not return; afterwards 0 means
    // both dates are filled and 1 means they are not.
    TagPeriodo = 1;
    PainelRel->VerificaPeriodo(obrigatorio);
    TagPeriodo = PainelRel->PeriodoCompleto() ? 0 : 1;
}

// The programme's document needs its dates; a customised layout has nothing to print yet: the user is told
// instead of nothing happening.
void TFrmClientes::VerificaPrograma(bool pcmso) {
    common::Sessao& s = sessao();
    // The table is opened on demand, because this check can run before anything else opened it.
    if (!TbCliAdAdm.Active())
        TbCliAdAdm.Open();
    // Either date missing, start or validity, is enough to stop.
    if (TbCliAdAdm[pcmso ? QStringLiteral("DtaPCMSO") : QStringLiteral("DtaPPRA")].IsNull() ||
        TbCliAdAdm[pcmso ? QStringLiteral("DtaValPCMSO") : QStringLiteral("DtaValPPRA")].IsNull())
        s.Msg().MsgAbortaUsuario(pcmso ? u("é obrigatório o preenchimento da Data Inicial e Final do PCMSO.")
                                       : u("é obrigatório o preenchimento da Data Inicial e Final do PPRA."));
    db::DataSet& prestadora = s.TbPrestadoraP;
    // tipo stays null when the provider table is closed or has no such field, and then the layout
    // check is skipped.
    const db::Field* tipo = prestadora.Active() ? prestadora.FindField(pcmso ? QStringLiteral("TipoPCMSO")
                                                                             : QStringLiteral("TipoPPRA"))
                                                : nullptr;
    if (tipo && tipo->AsString() == QLatin1String("1"))
        s.Msg().MsgAbortaUsuario(pcmso ? u("operação abortada. O modelo personalizado do PCMSO não está disponível.")
                                       : u("operação abortada. O modelo personalizado do PPRA não está disponível."));
}

// The entry's checks, then its report by name, with what the page holds (one not made yet answers "Em
// construção").
void TFrmClientes::BtnVisRelClick(bool imprimir) {
    const int i = ComboBRelatorio->currentIndex();
    const EntradaRelatorio& e = EntradasRelatorio().at(i);
    // Runs the entry's own checks before any options are gathered, so a failing check stops before
    // the report is made.
    PainelRel->Confere(e, *this);
    common::OpcoesRelatorio o;
    o.CodCli = tabela()[QStringLiteral("CodCli")].AsInteger();
    // The dates are passed only when both are filled; otherwise Inicio and Fim keep their
    // defaults.
    if (PainelRel->PeriodoCompleto()) {
        o.Inicio = common::ValidaData(MaskEdDtaIni->text());
        o.Fim = common::ValidaData(MaskEdDtaFin->text());
    }
    o.Ordem = ComboBOrdem->currentIndex();
    o.Copias = MaskEdNroCopias->text().trimmed().toInt();
    // -1 when no exam kind has been chosen.
    o.TipoExame = ComboBExVovezedezir->currentIndex();
    // Several entries share a report, for example TQRListFormFunciona for indices 1 and 3, and the
    // entry index is what tells them apart.
    o.Variante = i;
    o.Titulo = e.titulo;
    o.Assinaturas = Assinaturas();
    // The NTEP statement is only previewed, from either button.
    if (e.relatorio == QLatin1String("TQRListFrmDem_NTEP"))
        imprimir = false;
    // The name from the table goes through RelatorioDoModelo, so the ASO test below compares the
    // name that comes out of it.
    QString relatorio = common::RelatorioDoModelo(sessao(), e.relatorio);
    // The certificates of the active employees, in the provider's layout; the second entry the header only.
    if (relatorio == QLatin1String("TQRListFormAso")) {
        relatorio = common::RelatorioASO(sessao().TbPrestadoraP);
        o.ASO.Modo = common::ModoASO::Empresa;
        // True only for index 20; index 19 prints the whole certificate with the same report.
        o.ASO.SoCabecalho = i == EntradaAsoCabecalho;
    }
    sessao().Fabricas().ExecutaRelatorio(relatorio, sessao(),
                                         imprimir ? common::Destino::Imprimir : common::Destino::Visualizar, o);
}

// The convocation window over the current company and the page's period; for the annual report, after its
// checks, with the annual report's caption.
void TFrmClientes::BtnConvocaClick() {
    const EntradaRelatorio& e = EntradasRelatorio().at(ComboBRelatorio->currentIndex());
    PainelRel->Confere(e, *this);
    // The window is created by name, owned here and destroyed when this method returns after
    // ShowModal closes.
    std::unique_ptr<ui::Form> convoca = common::CriaFormulario(sessao(), QStringLiteral("FrmConvoca"));
    // Convocacao() reads the selected entry again, so the caption changes only for index 15.
    if (Convocacao().RelatorioAnual)
        convoca->SetCaption(u("Vesk - Geração do Relatório Anual"));
    convoca->ShowModal();
}

TFrmClientes::PedidoConvocacao TFrmClientes::Convocacao() const {
    PedidoConvocacao p;
    // A blank field gives a null QDate instead of going through ValidaData.
    p.Inicio = MaskEdDtaIni->Empty() ? QDate() : common::ValidaData(MaskEdDtaIni->text());
    p.Fim = MaskEdDtaFin->Empty() ? QDate() : common::ValidaData(MaskEdDtaFin->text());
    p.RelatorioAnual = ComboBRelatorio->currentIndex() == 15;
    return p;
}

// The query is created on the first call, on the DBConecDBVesk connection, and the same object is
// returned on every later call.
db::DataSet& TFrmClientes::FuncionariosRelatorioAnual() {
    if (!QryCliAux) {
        QryCliAux = std::make_unique<db::Query>(&sessao().DBConecDBVesk);
        QryCliAux->Name = QStringLiteral("QryCliAux");
    }
    return *QryCliAux;
}

common::AssinaturasPPRA TFrmClientes::Assinaturas() const {
    // A box the other one disabled does not sign.
    const auto assina = [](const QCheckBox* c) { return c && c->isChecked() && c->isEnabled(); };
    // Before the page is built there are no boxes, and a default value is returned.
    if (!CheckBEngenhPPRA)
        return {};
    // The first four values are the signatures; the last two are whether the engineer and
    // coordinator boxes are enabled. With the engineer checked and the coordinator disabled this
    // gives {true, Técnico 1, Técnico 2, false, true, false}.
    return {assina(CheckBEngenhPPRA), assina(CheckBTec1PPRA), assina(CheckBTec2PPRA), assina(CheckBCliMedRe),
            CheckBEngenhPPRA->isEnabled(), CheckBCliMedRe->isEnabled()};
}

// The annual report needs the company's risk grade; a company with fewer employees than its grade's minimum
// is asked whether to go on. Counted: employees admitted by the period's end and not dismissed before its
// start (those dismissed after the period count too), the same employees the report counts by sex and age.
// The shared CNAE table is not moved: the form shows it.
void TFrmClientes::VerificaRelatorioAnual() {
    common::Sessao& s = sessao();
    const auto& msg = s.Msg();
    const auto cnae = s.Banco().select(QStringLiteral("SELECT GrauRisco FROM CNAE WHERE CodCNAE = ?"),
                                       {tabela()[QStringLiteral("CodCNAE")].AsString()});
    // A company whose CNAE code has no row in CNAE cannot get a risk grade, so nothing further is
    // read.
    if (cnae.rows.isEmpty())
        msg.MsgAbortaUsuario(u("operação abortada. CNAE não encontrado."));
    const auto grau = s.Banco().select(QStringLiteral("SELECT QtdeMinFuncRelAnual FROM Parriemp WHERE GrauRisco = ?"),
                                       {cnae.rows.first().first().toString()});
    if (grau.rows.isEmpty())
        msg.MsgAbortaUsuario(u("operação abortada. Parâmentro de Grau de Risco não encontrado."));
    const QDate inicio = common::ValidaData(MaskEdDtaIni->text());
    const QDate fim = common::ValidaData(MaskEdDtaFin->text());
    const int codCli = tabela()[QStringLiteral("CodCli")].AsInteger();
    // The cast holds because FuncionariosRelatorioAnual only ever returns the db::Query it
    // created.
    auto& funcionarios = static_cast<db::Query&>(FuncionariosRelatorioAnual());
    // The query is closed before it is given the new company and period, then reopened, so the
    // report's list always matches this check's period.
    funcionarios.Close();
    care::ConsultaFuncionariosRelAnual(funcionarios, codCli, inicio, fim);
    funcionarios.Open();
    // The count is taken from the database apart from the open query, with the same company and
    // dates.
    const int quantos = care::ContaFuncionariosRelAnual(s.Banco(), codCli, inicio, fim);
    // The question is asked when the minimum is greater than or equal to the count: with a minimum
    // of 20, a company with 20 employees is asked and one with 21 is not. Declining throws
    // ui::Abort.
    if (grau.rows.first().first().toInt() >= quantos &&
        !msg.PerguntaUsuario(u("Informamos que esta empresa não tem necessidade de gerar o relatório anual devido a "
                               "quantidade de funcionários dela ser inferior a quantidade mínima exigida pelo seu Grau "
                               "de Risco.Deseja realmente prosseguir?")))
        throw ui::Abort();
}

}  // namespace registers
