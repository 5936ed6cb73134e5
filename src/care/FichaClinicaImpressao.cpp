/*
 * Lays out and fills the clinical record sheet. PaginaFichaClinica's constructor picks the data
 * for its mode: the record's own configuration, or the provider's configuration plus, for blank
 * runs, an open query of employees. Layout methods add labels to bands and keep pointers to the
 * ones filled later, including each question in Questoes_. Liga binds the dataset and before-print
 * hooks, and each page's hook runs PreenchePagina. PreenchePagina clears and refills the header,
 * marks the answers, then calls preencheRespostas and PreencheLayout. CriaFrenteFichaClinica
 * chooses the standard or customised front.
 */
#include "care/FichaClinicaImpressao.h"

#include <algorithm>
#include <array>
#include <utility>

#include "care/UPFClini.h"
#include "care/UPFClini_FrentePers.h"
#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ConfigAtendimento.h"
#include "care/regras/GeraConvocacao.h"
#include "care/regras/VarianteFichaClinica.h"
#include "common/FabricasFormularios.h"
#include "common/FormulariosAbertos.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// The order matches fields P1..P8 read by ParentesFicha, at index p - 1.
constexpr std::array<const char*, 8> kParentesFicha{"Pai",    "Mãe",   "Avós",   "Irmãos",
                                                    "Filhos", "Tios", "Primos", "Cônjuge"};
// The five exam kinds are printed beside the five marks in Cabecalho, in this order.
constexpr std::array<const char*, 5> kTiposFicha{"Admissional", "Demissional", "Mudança de Função", "Periódico",
                                                 "Retorno ao Trabalho"};

// The prefix is followed by the number filled to two digits: ("Anam", 7) gives "Anam07", and
// ("Fam", 12) gives "Fam12".
QString campoNumerado(const char* prefixo, int n) {
    return QString::fromLatin1(prefixo) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A null dataset, a closed one or a missing field all give an empty string. That lets callers
// blank a value by passing nullptr.
QString textoDe(const db::DataSet* ds, const QString& campo) {
    if (!ds || !ds->Active())
        return {};
    const db::Field* f = ds->FindField(campo);
    return f ? f->AsString() : QString();
}

}  // namespace

// Only "0" and "1" have a text; any other code, empty included, gives an empty string.
QString TextoSexoFicha(const QString& codigo) {
    if (codigo == QLatin1String("0"))
        return QStringLiteral("Masculino");
    if (codigo == QLatin1String("1"))
        return QStringLiteral("Feminino");
    return {};
}

// "2" gives "Viúvo". A non-number or a value outside 0–6 gives an empty string.
QString TextoEstCivilFicha(const QString& codigo) {
    static const std::array<const char*, 7> textos{"Solteiro",   "Casado", "Viúvo",   "Sep. Judic",
                                                   "Divorciado", "Outro",  "Ignorado"};
    bool ok = false;
    const int i = codigo.toInt(&ok);
    return ok && i >= 0 && i < int(textos.size()) ? u(textos[std::size_t(i)]) : QString();
}

// For doença 3 this reads Fam03P1..Fam03P8, and each field equal to "0" adds its relative. If P1
// and P3 are "0" the result is "Pai/Avós".
QString ParentesFicha(const db::DataSet& antecede, int doenca) {
    QString lista;
    for (int p = 1; p <= 8; ++p)
        if (textoDe(&antecede, campoNumerado("Fam", doenca) + QStringLiteral("P%1").arg(p)) == QLatin1String("0"))
            lista += u(kParentesFicha[std::size_t(p - 1)]) + QLatin1Char('/');
    // Only the trailing separator is removed; an empty list stays empty.
    lista.chop(lista.endsWith(QLatin1Char('/')) ? 1 : 0);
    return lista;
}

// Selects the client's employees with Status '0' and Vinculo '0'. The left joins keep those with
// no sector or function. With semFuncao, only employees without a function remain.
void ConsultaFichasEmBranco(db::Query& query, int codCli, bool semFuncao) {
    // The code after the name keeps namesakes in one order on every engine.
    query.SQL = {
        QStringLiteral("Select Funciona.CodCli,Funciona.CodFunc,Funciona.Nome,Funciona.NroRG,Funciona.DtaNasc,"
                       "Funciona.DtaAdm,Funciona.DtaDem,Funciona.EstCivil,Funciona.Sexo,Setores.Descricao as DscSetor,"
                       "Funcoes.Descricao as DscFuncao from Funciona left outer join Setores on Funciona.CodSetor = "
                       "Setores.CodSetor left outer join Funcoes on Funciona.CodFuncao = Funcoes.CodFuncao"),
        QStringLiteral(" where Funciona.CodCli = :CODCLI and Funciona.Status = '0' and Funciona.Vinculo = '0'") +
            (semFuncao ? QStringLiteral(" and Funciona.CodFuncao is null") : QString()) +
            QStringLiteral(" order by Funciona.Nome,Funciona.CodFunc")};
    query.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
}

