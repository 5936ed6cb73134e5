/*
 * Builds a three-part PPRA risk-recognition annex: a main report with one row per marked agent of
 * each printed function, then a per-sector table of obtained measurement grades, then a list of
 * the measuring equipment used. PreencheTabelaReconh fills the pp_ work table that drives the main
 * report. Each printing pass of the main report rebuilds leitura_ and reads what do_ and eq_
 * already hold. While its detail and equipment bands print, they gather the worst grade per sector
 * into dadosObtidos_ and unseen equipment pairs into equipamentosNovos_. The two appended reports
 * write those values into do_ and eq_ in their own BeforePrint and refresh before printing, so
 * they show only what the main report's pass collected; agente_ is set by the detail band and read
 * by its child bands and the footers that follow.
 */
#include "reports/UPReconh_PPRA.h"

#include <QHash>
#include <QSet>

#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoPrograma.h"
#include "reports/regras/TextosPlanejamento.h"

namespace reports {

namespace {

using common::u;

// The layout width of every band: full-width controls use it, and each column layout ends at it,
// e.g. 142 + 48 = 190 for the equipment model column.
constexpr double kLarguraReconh = 190;

// Adds a label with its bold flag and point size (regular, 8 points by default) and returns it, so
// callers can keep it for their BeforePrint handlers.
report::Label& rotuloReconh(report::Band& b, const QString& nome, QRectF caixa, const QString& texto,
                            bool negrito = false, double pontos = 8) {
    auto& l = b.AddLabel(nome, caixa, texto);
    l.Font.bold = negrito;
    l.Font.pointSize = pontos;
    return l;
}

// Adds an 8-point memo set to stretch with its text, so the height callers give is only its
// starting size.
report::Memo& memoReconh(report::Band& b, const QString& nome, QRectF caixa) {
    auto& m = b.Add<report::Memo>(nome, caixa);
    m.AutoStretch = true;
    m.Font.pointSize = 8;
    return m;
}

// A null date gives an empty string, which the equipment line's parte() then drops together with
// its prefix; otherwise the date prints as dd/MM/yyyy.
QString dataReconh(const QVariant& v) {
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// Work tables are created first, then their names are stored and pp_ is filled before any band
// refers to them. The main report is built on this form itself; the data-grade and equipment
// reports are appended after it, and their handlers write what the main report's detail pass
// gathered.
TQRListFrmReconhPPRA::TQRListFrmReconhPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : common::FormRelatorioComposto(sessao),
      TbPPRA(CriaTabelaTrabalho(QStringLiteral("pp_"))),
      TbEquipUtil(CriaTabelaTrabalho(QStringLiteral("eq_"))),
      TbDadosObtidos(CriaTabelaTrabalho(QStringLiteral("do_"))),
      contexto_(LeContextoDocumento(sessao, opcoes)) {
    Title = QStringLiteral("Vesk - ANEXO I");
    CriaTabelasReconh();
    PreencheTabelaReconh();
    montaPrincipal(contexto_);
    montaDadosObtidos(AcrescentaRelatorio());
    montaEquipamentos(AcrescentaRelatorio());
}

TQRListFrmReconhPPRA::~TQRListFrmReconhPPRA() = default;

// Keeps the physical names of the three work tables, which the SQL in this class concatenates into
// its statements.
void TQRListFrmReconhPPRA::CriaTabelasReconh() {
    nomePP_ = NomeTabelaTrabalho(TbPPRA);
    nomeEQ_ = NomeTabelaTrabalho(TbEquipUtil);
    nomeDO_ = NomeTabelaTrabalho(TbDadosObtidos);
}

// One row per agent marked for the PPRA of every printed function (its risk and the catalog risk marked too),
// or one row without agent for a function that has none; sectors and functions active and marked.
void TQRListFrmReconhPPRA::PreencheTabelaReconh() {
    db::Database& banco = Sessao().Banco();
    // Client and workplace bind the two placeholders of each of the three location-filtered
    // queries below.
    const QVariantList lugar{contexto_.CodCli, contexto_.CodPosto};
    // Each level read on its own and matched here: a join of the three leaves the server's planner to
    // guess, and a guess without statistics costs seconds.
    QSet<int> riscosMarcados;
    // Catalog risks marked for PPRA, by code; an agent whose risk is not here is dropped below.
    for (const QVariantList& r : banco.select(QStringLiteral("SELECT CodRisco FROM RISCOS WHERE PPRA = '0'")).rows)
        riscosMarcados.insert(r.at(0).toInt());
    // Set of (sector, function, risk) keys marked for this location, built by LeituraReconh::Chave
    // from the three leading columns.
    QSet<QString> riscosDaFuncao;
    for (const QVariantList& t :
         banco.select(QStringLiteral("SELECT CodSetor, CodFuncao, CodRisco FROM TRISCOP WHERE CodCli = ? AND CodPosto = ? "
                                     "AND PPRA = '0'"),
                      lugar)
             .rows)
        riscosDaFuncao.insert(LeituraReconh::Chave(t));
    // The ORDER BY fixes the order of agents inside each function, which the grouping below keeps
    // because it only appends.
    db::ResultSet agentes = banco.select(
        QStringLiteral("SELECT CodSetor, CodFuncao, CodRisco, CodAgRisco FROM AGRISCOP WHERE CodCli = ? AND CodPosto = ? "
                       "AND PPRA = '0' ORDER BY CodSetor, CodFuncao, CodRisco, CodAgRisco"),
        lugar);
    // Keeps an agent only when its risk is marked both in the catalog and for its sector and
    // function; a.mid(0, 3) yields the same three-field key used to build riscosDaFuncao.
    agentes.rows.removeIf([&](const QVariantList& a) {
        return !riscosMarcados.contains(a.at(2).toInt()) || !riscosDaFuncao.contains(LeituraReconh::Chave(a.mid(0, 3)));
    });
    // Agents grouped by (sector, function) as (risk, agent) pairs, so each function row below
    // finds its agents with one lookup.
    QHash<QPair<int, int>, QList<QPair<int, int>>> porFuncao;
    for (const QVariantList& a : agentes.rows)
        porFuncao[{a.at(0).toInt(), a.at(1).toInt()}].append({a.at(2).toInt(), a.at(3).toInt()});
    // Only active, PPRA-marked sectors and functions are read; the left join keeps a function
    // whose description is missing, with a null DscFuncao. The ordering sets the printed order:
    // sector order, then sector, then function description.
    const db::ResultSet funcoes = banco.select(
        QStringLiteral("SELECT st.Ordem, st.CodSetor, f.CodFuncao, fu.Descricao FROM SETORTRA st "
                       "INNER JOIN FUNCAOST f ON f.CodCli = st.CodCli AND f.CodPosto = st.CodPosto AND "
                       "f.CodSetor = st.CodSetor LEFT OUTER JOIN FUNCOES fu ON fu.CodFuncao = f.CodFuncao "
                       "WHERE st.CodCli = ? AND st.CodPosto = ? AND st.PPRA = '0' AND st.Status = '0' AND "
                       "f.PPRA = '0' AND f.Status = '0' ORDER BY st.Ordem, st.CodSetor, fu.Descricao, f.CodFuncao"),
        lugar);
    // Rows go in batches (one statement per hundred rows, within every engine's limit on parameters).
    const QString insere = QStringLiteral("INSERT INTO ") + nomePP_ +
                           QStringLiteral(" (CodInt, Ordem, DscFuncao, CodCli, CodPosto, CodSetor, CodFuncao, "
                                          "CodRisco, CodAgRisco) VALUES ");
    // Each row carries nine parameters, so a full batch binds 900. For 250 rows, two statements of
    // 100 rows are sent and the final gravaLote call sends the last 50.
    constexpr int kLoteReconh = 100;
    QStringList marcas;
    QVariantList valores;
    // Sends the pending rows as one multi-row INSERT and clears them; with nothing pending no
    // statement runs, so the final call does nothing when the row count is a multiple of 100.
    const auto gravaLote = [&] {
        if (marcas.isEmpty())
            return;
        banco.exec(insere + marcas.join(QLatin1Char(',')), valores);
        marcas.clear();
        valores.clear();
    };
    // Queues one row's placeholder group and values, flushing when the batch reaches kLoteReconh.
    const auto acrescenta = [&](const QVariantList& linha) {
        marcas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
        valores += linha;
        if (marcas.size() == kLoteReconh)
            gravaLote();
    };
    // CodInt numbers the rows from 1 in insertion order; the agent group breaks on it, so each row
    // gets its own agent footer.
    int codInt = 0;
    for (const QVariantList& f : funcoes.rows) {
        const int setor = f.at(1).toInt();
        const int funcao = f.at(2).toInt();
        // Columns shared by all rows of this function, in the INSERT's order from Ordem to
        // CodFuncao.
        const QVariantList base{f.at(0), f.at(3), contexto_.CodCli, contexto_.CodPosto, setor, funcao};
        const auto it = porFuncao.constFind({setor, funcao});
        // A function with no remaining agent still gets one row, with null risk and agent, so its
        // sector and function headers print.
        if (it == porFuncao.cend()) {
            acrescenta(QVariantList{++codInt} + base + QVariantList{QVariant(), QVariant()});
            continue;
        }
        for (const auto& [risco, agente] : *it)
            acrescenta(QVariantList{++codInt} + base + QVariantList{risco, agente});
    }
    // Flushes the last, partly filled batch.
    gravaLote();
    // The tables are opened only after pp_ is complete.
    TbPPRA.Open();
    TbEquipUtil.Open();
    TbDadosObtidos.Open();
}

// Full key of the current pp_ row: client and workplace from the context, then sector, function,
// risk and agent. Callers slice it to the level they need.
QVariantList TQRListFrmReconhPPRA::chaveAgente() const {
    return {contexto_.CodCli, contexto_.CodPosto, TbPPRA[QStringLiteral("CodSetor")].Value(),
            TbPPRA[QStringLiteral("CodFuncao")].Value(), TbPPRA[QStringLiteral("CodRisco")].Value(),
            TbPPRA[QStringLiteral("CodAgRisco")].Value()};
}

// A row without an agent, or a call before the first BeforePrint has created leitura_, gives a
// default AgenteReconh; otherwise the agent is read by its four-field key from sector to agent.
TQRListFrmReconhPPRA::AgenteReconh TQRListFrmReconhPPRA::leAgente() const {
    if (TbPPRA[QStringLiteral("CodAgRisco")].IsNull() || !leitura_)
        return {};
    return leitura_->Agente(LeituraReconh::Chave(chaveAgente().mid(2)));
}

// The measures of one level (`tipo` "1" risk, "2" function, "3" sector), keyed by its first `campos` fields.
QStringList TQRListFrmReconhPPRA::medidasNivel(const QString& tipo, int campos) const {
    const QVariantList chave = chaveAgente();
    // No reader, or no client or workplace, gives no measures.
    if (!leitura_ || chave.at(0).isNull() || chave.at(1).isNull())
        return {};
    // campos counts fields from the client on, so mid(2, campos - 2) keeps only the level's own
    // fields: risk 5 gives sector, function and risk; function 4 gives sector and function; sector
    // 3 gives the sector alone.
    return leitura_->Medidas(tipo, LeituraReconh::Chave(chave.mid(2, campos - 2)));
}

// What `do_` and `eq_` hold before this run adds to them (a second run over the same tables only adds).
void TQRListFrmReconhPPRA::leTabelasObtidas() {
    db::Database& banco = Sessao().Banco();
    // Starts from empty maps, so a second printing pass reloads state instead of adding to the
    // previous pass's.
    dadosObtidos_.clear();
    equipamentos_.clear();
    equipamentosNovos_.clear();
    for (const QVariantList& r :
         banco.select(QStringLiteral("SELECT CodSetor, Ruido, Iluminamento, Temperatura FROM ") + nomeDO_).rows)
    {
        // operator[] creates the sector's entry. Its three grades are the stored Ruido,
        // Iluminamento and Temperatura values in that order, which is the order
        // registraDadosObtidos indexes by column.
        GrausSetor& g = dadosObtidos_[r.at(0).toLongLong()];
        for (int i = 0; i < 3; ++i)
            g.graus[i] = r.at(i + 1);
    }
    // Pairs already stored are known here, so the equipment band only queues pairs that are new to
    // eq_.
    for (const QVariantList& r : banco.select(QStringLiteral("SELECT AgRisco, CodEquipamento FROM ") + nomeEQ_).rows)
        equipamentos_.insert({r.at(0).toString(), r.at(1).toLongLong()});
}

void TQRListFrmReconhPPRA::gravaDadosObtidos() {
    db::Database& banco = Sessao().Banco();
    // Sectors first seen in this pass are inserted, and existing ones are updated only if a grade
    // rose; the rest cost no statement.
    for (auto it = dadosObtidos_.begin(); it != dadosObtidos_.end(); ++it) {
        GrausSetor& g = *it;
        if (g.novo)
            banco.exec(QStringLiteral("INSERT INTO ") + nomeDO_ +
                           QStringLiteral(" (CodSetor, Ruido, Iluminamento, Temperatura) VALUES (?, ?, ?, ?)"),
                       {it.key(), g.graus[0], g.graus[1], g.graus[2]});
        else if (g.mudou)
            banco.exec(QStringLiteral("UPDATE ") + nomeDO_ +
                           QStringLiteral(" SET Ruido = ?, Iluminamento = ?, Temperatura = ? WHERE CodSetor = ?"),
                       {g.graus[0], g.graus[1], g.graus[2], it.key()});
        // Clearing both flags means a later pass over the same map writes nothing again unless a
        // grade changes.
        g.novo = g.mudou = false;
    }
}

void TQRListFrmReconhPPRA::gravaEquipamentos() {
    // Only pairs queued in this pass are inserted; equipamentos_ already kept them from being
    // queued twice.
    for (const auto& [agRisco, codEquipamento] : equipamentosNovos_)
        Sessao().Banco().exec(QStringLiteral("INSERT INTO ") + nomeEQ_ +
                                  QStringLiteral(" (AgRisco, CodEquipamento) VALUES (?, ?)"),
                              {agRisco, codEquipamento});
    // Emptying the queue keeps a repeated BeforePrint from inserting the same pairs again.
    equipamentosNovos_.clear();
}

// The worst grade per sector of noise, lighting and temperature, and the meters used for them.
void TQRListFrmReconhPPRA::registraDadosObtidos(const AgenteReconh& a) {
    // Column 1 to 3 picks noise, lighting or temperature from the agent's risk type and unit; 0
    // means the agent feeds none of them and is skipped.
    const int coluna = ColunaDadosObtidos(a.tipoRisco, a.unidade);
    if (coluna == 0)
        return;
    const qint64 setor = TbPPRA[QStringLiteral("CodSetor")].Value().toLongLong();
    auto it = dadosObtidos_.find(setor);
    // A sector seen for the first time starts with all three grades "0", shown as NA in the data
    // report, and is marked for insertion.
    if (it == dadosObtidos_.end()) {
        it = dadosObtidos_.insert(setor, GrausSetor());
        for (QVariant& g : it->graus)
            g = QStringLiteral("0");
        it->novo = true;
    }
    // coluna is 1-based and graus is 0-based.
    QVariant& atual = it->graus[coluna - 1];
    // Grades compare as strings, which orders the single digits 0 to 4 as numbers. With a stored
    // "1" and an agent grade "3", "1" < "3", so the sector keeps 3 and is marked changed; an agent
    // with no grade never lowers or clears a grade.
    if (!a.grau.isEmpty() && (atual.isNull() || atual.toString() < a.grau)) {
        atual = a.grau;
        it->mudou = true;
    }
}

void TQRListFrmReconhPPRA::montaPrincipal(const ContextoDocumento& c) {
    // The main report walks pp_ row by row.
    DataSet = &TbPPRA;
    // A fresh LeituraReconh and a fresh read of do_ and eq_ are made on each pass, so every lookup
    // in the handlers below uses this pass's data; until this runs, leitura_ may be empty.
    BeforePrint = [this](report::Report&) {
        leitura_ = std::make_unique<LeituraReconh>(Sessao().Banco(), contexto_.CodCli, contexto_.CodPosto,
                                                   contexto_.Posto);
        leTabelasObtidas();
    };
    const double L = kLarguraReconh;
    auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 9);
    auto& t = rotuloReconh(titulo, QStringLiteral("QRLbTitulo"), {0, 1, L, 7},
                           u("Reconhecimento e Avaliação de Riscos"), true, 13);
    t.Alignment = Qt::AlignHCenter;
    auto& local = titulo.AddChild(QStringLiteral("ChildBandLocal"), 7);
    QRLbLocal = &rotuloReconh(local, QStringLiteral("QRLbLocal"), {0, 1, L, 5}, QString(), true, 10);
    QRLbLocal->Alignment = Qt::AlignHCenter;
    // Only a workplace document names the place; otherwise the child band is shrunk to zero height
    // instead of being removed.
    if (c.Posto)
        QRLbLocal->Caption = QStringLiteral("Posto de Trabalho - ") + c.TextoLocal("Nome");
    else
        local.Height = 0;

    auto& cab = AdicionaCabecalhoPrograma(Sessao(), *this, QStringLiteral("PPRA"),
                                          u("Programa de Prevenção de Riscos Ambientais"), QStringLiteral("ANEXO I"), L);
    auto& espaco = cab.AddChild(QStringLiteral("ChildBandHeader"), 4);
    // The spacer under the repeated program header prints from page 2 on, so the first page has
    // none.
    espaco.BeforePrint = [this](report::Band&, bool& imprime) { imprime = ReportPageNumber() > 1; };

    // Sector.
    auto& setor = AddGroupHeader(QStringLiteral("QRGroupSetor"), 7, [this] {
        // Breaking on Ordem and CodSetor together starts a new sector group when either changes,
        // matching the ORDER BY of the functions query.
        return QVariant(TbPPRA[QStringLiteral("Ordem")].AsString() + QLatin1Char('/') +
                        TbPPRA[QStringLiteral("CodSetor")].AsString());
    });
    rotuloReconh(setor, QStringLiteral("QRLbSetorTit"), {0, 1, 16, 5}, QStringLiteral("SETOR:"), true, 10);
    auto& dscSetor = rotuloReconh(setor, QStringLiteral("QRLbDscSetor"), {17, 1, L - 17, 5}, QString(), true, 10);
    setor.Add<report::Shape>(QStringLiteral("QRShapeSetor"), QRectF(0, 6.5, L, 0.3), report::Shape::HorizontalLine);
    auto& ambiente = setor.AddChild(QStringLiteral("ChildBandAmbiente"), 10);
    rotuloReconh(ambiente, QStringLiteral("QRLbAmbienteTit"), {0, 0.5, L, 4},
                 u("Descrição do ambiente de Trabalho:"), true);
    auto& obsAmbiente = memoReconh(ambiente, QStringLiteral("QRMemoAmbiente"), {0, 5, L, 4});
    // Sector description and ambient text come from leitura_ at each sector break; the sector
    // footer also reads the description label.
    setor.BeforePrint = [this, &dscSetor, &obsAmbiente](report::Band&, bool&) {
        const LeituraReconh::Setor s = leitura_->DoSetor(TbPPRA[QStringLiteral("CodSetor")].Value());
        dscSetor.Caption = s.descricao;
        obsAmbiente.Lines = s.obsAmbiente;
    };

    // Function.
    auto& funcao = AddGroupHeader(QStringLiteral("QRGroupFuncao"), 12, [this] {
        // The sector is part of the key, so the same function code in two consecutive sectors
        // still starts a new group.
        return QVariant(TbPPRA[QStringLiteral("CodSetor")].AsString() + QLatin1Char('/') +
                        TbPPRA[QStringLiteral("CodFuncao")].AsString());
    });
    rotuloReconh(funcao, QStringLiteral("QRLbCargoTit"), {0, 1, 13, 4.5}, QStringLiteral("Cargo:"), true, 9);
    auto& dscFuncao = rotuloReconh(funcao, QStringLiteral("QRLbDscFuncao"), {13, 1, 100, 4.5}, QString(), true, 9);
    rotuloReconh(funcao, QStringLiteral("QRLbExpostosTit"), {115, 1, 45, 4.5}, u("N.º Funcionários Expostos:"), true);
    auto& qtde = rotuloReconh(funcao, QStringLiteral("QRDBQtdeFunc"), {160, 1, 30, 4.5}, QString());
    rotuloReconh(funcao, QStringLiteral("QRLbCBOTit"), {0, 6.5, 10, 4.5}, QStringLiteral("CBO:"), true);
    auto& cbo = rotuloReconh(funcao, QStringLiteral("QRDBCodCBO"), {10, 6.5, 40, 4.5}, QString());
    auto& tempoFuncao = rotuloReconh(funcao, QStringLiteral("QRLbTempoExposicao"), {115, 6.5, 75, 4.5}, QString());
    auto& atividade = funcao.AddChild(QStringLiteral("ChildBandAtividade"), 10);
    rotuloReconh(atividade, QStringLiteral("QRLbAtividadeTit"), {0, 0.5, L, 4}, u("Descrição da Atividade"), true);
    auto& txtAtividade = memoReconh(atividade, QStringLiteral("QRMemoAtividade"), {0, 5, L, 4});
    // Positions of the Funcao row as used here: 0 exposed count, 1 CBO code, 2 the activity
    // switch, 3 exposure time, 4 and 5 the head-office key, 6 own activity, 7 CBO activity.
    funcao.BeforePrint = [this, &dscFuncao, &qtde, &cbo, &tempoFuncao, &txtAtividade](report::Band&, bool&) {
        const QVariantList v = leitura_->Funcao(LeituraReconh::Chave(
            {TbPPRA[QStringLiteral("CodSetor")].Value(), TbPPRA[QStringLiteral("CodFuncao")].Value()}));
        dscFuncao.Caption = TbPPRA[QStringLiteral("DscFuncao")].AsString();
        // A null count prints blank, not 0.
        qtde.Caption = v.at(0).isNull() ? QString() : QString::number(v.at(0).toInt());
        const QString tempo = TempoComMascara(v.at(3).toString());
        // An empty masked time prints NA.
        tempoFuncao.Caption = u("Tempo de Exposição: ") + (tempo.isEmpty() ? QStringLiteral("NA") : tempo);
        QString codCBO = v.at(1).toString();
        QString atividadeCBO = v.at(7).toString();
        // A workplace function shows the occupation and CBO activity of the head-office function it was
        // registered from.
        if (contexto_.Posto) {
            const QVariantList reg = leitura_->FuncaoMatriz(LeituraReconh::Chave({v.at(4), v.at(5)}));
            codCBO = reg.at(1).toString();
            atividadeCBO = reg.at(7).toString();
        }
        cbo.Caption = codCBO;
        // A switch of "0" prints the CBO activity (the head-office one for a workplace); any other
        // value prints the function's own text from position 6.
        txtAtividade.Lines = v.at(2).toString() == QLatin1String("0") ? atividadeCBO : v.at(6).toString();
    };

    // A zero-height header that draws nothing; it exists so the risk footer prints each time the
    // sector, function or risk changes.
    auto& risco = AddGroupHeader(QStringLiteral("QRGroupRisco"), 0, [this] {
        return QVariant(TbPPRA[QStringLiteral("CodSetor")].AsString() + QLatin1Char('/') +
                        TbPPRA[QStringLiteral("CodFuncao")].AsString() + QLatin1Char('/') +
                        TbPPRA[QStringLiteral("CodRisco")].AsString());
    });
    // CodInt differs on every pp_ row, so this zero-height group breaks on every row. Its footer,
    // the agent's measures and conclusion, follows each agent's chain of child bands.
    auto& agenteGrupo = AddGroupHeader(QStringLiteral("QRGroupAgente"), 0, [this] {
        return QVariant(TbPPRA[QStringLiteral("CodInt")].AsString());
    });

    // Agent.
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 11);
    rotuloReconh(det, QStringLiteral("QRLbAgenteTit"), {0, 1, 14, 4.5}, QStringLiteral("Agente:"), true);
    auto& dscAgente = rotuloReconh(det, QStringLiteral("QRDBDscAgRisco"), {14, 1, 110, 4.5}, QString());
    auto& riscoTit = rotuloReconh(det, QStringLiteral("QRLbRiscoTit"), {126, 1, 12, 4.5}, QStringLiteral("Risco:"), true);
    auto& dscRisco = rotuloReconh(det, QStringLiteral("QRDBDscRiscos"), {138, 1, 52, 4.5}, QString());
    auto& expTit = rotuloReconh(det, QStringLiteral("QRLbExposicaoTit"), {0, 6, 34, 4.5}, QString(), true);
    auto& expTexto = rotuloReconh(det, QStringLiteral("QRLbExposicao"), {34, 6, 100, 4.5}, QString());
    det.BeforePrint = [this, &dscAgente, &riscoTit, &dscRisco, &expTit, &expTexto](report::Band&, bool&) {
        // Stored in agente_ for the child bands and footers that print after this band and do not
        // read the agent again.
        agente_ = leAgente();
        const AgenteReconh& a = agente_;
        dscAgente.Caption = a.dscAgente;
        dscRisco.Caption = a.dscRisco;
        // Both labels are reset to black on white before the risk colour is applied, because the
        // same labels print on every row and would otherwise keep the previous agent's colour.
        for (report::Label* l : {&riscoTit, &dscRisco}) {
            l->Background = QColor(Qt::white);
            l->Color = Qt::black;
            if (!a.cor.isEmpty()) {
                l->SetBackgroundText(a.cor);
                l->Color = Qt::white;
            }
        }
        // TextoExposicao chooses between an exposure time and an exposure type; the title follows
        // its choice.
        const Exposicao e = TextoExposicao(a.tempo, a.tipoExposicao);
        expTit.Caption = e.comTempo ? u("Tempo de Exposição:") : u("Tipo Exposição:");
        expTexto.Caption = e.texto;
        // Grades are gathered as a side effect of printing, so the data-grade report has figures
        // only for agents whose detail band printed in this pass.
        registraDadosObtidos(a);
    };

