/*
 * Builds the composite annual PCMSO report. The form's own title band is the cover, and three
 * appended reports carry the company's data, the quoted rule items and the table of exam counts.
 * The constructor first loads the given lines into an in-memory data set with looked-up
 * descriptions, then builds each part; only the table part walks that data set. In the table,
 * hidden exam-group and detail bands sum each line's quantity into the Exame tally. The exam
 * footer prints that tally and adds it into the Setor and Geral tallies, which the sector footer
 * and the summary print.
 */
#include "care/QRListFormRelAnual.h"

#include <QHash>

#include "care/RelatoriosConvocacao.h"
#include "care/regras/Convocacao.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

using common::u;

namespace {

// Width of the full-width rows, rules and memos in every part.
constexpr double kLarguraRelAnual = 190;

// Exam kinds by code: code t prints entry t-1, so "1" is Admissional and "6" Avaliação Médica.
constexpr const char* kTiposRelAnual[] = {"Admissional",         "Demissional",     "Mudança de Função", "Periódico",
                                          "Retorno ao Trabalho", "Avaliação Médica"};

// The items of NR-7 on the annual report, in the wording of Portaria nº 24 of 29/12/1994 (as amended in 1996),
// the text the cover cites.
constexpr const char* kItensNR7[] = {
    "7.4.6.1 O relatório anual deverá discriminar, por setores da empresa, o número e a natureza dos exames "
    "médicos, incluindo avaliações clínicas e exames complementares, estatísticas de resultados considerados "
    "anormais, assim como o planejamento para o próximo ano, tomando como base o modelo proposto no Quadro III "
    "desta NR.",
    "7.4.6.2 O relatório anual deverá ser apresentado e discutido na CIPA, quando existente na empresa, de acordo "
    "com a NR-5, sendo sua cópia anexada ao livro de atas daquela comissão.",
    "7.4.6.3 O relatório anual do PCMSO poderá ser armazenado na forma de arquivo informatizado, desde que este "
    "seja mantido de modo a proporcionar o imediato acesso por parte do agente da inspeção do trabalho.",
    "7.4.6.4 As empresas desobrigadas de indicarem médico coordenador ficam dispensadas de elaborar o relatório "
    "anual.",
};

// Adds a memo that wraps and grows with its text; it holds the long rule items and the table's
// column titles.
report::Memo& textoRelAnual(report::Band& banda, const QString& nome, QRectF caixa, const QString& texto,
                            double pontos = 10, bool negrito = false) {
    auto& m = banda.Add<report::Memo>(nome, caixa, texto);
    m.Font.pointSize = pontos;
    m.Font.bold = negrito;
    m.WordWrap = true;
    m.AutoStretch = true;
    return m;
}

// Trims each part, drops blank ones and joins the rest with sep. For example, {" Centro ", "  ",
// "Cidade"} with " - " gives "Centro - Cidade", and all-blank parts give an empty string.
QString juntaRelAnual(const QStringList& partes, const QString& sep) {
    QStringList cheias;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty())
            cheias << p.trimmed();
    return cheias.join(sep);
}

}  // namespace

// QryRelAnual is an in-memory data set owned by the form; Variante 0 is the format split by exam
// kind.
TQRListFormRelAnual::TQRListFormRelAnual(common::Sessao& sessao, const common::OpcoesRelatorio& o,
                                         const FuncionariosRelAnual& funcionarios, const QList<LinhaRelAnual>& linhas)
    : common::FormRelatorioComposto(sessao), QryRelAnual(Possui<db::MemDataSet>()), Empresa(AcrescentaRelatorio()),
      Norma(AcrescentaRelatorio()), Tabela(AcrescentaRelatorio()) {
    Title = u("Vesk - Relatório Anual do PCMSO");
    // Each appended part takes the same title as the form.
    for (report::Report* r : {&Empresa, &Norma, &Tabela})
        r->Title = Title;
    QryRelAnual.Name = QStringLiteral("QryRelAnual");
    // The data set must be filled before the parts are built, since montaTabela binds it and its
    // group hooks read its fields.
    preencheLinhas(linhas, o.Variante == 0);
    montaCapa(o);
    montaEmpresa(funcionarios);
    montaNorma();
    montaTabela(o);
}

