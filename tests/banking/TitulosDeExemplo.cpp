/*
 * Fills títulos and a collection with the fixed values the golden files were written from, reads
 * those files, writes a remittance to disk and turns library errors into text. Each Titulo
 * function calls Cedente first, so the payee and bank come from the Conta passed in. The three
 * títulos differ in payer kind and in which optional fields they set. Missing files and failed
 * writes come back as marker text instead of exceptions, so the comparing test fails and shows the
 * marker.
 */
#include "TitulosDeExemplo.h"

#include <QFile>

#include "banking/ArquivoTexto.h"
#include "banking/Erro.h"

using namespace banking;

namespace exemplos {

void Cedente(TcbTitulo& t, const Conta& c) {
    t.Cedente.Nome = QStringLiteral("Clínica Saúde Ocupacional Ltda");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.ContaBancaria.Banco.SetCodigo(c.banco);
    t.Cedente.ContaBancaria.CodigoAgencia = c.agencia;
    t.Cedente.ContaBancaria.DigitoAgencia = c.digitoAgencia;
    t.Cedente.ContaBancaria.NumeroConta = c.conta;
    t.Cedente.ContaBancaria.DigitoConta = c.digitoConta;
    t.Cedente.CodigoCedente = c.codigoCedente;
    t.Cedente.DigitoCodigoCedente = c.digitoCedente;
    t.Carteira = c.carteira;
}

// Cedente runs first because it sets the bank code the rest of the título is formatted for.
void Titulo1(TcbTitulo& t, const Conta& conta, const QString& nossoNumero) {
    Cedente(t, conta);
    t.NossoNumero = nossoNumero;
    t.SeuNumero = "1001";
    t.NumeroDocumento = "NF1001";
    t.DataVencimento = QDate(2026, 3, 10);
    t.DataDocumento = QDate(2026, 2, 10);
    t.ValorDocumento = db::Currency::fromString("1234,56");
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    auto& s = t.Sacado;
    s.TipoInscricao = tiPessoaFisica;
    s.NumeroCPFCGC = "12345678909";
    s.Nome = QStringLiteral("José da Conceição");
    s.Endereco.Rua = "Rua das Flores";
    s.Endereco.Numero = "100";
    s.Endereco.Complemento = "Apto 2";
    s.Endereco.Bairro = "Centro";
    s.Endereco.CEP = "01310100";
    s.Endereco.Cidade = QStringLiteral("São Paulo");
    s.Endereco.Estado = "SP";
}

void Titulo2(TcbTitulo& t, const Conta& conta, const QString& nossoNumero) {
    Cedente(t, conta);
    t.NossoNumero = nossoNumero;
    t.SeuNumero = "1002";
    t.NumeroDocumento = "NF1002";
    t.DataVencimento = QDate(2026, 4, 15);
    t.DataDocumento = QDate(2026, 2, 10);
    t.ValorDocumento = db::Currency::fromString("500");
    t.EspecieDocumento = edDuplicataServico;
    t.AceiteDocumento = adSim;
    t.ValorMoraJuros = db::Currency::fromString("0,50");
    t.DataMoraJuros = QDate(2026, 4, 16);
    t.ValorDesconto = db::Currency::fromString("10");
    t.DataDesconto = QDate(2026, 4, 5);
    // Two instruction lines, one of them with a "%" sign.
    t.Instrucoes = {QStringLiteral("Não receber após o vencimento"), QStringLiteral("Multa de 2%")};
    auto& s = t.Sacado;
    s.TipoInscricao = tiPessoaJuridica;
    s.NumeroCPFCGC = "98765432000110";
    s.Nome = QStringLiteral("Indústria e Comércio São João Ltda");
    s.Endereco.Rua = "Avenida Brigadeiro Faria Lima";
    s.Endereco.Numero = "1500";
    s.Endereco.Complemento = "Conjunto 12";
    s.Endereco.Bairro = "Jardim Paulistano";
    s.Endereco.CEP = "01452000";
    s.Endereco.Cidade = QStringLiteral("São Paulo");
    s.Endereco.Estado = "SP";
}

// Left sparse on purpose by the shape of its data: a payer of kind tiOutro with no CPF/CNPJ, and
// no number, district, CEP or complement.
void Titulo3(TcbTitulo& t, const Conta& conta, const QString& nossoNumero) {
    Cedente(t, conta);
    t.NossoNumero = nossoNumero;
    t.SeuNumero = "1003";
    t.NumeroDocumento = "NF1003";
    t.DataVencimento = QDate(2026, 5, 20);
    t.DataDocumento = QDate(2026, 2, 11);
    t.DataProtesto = QDate(2026, 5, 25);
    t.DataBaixa = QDate(2026, 6, 19);
    t.ValorDocumento = db::Currency::fromString("99,90");
    t.EspecieDocumento = edRecibo;
    t.AceiteDocumento = adNao;
    auto& s = t.Sacado;
    s.TipoInscricao = tiOutro;
    s.Nome = "Maria";
    s.Endereco.Rua = "Rua A";
    s.Endereco.Cidade = "Rio de Janeiro";
    s.Endereco.Estado = "RJ";
}

// Only the collection's own fields are set; títulos are added by the caller.
void Cobranca(TcbCobranca& c, TLayoutArquivo layout) {
    c.LayoutArquivo = layout;
    c.NumeroArquivo = 42;
    c.DataArquivo = QDateTime(QDate(2026, 1, 15), QTime(10, 30, 45));
    c.TipoMovimento = tmRemessa;
}

// VESK_BANKING_DATA must be a string literal, because it is joined to "/" at compile time.
QString CaminhoDourado(const QString& nome) { return QStringLiteral(VESK_BANKING_DATA "/") + nome; }

// A missing file yields a marker naming it rather than an exception, so the comparison that uses
// it fails with the file's name in view.
QByteArray Dourado(const QString& nome) {
    QFile f(CaminhoDourado(nome));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("(arquivo dourado ausente: ") + nome.toUtf8() + ")";
    return f.readAll();
}

QStringList LinhasDouradas(const QString& nome) { return arquivo::Linhas(Dourado(nome)); }

// NomeArquivo on the caller's collection is overwritten and stays pointing into `dir`. The two
// markers tell "GerarRemessa returned false" apart from "written but unreadable".
QByteArray RemessaGravada(banking::TcbCobranca& c, const QTemporaryDir& dir) {
    c.NomeArquivo = dir.filePath("CB150101.REM");
    if (!c.GerarRemessa())
        return QByteArray("(nenhum arquivo)");
    QFile f(c.NomeArquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

// Only Erro is caught; any other exception propagates to the test.
QString MensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

}  // namespace exemplos