    auto& fontes = det.AddChild(QStringLiteral("ChildBandFontes"), 10);
    rotuloReconh(fontes, QStringLiteral("QRLbFonteTit"), {0, 0.5, 62, 4}, QStringLiteral("Fonte Geradora"), true);
    rotuloReconh(fontes, QStringLiteral("QRLbMeioTit"), {64, 0.5, 62, 4}, u("Meios de Propagação"), true);
    rotuloReconh(fontes, QStringLiteral("QRLbViaTit"), {128, 0.5, 62, 4}, u("Via de Penetração"), true);
    auto& mFontes = memoReconh(fontes, QStringLiteral("QRMemoFontes"), {0, 5, 62, 4});
    auto& mMeios = memoReconh(fontes, QStringLiteral("QRMemoMeios"), {64, 5, 62, 4});
    auto& mVias = memoReconh(fontes, QStringLiteral("QRMemoVias"), {128, 5, 62, 4});
    // Prints only when at least one of sources, propagation paths or penetration routes has an
    // entry.
    fontes.BeforePrint = [this, &mFontes, &mMeios, &mVias](report::Band&, bool& imprime) {
        const AgenteReconh& a = agente_;
        mFontes.Lines = a.fontes.join(QLatin1Char('\n'));
        mMeios.Lines = a.meios.join(QLatin1Char('\n'));
        mVias.Lines = a.vias.join(QLatin1Char('\n'));
        imprime = !(a.fontes.isEmpty() && a.meios.isEmpty() && a.vias.isEmpty());
    };

