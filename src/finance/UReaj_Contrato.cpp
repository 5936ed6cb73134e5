/*
 * Collects an optional due-date range and three options, asks for confirmation, and passes the
 * work to ReajustaContratos. That call receives the standard percentage, a callback that asks
 * whether to retry a company that could not be updated, and a progress callback for the bar. The
 * counts it returns decide which of three closing messages the user sees. The progress bar is
 * shown only while the run lasts.
 */
#include "finance/UReaj_Contrato.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/TextHelpers.h"
#include "common/Utf8.h"
#include "finance/CalendarioCampo.h"
#include "finance/regras/ReajusteContratos.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {
using common::u;
}

TFrmReaj_Contrato::TFrmReaj_Contrato(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmReaj_Contrato")), sessao_(sessao) {}

void TFrmReaj_Contrato::FormCreate() {
    SetCaption(u("Vesk - Reajuste de Contratos"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);
    ui::ControlBuilder b(grade);
    b.text("LbVencimento", u("Vencimento de Contratos"));
    b.row();
    MaskEdDtaIni = b.edit("MaskEdDtaIni", u("Data Inicial")).mask(QStringLiteral("99/99/9999;1; ")).width(10);
    BtnDtaInicio = b.button(u("Calend"), "BtnDtaInicio").packed();
    MaskEdDtaFin = b.edit("MaskEdDtaFin", u("Data Final")).mask(QStringLiteral("99/99/9999;1; ")).width(10);
    BtnDtaFinal = b.button(u("Calend"), "BtnDtaFinal").packed();
    b.row();
    const auto caixa = [&](const char* nome, const char* texto) {
        auto* c = new QCheckBox(u(texto), this);
        c->setObjectName(QString::fromLatin1(nome));
        b.add(c).span(4);
        b.row();
        return c;
    };
    CheckBAtrasado = caixa("CheckBAtrasado", "Inclui os Contratos Atrasados");
    CheckBDtaFinContrato = caixa("CheckBDtaFinContrato", "Renova Data Final do Contrato");
    CheckBExComplementares = caixa("CheckBExComplementares", "Reajusta Exames Complementares");
    LbPctPadrao = b.text("LbPctPadrao", u("Percentual Padrão de Reajuste de Contrato")).span(4);
    b.row();
    BtnReajuste = b.button(u("Reajustar Contratos"), "BtnReajuste");
    b.row();
    PrgBar01 = new QProgressBar(this);
    PrgBar01->setObjectName(QStringLiteral("PrgBar01"));
    PrgBar01->hide();
    layout->addWidget(PrgBar01);
    BtnOk = ui::namedButton(u("&Fechar"), QStringLiteral("BtnOk"), this);
    layout->addWidget(BtnOk, 0, Qt::AlignRight);
    on(BtnOk, &QPushButton::clicked, [this] { Close(); });
    on(BtnReajuste, &QPushButton::clicked, &TFrmReaj_Contrato::BtnReajusteClick);
    on(BtnDtaInicio, &QPushButton::clicked, [this] { BtnDtaInicioClick(MaskEdDtaIni, QStringLiteral(" Inicial")); });
    on(BtnDtaFinal, &QPushButton::clicked, [this] { BtnDtaInicioClick(MaskEdDtaFin, QStringLiteral(" Final")); });
}

db::Currency TFrmReaj_Contrato::percentualPadrao() const {
    const double pct = sessao_.ParametrosSistema()[QStringLiteral("PctReajuste")].AsFloat();
    // A zero or negative PctReajuste gives an empty Currency; a positive one is rounded to two
    // places, so 5.127 becomes 5.13.
    return pct > 0 ? db::Currency::fromDouble(pct).round(2) : db::Currency();
}

void TFrmReaj_Contrato::FormShow() {
    // The label shows the parameter's display text, not the rounded value that percentualPadrao
    // passes to the run.
    LbPctPadrao->setText(u("Percentual Padrão de Reajuste de Contrato") + QLatin1Char(' ') +
                         sessao_.ParametrosSistema()[QStringLiteral("PctReajuste")].DisplayText());
}

void TFrmReaj_Contrato::BtnDtaInicioClick(ui::MaskEdit* data, const QString& sufixo) {
    CalendarioCampo(sessao_, context(), data, sufixo);
}

void TFrmReaj_Contrato::BtnReajusteClick() {
    const common::Mensagens& msg = sessao_.Msg();
    if (!msg.PerguntaUsuario(u("deseja realmente Reajustar os Contratos?")))
        return;
    FiltroReajuste filtro;
    filtro.atrasados = CheckBAtrasado->isChecked();
    filtro.renovaDataFinal = CheckBDtaFinContrato->isChecked();
    filtro.examesComplementares = CheckBExComplementares->isChecked();
    // SoNumeros keeps only digits, so a blank mask gives an empty string. Both dates must be typed
    // to filter by period; with only one typed, the run falls through to the all-contracts
    // question.
    if (!common::SoNumeros(MaskEdDtaIni->text()).isEmpty() && !common::SoNumeros(MaskEdDtaFin->text()).isEmpty()) {
        try {
            filtro.inicial = common::ValidaData(MaskEdDtaIni->text());
            filtro.final = common::ValidaData(MaskEdDtaFin->text());
        } catch (const common::DateError& e) {
            // A date that does not parse stops the run with the parser's message.
            msg.MsgAbortaUsuario(QString::fromStdString(e.what()));
        }
        // Example: a start of 10/05/2024 and an end of 01/05/2024 are refused.
        if (filtro.inicial > filtro.final) {
            MaskEdDtaIni->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Data inicial não pode ser maior que a Data Final."));
        }
    } else if (!msg.PerguntaUsuario(u("você não selecionou nenhuma Data de Vencimento, dessa forma o sistema irá "
                                      "reajustar todos os contratos. Deseja realmente Reajustar TODOS OS CONTRATOS?"))) {
        return;
    }
    // The wait cursor lasts until the method returns.
    ui::WaitCursor espera;
    PrgBar01->show();
    // The bar is reset and hidden on every way out, including when the run throws.
    const auto esconde = qScopeGuard([this] {
        PrgBar01->reset();
        PrgBar01->hide();
    });
    const ResultadoReajuste feito = ReajustaContratos(
        sessao_, filtro, percentualPadrao(),
        [&msg](const QString& nome) {
            // The answer decides whether the run tries that company again; nome is the company
            // that failed.
            return msg.PerguntaUsuario(u("A T E N Ç Ã O. O sistema não conseguiu atualizar a Empresa \"") + nome +
                                       u("\", provavelmente existe outro usuário alterando este registro. Tenta "
                                         "novamente ?"));
        },
        [this](int posicao, int total) {
            // The maximum is set on every call because the total is known only inside the run.
            PrgBar01->setMaximum(total);
            PrgBar01->setValue(posicao);
        });
    // A run that changed nothing must not read as done.
    if (feito.reajustados > 0)
        msg.MsgUsuario(u("Operação realizada com êxito."));
    else if (feito.selecionados == 0)
        msg.MsgUsuario(u("Nenhum contrato foi reajustado: nenhuma empresa com contrato ativo e reajuste automático "
                         "está na seleção."));
    else
        msg.MsgUsuario(u("Nenhum contrato foi reajustado: as empresas selecionadas não têm percentual de reajuste "
                         "maior que zero e o Percentual Padrão de Reajuste de Contrato também é zero."));
}

}  // namespace finance
