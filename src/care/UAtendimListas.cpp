// The attendance form's lists: the procedures with their result dialog, the risks printed on the ASO with the
// sector templates' risk dialog, and the diseases found with the NTEP nexus check.
#include <QBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

#include "care/UAtendim.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ExamesAtendimento.h"
#include "care/regras/NexoNTEP.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CID10.h"
#include "common/FormularioPorNome.h"
#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/SetorRi.h"
#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// Appends a row of buttons, pushed left by the stretch, to the layout of the grid's parent. That
// layout must be a box layout, as the cast takes it to be one.
QHBoxLayout* botoesLista(QWidget* grade, std::initializer_list<QPushButton*> botoes) {
    auto* linha = new QHBoxLayout;
    for (QPushButton* b : botoes)
        linha->addWidget(b);
    linha->addStretch(1);
    static_cast<QBoxLayout*>(grade->parentWidget()->layout())->addLayout(linha);
    return linha;
}

}  // namespace

// Puts buttons under the three grids and routes each through one handler per list with an action
// code. It also sets how each grid colours its cells and rows.
void TFrmAtend::montaListas() {
    QWidget* pExames = DBGridExameAso->parentWidget();
    BtnNoExameSolic = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoExameSolic"), pExames);
    BtnEdExameSolic = ui::namedButton(QStringLiteral("&Editar"), QStringLiteral("BtnEdExameSolic"), pExames);
    BtnExExameSolic = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExExameSolic"), pExames);
    botoesLista(DBGridExameAso, {BtnNoExameSolic, BtnEdExameSolic, BtnExExameSolic});
    QWidget* pRiscos = DBGridRiscoASO->parentWidget();
    BtnNoRiscoASO = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoRiscoASO"), pRiscos);
    BtnExRiscoASO = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExRiscoASO"), pRiscos);
    BtnEdRiscoASO = ui::namedButton(QStringLiteral("&Editar"), QStringLiteral("BtnEdRiscoASO"), pRiscos);
    botoesLista(DBGridRiscoASO, {BtnNoRiscoASO, BtnExRiscoASO, BtnEdRiscoASO});
    QWidget* pDoencas = DBGridExameCID->parentWidget();
    BtnNoExameCID = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoExameCID"), pDoencas);
    BtnExExameCID = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExExameCID"), pDoencas);
    botoesLista(DBGridExameCID, {BtnNoExameCID, BtnExExameCID});

    // Action codes are 0 new, 1 edit and 2 delete; the disease list has no edit button.
    const std::pair<QPushButton*, std::function<void()>> acoes[] = {
        {BtnNoExameSolic, [this] { BtnNoExameSolicClick(0); }}, {BtnEdExameSolic, [this] { BtnNoExameSolicClick(1); }},
        {BtnExExameSolic, [this] { BtnNoExameSolicClick(2); }}, {BtnNoRiscoASO, [this] { BtnNoRiscoASOClick(0); }},
        {BtnEdRiscoASO, [this] { BtnNoRiscoASOClick(1); }},     {BtnExRiscoASO, [this] { BtnNoRiscoASOClick(2); }},
        {BtnNoExameCID, [this] { BtnNoExameCIDClick(0); }},     {BtnExExameCID, [this] { BtnNoExameCIDClick(2); }},
    };
    for (const auto& [botao, acao] : acoes)
        on(botao, &QPushButton::clicked, [this, acao] {
            // The guard refreshes the edit and delete buttons however the action leaves, by return
            // or by unwinding.
            const auto atualiza = qScopeGuard([this] { AtualizaBotoesListas(); });
            acao();
        });
    // A double-click edits only when a row exists.
    on(DBGridExameAso, &QAbstractItemView::doubleClicked, [this] {
        if (!sessao_.Atendimento().TbExameAso.IsEmpty())
            BtnNoExameSolicClick(1);
    });
    on(DBGridRiscoASO, &QAbstractItemView::doubleClicked, [this] {
        if (!sessao_.Atendimento().TbRiscoASO.IsEmpty())
            BtnNoRiscoASOClick(1);
    });

    // Results in colour, the audiometry in bold; risks in their risk's colour; diseases with a nexus in aqua.
    db::Table& exames = sessao_.Atendimento().TbExameAso;
    // Reads the exam table's current row: 'O' draws blue, 'A' red, anything else the default
    // colour.
    DBGridExameAso->SetOnDrawDataCell([&exames](db::Field*) -> QColor {
        const QString r = exames[QStringLiteral("ResultExame")].AsString();
        return r == QLatin1String("O") ? QColor(Qt::blue) : r == QLatin1String("A") ? QColor(Qt::red) : QColor();
    });
    DBGridExameAso->SetOnDrawRow([&exames]() -> ui::DataSetModel::RowStyle {
        // Rows whose CodExame is 1 get the flag set.
        return {QColor(), exames[QStringLiteral("CodExame")].AsInteger() == 1};
    });
    db::Table& riscos = sessao_.Atendimento().TbRiscoASO;
    DBGridRiscoASO->SetOnDrawDataCell([&riscos](db::Field*) -> QColor {
        const QString cor = riscos[QStringLiteral("CorRisco")].AsString();
        // An empty CorRisco keeps the default colour; any other text is converted by
        // Colors::fromText.
        return cor.isEmpty() ? QColor() : ui::Colors::fromText(cor);
    });
    // Codes are stored without the point; the grid shows them as the absences and the CID-10 lookup do.
    TbExameCID.AfterOpen = [](db::DataSet& ds) {
        // Set in AfterOpen so the display handler is attached to the field on every opening.
        ds.FieldByName(QStringLiteral("CID10")).OnGetText = [](db::Field& campo, QString& texto, bool) {
            texto = common::CID10Mostrado(campo.AsString());
        };
    };
    DBGridExameCID->SetOnDrawRow([this]() -> ui::DataSetModel::RowStyle {
        // A Nexo of '0' draws the row aqua.
        return {TbExameCID[QStringLiteral("Nexo")].AsString() == QLatin1String("0") ? QColor(Qt::cyan) : QColor(),
                false};
    });
}

