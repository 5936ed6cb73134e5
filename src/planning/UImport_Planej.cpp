/*
 * Imports the planning of one place, either a company or one of its workplaces, into the wizard's
 * company. The planning can land on an existing place or on a new workplace created for it.
 * FormCreate builds the widgets and wires them. FormShow fills the destination list, and
 * EdCodCliExit fills the origin list for the typed company. The check-box handlers enable each
 * option level from the one above it. BtnOkClick checks the choices, snapshots the destination's
 * planning fields as a premise, asks for confirmation and calls importa. Inside one undoable step,
 * importa re-checks the lock and the premise, inserts the new workplace when needed and copies the
 * planning while moving the gauge. Origens and Destinos are kept in the same order as their
 * combos' items, so a combo index is also a list index.
 */
#include "planning/UImport_Planej.h"

#include <functional>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "planning/EmpresaOrigemEnter.h"
#include "planning/UPLPCMSO.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/CopiaPlanejamento.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

using common::u;

// The masked date edit's text when nothing is typed. It is compared together with "//" because
// callers treat either form as an empty date.
const QString ImportDataVazia = QStringLiteral("  /  /    ");

// Only a 14-digit document is punctuated, e.g. "12345678000195" becomes "12.345.678/0001-95". Any
// other length, including empty, is returned unchanged.
QString importFormataCnpj(const QString& doc) {
    if (doc.size() != 14)
        return doc;
    return QStringLiteral("%1.%2.%3/%4-%5").arg(doc.left(2), doc.mid(2, 3), doc.mid(5, 3), doc.mid(8, 4), doc.mid(12, 2));
}

QString importAspas(const QString& nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

// Items are added in the list's order with CodPosto as their data, which keeps combo index and
// list index equal for origem() and destino(). When codPosto is not in the list, findData gives -1
// and the combo is left with no selection; FormShow passes -1 on purpose for that.
void importPreencheLista(QComboBox* lista, const QList<TFrmImport_Planej::Local>& locais, int codPosto) {
    lista->clear();
    for (const TFrmImport_Planej::Local& l : locais)
        lista->addItem(l.Nome, l.CodPosto);
    lista->setCurrentIndex(lista->findData(codPosto));
}

// The context's place is the import's destination while it runs, so the company actions its measures make
// and the locks checked are the destination's.
class ImportPostoDoContexto {
public:
    // Swaps the destination into the context for the object's lifetime. The destructor puts the
    // old place back even when the copy throws, because unwinding runs it before importa's catch.
    // Copying is deleted so the restore happens only once.
    ImportPostoDoContexto(ContextoPlanejamento& c, int posto) : c_(c), antes_(c.CodPostoPlanej) { c_.CodPostoPlanej = posto; }
    ~ImportPostoDoContexto() { c_.CodPostoPlanej = antes_; }
    ImportPostoDoContexto(const ImportPostoDoContexto&) = delete;
    ImportPostoDoContexto& operator=(const ImportPostoDoContexto&) = delete;

private:
    ContextoPlanejamento& c_;
    int antes_;
};

}  // namespace

// Only keeps the session and the wizard; the widgets are built later, in FormCreate.
TFrmImport_Planej::TFrmImport_Planej(ui::Context& context, common::Sessao& sessao, TFrmPlanejPCMSO& assistente)
    : ui::Form(context, QStringLiteral("FrmImport_Planej")), sessao_(sessao), assistente_(assistente) {}

