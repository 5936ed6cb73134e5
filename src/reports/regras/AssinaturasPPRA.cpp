/*
 * Turns the inputs of the PPRA signature page into three slots and a heading, without reading any
 * database. Slot A takes the doctor, then possibly the engineer. The technicians then take the
 * first free slots, and last the unused right slots are blanked. The order matters because each
 * step tests the names earlier steps have set.
 */
#include "reports/regras/AssinaturasPPRA.h"

namespace reports {

namespace {

QString uAssina(const char* texto) { return QString::fromUtf8(texto); }

bool preenchidoAssina(const QVariant& v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); }

}  // namespace

PaginaAssinaturas MontaAssinaturasPPRA(const DadosAssinaturaPPRA& d) {
    PaginaAssinaturas p;
    p.a.titulo = uAssina("Engenheiro de Segurança do Trabalho");
    p.b.titulo = uAssina("Técnico De Segurança Do Trabalho");
    // Slot C starts with the same technician title as B.
    p.c.titulo = p.b.titulo;
    p.tecnicos = uAssina("Responsável pelo levantamento Técnico de Riscos Ambientais:");
    const common::AssinaturasPPRA& caixas = d.caixas;

    if (caixas.MedicoCoordenador && d.temMedico) {
        p.a.nome = d.tratamento.trimmed().isEmpty() ? d.nomeMedico : d.tratamento + QLatin1Char(' ') + d.nomeMedico;
        p.a.registro = uAssina("CRM Nº: ") + d.crm;
        if (!d.crm2.trimmed().isEmpty())
            p.a.registro += uAssina(" - Médico do Trabalho - CRM Nº ") + d.crm2;
        p.a.titulo = uAssina("Médico(a) do Trabalho - Coordenador(a) do PCMSO");
        p.a.imagem = d.imagemMedico;
    }
    // Without a responsible record the function returns here, skipping the tidy-up at the end. B
    // and C keep their titles and lines, and the heading stays.
    if (!d.temResponsavel)
        return p;

    // The engineer's box only when it was available: a ticked doctor leaves it out altogether.
    if (caixas.EngenheiroHabilitado) {
        if (caixas.Engenheiro) {
            p.a.nome = d.nomeEngenheiro;
            if (d.assinaEngenharia && !d.imagemEngenheiro.isEmpty())
                p.a.imagem = d.imagemEngenheiro;
            // Any engineer type other than "0" prints an MTB number with the technician title.
            if (d.tipoEngenheiro != QLatin1String("0")) {
                p.a.registro = uAssina("SSST MTB Nº: ") + d.creaEngenheiro;
                p.a.titulo = uAssina("Técnico De Segurança Do Trabalho");
            } else {
                p.a.registro = uAssina("CREA Nº: ") + d.creaEngenheiro;
            }
        } else {
            // When the engineer's box is available but unticked, the heading is dropped and A is
            // titled as a technician. A doctor's name already in A stays there.
            p.tecnicos.clear();
            p.a.titulo = uAssina("Técnico De Segurança Do Trabalho");
        }
    }
    const auto poe = [&d](SlotAssinatura& s, const QString& nome, const QString& crea, const QByteArray& imagem) {
        s.nome = nome;
        s.registro = uAssina("SSST MTB Nº: ") + crea;
        if (d.assinaEngenharia && !imagem.isEmpty())
            s.imagem = imagem;
    };
    if (preenchidoAssina(d.codTec1) && caixas.Tecnico1)
        poe(p.a.nome.isEmpty() ? p.a : p.b, d.nomeTec1, d.creaTec1, d.imagemTec1);
    if (preenchidoAssina(d.codTec2) && caixas.Tecnico2) {
        // Technician 2 takes A, then B, then C, whichever is still unnamed first.
        SlotAssinatura& s = p.a.nome.isEmpty() ? p.a : p.b.nome.isEmpty() ? p.b : p.c;
        poe(s, d.nomeTec2, d.creaTec2, d.imagemTec2);
    }
    for (SlotAssinatura* s : {&p.b, &p.c}) {
        if (s->nome.isEmpty()) {
            s->titulo.clear();
            s->linha = false;
        }
    }
    if (p.b.nome.isEmpty() && p.c.nome.isEmpty())
        p.tecnicos.clear();
    return p;
}

}  // namespace reports
