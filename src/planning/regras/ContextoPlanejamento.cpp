/*
 * Implements the planning wizard's shared context. The constructor ties each table to one of the
 * session's two connections, and ligaTabelas sets table names, keys, master links and events, so
 * that every measure change first checks the place's lock and puts the company row into edit. The
 * other methods are the operations dialogs call: adding a company action, ranging and filtering
 * planning tables, resetting the measures table, opening catalogs and sector templates, ensuring
 * the clinical exam, and building the where-it-exists queries. Fecha, also run by the destructor,
 * cancels pending rows and closes every dataset the context holds.
 */
#include "planning/regras/ContextoPlanejamento.h"

#include <QStringList>
#include <QVariantList>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/EngineHelpers.h"
#include "common/FormulariosAbertos.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

// The seven-field key shared by CLIACMET's index and CliAcObs's master link, so each text row
// follows the measure row TbCliAcMet is positioned on.
const QString ChaveMedidas = QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco;CodAcoesMet");
constexpr int CodExameClinicoContexto = 0;

// True while a dataset holds an unposted row; the catch blocks and Fecha use it so that Cancel
// runs only on a row in edit or insert.
bool pendente(const db::DataSet& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// Leaves an already open dataset as it is instead of reopening it.
void abre(db::DataSet& ds) {
    if (!ds.Active())
        ds.Open();
}

}  // namespace

// The measure tables and PEREXAMP use DBConecDBVesk2; the sector templates and the where-it-exists
// queries use DBConecDBVesk. DtsCliAcMet takes TbCliAcMet's address, which the class's member
// order builds first.
ContextoPlanejamento::ContextoPlanejamento(common::Sessao& sessao, common::FormularioEmpresa& empresa)
    : TbCliAcMet(&sessao.DBConecDBVesk2), DtsCliAcMet(&TbCliAcMet), TbCliAcObs(&sessao.DBConecDBVesk2),
      TbCliAcMetAux(&sessao.DBConecDBVesk2), TbAcoesMetBusca(&sessao.DBConecDBVesk2),
      TbSetorSetAux(&sessao.DBConecDBVesk), TbSetorRiAux(&sessao.DBConecDBVesk), TbFuncoSetAux(&sessao.DBConecDBVesk),
      TbSetorObsAux(&sessao.DBConecDBVesk), TbAuxPlanejar(&sessao.DBConecDBVesk2),
      QrySetorTraAux(&sessao.DBConecDBVesk), QryFuncaoSTAux(&sessao.DBConecDBVesk),
      QrySetorSetAux(&sessao.DBConecDBVesk), sessao_(sessao), empresa_(empresa) {
    // Runs in the body, once empresa_ (declared after the tables) is bound, because ligaTabelas
    // reads the company form's DtsSetorTra.
    ligaTabelas();
}

// Closing in the destructor cancels any unposted row before the tables are destroyed with the
// context.
ContextoPlanejamento::~ContextoPlanejamento() { Fecha(); }

int ContextoPlanejamento::CodCli() const {
    // Read from the company table on each call, so it follows whichever row TbClientes is on at
    // that moment.
    return sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
}

