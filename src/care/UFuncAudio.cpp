/*
 * Edits the audiological evaluation of the exam row in the session's attendance: air and bone
 * thresholds per ear, otoscopic findings, result and degree of loss, notes, the professional and
 * the audiometer, with one audiogram chart per ear. TbFuncAudi is a detail of the session's exam
 * table on four key fields, and TbAudioObs is a detail of TbFuncAudi on the same fields; each puts
 * its master into edit before it changes. FormCreate builds the widgets over the data sources
 * linked in the constructor. FormShow opens the tables, inserting a defaulted audiometry when none
 * exists. "&Confirma" checks the required fields, posts notes then audiometry, and updates the
 * exam's result, while closing any other way cancels whatever is still pending.
 */
#include "care/UFuncAudio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "care/AoFoco.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ExamesAtendimento.h"
#include "common/BuscaCampos.h"
#include "common/EngineHelpers.h"
#include "common/FabricasFormularios.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/PadroesNovo.h"
#include "common/PrincCalculos.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/chart/ChartWidget.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// The same four key fields serve as master fields for both details and, split on ';', as the list
// of values OnNewRecord copies from the master, so both uses stay in step.
const QString kChaveAudiometria = QStringLiteral("CodCli;CodFunc;CodAtend;CodExame");

// Only insert and edit count as pending, so posting, cancelling and the exit question apply only
// to rows with changes outstanding.
bool audioPendente(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// The otoscopic findings' boxes 2 to 5: "0" found, "1" not.
const char* const kAudioCaixas[] = {"Cerumem", "Já fez remoção cerumem", "Passado otológico",
                                    "Dores no ouvido recente"};

// Items keep the order given, and that order matters: the results and loss degrees are later read
// back by currentIndex.
QStringList audioItens(std::initializer_list<const char*> textos) {
    QStringList itens;
    for (const char* t : textos)
        itens << u(t);
    return itens;
}

// A null code returns an empty string without querying, and so does a code that matches no row.
// Otherwise the first column of the first row is returned. The table and key names are pasted into
// the SQL text and only the code is bound; for example ("SETORES", "CodSetor", 3) runs "SELECT
// Descricao FROM SETORES WHERE CodSetor = ?" with 3.
QString audioDescricao(common::Sessao& sessao, const char* tabela, const char* chave, const QVariant& codigo) {
    if (codigo.isNull())
        return {};
    const auto linhas = sessao.Banco()
                            .select(QStringLiteral("SELECT Descricao FROM %1 WHERE %2 = ?")
                                        .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)),
                                    {codigo})
                            .rows;
    return linhas.isEmpty() ? QString() : linhas.first().first().toString();
}

}  // namespace

// All four owned tables use the session's DBConecDBVesk connection, and DtsExameAso wraps the
// attendance's exam table as the audiometry's master. Tables are linked here, before FormCreate
// binds controls to their data sources.
TFrmFuncAudio::TFrmFuncAudio(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmFuncAudio")), TbFuncAudi(&sessao.DBConecDBVesk),
      TbAudioObs(&sessao.DBConecDBVesk), TbMedFono(&sessao.DBConecDBVesk), TbAudiometro(&sessao.DBConecDBVesk),
      DtsExameAso(&sessao.Atendimento().TbExameAso), DtsFuncAudi(&TbFuncAudi), DtsAudioObs(&TbAudioObs),
      DtsMedFono(&TbMedFono), DtsAudiometro(&TbAudiometro), sessao_(sessao) {
    ligaTabelas();
}

TFrmFuncAudio::~TFrmFuncAudio() = default;

// Resolved through the session on every call, so it always names the current attendance's exam
// table.
db::Table& TFrmFuncAudio::exame() const { return sessao_.Atendimento().TbExameAso; }

void TFrmFuncAudio::ligaTabelas() {
    TbFuncAudi.Name = QStringLiteral("TbFuncAudi");
    TbFuncAudi.SetTableName(QStringLiteral("FuncAudi"));
    TbFuncAudi.SetMasterSource(&DtsExameAso);
    // With these master fields the audiometry shows only the row whose four keys match the current
    // exam row.
    TbFuncAudi.SetMasterFields(kChaveAudiometria);
    TbAudioObs.Name = QStringLiteral("TbAudioObs");
    TbAudioObs.SetTableName(QStringLiteral("AudioObs"));
    TbAudioObs.SetMasterSource(&DtsFuncAudi);
    // The notes follow the current audiometry row on the same four keys.
    TbAudioObs.SetMasterFields(kChaveAudiometria);
    // The audiometry joins the exam row's edit (its right, and the attendance's or employee's transaction);
    // the notes join the audiometry's.
    const auto exameEmEdicao = [this](db::DataSet&) { common::MestreEmEdicao(exame()); };
    TbFuncAudi.BeforeInsert = exameEmEdicao;
    TbFuncAudi.BeforeEdit = exameEmEdicao;
    const auto audiometriaEmEdicao = [this](db::DataSet&) { common::MestreEmEdicao(TbFuncAudi); };
    TbAudioObs.BeforeInsert = audiometriaEmEdicao;
    TbAudioObs.BeforeEdit = audiometriaEmEdicao;
    TbAudioObs.BeforeDelete = audiometriaEmEdicao;
    // A new audiometry takes its keys from the exam row current at the insert, so it can't be
    // stored apart from that exam.
    TbFuncAudi.OnNewRecord = [this](db::DataSet& ds) {
        for (const QString& c : kChaveAudiometria.split(QLatin1Char(';')))
            ds[c].SetValue(exame()[c].Value());
    };
    // A new notes row takes its keys from the audiometry, which must already hold them.
    TbAudioObs.OnNewRecord = [this](db::DataSet& ds) {
        for (const QString& c : kChaveAudiometria.split(QLatin1Char(';')))
            ds[c].SetValue(TbFuncAudi[c].Value());
    };
    // Each post of the audiometry is followed by SalvaAlteracoes on it. A cancel refreshes the
    // dataset so the form shows what is stored rather than the discarded edits.
    TbFuncAudi.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    TbFuncAudi.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };

    // The lookup lists: users with TipoUsuario 'M' and MedFono 'S' feed the professional combo,
    // and equipment with TipoEquipamento '0' feeds the audiometer combo together with its
    // calibration date. Both are ordered for display.
    TbMedFono.Name = QStringLiteral("TbMedFono");
    TbMedFono.SQL << QStringLiteral(
        "SELECT CodUsuario, Nome, RCC, MedExam, MedCoord FROM Usuarios WHERE TipoUsuario = 'M' AND MedFono = 'S' "
        "ORDER BY Nome");
    TbAudiometro.Name = QStringLiteral("TbAudiometro");
    TbAudiometro.SQL << QStringLiteral(
        "SELECT CodEquipamento, Descricao, Modelo, DtaAfericao FROM Equipame WHERE TipoEquipamento = '0' "
        "ORDER BY Descricao");
}

