#pragma once

#include <gtest/gtest.h>

#include "banking/Registro.h"
#include "banking/Titulo.h"

// The slip codes of a título against those worked by hand, as every bank's table of cases checks them: the
// nosso-número digit, the free field, the 44-digit code, the typeable line and the slip texts.
namespace exemplos {

inline void ConferirCodigos(const banking::TcbTitulo& t, const char* codigoBanco, const char* digitoNossoNumero,
                            const char* campoLivre, const char* codigoBarra, const char* linhaDigitavel,
                            const banking::TextosBoleto& esperados) {
    const auto banco = banking::Registro::Sistema().Procurar(codigoBanco, banking::Operacao::GetCampoLivreCodigoBarra);
    ASSERT_TRUE(banco);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), digitoNossoNumero);
    EXPECT_EQ(banco->GetCampoLivreCodigoBarra(t), campoLivre);
    const auto codigo = t.GetCodigoBarra();
    EXPECT_EQ(codigo->CodigoBarra, codigoBarra);
    EXPECT_EQ(codigo->GetLinhaDigitavel(), linhaDigitavel);
    const banking::TextosBoleto textos = t.TextosDoBoleto();
    EXPECT_EQ(textos.AgenciaCodigoCedente, esperados.AgenciaCodigoCedente);
    EXPECT_EQ(textos.NossoNumero, esperados.NossoNumero);
    EXPECT_EQ(textos.Carteira, esperados.Carteira);
    EXPECT_EQ(textos.EspecieDocumento, esperados.EspecieDocumento);
}

}  // namespace exemplos