void ContextoPlanejamento::ligaTabelas() {
    TbCliAcMet.SetTableName(QStringLiteral("CLIACMET"));
    TbCliAcMet.SetIndexFieldNames(ChaveMedidas);
    // The level dialogs list a measure by its catalog description, not by its bare code.
    TbCliAcMet.AddLookupField(QStringLiteral("DscAcoesMet"), db::FieldType::Text, 100, TbAcoesMetBusca,
                              QStringLiteral("CodAcoesMet"), QStringLiteral("CodAcoesMet"), QStringLiteral("Descricao"));
    TbCliAcObs.SetTableName(QStringLiteral("CliAcObs"));
    // Each text follows the current CLIACMET row through DtsCliAcMet on the full seven-field key.
    TbCliAcObs.SetMasterSource(&DtsCliAcMet);
    TbCliAcObs.SetMasterFields(ChaveMedidas);
    TbCliAcMetAux.SetTableName(QStringLiteral("CLIACMET"));
    TbCliAcMetAux.SetIndexFieldNames(ChaveMedidas);
    TbAcoesMetBusca.SetTableName(QStringLiteral("AcoesMet"));
    TbAcoesMetBusca.SetIndexFieldNames(QStringLiteral("CodAcoesMet"));
    TbAuxPlanejar.SetTableName(QStringLiteral("PEREXAMP"));
    // The four sector templates follow the company form's current sector through its DtsSetorTra,
    // linked on CodSetor alone.
    db::DataSource& setor = empresa_.PlanejamentoEmpresa().DtsSetorTra;
    const std::pair<db::Table*, const char*> gerais[] = {
        {&TbSetorSetAux, "SetorSet"}, {&TbSetorRiAux, "SetorRi"}, {&TbFuncoSetAux, "FuncoSet"}, {&TbSetorObsAux, "SetorObs"}};
    for (const auto& [t, nome] : gerais) {
        t->SetTableName(QString::fromLatin1(nome));
        t->SetMasterSource(&setor);
        t->SetMasterFields(QStringLiteral("CodSetor"));
    }

    // A measure of the planning is a planning change: the lock of the place it belongs to, then the company
    // into edit, so it commits with the company.
    const db::DataSet::Event guarda = [this](db::DataSet&) {
        // When the actions-and-goals dialog has set PostoDasAcoes, its place wins over
        // CodPostoPlanej. The check runs before the row enters insert or edit, ahead of any field
        // change.
        const int posto = PostoDasAcoes ? PostoDasAcoes() : CodPostoPlanej;
        VerificaPlanejBloq(sessao_, posto, empresa_.TabelaCliAdAdm());
        common::MestreEmEdicao(sessao_.Cadastros().TbClientes);
    };
    // One guard serves both measure tables, so an action added by IncluiAcaoEmpresa goes through
    // the same lock check and company edit.
    TbCliAcMet.BeforeInsert = TbCliAcMet.BeforeEdit = guarda;
    TbCliAcMetAux.BeforeInsert = TbCliAcMetAux.BeforeEdit = guarda;
    // Editing or adding a text first puts its parent measure into edit, so the measure's
    // BeforeEdit guard also runs for text changes.
    TbCliAcObs.BeforeInsert = TbCliAcObs.BeforeEdit = [this](db::DataSet&) {
        if (TbCliAcMet.State() == db::dsBrowse)
            TbCliAcMet.Edit();
    };
    // After each post SalvaAlteracoes gets the dataset; after a cancel, Refresh reloads the
    // table's rows.
    for (db::Table* t : {&TbCliAcMet, &TbCliAcObs, &TbCliAcMetAux}) {
        t->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    }
}

int ContextoPlanejamento::IncluiAcaoEmpresa(int codAcoesMet) {
    abre(TbAcoesMetBusca);
    // A measure missing from the catalog, or one whose CodAcoesCad is null, yields 0 and writes
    // nothing.
    if (!TbAcoesMetBusca.FindKey({codAcoesMet}) || TbAcoesMetBusca[QStringLiteral("CodAcoesCad")].IsNull())
        return 0;
    const int codAcoesCad = TbAcoesMetBusca[QStringLiteral("CodAcoesCad")].AsInteger();
    const int codCli = CodCli();
    // The type "4" filter is set once, on the first open; later calls only move the range to the
    // current company.
    if (!TbCliAcMetAux.Active()) {
        TbCliAcMetAux.Open();
        TbCliAcMetAux.SetFilter(QStringLiteral("TipoAcoesMet = '4'"));
        TbCliAcMetAux.SetFiltered(true);
    }
    // The whole company's actions: an action of any place serves the measure.
    TbCliAcMetAux.SetRange({codCli}, {codCli});
    // A match anywhere in the company returns the existing code without adding a row, so repeated
    // calls with the same measure add one action at most.
    if (TbCliAcMetAux.Locate(QStringLiteral("CodAcoesMet"), {codAcoesCad}))
        return codAcoesCad;
    TbCliAcMetAux.Append();
    try {
        // A new action sits on CodPostoPlanej with sector, function, risk and agent all 0. It
        // takes the catalog's priority, today's date from the session clock and the connected
        // user.
        const QList<std::pair<const char*, QVariant>> valores = {
            {"CodCli", codCli},
            {"CodPosto", CodPostoPlanej},
            {"CodSetor", 0},
            {"CodFuncao", 0},
            {"CodRisco", 0},
            {"CodAgRisco", 0},
            {"CodAcoesMet", codAcoesCad},
            {"Prioridade", TbAcoesMetBusca[QStringLiteral("Prioridade")].Value()},
            {"TipoAcoesMet", QStringLiteral("4")},
            {"Cronograma", QStringLiteral("0")},
            {"DtaCad", sessao_.Relogio().today()},
            {"CodUsuario", sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].Value()},
        };
        for (const auto& [campo, valor] : valores)
            TbCliAcMetAux[QString::fromLatin1(campo)].SetValue(valor);
        TbCliAcMetAux.Post();
    } catch (...) {
        // Post may throw after Append: the row is cancelled only while it is still pending, then
        // the error goes on to the caller.
        if (pendente(TbCliAcMetAux))
            TbCliAcMetAux.Cancel();
        throw;
    }
    return codAcoesCad;
}