    auto& medicao = fontes.AddChild(QStringLiteral("ChildBandMedicao"), 10);
    const char* const kTitulosMedicao[] = {"Intensidade", "Limite", "Técnica Utilizada", "Grau de Risco"};
    const char* const kNomesMedicao[] = {"QRLbIntensidade", "QRLbLimite", "QRLbTecnica", "QRLbGrauRisco"};
    report::Label* valores[4];
    // Four columns 47.5 apart and 46 wide, with left edges at 0, 47.5, 95 and 142.5; the last ends
    // at 188.5, inside the 190 width.
    for (int i = 0; i < 4; ++i) {
        rotuloReconh(medicao, QStringLiteral("QRLbMedicaoTit%1").arg(i), {i * 47.5, 0.5, 46, 4}, u(kTitulosMedicao[i]),
                     true);
        valores[i] = &rotuloReconh(medicao, QString::fromLatin1(kNomesMedicao[i]), {i * 47.5, 5, 46, 4.5}, QString());
        // A catalog's long technique prints smaller, then on more lines of its row.
        valores[i]->AutoStretch = valores[i]->ShrinkBeforeWrap = true;
    }
    // The pointer array is captured by copy because the local array ends with this method; the
    // labels it points to belong to the band.
    medicao.BeforePrint = [this, valores](report::Band&, bool&) {
        const AgenteReconh& a = agente_;
        valores[0]->Caption = TextoIntensidade(a.tipoLimite, a.intensidade1, a.intensidade2, a.unidade);
        valores[1]->Caption = TextoLimite(a.tipoLimite, a.limite);
        valores[2]->Caption = a.tecnica;
        valores[3]->Caption = NomeGrauRisco(a.grau);
    };

