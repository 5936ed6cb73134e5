#pragma once

#include <QString>
#include <QStringList>

namespace care {

// The coded lists of a work-accident report: each code is the position of the chosen item, as text ("0"
// for the first).
enum class ListaCAT {
    Emitente,
    TipoCAT,
    Sexo,
    EstCivil,
    GrauInstrucao,
    Filiacao,
    Aposentado,
    AreaTrabalho,
    TipoAcidente,
    Afastamento,
    LocalAcidente,
    LadoAtingido,
    RegistroPolicial,
    HouveMorte,
    HouveInternacao,
    AfastadoTratamento,
};

QStringList ItensCAT(ListaCAT lista);
// The item's text for a stored code; empty for an empty code or one past the list.
QString TextoCAT(ListaCAT lista, const QString& codigo);

// "Sim" for "0", "Não" for any other value (yes/no fields as the print shows them).
QString SimNaoCAT(const QString& codigo);

// The employer's document types ("0" CPF, "1" CNPJ, "2" CEI): the number's label and edit mask, and the
// number a change of type leaves (zeros filling the CPF and CEI masks; empty for a CNPJ).
QString RotuloDoctoEmpregador(const QString& tipo);
QString MascaraDoctoEmpregador(const QString& tipo);
QString SiglaDoctoEmpregador(const QString& tipo);
QString NumeroInicialDoctoEmpregador(const QString& tipo);

}  // namespace care