void ContextoPlanejamento::FiltraPlanejamento(db::Table& tabela, const QString& campos, const QString& filtro,
                                              int codPosto, int codSetor, int codFuncao, int codRisco,
                                              int codAgRisco) {
    abre(tabela);
    static const QStringList chaves = {
        QStringLiteral("CodCli"),
        QStringLiteral("CodCli;CodPosto"),
        QStringLiteral("CodCli;CodPosto;CodSetor"),
        QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao"),
        QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao;CodRisco"),
        QStringLiteral("CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco"),
    };
    // The list position equals the number of codes after CodCli. For example,
    // "CodCli;CodPosto;CodSetor" gives n 2, and the range becomes {CodCli, codPosto, codSetor} at
    // both ends.
    const int n = static_cast<int>(chaves.indexOf(campos));
    // A list not in chaves gives n -1 and keeps whatever range the table already had; the filter
    // below still applies.
    if (n >= 0) {
        const QVariantList todos = {CodCli(), codPosto, codSetor, codFuncao, codRisco, codAgRisco};
        const QVariantList chave = todos.mid(0, n + 1);
        tabela.SetRange(chave, chave);
    }
    // Each call replaces the table's earlier filter with `filtro`.
    tabela.SetFilter(filtro);
    tabela.SetFiltered(true);
}

void ContextoPlanejamento::FechaCliAcMet() {
    // The range is dropped while the table is open; the master link and filter are cleared after
    // closing. The next dialog then gets a plain table still on the CLIACMET index.
    if (TbCliAcMet.Active())
        TbCliAcMet.CancelRange();
    TbCliAcMet.Close();
    TbCliAcMet.SetMasterSource(nullptr);
    TbCliAcMet.SetMasterFields(QString());
    TbCliAcMet.SetFilter(QString());
    TbCliAcMet.SetFiltered(false);
    // The texts close too, since they hang off the measures through DtsCliAcMet.
    TbCliAcObs.Close();
}

void ContextoPlanejamento::AbreRiscosAux() {
    for (db::Table* t : {&sessao_.Catalogos().TbRiscos, &sessao_.Catalogos().TbAgRiscos}) {
        abre(*t);
        // Clearing the index name undoes any index an earlier user set on these shared catalog
        // tables.
        t->SetIndexName(QString());
    }
}

void ContextoPlanejamento::AbreCadGeralSetor() {
    for (db::Table* t : {&TbSetorSetAux, &TbSetorRiAux, &TbFuncoSetAux, &TbSetorObsAux})
        abre(*t);
}

