/*
 * Writes a CNAB 240 remittance for one bank's títulos, with a LeiauteRemessa supplying the fields
 * and codes that differ between banks. GerarRemessa first checks that every título belongs to the
 * layout's bank. It then writes the file and batch headers from the first título's assignor, a P
 * and a Q segment per título, and the batch and file trailers. Each record is one MontarRegistro
 * call over fields with 1-based positions, and juntar splices the bank's pieces between the fixed
 * fields before and after them.
 */
#include "banking/Cnab240Remessa.h"

#include "banking/BancosComum.h"
#include "banking/Cobranca.h"
#include "banking/Erro.h"
#include "banking/Titulo.h"

namespace banking::cnab240 {

using namespace remessa;

namespace {

// Every segment and the batch trailer carry this batch number, while the file header uses "0000"
// and the file trailer "9999".
const QString Lote = QStringLiteral("0001");  // one batch per file

// The day counts of segment P: two digits to protest, three to write off.
constexpr int DiasProtestoMaximo = 99;
// The limits match the widths of the fields: 99 fits the two digits at 222-223 and 999 the three
// at 225-227.
constexpr int DiasBaixaMaximo = 999;

// Looked up by the título's occurrence, and an occurrence missing here goes to OcorrenciaInvalida.
// The code found fills 16-17 of both the P and the Q segment.
const tabela::Par<TTipoOcorrencia, const char*> Comandos[] = {
    {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"}, {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"}, {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaDispensarJuros, "31"}, {toRemessaAlterarNomeEnderecoSacado, "31"},
};

// The whole days from the due date to `data`, as `largura` digits; more than fit refuse the título (120 days
// to protest would reach the bank as 20).
QString dias(const TcbTitulo& t, const QDate& data, int maximo, int largura, const QString& nome) {
    // daysTo counts forward from the due date, so a write-off 150 days after it gives n = 150,
    // written "150" at width 3. Callers pass only dates after the due date, so n is at least 1.
    const qint64 n = t.DataVencimento.daysTo(data);
    if (n > maximo)
        RecusarTitulo(t, QStringLiteral("%1 de %2 dias passa do máximo de %3 dias do leiaute").arg(nome).arg(n).arg(maximo));
    return QString::number(n).rightJustified(largura, u'0');
}

// A linear search of the bank's table, in which the first pair with this species wins.
const char* especie(const LeiauteRemessa& l, TEspecieDocumento e) {
    for (const Especie& p : l.especies) {
        if (p.chave == e)
            return p.valor;
    }
    return "99";
}

// The fields of `trecho` between the fields before and after it, in one record.
std::vector<Campo> juntar(std::vector<Campo> antes, const std::vector<Campo>& trecho, const std::vector<Campo>& depois) {
    // antes is taken by value and extended, so the caller's vectors stay as they are and the order
    // is before, trecho, after; the positions are not checked here.
    antes.insert(antes.end(), trecho.begin(), trecho.end());
    antes.insert(antes.end(), depois.begin(), depois.end());
    return antes;
}

}  // namespace

// The file header passes "3" and segment Q passes "9" for any other type.
QString TipoInscricao1(TTipoInscricao tipo, const char* outro) {
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    case tiOutro: break;
    }
    return QString::fromLatin1(outro);
}

QString Valor15(const TcbTitulo& t, db::Currency valor, const char* nome) {
    // The amount passes through Centavos and then NumeroDoTitulo with width 15, and `nome` goes to
    // both, so either can name the field in a refusal.
    return NumeroDoTitulo(Centavos(valor, QString::fromLatin1(nome)), 15, QString::fromLatin1(nome), t);
}

