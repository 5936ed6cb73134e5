#pragma once

#include <QDate>
#include <QString>

#include "common/NovDtaPlanej.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace common {
class PassoDesfazivel;
class Sessao;
}  // namespace common
namespace db {
class DataSet;
}
namespace ui {
class DateEdit;
}

namespace planning {

// The one-date dialog: the PPRA or PCMSO survey, document or validity date of a company (modes 0, 1) or of a
// workplace (2, 3) with what it moves in the planning (the agents' start dates, the planning kind, the lock,
// the responsible's start), an attendance's ASO release or leaving date (6, the attendance form's own work),
// a cheque's compensation date (7). The sub-mode picks the date within the mode.
class TFrmNovDtaPlanej : public ui::Form, public common::DialogoNovDtaPlanej {
    Q_OBJECT
public:
    TFrmNovDtaPlanej(ui::Context& context, common::Sessao& sessao);

    void Configura(const common::NovDtaPlanej& dados) override;
    bool Confirmado() const override { return confirmado_; }

    QLabel* LbDtaInicio = nullptr;
    ui::DateEdit* MaskEdDtaInicio = nullptr;
    QPushButton* BtnCalend = nullptr;
    QLabel* LbMaisSeguro = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBoxBloquear = nullptr;
    QLabel* LbResultado = nullptr;
    QComboBox* ComboBResultado = nullptr;
    QPushButton* BtnConfirma = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnCalendClick();
    void BtnConfirmaClick();

protected:
    void FormCreate() override;

private:
    int modo() const { return static_cast<int>(dados_.modo); }
    int subModo() const { return dados_.subModo; }
    // The planning row of the mode: the company's CliAdAdm row or the workplace row.
    db::DataSet& linha() const;
    void mostraPlanejamento();
    void mostraAtendimento();
    void confirmaPlanejamento(const QDate& d);
    int codCli() const;
    int codPosto() const;  // 0: the company itself
    void cicloPPRA(const QDate& d);
    void cicloPCMSO(const QDate& d);
    void novaData(const QDate& d, const char* data, const char* validade, const char* cadastro, const char* usuario);
    void novoLevantamento(const QDate& d, const char* levantamento, const char* cadastro, const char* usuario);
    void novaValidade(const QDate& d, const char* validade);
    void confirmaCheque(const QDate& d);
    // The place's agents that start on `anterior` (when given) or have no start get `d`.
    void moveAgentes(const QDate& d, const QDate& anterior, bool soSemInicio);
    void atribui(const char* campo, const QVariant& valor);
    void pergunta(const QString& texto) const;
    void iniciaPeriodoEmpresa(db::DataSet& periodos, const QDate& d);
    void iniciaPeriodoPosto(const QDate& d);
    void gravaPlanejamento();

    common::Sessao& sessao_;
    common::NovDtaPlanej dados_;
    bool confirmado_ = false;
    bool removeData_ = false;  // mode 6 on an attendance holding the date: its removal
    common::PassoDesfazivel* passo_ = nullptr;  // Confirma's unit while it runs
};

}  // namespace planning