    auto& equip = medicao.AddChild(QStringLiteral("ChildBandEquip"), 10);
    rotuloReconh(equip, QStringLiteral("QRLbEquipTit"), {0, 0.5, 90, 4}, u("Equipamento utilizado na avaliação"), true);
    rotuloReconh(equip, QStringLiteral("QRLbMarcaTit"), {92, 0.5, 48, 4}, QStringLiteral("Marca"), true);
    rotuloReconh(equip, QStringLiteral("QRLbModeloTit"), {142, 0.5, 48, 4}, QStringLiteral("Modelo"), true);
    auto& eqNome = rotuloReconh(equip, QStringLiteral("QRDBEquipamento"), {0, 5, 90, 4.5}, QString());
    auto& eqMarca = rotuloReconh(equip, QStringLiteral("QRDBFabricante"), {92, 5, 48, 4.5}, QString());
    auto& eqModelo = rotuloReconh(equip, QStringLiteral("QRDBModelo"), {142, 5, 48, 4.5}, QString());
    for (report::Label* l : {&eqNome, &eqMarca, &eqModelo})
        l->AutoStretch = l->ShrinkBeforeWrap = true;  // the equipment register's names, whole
    equip.BeforePrint = [this, &eqNome, &eqMarca, &eqModelo](report::Band&, bool& imprime) {
        const AgenteReconh& a = agente_;
        // The band prints only for an agent with an equipment code.
        imprime = !a.codEquipamento.isNull();
        eqNome.Caption = a.equipamento;
        eqMarca.Caption = a.marca;
        eqModelo.Caption = a.modelo;
        const int coluna = ColunaDadosObtidos(a.tipoRisco, a.unidade);
        // An evaluated measure column also registers its meter once. The key is the column as text
        // ("1", "2" or "3") plus the equipment code, and a pair already in eq_ or already met in
        // this pass is not queued again.
        if (imprime && coluna > 0) {
            const QPair<QString, qint64> chave{QString::number(coluna), a.codEquipamento.toLongLong()};
            if (!equipamentos_.contains(chave)) {
                equipamentos_.insert(chave);
                equipamentosNovos_.append(chave);
            }
        }
    };

