/*
 * Edits one row of the company's planned-exam table, the row the caller left current, through the
 * DtsPerExamP source that every bound control shares. FormCreate builds the controls and wires
 * their handlers. FormShow then uses the table's state to decide whether the row is new (modo_ 0,
 * filled with defaults) or existing (modo_ 1, its five kind flags kept in tiposAbertura_). The
 * click and change handlers re-run mostraPaineis, which enables and shows panels from the values
 * stored in the row, so each handler pushes typed text into the fields first. Confirma validates
 * the row, zeroes the convocation scheme not chosen, stamps user and date, and atualizaCobertura
 * posts the row together with the company's covered exams; closing cancels any edit still pending.
 */
#include "planning/UPerExamp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/PadroesNovo.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "planning/regras/CoberturaExames.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace planning {

namespace {

using common::u;

const QString TituloPerExamp = QStringLiteral("Vesk - Planejamento Vovezedezir - Procedimento");

// The five kinds in the covered-exams order (admission, dismissal, change of function, periodic, return).
const char* const CamposTipos[] = {"Admissional", "Demissional", "MudFuncao", "Periodico", "RetTrabalho"};
// Compared with the ValidExD value read as a number. It is the index of "Orientação Médica", the
// third entry of the ValidExD combo counting from 0, and the only choice for which mostraPaineis
// enables the number and its unit.
constexpr int ValidadeOrientacaoMedica = 2;

// True only for an open dataset in edit or insert. A row that is only being browsed has nothing to
// write, so the handlers below return or close without touching it.
bool pendentePerExamp(const db::DataSet& ds) { return ds.Active() && (ds.State() == db::dsEdit || ds.State() == db::dsInsert); }

// The five flags in the field order of TiposExame, each kept as the raw stored string ("S" or "N",
// as the check boxes write them), so two readings compare exactly.
TiposExame tiposDaLinha(const db::DataSet& ds) {
    return {ds[QStringLiteral("Admissional")].AsString(), ds[QStringLiteral("Demissional")].AsString(),
            ds[QStringLiteral("MudFuncao")].AsString(), ds[QStringLiteral("Periodico")].AsString(),
            ds[QStringLiteral("RetTrabalho")].AsString()};
}

}  // namespace

// DtsPerExamP wraps the company's own TbPerExamP, so every bound control edits the row the caller
// positioned, and posting or cancelling here acts on that same table.
TFrmPerExamp::TFrmPerExamp(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto)
    : ui::Form(context, QStringLiteral("FrmPerExamp")), sessao_(sessao), contexto_(contexto),
      DtsPerExamP(&contexto.Empresa().PlanejamentoEmpresa().TbPerExamP) {}

