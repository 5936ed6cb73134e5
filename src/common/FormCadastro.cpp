#include "common/FormCadastro.h"

#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/EngineHelpers.h"
#include "common/UCalend.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"

namespace common {

namespace {

bool pendenteCadastro(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

}  // namespace

FormCadastro::FormCadastro(ui::Context& context, Sessao& sessao, const QString& nomeFormulario, db::Table& tabela,
                           const QString& nomeRegistro)
    : ui::Form(context, nomeFormulario), DtsTabela(&tabela), sessao_(sessao), tabela_(tabela),
      nomeRegistro_(nomeRegistro) {
    // A row saved or given back while the form stays open (a button that saves at once, a step of another form that
    // posts the row) is at rest again: the caption says so, as the edit rule said "Alterando Registro" when it began.
    connect(&DtsTabela, &db::DataSource::stateChanged, this, [this] {
        if (tabela_.State() == db::dsBrowse)
            MostraModo();
    });
}

void FormCadastro::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    painel_ = new QWidget(this);
    painel_->setObjectName(QStringLiteral("PanelDados"));
    layout->addWidget(painel_, 1);
    const BotoesConfirma botoes = MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &FormCadastro::BtnOkClick);
    MontaControles();
}

void FormCadastro::showEvent(QShowEvent* event) {
    if (Padroes.declarados() && !event->spontaneous() && tabela_.State() == db::dsInsert)
        run([this] { AplicaPadroes(sessao_, tabela_, Padroes); });
    ui::Form::showEvent(event);
}

void FormCadastro::FormShow() { MostraModo(); }

void FormCadastro::MostraModo() {
    const QString modo = tabela_.State() == db::dsInsert ? QStringLiteral(" - Incluindo Novo Registro")
                         : tabela_.State() == db::dsEdit ? QStringLiteral(" - Alterando Registro")
                                                         : QStringLiteral(" - Visualizando Registro");
    SetCaption(QStringLiteral("Vesk - ") + nomeRegistro_ + modo);
}

const db::DataSet* FormCadastro::Pendente() { return pendenteCadastro(tabela_) ? &tabela_ : nullptr; }

void FormCadastro::BtnOkClick() {
    if (Pendente()) {
        // Companion tables are saved with the row: it goes into edit (rights, lock, transaction) for them.
        if (!pendenteCadastro(tabela_))
            tabela_.Edit();
        // The control with the focus hands over what is being typed (the dataset's updateData), then the
        // form's checks run on the complete row.
        emit DtsTabela.updateData();
        VerificaGravacao();
        try {
            Grava();  // a refused post throws: the guard shows it and the form, row and typing stay
        } catch (const ErroDescarte&) {
            // The post went through but its unit was undone whole (its commit refused): the row the form showed
            // is gone or back as it was, and the table shows another. After the one message the form closes as
            // cancelled, never showing or confirming a record that was not saved.
            SetModalResult(mrCancel);
            throw;
        }
    }
    SetModalResult(mrOk);
}

void FormCadastro::Grava() { tabela_.Post(); }

bool FormCadastro::FormCloseQuery() {
    const db::DataSet* alterada = Pendente();
    if (ModalResult() == mrOk || !alterada)
        return true;
    if (!sessao_.Msg().ConfirmaSaidaEdicao(*alterada))
        return false;
    // The companion tables are the form's own to cancel as it closes.
    if (pendenteCadastro(tabela_)) {
        try {
            tabela_.Cancel();
        } catch (const ErroDescarte& e) {
            // The undo the disk refused is owed by the connection and made once there is room: the cancel stands,
            // said once, and the form closes at this press.
            const ErroDescarte recusa = e;
            run([&] { throw recusa; });
        }
    }
    return true;
}

void FormCadastro::FormClose() {
    sessao_.RetornoDialogo = ModalResult() == mrOk ? 1 : 2;
    // An end by any other way (an error included) leaves no row pending.
    if (pendenteCadastro(tabela_)) {
        try {
            tabela_.Cancel();
        } catch (...) {
            os::logSwallowed("cancelling a register's row left in edit as its form closed");
        }
    }
}

void FormCadastro::TabelaEmEdicao() {
    if (tabela_.State() == db::dsBrowse)
        tabela_.Edit();
}

void FormCadastro::PedeDataTabela(const QString& campo, const QString& sufixo) {
    TabelaEmEdicao();
    PedeDataCampo(context(), sessao_.Relogio(), tabela_[campo], sufixo);
}

}  // namespace common
