/*
 * Keeps three name-keyed registries, for forms, page reports and document reports, together with
 * the printing that reports are sent to. Subsystems fill the registries at start-up. Callers then
 * ask for a name and get back a created form, prepared pages, or a preview or print run through
 * common::ExecutaRelatorio.
 */
#include "common/FabricasFormularios.h"

#include "common/ErroInterno.h"
#include "common/FormRelatorio.h"
#include "platform/report/Pages.h"
#include "platform/ui/Form.h"

namespace common {

void FabricasFormularios::Registra(const QString& formulario, Fabrica fabrica) {
    // QHash::insert replaces the existing entry, so registering a name a second time keeps only
    // the last factory.
    fabricas_.insert(formulario, std::move(fabrica));
}

std::unique_ptr<ui::Form> FabricasFormularios::Cria(const QString& formulario, Sessao& sessao) const {
    const auto it = fabricas_.constFind(formulario);
    if (it == fabricas_.constEnd())
        return nullptr;
    std::unique_ptr<ui::Form> form = (*it)(sessao);
    // FormCreate runs here, once, and only when the factory actually returned a form.
    if (form)
        form->ensureCreated();
    return form;
}

void FabricasFormularios::RegistraRelatorio(const QString& relatorio, FabricaRelatorio fabrica) {
    relatorios_.insert(relatorio, std::move(fabrica));
}

void FabricasFormularios::RegistraDocumento(const QString& documento, FabricaDocumento fabrica) {
    documentos_.insert(documento, std::move(fabrica));
}

std::optional<report::Pages> FabricasFormularios::PreparaRelatorio(const QString& relatorio, Sessao& sessao,
                                                                  const OpcoesRelatorio& opcoes) const {
    const auto it = relatorios_.constFind(relatorio);
    if (it == relatorios_.constEnd())
        return std::nullopt;
    // The report form lives only for this statement: its pages are taken and the form is released.
    return (*it)(sessao, opcoes)->Prepare();
}

void FabricasFormularios::ExecutaRelatorio(const QString& relatorio, Sessao& sessao, Destino destino,
                                           const OpcoesRelatorio& opcoes) const {
    // Documents are looked up first, so a name registered as both a document and a report runs the
    // document and ignores `destino`.
    if (const auto doc = documentos_.constFind(relatorio); doc != documentos_.constEnd()) {
        (*doc)(sessao, opcoes);
        return;
    }
    const auto it = relatorios_.constFind(relatorio);
    if (it == relatorios_.constEnd()) {
        NaoRegistrado(sessao, relatorio);
        return;
    }
    // The factory is called synchronously inside the frame, so capturing sessao and opcoes by
    // reference lasts long enough. With a null impressao_, a preview has no print button and
    // printing throws.
    common::ExecutaRelatorio(sessao, impressao_, destino, [&] { return (*it)(sessao, opcoes); });
}

}  // namespace common