// The layout created here must exist before montaRodape, which appends to layout() cast to
// QVBoxLayout.
void TFrmFuncAudio::FormCreate() {
    SetCaption(u("Vesk - Avaliação Audiológica"));
    SetKeyPreview(true);
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    montaCabecalho(cabecalho);
    layout->addWidget(cabecalho);

    // Three tabs: both ears side by side, the notes, then the charts.
    PageCFuncAudio = new ui::PageControl(this);
    PageCFuncAudio->setObjectName(QStringLiteral("PageCFuncAudio"));
    auto* avaliacao = new QWidget(PageCFuncAudio);
    auto* orelhas = new QHBoxLayout(avaliacao);
    orelhas->addWidget(montaOrelha(OD, Orelha::Direita));
    orelhas->addWidget(montaOrelha(OE, Orelha::Esquerda));
    PageCFuncAudio->addTab(avaliacao, u("Avaliação Audiológica"));
    PageCFuncAudio->addTab(montaObservacoes(), u("Observações"));
    PageCFuncAudio->addTab(montaGraficos(), u("Gráfico da Audiometria"));
    layout->addWidget(PageCFuncAudio, 1);
    montaRodape();

    // The calibration date is refreshed both on the user's choice and when focus leaves the combo.
    on(DBLookupCBAudiometro, &ui::DBLookupComboBox::userChanged, &TFrmFuncAudio::DBLookupCBAudiometroExit);
    new AoFoco(DBLookupCBAudiometro, QEvent::FocusOut, [this] { DBLookupCBAudiometroExit(); });
    on(BtnVisualizar, &QPushButton::clicked, [this] { Imprime(true); });
    on(BtnImprimir, &QPushButton::clicked, [this] { Imprime(false); });
    on(BtnOk, &QPushButton::clicked, &TFrmFuncAudio::BtnOkClick);
    // Cancel only closes the dialog; FormCloseQuery and FormClose deal with pending edits.
    SetButtonModalResult(BtnCancelar, mrCancel);
}

