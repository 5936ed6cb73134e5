/*
 * Builds a detail's grid and its Novo/Editar/Excluir buttons over a data source, in one of two
 * ways. It can lay them as one strip on a builder's row, or hand them to the form through `Grade`
 * and `Botoes`. Both public constructors share the private one and `monta`. Every click funnels
 * through `Executa`, which runs `Antes`, the rights check or `confere`, the delete question, and
 * then the mode's action. `AtualizaBotoes` keeps Editar/Excluir enabled only while the source's
 * dataset has a row.
 */
#include "common/FaixaDetalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

#include <array>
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

// `acao` may be empty here; the AcoesDetalhe constructor fills it in afterwards.
FaixaDetalhe::FaixaDetalhe(Sessao& sessao, db::DataSource* fonte, const Detalhe& detalhe,
                           std::function<void(ModoDetalhe)> acao)
    : sessao_(sessao),
      fonte_(fonte),
      direito_(detalhe.direito),
      pergunta_(detalhe.pergunta),
      confere_(detalhe.confere),
      acao_(std::move(acao)) {}

FaixaDetalhe::FaixaDetalhe(Sessao& sessao, ui::ControlBuilder& b, db::DataSource* fonte, const Detalhe& detalhe,
                           std::function<void(ModoDetalhe)> acao)
    : FaixaDetalhe(sessao, fonte, detalhe, std::move(acao)) {
    auto* faixa = new QWidget;
    faixa->setObjectName(QStringLiteral("Faixa") + detalhe.nome);
    auto* linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    auto* botoes = new QGridLayout;
    ui::ControlBuilder coluna(botoes);
    bool primeiro = true;
    // Novo and Excluir are always built on a builder's row. Each button after the first calls
    // row() first, so the buttons stack in one column.
    monta(faixa, detalhe, {true, detalhe.editar, true}, [&](QPushButton* botao) {
        if (!std::exchange(primeiro, false))
            coluna.row();
        coluna.add(botao);
    });
    linha->addWidget(Grade, 1);
    linha->addLayout(botoes);
    // The empty stretch row after the last button pushes the buttons to the top of the column.
    botoes->setRowStretch(botoes->rowCount(), 1);
    b.add(faixa).span(-1).stretch();
}

FaixaDetalhe::FaixaDetalhe(Sessao& sessao, QWidget* pai, db::DataSource* fonte, const Detalhe& detalhe,
                           AcoesDetalhe acoes)
    : FaixaDetalhe(sessao, fonte, detalhe, {}) {
    // A mode gets a button only when it has a handler, and Editar also needs `detalhe.editar`.
    const bool modos[] = {bool(acoes.novo), acoes.editar && detalhe.editar, bool(acoes.excluir)};
    editaNoDuploClique_ = acoes.editar && !detalhe.gradeEditavel;  // a grid typed in keeps its double click
    acao_ = [acoes = std::move(acoes)](ModoDetalhe modo) {
        switch (modo) {
        case ModoDetalhe::Novo: return acoes.novo();
        case ModoDetalhe::Editar: return acoes.editar();
        case ModoDetalhe::Excluir: return acoes.excluir();
        }
    };
    Botoes = new QHBoxLayout;
    monta(pai, detalhe, {modos[0], modos[1], modos[2]}, [this](QPushButton* botao) { Botoes->addWidget(botao); });
    Botoes->addStretch(1);
}

void FaixaDetalhe::monta(QWidget* pai, const Detalhe& detalhe, std::array<bool, 3> modos,
                         const std::function<void(QPushButton*)>& coloca) {
    Grade = new ui::DBGrid(fonte_, pai);
    // With no explicit name the grid is named prefix plus detail name, for example "DBGrid" +
    // "Engenh" gives "DBGridEngenh".
    Grade->setObjectName(detalhe.grade.isEmpty() ? detalhe.nomes.grade + detalhe.nome : detalhe.grade);
    Grade->SetColumns(detalhe.colunas);
    Grade->SetReadOnly(!detalhe.gradeEditavel);
    struct Botao {
        // The member reference lets the loop store each button it builds; a mode that is skipped
        // leaves its member null.
        QPushButton*& membro;
        const char* texto;
        const QString& prefixo;
        ModoDetalhe modo;
    };
    const Botao botoes[] = {{BtnNovo, "&Novo", detalhe.nomes.novo, ModoDetalhe::Novo},
                            {BtnEditar, "&Editar", detalhe.nomes.editar, ModoDetalhe::Editar},
                            {BtnExcluir, "E&xcluir", detalhe.nomes.excluir, ModoDetalhe::Excluir}};
    for (std::size_t i = 0; i < std::size(botoes); ++i) {
        if (!modos[i])
            continue;
        const Botao& b = botoes[i];
        // The button names follow the same pattern: "BtnEd" + "Engenh" gives "BtnEdEngenh".
        QPushButton* botao = ui::namedButton(QString::fromLatin1(b.texto), b.prefixo + detalhe.nome, pai);
        b.membro = botao;
        coloca(botao);
        const ModoDetalhe modo = b.modo;
        // Going through runInForm means an Abort or error from the checks is handled by the
        // button's form rather than escaping the slot.
        connect(botao, &QPushButton::clicked, this,
                [this, botao, modo] { ui::runInForm(botao, [this, modo] { Executa(modo); }); });
    }
    connect(Grade, &QAbstractItemView::doubleClicked, this, [this] {
        if (editaNoDuploClique_ && TemLinha())
            ui::runInForm(Grade, [this] { Executa(ModoDetalhe::Editar); });
    });
    // Data and state changes both refresh the buttons, and the direct call sets them right at
    // construction.
    connect(fonte_, &db::DataSource::dataChanged, this, &FaixaDetalhe::AtualizaBotoes);
    connect(fonte_, &db::DataSource::stateChanged, this, &FaixaDetalhe::AtualizaBotoes);
    AtualizaBotoes();
}

bool FaixaDetalhe::TemLinha() const {
    const db::DataSet* ds = fonte_->DataSet();
    // This is false with no dataset, a closed one, or an empty one.
    return ds && ds->Active() && !ds->IsEmpty();
}

void FaixaDetalhe::AtualizaBotoes() {
    const bool tem = TemLinha();
    // Novo is never disabled, and buttons that were not built are skipped.
    for (QPushButton* b : {BtnEditar, BtnExcluir}) {
        if (b)
            b->setEnabled(tem);
    }
}

void FaixaDetalhe::Executa(ModoDetalhe modo) {
    Grade->setFocus();
    // The scope guard refreshes the buttons on every exit, including an early return or a throw
    // from a check or handler.
    const auto depois = qScopeGuard([this] { AtualizaBotoes(); });
    // Edit and delete on an empty grid return without doing anything; only new runs.
    if (modo != ModoDetalhe::Novo && !TemLinha())
        return;
    if (Antes)
        Antes();
    // `confere_` fully replaces the register's rights check. That check covers only new and
    // delete, each with its own level, and never edit.
    if (confere_) {
        confere_(modo);
    } else if (!direito_.isEmpty() && modo != ModoDetalhe::Editar) {
        VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                          sessao_.TbUsuarioConect[direito_], modo == ModoDetalhe::Novo ? LerEditarIncluir : Completo,
                          true, true);
    }
    // Answering No throws ui::Abort, so the delete handler never runs.
    if (modo == ModoDetalhe::Excluir && !pergunta_.isEmpty() && !sessao_.Msg().PerguntaUsuario(pergunta_))
        throw ui::Abort();
    acao_(modo);
}

}  // namespace common
