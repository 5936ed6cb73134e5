// The five moves of a title between its families, field by field: a source with every field set, one with the
// optional fields empty, the source rows gone afterwards, the note stored as typed, and a move that fails
// leaving nothing behind.
#include <QDate>

#include "../common/PrincFixture.h"
#include "../support/ConstrutoresFinanceiro.h"
#include "finance/regras/Transferencias.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

namespace {

using finance::Efetivacao;
using finance::Transferencia;

// The single quotes, the accented letter and the line break are what a copied note must keep
// unchanged; SettlementAndReversalCarryItemsAndNote compares the note read back with this exact
// string.
const QString kObs = QStringLiteral("Pago com 'desconto' de ação\nsegunda linha");

// A row as the engine gives it back: dates as QDate, numbers as numbers, null as an invalid QVariant.
using Linha = QVariantMap;

// One parameter of the suite. Only the fields named in esperado are checked, so a field left out
// of it may hold anything in the target row.
struct Caso {
    const char* nome;
    Transferencia regra;
    Linha origem;       // the source title, written as given
    Linha esperado;     // target fields that must hold these values (invalid: null)
};

// Every field of a receivable (and a movement) set.
Linha receberCheio() {
    // Holds no CodCli: the receivable cases add it themselves, and the movement rows built from
    // this carry the party as CodCliFor instead.
    return {{"CodDoctoInt", 700}, {"CodDocto", 15}, {"Parcela", "02"}, {"CodNF", 33}, {"CodRecibo", 44},
            {"CodCtaInt", 3}, {"CodCentroCusto", 5}, {"CodContaGrupo", "02"}, {"CodContaSub", "0203"},
            {"CodPgto", 4}, {"DtaEmissao", QDate(2026, 2, 1)}, {"DtaVencimento", QDate(2026, 2, 28)},
            {"VlrTotal", 100.0}, {"RetemContrib", "0"}, {"VlrContrib", 4.65}, {"RetemISS", "0"}, {"VlrISS", 5.0},
            {"RetemIR", "1"}, {"VlrIR", 1.5}, {"VlrDesconto", 2.0}, {"VlrTxBanco", 3.0}, {"VlrJuros", 1.25},
            {"Carteira", "109"}, {"BoletoImpressao", "1"}, {"NossoNumero", "00000042"},
            {"DtaRemessa", QDate(2026, 2, 2)}, {"CodOcorrencia", "06"}, {"Historico", "MENSALIDADE"},
            {"TipoCliente", "1"}, {"TipoOrigem", "0"}, {"Status", "1"}, {"CodUsuario", 9},
            {"DtaCad", QDate(2026, 1, 30)}, {"AnoMesCobranca", 202602}, {"DtaIniPeriodo", QDate(2026, 1, 11)},
            {"DtaFimPeriodo", QDate(2026, 2, 10)}};
}

// Has no Retem fields, VlrTxBanco or NossoNumero, so payable_settled_every_field shows what the
// movement gets for them without a source value: each Retem field "1", and the other two null.
Linha pagarCheio() {
    return {{"CodDoctoInt", 800}, {"CodDocto", 77}, {"Parcela", "01"}, {"CodFor", 6}, {"CodNF", 55},
            {"CodCtaInt", 3}, {"CodPgto", 2}, {"DtaEmissao", QDate(2026, 2, 5)}, {"DtaVencimento", QDate(2026, 3, 5)},
            {"VlrTotal", 200.0}, {"VlrDesconto", 10.0}, {"VlrJuros", 2.5}, {"CodContaGrupo", "01"},
            {"CodContaSub", "0101"}, {"CodCentroCusto", 5}, {"Historico", "ALUGUEL"}, {"Status", "0"},
            {"CodUsuario", 9}, {"DtaCad", QDate(2026, 2, 5)}};
}

// A settled payable with every field of a movement set.
Linha movimentoPagoCheio() {
    // Begins from every receivable field, so the reversal cases check nearly the whole movement
    // row. Status "1" and TipoOrigem "2" mark a paid movement, and paid_movement_reversed expects
    // CodCliFor 6 to come back as CodFor 6.
    Linha m = receberCheio();
    m.remove("CodCli");
    m.insert("CodDoctoInt", 900);
    m.insert("CodCliFor", 6);
    m.insert("Status", "1");
    m.insert("TipoOrigem", "2");
    m.insert("DtaEfetiva", QDate(2026, 3, 1));
    m.insert("VlrEfetivo", 190.0);
    return m;
}

// A paid movement with code 901, Status "0" and TipoOrigem "0", the values that make it a received
// one.
Linha movimentoRecebidoCheio() {
    Linha m = movimentoPagoCheio();
    m.insert("CodDoctoInt", 901);
    m.insert("Status", "0");
    m.insert("TipoOrigem", "0");
    return m;
}

// Only what the program always writes.
Linha minimo(int cod, bool pagar) {
    // CodNF 0 is written, not left empty. The receivable settlement expects it back as null in the
    // movement, while paid_movement_reversed_optional_empty expects the 0 kept in the payable.
    // CodRecibo exists only on receivables.
    Linha l{{"CodDoctoInt", cod}, {"CodDocto", 1}, {"DtaVencimento", QDate(2026, 3, 5)}, {"VlrTotal", 10.0},
            {"Status", "0"}, {"DtaCad", QDate(2026, 3, 1)}, {"CodNF", 0}};
    if (!pagar)
        l.insert("CodRecibo", 0);
    return l;
}

// The settlement date that move() hands to every transfer; each settling case expects it as
// DtaEfetiva.
const QDate kEfetiva(2026, 3, 9);
// An invalid QVariant. iguais matches it against any null or invalid value read back.
const QVariant kNulo;

std::vector<Caso> casos() {
    // rParaM is the full receivable with the changes a settlement makes. CodCli 12 becomes
    // CodCliFor 12, Status becomes "0", DtaEfetiva and VlrEfetivo come from the Efetivacao
    // (98,50), and CodUsuario becomes the 1 that move() passes rather than the source's 9.
    const Linha r = receberCheio(), p = pagarCheio(), mp = movimentoPagoCheio(), mr = movimentoRecebidoCheio();
    Linha rParaM = r;  // every receivable field carries over, with these differences
    rParaM.remove("CodCli");
    rParaM.insert({{"CodCliFor", 12}, {"Status", "0"}, {"CodUsuario", 1}, {"DtaEfetiva", kEfetiva},
                   {"VlrEfetivo", 98.5}});
    // mParaR is the reverse of that change: the movement's party returns as CodCli 6, and the
    // settlement date and amount are dropped from the expectation.
    Linha mParaR = mr;
    mParaR.remove("CodCliFor");
    mParaR.remove("DtaEfetiva");
    mParaR.remove("VlrEfetivo");
    mParaR.insert({{"CodCli", 6}, {"Status", "0"}, {"CodUsuario", 1}});
    // The cheque case ignores the Efetivacao amount: 200,00 total − 10,00 discount + 2,50 interest
    // gives VlrEfetivo 192,50, not 98,50. payable_settled_optional_empty expects CodPgto 0
    // although its source never set one.
    return {
        {"receivable_settled_every_field", Transferencia::ReceberParaMovimento, [&] { Linha o = r; o.insert("CodCli", 12); return o; }(), rParaM},
        {"receivable_settled_optional_empty", Transferencia::ReceberParaMovimento,
         [] { Linha o = minimo(701, false); o.insert({{"CodCli", 12}, {"Historico", "  "}}); return o; }(),
         {{"CodCliFor", 12}, {"CodNF", kNulo}, {"CodRecibo", kNulo}, {"CodCtaInt", kNulo}, {"Historico", kNulo},
          {"DtaEmissao", kNulo}, {"DtaRemessa", kNulo}, {"Status", "0"}, {"CodUsuario", 1},
          {"DtaEfetiva", kEfetiva}, {"VlrEfetivo", 98.5}}},
        {"payable_settled_every_field", Transferencia::PagarParaMovimento, p,
         {{"CodDoctoInt", 800}, {"CodDocto", 77}, {"Parcela", "01"}, {"CodCliFor", 6}, {"CodNF", 55},
          {"CodCtaInt", 3}, {"CodContaGrupo", "01"}, {"CodContaSub", "0101"}, {"CodCentroCusto", 5},
          {"Historico", "ALUGUEL"}, {"CodPgto", 2}, {"DtaVencimento", QDate(2026, 3, 5)}, {"VlrTotal", 200.0},
          {"VlrDesconto", 10.0}, {"VlrJuros", 2.5}, {"DtaEmissao", QDate(2026, 2, 5)}, {"RetemContrib", "1"},
          {"RetemISS", "1"}, {"RetemIR", "1"}, {"TipoOrigem", "2"}, {"Status", "1"},
          {"DtaCad", QDate(2026, 2, 5)}, {"CodUsuario", 1}, {"DtaEfetiva", kEfetiva}, {"VlrEfetivo", 98.5},
          {"VlrTxBanco", kNulo}, {"NossoNumero", kNulo}}},
        {"payable_settled_optional_empty", Transferencia::PagarParaMovimento, minimo(801, true),
         {{"CodNF", kNulo}, {"CodPgto", 0}, {"CodCtaInt", kNulo}, {"DtaEmissao", kNulo}, {"Status", "1"}}},
        {"payable_paid_by_cheque", Transferencia::PagarParaMovimentoCheque, p,
         {{"CodCliFor", 6}, {"CodNF", 55}, {"CodPgto", 2}, {"Historico", "ALUGUEL"}, {"DtaEfetiva", kEfetiva},
          {"VlrEfetivo", 192.5}, {"TipoOrigem", "2"}, {"Status", "1"}, {"CodUsuario", 1},
          {"DtaCad", QDate(2026, 2, 5)}, {"RetemContrib", kNulo}}},
        {"received_movement_reversed", Transferencia::MovimentoParaReceber, mr, mParaR},
        {"paid_movement_reversed", Transferencia::MovimentoParaPagar, mp,
         {{"CodDoctoInt", 900}, {"CodDocto", 15}, {"Parcela", "02"}, {"CodFor", 6}, {"CodNF", 33},
          {"CodCtaInt", 3}, {"CodCentroCusto", 5}, {"CodContaGrupo", "02"}, {"CodContaSub", "0203"},
          {"CodPgto", 4}, {"DtaVencimento", QDate(2026, 2, 28)}, {"VlrTotal", 100.0}, {"VlrDesconto", 2.0},
          {"VlrJuros", 1.25}, {"DtaEmissao", QDate(2026, 2, 1)}, {"Historico", "MENSALIDADE"}, {"Status", "0"},
          {"CodUsuario", 1}, {"DtaCad", QDate(2026, 1, 30)}}},
        {"paid_movement_reversed_optional_empty", Transferencia::MovimentoParaPagar,
         [] { Linha o = minimo(902, false); o.insert("Status", "1"); return o; }(),
         {{"CodFor", kNulo}, {"CodNF", 0}, {"Historico", kNulo}, {"Status", "0"}}},
    };
}

// Each parameter runs with a fresh fixture, logged in as user 1, which is the CodUsuario every
// expectation holds.
class Transferencias : public PrincFixture, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "ANA", "", "S");
        logAs("ANA");
    }
    // Reads and source inserts go through Banco(). Transfers run on DBConecDBVesk2 inside a
    // transaction and are committed before anything is read back.
    db::Database& banco() { return sessao->Banco(); }
    db::Connection& v2() { return sessao->DBConecDBVesk2; }
    int conta(const QString& tabela, int cod) {
        return banco().select("SELECT count(*) FROM " + tabela + " WHERE CodDoctoInt = ?", {cod}).rows.at(0).at(0).toInt();
    }
    // Returns the first row as a column-to-value map, or an empty map when the code has no row.
    // The test asserts on that empty case before comparing fields.
    QVariantMap linha(const QString& tabela, int cod) {
        auto r = banco().select("SELECT * FROM " + tabela + " WHERE CodDoctoInt = ?", {cod});
        QVariantMap m;
        if (r.rows.isEmpty())
            return m;
        for (int i = 0; i < r.columns.size(); ++i)
            m.insert(r.columns.at(i), r.rows.at(0).at(i));
        return m;
    }
    // "98,50" is parsed with a decimal comma and becomes the 98.5 in the expectations. Without the
    // Commit, banco() would not see the moved rows.
    void move(Transferencia t, int cod) {
        v2().StartTransaction();
        finance::TransfereTitulo(v2(), t, cod, 1, Efetivacao{kEfetiva, db::Currency::fromString("98,50")});
        v2().Commit();
    }
};

