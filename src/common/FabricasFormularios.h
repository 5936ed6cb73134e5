#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/ExecutaRelatorio.h"
#include "common/OpcoesASO.h"
#include "common/PostoAberto.h"

namespace report {
class Pages;
class Printing;
}  // namespace report
namespace ui {
class Form;
}

namespace common {

class Sessao;

// The audiometry report's values, as the audiometry form that asks for it shows them.
struct OpcoesAudiometria {
    int CodFunc = 0, CodAtend = 0, CodExame = 0;  // with OpcoesRelatorio::CodCli, the exam printed
    bool SemAnamnese = false;                     // "Imprime sem Anamnese": findings printed blank
    bool SemMedico = false;                       // "Sem Médico (Fonoaudiólogo)": no examiner's name
    QString IdadeAnos, IdadeMeses;                // empty when the age is unknown
    int CodAudiometro = 0;
    QString Audiometro, ModeloAudiometro;
    QDate DtaAfericao;  // invalid when none
    int CodFonoaudiologo = 0;
    QString Fonoaudiologo;
    QString Setor, Funcao;
};

// The register forms by form name ("FrmCBO"), each made by its subsystem's factory. Subsystems register
// theirs once at start-up, through the one call the shell makes, so that the register procedure in this
// folder opens forms of folders above it without knowing them.
// What a caller hands a report it asks for by name: the source's keys and the options it filled.
struct OpcoesRelatorio {
    int CodCli = 0;
    int CodPosto = 0;
    QDate Inicio, Fim;  // invalid when not given
    int Ordem = 0;
    int Copias = 0;      // 0: one
    int TipoExame = -1;  // 0 Admissional .. 4 Retorno ao Trabalho (5 on the ASO: no box marked); -1 none
    int Variante = 0;    // which of the caller's entries, for a report that serves several
    QString Titulo;      // the caller's title: its menu item's text, or the name of the document delivered
    QDate Entrega;       // a delivery receipt's day; invalid when none
    QString TabelaTrabalho;  // a work table the caller filled for the report (its name); empty when none
    AssinaturasPPRA Assinaturas;
    OpcoesAudiometria Audiometria;
    OpcoesASO ASO;
    QDate DtaFinalPPP;  // the PPP's manual final date of the open occupation; invalid when none
};

class FormRelatorio;

class FabricasFormularios {
public:
    using Fabrica = std::function<std::unique_ptr<ui::Form>(Sessao&)>;

    void Registra(const QString& formulario, Fabrica fabrica);
    bool Existe(const QString& formulario) const { return fabricas_.contains(formulario); }
    // A new form of that name, created (FormCreate done) and not shown; null when none is registered.
    std::unique_ptr<ui::Form> Cria(const QString& formulario, Sessao& sessao) const;

    // The reports by name ("TQRListFrmPPRA"), the same way: a subsystem asks for another's report without
    // knowing it.
    using FabricaRelatorio = std::function<std::unique_ptr<FormRelatorio>(Sessao&, const OpcoesRelatorio&)>;
    void RegistraRelatorio(const QString& relatorio, FabricaRelatorio fabrica);
    bool ExisteRelatorio(const QString& relatorio) const {
        return relatorios_.contains(relatorio) || documentos_.contains(relatorio);
    }
    // A report that is a file made from a template rather than pages ("GeraDocPPRA"): asked for by name the
    // same way, it runs its own questions and writes its file, from either button.
    using FabricaDocumento = std::function<void(Sessao&, const OpcoesRelatorio&)>;
    void RegistraDocumento(const QString& documento, FabricaDocumento fabrica);
    // The printing reports run through (the program's; null in a test that only prepares pages).
    void UsaImpressao(report::Printing* impressao) { impressao_ = impressao; }
    // The report's prepared pages (to keep or save); nullopt when the name is not registered.
    std::optional<report::Pages> PreparaRelatorio(const QString& relatorio, Sessao& sessao,
                                                  const OpcoesRelatorio& opcoes) const;
    // Previews or prints it by the report frame (a document is made); a name not registered is a programming
    // error (NaoRegistrado) and does nothing else.
    void ExecutaRelatorio(const QString& relatorio, Sessao& sessao, Destino destino,
                          const OpcoesRelatorio& opcoes) const;

private:
    QHash<QString, Fabrica> fabricas_;
    QHash<QString, FabricaRelatorio> relatorios_;
    QHash<QString, FabricaDocumento> documentos_;
    report::Printing* impressao_ = nullptr;
};

}  // namespace common