// Rows come from the work table with CodExame 0, and their sector and function come from that
// table. The inner join drops rows with no matching employee.
void ConsultaFichasConvocacao(db::Query& query, const QString& tabela) {
    const QString t = IdentificadorTabela(tabela);
    query.SQL = {QStringLiteral("select ") + t + QStringLiteral(".CodCli,") + t + QStringLiteral(".CodSetor,") + t +
                 QStringLiteral(".CodFuncao,") + t +
                 QStringLiteral(".CodFunc,Setores.Descricao as DscSetor,Funcoes.Descricao as DscFuncao,Funciona.Nome,"
                                "Funciona.NroRG,Funciona.DtaNasc,Funciona.DtaAdm,Funciona.DtaDem,Funciona.EstCivil,"
                                "Funciona.Sexo from ") +
                 t + QStringLiteral(" left outer join Setores on ") + t +
                 QStringLiteral(".CodSetor = Setores.CodSetor left outer join Funcoes on ") + t +
                 QStringLiteral(".CodFuncao = Funcoes.CodFuncao inner join Funciona on ") + t +
                 QStringLiteral(".CodCli = Funciona.CodCli and ") + t + QStringLiteral(".CodFunc = Funciona.CodFunc where ") +
                 t + QStringLiteral(".CodExame = 0  order by Funciona.Nome,") + t + QStringLiteral(".CodFunc")};
}

PaginaFichaClinica::PaginaFichaClinica(common::Sessao& sessao, ModoFicha modo, const common::OpcoesRelatorio& o,
                                       FonteRegistroFicha registro)
    : common::FormRelatorio(sessao), Modo(modo), Registro(std::move(registro)),
      PaginaUnica(Possui<db::MemDataSet>()) {
    // tipoInicial_ is later stored in the title label's Tag, where PreenchePagina reads the exam
    // kind.
    Copias = o.Copias;
    tipoInicial_ = o.TipoExame;
    // Record and employee pages print once; so does a blank run without employees (fixed texts only).
    PaginaUnica.AddField(QStringLiteral("Pagina"), db::FieldType::Integer);
    PaginaUnica.CreateDataSet();
    PaginaUnica.Append();
    PaginaUnica[QStringLiteral("Pagina")].SetAsInteger(1);
    PaginaUnica.Post();

    // The company's name and document are read once here, from the client register's current row,
    // and reused on every page.
    const db::Table& clientes = sessao.Cadastros().TbClientes;
    if (clientes.Active() && !clientes.IsEmpty()) {
        NomeEmpresa = clientes[QStringLiteral("Nome")].AsString();
        // The company's document as printed everywhere: CNPJ or CPF with its mask, any other as stored.
        const QString docto = clientes[QStringLiteral("NroDocto")].AsString();
        // A 14-character document gets the CNPJ mask and an 11-character one the CPF mask. A
        // 13-character value prints as stored.
        CNPJ = docto.size() == 14   ? db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), docto)
               : docto.size() == 11 ? db::formatMaskText(QStringLiteral("999.999.999-99;0; "), docto)
                                    : docto;
    }
    // Record mode takes the configuration from the record source and opens no query. Its answers
    // are not hidden here.
    if (modo == ModoFicha::Registro) {
        Cfg = Registro.Cfg;
        return;
    }
    // The company's and the employee form's prints read the provider's configuration of the exam kind chosen.
    auto& cfg = Possui<db::Table>(&sessao.DBConecDBVesk);
    cfg.Name = QStringLiteral("TbCfg_Aten");
    cfg.SetTableName(QStringLiteral("Cfg_aten"));
    FiltraCfgAtendimento(sessao, cfg, o.TipoExame == 0 ? QStringLiteral("R") : QStringLiteral("S"));
    Cfg = &cfg;
    // The company's and the employee form's prints leave every answer blank.
    RespostasOcultas = true;
    if (modo == ModoFicha::Funcionario) {
        // The employee form's print also drops the physical exam answers, and it runs on the
        // one-row dataset with no query.
        SemExameFisico = true;
        return;
    }
    // The same flag narrows the query to employees without a function and keeps sector and
    // function blank in PreenchePagina.
    SemSetorFuncao = o.Variante == FichaEmBrancoSemFuncao;
    QryFClinica = &Possui<db::Query>(&sessao.DBConecDBVesk);
    QryFClinica->Name = QStringLiteral("QryFClinica");
    if (o.Variante == FichaEmBrancoConvocacao)
        ConsultaFichasConvocacao(*QryFClinica, o.TabelaTrabalho);
    else
        ConsultaFichasEmBranco(*QryFClinica, o.CodCli, SemSetorFuncao);
    // The query is opened here, so Liga can see whether it has rows.
    QryFClinica->Open();
}

// The group header is keyed by chaveRegistro, so each new employee forces a new page. PushDown
// lets stretched labels move the ones below. An empty zero-height detail band follows the header.
report::Band& PaginaFichaClinica::PaginaInteira(double alturaMm) {
    auto& pagina = AddGroupHeader(QStringLiteral("QRGroupFicha"), alturaMm, [this] { return chaveRegistro(); });
    pagina.ForceNewPage = true;
    pagina.PushDown = true;
    AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 0);
    return pagina;
}

// Gives "1" without a dataset, on the one-row dataset or when empty. Otherwise it gives
// "CodCli/CodFunc", e.g. "12/345".
QString PaginaFichaClinica::chaveRegistro() const {
    if (!DataSet || DataSet == &PaginaUnica || DataSet->IsEmpty())
        return QStringLiteral("1");
    return Campo(*DataSet, "CodCli") + QLatin1Char('/') + Campo(*DataSet, "CodFunc");
}

