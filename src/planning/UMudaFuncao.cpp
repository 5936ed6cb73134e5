/*
 * Builds and runs the function-move dialog: FormCreate lays out the read-only current place and
 * the three destination lists, and FormShow reads the current place, sector and function from the
 * company's function row and fills the lists. The place and sector handlers rebuild the lists
 * below them through listaSetores then listaFuncoes, with postoLista_ and setorLista_ recording
 * what each list was built for. BtnOkClick checks the choice and asks for confirmation by
 * procedure. Then move runs the MudancaFuncao step that the procedure picks, inside one undoable
 * unit on DBConecDBVesk2.
 */
#include "planning/UMudaFuncao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/HistoricoPPP.h"
#include "planning/regras/MudancaFuncao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

using common::u;

// Runs sql with params on DBConecDBVesk2 and keeps the first column as the code and the second as
// the name, in the query's order; no rows give an empty list.
QList<TFrmMudaFuncao::Item> mudaLista(common::Sessao& sessao, const QString& sql, const QVariantMap& params) {
    db::Query q(&sessao.DBConecDBVesk2);
    common::AbreSQL(q, sql, params);
    QList<TFrmMudaFuncao::Item> r;
    for (q.First(); !q.Eof(); q.Next())
        r << TFrmMudaFuncao::Item{q.Fields().at(0)->AsInteger(), q.Fields().at(1)->AsString()};
    return r;
}

// Refills the combo with each item's name and puts the code in as item data, then selects the item
// holding codigo; for a code absent from the list, findData gives -1, so nothing is selected.
void mudaPreenche(QComboBox* lista, const QList<TFrmMudaFuncao::Item>& itens, int codigo) {
    lista->clear();
    for (const TFrmMudaFuncao::Item& i : itens)
        lista->addItem(i.Nome, i.Codigo);
    lista->setCurrentIndex(lista->findData(codigo));
}

// A read-only edit named for lookup by object name, for the fields the user only reads.
QLineEdit* mudaSoLeitura(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

}  // namespace

TFrmMudaFuncao::TFrmMudaFuncao(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto, Entrada entrada)
    : ui::Form(context, QStringLiteral("FrmMudaFuncao")), sessao_(sessao), contexto_(contexto), entrada_(entrada) {}

void TFrmMudaFuncao::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    SetCaption(u("Vesk - Planejamento Vovezedezir - Assistente de Mudança de Função"));
    resize(656, height());
    auto* layout = new QVBoxLayout(this);

    GBAtual = new QGroupBox(QStringLiteral("Local de Trabalho Atual"), this);
    auto* atual = new QGridLayout(GBAtual);
    EdPostoAtual = mudaSoLeitura(GBAtual, "EdPostoAtual");
    EdCodSetor = mudaSoLeitura(GBAtual, "EdCodSetor");
    EdDscSetor = mudaSoLeitura(GBAtual, "EdDscSetor");
    EdCodFuncao = mudaSoLeitura(GBAtual, "EdCodFuncao");
    EdDscFuncao = mudaSoLeitura(GBAtual, "EdDscFuncao");
    atual->addWidget(new QLabel(QStringLiteral("Local"), GBAtual), 0, 0);
    atual->addWidget(EdPostoAtual, 0, 1, 1, 2);
    atual->addWidget(new QLabel(QStringLiteral("Setor"), GBAtual), 1, 0);
    atual->addWidget(EdCodSetor, 1, 1);
    atual->addWidget(EdDscSetor, 1, 2);
    atual->addWidget(new QLabel(u("Função"), GBAtual), 2, 0);
    atual->addWidget(EdCodFuncao, 2, 1);
    atual->addWidget(EdDscFuncao, 2, 2);
    layout->addWidget(GBAtual);

    GBNovo = new QGroupBox(QStringLiteral("Novo Local de Trabalho"), this);
    auto* novo = new QGridLayout(GBNovo);
    // Creates a destination combo into the given member pointer and names it after that member.
    const auto lista = [&](QComboBox*& c, const char* nome) {
        c = new QComboBox(GBNovo);
        c->setObjectName(QString::fromLatin1(nome));
    };
    lista(DBLookupCBPostoTra, "DBLookupCBPostoTra");
    lista(DBLookupCBSetorTra, "DBLookupCBSetorTra");
    lista(DBLookupCBFuncaoST, "DBLookupCBFuncaoST");
    EdEmpresa = mudaSoLeitura(GBNovo, "EdEmpresa");
    novo->addWidget(new QLabel(QStringLiteral("Local"), GBNovo), 0, 0);
    novo->addWidget(DBLookupCBPostoTra, 0, 1);
    // Shares the place list's grid cell: FormShow hides one of the two, the list at the company
    // itself and this edit at a workplace.
    novo->addWidget(EdEmpresa, 0, 1);
    novo->addWidget(new QLabel(QStringLiteral("Setor"), GBNovo), 1, 0);
    novo->addWidget(DBLookupCBSetorTra, 1, 1);
    novo->addWidget(new QLabel(u("Função"), GBNovo), 2, 0);
    novo->addWidget(DBLookupCBFuncaoST, 2, 1);
    // The lists take the width the company's name takes at the head office, also where that edit is hidden.
    novo->setColumnStretch(1, 1);
    layout->addWidget(GBNovo);

    LbQtdeFunciona = new QLabel(this);
    LbQtdeFunciona->setObjectName(QStringLiteral("LbQtdeFunciona"));
    layout->addWidget(LbQtdeFunciona);
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;

    // activated fires only on a user's pick, so the setCurrentIndex calls in the fill and close-up
    // code never re-enter these handlers; the function list needs none, as no list hangs below it.
    on(BtnOk, &QPushButton::clicked, &TFrmMudaFuncao::BtnOkClick);
    on(DBLookupCBPostoTra, &QComboBox::activated, &TFrmMudaFuncao::DBLookupCBPostoTraCloseUp);
    on(DBLookupCBSetorTra, &QComboBox::activated, &TFrmMudaFuncao::DBLookupCBSetorTraCloseUp);
}