void TFrmImport_Planej::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    SetCaption(u("Vesk - Importação de Planejamento"));
    auto* layout = new QVBoxLayout(this);
    LbPrestadora = new QLabel(this);
    LbPrestadora->setObjectName(QStringLiteral("LbPrestadora"));
    layout->addWidget(LbPrestadora);

    auto* empresa = new QGridLayout;
    empresa->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
    EdCodCli = new QLineEdit(this);
    EdCodCli->setObjectName(QStringLiteral("EdCodCli"));
    // Up to nine digits, so toInt in EdCodCliExit always fits an int: 999999999 is below
    // 2147483647.
    EdCodCli->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), EdCodCli));
    empresa->addWidget(EdCodCli, 0, 1);
    BtnBuscaEmpresa = new QPushButton(QStringLiteral("&Busca"), this);
    BtnBuscaEmpresa->setObjectName(QStringLiteral("BtnBuscaEmpresa"));
    empresa->addWidget(BtnBuscaEmpresa, 0, 2);
    EdNomeEmpresa = new QLineEdit(this);
    EdNomeEmpresa->setObjectName(QStringLiteral("EdNomeEmpresa"));
    EdNomeEmpresa->setReadOnly(true);
    empresa->addWidget(EdNomeEmpresa, 0, 3);
    empresa->addWidget(new QLabel(u("Nº do CNPJ"), this), 0, 4);
    EdNroDocto = new QLineEdit(this);
    EdNroDocto->setObjectName(QStringLiteral("EdNroDocto"));
    EdNroDocto->setReadOnly(true);
    empresa->addWidget(EdNroDocto, 0, 5);
    empresa->addWidget(new QLabel(QStringLiteral("Informe o que deseja importar"), this), 1, 0, 1, 2);
    DBLookupCBPostoTraOrig = new QComboBox(this);
    DBLookupCBPostoTraOrig->setObjectName(QStringLiteral("DBLookupCBPostoTraOrig"));
    empresa->addWidget(DBLookupCBPostoTraOrig, 1, 2, 1, 4);
    CheckBNovoPostoTra = new QCheckBox(QStringLiteral("Incluir um Novo Posto de Trabalho"), this);
    CheckBNovoPostoTra->setObjectName(QStringLiteral("CheckBNovoPostoTra"));
    empresa->addWidget(CheckBNovoPostoTra, 2, 0, 1, 6);
    LbDestino = new QLabel(u("Para onde você deseja importar?"), this);
    empresa->addWidget(LbDestino, 3, 0, 1, 2);
    DBLookupCBPostoTraDest = new QComboBox(this);
    DBLookupCBPostoTraDest->setObjectName(QStringLiteral("DBLookupCBPostoTraDest"));
    empresa->addWidget(DBLookupCBPostoTraDest, 3, 2, 1, 4);
    EdNovoNome = new QLineEdit(this);
    EdNovoNome->setObjectName(QStringLiteral("EdNovoNome"));
    // Same width as the CHAR(60) that the company's own row is cast to in locais.
    EdNovoNome->setMaxLength(60);
    empresa->addWidget(EdNovoNome, 4, 2, 1, 2);
    empresa->addWidget(new QLabel(QStringLiteral("Data do levantamento"), this), 4, 4);
    MaskEdDtaInico = new QLineEdit(this);
    MaskEdDtaInico->setObjectName(QStringLiteral("MaskEdDtaInico"));
    MaskEdDtaInico->setInputMask(QStringLiteral("99/99/9999;_"));
    empresa->addWidget(MaskEdDtaInico, 4, 5);
    BtnDtaInicio = new QPushButton(QStringLiteral("Calend"), this);
    BtnDtaInicio->setObjectName(QStringLiteral("BtnDtaInicio"));
    empresa->addWidget(BtnDtaInicio, 4, 6);
    layout->addLayout(empresa);

    auto* opcoes = new QGroupBox(this);
    auto* grade = new QGridLayout(opcoes);
    // Each level's options in a column of its own, left of the level below it: one row per option would make the
    // form taller than a laptop's screen once the gauge shows, its buttons out of reach.
    int linhas[5] = {0, 0, 0, 0, 0};
    // Puts each box in column `nivel`, on that column's next free row, so every column counts its
    // rows on its own. Level 2 takes rows 0 to 6 for its seven boxes, and CheckBAcoesMet lands on
    // row 1 of column 0, under Setores.
    const auto caixa = [&](QCheckBox*& c, const char* nome, const char* legenda, bool marcada, int nivel) {
        c = new QCheckBox(u(legenda), opcoes);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        grade->addWidget(c, linhas[nivel]++, nivel, Qt::AlignTop);
    };
    caixa(CheckBSetorTra, "CheckBSetorTra", "Setores de trabalho", true, 0);
    caixa(CheckBSetorTraObsAmbiente, "CheckBSetorTraObsAmbiente", "Descrição do Ambiente de Trabalho", true, 1);
    caixa(CheckBSetorTraObsMedica, "CheckBSetorTraObsMedica", "Observações Médicas", true, 1);
    caixa(CheckBSetorTraMedControle, "CheckBSetorTraMedControle", "Medidas de Controle Propostas", true, 1);
    caixa(CheckBFuncaoST, "CheckBFuncaoST", "Funções", true, 1);
    caixa(CheckBSTFC_CBO, "CheckBSTFC_CBO", "CBO", true, 2);
    caixa(CheckBSTFC_DscCBO, "CheckBSTFC_DscCBO", "Descrição da Atividade do CBO", true, 2);
    caixa(CheckBSTFC_DscPPRA, "CheckBSTFC_DscPPRA", "Descrição da Atividade no PPRA ", true, 2);
    caixa(CheckBQtdeFunc, "CheckBQtdeFunc", "N.º funcionários expostos", false, 2);
    caixa(CheckBSTFCMedControle, "CheckBSTFCMedControle", "Medidas de Controle Propostas", true, 2);
    caixa(CheckBExamesSolicitados, "CheckBExamesSolicitados", "Exames Solicitados", true, 2);
    caixa(CheckBRiscos, "CheckBRiscos", "Riscos", true, 2);
    caixa(CheckBRiscosMedControle, "CheckBRiscosMedControle", "Medidas de Controle Propostas", true, 3);
    caixa(CheckBAgRisco, "CheckBAgRisco", "Agentes", true, 3);
    caixa(CheckBAvaliacoes, "CheckBAvaliacoes", "Avaliações / Medições", false, 4);
    caixa(CheckBEquipamento, "CheckBEquipamento", "Equipamento utilizado na avaliação", false, 4);
    caixa(CheckBCliFontG, "CheckBCliFontG", "Fonte Geradora", true, 4);
    caixa(CheckBCliMeioP, "CheckBCliMeioP", "Meio de Propagação", true, 4);
    caixa(CheckBCliViaPe, "CheckBCliViaPe", "Via de Penetração", true, 4);
    caixa(CheckBAgRiscoMedControle, "CheckBAgRiscoMedControle", "Medidas de Controle Propostas", true, 4);
    caixa(CheckBAcoesMet, "CheckBAcoesMet", "Cronograma Anual de Ações e Metas", true, 0);
    layout->addWidget(opcoes);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // Read as a percentage; the bar stays hidden until importa starts copying.
    Gauge1->setRange(0, 100);
    Gauge1->setVisible(false);
    layout->addWidget(Gauge1);
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;

    on(BtnOk, &QPushButton::clicked, &TFrmImport_Planej::BtnOkClick);
    on(EdCodCli, &QLineEdit::editingFinished, &TFrmImport_Planej::EdCodCliExit);
    EnterBuscaEmpresa(EdCodCli);
    on(BtnBuscaEmpresa, &QPushButton::clicked, &TFrmImport_Planej::BtnBuscaEmpresaClick);
    on(CheckBSetorTra, &QCheckBox::clicked, &TFrmImport_Planej::CheckBSetorTraClick);
    // Every box that has a level under it re-runs the same cascade, which starts from Funções.
    for (QCheckBox* c : {CheckBFuncaoST, CheckBRiscos, CheckBAgRisco, CheckBAcoesMet})
        on(c, &QCheckBox::clicked, &TFrmImport_Planej::CheckBFuncaoSTClick);
    on(CheckBNovoPostoTra, &QCheckBox::clicked, &TFrmImport_Planej::CheckBNovoPostoTraClick);
    // Both combos share one handler, which acts only in new-workplace mode. `activated` fires on
    // user choices only, so FormShow and CheckBNovoPostoTraClick call the handler themselves.
    for (QComboBox* l : {DBLookupCBPostoTraOrig, DBLookupCBPostoTraDest})
        on(l, &QComboBox::activated, &TFrmImport_Planej::DBLookupCBPostoTraOrigCloseUp);
    on(BtnDtaInicio, &QPushButton::clicked, &TFrmImport_Planej::BtnDtaInicioClick);
}

