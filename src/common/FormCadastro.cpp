#include "common/FormCadastro.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/Table.h"

namespace common {

namespace {

bool pendente(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

}  // namespace

FormCadastro::FormCadastro(ui::Context& context, Sessao& sessao, const QString& nomeFormulario, db::Table& tabela,
                           const QString& nomeRegistro)
    : ui::Form(context, nomeFormulario), DtsTabela(&tabela), sessao_(sessao), tabela_(tabela),
      nomeRegistro_(nomeRegistro) {}

void FormCadastro::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    painel_ = new QWidget(this);
    painel_->setObjectName(QStringLiteral("PanelDados"));
    layout->addWidget(painel_, 1);
    auto* botoes = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("&Confirma"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    for (QPushButton* b : {BtnOk, BtnCancelar})
        b->setAutoDefault(false);
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    layout->addLayout(botoes);
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
    SetButtonModalResult(BtnCancelar, mrCancel);
    on(BtnOk, &QPushButton::clicked, &FormCadastro::BtnOkClick);
    MontaControles();
}

void FormCadastro::FormShow() {
    const QString modo = tabela_.State() == db::dsInsert ? QStringLiteral(" - Incluindo Novo Registro")
                         : tabela_.State() == db::dsEdit ? QStringLiteral(" - Alterando Registro")
                                                         : QStringLiteral(" - Visualizando Registro");
    SetCaption(QStringLiteral("Vesk - ") + nomeRegistro_ + modo);
}

void FormCadastro::BtnOkClick() {
    if (pendente(tabela_)) {
        // The control with the focus hands over what is being typed (the dataset's updateData), then the
        // form's checks run on the complete row.
        emit DtsTabela.updateData();
        VerificaGravacao();
        tabela_.Post();  // a refusal throws: the guard shows it and the form, row and typing stay
    }
    SetModalResult(mrOk);
}

bool FormCadastro::FormCloseQuery() {
    if (ModalResult() == mrOk || !pendente(tabela_))
        return true;
    if (!sessao_.Msg().ConfirmaSaidaEdicao(tabela_))
        return false;
    tabela_.Cancel();
    return true;
}

void FormCadastro::FormClose() {
    sessao_.RetornoDialogo = ModalResult() == mrOk ? 1 : 2;
    // An end by any other way (an error included) leaves no row pending.
    if (pendente(tabela_)) {
        try {
            tabela_.Cancel();
        } catch (...) {
        }
    }
}

}  // namespace common