void TFrmMudaFuncao::FormShow() {
    // The three codes read here are the source of the move, the preselected place and the values
    // for the same-place check in BtnOkClick.
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    const db::Table& funcao = pl.TbFuncaoST;
    codPosto_ = funcao[QStringLiteral("CodPosto")].AsInteger();
    codSetor_ = funcao[QStringLiteral("CodSetor")].AsInteger();
    codFuncao_ = funcao[QStringLiteral("CodFuncao")].AsInteger();
    const int codCli = contexto_.CodCli();
    // Looks up one name by code; CLI is bound only where the SQL names it, and a code with no row
    // yields an empty name through value(0)'s default Item.
    const auto nome = [&](const QString& sql, int codigo) {
        QVariantMap p{{QStringLiteral("C"), codigo}};
        if (sql.contains(QLatin1String(":CLI")))
            p.insert(QStringLiteral("CLI"), codCli);
        return mudaLista(sessao_, sql, p).value(0).Nome;
    };
    const QString empresa = nome(QStringLiteral("SELECT CodCli, Nome FROM CLIENTES WHERE CodCli = :C"), codCli);
    EdPostoAtual->setText(matriz() ? empresa : nome(QStringLiteral("SELECT CodPosto, Nome FROM POSTOTRA WHERE CodCli = :CLI AND CodPosto = :C"), codPosto_));
    EdCodSetor->setText(QString::number(codSetor_));
    EdDscSetor->setText(nome(QStringLiteral("SELECT CodSetor, Descricao FROM SETORES WHERE CodSetor = :C"), codSetor_));
    EdCodFuncao->setText(QString::number(codFuncao_));
    EdDscFuncao->setText(nome(QStringLiteral("SELECT CodFuncao, Descricao FROM FUNCOES WHERE CodFuncao = :C"), codFuncao_));

    // Built with an empty destination and no question callback, and used here only for the
    // employee counts.
    MudancaFuncao contagem(sessao_, codCli, {codPosto_, codSetor_, codFuncao_}, {}, {});
    if (matriz()) {
        LbQtdeFunciona->setText(u("Quantidade de Funcionários : ") + QString::number(contagem.QuantidadeAtivos()));
        DBLookupCBPostoTra->setVisible(false);
        EdEmpresa->setText(empresa);
        // The company itself counts as place 0, so the sector list is built for place 0, matching
        // what escolhido returns for the hidden list.
        postoLista_ = 0;
    } else {
        GBAtual->setTitle(QStringLiteral("Posto de Trabalho - Local de Trabalho Atual"));
        GBNovo->setTitle(QStringLiteral("Posto de Trabalho - Novo Local de Trabalho"));
        QString info = u("Quantidade de Funcionários : ") + QString::number(contagem.QuantidadeSublocados());
        if (entrada_.procedimento == Procedimento::Finalizando)
            info += u("  Data Final da Sublocação:") + entrada_.fim.toString(QStringLiteral("dd/MM/yyyy"));
        LbQtdeFunciona->setText(info);
        EdEmpresa->setVisible(false);
        // Only workplaces of status '0' are offered, ordered by name, with the current one
        // preselected.
        Postos = mudaLista(sessao_,
                           QStringLiteral("SELECT POSTOTRA.CODPOSTO, POSTOTRA.NOME FROM POSTOTRA WHERE POSTOTRA.CODCLI = :CODCLI AND "
                                          "POSTOTRA.STATUS = '0' ORDER BY NOME"),
                           {{QStringLiteral("CODCLI"), codCli}});
        mudaPreenche(DBLookupCBPostoTra, Postos, codPosto_);
    }
    // Fills the sectors, and through them the functions, for the place now chosen; at the first
    // show the sector list is still empty, so there is no earlier sector to keep.
    listaSetores();
    DBLookupCBSetorTra->setFocus();
}

