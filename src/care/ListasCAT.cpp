/*
 * Supplies the fixed option texts of the accident report's lists, and the employer document's
 * label, acronym, input mask and starting number by type code. TextoCAT turns a stored code into
 * text by using it as a zero-based index into ItensCAT's list. The order of each list is therefore
 * what the stored codes mean, and reordering an entry changes how existing codes print.
 */
#include "care/ListasCAT.h"

#include "common/Utf8.h"

namespace care {

using common::u;

// Each list is built anew on every call; the six yes/no lists share the same two items, Sim at
// index 0 and Não at index 1.
QStringList ItensCAT(ListaCAT lista) {
    const QStringList simNao{QStringLiteral("Sim"), u("Não")};
    switch (lista) {
    case ListaCAT::Emitente:
        return {QStringLiteral("Empregador"), QStringLiteral("Sindicato"), u("Médico"),
                QStringLiteral("Segurado ou dependente "), u("Autoridade pública")};
    case ListaCAT::TipoCAT:
        return {QStringLiteral("Inicial"), QStringLiteral("Reabertura"), u("Comunicação de Óbito")};
    case ListaCAT::Sexo:
        return {QStringLiteral("Masculino"), QStringLiteral("Feminino")};
    case ListaCAT::EstCivil:
        return {QStringLiteral("Solteiro"),   QStringLiteral("Casado"), u("Viúvo"),   QStringLiteral("Sep. Judic"),
                QStringLiteral("Divorciado"), QStringLiteral("Outro"),  QStringLiteral("Ignorado")};
    case ListaCAT::GrauInstrucao:
        return {u("Não Aplicável"),
                QStringLiteral("Analfabeto"),
                QStringLiteral("Alfabetizado sem Cursus Regulares"),
                QStringLiteral("Fundamental Incompleto"),
                QStringLiteral("Fundamental Completo"),
                u("Médio Incompleto"),
                u("Médio Completo"),
                QStringLiteral("Superior Incompleto"),
                QStringLiteral("Superio Completo "),
                u("Pós-Graduação/Especialização"),
                QStringLiteral("Mestrado"),
                QStringLiteral("Doutorado")};
    case ListaCAT::Filiacao:
        return {QStringLiteral("Empregado"), QStringLiteral("Trabalhador Avulso"), QStringLiteral("Segurado Especial"),
                u("Médico Residente (conforme a Lei nº 8.138/90)")};
    case ListaCAT::AreaTrabalho:
        return {QStringLiteral("Urbana"), QStringLiteral("Rural")};
    case ListaCAT::TipoAcidente:
        return {u("Acidente Típico"), u("Doenças Ocupacionais"), QStringLiteral("Acidente Trajeto")};
    case ListaCAT::LocalAcidente:
        return {QStringLiteral("Em estabelecimento da empregadora"),
                u("Em empresa onde a empregadora presta serviço"), u("Em via pública"), u("Em área rural"),
                QStringLiteral("Outros")};
    case ListaCAT::LadoAtingido:
        return {QStringLiteral("Ignorado"), QStringLiteral("Direito"), QStringLiteral("Esquerdo")};
    case ListaCAT::Aposentado:
    case ListaCAT::Afastamento:
    case ListaCAT::RegistroPolicial:
    case ListaCAT::HouveMorte:
    case ListaCAT::HouveInternacao:
    case ListaCAT::AfastadoTratamento:
        return simNao;
    }
    // Reached only for a value outside the enumeration; callers then get an empty list.
    return {};
}

// Spaces around the code are trimmed; a non-numeric or out-of-range code yields an empty string.
// Example: " 2 " with TipoCAT gives "Comunicação de Óbito", while "3" gives empty.
QString TextoCAT(ListaCAT lista, const QString& codigo) {
    bool numero = false;
    const int i = codigo.trimmed().toInt(&numero);
    const QStringList itens = ItensCAT(lista);
    return numero && i >= 0 && i < itens.size() ? itens.at(i) : QString();
}

// Unlike TextoCAT, any code other than exactly "0" reads as Não; "0" matches Sim's index in the
// yes/no lists.
QString SimNaoCAT(const QString& codigo) { return codigo == QLatin1String("0") ? QStringLiteral("Sim") : u("Não"); }

QString RotuloDoctoEmpregador(const QString& tipo) { return u("Nº do ") + SiglaDoctoEmpregador(tipo); }

// Type "0" is CPF and "2" is CEI; every other value falls to CNPJ.
QString SiglaDoctoEmpregador(const QString& tipo) {
    if (tipo == QLatin1String("0"))
        return QStringLiteral("CPF");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("CEI");
    return QStringLiteral("CNPJ");
}

// Uses the same type split as SiglaDoctoEmpregador, so label, acronym and mask always agree for
// one type.
QString MascaraDoctoEmpregador(const QString& tipo) {
    if (tipo == QLatin1String("0"))
        return QStringLiteral("999.999.999-99;0; ");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("99.999.99999/9-9;0; ");
    return QStringLiteral("99.999.999/9999-99;0; ");
}

// Gives 11 zeros for CPF and 12 for CEI, and an empty string for the CNPJ types.
QString NumeroInicialDoctoEmpregador(const QString& tipo) {
    if (tipo == QLatin1String("0"))
        return QString(11, QLatin1Char('0'));
    if (tipo == QLatin1String("2"))
        return QString(12, QLatin1Char('0'));
    return {};
}

}  // namespace care