void PaginaFichaClinica::Liga(report::Band& pagina) {
    // An empty query falls back to PaginaUnica, so the run still prints one sheet with the fixed
    // texts.
    DataSet = QryFClinica && !QryFClinica->IsEmpty() ? static_cast<db::DataSet*>(QryFClinica) : &PaginaUnica;
    // Question wording is loaded once per run, before the first page. PreenchePagina's check for
    // an asked question depends on it. Clearing registroAtual_ keeps a continuation header from
    // showing before the first record.
    BeforePrint = [this](report::Report&) {
        registroAtual_.clear();
        for (QuestaoFicha& q : Questoes_)
            q.texto->Caption = TextoQuestao(q.campo);
    };
    // The key is recorded before filling, so the continuation header can compare the following
    // sheets against it.
    pagina.BeforePrint = [this](report::Band&, bool&) {
        registroAtual_ = chaveRegistro();
        PreenchePagina();
    };
    CabecalhoContinuacao();
}

void PaginaFichaClinica::CabecalhoContinuacao() {
    auto& c = AddBand(report::BandType::PageHeader, QStringLiteral("QRBandContinuacao"), 15);
    Texto(c, QStringLiteral("QRLbContTitulo"), {0, 0, 100, 6}, u("Ficha Clínica (continuação)"), true, 11);
    auto& numero = Texto(c, QStringLiteral("QRLbContNumero"), {140, 0, 50, 5}, {}, true);
    numero.Alignment = Qt::AlignRight;
    Texto(c, QStringLiteral("QRLbContNomeTit"), {0, 7, 14, 4}, QStringLiteral("Nome:"), true);
    auto& nome = Texto(c, QStringLiteral("QRLbContNome"), {14, 7, 100, 4}, {});
    Texto(c, QStringLiteral("QRLbContEmpresaTit"), {116, 7, 14, 4}, QStringLiteral("Empresa:"), true);
    auto& empresa = Texto(c, QStringLiteral("QRLbContEmpresa"), {130, 7, 60, 4}, {});
    // A company name longer than its box prints smaller, then on a second line that moves the rule down.
    empresa.AutoStretch = empresa.ShrinkBeforeWrap = true;
    c.PushDown = true;
    c.Add<report::Shape>(QStringLiteral("QRShapeCont"), QRectF(0, 12.5, 190, 0.3), report::Shape::HorizontalLine);
    // A sheet opened for the next employee finds the cursor already on them: only a sheet opened within the
    // record being laid out continues it.
    c.BeforePrint = [this, &numero, &nome, &empresa](report::Band&, bool& imprime) {
        // registroAtual_ is empty until the first page hook runs, so no sheet before it shows the
        // continuation.
        imprime = !registroAtual_.isEmpty() && registroAtual_ == chaveRegistro();
        if (!imprime)
            return;
        // Values are copied from the main header, which PreenchePagina filled for this record.
        // Cabecalho must therefore have run so the Cab pointers are set.
        numero.Caption = Cab.QRLbNumero->Caption;
        nome.Caption = Cab.QRLbNome->Caption;
        empresa.Caption = Cab.QRLbEmpresa->Caption;
    };
}

report::Label& PaginaFichaClinica::Texto(report::Band& band, const QString& nome, QRectF caixa, const QString& texto,
                                         bool negrito, double pontos) {
    // The returned reference is what callers keep to set the caption on each page.
    report::Label& l = band.AddLabel(nome, caixa, texto);
    l.Font.pointSize = pontos;
    l.Font.bold = negrito;
    return l;
}

report::Picture& PaginaFichaClinica::Figura(report::Band& band, const QString& nome, QRectF caixa,
                                            db::DataSet& fonte, const QString& campo) {
    auto& p = band.Add<report::Picture>(nome, caixa);
    // The picture is bound only when the source is open, has rows and has the field; otherwise it
    // is left without data.
    if (fonte.Active() && !fonte.IsEmpty() && fonte.FindField(campo)) {
        p.DataSet = &fonte;
        p.DataField = campo;
    }
    return p;
}

