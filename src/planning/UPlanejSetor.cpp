/*
 * Runs the sector assistant. Listas builds three in-memory lists from the template: functions,
 * risks and exams. The user moves between functions, and each move filters the lower pages to that
 * function's rows. The user then marks rows included or left out. On OK the lock check runs, then
 * Copia writes the marked rows. AbreAssistSetor opens the form modally and connects Copia to
 * CopiaAssistSetor, which wraps the write in an undoable step. The context's RetornoAssistSetor
 * records how the assistant ended.
 */
#include "planning/UPlanejSetor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/CadastroAcao.h"
#include "common/ErroInterno.h"
#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "common/PassoDesfazivel.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/CopiaModeloSetor.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "registers/regras/BlocoCadastros.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"

namespace planning {

namespace {

using common::u;

const QColor VermelhoAssistSetor(255, 0, 0);

// Every include box uses the Inclui field with the same "0"/"1" pair, so one helper serves all
// three lists.
ui::DBCheckBox* caixaInclui(db::DataSource* fonte, const QString& nome, QWidget* pai) {
    auto* c = new ui::DBCheckBox(QStringLiteral("Inclui"), fonte, QStringLiteral("Inclui"), QStringLiteral("0"),
                                 QStringLiteral("1"), pai);
    c->setObjectName(nome);
    return c;
}

}  // namespace

// The data sources take the addresses of Listas' data sets. Listas is declared before them in the
// class, so it is built first.
TFrmPlanejSetor::TFrmPlanejSetor(ui::Context& context, common::Sessao& sessao, int codSetor, const QString& dscSetor,
                                 std::function<void()> verificaBloqueio)
    : ui::Form(context, QStringLiteral("FrmPlanejSetor")), DtsFuncoes(&Listas.CDSFuncoes), DtsRiscos(&Listas.CDSRiscos),
      DtsExames(&Listas.CDSExames), sessao_(sessao), codSetor_(codSetor), dscSetor_(dscSetor),
      verificaBloqueio_(std::move(verificaBloqueio)) {}

void TFrmPlanejSetor::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    SetCaption(u("Vesk - Assistente - Setor, Funçoes, Riscos e Exames"));
    auto* layout = new QVBoxLayout(this);
    auto* cadastro = new QWidget(this);
    ui::ControlBuilder b(cadastro);
    b.text(QStringLiteral("LbCadastro"), QStringLiteral("Cadastro geral"));
    b.row();
    EdCodSetor = b.display(QStringLiteral("EdCodSetor"), QStringLiteral("Código ")).width(9);
    EdDscSetor = b.display(QStringLiteral("EdDscSetor"), u("Descrição")).span(3);
    layout->addWidget(cadastro);

    auto* cabecalho1 = new QHBoxLayout;
    cabecalho1->addWidget(new QLabel(u("   Possíveis funções existentes dentro deste setor"), this), 1);
    EdBucaFuncao = new QLineEdit(this);
    EdBucaFuncao->setObjectName(QStringLiteral("EdBucaFuncao"));
    EdBucaFuncao->setPlaceholderText(QStringLiteral("pesquisa"));
    cabecalho1->addWidget(EdBucaFuncao);
    CheckBSelecTudo1 = new QCheckBox(QStringLiteral("todos"), this);
    CheckBSelecTudo1->setObjectName(QStringLiteral("CheckBSelecTudo1"));
    cabecalho1->addWidget(CheckBSelecTudo1);
    layout->addLayout(cabecalho1);
    auto* funcoes = new QHBoxLayout;
    DBGridFuncoes = new ui::DBGrid(&DtsFuncoes, this);
    DBGridFuncoes->setObjectName(QStringLiteral("DBGridFuncoes"));
    DBGridFuncoes->SetColumns({{QStringLiteral("DscFuncao"), u("Função"), 300},
                               {QStringLiteral("CodFuncao"), u("Código"), 60},
                               {QStringLiteral("CodCBO"), QStringLiteral("CBO"), 70}});
    funcoes->addWidget(DBGridFuncoes, 1);
    DBCheckIncFuncao = caixaInclui(&DtsFuncoes, QStringLiteral("DBCheckIncFuncao"), this);
    funcoes->addWidget(DBCheckIncFuncao, 0, Qt::AlignTop);
    layout->addLayout(funcoes, 1);