    auto& danos = equip.AddChild(QStringLiteral("ChildBandDanos"), 10);
    rotuloReconh(danos, QStringLiteral("QRLbDanosTit"), {0, 0.5, L, 4},
                 u("Possíveis Danos a Saúde Relacionados ao Agente"), true);
    auto& mDanos = memoReconh(danos, QStringLiteral("QRMemoDanos"), {0, 5, L, 4});
    danos.BeforePrint = [this, &mDanos](report::Band&, bool& imprime) {
        mDanos.Lines = agente_.danos.join(QLatin1Char('\n'));
        // Prints only when the agent lists possible damages.
        imprime = !agente_.danos.isEmpty();
    };

    auto& existentes = danos.AddChild(QStringLiteral("ChildBandMedExist"), 10);
    rotuloReconh(existentes, QStringLiteral("QRLbMedExistTit"), {0, 0.5, L, 4}, u("MEDIDAS DE CONTROLE EXISTENTES"), true);
    auto& epcTit = rotuloReconh(existentes, QStringLiteral("QRLbEPCTit"), {0, 5, 55, 4.5},
                                u("Equipamento de Proteção Coletiva:"), true);
    auto& epc = rotuloReconh(existentes, QStringLiteral("QRDBDscEPC"), {55, 5, 100, 4.5}, QString());
    auto& epcEficazTit = rotuloReconh(existentes, QStringLiteral("QRLbEficazEPCTit"), {157, 5, 24, 4.5},
                                      QStringLiteral("Eficaz(S/N):"), true);
    auto& epcEficaz = rotuloReconh(existentes, QStringLiteral("QRLbEficazEPC"), {182, 5, 8, 4.5}, QString());
    existentes.BeforePrint = [this, &existentes, &epcTit, &epc, &epcEficazTit, &epcEficaz](report::Band&, bool& imprime) {
        const AgenteReconh& a = agente_;
        const bool temEPC = !a.codEPC.isNull();
        // Prints when an EPC or any EPI exists. Without an EPC, the band keeps only its 5-unit
        // title row and disables the EPC labels, leaving EPI details to the child band.
        imprime = temEPC || !a.epiTipos.isEmpty();
        existentes.Height = temEPC ? 10 : 5;
        for (report::Label* l : {&epcTit, &epc, &epcEficazTit, &epcEficaz})
            l->Enabled = temEPC;
        epc.Caption = a.dscEPC;
        // "0" prints S; any other value, null included, prints N.
        epcEficaz.Caption = a.eficazEPC == QLatin1String("0") ? QStringLiteral("S") : QStringLiteral("N");
    };

