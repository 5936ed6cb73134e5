/*
 * Draws the two annexes as a baseline for the benchmark and returns how many pages and texts each
 * produced. Each function reads everything first: one ordered statement gives the rows to print,
 * and further statements fill hashes keyed by the rows' leading codes joined with '/'. Then it
 * walks the rows, matches them to the hashes and queues texts and lines into a PlainBands. The
 * PlainBands places each band on the current page or opens a new page with its header. Every
 * statement binds CodCli 1 and CodPosto 0, except the damages statement, which reads every place.
 */
#pragma once
// The plain way of the planning documents bench's two annexes, over its company 1 (head office): the rows read by
// joined statements, the texts drawn in the annexes' own bands and fonts straight into a QPdfWriter.
#include <QColor>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "PlainBands.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "reports/regras/TextosPlanejamento.h"

// The plain way of the risk annex: the place's agents read by one joined statement in the printing order, their
// lists (sources, EPIs, measures, damages, conclusions, the levels' measures) by one statement each into maps;
// the same texts drawn in the same bands as the annex's three reports, into one PDF. Its pages and texts.
struct PlainFeito {
    // Copied from PlainBands when the document ends: pages opened, and non-empty texts drawn,
    // including those of headers and footers.
    int paginas = 0, textos = 0;
};

// Has two placeholders that callers bind as {1, 0}; callers append further conditions with " AND
// ...".
inline const QString kLugarPlain = QStringLiteral(" WHERE x.CodCli = ? AND x.CodPosto = ?");

// Joins the string form of the first n columns with '/'. For example, a row starting 3, 7, 2, 11
// gives "3/7/2/11" when n is 4. Lists and printed rows are matched by equal keys, so both sides
// must use the same number of leading columns.
inline QString chavePlain(const QVariantList& v, int n) {
    QStringList partes;
    for (int i = 0; i < n; ++i)
        partes << v.at(i).toString();
    return partes.join(QLatin1Char('/'));
}

// Groups column `chave` of each row under the key formed by the columns before it, keeping the
// statement's row order within each key. The default bindings fit kLugarPlain's two placeholders;
// a statement without them must pass {}.
inline QHash<QString, QStringList> listaPlain(db::Database& banco, const QString& sql, int chave,
                                       const QVariantList& valores = {1, 0}) {
    QHash<QString, QStringList> h;
    for (const QVariantList& v : banco.select(sql, valores).rows)
        h[chavePlain(v, chave)] << v.at(chave).toString();
    return h;
}

