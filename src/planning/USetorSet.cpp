/*
 * Dialog for one function of a sector template, edited through the shared ModeloSetor: sector and
 * function shown, a CBO lookup, the exposure time, and pages for the PPRA activity text, the
 * additional risks (FuncoSet) and the proposed control measures (FunMedCo). Page changes open the
 * matching detail table only when it is needed. Before a new function's first risk or measure is
 * inserted, the function row is posted so that the detail has its master. Risks are edited through
 * TFrmSetorRi with origin 1 and measures through the shared measure dialog; Ok posts the function,
 * and FormClose cancels a pending one and releases what was opened.
 */
#include "planning/USetorSet.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BotoesConfirma.h"
#include "common/BuscaCampos.h"
#include "common/CampoBusca.h"
#include "common/FaixaDetalhe.h"
#include "common/MedidaControle.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/TabelaEmprestada.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/ModeloSetor.h"
#include "planning/USetorRi.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"

namespace planning {

namespace {

using common::u;

bool pendenteSetorSet(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// Level handed to RestringeMedidasModelo for measures proposed for a function.
constexpr int NivelMedidaFuncao = 2;

}  // namespace

TFrmSetorSet::TFrmSetorSet(ui::Context& context, common::Sessao& sessao, ModeloSetor& modelo)
    : ui::Form(context, QStringLiteral("FrmSetorSet")), sessao_(sessao), modelo_(modelo) {}

TFrmSetorSet::~TFrmSetorSet() = default;

void TFrmSetorSet::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    SetCaption(u("Vesk - Setor de Trabalho - Função"));
    auto* layout = new QVBoxLayout(this);
    auto* painel = new QWidget(this);
    layout->addWidget(painel, 1);
    ui::ControlBuilder b(painel, &modelo_.DtsSetorSet);
    EdCodSetor = b.display(QStringLiteral("EdCodSetor"), QStringLiteral("Setor")).width(9);
    EdDscSetor = b.display(QStringLiteral("EdDscSetor")).beside().span(3);
    b.row();
    EdCodFuncao = b.display(QStringLiteral("EdCodFuncao"), u("Função")).width(9);
    EdDscFuncao = b.display(QStringLiteral("EdDscFuncao")).beside().span(3);
    b.row();
    // CBO code field with mask "9999-99", searched in TbCBO by Nom_Ocup; its edit, description and
    // search button are kept in the form's fields.
    cbo_ = std::make_unique<common::CampoBusca>(
        sessao_, b, QStringLiteral("CodCBO"), QStringLiteral("CBO"),
        common::NomesBusca{QStringLiteral("DBEdCodCBO"), QStringLiteral("EdDscCBO"), QStringLiteral("BtnBuscaCBO"),
                           QStringLiteral("9999-99;0; "), 9},
        common::TabelaBusca{sessao_.Catalogos().TbCBO, QStringLiteral("CodCBO"), QStringLiteral("Nom_Ocup"),
                            QStringLiteral("CBO"), 3, QStringLiteral("CodCBO")});
    DBEdCodCBO = cbo_->DBEdCodigo;
    EdDscCBO = cbo_->EdDescricao;
    BtnBuscaCBO = cbo_->BtnBusca;
    BtnDetalhe = b.button(QStringLiteral("cbo detalhe"), QStringLiteral("BtnDetalhe")).beside();
    b.row();
    // Exposure time is edited as hh:mm under the mask "99:99".
    DBEdTempoExposicao = b.field(QStringLiteral("TempoExposicao"), QStringLiteral("DBEdTempoExposicao"))
                             .label(u("Tempo de exposição"))
                             .mask(QStringLiteral("99:99;0; "))
                             .width(6)
                             .as<ui::DBEdit>();
    b.text(QStringLiteral("LbHoras"), QStringLiteral("hh:mm")).beside();
    b.row();
    PageCFuncoSet = new ui::PageControl(painel);
    PageCFuncoSet->setObjectName(QStringLiteral("PageCFuncoSet"));
    PageCFuncoSet->setUsesScrollButtons(false);  // every page's tab in sight
    b.add(PageCFuncoSet).span(-1).stretch();

