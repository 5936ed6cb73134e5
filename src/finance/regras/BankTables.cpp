/*
 * Declares the schemas of the bank-account register (CtaBanco), the per-bank slip settings
 * (Bancopar) and the bank return occurrences (AROCORRE), and the rows those tables start with.
 * Static arrays hold, for each bank, every return occurrence's two-character code, its text and
 * the kind the return processing acts on. addOccurrences turns one array into AROCORRE seed rows
 * under a bank code. bankFirstRows gathers a Bancopar row for each slip bank, followed by the
 * occurrence arrays. The seed rows name only tables and columns that bankTables declares.
 */
#include "finance/regras/FinanceTableGroups.h"

#include <cstddef>

namespace finance {

namespace {

// Width of a bank code, as slips and bank files write it ("341", "001").
constexpr int kBankCodeWidth = 6;
// Slip instruction lines share the width of a receivable's own instruction line.
constexpr int kSlipLineWidth = 80;

// The banks whose slips the collection library lays out; each gets its slip-parameter row.
const char* const kSlipBanks[] = {"001", "021", "033", "038", "104", "151", "237", "244", "291", "320", "341",
                                  "347", "353", "356", "389", "394", "399", "409", "422", "479", "745"};

// What the return processing does with an occurrence (the values it acts on).
enum OccurrenceKind {
    // The numbers, not the names, are what each seed row stores in TipoOcorrencia (addOccurrences
    // casts the kind to int). Changing a value therefore changes the meaning of rows already
    // written. The gaps between the values carry no kind here.
    EntryConfirmed = 0,
    Rejected = 1,
    // The tables give this to rebates granted or cancelled, due-date changes, discounts and other
    // data changes the bank confirms.
    TitleChanged = 2,
    Settled = 5,
    // The tables give WriteOffRequested to write-offs whose text says they follow an instruction
    // or request (or a file, for bank 237). WriteOffOther goes to automatic, protest, transfer and
    // unspecified write-offs, as bank 745's plain "10-BAIXA" shows.
    WriteOffRequested = 6,
    WriteOffOther = 7,
    // Besides the doubtful cases the tables' comment names, this kind takes fees, notary costs,
    // protest steps, position reports, and bank 104's codes whose two layouts disagree.
    Other = 10,
};

// One return occurrence of one bank. The code's two characters fill CodOcorrencia exactly, and the
// description has to fit the 80 characters of Descricao.
struct Occurrence {
    const char* code;
    const char* description;
    OccurrenceKind kind;
};

// Itaú (341), CNAB 400 return occurrences. Rejected commands of any kind count as rejections, so that the
// return screen flags them as errors; write-offs after settlement or protest are not a reason to send the
// title again.
const Occurrence kItau[] = {
    {"02", "ENTRADA CONFIRMADA", EntryConfirmed},
    {"03", "ENTRADA REJEITADA (NOTA 20 - TABELA 1)", Rejected},
    {"04", "ALTERAÇÃO DE DADOS - NOVA ENTRADA", TitleChanged},
    {"05", "ALTERAÇÃO DE DADOS - BAIXA", WriteOffOther},
    {"06", "LIQUIDAÇÃO NORMAL", Settled},
    {"08", "LIQUIDAÇÃO EM CARTÓRIO", Settled},
    {"09", "BAIXA SIMPLES", WriteOffRequested},
    {"10", "BAIXA POR TER SIDO LIQUIDADO", Other},
    {"11", "EM SER (SÓ NO RETORNO MENSAL)", Other},
    {"12", "ABATIMENTO CONCEDIDO", TitleChanged},
    {"13", "ABATIMENTO CANCELADO", TitleChanged},
    {"14", "VENCIMENTO ALTERADO", TitleChanged},
    {"15", "BAIXAS REJEITADAS (NOTA 20 - TABELA 4)", Rejected},
    {"16", "INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)", Rejected},
    {"17", "ALTERAÇÃO DE DADOS REJEITADOS (NOTA 20 - TABELA 2)", Rejected},
    {"18", "COBRANÇA CONTRATUAL - ABATIMENTO E BAIXA BLOQUEADOS (NOTA 20 - TABELA 5)", Rejected},
    {"19", "CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE PROTESTO", Other},
    {"20", "CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO /TARIFA", Other},
    {"21", "CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE NÃO PROTESTAR", Other},
    {"23", "PROTESTO ENVIADO A CARTÓRIO/TARIFA", Other},
    {"24", "INSTRUÇÃO DE PROTESTO REJEITADA / SUSTADA / PENDENTE (NOTA 20 - TABELA 7)", Rejected},
    {"25", "ALEGAÇÕES DO SACADO (NOTA 20 - TABELA 6)", Other},
    {"26", "TARIFA DE AVISO DE COBRANÇA", Other},
    {"27", "TARIFA DE EXTRATO POSIÇÃO (B40X)", Other},
    {"28", "TARIFA DE RELAÇÃO DAS LIQUIDAÇÕES", Other},
    {"29", "TARIFA DE MANUTENÇÃO DE TÍTULOS VENCIDOS", Other},
    {"30", "DÉBITO MENSAL DE TARIFAS (PARA ENTRADAS E BAIXAS)", Other},
    {"32", "BAIXA POR TER SIDO PROTESTADO", WriteOffOther},
    {"33", "CUSTAS DE PROTESTO", Other},
    {"34", "CUSTAS DE SUSTAÇÃO", Other},
    {"35", "CUSTAS DE CARTÓRIO DISTRIBUIDOR", Other},
    {"36", "CUSTAS DE EDITAL", Other},
    {"37", "TARIFA DE EMISSÃO DE BLOQUETO/TARIFA DE ENVIO DE DUPLICATA", Other},
    {"38", "TARIFA DE INSTRUÇÃO", Other},
    {"39", "TARIFA DE OCORRÊNCIAS", Other},
    {"40", "TARIFA MENSAL DE EMISSÃO DE BLOQUETO/TARIFA MENSAL DE ENVIO DE DUPLICATA", Other},
    {"41", "DÉBITO MENSAL DE TARIFAS - EXTRATO DE POSIÇÃO (B4EP/B4OX)", Other},
    {"42", "DÉBITO MENSAL DE TARIFAS - OUTRAS INSTRUÇÕES", Other},
    {"43", "DÉBITO MENSAL DE TARIFAS - MANUTENÇÃO DE TÍTULOS VENCIDOS", Other},
    {"44", "DÉBITO MENSAL DE TARIFAS - OUTRAS OCORRÊNCIAS", Other},
    {"45", "DÉBITO MENSAL DE TARIFAS - PROTESTO", Other},
    {"46", "DÉBITO MENSAL DE TARIFAS - SUSTAÇÃO DE PROTESTO", Other},
    {"47", "BAIXA COM TRANSFERÊNCIA PARA DESCONTO", WriteOffOther},
    {"48", "CUSTAS DE SUSTAÇÃO JUDICIAL", Other},
    {"51", "TARIFA MENSAL REF A ENTRADAS BANCOS CORRESPONDENTES NA CARTEIRA", Other},
    {"52", "TARIFA MENSAL BAIXAS NA CARTEIRA", Other},
    {"53", "TARIFA MENSAL BAIXAS EM BANCOS CORRESPONDENTES NA CARTEIRA", Other},
    {"54", "TARIFA MENSAL DE LIQUIDAÇÕES NA CARTEIRA", Other},
    {"55", "TARIFA MENSAL DE LIQUIDAÇÕES EM BANCOS CORRESPONDENTES NA CARTEIRA", Other},
    {"56", "CUSTAS DE IRREGULARIDADE", Other},
    {"57", "INSTRUÇÃO CANCELADA (NOTA 20 - TABELA 8)", Rejected},
};

// Bradesco (237), CNAB 400 return occurrences.
const Occurrence kBradesco[] = {
    {"02", "Entrada Confirmada", EntryConfirmed},
    {"03", "Entrada Rejeitada", Rejected},
    {"06", "Liquidação normal", Settled},
    {"09", "Baixado Automaticamente via Arquivo", WriteOffRequested},
    {"10", "Baixado conforme instruções da Agência", WriteOffRequested},
    {"11", "Em Ser - Arquivo de Títulos pendentes", Other},
    {"12", "Abatimento Concedido", TitleChanged},
    {"13", "Abatimento Cancelado", TitleChanged},
    {"14", "Vencimento Alterado", TitleChanged},
    {"15", "Liquidação em Cartório", Settled},
    {"17", "Liquidação após baixa ou Título não registrado", Settled},
    {"18", "Acerto de Depositária", TitleChanged},
    {"19", "Confirmação Recebimento Instrução de Protesto", Other},
    {"20", "Confirmação Recebimento Instrução Sustação de Protesto", Other},
    {"21", "Acerto do Controle do Participante", TitleChanged},
    {"23", "Entrada do Título em Cartório", Other},
    {"24", "Entrada rejeitada por CEP Irregular", Rejected},
    {"27", "Baixa Rejeitada", Rejected},
    {"28", "Débito de tarifas/custas", Other},
    {"30", "Alteração de Outros Dados Rejeitados", Rejected},
    {"32", "Instrução Rejeitada", Rejected},
    {"33", "Confirmação Pedido Alteração Outros Dados", TitleChanged},
    {"34", "Retirado de Cartório e Manutenção Carteira", Other},
    {"35", "Desagendamento do débito automático", Other},
    {"68", "Acerto dos dados do rateio de Crédito", Other},
    {"69", "Cancelamento dos dados do rateio", Other},
};

// The other banks whose return files carry an occurrence: codes and texts as each bank's return reader gives
// them, the kind judged from the text. A settlement (the receivable leaves for the movements) only where the code
// means the whole title was paid in every layout read for that bank; partial payments, payments after a
// write-off and anything doubtful are "other".
const Occurrence kBancoDoBrasil[] = {
    {"02", "02-Confirmação de Entrada de Título", EntryConfirmed},
    {"03", "03-Comando recusado", Rejected},
    {"05", "05-Liquidado sem registro", Settled},
    {"06", "06-Liquidação Normal", Settled},
    {"07", "07-Liquidação por Conta", Other},
    {"08", "08-Liquidação por Saldo", Other},
    {"09", "09-Baixa de Título", WriteOffOther},
    {"10", "10-Baixa Solicitada", WriteOffRequested},
    {"11", "11-Titulos em Ser", Other},
    {"12", "12-Abatimento Concedido", TitleChanged},
    {"13", "13-Abatimento Cancelado", TitleChanged},
    {"14", "14-Alteração de Vencimento do Titulo", TitleChanged},
    {"15", "15-Liquidação em Cartório", Settled},
    {"19", "19-Confirmação de recebimento de instruções para protesto", Other},
    {"20", "20-Débito em Conta", Other},
    {"21", "21-Alteração do Nome do Sacado", TitleChanged},
    {"22", "22-Alteração do Endereço do Sacado", TitleChanged},
    {"23", "23-Indicação de encaminhamento a cartório", Other},
    {"24", "24-Sustar Protesto", Other},
    {"25", "25-Dispensar Juros", TitleChanged},
    {"28", "28-Manutenção de titulo vencido", Other},
    {"72", "72-Alteração de tipo de cobrança", TitleChanged},
    {"96", "96-Despesas de Protesto", Other},
    {"97", "97-Despesas de Sustação de Protesto", Other},
    {"98", "98-Débito de Custas Antecipadas", Other},
};

// Caixa (104) reads CNAB 400 and CNAB 240 returns, whose codes mean different things (06 is a data change in
// one and a settlement in the other), and its reader has no texts: each code says what it is in each layout,
// and no code settles.
const Occurrence kCaixa[] = {
    {"01", "01-Entrada confirmada (CNAB 400)", EntryConfirmed},
    {"02", "02-Baixa (CNAB 400) / Entrada confirmada (CNAB 240)", Other},
    {"03", "03-Abatimento concedido (CNAB 400) / Entrada rejeitada (CNAB 240)", Other},
    {"04", "04-Abatimento cancelado (CNAB 400)", TitleChanged},
    {"05", "05-Vencimento alterado (CNAB 400)", TitleChanged},
    {"06", "06-Dados alterados (CNAB 400) / Liquidação (CNAB 240)", Other},
    {"07", "07-Dados alterados (CNAB 400)", TitleChanged},
    {"08", "08-Dados alterados (CNAB 400)", TitleChanged},
    {"09", "09-Dados alterados (CNAB 400) / Baixa (CNAB 240)", Other},
    {"10", "10-Dados alterados (CNAB 400)", TitleChanged},
    {"11", "11-Dados alterados (CNAB 400)", TitleChanged},
    {"12", "12-Dados alterados (CNAB 400) / Abatimento concedido (CNAB 240)", TitleChanged},
    {"13", "13-Abatimento cancelado (CNAB 240)", TitleChanged},
    {"14", "14-Vencimento alterado (CNAB 240)", TitleChanged},
    {"17", "17-Liquidação após baixa ou sem registro (CNAB 240)", Other},
    {"19", "19-Instrução de protesto (CNAB 240)", Other},
    {"20", "20-Título em ser (CNAB 400) / Sustação de protesto (CNAB 240)", Other},
    {"21", "21-Liquidação (CNAB 400)", Other},
    {"22", "22-Liquidação em cartório (CNAB 400)", Other},
    {"23", "23-Baixa por devolução (CNAB 400) / Remessa a cartório (CNAB 240)", Other},
    {"24", "24-Baixa franco de pagamento (CNAB 400) / Retirada de cartório (CNAB 240)", Other},
    {"25", "25-Baixa por protesto (CNAB 400) / Protestado (CNAB 240)", Other},
    {"26", "26-Encaminhado a cartório (CNAB 400) / Instrução rejeitada (CNAB 240)", Other},
    {"27", "27-Protesto sustado (CNAB 400) / Alteração de dados (CNAB 240)", Other},
    {"28", "28-Estorno de protesto ou sustação (CNAB 400) / Débito de tarifas (CNAB 240)", Other},
    {"29", "29-Estorno de protesto ou sustação (CNAB 400)", Other},
    {"30", "30-Dados alterados (CNAB 400) / Alteração rejeitada (CNAB 240)", Other},
    {"31", "31-Manutenção de título vencido (CNAB 400)", Other},
    {"32", "32-Débito de tarifas (CNAB 400)", Other},
    {"33", "33-Estorno de baixa ou liquidação (CNAB 400)", Other},
    {"36", "36-Desconto concedido (CNAB 240)", TitleChanged},
    {"37", "37-Desconto cancelado (CNAB 240)", TitleChanged},
    {"43", "43-Estorno de protesto ou sustação (CNAB 240)", Other},
    {"44", "44-Estorno de baixa ou liquidação (CNAB 240)", Other},
    {"45", "45-Dados alterados (CNAB 240)", TitleChanged},
    {"99", "99-Entrada rejeitada (CNAB 400)", Rejected},
};

// Bank 291, the code bankFirstRows files this list under. Besides the refused entry, these count
// as Rejected: the refusals of a write-off, a rebate, its cancellation, a due-date change, a
// protest and a protest hold, and the refused data change. An instruction still in processing (69)
// is Other.
const Occurrence kBbm[] = {
    {"02", "02-Entrada Confirmada", EntryConfirmed},
    {"03", "03-Entrada Rejeitada", Rejected},
    {"06", "06-Liquidação Normal", Settled},
    {"08", "08-Liquidação em Cartório", Settled},
    {"09", "09-Baixado Automaticamente (Condição de cadastro)", WriteOffOther},
    {"10", "10-Baixado conf. Instrução", WriteOffRequested},
    {"11", "11-Títulos em Ser (posição mensal da carteira)", Other},
    {"12", "12-Abatimento concedido", TitleChanged},
    {"13", "13-Abatimento cancelado", TitleChanged},
    {"14", "14-Vencimento alterado", TitleChanged},
    {"15", "15-Protesto confirmado", Other},
    {"20", "20-Sustação de protesto confirmada", Other},
    {"28", "28-Debito de Custas Cartorárias", Other},
    {"30", "30-Alteração de outros dados rejeitados", Rejected},
    {"33", "33-Confirmação de Pedido de Alteração de  outros dados", TitleChanged},
    {"52", "52-Pedido de baixa rejeitado", Rejected},
    {"54", "54-Instrução de abatimento rejeitada", Rejected},
    {"55", "55-Cancelamento de abatimento rejeitado", Rejected},
    {"56", "56-Alteração de vencimento rejeitada", Rejected},
    {"59", "59-Protesto rejeitado", Rejected},
    {"68", "68-Sustação de protesto rejeitado", Rejected},
    {"69", "69-Instrução em processamento", Other},
    {"90", "90-Transferência de Carteira", Other},
    {"91", "91-Título Protestado", Other},
};

// Bank 320. Code 18, a title not processed, counts as a rejection. The carteira transfers (04,
// 05), the settlements on account or by balance (07, 08) and the manual-credit write-off (19) are
// Other, so none of them is a settlement or a write-off.
const Occurrence kBanco320[] = {
    {"02", "02-ENTRADA CONFIRMADA", EntryConfirmed},
    {"03", "03-ENTRADA REJEITADA", Rejected},
    {"04", "04-TRANSFERÊNCIA DE CARTEIRA - ENTRADA", Other},
    {"05", "05-TRANSFERÊNCIA DE CARTEIRA - BAIXA", Other},
    {"06", "06-LIQUIDAÇÃO NORMAL", Settled},
    {"07", "07-LIQUIDAÇÃO POR CONTA", Other},
    {"08", "08-LIQUIDAÇÃO POR SALDO", Other},
    {"09", "09-BAIXADO AUTOMATICAMENTE", WriteOffOther},
    {"10", "10-BAIXADO CONFORME INSTRUÇÕES", WriteOffRequested},
    {"11", "11-EM SER (POSIÇÃO EM ABERTO)", Other},
    {"12", "12-ABATIMENTO CONCEDIDO", TitleChanged},
    {"13", "13-ABATIMENTO CANCELADO", TitleChanged},
    {"14", "14-VENCIMENTO ALTERADO", TitleChanged},
    {"15", "15-LIQUIDAÇÃO EM CARTÓRIO", Settled},
    {"16", "16-DEVOLUÇÃO DO CARTÓRIO", Other},
    {"17", "17-CONFIRMAÇÃO ENVIO P/ CARTÓRIO", Other},
    {"18", "18-TÍTULO NÃO PROCESSADO", Rejected},
    {"19", "19-BAIXA POR CRÉDITO MANUAL", Other},
};

// Bank 353. Code 01, a title the bank does not know, counts as a rejection, like the refused entry
// (03). Code 16, a title already written off or settled, is Other rather than a settlement or a
// write-off. Only the plain settlement (06) and the settlement at the notary (17) are Settled.
const Occurrence kSantander[] = {
    {"01", "01-TÍTULO NÃO EXISTE", Rejected},
    {"02", "02-ENTRADA TÍT. CONFIRMADA", EntryConfirmed},
    {"03", "03-ENTRADA TÍT. REJEITADA", Rejected},
    {"06", "06-LIQUIDAÇÃO", Settled},
    {"07", "07-LIQUIDAÇÃO POR CONTA", Other},
    {"08", "08-LIQUIDAÇÃO POR SALDO", Other},
    {"09", "09-BAIXA AUTOMÁTICA", WriteOffOther},
    {"10", "10-TÍT. BAIX. CONF. INSTRUÇÃO", WriteOffRequested},
    {"11", "11-EM SER", Other},
    {"12", "12-ABATIMENTO CONCEDIDO", TitleChanged},
    {"13", "13-ABATIMENTO CANCELADO", TitleChanged},
    {"14", "14-PRORROGAÇÃO DE VENCIMENTO", TitleChanged},
    {"15", "15-CONFIRMAÇÃO DE PROTESTO", Other},
    {"16", "16-TÍT. JÁ BAIXADO/LIQUIDADO", Other},
    {"17", "17-LIQUIDADO EM CARTÓRIO", Settled},
};

// From code 49 on, the bank's texts carry numbers of their own that differ from the codes: none of them settles.
const Occurrence kBanco394[] = {
    {"02", "02-Entrada confirmada", EntryConfirmed},
    {"03", "03-Transação rejeitada", Rejected},
    {"04", "04-Transf. de carteira (entrada)", Other},
    {"05", "05-Transf. de carteira (Baixa)", Other},
    {"06", "06-Liquidação normal", Settled},
    {"07", "07-Liquidação por conta", Other},
    {"08", "08-Liquidação por saldo", Other},
    {"09", "09-Baixa automática", WriteOffOther},
    {"10", "10-Baixa por instrução", WriteOffRequested},
    {"11", "11-Em ser", Other},
    {"12", "12-Abatimento concedido", TitleChanged},
    {"13", "13-Abatimento cancelado", TitleChanged},
    {"14", "14-Vencimento alterado", TitleChanged},
    {"15", "15-Liquidação em cartório", Settled},
    {"16", "16-Liquidação por compensação", Settled},
    {"17", "17-Outras liquidações", Other},
    {"18", "18-Juros dispensados", TitleChanged},
    {"19", "19-Tarifas bancárias", Other},
    {"20", "20-Outras baixas", WriteOffOther},
    {"21", "21-Liquidação - baixado / devolvido", Other},
    {"22", "22-Entrada por transferência", Other},
    {"23", "23-Campo especial alterado", TitleChanged},
    {"24", "24-Confirmação recebimento instrução não protestar", Other},
    {"25", "25-Enviado para cartório", Other},
    {"26", "26-Protesto sustado", Other},
    {"27", "27-Protesto não sustado", Other},
    {"28", "28-Protesto devolvido para cartório", Other},
    {"29", "29-Débito custas cartoriais", Other},
    {"30", "30-Baixa por transferência", WriteOffOther},
    {"31", "31-Entrada de sustação de protesto", Other},
    {"32", "32-Instrução de protesto acatada", Other},
    {"33", "33-Entrada de pedido de protesto", Other},
    {"34", "34-Emissão de carta de protesto", Other},
    {"35", "35-Cancelamento de protesto", Other},
    {"36", "36-Confirmação de recebimento de instrução protestar", Other},
    {"37", "37-Confirmação de recebimento de instrução sustar protesto e baixar o título", Other},
    {"38", "38-Confirmação de recebimento de instrução sustar protesto", Other},
    {"39", "39-Desconto concedido", TitleChanged},
    {"40", "40-Desconto cancelado", TitleChanged},
    {"41", "41-Protesto efetivado", Other},
    {"42", "42-Liquidação parcial", Other},
    {"43", "43-Outras tarifas", Other},
    {"44", "44-Pagamento de título protestado", Other},
    {"45", "45-Baixa por liquidação", Other},
    {"46", "46-Baixa por ter sido protestado", WriteOffOther},
    {"49", "47-Pedido de baixa acatado", Other},
    {"50", "48-Pedido de baixa rejeitado", Other},
    {"51", "49-Pedido de alteração rejeitado", Other},
    {"52", "50-Pedido de alteração acatada", Other},
    {"53", "51-Prazo de devolução alterado", Other},
    {"54", "52-Alteração com reemissão de bloquete confirmada", Other},
    {"55", "53-Alteração da opção de protesto para devolução confirmada", Other},
    {"56", "54-Alteração da opção de devolução para protesto confirmada", Other},
    {"86", "55-Pagamento", Other},
    {"87", "56-Cobrança parcial", Other},
    {"88", "57-Pagamento após a baixa", Other},
    {"98", "58-Amortizações", Other},
    {"99", "59-Outros", Other},
};

// Bank 409. Only 06 and 99 are Settled. The settlements on account or by balance (07, 08), the
// informative payments 86 to 89 and the payment after a write-off (98) are Other. Code 77, a
// refused instruction, counts as a rejection together with the refused entry.
const Occurrence kBanco409[] = {
    {"02", "02-ENTRADA CONFIRMADA", EntryConfirmed},
    {"03", "03-ENTRADA REJEITADA", Rejected},
    {"06", "06-LIQUIDAÇÃO NORMAL", Settled},
    {"07", "07-LIQUIDAÇÃO POR CONTA", Other},
    {"08", "08-LIQUIDAÇÃO POR SALDO", Other},
    {"09", "09-BAIXADO AUTOMATICAMENTE", WriteOffOther},
    {"10", "10-BAIXADO CONFORME INSTRUÇÃO", WriteOffRequested},
    {"12", "12-ABATIMENTO CONCEDIDO", TitleChanged},
    {"14", "14-VENCIMENTO ALTERADO", TitleChanged},
    {"16", "16-SEU NUMERO ALTERADO", TitleChanged},
    {"18", "18-DESPESA DE PROTESTO EFETIVADO", Other},
    {"19", "19-DESPESA DE SUSTAÇÃO DE TÍTULO", Other},
    {"20", "20-DESPESA COM ENTRADA EM CARTÓRIO", Other},
    {"21", "21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA", Other},
    {"22", "22-ENTRADA POR TRANSFERÊNCIA", Other},
    {"23", "23-EMISSÇO DE CARTA DE PROTESTO", Other},
    {"30", "30-BAIXA POR TRANSFERÉNCIA", WriteOffOther},
    {"31", "31-SUSTAÇÃO EFETIVADA", Other},
    {"33", "33-PEDIDO DE PROTESTO CONFIRMADO", Other},
    {"34", "34-INÍCIO DO PROCESSO DE PROTESTO", Other},
    {"35", "35-TARIFA DE SUSTAÇÃO DE PROTESTO", Other},
    {"36", "36-TARIFA DE PROTESTO", Other},
    {"37", "37-TARIFA DE PERMANÊNCIA EM CARTEIRA", Other},
    {"38", "38-TARIFA DE REAPRESENTAÇÃO", Other},
    {"39", "39-TARIFA DE GARANTIA DE CRÉDITO", Other},
    {"41", "41-ENTRADA EM CARTÓRIO CONFIRMADA", Other},
    {"45", "45-DÉBITO DE TARIFA ACUMULADA", Other},
    {"77", "77-INSTRUÇÃO REJEITADA", Rejected},
    {"86", "86-PAGAMENTO INFORMATIVO", Other},
    {"87", "87-PAGAMENTO PARCIAL INFORMATIVO", Other},
    {"88", "88-PAGAMENTO APÓS BAIXA INFORMATIVO", Other},
    {"89", "89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO", Other},
    {"98", "98-PAGAMENTO APÓS BAIXA", Other},
    {"99", "99-PAGAMENTO EM CARTÓRIO", Settled},
};

// Bank 422. Code 16, written off on delivery free of payment, is WriteOffOther, like 09 and the
// protested title's 40. The settlement of a written-off title (41) and the partial settlement (07)
// are Other. Code 51, a changed title value, is TitleChanged.
const Occurrence kBanco422[] = {
    {"02", "02-ENTRADA CONFIRMADA", EntryConfirmed},
    {"03", "03-ENTRADA REJEITADA", Rejected},
    {"04", "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)", Other},
    {"05", "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)", Other},
    {"06", "06-LIQUIDAÇÃO NORMAL", Settled},
    {"07", "07-LIQUIDAÇÃO PARCIAL", Other},
    {"09", "09-BAIXADO AUTOMATICAMENTE", WriteOffOther},
    {"10", "10-BAIXADO CONFORME INSTRUÇÕES", WriteOffRequested},
    {"11", "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)", Other},
    {"12", "12-ABATIMENTO CONCEDIDO", TitleChanged},
    {"13", "13-ABATIMENTO CANCELADO", TitleChanged},
    {"14", "14-VENCIMENTO ALTERADO", TitleChanged},
    {"15", "15-LIQUIDAÇÃO EM CARTÓRIO", Settled},
    {"16", "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO", WriteOffOther},
    {"19", "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO", Other},
    {"20", "20-CONFIRMAÇÃO DE SUSTAR PROTESTO", Other},
    {"21", "21-TRANSFERÊNCIA DE CEDENTE", Other},
    {"23", "23-TÍTULO ENVIADO A CARTÓRIO", Other},
    {"40", "40-BAIXA DE TÍTULO PROTESTADO", WriteOffOther},
    {"41", "41-LIQUIDAÇÃO DE TÍTULO BAIXADO", Other},
    {"42", "42-TÍTULO RETIRADO DO CARTÓRIO", Other},
    {"43", "43-DESPESA DE CARTÓRIO", Other},
    {"51", "51-VALOR DO TÍTULO ALTERADO", TitleChanged},
};

// Bank 745. Its only write-off, 10, has nothing in its text saying it was requested, so it counts
// as WriteOffOther. Codes 06 and 15 are Settled, and the notary costs 51 to 53 are Other.
const Occurrence kCitibank[] = {
    {"02", "02-ENTRADA CONFIRMADA", EntryConfirmed},
    {"03", "03-TRANSAÇÃO REJEITADA", Rejected},
    {"06", "06-LIQUIDAÇÃO/PAGAMENTO", Settled},
    {"10", "10-BAIXA", WriteOffOther},
    {"11", "11-Em Ser (a vencer)", Other},
    {"12", "12-ABATIMENTO CONCEDIDO", TitleChanged},
    {"14", "14-VENCIMENTO ALTERADO", TitleChanged},
    {"15", "15-PAGO EM CARTÓRIO", Settled},
    {"23", "23-TÍTULO ENVIADO A CARTÓRIO", Other},
    {"34", "34-TÍTULO RETIRADO DE CARTÓRIO", Other},
    {"51", "51-CUSTO DE DISTRIBUIÇÃO", Other},
    {"52", "52-CUSTO DE PROTESTO", Other},
    {"53", "53-CUSTO DE SUSTAÇÃO", Other},
};

// The array is taken by reference, so N comes from its declared size and the loop covers every
// entry. Each entry appends one AROCORRE row after the rows already held, in array order. bank
// goes into CodBanco as text, so its leading zeros are part of the key: "001" and "1" would be two
// banks.
template <std::size_t N>
void addOccurrences(QList<db::SeedRow>& rows, const char* bank, const Occurrence (&list)[N]) {
    // AROCORRE's key is the bank code together with the occurrence code, so a list may hold each
    // code only once. The description goes through fromUtf8 because the texts carry accented
    // letters. The codes are plain digits read as Latin-1.
    for (const Occurrence& o : list)
        rows.append({"AROCORRE",
                     {{"CodBanco", QString::fromLatin1(bank)},
                      {"CodOcorrencia", QString::fromLatin1(o.code)},
                      {"Descricao", QString::fromUtf8(o.description)},
                      {"TipoOcorrencia", static_cast<int>(o.kind)}}});
}

}  // namespace

// Each TableDef lists its columns by kind and width or decimal places, then its key and any
// secondary index. CtaBanco has one row per CodCtaInt and carries the bank, agency, account and
// cedente codes, the remittance number, day and date, the nosso número and cheque number as
// floating values, and the slip kind. Its Index_01 orders accounts by bank name, ignoring case.
// Bancopar holds one row per bank code. AROCORRE also has an index on the bank alone, for reading
// one bank's list.
QList<db::TableDef> bankTables() {
    // All three tables size their bank code column with kBankCodeWidth, so a code that fits one of
    // them fits the others.
    return {
        db::TableDef("CtaBanco")
            .integer("CodCtaInt")
            .text("BancoCodigo", kBankCodeWidth)
            .text("BancoNome", 40)
            .text("AgenciaCodigo", 6)
            .text("AgenciaDigito", 1)
            .text("AgenciaNome", 30)
            .text("ContaNumero", 12)
            .text("ContaDigito", 2)
            .text("CedenteCodigo", 12)
            .text("CedenteDigito", 1)
            .text("Carteira", 3)
            .money("VlrTxBanco", 2)
            .text("Cnab", 1)
            .smallint("RemessaNumero")
            .smallint("RemessaDia")
            .date("RemessaData")
            .floating("NossoNumero")
            .floating("NroCheque")
            .text("TipoBoleto", 1)
            .date("DtaAbertura")
            .text("Contato", 30)
            .text("Endereco", 50)
            .text("Bairro", 20)
            .text("Cidade", 25)
            .text("UF", 2)
            .text("CEP", 8)
            .text("Fone", 11)
            .text("Fax", 11)
            .text("Status", 1)
            .date("DtaCad")
            .integer("CodUsuario")
            .key({"CodCtaInt"})
            .index("Index_01", {"BancoNome"}, db::TableDef::CaseInsensitive),
        db::TableDef("Bancopar")
            .text("BancoCodigo", kBankCodeWidth)
            .text("LocalPagamento", kSlipLineWidth)
            .text("Instrucao1", kSlipLineWidth)
            .text("Instrucao2", kSlipLineWidth)
            .text("Instrucao3", kSlipLineWidth)
            .blob("BancoLogo")
            .key({"BancoCodigo"}),
        db::TableDef("AROCORRE")
            .text("CodBanco", kBankCodeWidth)
            .text("CodOcorrencia", 2)
            .text("Descricao", 80)
            .integer("TipoOcorrencia")
            .key({"CodBanco", "CodOcorrencia"})
            .index("CodBanco", {"CodBanco"}),
    };
}

// Bancopar rows come first and carry only the bank code, leaving the other columns empty. The
// occurrence rows follow bank by bank, in the order of the calls below.
QList<db::SeedRow> bankFirstRows() {
    QList<db::SeedRow> rows;
    // The register edits these rows but never adds one: a bank without its row cannot issue slips.
    for (const char* bank : kSlipBanks)
        rows.append({"Bancopar", {{"BancoCodigo", QString::fromLatin1(bank)}}});
    // The return processing needs the occurrences of the banks whose return files it reads.
    addOccurrences(rows, "341", kItau);
    // Each call files one array under the code given here, and the array itself holds no bank
    // code. Pairing a list with the wrong code would therefore store another bank's meanings.
    addOccurrences(rows, "237", kBradesco);
    addOccurrences(rows, "001", kBancoDoBrasil);
    // This list mixes two layouts. Its codes that mean different things in each layout are stored
    // as Other, so neither reading is taken as a settlement or a write-off.
    addOccurrences(rows, "104", kCaixa);
    addOccurrences(rows, "291", kBbm);
    addOccurrences(rows, "320", kBanco320);
    addOccurrences(rows, "353", kSantander);
    // From code 49 on, this list pairs codes with texts numbered 47 to 59. Code 86, for example,
    // is stored with the text numbered 55, so a description's leading number is not its key.
    addOccurrences(rows, "394", kBanco394);
    addOccurrences(rows, "409", kBanco409);
    addOccurrences(rows, "422", kBanco422);
    // Every bank given occurrences here is also in kSlipBanks, so each of them has a Bancopar row
    // as well. The ten other slip banks (021, 033, 038, 151, 244, 347, 356, 389, 399, 479) get no
    // occurrences.
    addOccurrences(rows, "745", kCitibank);
    return rows;
}

}  // namespace finance