// The lines by sector, kind (in the first format), exam, origin and result, nulls first, each with its sector's
// and exam's description (none where the code has no row).
void TQRListFormRelAnual::preencheLinhas(const QList<LinhaRelAnual>& linhas, bool porTipo) {
    // The text fields of length 1 hold one-character codes, compared below with "0" and "A".
    QryRelAnual.AddField(QStringLiteral("CodSetor"), db::FieldType::Integer);
    QryRelAnual.AddField(QStringLiteral("TipoExVovezedezir"), db::FieldType::Text, 1);
    QryRelAnual.AddField(QStringLiteral("CodExame"), db::FieldType::Integer);
    QryRelAnual.AddField(QStringLiteral("ResultExame"), db::FieldType::Text, 1);
    QryRelAnual.AddField(QStringLiteral("Origem"), db::FieldType::Text, 1);
    QryRelAnual.AddField(QStringLiteral("Qtde"), db::FieldType::Integer);
    QryRelAnual.AddField(QStringLiteral("DscSetor"), db::FieldType::Text, 50);
    QryRelAnual.AddField(QStringLiteral("DscExame"), db::FieldType::Text, 80);
    // The index is the order the table walks. In the kind format the kind sits between sector and
    // exam, so its group nests inside the sector and around the exams.
    QryRelAnual.AddIndex(QStringLiteral("Ordem"), porTipo
                                                      ? QStringLiteral("CodSetor;TipoExVovezedezir;CodExame;Origem;ResultExame")
                                                      : QStringLiteral("CodSetor;CodExame;Origem;ResultExame"));
    QryRelAnual.CreateDataSet();
    QryRelAnual.SetIndexName(QStringLiteral("Ordem"));
    db::Database& banco = Sessao().Banco();
    QHash<qint64, QVariant> setores, exames;
    // Looks up a description once per distinct code and caches it, so each sector or exam costs
    // one query. A code with no row caches an invalid value and prints blank, and a null or
    // invalid code returns null without any query.
    const auto descricao = [&](QHash<qint64, QVariant>& lidas, const QString& sql, const QVariant& codigo) {
        if (codigo.isNull() || !codigo.isValid())
            return QVariant();
        const qint64 c = codigo.toLongLong();
        auto it = lidas.constFind(c);
        if (it == lidas.constEnd())
            it = lidas.insert(c, banco.select(sql, {c}).rows.value(0).value(0));
        return *it;
    };
    for (const LinhaRelAnual& l : linhas) {
        QryRelAnual.Append();
        QryRelAnual[QStringLiteral("CodSetor")].SetValue(l.CodSetor);
        QryRelAnual[QStringLiteral("TipoExVovezedezir")].SetValue(l.TipoExVovezedezir);
        QryRelAnual[QStringLiteral("CodExame")].SetAsInteger(l.CodExame);
        QryRelAnual[QStringLiteral("ResultExame")].SetValue(l.ResultExame);
        QryRelAnual[QStringLiteral("Origem")].SetAsString(l.Origem);
        QryRelAnual[QStringLiteral("Qtde")].SetAsInteger(l.Qtde);
        QryRelAnual[QStringLiteral("DscSetor")].SetValue(
            descricao(setores, QStringLiteral("SELECT Descricao FROM Setores WHERE CodSetor = ?"), l.CodSetor));
        QryRelAnual[QStringLiteral("DscExame")].SetValue(
            descricao(exames, QStringLiteral("SELECT Descricao FROM Exames WHERE CodExame = ?"), l.CodExame));
        QryRelAnual.Post();
    }
    // Rewinds to the first line so the table starts there.
    QryRelAnual.First();
}

