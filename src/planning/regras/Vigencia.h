#pragma once

#include <QDate>
#include <QString>

namespace db {
class DataSet;
}

namespace planning {

// What the validity of a planning is read from: the company's status (CLIENTES.Status) and the planning row
// (the company's CliAdAdm row or a workplace's PostoTra row).
struct DatasVigencia {
    QString statusCliente;
    QString planejOcup;
    QDate dtaVisPPRA, dtaPPRA, dtaValPPRA;
    QDate dtaVisPCMSO, dtaPCMSO, dtaValPCMSO;
};

// Reads the planning row's dates; `statusCliente` is the company's Status.
DatasVigencia LeDatasVigencia(const db::DataSet& planejamento, const QString& statusCliente);

// The validity of a planning as the wizard shows it.
struct Vigencia {
    QString legenda;           // "fev 2006 / fev 2007", "ATENÇÂO s/ Data" or "Sem Contrato"
    bool vermelha = false;     // red caption (else blue)
    bool vencida = false;      // past its end: changes may be refused (VigenciaVencida 1)
    int tipo = 0;              // 2 while a PCMSO is planned (TipoVigencia)
    QDate inicio;              // DtaInicioVigencia; null without a start
    QDate fim;                 // DtaFimVigencia; the start plus one year when the row has no validity date
};

// The validity on the working date `hoje`: a PPRA planning (PlanejOcup "0") runs from its PPRA date (or survey
// date) to its PPRA validity, a PCMSO planning ("2") likewise on its PCMSO dates; without a validity date it
// lasts one year (29/02 ends on 28/02). It expires the day after its end. A company served without a contract
// (Status "2") never expires.
Vigencia MostraVigencia(const DatasVigencia& planejamento, const QDate& hoje);

}  // namespace planning
