#pragma once

// Texts as long as their fields take, for the tests that check a print shows whole what a user typed.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include "platform/db/Database.h"

namespace textos_longos {

// `largura` characters of capitals and spaces opening with `semente` (a word that tells the value apart in a
// print), never ending in a blank.
inline QString texto(int largura, const QString& semente) {
    static const QString palavras = QStringLiteral(
        " MANUTENCAO PREVENTIVA DE PRENSAS HIDRAULICAS E LINHAS DE SOLDA ROBOTIZADA DA UNIDADE INDUSTRIAL DO VALE "
        "DO PARAIBA COM ATENDIMENTO EM TURNOS ALTERNADOS");
    QString t = semente;
    while (t.size() < largura)
        t += palavras;
    t = t.left(largura);
    if (t.endsWith(QLatin1Char(' ')))
        t[t.size() - 1] = QLatin1Char('X');
    return t;
}

// Ten sentences, as a doctor writes a note or a prescription.
inline QString dezFrases() {
    QStringList frases;
    for (int i = 1; i <= 10; ++i)
        frases << QStringLiteral("Item %1: tomar um comprimido de seis em seis horas, com agua, depois das refeicoes, "
                                 "por sete dias seguidos, sem interromper.")
                      .arg(i);
    return frases.join(QLatin1Char(' '));
}

// `campo` of each row of `tabela` made `largura` long, opening with `prefixo`, the row's `chave` and a "Z" (a word
// that tells the row's value apart); the values written, in the rows' order.
inline QStringList alonga(db::Database& b, const QString& tabela, const QString& chave, const QString& campo,
                          int largura, const QString& prefixo) {
    QStringList valores;
    for (const QVariantList& linha : b.select(QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(chave, tabela)).rows) {
        valores << texto(largura, prefixo + linha.value(0).toString().remove(QLatin1Char(' ')) + QLatin1Char('Z'));
        b.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(tabela, campo, chave), {valores.back(), linha.value(0)});
    }
    return valores;
}

// A field to lengthen: its table, the key that tells rows apart, its width and the word its values open with.
struct CampoLongo {
    const char* tabela;
    const char* chave;
    const char* campo;
    int largura;
    const char* prefixo;
};

// What most prints show of a company and its provider, each field as wide as the register takes.
inline std::vector<CampoLongo> camposDaEmpresa() {
    return {{"CLIENTES", "CodCli", "Nome", 70, "EMPRESA"},         {"CLIENTES", "CodCli", "Endereco_F", 50, "RUA"},
            {"CLIENTES", "CodCli", "Bairro_F", 20, "BAIRRO"},      {"CLIENTES", "CodCli", "Cidade_F", 25, "CIDADE"},
            {"CNAE", "CodCNAE", "Descricao", 100, "ATIVIDADE"},    {"EXAMES", "CodExame", "Descricao", 80, "EXAME"},
            {"Prestado", "CodPrestadora", "Nome", 60, "PRESTADORA"}, {"Prestado", "CodPrestadora", "Endereco", 50, "AVENIDA"},
            {"Prestado", "CodPrestadora", "Bairro", 20, "BAIRROP"}, {"Prestado", "CodPrestadora", "Cidade", 25, "CIDADEP"}};
}

// Every field of `campos` lengthened in every row; the values written.
inline QStringList alongaTodos(db::Database& b, const std::vector<CampoLongo>& campos) {
    QStringList valores;
    for (const CampoLongo& c : campos)
        valores << alonga(b, QString::fromLatin1(c.tabela), QString::fromLatin1(c.chave), QString::fromLatin1(c.campo),
                          c.largura, QString::fromLatin1(c.prefixo));
    return valores;
}

}  // namespace textos_longos