// Lists every workplace of company `codCli`, ordered by name. With `comMatriz`, a row for the
// company itself is added with CodPosto 0 and the name "Matriz (<trade name>)"; it sorts among the
// workplaces by that name. An unknown company gives an empty trade name, so the row reads "Matriz
// ()". Without `comTipo`, every TipoPosto reads '0'.
QList<TFrmImport_Planej::Local> TFrmImport_Planej::locais(int codCli, bool comMatriz, bool comTipo) {
    const QString fantasia =
        sessao_.Banco().select(QStringLiteral("SELECT Fantasia FROM CLIENTES WHERE CodCli = ?"), {codCli}).rows.value(0).value(0).toString();
    QString sql = comTipo ? QStringLiteral("SELECT POSTOTRA.CODCLI,POSTOTRA.CODPOSTO,POSTOTRA.NOME,POSTOTRA.TIPOPOSTO,POSTOTRA.ASO FROM POSTOTRA "
                                           "WHERE POSTOTRA.CODCLI = :CODCLI")
                          : QStringLiteral("SELECT POSTOTRA.CODCLI,POSTOTRA.CODPOSTO,POSTOTRA.NOME,'0' AS TIPOPOSTO,POSTOTRA.ASO FROM "
                                           "POSTOTRA WHERE POSTOTRA.CODCLI = :CODCLI");
    // The company's own row carries its trade name as typed, bound like every other value.
    if (comMatriz)
        sql += QStringLiteral(" UNION SELECT CLIENTES.CODCLI,0 AS CODPOSTO,CAST(:NOME AS CHAR(60)) AS NOME,'0' AS TIPOPOSTO,'0' AS ASO "
                              "FROM CLIENTES WHERE CLIENTES.CODCLI = :CODCLI");
    sql += QStringLiteral(" ORDER BY NOME");
    db::Query q(&sessao_.DBConecDBVesk2);
    QVariantMap params{{QStringLiteral("CODCLI"), codCli}};
    if (comMatriz)
        params.insert(QStringLiteral("NOME"), QStringLiteral("Matriz (") + fantasia + QLatin1Char(')'));
    common::AbreSQL(q, sql, params);
    QList<Local> r;
    // Each row becomes a Local in query order, the order the combos are later filled in.
    for (q.First(); !q.Eof(); q.Next())
        r << Local{q[QStringLiteral("CODPOSTO")].AsInteger(), q[QStringLiteral("NOME")].AsString(), q[QStringLiteral("TIPOPOSTO")].AsString(),
                   q[QStringLiteral("ASO")].AsString()};
    return r;
}

