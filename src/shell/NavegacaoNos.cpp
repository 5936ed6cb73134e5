#include "shell/NavegacaoNos.h"

namespace shell {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

NoNavegacao titulo(int indice, int pai, const char* caption) {
    NoNavegacao n;
    n.indice = indice;
    n.pai = pai;
    n.caption = u(caption);
    return n;
}

NoNavegacao browse(int indice, int pai, const char* caption, const char* direito, const char* tabela,
                   const char* campoOrdem, const char* memo, common::RegraCor cor = common::RegraCor::Nenhuma) {
    NoNavegacao n = titulo(indice, pai, caption);
    n.direito = u(direito);
    n.tipo = TipoNo::Browse;
    n.tabela = u(tabela);
    n.campoOrdem = u(campoOrdem);
    n.memo = u(memo);
    n.cor = cor;
    return n;
}

NoNavegacao formulario(int indice, int pai, const char* caption, const char* direito) {
    NoNavegacao n = titulo(indice, pai, caption);
    n.direito = u(direito);
    n.tipo = TipoNo::Formulario;
    return n;
}

QList<NoNavegacao> montaNos() {
    QList<NoNavegacao> nos;
    nos << titulo(0, -1, "Cadastros");
    nos << titulo(1, 0, "Informaçoes Gerais");
    nos << browse(2, 1, "Prestadoras e Credenciadas", "CPrestado", "TbPrestadoras", "CodPrestadora",
                  "Cadastro das Pretadoras de Serviço em Medicina Vovezedezir e Credenciadas");
    nos << browse(3, 1, "CBO", "CCBO", "TbCBO", "CodCBO", "CBO - Classificação Brasileira de Ocupaçôes");
    nos << browse(4, 1, "CNAE 2.0", "CCNAE", "TbCNAE", "CodCNAE", "C.N.A.E - Código Nacional de Atividade Econômica");
    nos << browse(5, 1, "EPI", "CEPI", "TbEPI", "CA", "Equipamentos de Proteção Individual");
    nos << browse(6, 1, "EPC", "CEPC", "TbEPC", "Descricao", "Equipamentos de Proteção Coletiva");
    nos << browse(7, 1, "Unidades", "CUnidades", "TbUnidades", "CodUnid", "Unidades de Medida");
    nos << browse(8, 1, "Técnicas", "CTecnicas", "TbTecnicas", "CodTec", "Técnicas Utilizadas");
    nos << browse(9, 1, "Amostragens", "CAmostrag", "TbAmostrag", "CodAmostragemInt", "Condições de Amostragem");
    nos << browse(10, 1, "Interpretações", "CInterpre", "TbInterpre", "CodInterpretacaoInt", "Interpretações");
    nos << browse(11, 1, "Vigências", "CVigencia", "TbVigencia", "CodVigenciaInt", "Vigências");
    nos << browse(12, 1, "Equipamentos", "CEquipame", "TbEquipame", "Descricao", "Audiômetros");
    nos << browse(13, 0, "Exames", "CExames", "TbExames", "Descricao", "Exames");
    nos.last().filtro = FiltroExames();
    nos << browse(14, 0, "Riscos e Agentes", "CRiscos", "TbRiscos", "CodRisco", "Riscos");
    nos << browse(15, 0, "Funções", "CFuncoes", "TbFuncoes", "Descricao", "Funções");
    nos << browse(16, 0, "Setores de Trabalho", "CSetores", "TbSetores", "Descricao", "Setores de Trabalho");
    nos << browse(17, 0, "Fornecedores", "CForneced", "TbForneced", "Nome",
                  "Fornecedores, Laboratório, Engenheiros e Transportadoras");
    nos << browse(18, 0, "Contas Bancárias", "CCtaBanco", "TbCtaBanco", "CodCtaInt", "Contas Bancárias");
    nos << browse(19, 0, "Centros de Custos", "CCentroCusto", "TbCentCust", "Descricao", "Centros de Custos");
    nos << browse(20, 0, "Plano de Contas", "CPlanoConta", "TbContaGru", "CodContaGrupo", "Plano de Contas");
    nos << browse(21, 0, "Serviços e Produtos", "CServ_Prod", "TbExames", "Descricao", "Contas Orçamentárias");
    nos.last().filtro = FiltroServicos();
    nos << browse(22, 0, "Empresas", "CClientes", "TbClientes", "Nome", "Empresas", common::RegraCor::Empresa);
    // The users register is checked here by user type, not by a rights column (see the dispatcher).
    nos << browse(23, 0, "Usuários", "", "TbUsuarios", "Nome", "Usuários");
    nos << formulario(24, -1, "Atendimento Recepção ", "CExVovezedezir");
    nos << titulo(25, -1, "Financeiro");
    nos << formulario(26, 25, "Gerar Cobrança", "CGerarCobr");
    nos << formulario(27, 25, "Remessa CNAB", "CArqCNAB");
    nos << formulario(28, 25, "Retorno CNAB", "CArqCNAB");
    nos << browse(29, 25, "Contas a Pagar", "CCtaPag", "TbCtaPag", "CodDocto", "Contas a Pagar", common::RegraCor::Titulo);
    nos << browse(30, 25, "Contas a Receber", "CCtaRec", "TbCtaRec", "CodDocto", "Contas a Receber", common::RegraCor::Titulo);
    nos << browse(31, 25, "Movimento Financeiro", "CCtaMov", "TbCtaMov", "CodDocto", "Movimento Financeiro");
    nos << browse(32, 25, "RPS - Recibo Provisório de Serviços", "CNF", "TbNF", "CodNF", "Notas Fiscais",
                  common::RegraCor::NotaFiscal);
    nos << browse(33, 25, "Cheques", "CCheque", "TbCheques", "NroCheque", "Controle de Cheques");
    nos << formulario(34, 25, "Relatórios Financeiro", "CRelat_Financeiro");
    nos << formulario(35, 25, "Reajuste de Contratos", "CRelat_Financeiro");
    nos << formulario(36, -1, "Relatórios e Etiquetas", "CRelatorio");
    nos << titulo(37, -1, "Utilitários");
    nos << titulo(38, 37, "Sistema de NF-e");
    nos << titulo(39, 38, "Envio de RPS");
    nos << titulo(40, 38, "Importação de NF-e Emitidas");
    nos << titulo(41, -1, "Parâmetros Sistema");
    nos << formulario(42, 41, "Personalização ", "CPersona");
    return nos;
}

}  // namespace

const QList<NoNavegacao>& NosNavegacao() {
    static const QList<NoNavegacao> nos = montaNos();
    return nos;
}

QString FiltroExames() { return QStringLiteral("CodExame >= '0'"); }

QString FiltroServicos() { return QStringLiteral("CodExame < '0'"); }

QString CaptionNotasFiscais(const QString& nfe) {
    return nfe == QLatin1String("1") ? QStringLiteral("Notas Fiscais") : u("RPS - Recibo Provisório de Serviços");
}

}  // namespace shell