int TFrmMudaFuncao::escolhido(QComboBox* lista) const {
    // At the company itself the hidden place list is place 0; otherwise -1 means nothing is
    // chosen, which the list builders and BtnOkClick treat as empty.
    if (lista == DBLookupCBPostoTra && matriz())
        return 0;
    return lista->currentIndex() < 0 ? -1 : lista->currentData().toInt();
}

// The sectors of the chosen place; the choice stays when the new list holds it.
void TFrmMudaFuncao::listaSetores() {
    const int posto = escolhido(DBLookupCBPostoTra);
    const int antes = escolhido(DBLookupCBSetorTra);
    // Recorded before listaFuncoes runs, because that method binds postoLista_ as the place in its
    // query.
    postoLista_ = posto;
    // A place of -1 gives no sectors, and then no functions either, since no sector can be
    // selected in an empty list.
    Setores = posto < 0 ? QList<Item>{}
                        : mudaLista(sessao_,
                                    QStringLiteral("SELECT SETORTRA.CODSETOR, SETORES.DESCRICAO FROM SETORTRA INNER JOIN SETORES ON "
                                                   "SETORTRA.CODSETOR = SETORES.CODSETOR WHERE SETORTRA.CODCLI = :CODCLI AND "
                                                   "SETORTRA.CODPOSTO = :CODPOSTO AND SETORTRA.STATUS = '0' ORDER BY DESCRICAO"),
                                    {{QStringLiteral("CODCLI"), contexto_.CodCli()}, {QStringLiteral("CODPOSTO"), posto}});
    mudaPreenche(DBLookupCBSetorTra, Setores, antes);
    listaFuncoes();
}

void TFrmMudaFuncao::listaFuncoes() {
    const int setor = escolhido(DBLookupCBSetorTra);
    const int antes = escolhido(DBLookupCBFuncaoST);
    // Recorded so that picking this same sector again in DBLookupCBSetorTraCloseUp is skipped.
    setorLista_ = setor;
    Funcoes = setor < 0 ? QList<Item>{}
                        : mudaLista(sessao_,
                                    QStringLiteral("SELECT FUNCAOST.CODFUNCAO, FUNCOES.DESCRICAO FROM FUNCAOST INNER JOIN FUNCOES ON "
                                                   "FUNCAOST.CODFUNCAO = FUNCOES.CODFUNCAO WHERE FUNCAOST.CODCLI = :CODCLI AND "
                                                   "FUNCAOST.CODPOSTO = :CODPOSTO AND FUNCAOST.CODSETOR = :CODSETOR AND "
                                                   "FUNCAOST.STATUS = '0' ORDER BY DESCRICAO"),
                                    {{QStringLiteral("CODCLI"), contexto_.CodCli()},
                                     {QStringLiteral("CODPOSTO"), postoLista_},
                                     {QStringLiteral("CODSETOR"), setor}});
    mudaPreenche(DBLookupCBFuncaoST, Funcoes, antes);
}