    QWidget* atividade = PageCFuncoSet->AddPage(u("Descrição da Atividade no PPRA "));
    ui::ControlBuilder(atividade, &modelo_.DtsSetorSet)
        .field(QStringLiteral("AtividadePPRA"), QStringLiteral("DBMemoAtividadePPRA"))
        .label(QString());

    // Each detail page reports the button pressed as a ModoDetalhe, which one handler turns into
    // insert, edit or delete.
    FuncoSet = PaginaModelo(sessao_, PageCFuncoSet, QStringLiteral("Riscos Adicionais"), &modelo_.DtsFuncoSet,
                            QStringLiteral("FuncoSet"), ColunasRiscosModelo(),
                            [this](common::ModoDetalhe modo) { BtnNoFuncoSetClick(modo); });
    PintaRiscosModelo(FuncoSet->Grade, modelo_.TbFuncoSet);
    FunMedCo = PaginaModelo(sessao_, PageCFuncoSet, u("Medidas de Controle Propostas"), &modelo_.DtsFunMedCo,
                            QStringLiteral("FunMedCo"), ColunasMedidasModelo(),
                            [this](common::ModoDetalhe modo) { BtnNoFunMedCoClick(modo); });
    BtnDeAcoesMet = BotaoDetalhesMedida(*FunMedCo);

    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmSetorSet::BtnOkClick);
    on(BtnDetalhe, &QPushButton::clicked, &TFrmSetorSet::BtnDetalheClick);
    on(BtnDeAcoesMet, &QPushButton::clicked, &TFrmSetorSet::BtnDeAcoesMetClick);
    // Leaving the exposure time looks the CBO up again, as leaving the CBO does.
    on(DBEdTempoExposicao, &QLineEdit::editingFinished, [this] { cbo_->DBEdCodigoExit(); });
    on(PageCFuncoSet, &QTabWidget::currentChanged, &TFrmSetorSet::PageCFuncoSetChange);
}

// The sector name comes from the sector catalogue's current row, not from a lookup of CodSetor.
void TFrmSetorSet::FormShow() {
    db::Table& f = modelo_.TbSetorSet;
    db::Table& setores = sessao_.Catalogos().TbSetores;
    EdCodSetor->setText(f[QStringLiteral("CodSetor")].AsString());
    EdDscSetor->setText(setores[QStringLiteral("Descricao")].AsString());
    EdCodFuncao->setText(f[QStringLiteral("CodFuncao")].AsString());
    EdDscFuncao->setText(f[QStringLiteral("DscFuncao")].AsString());
    cbo_->Mostra();
    // Called directly so the page open at start has its table opened and its buttons set.
    PageCFuncoSetChange();
}

void TFrmSetorSet::BtnDetalheClick() {
    // Opens the CBO catalogue on the code stored in the function row, not on the text shown in the
    // edit.
    common::EditaPorChave(sessao_, sessao_.Catalogos().TbCBO, QString(),
                          modelo_.TbSetorSet[QStringLiteral("CodCBO")].AsString(), 3);
}

void TFrmSetorSet::PageCFuncoSetChange() {
    switch (PageCFuncoSet->ActivePageIndex()) {
    case PgRiscos:
        // Tables are opened on demand here, so a page never shown leaves its table untouched.
        modelo_.Abre(modelo_.TbFuncoSet);
        FuncoSet->AtualizaBotoes();
        break;
    case PgMedidas:
        modelo_.Abre(modelo_.TbFunMedCo);
        restringeMedidas();
        FunMedCo->AtualizaBotoes();
        // The action details button needs a current measure row.
        BtnDeAcoesMet->setEnabled(FunMedCo->TemLinha());
        break;
    default:
        break;
    }
}

void TFrmSetorSet::restringeMedidas() { RestringeMedidasModelo(sessao_, acoes_, NivelMedidaFuncao); }

// A new template function is posted before its first risk or measure, so that none is left without it.
void TFrmSetorSet::gravaFuncaoAntesDoDetalhe() {
    db::Table& f = modelo_.TbSetorSet;
    // Only an insert is posted here; a function being edited keeps its pending changes until Ok.
    if (f.State() == db::dsInsert) {
        emit modelo_.DtsSetorSet.updateData();
        f.Post();
    }
}