void TFrmPerExamp::FormCreate() {
    SetCaption(TituloPerExamp);
    auto* coluna = new QVBoxLayout(this);
    auto* cabecalho = new QWidget(this);
    ui::ControlBuilder b(cabecalho);
    EdCodExame = b.display(QStringLiteral("EdCodExame"), u("Código")).width(6);
    EdDscExame = b.display(QStringLiteral("EdDscExame"), u("Descrição")).span(-1);
    coluna->addWidget(cabecalho);

    auto* solicitado = new QGroupBox(QStringLiteral("Solicitado para"), this);
    solicitado->setObjectName(QStringLiteral("GroupBoxSolicitado"));
    auto* caixas = new QGridLayout(solicitado);
    // Each kind box writes "S" when checked and "N" when not, into the field named by campo; its
    // object name is built from the same field name.
    const auto caixa = [&](const char* campo, const char* legenda, int linha, int col) {
        auto* c = new ui::DBCheckBox(u(legenda), &DtsPerExamP, QString::fromLatin1(campo), QStringLiteral("S"),
                                     QStringLiteral("N"), solicitado);
        c->setObjectName(QStringLiteral("DBCheckB") + QString::fromLatin1(campo));
        caixas->addWidget(c, linha, col);
        return c;
    };
    DBCheckBExAd = caixa("Admissional", "Admissional", 0, 0);
    DBCheckBExMF = caixa("MudFuncao", "Mudança de Função", 1, 0);
    DBCheckBExPe = caixa("Periodico", "Periódico", 2, 0);
    DBCheckBExRT = caixa("RetTrabalho", "Retorno ao Trabalho", 3, 0);
    DBCheckBExDe = caixa("Demissional", "Demissional ------------------------>", 4, 0);
    // Both boxes lead to mostraPaineis, which reads the stored Demissional flag to decide whether
    // the dismissal validity panel can be used.
    on(DBCheckBExDe, &QAbstractButton::clicked, &TFrmPerExamp::DBCheckBExDeClick);
    on(DBCheckBExPe, &QAbstractButton::clicked, &TFrmPerExamp::DBCheckBExDeClick);

    // Placed beside the last two kind boxes (grid rows 3 and 4, column 1), so it sits next to
    // Demissional.
    PanelValidExD = new QGroupBox(QStringLiteral("Validade do demissional"), solicitado);
    PanelValidExD->setObjectName(QStringLiteral("PanelValidExD"));
    auto* validade = new QVBoxLayout(PanelValidExD);
    validade->addWidget(new QLabel(u("Desde que o último exame médico ocupacional tenha sido realizado há mais de"),
                                   PanelValidExD));
    auto* linhaValidade = new QWidget(PanelValidExD);
    ui::ControlBuilder v(linhaValidade, &DtsPerExamP);
    ComboBValidExD = v.combo(QStringLiteral("ValidExD"), QStringLiteral("ComboBValidExD"),
                             {u("Não Aplicável"), QStringLiteral("Grau de Risco"), u("Orientação Médica")}, 0)
                         .label(QString());
    DBEdValidadeExD = v.field(QStringLiteral("ValidadeExD"), QStringLiteral("DBEdValidadeExD")).label(u("Nº")).width(5).as<ui::DBEdit>();
    ComboBTipoValidadeExD = v.combo(QStringLiteral("TipoValidadeExD"), QStringLiteral("ComboBTipoValidadeExD"),
                                    {QStringLiteral("Dias"), u("Mêses"), QStringLiteral("Anos")}, 0)
                                .label(QString());
    validade->addWidget(linhaValidade);
    caixas->addWidget(PanelValidExD, 3, 1, 2, 1);
    on(ComboBValidExD, &ui::DBComboBox::userChanged, &TFrmPerExamp::ComboBValidExDChange);
    coluna->addWidget(solicitado);

    auto* marcas = new QWidget(this);
    ui::ControlBuilder m(marcas, &DtsPerExamP);
    // Here the checked value is "0" and the unchecked one "1", the reverse of the kind boxes.
    // FormShow writes "0" to both fields of a new row, so both start checked.
    m.check(QStringLiteral("PPP"), QStringLiteral("DBCheckBPPP"), QStringLiteral("Faz parte do PPP"), QStringLiteral("0"),
            QStringLiteral("1"));
    m.check(QStringLiteral("ImprPCMSO"), QStringLiteral("DBCheckBImprPCMSO"), QStringLiteral("Imprime no PCMSO"),
            QStringLiteral("0"), QStringLiteral("1"));
    m.row();
    // Stores "F" for age band or "T" for exposure time. mostraPaineis and BtnOkClick test only for
    // "T", so any other stored value counts as age band.
    ComboBTConvocacao = m.combo(QStringLiteral("TConvocacao"), QStringLiteral("ComboBTConvocacao"),
                                {u("Faixa Etária"), u("Tempo de Exposição")}, {QStringLiteral("F"), QStringLiteral("T")})
                            .label(u("Controle de Convocação por"));
    on(ComboBTConvocacao, &ui::DBComboBox::userChanged, &TFrmPerExamp::ComboBTConvocacaoChange);
    coluna->addWidget(marcas);

    PanelFaixaEtaria = new QGroupBox(u("Faixa Etária"), this);
    PanelFaixaEtaria->setObjectName(QStringLiteral("PanelFaixaEtaria"));
    ui::ControlBuilder f(PanelFaixaEtaria, &DtsPerExamP);
    DBEdLimInfIdade = f.field(QStringLiteral("LimInfIdade"), QStringLiteral("DBEdLimInfIdade")).label(u("Idade até")).width(4).as<ui::DBEdit>();
    f.text(QStringLiteral("LbAnos1"), QStringLiteral("anos"));
    f.field(QStringLiteral("RepLimInfMeses"), QStringLiteral("DBEdRepLimInfMeses")).label(u("Repetição em")).width(4);
    f.text(QStringLiteral("LbMeses1"), QStringLiteral("meses"));
    f.row();
    f.field(QStringLiteral("LimInterIdade"), QStringLiteral("DBEdLimInterIdade")).label(QStringLiteral("de")).width(4);
    DBEdLimSupIdade = f.field(QStringLiteral("LimSupIdade"), QStringLiteral("DBEdLimSupIdade")).label(QStringLiteral("a")).width(4).as<ui::DBEdit>();
    f.text(QStringLiteral("LbAnos2"), QStringLiteral("anos"));
    f.field(QStringLiteral("RepInterMeses"), QStringLiteral("DBEdRepInterMeses")).label(QString()).width(4);
    f.text(QStringLiteral("LbMeses2"), QStringLiteral("meses"));
    f.row();
    // Not bound to a field: it mirrors LimSupIdade and is refreshed by FormShow and
    // DBEdLimSupIdadeExit, so the "above" band always shows where the upper band ends.
    EdAcimaIdade = f.display(QStringLiteral("EdAcimaIdade"), QStringLiteral("Acima de")).width(4);
    f.text(QStringLiteral("LbAnos3"), QStringLiteral("anos"));
    f.field(QStringLiteral("RepSupMeses"), QStringLiteral("DBEdRepSupMeses")).label(QString()).width(4);
    f.text(QStringLiteral("LbMeses3"), QStringLiteral("meses"));
    f.row();
    f.field(QStringLiteral("RepAposAdmissao"), QStringLiteral("DBEdRepAposAdmissao")).label(u("Repetição após a admissão")).width(4);
    f.text(QStringLiteral("LbMeses4"), QStringLiteral("meses"));
    coluna->addWidget(PanelFaixaEtaria);

    PanelTempoExposicao = new QGroupBox(u("Tempo de Exposição"), this);
    PanelTempoExposicao->setObjectName(QStringLiteral("PanelTempoExposicao"));
    ui::ControlBuilder t(PanelTempoExposicao, &DtsPerExamP);
    DBEdLimTempFuncao = t.field(QStringLiteral("LimTempFuncao"), QStringLiteral("DBEdLimTempFuncao")).label(u("Idade até")).width(4).as<ui::DBEdit>();
    t.text(QStringLiteral("LbAnos5"), QStringLiteral("anos"));
    t.field(QStringLiteral("RepLimInfTempFuncaoM"), QStringLiteral("DBEdRepLimInfTempFuncaoM")).label(u("Repetição em")).width(4);
    t.text(QStringLiteral("LbMeses5"), QStringLiteral("meses"));
    t.row();
    // Mirrors LimTempFuncao in the same way, refreshed by FormShow and DBEdLimTempFuncaoExit.
    EdAcimaTempo = t.display(QStringLiteral("EdAcimaTempo"), QStringLiteral("Acima de")).width(4);
    t.text(QStringLiteral("LbAnos6"), QStringLiteral("anos"));
    t.field(QStringLiteral("RepLimSupTempFuncaoM"), QStringLiteral("DBEdRepLimSupTempFuncaoM")).label(QString()).width(4);
    t.text(QStringLiteral("LbMeses6"), QStringLiteral("meses"));
    coluna->addWidget(PanelTempoExposicao);
    on(DBEdLimInfIdade, &QLineEdit::editingFinished, &TFrmPerExamp::DBEdLimInfIdadeExit);
    on(DBEdLimSupIdade, &QLineEdit::editingFinished, &TFrmPerExamp::DBEdLimSupIdadeExit);
    on(DBEdLimTempFuncao, &QLineEdit::editingFinished, &TFrmPerExamp::DBEdLimTempFuncaoExit);

    auto* rodape = new QWidget(this);
    ui::ControlBuilder r(rodape, &DtsPerExamP);
    EdUsuario = r.display(QStringLiteral("EdUsuario"), u("Usuário")).width(16);
    // Both dates are read-only here: DtaCad comes from the defaults of a new row, and DtaAlt is
    // stamped by BtnOkClick.
    r.field(QStringLiteral("DtaCad"), QStringLiteral("DBEdDtaCad")).label(QStringLiteral("Cadastro")).readOnly();
    r.field(QStringLiteral("DtaAlt"), QStringLiteral("DBEdDtaAlt")).label(u("Alteração")).readOnly();
    coluna->addWidget(rodape);
    coluna->addStretch();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnOk = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    coluna->addLayout(botoes);
    on(BtnOk, &QPushButton::clicked, &TFrmPerExamp::BtnOkClick);
    // Cancelar only closes the form; FormCloseQuery asks before pending typing is left, and
    // FormClose cancels it.
    on(BtnCancelar, &QPushButton::clicked, [this] { Close(); });
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
}