// Another place empties the sector and function chosen, another sector the function; a company of status
// "2" keeps them.
void TFrmMudaFuncao::DBLookupCBPostoTraCloseUp() {
    // The same place the lists were built for leaves them as they are.
    if (escolhido(DBLookupCBPostoTra) == postoLista_)
        return;
    // Clearing first makes the builders see -1 as the earlier choice; otherwise the old sector and
    // function codes are reselected wherever the new place also has them, and left empty where it
    // does not.
    if (sessao_.Cadastros().TbClientes[QStringLiteral("Status")].AsString() != QLatin1String("2")) {
        DBLookupCBSetorTra->setCurrentIndex(-1);
        DBLookupCBFuncaoST->setCurrentIndex(-1);
    }
    listaSetores();
}

void TFrmMudaFuncao::DBLookupCBSetorTraCloseUp() {
    if (escolhido(DBLookupCBSetorTra) == setorLista_)
        return;
    // The same rule as for the place, applied one level down.
    if (sessao_.Cadastros().TbClientes[QStringLiteral("Status")].AsString() != QLatin1String("2"))
        DBLookupCBFuncaoST->setCurrentIndex(-1);
    listaFuncoes();
}

void TFrmMudaFuncao::BtnOkClick() {
    // At the company itself posto is always 0, so the place check below can only fail at a
    // workplace.
    const int setor = escolhido(DBLookupCBSetorTra), funcao = escolhido(DBLookupCBFuncaoST), posto = escolhido(DBLookupCBPostoTra);
    if (setor < 0) {
        DBLookupCBSetorTra->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Setor (Destino)."));
    }
    if (funcao < 0) {
        DBLookupCBFuncaoST->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Função (Destino)."));
    }
    if (posto < 0) {
        DBLookupCBPostoTra->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Posto de Trabalho (Destino)."));
    }
    // A destination equal in all three codes to the function being left is refused.
    if (posto == codPosto_ && setor == codSetor_ && funcao == codFuncao_) {
        DBLookupCBFuncaoST->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Deve-se selecionar um Local de Trabalho diferente do Atual. Caso tenha dúvidas "
                                         "consulte o administrador operacional ou o suporte do sistema."));
    }
    QString pergunta;
    // The question depends on the procedure; when finalizing, it also says whether the PPP
    // exposure history is registered, which needs the option both enabled and ticked.
    switch (entrada_.procedimento) {
    case Procedimento::Finalizando:
        if (entrada_.historicoHabilitado && entrada_.historico)
            pergunta = u(" A T E N Ç Ã O. Deseja realmente mudar o Local de Trabalho dos funcionários finalizando a permanência e registrando "
                         "histórico da exposição nos PPPs?");
        else if (entrada_.historicoHabilitado)
            pergunta = u(" A T E N Ç Ã O. Deseja realmente mudar o Local de Trabalho dos funcionários finalizando a permanência, mas SEM "
                         "REGISTRAR o histórico da exposição nos PPPs?");
        else
            pergunta = u(" A T E N Ç Ã O. Deseja realmente mudar o Local de Trabalho dos funcionários finalizando a permanência?");
        break;
    case Procedimento::SemFinalizar:
        pergunta = u(" A T E N Ç Ã O. Deseja realmente mudar o Local de Trabalho dos funcionários SEM finalizar a permanência?");
        break;
    case Procedimento::Matriz:
        pergunta = u(" A T E N Ç Ã O. Deseja realmente mudar o Local de Trabalho dos funcionários?");
        break;
    }
    // A "Não" throws ui::Abort, so move does not run and the modal result stays unset.
    if (!sessao_.Msg().PerguntaUsuario(pergunta))
        throw ui::Abort();
    // A failure in move propagates out of here, so mrOk is set only after the whole move has been
    // concluded.
    move(posto, setor, funcao);
    SetModalResult(mrOk);
}

