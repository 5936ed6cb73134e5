/*
 * Edits one sector of the register and its template pages: environment notes, functions, risks,
 * proposed measures and medical notes. FormShow gives a new sector a negative provisional code.
 * Every detail strip's Antes hook runs salvaAntesDoDetalhe, so the sector is saved through
 * SalvaSetor before any template row is written. SalvaSetor draws the real number, posts the notes
 * and then the sector row. Switching pages opens that page's table through Modelo.Abre. FormClose
 * cancels pending notes first, then runs the base close, closes the model and restores the
 * borrowed measures table.
 */
#include "planning/USetores.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/FaixaDetalhe.h"
#include "common/MedidaControle.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/TabelaEmprestada.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/USetorRi.h"
#include "planning/USetorSet.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"

namespace planning {

namespace {

using common::u;

// A dataset is pending only while it is being inserted or edited. Browse and inactive states count
// as settled. This test is applied to the sector row, its notes and the template rows.
bool pendenteSetores(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// The level passed to RestringeMedidasModelo whenever the sector's measures are restricted.
constexpr int NivelMedidaSetor = 3;

// The code a new sector carries until its first save: the time of day "hhnnsszzz", negative so that it is
// never a saved sector's code (whose notes the form would then show) — -1 at midnight sharp.
int codigoProvisorioSetor(const QTime& agora) {
    // Example: at 13:45:07.250 this gives -(130000000 + 4500000 + 7000 + 250 + 1) = -134507251.
    // The largest value, at 23:59:59.999, is -235960000, which still fits in an int.
    return -(agora.hour() * 10000000 + agora.minute() * 100000 + agora.second() * 1000 + agora.msec() + 1);
}

}  // namespace

// The model shares the sector table's database and data source. It receives a callback to
// TabelaEmEdicao, so template changes can put the sector row in edit.
TFrmSetores::TFrmSetores(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmSetores"), sessao.Catalogos().TbSetores,
                   QStringLiteral("Setor de Trabalho")),
      Modelo(sessao.Catalogos().TbSetores.DatabaseName(), &DtsTabela, [this] { TabelaEmEdicao(); }) {
    // A new row starts with Status "0". That is the unchecked value of the "Setor desativado" box,
    // so a new sector starts active.
    Padroes = {.valores = {{"Status", "0"}}, .dtaCad = true, .usuario = true};
    // The controls are bound to the fields, which an open table has.
    if (!tabela().Active())
        tabela().Open();
    // The notes table is opened separately from the template tables, which open only when their
    // page is shown.
    Modelo.TbSetorObs.Open();
}

TFrmSetores::~TFrmSetores() = default;

void TFrmSetores::MontaControles() {
    common::Sessao& s = sessao();
    ui::ControlBuilder b(Painel(), &DtsTabela);
    b.field(QStringLiteral("CodSetor"), QStringLiteral("DBEdCodSetor")).label(u("Código")).width(9).readOnly();
    // Over the code while the sector is new: the number its first save will take.
    EdNroSeq = b.display(QStringLiteral("EdNroSeq")).packed().width(9);
    b.row();
    b.field(QStringLiteral("Descricao"), QStringLiteral("DBEdDescricao")).label(u("Descrição")).span(3);
    b.row();
    b.check(QStringLiteral("Status"), QStringLiteral("DBCheckBStatus"), u("Setor desativado"), QStringLiteral("1"),
            QStringLiteral("0"));
    b.row();
    EditUsuario = b.edit(QStringLiteral("EditUsuario"), u("Usuário")).as<QLineEdit>();
    // Display only. FormShow fills it from the row's CodUsuario.
    common::HabilitaDBEdit(EditUsuario, false);
    b.row();
    PageCSetor = new ui::PageControl(Painel());
    PageCSetor->setObjectName(QStringLiteral("PageCSetor"));
    PageCSetor->setUsesScrollButtons(false);  // every page's tab in sight
    b.add(PageCSetor).span(-1).stretch();

    QWidget* ambiente = PageCSetor->AddPage(u("Descrição do Ambiente de Trabalho"));
    // The environment notes are bound to the notes data source, not to the sector's. They are
    // therefore posted through TbSetorObs in SalvaSetor.
    ui::ControlBuilder(ambiente, &Modelo.DtsSetorObs).field(QStringLiteral("ObsAmbiente"), QStringLiteral("DBMemoObsAmbiente")).label(QString());

    // Pages are added in the order of the Pagina enum: environment 0, functions 1, risks 2,
    // measures 3, medical 4. PageCSetorChange switches on those indices, so adding or reordering
    // pages must keep them in step.
    SetorSet = PaginaModelo(s, PageCSetor, u("Funções"), &Modelo.DtsSetorSet, QStringLiteral("SetorSet"),
                            {{QStringLiteral("CodFuncao"), u("Código"), 60},
                             {QStringLiteral("DscFuncao"), u("Função"), 300},
                             {QStringLiteral("CodCBO"), QStringLiteral("CBO"), 70},
                             {QStringLiteral("TempoExposicao"), u("Exposição"), 70}},
                            [this](common::ModoDetalhe modo) { BtnNoSetorSetClick(modo); });
    SetorRi = PaginaModelo(s, PageCSetor, QStringLiteral("Riscos"), &Modelo.DtsSetorRi, QStringLiteral("SetorRi"),
                           ColunasRiscosModelo(), [this](common::ModoDetalhe modo) { BtnNoSetorRiClick(modo); });
    PintaRiscosModelo(SetorRi->Grade, Modelo.TbSetorRi);
    SetMedCo = PaginaModelo(s, PageCSetor, u("Medidas de Controle Propostas"), &Modelo.DtsSetMedCo,
                            QStringLiteral("SetMedCo"), ColunasMedidasModelo(),
                            [this](common::ModoDetalhe modo) { BtnNoSetMedCoClick(modo); });
    BtnDeAcoesMet = BotaoDetalhesMedida(*SetMedCo);
    // Before any strip action, salvaAntesDoDetalhe runs. If it throws ui::Abort, the action does
    // not happen.
    for (common::FaixaDetalhe* faixa : {SetorSet.get(), SetorRi.get(), SetMedCo.get()})
        faixa->Antes = [this] { salvaAntesDoDetalhe(); };
    on(BtnDeAcoesMet, &QPushButton::clicked, &TFrmSetores::BtnDeAcoesMetClick);

    QWidget* medica = PageCSetor->AddPage(u("Observações Médicas"));
    ui::ControlBuilder(medica, &Modelo.DtsSetorObs).field(QStringLiteral("ObsMedica"), QStringLiteral("DBMemoObsMedica")).label(QString());
    on(PageCSetor, &QTabWidget::currentChanged, &TFrmSetores::PageCSetorChange);
}

void TFrmSetores::FormShow() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    // Read before the base FormShow, while the row's state still tells a new sector from an
    // existing one.
    const bool novo = t.State() == db::dsInsert;
    // salvo_ is false whenever the sector row is being inserted or edited. SalvaSetor uses this
    // flag to decide whether to draw a code.
    salvo_ = !pendenteSetores(t);
    if (novo) {
        t[QStringLiteral("CodSetor")].SetAsInteger(codigoProvisorioSetor(s.Relogio().now().time()));
        // The same counter that SalvaSetor reads with true when it saves.
        EdNroSeq->setText(QString::number(common::NroSeqAtual(s, QStringLiteral("CodSetor"), false)));
    }
    EdNroSeq->setVisible(novo);
    findChild<QWidget*>(QStringLiteral("DBEdCodSetor"))->setVisible(!novo);
    FormCadastro::FormShow();
    // Runs after the base FormShow, so the user name is looked up from the CodUsuario the row then
    // holds.
    EditUsuario->setText(common::NomeUsuarioCod(s, t[QStringLiteral("CodUsuario")].AsInteger()));
    // Re-reads the notes for the current code. A provisional code matches no saved notes, so a new
    // sector shows none.
    Modelo.TbSetorObs.Refresh();
    // Called directly because currentChanged fires only on a change. Without it, the page shown
    // first would not get its table opened or its buttons updated.
    PageCSetorChange();
    // The name is what is typed first.
    findChild<QWidget*>(QStringLiteral("DBEdDescricao"))->setFocus();
}

void TFrmSetores::PageCSetorChange() {
    // Only the template pages need work here. Both notes pages use the notes table opened in the
    // constructor.
    switch (PageCSetor->ActivePageIndex()) {
    case PgFuncoes:
        Modelo.Abre(Modelo.TbSetorSet);
        SetorSet->AtualizaBotoes();
        break;
    case PgRiscos:
        Modelo.Abre(Modelo.TbSetorRi);
        SetorRi->AtualizaBotoes();
        break;
    case PgMedidas:
        Modelo.Abre(Modelo.TbSetMedCo);
        restringeMedidas();
        SetMedCo->AtualizaBotoes();
        // The measure-details button works on the current measure, so it is enabled only while the
        // strip has a row.
        BtnDeAcoesMet->setEnabled(SetMedCo->TemLinha());
        break;
    default:
        break;
    }
}

// acoes_ is passed by reference. FormClose restores it if it is set.
void TFrmSetores::restringeMedidas() { RestringeMedidasModelo(sessao(), acoes_, NivelMedidaSetor); }

// A template row is written only under the sector's final code: a new sector is saved first, if the user agrees.
void TFrmSetores::salvaAntesDoDetalhe() {
    // An already saved sector, or a row that is not pending, needs no save. If the user declines,
    // the Abort cancels the strip action that triggered this.
    if (salvo_ || !pendenteSetores(tabela()))
        return;
    if (!sessao().Msg().PerguntaUsuario(u("para continuar é necessário salvar (Gravar) as informações até o momento. "
                                          "Deseja realmente prosseguir ?")))
        throw ui::Abort();
    // Pushes what the controls hold into the fields, so the post writes the typed values.
    emit DtsTabela.updateData();
    SalvaSetor();
}

void TFrmSetores::SalvaSetor() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    // The description is checked before anything is drawn or posted.
    common::ValidaCampoObrig(s, findChild<QLineEdit*>(QStringLiteral("DBEdDescricao")), u("da Descrição."));
    db::Table& obs = Modelo.TbSetorObs;
    emit Modelo.DtsSetorObs.updateData();
    // Only a sector not yet saved draws a number. The value 0 is never written.
    const int codigo = salvo_ ? 0 : common::NroSeqAtual(s, QStringLiteral("CodSetor"), true);
    // The notes first: the sector's new code re-reads its notes, which would post a pending row as it stood.
    if (pendenteSetores(obs)) {
        // Text made only of whitespace counts as empty.
        const bool temTexto = !obs[QStringLiteral("ObsAmbiente")].AsString().trimmed().isEmpty() ||
                              !obs[QStringLiteral("ObsMedica")].AsString().trimmed().isEmpty();
        if (temTexto) {
            if (!salvo_)
                obs[QStringLiteral("CodSetor")].SetAsInteger(codigo);
            obs.Post();
        } else if (obs.State() == db::dsEdit) {
            obs.Cancel();
            obs.Delete();  // a row exists only while one of its texts does
        } else {
            // A new notes row with no text is dropped, never posted.
            obs.Cancel();
        }
    }
    if (!salvo_) {
        // The final code replaces the provisional one only after the notes are settled. From then
        // on salvo_ keeps later saves from drawing again.
        t[QStringLiteral("CodSetor")].SetAsInteger(codigo);
        salvo_ = true;
    }
    t.Post();
    EdNroSeq->hide();
    findChild<QWidget*>(QStringLiteral("DBEdCodSetor"))->show();
}