// The exam row's first change (the company's edit guard calls this): a row being viewed is being changed now.
void TFrmPerExamp::MostraAlterandoRegistro() {
    // Only an existing row changes its caption; a new row keeps saying it is being included.
    if (modo_ == 1)
        SetCaption(TituloPerExamp + QStringLiteral(" - Alterando Registro"));
}

void TFrmPerExamp::FormShow() {
    db::Table& t = contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP;
    // The caller inserts a new row before showing the form; an existing row arrives in browse or
    // edit state.
    if (t.State() == db::dsInsert) {
        modo_ = 0;
        // When the caller did not set the exam code, the code on the exam catalogue's current row
        // is used.
        if (t[QStringLiteral("CodExame")].IsNull())
            t[QStringLiteral("CodExame")].SetAsInteger(sessao_.Catalogos().TbExames[QStringLiteral("CodExame")].AsInteger());
        t[QStringLiteral("TConvocacao")].SetAsString(QStringLiteral("F"));
        // All five kinds start requested ("S"), so a new row passes the "at least one kind" check
        // unless the user unticks them all.
        for (const char* campo : CamposTipos)
            t[QString::fromLatin1(campo)].SetAsString(QStringLiteral("S"));
        // Default age bands: up to 18 years, repeated every 12 months; 19 to 45, every 12 months;
        // above 45, every 12 months. The middle band starts at 18 + 1, the rule
        // DBEdLimInfIdadeExit keeps. The exposure-time fields start at 0, so switching to "T"
        // requires the user to fill them before Confirma accepts the row.
        const std::pair<const char*, int> padroes[] = {
            {"LimInfIdade", 18},  {"RepLimInfMeses", 12}, {"LimInterIdade", 19},        {"RepInterMeses", 12},
            {"LimSupIdade", 45},  {"RepSupMeses", 12},    {"LimTempFuncao", 0},         {"RepLimInfTempFuncaoM", 0},
            {"RepLimSupTempFuncaoM", 0}, {"RepAposAdmissao", 0}};
        for (const auto& [campo, valor] : padroes)
            t[QString::fromLatin1(campo)].SetAsInteger(valor);
        // "0" checks the PPP and PCMSO boxes and selects the first entry of both validity combos
        // ("Não Aplicável" and "Dias").
        for (const char* campo : {"ValidExD", "TipoValidadeExD", "PPP", "ImprPCMSO"})
            t[QString::fromLatin1(campo)].SetAsString(QStringLiteral("0"));
        // The session's defaults for a new row, here asked to include the registration date.
        common::AplicaPadroes(sessao_, t, {.dtaCad = true});
        SetCaption(TituloPerExamp + QStringLiteral(" - Incluindo Novo Registro"));
    } else {
        modo_ = 1;
        // The kinds as stored at opening. atualizaCobertura compares the confirmed kinds with
        // these and touches the covered exams only when at least one differs.
        const TiposExame tipos = tiposDaLinha(t);
        tiposAbertura_ = {tipos.Admissional, tipos.Demissional, tipos.MudFuncao, tipos.Periodico, tipos.RetTrabalho};
        SetCaption(TituloPerExamp + QStringLiteral(" - Visualizando Registro"));
    }
    const int exame = t[QStringLiteral("CodExame")].AsInteger();
    EdCodExame->setText(QString::number(exame));
    // Display only: the description is read straight from EXAMES by the row's exam code.
    EdDscExame->setText(sessao_.Banco()
                            .select(QStringLiteral("SELECT Descricao FROM EXAMES WHERE CodExame = ?"), {exame})
                            .rows.value(0)
                            .value(0)
                            .toString());
    EdAcimaIdade->setText(t[QStringLiteral("LimSupIdade")].AsString());
    EdAcimaTempo->setText(t[QStringLiteral("LimTempFuncao")].AsString());
    EdUsuario->setText(common::NomeUsuarioCod(sessao_, t[QStringLiteral("CodUsuario")].AsInteger()));
    // The panels follow the values just loaded or defaulted.
    mostraPaineis();
}

