/*
 * Finds the CNAE activity whose NTEP ranges are shown and builds the query for those ranges. The
 * activity comes from the open CNAE register's current row, else from the current client. Its
 * description and SAT percentage are read from the register row or looked up by code.
 */
#include "care/AtividadeNTEP.h"

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/OpenForms.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

// Codes of four characters or fewer are returned unchanged. For example, "25110" becomes "2511-0".
QString AtividadeNTEP::Formatado() const {
    if (codigo.size() <= 4)
        return codigo;
    return codigo.left(4) + QLatin1Char('-') + codigo.mid(4);
}

AtividadeNTEP AtividadeParaNTEP(common::Sessao& sessao) {
    AtividadeNTEP a;
    db::Table& cnae = sessao.Catalogos().TbCNAE;
    // The register counts only while form "FrmCNAE" is open and its table is active; otherwise the
    // client's code is used.
    a.doCadastro = sessao.Formularios().exists(QStringLiteral("FrmCNAE")) && cnae.Active();
    a.codigo = common::SoNumeros(a.doCadastro ? cnae[QStringLiteral("CodCNAE")].AsString()
                                          : sessao.Cadastros().TbClientes[QStringLiteral("CodCNAE")].AsString());
    // With no digits at all, the activity is returned with an empty description and pctSAT 0.
    if (a.codigo.isEmpty())
        return a;
    if (a.doCadastro) {
        a.descricao = cnae[QStringLiteral("Descricao")].AsString();
        a.pctSAT = cnae[QStringLiteral("PctSAT")].AsFloat();
        return a;
    }
    // The client's code is looked up in table CNAE. With no row, descricao stays empty and pctSAT
    // stays 0.
    const auto linha = sessao.Banco()
                           .select(QStringLiteral("SELECT Descricao, PctSAT FROM CNAE WHERE CodCNAE = ?"), {a.codigo})
                           .rows;
    if (!linha.isEmpty()) {
        a.descricao = linha.first().value(0).toString();
        a.pctSAT = linha.first().value(1).toDouble();
    }
    return a;
}

// The order is by chapter then first category when porCapitulo is set, else by the two range
// bounds.
QString ConsultaFaixasNTEP(bool porCapitulo) {
    // The interval is text joined with "||": "+" would add the codes as numbers on either engine.
    return QStringLiteral(
               "SELECT CIDCNAE.CAT1 || ' - ' || CIDCNAE.CAT2 AS INTERVALO, CIDINTER.CAP AS CAP, "
               "(SELECT MIN(CID10CAP.DESCR) FROM CID10CAP WHERE CID10CAP.CAP = CIDINTER.CAP) AS DESCR "
               "FROM CIDCNAE INNER JOIN CIDINTER ON CIDCNAE.CAT1 = CIDINTER.CAT1 AND CIDCNAE.CAT2 = CIDINTER.CAT2 "
               "WHERE CIDCNAE.CNAE = :CNAE ORDER BY ") +
           (porCapitulo ? QStringLiteral("CIDINTER.CAP, CIDCNAE.CAT1") : QStringLiteral("CIDCNAE.CAT1, CIDCNAE.CAT2"));
}

}  // namespace care
