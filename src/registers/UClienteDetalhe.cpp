// The "Detalhe" and "Complemento" pages of the company form: who registered and changed the company, its
// contact, web site and e-mail, other telephones, seller and label flag; the PPP information and workplaces.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "platform/db/Errors.h"
#include "platform/os/ShellOpen.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"
#include "registers/regras/BlocoCadastros.h"

namespace registers {

using namespace cliente;

// Builds two pages of the company form: the detail page, with registration dates, users, contact,
// web and mail addresses, seller, label flag and a telephone grid edited in place, and the
// complement page, with the workplace grid, its buttons and search, and the PPP fields.
// EntraDetalhe and EntraComplemento fill lookups and open tables when a page is entered.
// Telephones are posted through PostaContato, which turns a duplicate key into a message.
// Workplace actions first save the company and then go through CadastroAcao on the shared
// workplace table. The seller search filters the session's shared users table and clears the
// filter on every exit.
void TFrmClientes::montaDetalhe(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    {
        // This builder is scoped to the block; it lays out the two dates on DtsTabela as read-only
        // fields that focus skips.
        ui::ControlBuilder d(grade, &DtsTabela);
        auto* cad = d.field("DtaCad", "DBEdDtaCad").label(u("Cadastro")).as<ui::DBEdit>();
        auto* alt = d.field("DtaAlt", "DBEdDtaAlt").label(u("Alteração")).as<ui::DBEdit>();
        for (ui::DBEdit* e : {cad, alt}) {
            common::HabilitaDBEdit(e, false);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    // A new row after the built ones: the editor's name in column 1 and the registrar's name in
    // column 3.
    const int linhaUsu = grade->rowCount();
    grade->addWidget(new QLabel(u("Alterado por"), pagina), linhaUsu, 0);
    EdCodUsuario = ui::displayEdit(QStringLiteral("EdCodUsuario"), pagina);
    grade->addWidget(EdCodUsuario, linhaUsu, 1);
    grade->addWidget(new QLabel(u("Cadastrado por"), pagina), linhaUsu, 2);
    EdCodAtendente = ui::displayEdit(QStringLiteral("EdCodAtendente"), pagina);
    grade->addWidget(EdCodAtendente, linhaUsu, 3);

    // The next fields are bound to DtsCliAdAdm and start on the row after the user names.
    ui::ControlBuilder b(grade, &DtsCliAdAdm, grade->rowCount());
    DBEdCodRespCad = b.field("CodRespCad", "DBEdCodRespCad").label(u("Resp. Cadastro")).width(6).as<ui::DBEdit>();
    // field() has just added a row, so rowCount()−1 is that row. The name display spans columns
    // 2–3 and the search button takes column 4.
    const int linhaResp = grade->rowCount() - 1;
    EdNomeRespCad = ui::displayEdit(QStringLiteral("EdNomeRespCad"), pagina);
    grade->addWidget(EdNomeRespCad, linhaResp, 2, 1, 2);
    BtnBuscaRespCad = ui::namedButton(u("Busca"), QStringLiteral("BtnBuscaRespCad"), pagina);
    grade->addWidget(BtnBuscaRespCad, linhaResp, 4);
    b.row();
    b.field("Contato", "DBEdContato").label(u("Contato")).span(3);
    b.row();
    DBEdHomePage = b.field("HomePage", "DBEdHomePage").label(u("Home Page")).span(3).as<ui::DBEdit>();
    BtnHomePage = ui::namedButton(u("Explor"), QStringLiteral("BtnHomePage"), pagina);
    grade->addWidget(BtnHomePage, grade->rowCount() - 1, 4);
    b.row();
    DBEdEmail = b.field("Email", "DBEdEmail").label(u("e-mail")).span(3).as<ui::DBEdit>();
    BtnEmail = ui::namedButton(u("e-mail"), QStringLiteral("BtnEmail"), pagina);
    grade->addWidget(BtnEmail, grade->rowCount() - 1, 4);
    b.row();
    b.field("RespPPRA", "DBEdRespPPRA").label(u("Responsável PPRA")).span(3);
    b.row();
    b.field("RespPPRANroRG", "DBEdRespPPRANroRG").label(u("RG"));
    b.row();
    DBEdCodVendedor = b.field("CodVendedor", "DBEdCodVendedor").label(u("Vendedor")).width(6).as<ui::DBEdit>();
    const int linhaVend = grade->rowCount() - 1;
    EdNomeVendedor = ui::displayEdit(QStringLiteral("EdNomeVendedor"), pagina);
    grade->addWidget(EdNomeVendedor, linhaVend, 2, 1, 2);
    BtnBuscaVendedor = ui::namedButton(u("Busca"), QStringLiteral("BtnBuscaVendedor"), pagina);
    grade->addWidget(BtnBuscaVendedor, linhaVend, 4);
    // The flag is bound to DtsCliAdReg, a different dataset from the page's other fields, so
    // DBCheckBEtiquetaExit posts it on its own.
    DBCheckBEtiqueta = caixa("DBCheckBEtiqueta", "Selecionado para etiqueta individual", &DtsCliAdReg, "Etiqueta", pagina);
    grade->addWidget(DBCheckBEtiqueta, grade->rowCount(), 1, 1, 3);

    // Layout around this row: caption here, read-only grid on the next row, contact editor on the
    // one after, buttons on the row after that. Only the grid's row stretches.
    const int linhaGrid = grade->rowCount();
    grade->addWidget(new QLabel(u("Outros telefones"), pagina), linhaGrid, 0);
    DBGridCliTFone = new ui::DBGrid(&DtsTContCli, pagina);
    DBGridCliTFone->setObjectName(QStringLiteral("DBGridCliTFone"));
    DBGridCliTFone->SetColumns({{QStringLiteral("TContato"), u("Tipo"), 50},
                                {QStringLiteral("Descricao"), u("Descrição"), 140, true},
                                {QStringLiteral("Numero"), u("Número"), 120},
                                {QStringLiteral("Complemento"), u("Complemento"), 120}});
    // The grid only displays rows; typing happens in the editor built on linhaGrid+2.
    DBGridCliTFone->SetReadOnly(true);
    grade->addWidget(DBGridCliTFone, linhaGrid + 1, 0, 1, 5);
    auto* botoes = new QHBoxLayout;
    BtnNovoFone = ui::namedButton(u("Novo"), QStringLiteral("BtnNovoFone"), pagina);
    BtnExcluiFone = ui::namedButton(u("Exclui"), QStringLiteral("BtnExcluiFone"), pagina);
    botoes->addWidget(BtnNovoFone);
    botoes->addWidget(BtnExcluiFone);
    botoes->addStretch(1);
    grade->addLayout(botoes, linhaGrid + 3, 0, 1, 5);
    grade->setRowStretch(linhaGrid + 1, 1);
    // The contact being entered or changed.
    ui::ControlBuilder c(grade, &DtsTContCli, linhaGrid + 2);
    // The contact editor is bound to the same DtsTContCli as the grid, so it edits the selected
    // row.
    DBLkCBTContato = c.lookup("TContato", "DBLkCBTContato", &DtsTcontato, "Tcontato", "Descricao").label(u("Tipo")).widget();
    QWidget* numero = c.phone("Numero", "DBEdNumeroFone").label(u("Número")).widget();
    QWidget* complemento = c.field("Complemento", "DBEdComplementoFone").label(u("Complemento")).widget();
    // Esc in a contact being entered or changed cancels that contact only; the company stays in edit.
    for (QWidget* w : {static_cast<QWidget*>(DBGridCliTFone), static_cast<QWidget*>(DBLkCBTContato), numero,
                       complemento})
        w->installEventFilter(new FiltroEsc(w, [this] {
            // Returning false lets Esc pass on, for instance to the company's own cancel, when no
            // contact is being edited.
            if (!pendente(TbTContCli))
                return false;
            run([this] { TbTContCli.Cancel(); });
            return true;
        }));

    for (ui::DBEdit* codigo : {DBEdCodRespCad, DBEdCodVendedor})
        SeguraEnter(codigo);
    on(BtnNovoFone, &QPushButton::clicked, &TFrmClientes::BtnNovoFoneClick);
    on(BtnExcluiFone, &QPushButton::clicked, &TFrmClientes::BtnExcluiFoneClick);
    on(DBEdCodRespCad, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdCodRespCadExit);
    on(BtnBuscaRespCad, &QPushButton::clicked, &TFrmClientes::BtnBuscaRespCadClick);
    // Both texts call the same handler, which sets both buttons from both fields.
    on(DBEdHomePage, &QLineEdit::textChanged, &TFrmClientes::DBEdHomePageChange);
    on(DBEdEmail, &QLineEdit::textChanged, &TFrmClientes::DBEdHomePageChange);
    on(BtnHomePage, &QPushButton::clicked, &TFrmClientes::BtnHomePageClick);
    on(BtnEmail, &QPushButton::clicked, &TFrmClientes::BtnEmailClick);
    on(DBEdCodVendedor, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdCodVendedorExit);
    on(BtnBuscaVendedor, &QPushButton::clicked, &TFrmClientes::BtnBuscaVendedorClick);
    on(DBCheckBEtiqueta, &QCheckBox::clicked, &TFrmClientes::DBCheckBEtiquetaExit);
}

// inserindoContato_ stays true only during this method and is reset even if the post below throws.
void TFrmClientes::BtnNovoFoneClick() {
    inserindoContato_ = true;
    const auto fim = qScopeGuard([this] { inserindoContato_ = false; });
    // A pending contact is posted first, so a duplicate stops here before a new row is appended.
    if (pendente(TbTContCli))
        PostaContato();
    TbTContCli.Append();
    DBLkCBTContato->setFocus();
}

// A second number of one type is refused by the table's key: said in the user's words.
void TFrmClientes::PostaContato() {
    // Errors other than a key violation, and non-engine exceptions, propagate unchanged.
    try {
        TbTContCli.Post();
    } catch (const db::EngineError& e) {
        if (e.kind() != db::EngineError::Kind::KeyViolation)
            throw;
        sessao().Msg().MsgAbortaUsuario(u("este telefone já existe, selecione outro."));
    }
}

void TFrmClientes::BtnExcluiFoneClick() {
    // Works when rows exist or a new row is pending. A row not yet posted is cancelled, and a
    // stored one is deleted.
    if (!TbTContCli.IsEmpty() || pendente(TbTContCli)) {
        if (!sessao().Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este telefone?")))
            throw ui::Abort();
        if (TbTContCli.State() == db::dsInsert)
            TbTContCli.Cancel();
        else
            TbTContCli.Delete();
    }
}

// Fills displays that are still empty each time the page is entered, and opens the detail tables
// for the company code only once.
void TFrmClientes::EntraDetalhe() {
    // Fills a seller name left empty. An Abort from that lookup is ignored so that entering the
    // page still finishes.
    if (!DBEdCodVendedor->text().trimmed().isEmpty() && EdNomeVendedor->text().isEmpty()) {
        try {
            DBEdCodVendedorExit();
        } catch (const ui::Abort&) {
        }
    }
    if (!TbTContCli.Active())
        abreDetalhes(tabela()[QStringLiteral("CodCli")].AsInteger());
    DBEdHomePageChange();
    if (EdCodUsuario->text().isEmpty())
        EdCodUsuario->setText(common::NomeUsuarioCod(sessao(), tabela()[QStringLiteral("CodUsuario")].AsInteger()));
    if (EdCodAtendente->text().isEmpty())
        EdCodAtendente->setText(common::NomeUsuarioCod(sessao(), TbCliAdAdm[QStringLiteral("CodAtendente")].AsInteger()));
}

// Each button is enabled only while its field holds non-blank text.
void TFrmClientes::DBEdHomePageChange() {
    BtnHomePage->setEnabled(!DBEdHomePage->text().trimmed().isEmpty());
    BtnEmail->setEnabled(!DBEdEmail->text().trimmed().isEmpty());
}

// Stored texts reach the desktop only as a checked web or mail address, never through a shell.
void TFrmClientes::BtnHomePageClick() {
    // When the address is refused, the user gets a message.
    if (!os::openUrl(DBEdHomePage->text().trimmed(), AbreUrl))
        sessao().Msg().MsgAbortaUsuario(u("endereço da Home Page inválido. Favor verificar !"));
}

void TFrmClientes::BtnEmailClick() {
    // The trimmed e-mail is prefixed with "mailto:" before the same check.
    if (!os::openUrl(QStringLiteral("mailto:") + DBEdEmail->text().trimmed(), AbreUrl))
        sessao().Msg().MsgAbortaUsuario(u("endereço de e-mail inválido. Favor verificar !"));
}

// An empty code clears the name and skips the lookup.
void TFrmClientes::DBEdCodVendedorExit() {
    common::Sessao& s = sessao();
    const QString codigo = DBEdCodVendedor->text().trimmed();
    if (codigo.isEmpty()) {
        EdNomeVendedor->clear();
        return;
    }
    // The typed code is bound, never written into the statement.
    common::BuscaCodigoSQL(s, s.TbUsuarios,
                           QStringLiteral("select CodUsuario, Nome from Usuarios where Vendedor = 'S' and CodUsuario = :CODIGO"),
                           codigo, QStringLiteral("Nome"), DBEdCodVendedor, nullptr, EdNomeVendedor);
}

// Narrows the shared users table to sellers for the search. The guard lifts the filter on every
// exit, so other users of the table see every row again.
void TFrmClientes::BtnBuscaVendedorClick() {
    common::Sessao& s = sessao();
    db::Table& usuarios = s.TbUsuarios;
    const auto semFiltro = qScopeGuard([&usuarios] {
        usuarios.SetFiltered(false);
        usuarios.SetFilter(QString());
    });
    if (!usuarios.Active())
        usuarios.Open();
    usuarios.SetFilter(QStringLiteral("Vendedor = 'S'"));
    usuarios.SetFiltered(true);
    // Any result other than 1 leaves the company untouched.
    if (common::PesquisaTabela(s, usuarios, 0, u("Usuários"), QStringLiteral("Nome"), QStringLiteral("CodUsuario")) != 1)
        return;
    // The admin row is put in edit only when it is browsing; an edit already open keeps its
    // pending changes.
    if (TbCliAdAdm.State() == db::dsBrowse)
        TbCliAdAdm.Edit();
    TbCliAdAdm[QStringLiteral("CodVendedor")].SetAsInteger(usuarios[QStringLiteral("CodUsuario")].AsInteger());
    EdNomeVendedor->setText(usuarios[QStringLiteral("Nome")].AsString());
}

// The label flag is written at once for a numbered company, its own column only (the row's edit reads it again and
// the post writes what changed), so the row is held only for that moment; a new company's waits for its first save,
// which gives it the real number (and a cancel drops it). "Última cobrança" is the company's edit's, not this box's.
void TFrmClientes::DBCheckBEtiquetaExit() {
    // Copies the box's state into the record first, so pendente sees the click.
    emit DtsCliAdReg.updateData();
    if (Numerada() && pendente(TbCliAdReg))
        postaCliAdReg();
}

void TFrmClientes::montaComplemento(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    grade->addWidget(new QLabel(u("Locais de trabalho"), pagina), 0, 0);
    DBGridPostoTra = new ui::DBGrid(&DtsPostoTra, pagina);
    DBGridPostoTra->setObjectName(QStringLiteral("DBGridPostoTra"));
    DBGridPostoTra->SetColumns({{QStringLiteral("CodPosto"), u("Código"), 60}, {QStringLiteral("Nome"), u("Nome"), 400}});
    DBGridPostoTra->SetReadOnly(true);
    grade->addWidget(DBGridPostoTra, 1, 0, 1, 5);
    auto* botoes = new QHBoxLayout;
    BtnEditarPostoTra = ui::namedButton(u("&Editar"), QStringLiteral("BtnEditarPostoTra"), pagina);
    BtnNovoPostoTra = ui::namedButton(u("&Novo"), QStringLiteral("BtnNovoPostoTra"), pagina);
    BtnExcluirPostoTra = ui::namedButton(u("E&xcluir"), QStringLiteral("BtnExcluirPostoTra"), pagina);
    EdBuscaPostoTra = new QLineEdit(pagina);
    EdBuscaPostoTra->setObjectName(QStringLiteral("EdBuscaPostoTra"));
    EdBuscaPostoTra->setPlaceholderText(u("pesquisa"));
    for (QPushButton* p : {BtnEditarPostoTra, BtnNovoPostoTra, BtnExcluirPostoTra})
        botoes->addWidget(p);
    botoes->addWidget(EdBuscaPostoTra, 1);
    grade->addLayout(botoes, 2, 0, 1, 5);
    grade->setRowStretch(1, 1);

    // The PPP fields are bound to DtsCliAd and start at row 3, below the workplace buttons.
    ui::ControlBuilder b(grade, &DtsCliAd, 3);
    b.field("NomeRep", "DBEdNomeRep").label(u("Representante legal da empresa")).span(3);
    b.row();
    b.field("NIT", "DBEdNIT").label(u("NIT")).width(14);
    b.row();
    b.field("ObsPPP", "DBMemoObs").label(u("Informações necessárias à analise do PPP")).span(4);
    const int linha = grade->rowCount();
    // Both combos and the results box write to DtsTabela, the company's own row.
    ComboBDtaInicioPPP = combo("ComboBDtaInicioPPP", &DtsTabela, "DtaInicioPPP",
                               {"Data de Admissão", "Data da obrigatoriedade"}, pagina);
    ComboBDscFuncaoPPP = combo("ComboBDscFuncaoPPP", &DtsTabela, "DscFuncaoPPP", {"CBO", "PPRA"}, pagina);
    grade->addWidget(new QLabel(u("Qual data de inicio do periodo "), pagina), linha, 0);
    grade->addWidget(ComboBDtaInicioPPP, linha, 1);
    grade->addWidget(new QLabel(u("Descrição função"), pagina), linha, 2);
    grade->addWidget(ComboBDscFuncaoPPP, linha, 3);
    grade->addWidget(caixa("DBCheckBox1", "Informa resultados dos exames", &DtsTabela, "ResultExPPP", pagina),
                     linha + 1, 1, 1, 3);

    on(BtnEditarPostoTra, &QPushButton::clicked, [this] { BtnNoPostoTraClick(common::CadastroEditar); });
    on(BtnNovoPostoTra, &QPushButton::clicked, [this] { BtnNoPostoTraClick(common::CadastroNovo); });
    on(BtnExcluirPostoTra, &QPushButton::clicked, [this] { BtnNoPostoTraClick(common::CadastroExcluir); });
    // A double-click on an empty list opens nothing.
    on(DBGridPostoTra, &QAbstractItemView::doubleClicked, [this] {
        if (!sessao().Cadastros().TbPostoTra.IsEmpty())
            BtnNoPostoTraClick(common::CadastroEditar);
    });
    on(EdBuscaPostoTra, &QLineEdit::textEdited, &TFrmClientes::EdBuscaPostoTraChange);
}

// Opens the shared workplace table and limits it to this company through the CodCli;CodPosto
// index. For company 57, the range [57]..[57] shows only its workplaces. The edit and delete
// buttons then follow whether rows exist.
void TFrmClientes::EntraComplemento() {
    db::Table& postos = sessao().Cadastros().TbPostoTra;
    if (!postos.Active())
        postos.Open();
    const int codigo = tabela()[QStringLiteral("CodCli")].AsInteger();
    postos.SetIndexFieldNames(QStringLiteral("CodCli;CodPosto"));
    postos.SetRange({codigo}, {codigo});
    habilitaPorLinhas(postos, BtnEditarPostoTra, BtnExcluirPostoTra);
}

// Saves the company before any workplace action. The guard refreshes the buttons and the CNAE
// display even if the action throws.
void TFrmClientes::BtnNoPostoTraClick(int modo) {
    common::Sessao& s = sessao();
    const bool nova = !Numerada();
    SalvaAntesDeContinuar(false);
    // A new company just saved has its number now: the list shows its workplaces under it.
    if (nova && Numerada())
        EntraComplemento();
    const auto depois = qScopeGuard([this, &s] {
        habilitaPorLinhas(s.Cadastros().TbPostoTra, BtnEditarPostoTra, BtnExcluirPostoTra);
        // The workplace form moves the CNAE table: the company's displays are filled again.
        if (s.Catalogos().TbCNAE.Active() && s.Catalogos().TbCNAE[QStringLiteral("CodCNAE")].AsString() != tabela()[QStringLiteral("CodCNAE")].AsString())
            MostraCNAE();
    });
    if (modo == common::CadastroExcluir &&
        !s.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
        throw ui::Abort();
    // Runs with the mode chosen by the button.
    common::CadastroAcao(s, 81, modo);
}

// Locates the first workplace of this company whose name starts with the typed text, ignoring
// case. Typing "ofi" reaches "Oficina". Empty text or a closed table does nothing.
void TFrmClientes::EdBuscaPostoTraChange(const QString& texto) {
    db::Table& postos = sessao().Cadastros().TbPostoTra;
    if (!postos.Active() || texto.isEmpty())
        return;
    postos.Locate(QStringLiteral("CodCli;Nome"), {tabela()[QStringLiteral("CodCli")].AsInteger(), texto},
                  db::loCaseInsensitive | db::loPartialKey);
}

}  // namespace registers
