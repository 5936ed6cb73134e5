/*
 * Builds the back of the customised record as a single full-page band 260 high. It reuses the
 * front's header with the exam type marks, number and date switched off, adds two centred heading
 * lines and draws six identical blank follow-up blocks in a loop.
 */
#include "care/UPFClini_VersoPers.h"

#include <array>

#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace care {

using common::u;

TQRFrmVerso_Pers::TQRFrmVerso_Pers(common::Sessao& sessao, const common::OpcoesRelatorio& o,
                                   FonteRegistroFicha registro)
    : PaginaFichaClinica(sessao, ModoFicha::Registro, o, std::move(registro)) {
    Title = QStringLiteral("Verso da Ficha Clínica");
    auto& pag = PaginaInteira(260);
    Cabecalho(pag, 26, false);
    // The back carries the employee only: no exam type, number or date.
    QRLbTipoExVovezedezir->Tag = -1;
    // FindControl's result is used without a check, so the header must have created QRLbTipo1 to
    // QRLbTipo5.
    for (int i = 0; i < 5; ++i) {
        Cab.Marcas[i]->Enabled = false;
        pag.FindControl(QStringLiteral("QRLbTipo%1").arg(i + 1))->Enabled = false;
    }
    Cab.QRLbNumero->Enabled = false;
    Cab.QRLbData->Enabled = false;
    QRLbTipoExVovezedezir->Box = QRectF(60, 16, 70, 8);
    Texto(pag, QStringLiteral("QRLbMedicina"), {50, 1, 140, 5}, u("Medicina  do  Trabalho  e  Saúde  Ocupacioal"), true,
          10)
        .Alignment = Qt::AlignHCenter;
    Texto(pag, QStringLiteral("QRLbPrograma"), {50, 7, 140, 5}, u("Programa de Controle Médico de Saúde Vovezedezir"),
          true, 9)
        .Alignment = Qt::AlignHCenter;

    static constexpr std::array<const char*, 7> marcas{"(  )  Admissional", "(  )  Demissional",
                                                       "(  )  Mudança de Função", "(  )  Retorno ao Trabalho",
                                                       "(  )  Periódico", "(  )  APTO", "(  )  INAPTO"};
    // The blocks are 34 apart and 32 high, leaving a gap of 2: block 1 starts at 56 and block 6
    // spans 226 to 258, inside the band's 260.
    for (int b = 0; b < 6; ++b) {
        const double y = 56 + 34.0 * b;
        const QString n = QString::number(b + 1);
        pag.Add<report::Shape>(QStringLiteral("QRShapeBloco") + n, QRectF(0, y, 190, 32), report::Shape::Rectangle);
        // m % 5 picks the column and m / 5 the row: the five exam types fill the first row at x 2,
        // 40, 78, 116 and 154, and APTO and INAPTO sit 5 lower at x 2 and 40.
        for (int m = 0; m < 7; ++m)
            Texto(pag, QStringLiteral("QRLbBloco%1Marca%2").arg(b + 1).arg(m + 1),
                  {2 + 38.0 * (m % 5), y + 2 + 5.0 * (m / 5), 36, 4}, u(marcas[std::size_t(m)]));
        // The date line sits on the second row, to the right of the APTO and INAPTO marks.
        Texto(pag, QStringLiteral("QRLbBloco") + n + QStringLiteral("Data"), {78, y + 7, 50, 4},
              QStringLiteral("Data  ___\\___\\_______"));
        Texto(pag, QStringLiteral("QRLbBloco") + n + QStringLiteral("Obs"), {2, y + 13, 20, 4}, QStringLiteral("Obs:"),
              true);
    }
    Liga(pag);
}

}  // namespace care
