// The company form's "Funcionários" page: the company's employees (the main window's TbFunciona, linked to
// the company shown), the employee register for new, edit and delete, and the two selections made from the
// grid: the employees to transfer to another company and the employees whose ID cards are to be printed.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/ControlesBusca.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/OrdemBusca.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"
#include "registers/UTranfFunc.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/RotulosFuncionario.h"

namespace registers {

using namespace cliente;

// The checks run in order and the first match wins. For example, a row with Status "1" and Cobrar
// "1" is red, not green. When no rule matches, the returned colour is invalid.
QColor CorFuncionario(const db::DataSet& funciona) {
    if (funciona[QStringLiteral("Status")].AsString() == QLatin1String("1"))
        return QColor(Qt::red);
    if (funciona[QStringLiteral("Afastado")].AsString() == QLatin1String("0"))
        return QColor(Qt::blue);
    if (funciona[QStringLiteral("Cobrar")].AsString() == QLatin1String("1"))
        return QColor(0, 128, 64);
    return {};
}

void TFrmClientes::montaFuncionarios(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(u("Ordem"), pagina));
    OrdemComboBoxFunc = new common::ComboOrdem(pagina);
    OrdemComboBoxFunc->setObjectName(QStringLiteral("OrdemComboBoxFunc"));
    busca->addWidget(OrdemComboBoxFunc);
    busca->addWidget(new QLabel(u("Pesquisa"), pagina));
    SearchEditFunc = new common::EditMaiusculo(pagina);
    SearchEditFunc->setObjectName(QStringLiteral("SearchEditFunc"));
    busca->addWidget(SearchEditFunc, 1);
    grade->addLayout(busca, 0, 0);

    // The grid shows the session's employee dataset, not a table owned by this form. The rows it
    // shows depend on TbFunciona's index and link to the company.
    DBGridFunc = new ui::DBGrid(&sessao().Cadastros().DtsFunciona, pagina);
    DBGridFunc->setObjectName(QStringLiteral("DBGridFunc"));
    DBGridFunc->SetReadOnly(true);
    // Multiple selection is what lets the transfer and ID-card actions take several employees
    // through SelectedRows.
    DBGridFunc->SetMultiSelect(true);
    // The colour is taken from TbFunciona's current record, not from the field passed in.
    DBGridFunc->SetOnDrawDataCell([this](db::Field*) { return CorFuncionario(sessao().Cadastros().TbFunciona); });
    grade->addWidget(DBGridFunc, 1, 0);
    grade->setRowStretch(1, 1);

    auto* botoes = new QHBoxLayout;
    BtnEditarFunciona = ui::namedButton(u("&Editar"), QStringLiteral("BtnEditarFunciona"), pagina);
    BtnNovoFunciona = ui::namedButton(u("&Novo"), QStringLiteral("BtnNovoFunciona"), pagina);
    BtnExcluirFunciona = ui::namedButton(u("E&xcluir"), QStringLiteral("BtnExcluirFunciona"), pagina);
    BtnAdTransfFunc = ui::namedButton(u("Adicionar"), QStringLiteral("BtnAdTransfFunc"), pagina);
    BtnTransfFunc = ui::namedButton(u("Transfere"), QStringLiteral("BtnTransfFunc"), pagina);
    BtnAdCarteira = ui::namedButton(u("Carteirinha"), QStringLiteral("BtnAdCarteira"), pagina);
    for (QPushButton* p : {BtnEditarFunciona, BtnNovoFunciona, BtnExcluirFunciona})
        botoes->addWidget(p);
    botoes->addStretch(1);
    for (QPushButton* p : {BtnAdTransfFunc, BtnTransfFunc, BtnAdCarteira})
        botoes->addWidget(p);
    grade->addLayout(botoes, 2, 0);

    on(BtnEditarFunciona, &QPushButton::clicked, [this] { BtnNoFuncionaClick(common::CadastroEditar); });
    on(BtnNovoFunciona, &QPushButton::clicked, [this] { BtnNoFuncionaClick(common::CadastroNovo); });
    on(BtnExcluirFunciona, &QPushButton::clicked, [this] { BtnNoFuncionaClick(common::CadastroExcluir); });
    on(DBGridFunc, &QAbstractItemView::doubleClicked, [this] {
        if (!sessao().Cadastros().TbFunciona.IsEmpty())
            BtnNoFuncionaClick(common::CadastroEditar);
    });
    on(BtnAdTransfFunc, &QPushButton::clicked, &TFrmClientes::BtnAdTransfFuncClick);
    on(BtnTransfFunc, &QPushButton::clicked, &TFrmClientes::BtnTransfFuncClick);
    on(BtnAdCarteira, &QPushButton::clicked, &TFrmClientes::BtnAdCarteiraClick);
    // Connected to activated, so only a choice made by the user re-sorts the grid.
    on(OrdemComboBoxFunc, &QComboBox::activated, [this] { OrdemComboBoxFuncChange(); });
    on(SearchEditFunc, &common::EditMaiusculo::textoDigitado, &TFrmClientes::SearchEditFuncChange);
}

