/*
 * Builds a payables listing. The constructor turns a FiltroTitulos into WHERE conditions and bound
 * parameters, opens the query, and lays out a page header, an optional group header and footer,
 * one detail line per title and a grand-total summary. The grouping choice sets both the leading
 * ORDER BY column and the group key, so rows with the same key arrive together. The detail hook
 * adds each title's net value and count to the group and grand totals. The group header resets the
 * group pair, and the report's BeforePrint resets all four so each print starts from zero.
 */
#include "finance/UPTitulos.h"

#include <QStringList>
#include <QVariantMap>

#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace finance {

namespace {

using common::u;

// Printable width in millimetres. The title, rules, date and page block, and the common footer are
// placed against it.
constexpr double kLarguraTitulos = 190;

// The payables statement; the first paying cheque and the looked-up names come with each title.
const char* const kSelecaoPagar =
    "SELECT CTAPAG.CODDOCTOINT,CTAPAG.CODDOCTO,CTAPAG.PARCELA,CTAPAG.CODFOR AS CODCLIFOR,CTAPAG.CODNF,"
    "CTAPAG.CODCTAINT,CTAPAG.CODCENTROCUSTO,CTAPAG.CODCONTAGRUPO,CTAPAG.CODCONTASUB,CTAPAG.CODPGTO,"
    "CTAPAG.DTAVENCIMENTO,CTAPAG.VLRTOTAL,CTAPAG.VLRDESCONTO,CTAPAG.VLRJUROS,CTAPAG.DTAEMISSAO,CTAPAG.HISTORICO,"
    "CTAPAG.STATUS,FORNECED.NOME,CONTAGRU.DESCRICAO AS DSC_CONTAGRUPO,CONTASUB.DESCRICAO AS DSC_CONTASUB,"
    "CTABANCO.BANCONOME AS NOMEBANCO,CENTCUST.DESCRICAO AS DSC_CENTROCUSTO,"
    "(SELECT CHEQUES.NROCHEQUE FROM CHEQUES WHERE CHEQUES.CODCHEQUEINT = (SELECT MIN(CT.CODCHEQUEINT) FROM CHEQTITU CT "
    "INNER JOIN CHEQUES C2 ON C2.CODCHEQUEINT = CT.CODCHEQUEINT WHERE CT.CODDOCTOINT = CTAPAG.CODDOCTOINT AND "
    "C2.STATUS IN ('1','4'))) AS NROCHEQUE "
    "FROM CTAPAG LEFT OUTER JOIN CONTAGRU ON CTAPAG.CODCONTAGRUPO = CONTAGRU.CODCONTAGRUPO "
    "LEFT OUTER JOIN CONTASUB ON CTAPAG.CODCONTASUB = CONTASUB.CODCONTASUB "
    "LEFT OUTER JOIN CTABANCO ON CTABANCO.CODCTAINT = CTAPAG.CODCTAINT "
    "LEFT OUTER JOIN CENTCUST ON CENTCUST.CODCENTROCUSTO = CTAPAG.CODCENTROCUSTO "
    "INNER JOIN FORNECED ON CTAPAG.CODFOR = FORNECED.CODFOR";

// A grouping: the key column decides where a group breaks, the text column what its header prints,
// and the ordering column keeps equal keys together.
struct Agrupamento {
    const char* coluna;  // the group's key in the rows
    const char* texto;   // what its header prints
    const char* ordem;   // the ordering column in the statement
};

// Maps the filter's grouping choice to its columns. Cost centre and bank account break on their
// codes but print their descriptions, so two entries with the same description stay separate
// groups. Any other value returns nulls, meaning no grouping.
Agrupamento agrupamentoTitulos(int agrupado) {
    switch (agrupado) {
    case AgrupaData: return {"DTAVENCIMENTO", "DTAVENCIMENTO", "CTAPAG.DTAVENCIMENTO"};
    case AgrupaFornecedor: return {"NOME", "NOME", "FORNECED.NOME"};
    case AgrupaPlanoConta: return {"DSC_CONTAGRUPO", "DSC_CONTAGRUPO", "CONTAGRU.DESCRICAO"};
    case AgrupaSubconta: return {"DSC_CONTASUB", "DSC_CONTASUB", "CONTASUB.DESCRICAO"};
    case AgrupaCentroCusto: return {"CODCENTROCUSTO", "DSC_CENTROCUSTO", "CTAPAG.CODCENTROCUSTO"};
    case AgrupaContaBancaria: return {"CODCTAINT", "NOMEBANCO", "CTAPAG.CODCTAINT"};
    default: return {nullptr, nullptr, nullptr};
    }
}

// Label height follows the point size at 0.45 mm per point: 8 points give 3.6 mm and 12 points
// give 5.4 mm.
report::Label& textoTitulos(report::Band& b, const QString& nome, double esquerda, double topo, double largura,
                            const QString& texto = {}, double pontos = 8, bool negrito = false) {
    auto& l = b.AddLabel(nome, QRectF(esquerda, topo, largura, pontos * 0.45), texto);
    l.Font.pointSize = pontos;
    l.Font.bold = negrito;
    return l;
}

// One column of the listing. The same entry places both the header caption and the detail cell,
// and direita right-aligns both.
struct ColunaTitulos {
    const char* titulo;
    double esquerda;
    double largura;
    bool direita;
};
// Seven columns, by index. The detail hook writes celulas[0] to celulas[6] in this order, so
// reordering here means reordering there.
const ColunaTitulos kColunasTitulos[] = {{"Fornecedor", 0, 60, false},  {"Dt.Vencto", 61, 18, false},
                                         {"Subconta", 80, 40, false},   {"Valor", 121, 20, true},
                                         {"Título", 143, 17, false},    {"Dt.Emissão", 161, 17, false},
                                         {"Cheque", 179, 11, false}};

// Names run QRLbCab1 to QRLbCab7 plus the suffix. The group header passes "G" so its copy does not
// clash with the page header's names.
void cabecalhosTitulos(report::Band& b, double topo, const QString& sufixo) {
    int i = 0;
    for (const ColunaTitulos& c : kColunasTitulos) {
        auto& l = textoTitulos(b, QStringLiteral("QRLbCab%1%2").arg(++i).arg(sufixo), c.esquerda, topo, c.largura,
                               u(c.titulo), 8, true);
        if (c.direita)
            l.Alignment = Qt::AlignRight;
    }
}

// A null date prints as an empty string instead of a formatted value.
QString dataTitulos(const db::Field& f) {
    return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// Each filter present adds one condition, joined by AND, and one parameter; absent filters add
// nothing. An empty filter therefore lists every payable that has a supplier row, since the join
// to FORNECED is inner.
TQRListFrmTitulos::TQRListFrmTitulos(common::Sessao& sessao, const FiltroTitulos& f)
    : common::FormRelatorio(sessao), QryTitulo(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    Title = u("Vesk - Financeiro - Títulos");
    QStringList condicoes;
    QVariantMap valores;
    if (f.fornecedor) {
        condicoes << QStringLiteral("CTAPAG.CODFOR = :CODFOR");
        valores.insert(QStringLiteral("CODFOR"), *f.fornecedor);
    }
    if (!f.grupo.isEmpty()) {
        condicoes << QStringLiteral("CTAPAG.CODCONTAGRUPO = :GRUPO");
        valores.insert(QStringLiteral("GRUPO"), f.grupo);
    }
    if (!f.subconta.isEmpty()) {
        condicoes << QStringLiteral("CTAPAG.CODCONTASUB = :SUB");
        valores.insert(QStringLiteral("SUB"), f.subconta);
    }
    if (f.centroCusto) {
        condicoes << QStringLiteral("CTAPAG.CODCENTROCUSTO = :CENTRO");
        valores.insert(QStringLiteral("CENTRO"), *f.centroCusto);
    }
    if (f.contaBancaria) {
        condicoes << QStringLiteral("CTAPAG.CODCTAINT = :CONTA");
        valores.insert(QStringLiteral("CONTA"), *f.contaBancaria);
    }
    // With atrasados, only the end date bounds the due date, so every earlier title is included
    // too. Otherwise both ends are inclusive. FINAL is bound in both cases, INICIAL only in the
    // second.
    if (f.periodo()) {
        if (f.atrasados) {
            condicoes << QStringLiteral("CTAPAG.DTAVENCIMENTO <= :FINAL");
        } else {
            condicoes << QStringLiteral("CTAPAG.DTAVENCIMENTO >= :INICIAL AND CTAPAG.DTAVENCIMENTO <= :FINAL");
            valores.insert(QStringLiteral("INICIAL"), f.inicial);
        }
        valores.insert(QStringLiteral("FINAL"), f.final);
    }
    const Agrupamento g = agrupamentoTitulos(f.agrupado);
    // The group's column leads the ORDER BY so the group header sees each key in one run, followed
    // by due date and internal code. Example: grouping by supplier orders by FORNECED.NOME, then
    // CTAPAG.DTAVENCIMENTO, then CTAPAG.CODDOCTOINT.
    QryTitulo.SQL << QString::fromLatin1(kSelecaoPagar)
                  << (condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")))
                  << QStringLiteral(" ORDER BY ") + (g.ordem ? QString::fromLatin1(g.ordem) + QStringLiteral(",")
                                                             : QString()) +
                         QStringLiteral("CTAPAG.DTAVENCIMENTO, CTAPAG.CODDOCTOINT");
    // Parameters are bound after the SQL text is set, using the names the conditions used.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        QryTitulo.ParamByName(it.key()) = it.value();
    QryTitulo.Open();
    DataSet = &QryTitulo;

    // Ungrouped, the column headers sit in the page header under the rule at 14 mm, so the band is
    // 21 mm tall. Grouped, the headers move to the group header and the page header is 16 mm.
    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), g.coluna ? 16 : 21);
    auto& titulo = textoTitulos(cab, QStringLiteral("QRLbTitulo"), 0, 1, kLarguraTitulos,
                                u("Relatório de Títulos a Pagar"), 12, true);
    titulo.Alignment = Qt::AlignHCenter;
    QRLbPeriodo = &textoTitulos(cab, QStringLiteral("QRLbPeriodo"), 40, 8, kLarguraTitulos - 80, QString(), 9);
    QRLbPeriodo->Alignment = Qt::AlignHCenter;
    // The period line reads "Até" plus the end date for an overdue listing, or "start a end"
    // otherwise. With no period it stays empty.
    if (f.periodo())
        QRLbPeriodo->Caption = f.atrasados ? u("Até ") + f.final.toString(QStringLiteral("dd/MM/yyyy"))
                                           : f.inicial.toString(QStringLiteral("dd/MM/yyyy")) + u(" a ") +
                                                 f.final.toString(QStringLiteral("dd/MM/yyyy"));
    auto& agora = cab.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(kLarguraTitulos - 40, 1, 40, 4),
                                           report::SysData::DateTime);
    auto& pagina = cab.Add<report::SysData>(QStringLiteral("QRSysData2"), QRectF(kLarguraTitulos - 40, 6, 40, 4),
                                            report::SysData::PageNumber, QStringLiteral("Page "));
    for (report::TextControl* t : {static_cast<report::TextControl*>(&agora), static_cast<report::TextControl*>(&pagina)}) {
        t->Font.pointSize = 8;
        t->Alignment = Qt::AlignRight;
    }
    cab.Add<report::Shape>(QStringLiteral("QRShapeCab"), QRectF(0, 14, kLarguraTitulos, 0.3), report::Shape::HorizontalLine);
    if (!g.coluna)
        cabecalhosTitulos(cab, 16, QString());