// Builds three parts in one PDF, each starting on a new page: the agents grouped by sector,
// function and risk; a table of noise grades per sector; and the equipment used.
inline PlainFeito plainAnexo(db::Database& banco, const QString& arquivo) {
    // Every list statement selects these four columns first, so chavePlain(row, 4) on a list row
    // equals chavePlain(a, 4) on an agent row.
    const QString chaveAgente = QStringLiteral("x.CodSetor, x.CodFuncao, x.CodRisco, x.CodAgRisco");
    // The row is read by column index further down (4 is the sector name, 5 the function, 11 the
    // agent, 12 the risk and 31 the environment). The ORDER BY keeps each sector's, function's and
    // risk's rows next to each other, and the neighbour comparisons below depend on that.
    const db::ResultSet agentes = banco.select(
        QStringLiteral(
            "SELECT x.CodSetor, x.CodFuncao, x.CodRisco, x.CodAgRisco, s.Descricao, fu.Descricao, f.QtdeFunc, "
            "f.CodCBO, f.TempoExposicao, f.AtividadePPRA, fo.AtividadePPRA, g.Descricao, r.Descricao, r.Cor, "
            "r.TipoRisco, g.TipoLimite, u.Descricao, x.TempoExposicao, x.TipoExposicao, x.GrauRisco, t.Descricao, "
            "x.Intensidade1, x.Intensidade2, g.Limite, x.CodEquipamento, x.CodEPC, x.EficazEPC, e.Descricao, "
            "q.Descricao, q.Fabricante, q.Modelo, so.ObsAmbiente FROM AGRISCOP x "
            "JOIN SETORTRA st ON st.CodCli = x.CodCli AND st.CodPosto = x.CodPosto AND st.CodSetor = x.CodSetor "
            "AND st.PPRA = '0' AND st.Status = '0' "
            "JOIN FUNCAOST f ON f.CodCli = x.CodCli AND f.CodPosto = x.CodPosto AND f.CodSetor = x.CodSetor AND "
            "f.CodFuncao = x.CodFuncao AND f.PPRA = '0' AND f.Status = '0' "
            "JOIN TRISCOP tr ON tr.CodCli = x.CodCli AND tr.CodPosto = x.CodPosto AND tr.CodSetor = x.CodSetor AND "
            "tr.CodFuncao = x.CodFuncao AND tr.CodRisco = x.CodRisco AND tr.PPRA = '0' "
            "JOIN RISCOS r ON r.CodRisco = x.CodRisco AND r.PPRA = '0' "
            "LEFT JOIN SETORES s ON s.CodSetor = x.CodSetor LEFT JOIN FUNCOES fu ON fu.CodFuncao = x.CodFuncao "
            "LEFT JOIN STObs so ON so.CodCli = x.CodCli AND so.CodPosto = x.CodPosto AND so.CodSetor = x.CodSetor "
            "LEFT JOIN STFCObs fo ON fo.CodCli = x.CodCli AND fo.CodPosto = x.CodPosto AND fo.CodSetor = x.CodSetor "
            "AND fo.CodFuncao = x.CodFuncao "
            "LEFT JOIN AGRISCOS g ON g.CodRisco = x.CodRisco AND g.CodAgRisco = x.CodAgRisco "
            "LEFT JOIN Unidades u ON u.CodUnid = g.CodUnid LEFT JOIN Tecnicas t ON t.CodTec = x.CodTec "
            "LEFT JOIN EPC e ON e.CodEPC = x.CodEPC LEFT JOIN Equipame q ON q.CodEquipamento = x.CodEquipamento") +
            kLugarPlain +
            QStringLiteral(" AND x.PPRA = '0' ORDER BY st.Ordem, x.CodSetor, fu.Descricao, x.CodFuncao, x.CodRisco, "
                           "x.CodAgRisco"),
        {1, 0});
    // With three arguments the statement reads "SELECT <key>, c.Descricao FROM tabela x LEFT JOIN
    // cat c ON c.codigo = x.codigo" plus the place filter. The value column is therefore index 4.
    const auto catalogo = [&](const char* tabela, const char* cat, const char* codigo) {
        return listaPlain(banco,
                          QStringLiteral("SELECT %4, c.Descricao FROM %1 x LEFT JOIN %2 c ON c.%3 = x.%3")
                                  .arg(QString::fromLatin1(tabela), QString::fromLatin1(cat),
                                       QString::fromLatin1(codigo), chaveAgente) +
                              kLugarPlain + QStringLiteral(" ORDER BY %1, x.%2").arg(chaveAgente, QString::fromLatin1(codigo)),
                          4);
    };
    // Sources, propagation means and penetration routes, listed per agent.
    const auto fontes = catalogo("CLIFONTG", "FontGera", "CodFontGera");
    const auto meios = catalogo("CLIMEIOP", "MeioProp", "CodMeioProp");
    const auto vias = catalogo("CLIVIAPE", "ViaPenet", "CodViaPenet");
    // Keyed only by CodRisco/CodAgRisco, so any place's agent with the same risk and agent codes
    // shares these damages.
    const auto danos = listaPlain(banco,
                                  QStringLiteral("SELECT d.CodRisco, d.CodAgRisco, d.CID10 || ' - ' || c.DESCR FROM "
                                                 "AgRisCID d LEFT JOIN CID10 c ON c.CID10 = d.CID10 ORDER BY "
                                                 "d.CodRisco, d.CodAgRisco, d.CID10"),
                                  2, {});
    // Three lists per agent, filled in step, one entry per EPI row, so the three memo columns stay
    // line-aligned.
    QHash<QString, QStringList> epiTipos, epiEficaz, epiCA;
    for (const QVariantList& e : banco.select(QStringLiteral("SELECT ") + chaveAgente +
                                                  QStringLiteral(", te.Descricao, x.EficazEPI, p.CA FROM EPIAG x LEFT "
                                                                 "JOIN EPI p ON p.CodEPI = x.CodEPI LEFT JOIN TipoEPI "
                                                                 "te ON te.CodTipoEPI = p.CodTipoEPI") +
                                                  kLugarPlain + QStringLiteral(" ORDER BY ") + chaveAgente +
                                                  QStringLiteral(", x.CodEPI"),
                                              {1, 0})
                                     .rows) {
        const QString k = chavePlain(e, 4);
        epiTipos[k] << e.at(4).toString();
        // An empty EficazEPI keeps an empty entry, "0" becomes "S" and anything else "N". The
        // empty entry still takes up its line, because memo places line i at i line spacings.
        epiEficaz[k] << (e.at(5).toString().isEmpty() ? QString()
                         : e.at(5).toString() == QLatin1String("0") ? QStringLiteral("S")
                                                                    : QStringLiteral("N"));
        epiCA[k] << e.at(6).toString();
    }
    // TipoAcoesMet '0' holds the measures of a single agent; the other types are read per level
    // below.
    const auto medidas = listaPlain(banco,
                                    QStringLiteral("SELECT ") + chaveAgente +
                                        QStringLiteral(", am.Descricao FROM CLIACMET x LEFT JOIN AcoesMet am ON "
                                                       "am.CodAcoesMet = x.CodAcoesMet") +
                                        kLugarPlain + QStringLiteral(" AND x.TipoAcoesMet = '0' ORDER BY ") +
                                        chaveAgente + QStringLiteral(", x.CodAcoesMet"),
                                    4);
    // Has no ORDER BY, and only the first conclusion of each agent is printed.
    const auto conclusoes = listaPlain(banco, QStringLiteral("SELECT ") + chaveAgente +
                                                  QStringLiteral(", x.Conclusao FROM AgConclu x") + kLugarPlain, 4);
    // The key is type/sector/function/risk. Lookups put "1/", "2/" or "3/" in front and leave the
    // risk, or the function and risk, empty. They therefore match only rows whose missing codes
    // read as empty strings.
    const auto medidasNivel = listaPlain(banco,
                                         QStringLiteral("SELECT x.TipoAcoesMet, x.CodSetor, x.CodFuncao, x.CodRisco, "
                                                        "am.Descricao FROM CLIACMET x LEFT JOIN AcoesMet am ON "
                                                        "am.CodAcoesMet = x.CodAcoesMet") +
                                             kLugarPlain + QStringLiteral(" AND x.TipoAcoesMet <> '0'"),
                                         4);

    // Portrait with a 10 mm margin and a 13 mm footer, so the body ends at 297 - 10 - 13 = 274 mm,
    // where the footer draws its line.
    PlainBands pdf(arquivo, false, 10, 13);
    const PlainBands::Fonte f7 = pdf.fonte(7, false), f7b = pdf.fonte(7, true), f8 = pdf.fonte(8, false),
                            f8b = pdf.fonte(8, true), f9 = pdf.fonte(9, false), f9b = pdf.fonte(9, true),
                            f10 = pdf.fonte(10, false), f10b = pdf.fonte(10, true), f11b = pdf.fonte(11, true),
                            f12b = pdf.fonte(12, true), f13b = pdf.fonte(13, true), f14b = pdf.fonte(14, true);
    // Body width in mm; starting 10 mm from the left edge, it leaves 10 mm on the right of the 210
    // mm A4 page.
    constexpr double L = 190;
    // Shared by the header and novaParte: the part being printed and how many pages of it have
    // opened.
    int parte = 1, paginaDaParte = 0;
    // Runs from PlainBands::abrePagina with the band being built set aside, so whatever it queues
    // is drawn by its own fixo calls. Its return value is the y in mm where the page's body
    // starts.
    pdf.cabecalho = [&](PlainBands& p, int pagina) {
        ++paginaDaParte;
        p.texto(42, 1, L - 84, f14b, QStringLiteral("PPRA"), Qt::AlignHCenter);
        p.texto(42, 9, L - 84, f10, QStringLiteral("Programa de Prevenção de Riscos Ambientais"), Qt::AlignHCenter);
        p.texto(L - 40, 1, 40, f11b, QStringLiteral("ANEXO I"), Qt::AlignRight);
        p.texto(L - 40, 9, 40, f10, QStringLiteral("Pag.%1").arg(pagina), Qt::AlignRight);
        p.linha(0, 17, L, 0);
        // Draws what is queued at a band top of 10 mm, so the rule queued at 17 lands at 27 mm.
        p.fixo(10);
        // Later pages of a part skip the part's title. Part 1 still keeps its body 4 mm lower than
        // the other parts.
        if (paginaDaParte > 1)
            return parte == 1 ? 34.0 : 30.0;
        // The first page of a part draws the part's title at 30 mm and pushes the body below it.
        if (parte == 1) {
            p.texto(0, 1, L, f13b, QStringLiteral("Reconhecimento e Avaliação de Riscos"), Qt::AlignHCenter);
            p.fixo(30);
            return 39.0;
        }
        if (parte == 2) {
            p.texto(0, 1, L, f12b, QStringLiteral("Análise dos Dados Técnicos Obtidos por Setor"), Qt::AlignHCenter);
            // Uses the same x positions as the part 2 rows drawn below, so headings sit over their
            // cells.
            const char* const titulos[] = {"Setor", "Ruído", "iluminamento", "Temperatura"};
            const double esquerda[] = {0, 100, 130, 160};
            for (int i = 0; i < 4; ++i)
                p.texto(esquerda[i], 10, i == 0 ? 98 : 30, f9b, QString::fromUtf8(titulos[i]));
            p.fixo(30);
            return 46.0;
        }
        p.texto(0, 1, L, f12b, QStringLiteral("Equipamentos Utilizados nas Avaliações"), Qt::AlignHCenter);
        p.fixo(30);
        return 40.0;
    };
    // Puts a rule at 274.5 mm, just under the body's end.
    pdf.rodape = [&](PlainBands& p, int) {
        p.linha(0, 0.5, L, 0);
        p.fixo(274);
    };
    // Closing the page makes the next banda open a new one. The header then sees paginaDaParte 0
    // and the new `parte`, and draws the new part's title.
    const auto novaParte = [&](int n) {
        pdf.fechaParte();
        parte = n;
        paginaDaParte = 0;
    };
    // An empty list prints nothing, not even its title.
    const auto medidasBanda = [&](const QString& titulo, const QStringList& linhas) {
        if (linhas.isEmpty())
            return;
        pdf.texto(0, 0.5, L, f8b, titulo);
        pdf.memo(0, 5, L, f8, linhas);
        pdf.banda(10);
    };

    QMap<qint64, QString> grausRuido;  // the per-sector data of noise, the one unit the bench plans
    // A QMap keyed by sector code, so part 2 lists sectors in code order rather than the st.Ordem
    // order used in part 1.
    QMap<qint64, QString> nomesSetor;
    // Maps the data column from ColunaDadosObtidos to equipment codes in first-seen order without
    // repeats. The QMap puts column 1 first.
    QMap<int, QList<qint64>> equipamentos;
    const auto& linhas = agentes.rows;
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantList& a = linhas.at(i);
        // The previous and next rows tell where sector, function and risk groups begin and end.
        const QVariantList* antes = i > 0 ? &linhas.at(i - 1) : nullptr;
        const QVariantList* depois = i + 1 < linhas.size() ? &linhas.at(i + 1) : nullptr;
        // True only when the neighbour exists and its first n columns match: n 1 means the same
        // sector, 2 the same function and 3 the same risk. A missing neighbour gives false, so the
        // first row opens every heading and the last row closes every group.
        const auto mesmo = [](const QVariantList* o, const QVariantList& v, int n) {
            if (!o)
                return false;
            for (int c = 0; c < n; ++c)
                if (o->at(c) != v.at(c))
                    return false;
            return true;
        };
        const qint64 setor = a.at(0).toLongLong();
        // A new sector also records its name for part 2.
        if (!mesmo(antes, a, 1)) {
            nomesSetor.insert(setor, a.at(4).toString());
            pdf.texto(0, 1, 16, f10b, QStringLiteral("SETOR:"));
            pdf.texto(17, 1, L - 17, f10b, a.at(4).toString());
            pdf.linha(0, 6.5, L, 0);
            pdf.banda(7);
            pdf.texto(0, 0.5, L, f8b, QStringLiteral("Descrição do ambiente de Trabalho:"));
            // SkipEmptyParts drops blank lines, so they take no space in the memo.
            pdf.memo(0, 5, L, f8, a.at(31).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
            pdf.banda(10);
        }
        // A function heading prints whenever the sector or the function differs from the previous
        // row.
        if (!mesmo(antes, a, 2)) {
            pdf.texto(0, 1, 13, f9b, QStringLiteral("Cargo:"));
            pdf.texto(13, 1, 100, f9b, a.at(5).toString());
            pdf.texto(115, 1, 45, f8b, QStringLiteral("N.º Funcionários Expostos:"));
            pdf.texto(160, 1, 30, f8, a.at(6).toString());
            pdf.texto(0, 6.5, 10, f8b, QStringLiteral("CBO:"));
            pdf.texto(10, 6.5, 40, f8, a.at(7).toString());
            const QString tempo = reports::TempoComMascara(a.at(8).toString());
            pdf.texto(115, 6.5, 75, f8, QStringLiteral("Tempo de Exposição: ") + (tempo.isEmpty() ? QStringLiteral("NA") : tempo));
            pdf.banda(12);
            pdf.texto(0, 0.5, L, f8b, QStringLiteral("Descrição da Atividade"));
            pdf.memo(0, 5, L, f8, a.at(10).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
            pdf.banda(10);
        }
        // The agent key, used for every per-agent list below.
        const QString k = chavePlain(a, 4);
        pdf.texto(0, 1, 14, f8b, QStringLiteral("Agente:"));
        pdf.texto(14, 1, 110, f8, a.at(11).toString());
        // A non-blank Cor value fills both risk cells dark green. The fills are queued before the
        // texts and desenha draws in queue order, so the texts end up on top.
        const bool comCor = !a.at(13).toString().trimmed().isEmpty();
        pdf.preenche(126, 1, 12, 4.5, comCor ? QColor(Qt::darkGreen) : QColor(Qt::white));
        pdf.texto(126, 1, 12, f8b, QStringLiteral("Risco:"));
        pdf.preenche(138, 1, 52, 4.5, comCor ? QColor(Qt::darkGreen) : QColor(Qt::white));
        pdf.texto(138, 1, 52, f8, a.at(12).toString());
        const reports::Exposicao e = reports::TextoExposicao(a.at(17).toString(), a.at(18).toString());
        pdf.texto(0, 6, 34, f8b, e.comTempo ? QStringLiteral("Tempo de Exposição:") : QStringLiteral("Tipo Exposição:"));
        pdf.texto(34, 6, 100, f8, e.texto);
        pdf.banda(11);
        const QString unidade = a.at(16).toString().trimmed();
        // Keeps the sector's greatest GrauRisco, compared as strings. Between "2" and "3" the
        // sector keeps "3"; single-digit codes compare like numbers.
        if (reports::ColunaDadosObtidos(a.at(14).toString(), unidade) == 1) {
            QString& g = grausRuido[setor];
            if (g < a.at(19).toString())
                g = a.at(19).toString();
        }
        // Printed when any of the three lists has entries. The three memos sit side by side and
        // the band grows to the longest one.
        if (fontes.contains(k) || meios.contains(k) || vias.contains(k)) {
            pdf.texto(0, 0.5, 62, f8b, QStringLiteral("Fonte Geradora"));
            pdf.texto(64, 0.5, 62, f8b, QStringLiteral("Meios de Propagação"));
            pdf.texto(128, 0.5, 62, f8b, QStringLiteral("Via de Penetração"));
            pdf.memo(0, 5, 62, f8, fontes.value(k));
            pdf.memo(64, 5, 62, f8, meios.value(k));
            pdf.memo(128, 5, 62, f8, vias.value(k));
            pdf.banda(10);
        }
        const char* const titulosMedicao[] = {"Intensidade", "Limite", "Técnica Utilizada", "Grau de Risco"};
        // Intensity, limit, technique and grade, in the same order as the titles above.
        const QString valores[] = {
            reports::TextoIntensidade(a.at(15).toString(), a.at(21), a.at(22), unidade),
            reports::TextoLimite(a.at(15).toString(), a.at(23)), a.at(20).toString(),
            reports::NomeGrauRisco(a.at(19).toString())};
        // Four columns 47.5 mm apart fill the 190 mm width exactly (4 × 47.5).
        for (int c = 0; c < 4; ++c) {
            pdf.texto(c * 47.5, 0.5, 46, f8b, QString::fromUtf8(titulosMedicao[c]));
            pdf.texto(c * 47.5, 5, 46, f8, valores[c]);
        }
        pdf.banda(10);
        // Printed only when the agent has a CodEquipamento. The equipment is also listed for part
        // 3 when its data column is above 0.
        if (!a.at(24).isNull()) {
            pdf.texto(0, 0.5, 90, f8b, QStringLiteral("Equipamento utilizado na avaliação"));
            pdf.texto(92, 0.5, 48, f8b, QStringLiteral("Marca"));
            pdf.texto(142, 0.5, 48, f8b, QStringLiteral("Modelo"));
            pdf.texto(0, 5, 90, f8, a.at(28).toString());
            pdf.texto(92, 5, 48, f8, a.at(29).toString());
            pdf.texto(142, 5, 48, f8, a.at(30).toString());
            pdf.banda(10);
            const int coluna = reports::ColunaDadosObtidos(a.at(14).toString(), unidade);
            if (coluna > 0 && !equipamentos[coluna].contains(a.at(24).toLongLong()))
                equipamentos[coluna] << a.at(24).toLongLong();
        }
        // a.mid(2) drops sector and function, so the lookup uses risk/agent, for example "2/11",
        // as the damages hash does.
        const QStringList dano = danos.value(chavePlain(a.mid(2), 2));
        if (!dano.isEmpty()) {
            pdf.texto(0, 0.5, L, f8b, QStringLiteral("Possíveis Danos a Saúde Relacionados ao Agente"));
            pdf.memo(0, 5, L, f8, dano);
            pdf.banda(10);
        }
        const bool temEPC = !a.at(25).isNull();
        if (temEPC || epiTipos.contains(k)) {
            pdf.texto(0, 0.5, L, f8b, QStringLiteral("MEDIDAS DE CONTROLE EXISTENTES"));
            if (temEPC) {
                pdf.texto(0, 5, 55, f8b, QStringLiteral("Equipamento de Proteção Coletiva:"));
                pdf.texto(55, 5, 100, f8, a.at(27).toString());
                pdf.texto(157, 5, 24, f8b, QStringLiteral("Eficaz(S/N):"));
                pdf.texto(182, 5, 8, f8, a.at(26).toString() == QLatin1String("0") ? QStringLiteral("S") : QStringLiteral("N"));
            }
            // The band is 5 mm when only the title prints, because without an EPC there is no
            // second line.
            pdf.banda(temEPC ? 10 : 5);
        }
        if (epiTipos.contains(k)) {
            pdf.texto(0, 0.5, 120, f8b, QStringLiteral("Tipo do Equipamento"));
            pdf.texto(122, 0.5, 30, f8b, QStringLiteral("Eficaz(S/N)"));
            pdf.texto(154, 0.5, 36, f8b, QStringLiteral("Nº do CA"));
            pdf.memo(0, 5, 120, f8, epiTipos.value(k));
            pdf.memo(122, 5, 30, f8, epiEficaz.value(k));
            pdf.memo(154, 5, 36, f8, epiCA.value(k));
            pdf.banda(10);
        }
        medidasBanda(QStringLiteral("Medidas de Controle Propostas ao Agente"), medidas.value(k));
        // An agent without a conclusion gets an empty string here, and the blank check skips it.
        const QString conclusao = conclusoes.value(k).value(0);
        if (!conclusao.trimmed().isEmpty()) {
            pdf.texto(0, 0.5, L, f8b, QStringLiteral("CONCLUSÃO"));
            pdf.memo(0, 5, L, f8, conclusao.split(QLatin1Char('\n')));
            pdf.banda(10);
        }
        // Closes groups from the innermost out: the risk's measures when the next row is a
        // different risk, then the function's, then the sector's. The order is risk, function,
        // sector.
        if (!mesmo(depois, a, 3))
            medidasBanda(QStringLiteral("Medidas de Controle Propostas Relacionadas ao Risco: ") + a.at(12).toString(),
                         medidasNivel.value(QStringLiteral("1/") + chavePlain(a, 3)));
        if (!mesmo(depois, a, 2))
            medidasBanda(QStringLiteral("Medidas de Controle Propostas Relacionadas ao Cargo: ") + a.at(5).toString(),
                         medidasNivel.value(QStringLiteral("2/") + chavePlain(a, 2) + QStringLiteral("/")));
        if (!mesmo(depois, a, 1)) {
            medidasBanda(QStringLiteral("Medidas de Controle Propostas Relacionadas ao Setor: ") + a.at(4).toString(),
                         medidasNivel.value(QStringLiteral("3/") + chavePlain(a, 1) + QStringLiteral("//")));
            // Adds a 4 mm gap after each sector.
            pdf.banda(4);
        }
    }
    // The legend prints once, after the last agent, before part 2 begins.
    pdf.texto(0, 1, 18, f7b, QStringLiteral("Legenda: "));
    pdf.texto(18, 1, L - 18, f7,
              QStringLiteral("(NA) Não Aplicável          (BP) Baixa / Permanente  (BI) Baixa / Intermitente   (BE) "
                             "Baixa / Eventual     (MP) Média / Permanente"));
    pdf.texto(18, 6, L - 18, f7,
              QStringLiteral("(MI) Média / Intermitente  (ME) Média / Eventual      (AP)  Alta / Permanente    (AI) "
                             "Alta / Intermitente   (AE)  Alta / Eventual"));
    pdf.banda(14);

    novaParte(2);
    const char* const graus[] = {"NA", "Baixo", "Médio", "Alto", "Iminente"};
    for (auto it = nomesSetor.cbegin(); it != nomesSetor.cend(); ++it) {
        // A sector with no noise agent defaults to "0", which prints as "NA".
        const QString g = grausRuido.value(it.key(), QStringLiteral("0"));
        // Only a single digit is read: "3" gives 3 and prints "Alto". Longer or non-digit text
        // gives -1 and prints "NA".
        const int n = g.size() == 1 ? g.at(0).digitValue() : -1;
        // Only the noise column carries data; illumination and temperature always print "NA".
        const QString celulas[] = {it.value(), n >= 0 && n <= 4 ? QString::fromUtf8(graus[n]) : QStringLiteral("NA"),
                                   QStringLiteral("NA"), QStringLiteral("NA")};
        const double esquerda[] = {0, 100, 130, 160};
        for (int c = 0; c < 4; ++c) {
            pdf.texto(esquerda[c], 0.5, c == 0 ? 98 : 30, f8, celulas[c]);
            pdf.linha(esquerda[c], 5, c == 0 ? 98 : 30, 0);
        }
        pdf.banda(5.5);
    }

    // Part 3 gives each data column a heading. Column 1 is titled for noise and any other column
    // for illumination, and both share the same sentence below.
    novaParte(3);
    for (auto it = equipamentos.cbegin(); it != equipamentos.cend(); ++it) {
        pdf.texto(0, 1, L, f9b, it.key() == 1 ? QStringLiteral("Níveis de Pressão Sonora:") : QStringLiteral("Níveis de iluminamento:"));
        pdf.texto(0, 6.5, L, f8,
                  QStringLiteral("Para determinação dos níveis de pressão sonora, foram utilizados os seguintes "
                                 "equipamentos:"));
        pdf.banda(12);
        for (const qint64 codigo : it.value()) {
            // Runs one statement per equipment code. A code with no row gives an empty string,
            // which reserves a line but draws nothing.
            const db::ResultSet q = banco.select(QStringLiteral("SELECT Descricao FROM Equipame WHERE CodEquipamento = ?"),
                                                 {codigo});
            pdf.memo(4, 0.5, L - 4, f8, {q.rows.value(0).value(0).toString()});
            pdf.banda(5);
        }
    }
    // Closes the last page, running its footer, and ends the painter so the PDF is complete.
    pdf.termina();
    return {pdf.paginas, pdf.textos};
}

// The plain way of the PCMSO annex: its functions by one joined statement, their risks, agents and exams by one
// statement each into maps; the same columns drawn as the annex draws them.
inline PlainFeito plainPCMSO(db::Database& banco, const QString& arquivo) {
    // Functions flagged for this annex under sectors also flagged, ordered so that each sector's
    // functions stay together.
    const db::ResultSet funcoes = banco.select(
        QStringLiteral("SELECT x.CodSetor, x.CodFuncao, s.Descricao, fu.Descricao FROM FUNCAOST x JOIN SETORTRA st ON "
                       "st.CodCli = x.CodCli AND st.CodPosto = x.CodPosto AND st.CodSetor = x.CodSetor LEFT JOIN "
                       "SETORES s ON s.CodSetor = x.CodSetor LEFT JOIN FUNCOES fu ON fu.CodFuncao = x.CodFuncao") +
            kLugarPlain +
            QStringLiteral(" AND x.Status = '0' AND x.ImprPCMSO = '0' AND st.Status = '0' AND st.ImprPCMSO = '0' ORDER "
                           "BY st.Ordem, x.CodSetor, fu.Descricao, x.CodFuncao"),
        {1, 0});
    // Both hashes are keyed by sector/function, which matches chavePlain(f, 2) below.
    QHash<QString, QStringList> riscos, agentes;
    for (const QVariantList& r :
         banco.select(QStringLiteral("SELECT x.CodSetor, x.CodFuncao, r.Descricao FROM TRISCOP x LEFT JOIN RISCOS r ON "
                                     "r.CodRisco = x.CodRisco") +
                          kLugarPlain + QStringLiteral(" AND x.ImprPCMSO = '0' ORDER BY 1, 2, x.CodRisco"),
                      {1, 0})
             .rows)
        riscos[chavePlain(r, 2)] << reports::PrimeiraMaiuscula(r.at(2).toString());
    for (const QVariantList& r :
         banco.select(QStringLiteral("SELECT x.CodSetor, x.CodFuncao, g.Descricao, r.TipoRisco FROM AGRISCOP x LEFT JOIN "
                                     "AGRISCOS g ON g.CodRisco = x.CodRisco AND g.CodAgRisco = x.CodAgRisco LEFT JOIN "
                                     "RISCOS r ON r.CodRisco = x.CodRisco") +
                          kLugarPlain + QStringLiteral(" AND x.ImprPCMSO = '0' ORDER BY 1, 2, x.CodRisco, x.CodAgRisco"),
                      {1, 0})
             .rows)
        agentes[chavePlain(r, 2)] << reports::PrefixoTipoRisco(r.at(3).toString()) +
                                         reports::PrimeiraMaiuscula(r.at(2).toString());
    // After r.mid(2), index 0 is the exam, 1–3 the admission, periodic and dismissal flags, 4–9
    // the age limits and repeat months, 10 RepAposAdmissao, and 11–13 the dismissal validity.
    QHash<QString, QList<QVariantList>> exames;
    for (const QVariantList& r :
         banco.select(QStringLiteral("SELECT x.CodSetor, x.CodFuncao, e.Descricao, x.Admissional, x.Periodico, "
                                     "x.Demissional, x.LimInfIdade, x.LimInterIdade, x.LimSupIdade, x.RepLimInfMeses, "
                                     "x.RepInterMeses, x.RepSupMeses, x.RepAposAdmissao, x.ValidExD, x.ValidadeExD, "
                                     "x.TipoValidadeExD FROM PEREXAMP x LEFT JOIN EXAMES e ON e.CodExame = x.CodExame") +
                          kLugarPlain + QStringLiteral(" AND x.ImprPCMSO = '0' ORDER BY 1, 2, x.CodExame"),
                      {1, 0})
             .rows)
        exames[chavePlain(r, 2)] << r.mid(2);
    // The company's dismissal validity (the bench plans grade 3, 90 days).
    const db::ResultSet parametro = banco.select(
        QStringLiteral("SELECT p.TipoValidade, p.ValidExVovezedezir FROM PAREXAOC p JOIN CNAE c ON c.GrauRisco = "
                       "p.GrauRisco JOIN Clientes k ON k.CodCNAE = c.CodCNAE WHERE k.CodCli = ? AND "
                       "p.TipoExVovezedezir = '2'"),
        {1});

    // Landscape with a 10 mm margin and no footer height, so the body ends at 210 - 10 = 200 mm.
    // No footer callback is set.
    PlainBands pdf(arquivo, true, 10, 0);
    const PlainBands::Fonte f7 = pdf.fonte(7, false), f7b = pdf.fonte(7, true), f10 = pdf.fonte(10, false),
                            f11b = pdf.fonte(11, true);
    // 297 mm less 10 mm on each side.
    constexpr double L = 277;
    struct Coluna {
        const char* titulo;
        double esquerda, largura;
    };
    // The columns are contiguous: each starts where the one before ends (34, 74, 98, 152, 202),
    // and the last ends at 277 = L.
    constexpr Coluna colunas[] = {{"Setor de Trabalho", 0, 34},
                                  {"Cargo", 34, 40},
                                  {"Tipo de Risco", 74, 24},
                                  {"Agente de Risco", 98, 54},
                                  {"Controles Médicos e Exames\nLaboratoriais", 152, 50},
                                  {"Periodicidade", 202, 75}};
    // Page 1 draws the title and the boxed column headings 9–19 mm below a band top of 10 mm, and
    // the body starts at 29 mm. Later pages show only the page number, and their body starts at 16
    // mm.
    pdf.cabecalho = [&](PlainBands& p, int pagina) {
        if (pagina > 1) {
            p.texto(L - 30, 0.5, 30, f10, QStringLiteral("Pag.%1").arg(pagina), Qt::AlignRight);
            p.fixo(10);
            return 16.0;
        }
        p.texto(0, 1, L - 30, f11b, QStringLiteral("EMPRESA GRANDE - 2026"));
        p.texto(L - 30, 1, 30, f10, QStringLiteral("Pag.1 "), Qt::AlignRight);
        for (const Coluna& c : colunas) {
            // Titles are split on '\n' into memo lines, so the exams heading takes two lines.
            p.memo(c.esquerda, 9, c.largura, f7b, QString::fromUtf8(c.titulo).split(QLatin1Char('\n')));
            p.linha(c.esquerda, 9, c.largura, 0);
            p.linha(c.esquerda, 19, c.largura, 0);
            p.linha(c.esquerda, 9, 0, 10);
            p.linha(c.esquerda + c.largura, 9, 0, 10);
        }
        p.fixo(10);
        return 29.0;
    };
    // The sector's name prints only on the first of its consecutive functions; later rows leave
    // that cell empty.
    QVariant setorAnterior;
    for (const QVariantList& f : funcoes.rows) {
        const QString k = chavePlain(f, 2);
        QStringList nomes, admissional, periodico, demissional;
        // One pass over a function's exams fills four lists: every exam's name, and the admission,
        // dismissal and periodic exams picked by their "S" flags.
        for (const QVariantList& r : exames.value(k)) {
            const QString nome = reports::NomeExamePCMSO(r.at(0).toString());
            nomes << nome;
            if (r.at(1).toString() == QLatin1String("S"))
                admissional << nome;
            if (r.at(3).toString() == QLatin1String("S")) {
                const QString validade = reports::ValidadeDemissional(
                    r.at(11).toString(), r.at(12), r.at(13).toString(), !parametro.rows.isEmpty(),
                    parametro.rows.value(0).value(0).toString(), parametro.rows.value(0).value(1));
                // When there is a validity the entry reads "name : validity"; otherwise it is just
                // the name.
                demissional << (validade.isEmpty() ? nome : nome + QStringLiteral(" : ") + validade);
            }
            if (r.at(2).toString() == QLatin1String("S"))
                periodico << reports::LinhasExamePeriodico(
                                 nome, reports::TextoIdadePCMSO({r.at(4), r.at(5), r.at(6), r.at(7), r.at(8), r.at(9)}),
                                 r.at(10).toInt())
                                 .linhas;
        }
        // The last column always shows the three headings "Admissional", "Periódico" and
        // "Demissional", each followed by its exams, even when a list is empty.
        const QStringList textos[] = {
            setorAnterior == f.at(0) ? QStringList() : QStringList{f.at(2).toString()},
            {common::RetiraAcentos(f.at(3).toString())},
            riscos.value(k),
            agentes.value(k),
            nomes,
            QStringList{QStringLiteral("Admissional")} + admissional + QStringList{QStringLiteral("Periódico")} +
                periodico + QStringList{QStringLiteral("Demissional")} + demissional};
        setorAnterior = f.at(0);
        for (int c = 0; c < 6; ++c) {
            // Each memo is inset 1 mm from each side of its column, and the band grows to the
            // tallest memo.
            pdf.memo(colunas[c].esquerda + 1, 1, colunas[c].largura - 2, f7, textos[c]);
            // The column rules and the box get their height only when banda places the band, so
            // they span the tallest cell.
            pdf.linhaDaBanda(colunas[c].esquerda);
        }
        pdf.linhaDaBanda(L);
        pdf.caixaDaBanda(0, L);
        // A row is at least 6 mm tall and grows to fit its longest memo.
        pdf.banda(6);
    }
    pdf.termina();
    return {pdf.paginas, pdf.textos};
}