// The plain edits are displays filled by mostraContexto; Repouso and the two lookups are bound to
// the audiometry row.
void TFrmFuncAudio::montaCabecalho(QWidget* pai) {
    ui::ControlBuilder b(pai);
    EdRazaoSocial = b.display(QStringLiteral("EdRazaoSocial"), u("Empresa")).span(5);
    b.row();
    EdDscFunciona = b.display(QStringLiteral("EdDscFunciona"), u("Funcionário")).span(3);
    EdNroRG = b.display(QStringLiteral("EdNroRG"), u("RG")).beside();
    b.row();
    EdExVovezedezir = b.display(QStringLiteral("EdExVovezedezir"), u("Tipo de Exame"));
    EdIdade = b.display(QStringLiteral("EdIdade"), u("Anos/m")).width(4);
    EdMeses = b.display(QStringLiteral("EdMeses")).packed().width(4);
    DBEdRepouso = new ui::DBEdit(&DtsFuncAudi, QStringLiteral("Repouso"), pai);
    DBEdRepouso->setObjectName(QStringLiteral("DBEdRepouso"));
    b.add(DBEdRepouso, u("Repouso (hs)")).width(4);
    b.row();
    DBLookupCBFonoaudiologo = b.add(new ui::DBLookupComboBox(pai), u("Fonoaudiólogo")).span(3);
    DBLookupCBFonoaudiologo->setObjectName(QStringLiteral("DBLookupCBFonoaudiologo"));
    DBLookupCBFonoaudiologo->SetDataSource(&DtsFuncAudi);
    DBLookupCBFonoaudiologo->SetDataField(QStringLiteral("CodFonoaudiologo"));
    DBLookupCBFonoaudiologo->SetListSource(&DtsMedFono, QStringLiteral("CodUsuario"), QStringLiteral("Nome"));
    b.row();
    DBLookupCBAudiometro = b.add(new ui::DBLookupComboBox(pai), u("Audiômetro")).span(3);
    DBLookupCBAudiometro->setObjectName(QStringLiteral("DBLookupCBAudiometro"));
    DBLookupCBAudiometro->SetDataSource(&DtsFuncAudi);
    DBLookupCBAudiometro->SetDataField(QStringLiteral("CodAudiomentro"));
    DBLookupCBAudiometro->SetListSource(&DtsAudiometro, QStringLiteral("CodEquipamento"), QStringLiteral("Descricao"));
    EdDtaAfericao = b.display(QStringLiteral("EdDtaAfericao"), u("Última aferição")).beside();
}

