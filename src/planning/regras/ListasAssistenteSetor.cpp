/*
 * Builds and keeps the sector assistant's three in-memory lists: functions, agents and exams.
 * Monta empties the lists and reads the sector's functions. Each function gets every sector agent,
 * and then the FuncoSet rows add function-specific agents. Each added agent brings in its exams,
 * and propostos_ keeps each exam to one row per function. FiltraFuncao narrows the agent and exam
 * lists to the current function row, so any move of the function cursor needs it afterwards. The
 * Marca methods write Inclui on a row, pass it down through filtered lists, and then restore the
 * filter and cursor the view expects.
 */
#include "planning/regras/ListasAssistenteSetor.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace planning {

namespace {

// The periodicity columns are integers in CDSExames. The same order builds the SELECT in
// adicionaExamesAgente and reads its result back by position. With these 10 fields and the 5 type
// fields, result columns 2..16 hold them, 17 is the exam description and 18 its value.
const QStringList CamposPeriodicidade{"LimInfIdade",  "RepLimInfMeses", "LimInterIdade",        "RepInterMeses",
                                      "LimSupIdade",  "RepSupMeses",    "LimTempFuncao",        "RepLimInfTempFuncaoM",
                                      "RepLimSupTempFuncaoM", "RepAposAdmissao"};
// The exam-type flags are stored as one-character text, read in this order right after the
// periodicity columns.
const QStringList CamposTiposExameLista{"Admissional", "Demissional", "MudFuncao", "Periodico", "RetTrabalho"};

// Appends one row, sets the named fields in the order given and posts it; fields not named keep
// the dataset's default.
void appendListaSetor(db::DataSet& lista, const QList<std::pair<QString, QVariant>>& valores) {
    lista.Append();
    for (const auto& [campo, valor] : valores)
        lista[campo].SetValue(valor);
    lista.Post();
}

// Filters built from codes the program read, never typed text.
QString filtroFuncaoLista(int funcao) { return QStringLiteral("CodFuncao = %1").arg(funcao); }

// A box on the row may have written the mark already: the row is saved, then marked when it still differs.
void marcaLinhaAtual(db::DataSet& lista, const QString& marca) {
    lista.CheckBrowseMode();
    if (lista[QStringLiteral("Inclui")].AsString() != marca) {
        lista.Edit();
        lista[QStringLiteral("Inclui")].SetAsString(marca);
        lista.Post();
    }
}

}  // namespace

// Defines the fields of the three lists. Each list carries CodFuncao, the field filtroFuncaoLista
// filters on, and a one-character Inclui. The case-insensitive description index on CDSFuncoes
// becomes current only at the end of Monta.
ListasAssistenteSetor::ListasAssistenteSetor() {
    CDSFuncoes.AddField(QStringLiteral("DscFuncao"), db::FieldType::Text, 60);
    CDSFuncoes.AddField(QStringLiteral("CodFuncao"), db::FieldType::Integer);
    CDSFuncoes.AddField(QStringLiteral("CodCBO"), db::FieldType::Text, 8);
    CDSFuncoes.AddField(QStringLiteral("CodSetor"), db::FieldType::Integer);
    CDSFuncoes.AddField(QStringLiteral("Inclui"), db::FieldType::Text, 1);
    CDSRiscos.AddField(QStringLiteral("DscRisco"), db::FieldType::Text, 15);
    CDSRiscos.AddField(QStringLiteral("CodRisco"), db::FieldType::Integer);
    CDSRiscos.AddField(QStringLiteral("DscAgRisco"), db::FieldType::Text, 50);
    CDSRiscos.AddField(QStringLiteral("CodAgRisco"), db::FieldType::Integer);
    CDSRiscos.AddField(QStringLiteral("CodFuncao"), db::FieldType::Integer);
    CDSRiscos.AddField(QStringLiteral("CodSetor"), db::FieldType::Integer);
    CDSRiscos.AddField(QStringLiteral("Inclui"), db::FieldType::Text, 1);
    CDSRiscos.AddField(QStringLiteral("CorRisco"), db::FieldType::Text, 10);
    // These flags are copied from the RISCOS row when Monta adds an agent.
    for (const char* f : {"ASO", "PPRA", "ImprPCMSO"})
        CDSRiscos.AddField(QString::fromLatin1(f), db::FieldType::Text, 1);
    CDSExames.AddField(QStringLiteral("DscExame"), db::FieldType::Text, 50);
    for (const char* f : {"CodExame", "CodFuncao", "CodRisco", "CodAgRisco"})
        CDSExames.AddField(QString::fromLatin1(f), db::FieldType::Integer);
    CDSExames.AddField(QStringLiteral("TConvocacao"), db::FieldType::Text, 1);
    for (const QString& f : CamposPeriodicidade)
        CDSExames.AddField(f, db::FieldType::Integer);
    for (const QString& f : CamposTiposExameLista)
        CDSExames.AddField(f, db::FieldType::Text, 1);
    CDSExames.AddField(QStringLiteral("Inclui"), db::FieldType::Text, 1);
    CDSExames.AddField(QStringLiteral("VlrExame"), db::FieldType::Float);
    CDSFuncoes.AddIndex(QStringLiteral("DscFuncao"), QStringLiteral("DscFuncao"), db::TableDef::CaseInsensitive);
}