bool iguais(const QVariant& a, const QVariant& b) {
    if (a.isNull() || !a.isValid() || b.isNull() || !b.isValid())
        return (a.isNull() || !a.isValid()) && (b.isNull() || !b.isValid());
    if (b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate() || a.toString() == b.toDate().toString(Qt::ISODate);
    if (b.typeId() == QMetaType::Double || b.typeId() == QMetaType::Int)
        return qAbs(a.toDouble() - b.toDouble()) < 0.00001;
    return a.toString() == b.toString();
}

// Inserts the source into the rule's source table, moves it, and then requires a target row
// holding every expected field and no source row left.
TEST_P(Transferencias, WritesTheTargetFieldByFieldAndRemovesTheSource) {
    const Caso& c = GetParam();
    const QString origem = finance::TabelaOrigem(c.regra), destino = finance::TabelaDestino(c.regra);
    insere(origem, c.origem);
    const int cod = c.origem.value("CodDoctoInt").toInt();
    move(c.regra, cod);
    const QVariantMap alvo = linha(destino, cod);
    ASSERT_FALSE(alvo.isEmpty()) << "no " << destino.toStdString() << " row";
    for (auto it = c.esperado.cbegin(); it != c.esperado.cend(); ++it) {
        // Expected keys are matched to the target's columns ignoring letter case. If two columns
        // differed only in case, the last one seen would be used.
        QString campo;
        for (const QString& k : alvo.keys())
            if (k.compare(it.key(), Qt::CaseInsensitive) == 0)
                campo = k;
        ASSERT_FALSE(campo.isEmpty()) << it.key().toStdString() << " not in " << destino.toStdString();
        EXPECT_TRUE(iguais(alvo.value(campo), it.value()))
            << c.nome << ": " << it.key().toStdString() << " is '" << alvo.value(campo).toString().toStdString()
            << "', expected '" << it.value().toString().toStdString() << "'";
    }
    EXPECT_EQ(conta(origem, cod), 0) << "a title lives in one family only";
}

// The case name becomes the test name; googletest accepts only letters, digits and underscores
// there, hence the snake_case names.
INSTANTIATE_TEST_SUITE_P(Regras, Transferencias, ::testing::ValuesIn(casos()),
                         [](const auto& info) { return std::string(info.param.nome); });

class MovimentoDeTitulo : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "ANA", "", "S");
        logAs("ANA");
    }
};

