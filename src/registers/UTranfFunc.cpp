/*
 * Runs the transfer of the selected employees to another company. The constructor defines the
 * selection table named by the caller: employee, origin and destination codes, a "Prontuario"
 * flag, and lookup fields that show the employee's data and the origin sector and function.
 * FormCreate builds the controls and FormShow opens the tables. From then on each scroll through
 * the list calls mostraLinha, which refills the destination sector and function lists from the
 * destination company's planning. Choices are posted into the current row at once. Confirma reads
 * every row back with SQL and hands them to TransfereFuncionarios in a single call.
 */
#include "registers/UTranfFunc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/TransfereFuncionario.h"

namespace registers {

namespace {

using common::u;

// Each result row gives the item's data from column 0 and its text from column 1. The signal
// blocker keeps the clear and refill from reaching the combo's handlers. A null value leaves no
// selection (index -1), and so does a code missing from the list: findData returns -1, so a sector
// 12 that is absent from the destination's list shows blank.
void preencheTransf(QComboBox* combo, const db::ResultSet& linhas, const QVariant& atual) {
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    for (const QVariantList& l : linhas.rows)
        combo->addItem(l.value(1).toString(), l.value(0));
    combo->setCurrentIndex(atual.isNull() ? -1 : combo->findData(atual.toInt()));
}

}  // namespace

// The six integer fields hold the row's keys: company, employee, the origin sector and function,
// and the chosen destination sector and function, which stay null until chosen.
TFrmTransfFunciona::TFrmTransfFunciona(ui::Context& context, common::Sessao& sessao, const QString& nomeSelecao)
    : ui::Form(context, QStringLiteral("FrmTransfFunciona")), TbTransfFunc(&sessao.DBConecDBVesk),
      DtsTransfFunc(&TbTransfFunc), sessao_(sessao) {
    TbTransfFunc.SetTableName(nomeSelecao);
    using T = db::FieldType;
    for (const char* c : {"CodCli", "CodFunc", "CodSetorOri", "CodFuncaoOri", "CodSetorDes", "CodFuncaoDes"})
        TbTransfFunc.AddField(QString::fromLatin1(c), T::Integer);
    TbTransfFunc.AddField(QStringLiteral("Prontuario"), T::Text, 1);
    // Every employee lookup joins CodFunc to TbFunciona's CodFunc and shows the named field from
    // that table.
    const auto doFuncionario = [&](const char* nome, T tipo, int tam, const char* campo) {
        TbTransfFunc.AddLookupField(QString::fromLatin1(nome), tipo, tam, sessao.Cadastros().TbFunciona, QStringLiteral("CodFunc"),
                                    QStringLiteral("CodFunc"), QString::fromLatin1(campo));
    };
    doFuncionario("Nome", T::Text, 50, "Nome");
    doFuncionario("NroRG", T::Text, 15, "NroRG");
    doFuncionario("DtaAdm", T::Date, 0, "DtaAdm");
    doFuncionario("DtaDem", T::Date, 0, "DtaDem");
    // Setor and Funcao describe the origin (CodSetorOri, CodFuncaoOri), not the destination
    // choice.
    TbTransfFunc.AddLookupField(QStringLiteral("Setor"), T::Text, 50, sessao.Catalogos().TbSetores, QStringLiteral("CodSetorOri"),
                                QStringLiteral("CodSetor"), QStringLiteral("Descricao"));
    TbTransfFunc.AddLookupField(QStringLiteral("Funcao"), T::Text, 60, sessao.Catalogos().TbFuncoes,
                                QStringLiteral("CodFuncaoOri"), QStringLiteral("CodFuncao"), QStringLiteral("Descricao"));
    // AfterPost stores each posted change. AfterScroll makes the two lists follow the row under
    // the cursor.
    TbTransfFunc.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    TbTransfFunc.AfterScroll = [this](db::DataSet&) { mostraLinha(); };
}

// A destructor must not throw, so a failure while closing is only logged.
TFrmTransfFunciona::~TFrmTransfFunciona() {
    try {
        TbTransfFunc.Close();
    } catch (...) {
        os::logSwallowed("closing the transfer list in the form's destructor");
    }
}

void TFrmTransfFunciona::FormCreate() {
    SetCaption(u("Vesk - Transferência de Funcionário"));
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    layout->addLayout(topo);
    topo->addWidget(new QLabel(u("Empresa Origem"), this), 0, 0);
    EdCodCliOri = ui::displayEdit(QStringLiteral("EdCodCliOri"), this);
    EdCodCliOri->setMaximumWidth(80);
    topo->addWidget(EdCodCliOri, 0, 1);
    EdNomeCliOri = ui::displayEdit(QStringLiteral("EdNomeCliOri"), this);
    topo->addWidget(EdNomeCliOri, 0, 2, 1, 2);
    topo->addWidget(new QLabel(u("Empresa Destino"), this), 1, 0);
    EdCodCliDes = new ui::MaskEdit(this);
    EdCodCliDes->setObjectName(QStringLiteral("EdCodCliDes"));
    EdCodCliDes->setMaximumWidth(80);
    // Only digits are accepted, and an empty text is allowed; BtnOkClick rejects an empty text.
    EdCodCliDes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")),
                                                              EdCodCliDes));
    topo->addWidget(EdCodCliDes, 1, 1);
    EdNomeCliDes = ui::displayEdit(QStringLiteral("EdNomeCliDes"), this);
    topo->addWidget(EdNomeCliDes, 1, 2);
    BtnBuscaEmpresa = ui::namedButton(u("Busca"), QStringLiteral("BtnBuscaEmpresa"), this);
    topo->addWidget(BtnBuscaEmpresa, 1, 3);
    topo->setColumnStretch(2, 1);
    auto* aviso = new QLabel(u("ATENÇÂO: Não é permitido a Transferência de Funcionários com Sublocações em Aberto."),
                             this);
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    layout->addWidget(aviso);

    DBGridTransfFunc = new ui::DBGrid(&DtsTransfFunc, this);
    DBGridTransfFunc->setObjectName(QStringLiteral("DBGridTransfFunc"));
    DBGridTransfFunc->SetColumns({{QStringLiteral("Nome"), u("Funcionário"), 260},
                                  {QStringLiteral("CodFunc"), u("Código"), 70},
                                  {QStringLiteral("NroRG"), u("Nº R.G"), 100},
                                  {QStringLiteral("DtaAdm"), u("Admissão"), 80},
                                  {QStringLiteral("DtaDem"), u("Demissão"), 80},
                                  {QStringLiteral("Setor"), u("Setor Trabalho"), 180},
                                  {QStringLiteral("CodSetorOri"), u("Cód.Setor"), 70},
                                  {QStringLiteral("Funcao"), u("Funcão"), 180},
                                  {QStringLiteral("CodFuncaoOri"), u("Cod.Função"), 70}});
    DBGridTransfFunc->SetReadOnly(true);
    // A row whose Prontuario is anything but "0" is drawn red. Those are the rows checked "Sem
    // Prontuário", stored as "1".
    DBGridTransfFunc->SetOnDrawDataCell([this](db::Field*) {
        return TbTransfFunc[QStringLiteral("Prontuario")].AsString() != QLatin1String("0") ? QColor(Qt::red)
                                                                                           : QColor();
    });
    layout->addWidget(DBGridTransfFunc, 1);

    auto* linha = new QGridLayout;
    layout->addLayout(linha);
    linha->addWidget(new QLabel(u("Setor de Trabalho"), this), 0, 0);
    DBLookupCBSetorTra = new QComboBox(this);
    DBLookupCBSetorTra->setObjectName(QStringLiteral("DBLookupCBSetorTra"));
    linha->addWidget(DBLookupCBSetorTra, 0, 1);
    LbExSetorTra = new ui::LinkLabel(u("Excluir"), this);
    LbExSetorTra->setObjectName(QStringLiteral("LbExSetorTra"));
    linha->addWidget(LbExSetorTra, 0, 2);
    linha->addWidget(new QLabel(u("Função"), this), 1, 0);
    DBLookupCBFuncaoST = new QComboBox(this);
    DBLookupCBFuncaoST->setObjectName(QStringLiteral("DBLookupCBFuncaoST"));
    linha->addWidget(DBLookupCBFuncaoST, 1, 1);
    DBCheckBProntuario = new ui::DBCheckBox(u("Sem Prontuário"), &DtsTransfFunc, QStringLiteral("Prontuario"),
                                            QStringLiteral("1"), QStringLiteral("0"), this);
    DBCheckBProntuario->setObjectName(QStringLiteral("DBCheckBProntuario"));
    linha->addWidget(DBCheckBProntuario, 2, 1);
    auto* lembrete = new QLabel(u("Lembrando que caso não transfira o Prontuário Clínico o mesmo será perdido."), this);
    lembrete->setStyleSheet(QStringLiteral("color: red"));
    linha->addWidget(lembrete, 2, 2, 1, 2);
    LbExTransfFunc = new ui::LinkLabel(u("Remove Funcionário"), this);
    LbExTransfFunc->setObjectName(QStringLiteral("LbExTransfFunc"));
    linha->addWidget(LbExTransfFunc, 3, 1);
    linha->setColumnStretch(3, 1);
    DBLookupCBSetorTra->setMinimumWidth(360);
    DBLookupCBFuncaoST->setMinimumWidth(360);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnOk = new QPushButton(u("&Confirma"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancelar = new QPushButton(u("C&ancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    for (QPushButton* b : {BtnOk, BtnCancelar}) {
        // With auto-default off, Enter does not press Confirma; FormKeyDown handles Enter in the
        // destination code instead.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    BindEsc(BtnCancelar);
    SetButtonModalResult(BtnCancelar, mrCancel);
    SetKeyPreview(true);

    on(BtnOk, &QPushButton::clicked, &TFrmTransfFunciona::BtnOkClick);
    on(BtnBuscaEmpresa, &QPushButton::clicked, &TFrmTransfFunciona::BtnBuscaEmpresaClick);
    on(EdCodCliDes, &QLineEdit::editingFinished, &TFrmTransfFunciona::EdCodCliDesExit);
    on(LbExSetorTra, &ui::LinkLabel::clicked, &TFrmTransfFunciona::LbExSetorTraClick);
    on(LbExTransfFunc, &ui::LinkLabel::clicked, &TFrmTransfFunciona::LbExTransfFuncClick);
    on(DBLookupCBSetorTra, &QComboBox::activated, &TFrmTransfFunciona::SetorEscolhido);
    on(DBLookupCBFuncaoST, &QComboBox::activated, &TFrmTransfFunciona::FuncaoEscolhida);
    // A click on the check box is posted at once, so the flag is stored without waiting for a
    // scroll or for Confirma.
    on(DBCheckBProntuario, &QCheckBox::clicked, [this] {
        if (TbTransfFunc.State() != db::dsBrowse)
            TbTransfFunc.Post();
    });
    resize(1000, 600);
}

// The lookup source tables are opened first, if closed, so the list's lookup fields find them open
// when it opens.
void TFrmTransfFunciona::FormShow() {
    common::Sessao& s = sessao_;
    for (db::Table* t : {&s.Catalogos().TbSetores, &s.Catalogos().TbFuncoes, &s.Cadastros().TbClientesAux})
        if (!t->Active())
            t->Open();
    TbTransfFunc.Open();
    // The origin is whatever row TbClientes is on when the form is shown.
    EdCodCliOri->setText(s.Cadastros().TbClientes[QStringLiteral("CodCli")].AsString());
    EdNomeCliOri->setText(s.Cadastros().TbClientes[QStringLiteral("Nome")].AsString());
    // With no destination yet, mostraLinha disables and empties both lists until a code is
    // entered.
    destino_ = 0;
    mostraLinha();
    atualizaBotoes();
    setWindowState(windowState() | Qt::WindowMaximized);
    EdCodCliDes->setFocus();
}

// Enter in the destination code checks it and keeps the focus there.
void TFrmTransfFunciona::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && EdCodCliDes->hasFocus()) {
        // Setting the key to 0 consumes the Enter.
        key = 0;
        EdCodCliDesExit();
        EdCodCliDes->setFocus();
    }
}

// BuscaCodigoEdit fills in the destination name. toInt gives 0 for an empty or non-numeric text.
// When the code differs from the last one, every row's destination sector and function are cleared
// with one UPDATE inside the connection's transaction, and Refresh then reloads the rows. Example:
// going from 15 to 20 clears the choices; entering 20 again keeps them. The first entry after
// FormShow, from 0 to 15, also runs the UPDATE.
void TFrmTransfFunciona::EdCodCliDesExit() {
    common::Sessao& s = sessao_;
    const QString texto = EdCodCliDes->text().trimmed();
    common::BuscaCodigoEdit(s, s.Cadastros().TbClientesAux, QStringLiteral("Nome"), QString(), texto, EdCodCliDes, EdNomeCliDes,
                            false);
    const int codigo = texto.toInt();
    if (codigo != destino_) {
        // Another destination: no row keeps a choice made in the other company's planning.
        s.Banco().exec(QStringLiteral("UPDATE ") + TbTransfFunc.TableName() +
                           QStringLiteral(" SET CodSetorDes = NULL, CodFuncaoDes = NULL"),
                       {}, s.DBConecDBVesk.transaction());
        TbTransfFunc.Refresh();
    }
    destino_ = codigo;
    mostraLinha();
}

void TFrmTransfFunciona::BtnBuscaEmpresaClick() {
    common::Sessao& s = sessao_;
    // Only a search result of 1 continues. The chosen company's code is then taken from
    // TbClientesAux's current row and checked through EdCodCliDesExit, just as a typed code is.
    if (common::PesquisaTabela(s, s.Cadastros().TbClientesAux, 0, QStringLiteral("Empresas"), QStringLiteral("Nome"),
                               QStringLiteral("CodCli")) != 1)
        return;
    EdCodCliDes->setText(s.Cadastros().TbClientesAux[QStringLiteral("CodCli")].AsString());
    EdCodCliDesExit();
}

// The lists of the destination's own planning, showing the current row's choice.
void TFrmTransfFunciona::mostraLinha() {
    // AfterScroll can call this before FormCreate has built the lists, and it then does nothing.
    if (!DBLookupCBSetorTra)
        return;
    // The lists work only with a positive destination and at least one row in the list.
    const bool com = destino_ > 0 && TbTransfFunc.Active() && !TbTransfFunc.IsEmpty();
    for (QComboBox* c : {DBLookupCBSetorTra, DBLookupCBFuncaoST}) {
        c->setEnabled(com);
        if (!com) {
            const QSignalBlocker b(c);
            c->clear();
        }
    }
    if (!com)
        return;
    // The sectors offered are the destination's SETORTRA rows with CodPosto 0 and Status '0',
    // sorted by description (ORDER BY 2).
    preencheTransf(DBLookupCBSetorTra,
             sessao_.Banco().select(QStringLiteral("SELECT st.CodSetor, s.Descricao FROM SETORTRA st JOIN SETORES s ON "
                                                   "s.CodSetor = st.CodSetor WHERE st.CodCli = ? AND st.CodPosto = 0 "
                                                   "AND st.Status = '0' ORDER BY 2"),
                                    {destino_}),
             TbTransfFunc[QStringLiteral("CodSetorDes")].Value());
    carregaFuncoes();
}

// The functions offered depend on the row's destination sector. While CodSetorDes is null,
// "fs.CodSetor = ?" matches no row, so the list stays empty.
void TFrmTransfFunciona::carregaFuncoes() {
    preencheTransf(DBLookupCBFuncaoST,
             sessao_.Banco().select(QStringLiteral("SELECT fs.CodFuncao, f.Descricao FROM FUNCAOST fs JOIN FUNCOES f ON "
                                                   "f.CodFuncao = fs.CodFuncao WHERE fs.CodCli = ? AND fs.CodPosto = 0 "
                                                   "AND fs.CodSetor = ? AND fs.Status = '0' ORDER BY 2"),
                                    {destino_, TbTransfFunc[QStringLiteral("CodSetorDes")].Value()}),
             TbTransfFunc[QStringLiteral("CodFuncaoDes")].Value());
}

// Picking the sector the row already has changes nothing, so its function is kept. A different
// sector clears the function, because the functions belong to a sector, and then reloads the
// function list.
void TFrmTransfFunciona::SetorEscolhido(int indice) {
    if (indice < 0 || TbTransfFunc.IsEmpty())
        return;
    const QVariant codigo = DBLookupCBSetorTra->itemData(indice);
    if (codigo == TbTransfFunc[QStringLiteral("CodSetorDes")].Value())
        return;
    TbTransfFunc.Edit();
    TbTransfFunc[QStringLiteral("CodSetorDes")].SetValue(codigo);
    TbTransfFunc[QStringLiteral("CodFuncaoDes")].Clear();
    TbTransfFunc.Post();
    carregaFuncoes();
}

void TFrmTransfFunciona::FuncaoEscolhida(int indice) {
    if (indice < 0 || TbTransfFunc.IsEmpty())
        return;
    TbTransfFunc.Edit();
    TbTransfFunc[QStringLiteral("CodFuncaoDes")].SetValue(DBLookupCBFuncaoST->itemData(indice));
    TbTransfFunc.Post();
}

// Clears both destination choices of the current row and refills the lists to match.
void TFrmTransfFunciona::LbExSetorTraClick() {
    if (TbTransfFunc.IsEmpty())
        return;
    TbTransfFunc.Edit();
    TbTransfFunc[QStringLiteral("CodSetorDes")].Clear();
    TbTransfFunc[QStringLiteral("CodFuncaoDes")].Clear();
    TbTransfFunc.Post();
    mostraLinha();
}

void TFrmTransfFunciona::LbExTransfFuncClick() {
    if (TbTransfFunc.IsEmpty())
        return;
    if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        return;
    // The delete may leave the list empty, which disables Confirma and "Remove Funcionário".
    TbTransfFunc.Delete();
    atualizaBotoes();
    mostraLinha();
}

// Confirma and removal are possible only while the list has rows.
void TFrmTransfFunciona::atualizaBotoes() {
    const bool linhas = TbTransfFunc.Active() && !TbTransfFunc.IsEmpty();
    LbExTransfFunc->setEnabled(linhas);
    BtnOk->setEnabled(linhas);
}

// A pending edit is posted first, so the SELECT below reads it. EdCodCliDesExit runs again so
// destino_ matches the text as it now stands; if the code changed, this clears the destination
// choices. A destination equal to the origin company is refused.
void TFrmTransfFunciona::BtnOkClick() {
    common::Sessao& s = sessao_;
    if (TbTransfFunc.State() != db::dsBrowse)
        TbTransfFunc.Post();
    const QString codigo = EdCodCliDes->text().trimmed();
    if (codigo.isEmpty()) {
        EdCodCliDes->setFocus();
        s.Msg().MsgAbortaUsuario(u("é obrigatório informar a Empresa Destino."));
    }
    EdCodCliDesExit();
    const int origem = s.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    if (destino_ == origem) {
        EdCodCliDes->setFocus();
        s.Msg().MsgAbortaUsuario(u("operação abortada. Você deve selecionar uma Empresa diferente da Empresa de "
                                   "Origem. Caso tenha dúvidas consulte o administrador operacional ou o suporte do "
                                   "sistema."));
    }
    if (!s.Msg().PerguntaUsuario(u("Deseja realmente transferir o(s) funcionário(s) para essa Empresa ") +
                                 EdNomeCliDes->text() + u(" ?")))
        return;
    QList<FuncionarioATransferir> lista;
    // The rows are read straight from the selection table, so all of them go in whatever the
    // grid's position. They are ordered by company and employee.
    const db::ResultSet linhas = s.Banco().select(
        QStringLiteral("SELECT CodFunc, CodSetorDes, CodFuncaoDes, Prontuario FROM ") + TbTransfFunc.TableName() +
        QStringLiteral(" ORDER BY CodCli, CodFunc"));
    for (const QVariantList& l : linhas.rows)
        lista.append({l.value(0).toInt(), l.value(1), l.value(2), l.value(3).toString() == QLatin1String("0")});
    ResultadoTransferencia r;
    {
        ui::WaitCursor espera;
        try {
            // The whole list goes in one call, with the connected user's CodUsuario.
            r = TransfereFuncionarios(s, origem, destino_, lista,
                                      s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
        } catch (const ErroTransferencia& e) {
            // The employee table is reloaded on failure as well as on success. The message adds
            // the employee named by the error, when there is one.
            s.Cadastros().TbFunciona.Refresh();
            QString texto = e.Mensagem;
            if (!e.Funcionario.isEmpty())
                texto += QStringLiteral("\n") + u("Funcionário: ") + e.Funcionario;
            // A refused commit undid the run: the employees it had moved are named, none of them transferred.
            if (!e.NaoTransferidos.isEmpty())
                texto += QStringLiteral("\n") + u("Funcionário(s) não transferido(s): ") +
                         e.NaoTransferidos.join(QStringLiteral(", ")) + QStringLiteral(".");
            s.Msg().MsgAbortaUsuario(texto);
        }
    }
    // The warnings gathered by the transfer are shown one by one before the total count. The form
    // then closes with mrOk.
    for (const QString& aviso : r.avisos)
        s.Msg().MsgUsuario(aviso);
    s.Cadastros().TbFunciona.Refresh();
    s.Msg().MsgUsuario(u("Operação realizada com êxito. ") + QString::number(r.transferidos) +
                       u(" Funcionário(s) Transferido(s)."));
    SetModalResult(mrOk);
}

// Closing the list on close keeps its rows from staying open after the form goes away; a failure
// is only logged.
void TFrmTransfFunciona::FormClose() {
    try {
        TbTransfFunc.Close();
    } catch (...) {
        os::logSwallowed("closing the transfer list on close");
    }
}

}  // namespace registers