// One ear's group. Each threshold field is named prefix + "VA" or "VO" + frequency label, so the
// field names depend on FrequenciasAudiograma, which must hold at least eight labels.
QWidget* TFrmFuncAudio::montaOrelha(ControlesOrelha& c, Orelha orelha) {
    const bool direita = orelha == Orelha::Direita;
    const QString p = PrefixoOrelha(orelha);
    auto* caixa = new QGroupBox(direita ? u("Orelha Direita") : u("Orelha Esquerda"), this);
    caixa->setObjectName(QStringLiteral("GroupB") + p);
    auto* g = new QGridLayout(caixa);
    const QStringList& hz = FrequenciasAudiograma();
    for (int i = 0; i < hz.size(); ++i)
        g->addWidget(new QLabel(hz[i], caixa), 0, i + 1, Qt::AlignHCenter);
    g->addWidget(new QLabel(u("Via Aéreo"), caixa), 1, 0);
    g->addWidget(new QLabel(u("Via Ósseo"), caixa), 2, 0);
    // Every threshold edit accepts a decimal comma, is sized for "0000,0" plus a margin, and
    // redraws only its own ear's chart once editing finishes.
    const auto campoLimiar = [&](const QString& via, int i) {
        auto* e = new ui::DBEdit(&DtsFuncAudi, p + via + hz[i], caixa);
        e->setObjectName(QStringLiteral("DBEd") + p + via + hz[i]);
        e->DecimalComma = true;
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000,0")) + 12);
        on(e, &ui::DBEdit::editingFinished, [this, orelha] { AtualizaGrafico(orelha); });
        return e;
    };
    // Air conduction covers the first eight frequencies, placed in columns 1 to 8 under their
    // headers.
    for (int i = 0; i < 8; ++i) {
        c.Aereo[i] = campoLimiar(QStringLiteral("VA"), i);
        g->addWidget(c.Aereo[i], 1, i + 1);
    }
    // Bone conduction covers frequencies 1 to 5 only, placed in columns 2 to 6. Bone index 0 thus
    // sits under the second frequency, in the same column as its air edit.
    for (int i = 0; i < 5; ++i) {
        c.Osseo[i] = campoLimiar(QStringLiteral("VO"), i + 1);
        g->addWidget(c.Osseo[i], 2, i + 2);
    }
    // The ticked value is "0" and the unticked one "1", matching the convention of the findings'
    // boxes. The masking note is a field of the notes table, not of the audiometry.
    c.Mascaramento = new ui::DBCheckBox(u("Mascaramento"), &DtsFuncAudi, p + QStringLiteral("Mascaramento"),
                                        QStringLiteral("0"), QStringLiteral("1"), caixa);
    c.Mascaramento->setObjectName(QStringLiteral("DBCheckB") + p + QStringLiteral("Mascaramento"));
    c.MascaramentoObs = new ui::DBEdit(&DtsAudioObs, p + QStringLiteral("Mascaramento"), caixa);
    c.MascaramentoObs->setObjectName(QStringLiteral("DBEd") + p + QStringLiteral("MascaramentoObs"));
    g->addWidget(c.Mascaramento, 3, 0, 1, 2);
    g->addWidget(c.MascaramentoObs, 3, 2, 1, 7);

    // Each combo takes the next row: its label spans columns 0 to 2 and the combo spans 3 to 8.
    // linha is captured by reference, so every call moves it down one row.
    int linha = 4;
    const auto combo = [&](const char* campo, const char* rotulo, const QStringList& itens) {
        auto* cb = new ui::DBComboBox(&DtsFuncAudi, p + QString::fromLatin1(campo), itens, 0, caixa);
        cb->setObjectName(QStringLiteral("DBComboB") + p + QString::fromLatin1(campo));
        auto* l = new QLabel(u(rotulo), caixa);
        l->setBuddy(cb);
        g->addWidget(l, linha, 0, 1, 3);
        g->addWidget(cb, linha, 3, 1, 6);
        ++linha;
        return cb;
    };
    c.Audio1 = combo("Audio1", "I.V.M.A.E", audioItens({"Nada digno de nota (NDN)", "A Esclarecer"}));
    // The four finding boxes fill two rows of two: i = 0 and 1 go to row linha at columns 0 and 4,
    // and i = 2 and 3 go to linha + 1. Hence linha moves on by 2 afterwards.
    for (int i = 0; i < 4; ++i) {
        const QString campo = p + QStringLiteral("Audio%1").arg(i + 2);
        c.Audio2a5[i] = new ui::DBCheckBox(u(kAudioCaixas[i]), &DtsFuncAudi, campo, QStringLiteral("0"),
                                           QStringLiteral("1"), caixa);
        c.Audio2a5[i]->setObjectName(QStringLiteral("DBCheckB") + campo);
        g->addWidget(c.Audio2a5[i], linha + i / 2, (i % 2) * 4, 1, 4);
    }
    linha += 2;
    c.Audio6 = combo("Audio6", "Obstrução do Canal Auditivo Externo (CAE)",
                     audioItens({"Normal", "Obstrução Parcial", "Obstrução Total"}));
    c.Audio7 = combo("Audio7", "Alteração na membrana timpânica",
                     audioItens({"Normal", "Alterada", "Hiperemiada", "Retraída", "Opacificada", "Perfurada"}));
    c.Resultado = combo("Resultado", "Resultado",
                        audioItens({"Normal", "Perda Auditiva Neurossensorial", "Perda Auditiva Neural",
                                    "Perda Auditiva Condutiva", "Perda Auditiva Mista", "Perda Auditiva"}));
    c.GrauPerda = combo("GrauPerda", "Grau da perda",
                        audioItens({"Leve", "Leve à Moderado", "Leve à Severo", "Leve à Profundo", "Moderado",
                                    "Moderado à Severo", "Moderado à Profundo", "Severo", "Severo à Profundo",
                                    "Profundo"}));
    // A result chosen by the user re-decides whether the degree of loss applies.
    on(c.Resultado, &ui::DBComboBox::userChanged, [this, orelha] { ResultadoChange(orelha); });
    // Stretching the row below the last combo keeps the controls packed at the top.
    g->setRowStretch(linha, 1);
    return caixa;
}

// The three memos are bound to the notes row, each with its label in the row above. The conclusion
// spans both columns.
QWidget* TFrmFuncAudio::montaObservacoes() {
    auto* pagina = new QWidget(PageCFuncAudio);
    auto* g = new QGridLayout(pagina);
    const auto memo = [&](const char* campo, const char* rotulo, int linha, int coluna, int colunas) {
        auto* m = new ui::DBMemo(&DtsAudioObs, QString::fromLatin1(campo), pagina);
        m->setObjectName(QStringLiteral("DBMemo") + QString::fromLatin1(campo));
        g->addWidget(new QLabel(u(rotulo), pagina), linha, coluna, 1, colunas);
        g->addWidget(m, linha + 1, coluna, 1, colunas);
        return m;
    };
    OD.Obs = memo("ObsOD", "Orelha Direita", 0, 0, 1);
    OE.Obs = memo("ObsOE", "Orelha Esquerda", 0, 1, 1);
    DBMemoObsConclusao = memo("ObsConclusao", "Conclusão / Diagnóstico no geral", 2, 0, 2);
    return pagina;
}