void TFrmClientes::EntraFuncionarios() {
    common::Sessao& s = sessao();
    db::Table& funciona = s.Cadastros().TbFunciona;
    // With the index on CodCli;Nome, each company's employees are grouped and sorted by name. The
    // index is set only when it differs from the current one.
    if (funciona.IndexFieldNames() != QLatin1String("CodCli;Nome"))
        funciona.SetIndexFieldNames(QStringLiteral("CodCli;Nome"));
    if (!funciona.Active())
        funciona.Open();
    // Refreshed on every entry, so changes made elsewhere to the employees show up.
    funciona.Refresh();
    RotulaFuncionario(funciona);
    common::MontaColunasGrid(funciona, *DBGridFunc, *OrdemComboBoxFunc, QStringLiteral("Nome"));
    habilitaPorLinhas(funciona, BtnEditarFunciona, BtnExcluirFunciona);
    // While this page is in use, the exam catalog is limited to codes from '0' upward.
    // EntraFinanceiro and BtnNoCobrAdClick change this filter again.
    if (s.Catalogos().TbExames.Filter() != QLatin1String("CodExame >= '0'")) {
        s.Catalogos().TbExames.SetFilter(QStringLiteral("CodExame >= '0'"));
        s.Catalogos().TbExames.SetFiltered(true);
    }
}

void TFrmClientes::OrdemComboBoxFuncChange() {
    const QString rotulo = OrdemComboBoxFunc->currentText();
    // The search box is cleared after re-sorting because the incremental search follows the new
    // order.
    common::OrdenaPorRotulo(sessao().Msg(), sessao().Cadastros().TbFunciona, rotulo);
    DBGridFunc->MoveColumnToFront(rotulo);
    SearchEditFunc->clear();
}

void TFrmClientes::SearchEditFuncChange(const QString& texto) {
    // The search is keyed by the company's CodCli as text plus the typed text, so it stays within
    // this company's employees.
    common::BuscaIncremental(sessao().Cadastros().TbFunciona, tabela()[QStringLiteral("CodCli")].AsString(), texto);
}

// Does nothing when the company row has no pending changes. Otherwise, if the user declines to
// save, it throws Abort, and the calling action stops before touching employees.
void TFrmClientes::SalvaAntesFuncionarios() {
    if (!pendente(tabela()))
        return;
    if (!sessao().Msg().PerguntaUsuario(u("para continuar em funcionários é necessário salvar (Gravar) as informações "
                                          "até o momento. Deseja realmente prosseguir?")))
        throw ui::Abort();
    ValidaEGravaEmpresa();
}