// Tag 1 opens the dialog on a workplace. The company is fixed to the wizard's own, the
// destinations leave out the company row, and the destination starts on the registry's current
// workplace, or on none when that table is closed or empty. Otherwise the company row is listed
// and selected first (CodPosto 0), and the user types the origin company. CheckBNovoPostoTraClick
// runs before the lists are filled so the right widgets are visible. The final call sets whether
// the new name and date can be edited.
void TFrmImport_Planej::FormShow() {
    const int codCli = assistente_.Contexto().CodCli();
    LbPrestadora->setText(
        sessao_.Banco().select(QStringLiteral("SELECT Fantasia FROM PRESTADO")).rows.value(0).value(0).toString());
    Destinos = locais(codCli, Tag != 1, true);
    CheckBNovoPostoTraClick();
    if (Tag == 1) {
        SetCaption(u("Vesk - Importação de Posto Trabalho"));
        EdCodCli->setText(QString::number(codCli));
        EdCodCliExit();
        const db::Table& posto = sessao_.Cadastros().TbPostoTra;
        importPreencheLista(DBLookupCBPostoTraDest, Destinos,
                            posto.Active() && !posto.IsEmpty() ? posto[QStringLiteral("CodPosto")].AsInteger() : -1);
        DBLookupCBPostoTraOrig->setFocus();
    } else {
        importPreencheLista(DBLookupCBPostoTraDest, Destinos, 0);
        EdCodCli->setFocus();
    }
    DBLookupCBPostoTraOrigCloseUp();
}

void TFrmImport_Planej::EdCodCliExit() {
    // A blank code clears the name and CNPJ and keeps the current origin list.
    if (EdCodCli->text().trimmed().isEmpty()) {
        EdNomeEmpresa->clear();
        EdNroDocto->clear();
        return;
    }
    const int codCli = EdCodCli->text().toInt();
    const auto r = sessao_.Banco().select(QStringLiteral("SELECT Nome, NroDocto FROM CLIENTES WHERE CodCli = ?"), {codCli}).rows;
    // MsgAbortaUsuario is treated as ending the handler: the lines after it read r.first().
    if (r.isEmpty()) {
        EdCodCli->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("código da Empresa não encontrado. Favor digitar novamente!"));
    }
    EdNomeEmpresa->setText(r.first().value(0).toString());
    EdNroDocto->setText(importFormataCnpj(r.first().value(1).toString()));
    // The origins are reloaded only when the code changes, so leaving the field again keeps the
    // chosen origin. codCliLista_ also records which company Origens belongs to, and BtnOkClick
    // uses it as the source company.
    if (codCli != codCliLista_) {
        codCliLista_ = codCli;
        Origens = locais(codCli, true, true);
        importPreencheLista(DBLookupCBPostoTraOrig, Origens, 0);
    }
}

void TFrmImport_Planej::BtnBuscaEmpresaClick() {
    db::Table& empresas = sessao_.Cadastros().TbClientesAux;
    // A result of 1 means a company was picked. EdCodCliExit runs either way, so the name, the
    // CNPJ and the origin list follow whatever is in the edit.
    if (common::PesquisaTabela(sessao_, empresas, 0, QStringLiteral("Empresas"), QStringLiteral("Nome"), QStringLiteral("CodCli")) == 1)
        EdCodCli->setText(empresas[QStringLiteral("CodCli")].AsString());
    EdCodCliExit();
}

void TFrmImport_Planej::CheckBSetorTraClick() {
    // The sector level enables its four boxes, then the cascade below Funções is redone from the
    // new state.
    const bool setores = CheckBSetorTra->isChecked();
    for (QCheckBox* c : {CheckBSetorTraObsAmbiente, CheckBSetorTraMedControle, CheckBSetorTraObsMedica, CheckBFuncaoST})
        c->setEnabled(setores);
    CheckBFuncaoSTClick();
}