// The dismissal validity counts only for a dismissal exam; its number and unit only on a doctor's advice.
void TFrmPerExamp::mostraPaineis() {
    // Reads the stored fields, not the controls, so callers push typed text first. Example:
    // Demissional "S" with ValidExD 2 enables the panel, the combo, the number and the unit; with
    // ValidExD 1 only the panel and the combo are enabled; Demissional "N" disables all four
    // whatever ValidExD holds.
    db::Table& t = contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP;
    const bool demissional = t[QStringLiteral("Demissional")].AsString() == QLatin1String("S");
    const bool orientacao = demissional && t[QStringLiteral("ValidExD")].AsString().toInt() == ValidadeOrientacaoMedica;
    PanelValidExD->setEnabled(demissional);
    ComboBValidExD->setEnabled(demissional);
    common::HabilitaDBEdit(DBEdValidadeExD, orientacao);
    ComboBTipoValidadeExD->setEnabled(orientacao);
    // Exactly one of the two band panels is visible at a time.
    const bool faixa = t[QStringLiteral("TConvocacao")].AsString() != QLatin1String("T");
    PanelFaixaEtaria->setVisible(faixa);
    PanelTempoExposicao->setVisible(!faixa);
}

void TFrmPerExamp::DBCheckBExDeClick() { mostraPaineis(); }