void TFrmAtend::AtualizaBotoesListas() {
    // Edit and delete are enabled only for an open table with rows; new is always available.
    const auto temLinhas = [](const db::DataSet& t) { return t.Active() && !t.IsEmpty(); };
    BlocoAtendimento& a = sessao_.Atendimento();
    BtnEdExameSolic->setEnabled(temLinhas(a.TbExameAso));
    BtnExExameSolic->setEnabled(temLinhas(a.TbExameAso));
    BtnEdRiscoASO->setEnabled(temLinhas(a.TbRiscoASO));
    BtnExRiscoASO->setEnabled(temLinhas(a.TbRiscoASO));
    BtnExExameCID->setEnabled(temLinhas(TbExameCID));
}

// Every path that shows a procedure's result opens this form modally.
void TFrmAtend::abreResultado() { common::CriaFormulario(sessao_, QStringLiteral("FrmExameSolic"))->ShowModal(); }

void TFrmAtend::BtnNoExameSolicClick(int acao) {
    BlocoAtendimento& a = sessao_.Atendimento();
    db::Table& exames = a.TbExameAso;
    const db::Field& medico = atend()[QStringLiteral("CodMedExam")];
    // An examining doctor is required before any action, including delete; null and 0 both count
    // as missing.
    if (medico.IsNull() || medico.AsInteger() == 0) {
        DBLookupCBMedico->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório informar o Médico Examinador."));
    }
    // Checks the user's CExOcupExameAso right at the given level.
    const auto direito = [this](int nivel) {
        common::VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  sessao_.TbUsuarioConect[QStringLiteral("CExOcupExameAso")], nivel, true, true);
    };
    if (acao == 2) {
        if (exames.IsEmpty())
            return;
        direito(common::Completo);
        if (!sessao_.Msg().PerguntaUsuario(u("Deseja realmente excluir ( Deletar ) este registro?")))
            return;
        AtendimentoEmEdicao();
        // Deleting exam 1 also removes the audiometry rows of the whole attendance, keyed by
        // CodAtend alone.
        if (exames[QStringLiteral("CodExame")].AsInteger() == 1) {
            const QVariantMap n{{QStringLiteral("ATEND"), atend()[QStringLiteral("CodAtend")].Value()}};
            for (const char* t : {"FuncAudi", "AudioObs"})
                common::ExecutaSQL(sessao_,
                                   QStringLiteral("DELETE FROM %1 WHERE CodAtend = :ATEND").arg(QString::fromLatin1(t)),
                                   sessao_.Cadastros().TbFunciona, n);
        }
        exames.Delete();
        return;
    }
    if (acao == 1) {
        if (!exames.IsEmpty())
            abreResultado();
        return;
    }
    direito(common::LerEditarIncluir);
    db::Table& catalogo = sessao_.Catalogos().TbExames;
    // The code proceeds only when the search returns 1.
    if (common::PesquisaTabela(sessao_, catalogo, 13, QStringLiteral("Procedimentos"), QStringLiteral("Descricao"),
                               QStringLiteral("CodExame")) != 1)
        return;
    const int codExame = catalogo[QStringLiteral("CodExame")].AsInteger();
    // An exam already listed is positioned on and opened, not added twice.
    if (!exames.Locate(QStringLiteral("CodExame"), {codExame}))
        novoExame(codExame);
    // A new row left pending by a refusal in the dialog is not kept.
    const auto desfaz = qScopeGuard([&exames] {
        if (exames.State() == db::dsInsert)
            exames.Cancel();
    });
    abreResultado();
}

