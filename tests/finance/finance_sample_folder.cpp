// Fills a data folder (made by a first start of the program) with what the finance registers need for walking
// them in the real program (by hand or under Xvfb): two bank-341 accounts (slips on A4 and on continuous forms),
// a supplier with three payables, a client company, two exams, a cost centre, debit and credit groups with a
// sub-account each; the cheques settle at issue ("ChequeBaixa" 1). An account of bank 341 kept for CNAB (3) with
// three open receivables of the client, and a contract of 150,00 with its own 10 % readjustment.
// With "--retorno" after the data folder it writes instead a return of bank 341 for account 3 into the bank's
// RETORNO folder: a settlement, a confirmation and a rejection of the receivables the remittance sent, and a
// title the folder does not know.
// For a billing run on account 1: three contracts of fixed amounts due on the 10th, the 15th and the 20th, one
// billed with a receipt, one retaining income tax; a logo for the bank's slip parameters.
// With "--cadeia" after the data folder it adds, for walking the billing chain (months deleted and run again, a
// branch billed alone, made a company of its own), three contracts of 100,00 due on the 10th billing a
// complementary exam of 10,00 done every day: PADARIA ALFA (20, a head office) and PADARIA ALFA FILIAL (21, a
// company of its own, to be made its linked branch on the company form) from 11/03/2026 to 31/07/2026, and
// OFICINA BETA (22) from 11/09/2025 to 28/02/2026, whose October 2025 to February 2026 are billed and accepted.
// With "--clientes" after the data folder it adds, for walking a client's first months and the months around
// them (a later contract start typed on billed companies, "Última cobrança" typed and cancelled on a new and on a
// quarterly client, a new client's first bill run late and the months before it run after, months waived on the
// review page and run again, a closing-day document deleted on the review page), contracts of 100,00 due on the
// 10th billing a complementary exam of 10,00 done every day (none billed; the clerk bills every month in the
// program): on account 11, PADARIA INICIO (30) and OFICINA ANO ERRADO (31), exams from 11/12/2025; on account 14,
// each billed alone: CONSTRUTORA NOVA (32, contract from 10/01/2026), TRANSPORTADORA TRIMESTRAL (33, quarterly from
// 10/01/2026), exams of both from 10/01/2026; PADARIA MARCO (34), MERCADO ABRIL (35), LOJA EXCLUIDA (36), exams
// from 11/12/2025; ARMAZEM FEVEREIRO (37, contract from 01/02/2026), exams from 11/12/2025; on account 12
// COMERCIO DISPENSADO (38, PPRA 50,00 and PPP 30,00 monthly, a monthly charge of 20,00) and DEPOSITO ANUAL (39, a
// yearly PPRA 50,00 and PPP 30,00 in March), exams from 11/02/2026; on account 14 FABRICA POR FUNCIONARIO (40,
// PPRA 5,00 and PPP 2,00 per employee, four employees), exams from 11/05/2026; on account 13 OFICINA FECHAMENTO
// (41, closing day 25), exams from 26/02/2026, and ESCRITORIO SEM EXAMES (42, its contract alone).
#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <tuple>

#include "ConstrutoresFinanceiro.h"
#include "common/Sessao.h"
#include "finance/regras/AceiteCobranca.h"
#include "finance/regras/GeracaoCobranca.h"
#include "finance/regras/TabelasCobranca.h"
#include "finance/regras/PastasCnab.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"
#include "programa/ProgramSchema.h"