void TFrmPerExamp::ComboBValidExDChange() {
    mostraPaineis();
    // Focus moves to the number only when the new choice has made it editable.
    if (DBEdValidadeExD->isEnabled() && !DBEdValidadeExD->isReadOnly())
        DBEdValidadeExD->setFocus();
}

void TFrmPerExamp::ComboBTConvocacaoChange() { mostraPaineis(); }

void TFrmPerExamp::DBEdLimInfIdadeExit() {
    db::Table& t = contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP;
    // A row that is only being browsed is left untouched.
    if (!pendentePerExamp(t))
        return;
    // Pushes the typed limit into LimInfIdade before it is read below, so 20 typed gives
    // LimInterIdade 21. Without the push, the previous limit would be used.
    emit DtsPerExamP.updateData();
    // The middle band starts the year after the first one ends.
    t[QStringLiteral("LimInterIdade")].SetAsInteger(t[QStringLiteral("LimInfIdade")].AsInteger() + 1);
}

// Unlike the lower limit, this handler writes nothing to the row, so it has no edit-state check;
// it only refreshes the mirror after pushing the typed value.
void TFrmPerExamp::DBEdLimSupIdadeExit() {
    emit DtsPerExamP.updateData();
    EdAcimaIdade->setText(contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP[QStringLiteral("LimSupIdade")].AsString());
}

void TFrmPerExamp::DBEdLimTempFuncaoExit() {
    emit DtsPerExamP.updateData();
    EdAcimaTempo->setText(contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP[QStringLiteral("LimTempFuncao")].AsString());
}