void TFrmClientes::BtnNoFuncionaClick(int modo) {
    common::Sessao& s = sessao();
    const auto depois =
        qScopeGuard([this, &s] { habilitaPorLinhas(s.Cadastros().TbFunciona, BtnEditarFunciona, BtnExcluirFunciona); });
    SalvaAntesFuncionarios();
    // Any pending transfer selection is dropped before the employee register changes rows.
    ApagaTransfFunc();
    if (modo == common::CadastroExcluir &&
        !s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
        throw ui::Abort();
    common::CadastroAcao(s, 24, modo);
}

void TFrmClientes::BtnAdTransfFuncClick() {
    SalvaAntesFuncionarios();
    AdicionaTransfFunc();
}

void TFrmClientes::AdicionaTransfFunc() {
    common::Sessao& s = sessao();
    // Bookmarks let rows chosen in the grid be reached again, even after the loop moves
    // TbFunciona's cursor.
    const QList<db::Bookmark> escolhidos = DBGridFunc->SelectedRows();
    if (escolhidos.isEmpty())
        s.Msg().MsgAbortaUsuario(u("é necessário selecionar o(s) Funcionário(s) que você deseja Tranferi."));
    int adicionados = 0;
    {
        ui::WaitCursor ampulheta;
        // The work table is created once per form, and its name is kept for the transfer dialog
        // and ApagaTransfFunc.
        if (nomeTransfFunc_.isEmpty())
            nomeTransfFunc_ = common::CriaTabelaTemporaria(s, TbTransfFunc, QStringLiteral("tf_"));
        if (!TbTransfFunc.Active())
            TbTransfFunc.Open();
        db::Table& funciona = s.Cadastros().TbFunciona;
        for (const db::Bookmark& b : escolhidos) {
            // A bookmark that no longer leads to a row is skipped and does not count.
            if (!funciona.GotoBookmark(b))
                continue;
            const int cli = funciona[QStringLiteral("CodCli")].AsInteger();
            const int func = funciona[QStringLiteral("CodFunc")].AsInteger();
            // An employee already in the selection is skipped. For example, choosing 3 rows when 1
            // is already listed adds 2.
            if (TbTransfFunc.Locate(QStringLiteral("CodCli;CodFunc"), {cli, func}))
                continue;
            TbTransfFunc.Append();
            TbTransfFunc[QStringLiteral("CodCli")].SetAsInteger(cli);
            TbTransfFunc[QStringLiteral("CodFunc")].SetAsInteger(func);
            for (const auto& [origem, destino] : {std::pair{"CodSetor", "CodSetorOri"}, std::pair{"CodFuncao", "CodFuncaoOri"}}) {
                const db::Field& campo = funciona[QString::fromLatin1(origem)];
                // A null sector or function is left null in the copy rather than written as 0.
                if (!campo.IsNull())
                    TbTransfFunc[QString::fromLatin1(destino)].SetAsInteger(campo.AsInteger());
            }
            TbTransfFunc[QStringLiteral("Prontuario")].SetAsString(QStringLiteral("0"));
            TbTransfFunc.Post();
            ++adicionados;
        }
    }
    // Reports how many rows this click added and the total size of the selection.
    s.Msg().MsgUsuario(QString::number(adicionados) +
                       u(" Funcionário(s) adicionado(s) para transferência, quantidade Total ") +
                       QString::number(TbTransfFunc.RecordCount()) + QStringLiteral("."));
}

void TFrmClientes::BtnTransfFuncClick() {
    common::Sessao& s = sessao();
    SalvaAntesFuncionarios();
    // With nothing added, there is nothing to transfer. The selection table must already be open
    // and have rows.
    if (!TbTransfFunc.Active() || TbTransfFunc.IsEmpty())
        s.Msg().MsgAbortaUsuario(
            u("é necessário selecionar os Funcionários que você deseja Tranferi. Utilize o botão adicionar."));
    // Whatever the dialog does, the selection is dropped, the employees are refreshed and the grid
    // selection is cleared.
    const auto depois = qScopeGuard([this, &s] {
        ApagaTransfFunc();
        s.Cadastros().TbFunciona.Refresh();
        DBGridFunc->ClearSelection();
        habilitaPorLinhas(s.Cadastros().TbFunciona, BtnEditarFunciona, BtnExcluirFunciona);
    });
    // The dialog reads the selection through its own table.
    TbTransfFunc.Close();
    // The dialog receives the work table's name, not the table object.
    auto dialogo = ui::Form::create<TFrmTransfFunciona>(context(), s, nomeTransfFunc_);
    dialogo->ShowModal();
}

// Drops the work table named in nomeTransfFunc_.
void TFrmClientes::ApagaTransfFunc() { common::ApagaTabelaTemporaria(TbTransfFunc, nomeTransfFunc_); }

// The ID-card selection outlives the form and the program run under the user's and workstation's name, for
// the report chooser. Success is reported only when every chosen employee was written.
void TFrmClientes::BtnAdCarteiraClick() {
    common::Sessao& s = sessao();
    const QList<db::Bookmark> escolhidos = DBGridFunc->SelectedRows();
    if (escolhidos.isEmpty())
        s.Msg().MsgAbortaUsuario(u("é necessário selecionar os Funcionários que você deseja adiconar no Arquivo "
                                   "Temporario de Carteirinha !"));
    // The ID-card table is local to this click and opened on the DBVesk2008 database.
    db::Table carteira(&s.DBVesk2008);
    // Closing errors are logged and swallowed, so a failing close does not replace an exception
    // already on its way out.
    const auto fecha = qScopeGuard([&carteira] {
        try {
            carteira.Close();
        } catch (...) {
            os::logSwallowed("closing the ID-card work table");
        }
    });
    {
        ui::WaitCursor ampulheta;
        const QString nome = common::NomeTabelaTemporaria(s, QStringLiteral("ct_"));
        // A missing table is created. An existing table is reused unless it has rows and the user
        // asks to start a new selection, in which case it is recreated.
        bool criar = !s.Banco().tableExists(nome);
        if (!criar) {
            carteira.SetTableName(nome);
            carteira.Open();
            criar = !carteira.IsEmpty() &&
                    s.Msg().PerguntaUsuario(u(" já exitem funcionários adicionados no Arquivo Temporario de "
                                              "Carteirinhas. Deseja limpar o Arquivo Temporario e começar uma nova "
                                              "seleção?"));
        }
        if (criar)
            common::CriaTabelaTemporaria(s, carteira, QStringLiteral("ct_"));
        if (!carteira.Active())
            carteira.Open();
        db::Table& funciona = s.Cadastros().TbFunciona;
        for (const db::Bookmark& b : escolhidos) {
            if (!funciona.GotoBookmark(b))
                continue;
            const int func = funciona[QStringLiteral("CodFunc")].AsInteger();
            // Duplicates are detected by CodFunc alone, so an employee already in the table is not
            // added twice.
            if (carteira.Locate(QStringLiteral("CodFunc"), {func}))
                continue;
            carteira.Append();
            carteira[QStringLiteral("CodCli")].SetAsInteger(funciona[QStringLiteral("CodCli")].AsInteger());
            carteira[QStringLiteral("CodFunc")].SetAsInteger(func);
            carteira.Post();
        }
    }
    // The count shown is the total in the table, including cards selected before this click.
    s.Msg().MsgUsuario(u("operação concluída. Funcionários adicionados no Arquivo Temporario de Carteirinha. "
                         "Quantidade de Carterinhas até o momento:") +
                       QString::number(carteira.RecordCount()));
}

}  // namespace registers