namespace {

// One detail of the return: the bank's sample return with the fields of this title.
struct AmostraDetalhe {
    QString seuNumero;
    QString nossoNumero;
    QString ocorrencia;
    qint64 pagoCentavos = 0;
};

QByteArray amostraRetorno341(const QList<AmostraDetalhe>& detalhes) {
    // The tool runs from <source>/build/tests/finance; the bank's sample return is in the source tree.
    QFile modeloArq(QCoreApplication::applicationDirPath() + "/../../../tests/banking/data/341-retorno.ret");
    if (!modeloArq.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> modelo = modeloArq.readAll().split('\n');
    const auto campo = [](QByteArray& linha, int de, int ate, const QByteArray& valor, bool numero) {
        const int largura = ate - de + 1;
        const QByteArray v = numero ? valor.rightJustified(largura, '0') : valor.leftJustified(largura, ' ');
        linha.replace(de - 1, largura, v.left(largura));
    };
    QByteArray arquivo = modelo[0].trimmed() + "\r\n";
    int seq = 2;
    for (const AmostraDetalhe& d : detalhes) {
        QByteArray linha = modelo[1];
        linha.chop(linha.endsWith('\r') ? 1 : 0);
        campo(linha, 18, 21, "0057", false);
        campo(linha, 24, 28, "12345", false);
        campo(linha, 29, 29, "7", false);
        campo(linha, 38, 62, d.seuNumero.toLatin1(), false);
        campo(linha, 63, 70, d.nossoNumero.toLatin1(), true);
        campo(linha, 109, 110, d.ocorrencia.toLatin1(), false);
        campo(linha, 254, 266, QByteArray::number(d.pagoCentavos), true);
        campo(linha, 395, 400, QByteArray::number(seq++), true);
        arquivo += linha + "\r\n";
    }
    QByteArray trailer = modelo[4];
    trailer.chop(trailer.endsWith('\r') ? 1 : 0);
    campo(trailer, 395, 400, QByteArray::number(seq), true);
    return arquivo + trailer + "\r\n";
}

// The billing chain's walk: the contracts, the exams of each day and OFICINA BETA's five months billed.
// A sample company's contract: 100,00 a month due on the 10th, every exam billed monthly, with its invoicing address.
construtores::Campos contratoDaAmostra(int cod, const char* nome, const char* tipoEmpresa, int conta) {
    return {{"CodCli", cod}, {"Nome", nome}, {"TipoEmpresa", tipoEmpresa}, {"CodCtaInt", conta}, {"DiaVencimento", 10},
            {"DiasUteis", "0"}, {"DiaFechamento", 0}, {"TipoVencimento", "0"}, {"TipoContrato", "2"},
            {"VlrCobrado", 100.0}, {"CobrExInclui", "2"}, {"CobrExSemResult", "0"}, {"PPRA", "1"},
            {"CobrPPRA", "0"}, {"PPP", "1"}, {"CobrPPP", "0"}, {"NMensalExOcup", "1"}, {"NMensalExComp", "1"},
            {"NMensalAdCobr", "1"}, {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", "1"},
            {"TaxaBanco", "1"}, {"TipoImpresso", "0"}, {"BoletoImpressao", "1"}, {"CobrExAd", "1"},
            {"CobrExDe", "1"}, {"CobrExMF", "1"}, {"CobrExPe", "1"}, {"CobrExRT", "1"}, {"TipoTabDesc", "1"},
            {"AdExcedDesc", "1"}, {"TipoCobrFunc", "0"}, {"Endereco_F", "RUA A, 1"}, {"Bairro_F", "CENTRO"},
            {"Cidade_F", "CAMPINAS"}, {"Cep_F", "13000000"}, {"CodCNAE", "86305"}};
}

void preencheCadeia(common::Sessao& sessao) {
    db::Database& b = sessao.Banco();
    using namespace construtores;
    if (b.select("SELECT count(*) FROM CLIENTES WHERE CodCli = 20").rows.at(0).at(0).toInt() > 0)
        return;
    if (b.select("SELECT count(*) FROM CNAE WHERE CodCNAE = '86305'").rows.at(0).at(0).toInt() == 0)
        insere(b, "CNAE", {{"CodCNAE", "86305"}, {"Descricao", "ATIVIDADE MEDICA"}});
    insere(b, "EXAMES", {{"CodExame", 70}, {"Descricao", "EXAME COMPLEMENTAR"}, {"TipoCadastro", "0"}, {"VlrExame", 10.0}});
    for (const auto& [cod, nome, tipo] : {std::tuple{20, "PADARIA ALFA", "1"}, std::tuple{21, "PADARIA ALFA FILIAL", "0"},
                                          std::tuple{22, "OFICINA BETA", "0"}})
        criaEmpresa(b, contratoDaAmostra(cod, nome, tipo, 1));
    int atendimento = b.select("SELECT coalesce(max(CodAtend), 0) FROM EXAMEASO").rows.at(0).at(0).toInt();
    const auto diarios = [&](int codCli, const QDate& de, const QDate& ate) {
        for (QDate d = de; d <= ate; d = d.addDays(1))
            insere(b, "EXAMEASO", {{"CodCli", codCli}, {"CodFunc", 1}, {"CodAtend", ++atendimento}, {"CodExame", 70},
                                   {"TipoExVovezedezir", "4"}, {"DtaExame", d}, {"ExCoberto", "1"}, {"ResultExame", "S"},
                                   {"VlrExame", 10.0}});
    };
    diarios(20, QDate(2026, 3, 11), QDate(2026, 7, 31));
    diarios(21, QDate(2026, 3, 11), QDate(2026, 7, 31));
    diarios(22, QDate(2025, 9, 11), QDate(2026, 2, 28));
    // Billed by the clerk (the first supervisor) as the billing form does it, company 22 alone.
    sessao.TbUsuarioConect.Open();
    sessao.TbUsuarioConect.First();
    finance::TabelasCobranca tabelas(sessao);
    for (const QDate m : {QDate(2025, 10, 1), QDate(2025, 11, 1), QDate(2025, 12, 1), QDate(2026, 1, 1), QDate(2026, 2, 1)}) {
        finance::OpcoesCobranca o;
        o.CodCtaInt = 1;
        o.CodEmpresa = 22;
        o.Mes = m.month();
        o.Ano = m.year();
        tabelas.Cria();
        tabelas.Abre();
        finance::GeracaoCobranca g(sessao, sessao.DBConecDBVesk2, o);
        g.Seleciona();
        g.Gera(tabelas.TbCobr, tabelas.TbItCobr);
        finance::AceitaCobranca(sessao, tabelas.TbCobr, tabelas.TbItCobr, tabelas.TbCobrObs, {o.Mes, o.Ano, 1});
        tabelas.Fecha();
    }
}


// A client's first months and the months around them (see the head of this file).
void preencheClientes(db::Database& b) {
    using namespace construtores;
    // The company form refuses a save without an activity code.
    if (b.select("SELECT count(*) FROM CNAE WHERE CodCNAE = '86305'").rows.at(0).at(0).toInt() == 0)
        insere(b, "CNAE", {{"CodCNAE", "86305"}, {"Descricao", "ATIVIDADE MEDICA"}});
    b.exec("UPDATE CLIENTES SET CodCNAE = '86305' WHERE CodCli BETWEEN 30 AND 42 AND CodCNAE IS NULL");
    if (b.select("SELECT count(*) FROM CLIENTES WHERE CodCli = 30").rows.at(0).at(0).toInt() > 0)
        return;
    for (int conta : {11, 12, 13, 14})
        criaContaBancaria(b, {{"CodCtaInt", conta}, {"ContaNumero", QString::number(20000 + conta)}, {"Carteira", "109"},
                              {"NossoNumero", 3000.0 + 1000 * conta}});
    if (b.select("SELECT count(*) FROM EXAMES WHERE CodExame = 71").rows.at(0).at(0).toInt() == 0)
        insere(b, "EXAMES", {{"CodExame", 71}, {"Descricao", "EXAME DIARIO"}, {"TipoCadastro", "0"}, {"VlrExame", 10.0}});
    if (b.select("SELECT count(*) FROM EXAMES WHERE CodExame = 72").rows.at(0).at(0).toInt() == 0)
        insere(b, "EXAMES", {{"CodExame", 72}, {"Descricao", "TAXA MENSAL"}, {"TipoCadastro", "0"}, {"VlrExame", 20.0}});
    const auto empresa = [&b](int cod, const char* nome, int conta, const Campos& proprio) {
        construtores::Campos c = contratoDaAmostra(cod, nome, "0", conta);
        c.insert(proprio);
        criaEmpresa(b, c);
    };
    empresa(30, "PADARIA INICIO", 11, {});
    empresa(31, "OFICINA ANO ERRADO", 11, {});
    empresa(32, "CONSTRUTORA NOVA", 14, {{"DtaIniContrato", QDate(2026, 1, 10)}});
    empresa(33, "TRANSPORTADORA TRIMESTRAL", 14, {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2026, 1, 10)}});
    empresa(34, "PADARIA MARCO", 14, {});
    empresa(35, "MERCADO ABRIL", 14, {});
    empresa(36, "LOJA EXCLUIDA", 14, {});
    empresa(37, "ARMAZEM FEVEREIRO", 14, {{"DtaIniContrato", QDate(2026, 2, 1)}});
    empresa(38, "COMERCIO DISPENSADO", 12,
            {{"PPRA", "0"}, {"CobrPPRA", "3"}, {"VlrPPRA", 50.0}, {"PPP", "0"}, {"CobrPPP", "4"}, {"VlrPPP", 30.0}});
    empresa(39, "DEPOSITO ANUAL", 12,
            {{"PPRA", "0"}, {"CobrPPRA", "4"}, {"VlrPPRA", 50.0}, {"PPP", "0"}, {"CobrPPP", "5"}, {"VlrPPP", 30.0},
             {"DtaIniContrato", QDate(2025, 3, 5)}});
    empresa(40, "FABRICA POR FUNCIONARIO", 14,
            {{"PPRA", "0"}, {"CobrPPRA", "1"}, {"VlrPPRA", 5.0}, {"PPP", "0"}, {"CobrPPP", "1"}, {"VlrPPP", 2.0}});
    empresa(41, "OFICINA FECHAMENTO", 13, {{"DiaFechamento", 25}});
    empresa(42, "ESCRITORIO SEM EXAMES", 13, {{"CobrExInclui", "0"}});
    insere(b, "CobrAd", {{"CodCli", 38}, {"CodPosto", 0}, {"CodExame", 72}, {"Qtde", 1}, {"VlrUnitario", 20.0},
                         {"Calcula", "0"}, {"TipoCobrAd", "2"}, {"CodUsuario", 1}, {"DtaCad", QDate(2025, 12, 1)}});
    for (int i = 0; i < 4; ++i)
        criaFuncionario(b, 40, {{"Cobrar", "0"}, {"DtaAdm", QDate(2007, 1, 10)}});
    int atendimento = b.select("SELECT coalesce(max(CodAtend), 0) FROM EXAMEASO").rows.at(0).at(0).toInt();
    const auto diarios = [&](int codCli, const QDate& de, const QDate& ate) {
        for (QDate d = de; d <= ate; d = d.addDays(1))
            insere(b, "EXAMEASO", {{"CodCli", codCli}, {"CodFunc", 1}, {"CodAtend", ++atendimento}, {"CodExame", 71},
                                   {"TipoExVovezedezir", "4"}, {"DtaExame", d}, {"ExCoberto", "1"}, {"ResultExame", "S"},
                                   {"VlrExame", 10.0}});
    };
    for (int c : {30, 31})
        diarios(c, QDate(2025, 12, 11), QDate(2026, 6, 30));
    for (int c : {32, 33})
        diarios(c, QDate(2026, 1, 10), QDate(2026, 10, 31));
    for (int c : {34, 35, 36, 37})
        diarios(c, QDate(2025, 12, 11), QDate(2026, 4, 30));
    for (int c : {38, 39})
        diarios(c, QDate(2026, 2, 11), QDate(2026, 4, 30));
    diarios(40, QDate(2026, 5, 11), QDate(2026, 7, 31));
    diarios(41, QDate(2026, 2, 26), QDate(2026, 6, 30));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    const QString dados = app.arguments().at(1);
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    os::Folders folders{QCoreApplication::applicationDirPath() + "/../../src/app/", dados + "/", dados + "/../documentos/"};
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, programa::Programa());
    db::Database& b = sessao.Banco();
    using namespace construtores;
    const QDate hoje = QDate::currentDate();
    if (app.arguments().size() > 2 && app.arguments().at(2) == "--retorno") {
        const auto rs = b.select("SELECT CodDoctoInt, NossoNumero, VlrTotal FROM CTAREC WHERE CodCtaInt = 3 AND "
                                 "Status = '1' ORDER BY CodDoctoInt")
                            .rows;
        if (rs.size() < 3)
            return 3;
        const auto texto = [&rs](int i, int c) { return rs.at(i).at(c).toString(); };
        const QByteArray bytes = amostraRetorno341(
            {{texto(0, 0), texto(0, 1), "06", qRound64(rs.at(0).at(2).toDouble() * 100)},
             {texto(1, 0), texto(1, 1), "02", 0},
             {texto(2, 0), texto(2, 1), "03", 0},
             {"99999", "99999", "06", 5000}});
        QFile f(finance::NomeBanco(sessao, "341", "1") + "/RETORNO01.RET");
        return bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() ? 4 : 0;
    }
    // Run again on the same folder, it adds only what is missing.
    const auto falta = [&b](const QString& onde) {
        return b.select("SELECT count(*) FROM " + onde).rows.at(0).at(0).toInt() == 0;
    };
    if (falta("CtaBanco WHERE CodCtaInt = 1"))
        criaContaBancaria(b, {{"CodCtaInt", 1}, {"NroCheque", 120.0}, {"NossoNumero", 1000.0}});
    // A second account printing its slips on continuous forms (the first prints them on A4).
    if (falta("CtaBanco WHERE CodCtaInt = 2"))
        criaContaBancaria(b, {{"CodCtaInt", 2}, {"ContaNumero", "54321"}, {"ContaDigito", "0"}, {"TipoBoleto", "0"},
                              {"NossoNumero", 2000.0}});
    if (falta("FORNECED WHERE CodFor = 6"))
        criaFornecedor(b, {{"CodFor", 6}, {"Nome", "LUZ E FORCA SA"}});
    for (const auto& [doc, valor, dias] : {std::tuple{501, 180.5, 5}, std::tuple{502, 99.9, 12}, std::tuple{503, 45.0, 20}})
        if (falta(QString("CTAPAG WHERE CodDocto = '%1'").arg(doc)))
            criaPagar(b, {{"CodDocto", doc}, {"CodFor", 6}, {"VlrTotal", valor}, {"DtaEmissao", hoje},
                          {"DtaVencimento", hoje.addDays(dias)}, {"DtaCad", hoje}});
    if (falta("CLIENTES WHERE CodCli = 7"))
        criaEmpresa(b, {{"CodCli", 7}, {"Nome", "METALURGICA MODELO LTDA"}, {"CodCtaInt", 1}, {"RetemContrib", "1"},
                        {"RetemISS", "1"}, {"RetemIR", "1"}, {"BoletoImpressao", "0"}, {"TipoEmpresa", "0"}});
    for (const auto& [nome, valor] : {std::pair{"AUDIOMETRIA", 35.0}, std::pair{"HEMOGRAMA", 12.5}})
        if (falta(QString("EXAMES WHERE Descricao = '%1'").arg(nome)))
            criaExame(b, {{"Descricao", nome}, {"VlrExame", valor}});
    if (falta("CentCust"))
        insere(b, "CentCust", {{"CodCentroCusto", 1}, {"Descricao", "ADMINISTRATIVO"}, {"Status", "0"}});
    if (falta("ContaGru WHERE CodContaGrupo = '01'"))
        criaGrupoConta(b, "01", "0101");
    if (falta("ContaGru WHERE CodContaGrupo = '02'"))
        criaGrupoConta(b, "02", "0201", {{"Descricao", "RECEITAS"}, {"TipoConta", "0"}});
    if (falta("CtaBanco WHERE CodCtaInt = 3"))
        criaContaBancaria(b, {{"CodCtaInt", 3}, {"ContaNumero", "12345"}, {"ContaDigito", "7"},
                              {"CedenteCodigo", "12345"}, {"CedenteDigito", "7"}, {"Carteira", "109"}, {"Cnab", "0"}});
    if (falta("CTAREC WHERE CodCtaInt = 3"))
        for (const auto& [doc, valor, dias] :
             {std::tuple{1001, 150.0, 10}, std::tuple{1002, 80.0, 15}, std::tuple{1003, 99.9, 20}})
            criaReceber(b,
                        {{"CodCli", 7}, {"CodCtaInt", 3}, {"CodDocto", doc}, {"NossoNumero", QString::number(doc * 10)},
                         {"Carteira", "109"}, {"VlrTotal", valor}, {"DtaEmissao", hoje},
                         {"DtaVencimento", hoje.addDays(dias)}, {"DtaCad", hoje}},
                        3, "TRES EXAMES");
    if (falta("CLIENTES WHERE CodCli = 8")) {
        criaEmpresa(b, {{"CodCli", 8}, {"Nome", "CONSTRUTORA CONTRATO LTDA"}, {"Status", "0"}, {"TipoContrato", "2"},
                        {"VlrCobrado", 150.0}, {"DtaIniContrato", QDate(hoje.year(), 1, 1)},
                        {"DtaFinContrato", QDate(hoje.year(), 12, 31)}});
        insere(b, "CliAdAdm", {{"CodCli", 8}, {"PctReajuste", 10.0}, {"Reajuste", "0"}});
    }
    for (const auto& [cod, nome, valor, dia, recibo] :
         {std::tuple{9, "COMERCIAL FATURADA LTDA", 200.0, 10, "0"}, std::tuple{10, "INDUSTRIA DO RECIBO SA", 120.0, 15, "1"},
          std::tuple{11, "SERVICOS AVULSOS ME", 80.0, 20, "0"}})
        if (falta(QString("CLIENTES WHERE CodCli = %1").arg(cod)))
            criaEmpresa(b, {{"CodCli", cod}, {"Nome", nome}, {"NroDocto", QString("112223330001%1").arg(cod + 80)},
                            {"TipoDocto", "1"}, {"TipoEmpresa", "0"}, {"CodCtaInt", 1}, {"DiaVencimento", dia},
                            {"DiasUteis", "0"}, {"DiaFechamento", 0}, {"TipoVencimento", "0"}, {"TipoContrato", "2"},
                            {"VlrCobrado", valor}, {"DtaIniContrato", QDate(hoje.year(), 1, 1)},
                            {"DtaFinContrato", QDate(hoje.year() + 1, 12, 31)}, {"CobrExInclui", "0"},
                            {"CobrExSemResult", "0"}, {"PPRA", "1"}, {"CobrPPRA", "0"}, {"PPP", "1"}, {"CobrPPP", "0"},
                            {"NMensalExOcup", "1"}, {"NMensalExComp", "1"}, {"NMensalAdCobr", "1"},
                            {"RetemContrib", "1"}, {"RetemISS", "1"}, {"RetemIR", cod == 9 ? "0" : "1"},
                            {"TaxaBanco", "1"}, {"TipoImpresso", recibo}, {"BoletoImpressao", "1"}, {"CobrExAd", "1"},
                            {"CobrExDe", "1"}, {"CobrExMF", "1"}, {"CobrExPe", "1"}, {"CobrExRT", "1"},
                            {"TipoTabDesc", "1"}, {"AdExcedDesc", "1"}, {"TipoCobrFunc", "0"}});
    // The titles made here took their internal codes straight: the program's counter moves past them, or its first
    // new title would draw a code a payable already holds.
    b.exec("UPDATE NroSeq SET Codigo = (SELECT MAX(c) FROM (SELECT MAX(CodDoctoInt) AS c FROM CtaPag UNION ALL "
           "SELECT MAX(CodDoctoInt) FROM CtaRec UNION ALL SELECT MAX(CodDoctoInt) FROM CtaMov) AS t) "
           "WHERE Campo = 'CodDoctoInt' AND Codigo < (SELECT MAX(c) FROM (SELECT MAX(CodDoctoInt) AS c FROM CtaPag "
           "UNION ALL SELECT MAX(CodDoctoInt) FROM CtaRec UNION ALL SELECT MAX(CodDoctoInt) FROM CtaMov) AS t)");
    // A logo for bank 341's slip parameters, shown beside the account.
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(QColor(236, 112, 0));
    QPainter pintor(&logo);
    pintor.setPen(Qt::white);
    pintor.drawText(logo.rect(), Qt::AlignCenter, "BANCO 341");
    pintor.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    b.exec("UPDATE Bancopar SET BancoLogo = ? WHERE BancoCodigo = '341' AND BancoLogo IS NULL", {png});
    b.exec("UPDATE psystem SET ChequeBaixa = '1', PctIR = 1.5, VlrIR = 10, CodContaGrupo = '02'");
    if (app.arguments().size() > 2 && app.arguments().at(2) == "--cadeia")
        preencheCadeia(sessao);
    if (app.arguments().size() > 2 && app.arguments().at(2) == "--clientes")
        preencheClientes(b);
    return 0;
}