// The move as one unit: any failure, or a "Não" to a held row's question, undoes all of it.
void TFrmMudaFuncao::move(int posto, int setor, int funcao) {
    // Shows the wait cursor for the whole move, including the undo on failure.
    ui::WaitCursor espera;
    const int codCli = contexto_.CodCli();
    // The callback turns a held-row message into a retry question and hands the user's answer back
    // to MudancaFuncao.
    MudancaFuncao mudanca(sessao_, codCli, {codPosto_, codSetor_, codFuncao_}, {posto, setor, funcao},
                          [this](const QString& m) { return sessao_.Msg().PerguntaUsuario(m + QStringLiteral(" Tenta novamente ?")); });
    // One undoable unit: AntesDeGravar opens it, Conclui keeps it, and any exception reaches
    // Desfaz below before it is thrown on.
    common::PassoDesfazivel unidade(sessao_.DBConecDBVesk2);
    try {
        unidade.AntesDeGravar();
        switch (entrada_.procedimento) {
        case Procedimento::Finalizando:
            if (entrada_.historicoHabilitado && entrada_.historico) {
                // The source triple keys both queries: the open stays (DTAFINAL null) sub-located
                // on it, and its agent-risk rows whose risk has PPP = '0'.
                const QVariantMap chave{{QStringLiteral("CLI"), codCli},
                                        {QStringLiteral("POSTO"), codPosto_},
                                        {QStringLiteral("SETOR"), codSetor_},
                                        {QStringLiteral("FUNCAO"), codFuncao_}};
                BlocoPlanejamento& bloco = sessao_.Planejamento();
                common::AbreSQL(
                    bloco.QryPlanejAux,
                    QStringLiteral("SELECT FUNCPOS.CODCLI,FUNCPOS.CODFUNC,FUNCPOS.CODPOSTO,FUNCPOS.CODSETOR,FUNCPOS.CODFUNCAO,"
                                   "FUNCPOS.DTAINICIO,FUNCPOS.CODPOSTOSUB,FUNCPOS.CODSETORSUB,FUNCPOS.CODFUNCAOSUB,FUNCPOS.DTAINICIOSUB,"
                                   "FUNCPOS.GFIP,FUNCPOS.OCUPASO,FUNCPOS.ASO,FUNCPOS.PPP FROM FUNCPOS WHERE FUNCPOS.CODCLI = :CLI AND "
                                   "FUNCPOS.CODPOSTOSUB = :POSTO AND FUNCPOS.CODSETORSUB = :SETOR AND FUNCPOS.CODFUNCAOSUB = :FUNCAO AND "
                                   "FUNCPOS.DTAFINAL IS NULL"),
                    chave);
                common::AbreSQL(
                    bloco.QryAgRiscoPAux,
                    QStringLiteral("SELECT AGRISCOP.CODCLI,AGRISCOP.CODPOSTO,AGRISCOP.CODSETOR,AGRISCOP.CODFUNCAO,AGRISCOP.CODRISCO,"
                                   "AGRISCOP.CODAGRISCO,AGRISCOP.DTAINICIO,AGRISCOP.INTENSIDADE1,AGRISCOP.INTENSIDADE2,AGRISCOP.CODTEC,"
                                   "AGRISCOP.CODEQUIPAMENTO,AGRISCOP.TIPOMEDICAO,AGRISCOP.TIPOEXPOSICAO,AGRISCOP.CODEPC,"
                                   "AGRISCOP.EFICAZEPC,AGRISCOP.NOCIVO FROM AGRISCOP INNER JOIN RISCOS ON AGRISCOP.CODRISCO = "
                                   "RISCOS.CODRISCO WHERE AGRISCOP.CODCLI = :CLI AND AGRISCOP.CODPOSTO = :POSTO AND AGRISCOP.CODSETOR = "
                                   ":SETOR AND AGRISCOP.CODFUNCAO = :FUNCAO AND RISCOS.PPP = '0'"),
                    chave);
                // History is generated, with "1" and the final date, only when the source function
                // has such agent-risk rows; both queries are left open in the shared planning
                // block.
                if (!bloco.QryAgRiscoPAux.IsEmpty())
                    GeraHistoricoPPP(sessao_, sessao_.DBConecDBVesk2, QStringLiteral("1"), entrada_.fim);
            }
            // The FUNCPOS query above selects stays with no final date, so it runs before
            // FinalizaSublocacoes ends them.
            mudanca.FinalizaSublocacoes(entrada_.fim);
            break;
        case Procedimento::SemFinalizar:
            mudanca.MoveSublocacoes();
            break;
        case Procedimento::Matriz:
            mudanca.MoveFuncionariosMatriz();
            break;
        }
        unidade.Conclui();
    } catch (...) {
        unidade.Desfaz();
        // Thrown on so that BtnOkClick does not set mrOk and its caller sees the failure.
        throw;
    }
}

}  // namespace planning