void ContextoPlanejamento::AjustaExameClinico(const QString& modo, int meses) {
    // Locate searches CodExame alone, within whatever range the company form holds TbPerExamP to.
    db::Table& exames = empresa_.PlanejamentoEmpresa().TbPerExamP;
    abre(exames);
    if (!exames.Locate(QStringLiteral("CodExame"), {CodExameClinicoContexto})) {
        db::Table& funcao = empresa_.PlanejamentoEmpresa().TbFuncaoST;
        // A new row copies the key of the company form's current TbFuncaoST row, so the exam lands
        // on the function shown. The age bands and periods are fixed values, except the inter-age
        // period, which takes `meses`.
        exames.Append();
        const QList<std::pair<const char*, QVariant>> valores = {
            {"CodCli", funcao[QStringLiteral("CodCli")].Value()},
            {"CodPosto", funcao[QStringLiteral("CodPosto")].Value()},
            {"CodSetor", funcao[QStringLiteral("CodSetor")].Value()},
            {"CodFuncao", funcao[QStringLiteral("CodFuncao")].Value()},
            {"CodExame", CodExameClinicoContexto},
            {"TConvocacao", QStringLiteral("F")},
            {"LimInfIdade", 18},
            {"RepLimInfMeses", 12},
            {"LimInterIdade", 19},
            {"RepInterMeses", meses},
            {"LimSupIdade", 45},
            {"RepSupMeses", 12},
            {"LimTempFuncao", 0},
            {"RepLimInfTempFuncaoM", 0},
            {"RepLimSupTempFuncaoM", 0},
            {"RepAposAdmissao", 0},
            {"Admissional", QStringLiteral("S")},
            {"Demissional", QStringLiteral("S")},
            {"MudFuncao", QStringLiteral("S")},
            {"Periodico", QStringLiteral("S")},
            {"RetTrabalho", QStringLiteral("S")},
            {"ValidExD", QStringLiteral("0")},
            {"TipoValidadeExD", QStringLiteral("0")},
            {"PPP", QStringLiteral("0")},
            {"ImprPCMSO", QStringLiteral("0")},
            {"DtaCad", sessao_.Relogio().today()},
        };
        for (const auto& [campo, valor] : valores)
            exames[QString::fromLatin1(campo)].SetValue(valor);
    } else if (modo == QLatin1String("1") && exames[QStringLiteral("RepInterMeses")].AsInteger() != meses) {
        exames.Edit();
        exames[QStringLiteral("RepInterMeses")].SetAsInteger(meses);
    }
    // One post serves both the insert and the edit branch. When neither ran, nothing is pending
    // and no post happens.
    if (pendente(exames)) {
        try {
            exames.Post();
        } catch (...) {
            // Cancel drops the half-written row so the company form's table is not left in insert
            // or edit, then the error goes on.
            exames.Cancel();
            throw;
        }
    }
}