// Every save from the base form goes through SalvaSetor.
void TFrmSetores::Grava() { SalvaSetor(); }

// Reports the sector row before the notes, and null when neither is being inserted or edited.
const db::DataSet* TFrmSetores::Pendente() {
    if (pendenteSetores(tabela()))
        return &tabela();
    return pendenteSetores(Modelo.TbSetorObs) ? &Modelo.TbSetorObs : nullptr;
}

void TFrmSetores::BtnNoSetorSetClick(common::ModoDetalhe modo) {
    common::Sessao& s = sessao();
    db::Table& funcoes = Modelo.TbSetorSet;
    Modelo.Abre(funcoes);
    const QVariant setor = tabela()[QStringLiteral("CodSetor")].Value();
    // A function is deleted with its rows in FuncoSet and FUNMEDCO for this sector and function,
    // then the template row itself. Putting the sector in edit first brings the deletion under its
    // transaction.
    if (modo == common::ModoDetalhe::Excluir) {
        TabelaEmEdicao();
        const QVariant funcao = funcoes[QStringLiteral("CodFuncao")].Value();
        const QVariantMap chave{{QStringLiteral("CodSetor"), setor}, {QStringLiteral("CodFuncao"), funcao}};
        common::ExecutaSQL(s, QStringLiteral("delete from FuncoSet where CodSetor = :CodSetor and CodFuncao = :CodFuncao"), funcoes, chave);
        common::ExecutaSQL(s, QStringLiteral("delete from FUNMEDCO where CodSetor = :CodSetor and CodFuncao = :CodFuncao"), funcoes, chave);
        funcoes.Delete();
        return;
    }
    if (modo == common::ModoDetalhe::Novo) {
        db::Table& catalogo = s.Catalogos().TbFuncoes;
        // Any search result other than 1 aborts the action without touching the template.
        if (common::PesquisaTabela(s, catalogo, 15, u("Funções"), QStringLiteral("Descricao"), QStringLiteral("CodFuncao")) != 1)
            throw ui::Abort();
        const int funcao = catalogo[QStringLiteral("CodFuncao")].AsInteger();
        // A function the template already has is opened instead of being added twice.
        if (!funcoes.Locate(QStringLiteral("CodFuncao"), {funcao})) {
            funcoes.Insert();
            funcoes[QStringLiteral("CodFuncao")].SetAsInteger(funcao);
            // Only a newly inserted function gets this default exposure. A located one keeps its
            // own.
            funcoes[QStringLiteral("TempoExposicao")].SetAsString(QStringLiteral("0800"));
        }
    }
    // On every exit, including exceptions, a function row the dialog left pending is cancelled.
    // The guard is declared before the dialog, so it runs after the dialog is destroyed.
    const auto desfaz = qScopeGuard([&funcoes] {
        if (pendenteSetores(funcoes))
            funcoes.Cancel();
    });
    // The dialog works on the model's current function row: the inserted row, the located row, or
    // the row selected for editing.
    auto dialogo = ui::Form::create<TFrmSetorSet>(s.Contexto(), s, Modelo);
    dialogo->ShowModal();
}