void TQRListFormRelAnual::montaCapa(const common::OpcoesRelatorio& o) {
    common::Sessao& s = Sessao();
    const common::CabecalhoRel prestadora = common::PreencheCabecalhoRel(s);
    // The cover is one tall title band with the logo and centred lines at fixed heights.
    auto& capa = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 260);
    capa.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(75, 0, 40, 16)).Image = LogoConvocacao(s);
    const struct {
        const char* nome;
        QString texto;
        double y, pontos;
        bool negrito;
    } linhas[] = {
        {"QRLbRelatorio", u("RELATÓRIO ANUAL"), 60, 20, true},
        {"QRLbPortaria", u("NR-7, PORTARIA N.º 24 DE 30/12/94"), 75, 12, true},
        {"QRLbDOU", QStringLiteral("DOU DE 30/12/94."), 82, 12, false},
        {"QRLbAno", o.Fim.isValid() ? QString::number(o.Fim.year()) : QString(), 95, 16, true},
        {"QRLbPrograma", u("PROGRAMA DE CONTROLE MÉDICO DE SAÚDE VOVEZEDEZIR"), 120, 14, true},
        {"QRLbEmpresa", s.Cadastros().TbClientes[QStringLiteral("Nome")].AsString(), 140, 14, true},
        {"QRLbPrestadora", prestadora.Nome, 225, 11, true},
        {"QRLbEndereco", prestadora.Endereco, 232, 9, false},
        {"QRLbContato", prestadora.Contato, 238, 9, false},
    };
    // Each line's box is half its point size plus 2 tall, e.g. 20 points give 12 and 9 points give
    // 6.5. The year comes from the period's end and is blank when that date is invalid.
    for (const auto& l : linhas)
        RotuloConvocacao(capa, QString::fromLatin1(l.nome), {0, l.y, kLarguraRelAnual, l.pontos * 0.5 + 2}, l.texto,
                         l.pontos, l.negrito, Qt::AlignHCenter);
}

void TQRListFormRelAnual::montaEmpresa(const FuncionariosRelAnual& f) {
    common::Sessao& s = Sessao();
    const db::Table& cli = s.Cadastros().TbClientes;
    const auto campo = [&](const char* nome) { return cli[QString::fromLatin1(nome)].AsString().trimmed(); };
    // The CNAE row gives the risk grade and the activity; with no row both stay blank.
    const auto cnae = s.Banco().select(QStringLiteral("SELECT GrauRisco, Descricao FROM CNAE WHERE CodCNAE = ?"),
                                       {campo("CodCNAE")});
    const QString tipo = campo("TipoDocto");
    const QString docto = campo("NroDocto");
    // Type "0" is CPF, "1" CNPJ and "2" CEI; any other type leaves the label blank.
    const QString rotuloDocto = tipo == QLatin1String("0")   ? QStringLiteral("CPF:")
                                : tipo == QLatin1String("1") ? QStringLiteral("CNPJ:")
                                : tipo == QLatin1String("2") ? QStringLiteral("CEI:")
                                                             : QString();
    // CNPJ and CPF numbers get their masks, while a CEI or any other number prints as stored.
    const QString doctoFormatado = tipo == QLatin1String("1")   ? db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), docto)
                                   : tipo == QLatin1String("0") ? db::formatMaskText(QStringLiteral("999.999.999-99;0; "), docto)
                                                                : docto;
    const QString cep = campo("Cep_F");
    // For example, bairro B, cidade C, CEP "12345678" and UF "XX" give "B - C CEP: 12345-678 -
    // XX". The UF gets a dash only when something comes before it.
    QString linha2 = juntaRelAnual({campo("Bairro_F"), campo("Cidade_F")}, QStringLiteral(" - "));
    if (!cep.isEmpty())
        linha2 += QStringLiteral(" CEP: ") + db::formatMaskText(QStringLiteral("99999-999;0; "), cep);
    if (!campo("UF_F").isEmpty())
        linha2 += (linha2.isEmpty() ? QString() : QStringLiteral(" - ")) + campo("UF_F");

    auto& b = Empresa.AddBand(report::BandType::Title, QStringLiteral("TitleBandEmpresa"), 130);
    RotuloConvocacao(b, QStringLiteral("QRLbCaracteristicas"), {0, 0, kLarguraRelAnual, 8}, u("CARACTERÍSTICAS DA EMPRESA"),
                     14, true, Qt::AlignHCenter);
    const struct {
        const char* nome;
        QString rotulo, valor;
        double y;
    } linhas[] = {
        {"QRLbNome", QStringLiteral("NOME:"), campo("Nome"), 16},
        {"QRLbDocto", rotuloDocto, doctoFormatado, 24},
        {"QRLbIE", QStringLiteral("INSC. ESTATUAL:"), campo("NroIE"), 32},
        {"QRLbEndereco", u("ENDEREÇO:"), campo("Endereco_F"), 40},
        {"QRLbEndereco2", QString(), linha2, 46},
        {"QRLbGrauRisco", QStringLiteral("GRAU DE RISCO:"), cnae.rows.isEmpty() ? QString() : cnae.rows.first().value(0).toString(), 54},
        {"QRLbRamo", QStringLiteral("RAMO DE ATIVIDADE:"), cnae.rows.isEmpty() ? QString() : cnae.rows.first().value(1).toString(), 62},
    };
    // A long name, address or activity prints smaller, then on more lines, moving the lines below it down.
    b.PushDown = true;
    // Each row pairs a bold label at the left with its value; the label control takes the row's
    // name plus "Rot", and the address's second row has no label.
    for (const auto& l : linhas) {
        RotuloConvocacao(b, QString::fromLatin1(l.nome) + QStringLiteral("Rot"), {0, l.y, 45, 6}, l.rotulo, 10, true);
        auto& valor = RotuloConvocacao(b, QString::fromLatin1(l.nome), {46, l.y, 144, 6}, l.valor, 10);
        valor.AutoStretch = valor.ShrinkBeforeWrap = true;
    }
    // The counts come from the FuncionariosRelAnual passed in, by sex and by age group.
    RotuloConvocacao(b, QStringLiteral("QRLbNroFuncRot"), {0, 74, 80, 6}, u("NÚMERO DE FUNCIONÁRIOS:"), 10, true);
    RotuloConvocacao(b, QStringLiteral("QRLbMasculino"), {10, 82, 180, 6},
                     QStringLiteral("Masculino Maiores de Idade %1, Menores de Idade %2")
                         .arg(f.MasculinoMaiores)
                         .arg(f.MasculinoMenores),
                     10);
    RotuloConvocacao(b, QStringLiteral("QRLbFeminino"), {10, 89, 180, 6},
                     QStringLiteral("Feminino Maiores de Idade %1, Menores de Idade %2").arg(f.FemininoMaiores).arg(f.FemininoMenores),
                     10);
}