CabecalhoFicha& PaginaFichaClinica::Cabecalho(report::Band& band, double topo, bool logoAux) {
    common::Sessao& s = Sessao();
    // The logo comes from the auxiliary provider table when logoAux is set, else from the main
    // one.
    Figura(band, QStringLiteral("QRImgLogo"), {0, 0, 45, 15}, logoAux ? s.TbPrestadorasAux : s.TbPrestadoraP,
           QStringLiteral("Logo2"));
    QRLbTipoExVovezedezir = &Texto(band, QStringLiteral("QRLbTipoExVovezedezir"), {60, 3, 70, 8}, u("Ficha Clínica"),
                                   true, 14);
    QRLbTipoExVovezedezir->Alignment = Qt::AlignHCenter;
    // The Tag carries the exam kind to PreenchePagina, which turns it into the five marks.
    QRLbTipoExVovezedezir->Tag = tipoInicial_;
    Cab.QRLbNumero = &Texto(band, QStringLiteral("QRLbNumero"), {140, 2, 50, 4}, {}, true);
    Cab.QRLbData = &Texto(band, QStringLiteral("QRLbData"), {140, 7, 50, 4}, {}, true);
    for (int i = 0; i < 5; ++i) {
        // The marks sit 38 mm apart, at x = 0, 38, 76, 114 and 152. Each is a 7 mm mark followed
        // by its 31 mm kind text, reaching x + 38.
        const double x = 38.0 * i;
        Cab.Marcas[i] = &Texto(band, QStringLiteral("QRLbMarca%1").arg(i + 1), {x, topo, 7, 4}, {}, true);
        Texto(band, QStringLiteral("QRLbTipo%1").arg(i + 1), {x + 7, topo, 31, 4}, u(kTiposFicha[std::size_t(i)]));
    }
    // Adds a bold title named nome + "Tit" of width wt, then an empty value label right after it.
    // Only the value label is returned.
    const auto campo = [&](const char* titulo, const char* nome, double x, double y, double wt, double wv) {
        Texto(band, QString::fromLatin1(nome) + QStringLiteral("Tit"), {x, y, wt, 4}, u(titulo), true);
        return &Texto(band, QString::fromLatin1(nome), {x + wt, y, wv, 4}, {});
    };
    // Field rows start 6 mm under the marks and are 5 mm apart.
    const double y = topo + 6;
    Cab.QRLbEmpresa = campo("Empresa:", "QRLbEmpresa", 0, y, 14, 112);
    Cab.QRLbCNPJ = campo("CNPJ:", "QRLbCNPJ", 128, y, 10, 52);
    Cab.QRLbNome = campo("Nome:", "QRLbNome", 0, y + 5, 14, 112);
    Cab.QRLbRG = campo("RG:", "QRLbRG", 128, y + 5, 10, 52);
    Cab.QRLbDtaNasc = campo("Data de Nasc.:", "QRLbDtaNasc", 0, y + 10, 20, 22);
    Cab.QRLbSetor = campo("Setor:", "QRLbSetor", 44, y + 10, 10, 60);
    Cab.QRLbDscFuncao = campo("Função:", "QRLbDscFuncao", 116, y + 10, 12, 62);
    // The catalogs' widths (50 and 60 characters) outrun these boxes: smaller type first, then a second line.
    for (report::Label* l : {Cab.QRLbSetor, Cab.QRLbDscFuncao})
        l->AutoStretch = l->ShrinkBeforeWrap = true;
    Cab.QRLbLocal = campo("Local:", "QRLbLocal", 0, y + 15, 10, 20);
    Cab.QRLbSexo = campo("Sexo:", "QRLbSexo", 32, y + 15, 9, 25);
    Cab.QRLbCor = campo("Cor:", "QRLbCor", 68, y + 15, 8, 30);
    Cab.QRLbEstCivil = campo("Est.Civil:", "QRLbEstCivil", 108, y + 15, 14, 30);
    return Cab;
}

// Both ends are included: (1, 4) gives {1, 2, 3, 4}. When de is greater than ate the result is
// empty.
std::vector<int> PaginaFichaClinica::Faixa(int de, int ate) {
    std::vector<int> v;
    for (int i = de; i <= ate; ++i)
        v.push_back(i);
    return v;
}

void PaginaFichaClinica::TitulosSimNao(report::Band& band, const QString& bloco, double y, double colS, double colN,
                                       int colunas, double passo) {
    // Each column repeats the pair passo mm to the right. The labels are numbered from 1 per
    // column so their names stay distinct.
    for (int lado = 0; lado < colunas; ++lado) {
        const double x = passo * lado;
        const QString n = QString::number(lado + 1);
        Texto(band, QStringLiteral("QRLb") + bloco + QStringLiteral("Sim") + n, {x + colS, y, 5, 3.5},
              QStringLiteral("Sim"), true);
        Texto(band, QStringLiteral("QRLb") + bloco + QStringLiteral("Nao") + n, {x + colN, y, 5, 3.5}, u("Não"), true);
    }
}

double PaginaFichaClinica::BlocoFamiliar(report::Band& band, double topo, bool assinale) {
    // The "Assinale" row adds 3.5 mm. For topo 100 with it, y = 110.5 and fim = 110.5 + 4 + 14 =
    // 128.5, which the caller uses as the next block's top.
    const double y = topo + (assinale ? 10.5 : 7);
    const double fim = y + 4 + 4 * 3.5;
    // Each block's picture is declared first, so it prints behind the block's texts.
    Figura(band, QStringLiteral("QRImgAntFam"), {0, topo, 190, fim - topo}, Sessao().TbPSystem,
           QStringLiteral("LgAntFam"));
    auto& titulo = Texto(band, QStringLiteral("QRLbFamTit"), {0, topo, 190, 7},
                         u("Sua esposa ou qualquer de seus familiares (pai, mãe irmãos, filhos, tios e avós), mesmos os "
                           "falecidos, tem ou tiveram alguma das doenças abaixo?  Indique:"),
                         true);
    titulo.WordWrap = true;
    titulo.ShrinkToFit = false;
    for (int lado = 0; lado < 2; ++lado) {
        const double x = 96.0 * lado;
        const QString n = QString::number(lado + 1);
        if (assinale)
            Texto(band, QStringLiteral("QRLbAssinale") + n, {x + 40, topo + 7, 14, 3.5}, QStringLiteral("Assinale"),
                  true);
        Texto(band, QStringLiteral("QRLbParentesco") + n, {x + 62, y, 30, 3.5}, QStringLiteral("Parentesco"), true);
    }
    TitulosSimNao(band, QStringLiteral("Fam"), y, 52, 57);
    // Fam01–Fam04 go in the left column and Fam05–Fam08 in the right, each with a relatives label.
    Questoes(band, QStringLiteral("Fam"), Faixa(1, 4), Faixa(5, 8), y + 4, 3.5, 50, 52, 57, true);
    return fim;
}