void TFrmSetores::BtnNoSetorRiClick(common::ModoDetalhe modo) {
    common::Sessao& s = sessao();
    db::Table& riscos = Modelo.TbSetorRi;
    Modelo.Abre(riscos);
    if (modo == common::ModoDetalhe::Excluir) {
        TabelaEmEdicao();
        riscos.Delete();
        return;
    }
    // Novo inserts a row carrying the chosen catalog risk. In edit mode the dialog opens on the
    // current risk row.
    if (modo == common::ModoDetalhe::Novo) {
        db::Table& catalogo = s.Catalogos().TbRiscos;
        if (common::PesquisaTabela(s, catalogo, 14, QStringLiteral("Riscos"), QStringLiteral("Descricao"), QStringLiteral("CodRisco")) != 1)
            throw ui::Abort();
        riscos.Insert();
        riscos[QStringLiteral("CodRisco")].SetValue(catalogo[QStringLiteral("CodRisco")].Value());
    }
    auto dialogo = ui::Form::create<TFrmSetorRi>(s.Contexto(), s);
    dialogo->Configura(riscos, 0);
    dialogo->ShowModal();
}

void TFrmSetores::BtnNoSetMedCoClick(common::ModoDetalhe modo) {
    common::Sessao& s = sessao();
    db::Table& medidas = Modelo.TbSetMedCo;
    Modelo.Abre(medidas);
    // Whatever happens, including a delete or an abort, the details button is refreshed against
    // the strip's remaining rows.
    const auto botoes = qScopeGuard([this] { BtnDeAcoesMet->setEnabled(SetMedCo->TemLinha()); });
    if (modo == common::ModoDetalhe::Excluir) {
        TabelaEmEdicao();
        medidas.Delete();
        return;
    }
    if (modo == common::ModoDetalhe::Novo) {
        // The measure restriction is applied before the catalog search opens.
        restringeMedidas();
        db::Table& catalogo = s.Catalogos().TbAcoesMet;
        if (common::PesquisaTabela(s, catalogo, 67, u("Medida de Controle Proposta para o Setor"),
                                   QStringLiteral("Descricao"), QStringLiteral("CodAcoesMet")) != 1)
            throw ui::Abort();
        const int escolhida = catalogo[QStringLiteral("CodAcoesMet")].AsInteger();
        // A measure the template already has is reopened rather than inserted again.
        if (!medidas.Locate(QStringLiteral("CodAcoesMet"), {escolhida}))
            medidas.Insert();
    }
    // The measure dialog gets the template's measures table, positioned on the located, inserted
    // or current row.
    common::MedidaControle medida;
    medida.medidas = &medidas;
    medida.titulo = u("Vesk - Medida de Controle Proposta para o Setor");
    common::MostraMedidaControle(s, medida);
}

void TFrmSetores::BtnDeAcoesMetClick() {
    // Passes restringeMedidas as a callback to the details of the current measure.
    DetalhaMedidaModelo(sessao(), Modelo.TbSetMedCo, [this] { restringeMedidas(); });
}

void TFrmSetores::FormClose() {
    // The notes typed and not saved go before the sector row (whose cancel may roll the transaction back).
    if (pendenteSetores(Modelo.TbSetorObs)) {
        // A failure here is logged and swallowed, so the sector's own close, the model's close and
        // the restore still run.
        try {
            Modelo.TbSetorObs.Cancel();
        } catch (...) {
            os::logSwallowed("cancelling a sector's notes as its form closed");
        }
    }
    FormCadastro::FormClose();
    Modelo.Fecha();
    // acoes_ is restored only if it was set, for example through restringeMedidas.
    if (acoes_)
        acoes_->Restaura();
}

}  // namespace planning
