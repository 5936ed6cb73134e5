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
    EntryConfirmed = 0,
    Rejected = 1,
    TitleChanged = 2,
    Settled = 5,
    WriteOffRequested = 6,
    WriteOffOther = 7,
    Other = 10,
};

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

template <std::size_t N>
void addOccurrences(QList<db::SeedRow>& rows, const char* bank, const Occurrence (&list)[N]) {
    for (const Occurrence& o : list)
        rows.append({"AROCORRE",
                     {{"CodBanco", QString::fromLatin1(bank)},
                      {"CodOcorrencia", QString::fromLatin1(o.code)},
                      {"Descricao", QString::fromUtf8(o.description)},
                      {"TipoOcorrencia", static_cast<int>(o.kind)}}});
}

}  // namespace

QList<db::TableDef> bankTables() {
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

QList<db::SeedRow> bankFirstRows() {
    QList<db::SeedRow> rows;
    // The register edits these rows but never adds one: a bank without its row cannot issue slips.
    for (const char* bank : kSlipBanks)
        rows.append({"Bancopar", {{"BancoCodigo", QString::fromLatin1(bank)}}});
    // The return processing needs the occurrences of the banks whose return files it reads.
    addOccurrences(rows, "341", kItau);
    addOccurrences(rows, "237", kBradesco);
    return rows;
}

}  // namespace finance
