/*
 * Builds the exam-request report, with one page per employee listing the exams to perform under a
 * header that marks the exam kind's box. The constructor picks the rows from the options' variant
 * and stores them in `Dados`. They are the employee form's procedures (or its FuncAd set when
 * there are none, so the lines print blank), a query over the convocation's work table, or a query
 * over the company's planning. Both band handlers read `Dados`. With the employee form, the
 * employee's fields are captured into members once and copied into the labels at each group;
 * otherwise the group handler reads them from the current row. Both statements order rows by name,
 * then employee code, then exam, so the group on CodFunc breaks once per employee.
 */
#include "care/QRListFormSolicEx.h"

#include "care/RelatoriosConvocacao.h"
#include "care/regras/GeraConvocacao.h"
#include "care/regras/VarianteSolicitacao.h"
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
#include "platform/ui/OpenForms.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

using common::u;

namespace {

// Width of the header's rule and of the letterhead footer passed to AdicionaRodapeTimbrado.
constexpr double kLarguraSolicEx = 190;

// The planned exams of each exam kind (the company form's exam combo).
constexpr const char* kCondicoesSolicEx[] = {
    "Perexamp.Admissional = 'S'", "Perexamp.Demissional = 'S'", "Perexamp.MudFuncao   = 'S'",
    "Perexamp.Periodico   = 'S'", "Perexamp.RetTrabalho = 'S'",
};

// A missing or null field gives empty text; otherwise the date prints as day/month/year, e.g.
// "05/03/1990".
QString dataSolicEx(const db::Field* f) {
    return !f || f->IsNull() ? QString() : f->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A column absent from the data set gives empty text instead of failing. This lets the same
// handlers run over the employee form's sets and over both statements. Values are trimmed.
QString campoSolicEx(const db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

}  // namespace

// The work table's identifier is repeated before every column. Sectors, functions and exams are
// left joins, so a missing description leaves a null rather than dropping the row. The employee
// join is inner on client and employee code, so a row with no such employee is left out. Rows with
// exam code 0 are excluded.
QString ConsultaSolicitacaoConvocacao(const QString& tabela) {
    const QString t = IdentificadorTabela(tabela);
    return QStringLiteral("select ") + t + QStringLiteral(".CodCli,") + t + QStringLiteral(".CodSetor,") + t +
           QStringLiteral(".CodFuncao,") + t + QStringLiteral(".CodFunc,") + t +
           QStringLiteral(".CodExame,Setores.Descricao as DscSetor,Funcoes.Descricao as DscFuncao,Funciona.Nome,"
                          "Funciona.NroRG,Funciona.DtaNasc,Exames.Descricao as DscExame from ") +
           t + QStringLiteral(" left outer join Setores on ") + t +
           QStringLiteral(".CodSetor = Setores.CodSetor left outer join Funcoes on ") + t +
           QStringLiteral(".CodFuncao = Funcoes.CodFuncao left outer join Exames on ") + t +
           QStringLiteral(".CodExame = Exames.CodExame inner join Funciona on ") + t +
           QStringLiteral(".CodCli = Funciona.CodCli and ") + t + QStringLiteral(".CodFunc = Funciona.CodFunc  where ") +
           t + QStringLiteral(".CodExame <> 0  order by Funciona.Nome,") + t + QStringLiteral(".CodFunc,") + t +
           QStringLiteral(".CodExame");
}

// Only the head office's planning: a workplace planning the same sector and function would repeat every exam.
void ConsultaSolicitacaoEmpresa(db::Query& query, int codCli, int tipoExame) {
    // A kind outside 0–4 falls back to 3, the periodic condition of kCondicoesSolicEx; e.g. -1 or
    // 7 both select "Perexamp.Periodico = 'S'".
    const int tipo = tipoExame >= 0 && tipoExame <= 4 ? tipoExame : 3;
    // Each planned exam of a sector and function is joined to every employee of the client in that
    // sector and function. Only rows with CodPosto 0 are used, and only employees whose Status and
    // Vinculo are '0'.
    query.SQL = {QStringLiteral(
                     "select Funciona.CodCli,Funciona.CodFunc,Funciona.Nome,Funciona.NroRG,Funciona.DtaNasc,"
                     "Funciona.CodSetor,Funciona.CodFuncao,Setores.Descricao as DscSetor,Funcoes.Descricao as DscFuncao,"
                     "Exames.Descricao as DscExame,Perexamp.CodExame from Perexamp left outer join Setores on "
                     "Perexamp.CodSetor = Setores.CodSetor left outer join Funcoes on Perexamp.CodFuncao = "
                     "Funcoes.CodFuncao left outer join Exames on Perexamp.CodExame = Exames.CodExame inner join Funciona "
                     "on Perexamp.CodCli = Funciona.CodCli and Perexamp.CodSetor = Funciona.CodSetor and "
                     "Perexamp.CodFuncao = Funciona.CodFuncao  where Perexamp.CodCli = :CODCLI and Perexamp.CodPosto = 0 "
                     "and Perexamp.CodExame <> 0 and Funciona.Status = '0' and Funciona.Vinculo = '0' and ") +
                 QString::fromLatin1(kCondicoesSolicEx[tipo]) +
                 QStringLiteral(" order by Funciona.Nome,Funciona.CodFunc,Perexamp.CodExame")};
    // The client code is bound as a parameter; only the kind's condition, taken from the fixed
    // table, is spliced into the text.
    query.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
}

TQRListFormSolicEx::TQRListFormSolicEx(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : common::FormRelatorio(sessao) {
    Title = u("Vesk - Solicitação de Exames");
    // A negative kind is read as 3, the same fallback as ConsultaSolicitacaoEmpresa. A kind above
    // 4 is passed on unchanged and is resolved by the query and by MarcaTipoExame.
    const int tipo = o.TipoExame < 0 ? 3 : o.TipoExame;
    // If the variant asks for the employee but FrmFunciona is not open as an employee form,
    // funcionario stays null. The else branch then runs ConsultaSolicitacaoEmpresa, since the
    // variant is not SolicitacaoConvocacao.
    common::CadastroFuncionario* funcionario =
        o.Variante == SolicitacaoFuncionario
            ? sessao.Formularios().as<common::CadastroFuncionario>(QStringLiteral("FrmFunciona"))
            : nullptr;
    if (funcionario) {
        // The employee shown, for the whole request: its procedures, or a blank request without any.
        doFuncionario_ = true;
        db::DataSet& procedimentos = funcionario->ProcedimentosSolicitados();
        // With no procedures, FuncAd supplies the rows, so the detail band still prints lines,
        // left empty because EmBranco is set.
        EmBranco = procedimentos.IsEmpty();
        Dados = EmBranco ? static_cast<db::DataSet*>(&funcionario->FuncAd()) : &procedimentos;
        // Name, RG and birth date come from the session's current TbFunciona record, while sector
        // and function come from the form.
        const db::Table& fun = sessao.Cadastros().TbFunciona;
        nome_ = campoSolicEx(fun, "Nome");
        rg_ = campoSolicEx(fun, "NroRG");
        nasc_ = dataSolicEx(fun.FindField(QStringLiteral("DtaNasc")));
        setor_ = funcionario->DescricaoSetor();
        funcao_ = funcionario->DescricaoFuncao();
    } else {
        // The query is owned by the report and opened here, so its rows exist before any band
        // runs.
        auto& q = Possui<db::Query>(&sessao.DBVesk2008);
        q.Name = QStringLiteral("QrySolicEx");
        if (o.Variante == SolicitacaoConvocacao)
            q.SQL = {ConsultaSolicitacaoConvocacao(o.TabelaTrabalho)};
        else
            ConsultaSolicitacaoEmpresa(q, o.CodCli, tipo);
        q.Open();
        Dados = &q;
    }
    // The report runs over the same rows that the handlers read through Dados.
    DataSet = Dados;
    const db::Table& cli = sessao.Cadastros().TbClientes;
    // A 14-character document gets the CNPJ mask, an 11-character one the CPF mask, and any other
    // length prints as stored; e.g. "12345678000190" prints as "12.345.678/0001-90". This text is
    // fixed when the report is built.
    const QString docto = cli[QStringLiteral("NroDocto")].AsString();
    const QString empresa =
        cli[QStringLiteral("Nome")].AsString() + QStringLiteral("   ") +
        (docto.size() == 14   ? db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), docto)
         : docto.size() == 11 ? db::formatMaskText(QStringLiteral("999.999.999-99;0; "), docto)
                              : docto);

    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 34);
    cab.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 40, 16)).Image = LogoConvocacao(sessao);
    RotuloConvocacao(cab, QStringLiteral("QRLbTitulo"), {42, 1, 106, 7}, u("Solitação de Exames"), 14, true,
                     Qt::AlignHCenter);
    RotuloConvocacao(cab, QStringLiteral("QRLbPrograma"), {42, 9, 106, 5},
                     u("Programa de Controle Médico de Saúde Vovezedezir"), 9, false, Qt::AlignHCenter);
    // The boxes in print order, each with its kind's index.
    const struct {
        const char* nome;
        const char* texto;
        int indice;
        double x, w;
    } caixas[] = {{"QRLbAdmissional", "Admissional", 0, 0, 32},      {"QRLbPeriodico", "Periódico", 3, 34, 30},
                  {"QRLbDemissional", "Demissional", 1, 66, 32},      {"QRLbMudFuncao", "Mudança de Função", 2, 100, 44},
                  {"QRLbRetTrabalho", "Retorno ao Trabalho", 4, 146, 44}};
    // Each box reads "(mark) text", where the mark comes from MarcaTipoExame for the box's kind.
    // An empty mark becomes a space so the parentheses keep their width. Marcas is indexed by
    // kind, not print order: Periódico, printed second, is stored in Marcas[3].
    for (const auto& c : caixas) {
        const QString marca = common::MarcaTipoExame(tipo, c.indice);
        Marcas[c.indice] = &RotuloConvocacao(cab, QString::fromLatin1(c.nome), {c.x, 22, c.w, 5},
                                             QStringLiteral("(") + (marca.isEmpty() ? QStringLiteral(" ") : marca) +
                                                 QStringLiteral(") ") + u(c.texto),
                                             9);
    }
    cab.Add<report::Shape>(QStringLiteral("QRShapeCabecalho"), QRectF(0, 30, kLarguraSolicEx, 0.3),
                           report::Shape::HorizontalLine);

    // One employee per page; namesakes are two employees.
    auto& grupo = doFuncionario_ ? AddGroupHeader(QStringLiteral("QRGroupFunc"), 42, [] { return QVariant(0); })
                                 : AddGroupHeader(QStringLiteral("QRGroupFunc"), 42, QStringLiteral("CodFunc"));
    // Every employee group starts a new page.
    grupo.ForceNewPage = true;
    const struct {
        const char* nome;
        const char* texto;
        double y;
    } rotulos[] = {{"QRLbRotNome", "Nome:", 2},   {"QRLbRotRG", "RG:", 8},          {"QRLbRotDtaNasc", "Data de Nasc.:", 14},
                   {"QRLbRotEmpresa", "Empresa:", 20}, {"QRLbRotSetor", "Setor:", 26}, {"QRLbRotFuncao", "Função:", 32}};
    for (const auto& r : rotulos)
        RotuloConvocacao(grupo, QString::fromLatin1(r.nome), {0, r.y, 28, 5}, u(r.texto), 9, true);
    // Captions are left empty here and filled in by the group's BeforePrint.
    QRLbNome = &RotuloConvocacao(grupo, QStringLiteral("QRLbNome"), {28, 2, 162, 5}, QString(), 9);
    QRLbRG = &RotuloConvocacao(grupo, QStringLiteral("QRLbRG"), {28, 8, 80, 5}, QString(), 9);
    QRLbDtaNasc = &RotuloConvocacao(grupo, QStringLiteral("QRLbDtaNasc"), {28, 14, 80, 5}, QString(), 9);
    RotuloConvocacao(grupo, QStringLiteral("QRLbEmpresa"), {28, 20, 162, 5}, empresa, 9);
    QRLbSetor = &RotuloConvocacao(grupo, QStringLiteral("QRLbSetor"), {28, 26, 162, 5}, QString(), 9);
    QRLbFuncao = &RotuloConvocacao(grupo, QStringLiteral("QRLbFuncao"), {28, 32, 162, 5}, QString(), 9);
    // In employee mode the captured values are reused at every group. Otherwise the captions come
    // from the row current when the group starts, the employee's first exam row.
    grupo.BeforePrint = [this](report::Band&, bool&) {
        if (doFuncionario_) {
            QRLbNome->Caption = nome_;
            QRLbRG->Caption = rg_;
            QRLbDtaNasc->Caption = nasc_;
            QRLbSetor->Caption = setor_;
            QRLbFuncao->Caption = funcao_;
            return;
        }
        QRLbNome->Caption = campoSolicEx(*Dados, "Nome");
        QRLbRG->Caption = campoSolicEx(*Dados, "NroRG");
        QRLbDtaNasc->Caption = dataSolicEx(Dados->FindField(QStringLiteral("DtaNasc")));
        QRLbSetor->Caption = campoSolicEx(*Dados, "DscSetor");
        QRLbFuncao->Caption = campoSolicEx(*Dados, "DscFuncao");
    };
    auto& titulo = grupo.AddChild(QStringLiteral("ChildBandTitulo"), 9);
    RotuloConvocacao(titulo, QStringLiteral("QRLbExamesSolicitados"), {0, 2, 80, 6}, QStringLiteral("Exames Solicitados"),
                     11, true);

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 6);
    QRLbExame = &RotuloConvocacao(det, QStringLiteral("QRLbExame"), {6, 0.5, 184, 5}, QString(), 9);
    det.BeforePrint = [this](report::Band&, bool& imprime) {
        const db::Field* codigo = Dados->FindField(QStringLiteral("CodExame"));
        // Rows of the procedures list are not filtered by a statement, so a row whose CodExame is
        // exactly 0 is dropped here. A missing or null code still prints.
        if (!EmBranco && codigo && !codigo->IsNull() && codigo->AsInteger() == 0) {
            imprime = false;
            return;
        }
        // Blank mode still prints the band, giving one empty line per FuncAd row.
        if (EmBranco) {
            QRLbExame->Caption = QString();
            return;
        }
        const QString dsc = campoSolicEx(*Dados, "DscExame");
        // Statement rows carry DscExame; when it is empty or absent, the Procedimento column is
        // printed instead.
        QRLbExame->Caption = dsc.isEmpty() ? campoSolicEx(*Dados, "Procedimento") : dsc;
    };
    AddGroupFooter(grupo, QStringLiteral("QRBandRodapeFunc"), 2);

    common::AdicionaRodapeTimbrado(*this, kLarguraSolicEx);
    // The footer is the band AdicionaRodapeTimbrado adds under this name. It is made 12 taller so
    // the date blank and the physician's line fit at 14.
    report::Band& rodape = *FindBand(QStringLiteral("PageFooterBand1"));
    rodape.Height += 12;
    RotuloConvocacao(rodape, QStringLiteral("QRLbDataMedico"), {0, 14, 60, 4.5}, QStringLiteral("____/____/_____"), 9);
    RotuloConvocacao(rodape, QStringLiteral("QRLbMedico"), {110, 14, 80, 4.5}, u("Médico Responsável"), 9, false,
                     Qt::AlignHCenter);
}

}  // namespace care