// Each chart is stored in its ear's controls, where AtualizaGrafico finds it, so this must run
// before any redraw.
QWidget* TFrmFuncAudio::montaGraficos() {
    auto* pagina = new QWidget(PageCFuncAudio);
    auto* g = new QGridLayout(pagina);
    for (Orelha orelha : {Orelha::Direita, Orelha::Esquerda}) {
        const int coluna = orelha == Orelha::Direita ? 0 : 1;
        auto* grafico = new chart::ChartWidget(pagina);
        grafico->setObjectName(QStringLiteral("DBChart") + PrefixoOrelha(orelha));
        grafico->setMinimumSize(260, 220);
        g->addWidget(new QLabel(orelha == Orelha::Direita ? u("Orelha Direita") : u("Orelha Esquerda"), pagina), 0,
                     coluna, Qt::AlignHCenter);
        g->addWidget(grafico, 1, coluna);
        controles(orelha).Grafico = grafico;
    }
    g->setRowStretch(1, 1);
    return pagina;
}

// Footer fields are bound to the audiometry row. The registration date is read-only and takes no
// focus because its value comes from the defaults.
void TFrmFuncAudio::montaRodape() {
    auto* rodape = new QWidget(this);
    ui::ControlBuilder b(rodape, &DtsFuncAudi);
    DBComboBUsoEPI = b.combo(QStringLiteral("UsoEPI"), QStringLiteral("DBComboBUsoEPI"),
                             audioItens({"Não Aplicável", "Usa EPI auricular ",
                                         "Recomenda-se uso de EPI em ambientes ruidosos"}),
                             0)
                         .label(u("EPI"))
                         .span(3);
    b.row();
    DBCheckBEncaminhado = b.check(QStringLiteral("Encaminhado"), QStringLiteral("DBCheckBEncaminhado"),
                                  u("Encaminhado para avaliação e conduta otorrinolaringológica"), QStringLiteral("0"),
                                  QStringLiteral("1"))
                              .span(4);
    b.row();
    EdUsuario = b.display(QStringLiteral("EdUsuario"), u("Usuário"));
    DBEdDtaCad = new ui::DBEdit(&DtsFuncAudi, QStringLiteral("DtaCad"), rodape);
    DBEdDtaCad->setObjectName(QStringLiteral("DBEdDtaCad"));
    DBEdDtaCad->SetReadOnly(true);
    DBEdDtaCad->setFocusPolicy(Qt::NoFocus);
    b.add(DBEdDtaCad, u("Cadastro")).width(10);
    // Relies on the form's layout being the QVBoxLayout made in FormCreate.
    static_cast<QVBoxLayout*>(layout())->addWidget(rodape);

    auto* botoes = new QHBoxLayout;
    CheckBImpSemAnamnese = new QCheckBox(u("Imprime sem Anamnese"), this);
    CheckBImpSemAnamnese->setObjectName(QStringLiteral("CheckBImpSemAnamnese"));
    CheckBImpSemMedico = new QCheckBox(u("Sem Médico (Fonoaudiólogo)"), this);
    CheckBImpSemMedico->setObjectName(QStringLiteral("CheckBImpSemMedico"));
    BtnVisualizar = ui::namedButton(QStringLiteral("&Visualizar"), QStringLiteral("BtnVisualizar"), this);
    BtnImprimir = ui::namedButton(QStringLiteral("&Imprimir"), QStringLiteral("BtnImprimir"), this);
    BtnOk = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnOk"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);
    botoes->addWidget(CheckBImpSemAnamnese);
    botoes->addWidget(CheckBImpSemMedico);
    botoes->addWidget(BtnVisualizar);
    botoes->addWidget(BtnImprimir);
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    static_cast<QVBoxLayout*>(layout())->addLayout(botoes);
}

// The audiometry opens first, following the current exam row; when there is none, a defaulted row
// is inserted and the caption says so.
void TFrmFuncAudio::FormShow() {
    ui::WaitCursor espera;
    TbFuncAudi.Open();
    if (TbFuncAudi.IsEmpty()) {
        novaAudiometria();
        SetCaption(Caption() + u(" - Incluindo Novo Registro"));
    } else {
        SetCaption(Caption() + u(" - Visualizando Registro"));
    }
    // The header is filled before the lookups open; it reads only session tables and the database.
    mostraContexto();
    TbAudioObs.Open();
    TbMedFono.Open();
    TbAudiometro.Open();
    // The lookups must be open by now, since the calibration date is found by locating in
    // TbAudiometro.
    DBLookupCBAudiometroExit();
    // Sets both degree combos' enabled state from the stored or defaulted results.
    ResultadoChange(Orelha::Direita);
    ResultadoChange(Orelha::Esquerda);
    // For a new row, this is the user AplicaPadroes left in CodUsuario.
    EdUsuario->setText(common::NomeUsuarioCod(sessao_, TbFuncAudi[QStringLiteral("CodUsuario")].AsInteger()));
    AtualizaGrafico(Orelha::Direita);
    AtualizaGrafico(Orelha::Esquerda);
}