    auto& epis = existentes.AddChild(QStringLiteral("ChildBandEPI"), 10);
    rotuloReconh(epis, QStringLiteral("QRLbTipoEPITit"), {0, 0.5, 120, 4}, QStringLiteral("Tipo do Equipamento"), true);
    rotuloReconh(epis, QStringLiteral("QRLbEficazEPITit"), {122, 0.5, 30, 4}, QStringLiteral("Eficaz(S/N)"), true);
    rotuloReconh(epis, QStringLiteral("QRLbCATit"), {154, 0.5, 36, 4}, u("Nº do CA"), true);
    auto& mTipos = memoReconh(epis, QStringLiteral("QRMemoTipoEPI"), {0, 5, 120, 4});
    auto& mEficaz = memoReconh(epis, QStringLiteral("QRMemoEficazEPI"), {122, 5, 30, 4});
    auto& mCA = memoReconh(epis, QStringLiteral("QRMemoCA"), {154, 5, 36, 4});
    epis.BeforePrint = [this, &mTipos, &mEficaz, &mCA](report::Band&, bool& imprime) {
        const AgenteReconh& a = agente_;
        // The three memos are line-aligned lists, with one EPI per line in each.
        imprime = !a.epiTipos.isEmpty();
        mTipos.Lines = a.epiTipos.join(QLatin1Char('\n'));
        mEficaz.Lines = a.epiEficaz.join(QLatin1Char('\n'));
        mCA.Lines = a.epiCA.join(QLatin1Char('\n'));
    };