// Every list is closed, unfiltered, recreated and emptied, and propostos_ is cleared, so a second
// call starts from nothing. propostos_ is shared by both agent passes, so an exam a sector agent
// already proposed for a function is not added again by that function's own agent. For example,
// function 5 with sector agent (1,2) and own agent (3,4), both proposing exam 10, gets one exam-10
// row carrying CodRisco 1 and CodAgRisco 2.
void ListasAssistenteSetor::Monta(db::Database& banco, int setor) {
    // Dropping the filter first clears the function filter a previous FiltraFuncao left on the
    // agent and exam lists.
    for (db::MemDataSet* l : {&CDSFuncoes, &CDSRiscos, &CDSExames}) {
        l->Close();
        l->SetFiltered(false);
        l->CreateDataSet();
        l->EmptyDataSet();
    }
    propostos_.clear();
    // With the LEFT JOIN, a function code missing from FUNCOES still gets a row, with a null
    // description.
    const auto funcoes = banco.select(QStringLiteral("SELECT s.CodFuncao, f.Descricao, s.CodCBO FROM SetorSet s LEFT JOIN FUNCOES f "
                                                     "ON f.CodFuncao = s.CodFuncao WHERE s.CodSetor = ? ORDER BY s.CodFuncao"),
                                      {setor});
    const auto doSetor = banco.select(
        QStringLiteral("SELECT r.CodRisco, r.CodAgRisco FROM SetorRi r WHERE r.CodSetor = ? ORDER BY r.CodRisco, r.CodAgRisco"), {setor});
    // The bind order {a, r} follows the placeholders: the agent subquery comes before the outer
    // WHERE. When RISCOS has no such row, rows.value(0) is an empty list and every c.value() is an
    // invalid QVariant, so the agent row is added with empty description and flags.
    const auto risco = [&](int funcao, const QVariant& r, const QVariant& a) {
        const auto cat = banco.select(QStringLiteral("SELECT x.Descricao, x.Cor, x.ASO, x.PPRA, x.ImprPCMSO, "
                                                     "(SELECT g.Descricao FROM AGRISCOS g WHERE g.CodAgRisco = ?) "
                                                     "FROM RISCOS x WHERE x.CodRisco = ?"),
                                      {a, r});
        const QVariantList c = cat.rows.value(0);
        appendListaSetor(CDSRiscos, {{QStringLiteral("CodSetor"), setor}, {QStringLiteral("CodFuncao"), funcao},
                                     {QStringLiteral("CodRisco"), r}, {QStringLiteral("CodAgRisco"), a},
                                     {QStringLiteral("Inclui"), QString::fromLatin1(Inclui)},
                                     {QStringLiteral("DscRisco"), c.value(0)}, {QStringLiteral("CorRisco"), c.value(1)},
                                     {QStringLiteral("ASO"), c.value(2)}, {QStringLiteral("PPRA"), c.value(3)},
                                     {QStringLiteral("ImprPCMSO"), c.value(4)}, {QStringLiteral("DscAgRisco"), c.value(5)}});
        adicionaExamesAgente(banco, funcao, r.toInt(), a.toInt());
    };
    for (const QVariantList& f : funcoes.rows) {
        const int funcao = f.value(0).toInt();
        appendListaSetor(CDSFuncoes, {{QStringLiteral("DscFuncao"), f.value(1)}, {QStringLiteral("CodSetor"), setor},
                                      {QStringLiteral("CodFuncao"), funcao}, {QStringLiteral("Inclui"), QString::fromLatin1(Inclui)},
                                      {QStringLiteral("CodCBO"), f.value(2)}});
        // Every agent of the sector is proposed for every function of it.
        for (const QVariantList& r : doSetor.rows)
            risco(funcao, r.value(0), r.value(1));
    }
    // Function-specific agents are added after all sector agents, so they lose to them in
    // propostos_ for an exam both propose.
    const auto daFuncao = banco.select(QStringLiteral("SELECT CodFuncao, CodRisco, CodAgRisco FROM FuncoSet WHERE CodSetor = ? "
                                                      "ORDER BY CodFuncao, CodRisco, CodAgRisco"),
                                       {setor});
    for (const QVariantList& r : daFuncao.rows)
        risco(r.value(0).toInt(), r.value(1), r.value(2));
    // The index is set after all appends. First then lands on the first function by description,
    // and FiltraFuncao shows its agents and exams.
    CDSFuncoes.SetIndexName(QStringLiteral("DscFuncao"));
    CDSFuncoes.First();
    FiltraFuncao();
}