bool GerarRemessa(const LeiauteRemessa& l, const QString& nomeBanco, TcbCobranca& c, QStringList& linhas) {
    // Cleared first, so a refusal part way through leaves linhas holding only the records written
    // before it.
    linhas.clear();
    // Checked before GetItem(0) below, which throws for an empty list.
    if (c.Titulos.Count() == 0)
        throw Erro(QStringLiteral("Não há títulos para gerar remessa"));
    const QString& Codigo = l.codigo;
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        // Every título is checked before any record is written, so a list that mixes banks yields
        // no records at all.
        if (t.Cedente.ContaBancaria.Banco.Codigo() != Codigo)
            throw Erro(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)").arg(t.NossoNumero, Codigo, nomeBanco));
    }
    // Both headers describe the first título's assignor only, and each other título's account
    // appears only in its own P segment.
    const TcbTitulo& p = c.Titulos.GetItem(0);
    const auto& ced = p.Cedente;
    const auto& conta = ced.ContaBancaria;
    const QString tipo = TipoInscricao1(ced.TipoInscricao, "3");
    const QString dv = l.digitoAgenciaConta(p);
    // The file header and the batch header share this date, and the file header also takes the
    // time of DataArquivo at 152-157.
    const QString data = Ddmmyyyy(c.DataArquivo.date());
    const QString agencia = QStringLiteral("agência"), numeroConta = QStringLiteral("conta");

    // The file header has fixed fields 1-32, the bank's 33-52, fixed fields 53-171 and the bank's
    // 172-240. The inner juntar places the assignor fields, and the outer one adds the tail with
    // nothing after it.
    linhas.append(MontarRegistro(240, juntar(juntar({
        {1, 3, Figura::Fixo, Codigo},
        {4, 7, Figura::Fixo, QStringLiteral("0000")},
        {8, 8, Figura::Fixo, QStringLiteral("0")},
        {9, 17, Figura::X, QString()},
        {18, 18, Figura::Fixo, tipo},
        {19, 32, Figura::N, ced.NumeroCPFCGC},
    }, l.cedenteArquivo(p), {
        {53, 57, Figura::Numero, conta.CodigoAgencia, agencia},
        {58, 58, Figura::N, conta.DigitoAgencia},
        {59, 70, Figura::Numero, conta.NumeroConta, numeroConta},
        {71, 71, Figura::N, conta.DigitoConta},
        {72, 72, Figura::Fixo, dv},
        {73, 102, Figura::X, ced.Nome},
        {103, 132, Figura::X, l.nomeNoArquivo},
        {133, 142, Figura::X, QString()},
        {143, 143, Figura::Fixo, QStringLiteral("1")},
        {144, 151, Figura::Fixo, data},
        {152, 157, Figura::Fixo, Hhmmss(c.DataArquivo.time())},
        {158, 163, Figura::N, QString::number(c.NumeroArquivo)},
        {164, 166, Figura::Fixo, QStringLiteral("030")},
        {167, 171, Figura::N, QString()},
    }), l.finalArquivo(c), {}), &p));
    // The batch header has record type "1", operation "R", service "01" and layout "020", and the
    // bank's assignor fields fill 34-53.
    linhas.append(MontarRegistro(240, juntar({
        {1, 3, Figura::Fixo, Codigo},
        {4, 7, Figura::Fixo, Lote},
        {8, 8, Figura::Fixo, QStringLiteral("1")},
        {9, 9, Figura::Fixo, QStringLiteral("R")},
        {10, 11, Figura::Fixo, QStringLiteral("01")},
        {12, 13, Figura::Fixo, QStringLiteral("00")},
        {14, 16, Figura::Fixo, QStringLiteral("020")},
        {17, 17, Figura::X, QString()},
        {18, 18, Figura::Fixo, tipo},
        {19, 33, Figura::N, ced.NumeroCPFCGC},
    }, l.cedenteLote(p), {
        {54, 58, Figura::Numero, conta.CodigoAgencia, agencia},
        {59, 59, Figura::N, conta.DigitoAgencia},
        {60, 71, Figura::Numero, conta.NumeroConta, numeroConta},
        {72, 72, Figura::N, conta.DigitoConta},
        {73, 73, Figura::Fixo, dv},
        {74, 103, Figura::X, ced.Nome},
        {104, 183, Figura::X, QString()},
        {184, 191, Figura::N, QString::number(c.NumeroArquivo)},
        {192, 199, Figura::Fixo, data},
        {200, 207, Figura::Fixo, l.lote200a207(c)},
        {208, 240, Figura::X, QString()},
    }), &p));

    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TcbTitulo& t = c.Titulos.GetItem(i);
        const char* const* comando = tabela::Buscar(Comandos, t.TipoOcorrencia);
        if (!comando)
            bancos::OcorrenciaInvalida(t);
        // Checked after the command, so an unknown occurrence is reported before a missing due
        // date.
        bancos::ExigirVencimento(t);
        const auto& tc = t.Cedente.ContaBancaria;
        const QString movimento = QString::fromLatin1(*comando);
        QString emissao;
        // A value outside these four cases leaves emissao empty.
        switch (t.EmissaoBoleto) {
        case ebBancoEmite: emissao = QStringLiteral("11"); break;
        case ebClienteEmite: emissao = QStringLiteral("22"); break;
        case ebBancoReemite: emissao = QStringLiteral("41"); break;
        case ebBancoNaoReemite: emissao = QStringLiteral("52"); break;
        }
        // Interest, discount, protest and write-off are flagged only by their own data: a positive
        // amount, or a valid date strictly after the due date.
        const bool juros = t.ValorMoraJuros > db::Currency();
        const bool desconto = t.ValorDesconto > db::Currency();
        const bool protesto = t.DataProtesto.isValid() && t.DataProtesto > t.DataVencimento;
        const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.DataVencimento;
        // With a discount and its date, that date is used. Otherwise the layout chooses between
        // the due date and an invalid date, even when there is no discount at all.
        const QDate dataDesconto = desconto && t.DataDesconto.isValid() ? t.DataDesconto
                                   : l.descontoSemDataNoVencimento    ? t.DataVencimento
                                                                      : QDate();
        // Segment P is number 2i+1 in the batch and its Q is 2i+2, so the first título gives 1 and
        // 2 and the third gives 5 and 6.
        linhas.append(MontarRegistro(240, juntar(juntar({
            {1, 3, Figura::Fixo, Codigo},
            {4, 7, Figura::Fixo, Lote},
            {8, 8, Figura::Fixo, QStringLiteral("3")},
            {9, 13, Figura::N, QString::number(2 * i + 1)},
            {14, 14, Figura::Fixo, QStringLiteral("P")},
            {15, 15, Figura::X, QString()},
            {16, 17, Figura::Fixo, movimento},
            {18, 22, Figura::Numero, tc.CodigoAgencia, agencia},
            {23, 23, Figura::N, tc.DigitoAgencia},
            {24, 35, Figura::Numero, tc.NumeroConta, numeroConta},
            {36, 36, Figura::N, tc.DigitoConta},
            {37, 37, Figura::Fixo, l.digitoAgenciaConta(t)},
        }, l.nossoNumero(t), {
            {58, 60, Figura::Fixo, l.carteira},
            {61, 62, Figura::Fixo, emissao},
        }), l.seuNumero(t), {
            {78, 85, Figura::Fixo, Ddmmyyyy(t.DataVencimento)},
            {86, 100, Figura::Fixo, Valor15(t, t.ValorDocumento, "ValorDocumento")},
            {101, 105, Figura::N, QString()},
            {106, 106, Figura::Fixo, l.segmentoP106},
            {107, 108, Figura::Fixo, QString::fromLatin1(especie(l, t.EspecieDocumento))},
            {109, 109, Figura::Fixo, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N")},
            {110, 117, Figura::Fixo, Ddmmyyyy(t.DataDocumento)},
            {118, 118, Figura::Fixo, juros ? QStringLiteral("1") : l.semJuros},
            {119, 126, Figura::Fixo, Ddmmyyyy(juros ? t.DataMoraJuros : QDate())},
            {127, 141, Figura::Fixo, Valor15(t, juros ? t.ValorMoraJuros : db::Currency(), "ValorMoraJuros")},
            {142, 142, Figura::Fixo, desconto ? QStringLiteral("1") : QStringLiteral("0")},
            {143, 150, Figura::Fixo, Ddmmyyyy(dataDesconto)},
            {151, 165, Figura::Fixo, Valor15(t, desconto ? t.ValorDesconto : db::Currency(), "ValorDesconto")},
            {166, 180, Figura::Fixo, Valor15(t, t.ValorIOF, "ValorIOF")},
            {181, 195, Figura::Fixo, Valor15(t, t.ValorAbatimento, "ValorAbatimento")},
            {196, 220, Figura::X, t.SeuNumero},
            {221, 221, Figura::Fixo, protesto ? QStringLiteral("1") : QStringLiteral("3")},
            {222, 223, Figura::Fixo,
             protesto ? dias(t, t.DataProtesto, DiasProtestoMaximo, 2, QStringLiteral("O prazo de protesto")) : QStringLiteral("00")},
            {224, 224, Figura::Fixo, baixa ? QStringLiteral("1") : QStringLiteral("2")},
            {225, 227, Figura::Fixo,
             baixa ? dias(t, t.DataBaixa, DiasBaixaMaximo, 3, QStringLiteral("O prazo de baixa")) : QStringLiteral("000")},
            {228, 229, Figura::Fixo, QStringLiteral("09")},
            {230, 240, Figura::X, QString()},
        }), &t));
        const auto& s = t.Sacado;
        // Segment Q carries the payer and repeats the movement code of its P.
        linhas.append(MontarRegistro(240, {
            {1, 3, Figura::Fixo, Codigo},
            {4, 7, Figura::Fixo, Lote},
            {8, 8, Figura::Fixo, QStringLiteral("3")},
            {9, 13, Figura::N, QString::number(2 * i + 2)},
            {14, 14, Figura::Fixo, QStringLiteral("Q")},
            {15, 15, Figura::X, QString()},
            {16, 17, Figura::Fixo, movimento},
            {18, 18, Figura::Fixo, TipoInscricao1(s.TipoInscricao, "9")},
            {19, 33, Figura::N, s.NumeroCPFCGC},
            {34, 73, Figura::X, s.Nome},
            {74, 113, Figura::X, bancos::EnderecoSacado(t)},
            {114, 128, Figura::X, s.Endereco.Bairro},
            {129, 136, Figura::EsquerdaZeros, s.Endereco.CEP},
            {137, 151, Figura::X, s.Endereco.Cidade},
            {152, 153, Figura::DireitaBrancos, s.Endereco.Estado},
            {154, 154, Figura::Fixo, QStringLiteral("0")},
            {155, 169, Figura::N, QString()},
            {170, 240, Figura::X, QString()},
        }, &t));
    }
    // The batch trailer's count at 18-23 covers the batch header, the 2n segments and itself,
    // which is 2n+2, so 3 títulos give 8.
    const int n = c.Titulos.Count();
    linhas.append(MontarRegistro(240, {
        {1, 3, Figura::Fixo, Codigo},
        {4, 7, Figura::Fixo, Lote},
        {8, 8, Figura::Fixo, QStringLiteral("5")},
        {9, 17, Figura::X, QString()},
        {18, 23, Figura::N, QString::number(2 * n + 2)},
        {24, 29, Figura::N, QString()},
        {30, 46, Figura::N, QString()},
        {47, 69, Figura::X, QString()},
        {70, 75, Figura::N, QString()},
        {76, 92, Figura::N, QString()},
        {93, 240, Figura::X, QString()},
    }));
    // The file trailer counts one batch and 2n+4 records, both headers and both trailers included,
    // so 3 títulos give 10.
    linhas.append(MontarRegistro(240, {
        {1, 3, Figura::Fixo, Codigo},
        {4, 7, Figura::Fixo, QStringLiteral("9999")},
        {8, 8, Figura::Fixo, QStringLiteral("9")},
        {9, 17, Figura::X, QString()},
        {18, 23, Figura::Fixo, QStringLiteral("000001")},
        {24, 29, Figura::N, QString::number(2 * n + 4)},
        {30, 240, Figura::X, QString()},
    }));
    // No path above returns false.
    return true;
}

}  // namespace banking::cnab240