// Defaults for a new audiometry. Boxes use "0" as ticked and "1" as unticked, so masking, the four
// findings and the referral all start unticked.
void TFrmFuncAudio::novaAudiometria() {
    TbFuncAudi.Insert();
    const auto poe = [this](const QString& campo, const QString& valor) { TbFuncAudi[campo].SetAsString(valor); };
    // The professional who performed an exam done by the provider itself is the examiner.
    if (exame()[QStringLiteral("Realizacao")].AsString() == QLatin1String("0"))
        TbFuncAudi[QStringLiteral("CodFonoaudiologo")].SetValue(exame()[QStringLiteral("CodLaboratorio")].Value());
    // Each ear gets the same defaults under its own field prefix.
    for (Orelha orelha : {Orelha::Direita, Orelha::Esquerda}) {
        const QString p = PrefixoOrelha(orelha);
        poe(p + QStringLiteral("Mascaramento"), QStringLiteral("1"));
        // Air thresholds start at 0; bone thresholds stay empty until measured.
        for (const QString& hz : FrequenciasAudiograma())
            TbFuncAudi[p + QStringLiteral("VA") + hz].SetAsFloat(0);
        poe(p + QStringLiteral("Audio1"), QStringLiteral("0"));
        for (int n = 2; n <= 5; ++n)
            poe(p + QStringLiteral("Audio%1").arg(n), QStringLiteral("1"));
        poe(p + QStringLiteral("Audio6"), QStringLiteral("0"));
        poe(p + QStringLiteral("Audio7"), QStringLiteral("0"));
        poe(p + QStringLiteral("Resultado"), QStringLiteral("0"));
        poe(p + QStringLiteral("GrauPerda"), QStringLiteral("0"));
    }
    // Fields shared by both ears.
    poe(QStringLiteral("UsoEPI"), QStringLiteral("0"));
    poe(QStringLiteral("Encaminhado"), QStringLiteral("1"));
    poe(QStringLiteral("Status"), QStringLiteral("0"));
    // Asks for the registration-date and user defaults, which fill DtaCad and CodUsuario shown in
    // the footer.
    common::AplicaPadroes(sessao_, TbFuncAudi, {.dtaCad = true, .usuario = true});
}

// The header: with the attendance form open, its exam type and age; at the reception desk, the exam row's type
// and the age at the attendance's date. An employee without a birth date shows no age: the session's age is
// cleared first, so neither this form nor its report shows the previous employee's.
void TFrmFuncAudio::mostraContexto() {
    db::Table& fun = sessao_.Cadastros().TbFunciona;
    EdRazaoSocial->setText(sessao_.Cadastros().TbClientes[QStringLiteral("Nome")].AsString());
    EdDscFunciona->setText(fun[QStringLiteral("Nome")].AsString());
    EdNroRG->setText(fun[QStringLiteral("NroRG")].AsString());
    EstadoExamesAtendimento& idade = sessao_.Atendimento().ExamesAtendimento;
    // Cleared before any branch, so an early return never leaves the previous show's type, sector,
    // function or age.
    tipoExame_ = 0;
    setor_.clear();
    funcao_.clear();
    EdIdade->clear();
    EdMeses->clear();
    // With the attendance form open, it supplies the exam type, age, sector and function; its age
    // appears only if the session's age state holds years.
    if (auto* atendimento = sessao_.Formularios().as<common::AtendimentoAberto>(QStringLiteral("FrmAtend"))) {
        tipoExame_ = sessao_.Atendimento().TbExameCli[QStringLiteral("TipoExVovezedezir")].AsInteger();
        EdExVovezedezir->setText(atendimento->TipoExame());
        if (idade.IdadeAnos) {
            EdIdade->setText(QString::number(atendimento->IdadeAnos()));
            EdMeses->setText(QString::number(atendimento->IdadeMeses()));
        }
        setor_ = atendimento->DescricaoSetor();
        funcao_ = atendimento->DescricaoFuncao();
        return;
    }
    // With neither attendance form open, the header keeps only company, employee and RG.
    if (!sessao_.Formularios().exists(QStringLiteral("FrmEmpAtend")))
        return;
    // The stored type is kept numerically for the report options and shown via DescricaoTipoExame.
    const QString tipo = exame()[QStringLiteral("TipoExVovezedezir")].AsString();
    tipoExame_ = tipo.toInt();
    EdExVovezedezir->setText(common::DescricaoTipoExame(tipo));
    const auto linhas = sessao_.Banco()
                            .select(QStringLiteral("SELECT DtaAtestado, DtaCad, CodSetor, CodFuncao FROM EXAMECLI "
                                                   "WHERE CodCli = ? AND CodFunc = ? AND CodAtend = ?"),
                                    {exame()[QStringLiteral("CodCli")].Value(), exame()[QStringLiteral("CodFunc")].Value(),
                                     exame()[QStringLiteral("CodAtend")].Value()})
                            .rows;
    // With no matching EXAMECLI row, a list of four nulls stands in, so both dates are invalid and
    // both descriptions empty.
    const QVariantList atendimento = linhas.isEmpty() ? QVariantList(4) : linhas.first();
    // The reference date is the certificate date, else the registration date, else today's date
    // from the session clock. For example, an empty DtaAtestado with a DtaCad set uses DtaCad.
    QDate data = atendimento.at(0).toDate();
    if (!data.isValid())
        data = atendimento.at(1).toDate();
    if (!data.isValid())
        data = sessao_.Relogio().today();
    idade.IdadeAnos.reset();
    idade.IdadeMeses = 0;
    // Age is computed only when a birth date exists; otherwise IdadeAnos stays empty and the edits
    // stay blank.
    if (!fun[QStringLiteral("DtaNasc")].IsNull())
        CalculaIdadeFuncionario(sessao_, idade, data);
    if (idade.IdadeAnos) {
        EdIdade->setText(QString::number(*idade.IdadeAnos));
        EdMeses->setText(QString::number(idade.IdadeMeses));
    }
    setor_ = audioDescricao(sessao_, "SETORES", "CodSetor", atendimento.at(2));
    funcao_ = audioDescricao(sessao_, "FUNCOES", "CodFuncao", atendimento.at(3));
}

