/*
 * Fills the CID10 table for the CID-10 tests. Six fixed rows are inserted one by one through
 * insertRow, then one recursive SQL insert adds generated rows until the table holds `total` rows.
 * The fixed rows carry the codes, accents and sex values the tests search for.
 */
#pragma once

#include <QString>
#include <QVariantList>

#include "platform/db/Database.h"

// A CID-10 table as the classification fills it: a few known diseases under "A" (accented descriptions, each
// sex restriction) and generated rows "B000" onwards up to `total` rows.
inline void PreencheCID10(db::Database& banco, int total = 14000) {
    const struct {
        const char* codigo;
        const char* descricao;
        const char* sexo;
    } conhecidas[] = {
        {"A000", "Cólera devida a Vibrio cholerae 01, biót. cholerae", "5"},
        {"A001", "Cólera devida a Vibrio cholerae 01, biót. El Tor", "5"},
        {"A009", "Cólera não especificada", "5"},
        {"A010", "Febre tifóide", "5"},
        {"A150", "Tuberculose pulmonar", "5"},
        {"A34", "Tétano obstétrico", "3"},
    };
    // The field order must match the value order in each insertRow call below and the column list
    // of the generated INSERT.
    const QStringList campos{"CID10", "OPC", "CAP", "DESCR", "RESTRSEXO"};
    for (const auto& d : conhecidas)
        banco.insertRow(QStringLiteral("CID10"), campos,
                        {QString::fromUtf8(d.codigo), QStringLiteral("1"), QStringLiteral("I"),
                         QString::fromUtf8(d.descricao), QString::fromLatin1(d.sexo)});
    // For example, a total of 14000 leaves 13994 generated rows and a total of 20 leaves 14. At
    // six or fewer nothing is generated, but all six fixed rows are still there.
    const int geradas = total - int(std::size(conhecidas));
    // n counts i from 0 to geradas - 1. The code is the letter char(66 + i / 1000) followed by i %
    // 1000 in three digits, so i = 0 gives "B000", i = 999 gives "B999" and i = 1000 gives "C000".
    // Generated rows get CAP "II", where the fixed rows have "I".
    if (geradas > 0)
        banco.exec(QStringLiteral(
                       "INSERT INTO CID10 (CID10, OPC, CAP, DESCR, RESTRSEXO) "
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                       "SELECT char(66 + i / 1000) || printf('%03d', i % 1000), '1', 'II', "
                       "'DOENCA DE TESTE ' || printf('%05d', i), '1' FROM n"),
                   {geradas});
}