double PaginaFichaClinica::BlocoPessoal(report::Band& band, double topo) {
    constexpr double linha = 3.3;
    // Three narrower columns keep the 52 questions on the sheet with the other blocks.
    constexpr double passo = 64, largura = 50, colS = 51, colN = 56;
    // The end is topo + 7 + 46.2 + 5 + 19.8 + 1, which is topo + 79.
    const double fim = topo + 7 + 14 * linha + 5 + 6 * linha + 1;
    Figura(band, QStringLiteral("QRImgAntPes"), {0, topo, 190, fim - topo}, Sessao().TbPSystem,
           QStringLiteral("LgAntPes"));
    Texto(band, QStringLiteral("QRLbPesTit"), {0, topo, 150, 3.5}, u("Sofreu ou sofre alguma das doenças abaixo?"), true);
    TitulosSimNao(band, QStringLiteral("Pes"), topo + 3.5, colS, colN, 3, passo);
    // Anam01–Anam41 fall into columns of 14, 14 and 13 rows at x 0, 64 and 128.
    Questoes(band, QStringLiteral("Anam"), {Faixa(1, 14), Faixa(15, 28), Faixa(29, 41)}, passo, topo + 7, linha,
             largura, colS, colN);

    // The vaccine rows start one millimetre below the 14th row of the columns above.
    const double y = topo + 8 + 14 * linha;
    Texto(band, QStringLiteral("QRLbVacinaTit"), {0, y, 80, 4}, u("Vacinação nos últimos 5 anos"), true);
    Texto(band, QStringLiteral("QRLbMulheresTit"), {96, y, 80, 4}, QStringLiteral("Perguntas somente para mulheres"),
          true);
    TitulosSimNao(band, QStringLiteral("Vac"), y, 82, 87);
    Questoes(band, QStringLiteral("Anam"), Faixa(42, 46), {}, y + 4, linha, 80, 82, 87);
    // The "Outras" line sits on row 5, under the five vaccine questions Anam42–Anam46.
    Texto(band, QStringLiteral("QRLbOutras"), {0, y + 4 + 5 * linha, 94, 3.5},
          QStringLiteral("Outras ______________________________"));
    // Only the questions added by the next call, Anam47–Anam52, are flagged. PreenchePagina then
    // marks them only for a woman's record.
    const std::size_t antes = Questoes_.size();
    Questoes(band, QStringLiteral("Anam"), {}, Faixa(47, 52), y + 4, linha, 80, 82, 87);
    for (std::size_t i = antes; i < Questoes_.size(); ++i)
        Questoes_[i].soMulheres = true;
    return fim;
}

double PaginaFichaClinica::BlocoOcupacional(report::Band& band, double topo) {
    // The end is topo + 4 + 21 + 0.5, which is topo + 25.5: one title row and six question rows.
    const double fim = topo + 4 + 6 * 3.5 + 0.5;
    Figura(band, QStringLiteral("QRImgAntOcup"), {0, topo, 190, fim - topo}, Sessao().TbPSystem,
           QStringLiteral("LgAntOcup"));
    TitulosSimNao(band, QStringLiteral("Ocup"), topo + 0.5, 82, 87);
    Questoes(band, QStringLiteral("Ocup"), Faixa(1, 6), Faixa(7, 12), topo + 4, 3.5, 80, 82, 87);
    return fim;
}

void PaginaFichaClinica::Empregos(report::Band& band, double topo) {
    Texto(band, QStringLiteral("QRLbEmpresaEmpTit"), {8, topo, 80, 4}, QStringLiteral("Empresa"), true);
    Texto(band, QStringLiteral("QRLbFuncaoEmpTit"), {90, topo, 50, 4}, u("Função"), true);
    Texto(band, QStringLiteral("QRLbTempoTit"), {142, topo, 20, 4}, QStringLiteral("Tempo"), true);
    Texto(band, QStringLiteral("QRLbUsoEPITit"), {164, topo, 26, 4}, QStringLiteral("Uso E.P.I"), true);
    // Job rows sit 4 mm apart under the titles. Their labels are kept for preencheRespostas to
    // fill.
    for (int i = 0; i < 3; ++i) {
        const double y = topo + 4.0 * (i + 1);
        const QString n = QString::number(i + 1);
        Texto(band, QStringLiteral("QRLbEmp") + n + QStringLiteral("Tit"), {0, y, 8, 4}, n + u("º"), true);
        emprego_[i] = &Texto(band, QStringLiteral("QRLbEmprego") + n, {8, y, 80, 4}, {});
        funcaoEmp_[i] = &Texto(band, QStringLiteral("QRLbFuncao") + n, {90, y, 50, 4}, {});
        tempo_[i] = &Texto(band, QStringLiteral("QRLbTempo") + n, {142, y, 20, 4}, {});
        usoEPI_[i] = &Texto(band, QStringLiteral("QRLbUso") + n + QStringLiteral("EPI"), {164, y, 26, 4}, {});
    }
}

