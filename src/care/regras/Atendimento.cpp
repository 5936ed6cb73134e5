/*
 * Attendance routines that share the session's attendance tables and system parameters. One
 * rebuilds the doctors' query for a list kind, one picks that kind for a credentialed provider,
 * and one appends the clinical exam, code 0, to the attendance's exams with its catalogue price
 * and coverage.
 */
#include "care/regras/Atendimento.h"

#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ExamesAtendimento.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace care {

namespace {

// The form of address joins the name only when there is one: a null or empty Tratamento leaves the bare name
// (string concatenation, never "+", which adds numbers on the server engine).
const char* const kMedicosSelect =
    "SELECT CodUsuario, Nome, CASE WHEN Tratamento IS NULL OR Tratamento = '' THEN Nome "
    "ELSE Tratamento || ' ' || Nome END AS NomeCompleto FROM Usuarios WHERE ";
// Every variant ends with this filter: doctors flagged as coordinator or examiner, ordered by
// name.
const char* const kMedicosFim = "TipoUsuario = 'M' AND (MedCoord = 'S' OR MedExam = 'S') ORDER BY Nome";

QString parametroAtendimento(common::Sessao& sessao, const char* campo) {
    return sessao.ParametrosSistema()[QString::fromLatin1(campo)].AsString();
}

}  // namespace

void DefineMedicos(db::Query& medicos, ListaMedicos lista, int credenciada) {
    medicos.Close();
    QString sql = QString::fromLatin1(kMedicosSelect);
    if (lista == ListaMedicos::DaCredenciada)
        sql += QStringLiteral("CodCredenciada = :CRED AND UsuarioC = '0' AND ");
    else if (lista == ListaMedicos::Internos)
        sql += QStringLiteral("UsuarioC = '1' AND ");
    sql += QString::fromLatin1(kMedicosFim);
    medicos.SQL = QStringList{sql};
    if (lista == ListaMedicos::DaCredenciada)
        medicos.ParamByName(QStringLiteral("CRED")).SetAsInteger(credenciada);
}

ListaMedicos MedicosDoAtendimento(common::Sessao& sessao, int credenciada) {
    // A credenciada of 0, or a MedCredenciada parameter other than "0", gives every doctor;
    // otherwise the list is limited to that credentialed provider's doctors.
    if (credenciada == 0 || parametroAtendimento(sessao, "MedCredenciada") != QLatin1String("0"))
        return ListaMedicos::Todos;
    return ListaMedicos::DaCredenciada;
}

bool IncluiExameClinico(common::Sessao& sessao) {
    db::Query catalogo(&sessao.DBConecDBVesk);
    catalogo.SQL << QStringLiteral("SELECT VlrExame FROM EXAMES WHERE CodExame = 0");
    catalogo.Open();
    // With no code 0 row in the catalogue, nothing is appended and the caller gets false.
    if (catalogo.IsEmpty())
        return false;
    const db::Currency preco = catalogo.FieldByName(QStringLiteral("VlrExame")).AsCurrency();
    catalogo.Close();
    BlocoAtendimento& a = sessao.Atendimento();
    db::Table& exames = a.TbExameAso;
    if (!exames.Active())
        exames.Open();
    exames.Append();
    exames[QStringLiteral("CodExame")].SetAsInteger(0);
    exames[QStringLiteral("PPP")].SetAsString(QStringLiteral("1"));
    // Only exam type "2" takes its validity from the ValidDemissional parameter; other types leave
    // Validade as appended.
    if (a.TbExameCli[QStringLiteral("TipoExVovezedezir")].AsString() == QLatin1String("2"))
        exames[QStringLiteral("Validade")].SetAsString(parametroAtendimento(sessao, "ValidDemissional"));
    // Coverage and value are set on the appended row before Post writes it.
    DefineValorCoberturaExame(sessao, a.ExamesAtendimento, preco);
    exames.Post();
    return true;
}

}  // namespace care