// Each level's boxes follow their parent being enabled and ticked; a disabled box keeps its tick.
void TFrmImport_Planej::CheckBFuncaoSTClick() {
    // Unticking Funções disables its seven boxes, Riscos among them. That makes `riscos` false,
    // which disables both risk boxes and then all six agent boxes. Opcoes reads only the ticks, so
    // ticks kept on disabled boxes still reach OpcoesCopia.
    const bool funcoes = CheckBFuncaoST->isEnabled() && CheckBFuncaoST->isChecked();
    for (QCheckBox* c : {CheckBSTFC_CBO, CheckBSTFC_DscCBO, CheckBSTFC_DscPPRA, CheckBSTFCMedControle, CheckBQtdeFunc,
                         CheckBExamesSolicitados, CheckBRiscos})
        c->setEnabled(funcoes);
    const bool riscos = CheckBRiscos->isEnabled() && CheckBRiscos->isChecked();
    CheckBRiscosMedControle->setEnabled(riscos);
    CheckBAgRisco->setEnabled(riscos);
    const bool agentes = CheckBAgRisco->isEnabled() && CheckBAgRisco->isChecked();
    for (QCheckBox* c : {CheckBCliFontG, CheckBCliMeioP, CheckBCliViaPe, CheckBAgRiscoMedControle, CheckBAvaliacoes, CheckBEquipamento})
        c->setEnabled(agentes);
}

void TFrmImport_Planej::CheckBNovoPostoTraClick() {
    // Swaps the destination combo for the new workplace's name, date and calendar button.
    // LbDestino is reused as the caption of the name.
    const bool novo = CheckBNovoPostoTra->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{EdNovoNome, MaskEdDtaInico, BtnDtaInicio})
        w->setVisible(novo);
    DBLookupCBPostoTraDest->setVisible(!novo);
    LbDestino->setText(novo ? QStringLiteral("Nome do Novo Posto de Trabalho") : u("Para onde você deseja importar?"));
    DBLookupCBPostoTraOrigCloseUp();
}

void TFrmImport_Planej::DBLookupCBPostoTraOrigCloseUp() {
    // With an existing destination the name and date are hidden, so their state is left as it is.
    if (!CheckBNovoPostoTra->isChecked())
        return;
    // The name and survey date can be edited only once an origin is chosen; without one they are
    // read-only and skipped by tab focus.
    const bool comOrigem = origem() != nullptr;
    for (QLineEdit* e : {EdNovoNome, MaskEdDtaInico}) {
        e->setReadOnly(!comOrigem);
        e->setFocusPolicy(comOrigem ? Qt::StrongFocus : Qt::NoFocus);
    }
    BtnDtaInicio->setEnabled(comOrigem);
}

void TFrmImport_Planej::BtnDtaInicioClick() {
    QString atual = MaskEdDtaInico->text();
    // The calendar opens on today for an empty edit, else on the typed date as ValidaData reads
    // it. An empty answer from PedeData leaves the edit unchanged.
    if (atual == ImportDataVazia || atual.trimmed() == QLatin1String("//"))
        atual = sessao_.Relogio().today().toString(QStringLiteral("dd/MM/yyyy"));
    else
        common::ValidaData(atual);
    const QString escolhida = common::PedeData(sessao_.Contexto(), sessao_.Relogio(), atual, QStringLiteral(" do Levantamento"));
    if (!escolhida.isEmpty())
        MaskEdDtaInico->setText(escolhida);
}

const TFrmImport_Planej::Local* TFrmImport_Planej::origem() const {
    const int i = DBLookupCBPostoTraOrig->currentIndex();
    // A combo index of -1, meaning no selection, or an index past the list, gives nullptr. Callers
    // treat that as no place chosen.
    return i >= 0 && i < Origens.size() ? &Origens.at(i) : nullptr;
}

const TFrmImport_Planej::Local* TFrmImport_Planej::destino() const {
    const int i = DBLookupCBPostoTraDest->currentIndex();
    return i >= 0 && i < Destinos.size() ? &Destinos.at(i) : nullptr;
}