// Items and note go along and leave the source; the note keeps its quotes, accents and line breaks.
TEST_F(MovimentoDeTitulo, SettlementAndReversalCarryItemsAndNote) {
    // A receivable with receipt 12, two items and kObs as its note. The count 2 is what CtaMovMv
    // must hold after the settlement.
    const int cod = criaReceber(sessao->Banco(), {{"CodRecibo", 12}}, 2, kObs);
    // An accented instruction, checked after the settlement to show the rest of the note row moves
    // too.
    sessao->Banco().exec("UPDATE CtaRecOb SET Instrucao4 = 'NÃO RECEBER' WHERE CodDoctoInt = " + QString::number(cod));
    db::Connection& v2 = sessao->DBConecDBVesk2;
    v2.StartTransaction();
    finance::TransfereTitulo(v2, Transferencia::ReceberParaMovimento, cod, 1, {kEfetiva, db::Currency(100)});
    v2.Commit();
    auto contar = [&](const QString& t) {
        return sessao->Banco().select("SELECT count(*) FROM " + t + " WHERE CodDoctoInt = ?", {cod}).rows.at(0).at(0).toInt();
    };
    EXPECT_EQ(contar("CtaMovMv"), 2);
    // The sum is zero only if each of the three source tables has lost every row of the title.
    EXPECT_EQ(contar("CtaRecMv") + contar("CtaRecOb") + contar("CTAREC"), 0);
    auto nota = sessao->Banco().select("SELECT Obs, Instrucao4 FROM CtaMovOb WHERE CodDoctoInt = ?", {cod}).rows;
    ASSERT_EQ(nota.size(), 1);
    EXPECT_EQ(nota.at(0).at(0).toString(), kObs);
    EXPECT_EQ(nota.at(0).at(1).toString(), QStringLiteral("NÃO RECEBER"));

    v2.StartTransaction();
    // A reversal takes no Efetivacao. The receipt number 12 must survive both moves.
    finance::TransfereTitulo(v2, Transferencia::MovimentoParaReceber, cod, 1);
    v2.Commit();
    EXPECT_EQ(contar("CtaRecMv"), 2);
    EXPECT_EQ(contar("CtaMovMv") + contar("CtaMovOb") + contar("CTAMOV"), 0);
    EXPECT_EQ(sessao->Banco().select("SELECT Obs FROM CtaRecOb WHERE CodDoctoInt = ?", {cod}).rows.at(0).at(0).toString(), kObs);
    EXPECT_EQ(sessao->Banco().select("SELECT CodRecibo FROM CTAREC WHERE CodDoctoInt = ?", {cod}).rows.at(0).at(0).toInt(), 12);
}

