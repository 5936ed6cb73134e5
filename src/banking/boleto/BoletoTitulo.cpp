/*
 * Turns a título into the texts of its slip and puts them on a TBoleto report. ConteudoDoBoleto
 * first works out every string from the bank handler's texts, the instruction lines and the
 * barcode. PrepararBoleto then copies those strings into the three copies and puts the typeable
 * line and bar pattern on the third. VisualizarBoleto and ImprimirBoleto each build a local
 * report, prepare its pages, and then preview them or send them to the printer picked by the
 * título's Tag. The strings are computed before any label is written, so an exception from the
 * handler or the barcode leaves the report unfilled.
 */
#include "banking/boleto/BoletoTitulo.h"

#include "banking/CodigoBarra.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/Titulo.h"
#include "banking/boleto/cbBoleto7.h"
#include "platform/os/Clock.h"
#include "platform/report/Pages.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

namespace banking {

namespace {

// An invalid QDate formats as an empty string, so a date that is not set prints blank.
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// Two decimals with half a cent away from zero, as the barcode's cents (CentavosTexto) round it, so the face
// value printed is the amount the code carries (Currency::toString would round half to even).
QString duasCasas(const db::Currency& valor) {
    // Units are hundredths of a cent here: dividing by 100 gives cents, and the remainder decides
    // the rounding. With 123450 units the remainder 50 gives 1235 cents. With -123450, C++
    // truncation gives -1234 and -50, so the result is -1235, away from zero as for positives.
    const qint64 u = valor.units();
    // Rounded from the remainder, not by adding half a cent first, which near the ends of a Currency would
    // leave 64 bits.
    const qint64 resto = u % 100;
    const qint64 centavos = u / 100 + (resto >= 50 ? 1 : resto <= -50 ? -1 : 0);
    return db::Currency::fromUnits(centavos * 100).toString(2);
}
QString reais(const db::Currency& valor) { return QStringLiteral("R$ ") + duasCasas(valor); }

// A CPF goes through the 000.000.000-00 mask and a CNPJ through 00.000.000/0000-00. A tiOutro
// payer prints the number as stored, with no prefix.
QString inscricao(const TcbPessoa& p) {
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        return QStringLiteral("CPF: ") + FormatarMascara(QStringLiteral("!000\\.000\\.000\\-00;0; "), p.NumeroCPFCGC);
    case tiPessoaJuridica:
        return QStringLiteral("CNPJ: ") +
               FormatarMascara(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; "), p.NumeroCPFCGC);
    case tiOutro:
        break;
    }
    return p.NumeroCPFCGC;
}

// Writes the one set of texts into one copy. The boxes the título never supplies (bank use,
// quantity, unit value, discount, mora and amount charged) are cleared, and the write-off code box
// repeats the nosso número.
void preencher(TBoleto::Via& via, const ConteudoBoleto& c) {
    via.txtNomeBanco->Caption = c.NomeBanco;
    via.txtCodigoBanco->Caption = c.CodigoBanco;
    via.txtLocalPagamento->Caption = c.LocalPagamento;
    via.txtDataVencimento->Caption = c.DataVencimento;
    via.txtNomeCedente->Caption = c.NomeCedente;
    via.txtAgenciaCodigoCedente->Caption = c.AgenciaCodigoCedente;
    via.txtDataDocumento->Caption = c.DataDocumento;
    via.txtNumeroDocumento->Caption = c.NumeroDocumento;
    via.txtEspecieDocumento->Caption = c.EspecieDocumento;
    via.txtAceite->Caption = c.Aceite;
    via.txtDataProcessamento->Caption = c.DataProcessamento;
    via.txtNossoNumero->Caption = c.NossoNumero;
    via.txtCarteira->Caption = c.Carteira;
    via.txtEspecieMoeda->Caption = c.EspecieMoeda;
    via.txtValorDocumento->Caption = c.ValorDocumento;
    for (report::Label* vazio : {via.txtUsoBanco, via.txtQuantidadeMoeda, via.txtValorMoeda,
                                 via.txtValorDescontoAbatimento, via.txtValorDescontoAbatimentoB, via.txtValorMoraMulta,
                                 via.txtValorMoraMultaB, via.txtValorCobrado})
        vazio->Caption.clear();
    via.txtInstrucoes->Lines = c.Instrucoes.join(QLatin1Char('\n'));
    via.txtSacadoNome->Caption = c.SacadoNome;
    via.txtSacadoCPFCGC->Caption = c.SacadoCPFCGC;
    via.txtSacadoRuaNumeroComplemento->Caption = c.SacadoRuaNumeroComplemento;
    via.txtSacadoCEPBairroCidadeEstado->Caption = c.SacadoCEPBairroCidadeEstado;
    via.txtCodigoBaixa->Caption = c.NossoNumero;
}

}  // namespace

// Lines come in a fixed order: protest, allowance, discount, interest, then the título's own
// Instrucoes unchanged. The allowance line falls back on DataVencimento when DataAbatimento is not
// set, while the discount and interest lines just drop their date clause. For example, interest of
// 0,50 with no DataMoraJuros gives "Cobrar juros de R$ 0,50 por dia de atraso".
QStringList InstrucoesDoBoleto(const TcbTitulo& t) {
    QStringList linhas;
    if (t.DataProtesto.isValid())
        linhas << QStringLiteral("Protestar em ") + data(t.DataProtesto);
    if (!t.ValorAbatimento.isZero())
        linhas << QStringLiteral("Conceder abatimento de ") + reais(t.ValorAbatimento) +
                      QStringLiteral(" para pagamento até ") +
                      data(t.DataAbatimento.isValid() ? t.DataAbatimento : t.DataVencimento);
    if (!t.ValorDesconto.isZero()) {
        QString linha = QStringLiteral("Conceder desconto de ") + reais(t.ValorDesconto) +
                        QStringLiteral(" por dia de antecipação");
        if (t.DataDesconto.isValid())
            linha += QStringLiteral(" para pagamento até ") + data(t.DataDesconto);
        linhas << linha;
    }
    if (!t.ValorMoraJuros.isZero()) {
        QString linha = QStringLiteral("Cobrar juros de ") + reais(t.ValorMoraJuros) + QStringLiteral(" por dia de atraso");
        if (t.DataMoraJuros.isValid())
            linha += QStringLiteral(" para pagamento a partir de ") + data(t.DataMoraJuros);
        linhas << linha;
    }
    linhas += t.Instrucoes;
    return linhas;
}

ConteudoBoleto ConteudoDoBoleto(const TcbTitulo& t, const QDate& hoje) {
    ConteudoBoleto c;
    // The handler is asked first: a bank without one, or a nosso número it refuses, stops here.
    const TextosBoleto textos = t.TextosDoBoleto();
    c.Instrucoes = InstrucoesDoBoleto(t);
    const TcbBanco& banco = t.Cedente.ContaBancaria.Banco;
    c.NomeBanco = banco.Nome();
    c.Titulo = QStringLiteral("Cobrança - ") + c.NomeBanco + QStringLiteral(" - Sacado: ") + t.Sacado.Nome;
    c.CodigoBanco = banco.Codigo() + QStringLiteral("-") + banco.Digito();
    c.LocalPagamento = t.LocalPagamento.toUpper();
    c.DataVencimento = data(t.DataVencimento);
    c.NomeCedente = t.Cedente.Nome.toUpper();
    c.AgenciaCodigoCedente = textos.AgenciaCodigoCedente;
    c.DataDocumento = data(t.DataDocumento);
    c.NumeroDocumento = t.NumeroDocumento;
    c.EspecieDocumento = textos.EspecieDocumento;
    // Only adSim prints "S"; every other value prints "N".
    c.Aceite = t.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
    c.DataProcessamento = data(hoje);
    c.NossoNumero = textos.NossoNumero;
    c.Carteira = textos.Carteira;
    c.EspecieMoeda = QStringLiteral("R$");
    c.ValorDocumento = duasCasas(t.ValorDocumento);
    c.SacadoNome = t.Sacado.Nome.toUpper();
    c.SacadoCPFCGC = inscricao(t.Sacado);
    const TcbEndereco& e = t.Sacado.Endereco;
    // A comma joins street and number, and three spaces come before the complement, so an empty
    // complement leaves trailing spaces.
    c.SacadoRuaNumeroComplemento =
        (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento).toUpper();
    const QString quatro = QStringLiteral("    ");
    c.SacadoCEPBairroCidadeEstado = (FormatarMascara(QStringLiteral("00000-000;0; "), e.CEP) + quatro + e.Bairro +
                                     quatro + e.Cidade + quatro + e.Estado)
                                        .toUpper();
    // The barcode is built last and may also refuse the título. Its digits, typeable line and bar
    // pattern all come from the one object, so they agree with one another.
    const auto codigo = t.GetCodigoBarra();
    c.CodigoBarra = codigo->CodigoBarra;
    c.LinhaDigitavel = codigo->GetLinhaDigitavel();
    c.Barras = codigo->GetBarras();
    return c;
}

void PrepararBoleto(const TcbTitulo& titulo, TBoleto& boleto) {
    // The processing date printed is the report clock's today, not the título's DataProcessamento.
    const ConteudoBoleto c = ConteudoDoBoleto(titulo, boleto.clock().today());
    boleto.Title = c.Titulo;
    // All three copies get identical texts; the typeable line and the bars exist only on the
    // compensation copy.
    for (TBoleto::Via& via : boleto.Vias)
        preencher(via, c);
    boleto.txtLinhaDigitavel3->Caption = c.LinhaDigitavel;
    boleto.imgCodigoBarras3->Barras = c.Barras;
}

void VisualizarBoleto(const TcbTitulo& titulo, const os::Clock& relogio, ui::Context& contexto,
                      report::Printing* impressao, const QString& pastaDocumentos) {
    TBoleto boleto(relogio);
    PrepararBoleto(titulo, boleto);
    const report::Pages paginas = boleto.Prepare();
    report::preview(contexto, paginas, impressao, pastaDocumentos);
}

// With 2 printers and index 5 the text ends "de nº 0 a 1)". A count of zero or less takes the
// wording without a range, which would otherwise read 0 to -1.
QString MensagemImpressoraInexistente(int indice, int instaladas) {
    if (instaladas <= 0)
        return QStringLiteral("Não foi possível imprimir o boleto: a impressora nº %1 não existe, não há impressora "
                              "instalada.")
            .arg(indice);
    return QStringLiteral("Não foi possível imprimir o boleto: a impressora nº %1 não existe (há %2 impressora(s) "
                          "instalada(s), de nº 0 a %3).")
        .arg(indice)
        .arg(instaladas)
        .arg(instaladas - 1);
}

QString MensagemSemImpressora() {
    return QStringLiteral("operação abortada. Não há impressora instalada: os boletos não podem ser impressos.");
}

// The slip is filled and its pages prepared before the printer list is read, so a título the
// handler refuses fails before the index is checked. Only a Tag from 0 to count - 1 reaches
// printTo.
void ImprimirBoleto(const TcbTitulo& titulo, const os::Clock& relogio, report::Printing& impressao) {
    TBoleto boleto(relogio);
    PrepararBoleto(titulo, boleto);
    const report::Pages paginas = boleto.Prepare();
    const QStringList impressoras = impressao.printers().names();
    if (titulo.Tag < 0 || titulo.Tag >= impressoras.size())
        throw Erro(MensagemImpressoraInexistente(titulo.Tag, int(impressoras.size())));
    impressao.printTo(paginas, impressoras.at(titulo.Tag));
}

}  // namespace banking