int ContextoPlanejamento::MontaSqlExisteEmpresa(const QString& nivel, int codigo, const QString& legendaMatriz) {
    ui::WaitCursor espera;
    db::Table& postos = sessao_.Cadastros().TbPostoTra;
    abre(postos);
    // Whether the company has any workplace decides between the queries that join POSTOTRA and the
    // company-only query.
    const bool temPostos = !postos.IsEmpty();
    // The company's own place is a bound text, as typed: neither its trade name nor its document reach the
    // statement's text, and the list still orders it by name among the workplaces.
    const QString& matriz = legendaMatriz;
    const QString docto = sessao_.Cadastros().TbClientes[QStringLiteral("NroDocto")].AsString();
    // Closes the query, sets its text and binds the company and `codigo` under codigoParam. It
    // binds the name and document only when the text holds them, then opens the query and returns
    // its row count.
    const auto prepara = [&](db::Query& q, const QStringList& linhas, bool comMatriz, const char* codigoParam) {
        q.Close();
        q.SQL = linhas;
        q.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(CodCli());
        q.ParamByName(QString::fromLatin1(codigoParam)).SetAsInteger(codigo);
        if (comMatriz) {
            q.ParamByName(QStringLiteral("NOME")).SetAsString(matriz);
            q.ParamByName(QStringLiteral("NRODOCTO")).SetAsString(docto);
        }
        q.Open();
        return q.RecordCount();
    };
    const QString camposFuncao = QStringLiteral(
        "SELECT FUNCAOST.CODCLI,FUNCAOST.CODPOSTO,FUNCAOST.CODSETOR,FUNCAOST.CODFUNCAO,FUNCAOST.CODCBO,FUNCAOST.PPRA,"
        "FUNCAOST.QTDEFUNC,FUNCAOST.ATIVIDADEPPRA,FUNCAOST.TEMPOEXPOSICAO,FUNCAOST.IMPRPCMSO,FUNCAOST.CONVOCACAO,");
    // The company's own place as a row with CodPosto 0. Its name and document are cast from bound
    // parameters, so it has the same columns as the POSTOTRA branch it is unioned with.
    const QString funcaoMatriz = camposFuncao + QStringLiteral(
        "CAST(:NOME AS CHAR(60)) AS NOME,CAST(:NRODOCTO AS CHAR(15)) AS NRODOCTO,SETORES.DESCRICAO FROM FUNCAOST "
        "INNER JOIN SETORES ON FUNCAOST.CODSETOR = SETORES.CODSETOR WHERE FUNCAOST.CODCLI = :CODCLI AND "
        "FUNCAOST.CODFUNCAO = :CODFUNCAO AND FUNCAOST.CODPOSTO = 0 ORDER BY NOME");
    // Any level but "0" is a function lookup: its rows in the company, plus the sectors with
    // Status '0' whose SetorSet lists the function.
    if (nivel != QLatin1String("0")) {
        QStringList linhas;
        if (!temPostos) {
            linhas << funcaoMatriz;
        } else {
            linhas << camposFuncao + QStringLiteral(
                          "POSTOTRA.NOME,POSTOTRA.NRODOCTO,SETORES.DESCRICAO FROM FUNCAOST INNER JOIN POSTOTRA ON "
                          "FUNCAOST.CODCLI = POSTOTRA.CODCLI AND FUNCAOST.CODPOSTO = POSTOTRA.CODPOSTO INNER JOIN "
                          "SETORES ON FUNCAOST.CODSETOR = SETORES.CODSETOR WHERE FUNCAOST.CODCLI = :CODCLI AND "
                          "FUNCAOST.CODFUNCAO = :CODFUNCAO AND FUNCAOST.CODPOSTO > 0")
                   << QStringLiteral("UNION ") + funcaoMatriz;
        }
        const int funcoes = prepara(QryFuncaoSTAux, linhas, true, "CODFUNCAO");
        QrySetorSetAux.Close();
        QrySetorSetAux.SQL = QStringList{QStringLiteral(
            "SELECT SETORSET.CODSETOR,SETORSET.CODFUNCAO,SETORES.DESCRICAO FROM SETORSET INNER JOIN SETORES ON "
            "SETORSET.CODSETOR = SETORES.CODSETOR WHERE SETORSET.CODFUNCAO = :CODFUNCAO AND SETORES.STATUS = '0' "
            "ORDER BY DESCRICAO")};
        QrySetorSetAux.ParamByName(QStringLiteral("CODFUNCAO")).SetAsInteger(codigo);
        QrySetorSetAux.Open();
        // Both lists count. For example, a function in two places of the company and in one
        // template sector gives 2 + 1 = 3.
        return funcoes + QrySetorSetAux.RecordCount();
    }
    // With no workplace, the sector lookup returns 0 without running any query.
    if (!temPostos)
        return 0;
    QStringList linhas{QStringLiteral(
        "SELECT SETORTRA.CODCLI,SETORTRA.CODPOSTO,SETORTRA.CODSETOR,SETORTRA.PPRA,SETORTRA.IMPRPCMSO,"
        "SETORTRA.IMPROBS,SETORTRA.CONVOCACAO,POSTOTRA.NOME,POSTOTRA.NRODOCTO FROM SETORTRA INNER JOIN POSTOTRA ON "
        "SETORTRA.CODCLI = POSTOTRA.CODCLI AND SETORTRA.CODPOSTO = POSTOTRA.CODPOSTO WHERE SETORTRA.CODCLI = "
        ":CODCLI AND SETORTRA.CODSETOR = :CODSETOR AND SETORTRA.CODPOSTO > 0")};
    // The company's own row joins the sector list only while a workplace is planned
    // (CodPostoPlanej > 0); only then are NOME and NRODOCTO bound.
    const bool comMatriz = CodPostoPlanej > 0;
    if (comMatriz)
        linhas << QStringLiteral(
            "UNION SELECT SETORTRA.CODCLI,SETORTRA.CODPOSTO,SETORTRA.CODSETOR,SETORTRA.PPRA,SETORTRA.IMPRPCMSO,"
            "SETORTRA.IMPROBS,SETORTRA.CONVOCACAO,CAST(:NOME AS CHAR(60)) AS NOME,CAST(:NRODOCTO AS CHAR(15)) AS "
            "NRODOCTO FROM SETORTRA WHERE SETORTRA.CODCLI = :CODCLI AND SETORTRA.CODSETOR = :CODSETOR AND "
            "SETORTRA.CODPOSTO = 0");
    // Placed after the UNION, the ORDER BY sorts the whole result by name.
    linhas << QStringLiteral("ORDER BY NOME");
    return prepara(QrySetorTraAux, linhas, comMatriz, "CODSETOR");
}

void ContextoPlanejamento::Fecha() {
    // The texts close before the measures they follow. Each pending row is cancelled before its
    // close, so no edit outlives the context.
    for (db::DataSet* ds : std::initializer_list<db::DataSet*>{
             &TbCliAcObs, &TbCliAcMet, &TbCliAcMetAux, &TbAcoesMetBusca, &TbSetorSetAux, &TbSetorRiAux, &TbFuncoSetAux,
             &TbSetorObsAux, &TbAuxPlanejar, &QrySetorTraAux, &QryFuncaoSTAux, &QrySetorSetAux}) {
        if (pendente(*ds))
            ds->Cancel();
        ds->Close();
    }
}

}  // namespace planning
