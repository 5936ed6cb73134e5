// The catalogs made on the catalog form: one declaration each, with the controls it lays.
#include <QLabel>
#include <QStringList>

#include "catalogs/ControlesCatalogo.h"
#include "catalogs/FormCatalogo.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/PrincDataSets.h"
#include "common/Utf8.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"

namespace catalogs {

namespace {

using P = common::PrincDataSets;
using N = Numeracao;
using Retorno = catalogs::Retorno;

using common::u;

// The code tables of the generic code form: number and description, by Tag.
template <const char* campo>
void codigoDescricao(ui::ControlBuilder& b, FormCatalogo&) {
    // The field name comes in as a template argument, so a single function pointer can serve each
    // generic code table with its own code field.
    CodigoSomenteLeitura(b, QString::fromLatin1(campo), u("Código"));
    Descricao(b);
}

void centroCusto(ui::ControlBuilder& b, FormCatalogo&) {
    CodigoSomenteLeitura(b, QStringLiteral("CodCentroCusto"), u("Código"));
    Descricao(b);
    // Checked stores "1" and unchecked "0". The cost-centre entry defaults Status to "0", so a new
    // centre opens unchecked.
    b.check(QStringLiteral("Status"), QStringLiteral("DBCheckBStatus"), QStringLiteral("Desativado"), QStringLiteral("1"),
            QStringLiteral("0"));
}

void funcao(ui::ControlBuilder& b, FormCatalogo&) {
    CodigoSomenteLeitura(b, QStringLiteral("CodFuncao"), u("Código"));
    Descricao(b);
    // Same values as the cost centre; the functions entry also defaults Status to "0".
    b.check(QStringLiteral("Status"), QStringLiteral("DBCheckBStatus"), u("Função desativada"), QStringLiteral("1"),
            QStringLiteral("0"));
}

void receituario(ui::ControlBuilder& b, FormCatalogo&) {
    // The memo comes first, on its own row, and the code and description rows follow below it.
    b.field(QStringLiteral("Receituario"), QStringLiteral("DBMemoReceituario")).label(u("Receituário"));
    b.row();
    auto* codigo = CodigoSomenteLeitura(b, QStringLiteral("CodReceitPadrao"), u("Código"));
    // Both the code and the description are set to upper case through the edits returned by the
    // helpers.
    codigo->UpperCase = true;
    Descricao(b)->UpperCase = true;
}

void especialista(ui::ControlBuilder& b, FormCatalogo&) {
    CodigoSomenteLeitura(b, QStringLiteral("CodEspecialista"), u("Código"));
    Descricao(b);
}

// The items are shared by the unit and technique combos. Both entries default their field to "0".
const QStringList UsoMedida{u("Medições de  Ambiente e Exames Laboratoriais"), u("Exames Laboratoriais"),
                            u("Medições de  Ambiente")};

void unidade(ui::ControlBuilder& b, FormCatalogo& f) {
    CodigoSomenteLeitura(b, QStringLiteral("CodUnid"), u("Código"));
    Descricao(b);
    // Placed through the form's combo, which adds its own grid row, rather than through b.field.
    f.combo(b, QStringLiteral("TipoUnidade"), QStringLiteral("ComboBTipoUnidade"), u("Unidade utilizada em"), UsoMedida);
}

void tecnica(ui::ControlBuilder& b, FormCatalogo& f) {
    CodigoSomenteLeitura(b, QStringLiteral("CodTec"), u("Cód. Int."));
    // The abbreviation is typed. The internal number above it stays read-only.
    b.field(QStringLiteral("CodTecAbrev"), QStringLiteral("DBEdCodTecAbrev")).label(u("Abreviação"));
    b.row();
    Descricao(b);
    f.combo(b, QStringLiteral("TipoTecnica"), QStringLiteral("ComboBTipoTecnica"), u("Técnica utilizada em"), UsoMedida);
}

// Samplings, interpretations and validities: internal number, typed abbreviation, memo description.
template <const char* interno, const char* abreviacao>
void abreviado(ui::ControlBuilder& b, FormCatalogo&) {
    // Three catalogs share this layout; the two template arguments pick the internal and typed
    // fields. The typed field goes into a control named DBEdCodigoAbrev, which is also the control
    // that their required-field entries name.
    CodigoSomenteLeitura(b, QString::fromLatin1(interno), u("Cód. Int."));
    b.field(QString::fromLatin1(abreviacao), QStringLiteral("DBEdCodigoAbrev")).label(u("Código")).width(8);
    b.row();
    b.field(QStringLiteral("Descricao"), QStringLiteral("DBMemoDescricao")).label(u("Descrição"));
}

// Same as the generic code layout plus an observations memo. The generating-source and
// propagation-medium forms differ only in the code field.
void comObs(ui::ControlBuilder& b, const QString& campo) {
    CodigoSomenteLeitura(b, campo, u("Código"));
    Descricao(b);
    b.field(QStringLiteral("Obs"), QStringLiteral("DBMemoObs")).label(u("Observações"));
}
void fonteGeradora(ui::ControlBuilder& b, FormCatalogo&) { comObs(b, QStringLiteral("CodFontGera")); }
void meioPropagacao(ui::ControlBuilder& b, FormCatalogo&) { comObs(b, QStringLiteral("CodMeioProp")); }

// Lays nothing: MontaControles calls it, and the work-accident forms add no controls from here.
void cat(ui::ControlBuilder&, FormCatalogo&) {}

// A string literal can't be a template argument, but a named constexpr char array can. Each field
// name that codigoDescricao or abreviado takes is therefore declared here rather than written
// inline.
constexpr char CodTipoEPI[] = "CodTipoEPI", CodEPC[] = "CodEPC", CodMatBiologico[] = "CodMatBiologico",
               CodFabricEPI[] = "CodFabricEPI", CodViaPenet[] = "CodViaPenet", CodMotivCanc[] = "CodMotivCanc",
               CodRamoAtiv[] = "CodRamoAtiv", CodTipoAbsenteismo[] = "CodTipoAbsenteismo",
               CodEspecificAcidente[] = "CodEspecificAcidente", CodPgto[] = "CodPgto", CodHistCheq[] = "CodHistCheq";
constexpr char CodAmostragemInt[] = "CodAmostragemInt", CodAmostragem[] = "CodAmostragem",
               CodInterpretacaoInt[] = "CodInterpretacaoInt", CodInterpretacao[] = "CodInterpretacao",
               CodVigenciaInt[] = "CodVigenciaInt", CodVigencia[] = "CodVigencia";

// Carries a complement: when the DBEdDescricao edit exists, VerificaGravacao hands the check to
// ValidaCampoObrig with "da Descrição.".
const Obrigatorio DescricaoObrig{"Descricao", "DBEdDescricao", "da Descrição."};
// No complement: an empty or all-blank Descricao moves the focus to DBEdDescricao and ends in the
// red-fields message.
const Obrigatorio DescricaoVermelha{"Descricao", "DBEdDescricao"};

// The generic code form over one of its tables.
Catalogo codigo(int tag, const char* fabrica, common::RefTabela tabela, const char* nome, const char* campo,
                void (*controles)(ui::ControlBuilder&, FormCatalogo&)) {
    // All generic code tables share the FrmCadastro form. They differ by tag and by the factory
    // name "FrmCadastro.<tag>", which CatalogoDaFabrica matches. Every field not given here keeps
    // the struct's default.
    return {.formulario = "FrmCadastro", .fabrica = fabrica, .tag = tag, .tabela = tabela, .nome = nome,
            .campoCodigo = campo, .obrigatorios = {DescricaoObrig}, .controles = controles};
}

// The work-accident report's tables: a nine-digit code typed in the form, the description required.
Catalogo tabelaCat(int tag, const char* fabrica, common::RefTabela tabela, const char* nome, const char* campo) {
    // Numeracao::Nenhuma makes numeraNovo write nothing, so the code shows "000000000" from the
    // defaults. With no typed field, FormShow remembers the code field itself as the code at
    // opening.
    Catalogo c{.formulario = "FrmCatTabela", .fabrica = fabrica, .tag = tag, .tabela = tabela, .nome = nome,
               .campoCodigo = campo, .numeracao = N::Nenhuma, .padroes = {{campo, "000000000"}}, .controles = &cat};
    // Only tag 0, the body-part table, also defaults Partebilateral to "1".
    if (tag == 0)
        c.padroes.push_back({"Partebilateral", "1"});
    return c;
}

// Tags 0 to 11 go to FrmCadastro and tags 0 to 2 to FrmCatTabela. The other entries have no
// factory name and are found by their form name. Entries without controles lay nothing through
// MontaControles.
std::vector<Catalogo> monta() {
    // Numbering by entry: functions, exams, risks and risk agents use Contador. Work-accident
    // tables, CBO and CNAE use Nenhuma. For CBO, the typed field is the code field itself, so a
    // changed CBO code is checked for duplicates on save. Risks and CBO use Retorno::AoFechar;
    // CNAE and several others set no retorno.
    return {
        codigo(0, "FrmCadastro.0", common::Ref<&catalogs::BlocoCatalogos::TbTipoEPI>, "Tipo de Equipamento", CodTipoEPI, &codigoDescricao<CodTipoEPI>),
        codigo(1, "FrmCadastro.1", common::Ref<&catalogs::BlocoCatalogos::TbEPC>, "EPC", CodEPC, &codigoDescricao<CodEPC>),
        codigo(2, "FrmCadastro.2", common::Ref<&catalogs::BlocoCatalogos::TbMatBiolo>, "Material Biológico", CodMatBiologico,
               &codigoDescricao<CodMatBiologico>),
        codigo(3, "FrmCadastro.3", common::Ref<&catalogs::BlocoCatalogos::TbFabriEPI>, "Fabricante EPI", CodFabricEPI, &codigoDescricao<CodFabricEPI>),
        codigo(4, "FrmCadastro.4", common::Ref<&catalogs::BlocoCatalogos::TbViaPenet>, "Via de Penetração", CodViaPenet, &codigoDescricao<CodViaPenet>),
        codigo(5, "FrmCadastro.5", common::Ref<&catalogs::BlocoCatalogos::TbMotivCan>, "Motivo de Cancelamento do Contrato", CodMotivCanc,
               &codigoDescricao<CodMotivCanc>),
        codigo(6, "FrmCadastro.6", common::Ref<&catalogs::BlocoCatalogos::TbRamoAtiv>, "Ramo de Atividade", CodRamoAtiv, &codigoDescricao<CodRamoAtiv>),
        codigo(7, "FrmCadastro.7", common::Ref<&catalogs::BlocoCatalogos::TbAbseTipo>, "Tipo de Absenteísmo", CodTipoAbsenteismo,
               &codigoDescricao<CodTipoAbsenteismo>),
        codigo(8, "FrmCadastro.8", common::Ref<&catalogs::BlocoCatalogos::TbCatEAcid>, "Especificação do Local do Acidente", CodEspecificAcidente,
               &codigoDescricao<CodEspecificAcidente>),
        codigo(9, "FrmCadastro.9", common::Ref<&finance::BlocoFinanceiro::TbFormPgto>, "Forma de Pagamento", CodPgto, &codigoDescricao<CodPgto>),
        [] {
            // Built through a lambda because codigo takes no defaults, and the cost centre also
            // needs Status "0".
            Catalogo c = codigo(10, "FrmCadastro.10", common::Ref<&finance::BlocoFinanceiro::TbCentCust>, "Centro de Custo", "CodCentroCusto", &centroCusto);
            c.padroes = {{"Status", "0"}};
            return c;
        }(),
        codigo(11, "FrmCadastro.11", common::Ref<&finance::BlocoFinanceiro::TbHistCheq>, "Histórico de Cheque", CodHistCheq, &codigoDescricao<CodHistCheq>),

        tabelaCat(0, "FrmCatTabela.0", common::Ref<&catalogs::BlocoCatalogos::TbCatPCorp>, "Parte(s) do corpo atingida(s)", "CodParteCorpo"),
        tabelaCat(1, "FrmCatTabela.1", common::Ref<&catalogs::BlocoCatalogos::TbCatTAB>, "Agente causador", "CodTabela"),
        tabelaCat(2, "FrmCatTabela.2", common::Ref<&catalogs::BlocoCatalogos::TbCtaNLesa>, "Descrição e natureza da lesão", "CodNaturezaLesao"),

        {.formulario = "FrmFuncoesF", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbFuncoes>, .nome = "Função", .campoCodigo = "CodFuncao",
         .numeracao = N::Contador, .padroes = {{"Status", "0"}}, .dtaCad = true, .usuarioNovo = true, .retorno = Retorno::Sim,
         .obrigatorios = {DescricaoVermelha}, .controles = &funcao},
        {.formulario = "FrmReceitPadrao", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbTexRecei>, .nome = "Receituário Padrão",
         .campoCodigo = "CodReceitPadrao", .dtaCad = true, .alteracao = true, .obrigatorios = {DescricaoVermelha},
         .controles = &receituario},
        {.formulario = "FrmEspecialista", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbEspecial>, .nome = "Especialista",
         .campoCodigo = "CodEspecialista", .dtaCad = true, .alteracao = true, .obrigatorios = {DescricaoVermelha},
         .controles = &especialista},
        {.formulario = "FrmUnidades", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbUnidades>, .nome = "Unidade de Medida", .campoCodigo = "CodUnid",
         .padroes = {{"TipoUnidade", "0"}}, .dtaCad = true, .obrigatorios = {DescricaoObrig}, .controles = &unidade},
        {.formulario = "FrmTecnicas", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbTecnicas>, .nome = "Técnica Utilizada", .campoCodigo = "CodTec",
         .padroes = {{"TipoTecnica", "0"}}, .retorno = Retorno::Sim,
         .obrigatorios = {{"CodTecAbrev", "DBEdCodTecAbrev"}, DescricaoVermelha}, .controles = &tecnica},
        {.formulario = "FrmAmostrag", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbAmostrag>, .nome = "Amostragem", .campoCodigo = CodAmostragemInt,
         .campoDigitado = CodAmostragem, .duplicado = "Código da Amostragem já Cadastrado.", .retorno = Retorno::Sim,
         .obrigatorios = {{CodAmostragem, "DBEdCodigoAbrev"}, {"Descricao", "DBMemoDescricao"}},
         .controles = &abreviado<CodAmostragemInt, CodAmostragem>},
        {.formulario = "FrmInterpre", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbInterpre>, .nome = "Interpretação",
         .campoCodigo = CodInterpretacaoInt, .campoDigitado = CodInterpretacao,
         .duplicado = "Código da Interpretação já Cadastrado.", .retorno = Retorno::Sim,
         .obrigatorios = {{CodInterpretacao, "DBEdCodigoAbrev"}, {"Descricao", "DBMemoDescricao"}},
         .controles = &abreviado<CodInterpretacaoInt, CodInterpretacao>},
        {.formulario = "FrmVigencia", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbVigencia>, .nome = "Vigência", .campoCodigo = CodVigenciaInt,
         .campoDigitado = CodVigencia, .duplicado = "Código da Vigência já Cadastrado.", .retorno = Retorno::Sim,
         .obrigatorios = {{CodVigencia, "DBEdCodigoAbrev"}, {"Descricao", "DBMemoDescricao"}},
         .controles = &abreviado<CodVigenciaInt, CodVigencia>},
        {.formulario = "FrmFontGera", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbFontGera>, .nome = "Fonte Geradora", .campoCodigo = "CodFontGera",
         .dtaCad = true, .usuarioNovo = true, .retorno = Retorno::Sim, .obrigatorios = {DescricaoObrig},
         .controles = &fonteGeradora},
        // The trailing blank of the name is the system's own.
        {.formulario = "FrmMeioProp", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbMeioProp>, .nome = "Meio de Propagação ",
         .campoCodigo = "CodMeioProp", .retorno = Retorno::Sim, .obrigatorios = {DescricaoObrig},
         .controles = &meioPropagacao},

        {.formulario = "FrmEquipamento", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbEquipame>, .nome = "Equipamento",
         .campoCodigo = "CodEquipamento", .padroes = {{"TipoEquipamento", "0"}, {"Status", "0"}}, .dtaCad = true,
         .usuarioNovo = true, .retorno = Retorno::Sim,
         .obrigatorios = {{"Descricao", "DBEdDescricao", "do Nome do Equipamento."}}},
        {.formulario = "FrmEPI", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbEPI>, .nome = "EPI", .campoCodigo = "CodEPI",
         .padroes = {{"Protecao", "0"}, {"Natureza", "0"}}, .dtaCad = true, .retorno = Retorno::Sim,
         .obrigatorios = {{"CA", "DBEdCA"}}},
        {.formulario = "FrmAcoesMet", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbAcoesMet>, .nome = "Medida de Controle Proposta",
         .campoCodigo = "CodAcoesMet", .padroes = {{"Responsavel", "0"}, {"Prioridade", "3"}, {"Status", "0"}},
         .dtaCad = true, .usuarioNovo = true, .retorno = Retorno::Sim, .obrigatorios = {DescricaoObrig}},
        {.formulario = "FrmExames", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbExames>, .nome = "Exame", .campoCodigo = "CodExame",
         .numeracao = N::Contador, .padroes = {{"VlrExame", "0"}, {"VlrCusto", "0"}, {"TipoCadastro", "0"}},
         .dtaCad = true, .usuarioNovo = true, .retorno = Retorno::Sim, .obrigatorios = {DescricaoObrig}},
        // A new risk is of the type "Outros", in every document; risks 1 to 5 keep their type.
        {.formulario = "FrmRiscos", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbRiscos>, .nome = "Risco", .campoCodigo = "CodRisco",
         .numeracao = N::Contador,
         .padroes = {{"PPRA", "0"}, {"Exposicao", "0"}, {"PPP", "0"}, {"ImprPCMSO", "0"}, {"ASO", "0"}, {"TipoRisco", "6"}},
         .dtaCad = true, .usuarioNovo = true, .retorno = Retorno::AoFechar, .obrigatorios = {DescricaoObrig}},
        {.formulario = "FrmAgRisco", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbAgRiscos>, .nome = "Risco - Agente", .campoCodigo = "CodAgRisco",
         .numeracao = N::Contador,
         .padroes = {{"GrauInsalubridade", "0"}, {"TipoLimite", "0"}, {"TipoMedicao", "0"}, {"TipoExposicao", "0"},
                     {"GrauRisco", "0"}},
         .dtaCad = true, .usuarioNovo = true, .retorno = Retorno::Sim, .obrigatorios = {DescricaoVermelha}},
        // Codes typed in the document check before the form opens.
        {.formulario = "FrmCBO", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbCBO>, .nome = "CBO", .campoCodigo = "CodCBO", .numeracao = N::Nenhuma,
         .campoDigitado = "CodCBO", .duplicado = "Código CBO já Cadastrado.", .retorno = Retorno::AoFechar,
         .obrigatorios = {{"Nom_Ocup", "DBEdNom_Ocup", "da Descrição."}}},
        {.formulario = "FrmCNAE", .tabela = common::Ref<&catalogs::BlocoCatalogos::TbCNAE>, .nome = "CNAE 2.0 - Código Nacional de Atividade Econômica",
         .campoCodigo = "CodCNAE", .numeracao = N::Nenhuma, .dtaCad = true, .usuarioNovo = true,
         .obrigatorios = {{"CodCNAE", "DBEdCodCNAE", "da Classe CNAE."}, {"Descricao", "DBEdDescricao", "da Denominação."}}},
    };
}

}  // namespace

// Built once, on the first call. CatalogoDaFabrica returns pointers into this vector, which stay
// valid because the vector is const and static.
const std::vector<Catalogo>& Catalogos() {
    static const std::vector<Catalogo> catalogos = monta();
    return catalogos;
}

}  // namespace catalogs