void TQRListFormRelAnual::montaNorma() {
    auto& b = Norma.AddBand(report::BandType::Title, QStringLiteral("TitleBandNorma"), 12);
    textoRelAnual(b, QStringLiteral("QRMemoAbertura"), {0, 0, kLarguraRelAnual, 10},
                  u("Ao término de 12 (doze) meses contratuais de Implantação do PCMSO, segue Relatório Anual, conforme "
                    "NR-7 e seus subitens que citam:"));
    // Each item goes in a child of the band before it, so the items print one under another in
    // array order, numbered from 1, and the note follows the last one.
    report::Band* anterior = &b;
    int i = 0;
    for (const char* item : kItensNR7) {
        auto& filho = anterior->AddChild(QStringLiteral("ChildBandItem%1").arg(++i), 12);
        textoRelAnual(filho, QStringLiteral("QRMemoItem%1").arg(i), {0, 2, kLarguraRelAnual, 10}, u(item));
        anterior = &filho;
    }
    auto& nota = anterior->AddChild(QStringLiteral("ChildBandNota"), 14);
    textoRelAnual(nota, QStringLiteral("QRMemoNota"), {0, 4, kLarguraRelAnual, 10},
                  u("Observação: o Relatório Anual é devido 1 (um) ano após a implantação do Programa e não necessita "
                    "de registro."),
                  10, true);
}