// Copies every tick as it stands, whether or not its box is enabled.
OpcoesCopia TFrmImport_Planej::Opcoes() const {
    OpcoesCopia o;
    o.Setores = CheckBSetorTra->isChecked();
    o.ObsAmbiente = CheckBSetorTraObsAmbiente->isChecked();
    o.ObsMedica = CheckBSetorTraObsMedica->isChecked();
    o.MedidasSetor = CheckBSetorTraMedControle->isChecked();
    o.Funcoes = CheckBFuncaoST->isChecked();
    o.CBO = CheckBSTFC_CBO->isChecked();
    o.DscCBO = CheckBSTFC_DscCBO->isChecked();
    o.DscPPRA = CheckBSTFC_DscPPRA->isChecked();
    o.QtdeFunc = CheckBQtdeFunc->isChecked();
    o.MedidasFuncao = CheckBSTFCMedControle->isChecked();
    o.Exames = CheckBExamesSolicitados->isChecked();
    o.Riscos = CheckBRiscos->isChecked();
    o.MedidasRisco = CheckBRiscosMedControle->isChecked();
    o.Agentes = CheckBAgRisco->isChecked();
    o.Avaliacoes = CheckBAvaliacoes->isChecked();
    o.Equipamento = CheckBEquipamento->isChecked();
    o.FonteGeradora = CheckBCliFontG->isChecked();
    o.MeioPropagacao = CheckBCliMeioP->isChecked();
    o.ViaPenetracao = CheckBCliViaPe->isChecked();
    o.MedidasAgente = CheckBAgRiscoMedControle->isChecked();
    o.AcoesMet = CheckBAcoesMet->isChecked();
    return o;
}

// Works out the copy date and the confirmation text for one of three cases: a new workplace, an
// existing workplace (CodPosto > 0), or the company itself (CodPosto 0). Each abort leaves focus
// on the field at fault.
void TFrmImport_Planej::BtnOkClick() {
    const common::Mensagens& msg = sessao_.Msg();
    ContextoPlanejamento& contexto = assistente_.Contexto();
    const int codCli = contexto.CodCli();
    if (EdCodCli->text().trimmed().isEmpty()) {
        EdCodCli->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar a Empresa."));
    }
    const Local* de = origem();
    if (!de) {
        DBLookupCBPostoTraOrig->setFocus();
        msg.MsgAbortaUsuario(u("é obrigatório informar o deseja importar."));
    }
    // The source company is the one Origens was loaded for.
    const int codCliOrigem = codCliLista_;
    const bool novo = CheckBNovoPostoTra->isChecked();
    // No destination stands for "create a workplace", and importa reads it that way.
    const Local* para = novo ? nullptr : destino();
    QDate inicio;
    QString pergunta;
    if (novo) {
        const QString data = MaskEdDtaInico->text();
        if (data == ImportDataVazia || data.trimmed() == QLatin1String("//") || data.trimmed().isEmpty()) {
            MaskEdDtaInico->setFocus();
            msg.MsgAbortaUsuario(u("é obrigatório o preenchimento da Data do Levantamento do Posto de Trabalho."));
        }
        inicio = common::ValidaData(data);
        const QString nome = EdNovoNome->text().trimmed();
        // The name is required only when the origin is the company, CodPosto 0. A workplace origin
        // lends its own name instead, as the question below says.
        if (nome.isEmpty() && de->CodPosto == 0) {
            EdNovoNome->setFocus();
            msg.MsgAbortaUsuario(u("é obrigatório o preenchimento do Nome do Novo Posto de Trabalho."));
        }
        pergunta = nome.isEmpty() ? u("deseja realmente importar o Planejamento %1 incluindo um Novo Posto de Trabalho com o mesmo Nome?")
                                        .arg(importAspas(de->Nome))
                                  : u("deseja realmente importar o Planejamento %1 incluindo um Novo Posto de Trabalho %2?")
                                        .arg(importAspas(de->Nome), importAspas(nome));
    } else if (para && para->CodPosto > 0) {
        db::Table& postos = sessao_.Cadastros().TbPostoTra;
        if (!postos.Active() || !postos.Locate(QStringLiteral("CodPosto"), {para->CodPosto}))
            msg.MsgAbortaUsuario(u("operação abortada. Posto de Trabalho de Destino no Encontrado."));
        // Fills the wizard's validity label from the destination's row when it is still blank,
        // before the validity start is checked below.
        if (assistente_.LbVigencia->text().isEmpty())
            assistente_.MostraVigencia(postos);
        VerificaPlanejBloq(sessao_, para->CodPosto, postos);
        // A workplace planned by PCMSO dates alone is surveyed on its PCMSO survey date.
        const bool pcmso = postos[QStringLiteral("PlanejOcup")].AsString() == QLatin1String("2");
        // Both a validity start and a survey date are needed. PlanejOcup "2" reads DtaVisPCMSO,
        // and any other value reads DtaVisPPRA.
        if (!contexto.DtaInicioVigencia.isValid() || postos[pcmso ? QStringLiteral("DtaVisPCMSO") : QStringLiteral("DtaVisPPRA")].IsNull()) {
            DBLookupCBPostoTraDest->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Posto de Trabalho sem Data de Levantamento."));
        }
        // Importing a workplace onto itself is refused. A workplace with the same number in
        // another company is allowed.
        if (codCliOrigem == codCli && de->CodPosto == para->CodPosto)
            msg.MsgAbortaUsuario(u("operação abortada. Deve-se selecionar um Posto de Trabalho diferente. Caso tenha dúvidas consulte o "
                                   "administrador operacional ou o suporte do sistema."));
        // An existing workplace takes the wizard's validity start as the date the copied planning
        // starts from.
        inicio = contexto.DtaInicioVigencia;
        pergunta = u("deseja realmente importar o Planejamento do Posto de Trabalho %1 para o Posto de Trabalho %2?")
                       .arg(importAspas(de->Nome), importAspas(para->Nome));
    } else {
        if (!para) {
            DBLookupCBPostoTraDest->setFocus();
            msg.MsgAbortaUsuario(u("operação abortada. Posto de Trabalho de Destino no Encontrado."));
        }
        if (assistente_.LbVigencia->text().isEmpty())
            assistente_.MostraVigencia(contexto.Empresa().TabelaCliAdAdm());
        // The company's lock is checked against its own administrative row, with place 0.
        VerificaPlanejBloq(sessao_, 0, contexto.Empresa().TabelaCliAdAdm());
        if (codCliOrigem == codCli && de->CodPosto == 0)
            msg.MsgAbortaUsuario(u("operação abortada. Deve-se selecionar um Local de Diferente. Caso tenha dúvidas consulte o "
                                   "administrador operacional ou o suporte do sistema."));
        // Without a validity start no agent could be dated: nothing is written.
        inicio = contexto.DtaInicioVigencia.isValid() ? contexto.DtaInicioVigencia : common::ValidaData(QString());
        pergunta = u("deseja realmente importar o Planejamento do %1 para %2?").arg(importAspas(de->Nome), importAspas(para->Nome));
    }
    // What the checks above read of the destination's planning (its lock, its dates, the validity the agents are
    // dated from): checked again once the import holds the company.
    std::optional<common::Premissa> premissa;
    // A new workplace has no row yet, so no premise is built for it. The key is CodCli;CodPosto
    // for a workplace and CodCli for the company. The listed lock and date fields are re-read and
    // compared inside importa.
    if (para) {
        const bool posto = para->CodPosto > 0;
        db::Table& linha = posto ? sessao_.Cadastros().TbPostoTra : contexto.Empresa().TabelaCliAdAdm();
        premissa.emplace(linha, posto ? QStringLiteral("CodCli;CodPosto") : QStringLiteral("CodCli"),
                         QStringList{QStringLiteral("PlanejOcup"), QStringLiteral("PlanejOcupBloq"), QStringLiteral("DtaVisPPRA"),
                                     QStringLiteral("DtaPPRA"), QStringLiteral("DtaValPPRA"), QStringLiteral("DtaVisPCMSO"),
                                     QStringLiteral("DtaPCMSO"), QStringLiteral("DtaValPCMSO")},
                         common::TextosDoRegistro(posto ? u("O Planejamento do Posto de Trabalho ") + para->Nome.trimmed()
                                                        : u("O Planejamento da Empresa")),
                         std::function<void()>{});
    }
    // Declining returns before anything is written.
    if (!msg.PerguntaUsuario(pergunta))
        return;
    // An exception from importa skips the success message and the modal result, so the dialog
    // stays open.
    importa(codCliOrigem, *de, para, inicio, premissa ? &*premissa : nullptr);
    msg.MsgUsuario(u("Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk® salvou o seu trabalho realizado até "
                     "momento."));
    SetModalResult(mrOk);
}

