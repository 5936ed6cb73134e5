#pragma once

#include "common/FormRelatorio.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace care {

// "Demonstrativo NTEP": the CID-10 ranges presumed work-related for one activity, grouped by chapter, on A4
// portrait. The activity is the CNAE register's current class while that register is open, else the current
// company's; the company's name and document print only in the second case. Preview only.
class TQRListFrmDem_NTEP : public common::FormRelatorio {
public:
    explicit TQRListFrmDem_NTEP(common::Sessao& sessao);

    db::Query& QryCIDCNAE;
    report::Label* QRLbNomeEmpresa = nullptr;
    report::Label* QRLbNroDocto = nullptr;
    report::Label* QRLbCNAE = nullptr;
    report::Label* QRLbSAT = nullptr;
};

}  // namespace care