    // Footers: the measures proposed for the agent (and its conclusion), the risk, the function, the sector.
    const auto rodapeMedidas = [this, L](report::Band& grupo, const char* nome, const QString& titulo,
                                         std::function<QString()> complemento, std::function<QStringList()> linhas) {
        // Shared footer builder: each footer has a title and an 8-point memo, and prints only when
        // its line list is non-empty.
        auto& b = AddGroupFooter(grupo, QString::fromLatin1(nome), 10);
        auto& tit = rotuloReconh(b, QString::fromLatin1(nome) + QStringLiteral("Tit"), {0, 0.5, L, 4}, titulo, true);
        auto& memo = memoReconh(b, QString::fromLatin1(nome) + QStringLiteral("Memo"), {0, 5, L, 4});
        // titulo and both callbacks are captured by copy because this lambda outlives the call;
        // tit and memo refer to controls owned by the band.
        b.BeforePrint = [&tit, &memo, titulo, complemento, linhas](report::Band&, bool& imprime) {
            const QStringList l = linhas();
            imprime = !l.isEmpty();
            // With a complement, the title becomes the level's title, a space and the complement,
            // such as the function description for the cargo footer; without one it is the bare
            // title.
            tit.Caption = complemento ? titulo + QLatin1Char(' ') + complemento() : titulo;
            memo.Lines = l.join(QLatin1Char('\n'));
        };
        return &b;
    };
    // An empty complement leaves the agent footer's title exactly as written.
    report::Band* rodapeAgente = rodapeMedidas(agenteGrupo, "QRBandMedAgente", u("Medidas de Controle Propostas ao Agente"),
                                               {}, [this] { return agente_.medidas; });
    auto& conclusao = rodapeAgente->AddChild(QStringLiteral("ChildBandConclusao"), 10);
    rotuloReconh(conclusao, QStringLiteral("QRLbConclusaoTit"), {0, 0.5, L, 4}, u("CONCLUSÃO"), true);
    auto& mConclusao = memoReconh(conclusao, QStringLiteral("QRMemoConclusao"), {0, 5, L, 4});
    // Conclusion text made only of whitespace is treated as absent.
    conclusao.BeforePrint = [this, &mConclusao](report::Band&, bool& imprime) {
        mConclusao.Lines = agente_.conclusao;
        imprime = !agente_.conclusao.trimmed().isEmpty();
    };
    // The risk title names the risk from agente_, which holds the last agent printed in the group.
    rodapeMedidas(risco, "QRBandMedRisco", u("Medidas de Controle Propostas Relacionadas ao Risco:"),
                  [this] { return agente_.dscRisco; }, [this] { return medidasNivel(QStringLiteral("1"), 5); });
    rodapeMedidas(funcao, "QRBandMedFuncao", u("Medidas de Controle Propostas Relacionadas ao Cargo:"),
                  [this] { return TbPPRA[QStringLiteral("DscFuncao")].AsString(); },
                  [this] { return medidasNivel(QStringLiteral("2"), 4); });
    // The sector footer reads the description label the sector header filled, not the database.
    rodapeMedidas(setor, "QRBandMedSetor", u("Medidas de Controle Propostas Relacionadas ao Setor:"),
                  [&dscSetor] { return dscSetor.Caption; }, [this] { return medidasNivel(QStringLiteral("3"), 3); });
    // The sector footer is looked up by name to hang a 4-unit spacer after each sector's measures.
    auto& rodapeSetor = *FindBand(QStringLiteral("QRBandMedSetor"));
    rodapeSetor.AddChild(QStringLiteral("ChildBandEspacoSetor"), 4);

    // The legend of grade abbreviations prints once, at the end of the main report.
    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 14);
    rotuloReconh(sumario, QStringLiteral("QRLbLegendaTit"), {0, 1, 18, 4}, QStringLiteral("Legenda: "), true, 7);
    rotuloReconh(sumario, QStringLiteral("QRLbLegenda1"), {18, 1, L - 18, 4},
                 u("(NA) Não Aplicável          (BP) Baixa / Permanente  (BI) Baixa / Intermitente   (BE) Baixa / "
                   "Eventual     (MP) Média / Permanente"),
                 false, 7);
    rotuloReconh(sumario, QStringLiteral("QRLbLegenda2"), {18, 6, L - 18, 4},
                 u("(MI) Média / Intermitente  (ME) Média / Eventual      (AP)  Alta / Permanente    (AI) Alta / "
                   "Intermitente   (AE)  Alta / Eventual"),
                 false, 7);
    AdicionaRodapePrograma(Sessao(), *this, L);
}

