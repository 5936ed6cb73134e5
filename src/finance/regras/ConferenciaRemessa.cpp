#include "finance/regras/ConferenciaRemessa.h"

#include <QHash>
#include <QSet>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "common/Utf8.h"
#include "finance/regras/GeracaoCobranca.h"
#include "platform/db/Currency.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

using common::u;

// The fields a remittance file takes from a receivable, named alike in the work table and in CTAREC.
const QString kCampos = QStringLiteral(
    "CodDoctoInt, CodDocto, Parcela, CodCli, TipoCliente, CodNF, DtaEmissao, DtaVencimento, VlrTotal, VlrContrib, "
    "VlrISS, VlrIR, VlrDesconto, VlrTxBanco, VlrJuros, Carteira, BoletoImpressao, NossoNumero");

// The amounts in the net value's order: the value, then what it adds, then what it deducts; with the receivable
// form's captions.
constexpr int kValores = 7;
const std::array<const char*, kValores> kCamposValor{"VlrTotal",  "VlrTxBanco", "VlrJuros",   "VlrContrib",
                                                     "VlrISS",    "VlrIR",      "VlrDesconto"};
const std::array<const char*, kValores> kRotulosValor{"Valor Total",   "Taxas Bancárias", "Juros Cobrado",
                                                      "Cofins/PIS/CSLL", "Valor do ISS",    "Valor do IR",
                                                      "Valor Desconto"};

// A receivable as the file would carry it: the work row the clerk chose, or the title as it is now. Its values as
// read, so that two are compared before anything is formatted: only a título that differs is put into words.
struct Titulo {
    std::optional<int> codDocto, codCli, codNF;
    QString parcela, tipoCliente, carteira, boleto, nossoNumero;
    QDate emissao, vencimento;
    std::array<db::Currency, kValores> valores{};

    db::Currency liquido() const {
        return valores[0] + valores[1] + valores[2] - (valores[3] + valores[4] + valores[5] + valores[6]);
    }
    bool operator==(const Titulo&) const = default;
};

std::optional<int> inteiro(const db::Field& f) { return f.IsNull() ? std::nullopt : std::optional(f.AsInteger()); }
// The stored day itself (AsDate makes a local date-time first, which costs most of reading a row here).
QDate data(const db::Field& f) { return f.Value().toDate(); }
// A number as its field writes it; empty when there is none.
QString texto(const std::optional<int>& n) { return n ? QString::number(*n) : QString(); }

// The fields of a dataset over kCampos, found once.
struct CamposTitulo {
    explicit CamposTitulo(const db::DataSet& ds)
        : codDoctoInt(ds[QStringLiteral("CodDoctoInt")]), codDocto(ds[QStringLiteral("CodDocto")]),
          parcela(ds[QStringLiteral("Parcela")]), codCli(ds[QStringLiteral("CodCli")]),
          tipoCliente(ds[QStringLiteral("TipoCliente")]), codNF(ds[QStringLiteral("CodNF")]),
          emissao(ds[QStringLiteral("DtaEmissao")]), vencimento(ds[QStringLiteral("DtaVencimento")]),
          carteira(ds[QStringLiteral("Carteira")]), boleto(ds[QStringLiteral("BoletoImpressao")]),
          nossoNumero(ds[QStringLiteral("NossoNumero")]) {
        for (int i = 0; i < kValores; ++i)
            valores[i] = &ds[QString::fromLatin1(kCamposValor[i])];
    }
    Titulo le() const {
        Titulo t{inteiro(codDocto),     inteiro(codCli),       inteiro(codNF),       parcela.AsString(),
                 tipoCliente.AsString(), carteira.AsString(), boleto.AsString(),    nossoNumero.AsString(),
                 data(emissao),         data(vencimento),     {}};
        for (int i = 0; i < kValores; ++i)
            t.valores[i] = valores[i]->AsCurrency();
        return t;
    }
    const db::Field& codDoctoInt;
    const db::Field& codDocto;
    const db::Field& parcela;
    const db::Field& codCli;
    const db::Field& tipoCliente;
    const db::Field& codNF;
    const db::Field& emissao;
    const db::Field& vencimento;
    const db::Field& carteira;
    const db::Field& boleto;
    const db::Field& nossoNumero;
    std::array<const db::Field*, kValores> valores{};
};