    report::Band* grupo = nullptr;
    if (g.coluna) {
        grupo = &AddGroupHeader(QStringLiteral("QRGroup1"), 11, QString::fromLatin1(g.coluna));
        const QString campoTexto = QString::fromLatin1(g.texto);
        auto& rotulo = textoTitulos(*grupo, QStringLiteral("QRLbGrupo"), 0, 0.5, kLarguraTitulos, QString(), 9, true);
        cabecalhosTitulos(*grupo, 6, QStringLiteral("G"));
        // Prints the group's text column, formatting dates as dd/MM/yyyy, and zeroes the group
        // count and total so the footer shows only this group's titles.
        grupo->BeforePrint = [this, &rotulo, campoTexto](report::Band&, bool&) {
            const db::Field& campo = QryTitulo[campoTexto];
            rotulo.Caption = campo.IsNull() ? QString()
                                            : (campo.DataType() == db::FieldType::Date ? dataTitulos(campo) : campo.AsString());
            totalGrupo_ = db::Currency();
            qtdeGrupo_ = 0;
        };
    }

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 4.5);
    report::Label* celulas[7] = {};
    for (int i = 0; i < 7; ++i) {
        const ColunaTitulos& c = kColunasTitulos[i];
        celulas[i] = &textoTitulos(det, QStringLiteral("QRLbDet%1").arg(i + 1), c.esquerda, 0, c.largura);
        if (c.direita)
            celulas[i]->Alignment = Qt::AlignRight;
    }
    // Suppresses the line when the query has no rows. Otherwise it fills the seven cells and adds
    // the net value to both totals.
    det.BeforePrint = [this, celulas](report::Band&, bool& imprime) {
        if (QryTitulo.IsEmpty()) {
            imprime = false;
            return;
        }
        const auto v = [this](const char* campo) { return QryTitulo[QString::fromLatin1(campo)].AsCurrency(); };
        // A payable's net value; interest is not counted.
        const db::Currency liquido = v("VLRTOTAL") - v("VLRDESCONTO");
        celulas[0]->Caption = QryTitulo[QStringLiteral("NOME")].AsString();
        celulas[1]->Caption = dataTitulos(QryTitulo[QStringLiteral("DTAVENCIMENTO")]);
        celulas[2]->Caption = QryTitulo[QStringLiteral("DSC_CONTASUB")].AsString();
        celulas[3]->Caption = common::FormataMoeda(liquido);
        // The title shows document and instalment: CODDOCTO 1234 with PARCELA " 2 " prints
        // "1234/2", and a blank instalment prints just "1234".
        const QString parcela = QryTitulo[QStringLiteral("PARCELA")].AsString().trimmed();
        celulas[4]->Caption = QryTitulo[QStringLiteral("CODDOCTO")].AsString() +
                              (parcela.isEmpty() ? QString() : QLatin1Char('/') + parcela);
        celulas[5]->Caption = dataTitulos(QryTitulo[QStringLiteral("DTAEMISSAO")]);
        celulas[6]->Caption = QryTitulo[QStringLiteral("NROCHEQUE")].AsString();
        totalGrupo_ += liquido;
        totalGeral_ += liquido;
        ++qtdeGrupo_;
        ++qtdeGeral_;
    };

    // Adds the caption, count and value of a total band. qtde and total are taken by reference and
    // read in the band's hook, so the captions show the sums accumulated up to that print, not the
    // zeros present at construction.
    const auto totais = [this](report::Band& b, const QString& sufixo, const QString& texto, const int& qtde,
                               const db::Currency& total) {
        textoTitulos(b, QStringLiteral("QRLbTotal") + sufixo, 80, 1, 25, texto, 8, true);
        auto& n = textoTitulos(b, QStringLiteral("QRLbQtde") + sufixo, 105, 1, 14, QString(), 8, true);
        n.Alignment = Qt::AlignRight;
        auto& valor = textoTitulos(b, QStringLiteral("QRLbValor") + sufixo, 121, 1, 20, QString(), 8, true);
        valor.Alignment = Qt::AlignRight;
        b.Add<report::Shape>(QStringLiteral("QRShape") + sufixo, QRectF(80, 0.3, 61, 0.3), report::Shape::HorizontalLine);
        b.BeforePrint = [&n, &valor, &qtde, &total](report::Band&, bool&) {
            n.Caption = QString::number(qtde);
            valor.Caption = common::FormataMoeda(total);
        };
    };
    // Only a grouped listing gets a group footer. The "Grupo" and "Geral" suffixes keep the two
    // sets of control names apart.
    if (grupo)
        totais(AddGroupFooter(*grupo, QStringLiteral("QRBandGroupFooter"), 7), QStringLiteral("Grupo"), u("Total:"),
               qtdeGrupo_, totalGrupo_);
    totais(AddBand(report::BandType::Summary, QStringLiteral("QRBand1"), 7), QStringLiteral("Geral"), u("Total Geral:"),
           qtdeGeral_, totalGeral_);
    // Resets every counter before a print, so running the report again does not add to the
    // previous run's totals.
    BeforePrint = [this](report::Report&) {
        totalGeral_ = totalGrupo_ = db::Currency();
        qtdeGeral_ = qtdeGrupo_ = 0;
    };
    // Adds the common footer, sized to the listing's width.
    common::AdicionaRodapeTimbrado(*this, kLarguraTitulos);
}

}  // namespace finance
