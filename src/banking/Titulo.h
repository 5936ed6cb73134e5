#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

#include "banking/CodigoBarra.h"
#include "banking/Enumeracoes.h"
#include "banking/Modelo.h"
#include "platform/db/Currency.h"

namespace banking {

// The four texts of a slip that a bank may format its own way.
struct TextosBoleto {
    QString AgenciaCodigoCedente;
    QString NossoNumero;
    QString Carteira;
    QString EspecieDocumento;
};

// One bank slip or collection item. Owns its payee, payer and instruction lines. A date that is not valid
// (a null QDate) is "not set"; amounts are Currency. Copies are made only by Assign (or by a list's
// Adicionar), which copies every value and shares no part.
class TcbTitulo {
public:
    TcbTitulo() = default;
    TcbTitulo(const TcbTitulo&) = delete;
    TcbTitulo& operator=(const TcbTitulo&) = delete;

    // Every value but Name and Tag.
    void Assign(const TcbTitulo& origem);
    void SetInstrucoes(const QStringList& linhas) { Instrucoes = linhas; }

    // The check digit of NossoNumero, from the bank's handler.
    QString CalcularDigitoNossoNumero() const;
    // The 44-digit code of the slip (bank, currency, check digit, due-date factor, cents, free field).
    std::unique_ptr<TcbCobCodBar> GetCodigoBarra() const;
    // The texts the slip prints: agency/assignor code, nosso número with its digit, carteira and an empty
    // species, then whatever the bank's FormatarBoleto makes of them (a bank without it prints these).
    TextosBoleto TextosDoBoleto() const;

    QString Name;
    int Tag = 0;  // the printer index of the slip

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString DescricaoMotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    TcbCedente Cedente;
    TcbPessoa Sacado;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    QDate DataProcessamento;
    QDate DataDocumento;
    QDate DataVencimento;
    QDate DataOcorrencia;
    QDate DataCredito;
    QDate DataAbatimento;
    QDate DataDesconto;
    QDate DataMoraJuros;
    QDate DataProtesto;
    QDate DataBaixa;
    db::Currency ValorDocumento;
    db::Currency ValorDespesaCobranca;
    db::Currency ValorAbatimento;
    db::Currency ValorDesconto;
    db::Currency ValorMoraJuros;
    db::Currency ValorIOF;
    db::Currency ValorOutrasDespesas;
    db::Currency ValorOutrosCreditos;
    db::Currency ValorPago;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
};

}  // namespace banking