void PaginaFichaClinica::Notas(report::Band& band, double topo, double altura) {
    Texto(band, QStringLiteral("QRLbAnamObsTit"), {0, topo, 94, 4}, u("Anotações de interesse médico:"), true);
    Texto(band, QStringLiteral("QRLbOcupObsTit"), {96, topo, 94, 4}, u("Anotações:"), true);
    // The doctor's notes print whole: each grows its area and pushes down what follows.
    anamObs_ = &band.Add<report::Memo>(QStringLiteral("QRMemoAnamObs"), QRectF(0, topo + 4, 94, altura));
    ocupObs_ = &band.Add<report::Memo>(QStringLiteral("QRMemoOcupObs"), QRectF(96, topo + 4, 94, altura));
    // Both memos print at 7 points.
    for (report::Memo* m : {anamObs_, ocupObs_})
        m->Font.pointSize = 7;
}

void PaginaFichaClinica::SinaisVitais(report::Band& band, double topo) {
    const auto campo = [&](const char* titulo, const char* nome, double x, double wt, double wv) {
        Texto(band, QString::fromLatin1(nome) + QStringLiteral("Tit"), {x, topo, wt, 4}, u(titulo), true);
        return &Texto(band, QString::fromLatin1(nome), {x + wt, topo, wv, 4}, {});
    };
    // Each value label follows its title on the same row. The labels are kept for
    // preencheRespostas.
    pa_ = campo("P.A", "QRLbPA", 0, 7, 30);
    pulso_ = campo("Pulso (b/m):", "QRLbPulso", 38, 18, 12);
    peso_ = campo("Peso:", "QRLbPeso", 70, 9, 16);
    altura_ = campo("Altura:", "QRLbAltura", 97, 11, 16);
    dum_ = campo("D.U.M:", "QRLbDUM", 126, 11, 20);
}

// Notes, jobs and vital signs of the record; all blank when the answers are hidden or outside record mode.
void PaginaFichaClinica::preencheRespostas() {
    const bool com = ComRespostas();
    // A null record makes textoDe return empty, so every job label and note clears instead of
    // keeping a previous value.
    const db::DataSet* ficha = com ? Registro.FClinica : nullptr;
    for (int i = 0; i < 3; ++i) {
        // The loop stops at the first job row with no label.
        if (!emprego_[i])
            break;
        const QString n = QString::number(i + 1);
        emprego_[i]->Caption = textoDe(ficha, QStringLiteral("Emprego") + n);
        funcaoEmp_[i]->Caption = textoDe(ficha, QStringLiteral("Funcao") + n);
        tempo_[i]->Caption = textoDe(ficha, QStringLiteral("Tempo") + n);
        // "Sim" prints only for a stored "0"; any other value leaves the box blank.
        usoEPI_[i]->Caption = ficha && textoDe(ficha, QStringLiteral("Uso") + n + QStringLiteral("EPI")) == QLatin1String("0")
                                  ? QStringLiteral("Sim")
                                  : QString();
    }
    // Notas creates both memos together, so checking one covers both.
    if (anamObs_) {
        const db::DataSet* obs = com ? Registro.FCliObs : nullptr;
        anamObs_->Lines = textoDe(obs, QStringLiteral("AnamObs"));
        ocupObs_->Lines = textoDe(obs, QStringLiteral("OcupObs"));
    }
    if (pa_) {
        const db::DataSet* atend = com ? &Sessao().Atendimento().TbExameCli : nullptr;
        const auto mostra = [atend](const char* campo) {
            if (!atend || !atend->Active())
                return QString();
            const db::Field* f = atend->FindField(QString::fromLatin1(campo));
            return f && !f->IsNull() ? f->DisplayText() : QString();
        };
        // Without attendance data the whole caption is blank, rather than just the separator.
        pa_->Caption = atend ? mostra("PAD") + QStringLiteral("   X    ") + mostra("PAS") : QString();
        pulso_->Caption = mostra("Pulso");
        peso_->Caption = mostra("Peso");
        altura_->Caption = mostra("Altura");
        dum_->Caption = mostra("DtaDUM");
    }
}

void PaginaFichaClinica::questao(report::Band& band, const QString& campo, double x, double y, double linha,
                                 double largura, double colS, double colN, bool parentes, bool exame) {
    QuestaoFicha q;
    q.campo = campo;
    q.exameFisico = exame;
    // A provider's own wording (up to 110 characters) wraps within its column; the rows below move down.
    q.texto = &Texto(band, QStringLiteral("QRLb") + campo, {x, y, largura, std::min(linha, 3.5)}, {});
    q.texto->AutoStretch = q.texto->ShrinkBeforeWrap = true;
    // A negative column offset leaves that mark out.
    if (colS >= 0)
        q.marcaS = &Texto(band, QStringLiteral("QRLbS") + campo, {x + colS, y, 4, 3.5}, {}, true);
    if (colN >= 0)
        q.marcaN = &Texto(band, QStringLiteral("QRLbN") + campo, {x + colN, y, 4, 3.5}, {}, true);
    if (parentes) {
        // The relatives label starts 5 mm after the farther mark column and ends at 93 mm. With
        // colS 52 and colN 57 it starts at x + 62 and is 31 mm wide.
        q.parentes = &Texto(band, QStringLiteral("QRLbParentes") + campo,
                            {x + std::max(colS, colN) + 5, y, 93 - std::max(colS, colN) - 5, std::min(linha, 3.5)}, {});
        q.parentes->AutoStretch = q.parentes->ShrinkBeforeWrap = true;  // all eight relatives
    }
    // Questoes_ keeps layout order. Liga and PreenchePagina walk it to set wording and marks.
    Questoes_.push_back(q);
}

