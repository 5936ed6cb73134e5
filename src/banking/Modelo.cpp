/*
 * Implements the field-by-field copies of the slip's parts and the rules of a bank code. Each
 * Assign copies plain values and calls the nested parts' own Assign, and TcbCedente copies its
 * person part first. TcbBanco normalises its code on every set, computes the check digit itself
 * and asks the registry's handler only for the name.
 */
#include "banking/Modelo.h"

#include "banking/Digitos.h"
#include "banking/Formatacao.h"
#include "banking/Registro.h"

namespace banking {

void TcbEndereco::Assign(const TcbEndereco& o) {
    Rua = o.Rua;
    Numero = o.Numero;
    Complemento = o.Complemento;
    Bairro = o.Bairro;
    Cidade = o.Cidade;
    Estado = o.Estado;
    CEP = o.CEP;
    EMail = o.EMail;
}

// Goes through SetCodigo, so the target stores the code in the same normalised form.
void TcbBanco::Assign(const TcbBanco& o) { SetCodigo(o.Codigo()); }

void TcbBanco::SetCodigo(const QString& valor) {
    const QString codigo = FormatarCampo(valor, 3, false, u'0');
    // "0", "00" and "" all pad to "000" and are stored as empty, so Digito and Nome then see no
    // code.
    codigo_ = codigo == QStringLiteral("000") ? QString() : codigo;
}

QString TcbBanco::Digito() const { return codigo_.isEmpty() ? QString() : Modulo11(codigo_, 9, false); }

QString TcbBanco::Nome() const {
    // Exigir raises banking::Erro with the looked-up code in place of %s; an empty code is looked
    // up as "000".
    const auto manipulador = Registro::Sistema().Exigir(codigo_, Operacao::GetNomeBanco,
                                                        u"O banco %s não está disponível",
                                                        u"O nome do banco %s não está disponível");
    return manipulador->GetNomeBanco();
}

void TcbContaBancaria::Assign(const TcbContaBancaria& o) {
    Banco.Assign(o.Banco);
    CodigoAgencia = o.CodigoAgencia;
    DigitoAgencia = o.DigitoAgencia;
    NumeroConta = o.NumeroConta;
    DigitoConta = o.DigitoConta;
    NomeCliente = o.NomeCliente;
}

void TcbPessoa::Assign(const TcbPessoa& o) {
    TipoInscricao = o.TipoInscricao;
    NumeroCPFCGC = o.NumeroCPFCGC;
    Nome = o.Nome;
    Endereco.Assign(o.Endereco);
    ContaBancaria.Assign(o.ContaBancaria);
}

void TcbCedente::Assign(const TcbCedente& o) {
    // The person part (document, name, address, account) is copied before the payee's own code.
    TcbPessoa::Assign(o);
    CodigoCedente = o.CodigoCedente;
    DigitoCodigoCedente = o.DigitoCodigoCedente;
}

}  // namespace banking