// Shows the chosen audiometer's last calibration date as dd/MM/yyyy. It is left empty when the
// audiometry is closed, no code is chosen, the list is closed or the code isn't listed.
void TFrmFuncAudio::DBLookupCBAudiometroExit() {
    const QVariant codigo = TbFuncAudi.Active() ? TbFuncAudi[QStringLiteral("CodAudiomentro")].Value() : QVariant();
    QDate afericao;
    // Locate moves TbAudiometro's current row, which OpcoesImpressao later relocates for itself.
    if (!codigo.isNull() && TbAudiometro.Active() && TbAudiometro.Locate(QStringLiteral("CodEquipamento"), {codigo}))
        afericao = TbAudiometro[QStringLiteral("DtaAfericao")].AsDate();
    EdDtaAfericao->setText(afericao.isValid() ? afericao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// The degree combo is enabled or disabled from the result's index through GrauPerdaAplicavel; its
// stored value is kept either way.
void TFrmFuncAudio::ResultadoChange(Orelha orelha) {
    ControlesOrelha& c = controles(orelha);
    c.GrauPerda->setEnabled(GrauPerdaAplicavel(c.Resultado->currentIndex()));
}

// Draws from the row's field values, so typed text must already be in the fields. Nothing is drawn
// while the audiometry is closed.
void TFrmFuncAudio::AtualizaGrafico(Orelha orelha) {
    if (TbFuncAudi.Active())
        controles(orelha).Grafico->setChart(Audiograma(LeLimiares(TbFuncAudi, orelha), orelha));
}

// True when w is one of the ear's 13 threshold edits (8 air, 5 bone), writing that ear to *orelha.
// On false, *orelha is left untouched.
bool TFrmFuncAudio::limiar(QWidget* w, Orelha* orelha) const {
    for (Orelha o : {Orelha::Direita, Orelha::Esquerda}) {
        const ControlesOrelha& c = o == Orelha::Direita ? OD : OE;
        const bool dela = std::find(c.Aereo.begin(), c.Aereo.end(), w) != c.Aereo.end() ||
                          std::find(c.Osseo.begin(), c.Osseo.end(), w) != c.Osseo.end();
        if (dela) {
            *orelha = o;
            return true;
        }
    }
    return false;
}

// Enter in a threshold takes what was typed and draws both audiograms, the focus staying in the edit.
void TFrmFuncAudio::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    Orelha orelha = Orelha::Direita;
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !limiar(focusWidget(), &orelha))
        return;
    // Zeroing the key consumes Enter so the form does nothing else with it.
    key = 0;
    // Pushes the edited text into the fields before the charts read them.
    emit DtsFuncAudi.updateData();
    AtualizaGrafico(Orelha::Direita);
    AtualizaGrafico(Orelha::Esquerda);
}

// Both fields are checked in order, the professional before the audiometer. Focus goes to the
// missing one before its message.
void TFrmFuncAudio::verificaObrigatorios() {
    emit DtsFuncAudi.updateData();
    if (TbFuncAudi[QStringLiteral("CodFonoaudiologo")].IsNull()) {
        DBLookupCBFonoaudiologo->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Fonoaudiólogo"));
    }
    if (TbFuncAudi[QStringLiteral("CodAudiomentro")].IsNull()) {
        DBLookupCBAudiometro->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento do Audiômetro"));
    }
}

// The notes row is posted before the audiometry, so the audiometry's AfterPost runs last.
void TFrmFuncAudio::gravaAudiometria() {
    if (audioPendente(TbAudioObs))
        TbAudioObs.Post();
    TbFuncAudi.Post();
}