// A target row already there (another workstation's settlement of the same title) refuses the move; rolled
// back, nothing of it stays and the source is whole.
TEST_F(MovimentoDeTitulo, AFailedMoveLeavesTheSourceWhole) {
    const int cod = criaPagar(sessao->Banco());
    insere("CtaPagOb", {{"CodDoctoInt", cod}, {"Obs", kObs}});
    // A note row already waiting in the movement family makes the settlement raise EngineError
    // partway through. The Rollback must then undo everything it had written.
    insere("CtaMovOb", {{"CodDoctoInt", cod}, {"Obs", "outro"}});
    db::Connection& v2 = sessao->DBConecDBVesk2;
    v2.StartTransaction();
    EXPECT_THROW(finance::TransfereTitulo(v2, Transferencia::PagarParaMovimento, cod, 1, {kEfetiva, db::Currency(1)}),
                 db::EngineError);
    v2.Rollback();
    auto conta = [&](const QString& t) {
        return sessao->Banco().select("SELECT count(*) FROM " + t + " WHERE CodDoctoInt = ?", {cod}).rows.at(0).at(0).toInt();
    };
    EXPECT_EQ(conta("CTAPAG"), 1);
    EXPECT_EQ(conta("CtaPagOb"), 1);
    EXPECT_EQ(conta("CTAMOV"), 0);
    // After the rollback no movement of the title exists, so reversing it fails as well.
    EXPECT_THROW(finance::TransfereTitulo(v2, Transferencia::MovimentoParaPagar, cod, 1), db::EngineError);
}

}  // namespace