void TFrmPerExamp::BtnOkClick() {
    db::Table& t = contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP;
    // Nothing pending, for example an existing row viewed without change: the form closes with OK,
    // writes nothing and leaves coverage untouched.
    if (!pendentePerExamp(t)) {
        SetModalResult(mrOk);
        return;
    }
    // All later checks read the fields, so the typed text is pushed into them first.
    emit DtsPerExamP.updateData();
    // True only when each listed field is above zero; for example, LimTempFuncao 5 with
    // RepLimInfTempFuncaoM 0 gives false.
    const auto positivos = [&t](std::initializer_list<const char*> campos) {
        for (const char* c : campos)
            if (t[QString::fromLatin1(c)].AsInteger() <= 0)
                return false;
        return true;
    };
    bool algum = false;
    for (const char* campo : CamposTipos)
        algum = algum || t[QString::fromLatin1(campo)].AsString() == QLatin1String("S");
    if (!algum) {
        // Focus goes to the Periódico box before the message, so the user lands on a kind to tick.
        DBCheckBExPe->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é necessário informar em que Exame Vovezedezir este Parâmetro será Usado"));
    }
    if (t[QStringLiteral("TConvocacao")].AsString() == QLatin1String("T")) {
        if (!positivos({"LimTempFuncao", "RepLimInfTempFuncaoM", "RepLimSupTempFuncaoM"})) {
            DBEdLimTempFuncao->setFocus();
            sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento correto do Tempo de Exposição."));
        }
        // The age-band fields are zeroed, so a row under exposure-time control stores only that
        // scheme's values.
        for (const char* c : {"LimInfIdade", "LimInterIdade", "LimSupIdade", "RepLimInfMeses", "RepInterMeses",
                              "RepSupMeses", "RepAposAdmissao"})
            t[QString::fromLatin1(c)].SetAsInteger(0);
    } else {
        // LimInterIdade and RepAposAdmissao are not in the required list and may stay 0.
        if (!positivos({"LimInfIdade", "RepInterMeses", "LimSupIdade", "RepLimInfMeses", "RepSupMeses"})) {
            DBEdLimInfIdade->setFocus();
            sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento correto da Faixa Etária."));
        }
        // The exposure fields are zeroed in the same way under age-band control.
        for (const char* c : {"LimTempFuncao", "RepLimInfTempFuncaoM", "RepLimSupTempFuncaoM"})
            t[QString::fromLatin1(c)].SetAsInteger(0);
    }
    // The same condition that enables the number in mostraPaineis; with any other validity choice,
    // a zero number is accepted.
    if (t[QStringLiteral("Demissional")].AsString() == QLatin1String("S") &&
        t[QStringLiteral("ValidExD")].AsString().toInt() == ValidadeOrientacaoMedica &&
        t[QStringLiteral("ValidadeExD")].AsInteger() <= 0) {
        DBEdValidadeExD->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento correto da Validade do Exame (Demissional)."));
    }
    // Stamped only on a confirmed change, with the session clock and the connected user's code.
    t[QStringLiteral("DtaAlt")].SetAsDateTime(sessao_.Relogio().now());
    t[QStringLiteral("CodUsuario")].SetAsInteger(sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
    // Posts the row. If it throws, SetModalResult is not reached, and the dialog stays open with
    // the row still in edit.
    atualizaCobertura();
    SetModalResult(mrOk);
}

// The exam row and the company's covered exam change together: a failure of either (a covered row held by
// another workstation) undoes both and leaves the row in edit as the user left it.
void TFrmPerExamp::atualizaCobertura() {
    db::Table& t = contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP;
    const int codCli = t[QStringLiteral("CodCli")].AsInteger();
    const int exame = t[QStringLiteral("CodExame")].AsInteger();
    const TiposExame tipos = tiposDaLinha(t);
    // Built in the same order as tiposAbertura_, so the two arrays compare field by field.
    const std::array<QString, 5> agora = {tipos.Admissional, tipos.Demissional, tipos.MudFuncao, tipos.Periodico,
                                          tipos.RetTrabalho};
    bool semCobertura = false;
    // The step is tied to the clients table, the company row. AntesDeGravar opens the step,
    // Conclui keeps everything written inside it, and Desfaz takes it all back.
    common::PassoDesfazivel passo(sessao_.Cadastros().TbClientes);
    try {
        passo.AntesDeGravar();
        // A new row adds the exam to coverage with its catalogue price from EXAMES.VlrExame.
        if (modo_ == 0) {
            const db::Currency preco = db::Currency::fromDouble(
                sessao_.Banco()
                    .select(QStringLiteral("SELECT VlrExame FROM EXAMES WHERE CodExame = ?"), {exame})
                    .rows.value(0)
                    .value(0)
                    .toDouble());
            IncluiExameCobertura(sessao_, codCli, exame, tipos, preco);
        } else if (exame != 0 && agora != tiposAbertura_) {
            // A false return means the covered exam was not found. It is reported after the commit
            // as a warning, not as a failure.
            semCobertura = !AtualizaExameCobertura(
                sessao_, codCli, exame, tipos,
                {t[QStringLiteral("CodPosto")].AsInteger(), t[QStringLiteral("CodSetor")].AsInteger(),
                 t[QStringLiteral("CodFuncao")].AsInteger()});
        }
        // Posted inside the step and after the coverage change, so a refused post also takes back
        // the coverage change.
        t.Post();
        passo.Conclui();
    } catch (...) {
        // Any exception, not only database ones, undoes the step before it propagates.
        passo.Desfaz();
        throw;
    }
    // Shown only after everything was kept.
    if (semCobertura)
        sessao_.Msg().MsgUsuario(u("Atenção, o sistema não encontrou este Exame no \"CliCobEx\". Recomendamos que "
                                   "entre em contato com suporte e informe este erro."));
}

bool TFrmPerExamp::FormCloseQuery() {
    return sessao_.Msg().ConfirmaSaidaEdicao(contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP);
}

void TFrmPerExamp::FormClose() {
    db::Table& t = contexto_.Empresa().PlanejamentoEmpresa().TbPerExamP;
    // A row still pending here was never confirmed: a new row is discarded, an edited one is
    // restored, and the caller sees mrCancel. After Confirma the row is already posted, so this
    // does nothing.
    if (pendentePerExamp(t)) {
        t.Cancel();
        SetModalResult(mrCancel);
    }
}

}  // namespace planning