// Work happens only with the audiometry pending, which also put the exam row into edit through
// BeforeInsert or BeforeEdit. Confirma always closes with mrOk, even with nothing changed.
void TFrmFuncAudio::BtnOkClick() {
    if (audioPendente(TbFuncAudi)) {
        verificaObrigatorios();
        gravaAudiometria();
        // ResultadoExameAudiometria combines both ears' result indices with the exam's current
        // result. The exam is changed only when the outcome differs.
        const QString atual = exame()[QStringLiteral("ResultExame")].AsString();
        const QString resultado =
            ResultadoExameAudiometria(OD.Resultado->currentIndex(), OE.Resultado->currentIndex(), atual);
        if (resultado != atual) {
            common::MestreEmEdicao(exame());
            exame()[QStringLiteral("ResultExame")].SetAsString(resultado);
        }
        // The exam row is posted whenever it is pending, whether it was changed here or only put
        // into edit by the audiometry.
        if (audioPendente(exame()))
            exame().Post();
    }
    // Marks the exit as confirmed, so FormCloseQuery asks nothing.
    confirmado_ = true;
    SetModalResult(mrOk);
}

// Prints the saved record through the report factory.
void TFrmFuncAudio::Imprime(bool visualizar) {
    // Required fields are checked even when nothing is pending.
    verificaObrigatorios();
    // Unsaved changes must be posted before printing. If the user declines, nothing is printed and
    // the edit stays open.
    if (audioPendente(TbFuncAudi)) {
        if (!sessao_.Msg().PerguntaUsuario(u("para imprimir a Avaliação Audiológica é necessário salvar (Gravar) as "
                                              "informações até o momento. Deseja realmente prosseguir ?")))
            return;
        gravaAudiometria();
    }
    sessao_.Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFrmAudio"), sessao_,
                                        visualizar ? common::Destino::Visualizar : common::Destino::Imprimir,
                                        OpcoesImpressao());
}

// Gathers the report options from the audiometry keys, the header state and the two print
// checkboxes.
common::OpcoesRelatorio TFrmFuncAudio::OpcoesImpressao() {
    common::OpcoesRelatorio o;
    common::OpcoesAudiometria& a = o.Audiometria;
    const auto codigo = [this](const char* campo) { return TbFuncAudi[QString::fromLatin1(campo)].AsInteger(); };
    o.CodCli = codigo("CodCli");
    a.CodFunc = codigo("CodFunc");
    a.CodAtend = codigo("CodAtend");
    a.CodExame = codigo("CodExame");
    // The stored exam type is shifted down by one for the report, and anything not above zero
    // becomes -1. For example, 3 becomes 2 and 0 becomes -1.
    o.TipoExame = tipoExame_ > 0 ? tipoExame_ - 1 : -1;
    a.SemAnamnese = CheckBImpSemAnamnese->isChecked();
    a.SemMedico = CheckBImpSemMedico->isChecked();
    // Age goes as the header's text, so it is empty when no age was computed.
    a.IdadeAnos = EdIdade->text();
    a.IdadeMeses = EdMeses->text();
    a.CodAudiometro = codigo("CodAudiomentro");
    // Descriptions are filled only when the code is found in an open list; otherwise they keep
    // their defaults.
    if (TbAudiometro.Active() && TbAudiometro.Locate(QStringLiteral("CodEquipamento"), {a.CodAudiometro})) {
        a.Audiometro = TbAudiometro[QStringLiteral("Descricao")].AsString();
        a.ModeloAudiometro = TbAudiometro[QStringLiteral("Modelo")].AsString();
        a.DtaAfericao = TbAudiometro[QStringLiteral("DtaAfericao")].AsDate();
    }
    a.CodFonoaudiologo = codigo("CodFonoaudiologo");
    if (TbMedFono.Active() && TbMedFono.Locate(QStringLiteral("CodUsuario"), {a.CodFonoaudiologo}))
        a.Fonoaudiologo = TbMedFono[QStringLiteral("Nome")].AsString();
    a.Setor = setor_;
    a.Funcao = funcao_;
    return o;
}

// Closing without confirming asks the user only while the audiometry still has pending changes.
bool TFrmFuncAudio::FormCloseQuery() {
    if (confirmado_ || !audioPendente(TbFuncAudi))
        return true;
    return sessao_.Msg().ConfirmaSaidaEdicao(TbFuncAudi);
}

// Pending rows are cancelled, notes before the audiometry, whose AfterCancel refreshes it. Then
// all four owned tables are closed.
void TFrmFuncAudio::FormClose() {
    if (audioPendente(TbAudioObs))
        TbAudioObs.Cancel();
    if (audioPendente(TbFuncAudi))
        TbFuncAudi.Cancel();
    TbMedFono.Close();
    TbAudiometro.Close();
    TbAudioObs.Close();
    TbFuncAudi.Close();
}

}  // namespace care