void PaginaFichaClinica::Questoes(report::Band& band, const QString& prefixo, const std::vector<int>& esquerda,
                                  const std::vector<int>& direita, double topo, double linha, double largura,
                                  double colS, double colN, bool parentes, bool exame) {
    // The two-column form places the right column 96 mm from the left.
    Questoes(band, prefixo, {esquerda, direita}, 96, topo, linha, largura, colS, colN, parentes, exame);
}

void PaginaFichaClinica::Questoes(report::Band& band, const QString& prefixo,
                                  const std::vector<std::vector<int>>& colunas, double passo, double topo,
                                  double linha, double largura, double colS, double colN, bool parentes, bool exame) {
    // The prefix is passed to campoNumerado as Latin-1 bytes.
    const QByteArray p = prefixo.toLatin1();
    for (std::size_t c = 0; c < colunas.size(); ++c)
        for (std::size_t i = 0; i < colunas[c].size(); ++i)
            questao(band, campoNumerado(p.constData(), colunas[c][i]), passo * double(c), topo + linha * double(i),
                    linha, largura, colS, colN, parentes, exame);
}

QString PaginaFichaClinica::TextoQuestao(const QString& campo) {
    // Without an active configuration the wording is empty, and PreenchePagina then treats the
    // question as not asked.
    return Cfg && Cfg->Active() ? DescricaoCampoCfg(campo, *Cfg) : QString();
}

QString PaginaFichaClinica::Resposta(const QString& campo) const {
    if (Modo != ModoFicha::Registro)
        return {};
    // The prefix picks the source: "Anam" reads the anamnesis, "Exam" the attendance exam table,
    // and any other prefix ("Fam", "Ocup") the antecedents.
    if (campo.startsWith(QLatin1String("Anam")))
        return textoDe(Registro.Anamnese, campo);
    if (campo.startsWith(QLatin1String("Exam")))
        return textoDe(&Sessao().Atendimento().TbExameCli, campo);
    return textoDe(Registro.Antecede, campo);
}

QString PaginaFichaClinica::Campo(const db::DataSet& ds, const char* campo) const {
    return textoDe(&ds, QString::fromLatin1(campo));
}

// The attendance form's descriptions, else the catalogs' for the attendance's codes; on the customised page an
// attendance at a sublocation printed on the ASO shows that workplace and its sector and function.
void PaginaFichaClinica::SetorFuncaoRegistro(QString& setor, QString& funcao, QString& empresa) {
    common::Sessao& s = Sessao();
    const db::Table& atend = s.Atendimento().TbExameCli;
    // The table and key names are fixed literals from this file, and the code is passed as a
    // parameter. With no row the result is empty.
    const auto descricao = [&s](const char* tabela, const char* chave, const QVariant& codigo) {
        const auto r = s.Banco().select(QStringLiteral("SELECT Descricao FROM %1 WHERE %2 = ?")
                                            .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)),
                                        {codigo});
        return r.rows.isEmpty() ? QString() : r.rows.first().first().toString();
    };
    // A setor or função already held by the record source takes precedence over the catalog
    // lookup.
    setor = Registro.Setor.isEmpty() ? descricao("SETORES", "CodSetor", atend[QStringLiteral("CodSetor")].Value())
                                     : Registro.Setor;
    funcao = Registro.Funcao.isEmpty()
                 ? descricao("FUNCOES", "CodFuncao", atend[QStringLiteral("CodFuncao")].Value())
                 : Registro.Funcao;
    const db::Table& ad = s.Atendimento().TbExClinAd;
    // The sublocation override applies only on the customised page with an open, non-empty
    // additional table.
    if (!Personalizada() || !ad.Active() || ad.IsEmpty())
        return;
    const QString sub = Campo(ad, "Sublocacao");
    // The sublocation must be set, not "0", and marked for the ASO with OcupASO "1".
    if (sub.isEmpty() || sub == QLatin1String("0") || Campo(ad, "OcupASO") != QLatin1String("1"))
        return;
    const auto posto = s.Banco().select(QStringLiteral("SELECT Nome FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"),
                                        {atend[QStringLiteral("CodCli")].Value(), ad[QStringLiteral("CodPostoSub")].Value()});
    // The workplace name replaces the company name; with no matching post it becomes empty.
    empresa = posto.rows.isEmpty() ? QString() : posto.rows.first().first().toString();
    setor = descricao("SETORES", "CodSetor", ad[QStringLiteral("CodSetorSub")].Value());
    funcao = descricao("FUNCOES", "CodFuncao", ad[QStringLiteral("CodFuncaoSub")].Value());
}