void TFrmSetorSet::BtnNoFuncoSetClick(common::ModoDetalhe modo) {
    db::Table& riscos = modelo_.TbFuncoSet;
    modelo_.Abre(riscos);
    if (modo == common::ModoDetalhe::Excluir) {
        // Deletes the current risk row at once, without asking the user.
        riscos.Delete();
        return;
    }
    if (modo == common::ModoDetalhe::Novo) {
        db::Table& catalogo = sessao_.Catalogos().TbRiscos;
        // Any search result but 1 aborts the click before the function is posted or a row
        // inserted.
        if (common::PesquisaTabela(sessao_, catalogo, 14, QStringLiteral("Riscos"), QStringLiteral("Descricao"),
                                   QStringLiteral("CodRisco")) != 1)
            throw ui::Abort();
        // The function is posted before the risk's insert, so the new risk has a stored function
        // to hang from.
        gravaFuncaoAntesDoDetalhe();
        riscos.Insert();
        riscos[QStringLiteral("CodRisco")].SetValue(catalogo[QStringLiteral("CodRisco")].Value());
    }
    // In edit mode the dialog opens on the current risk row unchanged; in new mode it opens on the
    // row just inserted with its risk set.
    auto dialogo = ui::Form::create<TFrmSetorRi>(sessao_.Contexto(), sessao_);
    dialogo->Configura(riscos, 1);
    dialogo->ShowModal();
}

void TFrmSetorSet::BtnNoFunMedCoClick(common::ModoDetalhe modo) {
    db::Table& medidas = modelo_.TbFunMedCo;
    modelo_.Abre(medidas);
    // On every exit, including an abort, the action details button follows whether a measure row
    // is current.
    const auto botoes = qScopeGuard([this] { BtnDeAcoesMet->setEnabled(FunMedCo->TemLinha()); });
    if (modo == common::ModoDetalhe::Excluir) {
        medidas.Delete();
        return;
    }
    if (modo == common::ModoDetalhe::Novo) {
        restringeMedidas();
        db::Table& catalogo = sessao_.Catalogos().TbAcoesMet;
        if (common::PesquisaTabela(sessao_, catalogo, 67, u("Medida de Controle Proposta para a Função"),
                                   QStringLiteral("Descricao"), QStringLiteral("CodAcoesMet")) != 1)
            throw ui::Abort();
        gravaFuncaoAntesDoDetalhe();
        // A measure already on the function is opened for editing instead of being inserted a
        // second time.
        if (!medidas.Locate(QStringLiteral("CodAcoesMet"), {catalogo[QStringLiteral("CodAcoesMet")].AsInteger()}))
            medidas.Insert();
    }
    common::MedidaControle medida;
    medida.medidas = &medidas;
    medida.titulo = u("Vesk - Medida de Controle Proposta para a Função");
    common::MostraMedidaControle(sessao_, medida);
}

void TFrmSetorSet::BtnDeAcoesMetClick() {
    // The details dialog re-applies the level restriction through the callback whenever it needs
    // it.
    DetalhaMedidaModelo(sessao_, modelo_.TbFunMedCo, [this] { restringeMedidas(); });
}

void TFrmSetorSet::BtnOkClick() {
    db::Table& f = modelo_.TbSetorSet;
    if (pendenteSetorSet(f)) {
        emit modelo_.DtsSetorSet.updateData();
        // The row is posted only if pending; Ok on an unchanged function just closes.
        f.Post();
    }
    SetModalResult(mrOk);
}

bool TFrmSetorSet::FormCloseQuery() {
    db::Table& f = modelo_.TbSetorSet;
    // Closing with Ok or with nothing pending needs no confirmation.
    if (ModalResult() == mrOk || !pendenteSetorSet(f))
        return true;
    return sessao_.Msg().ConfirmaSaidaEdicao(f);
}

void TFrmSetorSet::FormClose() {
    db::Table& f = modelo_.TbSetorSet;
    if (pendenteSetorSet(f))
        f.Cancel();
    // The risks table is closed on the way out, and the action catalogue is restored only if
    // acoes_ is set.
    modelo_.TbFuncoSet.Close();
    if (acoes_)
        acoes_->Restaura();
}

}  // namespace planning
