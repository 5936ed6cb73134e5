/*
 * Builds the collections the golden remittance files were written from and asks the registered
 * bank handler for their lines; TitulosCedente7 fills the collection, then RemessaDoBanco reads
 * it.
 */
#include "ContasCedente7.h"

#include "banking/Registro.h"

using namespace banking;

namespace exemplos {

void TitulosCedente7(TcbCobranca& c, const Conta& conta, bool tres) {
    Cobranca(c, laCNAB400);
    TcbTitulo t1, t2, t3;
    Titulo1(t1, conta, "1234567");
    Titulo2(t2, conta, "42");
    Titulo3(t3, conta, "2");
    // Each título gets the processing date of the golden headers before Adicionar stores its own
    // copy.
    for (TcbTitulo* t : {&t1, &t2, &t3})
        t->DataProcessamento = QDate(2026, 1, 15);
    c.Titulos.Adicionar(t1);
    if (!tres)
        return;
    c.Titulos.Adicionar(t2);
    c.Titulos.Adicionar(t3);
}

QStringList RemessaDoBanco(TcbCobranca& c) {
    QStringList linhas;
    // The handler is chosen by the bank code of the first título, so the collection must hold at
    // least one; with no handler the list comes back empty.
    const auto banco = Registro::Sistema().Procurar(c.Titulos.GetItem(0).Cedente.ContaBancaria.Banco.Codigo(),
                                                    Operacao::GerarRemessa);
    if (banco)
        banco->GerarRemessa(c, linhas);
    return linhas;
}

}  // namespace exemplos
