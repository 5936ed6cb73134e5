/*
 * Shows a security confirmation in which a user types their name and password to allow one
 * numbered operation. Tag selects that operation, and through the Operacoes table it also selects
 * the caption suffix, the rights column and the level checked on the confirming user.
 * BtnConfirmaClick checks the name, the credentials and the rights. It then runs executa inside a
 * PassoDesfazivel step that is either concluded or undone as a whole. The deletion operations put
 * a row into edit, clear agent start dates in AGRISCOP, call the caller's callbacks and change
 * PlanejOcup, all through that step. Only a full success stores resultado_, sets
 * ResultadoSeguranca to 0 and closes with mrOk.
 */
#include "common/UConfirm.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <stdexcept>

#include "common/Credenciais.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Permissoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Image.h"
#include "platform/ui/UpperCaseValidator.h"
#include "platform/ui/WaitCursor.h"

namespace common {

namespace {

// The password shows one "#" per typed character.
class Cerquilhas : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only the password character hint is replaced; every other hint goes to the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

struct Operacao {
    int numero;
    const char* sufixo;  // of the caption, after "Vesk - Segurança - "
    const char* coluna;  // rights column checked on the user who confirms
    // The level handed to VerificaPermissao together with the column.
    int nivel;
};

// Numbers not listed here (7 to 9 and 16 to 19) get the bare caption, no rights check and no work
// in executa. Operations 10 and 14 share a caption; 14 works on the workplace row instead of the
// contract.
constexpr Operacao Operacoes[] = {
    {0, "", "CClientes", 3},
    {1, "Data do Levantamento do PPRA", "CLaudosClientes", 3},
    {2, "Data do PPRA", "CLaudosClientes", 3},
    {3, "Alteração da Validade do PPRA", "CLaudosClientes", 3},
    {4, "Data do Levantamento do PCMSO", "CPCMSOClientes", 3},
    {5, "Data do PCMSO", "CPCMSOClientes", 3},
    {6, "Alteração da Validade do PCMSO", "CPCMSOClientes", 3},
    {10, "Excluir Datas PPRA", "CLaudosClientes", 4},
    {11, "Novo PPRA", "CLaudosClientes", 3},
    {12, "Excluir Datas PCMSO", "CPCMSOClientes", 4},
    {13, "Novo PCMSO", "CPCMSOClientes", 3},
    {14, "Excluir Datas PPRA", "CLaudosClientes", 4},
    {15, "Excluir Datas PCMSO", "CPCMSOClientes", 4},
    {20, "Bloquear Planejamento", "CPCMSOClientes", 4},
    {21, "Desbloquear Planejamento", "CPCMSOClientes", 4},
    {22, "Fechar Posto de Trabalho", "CPCMSOClientes", 4},
    {23, "Reabrir Posto de Trabalho", "CPCMSOClientes", 4},
};

const Operacao* operacao(int numero) {
    // Linear search; the first entry with the number wins.
    for (const Operacao& op : Operacoes)
        if (op.numero == numero)
            return &op;
    return nullptr;
}

// Asked once more before either kind of date deletion.
const QString PerguntaExclusaoConfirm = QStringLiteral(
    "informamos NOVAMENTE que essa opção é usada somente para correção dessas datas no planejamento. Deseja "
    "realmente EXCLUIR?");
// Shown when the AGRISCOP update fails, followed by a retry question.
const QString AvisoPPRA = QStringLiteral("A T E N Ç Ã O. O sistema não conseguiu atualizar o planejamento (AGRISCOP).");
const QString AvisoPCMSO = QStringLiteral("A T E N Ç Ã O. O sistema não conseguiu atualizar o Planejamento (AGRISCOP).");

db::DataSet& requer(db::DataSet* ds, const char* nome) {
    // Throws logic_error naming the table when the pointer is null or the dataset is closed or
    // empty, so every read that follows has a current row.
    if (!ds || !ds->Active() || ds->IsEmpty())
        throw std::logic_error(QStringLiteral("Confirmação de segurança sem a tabela %1 posicionada.")
                                   .arg(QString::fromLatin1(nome))
                                   .toStdString());
    return *ds;
}

QString textoConfirm(const db::DataSet& ds, const char* campo) {
    // Flags are compared as text against "0", "1", "2" and "3".
    return ds.FieldByName(QString::fromLatin1(campo)).AsString();
}

// The document date, or the survey date while the document has none.
QDate dataOu(const db::DataSet& ds, const char* campo, const char* reserva) {
    const QDate d = ds.FieldByName(QString::fromLatin1(campo)).AsDate();
    return d.isValid() ? d : ds.FieldByName(QString::fromLatin1(reserva)).AsDate();
}

}  // namespace

TFrmConfirm::TFrmConfirm(ui::Context& context, ConfirmEnv& env, QWidget* parent)
    : ui::Form(context, QStringLiteral("FrmConfirm"), parent), env_(env) {
    // The caption of operation 0 applies until FormShow sets the one for Tag.
    SetCaption(Legenda(0));

    Image1 = new ui::Image(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(120, 90);

    Label1 = new QLabel(QStringLiteral("Digite o usuário para acesso"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EditUsuario = new QLineEdit(this);
    EditUsuario->setObjectName(QStringLiteral("EditUsuario"));
    // The user name takes up to 10 characters and the password 6; both are upper-cased as typed.
    EditUsuario->setMaxLength(10);
    EditUsuario->setValidator(new ui::UpperCaseValidator(EditUsuario));

    Label2 = new QLabel(QStringLiteral("Digite a senha"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenha->setMaxLength(6);
    EditSenha->setValidator(new ui::UpperCaseValidator(EditSenha));
    EditSenha->setEchoMode(QLineEdit::Password);
    auto* estilo = new Cerquilhas;
    // Parented to the password edit, so the style is freed with it.
    estilo->setParent(EditSenha);
    EditSenha->setStyle(estilo);

    BtnConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnConfirma->setAutoDefault(false);
    BtnCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setAutoDefault(false);

    auto* campos = new QVBoxLayout;
    campos->addWidget(Label1);
    campos->addWidget(EditUsuario);
    campos->addWidget(Label2);
    campos->addWidget(EditSenha);
    campos->addStretch();
    auto* topo = new QHBoxLayout;
    topo->addWidget(Image1);
    topo->addLayout(campos, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(BtnCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo, 1);
    principal->addLayout(botoes);

    // The tab order runs user, password, confirm, cancel, whatever the layout order.
    setTabOrder(EditUsuario, EditSenha);
    setTabOrder(EditSenha, BtnConfirma);
    setTabOrder(BtnConfirma, BtnCancelar);

    // Enter in either edit confirms, Esc cancels.
    BindEnter(BtnConfirma);
    BindEsc(BtnCancelar);
    on(BtnConfirma, &QPushButton::clicked, &TFrmConfirm::BtnConfirmaClick);
    on(BtnCancelar, &QPushButton::clicked, &TFrmConfirm::BtnCancelarClick);
}

QString TFrmConfirm::Legenda(int numero) {
    const Operacao* op = operacao(numero);
    // Tag 13 gives "Vesk - Segurança - Novo PCMSO". Tag 0 or an unlisted number gives "Vesk -
    // Segurança".
    QString legenda = QStringLiteral("Vesk - Segurança");
    if (op && *op->sufixo)
        legenda += QStringLiteral(" - ") + QString::fromUtf8(op->sufixo);
    return legenda;
}

void TFrmConfirm::FormShow() {
    // Each show marks the outcome as not confirmed and clears the last result, so a cancelled or
    // failed attempt never reports an earlier success.
    env_.ResultadoSeguranca = 1;
    resultado_ = {};
    SetCaption(Legenda(Tag));
    const QString figura = QDir(env_.DiretorioPrograma).filePath(QStringLiteral("img/img_entr.jpg"));
    if (!env_.DiretorioPrograma.isEmpty() && QFileInfo::exists(figura))
        Image1->LoadFromFile(figura);
    // The logged user is prefilled and focus goes to the password, which is always cleared.
    EditUsuario->setText(env_.NomeUsuarioLogado);
    EditSenha->clear();
    EditSenha->setFocus();
}

void TFrmConfirm::BtnCancelarClick() { SetModalResult(mrCancel); }

void TFrmConfirm::BtnConfirmaClick() {
    const common::Mensagens& msg = env_.mensagens;
    const QString usuario = EditUsuario->text();
    if (usuario.trimmed().isEmpty()) {
        EditUsuario->setFocus();
        // An empty or blank user name stops the confirmation through MsgAborta, after focus is
        // moved to the user edit.
        msg.MsgAborta(QStringLiteral("Usuário não preenchido. Verifique!"));
    }
    env_.credenciais.ConfereOuAborta(msg, env_.usuarios, usuario, EditSenha->text(), EditUsuario, EditSenha,
                                     EditUsuario);
    // The rights of the user typed here, who may be a supervisor authorising someone else's operation.
    if (const Operacao* op = operacao(Tag))
        common::VerificaPermissao(msg, env_.usuarios.FieldByName(QStringLiteral("TipoUsuario")),
                                  env_.usuarios.FieldByName(QString::fromLatin1(op->coluna)), op->nivel, true, true);

    ResultadoConfirm r;
    // The operation's step (agents, the caller's periods, the planning kind) is one unit: failed or given up,
    // none of it stays, and the dialog stays open for another attempt.
    PassoDesfazivel passo(env_.conexao);
    // passo_ points at this local step only while executa runs; emEdicao, chama and liberaAgentes
    // dereference it, so they work only from inside executa.
    passo_ = &passo;
    try {
        executa(Tag, r);
        passo.Conclui();
    } catch (...) {
        passo.Desfaz();
        passo_ = nullptr;
        throw;
    }
    passo_ = nullptr;
    // Success: the result is stored, the outcome becomes 0 (confirmed) and the dialog closes with
    // mrOk.
    r.Confirmado = true;
    resultado_ = r;
    env_.ResultadoSeguranca = 0;
    SetModalResult(mrOk);
}

void TFrmConfirm::executa(int numero, ResultadoConfirm& r) {
    // CodUsuario is read from the usuarios row of the user who just confirmed, not from the logged
    // user.
    const int usuario = env_.usuarios.FieldByName(QStringLiteral("CodUsuario")).AsInteger();
    switch (numero) {
    // Operation 0 only releases the company name. Operations 1 to 6 record the confirming user.
    // Operations 20 to 23 only confirm the block. Unlisted numbers return an empty result that
    // still counts as confirmed.
    case 0:
        r.RazaoLiberada = 1;
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        r.UsuarioConfirmado = usuario;
        break;
    case 10:
        excluiDatasPPRA(false, r);
        break;
    case 11:
        // The new PPRA asks first, then records the user. AcaoDatasPlanej is 1 here and on a new
        // PCMSO, and 2 on deletions.
        if (!env_.mensagens.PerguntaUsuario(
                QStringLiteral("informamos que o sistema irá registrar o PPRA antigo sem nenhuma possibilidade de "
                               "alteração futura. Deseja realmente incluir um novo PPRA?")))
            throw ui::Abort();
        r.UsuarioConfirmado = usuario;
        r.AcaoDatasPlanej = 1;
        r.AcaoDatasNoPosto = env_.dados.PostoTraAberto;
        break;
    case 12:
        excluiDatasPCMSO(false, r);
        break;
    case 13:
        // The question comes before the user is recorded, so a declined question leaves the result
        // empty.
        novoPCMSO(r);
        r.UsuarioConfirmado = usuario;
        break;
    case 14:
        excluiDatasPPRA(true, r);
        break;
    case 15:
        excluiDatasPCMSO(true, r);
        break;
    case 20:
    case 21:
    case 22:
    case 23:
        r.ConfirmaBloqueio = 1;
        break;
    default:
        break;
    }
}

// The row is put into edit through the step, so undoing the step restores the row.
void TFrmConfirm::emEdicao(db::DataSet& ds) { passo_->Edita(ds); }

// The callers' own lists (engineer and doctor periods) are written inside the step, so they go back with it.
void TFrmConfirm::chama(const std::function<void(const QDate&)>& passoDoChamador, const QDate& data) {
    if (!passoDoChamador)
        return;
    // An empty callback is skipped. Otherwise the step is told a write is coming before the caller
    // writes.
    passo_->AntesDeGravar();
    passoDoChamador(data);
}

void TFrmConfirm::liberaAgentes(int codCli, int codPosto, const QDate& data, const QString& aviso) {
    if (!data.isValid())
        return;  // no agent starts on an empty date
    passo_->AntesDeGravar();
    // The loop retries until the update succeeds or the user declines, which throws ui::Abort and
    // undoes the whole step.
    for (;;) {
        try {
            ui::WaitCursor espera;
            // The date is bound as a date: written as month-first text it would match no row and the
            // removal would report success with every agent still dated.
            db::Query q(&env_.conexao);
            q.SQL << QStringLiteral("UPDATE AGRISCOP SET DtaInicio = NULL WHERE CodCli = :CODCLI AND "
                                    "CodPosto = :CODPOSTO AND DtaInicio = :DTAINICIO");
            q.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
            q.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(codPosto);
            q.ParamByName(QStringLiteral("DTAINICIO")).SetAsDate(data);
            q.ExecSQL();
            return;
        } catch (const db::EngineError&) {
            // Typically an agent row held by another workstation: the user decides between waiting for it
            // and giving the operation up.
            if (!env_.mensagens.PerguntaUsuario(aviso + QStringLiteral(" Tenta novamente ?")))
                throw ui::Abort();
        }
    }
}

void TFrmConfirm::excluiDatasPPRA(bool posto, ResultadoConfirm& r) {
    if (!env_.mensagens.PerguntaUsuario(PerguntaExclusaoConfirm))
        throw ui::Abort();
    // The result is set before the early returns, so the caller gets 2 even when nothing is
    // released.
    r.AcaoDatasPlanej = 2;
    r.AcaoDatasNoPosto = posto;
    if (!posto) {
        db::DataSet& cli = requer(env_.dados.TbClientes, "TbClientes");
        db::DataSet& adm = requer(env_.dados.TbCliAdAdm, "TbCliAdAdm");
        // A contract without PPRA whose planning is not a PPRA planning has no PPRA dates in its agents.
        if (textoConfirm(cli, "PPRA") != QLatin1String("0") && textoConfirm(adm, "PlanejOcup") != QLatin1String("0"))
            return;
        const QDate d = dataOu(adm, "DtaPPRA", "DtaVisPPRA");
        // The row goes into edit (and is locked) first: a row held elsewhere must stop the operation before
        // the agents' dates are released.
        emEdicao(adm);
        // Contract-level agents are matched with CodPosto 0.
        liberaAgentes(cli.FieldByName(QStringLiteral("CodCli")).AsInteger(), 0, d, AvisoPPRA);
        chama(env_.dados.LiberaEngenheiroPPRA, d);
        // Order: lock the row, clear agent dates, run the engineer callback, then mark PlanejOcup
        // "1".
        passo_->Atribui(adm.FieldByName(QStringLiteral("PlanejOcup")), QStringLiteral("1"));
        return;
    }
    db::DataSet& pt = requer(env_.dados.TbPostoTra, "TbPostoTra");
    // The workplace path continues only when PPRATerceirizado is "1" or PlanejOcup is "0".
    if (textoConfirm(pt, "PPRATerceirizado") != QLatin1String("1") && textoConfirm(pt, "PlanejOcup") != QLatin1String("0"))
        return;
    const QDate d = dataOu(pt, "DtaPPRA", "DtaVisPPRA");
    emEdicao(pt);
    liberaAgentes(pt.FieldByName(QStringLiteral("CodCli")).AsInteger(),
                  pt.FieldByName(QStringLiteral("CodPosto")).AsInteger(), d, AvisoPPRA);
    chama(env_.dados.LiberaEngenheiroPPRA, d);
    db::Field& inicio = pt.FieldByName(QStringLiteral("DtaInicio"));
    // The workplace start date is cleared only when it equals the released date. For example,
    // DtaPPRA empty and DtaVisPPRA 10/02/2008 give d = 10/02/2008, and a DtaInicio of 10/02/2008
    // is cleared.
    if (d.isValid() && inicio.AsDate() == d)
        passo_->Limpa(inicio);
    passo_->Atribui(pt.FieldByName(QStringLiteral("PlanejOcup")), QStringLiteral("1"));
}

void TFrmConfirm::excluiDatasPCMSO(bool posto, ResultadoConfirm& r) {
    if (!env_.mensagens.PerguntaUsuario(PerguntaExclusaoConfirm))
        throw ui::Abort();
    r.AcaoDatasPlanej = 2;
    r.AcaoDatasNoPosto = posto;
    // The row is the workplace or the contract's administrative row. The company code comes from
    // that row, or from TbClientes for the contract.
    db::DataSet& linha = posto ? requer(env_.dados.TbPostoTra, "TbPostoTra") : requer(env_.dados.TbCliAdAdm, "TbCliAdAdm");
    const int codCli = posto ? linha.FieldByName(QStringLiteral("CodCli")).AsInteger()
                             : requer(env_.dados.TbClientes, "TbClientes").FieldByName(QStringLiteral("CodCli")).AsInteger();
    const int codPosto = posto ? linha.FieldByName(QStringLiteral("CodPosto")).AsInteger() : 0;
    // The row goes into edit before the flag is read, so a row held elsewhere stops the operation.
    // With any PlanejOcup but "2", the row is left in edit with nothing changed.
    emEdicao(linha);
    const QDate d = dataOu(linha, "DtaPCMSO", "DtaVisPCMSO");
    // Only a PCMSO planning has PCMSO dates in its agents.
    if (textoConfirm(linha, "PlanejOcup") == QLatin1String("2")) {
        liberaAgentes(codCli, codPosto, d, AvisoPCMSO);
        if (posto) {
            db::Field& inicio = linha.FieldByName(QStringLiteral("DtaInicio"));
            if (d.isValid() && inicio.AsDate() == d)
                passo_->Limpa(inicio);
        }
        // A released PCMSO planning is marked "3".
        passo_->Atribui(linha.FieldByName(QStringLiteral("PlanejOcup")), QStringLiteral("3"));
        // The doctor's period started with the PCMSO: only a PCMSO planning has one to release.
        if (!posto)
            chama(env_.dados.LiberaMedicoPCMSO, d);
    }
}

void TFrmConfirm::novoPCMSO(ResultadoConfirm& r) {
    bool longa = false;
    // Decides between the long question and the short one. On a workplace: PlanejOcup "2", or
    // PPRATerceirizado "0" with PlanejOcup "0". On a contract: PlanejOcup "2", or PPRA "1" with
    // PlanejOcup "0".
    if (env_.dados.PostoTraAberto) {
        db::DataSet& pt = requer(env_.dados.TbPostoTra, "TbPostoTra");
        const QString ocup = textoConfirm(pt, "PlanejOcup");
        if (ocup == QLatin1String("2"))
            longa = true;
        else
            longa = textoConfirm(pt, "PPRATerceirizado") == QLatin1String("0") && ocup == QLatin1String("0");
    } else {
        const QString ocup = textoConfirm(requer(env_.dados.TbCliAdAdm, "TbCliAdAdm"), "PlanejOcup");
        if (ocup == QLatin1String("2"))
            longa = true;
        else
            longa = textoConfirm(requer(env_.dados.TbClientes, "TbClientes"), "PPRA") == QLatin1String("1") &&
                    ocup == QLatin1String("0");
    }
    const QString pergunta =
        longa ? QStringLiteral("informamos que o sistema irá registrar o PCMSO atual sem nenhuma possibilidade de "
                               "alteração futura. Deseja realmente incluir um novo PCMSO?")
              : QStringLiteral("deseja realmente incluir um novo PCMSO?");
    if (!env_.mensagens.PerguntaUsuario(pergunta))
        throw ui::Abort();
    // Nothing is written here. The caller acts on AcaoDatasPlanej 1, at workplace level when
    // PostoTraAberto is set.
    r.AcaoDatasPlanej = 1;
    r.AcaoDatasNoPosto = env_.dados.PostoTraAberto;
}

}  // namespace common
