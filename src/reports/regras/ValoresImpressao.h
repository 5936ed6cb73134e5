#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace reports {

// What the report chooser's controls hold when a report reads them: the reports take this instead of the
// window, so they run and are tested without it. Codes are whole numbers already parsed; dates already checked.
struct ValoresImpressao {
    int Item = 0;                      // ComboBEscolha
    QString TextoDtaIni, TextoDtaFin;  // MaskEdDtaIni, MaskEdDtaFin as typed ("dd/mm/yyyy"), for the period labels
    QDate DtaIni, DtaFin;              // the same dates; invalid when blank
    std::optional<int> CodPrestadora;  // EdCodPrestadora
    // ComboBContrato: 0 "Com contrato" .. 3 "Bloqueada" (the CLIENTES.Status code), 4 "Todos" (no filter).
    int Contrato = 0;
    static constexpr int ContratoTodos = 4;
    int Geral = 0;                 // ComboBGeral: 0 "PPRA", 1 "PCMSO", 2 "Periódico", 3 "Cronograma"
    bool CheckBox1 = false;        // "Inclui atrasados", "Agrupar p/ Banco", "Etiqueta Individual"
    std::optional<int> CodCli;     // EdCodCli: company, laboratory or clinic, report or service
    std::optional<int> CodContaInt;  // EdCodContaInt
    int Situacao = 0;              // ComboBSituacao
    int Ordem = 0;                 // ComboBOrdem: 0 "Código" (or "Data"), 1 "Empresa"
    bool GrauRisco = false;        // ComboBCNAE on "Grau de Risco" (else "C.N.A.E")
    QString CodCNAE;               // MaskEdCodCNAE: activity code or risk grade, without mask literals
    QString NroDocto;              // MaskEdNroDocto: the company's tax number, digits only
    QString DscConta;              // EdDscConta: the engineering firm's name for the PPRA costs
    // RadioGExameCusto: where the exams of the cost analysis were done.
    static constexpr int ExameCustoLaboratorio = 0, ExameCustoCredenciada = 1, ExameCustoTodos = 2;
    int ExameCusto = ExameCustoTodos;
};

}  // namespace reports
