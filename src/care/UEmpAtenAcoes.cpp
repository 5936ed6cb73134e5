// The reception desk's actions (the forms it opens on the positioned employee) and its exam-result search.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "care/UEmpAten.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ConfigAtendimento.h"
#include "care/regras/PremissasAtendimento.h"
#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/DateHelpers.h"
#include "common/FabricasFormularios.h"
#include "common/FormularioPorNome.h"
#include "common/Mensagens.h"
#include "common/Periodo.h"
#include "common/Permissoes.h"
#include "common/Premissa.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/PremissasCadastro.h"

namespace care {

namespace {

using common::u;

// The logged user's right at `nivel` on `coluna`, with the message and the silent abort.
void direitoRecepcao(common::Sessao& s, const char* coluna, int nivel) {
    common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              s.TbUsuarioConect[QString::fromLatin1(coluna)], nivel, true, true);
}

bool pendenteRecepcao(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// A window that ended leaving its rows pending (or never opened): they are cancelled, the employee row's last.
void cancelaPendentesRecepcao(std::initializer_list<db::DataSet*> tabelas) {
    for (db::DataSet* t : tabelas)
        if (pendenteRecepcao(*t))
            t->Cancel();
}

// The employee the desk shows, held before anything is decided on him: every attendance, absence and CAT of his
// holds him, so what is read of them from here is as it is now and stays so. Gone meanwhile, he is named and the
// list read again.
void seguraFuncionarioRecepcao(common::Sessao& s, db::Table& fun) {
    registers::PremissaFuncionario(fun, {}, [&fun] { fun.Refresh(); }).SeguraEConfere(s, fun);
}

}  // namespace

bool TFrmEmpAtend::PosicionaFuncionario(int codCli, int codFunc) {
    db::Table& fun = funciona();
    db::Table& clientes = sessao_.Cadastros().TbClientes;
    if (!fun.Active())
        fun.Open();
    if (!clientes.Active())
        clientes.Open();
    if (clientes[QStringLiteral("CodCli")].AsInteger() != codCli || clientes.IsEmpty()) {
        if (!clientes.IndexFieldNames().isEmpty())
            clientes.SetIndexFieldNames(QString());
        clientes.FindKey({codCli});
    }
    if (!fun.IsEmpty() && fun[QStringLiteral("CodCli")].AsInteger() == codCli &&
        fun[QStringLiteral("CodFunc")].AsInteger() == codFunc)
        return true;
    fun.SetIndexFieldNames(QStringLiteral("CodCli;CodFunc"));
    return fun.FindKey({codCli, codFunc});
}

// Actions on a row of a search (general or partial) first put the main window on that employee.
void TFrmEmpAtend::posicionaLinha() {
    db::DataSet* ds = DtsFunciona.DataSet();
    if (!ds || ds == &funciona() || !ds->Active() || ds->IsEmpty())
        return;
    PosicionaFuncionario(ds->FieldByName(QStringLiteral("CodCli")).AsInteger(),
                         ds->FieldByName(QStringLiteral("CodFunc")).AsInteger());
}

void TFrmEmpAtend::DBGridFuncionaDblClick() {
    if (paginaResultado()) {
        if (!QryExameResult.Active() || QryExameResult.IsEmpty())
            return;
        PosicionaFuncionario(QryExameResult[QStringLiteral("CODCLI")].AsInteger(),
                             QryExameResult[QStringLiteral("CODFUNC")].AsInteger());
        ligaExameAso(LigacaoExameAso::Resultado);
        if (sessao_.Atendimento().TbExameAso.IsEmpty())
            return;
        const QString chave = QStringLiteral("CODATEND;CODEXAME");
        const QVariantList exame{QryExameResult[QStringLiteral("CODATEND")].Value(),
                                 QryExameResult[QStringLiteral("CODEXAME")].Value()};
        common::CriaFormulario(sessao_, QStringLiteral("FrmExameSolic"))->ShowModal();
        // The list shows the result just given (a row the filter no longer takes leaves it); a new date may move
        // the exam in the list's order, and the line highlighted must still be that exam.
        QryExameResult.Refresh();
        QryExameResult.Locate(chave, exame);
        return;
    }
    db::DataSet* ds = DtsFunciona.DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    posicionaLinha();
    common::CadastroAcao(sessao_, 24, common::CadastroEditar);
}

void TFrmEmpAtend::BtnFuncionarioClick() {
    primeiroHistorico();
    VerificaEmpresaBloqueada(sessao_);
    common::CadastroAcao(sessao_, 24, common::CadastroNovo);
    db::Table& fun = funciona();
    if (fun.Active())
        fun.Refresh();
    HabilitaBotoesAtend(fun.Active() && !fun.IsEmpty());
}

void TFrmEmpAtend::BtnExameClick() {
    common::Sessao& s = sessao_;
    db::Table& fun = funciona();
    db::Table& atend = s.Atendimento().TbExameCli;
    primeiroHistorico();
    posicionaLinha();
    direitoRecepcao(s, "CExVovezedezir", common::LerEditarIncluir);
    // His last release and the company's block are read once he is held: as they are now, and they stay so.
    try {
        seguraFuncionarioRecepcao(s, fun);
        // Attendances without a release date come first in the attendance order.
        const db::ResultSet primeiro =
            s.Banco().select(QStringLiteral("SELECT DtaAtestado FROM EXAMECLI WHERE CodCli = ? AND CodFunc = ? ORDER BY "
                                            "DtaAtestado IS NOT NULL, DtaAtestado LIMIT 1"),
                             {fun[QStringLiteral("CodCli")].Value(), fun[QStringLiteral("CodFunc")].Value()});
        if (!primeiro.rows.isEmpty() && primeiro.rows.first().value(0).isNull())
            s.Msg().MsgAbortaUsuario(u("operação abortada. O Atestado do último Exame ainda não foi Liberado."));
        VerificaEmpresaBloqueada(s);
        // The wizard leaves the attendance table's tag 1 once it made an attendance, still pending.
        common::CriaFormulario(s, QStringLiteral("FrmNovAtend"))->ShowModal();
        if (atend.Tag == 0)
            throw ui::Abort();
        // The attendance form saves or cancels the attendance, and with it the employee row's transaction.
        common::CriaFormulario(s, QStringLiteral("FrmAtend"))->ShowModal();
    } catch (...) {
        cancelaPendentesRecepcao({&s.Atendimento().TbExClinAd, &atend, &fun});
        throw;
    }
    cancelaPendentesRecepcao({&s.Atendimento().TbExClinAd, &atend, &fun});
    atend.Refresh();
}

// A history row opens its window by name on the positioned employee; what the window left pending goes. The row
// is read again first (`premissa`): one deleted on another workstation is refused, naming it, and the list read
// again, never another row opened in its place.
void TFrmEmpAtend::abreNaLinha(db::Table& tabela, const char* formulario, const common::Premissa* premissa) {
    if (!tabela.Active() || tabela.IsEmpty())
        return;
    if (premissa)
        premissa->ReleEConfere(sessao_, tabela);
    posicionaLinha();
    common::CriaFormulario(sessao_, QString::fromLatin1(formulario))->ShowModal();
    cancelaPendentesRecepcao({&tabela, &funciona()});
    // The list as it is now: a row its window found deleted elsewhere is no longer shown.
    if (tabela.Active())
        tabela.Refresh();
}

void TFrmEmpAtend::DBGridExameCliDblClick() {
    // The attendance form works on the attendance's exams by their usual link.
    ligaExameAso(LigacaoExameAso::Principal);
    db::Table& atend = sessao_.Atendimento().TbExameCli;
    const common::Premissa premissa = PremissaAtendimento(atend, {}, [&atend] { atend.Refresh(); });
    abreNaLinha(atend, "FrmAtend", &premissa);
}

void TFrmEmpAtend::DBGridExameAsoDblClick() { abreNaLinha(sessao_.Atendimento().TbExameAso, "FrmExameSolic"); }

// "A&bsenteísmo" and "&CAT": the new row in the table linked to the desk's employee, then its window by name;
// the window commits or rolls back what it did. When it cannot open, the new row and the employee row's edit
// go.
void TFrmEmpAtend::insereOcorrencia(db::Table& tabela, const char* formulario) {
    common::Sessao& s = sessao_;
    db::Table& fun = funciona();
    const bool ausencia = &tabela == &s.Atendimento().TbAbsentei;
    posicionaLinha();
    ligaAoBalcao(tabela);
    direitoRecepcao(s, "CCat", common::LerEditarIncluir);
    // His occupation and last absence are read once he is held (the new row's insert would hold him).
    try {
        seguraFuncionarioRecepcao(s, fun);
        VerificaEmpresaBloqueada(s);
        if (ausencia) {
            const db::ResultSet ultima = s.Banco().select(
                QStringLiteral("SELECT DtaRetorno FROM Absentei WHERE CodCli = ? AND CodFunc = ? ORDER BY DtaSaida "
                               "DESC, CodAbsenteismo DESC LIMIT 1"),
                {fun[QStringLiteral("CodCli")].Value(), fun[QStringLiteral("CodFunc")].Value()});
            if (!ultima.rows.isEmpty() && ultima.rows.first().value(0).isNull())
                s.Msg().MsgAbortaUsuario(
                    u("operação abortada. Ainda não foi informado a Data de Retorno do Último Absenteísmo."));
        }
        if (fun[QStringLiteral("CodSetor")].IsNull() && fun[QStringLiteral("CodFuncao")].IsNull())
            s.Msg().MsgAbortaUsuario(u("operação abortada. Funcionário sem Setor e Função."));
        tabela.Insert();
        common::CriaFormulario(s, QString::fromLatin1(formulario))->ShowModal();
    } catch (...) {
        cancelaPendentesRecepcao({&tabela, &fun});
        throw;
    }
    cancelaPendentesRecepcao({&tabela, &fun});
    tabela.Refresh();
}

void TFrmEmpAtend::BtnAbsenteismoClick() { insereOcorrencia(sessao_.Atendimento().TbAbsentei, "FrmAbsenteismo"); }

void TFrmEmpAtend::BtnCatClick() { insereOcorrencia(sessao_.Atendimento().TbCat, "FrmCat"); }

void TFrmEmpAtend::DBGridAbsenteiDblClick() {
    db::Table& aus = sessao_.Atendimento().TbAbsentei;
    const common::Premissa premissa = PremissaAusencia(aus, {}, [&aus] { aus.Refresh(); });
    abreNaLinha(aus, "FrmAbsenteismo", &premissa);
}

void TFrmEmpAtend::DBGridCatDblClick() {
    db::Table& cat = sessao_.Atendimento().TbCat;
    const common::Premissa premissa = PremissaCAT(cat, {}, [&cat] { cat.Refresh(); });
    abreNaLinha(cat, "FrmCat", &premissa);
}

// ---- exam results ------------------------------------------------------------------------------------------

void TFrmEmpAtend::BtnFiltraClick() {
    ui::WaitCursor espera;
    FiltroExames filtro;
    filtro.escolha = static_cast<EscolhaResultado>(RadioGResultado->checkedId());
    // A period needs both dates; a date that is no date keeps the list as it was.
    if (!Periodo->MaskEdDtaIni->Empty() && !Periodo->MaskEdDtaFin->Empty()) {
        QDate inicio, fim;
        for (ui::DateEdit* e : {Periodo->MaskEdDtaIni, Periodo->MaskEdDtaFin}) {
            try {
                (e == Periodo->MaskEdDtaIni ? inicio : fim) = common::ValidaData(e->text());
            } catch (const common::DateError&) {
                e->setFocus();
                sessao_.Msg().MsgAbortaUsuario(u("Operação Abortada. Data Inválida. Verifique !"));
            }
        }
        Periodo->Verifica(false);
        filtro.inicio = inicio;
        filtro.fim = fim;
    }
    filtro.devendoLaudo = CheckBDeveLaudo->isChecked();
    filtro.cobradoParte = CheckBCobrado->isChecked();
    const std::optional<int> codigo = CodigoEmpresaDigitado(EdCodCliRes->text());
    if (codigo && !EdNomeCliRes->text().isEmpty())
        filtro.codCli = codigo;
    QryExameResult.Close();
    MontaFiltroExames(QryExameResult, filtro);
    // The company's columns only when the search spans every company.
    QList<ui::GridColumn> colunas{{QStringLiteral("DscExame"), QStringLiteral("Exame"), 200},
                                  {QStringLiteral("CODEXAME"), u("Código"), 60},
                                  {QStringLiteral("DTAEXAME"), QStringLiteral("Data Realizada"), 90},
                                  {QStringLiteral("VALIDADE"), QStringLiteral("Validade"), 60},
                                  {QStringLiteral("DTACAD"), QStringLiteral("Cadastro"), 90},
                                  {QStringLiteral("NOME"), u("Funcionário"), 220},
                                  {QStringLiteral("NRORG"), u("Nº R.G"), 100},
                                  {QStringLiteral("CODFUNC"), u("Código"), 70}};
    if (EdCodCliRes->text().trimmed().isEmpty())
        colunas << ui::GridColumn{QStringLiteral("NomeEmpresa"), QStringLiteral("Empresa"), 220}
                << ui::GridColumn{QStringLiteral("CODCLI"), QString(), 60}
                << ui::GridColumn{QStringLiteral("NroDocto"), u("Nº do C.N.P.J"), 120}
                << ui::GridColumn{QStringLiteral("Fone"), QString(), 90};
    DBGridFunciona->SetColumns(colunas);
    QryExameResult.Open();
}

void TFrmEmpAtend::EdCodCliResExit() {
    const QString texto = EdCodCliRes->text().trimmed();
    if (texto.isEmpty()) {
        EdNomeCliRes->clear();
        return;
    }
    if (!CodigoEmpresaDigitado(texto)) {
        EdCodCliRes->setFocus();
        sessao_.Msg().MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
    }
    common::BuscaCodigoEdit(sessao_, sessao_.Cadastros().TbClientesAux, QStringLiteral("Nome"), QString(), texto,
                            EdCodCliRes, EdNomeCliRes, false);
}

// The company search of both pages ("&Busca"): every user passes its right; true when a company was chosen.
bool TFrmEmpAtend::escolheEmpresa(db::Table& empresas) {
    direitoRecepcao(sessao_, "CClientes", common::Nenhum);
    return common::PesquisaTabela(sessao_, empresas, 0, QStringLiteral("Empresas"), QStringLiteral("CodCli"),
                                  QStringLiteral("Nome")) == 1;
}

void TFrmEmpAtend::BtnBuscaCliResClick() {
    db::Table& empresas = sessao_.Cadastros().TbClientesAux;
    if (!escolheEmpresa(empresas))
        return;
    EdCodCliRes->setText(empresas[QStringLiteral("CodCli")].AsString());
    EdNomeCliRes->setText(empresas[QStringLiteral("Nome")].AsString());
}

}  // namespace care