// The title as it is now, with what only the title holds.
struct TituloAgora {
    Titulo titulo;
    std::optional<int> conta;
    QString status;
    QDate remessa;
};

QString mostrado(const QString& valor) { return valor.trimmed().isEmpty() ? u("em branco") : valor.trimmed(); }
QString mostrado(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : u("em branco");
}
QString devedor(const Titulo& t) {
    return mostrado(texto(t.codCli)) + (t.tipoCliente == QLatin1String("0") ? u(" (Prestadora)") : QString());
}
QString impressao(const QString& boleto) {
    if (boleto == QLatin1String("0"))
        return u("Pelo banco");
    if (boleto == QLatin1String("1"))
        return u("Pela empresa");
    return mostrado(boleto);
}
QString situacao(const QString& status) {
    if (status == QLatin1String("0"))
        return u("Em carteira");
    if (status == QLatin1String("1"))
        return u("Cobrança bancária");
    if (status == QLatin1String("2"))
        return u("Em cartório");
    return mostrado(status);
}

// The account as the wizard lists it ("BANCO ITAU - Agência: 0057 - Conta: 12345-7").
QString descricaoConta(db::Connection& conexao, const QString& codCtaInt) {
    if (codCtaInt.trimmed().isEmpty())
        return u("em branco");
    db::Query q(&conexao);
    q.SQL << QStringLiteral("select BancoNome, AgenciaCodigo, AgenciaDigito, ContaNumero, ContaDigito from CtaBanco "
                            "where CodCtaInt = :COD");
    q.ParamByName(QStringLiteral("COD")) = codCtaInt.toInt();
    q.Open();
    if (q.Eof())
        return codCtaInt;
    const auto t = [&q](const char* f) { return q[QString::fromLatin1(f)].AsString().trimmed(); };
    return DescricaoContaBancaria(t("BancoNome"), t("AgenciaCodigo"), t("AgenciaDigito"), t("ContaNumero"),
                                  t("ContaDigito"));
}

// "Dt.Vencimento 25/03/2026, agora 05/04/2026; ..." for every value that differs.
QStringList diferencas(const Titulo& antes, const Titulo& agora) {
    QStringList d;
    const auto compara = [&d](const QString& rotulo, const QString& a, const QString& b) {
        if (a != b)
            d << rotulo + QLatin1Char(' ') + a + u(", agora ") + b;
    };
    compara(u("Número Título"), mostrado(texto(antes.codDocto)), mostrado(texto(agora.codDocto)));
    compara(u("Parc."), mostrado(antes.parcela), mostrado(agora.parcela));
    compara(u("Cliente"), devedor(antes), devedor(agora));
    compara(u("Nota Fiscal"), mostrado(texto(antes.codNF)), mostrado(texto(agora.codNF)));
    compara(u("Dt. Emissão"), mostrado(antes.emissao), mostrado(agora.emissao));
    compara(u("Dt.Vencimento"), mostrado(antes.vencimento), mostrado(agora.vencimento));
    // The value the bank is told is the net one the wizard showed; when that stayed, a part that moved is named.
    if (antes.liquido() != agora.liquido())
        compara(u("Valor"), antes.liquido().toString(2), agora.liquido().toString(2));
    else
        for (int i = 0; i < kValores; ++i)
            compara(u(kRotulosValor[i]), antes.valores[i].toString(2), agora.valores[i].toString(2));
    compara(u("Carteira"), mostrado(antes.carteira), mostrado(agora.carteira));
    compara(u("Impressão boleto"), impressao(antes.boleto), impressao(agora.boleto));
    compara(u("Nosso Número"), mostrado(antes.nossoNumero), mostrado(agora.nossoNumero));
    return d;
}

QString nomeTitulo(const Titulo& t) {
    const QString parcela = t.parcela.trimmed();
    return texto(t.codDocto) + (parcela.isEmpty() ? QString() : QLatin1Char('/') + parcela);
}