void PaginaFichaClinica::PreenchePagina() {
    common::Sessao& s = Sessao();
    const int tipo = QRLbTipoExVovezedezir->Tag;
    for (int i = 0; i < 5; ++i) {
        const QString m = common::MarcaTipoExame(tipo, i);
        // An empty mark prints as two spaces inside the parentheses.
        Cab.Marcas[i]->Caption = QStringLiteral("(%1)").arg(m.isEmpty() ? QStringLiteral("  ") : m);
    }
    // Clearing every header value first keeps the previous employee's text from carrying over to
    // this page.
    for (report::Label* l : {Cab.QRLbData, Cab.QRLbNumero, Cab.QRLbNome, Cab.QRLbRG, Cab.QRLbDtaNasc, Cab.QRLbLocal,
                             Cab.QRLbCor, Cab.QRLbSexo, Cab.QRLbEstCivil, Cab.QRLbSetor, Cab.QRLbDscFuncao})
        l->Caption.clear();
    // Name and document from the constructor are set on every page. In record mode
    // SetorFuncaoRegistro may replace the name.
    Cab.QRLbEmpresa->Caption = NomeEmpresa;
    Cab.QRLbCNPJ->Caption = CNPJ;
    const auto doFuncionario = [this](const db::DataSet& f) {
        Cab.QRLbNumero->Caption = u("Número : ") + Campo(f, "CodFunc");
        Cab.QRLbNome->Caption = Campo(f, "Nome");
        Cab.QRLbRG->Caption = Campo(f, "NroRG");
        // A null birth date leaves the label blank.
        if (!f[QStringLiteral("DtaNasc")].IsNull())
            Cab.QRLbDtaNasc->Caption = f[QStringLiteral("DtaNasc")].DisplayText();
        Cab.QRLbSexo->Caption = TextoSexoFicha(Campo(f, "Sexo"));
        Cab.QRLbEstCivil->Caption = TextoEstCivilFicha(Campo(f, "EstCivil"));
    };
    if (Modo == ModoFicha::Registro) {
        doFuncionario(s.Cadastros().TbFunciona);
        const db::DataSet* ficha = Registro.FClinica;
        if (ficha && ficha->Active() && !(*ficha)[QStringLiteral("DtaCad")].IsNull())
            Cab.QRLbData->Caption = QStringLiteral("Data: ") + (*ficha)[QStringLiteral("DtaCad")].DisplayText();
        Cab.QRLbLocal->Caption = textoDe(ficha, QStringLiteral("Local"));
        // The "NA - Não Aplicável" colour is left blank.
        if (Registro.Cor != u("NA - Não Aplicável"))
            Cab.QRLbCor->Caption = Registro.Cor;
        SetorFuncaoRegistro(Cab.QRLbSetor->Caption, Cab.QRLbDscFuncao->Caption, Cab.QRLbEmpresa->Caption);
    } else if (Modo == ModoFicha::Funcionario) {
        doFuncionario(s.Cadastros().TbFunciona);
        // The sector and function come from the employee form only while that form is open.
        if (const auto* cadastro = s.Formularios().as<common::CadastroFuncionario>(QStringLiteral("FrmFunciona"))) {
            Cab.QRLbSetor->Caption = cadastro->DescricaoSetor();
            Cab.QRLbDscFuncao->Caption = cadastro->DescricaoFuncao();
        }
    } else if (tipo < 6 && DataSet == QryFClinica) {
        doFuncionario(*QryFClinica);
        if (!SemSetorFuncao) {
            Cab.QRLbSetor->Caption = Campo(*QryFClinica, "DscSetor");
            Cab.QRLbDscFuncao->Caption = Campo(*QryFClinica, "DscFuncao");
        }
    }

    // Outside record mode this is false. In record mode any sex other than "0", empty included,
    // counts as a woman.
    const bool mulher = Modo == ModoFicha::Registro &&
                        Campo(s.Cadastros().TbFunciona, "Sexo") != QLatin1String("0");
    for (QuestaoFicha& q : Questoes_) {
        // A question without wording was never asked: its stored default is no answer to print.
        const bool perguntada = !q.texto->Caption.trimmed().isEmpty();
        // An answer is marked only for an asked question with answers shown. Physical exam
        // questions are skipped when they are excluded, and women-only questions on a man's
        // record.
        const bool marca = perguntada && ComRespostas() && !(q.exameFisico && SemExameFisico) &&
                           !(q.soMulheres && !mulher);
        const QString v = marca ? Resposta(q.campo) : QString();
        if (q.marcaS)
            q.marcaS->Caption = v == QLatin1String("S") ? QStringLiteral("X") : QString();
        if (q.marcaN)
            q.marcaN->Caption = v == QLatin1String("N") ? QStringLiteral("X") : QString();
        if (q.parentes)
            q.parentes->Caption = v == QLatin1String("S") && Registro.Antecede
                                      ? ParentesFicha(*Registro.Antecede, q.campo.mid(3).toInt())
                                      : QString();
    }
    // Jobs, notes and vital signs are filled after the questions, and PreencheLayout runs last.
    preencheRespostas();
    PreencheLayout();
}

std::unique_ptr<common::FormRelatorio> CriaFrenteFichaClinica(common::Sessao& sessao,
                                                             const common::OpcoesRelatorio& opcoes, bool personalizada) {
    // Only the employee-file variant uses employee mode; every other variant prints in blank mode.
    const ModoFicha modo = opcoes.Variante == FichaDoFuncionario ? ModoFicha::Funcionario : ModoFicha::EmBranco;
    const db::Table& prestadora = sessao.TbPrestadoraP;
    // The standard front is used unless the print is customised or the provider is open, has rows
    // and has a TipoFClinica other than "0". Both fronts start with an empty record source.
    const bool padrao = !personalizada && (!prestadora.Active() || prestadora.IsEmpty() ||
                                           prestadora[QStringLiteral("TipoFClinica")].AsString() == QLatin1String("0"));
    if (padrao)
        return std::make_unique<TQRListFormFClinica>(sessao, modo, opcoes, FonteRegistroFicha{});
    return std::make_unique<TQRFrmFrente_Pers>(sessao, modo, opcoes, FonteRegistroFicha{});
}

}  // namespace care