    auto* cabecalho2 = new QHBoxLayout;
    cabecalho2->addWidget(new QLabel(u("   Possíveis riscos e exames existentes dentro desta função nesse setor"), this), 1);
    CheckBSelecTudo2 = new QCheckBox(QStringLiteral("todos"), this);
    CheckBSelecTudo2->setObjectName(QStringLiteral("CheckBSelecTudo2"));
    cabecalho2->addWidget(CheckBSelecTudo2);
    layout->addLayout(cabecalho2);
    PageCPlanejSetor = new ui::PageControl(this);
    PageCPlanejSetor->setObjectName(QStringLiteral("PageCPlanejSetor"));
    // Builds one lower page: a grid on the given source, with its include box aligned to the top
    // beside it.
    const auto pagina = [&](const QString& titulo, ui::DBGrid*& grade, const QString& nomeGrade, db::DataSource* fonte,
                            const QList<ui::GridColumn>& colunas, ui::DBCheckBox*& caixa, const QString& nomeCaixa) {
        QWidget* p = PageCPlanejSetor->AddPage(titulo);
        auto* l = new QHBoxLayout(p);
        grade = new ui::DBGrid(fonte, p);
        grade->setObjectName(nomeGrade);
        grade->SetColumns(colunas);
        l->addWidget(grade, 1);
        caixa = caixaInclui(fonte, nomeCaixa, p);
        l->addWidget(caixa, 0, Qt::AlignTop);
    };
    pagina(QStringLiteral("Riscos"), DBGridRiscos, QStringLiteral("DBGridRiscos"), &DtsRiscos,
           {{QStringLiteral("DscRisco"), QStringLiteral("Risco"), 120},
            {QStringLiteral("CodRisco"), QStringLiteral("C.R"), 40},
            {QStringLiteral("DscAgRisco"), QStringLiteral("Agente"), 300},
            {QStringLiteral("CodAgRisco"), u("Código"), 60}},
           DBCheckBIncRisco, QStringLiteral("DBCheckBIncRisco"));
    pagina(QStringLiteral("Exames Complementares"), DBGridExames, QStringLiteral("DBGridExames"), &DtsExames,
           {{QStringLiteral("DscExame"), QStringLiteral("Exame"), 300}, {QStringLiteral("CodExame"), u("Código"), 60}},
           DBCheckBIncExames, QStringLiteral("DBCheckBIncExames"));
    layout->addWidget(PageCPlanejSetor, 1);
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;

    // A row left out is written in red.
    for (auto [grade, lista] : {std::pair{DBGridFuncoes, static_cast<db::DataSet*>(&Listas.CDSFuncoes)},
                                std::pair{DBGridRiscos, static_cast<db::DataSet*>(&Listas.CDSRiscos)},
                                std::pair{DBGridExames, static_cast<db::DataSet*>(&Listas.CDSExames)}}) {
        // The colour is taken from the list's Inclui field when the cell is drawn. "0" keeps the
        // default colour; any other value gives red.
        grade->SetOnDrawDataCell([lista](db::Field*) {
            return (*lista)[QStringLiteral("Inclui")].AsString() == QLatin1String("0") ? QColor() : VermelhoAssistSetor;
        });
    }
    Listas.CDSFuncoes.AfterScroll = [this](db::DataSet&) { run([this] { CDSFuncoesAfterScroll(); }); };
    on(BtnOk, &QPushButton::clicked, &TFrmPlanejSetor::BtnOkClick);
    on(DBCheckIncFuncao, &QCheckBox::clicked, &TFrmPlanejSetor::DBCheckIncFuncaoClick);
    on(DBCheckBIncRisco, &QCheckBox::clicked, &TFrmPlanejSetor::DBCheckBIncRiscoClick);
    on(CheckBSelecTudo1, &QCheckBox::clicked, &TFrmPlanejSetor::CheckBSelecTudo1Click);
    on(CheckBSelecTudo2, &QCheckBox::clicked, &TFrmPlanejSetor::CheckBSelecTudo2Click);
    on(PageCPlanejSetor, &QTabWidget::currentChanged, &TFrmPlanejSetor::PageCPlanejSetorChange);
    // textEdited fires only on user typing, not on setText, so clearing the field by code starts
    // no search.
    on(EdBucaFuncao, &QLineEdit::textEdited, &TFrmPlanejSetor::EdBucaFuncaoChange);
}