// Runs the whole import as one undoable step on DBConecDBVesk2. It holds the company row,
// re-checks the destination, creates the workplace when `destino` is null and copies with
// `contexto` switched to the destination. It either finishes with Conclui or undoes everything and
// rethrows.
void TFrmImport_Planej::importa(int codCliOrigem, const Local& origem, const Local* destino, const QDate& inicio,
                                const common::Premissa* premissa) {
    ui::WaitCursor espera;
    ContextoPlanejamento& contexto = assistente_.Contexto();
    db::Table& cli = sessao_.Cadastros().TbClientes;
    db::Table& postos = sessao_.Cadastros().TbPostoTra;
    const bool novo = destino == nullptr;
    // The new workplace's number is drawn before the unit: a failed import leaves a gap, never a workplace.
    const int d = novo ? common::NroSeqAtual(sessao_, QStringLiteral("CodPosto"), true) : destino->CodPosto;

    // An existing workplace passes its ASO to the rules. A new one passes none here, and the
    // INSERT below takes its ASO from the origin.
    RegrasCopia regras = RegrasImportacao(contexto.CodCli(), d, novo, novo ? QString() : destino->ASO, {codCliOrigem, origem.CodPosto}, inicio);
    regras.Opcoes = Opcoes();

    // Everything from Edita to Conclui belongs to this step; any exception reaches the catch,
    // which undoes it.
    common::PassoDesfazivel passo(sessao_.DBConecDBVesk2);
    try {
        passo.Edita(cli);
        passo.AntesDeGravar();
        // The destination's planning as it is now, the company held (its lock and its dates are written holding it
        // too): locked, or dated anew, on another workstation since the checks above, it receives nothing.
        if (premissa) {
            VerificaPlanejBloq(sessao_, destino->CodPosto, contexto.Empresa().TabelaCliAdAdm());
            // The premise is re-read from the workplace table for a workplace and from the
            // company's administrative row for the company.
            premissa->ReleEConfere(sessao_, destino->CodPosto > 0 ? static_cast<db::DataSet&>(postos)
                                                                  : static_cast<db::DataSet&>(contexto.Empresa().TabelaCliAdAdm()));
        }
        if (novo) {
            // Company PPRA "0" gives the new workplace DtaVisPPRA, Terceirizado "1" and PlanejOcup
            // "0". Any other value gives DtaVisPCMSO, "0" and "2", matching the survey-date rule
            // BtnOkClick applies to existing workplaces.
            const bool ppra = cli[QStringLiteral("PPRA")].AsString() == QLatin1String("0");
            db::Query q(&sessao_.DBConecDBVesk2);
            // Only the visit-date column name is put into the text, chosen from two literals.
            // Every value is bound, and :Data fills both DtaInicio and that column.
            q.SQL << QStringLiteral("INSERT INTO PostoTra (CodCli,CodPosto,Nome,NroDocto,TipoDocto,TipoPosto,DtaInicio,%1,PPRATerceirizado,"
                                    "PlanejOcup,PPP,ASO,Status,PlanejOcupBloq,DtaCad,CodAtendente) VALUES (:CodCli,:CodPosto,:Nome,"
                                    "'00000000000000','1',:TipoPosto,:Data,:Data,:Terceirizado,:PlanejOcup,:PPP,:ASO,'0','1',:Hoje,"
                                    ":Usuario)")
                         .arg(ppra ? QStringLiteral("DtaVisPPRA") : QStringLiteral("DtaVisPCMSO"));
            const QString nome = EdNovoNome->text().trimmed();
            // A blank name falls back to the origin's name, and an empty TipoPosto becomes "0".
            // Dates are bound as ISO text.
            const QVariantMap valores{{QStringLiteral("CodCli"), regras.CodCli},
                                      {QStringLiteral("CodPosto"), d},
                                      {QStringLiteral("Nome"), nome.isEmpty() ? origem.Nome : nome},
                                      {QStringLiteral("TipoPosto"), origem.TipoPosto.isEmpty() ? QStringLiteral("0") : origem.TipoPosto},
                                      {QStringLiteral("Data"), inicio.toString(Qt::ISODate)},
                                      {QStringLiteral("Terceirizado"), ppra ? QStringLiteral("1") : QStringLiteral("0")},
                                      {QStringLiteral("PlanejOcup"), ppra ? QStringLiteral("0") : QStringLiteral("2")},
                                      {QStringLiteral("PPP"), cli[QStringLiteral("PPP")].Value()},
                                      {QStringLiteral("ASO"), origem.ASO},
                                      {QStringLiteral("Hoje"), sessao_.Relogio().today().toString(Qt::ISODate)},
                                      {QStringLiteral("Usuario"), sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].Value()}};
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                q.ParamByName(it.key()) = it.value();
            q.ExecSQL();
            // Refreshing and locating makes the new workplace the registry's current row.
            if (postos.Active()) {
                postos.Refresh();
                postos.Locate(QStringLiteral("CodPosto"), {d});
            }
        }
        // Reset before it is shown, so a second import does not start from the last run's
        // percentage.
        Gauge1->setValue(0);
        Gauge1->setVisible(true);
        // The context points at the destination until the end of the try block. That covers the
        // planning copy and the copy of the company's actions, and the old place is back before
        // the catch runs.
        ImportPostoDoContexto noDestino(contexto, d);
        CopiaPlanejamento(contexto, regras, {codCliOrigem, origem.CodPosto}, [this](int k) { Gauge1->setValue(k); });
        if (regras.Opcoes.AcoesMet)
            CopiaAcoesEmpresa(contexto, regras, {codCliOrigem, origem.CodPosto});
        // The company row is posted before Conclui ends the step.
        cli.Post();
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        // Closing the auxiliary actions table keeps rows read during the failed copy from
        // surviving it. A browsing workplace table is refreshed to show the rolled-back state,
        // then the error is rethrown to BtnOkClick.
        contexto.TbCliAcMetAux.Close();
        if (postos.Active() && postos.State() == db::dsBrowse)
            postos.Refresh();
        throw;
    }
}

}  // namespace planning