// Where a receivable no longer in CTAREC went: settled into the movements (with the day it was paid), or removed.
QString destino(db::Connection& conexao, int codDoctoInt) {
    db::Query q(&conexao);
    q.SQL << QStringLiteral("select DtaEfetiva from CTAMOV where CodDoctoInt = :COD");
    q.ParamByName(QStringLiteral("COD")) = codDoctoInt;
    q.Open();
    if (q.Eof())
        return u("foi excluído");
    const QDate efetiva = q[QStringLiteral("DtaEfetiva")].AsDate();
    return efetiva.isValid() ? u("foi baixado em ") + mostrado(efetiva) : u("foi baixado");
}

}  // namespace

QStringList MarcaEConfereRemessa(db::Connection& conexao, const QString& tabela, int codCtaInt, const QDate& hoje) {
    // Each receivable is marked first: from its mark on this unit holds it, so what is read next is what the
    // file and the mark will stand for until the unit ends. The work rows are read once, as they are marked.
    db::Query trabalho(&conexao);
    trabalho.SQL << QStringLiteral("select ") + kCampos + QStringLiteral(" from ") + tabela +
                        QStringLiteral(" order by DtaVencimento, CodDoctoInt");
    trabalho.Open();
    struct Escolhido {
        int cod;
        Titulo titulo;
    };
    std::vector<Escolhido> escolhidos;
    db::Query marca(&conexao);
    marca.SQL << QStringLiteral(
        "update CTAREC set Status = '1', DtaRemessa = :DTA where CodDoctoInt = :COD and Status = '0'");
    QSet<int> naoMarcados;
    {
        const CamposTitulo escolhido(trabalho);
        for (trabalho.First(); !trabalho.Eof(); trabalho.Next()) {
            const int cod = escolhido.codDoctoInt.AsInteger();
            escolhidos.push_back({cod, escolhido.le()});
            marca.ParamByName(QStringLiteral("DTA")) = hoje;
            marca.ParamByName(QStringLiteral("COD")) = cod;
            marca.ExecSQL();
            if (marca.RowsAffected() != 1)
                naoMarcados.insert(cod);
        }
    }
    trabalho.Close();

    db::Query atual(&conexao);
    atual.SQL << QStringLiteral("select ") + kCampos +
                     QStringLiteral(", CodCtaInt, Status, DtaRemessa from CTAREC where CodDoctoInt in "
                                    "(select CodDoctoInt from ") +
                     tabela + QLatin1Char(')');
    atual.Open();
    QHash<int, TituloAgora> agora;
    agora.reserve(qsizetype(escolhidos.size()));
    {
        const CamposTitulo campos(atual);
        const db::Field& conta = atual[QStringLiteral("CodCtaInt")];
        const db::Field& status = atual[QStringLiteral("Status")];
        const db::Field& remessa = atual[QStringLiteral("DtaRemessa")];
        for (atual.First(); !atual.Eof(); atual.Next())
            agora.insert(campos.codDoctoInt.AsInteger(),
                         {campos.le(), inteiro(conta), status.AsString(), data(remessa)});
    }
    atual.Close();

    QStringList frases;
    for (const Escolhido& e : escolhidos) {
        const auto nome = [&e] { return u("O Título ") + nomeTitulo(e.titulo); };
        const auto t = agora.constFind(e.cod);
        if (t == agora.cend()) {
            frases << nome() + u(" não está mais em aberto no Contas a Receber: ") + destino(conexao, e.cod) +
                          QLatin1Char('.');
            continue;
        }
        if (naoMarcados.contains(e.cod)) {
            const QString como = t->status == QLatin1String("1")
                                     ? u("já enviado ao Banco") +
                                           (t->remessa.isValid() ? u(" em ") + mostrado(t->remessa) : QString())
                                     : u("Situação ") + situacao(t->status);
            frases << nome() + u(" não está mais em aberto no Contas a Receber: ") + como + QLatin1Char('.');
            continue;
        }
        // As the clerk chose it, as nearly every título is: nothing to put into words.
        if (e.titulo == t->titulo && t->conta == codCtaInt)
            continue;
        QStringList d = diferencas(e.titulo, t->titulo);
        if (t->conta != codCtaInt)
            d << u("Conta Bancária ") + descricaoConta(conexao, QString::number(codCtaInt)) + u(", agora ") +
                     descricaoConta(conexao, texto(t->conta));
        if (!d.isEmpty())
            frases << nome() + u(" foi alterado depois de selecionado: ") + d.join(QStringLiteral("; ")) +
                          QLatin1Char('.');
    }
    return frases;
}

}  // namespace finance
