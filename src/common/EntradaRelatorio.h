#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QWidget;

namespace ui {
class DateEdit;
}

namespace common {

class Sessao;

// How a report entry checks the period before it runs: not at all, only when both dates are filled, or
// required.
enum class PeriodoExigido { Nao, Opcional, Obrigatorio };

// One report of a report menu: its title, the filters it shows (bits its menu defines), its period, its own
// checks, and the registered name of the report that makes it (never empty). `Tela` is
// the menu's window or page, which the checks read.
template <class Tela>
struct EntradaRelatorio {
    QString titulo;
    unsigned filtros = 0;
    PeriodoExigido periodo = PeriodoExigido::Nao;
    // Checks of its own, run after the period's; they end the operation with their message.
    std::function<void(Tela&)> confere;
    QString relatorio;

    bool Mostra(unsigned filtro) const { return (filtros & filtro) != 0; }
};

// The filters of a report menu and the checks before a report: each filter's controls are shown only for an
// entry that has it; the period is checked as the entry asks (a failure's message ends the operation, the
// focus on the date to correct), then the entry's own checks run.
class PainelRelatorio {
public:
    explicit PainelRelatorio(Sessao& sessao) : sessao_(sessao) {}

    void Filtro(unsigned filtro, std::initializer_list<QWidget*> controles);
    void Datas(ui::DateEdit* inicio, ui::DateEdit* fim);

    void Mostra(unsigned filtros) const;
    void VerificaPeriodo(bool obrigatorio) const;
    // Both dates given.
    bool PeriodoCompleto() const;
    template <class Tela>
    void Confere(const EntradaRelatorio<Tela>& entrada, Tela& tela) const {
        if (entrada.periodo != PeriodoExigido::Nao)
            VerificaPeriodo(entrada.periodo == PeriodoExigido::Obrigatorio);
        if (entrada.confere)
            entrada.confere(tela);
    }

private:
    Sessao& sessao_;
    std::vector<std::pair<unsigned, std::vector<QWidget*>>> filtros_;
    ui::DateEdit* inicio_ = nullptr;
    ui::DateEdit* fim_ = nullptr;
};

}  // namespace common