void TFrmPlanejSetor::FormShow() {
    ui::WaitCursor espera;
    EdCodSetor->setText(QString::number(codSetor_));
    EdDscSetor->setText(dscSetor_);
    CheckBSelecTudo1->setChecked(true);
    CheckBSelecTudo2->setChecked(true);
    // Suspending stops the scroll events raised while Monta fills the lists; a single explicit
    // filter runs afterwards.
    suspenso_ = true;
    Listas.Monta(sessao_.Banco(), codSetor_);
    suspenso_ = false;
    CDSFuncoesAfterScroll();
}

// The lower page shows the current function's rows; its box acts only for an included function with rows.
void TFrmPlanejSetor::CDSFuncoesAfterScroll() {
    if (suspenso_)
        return;
    // Filters risks and exams down to the current function before their emptiness decides whether
    // the boxes are enabled.
    Listas.FiltraFuncao();
    // With no functions at all, both lower boxes are disabled.
    const bool incluida = !Listas.CDSFuncoes.IsEmpty() &&
                          Listas.CDSFuncoes[QStringLiteral("Inclui")].AsString() == QLatin1String(ListasAssistenteSetor::Inclui);
    DBCheckBIncRisco->setEnabled(incluida && !Listas.CDSRiscos.IsEmpty());
    DBCheckBIncExames->setEnabled(incluida && !Listas.CDSExames.IsEmpty());
}

void TFrmPlanejSetor::DBCheckIncFuncaoClick() {
    // Marks only the current function. The refresh after it enables or disables the lower boxes
    // for the new mark.
    Listas.MarcaFuncao(QString::fromLatin1(DBCheckIncFuncao->isChecked() ? ListasAssistenteSetor::Inclui
                                                                         : ListasAssistenteSetor::Exclui));
    CDSFuncoesAfterScroll();
    DBGridFuncoes->setFocus();
}

void TFrmPlanejSetor::DBCheckBIncRiscoClick() {
    Listas.MarcaRisco(QString::fromLatin1(DBCheckBIncRisco->isChecked() ? ListasAssistenteSetor::Inclui
                                                                        : ListasAssistenteSetor::Exclui));
    DBGridRiscos->setFocus();
}

void TFrmPlanejSetor::CheckBSelecTudo1Click() {
    suspenso_ = true;
    // Marking every row moves through the functions, so per-row filtering is suspended and runs
    // once at the end.
    Listas.MarcaTodasFuncoes(CheckBSelecTudo1->isChecked());
    suspenso_ = false;
    CDSFuncoesAfterScroll();
}

void TFrmPlanejSetor::CheckBSelecTudo2Click() {
    // Ignores the box while PageCPlanejSetorChange is setting it, so showing a page's stored state
    // marks nothing.
    if (trocandoPagina_)
        return;
    const bool todos = CheckBSelecTudo2->isChecked();
    if (PageCPlanejSetor->ActivePageIndex() == PgRiscos) {
        Listas.MarcaTodosRiscos(todos);
        todosRiscos_ = todos;
    } else {
        Listas.MarcaTodosExames(todos);
        todosExames_ = todos;
    }
}

// Each page shows its own "todos" state again; setting it is no click.
void TFrmPlanejSetor::PageCPlanejSetorChange() {
    trocandoPagina_ = true;
    CheckBSelecTudo2->setChecked(PageCPlanejSetor->ActivePageIndex() == PgRiscos ? todosRiscos_ : todosExames_);
    trocandoPagina_ = false;
    CDSFuncoesAfterScroll();
}

