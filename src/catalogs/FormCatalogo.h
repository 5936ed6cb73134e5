#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "common/FormCadastro.h"
#include "common/Registros.h"

namespace common {
class PrincDataSets;
}

namespace ui {
class ControlBuilder;
class DBComboBox;
class DBEdit;
}  // namespace ui

namespace catalogs {

class FormCatalogo;

// How a catalog numbers a new row.
enum class Numeracao {
    Nenhuma,    // the code is typed (in the form or in the document dialog before it)
    MaxMaisUm,  // highest code + 1 at show; retaken at confirmation when another workstation took it
    Contador,   // the record-number counter: previewed at show, drawn at confirmation
};

// Whether the form reports how it ended in `RetornoDialogo`: never, always (1 confirmed, 2 left), or only
// when it was left unsaved.
enum class Retorno { Nao, Sim, AoFechar };

// A value required at confirmation, tested in the declared order. With `complemento` the edit's own
// message ("é obrigatório o preenchimento da Descrição."), without it the plain "campos em vermelho" one.
struct Obrigatorio {
    const char* campo;
    const char* controle;
    const char* complemento = nullptr;
};

// One catalog form: its table and name, how it numbers, what a new row gets, what is required, and its
// controls. The factory `fabrica` (the form name when empty) makes it.
struct Catalogo {
    const char* formulario;
    const char* fabrica = nullptr;
    int tag = 0;
    common::RefTabela tabela;
    const char* nome;  // "Unidade de Medida": "Vesk - Unidade de Medida - ..."
    const char* campoCodigo;
    Numeracao numeracao = Numeracao::MaxMaisUm;
    // A typed code besides the number (an abbreviation), unique: tested only when it changed.
    const char* campoDigitado = nullptr;
    const char* duplicado = nullptr;
    std::vector<std::pair<const char*, const char*>> padroes = {};  // field, text of a new row
    bool dtaCad = false;       // a new row gets today in DtaCad
    bool usuarioNovo = false;  // a new row gets the logged user in CodUsuario
    bool alteracao = false;    // a confirmation writes DtaAlt (now) and CodUsuario (logged user)
    Retorno retorno = Retorno::Nao;
    std::vector<Obrigatorio> obrigatorios = {};
    void (*controles)(ui::ControlBuilder&, FormCatalogo&) = nullptr;
};

// Every catalog the subsystem declares.
const std::vector<Catalogo>& Catalogos();
// The declaration made by a factory name.
const Catalogo* CatalogoDaFabrica(const QString& fabrica);

// The catalog pattern on the register-form base: numbering, defaults, required checks, the typed-code
// duplicate test, the change stamps and the R flag, as the declaration says.
class FormCatalogo : public common::FormCadastro {
    Q_OBJECT
public:
    FormCatalogo(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo);

    const Catalogo& catalogo() const { return catalogo_; }
    // The code shown at opening (for the typed-code test).
    QString CodigoAbertura() const { return codigoAbertura_; }
    // 1 once the row holds its final code (opened on a saved row, or drawn).
    bool Numerado() const { return numerado_; }

    using FormCadastro::sessao;
    using FormCadastro::tabela;

    // A coded combo over a field (item index as text, or index + 1 with base 1), laid on the builder's next
    // row; `mudou` runs when the user changes it and once at show.
    ui::DBComboBox* combo(ui::ControlBuilder& b, const QString& campo, const QString& controle,
                          const QString& rotulo, const QStringList& itens, int base = 0);
    // A date field and its "Calend" button (no Tab stop), on the builder's row, which it ends. The button
    // puts the row into edit and asks the date, `sufixo` ending the prompt's caption (" Emissão").
    struct CampoData {
        const char *campo, *controle, *rotulo, *botao, *sufixo;
    };
    ui::DBEdit* data(ui::ControlBuilder& b, const CampoData& d);

protected:
    void FormCreate() override;
    void MontaControles() override;
    void FormShow() override;
    void FormClose() override;
    void VerificaGravacao() override;
    // What a form adds to a new row's defaults (before the opening code is remembered).
    virtual void AoIncluir() {}
    // What a form adds at show, after the pattern.
    virtual void AoMostrar() {}
    // A saved row whose typed key changed: refused, with the register's delete message, while rows still
    // refer to the old key (they would lose it). True when the key changed.
    bool VerificaTrocaDeChave();
    // A new counter-numbered row about to get its first detail row: its final number is drawn and it is
    // saved, so no detail row ever carries a previewed code. Then (and for a saved row) the row goes into
    // edit, so its right, lock and editing caption govern the detail change.
    void GravaAntesDoDetalhe();
    // The row into edit when it is in browse (a detail change is a change of its master).
    void MestreEmEdicao();
    // "&Novo" of a list of proposed measures: the measure chosen in the catalog's search (captioned `titulo`)
    // into `medidas`, the row it has already put in edit (never added twice), else a new one; the form's row
    // saved before its first detail. Anything but a choice ends the operation.
    void EscolheMedida(db::Table& medidas, const QString& titulo);
    // Before a detail row's delete: the user's delete right in the `direito` column of the users (level 4, its
    // message otherwise), then "deseja realmente excluir ( Deletar ) este registro ?"; either refusal ends the
    // operation.
    void ConfirmaExclusaoDetalhe(const char* direito);

private:
    void numeraNovo();

    const Catalogo& catalogo_;
    QString codigoAbertura_;
    bool numerado_ = true;
    int retornoAnterior_ = 0;
};

}  // namespace catalogs
