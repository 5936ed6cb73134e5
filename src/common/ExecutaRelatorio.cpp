#include "common/ExecutaRelatorio.h"

#include <QApplication>
#include <QCursor>

#include <stdexcept>

#include "common/Sessao.h"
#include "platform/os/Folders.h"
#include "platform/report/Pages.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/Printing.h"
#include "common/FormRelatorio.h"

namespace common {

namespace {

// The wait cursor until restored or destroyed.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { restaura(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
    void restaura() {
        if (ativo_)
            QApplication::restoreOverrideCursor();
        ativo_ = false;
    }

private:
    bool ativo_ = true;
};

// The printer setup, the question, then the pages: the print buttons and the preview's "Imprimir" alike.
void ImprimePaginas(common::Sessao& sessao, report::Printing& impressao, const report::Pages& paginas, int copias) {
    // Cancel in the setup keeps its settings and the question is asked all the same.
    const report::PrintRequest pedido = impressao.setup(paginas, copias).value_or(impressao.preset(paginas, copias));
    if (!sessao.Msg().PerguntaUsuario(QStringLiteral("posso iniciar a impressão?")))
        return;
    // A range past the last page (or a report without pages) prints nothing: said, so it is not taken as
    // printed.
    if (!impressao.send(paginas, pedido))
        sessao.Msg().MsgUsuario(QStringLiteral(
            "informamos que nenhuma página do relatório está no intervalo escolhido. Nada foi impresso."));
}

}  // namespace

void ExecutaRelatorio(common::Sessao& sessao, report::Printing* impressao, Destino destino,
                      const std::function<std::unique_ptr<FormRelatorio>()>& cria) {
    CursorEspera cursor;
    std::unique_ptr<FormRelatorio> form = cria();
    cursor.restaura();
    const int copias = form->Copias > 0 ? form->Copias : 1;
    if (destino == Destino::Visualizar) {
        const report::Pages paginas = form->Prepare();
        std::function<void()> imprime;
        if (impressao)
            imprime = [&sessao, impressao, &paginas, copias] { ImprimePaginas(sessao, *impressao, paginas, copias); };
        report::preview(sessao.Contexto(), paginas, impressao, sessao.Pastas().documentsFolder, std::move(imprime));
        return;
    }
    if (!impressao)
        throw std::logic_error("printing a report needs the program's printing");
    const report::Pages paginas = form->Prepare();
    ImprimePaginas(sessao, *impressao, paginas, copias);
}

}  // namespace common