void ListasAssistenteSetor::adicionaExamesAgente(db::Database& banco, int funcao, int risco, int agente) {
    QStringList campos{QStringLiteral("e.CodExame"), QStringLiteral("e.TConvocacao")};
    for (const QString& c : CamposPeriodicidade + CamposTiposExameLista)
        campos << QStringLiteral("e.") + c;
    // Descricao and VlrExame come last, matching reads at indexes 17 and 18.
    campos << QStringLiteral("x.Descricao") << QStringLiteral("x.VlrExame");
    const auto exames = banco.select(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM EXAMAGRI e LEFT JOIN EXAMES x ON x.CodExame = e.CodExame "
                                                        "WHERE e.CodRisco = ? AND e.CodAgRisco = ? ORDER BY e.CodExame"),
                                     {risco, agente});
    for (const QVariantList& e : exames.rows) {
        const int exame = e.value(0).toInt();
        // Once per function: the first agent proposing the exam gives its periodicity.
        if (!propostos_.insert({funcao, exame}).second)
            continue;
        QList<std::pair<QString, QVariant>> v{{QStringLiteral("CodFuncao"), funcao}, {QStringLiteral("CodExame"), exame},
                                              {QStringLiteral("Inclui"), QString::fromLatin1(Inclui)},
                                              {QStringLiteral("CodRisco"), risco}, {QStringLiteral("CodAgRisco"), agente},
                                              {QStringLiteral("TConvocacao"), e.value(1)}};
        // Index 2 is the first column after CodExame and TConvocacao.
        int i = 2;
        for (const QString& c : CamposPeriodicidade + CamposTiposExameLista)
            v.append({c, e.value(i++)});
        v.append({QStringLiteral("DscExame"), e.value(i++)});
        v.append({QStringLiteral("VlrExame"), e.value(i)});
        appendListaSetor(CDSExames, v);
    }
}

// Returns 0 on an empty function list, so the filters then read "CodFuncao = 0".
int ListasAssistenteSetor::funcaoAtual() const {
    return CDSFuncoes.IsEmpty() ? 0 : CDSFuncoes[QStringLiteral("CodFuncao")].AsInteger();
}

// Each list is also moved to its first visible row.
void ListasAssistenteSetor::FiltraFuncao() {
    for (db::MemDataSet* l : {&CDSRiscos, &CDSExames}) {
        l->SetFilter(filtroFuncaoLista(funcaoAtual()));
        l->SetFiltered(true);
        l->First();
    }
}

