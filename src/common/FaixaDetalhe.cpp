#include "common/FaixaDetalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

#include <utility>

#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

namespace common {

FaixaDetalhe::FaixaDetalhe(Sessao& sessao, ui::ControlBuilder& b, db::DataSource* fonte, const Detalhe& detalhe,
                           std::function<void(ModoDetalhe)> acao)
    : sessao_(sessao), fonte_(fonte), direito_(detalhe.direito), acao_(std::move(acao)) {
    auto* faixa = new QWidget;
    faixa->setObjectName(QStringLiteral("Faixa") + detalhe.nome);
    auto* linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    Grade = new ui::DBGrid(fonte, faixa);
    Grade->setObjectName(QStringLiteral("DBGrid") + detalhe.nome);
    Grade->SetColumns(detalhe.colunas);
    Grade->SetReadOnly(true);
    linha->addWidget(Grade, 1);
    auto* botoes = new QGridLayout;
    linha->addLayout(botoes);
    ui::ControlBuilder coluna(botoes);
    BtnNovo = coluna.button(QStringLiteral("&Novo"), QStringLiteral("BtnNo") + detalhe.nome);
    if (detalhe.editar) {
        coluna.row();
        BtnEditar = coluna.button(QStringLiteral("&Editar"), QStringLiteral("BtnEd") + detalhe.nome);
    }
    coluna.row();
    BtnExcluir = coluna.button(QStringLiteral("E&xcluir"), QStringLiteral("BtnEx") + detalhe.nome);
    botoes->setRowStretch(botoes->rowCount(), 1);
    const std::pair<QPushButton*, ModoDetalhe> modos[] = {
        {BtnNovo, ModoDetalhe::Novo}, {BtnEditar, ModoDetalhe::Editar}, {BtnExcluir, ModoDetalhe::Excluir}};
    for (const auto& par : modos) {
        QPushButton* botaoModo = par.first;
        const ModoDetalhe modo = par.second;
        if (!botaoModo)
            continue;
        connect(botaoModo, &QPushButton::clicked, this,
                [this, botaoModo, modo] { ui::runInForm(botaoModo, [this, modo] { Executa(modo); }); });
    }
    b.add(faixa).span(-1).stretch();

    connect(Grade, &QAbstractItemView::doubleClicked, this, [this] {
        if (TemLinha())
            ui::runInForm(Grade, [this] { Executa(ModoDetalhe::Editar); });
    });
    connect(fonte, &db::DataSource::dataChanged, this, &FaixaDetalhe::AtualizaBotoes);
    connect(fonte, &db::DataSource::stateChanged, this, &FaixaDetalhe::AtualizaBotoes);
    AtualizaBotoes();
}

bool FaixaDetalhe::TemLinha() const {
    const db::DataSet* ds = fonte_->DataSet();
    return ds && ds->Active() && !ds->IsEmpty();
}

void FaixaDetalhe::AtualizaBotoes() {
    const bool tem = TemLinha();
    for (QPushButton* b : {BtnEditar, BtnExcluir}) {
        if (b)
            b->setEnabled(tem);
    }
}

void FaixaDetalhe::Executa(ModoDetalhe modo) {
    Grade->setFocus();
    const auto depois = qScopeGuard([this] { AtualizaBotoes(); });
    if (modo != ModoDetalhe::Novo && !TemLinha())
        return;
    if (Antes)
        Antes();
    const auto direito = [this](int nivel) {
        if (!direito_.isEmpty())
            VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              sessao_.TbUsuarioConect[direito_], nivel, true, true);
    };
    if (modo == ModoDetalhe::Novo)
        direito(LerEditarIncluir);
    if (modo == ModoDetalhe::Excluir) {
        direito(Completo);
        if (!sessao_.Msg().PerguntaUsuario(QStringLiteral("deseja realmente excluir ( Deletar ) este registro ?")))
            throw ui::Abort();
    }
    acao_(modo);
}

}  // namespace common