void TQRListFormRelAnual::montaTabela(const common::OpcoesRelatorio& o) {
    common::Sessao& s = Sessao();
    const bool porTipo = o.Variante == 0;
    Tabela.DataSet = &QryRelAnual;
    const auto dia = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    // The company's coordinating doctor.
    const auto medico = s.Banco().select(
        QStringLiteral("SELECT u.Tratamento, u.Nome, u.RCC, u.RCC2 FROM CLIENTES c INNER JOIN Usuarios u ON u.CodUsuario = "
                       "c.CodMedCoord WHERE c.CodCli = ?"),
        {o.CodCli});
    // With no coordinating doctor found, the name and CRM lines print blank.
    QString nomeMedico, crm;
    if (!medico.rows.isEmpty()) {
        const QVariantList& m = medico.rows.first();
        // Title and name are joined with one space, so a blank title leaves only the name. The
        // second register is appended only when it is filled.
        nomeMedico = juntaRelAnual({m.value(0).toString(), m.value(1).toString()}, QStringLiteral(" "));
        crm = u("CRM Nº: ") + m.value(2).toString().trimmed();
        if (!m.value(3).toString().trimmed().isEmpty())
            crm += u(" - Médico do Trabalho - CRM Nº ") + m.value(3).toString().trimmed();
    }

    auto& cab = Tabela.AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderTabela"), 18);
    cab.Add<report::Picture>(QStringLiteral("QRImageLogoTabela"), QRectF(0, 0, 36, 14)).Image = LogoConvocacao(s);
    auto& pagina = cab.Add<report::SysData>(QStringLiteral("QRSysDataPagina"), QRectF(150, 0, 40, 4.5),
                                            report::SysData::PageNumber, QStringLiteral("Pag. "));
    pagina.Font.pointSize = 8;
    pagina.Alignment = Qt::AlignRight;
    // Each sheet of the table names the company, so a sheet handed round on its own is read as whose it is.
    RotuloConvocacao(cab, QStringLiteral("QRLbRotEmpresaTabela"), {40, 0, 15, 4.5}, QStringLiteral("Empresa:"), 8, true);
    auto& empresa = RotuloConvocacao(cab, QStringLiteral("QRLbEmpresaTabela"), {55, 0, 93, 4.5},
                                     s.Cadastros().TbClientes[QStringLiteral("Nome")].AsString(), 8);
    empresa.AutoStretch = empresa.ShrinkBeforeWrap = true;

    // The table part's title band prints once, at its start, with the doctor and the period.
    auto& titulo = Tabela.AddBand(report::BandType::Title, QStringLiteral("TitleBandTabela"), 26);
    RotuloConvocacao(titulo, QStringLiteral("QRLbTituloTabela"), {0, 0, kLarguraRelAnual, 7}, u("RELATÓRIO ANUAL - PCMSO"),
                     13, true, Qt::AlignHCenter);
    RotuloConvocacao(titulo, QStringLiteral("QRLbRotMedico"), {0, 9, 45, 5}, u("MÉDICO RESPONSÁVEL"), 8, true);
    RotuloConvocacao(titulo, QStringLiteral("QRLbMedico"), {46, 9, 144, 5}, nomeMedico, 8);
    RotuloConvocacao(titulo, QStringLiteral("QRLbCRM"), {46, 14, 144, 5}, crm, 8);
    RotuloConvocacao(titulo, QStringLiteral("QRLbRotData"), {0, 19, 45, 5}, QStringLiteral("DATA"), 8, true);
    RotuloConvocacao(titulo, QStringLiteral("QRLbData"), {46, 19, 144, 5}, dia(o.Inicio) + QStringLiteral(" a ") + dia(o.Fim), 8);
    const struct {
        const char* nome;
        const char* texto;
        double x, w;
    } colunas[] = {{"QRLbColNatureza", "Natureza do Exame", 0, 70},
                   {"QRLbColRealizados", "Nº ANUAL DE EXAMES REALIZADOS", 72, 28},
                   {"QRLbColAnormais", "Nº DE EXAMES ANORMAIS", 102, 26},
                   {"QRLbColPercentual", "PERCENTAGEM DE ANORMAIS SOBRE EXAMES REALIZADOS", 130, 32},
                   {"QRLbColProximo", "Nº DE EXAMES PARA O ANO SEGUINTE", 164, 26}};
    // The column titles head every sheet of the table, under the title on the first.
    auto& titulosColunas = Tabela.AddBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderTabela"), 20);
    // Column titles keep their fixed 18-unit height and are centred instead of growing.
    for (const auto& c : colunas) {
        auto& m = textoRelAnual(titulosColunas, QString::fromLatin1(c.nome), {c.x, 0, c.w, 18}, u(c.texto), 7, true);
        m.AutoStretch = false;
        m.Alignment = Qt::AlignHCenter;
    }

    // A sector, and an exam kind, that carry on to the next sheet are named there again.
    auto& setor = Tabela.AddGroupHeader(QStringLiteral("QRGroupSetor"), 7, QStringLiteral("CodSetor"));
    // The group is keyed on CodSetor and its header prints again on each new page.
    setor.ReprintOnNewPage = true;
    RotuloConvocacao(setor, QStringLiteral("QRLbRotSetor"), {0, 1, 32, 5}, QStringLiteral("Setor de Trabalho:"), 9, true);
    auto& dscSetor = RotuloConvocacao(setor, QStringLiteral("QRLbSetor"), {33, 1, 157, 5}, QString(), 9, true);
    // Starts a fresh sector tally when a new sector begins and captions it as code, dash and
    // trimmed description.
    setor.BeforePrint = [this, &dscSetor](report::Band&, bool&) {
        Setor = {};
        dscSetor.Caption = QryRelAnual[QStringLiteral("CodSetor")].AsString() + QStringLiteral(" - ") +
                           QryRelAnual[QStringLiteral("DscSetor")].AsString().trimmed();
    };
    report::Band* tipo = nullptr;
    if (porTipo) {
        tipo = &Tabela.AddGroupHeader(QStringLiteral("QRGroupTipo"), 6, QStringLiteral("TipoExVovezedezir"));
        tipo->ReprintOnNewPage = true;
        auto& nomeTipo = RotuloConvocacao(*tipo, QStringLiteral("QRLbTipo"), {4, 0.5, 120, 5}, QString(), 9, true);
        // Captions the kind from kTiposRelAnual; a code outside 1 to 6 prints blank.
        tipo->BeforePrint = [this, &nomeTipo](report::Band&, bool&) {
            const int t = QryRelAnual[QStringLiteral("TipoExVovezedezir")].AsInteger();
            nomeTipo.Caption = t >= 1 && t <= 6 ? u(kTiposRelAnual[t - 1]) : QString();
        };
    }
    // The exam group has zero height and never prints; it only starts a fresh Exame tally at each
    // new exam code.
    auto& exame = Tabela.AddGroupHeader(QStringLiteral("QRGroupExame"), 0, QStringLiteral("CodExame"));
    exame.BeforePrint = [this](report::Band&, bool& imprime) {
        Exame = {};
        imprime = false;
    };
    auto& det = Tabela.AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 0);
    // Each line stays hidden and only adds its Qtde. Origin "0" counts as done, and also as
    // abnormal when the result is "A"; any other origin counts toward next year. E.g. lines (0, N,
    // 8), (0, A, 2) and (1, -, 10) give 10 done, 2 abnormal and 10 for next year.
    det.BeforePrint = [this](report::Band&, bool& imprime) {
        imprime = false;
        const int qtde = QryRelAnual[QStringLiteral("Qtde")].AsInteger();
        if (QryRelAnual[QStringLiteral("Origem")].AsString() == QLatin1String("0")) {
            Exame.realizados += qtde;
            if (QryRelAnual[QStringLiteral("ResultExame")].AsString() == QLatin1String("A"))
                Exame.anormais += qtde;
        } else {
            Exame.proximoAno += qtde;
        }
    };
    // A line of counts: its caption, then R, A, the percentage and the next year's count.
    const auto linhaContagem = [](report::Band& b, const QString& prefixo, double xTexto, bool negrito) {
        struct Linha {
            report::Label *texto, *r, *a, *pct, *p;
        } l{};
        l.texto = &RotuloConvocacao(b, prefixo + QStringLiteral("Texto"), {xTexto, 0.5, 70 - xTexto, 4.5}, QString(), 8, negrito);
        // An exam's or a sector's long name prints smaller, then on more lines of its row.
        l.texto->AutoStretch = l.texto->ShrinkBeforeWrap = true;
        l.r = &RotuloConvocacao(b, prefixo + QStringLiteral("R"), {72, 0.5, 28, 4.5}, QString(), 8, negrito, Qt::AlignRight);
        l.a = &RotuloConvocacao(b, prefixo + QStringLiteral("A"), {102, 0.5, 26, 4.5}, QString(), 8, negrito, Qt::AlignRight);
        l.pct = &RotuloConvocacao(b, prefixo + QStringLiteral("Pct"), {130, 0.5, 32, 4.5}, QString(), 8, negrito, Qt::AlignRight);
        l.p = &RotuloConvocacao(b, prefixo + QStringLiteral("P"), {164, 0.5, 26, 4.5}, QString(), 8, negrito, Qt::AlignRight);
        return l;
    };
    // Fills a line from a tally; the percentage comes from PercentualAnormais with the abnormal
    // and done counts.
    const auto preenche = [](auto& l, const QString& texto, const Contagem& c) {
        l.texto->Caption = texto;
        l.r->Caption = QString::number(c.realizados);
        l.a->Caption = QString::number(c.anormais);
        l.pct->Caption = PercentualAnormais(c.anormais, c.realizados);
        l.p->Caption = QString::number(c.proximoAno);
    };
    auto& rodapeExame = Tabela.AddGroupFooter(exame, QStringLiteral("QRBandRodapeExame"), 5);
    // In the kind format the exam's name starts at 8, to sit under the kind heading at 4.
    auto linhaExame = linhaContagem(rodapeExame, QStringLiteral("QRLbExame"), porTipo ? 8 : 4, false);
    // Prints the exam's tally and adds it into Setor and Geral, so the sector footer and the
    // summary show the sums of the exams printed before them. The labels struct is copied into the
    // lambda but holds only pointers to the band's labels.
    rodapeExame.BeforePrint = [this, linhaExame, preenche](report::Band&, bool&) mutable {
        preenche(linhaExame, QryRelAnual[QStringLiteral("DscExame")].AsString().trimmed(), Exame);
        for (Contagem* c : {&Setor, &Geral}) {
            c->realizados += Exame.realizados;
            c->anormais += Exame.anormais;
            c->proximoAno += Exame.proximoAno;
        }
    };
    // The kind footer is hidden, so kinds get no subtotal line.
    if (tipo)
        Tabela.AddGroupFooter(*tipo, QStringLiteral("QRBandRodapeTipo"), 0).BeforePrint = [](report::Band&, bool& imprime) {
            imprime = false;
        };
    auto& rodapeSetor = Tabela.AddGroupFooter(setor, QStringLiteral("QRBandRodapeSetor"), 7);
    auto linhaSetor = linhaContagem(rodapeSetor, QStringLiteral("QRLbTotSetor"), 0, true);
    // The sector's total line reads "Total: " and the trimmed sector description, with the Setor
    // tally.
    rodapeSetor.BeforePrint = [this, linhaSetor, preenche](report::Band&, bool&) mutable {
        preenche(linhaSetor, QStringLiteral("Total: ") + QryRelAnual[QStringLiteral("DscSetor")].AsString().trimmed(), Setor);
    };
    auto& resumo = Tabela.AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 16);
    auto linhaGeral = linhaContagem(resumo, QStringLiteral("QRLbTotGeral"), 0, true);
    RotuloConvocacao(resumo, QStringLiteral("QRLbPrestadoraResumo"), {0, 8, kLarguraRelAnual, 5},
                     common::PreencheCabecalhoRel(s).Nome, 9, true);
    // The summary prints the Geral tally, which only the report's start hook resets.
    resumo.BeforePrint = [this, linhaGeral, preenche](report::Band&, bool&) mutable {
        preenche(linhaGeral, QStringLiteral("Total GERAL:"), Geral);
    };
    // Zeroes all three tallies at the start of each print of the table, so a reprint does not
    // carry the last run's totals.
    Tabela.BeforePrint = [this](report::Report&) { Exame = Setor = Geral = {}; };

    // The provider's letterhead at the foot of the table's pages.
    const common::CabecalhoRel c = common::PreencheCabecalhoRel(s);
    // A rule and the provider's name, address and contact form the footer on each page of the
    // table.
    auto& rodape = Tabela.AddBand(report::BandType::PageFooter, QStringLiteral("PageFooterTabela"), 12);
    rodape.Add<report::Shape>(QStringLiteral("QRShapeRodapeTabela"), QRectF(0, 0.5, kLarguraRelAnual, 0.3),
                              report::Shape::HorizontalLine);
    // A long name or address prints smaller, then on a second line that moves the contact line down.
    rodape.PushDown = true;
    // Each of the three letterhead labels shrinks, then wraps, when its text is too long.
    for (report::Label* l :
         {&RotuloConvocacao(rodape, QStringLiteral("QRLbNomePrestadoraTabela"), {0, 1.5, 76, 4.5}, c.Nome, 8, true),
          &RotuloConvocacao(rodape, QStringLiteral("QRLbEnderecoTabela"), {76, 1.5, 114, 4}, c.Endereco, 7, false,
                            Qt::AlignRight),
          &RotuloConvocacao(rodape, QStringLiteral("QRLbContatoTabela"), {76, 6, 114, 4}, c.Contato, 7, false,
                            Qt::AlignRight)})
        l->AutoStretch = l->ShrinkBeforeWrap = true;
}

}  // namespace care