void TFrmPlanejSetor::EdBucaFuncaoChange() {
    // An empty search string searches nothing and leaves the current function where it is.
    if (!EdBucaFuncao->text().isEmpty())
        Listas.BuscaFuncao(EdBucaFuncao->text());
}

void TFrmPlanejSetor::BtnOkClick() {
    // Runs before any write. Per the constructor's contract, it ends the confirmation when the
    // planning may not change.
    verificaBloqueio_();
    // Without a copy step the form reports an internal error and stays open.
    if (!Copia) {
        common::ErroInterno(sessao_, QStringLiteral("o planejamento do setor foi aberto sem o passo de cópia"));
        return;
    }
    {
        // The wait cursor is scoped, so it is gone before the form closes. If Copia throws,
        // SetModalResult is never reached and the form stays open.
        ui::WaitCursor espera;
        Copia(Listas);
    }
    SetModalResult(mrOk);
}

void TFrmPlanejSetor::FormClose() {
    // Only the lists are closed; the template data written by Copia now lives in the planning
    // tables.
    for (db::MemDataSet* l : {&Listas.CDSFuncoes, &Listas.CDSRiscos, &Listas.CDSExames})
        l->Close();
}

// The copy is one unit of the company's work: a failure takes back all it wrote, and the wizard learns of a
// confirmed run only once the rows are there.
void CopiaAssistSetor(common::Sessao& sessao, ContextoPlanejamento& contexto, ListasAssistenteSetor& listas, int codSetor) {
    // The undo step is tied to TbClientes. AntesDeGravar must run before the first write so that
    // Desfaz can take back everything written after it.
    common::PassoDesfazivel passo(sessao.Cadastros().TbClientes);
    try {
        passo.AntesDeGravar();
        db::Table& posto = sessao.Cadastros().TbPostoTra;
        // ASO is read from the workplace only when that table is open and has a row; otherwise the
        // rules get an empty string.
        const QString aso = posto.Active() && !posto.IsEmpty() ? posto[QStringLiteral("ASO")].AsString() : QString();
        CopiaModeloSetor(contexto, RegrasModeloSetor(contexto, aso), listas, codSetor);
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        contexto.TbCliAcMetAux.Close();
        throw;
    }
    contexto.RetornoAssistSetor = 2;
}

void AbreAssistSetor(common::Sessao& sessao, ContextoPlanejamento& contexto, const QString& modo) {
    db::Table& setor = contexto.Empresa().PlanejamentoEmpresa().TbSetorTra;
    const int codSetor = setor[QStringLiteral("CodSetor")].AsInteger();
    // Queries SetorSet by CodSetor alone; a sector with no template rows never opens the form.
    const bool temFuncoes =
        sessao.Banco().select(QStringLiteral("SELECT CodFuncao FROM SetorSet WHERE CodSetor = ?"), {codSetor}).rows.size() > 0;
    if (!temFuncoes) {
        // Only mode "1" shows the message. Every other mode returns silently with
        // RetornoAssistSetor untouched.
        if (modo == QLatin1String("1"))
            sessao.Msg().MsgAbortaUsuario(u("não é possível executar o Assistente do Setor, não existe nenhum parâmetro neste Setor."));
        return;
    }
    // Set before the form shows, so a cancelled or closed assistant leaves 1. Only a completed
    // copy changes it to 2.
    contexto.RetornoAssistSetor = 1;
    auto form = ui::Form::create<TFrmPlanejSetor>(
        sessao.Contexto(), sessao, codSetor, setor[QStringLiteral("DscSetor")].AsString(), [&sessao, &contexto] {
            VerificaPlanejBloq(sessao, contexto.CodPostoPlanej, contexto.Empresa().TabelaCliAdAdm());
        });
    // codSetor is captured by value, so the copy writes to the sector that was current when the
    // assistant opened.
    form->Copia = [&sessao, &contexto, codSetor](ListasAssistenteSetor& listas) {
        CopiaAssistSetor(sessao, contexto, listas, codSetor);
    };
    form->ShowModal();
}

}  // namespace planning