// Leaves the list filtered by `filtro` and on its first row; callers restore the filter they need.
// Editing inside the filtered loop keeps the cursor moving, because the filter never tests Inclui,
// so a posted row stays visible.
void ListasAssistenteSetor::marcaLinhas(db::DataSet& lista, const QString& filtro, const QString& marca) {
    // A pending edit is posted before the filter changes.
    lista.CheckBrowseMode();
    lista.SetFilter(filtro);
    lista.SetFiltered(true);
    for (lista.First(); !lista.Eof(); lista.Next()) {
        if (lista[QStringLiteral("Inclui")].AsString() != marca) {
            lista.Edit();
            lista[QStringLiteral("Inclui")].SetAsString(marca);
            lista.Post();
        }
    }
    lista.First();
}

// Marks the function row first, then its agents and exams. Both lists end filtered to the current
// function, as FiltraFuncao leaves them.
void ListasAssistenteSetor::MarcaFuncao(const QString& marca) {
    if (CDSFuncoes.IsEmpty())
        return;
    marcaLinhaAtual(CDSFuncoes, marca);
    const QString filtro = filtroFuncaoLista(funcaoAtual());
    marcaLinhas(CDSRiscos, filtro, marca);
    marcaLinhas(CDSExames, filtro, marca);
}

// Exams are matched by the full function, risk and agent key. An exam row keeps only the agent
// that first proposed it, so an exam another agent also proposed follows only that first agent.
void ListasAssistenteSetor::MarcaRisco(const QString& marca) {
    if (CDSRiscos.IsEmpty())
        return;
    marcaLinhaAtual(CDSRiscos, marca);
    marcaLinhas(CDSExames,
                QStringLiteral("CodFuncao = %1 and CodRisco = %2 and CodAgRisco = %3")
                    .arg(CDSRiscos[QStringLiteral("CodFuncao")].AsInteger())
                    .arg(CDSRiscos[QStringLiteral("CodRisco")].AsInteger())
                    .arg(CDSRiscos[QStringLiteral("CodAgRisco")].AsInteger()),
                marca);
    // Filtering stays on from marcaLinhas; only the expression goes back to the whole function.
    CDSExames.SetFilter(filtroFuncaoLista(funcaoAtual()));
    CDSExames.First();
}

// MarcaFuncao works on the current row, so the loop's cursor picks the function. MarcaFuncao only
// edits that row in place, so the loop continues. The final FiltraFuncao matches the lists to the
// first function again.
void ListasAssistenteSetor::MarcaTodasFuncoes(bool incluir) {
    const QString marca = QString::fromLatin1(incluir ? Inclui : Exclui);
    for (CDSFuncoes.First(); !CDSFuncoes.Eof(); CDSFuncoes.Next())
        if (CDSFuncoes[QStringLiteral("Inclui")].AsString() != marca)
            MarcaFuncao(marca);
    CDSFuncoes.First();
    FiltraFuncao();
}

// Only agents shown for the current function are visited. The bookmark returns the agent cursor to
// the marked row before Next, in case the cascade moved it.
void ListasAssistenteSetor::MarcaTodosRiscos(bool incluir) {
    const QString marca = QString::fromLatin1(incluir ? Inclui : Exclui);
    for (CDSRiscos.First(); !CDSRiscos.Eof(); CDSRiscos.Next()) {
        if (CDSRiscos[QStringLiteral("Inclui")].AsString() != marca) {
            const db::Bookmark aqui = CDSRiscos.GetBookmark();
            MarcaRisco(marca);
            CDSRiscos.GotoBookmark(aqui);
        }
    }
    CDSRiscos.First();
}

// Only the exams shown for the current function take the mark; agents keep theirs.
void ListasAssistenteSetor::MarcaTodosExames(bool incluir) {
    marcaLinhas(CDSExames, filtroFuncaoLista(funcaoAtual()), QString::fromLatin1(incluir ? Inclui : Exclui));
}

// The search runs from the first row in index order, so the match is the first by description;
// with no match the cursor goes back where it was. The agent and exam lists are not refiltered, so
// a caller that moved the function calls FiltraFuncao.
bool ListasAssistenteSetor::BuscaFuncao(const QString& texto) {
    const db::Bookmark antes = CDSFuncoes.GetBookmark();
    for (CDSFuncoes.First(); !CDSFuncoes.Eof(); CDSFuncoes.Next())
        if (CDSFuncoes[QStringLiteral("DscFuncao")].AsString().startsWith(texto, Qt::CaseInsensitive))
            return true;
    CDSFuncoes.GotoBookmark(antes);
    return false;
}

}  // namespace planning