// A procedure added by hand: its validity from the planning and its coverage and price by the contract.
void TFrmAtend::novoExame(int codExame) {
    BlocoAtendimento& a = sessao_.Atendimento();
    db::Table& exames = a.TbExameAso;
    const QString tipo = atend()[QStringLiteral("TipoExVovezedezir")].AsString();
    const QVariant codCli = atend()[QStringLiteral("CodCli")].Value();
    db::Query preco(&sessao_.DBConecDBVesk);
    preco.SQL << QStringLiteral("SELECT VlrExame FROM EXAMES WHERE CodExame = :COD");
    preco.ParamByName(QStringLiteral("COD")).SetAsInteger(codExame);
    preco.Open();
    // The price is the default currency value when the exam is not in the catalogue.
    const db::Currency venda = preco.IsEmpty() ? db::Currency() : preco[QStringLiteral("VlrExame")].AsCurrency();
    preco.Close();
    // The attendance is put in edit before the row is appended.
    AtendimentoEmEdicao();
    exames.Append();
    exames[QStringLiteral("CodExame")].SetAsInteger(codExame);
    // Every row added here gets PPP '1'.
    exames[QStringLiteral("PPP")].SetAsString(QStringLiteral("1"));
    // Types '6' and '2' skip the planning lookup.
    if (tipo != QLatin1String("6") && tipo != QLatin1String("2")) {
        // The function's planning row, else the company's row of the exam in any workplace and function.
        db::Query plano(&sessao_.DBConecDBVesk);
        plano.SQL << QStringLiteral(
            "SELECT * FROM PEREXAMP WHERE CodCli = :CLI AND CodExame = :EXA ORDER BY CASE WHEN CodPosto = 0 AND "
            "CodSetor = :SETOR AND CodFuncao = :FUNCAO THEN 0 ELSE 1 END, CodPosto, CodSetor, CodFuncao");
        plano.ParamByName(QStringLiteral("CLI")).Value = codCli;
        plano.ParamByName(QStringLiteral("EXA")).SetAsInteger(codExame);
        plano.ParamByName(QStringLiteral("SETOR")).Value = atend()[QStringLiteral("CodSetor")].Value();
        plano.ParamByName(QStringLiteral("FUNCAO")).Value = atend()[QStringLiteral("CodFuncao")].Value();
        plano.Open();
        // Validity is computed only with a planning row and a known age. The ORDER BY puts the
        // function's own row first, so the opened query stands on it.
        if (!plano.IsEmpty() && a.ExamesAtendimento.IdadeAnos)
            exames[QStringLiteral("Validade")].SetAsInteger(
                CalculaValidadeExame(plano, a.ExamesAtendimento.TipoExame, *a.ExamesAtendimento.IdadeAnos));
        plano.Close();
    }
    // For type '2' with exam code 0, validity comes from the system parameter ValidDemissional.
    if (tipo == QLatin1String("2") && codExame == 0) {
        exames[QStringLiteral("Validade")].SetValue(sessao_.ParametrosSistema()[QStringLiteral("ValidDemissional")].Value());
    }
    // Contract pricing applies except to code 0 on type '6', which takes the client's evaluation
    // value. A value above zero marks the row covered at that value; 0 gives ExCoberto '0' and
    // value 0.
    if (tipo != QLatin1String("6") || codExame != 0) {
        DefineValorCoberturaExame(sessao_, a.ExamesAtendimento, venda);
    } else {
        const db::Currency avaliacao = sessao_.Cadastros().TbClientes[QStringLiteral("VlrAvaliacao")].AsCurrency();
        const bool cobrado = avaliacao > db::Currency();
        exames[QStringLiteral("ExCoberto")].SetAsString(cobrado ? QStringLiteral("1") : QStringLiteral("0"));
        exames[QStringLiteral("VlrExame")].SetAsCurrency(cobrado ? avaliacao : db::Currency());
    }
}