void TQRListFrmReconhPPRA::montaDadosObtidos(report::Report& rel) {
    const double L = kLarguraReconh;
    // The second report lists the rows of do_, one per sector.
    rel.DataSet = &TbDadosObtidos;
    // Writes the grades gathered during the main report's pass, then refreshes the dataset so the
    // rows just inserted or updated are the ones printed.
    rel.BeforePrint = [this](report::Report&) {
        gravaDadosObtidos();
        TbDadosObtidos.Refresh();
    };
    auto& titulo = rel.AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 16);
    auto& t = rotuloReconh(titulo, QStringLiteral("QRLbDadosObtidos"), {0, 1, L, 7},
                           u("Análise dos Dados Técnicos Obtidos por Setor"), true, 12);
    t.Alignment = Qt::AlignHCenter;
    const char* const kTitulosDados[] = {"Setor", "Ruído", "iluminamento", "Temperatura"};
    // Left edges of the four columns; the sector column is 98 wide and each grade column 30, so
    // the last ends at 190.
    const double kEsquerda[] = {0, 100, 130, 160};
    for (int i = 0; i < 4; ++i)
        rotuloReconh(titulo, QStringLiteral("QRLbDadosTit%1").arg(i), {kEsquerda[i], 10, i == 0 ? 98.0 : 30.0, 5},
                     u(kTitulosDados[i]), true, 9);
    AdicionaCabecalhoPrograma(Sessao(), rel, QStringLiteral("PPRA"), u("Programa de Prevenção de Riscos Ambientais"),
                              QStringLiteral("ANEXO I"), L);
    auto& det = rel.AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5.5);
    report::Label* celulas[4];
    const char* const kNomesDados[] = {"QRLbDscSetor", "QRLbRuido", "QRLbIluminamento", "QRLbTemperatura"};
    for (int i = 0; i < 4; ++i) {
        celulas[i] = &rotuloReconh(det, QString::fromLatin1(kNomesDados[i]), {kEsquerda[i], 0.5, i == 0 ? 98.0 : 30.0, 4.5},
                                   QString());
        celulas[i]->Frame.Bottom = true;
    }
    // Without leitura_, the sector name prints blank instead of dereferencing an empty reader.
    det.BeforePrint = [this, celulas](report::Band&, bool&) {
        celulas[0]->Caption = leitura_ ? leitura_->DoSetor(TbDadosObtidos[QStringLiteral("CodSetor")].Value()).descricao
                                       : QString();
        const char* const kCamposDados[] = {"Ruido", "Iluminamento", "Temperatura"};
        static const char* const kGraus[] = {"NA", "Baixo", "Médio", "Alto", "Iminente"};
        for (int i = 0; i < 3; ++i) {
            const QString g = TbDadosObtidos[QString::fromLatin1(kCamposDados[i])].AsString();
            // Only a single digit from 0 to 4 maps to a name, e.g. "3" to Alto; anything else,
            // including an empty or two-character value, prints NA.
            const int n = g.size() == 1 ? g.at(0).digitValue() : -1;
            celulas[i + 1]->Caption = n >= 0 && n <= 4 ? u(kGraus[n]) : QStringLiteral("NA");
        }
    };
    AdicionaRodapePrograma(Sessao(), rel, L);
}

void TQRListFrmReconhPPRA::montaEquipamentos(report::Report& rel) {
    const double L = kLarguraReconh;
    // The third report lists eq_, grouped by measure column.
    rel.DataSet = &TbEquipUtil;
    // Inserts the equipment pairs queued during the main report, then refreshes so they print.
    rel.BeforePrint = [this](report::Report&) {
        gravaEquipamentos();
        TbEquipUtil.Refresh();
    };
    auto& titulo = rel.AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 10);
    auto& t = rotuloReconh(titulo, QStringLiteral("QRLbEquipamento"), {0, 1, L, 7},
                           u("Equipamentos Utilizados nas Avaliações"), true, 12);
    t.Alignment = Qt::AlignHCenter;
    AdicionaCabecalhoPrograma(Sessao(), rel, QStringLiteral("PPRA"), u("Programa de Prevenção de Riscos Ambientais"),
                              QStringLiteral("ANEXO I"), L);
    // Groups on AgRisco, the measure column that the equipment band writes as text.
    auto& grupo = rel.AddGroupHeader(QStringLiteral("QRGroupAgRisco"), 12, QStringLiteral("AgRisco"));
    auto& g1 = rotuloReconh(grupo, QStringLiteral("QRLbAgRiscoTit"), {0, 1, L, 5}, QString(), true, 9);
    auto& g2 = rotuloReconh(grupo, QStringLiteral("QRLbAgRiscoTexto"), {0, 6.5, L, 4.5}, QString());
    grupo.BeforePrint = [this, &g1, &g2](report::Band&, bool&) {
        const QString k = TbEquipUtil[QStringLiteral("AgRisco")].AsString();
        // "1" is noise, "2" lighting and any other key temperature, the same order as the grade
        // columns of do_.
        if (k == QLatin1String("1")) {
            g1.Caption = u("Níveis de Pressão Sonora:");
            g2.Caption = u("Para determinação dos níveis de pressão sonora, foram utilizados os seguintes equipamentos:");
        } else if (k == QLatin1String("2")) {
            g1.Caption = u("Níveis de iluminamento:");
            g2.Caption = u("Para determinação dos níveis de iluminamento, foram utilizados os seguintes equipamentos:");
        } else {
            g1.Caption = QStringLiteral("Temperaturas extremas:");
            g2.Caption = u("Para determinação dos níveis de temperaturas, foram utilizados os seguintes equipamentos:");
        }
    };
    auto& det = rel.AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    auto& linha = memoReconh(det, QStringLiteral("QRMemoEquipamento"), {4, 0.5, L - 4, 4});
    det.BeforePrint = [this, &linha](report::Band&, bool&) {
        // Each equipment row reads its register entry by code.
        const db::ResultSet r = Sessao().Banco().select(
            QStringLiteral("SELECT Descricao, Fabricante, Modelo, NroSerie, DtaAfericao, DtaValidade, Obs FROM "
                           "Equipame WHERE CodEquipamento = ?"),
            {TbEquipUtil[QStringLiteral("CodEquipamento")].Value()});
        // A code missing from the register leaves the line blank.
        if (r.rows.isEmpty()) {
            linha.Lines.clear();
            return;
        }
        const QVariantList& v = r.rows.first();
        // A blank value drops its prefix too, so a meter with no manufacturer reads as its name
        // followed by ", modelo" and the model, without " de marca ".
        const auto parte = [](const QString& prefixo, const QString& valor) {
            return valor.trimmed().isEmpty() ? QString() : prefixo + valor;
        };
        linha.Lines = v.at(0).toString() + parte(QStringLiteral(" de marca "), v.at(1).toString()) +
                      parte(QStringLiteral(", modelo "), v.at(2).toString()) +
                      parte(u(", série "), v.at(3).toString()) +
                      parte(QStringLiteral(", calibrado em "), dataReconh(v.at(4))) +
                      parte(u(", com validade até "), dataReconh(v.at(5))) + parte(QStringLiteral(" "), v.at(6).toString());
    };
    AdicionaRodapePrograma(Sessao(), rel, L);
}

}  // namespace reports
