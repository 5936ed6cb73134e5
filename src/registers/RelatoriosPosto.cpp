/*
 * Builds and runs the workplace form's reports page. A static table gives each combo item its
 * title, the filter bits that choose the visible panels, the report name and an optional check.
 * Monta lays out and connects the widgets; ComboBRelatorioChange shows the chosen entry's panels
 * through painel_. BtnVisRelClick hands the entry to painel_ for its checks, then runs the report
 * by its layout name with the signatures chosen. Monta must run before any handler, since the
 * handlers use the widget pointers it sets.
 */
#include "registers/RelatoriosPosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/CadastroAcao.h"
#include "common/DocumentoPrograma.h"
#include "common/EntradaRelatorio.h"
#include "common/FabricasFormularios.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DropDownList.h"
#include "platform/ui/Form.h"
#include "registers/ProtocoloEntrega.h"

namespace registers {

namespace {

using common::u;

// What a document of the page shows.
constexpr unsigned FiltroPostoAssinaturas = 1u << 0;  // the PPRA's signatures

}  // namespace

// posto_ is the workplace row that the checks and report options read; it is held by reference.
RelatoriosDoPosto::RelatoriosDoPosto(common::Sessao& sessao, db::DataSet& posto)
    : sessao_(sessao), posto_(posto), painel_(sessao) {}

const std::vector<RelatoriosDoPosto::Entrada>& RelatoriosDoPosto::Entradas() {
    using P = common::PeriodoExigido;
    // Every entry is built with no required period (P::Nao).
    const auto entrada = [](const char* titulo, unsigned filtros, const char* relatorio,
                            std::function<void(RelatoriosDoPosto&)> confere = {}) {
        Entrada e;
        e.titulo = u(titulo);
        e.filtros = filtros;
        e.periodo = P::Nao;
        e.relatorio = QString::fromLatin1(relatorio);
        e.confere = std::move(confere);
        return e;
    };
    // Built once, on first call. The order must follow the Relatorio enum, because the combo index
    // is used as that value and as the report's Variante. Only PPRA and PCMSO carry a check.
    static const std::vector<Entrada> entradas{
        entrada("Listagem de Funcionários - Posto de Trabalho", 0, "TQRListFormFunciona"),
        entrada("PPRA", FiltroPostoAssinaturas, "TQRListFrmPPRA", [](RelatoriosDoPosto& r) { r.verificaPrograma(false); }),
        entrada("PPRA - Anexo I", 0, "TQRListFrmReconhPPRA"),
        entrada("PPRA - Anexo II", 0, "TQRListFrmAcoesMet"),
        entrada("PCMSO", 0, "TQRListFrmPCMSO2", [](RelatoriosDoPosto& r) { r.verificaPrograma(true); }),
        entrada("Anexo do PCMSO", 0, "TQRListFrmPCMSO"),
    };
    return entradas;
}

void RelatoriosDoPosto::Monta(ui::Form& dono, QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    grade->addWidget(new QLabel(u("Relatório"), pagina), 0, 0);
    ComboBRelatorio = new QComboBox(pagina);
    ComboBRelatorio->setObjectName(QStringLiteral("ComboBRelatorio"));
    // Items are added in the entries' order, so a combo index indexes Entradas() directly.
    for (const Entrada& e : Entradas())
        ComboBRelatorio->addItem(e.titulo);
    ui::dropListBelow(ComboBRelatorio);
    grade->addWidget(ComboBRelatorio, 0, 1, 1, 2);

    PanelAssinatura = new QGroupBox(u(">> Assinatura"), pagina);
    PanelAssinatura->setObjectName(QStringLiteral("PanelAssinatura"));
    auto* assinaturas = new QHBoxLayout(PanelAssinatura);
    const auto caixa = [&](const char* nome, const char* texto, bool marcada) {
        auto* c = new QCheckBox(u(texto), PanelAssinatura);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        assinaturas->addWidget(c);
        return c;
    };
    // A default-constructed AssinaturasPPRA gives each box its initial tick.
    const common::AssinaturasPPRA padrao;
    CheckBEngenhPPRA = caixa("CheckBEngenhPPRA", "Engenheiro", padrao.Engenheiro);
    CheckBTec1PPRA = caixa("CheckBTec1PPRA", "1º Técnico", padrao.Tecnico1);
    CheckBTec2PPRA = caixa("CheckBTec2PPRA", "2º Técnico", padrao.Tecnico2);
    CheckBCliMedRe = caixa("CheckBCliMedRe", "Médico Coord", padrao.MedicoCoordenador);
    // Starts disabled whatever its default tick; it becomes enabled only through
    // CheckBEngenhPPRAClick when the engineer box is left unticked.
    CheckBCliMedRe->setEnabled(false);
    assinaturas->addStretch(1);
    grade->addWidget(PanelAssinatura, 1, 0, 1, 3);

    auto* botoes = new QHBoxLayout;
    BtnVisRel = ui::namedButton(u("&Visualizar"), "BtnVisRel", pagina);
    BtnImprRel = ui::namedButton(u("&Imprimir"), "BtnImprRel", pagina);
    botoes->addStretch(1);
    botoes->addWidget(BtnVisRel);
    botoes->addWidget(BtnImprRel);
    grade->addLayout(botoes, 2, 0, 1, 3);
    grade->setRowStretch(3, 1);
    grade->setColumnStretch(2, 1);

    // Ties the signature panel to FiltroPostoAssinaturas, which only the PPRA entry sets.
    painel_.Filtro(FiltroPostoAssinaturas, {PanelAssinatura});

    dono.on(ComboBRelatorio, &QComboBox::currentIndexChanged, [this] { ComboBRelatorioChange(); });
    dono.on(BtnVisRel, &QPushButton::clicked, [this] { BtnVisRelClick(false); });
    dono.on(BtnImprRel, &QPushButton::clicked, [this] { BtnVisRelClick(true); });
    dono.on(CheckBEngenhPPRA, &QCheckBox::clicked, [this] { CheckBEngenhPPRAClick(); });
    dono.on(CheckBCliMedRe, &QCheckBox::clicked, [this] { CheckBCliMedReClick(); });
    // Run once so panel visibility matches the first item before any change signal.
    ComboBRelatorioChange();
}

void RelatoriosDoPosto::EntraPagina() {
    // The provider's layouts as stored now (another workstation may have changed them).
    db::Table& prestadora = sessao_.TbPrestadoraP;
    // Refreshed only when already open; verificaPrograma opens it when needed.
    if (prestadora.Active())
        prestadora.Refresh();
    // Each entry to the page starts again from the employee list.
    ComboBRelatorio->setCurrentIndex(Funcionarios);
    ComboBRelatorioChange();
}

// The current index selects the entry; painel_ shows the controls whose bits are set in its
// filtros.
void RelatoriosDoPosto::ComboBRelatorioChange() { painel_.Mostra(Entradas().at(ComboBRelatorio->currentIndex()).filtros); }

// The engineer and coordinating doctor boxes exclude each other. Ticking one disables the other,
// and unticking it enables the other again.
void RelatoriosDoPosto::CheckBEngenhPPRAClick() { CheckBCliMedRe->setEnabled(!CheckBEngenhPPRA->isChecked()); }

void RelatoriosDoPosto::CheckBCliMedReClick() { CheckBEngenhPPRA->setEnabled(!CheckBCliMedRe->isChecked()); }

common::AssinaturasPPRA RelatoriosDoPosto::Assinaturas() const {
    // A box the other one disabled does not sign.
    const auto marcada = [](const QCheckBox* c) { return c->isChecked() && c->isEnabled(); };
    // The last two values say which of the two exclusive boxes is enabled.
    return {marcada(CheckBEngenhPPRA), marcada(CheckBTec1PPRA), marcada(CheckBTec2PPRA), marcada(CheckBCliMedRe),
            CheckBEngenhPPRA->isEnabled(), CheckBCliMedRe->isEnabled()};
}

// The programme's document needs its date and validity; the provider's customised layout has nothing to
// print from here, which the user is told rather than nothing happening.
void RelatoriosDoPosto::verificaPrograma(bool pcmso) {
    const auto& msg = sessao_.Msg();
    // A null start date or a null validity date is enough for the message.
    if (posto_[pcmso ? QStringLiteral("DtaPCMSO") : QStringLiteral("DtaPPRA")].IsNull() ||
        posto_[pcmso ? QStringLiteral("DtaValPCMSO") : QStringLiteral("DtaValPPRA")].IsNull())
        msg.MsgAbortaUsuario(pcmso ? u("é obrigatório o preenchimento da Data Inicial e Final do PCMSO.")
                                   : u("é obrigatório o preenchimento da Data Inicial e Final do PPRA."));
    db::Table& prestadora = sessao_.TbPrestadoraP;
    if (!prestadora.Active())
        prestadora.Open();
    // FindField gives null when the column is absent, and then no layout check runs. Only the
    // value "1" counts, and only when the provider table has rows.
    const db::Field* tipo = prestadora.FindField(pcmso ? QStringLiteral("TipoPCMSO") : QStringLiteral("TipoPPRA"));
    if (tipo && !prestadora.IsEmpty() && tipo->AsString() == QLatin1String("1"))
        msg.MsgAbortaUsuario(pcmso ? u("operação abortada. O modelo personalizado do PCMSO não está disponível.")
                                   : u("operação abortada. O modelo personalizado do PPRA não está disponível."));
}

// The document's own checks, then the document by name.
void RelatoriosDoPosto::BtnVisRelClick(bool imprimir) {
    const int i = ComboBRelatorio->currentIndex();
    const Entrada& e = Entradas().at(i);
    // Given the entry, whose confere is verificaPrograma for PPRA and PCMSO and empty for the
    // others.
    painel_.Confere(e, *this);
    common::OpcoesRelatorio o;
    o.CodCli = posto_[QStringLiteral("CodCli")].AsInteger();
    o.CodPosto = posto_[QStringLiteral("CodPosto")].AsInteger();
    // Variante is the combo index, i.e. the Relatorio value of the entry.
    o.Variante = i;
    o.Titulo = e.titulo;
    o.Assinaturas = Assinaturas();
    // The layout name goes through RelatorioDoModelo with the session before the report is run.
    sessao_.Fabricas().ExecutaRelatorio(common::RelatorioDoModelo(sessao_, e.relatorio), sessao_,
                                        imprimir ? common::Destino::Imprimir : common::Destino::Visualizar, o);
}

void RelatoriosDoPosto::LbImprProtocPPRAClick(bool pcmso, QWidget* entrega) {
    // Focus moves to the delivery edit, when one was passed, before the message, so the user lands
    // on the missing field.
    if (posto_[pcmso ? QStringLiteral("DtaEntPCMSO") : QStringLiteral("DtaEntPPRA")].IsNull()) {
        if (entrega)
            entrega->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é necessário informar a Data da Entrega."));
    }
    // posto_ itself is passed as the row, so values still being typed are printed.
    VisualizaProtocoloPrograma(sessao_, posto_, posto_[QStringLiteral("CodCli")].AsInteger(),
                               posto_[QStringLiteral("CodPosto")].AsInteger(), pcmso);
}

}  // namespace registers