void TFrmAtend::BtnNoRiscoASOClick(int acao) {
    db::Table& riscos = sessao_.Atendimento().TbRiscoASO;
    DBGridRiscoASO->setFocus();
    if (acao == 2) {
        if (riscos.IsEmpty())
            return;
        if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            return;
        riscos.Delete();  // its before-delete handler puts the attendance in edit
        return;
    }
    if (acao == 0) {
        db::Table& catalogo = sessao_.Catalogos().TbRiscos;
        if (common::PesquisaTabela(sessao_, catalogo, 14, QStringLiteral("Riscos"), QStringLiteral("Descricao"),
                                   QStringLiteral("CodRisco")) != 1)
            return;
        // New row holding the picked catalogue risk; the dialog fills in the rest.
        riscos.Append();
        riscos[QStringLiteral("CodRisco")].SetValue(catalogo[QStringLiteral("CodRisco")].Value());
    } else if (riscos.IsEmpty()) {
        return;
    }
    // The dialog posts or cancels its row; a row it never got (the dialog still to come) is not kept.
    const auto desfaz = qScopeGuard([&riscos] {
        if (riscos.State() == db::dsInsert || riscos.State() == db::dsEdit)
            riscos.Cancel();
    });
    // The dialog works on the riscos row current at this point, new or existing.
    common::MostraSetorRi(sessao_, riscos, 2);
}

void TFrmAtend::BtnNoExameCIDClick(int acao) {
    DBGridExameCID->setFocus();
    // Full permission on CExOcupAso is required for both adding and deleting.
    common::VerificaPermissao(sessao_.Msg(), sessao_.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              sessao_.TbUsuarioConect[QStringLiteral("CExOcupAso")], common::Completo, true, true);
    // Opened on demand, since the delete and locate below need it active.
    if (!TbExameCID.Active())
        TbExameCID.Open();
    if (acao == 2) {
        if (TbExameCID.IsEmpty())
            return;
        if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro?")))
            return;
        TbExameCID.Delete();
        return;
    }
    // Nothing happens unless a code is picked from the CID-10 catalogue.
    if (!common::EscolheCID10(sessao_))
        return;
    ui::WaitCursor espera;
    const db::Field& cid = sessao_.TbCID10[QStringLiteral("CID10")];
    // The nexus is computed from the displayed code and the client's CNAE before checking whether
    // the code is already listed.
    const QString nexo = VerificaNexoNTEP(sessao_, cid.DisplayText(),
                                          sessao_.Cadastros().TbClientes[QStringLiteral("CodCNAE")].AsString(),
                                          OrigemNexo::Empresa);
    if (TbExameCID.Locate(QStringLiteral("CID10"), {cid.AsString()}))
        return;
    TbExameCID.Append();
    // The code is stored raw; the grid shows it through the OnGetText set in montaListas.
    TbExameCID[QStringLiteral("CID10")].SetAsString(cid.AsString());
    TbExameCID[QStringLiteral("Nexo")].SetAsString(nexo);
    TbExameCID[QStringLiteral("CodUsuario")].SetValue(sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].Value());
    // Posted at once, because no dialog follows for a disease.
    TbExameCID.Post();
}

}  // namespace care
