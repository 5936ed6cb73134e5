#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace db {
class Database;
}

// What the company's planning prescribes for one employee (the exams and the risks of its current occupation
// and of the open sub-locations of it), the workplaces to choose among, the PPP's manual final date and where a
// PPP file is stored. No window: the employee form shows and filters these.
namespace registers {

// The employee's current occupation.
struct OcupacaoAtual {
    int codCli = 0;
    int codFunc = 0;
    int codSetor = 0;
    int codFuncao = 0;
    QDate inicio;
};

// One planned exam: the workplace whose planning gave it (0 = head office), its code and description, and the
// planning's values (kinds "Admissional" ... "RetTrabalho", periodicities, validity) by field name.
struct ProcedimentoPlanejado {
    int codPosto = 0;
    int codExame = 0;
    QString procedimento;
    QVariantMap valores;
};
// The head office's exams, then those of each open sub-location not listed yet (the head office wins).
QList<ProcedimentoPlanejado> ProcedimentosPlanejados(db::Database& banco, const OcupacaoAtual& o);
// The planning column of an exam kind (1 "Admissional" ... 5 "Retorno ao Trabalho"); empty for another number.
QString ColunaTipoExame(int tipo);
// Whether the exam is asked for that kind at that workplace (0: the head office's and every sub-location's).
bool ProcedimentoVale(const ProcedimentoPlanejado& p, int tipo, int codPosto);

// One planned agent printed on the ASO.
struct RiscoPlanejado {
    int codPosto = 0;
    int codRisco = 0;
    int codAgRisco = 0;
    QVariant intensidade1, intensidade2;
};
// The head office's agents whose own and whose risk's ASO flag are "0"; with `comSublocacoes`, also those of
// each open sub-location whose workplace's and own ASO flag are "0"; each risk and agent once.
QList<RiscoPlanejado> RiscosExistentes(db::Database& banco, const OcupacaoAtual& o, bool comSublocacoes);

// The company's workplaces by name, with the head office added as "Matriz (trade name)".
QList<std::pair<int, QString>> PostosDaEmpresa(db::Database& banco, int codCli, const QString& fantasia);

// The manual PPP final date as typed: an error message, or empty when it may be used.
QString VerificaDataFinalPPP(const QString& texto, const QDate& inicioOcupacao, QDate* data);

// The PPP file of one employee: documents folder / "PPP(s)" / company (trade name, or its code) /
// "<name> (<code>).pdf". Stored names never leave the folder; namesakes keep their own files; the same
// employee's file is replaced.
QString ArquivoPPP(const QString& pastaDocumentos, const QString& fantasia, int codCli, const QString& nome,
                   int codFunc);

}  // namespace registers
