#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace os {
class Clock;
}
namespace report {
class Printing;
}
namespace ui {
struct Context;
}

// The A4 slip of a título: its texts, the report filled with them, and the título's preview and printing.
// The bank library itself stays free of the report layer; these are the slip operations of TcbTitulo.
namespace banking {

class TBoleto;
class TcbTitulo;

// Every text one copy of the slip prints, worked out before any report exists, so a failure (a bank without
// handler, a number that does not fit the barcode) comes before anything is shown or printed. Amounts and
// dates are pt_BR ("1.234,56", "dd/mm/yyyy") whatever the machine's locale.
struct ConteudoBoleto {
    QString Titulo;  // the report's title: preview caption, print job, PDF
    QString NomeBanco;
    QString CodigoBanco;  // "341-7"
    QString LocalPagamento;
    QString DataVencimento;
    QString NomeCedente;
    QString AgenciaCodigoCedente;
    QString DataDocumento;
    QString NumeroDocumento;
    QString EspecieDocumento;
    QString Aceite;
    QString DataProcessamento;
    QString NossoNumero;
    QString Carteira;
    QString EspecieMoeda;
    QString ValorDocumento;
    QStringList Instrucoes;
    QString SacadoNome;
    QString SacadoCPFCGC;
    QString SacadoRuaNumeroComplemento;
    QString SacadoCEPBairroCidadeEstado;
    QString LinhaDigitavel;
    QString Barras;  // narrow/wide pattern of the 44-digit code
    QString CodigoBarra;
};

// The instruction lines: protest, allowance, discount and interest (each only when set), then the título's own.
QStringList InstrucoesDoBoleto(const TcbTitulo& titulo);

// The slip's texts; `hoje` is the processing date printed (the working date, not the título's).
ConteudoBoleto ConteudoDoBoleto(const TcbTitulo& titulo, const QDate& hoje);

// Fills the three copies of `boleto` from the título, with the report's working date as processing date.
void PrepararBoleto(const TcbTitulo& titulo, TBoleto& boleto);

// A slip made, filled and shown in the modal preview (maximised, fitted to the page, titled "Cobrança - ...");
// from there the user prints through `impressao` (may be null) or saves a PDF in `pastaDocumentos`. A failure
// is raised before the preview opens; the report lives only during the call.
void VisualizarBoleto(const TcbTitulo& titulo, const os::Clock& relogio, ui::Context& contexto,
                      report::Printing* impressao, const QString& pastaDocumentos);

// A slip made, filled and printed on the printer at the título's `Tag` in the machine's printer list (from 0).
// An index outside the list is refused with a message naming it, before anything is sent.
void ImprimirBoleto(const TcbTitulo& titulo, const os::Clock& relogio, report::Printing& impressao);

// The refusal of a printer index outside the list.
QString MensagemImpressoraInexistente(int indice, int instaladas);

// The refusal, before any printer is asked for, of slips to print on a machine with no printer installed.
QString MensagemSemImpressora();

}  // namespace banking
